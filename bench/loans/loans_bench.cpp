// The two loan searches against one repayment formula, in the same run: the term search on the
// largest loan the window takes and the rate search whose target 100 % a year cannot reach
// should each cost at most 1 000 repayments, as should the bond buster on the largest bond.

#include <benchmark/benchmark.h>

#include "calculators/bondbuster/BondBuster.h"
#include "calculators/loanformulas/LoanFormulas.h"

namespace {

void BM_OneRepayment(benchmark::State& state) {
  double principal = 100000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(principal);
    benchmark::DoNotOptimize(calc::loanRepayment(principal, 240, 12));
  }
}
BENCHMARK(BM_OneRepayment);

void BM_TermOfTheLargestLoan(benchmark::State& state) {
  double principal = 99999999.99;
  for (auto _ : state) {
    benchmark::DoNotOptimize(principal);
    benchmark::DoNotOptimize(calc::loanTerm(principal, 30, 9999999.99 - 0.01));
  }
}
BENCHMARK(BM_TermOfTheLargestLoan);

void BM_RateBeyondTheLimit(benchmark::State& state) {
  double principal = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(principal);
    benchmark::DoNotOptimize(calc::loanRate(principal, 12, 9999999.99));
  }
}
BENCHMARK(BM_RateBeyondTheLimit);

// A rate found through all four stages, for comparison.
void BM_RateOfAnOrdinaryLoan(benchmark::State& state) {
  double principal = 100000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(principal);
    benchmark::DoNotOptimize(calc::loanRate(principal, 240, 5000));
  }
}
BENCHMARK(BM_RateOfAnOrdinaryLoan);

// The bond buster whose first month already overshoots: at most 1 000 repayments.
void BM_BondBusterOfTheLargestBond(benchmark::State& state) {
  calc::BondBusterInput in;
  in.principal = 99999999.99;
  in.months = 2;
  in.ratePercent = 50;
  in.extra = 25000000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    benchmark::DoNotOptimize(calc::bondBuster(in));
  }
}
BENCHMARK(BM_BondBusterOfTheLargestBond);

}  // namespace
