// The two analyses in the assembled program: their menu items, the needs-analyses pop-up of the
// toolbar, the graph through the program's chart window and New File closing them.

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "clientfile/FileCommands.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/Twips.h"
#include "tests/program/ProgramFixture.h"
#include "tests/support/WindowTests.h"

namespace {

using program_test::ProgramTest;

// Each row ties an analysis's main-menu item and its toolbar pop-up item to the child window they
// open and to the exact title that window must show, trailing space included.
struct Analysis {
  const char* item;
  const char* popupItem;
  const char* window;
  const char* caption;
};
const Analysis kAnalyses[] = {
    {"mnuNADeath", "mnuSubNeedsAnalyses(1)", "frmNADeath", "Death Needs Analysis "},
    {"mnuNADisability", "mnuSubNeedsAnalyses(2)", "frmNADisability", "Disability Needs Analysis "},
};

// Opening from the main menu places the frame 50 twips in on each axis, converted to pixels. The
// pop-up item only brings an open window forward, and running the menu item again puts the window
// back at that corner.
TEST_F(ProgramTest, TheMenuShowsTheAnalysesAtFiftyFiftyAndThePopUpLeavesThemWhereTheyAre) {
  EXPECT_TRUE(main().toolButton(7)->isEnabled());
  const QPoint fiftyFifty(ui::twipsToPixels(50), ui::twipsToPixels(50));
  for (const Analysis& a : kAnalyses) {
    SCOPED_TRACE(a.window);
    EXPECT_TRUE(itemEnabled(a.item));
    EXPECT_TRUE(itemEnabled(a.popupItem));
    // The call count is taken before the command, so the check below sees only this open's calls;
    // a depth of 0 afterwards means each wait-cursor push was matched by a pop.
    const size_t cursorCalls = scripted.waitCursorCalls.size();
    ASSERT_TRUE(main().runMenuCommand(a.item));
    ASSERT_TRUE(isOpen(a.window));
    EXPECT_GT(scripted.waitCursorCalls.size(), cursorCalls);
    EXPECT_EQ(scripted.waitCursorDepth, 0);
    EXPECT_EQ(window(a.window)->windowTitle(), a.caption);
    EXPECT_EQ(frame(a.window)->pos(), fiftyFifty);

    // Any spot other than the corner works here, because it makes any move by the pop-up visible.
    frame(a.window)->move(240, 160);
    ASSERT_TRUE(main().runMenuCommand(a.popupItem));
    EXPECT_EQ(frame(a.window)->pos(), QPoint(240, 160));
    EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame(a.window));
    ASSERT_TRUE(main().runMenuCommand(a.item));
    EXPECT_EQ(frame(a.window)->pos(), fiftyFifty);
  }
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ProgramTest, TheGraphOpensAtTheCornerAndNewFileClosesItWithTheAnalyses) {
  // These figures give the death analysis a projection to graph, the same client the record tests
  // trace to 18 years.
  rec().set("AnsAss1", 100000);
  rec().set("Income", 1000);
  rec().set("InvestRate", 10);
  rec().set("PeriodDeath", 20);
  ASSERT_TRUE(main().runMenuCommand("mnuNADeath"));
  ASSERT_TRUE(main().runMenuCommand("mnuNADisability"));
  // Running the death item again, with its result unchecked, brings its window back in front of
  // the disability one before its graph button is pressed.
  main().runMenuCommand("mnuNADeath");
  control<QPushButton>("frmNADeath", "cmdESTGraph")->click();
  ASSERT_TRUE(isOpen("frmGraph"));
  EXPECT_EQ(window("frmGraph")->windowTitle(), "Needs Analysis for Death");
  // The graph window opens at the area's origin, not at the 50-twip corner of the analyses.
  EXPECT_EQ(frame("frmGraph")->pos(), QPoint(0, 0));
  // Nothing was edited, so New File asks nothing.
  EXPECT_EQ(rec().num("NADeathChanged"), 0);
  EXPECT_EQ(rec().num("NADisabilityChanged"), 0);
  // No answers are queued, so New File must close all three windows without asking a question.
  newFile();
  for (const char* name : {"frmNADeath", "frmNADisability", "frmGraph"})
    EXPECT_FALSE(isOpen(name)) << name;
}

