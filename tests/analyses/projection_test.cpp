#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyses/common/NAProjection.h"

namespace {

using analyses::BenefitStream;
using analyses::DatedItem;
using analyses::IncomeItem;
using analyses::NAProjection;
using analyses::NAProjectionInputs;
using analyses::NAProjectionResult;

// The client of the examples: no policies, no lists, rate 10 %, inflation 0, 1 000 a month.
NAProjectionInputs client(double net = 100000) {
  NAProjectionInputs in;
  in.netCapital = net;
  in.income = 1000;
  in.rate = 10;
  return in;
}

TEST(NAProjection, CapitalInterestAndYearsOfThePlainClient) {
  const NAProjectionResult r = NAProjection(client());
  const double capital[] = {100000, 98000, 95800, 93380, 90718};
  for (int y = 1; y <= 5; ++y) EXPECT_NEAR(r.capital[y], capital[y - 1], 1e-6) << "year " << y;
  EXPECT_EQ(r.interest[1], 10000);
  EXPECT_NEAR(r.interest[2], 9800, 1e-9);
  EXPECT_EQ(r.required[1], 12000);
  EXPECT_EQ(r.required[2], 12000);
  EXPECT_NEAR(r.capital[19], 8801.65, 0.005);
  EXPECT_NEAR(r.interest[19], 880.17, 0.005);
  EXPECT_EQ(r.yearsCovered, 18);
  EXPECT_EQ(r.lastYear, 19);  // the first year that fails is in the tables
  EXPECT_EQ(r.monthlyRequired[19], 1000);
}

TEST(NAProjection, OnlyTheFirstYearsInterestIsRoundedDown) {
  struct Case {
    double net;
    double interest1;
    double capital2;
  };
  for (const Case& c :
       {Case{12345, 1234, 12345 + 1234.5 - 12000}, Case{-12345, -1235, -12345 - 1234.5 - 12000}}) {
    const NAProjectionResult r = NAProjection(client(c.net));
    EXPECT_EQ(r.interest[1], c.interest1) << c.net;
    EXPECT_DOUBLE_EQ(r.capital[2], c.capital2) << c.net;
  }
}

TEST(NAProjection, StopsAtTheFirstShortYearAndNeverPastFiftyOne) {
  struct Case {
    const char* what;
    double net, income;
    int years;
  };
  const Case cases[] = {
      {"nothing to start from", 0, 1000, 1},
      {"a negative capital", -50000, 0, 1},
      {"nothing required", 0, 0, 51},
      {"a capital that lasts", 1e7, 1000, 51},
  };
  for (const Case& c : cases) {
    NAProjectionInputs in = client(c.net);
    in.income = c.income;
    const NAProjectionResult r = NAProjection(in);
    EXPECT_EQ(r.yearsCovered, c.years) << c.what;
    EXPECT_EQ(r.lastYear, std::min(c.years + 1, 51)) << c.what;
  }
  // Equality passes: a year whose need is exactly met is covered.
  NAProjectionInputs exact = client(24000);
  exact.rate = 0;
  EXPECT_EQ(NAProjection(exact).yearsCovered, 2);
}

TEST(NAProjection, LumpSumsAndLiabilitiesFallInTheirYear) {
  NAProjectionInputs in = client();
  in.capitalItems = {{50000, 3}, {777, 1}, {999, 52}};  // year 1 and past 51 never count
  NAProjectionResult r = NAProjection(in);
  EXPECT_NEAR(r.capital[3], 145800, 1e-6);
  EXPECT_NEAR(r.interest[3], 9580, 1e-6);  // the lump sum earns nothing in its own year
  EXPECT_NEAR(r.capital[2], 98000, 1e-6);

  in = client();
  in.liabilityItems = {{90000, 5}};
  r = NAProjection(in);
  EXPECT_EQ(r.required[5], 102000);
  EXPECT_EQ(r.yearsCovered, 4);
  EXPECT_EQ(r.lastYear, 5);
}

TEST(NAProjection, ItemisedIncomeRequired) {
  NAProjectionInputs in = client(1e7);
  in.inflation = 10;
  in.requiredItems = std::vector<IncomeItem>{{1000, 5, 1, 3}, {2000, 0, 5, 6}};
  const NAProjectionResult r = NAProjection(in);
  const double monthly[] = {1000, 1050, 1102.50, 0, 3221.02, 3221.02, 0};
  for (int y = 1; y <= 7; ++y)
    EXPECT_NEAR(r.monthlyRequired[y], monthly[y - 1], 0.005) << "year " << y;
  EXPECT_NEAR(r.required[5], 12 * 3221.02, 0.06);

  // A gap between rows requires nothing; a later row escalates by its own rate after its start.
  in.requiredItems = std::vector<IncomeItem>{{1000, 0, 1, 10}, {500, 4, 12, 20}};
  in.inflation = 0;
  const NAProjectionResult g = NAProjection(in);
  EXPECT_EQ(g.monthlyRequired[10], 1000);
  EXPECT_EQ(g.monthlyRequired[11], 0);
  EXPECT_NEAR(g.monthlyRequired[12], 500, 1e-9);
  EXPECT_NEAR(g.monthlyRequired[13], 520, 1e-9);
  EXPECT_EQ(g.monthlyRequired[21], 0);

  // Year 1 takes the field as it stands, whatever the list says.
  in.income = 4321;
  EXPECT_EQ(NAProjection(in).monthlyRequired[1], 4321);
}

TEST(NAProjection, PolicyAndItemisedIncomeAvailable) {
  NAProjectionInputs in = client(1e7);
  in.policies = {BenefitStream{1000, 10, 5}};
  in.policyIncomeOn = true;
  NAProjectionResult r = NAProjection(in);
  EXPECT_EQ(r.policyIncomeYear1, 1000);
  const double available[] = {12000, 13200, 14520, 15972, 17569.20, 0};
  for (int y = 1; y <= 6; ++y)
    EXPECT_NEAR(r.incomeAvailable[y], available[y - 1], 1e-6) << "year " << y;

  // Without the flag a policy pays in year 1 only, as does one paid for 0 years.
  in.policyIncomeOn = false;
  r = NAProjection(in);
  EXPECT_EQ(r.incomeAvailable[1], 12000);
  EXPECT_EQ(r.incomeAvailable[2], 0);
  in.policyIncomeOn = true;
  in.policies = {BenefitStream{1000, 10, 0}};
  r = NAProjection(in);
  EXPECT_EQ(r.incomeAvailable[1], 12000);
  EXPECT_EQ(r.incomeAvailable[2], 0);

  // The itemised list replaces the monthly field from year 2; a row starting below year 1
  // never pays.
  in.policies.clear();
  in.monthlyAvailable = 300;
  in.availableItems = std::vector<IncomeItem>{{100, 10, 2, 3}, {5000, 0, 0, 40}};
  r = NAProjection(in);
  EXPECT_EQ(r.incomeAvailable[1], 3600);
  EXPECT_NEAR(r.incomeAvailable[2], 1200, 1e-9);
  EXPECT_NEAR(r.incomeAvailable[3], 1320, 1e-9);
  EXPECT_EQ(r.incomeAvailable[4], 0);
}

}  // namespace
