#pragma once

// The level-repayment loan formulas with monthly compounding, on values: the monthly repayment,
// the principal, the term and the rate. The monthly rate is the yearly percentage / 12 / 100.
// Every routine answers 0 when one of its three inputs is exactly 0 (a rate of 0 gives no
// repayment, never principal / months). Nothing is rounded; a box or a report rounds.

namespace calc {

// The longest term a loan may have, in months.
inline constexpr int kMaxLoanMonths = 600;
// The rate search never answers more than this, in percent a year.
inline constexpr double kMaxLoanRate = 100;

// RPAYMENT: the monthly repayment that pays off `principal` over `months` at `ratePercent`.
double loanRepayment(double principal, double months, double ratePercent);

// PAMOUNT: the principal that `months` repayments of `repayment` pay off (their present value).
double loanPrincipal(double months, double ratePercent, double repayment);

struct LoanTerm {
  double months;     // whole months, 0 when no term up to 600 months pays the loan off
  double repayment;  // the repayment tried, or the one the adjustment found
  bool adjusted;     // the repayment was changed to fit the whole term
};

// PER: the term of a loan of `principal` repaid by `tried`. Months 1, 2, ... are tried until the
// present value of the repayments exceeds the principal (month n) or equals it (the term, the
// repayment unchanged); past 600 months the answer is 0 with the repayment unchanged. At month
// n the term is n - 1 and the repayment the least `tried` + k cents (k >= 1) whose present
// value over n - 1 months reaches the principal; a caller that wants its own repayment tested
// first passes it less a cent. When month 1 already overshoots (the repayment is above the
// principal plus a month's interest) the term is 1 month and the repayment is lowered in whole
// cents to the least that pays off the principal and that month's interest.
LoanTerm loanTerm(double principal, double ratePercent, double tried);

struct LoanRate {
  double ratePercent;  // on a 0.01 grid
  bool atLimit;        // 100 % a year still repays no more than the target
};

// Rate: the highest yearly rate on the 0.01 grid whose repayment does not exceed `repayment`,
// found in steps of 5, 1, 0.1 and 0.01. A repayment at or below principal / months gives 0; one
// that 100 % a year does not exceed gives 100.
LoanRate loanRate(double principal, double months, double repayment);

}  // namespace calc
