#include <benchmark/benchmark.h>

#include "calculators/effnom/EffNom.h"
#include "calculators/livann/LivAnn.h"

// The largest draw-down projection: 50 years, both phases at the highest growth rate the boxes
// take, whose conversion is the longest search. Compare the whole projection with its monthly
// loop fed nominal rates worked out beforehand: the conversions should add little (at most half
// again), since each phase's rate is converted once a run.
namespace {

calc::DDLivAnnInputs largest() {
  calc::DDLivAnnInputs in;
  in.lsAmt = 99999999;
  in.phase[0] = {1, 25, 1000, 5, 99.999};
  in.phase[1] = {26, 50, 1000, 5, 99.999};
  return in;
}

constexpr calc::LivAnnCosts kCosts{0, 500, 0.5, 1, 1, 17.5, 2.5};

void BM_DDLivAnnProjectLargest(benchmark::State& state) {
  const calc::DDLivAnnInputs in = largest();
  calc::LivAnnResults out;
  double nominal = 0;
  for (auto _ : state) {
    calc::DDLivAnnProject(in, kCosts, nominal, out);
    benchmark::DoNotOptimize(out.yearCapital.data());
    benchmark::ClobberMemory();
  }
  state.counters["years"] = out.years;
}

void BM_DDLivAnnLoopOnGivenRates(benchmark::State& state) {
  const calc::DDLivAnnInputs in = largest();
  const double rate = calc::EffNomConversion(99.999);
  const double nominal[2] = {rate, rate};
  calc::LivAnnResults out;
  for (auto _ : state) {
    calc::DDLivAnnLoop(in, kCosts, nominal, out);
    benchmark::DoNotOptimize(out.yearCapital.data());
    benchmark::ClobberMemory();
  }
  state.counters["years"] = out.years;
}

}  // namespace

BENCHMARK(BM_DDLivAnnProjectLargest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DDLivAnnLoopOnGivenRates)->Unit(benchmark::kMicrosecond);
