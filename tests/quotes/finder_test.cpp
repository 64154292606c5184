/*
 * Unit tests for the premium search and the three per-product projections it drives, all on the
 * rate set shipped() builds. PremiumFinderCalc takes a target value, a term in months, a growth
 * rate and an escalation, and returns the smallest whole premium for each product, a run count and
 * the last projection made. The tests show each answer is minimal by projecting it and one unit
 * below. They also check the zero answers for missing inputs or an unreachable target, and the
 * bound on the number of runs.
 */
#include <gtest/gtest.h>

#include "quotes/PremiumFinder.h"

namespace {

using quotes::FinderInputs;
using quotes::RateSet;

// Writes v into every slot whose kRateFields name matches; a name not in the list changes nothing
// and raises no error, so a typo here silently leaves that rate at its old value.
void set(RateSet& r, const char* name, double v) {
  for (int i = 0; i < quotes::kRateCount; ++i)
    if (std::string_view(quotes::kRateFields[i]) == name) r[i] = v;
}

// The rates the program ships in "Default.Mdb".
RateSet shipped() {
  // Value-initialised, so any rate not listed below stays 0 in the returned set.
  RateSet r{};
  for (auto [n, v] : std::initializer_list<std::pair<const char*, double>>{{"EAPremCom", 3},
                                                                           {"EIAF", 100},
                                                                           {"EAMFee", 1},
                                                                           {"EADivBo", 0},
                                                                           {"ETaxRate", 30},
                                                                           {"EAComPortVal", 0.5},
                                                                           {"RAPremCom", 3},
                                                                           {"RIAF", 100},
                                                                           {"RAMFee", 1},
                                                                           {"RAADivBo", 0},
                                                                           {"RAComPortVal", 0.5},
                                                                           {"UTCOM", 5},
                                                                           {"UTDiv", 2},
                                                                           {"UTAMFee", 1},
                                                                           {"UTAComPortVal", 0.5}})
    set(r, n, v);
  return r;
}

// Target 10000, 24 months, growth 12, escalation 0, in FinderInputs' field order as used by the
// braced inputs below.
const FinderInputs kTwoYears{10000, 24, 12, 0};

TEST(PremiumFinder, FindsEachProductsSmallestPremium) {
  const auto a = quotes::PremiumFinderCalc(kTwoYears, shipped());
  EXPECT_EQ(a.endow, 539);
  EXPECT_EQ(a.ra, 386);
  EXPECT_EQ(a.ut, 383);
  // The series are left as the unit-trust answer's projection.
  ASSERT_TRUE(a.last);
  // The 0.005 tolerance is half a cent, so the value must match to the cent; it is the same figure
  // the U 383 case in the next test gives.
  EXPECT_NEAR(a.last->fundValue, 10007.21, 0.005);
}

// Minimality is checked from both sides: each found premium reaches the 10000 target, and one unit
// less falls short, e.g. endowment 539 gives 10010.48 and 538 gives 9991.75.
TEST(PremiumFinder, ProjectionValuesEitherSideOfTheAnswers) {
  struct Case {
    const char* product;
    double premium, value;
  };
  const RateSet r = shipped();
  for (const Case& c :
       {Case{"E", 539, 10010.48}, Case{"E", 538, 9991.75}, Case{"R", 386, 10013.68},
        Case{"R", 385, 9987.42}, Case{"U", 383, 10007.21}, Case{"U", 382, 9981.08}}) {
    // Only the first letter of product picks the projection; anything other than E or R runs the
    // unit-trust one.
    const auto p = c.product[0] == 'E'   ? quotes::KQPremProjectEndow(c.premium, kTwoYears, r)
                   : c.product[0] == 'R' ? quotes::KQPremProjectRA(c.premium, kTwoYears, r)
                                         : quotes::KQPremProjectUT(c.premium, kTwoYears, r);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->fundValue, c.value, 0.005) << c.product << " " << c.premium;
  }
}

// Each case zeroes one of growth, term or target; runs of 0 shows the finder returns before
// running any projection.
TEST(PremiumFinder, MissingInputsGiveThreeZeros) {
  for (const FinderInputs& in :
       {FinderInputs{10000, 24, 0, 0}, FinderInputs{10000, 0, 12, 0}, FinderInputs{0, 24, 12, 0}}) {
    const auto a = quotes::PremiumFinderCalc(in, shipped());
    EXPECT_EQ(a.endow, 0);
    EXPECT_EQ(a.ra, 0);
    EXPECT_EQ(a.ut, 0);
    EXPECT_EQ(a.runs, 0);
  }
}

TEST(PremiumFinder, ProductThatCannotPassTheTargetShowsZeroWhileTheOthersAreFound) {
  RateSet r = shipped();
  set(r, "EAPremCom", 10);  // twelve months' commission outweighs one month's premium
  // A one-month term with target 10000, so the answers are large single premiums; the endowment's
  // 0 does not stop the other two searches.
  const auto a = quotes::PremiumFinderCalc({10000, 1, 12, 0}, r);
  EXPECT_EQ(a.endow, 0);
  EXPECT_EQ(a.ra, 15633);
  EXPECT_EQ(a.ut, 10427);
}

TEST(PremiumFinder, TwelveMonthsApplyOneYearEndAndNoEscalation) {
  // One year end (fee, tax from 0) before the twelfth premium; escalation starts in month 13.
  const RateSet r = shipped();
  const auto flat = quotes::KQPremProjectEndow(500, {10000, 12, 12, 0}, r);
  const auto esc = quotes::KQPremProjectEndow(500, {10000, 12, 12, 10}, r);
  ASSERT_TRUE(flat && esc);
  // Exact equality, not near: with a 12-month term the escalation input must have no effect at
  // all.
  EXPECT_DOUBLE_EQ(flat->fundValue, esc->fundValue);
  const auto longer = quotes::KQPremProjectEndow(500, {10000, 13, 12, 10}, r);
  const auto longerFlat = quotes::KQPremProjectEndow(500, {10000, 13, 12, 0}, r);
  // With 13 months the escalated premium is paid once, so the escalated run must end higher.
  EXPECT_GT(longer->fundValue, longerFlat->fundValue);
}

TEST(PremiumFinder, SearchesAreBoundedAtTheLargestTarget) {
  // A very large target over 600 months at almost no growth; the runs bound checks that the
  // searches stop at their largest target rather than climbing unit by unit.
  const auto a = quotes::PremiumFinderCalc({999999999999, 600, 0.001, 0}, shipped());
  EXPECT_GT(a.endow, 0);
  EXPECT_GT(a.ut, 0);
  EXPECT_LT(a.runs, 3 * 200);
}

}  // namespace
