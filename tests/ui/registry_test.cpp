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
#include <set>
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
  const char* focusOnActivation = nullptr;  // the control the window's activation focuses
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
  void activate() override {
    ++j_.activations;
    // As a window whose activation calculates and moves the focus (to OK, an input at 0).
    if (j_.focusOnActivation) findChild<QWidget*>(j_.focusOnActivation)->setFocus();
  }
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

// Ctrl+F6 brings the window behind the active one to the front and sends the active one behind
// them all, so that pressed again and again it reaches every open window in turn, minimised ones
// too; Ctrl+Shift+F6 brings the one at the back to the front, going round the other way. Ctrl+Tab
// and Ctrl+Shift+Tab do the same. Ctrl is let go between presses, from a box as from a minimised
// window holding the focus.
TEST_F(Registry, CtrlF6StepsThroughEveryChildWindowInTurn) {
  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* minimised;  // a window minimised before the presses, or none
    std::vector<const char*> order;  // the first three windows reached; any order where empty
  };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers back = Qt::ControlModifier | Qt::ShiftModifier;
  // Opened Loans, Death, Inflation: Inflation in front, Loans at the back.
  const Case cases[] = {
      {"Ctrl+F6", Qt::Key_F6, ctrl, nullptr, {"frmNADeath", "frmLoans", "frmInflation"}},
      {"Ctrl+Shift+F6", Qt::Key_F6, back, nullptr, {"frmLoans", "frmNADeath", "frmInflation"}},
      {"Ctrl+Tab", Qt::Key_Tab, ctrl, nullptr, {"frmNADeath", "frmLoans", "frmInflation"}},
      {"Ctrl+Shift+Tab", Qt::Key_Backtab, back, nullptr,
       {"frmLoans", "frmNADeath", "frmInflation"}},
      {"Ctrl+F6 past a minimised window", Qt::Key_F6, ctrl, "frmNADeath", {}},
      {"Ctrl+Shift+F6 past a minimised window", Qt::Key_F6, back, "frmNADeath", {}},
      {"Ctrl+F6 from a minimised window", Qt::Key_F6, ctrl, "frmInflation", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"frmLoans", "frmNADeath", "frmInflation"}) registry.show(name);
    if (c.minimised) {
      registry.subWindow(c.minimised)->showMinimized();
      registry.bringToFront("frmInflation");
      QCoreApplication::processEvents();
    }
    std::vector<QString> reached;
    for (int press = 0; press < 6; ++press) {
      QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
      QCoreApplication::processEvents();
      QMdiSubWindow* frame = area.activeSubWindow();
      ASSERT_NE(frame, nullptr);
      const QString name = frame->widget()->objectName();
      reached.push_back(name);
      // A minimised window holds the keyboard on its title, any other on a control of its own.
      if (frame->isMinimized())
        EXPECT_EQ(QApplication::focusWidget(), frame) << name.toStdString();
      else
        EXPECT_TRUE(frame->widget()->isAncestorOf(QApplication::focusWidget()))
            << name.toStdString();
    }
    // Every window once in three presses, then round again in the same order.
    EXPECT_EQ(std::set<QString>(reached.begin(), reached.begin() + 3).size(), 3u)
        << QStringList(reached.begin(), reached.end()).join(" ").toStdString();
    EXPECT_TRUE(std::equal(reached.begin(), reached.begin() + 3, reached.begin() + 3));
    for (size_t i = 0; i < c.order.size(); ++i)
      EXPECT_EQ(reached[i].toStdString(), c.order[i]) << "press " << i + 1;
    registry.unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Minimised, a window shows none of its controls, so none of them may hold the keyboard, however
// the focus is sent there: by the window's own activation (Ctrl+F6 or an opening command onto
// it), or by the area giving it back. It stays on the minimised title, where no typed key works a
// hidden control; once the window is restored, by any of its ways, the control the window chose
// has it.
TEST_F(Registry, NoControlOfAMinimisedWindowHoldsTheFocus) {
  enum class Restore { Enter, CtrlF5, TitleButton, WindowMenu };
  struct Case {
    const char* what;
    const char* activationFocus;  // where the window's activation puts the focus, if anywhere
    std::function<void(WindowRegistry&)> reach;
    Restore restore;
    const char* focusAfter;
  };
  const auto ctrlF6 = [](WindowRegistry&) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
  };
  const auto openAgain = [](WindowRegistry& r) { r.open("frmLoans"); };
  const Case cases[] = {
      {"activation by Ctrl+F6, restored by Enter", "cmdOK", ctrlF6, Restore::Enter, "cmdOK"},
      {"activation by a command, restored by Ctrl+F5", "cmdOK", openAgain, Restore::CtrlF5,
       "cmdOK"},
      {"activation, restored by its title button", "numPeriod", ctrlF6, Restore::TitleButton,
       "numPeriod"},
      {"the area giving it back, restored from the Window menu", nullptr, openAgain,
       Restore::WindowMenu, "numPeriod"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    journal["frmLoans"].focusOnActivation = nullptr;
    auto* loans = static_cast<TestWindow*>(registry.show("frmLoans"));
    QMdiSubWindow* frame = registry.subWindow("frmLoans");
    loans->period->setFocus();
    frame->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), frame);
    registry.show("frmNADeath");
    QCoreApplication::processEvents();
    journal["frmLoans"].focusOnActivation = c.activationFocus;

    c.reach(registry);
    QCoreApplication::processEvents();
    ASSERT_EQ(area.activeSubWindow(), frame);
    ASSERT_TRUE(frame->isMinimized());
    EXPECT_EQ(QApplication::focusWidget(), frame);
    // Neither Space on a hidden OK nor digits into a hidden box.
    const QString period = loans->period->text();
    QTest::keyClicks(QApplication::focusWidget(), "42 ");
    QCoreApplication::processEvents();
    ASSERT_TRUE(registry.isLoaded("frmLoans"));
    EXPECT_EQ(loans->period->text(), period);

    switch (c.restore) {
      case Restore::Enter:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
      case Restore::CtrlF5:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5, Qt::ControlModifier);
        break;
      case Restore::TitleButton:
        frame->showNormal();
        break;
      case Restore::WindowMenu:
        registry.choose(frame);
        break;
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(QApplication::focusWidget(), loans->findChild<QWidget*>(c.focusAfter));
    registry.unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The Window menu's choice of a minimised window that is not the active one restores it too, and
// the window's activation places the focus.
TEST_F(Registry, AWindowChosenFromTheWindowMenuComesBackRestored) {
  auto* loans = static_cast<TestWindow*>(registry.show("frmLoans"));
  QMdiSubWindow* frame = registry.subWindow("frmLoans");
  frame->showMinimized();
  registry.show("frmNADeath");
  QCoreApplication::processEvents();
  journal["frmLoans"].focusOnActivation = "cmdOK";
  registry.choose(frame);
  QCoreApplication::processEvents();
  EXPECT_FALSE(frame->isMinimized());
  EXPECT_EQ(area.activeSubWindow(), frame);
  EXPECT_EQ(QApplication::focusWidget(), loans->findChild<QPushButton*>("cmdOK"));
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
