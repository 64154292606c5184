/*
 * Computes the plain bond from loanRepayment. When the extra is at most ten times that repayment,
 * it asks loanTerm for the whole month count at the raised repayment and derives the new totals
 * and the saving from that count.
 */
#include "calculators/bondbuster/BondBuster.h"

#include "calculators/loanformulas/LoanFormulas.h"

namespace calc {

BondBusterResult bondBuster(const BondBusterInput& in) {
  BondBusterResult r;
  const double rate = static_cast<double>(in.ratePercent);
  const double plain = loanRepayment(in.principal, in.months, rate);
  r.repayment = plain;
  r.totalRepaid = in.months * plain;
  r.totalInterest = r.totalRepaid - in.principal;
  if (r.totalRepaid < 0) r.totalRepaid = 0;
  if (r.totalInterest < 0) r.totalInterest = 0;
  r.extra = in.extra;
  r.num4 = plain;
  if (!(plain * 10 >= in.extra)) return r;

  // The search starts a cent below, so that the entered extra payment is itself tried first.
  const LoanTerm term = loanTerm(in.principal, rate, plain + in.extra - 0.01);
  const double num4 = term.adjusted ? term.repayment : plain + in.extra;
  r.extra = in.extra == 0 ? 0 : num4 - plain;
  r.newRepayment = num4;
  r.newMonths = static_cast<int16_t>(term.months);
  r.num4 = num4;
  r.newTotalRepaid = r.newMonths * num4;
  r.newTotalInterest = r.newTotalRepaid - in.principal;
  if (r.newTotalRepaid < 0) r.newTotalRepaid = 0;
  if (r.newTotalInterest < 0) r.newTotalInterest = 0;
  // The saving is the old total repaid less the new one, taken before any clamping: 240 months at
  // 1000 against 200 months at 1100 saves 240000 - 220000 = 20000.
  r.saving = in.months * plain - r.newMonths * num4;
  // An extra that ends at 0 makes the right-hand column repeat the plain bond.
  if (r.extra == 0) {
    r.newMonths = in.months;
    r.newRepayment = plain;
    r.num4 = plain;
    r.newTotalInterest = r.totalInterest;
    r.newTotalRepaid = r.totalRepaid;
    r.saving = 0;
  }
  return r;
}

}  // namespace calc
