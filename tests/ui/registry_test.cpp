#include <gtest/gtest.h>

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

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
