// The assembled program's windows as an adviser moves among them: closing one brings back the one
// used before it, and the keyboard reaches every menu while a window's buttons keep their access
// keys.

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;

TEST_F(ProgramTest, ClosingASearchOrTheEstateDutyWindowBringsBackTheWindowUsedBeforeIt) {
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  ASSERT_TRUE(main().runMenuCommand("mnuLoansCalc"));
  struct Case {
    const char* item;
    const char* window;
    bool byEsc;  // else by its frame's close button
  };
  for (const Case& c : {Case{"mnuEstateDutyEstimator", "frmEstateDutyEst", false},
                        Case{"mnuReviewDates", "frmFindSARS", true},
                        Case{"mnuBirthdays", "frmFindBirthdays", false}}) {
    SCOPED_TRACE(c.window);
    ASSERT_TRUE(main().runMenuCommand(c.item));
    QCoreApplication::processEvents();
    ASSERT_EQ(main().mdiArea()->activeSubWindow(), frame(c.window));
    if (c.byEsc) {
      ASSERT_TRUE(window(c.window)->isAncestorOf(QApplication::focusWidget()));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
      frame(c.window)->close();
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(isOpen(c.window));
    EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame("frmLoans"));
    // Loans is used last again before the next window opens.
  }
  takeMessages();
}

TEST_F(ProgramTest, LoansKeepsItsAccessKeysAndF10OrAltReachTheFileAndCalculationsMenus) {
  ASSERT_TRUE(main().runMenuCommand("mnuLoansCalc"));
  QCoreApplication::processEvents();
  ui::ChildWindow* loans = window("frmLoans");
  ASSERT_TRUE(loans->isAncestorOf(QApplication::focusWidget()));
  QWidget* focus = QApplication::focusWidget();
  int charges = 0;
  QObject::connect(control<QPushButton>("frmLoans", "cmdFinCharge"), &QPushButton::clicked,
                   [&] { ++charges; });
  QTest::keyClick(focus, Qt::Key_F, Qt::AltModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(charges, 1);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  takeMessages();
  main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
  focus = QApplication::focusWidget();

  // F10, then Down: the File menu. (Where the focus goes back after a menu closes is tried with
  // the main window alone: offscreen, this program's window is not made active again.)
  QTest::keyClick(focus, Qt::Key_F10);
  EXPECT_EQ(main().menuBar()->activeAction(), main().menu("mnuFile")->menuAction());
  QTest::keyClick(focus, Qt::Key_Down);
  EXPECT_EQ(QApplication::activePopupWidget(), main().menu("mnuFile"));
  main().menu("mnuFile")->close();
  QCoreApplication::processEvents();

  // Alt alone, then A: Calculations, not Annual Amort.
  main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
  focus->setFocus();
  QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(focus, Qt::Key_Alt);
  QTest::keyClick(focus, Qt::Key_A);
  EXPECT_EQ(QApplication::activePopupWidget(), main().menu("mnuCalc"));
  main().menu("mnuCalc")->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(isOpen("frmLoans"));
  EXPECT_EQ(charges, 1);
}

}  // namespace
