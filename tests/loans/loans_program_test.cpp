// The Loans calculator in the assembled program: its menu item and the toolbar's pop-up item
// open it, its graph goes to the program's chart window, and New File closes both.

#include <QPushButton>

#include "calculators/loans/frmLoans.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;

TEST_F(ProgramTest, LoansCalculationOpensFromTheMenuAndTheToolbar) {
  EXPECT_TRUE(main().toolButton(15)->isEnabled());
  for (const char* item : {"mnuLoansCalc", "mnuLoansCalcTB"}) {
    SCOPED_TRACE(item);
    EXPECT_TRUE(itemEnabled(item));
    ASSERT_TRUE(main().runMenuCommand(item));
    ASSERT_TRUE(isOpen("frmLoans"));
    EXPECT_EQ(window("frmLoans")->windowTitle(), "Loans");
    EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame("frmLoans"));
    EXPECT_EQ(scripted.waitCursorDepth, 0);
  }
  // A new client's loan: nothing to calculate, nothing marked.
  EXPECT_EQ(rec().num("LoansChanged"), 0);
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ProgramTest, TheLoanGraphOpensAtTheCornerAndNewFileClosesItWithTheWindow) {
  rec().set("Num1", 15000);
  rec().set("Num2", 30);
  rec().set("Num3", 12);
  ASSERT_TRUE(main().runMenuCommand("mnuLoansCalc"));
  control<QPushButton>("frmLoans", "cmdLoanGraph")->click();
  ASSERT_TRUE(isOpen("frmGraph"));
  EXPECT_EQ(frame("frmGraph")->pos(), QPoint(0, 0));
  // Leaving the principal box for the chart window rewrote it, which marks the window; saved,
  // New File asks nothing.
  rec().set("LoansChanged", tv::Variant(int16_t{0}));
  rec().set("DataChanged", tv::Variant(int16_t{0}));
  newFile();
  for (const char* name : {"frmLoans", "frmGraph"}) EXPECT_FALSE(isOpen(name)) << name;
  EXPECT_EQ(rec().text("Heading"), "Monthly repayment");
}

}  // namespace
