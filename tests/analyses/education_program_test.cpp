// The education analysis and the premium calculator in the assembled program: the menu item,
// the fourth item of the needs-analyses pop-up, the hidden toolbar button, Show Premium, and
// New File closing both windows without changing the premium the same inputs give.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/ui/Boxes.h"
#include "platform/ui/Twips.h"
#include "tests/program/ProgramFixture.h"
#include "tests/support/WindowTests.h"

namespace {

using program_test::ProgramTest;

TEST_F(ProgramTest, TheEducationAnalysisAndItsPremiumCalculator) {
  EXPECT_TRUE(itemEnabled("mnuNAEd"));
  EXPECT_TRUE(itemEnabled("mnuSubNeedsAnalyses(4)"));
  QAction* button = main().toolButton(11);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isVisible());

  ASSERT_TRUE(main().runMenuCommand("mnuNAEd"));
  ASSERT_TRUE(isOpen("frmNAEd"));
  EXPECT_EQ(window("frmNAEd")->windowTitle(), "Needs Analysis for Education");
  const QPoint at(ui::twipsToPixels(200), ui::twipsToPixels(200));
  EXPECT_EQ(frame("frmNAEd")->pos(), at);
  frame("frmNAEd")->move(240, 160);
  ASSERT_TRUE(main().runMenuCommand("mnuSubNeedsAnalyses(4)"));
  EXPECT_EQ(frame("frmNAEd")->pos(), QPoint(240, 160));

  const auto premiumOf = [&] {
    rec().set("FundsPD", 20000);
    rec().set("InflationEdu", 10);
    rec().set("YearsToEdu", 2);
    rec().set("FundsForYears", 3);
    rec().set("BankRate", 10);
    control<QPushButton>("frmNAEd", "cmdPremium")->click();
    EXPECT_TRUE(isOpen("frmPremium"));
    auto* growth = control<ui::NumberBox>("frmPremium", "numPremGR");
    window_test::retype(growth, "10");
    QTest::keyClick(growth, Qt::Key_Tab);
    control<QPushButton>("frmPremium", "cmdCalculate")->click();
    return control<QLineEdit>("frmPremium", "numPremAns")->text().toStdString();
  };
  EXPECT_EQ(premiumOf(), "2 581");
  EXPECT_EQ(rec().num("NAEdChanged"), 0);

  // New File closes both; the same inputs then give the same premium.
  newFile();
  EXPECT_FALSE(isOpen("frmNAEd"));
  EXPECT_FALSE(isOpen("frmPremium"));
  ASSERT_TRUE(main().runMenuCommand("mnuNAEd"));
  EXPECT_EQ(premiumOf(), "2 581");
  EXPECT_TRUE(takeMessages().empty());
}

}  // namespace
