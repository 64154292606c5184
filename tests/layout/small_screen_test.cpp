// The program on an 800 x 600 screen: the main window lies whole on the screen however it is
// shown, and every window opened in it starts in view, scrolls to every control it has and
// brings the control Tab moves to into view, while a click on a tab moves nothing. Pictures go
// to the screenshots folder beside the test program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>

#include "platform/ui/ChildWindow.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/program/Program.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/program/ProgramFixture.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

// The offscreen platform's one screen is 800 x 600 in this program, whatever the environment
// says: set before the first window is made.
const bool smallScreen = [] {
  setenv("QT_QPA_PLATFORM", "offscreen:configfile=" TORVANE_SMALL_SCREEN_CONFIG, 1);
  return true;
}();

QRect available() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST(SmallScreen, TheMainWindowOpensWithinTheScreen) {
  program_test::StartedProgram started;
  svc::ScopedScriptedServices& services = started.services;
  shell::MDIForm1& window = *started.window;
  ASSERT_EQ(started.result.outcome, shell::StartupResult::Outcome::Ready)
      << services.scripted.lastMessage().text;
  ASSERT_EQ(available().size(), QSize(800, 600));

  // Maximised, and the bounds it is restored to (where no window manager maximises it, or
  // when the user restores it).
  EXPECT_TRUE(window.isMaximized());
  EXPECT_TRUE(available().contains(window.frameGeometry())) << window.frameGeometry().width();
  EXPECT_TRUE(available().contains(window.normalGeometry())) << window.normalGeometry().width();
  window_test::saveScreenshot(&window, "small-screen-main");
  // Neither the toolbar nor the status bar, a long client name in it, asks for more.
  window.showClientPanel(" Mr A B C Vandermerwe-Fitzgeraldson-Oosthuizen, Flat 12, Villa "
                         "Bougainvillea, Durbanville ");
  EXPECT_LE(window.minimumSizeHint().width(), available().width());
  EXPECT_LE(window.minimumSizeHint().height(), available().height());
  services.scripted.messages.clear();
}

// Tab from the control with the focus round to it again: the controls that did not show whole
// (or, larger than the area, from their start) in the main window's area when they had the
// focus.
QStringList focusedOutOfView(QWidget* area, const QString& pictureAt = {}) {
  QWidget* first = QApplication::focusWidget();
  if (first == nullptr) return {"no control has the focus"};
  QStringList hidden;
  QWidget* at = first;
  for (int i = 0; i < 200 && at != nullptr; ++i) {
    // Along each edge: whole, or from its start where it is longer than the area.
    const auto shows = [](int start, int length, int room) {
      return start >= 0 && (length > room ? start < room : start + length <= room);
    };
    const QPoint p = at->mapTo(area, QPoint(0, 0));
    const bool inView = shows(p.x(), at->width(), area->width()) &&
                        shows(p.y(), at->height(), area->height());
    // The window itself is no control.
    if (!inView && !qobject_cast<ui::ChildWindow*>(at) && !hidden.contains(at->objectName()))
      hidden << at->objectName();
    if (at->objectName() == pictureAt)
      window_test::saveScreenshot(area->window(), "small-screen-focus-" + pictureAt);
    QTest::keyClick(at, Qt::Key_Tab);
    QCoreApplication::processEvents();
    at = QApplication::focusWidget();
    if (at == first) break;
  }
  return hidden;
}

