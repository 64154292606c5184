/*
 * Turns an amount, a period in months, a nominal yearly percentage and a number of compoundings a
 * year into the interest for the period and the yearly simple rate that earns it.
 * compoundingPeriod first settles which period is used.
 */
#include "calculators/nomeffec/NomEff.h"

#include <cmath>

namespace calc {

// The test uses the rounded months but returns them unrounded. For example, 5.6 months half-yearly
// tests as 6 and stays 5.6, and 7 months quarterly becomes 12.
double compoundingPeriod(double months, int perYear) {
  const long whole = std::lround(months);
  if (perYear == 2 && whole % 6 != 0) return 12;
  if (perYear == 4 && whole % 3 != 0) return 12;
  return months;
}

// Both the period and the amount are divisors, so they must be nonzero; NomEffCalc checks this.
// Example: 1000 over 12 months at 12 % monthly gives interest 126.83, an effective rate of 12.68 %
// and intEarned 126.83 again.
NomEffResult nomEffRates(double amount, double months, double nominalRate, int perYear) {
  NomEffResult r{};
  r.period = compoundingPeriod(months, perYear);
  const double n = r.period;
  const double m = perYear;
  r.interest = amount * std::pow(1 + nominalRate / m / 100, m * (n / 12)) - amount;
  r.effectiveRate = 100 * (12 * (r.interest / n)) / amount;
  r.intEarned = n * (r.effectiveRate * amount / 100) / 12;
  return r;
}

// The empty default lets printRoutine leave the wording out of the report.
const char* compoundingText(int perYear) {
  switch (perYear) {
    case 12:
      return "monthly.";
    case 365:
      return "daily.";
    case 24:
      return "bi-monthly.";
    case 4:
      return "3-monthly.";
    case 2:
      return "Semi-Annually.";
    default:
      return "";
  }
}

}  // namespace calc
