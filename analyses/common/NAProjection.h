#pragma once

// The needs-analysis projection: for how many years can a capital pay the income required?
//
// It is split in two so that every needs analysis (death, disability, retirement, education)
// shares the year loop, the stop rule and the limit of 51 years:
//
// - a member of the family works out each year's flows (the annual requirement with the
//   liabilities falling due, the annual income available, the lump sums coming in), none of
//   which depends on the capital;
// - projectCapital runs the capital through those flows year by year and stops at the first year
//   whose requirement is more than the capital, its interest and the income available together.
//
// The capital searches run projectCapital alone, once per trial, on flows worked out once.
// Plain C++ on values, no Qt.

#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace analyses {

// The projection never runs past this year.
inline constexpr int kMaxProjectionYears = 51;
// The projection tables (NAAmortCapital, ...) are indexed 0 to 60, years from 1.
inline constexpr int kTableUpper = 60;
// A window's IncomeAvailable is indexed 0 to 55.
inline constexpr int kIncomeAvailableUpper = 55;

using YearTable = std::array<double, kTableUpper + 1>;

// One year's flows, known before the capital is.
struct YearFlows {
  double required = 0;   // annual income required, liabilities falling due included
  double available = 0;  // annual income available
  double lumpSums = 0;   // capital coming in this year; it earns no interest in this year
};

// Flows of years 1 to 51 (index 0 unused). The lump sums of year 1 are never read: they are
// part of the starting capital.
using FlowSchedule = std::array<YearFlows, kMaxProjectionYears + 1>;

// Capital and interest of the years a run computed.
struct CapitalTables {
  YearTable capital{};
  YearTable interest{};
  int lastYear = 0;  // the tables hold years 1 to lastYear
};

// The year loop. Year 1: the capital is the starting capital and its interest the rate's share
// rounded down to a whole number (the only rounding; year 2 uses the unrounded interest). Year
// y >= 2: capital := capital(y-1) + interest on it + available(y-1) - required(y-1); interest
// on that; then the lump sums of year y. The run stops in the first year y >= 2 whose required
// exceeds capital + interest + available (equality passes) and covers y - 1 years; after year
// 51 it covers 51. Returns the years covered; `tables`, when given, receives the years computed
// (1 to the failing year, or to 51).
int projectCapital(const FlowSchedule& flows, double startCapital, double rate,
                   CapitalTables* tables = nullptr);

// ---- The death and disability member ----

// A row of an itemised income list: monthly amount, escalation in percent a year, first and
// last projection year.
struct IncomeItem {
  double amount = 0;
  double escalation = 0;
  double fromYear = 0;
  double toYear = 0;
};

// A row of an itemised capital or liability list: the amount and the projection year in which
// it comes in or falls due.
struct DatedItem {
  double amount = 0;
  double atYear = 0;
};

// A policy's monthly benefit, escalating once a year, paid up to and including `years` (from
// year 2 onwards; year 1 counts every benefit).
struct BenefitStream {
  double monthly = 0;
  double escalation = 0;
  double years = std::numeric_limits<double>::infinity();
};

struct NAProjectionInputs {
  double netCapital = 0;        // the starting capital
  double income = 0;            // monthly income required in year 1
  double inflation = 0;         // percent a year
  double rate = 0;              // investment rate, percent a year
  double monthlyAvailable = 0;  // monthly income available
  // Set when the list is itemised: it then drives the income of years 2 onwards.
  std::optional<std::vector<IncomeItem>> requiredItems;
  std::optional<std::vector<IncomeItem>> availableItems;
  // The rows of the itemised capital and liability lists, all lists together.
  std::vector<DatedItem> capitalItems;
  std::vector<DatedItem> liabilityItems;
  // Every policy benefit; from year 2 on they pay only when policyIncomeOn.
  std::vector<BenefitStream> policies;
  bool policyIncomeOn = false;
};

// What the member computes before the capital is known.
struct NASchedule {
  FlowSchedule flows{};
  YearTable monthlyRequired{};   // NAMonthlyRequired, years 1 to 51
  double policyIncomeYear1 = 0;  // monthly
};

struct NAProjectionResult {
  YearTable capital{};
  YearTable interest{};
  YearTable required{};
  YearTable monthlyRequired{};
  std::array<double, kIncomeAvailableUpper + 1> incomeAvailable{};
  double policyIncomeYear1 = 0;
  int yearsCovered = 0;
  int lastYear = 0;  // the tables hold years 1 to lastYear
};

NASchedule naSchedule(const NAProjectionInputs& in);
// The projection of `start` capital on a schedule.
NAProjectionResult naProject(const NASchedule& schedule, double start, double rate);
// The whole projection of the inputs' own net capital.
NAProjectionResult NAProjection(const NAProjectionInputs& in);

}  // namespace analyses
