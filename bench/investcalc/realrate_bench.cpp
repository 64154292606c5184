// The real-rate search at its longest: 600 months, all eight streams escalating, and incomes
// that outweigh what is paid in so that no rate reaches the proceeds: the whole-percent search
// runs to 999 and the fine search to 999.999. Beside it a 60-month case that finds its rate.
// The target: the long case under 50 ms; `evaluations` counts the grown values worked out (at
// most 3 100).

#include <benchmark/benchmark.h>

#include "calculators/realrate/RealRate.h"

namespace {

calc::RealRateInputs unreachable() {
  calc::RealRateInputs in;
  in.lumpSum = 10000;  // less than the first month's incomes take out
  in.investments = {500, 400, 300, 200};
  in.investmentEsc = {10, 8, 6, 4};
  in.incomes = {5000, 4000, 3000, 2000};
  in.incomeEsc = {10, 8, 6, 4};
  in.periodMonths = 600;
  in.proceeds = 1000000;
  return in;
}

calc::RealRateInputs sixtyMonths() {
  calc::RealRateInputs in;
  in.investments[0] = 1000;
  in.investmentEsc[0] = 10;
  in.periodMonths = 60;
  in.proceeds = 80000;
  return in;
}

void run(benchmark::State& state, const calc::RealRateInputs& in) {
  long evaluations = 0;
  bool found = false;
  for (auto _ : state) {
    const calc::RealRateResult r = calc::realRate(in);
    evaluations = r.evaluations;
    found = r.found;
    benchmark::DoNotOptimize(r.rate);
  }
  state.counters["evaluations"] = static_cast<double>(evaluations);
  state.counters["found"] = found ? 1 : 0;
}

void BM_RRRNewCalc600MonthsNoRate(benchmark::State& state) {
  run(state, unreachable());
}

void BM_RRRNewCalc60Months(benchmark::State& state) {
  run(state, sixtyMonths());
}

}  // namespace

BENCHMARK(BM_RRRNewCalc60Months)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RRRNewCalc600MonthsNoRate)->Unit(benchmark::kMillisecond);
