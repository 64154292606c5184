/*
 * Exercises the two projection entry points, EMVProjection for the chart and InvestProjection for
 * the quote, against hand-worked values for the product letters "E", "R", "U", "B" and an unknown
 * "X". Small helpers build ProjectionInputs from a few figures, compare money in whole cents and
 * read series points as doubles. stale() seeds results with distinct markers, so each test can see
 * which members and series points a run writes, clears or leaves alone. The HideHook fixture
 * installs a counting hook in SetUp and removes it in TearDown, so only its tests observe how
 * often a run calls that hook.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/projection/Projection.h"

using projection::EMVProjection;
using projection::InvestProjection;
using projection::ProjectionInputs;
using projection::ProjectionResults;
using tv::Variant;

namespace {

// Lets one case table cover both entry points through project().
enum class Entry { Chart, Quote };

// Dispatches to EMVProjection for Chart and InvestProjection for Quote; both fill out in place
// from in.
void project(Entry e, const ProjectionInputs& in, ProjectionResults& out) {
  if (e == Entry::Chart)
    EMVProjection(in, out);
  else
    InvestProjection(in, out);
}

// Growth defaults to 12, which the expected values treat as 1 % a month: 1000 becomes 1010 after
// one month. Every member not set here keeps what ProjectionInputs default-constructs to.
ProjectionInputs inputs(const char* type, double lump, double annual, double monthly, int term,
                        double growth = 12) {
  ProjectionInputs in;
  in.TYPEINVEST = type;
  in.LUMPSUM = lump;
  in.ANNUALPAYMENT = annual;
  in.REGULARPAYMENT = monthly;
  // The term is narrowed to 16 bits, so 32767 in the long-term test is the largest term this cast
  // keeps unchanged.
  in.TERM = static_cast<int16_t>(term);
  in.GROWTHRATE = growth;
  return in;
}

// Rounds to whole cents with llround, so 1126.8250301 and 1126.83 both give 112683 and float noise
// below half a cent does not fail a comparison.
long long cents(double v) {
  return std::llround(v * 100);
}

double at(const projection::Series& s, int point) {
  return s[point].toDouble();
}

// Results as an earlier run might have left them, so that what a run keeps is visible.
const Variant kOld{-7.0};
// Markers are 11 for the commissions, 22 for the fund and totals, 33 for the unit trust values, 44
// for the final value and annuity members and -7 in every series point; a value still holding its
// marker was never touched by the run.
ProjectionResults stale() {
  ProjectionResults r;
  r.CommOnLump = r.CommOnAnnual = r.CommOnMonthly = 11;
  r.ProjFundValue = r.ProjTotalPaid = r.ProjTotalInvested = 22;
  r.UTFundValue = r.UTFundValueDiv = 33;
  r.ProjFinalValue = r.RALumpSumPortion = r.RAMonthlyAnnuity = r.QuotePortCom = 44;
  r.ProjPaidSeries.fill(kOld);
  r.ProjValueSeries.fill(kOld);
  r.ProjValue2Series.fill(kOld);
  return r;
}

// Counts the calls the quotation window would receive.
class HideHook : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda captures this, so TearDown must reset the hook to nullptr before the fixture
    // object goes away.
    projection::setHideDezoZuzuzoListHook([this] { ++hidden; });
  }
  void TearDown() override { projection::setHideDezoZuzuzoListHook(nullptr); }
  // Hook calls seen during one test; a fresh fixture starts at 0.
  int hidden = 0;
};

}  // namespace

// Each case runs on fresh results and must report ProjNoInput 0. Bank monthly: 100 paid at each
// month start and grown 1 % gives 101 * (1.01^12 - 1) / 0.01 = 1280.93.
TEST(InvestProjection, QuotedFinalValues) {
  struct Case {
    const char* name;
    ProjectionInputs in;
    double finalValue, paid, lumpPortion, annuity;
  };
  // The annuity's 100000 grows to 112682.50; 30 % of that is the lump portion 33804.75, and the
  // remaining 78877.75 at 10 % a year gives 78877.75 * 0.10 / 12 = 657.31 a month.
  ProjectionInputs ra = inputs("R", 100000, 0, 0, 12);
  ra.LumpSumPort = 30;
  ra.AllocationPer = 100;
  ra.AnnuityPer = 10;
  const Case cases[] = {
      {"bank single sum", inputs("B", 1000, 0, 0, 12), 1126.83, 1000, 0, 0},
      {"bank monthly", inputs("B", 0, 0, 100, 12), 1280.93, 1200, 0, 0},
      {"unit trust monthly, no charges", inputs("U", 0, 0, 100, 12), 1280.93, 1200, 0, 0},
      {"retirement annuity", ra, 112682.50, 100000, 33804.75, 657.31},
  };
  for (const Case& c : cases) {
    ProjectionResults r;
    InvestProjection(c.in, r);
    EXPECT_EQ(cents(r.ProjFinalValue), cents(c.finalValue)) << c.name;
    EXPECT_EQ(cents(r.ProjTotalPaid), cents(c.paid)) << c.name;
    EXPECT_EQ(cents(r.RALumpSumPortion), cents(c.lumpPortion)) << c.name;
    EXPECT_EQ(cents(r.RAMonthlyAnnuity), cents(c.annuity)) << c.name;
    EXPECT_EQ(r.ProjNoInput, 0) << c.name;
  }
}

// Point 0 stands for the start and is written as zero even over stale results; points 1 to term
// hold month ends.
TEST(InvestProjection, QuoteHasAPointPerMonthFromPointOne) {
  ProjectionResults r = stale();
  InvestProjection(inputs("B", 1000, 0, 0, 12), r);
  EXPECT_EQ(at(r.ProjValueSeries, 0), 0);
  EXPECT_EQ(at(r.ProjPaidSeries, 0), 0);
  // 1000 growing 1 % a month (12 % a year, monthly): 1000 * 1.01^i, worked in exact fractions
  // (python3: x = Fraction(1000); x *= Fraction(101, 100) each month).
  const double expected[] = {1010.0,
                             1020.1,
                             1030.301,
                             1040.60401,
                             1051.0100501,
                             1061.520150601,
                             1072.13535210701,
                             1082.8567056280801,
                             1093.6852726843608,
                             1104.6221254112045,
                             1115.6683466653164,
                             1126.8250301319697};
  // With only a single sum, the paid series stays at 1000 every month.
  for (int i = 1; i <= 12; ++i) {
    EXPECT_NEAR(at(r.ProjValueSeries, i), expected[i - 1], 1e-9) << i;
    EXPECT_EQ(at(r.ProjPaidSeries, i), 1000) << i;
  }
  // Cleared but not written; the second value series belongs to unit trusts only.
  EXPECT_EQ(at(r.ProjValueSeries, 13), 0);
  // A bank run writes zeros into the second value series but never a value.
  EXPECT_EQ(at(r.ProjValue2Series, 5), 0);
  // Above the cleared range earlier contents stay.
  EXPECT_EQ(r.ProjValueSeries[482], kOld);
  EXPECT_EQ(r.ProjPaidSeries[601], kOld);
}

// For terms under 25 months the chart keeps every month shifted down one index (chart[i-1] =
// quote[i]); from 25 it keeps one point per completed year, so month 12 lands at index 0 and month
// 24 at index 1.
TEST(EMVProjection, MonthlyPointsBelow25MonthsYearlyFrom25) {
  // A bank investment projects the same under both entry points, so the quote's monthly points
  // tell which months the chart kept.
  for (int term : {24, 25}) {
    // The chart starts stale so its cleared range shows; the quote starts fresh.
    ProjectionResults quote, chart = stale();
    InvestProjection(inputs("B", 1000, 0, 100, term), quote);
    EMVProjection(inputs("B", 1000, 0, 100, term), chart);
    EXPECT_DOUBLE_EQ(chart.ProjFundValue, quote.ProjFundValue) << term;
    if (term == 24) {
      for (int i = 1; i <= 24; ++i) {
        EXPECT_EQ(chart.ProjValueSeries[i - 1], quote.ProjValueSeries[i]) << i;
        EXPECT_EQ(chart.ProjPaidSeries[i - 1], quote.ProjPaidSeries[i]) << i;
      }
      // Index 24 was cleared to zero but holds no month for a 24-month term.
      EXPECT_EQ(at(chart.ProjValueSeries, 24), 0);
    } else {
      EXPECT_EQ(chart.ProjValueSeries[0], quote.ProjValueSeries[12]);
      EXPECT_EQ(chart.ProjValueSeries[1], quote.ProjValueSeries[24]);
      EXPECT_EQ(chart.ProjPaidSeries[1], quote.ProjPaidSeries[24]);
      // Month 25 is projected but not recorded.
      EXPECT_EQ(at(chart.ProjValueSeries, 2), 0);
      // ProjFundValue holds month 25, which differs from the month-24 point at index 1.
      EXPECT_NE(at(chart.ProjValueSeries, 1), chart.ProjFundValue);
    }
    EXPECT_EQ(chart.ProjValueSeries[482], kOld);
  }
}

// Commissions from the inputs below: lump 1000 * 5 % = 50, annual 1000 * 3 % = 30, monthly 100 *
// 12 * 3 % = 36. On the chart with a term of 60 or less the lump commission is cut to 0.8 (40) and
// the regular ones to 0.6 (18 and 21.6).
TEST(Projection, FirstYearCommissionsReducedOnlyOnTheChartUpTo60Months) {
  struct Case {
    Entry entry;
    int term;
    double lumpFactor, regularFactor;
  };
  const Case cases[] = {{Entry::Chart, 60, 0.8, 0.6},
                        {Entry::Chart, 61, 1, 1},
                        {Entry::Quote, 60, 1, 1},
                        {Entry::Quote, 61, 1, 1}};
  for (const char* type : {"E", "R"}) {
    // Term 0 is a placeholder; each case sets its own term.
    ProjectionInputs in = inputs(type, 1000, 1000, 100, 0);
    // Both the E and R members are set so the same inputs serve either letter.
    in.ESPremCom = in.RSPremCom = 5;
    in.EAPremCom = in.RAPremCom = 3;
    in.EIAF = in.RIAF = 50;
    in.ETaxRate = 30;
    in.EAMFee = in.RAMFee = 1;
    in.EADivBo = in.RAADivBo = 2;
    in.EAComPortVal = in.RAComPortVal = 0.5;
    for (const Case& c : cases) {
      in.TERM = static_cast<int16_t>(c.term);
      ProjectionResults r;
      project(c.entry, in, r);
      const std::string what = std::string(type) + " term " + std::to_string(c.term);
      EXPECT_DOUBLE_EQ(r.CommOnLump, 50 * c.lumpFactor) << what;
      EXPECT_DOUBLE_EQ(r.CommOnAnnual, 30 * c.regularFactor) << what;
      EXPECT_DOUBLE_EQ(r.CommOnMonthly, 36 * c.regularFactor) << what;
    }
    // Apart from the commissions both entry points project the same value.
    ProjectionResults chart, quote;
    in.TERM = 61;
    EMVProjection(in, chart);
    InvestProjection(in, quote);
    EXPECT_DOUBLE_EQ(chart.ProjFundValue, quote.ProjFundValue) << type;
    EXPECT_DOUBLE_EQ(chart.ProjTotalInvested, quote.ProjTotalInvested) << type;
    in.TERM = 60;
    EMVProjection(in, chart);
    InvestProjection(in, quote);
    // At term 60 the chart's cut commissions leave its fund value above the quote's.
    EXPECT_GT(chart.ProjFundValue, quote.ProjFundValue) << type;
  }
}

// A negative annual payment and a zero lump sum both give zero commission, overwriting the stale
// 11; the monthly 100 at 3 % still gives 36.
TEST(Projection, CommissionOnlyOnPaymentsAboveZero) {
  ProjectionInputs in = inputs("E", 0, -100, 100, 12);
  in.ESPremCom = 5;
  in.EAPremCom = 3;
  ProjectionResults r = stale();
  InvestProjection(in, r);
  EXPECT_EQ(r.CommOnLump, 0);
  EXPECT_EQ(r.CommOnAnnual, 0);
  EXPECT_DOUBLE_EQ(r.CommOnMonthly, 36);
}

TEST(InvestProjection, YearEndTaxFeeAndBonus) {
  // The endowment's tax falls first on the whole value, then on the year's growth, and comes off
  // before the fee; the retirement annuity has the fee and the bonus only.
  struct Case {
    const char* type;
    double tax;
  };
  // For "E": month12 = (month11 - 0.3 * month11) * 0.99 * 1.02 * 1.01, i.e. tax, then the 1 % fee,
  // then the 2 % bonus, then the month's growth; year two taxes only month23 - month12. For "R"
  // the tax factor is 0.
  for (const Case& c : {Case{"E", 0.3}, Case{"R", 0}}) {
    ProjectionInputs in = inputs(c.type, 1000, 0, 0, 24);
    in.ETaxRate = 30;
    in.EAMFee = in.RAMFee = 1;
    in.EADivBo = in.RAADivBo = 2;
    ProjectionResults r;
    InvestProjection(in, r);
    const double month11 = 1000 * std::pow(1.01, 11);
    const double month12 = (month11 - month11 * c.tax) * 0.99 * 1.02 * 1.01;
    EXPECT_NEAR(at(r.ProjValueSeries, 11), month11, 1e-9) << c.type;
    EXPECT_NEAR(at(r.ProjValueSeries, 12), month12, 1e-9) << c.type;
    const double month23 = month12 * std::pow(1.01, 11);
    const double month24 = (month23 - (month23 - month12) * c.tax) * 0.99 * 1.02 * 1.01;
    EXPECT_NEAR(r.ProjFinalValue, month24, 1e-9) << c.type;

    // The chart measures the tax against the same year-end values.
    ProjectionResults chart;
    // The chart's fund value must equal the quote's final figure for both letters.
    EMVProjection(in, chart);
    EXPECT_DOUBLE_EQ(chart.ProjFundValue, r.ProjFundValue) << c.type;
  }
}

TEST(InvestProjection, EndowmentFallingYearGetsTaxBack) {
  // A trail commission larger than the growth makes the second year lose value.
  ProjectionInputs in = inputs("E", 1000, 0, 0, 24, 1.2);
  in.ETaxRate = 30;
  in.EAComPortVal = 6;
  ProjectionResults r;
  InvestProjection(in, r);
  const double month12 = at(r.ProjValueSeries, 12);
  const double month23 = at(r.ProjValueSeries, 23);
  ASSERT_LT(month23, month12);
  // Because month23 < month12, (month23 - month12) * 30 / 100 is negative, so subtracting it adds
  // 30 % of the year's loss back.
  const double month24 = (month23 - (month23 - month12) * 30 / 100) * 1.001 * (1 - 0.06 / 12);
  EXPECT_NEAR(r.ProjFinalValue, month24, 1e-9);
  EXPECT_GT(r.ProjFinalValue, month23);
}

// The quote's first month sits at point 1, the chart's at point 0. Endowment: 1000 * 1.01 less a
// 1.2 %/12 trail gives 1010 * 0.999 = 1008.99 on both. Unit trust: a 5 % commission leaves 950,
// grown to 959.5; only the quote takes the monthly trail.
TEST(Projection, FirstMonthOfEachProduct) {
  struct Case {
    const char* name;
    Entry entry;
    ProjectionInputs in;
    double value, value2;
  };
  ProjectionInputs endowment = inputs("E", 1000, 0, 0, 12);
  endowment.EAComPortVal = 1.2;
  ProjectionInputs unitTrust = inputs("U", 1000, 0, 0, 12);
  unitTrust.UTCOM = 5;
  unitTrust.UTAComPortVal = 0.5;
  const double trail = 959.5 - 959.5 * 0.5 / 1200;
  const Case cases[] = {
      {"endowment quote", Entry::Quote, endowment, 1008.99, 0},
      {"endowment chart", Entry::Chart, endowment, 1008.99, 0},
      {"unit trust chart", Entry::Chart, unitTrust, 959.5, 959.5},
      {"unit trust quote", Entry::Quote, unitTrust, trail, trail},
  };
  for (const Case& c : cases) {
    ProjectionResults r;
    project(c.entry, c.in, r);
    const int point = c.entry == Entry::Quote ? 1 : 0;
    EXPECT_NEAR(at(r.ProjValueSeries, point), c.value, 1e-9) << c.name;
    EXPECT_NEAR(at(r.ProjValue2Series, point), c.value2, 1e-9) << c.name;
  }
}

// Before month 12 both unit trust series agree; at month 12 the dividend lifts the second series
// above the first. The final and fund values follow the second series (UTFundValueDiv), and the
// last point of the first series equals UTFundValue.
TEST(InvestProjection, UnitTrustValuesPartAtTheFirstYearEnd) {
  ProjectionInputs in = inputs("U", 1000, 500, 100, 24);
  in.UTCOM = 5;
  in.UTDiv = 2;
  in.UTAMFee = 1;
  in.UTAComPortVal = 0.5;
  ProjectionResults r = stale();
  InvestProjection(in, r);
  for (int i = 1; i < 12; ++i) EXPECT_EQ(r.ProjValueSeries[i], r.ProjValue2Series[i]) << i;
  EXPECT_GT(at(r.ProjValue2Series, 12), at(r.ProjValueSeries, 12));
  EXPECT_DOUBLE_EQ(r.ProjFinalValue, r.UTFundValueDiv);
  EXPECT_DOUBLE_EQ(r.ProjFundValue, r.UTFundValueDiv);
  EXPECT_DOUBLE_EQ(at(r.ProjValueSeries, 24), r.UTFundValue);
  EXPECT_DOUBLE_EQ(r.QuotePortCom, 80);  // 5 % of 1000 + 100 + 500

  // The chart leaves the quote's members alone.
  ProjectionResults chart = stale();
  EMVProjection(in, chart);
  EXPECT_EQ(chart.QuotePortCom, 44);
  EXPECT_EQ(chart.ProjFinalValue, 44);
  EXPECT_EQ(chart.ProjFundValue, 22);
}

TEST(Projection, UnitTrustYearEndCharges) {
  // Trail commission yearly on the chart, monthly on the quote; the dividend goes into the second
  // value before the management fee comes off.
  ProjectionInputs in = inputs("U", 1000, 0, 0, 12);
  in.UTDiv = 2;
  in.UTAMFee = 1;
  in.UTAComPortVal = 0.5;
  // Twelve months at 1 % with the 1 % fee: 1000 * 1.01^12 * 0.99.
  const double grown = 1000 * std::pow(1.01, 12) * 0.99;
  struct Case {
    Entry entry;
    int point;
    double trail;
  };
  // The chart takes the 0.5 % trail once at its 12th month (index 11); the quote takes 0.5 %/12
  // each month, recorded at point 12.
  const Case cases[] = {{Entry::Chart, 11, 0.995},
                        {Entry::Quote, 12, std::pow(1 - 0.005 / 12, 12)}};
  for (const Case& c : cases) {
    ProjectionResults r;
    project(c.entry, in, r);
    EXPECT_NEAR(at(r.ProjValueSeries, c.point), grown * c.trail, 1e-9) << c.point;
    EXPECT_NEAR(at(r.ProjValue2Series, c.point), grown * 1.02 * c.trail, 1e-9) << c.point;
    EXPECT_DOUBLE_EQ(r.UTFundValueDiv, at(r.ProjValue2Series, c.point)) << c.point;
  }
}

// Lump 1000 + annual 1000 + 12 * 100 = 3200 in year one; month 13 opens year two with 1100 + 110,
// giving 4410. E and R report paid net of the 50 fee (4360) and invested 4410; U and B leave
// invested at 0.
TEST(Projection, TotalsCountEscalatedPayments) {
  // Yearly 1000 and monthly 100 rising 10 % a year, over 13 months.
  struct Case {
    const char* type;
    Entry entry;
    double paid, invested;
  };
  const Case cases[] = {{"E", Entry::Quote, 4410 - 50, 4410}, {"E", Entry::Chart, 4410 - 50, 4410},
                        {"R", Entry::Quote, 4410 - 50, 4410}, {"U", Entry::Quote, 4410, 0},
                        {"U", Entry::Chart, 4410, 0},         {"B", Entry::Quote, 4410, 0}};
  for (const Case& c : cases) {
    ProjectionInputs in = inputs(c.type, 1000, 1000, 100, 13);
    in.PAYMENTESCALATION = 10;
    in.EIAF = in.RIAF = 50;
    ProjectionResults r;
    project(c.entry, in, r);
    EXPECT_DOUBLE_EQ(r.ProjTotalPaid, c.paid) << c.type;
    EXPECT_DOUBLE_EQ(r.ProjTotalInvested, c.invested) << c.type;
  }
}

// The month-13 value takes last year's 1000 while the paid total rises by the escalated 1100;
// month 25 likewise takes 1100 while paid rises by 1210. Totals: 1000 + 1100 + 1210 = 3310.
TEST(InvestProjection, EndowmentValueGetsLastYearsPaymentTotalsTheNewOne) {
  ProjectionInputs in = inputs("E", 0, 1000, 0, 25);
  in.PAYMENTESCALATION = 10;
  ProjectionResults r;
  InvestProjection(in, r);
  const auto& v = r.ProjValueSeries;
  const auto& paid = r.ProjPaidSeries;
  EXPECT_DOUBLE_EQ(at(v, 13), (at(v, 12) + 1000) * 1.01);
  EXPECT_DOUBLE_EQ(at(paid, 13) - at(paid, 12), 1100);
  EXPECT_NEAR(at(v, 25), (at(v, 24) + 1100) * 1.01, 1e-9);
  EXPECT_DOUBLE_EQ(at(paid, 25) - at(paid, 24), 1210);
  EXPECT_DOUBLE_EQ(r.ProjTotalInvested, 3310);
  EXPECT_DOUBLE_EQ(r.ProjTotalPaid, 3310);
}

// Endowment and annuity: 100 less a 500 fee stays at -400. Every negative month is drawn as a 0
// point, and the annuity portions are zero.
TEST(InvestProjection, NegativeValuesShowAsZeroPoints) {
  struct Case {
    const char* name;
    ProjectionInputs in;
    double finalValue;
  };
  ProjectionInputs endowment = inputs("E", 100, 0, 0, 12);
  endowment.EIAF = 500;
  endowment.EAComPortVal = 0;
  ProjectionInputs annuity = inputs("R", 100, 0, 0, 12);
  annuity.RIAF = 500;
  annuity.LumpSumPort = 30;
  annuity.AllocationPer = 100;
  annuity.AnnuityPer = 10;
  const Case cases[] = {
      // No growth while the value is negative.
      {"endowment", endowment, -400},
      {"retirement annuity", annuity, -400},
      // A bank overdraft grows like any other value.
      {"bank", inputs("B", -1000, 0, 0, 12), -1126.83},
  };
  for (const Case& c : cases) {
    ProjectionResults r;
    InvestProjection(c.in, r);
    EXPECT_EQ(cents(r.ProjFinalValue), cents(c.finalValue)) << c.name;
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(at(r.ProjValueSeries, i), 0) << c.name << i;
    EXPECT_EQ(r.RALumpSumPortion, 0) << c.name;
    EXPECT_EQ(r.RAMonthlyAnnuity, 0) << c.name;
  }
}

// Zero growth or zero term sets ProjNoInput, zeroes the lump commission and invested total, and
// leaves every series and unit trust value untouched. The quote also zeroes its own members while
// the chart leaves them stale; the hook is never called.
TEST_F(HideHook, NothingToProjectLeavesTheSeriesAlone) {
  struct Case {
    Entry entry;
    double growth;
    int term;
  };
  const Case cases[] = {
      {Entry::Chart, 0, 12}, {Entry::Chart, 12, 0}, {Entry::Quote, 0, 12}, {Entry::Quote, 12, 0}};
  for (const Case& c : cases) {
    for (const char* type : {"E", "U"}) {
      ProjectionResults r = stale();
      project(c.entry, inputs(type, 1000, 100, 100, c.term, c.growth), r);
      const std::string what = std::string(type) + " growth " + std::to_string(c.growth) +
                               " term " + std::to_string(c.term);
      EXPECT_EQ(r.ProjNoInput, 1) << what;
      EXPECT_EQ(r.CommOnLump, 0) << what;
      EXPECT_EQ(r.ProjTotalInvested, 0) << what;
      EXPECT_EQ(r.ProjValueSeries[0], kOld) << what;
      EXPECT_EQ(r.ProjPaidSeries[100], kOld) << what;
      EXPECT_EQ(r.ProjValue2Series[481], kOld) << what;
      EXPECT_EQ(r.UTFundValue, 33) << what;
      EXPECT_EQ(r.UTFundValueDiv, 33) << what;
      const bool quote = c.entry == Entry::Quote;
      EXPECT_EQ(r.ProjFinalValue, quote ? 0 : 44) << what;
      EXPECT_EQ(r.ProjFundValue, quote ? 0 : 22) << what;
      EXPECT_EQ(r.ProjTotalPaid, quote ? 0 : 22) << what;
      EXPECT_EQ(r.RAMonthlyAnnuity, quote ? 0 : 44) << what;
      EXPECT_EQ(r.QuotePortCom, quote ? 0 : 44) << what;
    }
  }
  EXPECT_EQ(hidden, 0);
}

// An unknown letter clears the series (value2 up to 481 but not paid point 482), zeroes the
// commissions and leaves the fund and final values stale, without calling the hook.
TEST_F(HideHook, UnknownProductClearsAndStops) {
  for (Entry e : {Entry::Chart, Entry::Quote}) {
    ProjectionResults r = stale();
    project(e, inputs("X", 1000, 0, 0, 12), r);
    EXPECT_EQ(r.ProjNoInput, 0);
    EXPECT_EQ(r.CommOnLump, 0);
    EXPECT_EQ(r.ProjFundValue, 22);
    EXPECT_EQ(r.ProjFinalValue, 44);
    EXPECT_EQ(at(r.ProjValueSeries, 0), 0);
    EXPECT_EQ(at(r.ProjValue2Series, 481), 0);
    EXPECT_EQ(r.ProjPaidSeries[482], kOld);
  }
  EXPECT_EQ(hidden, 0);
}

// EMVProjection does not call the hook; each of the four InvestProjection runs calls it once.
TEST_F(HideHook, CalledAfterEachQuoteOnly) {
  ProjectionResults r;
  EMVProjection(inputs("B", 1000, 0, 0, 12), r);
  EXPECT_EQ(hidden, 0);
  for (const char* type : {"E", "R", "U", "B"}) InvestProjection(inputs(type, 1000, 0, 0, 12), r);
  EXPECT_EQ(hidden, 4);
}

// With a negative term the quote reports the start: 1000 + 200 - 50 = 1150 final and paid, 1200
// invested, and the monthly 100 is not counted. ProjNoInput keeps its earlier 1 and the hook is
// called once.
TEST_F(HideHook, NegativeTermQuotesTheStartValues) {
  ProjectionInputs in = inputs("E", 1000, 200, 100, -5);
  in.EIAF = 50;
  ProjectionResults r = stale();
  r.ProjNoInput = 1;
  InvestProjection(in, r);
  EXPECT_EQ(r.ProjFinalValue, 1150);
  EXPECT_EQ(r.ProjTotalInvested, 1200);
  EXPECT_EQ(r.ProjTotalPaid, 1150);
  EXPECT_EQ(at(r.ProjValueSeries, 1), 0);
  EXPECT_EQ(r.ProjNoInput, 1);  // only the window clears it
  EXPECT_EQ(hidden, 1);
}

// Terms 700 and 32767 must still write paid point 601 and give a finite final value. The start of
// each series stays zero, and for all but unit trusts the chart agrees with the quote.
TEST(Projection, StoredTermsBeyondTheListsStayInside) {
  // Only 480 months can be entered, but a stored term can be anything a 16-bit value holds.
  for (const char* type : {"E", "R", "U", "B"}) {
    for (int term : {700, 32767}) {
      ProjectionInputs in = inputs(type, 1000, 100, 10, term, 1);
      in.ETaxRate = 30;
      ProjectionResults quote = stale(), chart = stale();
      InvestProjection(in, quote);
      EMVProjection(in, chart);
      EXPECT_NE(at(quote.ProjPaidSeries, 601), kOld.toDouble()) << type << term;
      EXPECT_TRUE(std::isfinite(quote.ProjFinalValue)) << type << term;
      // A write past the end of one series would land on the start of the next.
      EXPECT_EQ(at(quote.ProjValueSeries, 0), 0) << type << term;
      EXPECT_EQ(at(quote.ProjValue2Series, 0), 0) << type << term;
      // Unit trusts are left out because the chart and quote take the trail differently (yearly
      // against monthly).
      if (type[0] != 'U') {
        EXPECT_DOUBLE_EQ(chart.ProjFundValue, quote.ProjFundValue) << type << term;
      }
    }
    // The months that do have points hold what a shorter term would have given.
    ProjectionInputs in = inputs(type, 1000, 100, 10, 601, 1);
    in.ETaxRate = 30;
    ProjectionResults upTo601, longer;
    InvestProjection(in, upTo601);
    in.TERM = 700;
    InvestProjection(in, longer);
    EXPECT_EQ(longer.ProjValueSeries[601], upTo601.ProjValueSeries[601]) << type;
    EXPECT_EQ(longer.ProjPaidSeries[601], upTo601.ProjPaidSeries[601]) << type;
    EXPECT_NE(longer.ProjFinalValue, upTo601.ProjFinalValue) << type;
  }
}
