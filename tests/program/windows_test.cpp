// The assembled program's windows as an adviser moves among them: closing one brings back the one
// used before it, a window that prints keeps the focus after the print's dialogs, a box given the
// focus back is selected, and the keyboard reaches every menu while a window's buttons keep
// their access keys.

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "platform/report/Printing.h"
#include "platform/ui/Boxes.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;
using program_test::type;

TEST_F(ProgramTest, AWindowThatPrintsKeepsTheFocusAfterThePrintsDialogs) {
  window_test::dialogsTakeTheActivation(scripted, &main());
  copyReportTemplates();
  // Opened first, its Title box is the first control of the main window.
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  struct Case {
    const char* item;
    const char* window;
    bool toFile;                 // else no printer: a message says so
    const char* tick = nullptr;  // a print option ticked first
    std::vector<std::pair<const char*, const char*>> typed = {};  // box, entry
  };
  const Case cases[] = {
      {"mnuInflation", "frmInflation", false},
      {"mnuInflation", "frmInflation", true},
      {"mnuDezoZuzuzo", "frmDezoZuzuzo", false},
      {"mnuDezoZuzuzo", "frmDezoZuzuzo", true, "chkIncAmort"},
      {"mnuLoansCalc",
       "frmLoans",
       true,
       "Check1",
       {{"numPrinAmount", "100000"}, {"numPeriod", "120"}, {"numIntRate", "10"}}},
  };
  const std::string pdf = folder.file("print.pdf");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + (c.toFile ? " to a file" : " without a printer"));
    ASSERT_TRUE(main().runMenuCommand(c.item));
    for (const auto& [box, entry] : c.typed) type(control<ui::EditBox>(c.window, box), entry);
    if (c.toFile) window_test::printToFile(scripted, pdf);
    auto* print = control<QPushButton>(c.window, "cmdPrint");
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    if (c.tick) QTest::mouseClick(control<QAbstractButton>(c.window, c.tick), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(c.window, "cmdPD"), Qt::LeftButton);
    // The window manager gives the activation back once the dialog has gone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    QCoreApplication::processEvents();
    EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame(c.window));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus, print) << focus->objectName().toStdString() << " in "
                            << focus->window()->objectName().toStdString();
    const std::vector<svc::ShownMessage> shown = takeMessages();
    ASSERT_EQ(shown.size(), c.toFile ? 0u : 1u) << (shown.empty() ? "" : shown.front().text);
    if (!c.toFile) EXPECT_NE(shown.front().text.find("could not be printed"), std::string::npos);
    if (c.toFile) EXPECT_TRUE(std::filesystem::remove(pdf));
    report::printSettings().printer.toFile = false;
    windows().unload(c.window);
  }
}

TEST_F(ProgramTest, ANumberBoxGivenTheFocusBackIsSelectedSoTypingReplacesIt) {
  struct Way {
    const char* name;
    std::function<void()> bringBack;  // Inflation back to the front, Loans open
  };
  const Way ways[] = {
      {"Loans closed by Ctrl+F4",
       [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier); }},
      {"Ctrl+Tab",
       [] {
         QWidget* focus = QApplication::focusWidget();
         QTest::keyPress(focus, Qt::Key_Control, Qt::ControlModifier);
         QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
         QTest::keyRelease(focus, Qt::Key_Control);
       }},
      {"the Window menu",
       [this] {
         QMenu* menu = main().menu("mnuWindow");
         emit menu->aboutToShow();
         for (QAction* a : menu->actions())
           if (a->text().endsWith(" Inflation")) a->trigger();
       }},
      {"a click on its title bar",
       [this] {
         QMdiSubWindow* inflation = frame("frmInflation");
         QTest::mouseClick(inflation, Qt::LeftButton, {}, QPoint(inflation->width() / 2, 6));
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_TRUE(main().runMenuCommand("mnuInflation"));
    auto* cost = control<ui::NumberBox>("frmInflation", "numPresCost");
    ASSERT_NE(cost, nullptr);
    cost->setFocus(Qt::MouseFocusReason);
    cost->selectAll();
    QTest::keyClicks(cost, "100000");
    ASSERT_TRUE(main().runMenuCommand("mnuLoansCalc"));
    // Clear of Inflation's title bar.
    frame("frmLoans")->move(frame("frmInflation")->geometry().right() + 20, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(main().mdiArea()->activeSubWindow(), frame("frmLoans"));
    way.bringBack();
    QCoreApplication::processEvents();
    ASSERT_EQ(main().mdiArea()->activeSubWindow(), frame("frmInflation"));
    ASSERT_EQ(QApplication::focusWidget(), cost);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    EXPECT_EQ(cost->text().toStdString(), "7");
    windows().unload("frmLoans");
    windows().unload("frmInflation");
    takeMessages();
  }
}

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
