// The main window's work area and menu bar with the keyboard and the pointer: keys a control does
// not use leave the area where it is, a click never scrolls it while Tab brings a control into
// view, and F10 or Alt alone put the keyboard on the menu bar while a window's own access keys keep
// their letters.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <utility>

#include "core/settings/Settings.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/ChildWindow.h"
#include "shell/MainWindow.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

QLineEdit* box(QWidget* parent, const char* name, QRect at) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(name);
  b->setGeometry(at);
  return b;
}

class WorkAreaTest : public ::testing::Test {
 protected:
  WorkAreaTest() {
    shell_test::testApp();
    settings::setProgramDir(folder.path());
    // Wider and taller than the area: the area scrolls to it.
    window.registerWindow("frmPersDet", [] {
      auto* w = new ui::ChildWindow(QString());
      w->setWindowTitle("Personal Details");
      box(w, "txtFirst", {10, 10, 100, 24});
      box(w, "txtFar", {560, 10, 150, 24});
      box(w, "txtLow", {10, 600, 100, 24});
      w->resize(900, 700);
      return w;
    });
    // Small enough to lie wholly in the area.
    window.registerWindow("frmLoans", [] {
      auto* w = new ui::ChildWindow(QString());
      w->setWindowTitle("Loans");
      box(w, "numPrinAmount", {10, 10, 100, 24});
      box(w, "numPeriod", {10, 60, 100, 24});
      (new QPushButton("&Fin. charges", w))->setGeometry(150, 10, 110, 28);
      (new QPushButton("&Annual Amort.", w))->setGeometry(150, 60, 110, 28);
      w->resize(300, 150);
      return w;
    });
    // Taller than the area, its OK button below the area's edge: the focus leaving a page passes
    // it on its way to the next page.
    window.registerWindow("frmPolInvest", [] {
      auto* w = new ui::ChildWindow(QString());
      w->setWindowTitle("Policies");
      auto* tabs = new QTabWidget(w);
      tabs->setGeometry(0, 0, 500, 580);
      for (const char* name : {"txtType", "txtBenefit"}) {
        auto* page = new QWidget;
        box(page, name, {10, 10, 100, 24});
        tabs->addTab(page, name);
      }
      (new QPushButton("OK", w))->setGeometry(10, 600, 80, 28);
      w->resize(520, 640);
      return w;
    });
    window.resize(640, 480);
    window.show();
    window.setStartupFinished(true);
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  ~WorkAreaTest() override {
    window.registry().unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settings::setProgramDir("");
  }

  QScrollBar* across() { return window.mdiArea()->horizontalScrollBar(); }
  QScrollBar* down() { return window.mdiArea()->verticalScrollBar(); }
  template <class T = QLineEdit>
  T* control(const char* windowName, const char* name) {
    return window.registry().find(windowName)->findChild<T*>(name);
  }
  QPushButton* button(const char* windowName, const QString& caption) {
    for (auto* b : window.registry().find(windowName)->findChildren<QPushButton*>())
      if (b->text() == caption) return b;
    return nullptr;
  }
  void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  shell_test::ProgramFolder folder;
  svc::ScopedScriptedServices services;
  shell::MDIForm1 window;
};

TEST_F(WorkAreaTest, KeysAControlDoesNotUseLeaveTheAreaWhereItIs) {
  ASSERT_NE(window.registry().open("frmPersDet", QPoint(0, 0)), nullptr);
  QLineEdit* first = control("frmPersDet", "txtFirst");
  first->setFocus(Qt::TabFocusReason);
  settle();
  ASSERT_GT(across()->maximum(), 0);
  ASSERT_GT(down()->maximum(), 0);
  across()->setValue(20);
  down()->setValue(20);
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    QTest::keyClick(first, key);
    QTest::keyClick(first, key, Qt::ControlModifier);
    settle();
    EXPECT_EQ(across()->value(), 20);
    EXPECT_EQ(down()->value(), 20);
  }
  // The scroll bars themselves still scroll it.
  QTest::keyClick(down(), Qt::Key_PageDown);
  EXPECT_GT(down()->value(), 20);
}

