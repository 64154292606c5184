#include "calculators/livann/LivAnn.h"

#include <cmath>

#include "calculators/effnom/EffNom.h"

namespace calc {

namespace {

// Two decimals, halves to the even neighbour.
double round2(double value) {
  return std::nearbyint(value * 100.0) / 100.0;
}

// The change of a monthly income in %, rounded; an income of 0 before gives no change.
double incomeChange(double before, double after) {
  return before == 0 ? 0.0 : round2(100.0 * (after - before) / before);
}

void clear(LivAnnResults& out) {
  out.yearCapital.fill(0);
  out.yearIncome.fill(0);
  out.yearIncChange.fill(0);
  out.years = 0;
}

// The up-front costs: sets the allocation and returns the opening capital, from which the trail
// commission has been taken once already.
double openingCapital(double lsAmt, const LivAnnCosts& costs, LivAnnResults& out) {
  const double invested = lsAmt - lsAmt * costs.brokerCom / 100.0 - costs.setupCosts;
  out.allocationPct = invested / lsAmt * 100.0;
  return invested - invested * costs.trailComm / 100.0;
}

// The charges of a year end, in their order.
double yearEndCharges(double capital, const LivAnnCosts& costs) {
  capital += capital * costs.annualDiv / 100.0;
  capital -= capital * costs.annPortFee / 100.0;
  capital -= capital * costs.trailComm / 100.0;
  return capital;
}

}  // namespace

void effNomCalc(double effectiveRate, double& nomGrowthRate) {
  if (effectiveRate > 0) nomGrowthRate = EffNomConversion(effectiveRate);
}

double monthlyIncomeLimit(double percent, double lsAmt) {
  return percent / 100.0 * lsAmt / 12.0;
}

int DDLivAnnLoop(const DDLivAnnInputs& in, const LivAnnCosts& costs, const double (&nominal)[2],
                 LivAnnResults& out) {
  clear(out);
  const DDLivAnnPhase& first = in.phase[0];
  const DDLivAnnPhase& second = in.phase[1];
  double capital = openingCapital(in.lsAmt, costs, out);
  int phase = 0;
  bool secondStarted = false;  // a second-phase year has had its own initial income
  double income = first.initDraw;
  for (int k = 1; k <= kLivAnnMonths; ++k) {
    out.monthIncome[k] = income;
    capital -= income;
    const bool yearEnd = k % 12 == 0;
    const int y = k / 12;
    // The phase of the next year; the last month of a year already grows at its rate.
    if (yearEnd) {
      if (y >= first.fromYear && y < first.toYear)
        phase = 0;
      else if (y >= second.fromYear - 1)
        phase = 1;
    }
    capital += capital * nominal[phase] / 1200.0;
    if (yearEnd) {
      capital = yearEndCharges(capital, costs);
      out.yearCapital[y] = capital;
      out.yearIncome[y] = income;
      out.years = y;
    }
    const double nextYear = (k + 1) / 12.0;
    if (nextYear > first.toYear && (second.toYear <= 0 || nextYear > second.toYear)) break;
    if (!yearEnd || k == kLivAnnMonths) continue;

    const double before = out.yearIncome[y];
    double next;
    if (phase == 0) {
      next = before + before * first.esc / 100.0;
    } else if (!secondStarted) {
      next = second.initDraw;
      secondStarted = true;
    } else {
      next = before + before * second.esc / 100.0;
    }
    if (12.0 * next > capital) break;  // the capital cannot pay the next year
    if (12.0 * next > capital * costs.maxIncAllowed / 100.0)
      next = capital * costs.maxIncAllowed / 1200.0;
    else if (12.0 * next < capital * costs.minIncAllowed / 100.0)
      next = capital * costs.minIncAllowed / 1200.0;
    out.yearIncChange[y + 1] = incomeChange(before, next);
    income = next;
  }
  return phase;
}

bool DDLivAnnProject(const DDLivAnnInputs& in, const LivAnnCosts& costs, double& nomGrowthRate,
                     LivAnnResults& out) {
  if (in.lsAmt == 0 || in.phase[0].growRate == 0 || in.phase[0].initDraw == 0) {
    clear(out);
    return false;
  }
  // Each phase's rate once a run. A second phase without a rate of its own grows at the first
  // phase's, which is always converted by then: year 1 is a first-phase year.
  double nominal[2];
  effNomCalc(in.phase[0].growRate, nomGrowthRate);
  nominal[0] = nomGrowthRate;
  nominal[1] = nominal[0];
  // The same rate converts to the same rate: one search serves both phases then.
  if (in.phase[1].growRate != in.phase[0].growRate) effNomCalc(in.phase[1].growRate, nominal[1]);
  // The rate of the last month grown, as a conversion each month would have left it.
  nomGrowthRate = nominal[DDLivAnnLoop(in, costs, nominal, out)];
  return true;
}

bool LivAnnProject(const LivAnnInputs& in, const LivAnnCosts& costs, double& nomGrowthRate,
                   LivAnnResults& out) {
  clear(out);
  if (in.lsAmt == 0 || in.grla == 0 || in.midP == 0) return false;
  effNomCalc(in.grla, nomGrowthRate);
  const double nominal = nomGrowthRate;
  double capital = openingCapital(in.lsAmt, costs, out);
  double income = in.midP;
  for (int k = 1; k <= kLivAnnMonths; ++k) {
    out.monthIncome[k] = income;
    capital -= income;
    capital += capital * (nominal / 1200.0);
    if (k % 12 != 0) continue;
    const int y = k / 12;
    capital = yearEndCharges(capital, costs);
    out.yearCapital[y] = capital;
    out.yearIncome[y] = income;
    out.years = y;
    if (k == kLivAnnMonths) break;
    double next = income + in.esc / 100.0 * income;
    if (12.0 * next > capital) break;  // the capital cannot pay the next year
    if (12.0 * next > capital * costs.maxIncAllowed / 100.0)
      next = capital * costs.maxIncAllowed / 1200.0;
    out.yearIncChange[y + 1] = incomeChange(income, next);
    income = next;
  }
  return true;
}

}  // namespace calc
