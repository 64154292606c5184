// The premium finder's three searches at the largest target, longest term and smallest growth,
// against one run of each of its three projections at the same inputs: the finder may take at
// most 100 times as long ("ratio" counter; the run fails above it).

#include <benchmark/benchmark.h>

#include <chrono>

#include "quotes/PremiumFinder.h"

namespace {

using Clock = std::chrono::steady_clock;

quotes::RateSet shipped() {
  quotes::RateSet r{};
  const std::pair<const char*, double> rates[] = {
      {"EAPremCom", 3},      {"EIAF", 100},    {"EAMFee", 1}, {"ETaxRate", 30},
      {"EAComPortVal", 0.5}, {"RAPremCom", 3}, {"RIAF", 100}, {"RAMFee", 1},
      {"RAComPortVal", 0.5}, {"UTCOM", 5},     {"UTDiv", 2},  {"UTAMFee", 1},
      {"UTAComPortVal", 0.5}};
  for (auto [name, v] : rates)
    for (int i = 0; i < quotes::kRateCount; ++i)
      if (std::string_view(quotes::kRateFields[i]) == name) r[i] = v;
  return r;
}

const quotes::FinderInputs kLargest{999999999999, 600, 0.001, 0};

void BM_PremiumFinderCalcAgainstOneProjectionEach(benchmark::State& state) {
  const quotes::RateSet rates = shipped();
  double finder = 0, projections = 0;
  int runs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    const auto a = quotes::PremiumFinderCalc(kLargest, rates);
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(quotes::KQPremProjectEndow(1750000000, kLargest, rates));
    benchmark::DoNotOptimize(quotes::KQPremProjectRA(1750000000, kLargest, rates));
    benchmark::DoNotOptimize(quotes::KQPremProjectUT(1750000000, kLargest, rates));
    auto t2 = Clock::now();
    finder += std::chrono::duration<double>(t1 - t0).count();
    projections += std::chrono::duration<double>(t2 - t1).count();
    runs = a.runs;
  }
  const double ratio = finder / projections;
  state.counters["ratio"] = ratio;
  state.counters["runs"] = runs;
  if (ratio > 100) state.SkipWithError("the finder takes more than 100 projections' time");
}

}  // namespace

BENCHMARK(BM_PremiumFinderCalcAgainstOneProjectionEach);
