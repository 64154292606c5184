/*
 * Times InvestProjection and EMVProjection on the same fixed inputs, once per investment type:
 * each benchmark's argument, 0 to 3, picks an entry of kTypes both for longestTerm's TYPEINVEST
 * and for the run's label. The output struct is reused across iterations, and reading a result
 * field through DoNotOptimize keeps the call from being dropped.
 */
#include <benchmark/benchmark.h>

#include "core/projection/Projection.h"

namespace {

const char* const kTypes[] = {"E", "R", "U", "B"};

projection::ProjectionInputs longestTerm(int type) {
  projection::ProjectionInputs in;
  in.TYPEINVEST = kTypes[type];
  in.LUMPSUM = 100000;
  in.ANNUALPAYMENT = 5000;
  in.REGULARPAYMENT = 1000;
  in.TERM = 480;
  in.GROWTHRATE = 12;
  in.PAYMENTESCALATION = 10;
  in.ESPremCom = in.RSPremCom = in.UTCOM = 5;
  in.EAPremCom = in.RAPremCom = 3;
  in.EIAF = in.RIAF = 100;
  in.EAMFee = in.RAMFee = in.UTAMFee = 1;
  in.ETaxRate = 30;
  in.EAComPortVal = in.RAComPortVal = in.UTAComPortVal = 0.5;
  in.UTDiv = 2;
  in.LumpSumPort = 33.333;
  in.AllocationPer = 100;
  in.AnnuityPer = 10;
  return in;
}

void BM_InvestProjection(benchmark::State& state) {
  const auto in = longestTerm(static_cast<int>(state.range(0)));
  projection::ProjectionResults out;
  for (auto _ : state) {
    projection::InvestProjection(in, out);
    benchmark::DoNotOptimize(out.ProjFinalValue);
  }
  state.SetLabel(kTypes[state.range(0)]);
}

void BM_EMVProjection(benchmark::State& state) {
  const auto in = longestTerm(static_cast<int>(state.range(0)));
  projection::ProjectionResults out;
  for (auto _ : state) {
    projection::EMVProjection(in, out);
    benchmark::DoNotOptimize(out.ProjFundValue);
  }
  state.SetLabel(kTypes[state.range(0)]);
}

}  // namespace

// DenseRange(0, 3) registers the arguments 0, 1, 2 and 3, one per entry of kTypes; a wider range
// would index past the array.
BENCHMARK(BM_InvestProjection)->DenseRange(0, 3);
BENCHMARK(BM_EMVProjection)->DenseRange(0, 3);
