// The retirement calculation at the largest inputs its boxes allow (12 x 999 999 a month, 30 %
// inflation, no return, retirement at 99 in 50 years, cover 50), with three itemised lists of 50
// rows, against one projection of the same inputs. The search ends at its largest trial capital
// after some 70 projections; the walk in steps of 100 000 would take billions. Compare the two
// times in one run (the target: NARACalc at most 150 times one LTLCALC); `runs` counts the
// search's projections.

#include <benchmark/benchmark.h>

#include "analyses/retirement/RetirementCalc.h"

namespace {

analyses::NARAInputs largest() {
  analyses::NARAInputs in;
  in.incomePD = 999999;
  in.yearsToRet = 50;
  in.coverYears = 50;
  analyses::LTLInputs& p = in.projection;
  p.inflation = 30;
  p.rate = 0;
  p.currAge = 49;
  p.ageRetirement = 99;
  std::vector<analyses::RAIncomeRow> incomes, required;
  std::vector<analyses::RAAtAge> expenses;
  for (int i = 0; i < 50; ++i) {
    const double age = 99 + i;
    incomes.push_back({1000.0 + i, 5, age, age + 10});
    required.push_back({999999, 10, age, age + 1});
    expenses.push_back({50000.0 * i, age});
  }
  p.futureIncome = incomes;
  p.incomeRequired = required;
  p.otherExpenses = expenses;
  return in;
}

void BM_LTLCALC(benchmark::State& state) {
  const analyses::NARAInputs in = largest();
  analyses::LTLInputs p = in.projection;
  p.fvIncomeRequired = analyses::NARACalc(in).fvIncomeRequired;
  for (auto _ : state) {
    const analyses::LTLResult r = analyses::LTLCALC(p, 0);
    benchmark::DoNotOptimize(r.yearsCovered);
  }
}

void BM_NARACalc(benchmark::State& state) {
  const analyses::NARAInputs in = largest();
  int runs = 0;
  bool tooLarge = false;
  for (auto _ : state) {
    const analyses::NARAResult r = analyses::NARACalc(in);
    runs = r.search.runs;
    tooLarge = r.search.tooLarge;
    benchmark::DoNotOptimize(r.search.capital);
  }
  state.counters["runs"] = runs;
  state.counters["tooLarge"] = tooLarge;
}

}  // namespace

BENCHMARK(BM_LTLCALC);
BENCHMARK(BM_NARACalc);
