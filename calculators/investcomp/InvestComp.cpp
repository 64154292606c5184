#include "calculators/investcomp/InvestComp.h"

#include <cmath>

#include "core/value/Mask.h"

namespace calc {

int interestExemption(double age) {
  return age < 65 ? 23800 : 34500;
}

namespace {

struct Deposit {
  double monInc, lessTax, aftTax;
};

// Rates in the search are whole thousandths of a percent; a step and the sentence's decimal are
// whole tenths.
constexpr long long kRateScale = 1000;
constexpr long long kRateStep = 100;
constexpr long long kNamedScale = kRateScale / kRateStep;

long long ceilDiv(long long a, long long b) {
  return a / b + (a % b > 0 ? 1 : 0);
}

}  // namespace

InvestCompResult investComp(const InvestCompInputs& in, const TaxPayable& tax) {
  InvestCompResult r;
  r.interestExemption = interestExemption(in.age);
  auto taxOf = [&](double income) {
    ++r.taxCalls;
    return tax(income);
  };
  const double t0 = taxOf(in.taxableIncome);

  r.lessMonAnn = (taxOf(in.taxableIncome + 12 * in.monthlyTaxable) - t0) / 12;
  if (r.lessMonAnn < 0) r.lessMonAnn = 0;
  r.monAfterAnn = in.monthlyTaxable + in.monthlyTaxFree - r.lessMonAnn;

  // The new interest and the interest already earned tax-free together; only what exceeds the
  // exemption is taxed on top of the current income.
  auto deposit = [&](double rate) {
    Deposit d;
    d.monInc = rate * in.depositAmount / 100 / 12;
    d.lessTax =
        (taxOf(in.taxableIncome + 12 * d.monInc - r.interestExemption + in.taxFreeInterest) - t0) /
        12;
    if (d.lessTax < 0) d.lessTax = 0;
    d.aftTax = d.monInc - d.lessTax;
    return d;
  };
  const Deposit entered = deposit(in.depositRate);
  r.fxMonInc = entered.monInc;
  r.fxLessTax = entered.lessTax;
  r.fxMonAftTax = entered.aftTax;

  if (r.monAfterAnn > r.fxMonAftTax) {
    r.annuityBetter = true;
    // Raised a tenth at a time from the entered rate, counted in thousandths (the rate box's
    // decimals) so that no step drifts off its decimal; with no deposit (or a negative one) no
    // rate beats the annuity, so the search stops where the rate box ends.
    const long long entered = std::llround(in.depositRate * kRateScale);
    const long long highest = std::llround(kHighestDepositRate * kRateScale);
    for (long long rate = entered + kRateStep; rate <= highest; rate += kRateStep) {
      if (deposit(static_cast<double>(rate) / kRateScale).aftTax > r.monAfterAnn) {
        r.breakEven = true;
        // Named at the sentence's one decimal, rounded up: a higher deposit rate keeps more, so
        // the rate named beats the annuity as the one found does.
        r.breakEvenRate = static_cast<double>(ceilDiv(rate, kRateStep)) / kNamedScale;
        break;
      }
    }
  }
  return r;
}

std::string breakEvenSentence(const InvestCompResult& r) {
  if (!r.annuityBetter) return "";
  if (!r.breakEven) return kNoBreakEvenRate;
  return "Only a fixed deposit rate of " + tv::formatMask(r.breakEvenRate, "#0.0") +
         " %p.a. would beat the annuity!";
}

}  // namespace calc
