/*
 * Fills the six bond terms of 60, 120 up to 360 months, each with its repayment from
 * loanRepayment, the total paid as months times repayment and the interest as that total less the
 * amount.
 */
#include "calculators/bondana/BondAnalysis.h"

#include "calculators/loanformulas/LoanFormulas.h"

namespace calc {

std::array<BondTerm, 6> bondAnalysis(double amount, float ratePercent) {
  std::array<BondTerm, 6> terms;
  for (int k = 1; k <= 6; ++k) {
    BondTerm& t = terms[k - 1];
    t.months = 60 * k;
    t.repayment = loanRepayment(amount, t.months, static_cast<double>(ratePercent));
    t.totalPaid = t.months * t.repayment;
    t.totalInterest = t.totalPaid - amount;
    t.label = std::to_string(t.months / 12) + " yrs.";
  }
  return terms;
}

}  // namespace calc