class SmallScreenProgram : public program_test::ProgramTest {
 protected:
  // The main window filling the screen, as maximised, and active.
  void fillScreen() {
    main().showNormal();
    QCoreApplication::processEvents();
    const QRect outer = main().frameGeometry();
    const QRect inner = main().geometry();
    main().setGeometry(available().adjusted(inner.left() - outer.left(), inner.top() - outer.top(),
                                            inner.right() - outer.right(),
                                            inner.bottom() - outer.bottom()));
    QCoreApplication::processEvents();
    ASSERT_EQ(main().frameGeometry(), available());
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
  }
  // A window opened from its menu item; null where it did not open.
  ui::ChildWindow* openFromMenu(const char* item, const char* name) {
    if (!main().runMenuCommand(item)) return nullptr;
    QCoreApplication::processEvents();
    return window(name);
  }
  void unload(const QString& name) {
    windows().unload(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QScrollBar* across() { return main().mdiArea()->horizontalScrollBar(); }
  QScrollBar* down() { return main().mdiArea()->verticalScrollBar(); }
};

// Personal Details is wider and taller than the area of an 800 x 600 main window: its phone
// column and its buttons are scrolled to, with the scroll bars or by Tab alone.
TEST_F(SmallScreenProgram, PersonalDetailsShowsOrScrollsToEveryControl) {
  fillScreen();
  ui::ChildWindow* details = openFromMenu("mnuPersDet", "frmPersDet");
  ASSERT_NE(details, nullptr);
  window_test::saveScreenshot(&main(), "small-screen-personal-details-opened");
  const QStringList hidden = focusedOutOfView(main().mdiArea()->viewport(), "txtAccNo");
  EXPECT_TRUE(hidden.isEmpty()) << hidden.join(" ").toStdString();
  const QStringList faults = layout_test::outOfReach(details);
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  across()->setValue(across()->maximum());
  down()->setValue(down()->maximum());
  QCoreApplication::processEvents();
  window_test::saveScreenshot(&main(), "small-screen-personal-details-scrolled");
  unload("frmPersDet");
  takeMessages();
}

TEST_F(SmallScreenProgram, EveryRegisteredWindowOpensAtItsStartAndBringsEveryControlIntoView) {
  fillScreen();
  QStringList faults;
  for (const QString& name : windows().registered()) {
    SCOPED_TRACE(name.toStdString());
    ui::ChildWindow* opened = windows().open(name);
    ASSERT_NE(opened, nullptr);
    QCoreApplication::processEvents();
    // It opens at the area's start: its first controls show without scrolling.
    const QPoint at = windows().subWindow(name)->pos();
    if (at.x() < 0 || at.y() < 0)
      faults << QString("%1: opens at %2,%3, its start scrolled out of view")
                    .arg(name)
                    .arg(at.x())
                    .arg(at.y());
    if (opened->isAncestorOf(QApplication::focusWidget()))
      for (const QString& box : focusedOutOfView(main().mdiArea()->viewport()))
        faults << name + ": " + box + " has the focus out of view";
    for (const QString& fault : layout_test::outOfReach(opened)) faults << name + ": " + fault;
    unload(name);
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  takeMessages();
}

// A window dragged partly off the area's left edge, scrolled to and closed: the area does not
// keep that place, and the next window's bottom can still be scrolled to.
TEST_F(SmallScreenProgram, AClosedWindowLeavesNoScrollingBehind) {
  fillScreen();
  ASSERT_NE(windows().open("frmLoans"), nullptr);
  QMdiArea* area = main().mdiArea();
  windows().subWindow("frmLoans")->move(-200, 0);
  QCoreApplication::processEvents();
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
  unload("frmLoans");
  ui::ChildWindow* tall = windows().open("frmInvestComp");
  ASSERT_NE(tall, nullptr);
  QCoreApplication::processEvents();
  const QStringList faults = layout_test::outOfReach(tall);
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  unload("frmInvestComp");
  takeMessages();
}

// A click on a tab turns the page and leaves the window where it was, though the focus, leaving
// the page, passes on its way to the new one through the window's buttons below the area's edge.
TEST_F(SmallScreenProgram, AClickOnATabLeavesTheWindowWhereItWas) {
  fillScreen();
  const struct {
    const char* item;
    const char* window;
    bool reachesPastTheArea;  // the area can scroll at all
  } cases[] = {{"mnuPolInvests", "frmPolInvest", true},
               {"mnuNADeath", "frmNADeath", false},
               {"mnuNARA", "frmNARA", false},
               {"mnuDezoZuzuzo", "frmDezoZuzuzo", false},
               {"mnuPersDet", "frmPersDet", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    ui::ChildWindow* opened = openFromMenu(c.item, c.window);
    ASSERT_NE(opened, nullptr);
    QMdiSubWindow* placed = frame(c.window);
    if (c.reachesPastTheArea) {
      ASSERT_GT(down()->maximum() + across()->maximum(), 0);
    }
    auto* tabs = opened->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    // Round the tabs from the one after the page shown, so that every click turns the page.
    for (int step = 1; step <= tabs->count(); ++step) {
      const int page = (tabs->currentIndex() + 1) % tabs->count();
      SCOPED_TRACE(bar->tabText(page).toStdString());
      ASSERT_TRUE(opened->isAncestorOf(QApplication::focusWidget()));
      const QPoint at = placed->pos();
      const int acrossAt = across()->value();
      const int downAt = down()->value();
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
      QCoreApplication::processEvents();
      ASSERT_EQ(tabs->currentIndex(), page);
      EXPECT_EQ(placed->pos(), at);
      EXPECT_EQ(across()->value(), acrossAt);
      EXPECT_EQ(down()->value(), downAt);
    }
    unload(c.window);
    takeMessages();
  }
}

// Ctrl+PageDown and Ctrl+PageUp bring the new page's first box into view, from where the window
// has been dragged up until the tops of its pages lie above the area; where that box shows
// already, the area stays where it is (the focus leaving the old page passes no button below it).
TEST_F(SmallScreenProgram, CtrlPageDownAndUpBringTheNewPagesFirstBoxIntoView) {
  fillScreen();
  ui::ChildWindow* policies = openFromMenu("mnuPolInvests", "frmPolInvest");
  ASSERT_NE(policies, nullptr);
  QMdiSubWindow* placed = frame("frmPolInvest");
  QWidget* view = main().mdiArea()->viewport();
  auto* tabs = policies->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_GT(down()->maximum(), 0);
  for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}) {
    const QPoint at = placed->pos();
    const int acrossAt = across()->value();
    const int downAt = down()->value();
    QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(box));
    EXPECT_EQ(placed->pos(), at);
    EXPECT_EQ(across()->value(), acrossAt);
    EXPECT_EQ(down()->value(), downAt);
  }
  for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}) {
    const int pageTop = tabs->currentWidget()->mapTo(view, QPoint(0, 0)).y();
    placed->move(placed->x(), placed->y() - pageTop - 100);
    QCoreApplication::processEvents();
    const int draggedTo = placed->y();
    const int before = tabs->currentIndex();
    QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_NE(tabs->currentIndex(), before);
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(box));
    const QPoint p = box->mapTo(view, QPoint(0, 0));
    EXPECT_LT(p.y() - (placed->y() - draggedTo), 0) << "lay above the area before the key";
    EXPECT_GE(p.y(), 0);
    EXPECT_LE(p.y() + box->height(), view->height());
  }
  unload("frmPolInvest");
  takeMessages();
}

}  // namespace
