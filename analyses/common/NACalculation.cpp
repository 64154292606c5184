/*
 * Works out the death and disability needs analysis from plain values. It clamps the rates and
 * totals the five asset and five liability lines into net capital. It builds the projection
 * schedule once and projects the client's own capital on it. It then runs a capital search on the
 * same flows to word the second answer line. The search looks for an excess when the own capital
 * already covers the cover period, and otherwise for the extra cover needed.
 */
#include "analyses/common/NACalculation.h"

#include <algorithm>
#include <cmath>

#include "analyses/common/CapitalSearch.h"
#include "core/value/Mask.h"
#include "core/value/Variant.h"

namespace analyses {

namespace {

constexpr const char* kMoneyMask = "### ### ###";
constexpr const char* kFundsLast = "Funds available will provide income for ";
constexpr const char* kLessThanOne = "Funds available will provide income for less than 1 year.";
constexpr const char* kLessThanTwo = "Funds available will provide income for less than 2 years.";

std::string wholeNumber(int n) {
  return std::to_string(n);
}

// Later assignments win, so a lasting line replaces "less than 1 year". Example, death: a1 =
// 100000, net = 50000, income = 10000 gives annual 120000. The sum 150000 is more than 120000, so
// the funds last, and with 8 years and a period of 10 the line reads "...for 8 years." When
// neither case holds, or the funds last with 0 years, the line stays empty.
std::string firstAnswer(NAKind kind, double a1, double net, double income, int years, int period) {
  std::string line;
  const double annual = 12 * income;
  const bool lessThanOne = kind == NAKind::Death ? a1 + net <= annual && income > 0 && net >= 0
                                                 : (a1 + net <= annual && income > 0) || net > 0;
  // The disability analysis counts funds that just meet the first year's need as lasting it.
  const bool lasts = kind == NAKind::Death ? a1 + net > annual : a1 + net >= annual;
  if (lessThanOne) line = kLessThanOne;
  // The years shown are capped at the rounded period: 30 years covered with a period of 20 prints
  // "20 years."
  if (lasts && years > 1) line = kFundsLast + wholeNumber(std::min(years, period)) + " years.";
  if (lasts && years == 1) line = kLessThanTwo;
  return line;
}

}  // namespace

RateClamp clampRates(double inflation, double rate) {
  RateClamp c;
  c.inflation = std::clamp(inflation, kMinInflation, kMaxInflation);
  c.rate = std::clamp(rate, kMinInvestRate, kMaxInvestRate);
  // The flags tell the caller whether a value moved, so only changed rates are written back.
  c.inflationChanged = c.inflation != inflation;
  c.rateChanged = c.rate != rate;
  return c;
}

double searchPeriod(double storedPeriod) {
  // The negated test also sends NaN to 0, since NaN > 0 is false. For example, 75 becomes 50 and
  // -3 becomes 0.
  if (!(storedPeriod > 0)) return 0;
  return storedPeriod > kMaxCoverPeriod ? kMaxCoverPeriod : storedPeriod;
}

int coverPeriod(double storedPeriod) {
  return static_cast<int>(tv::roundHalfEven(searchPeriod(storedPeriod)));
}

NACalcResult naCalculate(const NACalcInputs& in) {
  NACalcResult r;
  // A copy is made so the clamped rates and the computed net capital replace the caller's values
  // without touching `in`.
  NAProjectionInputs p = in.projection;
  const RateClamp rates = clampRates(p.inflation, p.rate);
  p.inflation = r.inflation = rates.inflation;
  p.rate = r.rate = rates.rate;

  for (double a : in.assets) r.totalAssets += a;
  for (double l : in.liabilities) r.totalLiabilities += l;
  r.netCapital = r.totalAssets - r.totalLiabilities;
  p.netCapital = r.netCapital;

  // The schedule does not depend on the capital, so the own projection and every search trial
  // reuse its flows.
  const NASchedule schedule = naSchedule(p);
  r.policyTotal = schedule.policyIncomeYear1;
  r.monthlyAvailable = p.monthlyAvailable + r.policyTotal;
  r.monthlyRequired = p.income;
  // A difference of exactly 0 leaves the label Unchanged and monthlyDifference at 0.
  const double d = p.monthlyAvailable + r.policyTotal - p.income;
  if (d < 0) {
    r.monthlyLabel = MonthlyLabel::Shortfall;
    r.monthlyDifference = -d;
  } else if (d > 0) {
    r.monthlyLabel = MonthlyLabel::Excess;
    r.monthlyDifference = d;
  }

  r.own = naProject(schedule, r.netCapital, p.rate);
  const int years = r.own.yearsCovered;
  const double net = r.netCapital;
  // The searches compare the years with the period as stored, kept to 0 to 50; the answer
  // line shows it rounded.
  const double period = searchPeriod(in.period);

  r.shortfall = net < 0;
  r.netWorth = r.shortfall ? -net : net;
  r.answer1 =
      firstAnswer(in.kind, r.own.incomeAvailable[1], net, p.income, years, coverPeriod(in.period));

  // Each trial runs only the capital loop, with the clamped rate, on the flows worked out once.
  const YearsOf yearsOf = [&](double capital) {
    return projectCapital(schedule.flows, capital, p.rate);
  };
  // A period of 0 always takes the excess branch. The excess line appears only above
  // kExcessWorthShowing.
  if (years >= period) {
    const SearchResult s = searchExcess(net, period, yearsOf);
    r.searchRuns = s.runs;
    r.capitalFound = s.capital;
    const double excess = net - s.capital;
    if (excess > kExcessWorthShowing)
      r.answer2 =
          "(capital excess available of " + tv::formatMask(excess, kMoneyMask) + " detected)";
  } else {
    const SearchResult s = searchCover(net, period, yearsOf);
    r.searchRuns = s.runs;
    r.capitalFound = s.capital;
    // No line is written when the search fails or the period is 0.
    if (s.found && period > 0)
      r.answer2 = tv::formatMask(s.capital - net, kMoneyMask) + " additional cover required.";
  }
  return r;
}

}  // namespace analyses
