/*
 * Finds, for three products, the smallest monthly premium whose projected value passes a required
 * maturity value, using month-by-month projections on plain values. Endowment and annuity share
 * KQPremProjectPolicy with different PolicyRates taken by name from the RateSet; the unit trust
 * steps analyses::UTFund. search wraps analyses::PremiumStepSearch around one projection.
 * PremiumFinderCalc runs the three searches, totals their trials and projects the unit-trust
 * answer once more.
 */
#include "quotes/PremiumFinder.h"

#include <algorithm>

namespace quotes {

namespace {
// Linear search of kRateFields for the name; a name not in the list gives 0 rather than failing.
double rate(const RateSet& r, const char* name) {
  for (int i = 0; i < kRateCount; ++i)
    if (std::string_view(kRateFields[i]) == name) return r[i];
  return 0;
}

// Escalation may be 0; a zero growth, term or target means no search at all.
bool inputsGiven(const FinderInputs& in) {
  return in.growth != 0 && in.termMonths != 0 && in.emvRequired != 0;
}

// A trial whose projection is nullopt counts as value 0. runs is added to, not reset, so
// PremiumFinderCalc totals all three searches; no premium found gives 0.
template <typename Project>
double search(const FinderInputs& in, Project project, int* runs) {
  if (!inputsGiven(in)) return 0;
  const auto r = analyses::PremiumStepSearch(in.emvRequired, [&](double p) {
    const auto v = project(p);
    return v ? v->fundValue : 0.0;
  });
  if (runs) *runs += r.runs;
  return r.premium.value_or(0);
}
}  // namespace

PolicyRates endowRates(const RateSet& r) {
  return {rate(r, "EAPremCom"), rate(r, "EIAF"),     rate(r, "EAMFee"),
          rate(r, "EADivBo"),   rate(r, "ETaxRate"), rate(r, "EAComPortVal")};
}

PolicyRates raRates(const RateSet& r) {
  return {rate(r, "RAPremCom"),   rate(r, "RIAF"), rate(r, "RAMFee"), rate(r, "RAADivBo"), 0,
          rate(r, "RAComPortVal")};
}

analyses::UTRates utRates(const RateSet& r) {
  return {rate(r, "UTCOM"), rate(r, "UTDiv"), rate(r, "UTAMFee"), rate(r, "UTAComPortVal")};
}

std::optional<FinderProjection> KQPremProjectPolicy(double premium, const FinderInputs& in,
                                                    const PolicyRates& rates) {
  const double g = in.growth;
  if (g == 0) return std::nullopt;
  FinderProjection p;
  const int months = std::min(in.termMonths, analyses::kPremSeriesUpper);
  // Commission on the first year's twelve premiums: premium 100 at premCom 5 gives 5 / 100 * 1200
  // = 60; with an admin fee of 50 the value starts at -110, so month 1 ends at -10 and is stored
  // as 0.
  p.commOnMonthly = rates.premCom / 100 * (12 * premium);
  double v = -(p.commOnMonthly + rates.adminFee);
  double c = premium;
  for (int i = 1; i <= months; ++i) {
    // Year ends fall at months 12, 24, 36...: tax on the increase, then the management fee, then
    // the bonus, each a yearly percentage applied once.
    if (i > 1 && i % 12 == 0) {
      // The first year's increase is measured from 0, whatever the series held before.
      const double before = i >= 24 ? p.value[i - 12] : 0;
      v = v - rates.tax * (v - before) / 100;
      v = v - v * rates.mFee / 100;
      v = v + v * rates.bonus / 100;
    }
    // The premium escalates at months 13, 25, 37..., so each year after the first pays the raised
    // amount.
    if (i > 1 && i % 12 == 1) c = c + in.escalation * c / 100;
    v = v + c;
    // Yearly growth split over twelve: 12 gives 1% a month, and only a positive value grows.
    if (v > 0) v = v + g * v / 1200;
    v = v - v * (rates.trail / 100 / 12);
    // The series floors at 0, but v carries on negative into later months and into fundValue.
    p.value[i] = v < 0 ? 0 : v;
  }
  p.fundValue = v;
  return p;
}

std::optional<FinderProjection> KQPremProjectEndow(double premium, const FinderInputs& in,
                                                   const RateSet& rates) {
  return KQPremProjectPolicy(premium, in, endowRates(rates));
}

std::optional<FinderProjection> KQPremProjectRA(double premium, const FinderInputs& in,
                                                const RateSet& rates) {
  return KQPremProjectPolicy(premium, in, raRates(rates));
}

std::optional<FinderProjection> KQPremProjectUT(double premium, const FinderInputs& in,
                                                const RateSet& rates) {
  // The unit-trust premium projection's steps over a term in months rather than whole years,
  // without the total paid.
  const double g = in.growth;
  if (g == 0) return std::nullopt;
  FinderProjection p;
  const int months = std::min(in.termMonths, analyses::kPremSeriesUpper);
  analyses::UTFund fund(premium, g, utRates(rates));
  for (int m = 1; m <= months; ++m) {
    fund.month(m, in.escalation);
    p.value[m] = fund.units;
    p.value2[m] = fund.withDividends;
  }
  p.utFundValue = fund.units;
  p.utFundValueDiv = fund.withDividends;
  // The value with dividends re-invested is what the search compares with the target.
  p.fundValue = fund.withDividends;
  return p;
}

double FindEndowPremium(const FinderInputs& in, const RateSet& rates, int* runs) {
  const auto r = endowRates(rates);
  return search(
      in, [&](double p) { return KQPremProjectPolicy(p, in, r); }, runs);
}

double FindRAPremium(const FinderInputs& in, const RateSet& rates, int* runs) {
  const auto r = raRates(rates);
  return search(
      in, [&](double p) { return KQPremProjectPolicy(p, in, r); }, runs);
}

double FindUTPremium(const FinderInputs& in, const RateSet& rates, int* runs) {
  return search(
      in, [&](double p) { return KQPremProjectUT(p, in, rates); }, runs);
}

FinderAnswers PremiumFinderCalc(const FinderInputs& in, const RateSet& rates) {
  FinderAnswers a;
  if (!inputsGiven(in)) return a;
  a.endow = FindEndowPremium(in, rates, &a.runs);
  a.ra = FindRAPremium(in, rates, &a.runs);
  a.ut = FindUTPremium(in, rates, &a.runs);
  // The shared series are left as the unit-trust search's last trial left them: the answer's.
  if (a.ut > 0) a.last = KQPremProjectUT(a.ut, in, rates);
  return a;
}

}  // namespace quotes
