/*
 * Pure arithmetic behind the Debt Consolidation window. debtComparison adds up the five loans'
 * repayments and amounts and prices the consolidated loan. consolidatedText builds the one-line
 * description of that loan that frmDebtCon prints.
 */
#include "calculators/debtcon/DebtCon.h"

#include <charconv>

#include "calculators/loanformulas/LoanFormulas.h"
#include "core/value/Mask.h"

namespace calc {

namespace {

std::string plain(double value) {
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed).ptr;
  return std::string(buf, end);
}

}  // namespace

DebtComparison debtComparison(const std::array<double, 5>& amounts,
                              const std::array<double, 5>& rates, double conRate, int period) {
  DebtComparison d;
  for (int i = 0; i < 5; ++i) {
    d.before += loanRepayment(amounts[i], period, rates[i]);
    d.amount += amounts[i];
  }
  d.rate = conRate;
  d.repayment = loanRepayment(d.amount, period, conRate);
  d.after = d.repayment;
  return d;
}

std::string consolidatedText(double total, std::string_view totalMask, double conRate, int period) {
  std::string amount = tv::formatMask(total, totalMask);
  // Strips the mask's leading blanks; a result made only of blanks is emptied.
  amount.erase(0, amount.find_first_not_of(' ') == std::string::npos ? amount.size()
                                                                    : amount.find_first_not_of(' '));
  return amount + " at " + plain(conRate) + " %p.a. for " + std::to_string(period) + " months.";
}

}  // namespace calc
