#pragma once

// Debt consolidation on values: up to five loans, each repaid over one common period at its own
// rate, against one consolidated loan of their total at one rate. Amounts are used as doubles.

#include <array>
#include <string>
#include <string_view>

namespace calc {

// The longest period the window takes, in months; a stored period above it (only a damaged file
// holds one) gets no schedule, graph or report.
inline constexpr int kMaxConPeriod = 999;

struct DebtComparison {
  double before = 0;  // the five monthly repayments together
  double after = 0;   // the consolidated loan's monthly repayment
  double amount = 0;  // the consolidated loan: the five amounts added in order
  double rate = 0;
  double repayment = 0;  // = after
  bool saving() const { return before > after; }
};

// DDCCalc: each loan's repayment with the shared formula (0 for a zero amount, rate or period).
DebtComparison debtComparison(const std::array<double, 5>& amounts,
                              const std::array<double, 5>& rates, double conRate, int period);

// "15 000 at 12.5 %p.a. for 24 months.": the total as its box shows it (under `totalMask`, without
// the mask's leading blanks), the rate plain, without trailing zeros.
std::string consolidatedText(double total, std::string_view totalMask, double conRate, int period);

}  // namespace calc
