#pragma once

// Income drawn from a capital in shares or unit trusts by selling units, monthly or once a
// year: a month-by-month projection of at most 600 months with fees, dividends, escalation and
// the tax on the profit in each year's disposals, and the figures its summary, schedule, chart
// and report read from it. Plain C++.

#include <array>
#include <string>

namespace calc {

inline constexpr int kIncSharesMonths = 600;
// IncSharesMonth when every month was recorded (or nothing was projected).
inline constexpr int kIncSharesAllMonths = 601;

inline constexpr const char* kIncomeMonthly = "monthly";
inline constexpr const char* kIncomeAnnually = "annually";

struct IncomeSharesInputs {
  double investAmount = 0;   // InvestAmount, rand
  double growthRate = 0;     // ISGrowthRate, effective % a year; only the tax reads it
  double nominalRate = 0;    // IncSharesNomRate, % a year compounded monthly
  double initialIncome = 0;  // InitPercRequire: a month's amount, or a year's in annual mode
  double escalation = 0;     // AnnIncEsca, % a year
  double taxRate = 0;        // EffTaxRate, %
  std::string mode;          // AnnMonIncShare: "monthly" or "annually"
  double initCom = 0;        // InitCom, % of the capital after the admin fee
  double initAdminFee = 0;   // InitAdminFee, rand
  double annDivBonus = 0;    // AnnDivBonus, % a year
  double annManFee = 0;      // AnnManFee, % a year
  double trailComm = 0;      // IncSharesTrailComm, % a year
};

// Month-indexed results; element 0 stays 0.
struct IncomeSharesResults {
  std::array<double, kIncSharesMonths + 1> capital{};     // IncSharesCapital
  std::array<double, kIncSharesMonths + 1> income{};      // IncSharesIncome
  std::array<double, kIncSharesMonths + 1> escalation{};  // IncSharesEscalation
  std::array<double, kIncSharesMonths + 1> tax{};         // IncSharesTax
  std::array<double, kIncSharesMonths + 2> year{};        // IncSharesYear: m / 12 while recorded
  int month = kIncSharesAllMonths;  // IncSharesMonth: the month the capital ran out, or 601
};

// Runs the projection into `out` (cleared first). False when nothing was projected because the
// investment or the income is 0: the results are only cleared then, and the summary is left as
// it was. An income mode other than the two projects nothing but still counts as a run.
bool IncomeSharesCalc(const IncomeSharesInputs& in, IncomeSharesResults& out);

// The tax at the end of year `year` on the year's draws: what the units sold cost, grown at the
// effective rate since they were bought `year` years earlier, is not profit; the first 30000 of
// the profit is free and 0.33 of the rest is taxed at the effective tax rate. Never below 0.
double incomeSharesYearTax(double draws, int year, double growthRate, double taxRate);

// The income drawn in the year ending at month m: the twelve monthly amounts summed in monthly
// mode, the year's amount otherwise.
double incomeDrawnInYear(const IncomeSharesResults& r, const std::string& mode, int m);

// The seven year ends the summary and the report show: years 1, 2, 3, 5, 10, 15 and 20.
inline constexpr std::array<int, 7> kIncSharesSummaryMonths = {12, 24, 36, 60, 120, 180, 240};

struct IncomeSharesYearRow {
  double year = 0;        // IncSharesYear(m): 0 for a year the projection did not reach
  double capital = 0;     // IncSharesCapital(m)
  double escalation = 0;  // IncSharesEscalation(m)
  double drawn = 0;       // the year's income; 0 once the capital is gone
  double tax = 0;         // IncSharesTax(m); 0 once the capital is gone
};

// Row k (0 to 6) of the summary and the report.
IncomeSharesYearRow incomeSharesSummaryRow(const IncomeSharesResults& r, const std::string& mode,
                                           int k);

// The chart: 20 years of capital, income drawn and tax (index 0 unused), and how many whole
// years the capital paid (20 at most).
struct IncomeSharesGraph {
  std::array<double, 21> capital{};
  std::array<double, 21> drawn{};
  std::array<double, 21> tax{};
  int years = 0;
};
IncomeSharesGraph incomeSharesGraph(const IncomeSharesResults& r, const std::string& mode);

// The schedule's data rows: months 1 to M (or 600) in monthly mode, whole years in annual mode,
// none for another mode. Row i shows month or year i and the values of that month (of month 12i
// in annual mode).
int incomeSharesScheduleRows(const IncomeSharesResults& r, const std::string& mode);
int incomeSharesScheduleMonth(const std::string& mode, int row);

// The three commission statements of the report: the heading and one statement for each rate
// above 0; all empty without commissions or when both rates are 0. Rates print with "." as the
// decimal sign.
std::array<std::string, 3> incomeSharesCommissions(bool include, double initCom, double trailComm);

}  // namespace calc
