// The two analyses in the assembled program: their menu items, the needs-analyses pop-up of the
// toolbar, the graph through the program's chart window and New File closing them.

#include <QPushButton>

#include "platform/ui/Twips.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;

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

TEST_F(ProgramTest, TheMenuShowsTheAnalysesAtFiftyFiftyAndThePopUpLeavesThemWhereTheyAre) {
  EXPECT_TRUE(main().toolButton(7)->isEnabled());
  const QPoint fiftyFifty(ui::twipsToPixels(50), ui::twipsToPixels(50));
  for (const Analysis& a : kAnalyses) {
    SCOPED_TRACE(a.window);
    EXPECT_TRUE(itemEnabled(a.item));
    EXPECT_TRUE(itemEnabled(a.popupItem));
    const size_t cursorCalls = scripted.waitCursorCalls.size();
    ASSERT_TRUE(main().runMenuCommand(a.item));
    ASSERT_TRUE(isOpen(a.window));
    EXPECT_GT(scripted.waitCursorCalls.size(), cursorCalls);
    EXPECT_EQ(scripted.waitCursorDepth, 0);
    EXPECT_EQ(window(a.window)->windowTitle(), a.caption);
    EXPECT_EQ(frame(a.window)->pos(), fiftyFifty);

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
  rec().set("AnsAss1", 100000);
  rec().set("Income", 1000);
  rec().set("InvestRate", 10);
  rec().set("PeriodDeath", 20);
  ASSERT_TRUE(main().runMenuCommand("mnuNADeath"));
  ASSERT_TRUE(main().runMenuCommand("mnuNADisability"));
  main().runMenuCommand("mnuNADeath");
  control<QPushButton>("frmNADeath", "cmdESTGraph")->click();
  ASSERT_TRUE(isOpen("frmGraph"));
  EXPECT_EQ(window("frmGraph")->windowTitle(), "Needs Analysis for Death");
  EXPECT_EQ(frame("frmGraph")->pos(), QPoint(0, 0));
  // Nothing was edited, so New File asks nothing.
  EXPECT_EQ(rec().num("NADeathChanged"), 0);
  EXPECT_EQ(rec().num("NADisabilityChanged"), 0);
  newFile();
  for (const char* name : {"frmNADeath", "frmNADisability", "frmGraph"})
    EXPECT_FALSE(isOpen(name)) << name;
}

}  // namespace
