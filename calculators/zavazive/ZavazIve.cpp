#include "calculators/zavazive/ZavazIve.h"

namespace calc {

ZavazIveValues zavazIve(double income, double age, TaxYear year) {
  const IncomeTax t = incomeTax(income, age, year);
  ZavazIveValues v;
  v.bandBase = t.band.fixedAmount;
  v.bandRate = t.band.ratePercent;
  v.portion = t.portion;
  v.beforeRebates = t.beforeRebates;
  v.totalTax = t.beforeRebates;
  v.totalRebate = t.totalRebate;
  v.commitment = t.payable;
  // An income without tax divides by nothing: its averages are the band's rate and 0.
  if (t.beforeRebates > 0) {
    v.averageBefore = t.beforeRebates / income * 100;
    v.averageAfter = t.afterRebatesRaw / income * 100;
    if (v.averageAfter < 0) v.averageAfter = 0;
  } else {
    v.averageBefore = v.bandRate;
  }
  return v;
}

}  // namespace calc
