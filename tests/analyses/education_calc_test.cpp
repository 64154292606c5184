/*
 * Checks the education calculation, the unit-trust premium search and the record wrappers around
 * both. NAEdCalc turns funds per year into a future need with edFutureFunds. It then searches for
 * the smallest multiple of 100 that NAEdProject says lasts the required years, and the tests
 * compare that result with a plain step-by-step walk. The premium tests pair PremProjectUT, which
 * values one whole premium, with PremiumStepSearch, which looks for the smallest premium whose
 * value beats the target. The record tests set named fields, run naEdCalcRecord or
 * premiumCalculateRecord, and read back written fields and naedRow print rows, whose premium block
 * depends on the values held at calculation time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analyses/education/EducationCalc.h"
#include "analyses/education/EducationRecord.h"
#include "core/record/ClientRecord.h"

namespace {

using analyses::NAEdCalc;
using analyses::NAEdInputs;
using analyses::NAEdProject;
using analyses::PremiumInputs;
using analyses::UTRates;

// Expected answers are the capital with a leading space and spaces between thousands, followed by
// this tail.
const std::string kTail = " capital required to invest to provide funds.";

// Argument order follows the NAEdInputs aggregate: funds per year today, inflation %, years to
// education, years of funds and bank rate %.
NAEdInputs inputs(double fundsPD, double inflation, double years, double forYears, double bank) {
  return {fundsPD, inflation, years, forYears, bank};
}

// The walk as an adviser would do it by hand: 100, 200, ... until the capital lasts.
double walkedCapital(const NAEdInputs& in) {
  // The reference answer: 0 when no capital already covers the years, otherwise the first multiple
  // of 100 that does. The loop has no other exit, so callers pass only inputs that some multiple
  // of 100 covers.
  const double fv = analyses::edFutureFunds(in.fundsPD, in.inflation, in.yearsToEdu);
  if (NAEdProject(0, fv, in.bankRate, in.inflation).yearsCovered >= in.fundsForYears) return 0;
  double c = 0;
  do c += 100;
  while (NAEdProject(c, fv, in.bankRate, in.inflation).yearsCovered < in.fundsForYears);
  return c;
}

// Worked example: 20 000 grown by 10 % for 2 years is 24 200. At 66 000 the capital pays years 1
// to 3 (66 000, 48 400, 26 620) and fails in year 4. The "negative future funds" case expects no
// capital and a message instead of an answer.
TEST(EducationCalc, SearchesTheFirstHundredThatLasts) {
  struct Case {
    const char* name;
    NAEdInputs in;
    double fundsFV;
    double capital;
    std::string answer;
  };
  const Case cases[] = {
      {"worked example", inputs(20000, 10, 2, 3, 10), 24200, 66000, " 66 000" + kTail},
      {"a capital equal to the need covers nothing", inputs(5000, 0, 0, 1, 0), 5000, 5100,
       " 5 100" + kTail},
      {"nothing needed still takes 100", inputs(0, 10, 3, 1, 10), 0, 100, "  100" + kTail},
      {"no years of funds: no search", inputs(20000, 10, 2, 0, 10), 24200, 0, ""},
      {"whole years of inflation only, rounded down", inputs(1001, 5, 1.9, 1, 0), 1051, 1100,
       " 1 100" + kTail},
      {"negative future funds", inputs(-500, 0, 0, 1, 5), -500, 0,
       "Cannot compute unless monthly Shortfall is real"},
  };
  for (const Case& c : cases) {
    const auto r = NAEdCalc(c.in);
    EXPECT_EQ(r.fundsFV, c.fundsFV) << c.name;
    EXPECT_EQ(r.capital, c.capital) << c.name;
    EXPECT_EQ(r.answer, c.answer) << c.name;
  }
  // 65 900 pays two years only.
  EXPECT_EQ(NAEdProject(65900, 24200, 10, 10).yearsCovered, 2);
}

// These inputs mix negative inflation, a rate of 0, up to 25 years to education and fractional
// rates. The search must match the walk in every case while staying within 100 projections.
TEST(EducationCalc, SearchAgreesWithTheWalkAndStaysShort) {
  const NAEdInputs cases[] = {
      inputs(20000, 10, 2, 3, 10),  inputs(12345, 7.5, 5, 10, 3.25), inputs(999, -5, 25, 10, 50),
      inputs(50000, 30, 0, 7, 0),   inputs(77777, 0, 10, 4, 12),     inputs(1, 0, 0, 10, 0),
      inputs(30000, 15, 12, 9, 49),
  };
  for (const NAEdInputs& in : cases) {
    const auto r = NAEdCalc(in);
    EXPECT_EQ(r.capital, walkedCapital(in)) << in.fundsPD << " " << in.fundsForYears;
    EXPECT_LE(r.runs, 100);
  }
  // The boxes' largest case finishes in a few dozen projections.
  const auto big = NAEdCalc(inputs(999999, 30, 25, 10, 0));
  EXPECT_TRUE(big.found);
  EXPECT_LE(big.runs, 100);
  // The found capital lasts the 10 years while 100 less does not, so it is the boundary multiple
  // even at the largest inputs.
  EXPECT_GE(NAEdProject(big.capital, big.fundsFV, 0, 30).yearsCovered, 10);
  EXPECT_LT(NAEdProject(big.capital - 100, big.fundsFV, 0, 30).yearsCovered, 10);
}

// A need of 1e15 exceeds any capital the search tries. It reports that it searched, found nothing,
// and leaves both the capital and the answer text empty.
TEST(EducationCalc, NothingWithinTheBoundGivesNoAnswer) {
  // A need no capital up to the bound pays for.
  const auto r = NAEdCalc(inputs(1e15, 0, 0, 2, 0));
  EXPECT_TRUE(r.searched);
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.capital, 0);
  EXPECT_EQ(r.answer, "");
  EXPECT_LE(r.runs, 100);
}

// Inflation 35 becomes 30, the bank rate 60 becomes 50 and 12 years of funds become 10. The future
// funds then use the clamped rate: 1 000 × 1.3 = 1 300.
TEST(EducationCalc, ClampsRatesAndYearsOfFunds) {
  const auto r = NAEdCalc(inputs(1000, 35, 1, 12, 60));
  EXPECT_TRUE(r.inflationClamped && r.rateClamped && r.fundsForYearsClamped);
  EXPECT_EQ(r.inflation, 30);
  EXPECT_EQ(r.rate, 50);
  EXPECT_EQ(r.fundsForYears, 10);
  EXPECT_EQ(r.fundsFV, 1300);
  // An inflation of -10 is used as given here, so 1 000 × 0.9 = 900.
  const auto low = NAEdCalc(inputs(1000, -10, 1, 1, 0));
  EXPECT_FALSE(low.inflationClamped);
  EXPECT_EQ(low.fundsFV, 900);
}

// Each slot from 1 to lastYear holds that year's capital, its interest and the need grown by
// inflation: 24 200 × 1.1 = 26 620, then 29 282, then 32 210.2. lastYear is the year that fails,
// and its capital and interest are 0.
TEST(EducationProjection, YearsAndTables) {
  const auto p = NAEdProject(66000, 24200, 10, 10);
  EXPECT_EQ(p.yearsCovered, 3);
  ASSERT_EQ(p.lastYear, 4);
  const double capital[] = {66000, 48400, 26620, 0};
  const double interest[] = {6600, 4840, 2662, 0};
  const double required[] = {24200, 26620, 29282, 32210.2};
  for (int y = 1; y <= 4; ++y) {
    EXPECT_NEAR(p.capital[y], capital[y - 1], 1e-6) << y;
    EXPECT_NEAR(p.interest[y], interest[y - 1], 1e-6) << y;
    EXPECT_NEAR(p.required[y], required[y - 1], 1e-6) << y;
  }
  // Only year 1's interest is rounded.
  EXPECT_EQ(NAEdProject(1005, 100, 10, 0).interest[1], 100);
  EXPECT_NEAR(NAEdProject(1005, 100, 10, 0).interest[2], 100.55, 1e-9);

  // A capital that only equals the need pays no year and fills no slot.
  const auto none = NAEdProject(5000, 5000, 0, 0);
  EXPECT_EQ(none.yearsCovered, 0);
  EXPECT_EQ(none.lastYear, 0);

  // A need of 0 is never short, and the projection stops at 51 years with 51 slots.
  const auto forever = NAEdProject(100, 0, 0, 0);
  EXPECT_EQ(forever.yearsCovered, 51);
  EXPECT_EQ(forever.lastYear, 51);
  // Fails only in year 51: 50 years, slots 1 to 51.
  const auto fifty = NAEdProject(5000, 100, 0, 0);
  EXPECT_EQ(fifty.yearsCovered, 50);
  EXPECT_EQ(fifty.lastYear, 51);

  // Schedule rows are the years plus one, but never more than 50: 3 gives 4 and 48 gives 49, while
  // 49, 50 and 51 all give 50.
  EXPECT_EQ(analyses::edScheduleRows(3), 4);
  EXPECT_EQ(analyses::edScheduleRows(48), 49);
  for (int y : {49, 50, 51}) EXPECT_EQ(analyses::edScheduleRows(y), 50) << y;
}

// ---- Premium ----

const UTRates kShipped{5, 2, 1, 0.5};

// Argument order follows PremiumInputs: target value, term in years, growth % and escalation %.
PremiumInputs premium(double target, int years, double growth, double escalation) {
  return {target, years, growth, escalation};
}

// Runs the step search on a target, valuing each candidate premium with PremProjectUT. The lambda
// dereferences the projection, so it relies on every candidate getting a value.
std::optional<double> search(const PremiumInputs& in, const UTRates& rates = kShipped) {
  return analyses::PremiumStepSearch(
             in.emvRequired,
             [&](double p) { return analyses::PremProjectUT(p, in, rates, false)->fundValueDiv; })
      .premium;
}

// 98 a month for a year pays 1 176 and is worth 1 200.92, while 97 is worth 1 188.67, so 98 is the
// first premium above 1 200. The two-year case pays 366 × 12 + 366 × 1.1 × 12 = 9 223.2, with the
// escalation applied in year 2.
TEST(Premium, ProjectionOfAPremium) {
  const auto one = *analyses::PremProjectUT(98, premium(1200, 1, 12, 0), kShipped);
  EXPECT_NEAR(one.totalPaid, 1176, 1e-9);
  EXPECT_NEAR(one.fundValueDiv, 1200.92, 0.005);
  EXPECT_NEAR(analyses::PremProjectUT(97, premium(1200, 1, 12, 0), kShipped)->fundValueDiv, 1188.67,
              0.005);
  const auto two = *analyses::PremProjectUT(366, premium(10000, 2, 12, 10), kShipped);
  EXPECT_NEAR(two.totalPaid, 9223.2, 1e-6);
  EXPECT_NEAR(two.fundValueDiv, 10011.53, 0.005);
  EXPECT_NEAR(analyses::PremProjectUT(365, premium(10000, 2, 12, 10), kShipped)->fundValueDiv,
              9984.18, 0.005);
  EXPECT_EQ(two.lastMonth, 24);
  EXPECT_EQ(two.value2[24], two.fundValueDiv);

  // With a growth rate of 0 the projection returns no value at all.
  EXPECT_FALSE(analyses::PremProjectUT(100, premium(1, 1, 0, 0), kShipped));
  // A negative period values the first premium alone: no trail, no series.
  const auto negative = *analyses::PremProjectUT(100, premium(1, -3, 12, 0), kShipped);
  EXPECT_NEAR(negative.fundValueDiv, 95 * 1.01, 1e-9);
  EXPECT_EQ(negative.lastMonth, 0);
  // A period beyond 50 years records months up to 601 only.
  const auto long_ = *analyses::PremProjectUT(100, premium(1, 60, 1, 0), kShipped);
  // Sixty years would be 720 months, but only slots up to 601 are kept.
  EXPECT_EQ(long_.lastMonth, 601);
}

// A negative target is beaten by the first premium tried, which is 1. The 66 000 cases are the
// education example's capital over 2 years, at 10 % and at 12 % growth.
TEST(Premium, SmallestWholePremiumThatExceeds) {
  struct Case {
    PremiumInputs in;
    std::optional<double> answer;
  };
  const Case cases[] = {
      {premium(1200, 1, 12, 0), 98},    {premium(10000, 2, 12, 10), 366},
      {premium(-5, 1, 12, 0), 1},       {premium(66000, 2, 10, 0), 2581},
      {premium(66000, 2, 12, 0), 2526},
  };
  for (const Case& c : cases) EXPECT_EQ(search(c.in), c.answer) << c.in.emvRequired;
  // Nothing is invested: the search ends within its bound without an answer.
  EXPECT_EQ(search(premium(1000, 1, 12, 0), UTRates{100, 2, 1, 0.5}), std::nullopt);
}

// With value equal to premium, 123 456 itself does not exceed the target, so the answer is one
// more. The search's own count must match the callback's.
TEST(Premium, StagesAfterTheFirstNeedAValueAboveTheTarget) {
  // A value equal to the target is not enough; the count of trials stays small.
  int runs = 0;
  const auto r = analyses::PremiumStepSearch(123456, [&](double p) {
    ++runs;
    return p;
  });
  EXPECT_EQ(r.premium, 123457);
  EXPECT_EQ(r.runs, runs);
  EXPECT_LE(runs, 100);
  // Even a 1e12 target finds a premium no larger than kLargestPremium.
  const auto top = analyses::PremiumStepSearch(1e12, [](double p) { return p * 1.0000001; });
  EXPECT_TRUE(top.premium);
  EXPECT_LE(*top.premium, analyses::kLargestPremium);
}

// ---- Over the record ----

TEST(EducationRecord, CalculationWritesBack) {
  record::ClientRecord rec;
  rec.set("FundsPD", 20000.0);
  rec.set("InflationEdu", 35.0);
  rec.set("YearsToEdu", 2.0);
  rec.set("FundsForYears", 12.0);
  rec.set("BankRate", 10.0);
  // The clamped rates are written back to the record: 20 000 × 1.3² = 33 800.
  analyses::naEdCalcRecord(rec);
  EXPECT_EQ(rec.num("InflationEdu"), 30);
  EXPECT_EQ(rec.num("FundsForYears"), 10);
  EXPECT_EQ(rec.num("FundsFV"), 33800);
  EXPECT_GT(rec.num("NANetCapital"), 0);
  EXPECT_GE(rec.num("NAYearsCovered"), 10);
}

// With no year covered, a single row remains: year 1 with nil capital and interest and the whole
// future need. The stale 999 in slot 1 does not appear.
TEST(EducationRecord, AmortRowsWithNoYearCovered) {
  record::ClientRecord rec;
  rec.set("NAAmortCapital", 1, 999.0);  // a stale slot
  rec.set("NAYearsCovered", tv::Variant(int16_t{0}));
  rec.set("NANetCapital", 0.0);
  rec.set("FundsFV", 24200.0);
  const auto rows = analyses::edAmortRows(rec);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].value.toDouble(), 1);
  EXPECT_EQ(rows[0][1].value.toDouble(), 0);
  EXPECT_EQ(rows[0][2].value.toDouble(), 0);
  EXPECT_EQ(rows[0][3].value.toDouble(), 24200);
}

// Looks up a print-row field by name. A missing field fails the test and returns a value no
// expectation uses.
double field(const report::PrintRow& row, const std::string& name) {
  for (const auto& f : row)
    if (f.name == name) return f.value.toDouble();
  ADD_FAILURE() << name;
  return -1;
}

std::string text(const report::PrintRow& row, const std::string& name) {
  for (const auto& f : row)
    if (f.name == name) return f.value.toText();
  ADD_FAILURE() << name;
  return "?";
}

// After both calculations the row carries the premium block: PremGR holds the 66 000 target,
// PremPEsc the term of 2, ALTEMV the growth of 10 and PremAns the answer.
TEST(EducationRecord, PremiumBlockOnlyForTheAnswerOfTheValuesHeld) {
  record::ClientRecord rec;
  rec.set("FundsPD", 20000.0);
  rec.set("InflationEdu", 10.0);
  rec.set("YearsToEdu", 2.0);
  rec.set("FundsForYears", 3.0);
  rec.set("BankRate", 10.0);
  rec.set("UTCOM", 5.0);
  rec.set("UTDiv", 2.0);
  rec.set("UTAMFee", 1.0);
  rec.set("UTAComPortVal", 0.5);
  rec.set("BirthDateNum", -36521.0);
  analyses::naEdCalcRecord(rec);
  rec.set("PremCallerMode", tv::Variant(int16_t{1}));
  rec.set("PremEMVRequired", 66000.0);
  rec.set("PremTermLength", tv::Variant(int16_t{2}));
  rec.set("PremGrowthRate", 10.0);
  ASSERT_EQ(analyses::premiumCalculateRecord(rec), 2581);

  auto row = analyses::naedRow(rec, true);
  EXPECT_EQ(text(row, "FundsReq"), " 66 000 required to invest to provide funds.");
  EXPECT_EQ(text(row, "BirthDate"), " ");
  EXPECT_EQ(field(row, "PremGR"), 66000);
  EXPECT_EQ(field(row, "PremPEsc"), 2);
  EXPECT_EQ(field(row, "ALTEMV"), 10);
  EXPECT_EQ(field(row, "PremAns"), 2581);
  EXPECT_EQ(text(row, "PremHeading"), "Premium Calculation (Using Unit Trust)");

  const auto blank = [](const report::PrintRow& r) {
    return text(r, "PremHeading").empty() && text(r, "PremYears").empty() &&
           field(r, "PremAns") == 0 && field(r, "PremGR") == 0 && field(r, "ALTEMV") == 0;
  };
  // The block stays blank when naedRow is asked without it, when the growth changed after
  // Calculate, or when the years to education changed. It is also blank once PremAnswer is reset,
  // even with the old inputs restored.
  EXPECT_TRUE(blank(analyses::naedRow(rec, false)));
  rec.set("PremGrowthRate", 12.0);  // changed without Calculate
  EXPECT_TRUE(blank(analyses::naedRow(rec, true)));
  ASSERT_EQ(analyses::premiumCalculateRecord(rec), 2526);
  EXPECT_EQ(field(analyses::naedRow(rec, true), "PremAns"), 2526);
  rec.set("YearsToEdu", 3.0);
  EXPECT_TRUE(blank(analyses::naedRow(rec, true)));
  rec.set("YearsToEdu", 2.0);
  rec.set("PremAnswer", 0.0);  // a reset of the record
  EXPECT_TRUE(blank(analyses::naedRow(rec, true)));
}

// When the search finds nothing within its bound, the earlier answer and fund value stay in the
// record.
TEST(EducationRecord, PremiumBeyondTheBoundChangesNothing) {
  record::ClientRecord rec;
  rec.set("UTCOM", 100.0);
  rec.set("PremEMVRequired", 1000.0);
  rec.set("PremTermLength", tv::Variant(int16_t{1}));
  rec.set("PremGrowthRate", 12.0);
  rec.set("PremAnswer", 77.0);
  rec.set("ProjFundValue", 5.0);
  EXPECT_EQ(analyses::premiumCalculateRecord(rec), std::nullopt);
  EXPECT_EQ(rec.num("PremAnswer"), 77);
  EXPECT_EQ(rec.num("ProjFundValue"), 5);
}

}  // namespace
