// The retirement analysis in the assembled program: its menu item, the third item of the
// needs-analyses pop-up, the hidden toolbar button and New File closing it.

#include <QAction>
#include <QPushButton>

#include "platform/ui/Twips.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;

TEST_F(ProgramTest, TheRetirementAnalysisOpensFromTheMenuAtFiftyFifty) {
  EXPECT_TRUE(itemEnabled("mnuNARA"));
  EXPECT_TRUE(itemEnabled("mnuSubNeedsAnalyses(3)"));
  QAction* button = main().toolButton(9);
  ASSERT_NE(button, nullptr);
  // The shell keeps the analyses' own buttons hidden behind the pop-up.
  EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(button->toolTip(), "Retirement Needs Analysis");

  const size_t cursorCalls = scripted.waitCursorCalls.size();
  ASSERT_TRUE(main().runMenuCommand("mnuNARA"));
  ASSERT_TRUE(isOpen("frmNARA"));
  EXPECT_GT(scripted.waitCursorCalls.size(), cursorCalls);
  EXPECT_EQ(scripted.waitCursorDepth, 0);
  EXPECT_EQ(window("frmNARA")->windowTitle(), "Needs Analysis for Retirement");
  const QPoint fiftyFifty(ui::twipsToPixels(50), ui::twipsToPixels(50));
  EXPECT_EQ(frame("frmNARA")->pos(), fiftyFifty);

  // The pop-up brings it forward where it stands.
  frame("frmNARA")->move(240, 160);
  ASSERT_TRUE(main().runMenuCommand("mnuSubNeedsAnalyses(3)"));
  EXPECT_EQ(frame("frmNARA")->pos(), QPoint(240, 160));
  EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame("frmNARA"));

  // Opening it marks nothing; New File closes it with the graph it drew.
  rec().set("AnsLAss1", 100000);
  rec().set("IncomePD", 1000);
  rec().set("CoverYears", 5);
  control<QPushButton>("frmNARA", "cmdNARAGraph")->click();
  ASSERT_TRUE(isOpen("frmGraph"));
  EXPECT_EQ(frame("frmGraph")->pos(), QPoint(0, 0));
  EXPECT_EQ(rec().num("NARAChanged"), 0);
  newFile();
  EXPECT_FALSE(isOpen("frmNARA"));
  EXPECT_FALSE(isOpen("frmGraph"));
  EXPECT_TRUE(takeMessages().empty());
}

}  // namespace
