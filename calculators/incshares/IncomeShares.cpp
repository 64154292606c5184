#include "calculators/incshares/IncomeShares.h"

#include <cmath>

#include "core/value/NumberText.h"

namespace calc {

namespace {

// Rounds to `decimals` decimals, halves to the even neighbour.
double roundTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(value * scale) / scale;
}

bool yearEnd(int m) {
  return m % 12 == 0;
}
bool firstMonthOfLaterYear(int m) {
  return m > 12 && m % 12 == 1;
}

// The management fee and a twelfth of the trail rate, charged at the start of every year after
// the first.
double chargeYearlyFees(double capital, const IncomeSharesInputs& in) {
  capital -= roundTo(capital * in.annManFee / 100, 4);
  capital -= roundTo(in.trailComm / 1200, 6) * capital;
  return capital;
}

}  // namespace

double incomeSharesYearTax(double draws, int year, double growthRate, double taxRate) {
  double cost = draws;
  const double growth = roundTo(100 + growthRate, 4);
  for (int i = 0; i < year; ++i) cost = roundTo(cost * 100 / growth, 4);
  const double profit = draws - cost;
  const double tax = roundTo(taxRate / 100 * ((profit - 30000) * 0.33), 4);
  return tax < 0 ? 0 : tax;
}

bool IncomeSharesCalc(const IncomeSharesInputs& in, IncomeSharesResults& out) {
  out = IncomeSharesResults{};
  if (in.investAmount == 0 || in.initialIncome == 0) return false;

  double capital = in.investAmount - in.initAdminFee;
  capital -= capital * in.initCom / 100;
  // The whole yearly trail rate is charged at the start.
  capital -= roundTo(in.trailComm / 100, 6) * capital;

  const bool monthly = in.mode == kIncomeMonthly;
  if (!monthly && in.mode != kIncomeAnnually) return true;

  const double growth = roundTo(in.nominalRate / 1200, 6);
  const double escalation = roundTo(in.escalation / 100, 4);
  const auto escalate = [&](double amount) {
    return in.escalation > 0 ? amount + escalation * amount : in.initialIncome;
  };
  double amount = 0;  // the month's amount, or the year's in annual mode
  double draws = 0;   // the year's draws
  double tax = 0;     // the tax of the last year end

  for (int m = 1; m <= kIncSharesMonths; ++m) {
    const int year = (m + 11) / 12;
    if (m == 1) {
      if (monthly) amount = in.initialIncome;
      draws = 0;
      tax = 0;
    } else if (firstMonthOfLaterYear(m)) {
      capital = chargeYearlyFees(capital, in);
      if (monthly) {
        draws = 0;
        tax = 0;
      }
    }
    if (monthly) {
      // The first month of a later year still draws last year's amount; the new amount is the
      // one recorded for it.
      capital -= amount;
      capital += growth * capital;
      if (firstMonthOfLaterYear(m)) amount = escalate(amount);
      draws += amount;
      if (yearEnd(m)) {
        capital += roundTo(capital * in.annDivBonus / 100, 4);
        tax = incomeSharesYearTax(draws, year, in.growthRate, in.taxRate);
      }
    } else {
      // The year's income is drawn at its end, before that month's growth and the dividend.
      if (yearEnd(m)) {
        amount = year == 1 ? in.initialIncome : escalate(amount);
        capital -= amount;
        if (year > 1) tax = 0;
      }
      capital += growth * capital;
      if (yearEnd(m)) {
        capital += roundTo(capital * in.annDivBonus / 100, 4);
        draws = amount;
        tax = incomeSharesYearTax(draws, year, in.growthRate, in.taxRate);
      }
    }

    out.year[m] = m / 12.0;
    if (amount > capital) {
      // The capital can no longer pay the income: the month is recorded as zeros.
      out.month = m;
      return true;
    }
    out.capital[m] = capital;
    out.income[m] = amount;
    if (!monthly && yearEnd(m) && m >= 24)
      out.escalation[m] = (out.income[m] - out.income[m - 12]) / (out.income[m - 12] / 100);
    out.tax[m] = tax;
  }
  return true;
}

double incomeDrawnInYear(const IncomeSharesResults& r, const std::string& mode, int m) {
  if (mode != kIncomeMonthly) return r.income[m];
  double sum = 0;
  for (int i = m - 11; i <= m; ++i) sum += r.income[i];
  return sum;
}

IncomeSharesYearRow incomeSharesSummaryRow(const IncomeSharesResults& r, const std::string& mode,
                                           int k) {
  const int m = kIncSharesSummaryMonths[k];
  IncomeSharesYearRow row;
  row.year = r.year[m];
  row.capital = r.capital[m];
  if (row.capital > 0) {
    row.escalation = r.escalation[m];
    row.drawn = incomeDrawnInYear(r, mode, m);
    row.tax = r.tax[m];
  }
  return row;
}

IncomeSharesGraph incomeSharesGraph(const IncomeSharesResults& r, const std::string& mode) {
  IncomeSharesGraph g;
  g.years = r.month > 240 ? 20 : static_cast<int>(std::floor(r.year[r.month]));
  for (int y = 1; y <= 20; ++y) {
    g.capital[y] = r.capital[12 * y];
    g.drawn[y] = incomeDrawnInYear(r, mode, 12 * y);
    g.tax[y] = r.tax[12 * y];
  }
  return g;
}

int incomeSharesScheduleRows(const IncomeSharesResults& r, const std::string& mode) {
  const bool all = r.month == kIncSharesAllMonths;
  if (mode == kIncomeMonthly) return all ? kIncSharesMonths : r.month;
  if (mode == kIncomeAnnually)
    return all ? kIncSharesMonths / 12 : static_cast<int>(std::floor(r.year[r.month]));
  return 0;
}

int incomeSharesScheduleMonth(const std::string& mode, int row) {
  return mode == kIncomeMonthly ? row : 12 * row;
}

std::array<std::string, 3> incomeSharesCommissions(bool include, double initCom, double trailComm) {
  std::array<std::string, 3> s;
  if (!include) return s;
  if (initCom > 0)
    s[1] = "A commission amount equal to " + tv::numberText(initCom) +
           "% of the initial capital amount invested is payable.";
  if (trailComm > 0)
    s[2] = "Trail commission of 1/12th of " + tv::numberText(trailComm) +
           "% of the capital will be paid monthly.";
  // The heading stands only above a statement.
  if (!s[1].empty() || !s[2].empty()) s[0] = "The following commissions are payable\u2026";
  return s;
}

}  // namespace calc