TEST_F(WorkAreaTest, AClickNeverScrollsTheAreaWhileTabBringsAControlIntoView) {
  ASSERT_NE(window.registry().open("frmPersDet", QPoint(0, 0)), nullptr);
  settle();
  QLineEdit* far = control("frmPersDet", "txtFar");
  QWidget* view = window.mdiArea()->viewport();
  ASSERT_LT(view->width(), far->mapTo(view, QPoint(far->width(), 0)).x()) << "partly in view";
  ASSERT_EQ(across()->value(), 0);

  // A click on the part in view: the box moves nowhere under the pointer.
  QTest::mouseClick(far, Qt::LeftButton, {}, QPoint(5, 5));
  settle();
  ASSERT_EQ(QApplication::focusWidget(), far);
  EXPECT_EQ(across()->value(), 0);
  QLineEdit* low = control("frmPersDet", "txtLow");
  QTest::mouseClick(control("frmPersDet", "txtFirst"), Qt::LeftButton, {}, QPoint(5, 5));
  settle();
  EXPECT_EQ(across()->value(), 0);
  EXPECT_EQ(down()->value(), 0);

  // Tab moves to it: it comes whole into view, and so does the box below the area.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  settle();
  ASSERT_EQ(QApplication::focusWidget(), far);
  EXPECT_LE(far->mapTo(view, QPoint(far->width(), 0)).x(), view->width());
  QTest::keyClick(far, Qt::Key_Tab);
  settle();
  ASSERT_EQ(QApplication::focusWidget(), low);
  EXPECT_LE(low->mapTo(view, QPoint(0, low->height())).y(), view->height());
}

TEST_F(WorkAreaTest, AClickOnATabNeverScrollsTheAreaThoughTheFocusPassesAButtonOutOfView) {
  ASSERT_NE(window.registry().open("frmPolInvest", QPoint(0, 0)), nullptr);
  settle();
  auto* tabs = window.registry().find("frmPolInvest")->findChild<QTabWidget*>();
  QWidget* view = window.mdiArea()->viewport();
  QPushButton* ok = button("frmPolInvest", "OK");
  ASSERT_GT(ok->mapTo(view, QPoint(0, 0)).y(), view->height()) << "below the area";
  ASSERT_EQ(QApplication::focusWidget(), control("frmPolInvest", "txtType"));
  for (const char* name : {"txtBenefit", "txtType"}) {
    SCOPED_TRACE(name);
    const int page = 1 - tabs->currentIndex();
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
    settle();
    ASSERT_EQ(tabs->currentIndex(), page);
    EXPECT_EQ(QApplication::focusWidget(), control("frmPolInvest", name));
    EXPECT_EQ(down()->value(), 0);
  }
}

// A key that a shortcut takes reaches no control, yet what its command focuses comes into view
// as after any other key, even straight after a click.
TEST_F(WorkAreaTest, FocusSetByAShortcutsCommandAfterAClickComesIntoView) {
  ASSERT_NE(window.registry().open("frmPersDet", QPoint(0, 0)), nullptr);
  settle();
  QLineEdit* low = control("frmPersDet", "txtLow");
  auto* toLow = new QShortcut(Qt::Key_F5, window.registry().find("frmPersDet"));
  QObject::connect(toLow, &QShortcut::activated, [low] { low->setFocus(); });
  QTest::mouseClick(control("frmPersDet", "txtFirst"), Qt::LeftButton, {}, QPoint(5, 5));
  settle();
  ASSERT_EQ(down()->value(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
  settle();
  ASSERT_EQ(QApplication::focusWidget(), low);
  QWidget* view = window.mdiArea()->viewport();
  EXPECT_LE(low->mapTo(view, QPoint(0, low->height())).y(), view->height());
}

TEST_F(WorkAreaTest, AWindowThatFitsTheAreaShowsItsTitleBarWhenItsControlComesIntoView) {
  ASSERT_NE(window.registry().open("frmPersDet", QPoint(0, 0)), nullptr);
  ASSERT_NE(window.registry().open("frmLoans"), nullptr);
  QMdiSubWindow* loans = window.registry().subWindow("frmLoans");
  loans->move(320, 100);
  settle();
  // Scrolled down until the title bar and half the first box have gone above the area.
  QLineEdit* principal = control("frmLoans", "numPrinAmount");
  QWidget* view = window.mdiArea()->viewport();
  down()->setValue(principal->mapTo(view, QPoint(0, 0)).y() + principal->height() / 2);
  settle();
  ASSERT_LT(loans->y(), 0);
  QTest::mouseClick(control("frmLoans", "numPeriod"), Qt::LeftButton, {}, QPoint(5, 5));
  settle();
  ASSERT_EQ(window.mdiArea()->activeSubWindow(), loans);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  settle();
  ASSERT_EQ(QApplication::focusWidget(), principal);
  EXPECT_GE(loans->y(), 0);
  EXPECT_LE(loans->geometry().bottom(), view->height());
}

class MenuBarKeys : public WorkAreaTest {
 protected:
  MenuBarKeys() {
    window.registry().open("frmLoans");
    settle();
    typingIn = control("frmLoans", "numPeriod");
    typingIn->setFocus(Qt::TabFocusReason);
  }
  QMenuBar* bar() { return window.menuBar(); }
  QAction* menuOf(const char* name) { return window.menu(name)->menuAction(); }
  void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
    QWidget* to = QApplication::activePopupWidget();
    QTest::keyClick(to ? to : QApplication::focusWidget(), k, mods);
    settle();
  }
  void altAlone() {
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
    settle();
  }
  // Esc twice: the dropped menu closes, then the keyboard leaves the bar.
  void closeMenu() {
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
  }
  QLineEdit* typingIn = nullptr;
};

TEST_F(MenuBarKeys, F10AndAltAloneHighlightTheFirstMenuAndEscGivesTheFocusBack) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"F10", [this] { key(Qt::Key_F10); }},
      {"Alt alone", [this] { altAlone(); }},
  };
  for (const auto& [way, press] : ways) {
    SCOPED_TRACE(way);
    press();
    EXPECT_EQ(bar()->activeAction(), menuOf("mnuFile"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "highlighted, not dropped down";
    key(Qt::Key_Escape);
    EXPECT_EQ(bar()->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), typingIn);
    // The key goes to the window again.
    key(Qt::Key_5);
    EXPECT_EQ(typingIn->text(), "5");
    typingIn->clear();
  }
}

