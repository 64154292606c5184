// The education capital search at the largest inputs its boxes allow (999 999 a year, 30 %
// inflation, 25 years to education, 10 years of funds, no interest) against one projection, and
// the premium search for 999 999 999 999 over 50 years at a growth of 0.001 % against one
// projection of a premium. Compare the times in one run (the targets: each search at most 100
// times its one projection); `runs` counts the search's projections.

#include <benchmark/benchmark.h>

#include "analyses/education/EducationCalc.h"

namespace {

const analyses::NAEdInputs kLargest{999999, 30, 25, 10, 0};

void BM_NAEdProject(benchmark::State& state) {
  const double fv =
      analyses::edFutureFunds(kLargest.fundsPD, kLargest.inflation, kLargest.yearsToEdu);
  const double capital = analyses::NAEdCalc(kLargest).capital;
  for (auto _ : state) {
    const auto p = analyses::NAEdProject(capital, fv, kLargest.bankRate, kLargest.inflation);
    benchmark::DoNotOptimize(p.yearsCovered);
  }
}

void BM_NAEdCalc(benchmark::State& state) {
  int runs = 0;
  for (auto _ : state) {
    const auto r = analyses::NAEdCalc(kLargest);
    runs = r.runs;
    benchmark::DoNotOptimize(r.capital);
  }
  state.counters["runs"] = runs;
}

const analyses::PremiumInputs kPremium{999999999999, 50, 0.001, 0};
const analyses::UTRates kRates{5, 2, 1, 0.5};

void BM_PremProjectUT(benchmark::State& state) {
  for (auto _ : state) {
    const auto p = analyses::PremProjectUT(1750000000, kPremium, kRates, false);
    benchmark::DoNotOptimize(p->fundValueDiv);
  }
}

void BM_PremiumStepSearch(benchmark::State& state) {
  int runs = 0;
  for (auto _ : state) {
    const auto r = analyses::PremiumStepSearch(kPremium.emvRequired, [](double premium) {
      return analyses::PremProjectUT(premium, kPremium, kRates, false)->fundValueDiv;
    });
    runs = r.runs;
    benchmark::DoNotOptimize(r.premium);
  }
  state.counters["runs"] = runs;
}

}  // namespace

BENCHMARK(BM_NAEdProject);
BENCHMARK(BM_NAEdCalc);
BENCHMARK(BM_PremProjectUT);
BENCHMARK(BM_PremiumStepSearch);
