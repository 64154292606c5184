#include "analyses/education/EducationCalc.h"

#include <cmath>
#include <cstdint>

#include "analyses/common/CapitalSearch.h"
#include "core/value/Mask.h"

namespace analyses {

namespace {

// v increased by p percent, the product taken before the division.
double increased(double v, double p) {
  return v + v * p / 100;
}

}  // namespace

double edFutureFunds(double fundsPD, double inflation, double yearsToEdu) {
  double fv = fundsPD;
  // Compounded year by year, as the adviser's tables do, not as a power.
  for (int year = 1; year <= yearsToEdu; ++year) fv = increased(fv, inflation);
  return std::floor(fv);
}

EdProjection NAEdProject(double capital, double fundsFV, double rate, double inflation) {
  EdProjection p;
  if (capital <= fundsFV) return p;
  // The requirement is the only flow: the shared year loop does the rest.
  FlowSchedule flows{};
  flows[1].required = fundsFV;
  for (int y = 2; y <= kMaxProjectionYears; ++y)
    flows[y].required = flows[y - 1].required + inflation * flows[y - 1].required / 100;
  CapitalTables tables;
  p.yearsCovered = projectCapital(flows, capital, rate, &tables);
  p.lastYear = tables.lastYear;
  for (int y = 1; y <= p.lastYear; ++y) {
    p.capital[y] = tables.capital[y];
    p.interest[y] = tables.interest[y];
    p.required[y] = flows[y].required;
  }
  return p;
}

std::string edAnswer(double capital) {
  return tv::formatMask(capital, kEdAmountMask) + " capital required to invest to provide funds.";
}

int edScheduleRows(int yearsCovered) {
  return yearsCovered < 50 ? yearsCovered + 1 : 50;
}

NAEdResult NAEdCalc(const NAEdInputs& in) {
  NAEdResult r;
  r.inflation = in.inflation;
  r.rate = in.bankRate;
  r.fundsForYears = in.fundsForYears;
  if (r.inflation > kEdMaxInflation) {
    r.inflation = kEdMaxInflation;
    r.inflationClamped = true;
  }
  if (r.rate > kEdMaxRate) {
    r.rate = kEdMaxRate;
    r.rateClamped = true;
  }
  if (r.fundsForYears > kEdMaxFundsForYears) {
    r.fundsForYears = kEdMaxFundsForYears;
    r.fundsForYearsClamped = true;
  }
  r.fundsFV = edFutureFunds(in.fundsPD, r.inflation, in.yearsToEdu);

  const auto project = [&](double capital) {
    ++r.runs;
    return NAEdProject(capital, r.fundsFV, r.rate, r.inflation);
  };
  r.projection = project(0);
  if (r.projection.yearsCovered < r.fundsForYears) {
    r.searched = true;
    // The years covered never fall as the capital rises, so the first multiple of 100 that
    // lasts is found by doubling the number of steps and then halving the interval.
    const auto limit = static_cast<int64_t>(kEdLargestCapital / kEdCapitalStep);
    const int64_t k = firstPassingStep(limit, [&](int64_t steps) {
      return project(static_cast<double>(steps) * kEdCapitalStep).yearsCovered >= r.fundsForYears;
    });
    if (k <= limit) {
      r.found = true;
      r.capital = static_cast<double>(k) * kEdCapitalStep;
      r.projection = project(r.capital);
      r.answer = edAnswer(r.capital);
    } else {
      // Nothing within the bound lasts: no answer, as for a zero capital.
      r.projection = project(0);
    }
  }
  if (r.fundsFV < 0) r.answer = "Cannot compute unless monthly Shortfall is real";
  return r;
}

// ---- The unit-trust premium ----

bool premiumInputsGiven(const PremiumInputs& in) {
  return in.growth != 0 && in.termYears != 0 && in.emvRequired != 0;
}

UTFund::UTFund(double firstPremium, double growth, const UTRates& rates)
    : premium(firstPremium),
      growth_(growth),
      rates_(rates),
      trail_(rates.UTAComPortVal / 100 / 12) {
  units = firstPremium - firstPremium * rates_.UTCOM / 100;
  units = units + growth_ * units / 1200;
  withDividends = units;
}

void UTFund::month(int m, double escalation) {
  double& u = units;
  double& d = withDividends;
  double& c = premium;
  const double g = growth_;
  if (m > 1) {
    if (m % 12 == 1) c = c + escalation * c / 100;
    const double net = c - c * rates_.UTCOM / 100;
    u = net + u;
    u = u + g * u / 1200;
    d = net + d;
    d = d + g * d / 1200;
    if (m % 12 == 0) {
      u = u - u * rates_.UTAMFee / 100;
      d = d + d * rates_.UTDiv / 100;
      d = d - d * rates_.UTAMFee / 100;
    }
  }
  u = u - u * trail_;
  d = d - d * trail_;
}

std::optional<UTProjection> PremProjectUT(double premium, const PremiumInputs& in,
                                          const UTRates& rates, bool series) {
  const double g = in.growth;
  if (g == 0) return std::nullopt;
  UTProjection p;
  const int months = in.termYears * 12;

  // The first premium goes in and grows before the month loop; month 1 then takes only the
  // trail commission.
  p.totalPaid = premium;
  UTFund fund(premium, g, rates);
  for (int m = 1; m <= months; ++m) {
    fund.month(m, in.escalation);
    if (m > 1) p.totalPaid = p.totalPaid + fund.premium;
    // The series have room for 50 years and a month.
    if (series && m <= kPremSeriesUpper) {
      p.paid[m] = p.totalPaid;
      p.value[m] = fund.units;
      p.value2[m] = fund.withDividends;
      p.lastMonth = m;
    }
  }
  p.fundValue = fund.units;
  p.fundValueDiv = fund.withDividends;
  return p;
}

PremiumSearchResult PremiumStepSearch(double target, const PremiumValueOf& valueOf) {
  PremiumSearchResult r;
  const auto exceeds = [&](double premium) {
    ++r.runs;
    return valueOf(premium) > target;
  };
  constexpr double kFirstStep = 20000;
  const auto limit = static_cast<int64_t>(kLargestPremium / kFirstStep);
  const int64_t k = firstPassingStep(
      limit, [&](int64_t steps) { return exceeds(static_cast<double>(steps) * kFirstStep); });
  if (k > limit) return r;
  double p = static_cast<double>(k) * kFirstStep;
  double previous = kFirstStep;
  for (const double step : {2000.0, 1000.0, 100.0, 10.0, 1.0}) {
    // Back by the previous step, then forward: the previous answer ends the walk at the latest.
    p -= previous;
    do {
      p += step;
    } while (!exceeds(p));
    previous = step;
  }
  r.premium = p;
  return r;
}

}  // namespace analyses