TEST_F(MenuBarKeys, LeftRightDownAndEnterWorkTheMenus) {
  key(Qt::Key_F10);
  key(Qt::Key_Right);
  EXPECT_EQ(bar()->activeAction(), window.action("mnuPersDet"));
  key(Qt::Key_Right);
  EXPECT_EQ(bar()->activeAction(), menuOf("mnuCalc"));
  key(Qt::Key_Left);
  key(Qt::Key_Left);
  key(Qt::Key_Left);
  EXPECT_EQ(bar()->activeAction(), menuOf("mnuHelp")) << "round from the first to the last";
  key(Qt::Key_Right);
  EXPECT_EQ(bar()->activeAction(), menuOf("mnuFile"));

  // Down drops the menu down; Esc there closes it and gives the focus back.
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  key(Qt::Key_Down);
  EXPECT_EQ(QApplication::activePopupWidget(), window.menu("mnuCalc"));
  // Its first item highlighted (the Loans sub-menu, or a disabled item where the style lets one
  // be), a sub-menu not opened.
  EXPECT_NE(window.menu("mnuCalc")->activeAction(), nullptr);
  EXPECT_EQ(QApplication::activePopupWidget(), window.menu("mnuCalc"));
  closeMenu();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(bar()->activeAction(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), typingIn);

  // Enter drops it down as well, and a letter goes straight to its menu.
  key(Qt::Key_F10);
  key(Qt::Key_Return);
  EXPECT_EQ(QApplication::activePopupWidget(), window.menu("mnuFile"));
  closeMenu();
  key(Qt::Key_F10);
  key(Qt::Key_W);
  EXPECT_EQ(QApplication::activePopupWidget(), window.menu("mnuWindow"));
  closeMenu();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), typingIn);
}

TEST_F(MenuBarKeys, TheWindowsOwnAccessKeysComeFirstAndAltWithAKeyIsNotAlone) {
  int charges = 0, amort = 0;
  QObject::connect(button("frmLoans", "&Fin. charges"), &QPushButton::clicked, [&] { ++charges; });
  QObject::connect(button("frmLoans", "&Annual Amort."), &QPushButton::clicked, [&] { ++amort; });
  QTest::keyPress(typingIn, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
  settle();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  settle();
  EXPECT_EQ(charges, 1);
  EXPECT_EQ(amort, 1);
  EXPECT_EQ(bar()->activeAction(), nullptr);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  // The File and Calculations menus are still reached from the keyboard.
  key(Qt::Key_F10);
  key(Qt::Key_Down);
  EXPECT_EQ(QApplication::activePopupWidget(), window.menu("mnuFile"));
  closeMenu();
  altAlone();
  key(Qt::Key_A);
  EXPECT_EQ(QApplication::activePopupWidget(), window.menu("mnuCalc"));
  closeMenu();
  EXPECT_EQ(charges, 1);
  EXPECT_EQ(amort, 1);

  // Alt with the letter of a menu-bar item that a shortcut takes (Personal Details) is not alone.
  QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
  settle();
  EXPECT_TRUE(window.registry().isLoaded("frmPersDet"));
  EXPECT_NE(bar()->activeAction(), menuOf("mnuFile"));
  window.registry().unload("frmPersDet");
  settle();
  window.mdiArea()->setActiveSubWindow(window.registry().subWindow("frmLoans"));
  typingIn->setFocus(Qt::TabFocusReason);

  // F10 or Alt again leaves the menu bar, even at once after a shortcut of the bar has run.
  key(Qt::Key_F10);
  EXPECT_EQ(bar()->activeAction(), menuOf("mnuFile"));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  key(Qt::Key_F10);
  EXPECT_EQ(bar()->activeAction(), nullptr);
  altAlone();
  altAlone();
  EXPECT_EQ(bar()->activeAction(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), typingIn);
}

}  // namespace
