#include "calculators/realrate/RealRate.h"

#include <cmath>

namespace calc {

namespace {

// The month loop both the totals and the grown value run: amounts escalate from month 13 on,
// every twelve months, the investments first.
template <typename Month>
void eachMonth(const RealRateInputs& in, Month month) {
  std::array<double, 4> pay = in.investments;
  std::array<double, 4> inc = in.incomes;
  const int n = realRateMonths(in.periodMonths);
  for (int m = 1; m <= n; ++m) {
    if (m % 12 == 1 && m > 1) {
      for (int i = 0; i < 4; ++i) pay[i] = in.investmentEsc[i] * pay[i] / 100 + pay[i];
      for (int i = 0; i < 4; ++i) inc[i] = in.incomeEsc[i] * inc[i] / 100 + inc[i];
    }
    month(pay, inc);
  }
}

double sum(const std::array<double, 4>& a) {
  return a[0] + a[1] + a[2] + a[3];
}

// A value that is not a number (past the range of a double) counts as falling short.
bool fallsShort(double grown, double proceeds) {
  return !(grown >= proceeds);
}

}  // namespace

int realRateMonths(double periodMonths) {
  return static_cast<int>(std::nearbyint(periodMonths));
}

double realRateGrow(const RealRateInputs& in, float rate) {
  const double r = rate;
  double grown = in.lumpSum;
  eachMonth(in, [&](const std::array<double, 4>& pay, const std::array<double, 4>& inc) {
    grown = grown + (sum(pay) - sum(inc));
    grown = r * grown / 1200 + grown;
  });
  return grown;
}

RealRateResult realRate(const RealRateInputs& in) {
  RealRateResult res;
  bool anyInvestment = false;
  for (double p : in.investments) anyInvestment = anyInvestment || p != 0;
  if (in.lumpSum == 0 && !anyInvestment) {
    res.nothingInvested = true;
    return res;
  }
  res.clearAnnualEscalation = !(in.periodMonths >= 13 && anyInvestment);

  res.netPaidIn = in.lumpSum;
  eachMonth(in, [&](const std::array<double, 4>& pay, const std::array<double, 4>& inc) {
    for (double p : pay) {
      res.netPaidIn += p;
      res.totalInvested += p;
    }
    for (double i : inc) {
      res.netPaidIn -= i;
      res.totalDrawn += i;
    }
  });
  res.totalReturn = (in.proceeds + res.totalDrawn) - (in.lumpSum + res.totalInvested);

  float rate = res.netPaidIn > in.proceeds ? -999.0f : 0.0f;
  auto grows = [&](float r) {
    ++res.evaluations;
    return !fallsShort(realRateGrow(in, r), in.proceeds);
  };

  // Coarse: whole steps up to the first rate that reaches the proceeds, then back one step.
  bool reached = false;
  while (static_cast<double>(rate) + 1 <= kHighestRealRate) {
    rate = static_cast<float>(static_cast<double>(rate) + 1);
    if (grows(rate)) {
      reached = true;
      break;
    }
  }
  if (reached) rate = static_cast<float>(static_cast<double>(rate) - 1);

  // Fine: steps of 0.001 from the last rate that fell short, each sum held in single precision.
  for (int step = 0; step < kMostFineSteps; ++step) {
    const float next = static_cast<float>(static_cast<double>(rate) + 0.001);
    if (static_cast<double>(next) > kHighestRealRate + 0.0005) break;
    rate = next;
    if (grows(rate)) {
      res.found = true;
      res.rate = rate;
      return res;
    }
  }
  return res;
}

}  // namespace calc
