#pragma once

// The living-annuity projections: a lump sum, less the up-front costs, pays a monthly income
// that escalates once a year while the capital grows monthly and pays a dividend, a management
// fee and a trail commission at each year end; from the second year the income is held within
// limits set as a percentage of the capital. At most 50 years (600 months). Plain C++.
//
// The draw-down projection draws in up to two phases, each with its own years, income,
// escalation and growth rate; the single-phase projection has one of each and only a maximum.

#include <array>

namespace calc {

// The program-wide cost settings, kept in the defaults database's LivAnn row.
struct LivAnnCosts {
  double brokerCom = 0;      // BrokerCom: initial up-front commission, % of the lump sum
  double setupCosts = 0;     // SetupCosts: an amount
  double annPortFee = 0;     // AnnPortFee: management fee, % of the capital a year
  double annualDiv = 0;      // AnnualDiv: dividend, % of the capital a year
  double trailComm = 0;      // TrailComm: % of the capital, at the start and each year end
  double maxIncAllowed = 0;  // MaxIncAllowed: most yearly income, % of the capital
  double minIncAllowed = 0;  // MinIncAllowed: least yearly income (draw-down only)
};

constexpr int kLivAnnMaxYears = 50;
constexpr int kLivAnnMonths = 600;

// A projection's results. The yearly tables are indexed by year (1 to years), the month table
// by month (1 to 600); element 0 is never used.
struct LivAnnResults {
  std::array<double, 602> yearCapital{};    // YearCapital: capital at the year end, after charges
  std::array<double, 602> yearIncome{};     // YearIncome: the monthly income of the year
  std::array<double, 602> yearIncChange{};  // YearIncChange: % against the year before, 2 dp
  std::array<double, 602> monthIncome{};    // MonthIncome: the income drawn in each month
  double allocationPct = 0;                 // AllocationPct: invested share of the lump sum, %
  int years = 0;                            // LivAnnYears: whole years projected, 0 to 50
};

// EffNomCalc: the nominal rate, compounded monthly, of an effective growth rate, through the
// one shared conversion. A rate of 0 or less converts to nothing: the nominal rate stays as last
// set, so a phase without a growth rate of its own goes on at the rate before it.
void effNomCalc(double effectiveRate, double& nomGrowthRate);

struct DDLivAnnPhase {
  double fromYear = 0;  // FromYear0/1
  double toYear = 0;    // ToYear0/1
  double initDraw = 0;  // LAInitDraw0/1: monthly income
  double esc = 0;       // Esc0/1: % a year
  double growRate = 0;  // GRLA0/1: effective % a year
};

struct DDLivAnnInputs {
  double lsAmt = 0;  // LsAmt
  DDLivAnnPhase phase[2];
};

// DDLivAnnProject. With no lump sum, first-phase growth rate or first-phase income the results
// are cleared, allocationPct and nomGrowthRate keep their values and the result is false. Each
// phase's growth rate is converted once; nomGrowthRate leaves holding the rate of the last
// month grown.
bool DDLivAnnProject(const DDLivAnnInputs& in, const LivAnnCosts& costs, double& nomGrowthRate,
                     LivAnnResults& out);

// The monthly loop of DDLivAnnProject on nominal rates already worked out, one a phase; gives
// the phase (0 or 1) of the last month grown.
int DDLivAnnLoop(const DDLivAnnInputs& in, const LivAnnCosts& costs, const double (&nominal)[2],
                 LivAnnResults& out);

struct LivAnnInputs {
  double lsAmt = 0;  // LsAmt
  double grla = 0;   // GRLA: effective % a year
  double midP = 0;   // MidP: initial monthly income
  double esc = 0;    // Esc: % a year
};

// LivAnnProject: the single-phase projection, limited by maxIncAllowed only. With no lump sum,
// growth rate or income the results are cleared and the result is false.
bool LivAnnProject(const LivAnnInputs& in, const LivAnnCosts& costs, double& nomGrowthRate,
                   LivAnnResults& out);

// The initial-income limits on a lump sum: a monthly income of maxIncAllowed (or
// minIncAllowed) % of it a year.
double monthlyIncomeLimit(double percent, double lsAmt);

}  // namespace calc
