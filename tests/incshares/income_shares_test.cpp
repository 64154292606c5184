#include "calculators/incshares/IncomeShares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calculators/effnom/EffNom.h"

namespace {

using calc::IncomeSharesInputs;
using calc::IncomeSharesResults;

IncomeSharesInputs inputs(double invest, double growth, double income, const char* mode,
                          double escalation = 0, double tax = 0) {
  IncomeSharesInputs in;
  in.investAmount = invest;
  in.growthRate = growth;
  in.nominalRate = calc::EffNomConversion(growth);
  in.initialIncome = income;
  in.mode = mode;
  in.escalation = escalation;
  in.taxRate = tax;
  return in;
}

IncomeSharesResults run(const IncomeSharesInputs& in) {
  IncomeSharesResults r;
  EXPECT_TRUE(calc::IncomeSharesCalc(in, r));
  return r;
}

// The summary's year, capital, income and tax of row k, as the grid shows them (whole rand).
struct Summary {
  int k;
  double year, capital, drawn, tax;
};
void expectSummary(const IncomeSharesResults& r, const std::string& mode,
                   std::initializer_list<Summary> rows) {
  for (const Summary& s : rows) {
    SCOPED_TRACE("row " + std::to_string(s.k));
    const calc::IncomeSharesYearRow row = calc::incomeSharesSummaryRow(r, mode, s.k - 1);
    EXPECT_EQ(row.year, s.year);
    EXPECT_EQ(std::nearbyint(row.capital), s.capital);
    EXPECT_EQ(std::nearbyint(row.drawn), s.drawn);
    EXPECT_EQ(std::nearbyint(row.tax), s.tax);
  }
}

TEST(IncomeSharesCalc, AnnualIncomeTaxesTheProfitOnceItPassesTheFreeAmount) {
  const IncomeSharesResults r = run(inputs(1000000, 10, 100000, "annually", 0, 10));
  const double taxes[] = {0, 0, 0, 56.0556, 260.9596};
  for (int y = 1; y <= 5; ++y) EXPECT_NEAR(r.tax[12 * y], taxes[y - 1], 1e-9) << y;
  // Annual mode repeats a year's tax and income until the next year end; nothing before the
  // first draw.
  for (int m = 49; m < 60; ++m) EXPECT_NEAR(r.tax[m], 56.0556, 1e-9) << m;
  EXPECT_EQ(r.income[11], 0);
  EXPECT_EQ(r.income[30], 100000);
  expectSummary(
      r, "annually",
      {{1, 1, 999214, 100000, 0}, {4, 5, 995200, 100000, 261}, {7, 20, 954962, 100000, 1819}});
}

TEST(IncomeSharesCalc, EscalationRaisesTheIncomeFromTheSecondYear) {
  // Monthly: the first month of a year still draws last year's amount, and records the new one.
  IncomeSharesResults r = run(inputs(1000000, 10, 5000, "monthly", 5));
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(r.income[m], 5000) << m;
  for (int m = 13; m <= 24; ++m) EXPECT_EQ(r.income[m], 5250) << m;
  EXPECT_EQ(calc::incomeDrawnInYear(r, "monthly", 12), 60000);
  // 10 % a year is 9.57 % nominal, 0.007975 a month; each month draws, then grows:
  // c(m) = (c(m-1) - drawn) * 1.007975 from 1 000 000, worked in exact fractions (python3).
  EXPECT_NEAR(r.capital[12], 1036808.218133589, 1e-6);
  EXPECT_NEAR(r.capital[13], 1040036.888673204, 1e-6);
  EXPECT_NEAR(r.capital[14], 1043039.314110373, 1e-6);
  for (double e : r.escalation) ASSERT_EQ(e, 0);

  // Without escalation every year draws the same twelve amounts.
  r = run(inputs(1000000, 10, 5000, "monthly"));
  EXPECT_EQ(calc::incomeDrawnInYear(r, "monthly", 12), 60000);
  EXPECT_EQ(calc::incomeDrawnInYear(r, "monthly", 120), 60000);

  // Annual: the yearly amounts rise by 5 % and the rise is recorded at each later year end.
  r = run(inputs(1000000, 10, 100000, "annually", 5));
  EXPECT_NEAR(r.income[12], 100000, 1e-9);
  EXPECT_NEAR(r.income[24], 105000, 1e-9);
  EXPECT_NEAR(r.income[36], 110250, 1e-9);
  EXPECT_EQ(r.escalation[12], 0);
  EXPECT_NEAR(r.escalation[24], 5, 1e-12);
  EXPECT_NEAR(r.escalation[36], 5, 1e-12);
  EXPECT_EQ(r.escalation[25], 0);
}

TEST(IncomeSharesCalc, DefaultRatesChargeFeesAndCreditDividends) {
  IncomeSharesInputs in = inputs(1000000, 10, 6000, "monthly", 5, 10);
  in.initCom = 3;
  in.initAdminFee = 500;
  in.annDivBonus = 2;
  in.annManFee = 1;
  in.trailComm = 0.5;
  const IncomeSharesResults r = run(in);
  expectSummary(
      r, "monthly",
      {{1, 1, 1005007, 72000, 0}, {4, 5, 1119371, 87516, 105}, {7, 20, 935109, 181940, 4122}});
}

TEST(IncomeSharesCalc, TheProjectionStopsInTheMonthTheIncomeExceedsTheCapital) {
  struct Case {
    const char* name;
    IncomeSharesInputs in;
    int month;         // IncSharesMonth
    int scheduleRows;  // rows of the schedule
    int graphYears;    // years given to the chart
  };
  IncomeSharesInputs below = inputs(1000, 10, 5000, "monthly");
  below.initAdminFee = 1001;  // a starting capital below 0
  IncomeSharesInputs belowAnnual = below;
  belowAnnual.mode = "annually";
  IncomeSharesInputs zeroAnnual = inputs(1000, 0, 5000, "annually");
  zeroAnnual.initAdminFee = 1000;  // a starting capital of exactly 0
  IncomeSharesInputs zeroMonthly = zeroAnnual;
  zeroMonthly.mode = "monthly";
  IncomeSharesInputs feeAnnual = inputs(250000, 0, 100000, "annually");
  feeAnnual.annManFee = 50;  // the fee of year 2 leaves less than a year's income
  const Case cases[] = {
      {"out in month 32", inputs(100000, 10, 3500, "monthly"), 32, 32, 2},
      {"out in month 7", inputs(35000, 0, 5000, "monthly"), 7, 7, 0},
      {"annual, out at month 24", inputs(250000, 0, 100000, "annually"), 24, 2, 2},
      {"annual, out between draws", feeAnnual, 13, 1, 1},
      {"lasts 600 months", inputs(1000000, 10, 5000, "monthly"), 601, 600, 20},
      {"annual lasts 600 months", inputs(1000000, 10, 50000, "annually"), 601, 50, 20},
      {"out in month 294", inputs(1000000, 0, 3400, "monthly"), 294, 294, 20},
      {"first month", inputs(5000, 0, 6000, "monthly"), 1, 1, 0},
      {"capital below 0", below, 1, 1, 0},
      {"capital below 0, annual", belowAnnual, 1, 0, 0},
      {"capital 0, monthly", zeroMonthly, 1, 1, 0},
      {"capital 0, annual", zeroAnnual, 12, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IncomeSharesResults r = run(c.in);
    EXPECT_EQ(r.month, c.month);
    EXPECT_EQ(calc::incomeSharesScheduleRows(r, c.in.mode), c.scheduleRows);
    EXPECT_EQ(calc::incomeSharesGraph(r, c.in.mode).years, c.graphYears);
    if (c.month <= 600) {
      // The stop month is recorded as zeros with its year; nothing after it.
      EXPECT_EQ(r.capital[c.month], 0);
      EXPECT_EQ(r.income[c.month], 0);
      EXPECT_EQ(r.tax[c.month], 0);
      EXPECT_EQ(r.year[c.month], c.month / 12.0);
      if (c.month < 600) EXPECT_EQ(r.year[c.month + 1], 0);
      if (c.month > 1 && c.in.investAmount > c.in.initAdminFee)
        EXPECT_GT(r.capital[c.month - 1], 0);
    }
    for (int m = 1; m <= 600; ++m) ASSERT_GE(r.capital[m], 0) << m;
  }
}

TEST(IncomeSharesCalc, CapitalRunningOutEmptiesTheLaterSummaryRows) {
  const IncomeSharesResults r = run(inputs(100000, 10, 3500, "monthly"));
  expectSummary(r, "monthly", {{1, 1, 65759, 42000, 0}, {2, 2, 28094, 42000, 0}});
  for (int k = 3; k <= 7; ++k) expectSummary(r, "monthly", {{k, 0, 0, 0, 0}});
  const calc::IncomeSharesGraph g = calc::incomeSharesGraph(r, "monthly");
  EXPECT_NEAR(g.capital[2], r.capital[24], 0);
  EXPECT_EQ(g.drawn[2], 42000);
  // Year 3 drew seven months before the capital ran out; year 4 lies wholly after.
  EXPECT_EQ(g.capital[3], 0);
  EXPECT_EQ(g.drawn[3], 7 * 3500);
  EXPECT_EQ(g.drawn[4], 0);

  // Out exactly at a row's month: the year is shown, its values are 0.
  const IncomeSharesResults at24 = run(inputs(250000, 0, 100000, "annually"));
  expectSummary(at24, "annually", {{1, 1, 150000, 100000, 0}, {2, 2, 0, 0, 0}, {3, 0, 0, 0, 0}});
}

TEST(IncomeSharesCalc, NothingIsProjectedWithoutAnAmountOrAnIncomeOrAKnownMode) {
  struct Case {
    const char* name;
    IncomeSharesInputs in;
    bool projected;
  };
  const Case cases[] = {{"no investment", inputs(0, 10, 5000, "monthly"), false},
                        {"no income", inputs(1000000, 10, 0, "annually"), false},
                        {"damaged mode", inputs(1000000, 10, 5000, "Monthly"), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IncomeSharesResults r = run(inputs(100000, 10, 3500, "monthly"));  // an earlier run
    EXPECT_EQ(calc::IncomeSharesCalc(c.in, r), c.projected);
    EXPECT_EQ(r.month, 601);
    for (int m = 0; m <= 600; ++m) {
      ASSERT_EQ(r.capital[m], 0) << m;
      ASSERT_EQ(r.income[m], 0) << m;
      ASSERT_EQ(r.tax[m], 0) << m;
      ASSERT_EQ(r.year[m], 0) << m;
    }
    // With no projection the schedule still lists every month (or year) and the chart is empty.
    const int rows = calc::incomeSharesScheduleRows(r, c.in.mode);
    EXPECT_EQ(rows, c.in.mode == std::string("monthly")    ? 600
                    : c.in.mode == std::string("annually") ? 50
                                                           : 0);
  }
}

TEST(IncomeSharesYearTax, OnlyTheProfitAboveTheFreeAmountIsTaxed) {
  struct Case {
    double draws;
    int year;
    double growth, rate, tax;
  };
  const Case cases[] = {
      {100000, 1, 10, 10, 0},
      {100000, 3, 10, 10, 0},
      {100000, 4, 10, 10, 56.0556},
      {100000, 5, 10, 10, 260.9596},
      {30000, 50, 10, 10, 0},  // a profit of at most 30000 is free,
                               // never negative
      {1000000, 1, 10, 0, 0},  // no tax rate
      {1000000, 2, 0, 30, 0},  // no growth: no profit
      {130000, 1, 30, 20, 0},  // a profit of exactly 30000
  };
  for (const Case& c : cases)
    EXPECT_NEAR(calc::incomeSharesYearTax(c.draws, c.year, c.growth, c.rate), c.tax, 1e-9)
        << c.draws << " year " << c.year;
}

TEST(IncomeSharesCommissions, StatementsNameTheRatesWithAPoint) {
  struct Case {
    bool include;
    double initCom, trail;
    const char* first;
    const char* second;
    const char* third;
  };
  const Case cases[] = {
      {true, 3, 0.5, "The following commissions are payable\u2026",
       "A commission amount equal to 3% of the initial capital amount invested is payable.",
       "Trail commission of 1/12th of 0.5% of the capital will be paid monthly."},
      {true, 2.5, 0, "The following commissions are payable\u2026",
       "A commission amount equal to 2.5% of the initial capital amount invested is payable.", ""},
      {true, 0, 0.75, "The following commissions are payable\u2026", "",
       "Trail commission of 1/12th of 0.75% of the capital will be paid monthly."},
      {false, 3, 0.5, "", "", ""},
      // Ticked with both rates 0: no heading above nothing.
      {true, 0, 0, "", "", ""},
  };
  for (const Case& c : cases) {
    const auto s = calc::incomeSharesCommissions(c.include, c.initCom, c.trail);
    EXPECT_EQ(s[0], c.first);
    EXPECT_EQ(s[1], c.second);
    EXPECT_EQ(s[2], c.third);
  }
}

}  // namespace
