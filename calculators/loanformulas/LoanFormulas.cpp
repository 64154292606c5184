#include "calculators/loanformulas/LoanFormulas.h"

#include <cmath>
#include <initializer_list>

namespace calc {

namespace {

double monthlyRate(double ratePercent) {
  return ratePercent / 12 / 100;
}

// A present value that reaches the principal: the repayments are whole cents, so a shortfall of
// a rounding error in the last bits is no shortfall.
bool reaches(double presentValue, double principal) {
  return presentValue >= principal - std::abs(principal) * 1e-13;
}

// `base` moved by whole cents, computed in cents so that no step adds a rounding error.
double plusCents(double base, long long cents) {
  const double baseCents = base * 100;
  const double whole = std::nearbyint(baseCents);
  if (std::abs(baseCents - whole) < 1e-6) return (whole + static_cast<double>(cents)) / 100;
  return base + static_cast<double>(cents) / 100;
}

}  // namespace

double loanRepayment(double principal, double months, double ratePercent) {
  if (principal == 0 || months == 0 || ratePercent == 0) return 0;
  const double r = monthlyRate(ratePercent);
  return (r * principal) / (1 - std::pow(1 + r, -months));
}

double loanPrincipal(double months, double ratePercent, double repayment) {
  if (months == 0 || ratePercent == 0 || repayment == 0) return 0;
  const double r = monthlyRate(ratePercent);
  return (1 - std::pow(1 + r, -months)) * repayment / r;
}

LoanTerm loanTerm(double principal, double ratePercent, double tried) {
  if (principal == 0 || ratePercent == 0 || tried == 0) return {0, tried, false};
  int n = 1;
  for (;; ++n) {
    if (n > kMaxLoanMonths) return {0, tried, false};
    const double pv = loanPrincipal(n, ratePercent, tried);
    if (pv > principal) break;
    if (pv == principal) return {static_cast<double>(n), tried, false};
  }
  const double r = monthlyRate(ratePercent);
  if (n == 1) {
    // Lowered by whole cents: the least that still pays principal and the month's interest.
    const double owed = principal * (1 + r);
    long long down = static_cast<long long>(std::floor((tried - owed) * 100));
    if (down < 0) down = 0;
    double repayment = plusCents(tried, -down);
    while (down > 0 && !reaches(loanPrincipal(1, ratePercent, repayment), principal))
      repayment = plusCents(tried, -(--down));
    while (reaches(loanPrincipal(1, ratePercent, plusCents(tried, -(down + 1))), principal))
      repayment = plusCents(tried, -(++down));
    return {1, repayment, true};
  }
  // The present value is the repayment times this factor, so the cents needed follow directly;
  // the two loops only settle the last cent against the formula itself.
  const double term = n - 1;
  const double factor = (1 - std::pow(1 + r, -term)) / r;
  long long k = static_cast<long long>(std::ceil((principal / factor - tried) * 100));
  if (k < 1) k = 1;
  while (k > 1 && reaches(loanPrincipal(term, ratePercent, plusCents(tried, k - 1)), principal))
    --k;
  while (!reaches(loanPrincipal(term, ratePercent, plusCents(tried, k)), principal)) ++k;
  return {term, plusCents(tried, k), true};
}

LoanRate loanRate(double principal, double months, double repayment) {
  if (principal == 0 || months == 0 || repayment == 0) return {0, false};
  if (loanRepayment(principal, months, kMaxLoanRate) <= repayment) return {kMaxLoanRate, true};
  // Hundredths of a percent, so the answer lies on the grid without accumulated error.
  long long hundredths = 0;
  for (long long step : {500LL, 100LL, 10LL, 1LL}) {
    do {
      hundredths += step;
    } while (loanRepayment(principal, months, static_cast<double>(hundredths) / 100) <= repayment);
    hundredths -= step;
  }
  return {static_cast<double>(hundredths) / 100, false};
}

}  // namespace calc
