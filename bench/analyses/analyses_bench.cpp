// The death analysis's calculation at the largest inputs its boxes allow, against one
// projection of the same inputs. The calculation's capital search must stay within 100
// projections (about 62 are needed); the walk in steps of 10 000 would take some two billion.
// Compare the two times in one run; `runs` counts the search's projections.

#include <benchmark/benchmark.h>

#include "analyses/common/NACalculation.h"
#include "analyses/common/NAProjection.h"

namespace {

analyses::NACalcInputs largest() {
  analyses::NACalcInputs in;
  in.kind = analyses::NAKind::Death;
  in.projection.income = 999999;
  in.projection.inflation = 30;
  in.projection.rate = 0;
  in.period = 50;
  in.liabilities = {99999999, 99999999, 99999999, 99999999, 99999999};
  in.projection.netCapital = -5 * 99999999.0;
  return in;
}

void BM_NADeathCalc(benchmark::State& state) {
  const analyses::NACalcInputs in = largest();
  int runs = 0;
  for (auto _ : state) {
    const analyses::NACalcResult r = analyses::naCalculate(in);
    runs = r.searchRuns;
    benchmark::DoNotOptimize(r.capitalFound);
  }
  state.counters["runs"] = runs;
}

void BM_NAProjection(benchmark::State& state) {
  const analyses::NACalcInputs in = largest();
  for (auto _ : state) {
    const analyses::NAProjectionResult r = analyses::NAProjection(in.projection);
    benchmark::DoNotOptimize(r.yearsCovered);
  }
}

}  // namespace

BENCHMARK(BM_NAProjection);
BENCHMARK(BM_NADeathCalc);
