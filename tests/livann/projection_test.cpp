/*
 * Exercises DDLivAnnProject for up to two draw-down phases, LivAnnProject for a single income, and
 * effNomCalc, which turns an effective growth rate into the nominal rate passed back through its
 * reference argument. Each projection fills a LivAnnResults with yearly capital, income and
 * change, monthly income and an allocation percentage, and returns false when the lump sum, growth
 * or income is missing. Results are checked against worked figures. expectRun also requires every
 * year past the projection, up to 601, to be 0, so values left over from a longer run would fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "calculators/livann/LivAnn.h"

namespace {

using calc::DDLivAnnInputs;
using calc::LivAnnCosts;
using calc::LivAnnResults;

// Costs 0 but the income limits.
constexpr LivAnnCosts kLimitsOnly{0, 0, 0, 0, 0, 17.5, 2.5};
// The shipped settings.
constexpr LivAnnCosts kShipped{0, 500, 0.5, 1, 1, 17.5, 2.5};

// Only phase 0 is filled, always starting in year 1; phase 1 stays default, which the phase tests
// treat as no second phase.
DDLivAnnInputs onePhase(double lump, double toYear, double income, double esc, double grow) {
  DDLivAnnInputs in;
  in.lsAmt = lump;
  in.phase[0] = {1, toYear, income, esc, grow};
  return in;
}

// The conversion itself is tested with the rest of effnom; what the draw-down adds is that a
// rate of 0 leaves the rate it held.
TEST(EffNomCalc, ARateOfZeroKeepsTheRate) {
  double nominal = 11.39;
  // 0 is taken as no rate, so the 11.39 left from a 12 % effective rate stands.
  calc::effNomCalc(0, nominal);
  EXPECT_EQ(nominal, 11.39);
  calc::effNomCalc(10, nominal);
  // 10 % effective gives 9.57 % nominal.
  EXPECT_NEAR(nominal, 9.57, 1e-9);
}

// Year y's figures sit at index y - 1 of each vector.
struct Expected {
  int years;
  std::vector<double> capital, income, change;
  double allocation;
};

void expectRun(const LivAnnResults& r, const Expected& e) {
  ASSERT_EQ(r.years, e.years);
  for (int y = 1; y <= e.years; ++y) {
    SCOPED_TRACE(y);
    EXPECT_NEAR(r.yearCapital[y], e.capital[y - 1], 0.005);
    EXPECT_NEAR(r.yearIncome[y], e.income[y - 1], 0.005);
    EXPECT_NEAR(r.yearIncChange[y], e.change[y - 1], 1e-9);
  }
  EXPECT_NEAR(r.allocationPct, e.allocation, 1e-9);
  // The results arrays reach at least index 601, and every year past the projection must be
  // exactly 0.
  for (int y = e.years + 1; y <= 601; ++y) {
    ASSERT_EQ(r.yearCapital[y], 0) << y;
    ASSERT_EQ(r.yearIncome[y], 0) << y;
    ASSERT_EQ(r.yearIncChange[y], 0) << y;
  }
}

TEST(DDLivAnnProject, WorkedCases) {
  DDLivAnnInputs twoPhases;
  twoPhases.lsAmt = 1000000;
  twoPhases.phase[0] = {1, 2, 5000, 5, 12};
  twoPhases.phase[1] = {3, 4, 8000, 3, 8};
  struct Case {
    const char* name;
    DDLivAnnInputs in;
    LivAnnCosts costs;
    Expected expected;
    double nominalAfter;
  };
  // In the maximum-limit case, 14000 a month is above 17.5 % a year of the capital, so from year 2
  // the income follows the limit, for example 877493.92 × 0.175 / 12 = 12796.79. The changes are
  // therefore negative despite the 10 % escalation. In the two-phase case, year 3's change of
  // 52.38 is 8000 against year 2's 5250.
  const Case cases[] = {
      {"one phase",
       onePhase(1000000, 3, 5000, 5, 12),
       kLimitsOnly,
       {3, {1056204.57, 1115964.15, 1179545.90}, {5000, 5250, 5512.50}, {0, 5, 5}, 100},
       11.39},
      {"maximum limit",
       onePhase(1000000, 3, 14000, 10, 5),
       kLimitsOnly,
       {3, {877493.92, 763687.98, 664642.01}, {14000, 12796.79, 11137.12}, {0, -8.59, -12.97}, 100},
       4.89},
      {"two phases with costs",
       twoPhases,
       {1.5, 2000, 1, 2, 0.5, 17.5, 2.5},
       {4,
        {1036560.34, 1095829.29, 1088522.28, 1077575.70},
        {5000, 5250, 8000, 8240},
        {0, 5, 52.38, 3},
        98.3},
       7.72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at 0; after the run it holds the nominal rate of the last phase's growth, 7.72 for 8
    // % in the two-phase case.
    double nominal = 0;
    LivAnnResults r;
    ASSERT_TRUE(calc::DDLivAnnProject(c.in, c.costs, nominal, r));
    expectRun(r, c.expected);
    EXPECT_NEAR(nominal, c.nominalAfter, 1e-9);
    // A second run on the same inputs gives the same results.
    LivAnnResults again;
    // The second run starts with the nominal rate the first one left.
    calc::DDLivAnnProject(c.in, c.costs, nominal, again);
    EXPECT_EQ(again.yearCapital, r.yearCapital);
    EXPECT_EQ(again.yearIncChange, r.yearIncChange);
  }
}

// Which years the phases give, and where the projection ends.
TEST(DDLivAnnProject, PhasesAndLength) {
  struct Case {
    const char* name;
    calc::DDLivAnnPhase first, second;
    int years;
  };
  // A second phase ending before it starts adds no years; one reaching past year 50 is cut at 50;
  // a first phase to year 0 with an empty second gives no years.
  const Case cases[] = {
      {"first phase only", {1, 10, 5000, 0, 10}, {}, 10},
      {"second phase to year 20", {1, 10, 5000, 0, 10}, {11, 20, 6000, 0, 10}, 20},
      {"second phase ends before the first", {1, 10, 5000, 0, 10}, {11, 5, 6000, 0, 10}, 10},
      {"no years at all", {1, 0, 5000, 0, 10}, {0, 0, 0, 0, 0}, 0},
      {"fifty years", {1, 50, 3000, 0, 10}, {}, 50},
      {"beyond fifty years", {1, 50, 3000, 0, 10}, {51, 60, 3000, 0, 10}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DDLivAnnInputs in;
    in.lsAmt = 1000000;
    in.phase[0] = c.first;
    in.phase[1] = c.second;
    double nominal = 0;
    LivAnnResults r;
    calc::DDLivAnnProject(in, kLimitsOnly, nominal, r);
    EXPECT_EQ(r.years, c.years);
  }

  // Year 11 takes the second phase's income, its change against year 10's.
  DDLivAnnInputs in;
  in.lsAmt = 1000000;
  in.phase[0] = {1, 10, 5000, 0, 10};
  in.phase[1] = {11, 20, 6000, 4, 8};
  double nominal = 0;
  LivAnnResults r;
  calc::DDLivAnnProject(in, kLimitsOnly, nominal, r);
  EXPECT_EQ(r.yearIncome[10], 5000);
  EXPECT_EQ(r.yearIncome[11], 6000);
  // 6000 against 5000 is a 20 % change; year 12 then escalates 6000 by 4 % to 6240.
  EXPECT_EQ(r.yearIncChange[11], 20);
  EXPECT_NEAR(r.yearIncome[12], 6240, 1e-9);
  EXPECT_EQ(r.yearIncChange[12], 4);
  // Month 120 is the last of year 10 and month 121 the first of year 11.
  EXPECT_EQ(r.monthIncome[120], 5000);
  EXPECT_EQ(r.monthIncome[121], 6000);
  EXPECT_NEAR(nominal, 7.72, 1e-9);  // the second phase's rate grew the last month
}

TEST(DDLivAnnProject, EscalationAndLimits) {
  double nominal = 0;
  LivAnnResults r;
  // 10 % escalation within the limits: months 13 to 24 draw 1.1 times the first income.
  calc::DDLivAnnProject(onePhase(1000000, 3, 5000, 10, 10), kLimitsOnly, nominal, r);
  // Months 13 to 24 are year 2: 5000 × 1.1 = 5500.
  for (int k = 13; k <= 24; ++k) EXPECT_NEAR(r.monthIncome[k], 5500, 1e-9) << k;
  EXPECT_EQ(r.yearIncChange[2], 10);

  // An income below the minimum is raised to it from year 2; year 1 is never limited.
  calc::DDLivAnnProject(onePhase(1000000, 3, 1000, 0, 10), kLimitsOnly, nominal, r);
  EXPECT_EQ(r.yearIncome[1], 1000);
  // The minimum is 2.5 % a year of the capital at the end of year 1, as a monthly amount.
  EXPECT_NEAR(r.yearIncome[2], r.yearCapital[1] * 2.5 / 1200, 1e-9);

  // An income the capital cannot pay for a year ends the schedule with the year before.
  calc::DDLivAnnProject(onePhase(1000000, 10, 90000, 0, 10), kLimitsOnly, nominal, r);
  // 90000 a month is 1080000 a year, more than the 1000000 lump, so year 1 ends below zero and no
  // year 2 is projected.
  EXPECT_EQ(r.years, 1);
  EXPECT_LT(r.yearCapital[1], 0);
}

TEST(DDLivAnnProject, ZeroGrowthInTheSecondPhaseKeepsTheFirstPhasesRate) {
  DDLivAnnInputs in = onePhase(1000000, 2, 5000, 0, 12);
  in.phase[1] = {3, 4, 5000, 0, 0};
  double nominal = 0;
  LivAnnResults withZero;
  calc::DDLivAnnProject(in, kLimitsOnly, nominal, withZero);
  in.phase[1].growRate = 12;
  LivAnnResults withSame;
  calc::DDLivAnnProject(in, kLimitsOnly, nominal, withSame);
  // Equal capital and a final nominal of 11.39, the 12 % rate's, show that a second-phase growth
  // of 0 carries on the first phase's rate.
  EXPECT_EQ(withZero.yearCapital, withSame.yearCapital);
  EXPECT_NEAR(nominal, 11.39, 1e-9);
}

TEST(DDLivAnnProject, MissingInputsClearTheResultsAndKeepTheRates) {
  double nominal = 0;
  LivAnnResults r;
  calc::DDLivAnnProject(onePhase(1000000, 3, 5000, 5, 12), kShipped, nominal, r);
  // Taken from a good run, so the failed runs must leave allocationPct as it was while clearing
  // the years and capital.
  const double allocation = r.allocationPct;
  // The three cases lack in turn the lump sum, the growth rate and the income.
  for (DDLivAnnInputs in : {onePhase(0, 3, 5000, 5, 12), onePhase(1000000, 3, 5000, 5, 0),
                            onePhase(1000000, 3, 0, 5, 12)}) {
    // Set to an odd value so that a failed run is seen to leave it alone.
    nominal = 3.21;
    EXPECT_FALSE(calc::DDLivAnnProject(in, kShipped, nominal, r));
    EXPECT_EQ(r.years, 0);
    EXPECT_EQ(r.yearCapital[1], 0);
    EXPECT_EQ(r.allocationPct, allocation);
    EXPECT_EQ(nominal, 3.21);
  }
}

TEST(LivAnnProject, ShippedCosts) {
  struct Case {
    const char* name;
    calc::LivAnnInputs in;
    int years;
    double capital1, income2, change2;
  };
  // LivAnnInputs take lump, growth, income and escalation in that order; years -1 skips the length
  // check for the case cut to the maximum.
  const Case cases[] = {
      {"escalating income", {1000000, 10, 5000, 5}, 50, 1020035.27, 5250, 5},
      {"income cut to the maximum", {1000000, 10, 14000, 0}, -1, 906850, 13224.90, -5.54},
      {"capital exhausted in year 1", {1000000, 10, 90000, 5}, 1, -48937.22, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double nominal = 0;
    LivAnnResults r;
    ASSERT_TRUE(calc::LivAnnProject(c.in, kShipped, nominal, r));
    EXPECT_NEAR(nominal, 9.57, 1e-9);
    EXPECT_NEAR(r.allocationPct, 99.95, 1e-9);
    if (c.years > 0) {
      EXPECT_EQ(r.years, c.years);
    }
    // Capital for the case cut to the maximum is held only to within 1.
    EXPECT_NEAR(r.yearCapital[1], c.capital1, c.capital1 == 906850 ? 1 : 0.005);
    EXPECT_NEAR(r.yearIncome[2], c.income2, 0.005);
    EXPECT_NEAR(r.yearIncChange[2], c.change2, 1e-9);
    EXPECT_EQ(r.yearIncChange[1], 0);
  }
}

TEST(LivAnnProject, NoMaximumStopsEveryIncomeFromYearTwo) {
  LivAnnCosts costs = kShipped;
  costs.maxIncAllowed = 0;
  double nominal = 0;
  LivAnnResults r;
  // With the maximum at 0, income from year 2 is limited to nothing, so year 2 shows a -100 %
  // change and later years, 0 against 0, show none, yet the projection still runs all 50 years.
  calc::LivAnnProject({1000000, 10, 5000, 5}, costs, nominal, r);
  EXPECT_EQ(r.years, 50);
  EXPECT_EQ(r.yearIncChange[2], -100);
  for (int y = 2; y <= 50; ++y) EXPECT_EQ(r.yearIncome[y], 0) << y;
  for (int y = 3; y <= 50; ++y) EXPECT_EQ(r.yearIncChange[y], 0) << y;
}

TEST(LivAnnProject, MissingInputsClearTheResults) {
  double nominal = 0;
  LivAnnResults r;
  calc::LivAnnProject({1000000, 10, 5000, 5}, kShipped, nominal, r);
  for (calc::LivAnnInputs in :
       {calc::LivAnnInputs{0, 10, 5000, 5}, {1000000, 0, 5000, 5}, {1000000, 10, 0, 5}}) {
    nominal = 3.21;
    // Each case lacks one input in turn: the lump sum, the growth or the income.
    EXPECT_FALSE(calc::LivAnnProject(in, kShipped, nominal, r));
    EXPECT_EQ(r.years, 0);
    EXPECT_EQ(r.yearCapital[1], 0);
    EXPECT_EQ(nominal, 3.21);
  }
}

}  // namespace
