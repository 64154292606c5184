/*
 * Computes the retirement-fund deduction limit and the tax it saves. rfMaxDeduction applies the
 * 27.5 % rule and its caps. rfAdvantage limits the proposed contribution to that deduction, taxes
 * the income with and without it through incomeTax, and splits the contribution by the rounded
 * percentage saved.
 */
#include "calculators/rataxadv/RATaxAdv.h"

#include "calculators/incometax/IncomeTax.h"
#include "core/value/Mask.h"
#include "core/value/Variant.h"

namespace calc {

namespace {

constexpr double kRuleFactor = 0.275;
constexpr double kDeductionCap = 350000;

}  // namespace

double rfMaxDeduction(const RFInputs& in) {
  const double withGains = in.taxableIncome + in.capitalGains;
  // Example: taxable income 400 000, no gains and remuneration 500 000 give a base of 500 000 and
  // a limit of 137 500, under both caps. The taxable-income cap applies only when taxable income
  // is positive.
  const double base = withGains > in.remuneration ? withGains : in.remuneration;
  double max = base * kRuleFactor;
  if (in.taxableIncome > 0 && max > in.taxableIncome) max = in.taxableIncome;
  if (max > kDeductionCap) max = kDeductionCap;
  return max;
}

RFAdvantage rfAdvantage(const RFInputs& in) {
  RFAdvantage r;
  // A zero taxable income or contribution returns all zeros, with the text "(0.0%)".
  if (in.taxableIncome == 0 || in.proposed == 0) return r;
  r.maxDeduction = rfMaxDeduction(in);
  r.deduction = in.proposed > r.maxDeduction ? r.maxDeduction : in.proposed;

  const double income = in.taxableIncome + in.capitalGains;
  const double threshold = taxThreshold(in.age);
  // Income below the threshold shows "0.0%" without brackets and leaves the saving at 0.
  if (income < threshold) {
    r.belowThreshold = true;
    r.percentText = "0.0%";
    return r;
  }
  const IncomeTax without = incomeTax(income, in.age);
  r.taxWithout = without.afterRebatesRaw;
  r.taxed = true;
  r.lastTaxBeforeRebates = without.beforeRebates;

  // Below the threshold after the deduction no tax is left: the saving is the whole tax.
  const double reduced = income - r.deduction;
  if (reduced < threshold) {
    r.taxWith = 0;
  } else {
    const IncomeTax with = incomeTax(reduced, in.age);
    r.taxWith = with.afterRebatesRaw;
    r.lastTaxBeforeRebates = with.beforeRebates;
  }
  r.saving = r.taxWithout - r.taxWith;
  // The percentage and the two portions are of the whole proposed contribution.
  r.percentSaved = tv::roundHalfEven(r.saving / in.proposed * 100 * 10) / 10;
  r.percentText = r.percentSaved == 0 ? "0.0%" : "(" + tv::formatMask(r.percentSaved, "#.0") + "%)";
  r.paidBySars = tv::roundHalfEven(in.proposed * r.percentSaved / 100);
  r.paidByTaxpayer = in.proposed - r.paidBySars;
  return r;
}

}  // namespace calc
