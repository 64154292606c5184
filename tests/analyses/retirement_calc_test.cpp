/*
 * Checks the retirement needs analysis, both whole and piece by piece. The result of NARACalc
 * carries the clamped rates, the income inflated to retirement, the asset and liability totals,
 * the projection of the net capital (own) and the outcome of the capital search, from which the
 * answer texts come. LTLCALC, raSchedule and searchRetirementCapital are also called on their own,
 * and the walk helper redoes the search one trial at a time so the stepped search can be compared
 * with it, both on made-up thresholds and on random projections. The RetirementRecord fixture runs
 * the same work through a ClientRecord, where readLTLInputs and naraCalcRecord read fields, report
 * values that are not numbers and write results back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "analyses/retirement/RetirementCalc.h"
#include "analyses/retirement/RetirementRecord.h"
#include "core/record/ClientRecord.h"

namespace {

using analyses::LTLInputs;
using analyses::LTLResult;
using analyses::MonthlyLabel;
using analyses::NARAInputs;
using analyses::NARAResult;

// Prefix of every answer1 that states a period; the years or a less-than phrase follow it.
const std::string kFor = "Funds available will provide income for ";

// Inflation 0, return 0, ages 65 and 65, no policies or lists.
NARAInputs flatClient(double incomePD, double assets, double cover) {
  // With inflation and return left at 0 and both ages at 65, each year costs 12 times incomePD, so
  // 1 000 000 at 10 000 a month lasts 8 years.
  NARAInputs in;
  in.incomePD = incomePD;
  in.coverYears = cover;
  in.assets[0] = assets;
  in.projection.ageRetirement = 65;
  in.projection.currAge = 65;
  return in;
}

// The example client: 12 000 a month today, inflation 5, return 8, ten years to retirement at 65.
NARAInputs exampleClient() {
  // The income inflates over 10 years at 5 %: 12 000 × 1.05^10 = 19 546.7, which the tests expect
  // as 19 547.
  NARAInputs in;
  in.incomePD = 12000;
  in.yearsToRet = 10;
  in.coverYears = 20;
  in.assets = {1500000, 500000, 0, 0, 0};
  in.liabilities = {200000, 0, 0, 0, 0};
  in.projection.inflation = 5;
  in.projection.rate = 8;
  in.projection.currAge = 55;
  in.projection.ageRetirement = 65;
  return in;
}

TEST(NARACalc, TheExampleClient) {
  const NARAResult r = analyses::NARACalc(exampleClient());
  EXPECT_EQ(r.fvIncomeRequired, 19547);
  EXPECT_EQ(r.totalAssets, 2000000);
  EXPECT_EQ(r.totalLiabilities, 200000);
  EXPECT_EQ(r.netCapital, 1800000);
  EXPECT_EQ(r.netWorth, 1800000);
  EXPECT_FALSE(r.shortfall);
  // No income is available, so the whole required figure is the difference; the label reads
  // Shortfall even though the net capital is positive and the shortfall flag is false.
  EXPECT_EQ(r.own.monthlyDifference, 19547);
  EXPECT_EQ(r.own.monthlyLabel, MonthlyLabel::Shortfall);
  EXPECT_EQ(r.answer1, kFor + "9 year/s.");
  EXPECT_EQ(r.answer2, "1 570 000 additional cover required.");
  // The search's capital is the net capital plus the additional cover named in answer2.
  EXPECT_EQ(r.search.capital, 1800000 + 1570000);
  EXPECT_EQ(r.own.yearsCovered, 9);
  EXPECT_EQ(r.own.capital[1], 1800000);
  // Year 1 earns 8 % of 1 800 000 = 144 000 and needs 12 × 19 547 = 234 564, so year 2 starts at 1
  // 709 436, and year 2's need grows by 5 % to 246 292.20.
  EXPECT_EQ(r.own.interest[1], 144000);
  EXPECT_EQ(r.own.required[1], 234564);
  EXPECT_EQ(r.own.capital[2], 1709436);
  EXPECT_NEAR(r.own.required[2], 246292.20, 1e-6);
  EXPECT_NEAR(r.own.monthlyRequired[2], 19547 * 1.05, 1e-9);
  // The year after the last covered one is computed too; nothing beyond it.
  EXPECT_EQ(r.own.lastYear, 10);
}

TEST(NARACalc, AnswersOfFlatClients) {
  struct Case {
    double incomePD, assets, cover;
    int years;
    std::string answer1, answer2;
  };
  // In the first case 120 000 a year from 1 000 000 lasts 8 years and 20 years need 2 400 000, so
  // 1 400 000 more; the second needs 1 200 000 of its 2 000 000, leaving 800 000.
  const Case cases[] = {
      // A year whose requirement equals the capital is still paid.
      {10000, 1000000, 20, 8, kFor + "8 year/s.", "1 400 000 additional cover required."},
      {5000, 2000000, 20, 33, kFor + "20 year/s.",
       "(capital excess available of  800 000 detected)"},
      // Lasting at every trial down to 50 000: the excess is the net capital itself.
      {0, 350000, 20, 51, kFor + "20 year/s.", "(capital excess available of  350 000 detected)"},
      // The first trial is below 0: nothing found, and 80 000 is not worth a line.
      {0, 80000, 20, 51, kFor + "20 year/s.", ""},
      // 100 000 less no longer lasts: the capital found is within 90 000 of the net capital.
      {10000, 2400000, 20, 20, kFor + "20 year/s.", ""},
      // A cover period of 0 never asks for more.
      {10000, 100000, 0, 0, kFor + "less than 1 year.", ""},
      {10000, 130000, 0, 1, kFor + "less than 2 years.",
       "(capital excess available of  130 000 detected)"},
      // Stored cover periods outside 0 to 50 count as their nearest end.
      {0, 200000, 60, 51, kFor + "50 year/s.", "(capital excess available of  200 000 detected)"},
      {5000, 200000, -5, 3, kFor + "0 year/s.", "(capital excess available of  200 000 detected)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.incomePD);
    SCOPED_TRACE(c.assets);
    const NARAResult r = analyses::NARACalc(flatClient(c.incomePD, c.assets, c.cover));
    // A years value of 0 skips this check, so the 100 000 case at cover 0 checks only its texts.
    if (c.years) {
      EXPECT_EQ(r.own.yearsCovered, c.years);
    }
    EXPECT_EQ(r.answer1, c.answer1);
    EXPECT_EQ(r.answer2, c.answer2);
  }
}

TEST(NARACalc, AShortfallOfNetCapital) {
  // 1 000 a month for 10 years against a mortgage of 50 000.
  NARAInputs in = flatClient(1000, 0, 10);
  // Net capital is −50 000; 10 years at 12 000 plus the 50 000 owed gives the 170 000 asked, and
  // netWorth is the size of the debt.
  in.liabilities[0] = 50000;
  const NARAResult r = analyses::NARACalc(in);
  EXPECT_EQ(r.netCapital, -50000);
  EXPECT_EQ(r.netWorth, 50000);
  EXPECT_TRUE(r.shortfall);
  EXPECT_EQ(r.answer1, "");
  EXPECT_EQ(r.answer2, " 170 000 additional cover required.");
  EXPECT_TRUE(r.search.shortBranch);
}

TEST(NARACalc, IncomeAtRetirementTotalsAndClamps) {
  struct Case {
    double incomePD, inflation, yearsToRet, fv;
  };
  // The years are rounded with halves to even: 2.5 gives 1.1² (1 210), 3.5 gives 1.1⁴ (1 464) and
  // negative years count as 0; the income rounds the same way, 1 234.5 to 1 234 and 1 235.5 to 1
  // 236.
  const Case cases[] =
      {
          {1000, 10, 0, 1000},   {1000.4, 10, -3, 1000}, {1000, 10, 2.5, 1210},
          {1000, 10, 3.5, 1464}, {1234.5, 0, 0, 1234},   {1235.5, 0, 0, 1236},
          {1000, 35, 1, 1300},  // inflation above 30 counts as 30
          {-100, 0, 0, -100},
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.incomePD);
    NARAInputs in = flatClient(c.incomePD, 0, 0);
    in.projection.inflation = c.inflation;
    in.yearsToRet = c.yearsToRet;
    EXPECT_EQ(analyses::NARACalc(in).fvIncomeRequired, c.fv);
  }

  NARAInputs in = flatClient(1000, 0, 0);
  in.projection.inflation = 35;
  in.projection.rate = 60;
  // The assets sum to 100 011.75, and the total keeps 100 011 with the fraction dropped.
  in.assets = {1, 2, 3, 100000.75, 5};
  NARAResult r = analyses::NARACalc(in);
  EXPECT_TRUE(r.inflationClamped);
  EXPECT_TRUE(r.rateClamped);
  EXPECT_EQ(r.inflation, 30);
  EXPECT_EQ(r.rate, 50);
  EXPECT_EQ(r.totalAssets, 100011);
  // Lower rates, negative ones included, are used as they are.
  in.projection.inflation = -7;
  in.projection.rate = -2;
  r = analyses::NARACalc(in);
  EXPECT_FALSE(r.inflationClamped || r.rateClamped);
  EXPECT_EQ(r.rate, -2);

  in = flatClient(-100, 500000, 20);
  // A negative monthly figure turns answer1 into a refusal instead of a period.
  EXPECT_EQ(analyses::NARACalc(in).answer1, "Cannot process unless monthly Shortfall is real.");
}

// ---- The projection ----

LTLInputs projectionAt(double ageRetirement) {
  // Both ages are equal, so year 1 is the retirement year and an age falls in year age −
  // ageRetirement + 1.
  LTLInputs in;
  in.ageRetirement = ageRetirement;
  in.currAge = ageRetirement;
  return in;
}

TEST(LTLCALC, PolicyPensionsEscalateOnTheirStartingAmount) {
  LTLInputs in = projectionAt(65);
  in.policyPension = 5000;
  // The pension grows each year by 10 % of its starting 5 000, without compounding: 60 000, 66
  // 000, 72 000, 78 000.
  in.pensions = {{5000, 10}};
  const LTLResult r = analyses::LTLCALC(in, 1000000);
  ASSERT_GE(r.lastYear, 4);
  EXPECT_EQ(r.incomeAvailable[1], 60000);
  EXPECT_EQ(r.incomeAvailable[2], 66000);
  EXPECT_EQ(r.incomeAvailable[3], 72000);
  EXPECT_EQ(r.incomeAvailable[4], 78000);
  EXPECT_EQ(r.monthlyAvailable, 5000);
  EXPECT_EQ(r.monthlyLabel, MonthlyLabel::Excess);

  // The total is rounded to whole rand, halves to the even neighbour.
  for (auto [total, rounded] : {std::pair{4999.5, 5000.0}, {5000.5, 5000.0}, {5001.5, 5002.0}}) {
    in.policyPension = total;
    EXPECT_EQ(analyses::LTLCALC(in, 0).policyPension, rounded) << total;
  }
}

TEST(LTLCALC, ItemisedFutureIncomeByAge) {
  LTLInputs in = projectionAt(60);
  // The row pays 1 000 a month, escalating 10 % a year, from age 60 through 64, which is years 1
  // to 5, and nothing after.
  in.futureIncome = std::vector<analyses::RAIncomeRow>{{1000, 10, 60, 64}};
  const analyses::RASchedule s = analyses::raSchedule(in);
  const double expected[] = {0, 1000, 1100, 1210, 1331, 1464.1, 0, 0};
  for (int y = 1; y <= 7; ++y) EXPECT_NEAR(s.incomeRA[y], expected[y], 1e-9) << y;

  // A row begun before retirement grows from the retirement age while it lasts.
  in.futureIncome = std::vector<analyses::RAIncomeRow>{{1000, 10, 55, 62}, {500, 0, 40, 59}};
  // The 55–62 row counts only from 60 and starts there at its own amount; the 40–59 row ends
  // before retirement and adds nothing.
  const analyses::RASchedule early = analyses::raSchedule(in);
  const double fromRetirement[] = {0, 1000, 1100, 1210, 0};
  for (int y = 1; y <= 4; ++y) EXPECT_NEAR(early.incomeRA[y], fromRetirement[y], 1e-9) << y;

  // IncomeRA keeps the last year's figure.
  in.futureIncome = std::vector<analyses::RAIncomeRow>{{1000, 10, 60, 64}};
  // 12 × 100 000 a year outruns a capital of 100 000, so the projection stops at year 2, and its
  // incomeRA of 1 100 is the one kept.
  in.fvIncomeRequired = 100000;
  const LTLResult r = analyses::LTLCALC(in, 100000);
  EXPECT_EQ(r.yearsCovered, 1);
  EXPECT_NEAR(r.incomeRA, 1100, 1e-9);
}

TEST(LTLCALC, ItemisedIncomeRequiredByPhase) {
  LTLInputs in = projectionAt(60);
  in.currAge = 50;
  in.inflation = 6;
  in.fvIncomeRequired = 5000;
  // The client is 50 and retires at 60: the 60–64 row holds 5 000 at 0 % over years 1 to 5, and
  // the 70–80 row starts in year 11 with its amount inflated at 6 % over the 20 years from the
  // current age.
  in.incomeRequired = std::vector<analyses::RAIncomeRow>{{5000, 0, 60, 64}, {8000, 5, 70, 80}};
  const analyses::RASchedule s = analyses::raSchedule(in);
  EXPECT_EQ(s.monthlyRequired[1], 5000);
  EXPECT_EQ(s.monthlyRequired[2], 5000);  // the first row, started before, at 0 %
  EXPECT_EQ(s.monthlyRequired[5], 5000);  // age 64
  // A year no row covers requires nothing.
  for (int y = 6; y <= 10; ++y) EXPECT_EQ(s.monthlyRequired[y], 0) << y;
  const double at70 = 8000 * std::pow(1.06, 20);
  EXPECT_NEAR(s.monthlyRequired[11], at70, 1e-6);
  // After its start the row escalates by its own 5 %, not by inflation.
  EXPECT_NEAR(s.monthlyRequired[12], at70 * 1.05, 1e-6);
  EXPECT_EQ(s.monthlyRequired[22], 0);  // after the last phase
  EXPECT_NEAR(s.flows[11].required, 12 * at70, 1e-6);

  // The first row starting at an age later than retirement carries its amount with inflation
  // to the year before and escalates it from there; the year before shows that figure.
  in.incomeRequired = std::vector<analyses::RAIncomeRow>{{4000, 10, 62, 70}};
  const analyses::RASchedule first = analyses::raSchedule(in);
  const double before = 4000 * std::pow(1.06, 62 - 1 - 50);
  EXPECT_NEAR(first.monthlyRequired[2], before, 1e-6);
  EXPECT_NEAR(first.monthlyRequired[3], before * 1.1, 1e-6);
  EXPECT_EQ(first.monthlyRequiredSet[2], 0);

  // Not itemised: the figure at retirement with inflation.
  in.incomeRequired.reset();
  const analyses::RASchedule plain = analyses::raSchedule(in);
  // Without a list, the required 5 000 at retirement grows with inflation, and year 4 is three
  // years on.
  EXPECT_NEAR(plain.monthlyRequired[4], 5000 * std::pow(1.06, 3), 1e-6);
}

TEST(LTLCALC, LumpSumsExpensesAndTheStopTest) {
  LTLInputs in = projectionAt(60);
  in.rate = 10;
  in.fvIncomeRequired = 1000;
  // 12 000 a year against 100 000 of interest never runs down, so the projection reaches the
  // 51-year cap.
  const LTLResult plain = analyses::LTLCALC(in, 1000000);
  EXPECT_EQ(plain.yearsCovered, 51);
  EXPECT_EQ(plain.lastYear, 51);

  // An expense at 65 is charged in year 6; one at the retirement age is not.
  in.otherExpenses = std::vector<analyses::RAAtAge>{{50000, 65}, {70000, 60}};
  // capital[7] being lower by exactly 50 000 shows the expense comes out of year 6 while that
  // year's interest is unchanged.
  const LTLResult spent = analyses::LTLCALC(in, 1000000);
  EXPECT_EQ(spent.required[6], 12000 + 50000);
  EXPECT_EQ(spent.required[1], 12000);
  EXPECT_NEAR(spent.capital[7], plain.capital[7] - 50000, 1e-6);

  // A lump sum at 70 comes into the capital of that year and earns interest in it.
  in.otherExpenses.reset();
  in.lumpSums = {{200000, 70}};
  const LTLResult lump = analyses::LTLCALC(in, 1000000);
  // The lump sum is already in year 11's capital when interest is taken, so the interest is
  // exactly a tenth of that capital.
  EXPECT_NEAR(lump.capital[11], plain.capital[11] + 200000, 1e-6);
  EXPECT_NEAR(lump.interest[11], lump.capital[11] / 10, 1e-6);

  // Year 1's interest is rounded down; year 2 grows on the unrounded interest.
  in.lumpSums.clear();
  // 10 % of 123 456.5 is 12 345.65, kept as 12 345, while year 2 starts from 123 456.5 × 1.1 − 12
  // 000; for −1 005 the −100.5 goes down to −101.
  const LTLResult r = analyses::LTLCALC(in, 123456.5);
  EXPECT_EQ(r.interest[1], 12345);
  EXPECT_NEAR(r.capital[2], 123456.5 * 1.1 - 12000, 1e-6);
  EXPECT_EQ(analyses::LTLCALC(in, -1005).interest[1], -101);

  // A requirement above capital, interest and income of year 2 covers 1 year.
  in.fvIncomeRequired = 100000;
  const LTLResult one = analyses::LTLCALC(in, 100000);
  EXPECT_EQ(one.yearsCovered, 1);
  EXPECT_EQ(one.lastYear, 2);
}

// ---- The search ----

// The stepped search as a walk of single trials, capped so a test cannot hang.
analyses::RASearchResult walk(double net, int years, double period,
                              const analyses::RAYearsOf& yearsOf) {
  // From a net capital that lasts, trials drop by 100 000 until one falls short and then rise by
  // 10 000 until one lasts, and a trial below 0 ends with the default result. From one that falls
  // short, trials rise by 100 000 until one lasts, step back 100 000 and rise by 10 000. Each loop
  // is capped at 100 000 trials.
  analyses::RASearchResult r;
  double c = net;
  if (years >= period) {
    for (int i = 0; i < 100000; ++i) {
      c -= 100000;
      // The default capital is what the cases expect as 0, as with 350 000 when every trial lasts:
      // 250 000, 150 000, 50 000, then below 0.
      if (c < 0) return r;
      if (yearsOf(c) < period) {
        do c += 10000;
        while (yearsOf(c) < period);
        r.capital = c;
        return r;
      }
    }
    ADD_FAILURE() << "the enough walk did not end";
    return r;
  }
  // shortBranch marks that the net capital itself fell short of the period.
  r.shortBranch = true;
  for (int i = 0; i < 100000; ++i) {
    c += 100000;
    if (yearsOf(c) >= period) {
      c -= 100000;
      do c += 10000;
      while (yearsOf(c) < period);
      r.capital = c;
      return r;
    }
  }
  ADD_FAILURE() << "the short walk did not end";
  return r;
}

TEST(RetirementSearch, MatchesTheSteppedWalkOnThresholds) {
  // Each case: a capital lasts the period from `threshold` on.
  struct Case {
    double net, threshold;
    double capital;  // what the walk finds
  };
  // Traced: net 0 at threshold 255 000 climbs to 300 000, steps back to 200 000 and climbs by 10
  // 000 to 260 000; net 12 345 against 600 000 reaches 612 345, steps back to 512 345 and ends at
  // 602 345; net 5 at threshold 5 lasts, but 5 − 100 000 is below 0, so the result is 0.
  const Case cases[] = {
      {1000000, 640000, 640000},  // coarse 600 000 short, fine 610..640 000
      {1000000, 905000, 910000},
      {1000000, 1000000, 1000000},
      {1000000, 100000, 100000},
      {350000, 0, 0},
      {80000, 0, 0},
      {1000000, 1000001, 1010000},
      {0, 255000, 260000},
      {0, 260000, 260000},
      {-50000, 120000, 120000},
      {12345, 600000, 602345},
      {5, 5, 0},
      {100000, 100000, 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.net);
    SCOPED_TRACE(c.threshold);
    // Any capital from the threshold up lasts the full 20-year period, and anything below it lasts
    // only 19 years.
    const auto yearsOf = [&](double capital) { return capital >= c.threshold ? 20 : 19; };
    const int years = yearsOf(c.net);
    const analyses::RASearchResult expected = walk(c.net, years, 20, yearsOf);
    const analyses::RASearchResult found =
        analyses::searchRetirementCapital(c.net, years, 20, yearsOf);
    EXPECT_EQ(expected.capital, c.capital);
    EXPECT_EQ(found.capital, expected.capital);
    EXPECT_EQ(found.shortBranch, expected.shortBranch);
    EXPECT_FALSE(found.tooLarge);
  }
}

TEST(RetirementSearch, MatchesTheSteppedWalkOnProjections) {
  // A fixed seed gives the same 150 random clients on every run.
  std::mt19937 random(19);
  std::uniform_int_distribution<int> income(0, 40000), money(0, 300), period(0, 50), age(40, 70);
  std::uniform_real_distribution<double> rate(0, 15), inflation(-5, 12);
  for (int i = 0; i < 150; ++i) {
    NARAInputs in;
    in.incomePD = income(random);
    in.coverYears = period(random);
    in.assets[0] = money(random) * 10000.0;
    in.liabilities[0] = money(random) * 2000.0;
    in.projection.rate = rate(random);
    // Two clients in three use 5 % inflation, and every third one uses a random rate that may be
    // negative.
    in.projection.inflation = i % 3 ? 5 : inflation(random);
    in.projection.ageRetirement = age(random);
    in.projection.currAge = in.projection.ageRetirement - 5;
    in.yearsToRet = 5;
    if (i % 4 == 0) in.projection.lumpSums = {{500000, in.projection.ageRetirement + 7}};
    if (i % 5 == 0) in.projection.otherExpenses = {{{300000, in.projection.ageRetirement + 3}}};
    const NARAResult r = analyses::NARACalc(in);
    // The walk must project with the rates and income that NARACalc used after clamping, or its
    // trials would not match the search's.
    LTLInputs p = in.projection;
    p.inflation = r.inflation;
    p.rate = r.rate;
    p.fvIncomeRequired = r.fvIncomeRequired;
    const analyses::RASchedule s = analyses::raSchedule(p);
    const auto yearsOf = [&](double c) {
      return analyses::projectRetirementCapital(s.flows, c, p.rate);
    };
    // The period is bounded the way NARACalc bounds stored cover years, as the flat cases show for
    // 60 and −5.
    const double period = std::clamp(in.coverYears, 0.0, 50.0);
    const analyses::RASearchResult expected =
        walk(r.netCapital, r.own.yearsCovered, period, yearsOf);
    SCOPED_TRACE(i);
    EXPECT_EQ(r.search.capital, expected.capital);
    EXPECT_EQ(r.search.shortBranch, expected.shortBranch);
    EXPECT_LT(r.search.runs, 120);
  }
}

TEST(RetirementSearch, EndsAtTheLargestTrialCapital) {
  // An income of 999 999 a month inflated at 30 % over 50 years is met by no trial, so the search
  // stops with tooLarge and a capital of 0.
  NARAInputs in;
  in.incomePD = 999999;
  in.yearsToRet = 50;
  in.coverYears = 50;
  in.projection.inflation = 30;
  in.projection.rate = 0;
  in.projection.currAge = 49;
  in.projection.ageRetirement = 99;
  const NARAResult r = analyses::NARACalc(in);
  EXPECT_TRUE(r.search.tooLarge);
  EXPECT_EQ(r.search.capital, 0);
  EXPECT_EQ(r.answer2, "Additional cover required is too large to calculate.");
  EXPECT_LT(r.search.runs, 100);

  // Every trial stays within the bound.
  double largest = 0;
  // A years function that always falls short drives the search as high as it goes, and its largest
  // trial must lie within 100 000 below kLargestTrialCapital.
  analyses::searchRetirementCapital(0, 1, 50, [&](double c) {
    largest = std::max(largest, c);
    return 1;
  });
  EXPECT_LE(largest, analyses::kLargestTrialCapital);
  EXPECT_GT(largest, analyses::kLargestTrialCapital - 100000);
}

TEST(RetirementSchedule, RowsAndGraphPoints) {
  struct Case {
    int years;
    double cover;
    int rows;
  };
  // Below 51 years covered the row count is years + 1, as 10 gives 11; at 51 it is the cover
  // period bounded to 0..50 plus 1, as 60 gives 51 and −5 gives 1.
  const Case cases[] = {{10, 20, 11}, {5, 20, 6},   {9, 20, 10},  {1, 20, 2},   {48, 50, 49},
                        {49, 50, 50}, {50, 20, 51}, {51, 20, 21}, {51, 49, 50}, {51, 50, 51},
                        {51, 60, 51}, {51, -5, 1},  {51, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.years);
    SCOPED_TRACE(c.cover);
    EXPECT_EQ(analyses::raScheduleRows(c.years, c.cover), c.rows);
    // The chart draws one point more than its count: as many as the schedule has rows.
    EXPECT_EQ(analyses::raGraphCount(c.years, c.cover) + 1, c.rows);
  }
}

// ---- Over the record ----

class RetirementRecord : public ::testing::Test {
 protected:
  // Retirement age equals current age, so YearsToRet is 0 and the income needs no inflating.
  void SetUp() override {
    rec.set("IncomePD", 1000);
    rec.set("AgeRetiment", 60);
    rec.set("CurrAge", 60);
    rec.set("CoverYears", 10);
    rec.set("AnsLAss1", 500000);
  }
  // Sets the future-income flag and a two-item list: item 0 holds the given amount from age 60 to
  // 70 and item 1 the text 250 from 60 to 65, with field 2 of each left unset.
  void itemiseFutureIncome(const tv::Variant& amount) {
    rec.set("RNAFutMonIncItemise", tv::Variant(static_cast<int16_t>(1)));
    record::ItemList& list = rec.list("RNAFutureMonIncItems");
    list.redim(5, 2);
    list.at(1, 0) = amount;
    list.at(3, 0) = 60.0;
    list.at(4, 0) = 70.0;
    list.at(1, 1) = "250";
    list.at(3, 1) = 60.0;
    list.at(4, 1) = 65.0;
  }
  record::ClientRecord rec;
  analyses::NARAFormValues form;
};

TEST_F(RetirementRecord, TheCalculationWritesItsResults) {
  // Inflation 40 and rate 55 are written back as 30 and 50, and the net capital is 500 000 − 20
  // 000 = 480 000.
  rec.set("InflationRA", 40);
  rec.set("BankInvestRate", 55);
  rec.set("AnsLLib2", 20000);
  analyses::setYearsToRet(rec);
  EXPECT_EQ(rec.num("YearsToRet"), 0);
  analyses::RABadValues bad;
  const NARAResult r = analyses::naraCalcRecord(rec, form, bad);
  EXPECT_FALSE(bad.inNARACalc || bad.inLTLCALC);
  EXPECT_EQ(rec.num("InflationRA"), 30);
  EXPECT_EQ(rec.num("BankInvestRate"), 50);
  EXPECT_EQ(rec.num("NATotalAssets"), 500000);
  EXPECT_EQ(rec.num("NARATotAss"), 500000);
  EXPECT_EQ(rec.num("NATotalLiabilities"), 20000);
  EXPECT_EQ(rec.num("NARATotLib"), 20000);
  EXPECT_EQ(rec.num("NANetCapital"), 480000);
  EXPECT_EQ(form.FVIncomeRequired, 1000);
  EXPECT_EQ(form.NARequiredCapital, r.search.capital);
  // The tables and the years covered are those of the net capital, not of a trial.
  EXPECT_EQ(rec.num("NAYearsCovered"), r.own.yearsCovered);
  EXPECT_EQ(rec.get("NAAmortCapital", 1).toDouble(), 480000);
  EXPECT_EQ(rec.get("NAAmortRequired", 1).toDouble(), 12000);
  EXPECT_EQ(form.IncomeAvailable[1], 0);

  // YearsToRet is retirement age less current age, capped at 50 above but left negative below: 45,
  // then 89 capped to 50, then −10.
  for (auto [ret, curr, years] : {std::tuple{65.0, 20.0, 45.0}, {99, 10, 50}, {50, 60, -10}}) {
    rec.set("AgeRetiment", ret);
    rec.set("CurrAge", curr);
    analyses::setYearsToRet(rec);
    EXPECT_EQ(rec.num("YearsToRet"), years);
  }
}

TEST_F(RetirementRecord, ValuesThatAreNotNumbersCountAsZeroAndAreReported) {
  struct Case {
    tv::Variant amount;
    bool bad;
    double incomeRA;  // year 1: the rows from 60
  };
  // Year 1 sums both rows from age 60. Text with a space between digits parses, 1 000 giving 1
  // 250; empty or blank text counts as 0 and is not reported; null, or text that is not a number,
  // counts as 0 and sets inLTLCALC.
  const Case cases[] = {
      {tv::Variant(1000.0), false, 1250}, {tv::Variant("1 000"), false, 1250},
      {tv::Variant(""), false, 250},      {tv::Variant("  "), false, 250},
      {tv::Variant::null(), true, 250},   {tv::Variant("abc"), true, 250},
      {tv::Variant("12x"), true, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount.toText());
    itemiseFutureIncome(c.amount);
    analyses::RABadValues bad;
    const NARAResult r = analyses::naraCalcRecord(rec, form, bad);
    EXPECT_EQ(bad.inLTLCALC, c.bad);
    EXPECT_FALSE(bad.inNARACalc);
    EXPECT_EQ(r.own.monthlyAvailable, c.incomeRA);
    // The calculation completes.
    EXPECT_FALSE(r.answer1.empty());
  }
  // With the flag off the list is not read, so nothing is reported.
  rec.set("RNAFutMonIncItemise", tv::Variant(static_cast<int16_t>(0)));
  analyses::RABadValues bad;
  analyses::naraCalcRecord(rec, form, bad);
  EXPECT_FALSE(bad.inNARACalc || bad.inLTLCALC);
}

TEST_F(RetirementRecord, PolicyValuesAfterRetirement) {
  rec.set("PolInvCount", tv::Variant(static_cast<int16_t>(1)));
  rec.setPolicy("RBMonAvaible", 1, 5000.0);
  rec.setPolicy("RBMonAvaibleEscFor", 1, 10.0f);
  rec.setPolicy("EndowEMVAge", 1, tv::Variant(static_cast<int16_t>(70)));
  rec.setPolicy("EndowEMV", 1, 300000.0);
  rec.setPolicy("UseEndowEMVAtRet", 1, tv::Variant(static_cast<int16_t>(0)));
  rec.setPolicy("DeathBenCashValAge", 1, tv::Variant(static_cast<int16_t>(65)));
  rec.setPolicy("DeathBenCashVal", 1, 400000.0);
  rec.setPolicy("DeathBenUseCashAtRet", 1, tv::Variant(static_cast<int16_t>(0)));
  bool bad = false;
  // readLTLInputs gathers policy pensions and lump sums by age, and the endowment's 300 000 at 70
  // is taken even though its at-retirement flag is 0.
  const LTLInputs in = analyses::readLTLInputs(rec, 1000, bad);
  EXPECT_FALSE(bad);
  ASSERT_EQ(in.pensions.size(), 1u);
  EXPECT_EQ(in.pensions[0].monthly, 5000);
  EXPECT_EQ(in.pensions[0].escalation, 10);
  double at65 = 0, at70 = 0;
  for (const analyses::RAAtAge& l : in.lumpSums) {
    if (l.age == 65) at65 += l.amount;
    if (l.age == 70) at70 += l.amount;
  }
  EXPECT_EQ(at65, 0);  // the cash value only when it is to be used
  EXPECT_EQ(at70, 300000);

  analyses::RABadValues flags;
  analyses::naraCalcRecord(rec, form, flags);
  EXPECT_EQ(rec.num("RBMonAvaiTotal"), 5000);
  // Year 2 pays 5 000 × 12 plus 10 %, or 66 000, and the pension total is written back as 5 000.
  EXPECT_EQ(form.IncomeAvailable[2], 66000);
}

}  // namespace
