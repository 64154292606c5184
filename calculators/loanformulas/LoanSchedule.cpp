/*
 * Splits a loan's monthly repayment into capital and interest for each month, with the running
 * balance, then sums those months into blocks of twelve for the yearly view. loanYears works only
 * from the vectors loanMonths returns, so both come back empty together.
 */
#include "calculators/loanformulas/LoanSchedule.h"

#include <cmath>

#include "calculators/loanformulas/LoanFormulas.h"

namespace calc {

LoanMonths loanMonths(double principal, double months, double ratePercent, int maxMonths) {
  LoanMonths m;
  const double n = std::nearbyint(months);
  // The check uses the rounded term n, so 0.4 months, which rounds to 0, gives an empty result
  // like a zero input.
  if (principal == 0 || months == 0 || ratePercent == 0 || n < 1 || n > maxMonths) return m;
  const double r = ratePercent / 12 / 100;
  const double payment = loanRepayment(principal, months, ratePercent);
  double balance = principal;
  const int count = static_cast<int>(n);
  m.capital.reserve(count);
  m.interest.reserve(count);
  m.balance.reserve(count);
  for (int k = 1; k <= count; ++k) {
    // Capital uses the unrounded months, so with 12 months and r = 0.01 month 1 repays payment ×
    // 1.01^-12 and month 12 repays payment / 1.01.
    const double capital = payment * std::pow(1 + r, -(months + 1 - k));
    balance = std::abs(balance - capital);
    m.capital.push_back(capital);
    m.interest.push_back(payment - capital);
    m.balance.push_back(balance);
  }
  return m;
}

LoanYears loanYears(double principal, double months, double ratePercent, double repayment,
                    int maxMonths) {
  LoanYears y;
  const LoanMonths m = loanMonths(principal, months, ratePercent, maxMonths);
  const int n = static_cast<int>(m.capital.size());
  if (n == 0) return y;
  double capitalSum = 0, interestSum = 0;
  for (int k = 12; k <= n; k += 12) {
    double capital = 0, interest = 0;
    for (int i = k - 12; i < k; ++i) {
      capital += m.capital[i];
      interest += m.interest[i];
    }
    y.capital.push_back(capital);
    y.interest.push_back(interest);
    y.balance.push_back(m.balance[k - 1]);
    capitalSum += capital;
    interestSum += interest;
  }
  y.wholeYears = n / 12;
  y.kind = 1;
  // Example: 30 months give two whole years and a third row for months 25 to 30. Under 12 months
  // there is no whole year and only this row.
  if (n % 12 != 0) {
    y.kind = 2;
    y.capital.push_back(principal - capitalSum);
    y.interest.push_back((repayment * months - principal) - interestSum);
    y.balance.push_back(0);
  }
  return y;
}

}  // namespace calc
