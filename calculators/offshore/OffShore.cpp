/*
 * Compounds one amount yearly on two sides, cutting each year's interest by that side's
 * whole-percent tax before it is added. It then shrinks the offshore result by the currency change
 * once a year and cuts all four values to whole units.
 */
#include "calculators/offshore/OffShore.h"

#include <cmath>

namespace calc {

OffShoreResult offShore(const OffShoreInputs& in) {
  double offshore = in.amount;
  double local = in.amount;
  const int offshoreKeep = 100 - in.offshoreTax;
  const int localKeep = 100 - in.localTax;
  // Example: 1000 at 10 % with 20 % tax gives 1080 after year 1 and 1166.40 after year 2. A 5 %
  // change then gives 1052.68, shown as 1052. Zero years leaves both sides at the amount.
  for (int year = 1; year <= in.years; ++year) {
    double growth = offshore * in.offshoreRate / 100;
    growth = offshoreKeep * growth / 100;
    offshore = offshore + growth;
    growth = local * in.localRate / 100;
    growth = localKeep * growth / 100;
    local = local + growth;
  }
  double real = offshore;
  for (int year = 1; year <= in.years; ++year) real = real - real * in.currencyChange / 100;
  OffShoreResult r;
  r.offshore = std::floor(offshore);
  r.local = std::floor(local);
  r.localReal = r.local;
  r.offshoreReal = std::floor(real);
  return r;
}

}  // namespace calc
