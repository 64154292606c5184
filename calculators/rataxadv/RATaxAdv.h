#pragma once

// What a year's retirement-fund contributions save in income tax: the largest deductible
// contribution under the 27.5 % rule (at most the taxable income and 350 000), the tax on the
// income with and without the deduction, and the proposed contribution split into the part the
// tax saving pays and the part the taxpayer pays.

#include <string>

namespace calc {

struct RFInputs {
  int age = 0;
  double remuneration = 0;
  double taxableIncome = 0;  // excluding taxable capital gains
  double capitalGains = 0;   // taxable capital gains
  double proposed = 0;       // proposed contributions
};

struct RFAdvantage {
  double maxDeduction = 0;
  double deduction = 0;
  double taxWithout = 0;
  double taxWith = 0;
  double saving = 0;
  double percentSaved = 0;  // one decimal
  double paidBySars = 0;    // whole rands
  double paidByTaxpayer = 0;
  std::string percentText = "(0.0%)";
  bool belowThreshold = false;  // the full income is below the age's tax threshold
  // The tax before rebates of the last income taxed; false when nothing was taxed.
  bool taxed = false;
  double lastTaxBeforeRebates = 0;
};

// The maximum deduction by the 27.5 % rule alone.
double rfMaxDeduction(const RFInputs& in);

RFAdvantage rfAdvantage(const RFInputs& in);

}  // namespace calc
