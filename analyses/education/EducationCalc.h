#pragma once

// The education needs analysis and the unit-trust premium calculation on values. Plain C++, no
// Qt: the windows frmNAEd and frmPremium only move values between the record and these.
//
// NAEdCalc turns the yearly cost in today's money into the cost in the first year of education
// and searches the smallest multiple of 100 whose projection (NAEdProject) pays for the years
// required. PremiumStepSearch finds the smallest whole monthly premium whose projected value
// exceeds a target, over whichever projection it is given (PremProjectUT here).

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "analyses/common/NAProjection.h"

namespace analyses {

// The rates above which a stored rate is brought down; lower ones are used as they are.
inline constexpr double kEdMaxInflation = 30, kEdMaxRate = 50;
// No projection covers more than 51 years, and the box allows 10: a larger stored value is
// brought down to 10.
inline constexpr double kEdMaxFundsForYears = 10;
// The capital search steps in hundreds and tries no capital above this.
inline constexpr double kEdCapitalStep = 100;
inline constexpr double kEdLargestCapital = 999999999999999;
inline constexpr const char* kEdAmountMask = "### ### ###";

// FundsFV: the yearly cost compounded once for each whole year to education, then rounded down.
double edFutureFunds(double fundsPD, double inflation, double yearsToEdu);

struct EdProjection {
  YearTable capital{};   // NAAmortCapital
  YearTable interest{};  // NAAmortInterest
  YearTable required{};  // NAAmortRequired
  int yearsCovered = 0;  // NAYearsCovered
  int lastYear = 0;      // the tables hold years 1 to lastYear; 0: nothing was written
};

// NAEdProject: the years a capital pays the requirement `fundsFV`, rising with inflation, at the
// bank rate. A capital not above the first year's requirement covers no year and writes nothing.
EdProjection NAEdProject(double capital, double fundsFV, double rate, double inflation);

struct NAEdInputs {
  double fundsPD = 0;        // FundsPD
  double inflation = 0;      // InflationEdu
  double yearsToEdu = 0;     // YearsToEdu
  double fundsForYears = 0;  // FundsForYears
  double bankRate = 0;       // BankRate
};

struct NAEdResult {
  double inflation = 0, rate = 0, fundsForYears = 0;  // as used, brought within their maximum
  bool inflationClamped = false, rateClamped = false, fundsForYearsClamped = false;
  double fundsFV = 0;       // FundsFV, numFundsFut
  double capital = 0;       // NANetCapital: the capital found, or 0
  bool searched = false;    // the zero capital fell short, so a capital was searched
  bool found = false;       // ... and one was found within the bound
  std::string answer;       // txtAns
  EdProjection projection;  // of the capital found (of 0 when none was searched or found)
  int runs = 0;             // projections run
};

NAEdResult NAEdCalc(const NAEdInputs& in);

// The answer line for a capital.
std::string edAnswer(double capital);
// The schedule's rows after a projection covering `yearsCovered` years: the years covered and
// the first one that fails, at most 50.
int edScheduleRows(int yearsCovered);

// ---- The unit-trust premium ----

struct UTRates {
  double UTCOM = 0;          // commission off each premium, %
  double UTDiv = 0;          // dividend a year, %
  double UTAMFee = 0;        // management fee a year, %
  double UTAComPortVal = 0;  // trail commission a year, taken monthly, %
};

struct PremiumInputs {
  double emvRequired = 0;  // PremEMVRequired
  int termYears = 0;       // PremTermLength
  double growth = 0;       // PremGrowthRate
  double escalation = 0;   // PremEscalation
};

// A unit-trust fund month by month, the way both premium projections run it: `units` without
// dividends, `withDividends` with them reinvested, `premium` the month's escalated premium.
struct UTFund {
  // The first premium goes in and grows before month 1.
  UTFund(double firstPremium, double growth, const UTRates& rates);
  // Month m, from 1. From month 2 the month's premium goes in (escalated at each new year) and
  // the fees and dividends fall at each year's end; every month the trail commission comes off.
  void month(int m, double escalation);

  double units = 0, withDividends = 0, premium = 0;

 private:
  double growth_ = 0;
  UTRates rates_;
  double trail_ = 0;
};

// The month series are written up to this entry.
inline constexpr int kPremSeriesUpper = 601;

struct UTProjection {
  double totalPaid = 0;     // ProjTotalPaid
  double fundValue = 0;     // UTFundValue
  double fundValueDiv = 0;  // UTFundValueDiv = ProjFundValue = ProjFinalValue
  int lastMonth = 0;        // the series hold months 1 to lastMonth
  std::array<double, kPremSeriesUpper + 1> paid{}, value{}, value2{};
};

// PremProjectUT: the unit-trust projection of a monthly premium. With growth 0 nothing is
// computed (nullopt). `series` false skips the month series (the search needs the value only).
std::optional<UTProjection> PremProjectUT(double premium, const PremiumInputs& in,
                                          const UTRates& rates, bool series = true);

// The inputs Calculate needs: growth, period and maturity value all other than 0.
bool premiumInputsGiven(const PremiumInputs& in);

// The value a premium reaches; the search's one projection.
using PremiumValueOf = std::function<double(double premium)>;

struct PremiumSearchResult {
  std::optional<double> premium;  // nullopt: no premium within the bound exceeds the target
  int runs = 0;
};

// The largest premium the search tries.
inline constexpr double kLargestPremium = 999999999999;

// PremiumStepSearch: the smallest whole premium of at least 1 whose value exceeds `target`.
// Stage 1 steps in 20 000s (found by doubling and halving the number of steps, which gives the
// same premium since the value grows with the premium); stages 2 to 6 step back by the previous
// step and walk in 2 000s, 1 000s, 100s, 10s and 1s.
PremiumSearchResult PremiumStepSearch(double target, const PremiumValueOf& valueOf);

}  // namespace analyses
