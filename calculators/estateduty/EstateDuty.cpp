/*
 * Two pure functions: estateDuty applies the rebate and the two tiers, and estateDutyEstimate
 * totals each column, subtracts its accrual and prices the duty and the fees.
 */
#include "calculators/estateduty/EstateDuty.h"

#include <algorithm>

namespace calc {

double estateDuty(double dutiable, const EstateSettings& s) {
  // Example: with a rebate of 3 500 000, a rate of 20 and a higher tier, 5 000 000 gives x = 1 500
  // 000 and a duty of 300 000. A rebate above the amount makes x negative, and the result is
  // clamped to 0 below.
  const double x = dutiable - s.rebate;
  // Continuous at the second tier: the second rate only on the part above it.
  const double first = std::min(x, s.secondTier) * s.rate / 100;
  const double second = std::max(x - s.secondTier, 0.0) * s.secondRate / 100;
  return std::max(first + second, 0.0);
}

EstateResult estateDutyEstimate(const EstateColumn& estate, const EstateColumn& executor,
                                const EstateSettings& s) {
  EstateResult r;
  r.totalEstate = estate.properties + estate.policiesInvestments + estate.other;
  // An accrual above the total gives 0, not a negative amount.
  r.dutEstate = std::max(r.totalEstate - estate.lessAccrual, 0.0);
  r.duty = estateDuty(r.dutEstate, s);
  r.totalExecutor = executor.properties + executor.policiesInvestments + executor.other;
  r.dutExecutor = std::max(r.totalExecutor - executor.lessAccrual, 0.0);
  // The fees are charged on the executor's dutiable amount, not on its total.
  r.fees = s.executorRate / 100 * r.dutExecutor;
  return r;
}

}  // namespace calc
