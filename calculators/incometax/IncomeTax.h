#pragma once

// The personal income tax on a yearly taxable income: one table of seven bands with the primary
// rebate and the age rebates. The tax years ending February 2025 and February 2026 use the same
// bands and rebates; every window that taxes a yearly income asks this table.

namespace calc {

enum class TaxYear { Feb2025, Feb2026 };

inline constexpr double kPrimaryRebate = 17235;
inline constexpr double kRebateFrom65 = 9444;
inline constexpr double kRebateFrom75 = 12589;

struct TaxBand {
  int number;          // 1 to 7
  double lowerLimit;   // the income above which the band starts (0 for band 1)
  double fixedAmount;  // the tax on the income up to the lower limit
  int ratePercent;     // the marginal rate, whole percent
};

struct IncomeTax {
  TaxBand band;
  double portion;          // the tax on the part above the lower limit
  double beforeRebates;    // fixed amount + portion
  double ageRebate;        // 0, 9 444 or 12 589
  double totalRebate;      // primary rebate + age rebate
  double afterRebatesRaw;  // before rebates - total rebate, not floored
  double payable;          // afterRebatesRaw, never below 0
};

// The band of a yearly income: an income on a band's upper limit belongs to that band; 0 and
// anything below fall in band 1 (lower limit 0).
TaxBand taxBand(double income, TaxYear year = TaxYear::Feb2025);

// The age rebate for an age in whole years: 12 589 from 75, else 9 444 from 65, else 0.
double ageRebate(double age);

// The tax threshold of an age: the lowest whole-rand income whose tax before rebates covers the
// total rebate (95 750 below 65, 148 217 from 65, 165 689 from 75). Below it no tax is payable.
double taxThreshold(double age);

// The tax on a yearly taxable income for a taxpayer of the given age. Double precision, nothing
// rounded.
IncomeTax incomeTax(double income, double age, TaxYear year = TaxYear::Feb2025);

// The program-wide form the investment comparison uses: reads TaxableIncomeIn and Age from the
// current record and writes TaxBeforeRebates, AgeRebate and InvestCompTaxResult (floored at 0).
// An empty age counts as 0.
void InvestCompTax();

}  // namespace calc
