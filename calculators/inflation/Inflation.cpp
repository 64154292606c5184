/*
 * Steps the future cost and the buying power forward one whole year per loop pass.
 */
#include "calculators/inflation/Inflation.h"

namespace calc {

InflationResult inflation(double presentCost, int periodYears, double ratePercent) {
  InflationResult r{presentCost, presentCost};
  const double rate = ratePercent;
  for (int year = 1; year <= periodYears; ++year) {
    r.futureCost = r.futureCost * rate / 100 + r.futureCost;
    // Dividing by 100 + rate undoes a year's growth, so 100 at 10% buys 90.909 after one year.
    r.buyingPower = r.buyingPower - r.buyingPower * rate / (100 + rate);
  }
  return r;
}

}  // namespace calc
