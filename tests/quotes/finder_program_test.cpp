// The premium finder beside the unit-trust premium calculator in the assembled program: each
// keeps its own inputs, so using one changes neither the other's answers nor what the education
// analysis prints beside its premium.

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "platform/ui/Boxes.h"
#include "tests/program/ProgramFixture.h"
#include "tests/support/WindowTests.h"

namespace {

using program_test::ProgramTest;

TEST_F(ProgramTest, TheFinderAndThePremiumCalculatorKeepTheirOwnInputs) {
  const auto enter = [](ui::NumberBox* box, const QString& text) {
    window_test::retype(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
  };
  const auto finder = [&] {
    control<QPushButton>("frmDezoZuzuzo", "cmdCalculate")->click();
    return std::vector<std::string>{
        control<QLineEdit>("frmDezoZuzuzo", "numPremAnsEndow")->text().toStdString(),
        control<QLineEdit>("frmDezoZuzuzo", "numPremAnsRA")->text().toStdString(),
        control<QLineEdit>("frmDezoZuzuzo", "numPremAnsUT")->text().toStdString()};
  };
  const std::vector<std::string> found{"539", "386", "383"};

  ASSERT_TRUE(main().runMenuCommand("mnuDezoZuzuzo"));
  QTabBar* bar = control<QTabWidget>("frmDezoZuzuzo", "SSIndexTab1")->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  enter(control<ui::NumberBox>("frmDezoZuzuzo", "numPremEmv"), "10000");
  enter(control<ui::NumberBox>("frmDezoZuzuzo", "numPremPeriod"), "24");
  enter(control<ui::NumberBox>("frmDezoZuzuzo", "numPremGR"), "12");
  enter(control<ui::NumberBox>("frmDezoZuzuzo", "numPremPEsc"), "0");
  EXPECT_EQ(finder(), found);

  // The education analysis hands its capital to the premium calculator, growth 10.
  ASSERT_TRUE(main().runMenuCommand("mnuNAEd"));
  rec().set("FundsPD", 20000);
  rec().set("InflationEdu", 10);
  rec().set("YearsToEdu", 2);
  rec().set("FundsForYears", 3);
  rec().set("BankRate", 10);
  control<QPushButton>("frmNAEd", "cmdPremium")->click();
  ASSERT_TRUE(isOpen("frmPremium"));
  enter(control<ui::NumberBox>("frmPremium", "numPremGR"), "10");
  control<QPushButton>("frmPremium", "cmdCalculate")->click();
  EXPECT_EQ(control<QLineEdit>("frmPremium", "numPremAns")->text().toStdString(), "2 581");
  // What the education report compares its premium block with.
  const char* block[] = {"PremCallerMode", "PremEMVRequired", "PremTermLength",
                         "PremGrowthRate", "PremEscalation",  "PremAnswer"};
  std::vector<double> before;
  for (const char* m : block) before.push_back(rec().num(m));

  ASSERT_TRUE(main().runMenuCommand("mnuDezoZuzuzo"));
  EXPECT_EQ(finder(), found);
  for (size_t i = 0; i < std::size(block); ++i)
    EXPECT_EQ(rec().num(block[i]), before[i]) << block[i];
  EXPECT_TRUE(takeMessages().empty());
}

}  // namespace
