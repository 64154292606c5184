#pragma once

// The retirement needs analysis on values: LTLCALC, the year-by-year life of a capital from the
// retirement age, and NARACalc, the income required at retirement, the totals, the two answer
// lines and the search for the capital excess or the additional cover required. Plain C++, no
// Qt; the window frmNARA and the record functions only move values in and out.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analyses/common/NACalculation.h"
#include "analyses/common/NAProjection.h"

namespace analyses {

// The search walks in steps of 100 000, then of 10 000, and never tries a larger capital than
// this.
inline constexpr double kCoarseStep = 100000;
inline constexpr double kFineStep = 10000;
inline constexpr double kLargestTrialCapital = 999999999999999;
// An excess up to this much is not worth a line.
inline constexpr double kRetirementExcessWorthShowing = 100000;
// The rates above which a stored rate is brought down; lower ones are used as they are.
inline constexpr double kRetirementMaxInflation = 30, kRetirementMaxRate = 50;

// A row of the itemised future-income or income-required list, by age.
struct RAIncomeRow {
  double amount = 0;
  double escalation = 0;  // percent a year
  double fromAge = 0;
  double toAge = 0;
};

// A sum of capital coming in, or an expense falling due, at an age.
struct RAAtAge {
  double amount = 0;
  double age = 0;
};

// A policy's monthly pension from the retirement age and its escalation in percent a year.
struct RAPension {
  double monthly = 0;
  double escalation = 0;
};

struct LTLInputs {
  double fvIncomeRequired = 0;  // FVIncomeRequired: monthly, at the retirement date
  double inflation = 0;         // InflationRA
  double rate = 0;              // BankInvestRate
  double ageRetirement = 0;     // AgeRetiment
  double currAge = 0;           // CurrAge
  double policyPension = 0;     // RBMonAvaiTotal as the policy calculation left it
  std::vector<RAPension> pensions;
  std::vector<RAAtAge> lumpSums;  // the policies' lump sums after the retirement age
  // Set when the list is itemised.
  std::optional<std::vector<RAIncomeRow>> futureIncome;    // RNAFutureMonInc
  std::optional<std::vector<RAIncomeRow>> incomeRequired;  // RNAMonIncReq
  std::optional<std::vector<RAAtAge>> otherExpenses;       // RNAOtherExp
};

// Everything of the projection that does not depend on the capital, years 1 to 51.
struct RASchedule {
  FlowSchedule flows{};  // annual required and available, lump sums
  // NARAMonthlyRequired as the following year leaves it: an itemised first row that starts in
  // year y replaces entry y - 1.
  YearTable monthlyRequired{};
  YearTable monthlyRequiredSet{};  // each entry as its own year set it
  YearTable incomeRA{};            // the itemised future monthly income of each year
  double policyPension = 0;        // RBMonAvaiTotal rounded to whole rand
};

RASchedule raSchedule(const LTLInputs& in);

// The year loop of the retirement projection. It differs from the shared one (projectCapital)
// in one point: a lump sum coming in at an age earns interest in that year already. Returns the
// years covered (1 to 51); `tables` gets the years computed.
int projectRetirementCapital(const FlowSchedule& flows, double startCapital, double rate,
                             CapitalTables* tables = nullptr);

struct LTLResult {
  YearTable capital{};                                              // NAAmortCapital
  YearTable interest{};                                             // NAAmortInterest
  YearTable required{};                                             // NAAmortRequired
  YearTable monthlyRequired{};                                      // NARAMonthlyRequired
  std::array<double, kIncomeAvailableUpper + 1> incomeAvailable{};  // the window's, annual
  int yearsCovered = 0;                                             // NAYearsCovered
  int lastYear = 0;          // the tables hold years 1 to lastYear
  double incomeRA = 0;       // IncomeRA: the last year's itemised future monthly income
  double policyPension = 0;  // RBMonAvaiTotal rounded
  // The window's year-1 figures: numMonIncAvail, Label1(4) and numMonShortFall.
  double monthlyAvailable = 0;
  MonthlyLabel monthlyLabel = MonthlyLabel::Unchanged;
  double monthlyDifference = 0;
};

LTLResult raProject(const RASchedule& schedule, const LTLInputs& in, double startCapital);
// The whole projection of a starting capital.
LTLResult LTLCALC(const LTLInputs& in, double startCapital);

// ---- The search ----

struct RASearchResult {
  double capital = 0;        // NARequiredCapital; 0 when none was found
  bool shortBranch = false;  // the net capital did not last the cover period
  bool tooLarge = false;     // the short branch reached the largest trial capital
  int runs = 0;              // projections run
};

// The years a trial capital covers: one projection.
using RAYearsOf = std::function<int(double capital)>;

// From the net capital `net`, which covers `years` years, against the cover period `period`.
// Enough (years >= period): the trials go down by 100 000 until one falls short (then up by
// 10 000 from it until one lasts: that capital) or goes below 0 (none). Short: the trials go up
// by 100 000 until one lasts, then up by 10 000 from the one before it until one lasts. The
// years covered never fall as the capital rises, so the first trial of each walk that stops it
// is found by doubling the number of steps and then halving the interval.
RASearchResult searchRetirementCapital(double net, int years, double period,
                                       const RAYearsOf& yearsOf);

struct NARAInputs {
  LTLInputs projection;  // its fvIncomeRequired is worked out here
  double incomePD = 0;
  double yearsToRet = 0;
  double coverYears = 0;                // as stored
  std::array<double, 5> assets{};       // AnsLAss1 .. AnsLAss5
  std::array<double, 5> liabilities{};  // AnsLLib1 .. AnsLLib5
};

struct NARAResult {
  double inflation = 0, rate = 0;  // the rates used, brought within their maximum
  bool inflationClamped = false, rateClamped = false;
  double fvIncomeRequired = 0;  // FVIncomeRequired, numIncReqFV
  double totalAssets = 0;       // NATotalAssets, NARATotAss, numTOTASS
  double totalLiabilities = 0;  // NATotalLiabilities, NARATotLib, numTOTLIAB
  double netCapital = 0;        // NANetCapital
  double netWorth = 0;          // numNETCAP: without its sign
  bool shortfall = false;       // Label1(54) shows
  std::string answer1;          // txtAns1
  std::string answer2;          // txtAns2
  LTLResult own;                // the projection of the net capital
  RASearchResult search;        // its capital is NARequiredCapital
};

NARAResult NARACalc(const NARAInputs& in);

// Rows of the schedule grid after a projection that covered `yearsCovered` years.
int raScheduleRows(int yearsCovered, double coverYears);
// The count the graph is given (it draws one point more).
int raGraphCount(int yearsCovered, double coverYears);

}  // namespace analyses
