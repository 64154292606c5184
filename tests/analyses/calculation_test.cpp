#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analyses/common/CapitalSearch.h"
#include "analyses/common/NACalculation.h"
#include "analyses/common/NAProjection.h"

namespace {

using analyses::MonthlyLabel;
using analyses::NACalcInputs;
using analyses::NACalcResult;
using analyses::naCalculate;
using analyses::NAKind;

// The client of the examples: "Real estate sale" of the given amount, 1 000 a month required,
// rate 10 %, inflation 0, nothing available, no policies or lists.
NACalcInputs client(double realEstate, double period, NAKind kind = NAKind::Death) {
  NACalcInputs in;
  in.kind = kind;
  in.assets[0] = realEstate;
  in.period = period;
  in.projection.income = 1000;
  in.projection.rate = 10;
  return in;
}

const std::string kFor = "Funds available will provide income for ";
const std::string kLessThanOne = kFor + "less than 1 year.";
const std::string kLessThanTwo = kFor + "less than 2 years.";

TEST(NACalculation, AnswerLinesOfTheExampleClient) {
  struct Case {
    double net, period;
    std::string answer1, answer2;
  };
  const Case cases[] = {
      {100000, 20, kFor + "18 years.", " 10 000 additional cover required."},
      {100000, 50, kFor + "18 years.", " 20 000 additional cover required."},
      {100000, 3, kFor + "3 years.", "(capital excess available of  70 000 detected)"},
      {100000, 10, kFor + "10 years.", ""},  // an excess of 50 000 or less is not shown
      {100000, 0, kFor + "0 years.", "(capital excess available of  100 000 detected)"},
      {0, 10, kLessThanOne, " 80 000 additional cover required."},
      {-55000, 10, "", " 130 000 additional cover required."},
      {12000, 10, kLessThanOne, " 70 000 additional cover required."},
      // A stored period above 50 counts as 50; a negative one as 0.
      {100000, 75, kFor + "18 years.", " 20 000 additional cover required."},
      {100000, -4, kFor + "0 years.", "(capital excess available of  100 000 detected)"},
      // A period between whole years shows rounded.
      {100000, 17.5, kFor + "18 years.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.net << " for " << c.period);
    const NACalcResult r = naCalculate(client(c.net, c.period));
    EXPECT_EQ(r.answer1, c.answer1);
    EXPECT_EQ(r.answer2, c.answer2);
    EXPECT_EQ(r.netCapital, c.net);
    EXPECT_EQ(r.own.capital[1], c.net);  // the tables hold the client's own projection
  }
}

TEST(NACalculation, TheTwinsDifferInTheFirstAnswerLine) {
  struct Case {
    double net;
    std::string death, disability;
  };
  const Case cases[] = {
      {-55000, "", kLessThanOne},
      {12000, kLessThanOne, kLessThanTwo},  // available + capital exactly one year's need
      {0, kLessThanOne, kLessThanOne},
      {100000, kFor + "10 years.", kFor + "10 years."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.net);
    EXPECT_EQ(naCalculate(client(c.net, 10, NAKind::Death)).answer1, c.death);
    EXPECT_EQ(naCalculate(client(c.net, 10, NAKind::Disability)).answer1, c.disability);
  }
  // A positive capital with nothing required: the disability line says less than 1 year until
  // the funds are seen to last.
  NACalcInputs none = client(5000, 10, NAKind::Disability);
  none.projection.income = 0;
  EXPECT_EQ(naCalculate(none).answer1, kFor + "10 years.");
}

TEST(NACalculation, TotalsNetWorthAndMonthlyPicture) {
  NACalcInputs in = client(0, 10);
  in.assets = {1, 2, 4, 8, 16};
  in.liabilities = {100, 200, 400, 800, 16000};
  in.projection.monthlyAvailable = 500;
  in.projection.policies = {{1000, 0, 10}};
  in.projection.income = 2000;
  NACalcResult r = naCalculate(in);
  EXPECT_EQ(r.totalAssets, 31);
  EXPECT_EQ(r.totalLiabilities, 17500);
  EXPECT_EQ(r.netCapital, -17469);
  EXPECT_EQ(r.netWorth, 17469);
  EXPECT_TRUE(r.shortfall);
  EXPECT_EQ(r.policyTotal, 1000);
  EXPECT_EQ(r.monthlyAvailable, 1500);
  EXPECT_EQ(r.monthlyRequired, 2000);
  EXPECT_EQ(r.monthlyLabel, MonthlyLabel::Shortfall);
  EXPECT_EQ(r.monthlyDifference, 500);

  in.projection.income = 1000;
  r = naCalculate(in);
  EXPECT_EQ(r.monthlyLabel, MonthlyLabel::Excess);
  EXPECT_EQ(r.monthlyDifference, 500);
  in.projection.income = 1500;
  r = naCalculate(in);
  EXPECT_EQ(r.monthlyLabel, MonthlyLabel::Unchanged);
  EXPECT_EQ(r.monthlyDifference, 0);
}

TEST(NACalculation, RatesAreKeptToTheBoxesRanges) {
  struct Case {
    double inflation, rate, usedInflation, usedRate;
    bool inflationChanged, rateChanged;
  };
  const Case cases[] = {
      {35, 10, 30, 10, true, false}, {-7, 10, -5, 10, true, false},  {5, 55, 5, 50, false, true},
      {5, -1, 5, 0, false, true},    {30, 50, 30, 50, false, false}, {-5, 0, -5, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inflation << " " << c.rate);
    const analyses::RateClamp k = analyses::clampRates(c.inflation, c.rate);
    EXPECT_EQ(k.inflation, c.usedInflation);
    EXPECT_EQ(k.rate, c.usedRate);
    EXPECT_EQ(k.inflationChanged, c.inflationChanged);
    EXPECT_EQ(k.rateChanged, c.rateChanged);
    NACalcInputs in = client(100000, 10);
    in.projection.inflation = c.inflation;
    in.projection.rate = c.rate;
    const NACalcResult r = naCalculate(in);
    EXPECT_EQ(r.inflation, c.usedInflation);
    EXPECT_EQ(r.rate, c.usedRate);
  }
  // A stored inflation far below the range would make the need swing beyond any capital.
  NACalcInputs wild = client(100000, 50);
  wild.projection.inflation = -300;
  wild.projection.rate = -50;
  const NACalcResult r = naCalculate(wild);
  EXPECT_FALSE(r.answer2.empty());
  EXPECT_LT(r.searchRuns, 100);
}

// ---- The searches against the walk ----

// The walk in steps of 10 000, one whole projection per step, as the search must answer it.
double walk(const NACalcInputs& in, double period, double net) {
  analyses::NAProjectionInputs p = in.projection;
  p.netCapital = net;
  const int years = analyses::NAProjection(p).yearsCovered;
  double capital = net;
  if (years >= period) {
    for (;;) {
      capital -= 10000;
      p.netCapital = capital;
      const int y = analyses::NAProjection(p).yearsCovered;
      if (capital < 0) return 0;
      if (y < period) return capital + 10000;
    }
  }
  for (;;) {
    capital += 10000;
    p.netCapital = capital;
    if (analyses::NAProjection(p).yearsCovered >= period) return capital;
  }
}

TEST(NACalculation, TheSearchFindsTheWalksCapitalOnMixedInputs) {
  std::mt19937 random(20261214);
  auto pick = [&](std::initializer_list<double> values) {
    std::uniform_int_distribution<size_t> d(0, values.size() - 1);
    return *(values.begin() + d(random));
  };
  int searched = 0;
  for (int i = 0; i < 300; ++i) {
    NACalcInputs in;
    in.kind = i % 2 ? NAKind::Death : NAKind::Disability;
    in.assets = {pick({0, 50000, 250000, 1234567}), pick({0, 12345, 80000}), 0,
                 pick({0, 30000, 300000}), 0};
    in.liabilities = {pick({0, 40000, 900000}), 0, 0, pick({0, 5000}), 0};
    in.period = pick({0, 1, 2, 5, 10, 17.5, 18, 25, 40, 50, 64, -3});
    analyses::NAProjectionInputs& p = in.projection;
    p.income = pick({0, 500, 1000, 2500, 6000});
    p.inflation = pick({-5, 0, 3, 6, 10});
    p.rate = pick({0, 4, 8, 12, 15});
    p.monthlyAvailable = pick({0, 200, 1500});
    if (i % 3 == 0) p.capitalItems = {{pick({20000, 150000}), pick({2, 7, 30})}};
    if (i % 4 == 0) p.liabilityItems = {{pick({30000, 250000}), pick({3, 12, 45})}};
    if (i % 5 == 0) {
      p.policies = {{pick({300, 2000}), pick({0, 5}), pick({3, 20, 60})}};
      p.policyIncomeOn = i % 10 == 0;
    }
    if (i % 7 == 0)
      p.requiredItems = std::vector<analyses::IncomeItem>{{1000, 5, 1, 8}, {2500, 3, 9, 30}};
    if (i % 11 == 0) p.availableItems = std::vector<analyses::IncomeItem>{{400, 2, 1, 15}};

    SCOPED_TRACE(testing::Message() << "case " << i);
    const NACalcResult r = naCalculate(in);
    const double expected = walk(in, analyses::searchPeriod(in.period), r.netCapital);
    ASSERT_EQ(r.capitalFound, expected);
    if (r.searchRuns > 0) ++searched;
  }
  EXPECT_GT(searched, 250);
}

TEST(CapitalSearch, BoundsAndEdges) {
  // Years grow by one for every 10 000 above 0: the answers are exact multiples.
  const analyses::YearsOf byTens = [](double c) { return c < 0 ? 1 : 1 + int(c / 10000); };
  analyses::SearchResult s = analyses::searchCover(-55000, 20, byTens);
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.capital, 195000);
  s = analyses::searchExcess(1e9, 3, byTens);
  EXPECT_EQ(s.capital, 20000);  // 20 000 covers 3 years, 10 000 no longer does
  EXPECT_LE(s.runs, 2 * 17 + 1);
  s = analyses::searchExcess(95000, 0, byTens);
  EXPECT_EQ(s.capital, 0);  // never short: the walk runs below zero
  EXPECT_LE(s.runs, 8);
  s = analyses::searchExcess(-1, 0, byTens);
  EXPECT_EQ(s.capital, 0);
  EXPECT_EQ(s.runs, 0);
  // A capital far beyond the boxes' (a file changed outside the program): still bounded.
  s = analyses::searchExcess(1e300, 0, [](double) { return 51; });
  EXPECT_LE(s.runs, 42);
  // A capital that never lasts: bounded, and said so.
  s = analyses::searchCover(0, 10, [](double) { return 1; });
  EXPECT_FALSE(s.found);
  EXPECT_LE(s.runs, 42);
}

}  // namespace
