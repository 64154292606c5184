#pragma once

// A loan split month by month into capital and interest with the running balance, and the same
// summed into years with a partial last year. Plain C++; the loan windows show these in their
// grids, hand the years to the chart and write either into the schedule table of a report.

#include <vector>

namespace calc {

struct LoanMonths {
  // Element k - 1 is month k.
  std::vector<double> capital, interest, balance;
};

// The monthly split of `principal` over `months` (rounded to whole months, halves to even) at
// `ratePercent`: the repayment is worked out from the principal, month k repays
// repayment x (1 + r)^-(months + 1 - k) of capital and the rest is interest. Empty when an input
// is 0 or the term is above `maxMonths` (600 for a loan; debt consolidation allows 999).
LoanMonths loanMonths(double principal, double months, double ratePercent, int maxMonths = 600);

struct LoanYears {
  // Element y - 1 is year y; the partial last year, when there is one, ends with a balance of 0.
  std::vector<double> capital, interest, balance;
  int kind = 0;        // 1: whole years only; 2: a partial last year follows them; 0: no months
  int wholeYears = 0;  // W
  int rows() const { return static_cast<int>(capital.size()); }
};

// The months summed into whole years. A partial last year takes the capital the whole years
// left and, as interest, `repayment` x `months` - `principal` less the whole years' interest.
LoanYears loanYears(double principal, double months, double ratePercent, double repayment,
                    int maxMonths = 600);

}  // namespace calc
