// The tax figures of ZavazIve, the retirement-fund advantage and the estate duty estimate.

#include <gtest/gtest.h>

#include "calculators/estateduty/EstateDuty.h"
#include "calculators/incometax/IncomeTax.h"
#include "calculators/rataxadv/RATaxAdv.h"
#include "calculators/zavazive/ZavazIve.h"

namespace {

using namespace calc;

TEST(ZavazIveFigures, BandsRebatesCommitmentAndAverages) {
  struct Case {
    double income, age;
    double base, rate, portion, total, rebate, commitment, avBefore, avAfter;
  };
  const Case cases[] = {
      // The upper limit of band 1 belongs to it; one rand more is band 2.
      {237100, 40, 0, 18, 42678, 42678, 17235, 25443, 18.0, 25443.0 / 2371},
      {237101, 40, 42678, 26, 0.26, 42678.26, 17235, 25443.26, 4267826.0 / 237101,
       2544326.0 / 237101},
      {400000, 40, 77362, 31, 9145, 86507, 17235, 69272, 21.62675, 17.318},
      {2000000, 40, 644489, 45, 82350, 726839, 17235, 709604, 36.34195, 35.4802},
      // No income: no tax, the band's rate as the average before rebates.
      {0, 40, 0, 18, 0, 0, 17235, 0, 18, 0},
      // Band 1 between the rebate totals of 65 and 75.
      {150000, 70, 0, 18, 27000, 27000, 26679, 321, 18, 0.214},
      {150000, 80, 0, 18, 27000, 27000, 29824, 0, 18, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.income << " at " << c.age);
    for (TaxYear year : {TaxYear::Feb2025, TaxYear::Feb2026}) {
      const ZavazIveValues v = zavazIve(c.income, c.age, year);
      EXPECT_DOUBLE_EQ(v.bandBase, c.base);
      EXPECT_DOUBLE_EQ(v.bandRate, c.rate);
      EXPECT_NEAR(v.portion, c.portion, 1e-6);
      EXPECT_NEAR(v.totalTax, c.total, 1e-6);
      EXPECT_DOUBLE_EQ(v.totalRebate, c.rebate);
      EXPECT_NEAR(v.commitment, c.commitment, 1e-6);
      EXPECT_NEAR(v.averageBefore, c.avBefore, 1e-3);
      EXPECT_NEAR(v.averageAfter, c.avAfter, 1e-3);
    }
  }
}

TEST(ZavazIveFigures, RebatesChangeAt65And75) {
  const std::pair<double, double> cases[] = {{64, 17235}, {65, 26679}, {74, 26679}, {75, 29824}};
  for (auto [age, rebate] : cases)
    EXPECT_DOUBLE_EQ(zavazIve(400000, age, TaxYear::Feb2025).totalRebate, rebate) << age;
}

TEST(IncomeTaxTable, EachThresholdIsTheFirstIncomeWhoseTaxCoversItsRebates) {
  for (double age : {40.0, 64.0, 65.0, 74.0, 75.0, 90.0}) {
    SCOPED_TRACE(age);
    const double threshold = taxThreshold(age);
    EXPECT_GE(incomeTax(threshold, age).afterRebatesRaw, 0);
    EXPECT_LT(incomeTax(threshold - 1, age).afterRebatesRaw, 0);
  }
}

TEST(RFAdvantageFigures, SavingPercentageAndPortions) {
  struct Case {
    const char* what;
    RFInputs in;
    double maxDeduction, saving;
    const char* percent;
    double sars, taxpayer;
    bool notice;
  };
  const Case cases[] = {
      {"band 3 before and after",
       {40, 380000, 400000, 0, 25000},
       110000,
       7750,
       "(31.0%)",
       7750,
       17250,
       false},
      {"down into band 2",
       {40, 380000, 400000, 0, 40000},
       110000,
       11875,
       "(29.7%)",
       11880,
       28120,
       false},
      {"capped at 350 000",
       {40, 1400000, 1500000, 0, 400000},
       350000,
       143500,
       "(35.9%)",
       143600,
       256400,
       false},
      {"rebates cancel at 64",
       {64, 500000, 500000, 0, 50000},
       137500,
       15500,
       "(31.0%)",
       15500,
       34500,
       false},
      {"rebates cancel at 65",
       {65, 500000, 500000, 0, 50000},
       137500,
       15500,
       "(31.0%)",
       15500,
       34500,
       false},
      {"rebates cancel at 75",
       {75, 500000, 500000, 0, 50000},
       137500,
       15500,
       "(31.0%)",
       15500,
       34500,
       false},
      {"below the threshold at 70", {70, 0, 140000, 0, 10000}, 38500, 0, "0.0%", 0, 0, true},
      // Only the income less the deduction is below the threshold: all its tax is saved.
      {"below the threshold after the deduction",
       {40, 0, 100000, 0, 12000},
       27500,
       765,
       "(6.4%)",
       768,
       11232,
       false},
      {"no taxable income", {40, 300000, 0, 0, 10000}, 0, 0, "(0.0%)", 0, 0, false},
      {"no contribution", {40, 300000, 300000, 0, 0}, 0, 0, "(0.0%)", 0, 0, false},
      // The capital gains count towards the base and the income taxed.
      {"gains", {40, 300000, 300000, 100000, 20000}, 110000, 6200, "(31.0%)", 6200, 13800, false},
      // A small saving shows without a leading zero.
      {"below one percent", {40, 0, 96000, 0, 12000}, 26400, 45, "(.4%)", 48, 11952, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RFAdvantage r = rfAdvantage(c.in);
    EXPECT_DOUBLE_EQ(r.maxDeduction, c.maxDeduction);
    EXPECT_NEAR(r.saving, c.saving, 1e-6);
    EXPECT_EQ(r.percentText, c.percent);
    EXPECT_DOUBLE_EQ(r.paidBySars, c.sars);
    EXPECT_DOUBLE_EQ(r.paidByTaxpayer, c.taxpayer);
    EXPECT_EQ(r.belowThreshold, c.notice);
  }
}

TEST(RFAdvantageFigures, TheDeductionIsNeverAboveAPositiveTaxableIncome) {
  // Remuneration far above the taxable income: its 27.5 % is cut to the taxable income.
  EXPECT_DOUBLE_EQ(rfMaxDeduction({40, 1000000, 100000, 0, 0}), 100000);
  EXPECT_DOUBLE_EQ(rfMaxDeduction({40, 1000000, -5, 0, 0}), 275000);
}

TEST(EstateDutyFigures, TwoTiersOfTheDutiableAmountLessTheRebate) {
  const EstateSettings s{3500000, 20, 30000000, 25, 3.5};
  struct Case {
    EstateColumn estate;
    double total, dutiable, duty;
  };
  const Case cases[] = {
      {{10000000, 0, 0, 0}, 10000000, 10000000, 1300000},
      // On the second tier: the first rate alone.
      {{33500000, 0, 0, 0}, 33500000, 33500000, 6000000},
      // Above it: the second rate only on the part above, wherever the amount comes from.
      {{43500000, 0, 0, 0}, 43500000, 43500000, 8500000},
      {{20000000, 20000000, 10000000, 6500000}, 50000000, 43500000, 8500000},
      {{33500001, 0, 0, 0}, 33500001, 33500001, 6000000.25},
      // Within the rebate, or an accrual above the total: nothing.
      {{3500000, 0, 0, 0}, 3500000, 3500000, 0},
      {{1000000, 0, 0, 0}, 1000000, 1000000, 0},
      {{1000000, 500000, 0, 2000000}, 1500000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    const EstateResult r = estateDutyEstimate(c.estate, {}, s);
    EXPECT_DOUBLE_EQ(r.totalEstate, c.total);
    EXPECT_DOUBLE_EQ(r.dutEstate, c.dutiable);
    EXPECT_NEAR(r.duty, c.duty, 1e-6);
  }
}

TEST(EstateDutyFigures, ExecutorsFeesOnTheGrossLessTheAccrual) {
  struct Case {
    double rate;
    EstateColumn executor;
    double leviable, fees;
  };
  const Case cases[] = {{3.5, {1000000, 0, 0, 0}, 1000000, 35000},
                        {1, {250, 0, 0, 0}, 250, 2.5},
                        {1, {100, 200, 50, 0}, 350, 3.5},
                        {3.5, {100, 0, 0, 400}, 0, 0}};
  for (const Case& c : cases) {
    const EstateResult r = estateDutyEstimate({}, c.executor, {3500000, 20, 30000000, 25, c.rate});
    EXPECT_DOUBLE_EQ(r.dutExecutor, c.leviable);
    EXPECT_NEAR(r.fees, c.fees, 1e-9);
  }
}

}  // namespace
