#pragma once

// The bond analysis on values: one bond's monthly repayment, total interest and total paid over
// terms of 5, 10, 15, 20, 25 and 30 years, with the shared repayment formula.

#include <array>
#include <string>

namespace calc {

struct BondTerm {
  int months = 0;
  double repayment = 0;
  double totalInterest = 0;  // not limited at 0: a rate of 0 gives minus the amount
  double totalPaid = 0;
  std::string label;  // "5 yrs." ... "30 yrs."
};

// BondAnaTerms: the six terms of 60 x k months, k = 1 to 6. The rate is used as the record
// holds it, in single precision.
std::array<BondTerm, 6> bondAnalysis(double amount, float ratePercent);

}  // namespace calc
