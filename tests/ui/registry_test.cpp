#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

#include "TestApp.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/WindowRegistry.h"

namespace {

using ui::ChildWindow;
using ui::WindowRegistry;

// What the registry did to each window, kept outside the windows so it outlives them.
struct Journal {
  int created = 0, loads = 0, activations = 0, unloads = 0;
  bool refuse = false;  // as while an itemised-list editor is open
};

class TestWindow : public ChildWindow {
 public:
  ui::NumberBox* period;
  TestWindow(const QString& name, Journal& j) : ChildWindow(name), j_(j) {
    ++j_.created;
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    connect(ok, &QPushButton::clicked, this, [this] { unloadWindow(); });
    period = new ui::NumberBox("numPeriod", ui::NumberBox::Kind::Whole, this);
    period->setRange(0, 600);
    period->move(0, 40);
    resize(200, 120);
    setEscapeCloses(true);
  }

 protected:
  void load() override { ++j_.loads; }
  void activate() override { ++j_.activations; }
  bool queryUnload() override { return !j_.refuse; }
  void unload() override { ++j_.unloads; }

 private:
  Journal& j_;
};

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    area.resize(900, 700);
    for (const char* name : {"frmLoans", "frmNADeath", "frmInflation"})
      registry.add(name, [this, name] { return new TestWindow(name, journal[name]); });
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  }
  void TearDown() override {
    for (auto& [name, j] : journal) j.refuse = false;
    registry.unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QApplication& app = testApp();  // before any widget
  svc::ScopedScriptedServices services;
  QMdiArea area;
  WindowRegistry registry{&area};
  std::map<QString, Journal> journal;
};

TEST_F(Registry, CreatesAWindowOnceAndKeepsAtMostOne) {
  ChildWindow* first = registry.show("frmLoans");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(registry.show("frmLoans"), first);
  EXPECT_EQ(registry.load("frmLoans"), first);
  EXPECT_EQ(journal["frmLoans"].created, 1);
  EXPECT_EQ(journal["frmLoans"].loads, 1);
  EXPECT_EQ(area.subWindowList().size(), 1);
  EXPECT_EQ(area.findChild<ChildWindow*>("frmLoans"), first);
  EXPECT_EQ(registry.show("frmNoSuchWindow"), nullptr);
}

TEST_F(Registry, ListsLoadedWindowsInOrderAndUnloadsThem) {
  registry.show("frmInflation");
  registry.load("frmLoans");  // loaded, not shown
  registry.show("frmNADeath");
  EXPECT_EQ(registry.loaded(), (QStringList{"frmInflation", "frmLoans", "frmNADeath"}));
  EXPECT_TRUE(registry.subWindow("frmLoans")->isHidden());

  EXPECT_TRUE(registry.unload("frmLoans"));
  EXPECT_FALSE(registry.isLoaded("frmLoans"));
  EXPECT_EQ(area.findChild<ChildWindow*>("frmLoans"), nullptr);
  EXPECT_EQ(journal["frmLoans"].unloads, 1);
  EXPECT_TRUE(registry.unload("frmLoans"));  // not loaded: nothing to do

  // The window's own OK button unloads it from inside its handler.
  registry.find("frmNADeath")->findChild<QPushButton*>("cmdOK")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(registry.loaded(), QStringList{"frmInflation"});

  // Shown again, the window is a fresh one.
  registry.show("frmNADeath");
  EXPECT_EQ(journal["frmNADeath"].created, 2);
  EXPECT_EQ(journal["frmNADeath"].loads, 2);
}

TEST_F(Registry, PositionsInTwipsAndLeavesMinimisedWindowsWhereTheyAre) {
  registry.open("frmLoans", QPoint(750, 1500));
  QMdiSubWindow* frame = registry.subWindow("frmLoans");
  EXPECT_EQ(frame->pos(), QPoint(50, 100));
  EXPECT_EQ(services.scripted.waitCursorCalls, (std::vector<bool>{true, false}));

  registry.open("frmLoans", QPoint(0, 0), false);
  EXPECT_EQ(frame->pos(), QPoint(0, 0));
  EXPECT_EQ(services.scripted.waitCursorCalls.size(), 2u);

  registry.move("frmLoans", 750, 750);
  frame->showMinimized();
  const QPoint minimisedAt = frame->pos();
  registry.show("frmNADeath");
  registry.open("frmLoans", QPoint(3000, 3000));
  EXPECT_TRUE(frame->isMinimized());
  EXPECT_EQ(frame->pos(), minimisedAt);
}

