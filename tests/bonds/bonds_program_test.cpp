// The bond and debt calculators in the assembled program: their menu items and the toolbar's
// pop-up items open them.

#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;

TEST_F(ProgramTest, TheBondCalculatorsOpenFromTheMenuAndTheToolbar) {
  struct Case {
    const char* item;
    const char* window;
    const char* title;
  };
  const Case cases[] = {
      {"mnuLoansBondBust", "frmBondBuster", "Bond Buster"},
      {"mnuLoansBondBustTB", "frmBondBuster", "Bond Buster"},
      {"mnuLoansBondAna", "frmBondAna", "Bond Analysis"},
      {"mnuLoansBondAnaTB", "frmBondAna", "Bond Analysis"},
      {"mnuDebtCon", "frmDebtCon", "Debt Consolidation"},
      {"mnuDebtCon1", "frmDebtCon", "Debt Consolidation"},
  };
  // Each menu item and its TB or 1 twin must open the same window and make its frame the active
  // sub-window. Each must also leave no wait cursor behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_TRUE(itemEnabled(c.item));
    ASSERT_TRUE(main().runMenuCommand(c.item));
    ASSERT_TRUE(isOpen(c.window));
    EXPECT_EQ(window(c.window)->windowTitle(), c.title);
    EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame(c.window));
    EXPECT_EQ(scripted.waitCursorDepth, 0);
  }
  // Opening by menu marks none of the changed flags; SpareChanged is the one the Debt
  // Consolidation window keeps.
  EXPECT_EQ(rec().num("BondBusterChanged"), 0);
  EXPECT_EQ(rec().num("BondAnaChanged"), 0);
  EXPECT_EQ(rec().num("SpareChanged"), 0);
  EXPECT_TRUE(takeMessages().empty());
}

}  // namespace
