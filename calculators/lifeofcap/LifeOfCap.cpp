/*
 * Projects a capital year by year into the four arrays, then turns the run into a number of years
 * and a sentence. Each row's capital changes by the previous year's after-tax interest less the
 * previous year's required income.
 */
#include "calculators/lifeofcap/LifeOfCap.h"

#include <cmath>

namespace calc {

LifeOfCapRun lifeOfCapitalLoop(const LifeOfCapInputs& in, LifeOfCapArrays& a) {
  LifeOfCapRun run;
  if (in.capital == 0 || in.monthly == 0 || in.rate == 0) return run;
  a.capital[1] = in.capital;
  run.count = 1;
  a.interest[1] = in.rate * a.capital[1] / 100;
  a.interest[1] = (100 - in.tax) * a.interest[1] / 100;
  a.required[1] = in.monthly * 12;
  for (;;) {
    const int n = run.count + 1;
    run.count = n;
    if (n > kLifeOfCapRows) {
      run.count = kLifeOfCapRows;
      run.reachedLimit = true;
      return run;
    }
    a.required[n] = in.escalation * a.required[n - 1] / 100 + a.required[n - 1];
    a.netChange[n] = a.interest[n - 1] - a.required[n - 1];
    a.capital[n] = a.capital[n - 1] + a.netChange[n];
    a.interest[n] = in.rate * a.capital[n] / 100;
    a.interest[n] = (100 - in.tax) * a.interest[n] / 100;
    if (a.capital[n] + a.interest[n] < a.required[n]) return run;
  }
}

double lifeOfCapYears(const LifeOfCapRun& run) {
  // A count of 5 means year 5 fell short first, so 4 years; a count of 0 gives 0. The limit gives
  // 51, which lifeOfCapSentence words as more than 50.
  if (run.reachedLimit) return kLifeOfCapRows + 1;
  const double years = run.count - 1;
  return years < 1 ? 0 : years;
}

std::string lifeOfCapSentence(double years) {
  if (years > kLifeOfCapRows) return "Will provide required income for more than 50 years.";
  return "Will provide required income for " + std::to_string(std::lround(years)) + " years.";
}

}  // namespace calc
