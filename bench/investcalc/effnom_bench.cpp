/*
 * Times the effective-to-nominal search at 99.99 %, the rate that walks furthest, against the
 * closed form 1200 × ((1 + g / 100)^(1/12) − 1) for the same rate; DoNotOptimize on each input
 * stops either being worked out at compile time.
 */
#include "calculators/effnom/EffNom.h"

#include <benchmark/benchmark.h>

#include <cmath>

// The highest two-decimal rate walks the furthest (about 2 860 steps down).
static void BM_EffNomConversionHighestRate(benchmark::State& state) {
  double rate = 99.99;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rate);
    benchmark::DoNotOptimize(calc::EffNomConversion(rate));
  }
}

static void BM_ClosedFormNominalRate(benchmark::State& state) {
  double g = 99.99;
  for (auto _ : state) {
    benchmark::DoNotOptimize(g);
    benchmark::DoNotOptimize(1200.0 * (std::pow(1.0 + g / 100.0, 1.0 / 12.0) - 1.0));
  }
}

BENCHMARK(BM_EffNomConversionHighestRate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosedFormNominalRate)->Unit(benchmark::kMicrosecond);
