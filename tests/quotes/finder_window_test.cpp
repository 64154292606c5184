// The "Find Premium" tab of frmDezoZuzuzo worked by mouse and keyboard: its boxes and answer
// rows, Calculate running the three searches, missing inputs, the term's range message and a
// product that cannot reach the value.

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "tests/quotes/QuoteWindowFixture.h"

namespace {

using quote_test::QuoteWindow;
using window_test::retype;

class FinderTab : public QuoteWindow {
 protected:
  void openOnFinder() {
    ASSERT_NE(open(), nullptr);
    clickTab(1);
    ASSERT_EQ(find<QTabWidget>("SSIndexTab1")->currentIndex(), 1);
  }
  void typeFinder(const QString& value, const QString& months, const QString& growth,
                  const QString& escalation) {
    enter(num("numPremEmv"), value);
    enter(num("numPremPeriod"), months);
    enter(num("numPremGR"), growth);
    enter(num("numPremPEsc"), escalation);
  }
  std::vector<std::string> answers() {
    return {text("numPremAnsEndow"), text("numPremAnsRA"), text("numPremAnsUT")};
  }
  using Answers = std::vector<std::string>;
};

TEST_F(FinderTab, TheTabHasItsBoxesAndRows) {
  openOnFinder();
  const std::pair<const char*, const char*> labels[] = {
      {"Label5(0)", "Maturity value required"},
      {"Label5(1)", "Term of investment"},
      {"Label6(0)", "months"},
      {"Label5(2)", "Growth rate"},
      {"Label5(3)", "Annual investment escalation"},
      {"Label7(0)", "Investment type"},
      {"Label7(1)", "Initial Monthly Investment"},
      {"Label8(0)", "Endowment"},
      {"Label8(1)", "Retirement Annuity"},
      {"Label8(2)", "Unit Trusts with re-invested dividends"}};
  for (auto [name, text] : labels) EXPECT_EQ(caption(name), text) << name;
  EXPECT_TRUE(find<QLabel>("Label7(0)")->font().bold());
  EXPECT_TRUE(find<QLabel>("Label7(1)")->font().underline());
  for (const char* name : {"numPremAnsEndow", "numPremAnsRA", "numPremAnsUT"})
    EXPECT_TRUE(num(name)->isReadOnly()) << name;
  // Graph, Amortization and Print belong to the quotation tab.
  for (const char* name : {"cmdGraph", "cmdAmort", "cmdPrint"})
    EXPECT_FALSE(find<QPushButton>(name)->isEnabled()) << name;
  EXPECT_TRUE(find<QPushButton>("cmdCalculate")->isEnabled());
}

TEST_F(FinderTab, CalculateFindsTheThreePremiums) {
  openOnFinder();
  window_->setChangedFlag(0);
  typeFinder("10000", "24", "12", "0");
  EXPECT_EQ(field("DezoZuzuzoChanged"), 1);
  const size_t cursorCalls = scripted.waitCursorCalls.size();
  click("cmdCalculate");
  EXPECT_EQ(answers(), (Answers{"539", "386", "383"}));
  EXPECT_GT(scripted.waitCursorCalls.size(), cursorCalls);
  EXPECT_EQ(scripted.waitCursorDepth, 0);
  // The shared projection results are the unit-trust answer's.
  EXPECT_NEAR(field("ProjFundValue"), 10007.21, 0.005);

  // Any of the three inputs 0: three 0s.
  for (auto [box, value] : {std::pair{"numPremGR", "0"}, std::pair{"numPremPeriod", "0"},
                            std::pair{"numPremEmv", "0"}}) {
    typeFinder("10000", "24", "12", "0");
    enter(num(box), value);
    click("cmdCalculate");
    EXPECT_EQ(answers(), (Answers{"0", "0", "0"})) << box;
  }
  EXPECT_TRUE(scripted.messages.empty());
}

TEST_F(FinderTab, ATermAbove600MonthsIsRefused) {
  openOnFinder();
  enter(num("numPremPeriod"), "600");
  retype(num("numPremPeriod"), "601");
  QTest::keyClick(num("numPremPeriod"), Qt::Key_Tab);
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].text, "The Maximum Period is 600 months");
  EXPECT_EQ(scripted.messages[0].title, "Incorrect Period!");
  EXPECT_EQ(scripted.messages[0].style, 16);
  EXPECT_EQ(window_->finderInputs().termMonths, 600);
}

TEST_F(FinderTab, AnEndowmentThatCannotReachTheValueShowsZeroBesideTheOthers) {
  ASSERT_NE(open(), nullptr);
  click("cmdDefault");
  enter(num("numEAPremCom"), "10");
  click("cmdOKDefault");
  ASSERT_EQ(field("EAPremCom"), 10);
  clickTab(1);
  typeFinder("10000", "1", "12", "0");
  click("cmdCalculate");
  EXPECT_EQ(answers(), (Answers{"0", "15 633", "10 427"}));
}

TEST_F(FinderTab, TheFinderNeitherReadsNorWritesThePremiumCalculatorsValues) {
  // What the unit-trust calculator left: its period in years and its own growth.
  set("PremEMVRequired", 50000);
  set("PremTermLength", 5);
  set("PremGrowthRate", 10);
  set("PremEscalation", 3);
  set("PremAnswer", 700);
  openOnFinder();
  typeFinder("10000", "24", "12", "0");
  click("cmdCalculate");
  EXPECT_EQ(answers(), (Answers{"539", "386", "383"}));
  EXPECT_EQ(field("PremEMVRequired"), 50000);
  EXPECT_EQ(field("PremTermLength"), 5);
  EXPECT_EQ(field("PremGrowthRate"), 10);
  EXPECT_EQ(field("PremEscalation"), 3);
  EXPECT_EQ(field("PremAnswer"), 700);
  // A later change of those values leaves the next search as it was.
  set("PremGrowthRate", 1);
  click("cmdCalculate");
  EXPECT_EQ(answers(), (Answers{"539", "386", "383"}));
}

}  // namespace