// A minimised window left holding the focus (its minimise button pressed) takes the keyboard
// back on Enter or Ctrl+F5 (Restore): it is restored with the focus where it was, and Tab and
// typing go on from there.
TEST_F(Registry, AMinimisedWindowHoldingTheFocusIsRestoredByItsKeys) {
  struct Case {
    const char* key;
    Qt::Key code;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                        {"Ctrl+F5", Qt::Key_F5, Qt::ControlModifier}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    registry.show("frmNADeath");
    auto* loans = static_cast<TestWindow*>(registry.show("frmLoans"));
    QMdiSubWindow* frame = registry.subWindow("frmLoans");
    // Not the first input: the control the adviser was on.
    auto* ok = loans->findChild<QPushButton*>("cmdOK");
    ok->setFocus();
    frame->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->isMinimized());
    ASSERT_EQ(QApplication::focusWidget(), frame);

    QTest::keyClick(QApplication::focusWidget(), c.code, c.modifiers);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(area.activeSubWindow(), frame);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "12");
    EXPECT_EQ(loans->period->text(), "12");
    registry.unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Ctrl+F6 and Ctrl+Shift+F6 step through the child windows as the area's Ctrl+Tab and
// Ctrl+Shift+Tab do: pressed once, back to the window used before; with Ctrl held, on round the
// windows in the order used, one window a press, to the one highlighted when Ctrl is let go;
// from a box of the active window as from a minimised window holding the focus.
TEST_F(Registry, CtrlF6StepsThroughTheChildWindows) {
  struct Case {
    const char* what;
    bool minimised;                              // the active window minimised, holding the focus
    bool held;                                   // Ctrl held down until the area walks the windows
    std::vector<Qt::KeyboardModifiers> presses;  // of F6, Ctrl held throughout
    const char* comesToFront;
  };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers back = Qt::ControlModifier | Qt::ShiftModifier;
  const Case cases[] = {
      {"Ctrl+F6", false, false, {ctrl}, "frmNADeath"},
      {"Ctrl+Shift+F6", false, false, {back}, "frmNADeath"},
      {"Ctrl+F6 from a minimised window", true, false, {ctrl}, "frmNADeath"},
      {"Ctrl held, F6", false, true, {ctrl}, "frmLoans"},
      {"Ctrl held, F6 twice", false, true, {ctrl, ctrl}, "frmNADeath"},
      {"Ctrl held, Shift+F6 twice", false, true, {back, back}, "frmLoans"},
      {"Ctrl held, F6 from a minimised window", true, true, {ctrl}, "frmLoans"},
  };
  // The area walks the windows once Ctrl has been held this long: at once where the case holds
  // it, never where it does not.
  const auto restoreInterval = qScopeGuard([interval = QApplication::keyboardInputInterval()] {
    QApplication::setKeyboardInputInterval(interval);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QApplication::setKeyboardInputInterval(c.held ? 0 : 3600000);
    // Used in the order opened: Inflation, the last, is active.
    for (const char* name : {"frmLoans", "frmNADeath", "frmInflation"}) registry.show(name);
    ChildWindow* inflation = registry.find("frmInflation");
    if (c.minimised) {
      registry.subWindow("frmInflation")->showMinimized();
      QCoreApplication::processEvents();
      ASSERT_EQ(QApplication::focusWidget(), registry.subWindow("frmInflation"));
    } else {
      ASSERT_TRUE(inflation->isAncestorOf(QApplication::focusWidget()));
    }

    // Key by key as the keyboard sends them, Ctrl down throughout.
    const auto send = [](QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
      QKeyEvent event(type, key, modifiers);
      QApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    send(QEvent::KeyPress, Qt::Key_Control, ctrl);
    if (c.held) QTest::qWait(1);
    for (Qt::KeyboardModifiers modifiers : c.presses) {
      if (modifiers & Qt::ShiftModifier) send(QEvent::KeyPress, Qt::Key_Shift, modifiers);
      send(QEvent::KeyPress, Qt::Key_F6, modifiers);
      send(QEvent::KeyRelease, Qt::Key_F6, modifiers);
      if (modifiers & Qt::ShiftModifier) send(QEvent::KeyRelease, Qt::Key_Shift, ctrl);
    }
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(area.activeSubWindow(), registry.subWindow(c.comesToFront));
    EXPECT_TRUE(registry.find(c.comesToFront)->isAncestorOf(QApplication::focusWidget()));
    registry.unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A window of options, a check box and a push button, each with an access key; choosing
// Unit Trust moves the focus on to the amount, as some windows' clicks do.
class OptionsWindow : public ChildWindow {
 public:
  QRadioButton* endowment = new QRadioButton("&Endowment", this);
  QRadioButton* bank = new QRadioButton("&Bank Investments", this);
  QRadioButton* unitTrust = new QRadioButton("&Unit Trust", this);
  QCheckBox* escalate = new QCheckBox("E&scalate", this);
  QPushButton* go = new QPushButton("&Go", this);
  ui::NumberBox* amount = new ui::NumberBox("numAmount", ui::NumberBox::Kind::Whole, this);
  int goes = 0;
  OptionsWindow() : ChildWindow("frmOptions") {
    endowment->setGeometry(10, 10, 150, 24);
    bank->setGeometry(10, 40, 150, 24);
    unitTrust->setGeometry(10, 70, 150, 24);
    escalate->setGeometry(10, 100, 150, 24);
    amount->setGeometry(10, 130, 100, 24);
    go->setGeometry(10, 160, 80, 28);
    endowment->setChecked(true);
    connect(unitTrust, &QRadioButton::clicked, this, [this] { amount->setFocus(); });
    connect(go, &QPushButton::clicked, this, [this] { ++goes; });
    resize(220, 200);
  }
};

// A button pressed by its access key behaves as one clicked: an option or a check box takes the
// focus (and the window's click moves it on from there), a push button leaves it where it was.
TEST_F(Registry, AnAccessKeyPressesAButtonAsAClickDoes) {
  registry.add("frmOptions", [] { return new OptionsWindow; });
  auto* w = static_cast<OptionsWindow*>(registry.show("frmOptions"));
  ASSERT_NE(w, nullptr);
  struct Case {
    const char* what;
    QWidget* from;
    Qt::Key key;
    QAbstractButton* pressed;
    QWidget* focusAfter;
  };
  const Case cases[] = {
      {"an option from the option chosen", w->endowment, Qt::Key_B, w->bank, w->bank},
      {"an option from a box", w->amount, Qt::Key_B, w->bank, w->bank},
      {"an option whose click moves the focus", w->endowment, Qt::Key_U, w->unitTrust, w->amount},
      {"a check box", w->amount, Qt::Key_S, w->escalate, w->escalate},
      {"a push button", w->amount, Qt::Key_G, w->go, w->amount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->endowment->setChecked(true);
    w->escalate->setChecked(false);
    w->goes = 0;
    c.from->setFocus();
    QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
    EXPECT_TRUE(c.pressed->isCheckable() ? c.pressed->isChecked() : w->goes == 1);
    EXPECT_EQ(QApplication::focusWidget(), c.focusAfter);
  }

  // Space then works the option chosen, not the one the focus was on before.
  w->endowment->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(w->bank->isChecked());
  EXPECT_FALSE(w->endowment->isChecked());
  // The check box pressed by its key is ticked, and Space unticks it again.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(w->escalate->isChecked());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_FALSE(w->escalate->isChecked());
}

TEST_F(Registry, AWindowMayRefuseToClose) {
  registry.show("frmLoans");
  registry.show("frmNADeath");
  journal["frmNADeath"].refuse = true;

  EXPECT_FALSE(registry.unloadAll());
  EXPECT_EQ(registry.loaded(), QStringList{"frmNADeath"});
  EXPECT_EQ(journal["frmNADeath"].unloads, 0);
  // Closing its frame, as the user does, is refused the same way.
  EXPECT_FALSE(registry.subWindow("frmNADeath")->close());
  EXPECT_TRUE(registry.isLoaded("frmNADeath"));
  EXPECT_TRUE(registry.subWindow("frmNADeath")->isVisible());

  journal["frmNADeath"].refuse = false;
  EXPECT_TRUE(registry.unload("frmNADeath"));
  EXPECT_EQ(journal["frmNADeath"].unloads, 1);
  EXPECT_TRUE(registry.loaded().isEmpty());
}

TEST_F(Registry, ActivationRunsWhenAWindowBecomesTheActiveChild) {
  std::vector<QString> activated;
  registry.setActivationCallback([&](ChildWindow* w) { activated.push_back(w->objectName()); });

  registry.load("frmLoans");
  EXPECT_EQ(journal["frmLoans"].activations, 0);  // loading alone shows nothing

  registry.show("frmLoans");
  EXPECT_EQ(journal["frmLoans"].activations, 1);  // its first showing
  registry.show("frmLoans");                      // already the active one
  EXPECT_EQ(journal["frmLoans"].activations, 1);

  registry.show("frmNADeath");
  registry.bringToFront("frmLoans");
  EXPECT_EQ(journal["frmLoans"].activations, 2);
  EXPECT_EQ(journal["frmNADeath"].activations, 1);
  EXPECT_EQ(activated, (std::vector<QString>{"frmLoans", "frmNADeath", "frmLoans"}));

  // Another top-level window (as a message box) takes the focus and gives it back.
  QWidget box;
  box.show();
  box.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  ASSERT_FALSE(area.isActiveWindow());
  box.close();
  area.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  QCoreApplication::processEvents();
  EXPECT_EQ(journal["frmLoans"].activations, 2);

  // Closing the active window hands the front to the other, which is activated.
  registry.unload("frmLoans");
  EXPECT_EQ(journal["frmNADeath"].activations, 2);
}

// However a window closes, the one used just before it comes back to the front with the keyboard,
// not the one opened first nor the one opened after it.
TEST_F(Registry, ClosingAWindowActivatesTheOneUsedBeforeIt) {
  const std::pair<const char*, std::function<void(ChildWindow*)>> ways[] = {
      {"unloaded", [this](ChildWindow* w) { registry.unload(w->objectName()); }},
      {"Esc", [](ChildWindow*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
      {"Ctrl+F4",
       [](ChildWindow*) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
       }},
      {"its close button", [this](ChildWindow* w) { registry.subWindow(w->objectName())->close(); }},
      {"closed itself", [](ChildWindow* w) { w->close(); }},
  };
  for (const auto& [way, closeIt] : ways) {
    SCOPED_TRACE(way);
    // Opened in one order, used in another: Inflation, opened last, was used first.
    registry.show("frmLoans");
    registry.show("frmNADeath");
    registry.show("frmInflation");
    registry.bringToFront("frmLoans");
    registry.bringToFront("frmNADeath");
    ASSERT_TRUE(registry.find("frmNADeath")->isAncestorOf(QApplication::focusWidget()));

    closeIt(registry.find("frmNADeath"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_FALSE(registry.isLoaded("frmNADeath"));
    EXPECT_EQ(area.activeSubWindow(), registry.subWindow("frmLoans"));
    EXPECT_TRUE(registry.find("frmLoans")->isAncestorOf(QApplication::focusWidget()));

    // And on down the list of windows used.
    closeIt(registry.find("frmLoans"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(area.activeSubWindow(), registry.subWindow("frmInflation"));
    EXPECT_TRUE(registry.find("frmInflation")->isAncestorOf(QApplication::focusWidget()));
    registry.unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(Registry, ARefusedEntryKeepsItsWindowInFront) {
  auto* loans = static_cast<TestWindow*>(registry.show("frmLoans"));
  int ranges = 0;
  QObject::connect(loans->period, &ui::NumberBox::rangeError, [&] { ++ranges; });
  loans->period->setFocus();
  QTest::keyClicks(loans->period, "700");

  // Going to another window leaves the box: the entry is refused and the focus comes back.
  registry.show("frmNADeath");
  EXPECT_EQ(ranges, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), loans->period);
  EXPECT_EQ(area.activeSubWindow(), registry.subWindow("frmLoans"));
  EXPECT_DOUBLE_EQ(loans->period->value(), 0);
}

TEST_F(Registry, AControlGoneWhileADialogHeldTheKeyboardLeavesTheFocusInItsWindow) {
  registry.show("frmLoans");
  ChildWindow* death = registry.show("frmNADeath");
  // A panel of the window's own, last in its Tab order, whose button has the focus.
  auto* panel = new QWidget(death);
  panel->setGeometry(100, 0, 90, 30);
  auto* go = new QPushButton("Go", panel);
  panel->show();
  go->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), go);
  // The button's command opens a dialog, which takes the keyboard, and hides the panel before
  // the window system makes the main window active again.
  {
    QDialog dialog(&area);
    QTimer::singleShot(0, &dialog, [&dialog] {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
      dialog.accept();
    });
    dialog.exec();
  }
  panel->hide();
  area.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  EXPECT_EQ(area.activeSubWindow(), registry.subWindow("frmNADeath"));
  EXPECT_TRUE(death->isAncestorOf(QApplication::focusWidget()));
}

}  // namespace
