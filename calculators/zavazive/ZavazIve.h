#pragma once

// The ZavazIve figures of one yearly taxable income for a taxpayer of one age: the band's base
// tax, rate and portion, the rebates, what is left to pay and the two average rates.

#include "calculators/incometax/IncomeTax.h"

namespace calc {

struct ZavazIveValues {
  double bandBase = 0;       // the tax up to the band's lower bound
  double bandRate = 0;       // the marginal rate, percent
  double portion = 0;        // the tax on the part above the lower bound
  double beforeRebates = 0;  // bandBase + portion
  double totalTax = 0;
  double totalRebate = 0;    // primary rebate + age rebate
  double commitment = 0;     // totalTax - totalRebate, never below 0
  double averageBefore = 0;  // percent; the band rate when there is no tax
  double averageAfter = 0;   // percent, never below 0
};

ZavazIveValues zavazIve(double income, double age, TaxYear year);

}  // namespace calc