TEST_F(ProgramTest, AnOpenItemisedListKeepsItsWindowAndTheClientInPlace) {
  ASSERT_TRUE(main().runMenuCommand("mnuNADeath"));
  control<QTabWidget>("frmNADeath", "SSIndexTab1")->setCurrentIndex(1);
  QTest::mouseClick(control<QPushButton>("frmNADeath", "cmdItemise(2)"), Qt::LeftButton);
  auto* grid = control<ui::ItemGrid>("frmNADeath", "grdItemise");
  // typeGridRow enters a description, an amount and a year, as the next test's row "Car in year 4"
  // with year 4 shows.
  window_test::typeGridRow(grid, {"Plot", "20000", "0"});
  ASSERT_EQ(grid->rowsShown(), 1);

  // Neither its close box nor New File, Browse Files or Exit takes the window away.
  EXPECT_FALSE(frame("frmNADeath")->close());
  ASSERT_TRUE(main().runMenuCommand("mnuNewFile"));
  ASSERT_TRUE(main().runMenuCommand("mnuBrowse"));
  EXPECT_FALSE(main().close());
  const auto shown = takeMessages();
  // Four attempts give three messages: New File, Browse Files and Exit each show the editor-open
  // text, while the close box shows none.
  ASSERT_EQ(shown.size(), 3u);
  for (const auto& m : shown) EXPECT_EQ(m.text, clientfile::kEditorOpen);
  EXPECT_TRUE(isOpen("frmNADeath"));
  EXPECT_EQ(grid->rowsShown(), 1);
  EXPECT_EQ(grid->cellText(0, 0), "Plot");

  // Only OK carries the list into the record, and the single row's 20000 becomes AnsAss1.
  QTest::mouseClick(control<QPushButton>("frmNADeath", "cmdOKItemise"), Qt::LeftButton);
  EXPECT_EQ(rec().num("AnsAss1"), 20000);
}

// The row is due in year 4, so AnsAss4 stays 0 after OK; the record still counts as changed, and
// New File asks the unsaved-changes question.
TEST_F(ProgramTest, AListDueOnlyLaterStillAsksAboutUnsavedChanges) {
  ASSERT_TRUE(main().runMenuCommand("mnuNADeath"));
  control<QTabWidget>("frmNADeath", "SSIndexTab1")->setCurrentIndex(1);
  QTest::mouseClick(control<QPushButton>("frmNADeath", "cmdItemise(5)"), Qt::LeftButton);
  window_test::typeGridRow(control<ui::ItemGrid>("frmNADeath", "grdItemise"),
                           {"Car in year 4", "80000", "4"});
  QTest::mouseClick(control<QPushButton>("frmNADeath", "cmdOKItemise"), Qt::LeftButton);
  ASSERT_EQ(rec().num("AnsAss4"), 0);
  // The queued No answers that question without saving, after which the analysis window is closed.
  scripted.answers.push_back(svc::answer::No);
  ASSERT_TRUE(main().runMenuCommand("mnuNewFile"));
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, clientfile::kUnsavedQuestion);
  EXPECT_FALSE(isOpen("frmNADeath"));
}

// Itemising the policy line opens the policies window 500 by 250 twips from the analysis frame
// with the benefit kind set. The analysis's calculate button and tabs stay disabled until that
// window's OK closes it.
TEST_F(ProgramTest, ThePolicyLineLeavesTheAnalysisWaitingForThePoliciesWindow) {
  ASSERT_TRUE(main().runMenuCommand("mnuNADisability"));
  control<QTabWidget>("frmNADisability", "SSIndexTab1")->setCurrentIndex(1);
  QTest::mouseClick(control<QPushButton>("frmNADisability", "cmdItemise(6)"), Qt::LeftButton);
  ASSERT_TRUE(isOpen("frmPolInvest"));
  EXPECT_EQ(
      frame("frmPolInvest")->pos(),
      frame("frmNADisability")->pos() + QPoint(ui::twipsToPixels(500), ui::twipsToPixels(250)));
  EXPECT_EQ(rec().text("PolBenefitKind"), "Disable");
  EXPECT_FALSE(control<QPushButton>("frmNADisability", "cmdCalculate")->isEnabled());
  EXPECT_FALSE(control<QTabWidget>("frmNADisability", "SSIndexTab1")->isEnabled());
  QTest::mouseClick(control<QPushButton>("frmPolInvest", "cmdOk"), Qt::LeftButton);
  EXPECT_FALSE(isOpen("frmPolInvest"));
  EXPECT_TRUE(control<QPushButton>("frmNADisability", "cmdCalculate")->isEnabled());
  EXPECT_TRUE(control<QTabWidget>("frmNADisability", "SSIndexTab1")->isEnabled());
}

}  // namespace
