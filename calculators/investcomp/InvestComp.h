#pragma once

// The investment comparison: the monthly income an annuity leaves after tax beside the monthly
// interest a fixed deposit leaves after tax, both taxed on top of the client's current taxable
// income, and the lowest deposit rate (in steps of 0.1 above the entered one) that would beat
// the annuity, named rounded up to one decimal. Plain C++.

#include <functional>
#include <string>

namespace calc {

// The highest deposit rate the rate box holds; the break-even search tries nothing above it.
inline constexpr double kHighestDepositRate = 99.999;

inline constexpr const char* kNoBreakEvenRate =
    "No fixed deposit rate below 100 %p.a. would beat the annuity!";

struct InvestCompInputs {
  double age = 0;
  double taxFreeInterest = 0;  // CTaxFreeI, a year
  double taxableIncome = 0;    // CTaxInc, a year
  double monthlyTaxFree = 0;   // MonTFAnn
  double monthlyTaxable = 0;   // MonTAnn
  double depositAmount = 0;    // FDAmount
  double depositRate = 0;      // FXInt, % a year
};

struct InvestCompResult {
  double interestExemption = 0;
  double lessMonAnn = 0;
  double monAfterAnn = 0;
  double fxMonInc = 0;
  double fxLessTax = 0;
  double fxMonAftTax = 0;
  bool annuityBetter = false;  // the search ran
  bool breakEven = false;      // it found a rate within the rate box's range
  double breakEvenRate = 0;    // the rate found, rounded up to whole tenths
  int taxCalls = 0;  // how often the tax was asked
};

// The tax payable on a yearly taxable income (after rebates, never below 0).
using TaxPayable = std::function<double(double taxableIncome)>;

// The yearly interest exemption: 23 800 under 65, 34 500 from 65.
int interestExemption(double age);

InvestCompResult investComp(const InvestCompInputs& in, const TaxPayable& tax);

// The sentence of the message and of the report's "RATE": the rate found, or that none was.
std::string breakEvenSentence(const InvestCompResult& r);

}  // namespace calc
