#pragma once

// The death and disability needs-analysis calculation on values: the totals, the monthly income
// picture, the projection of the client's own net capital, the two answer lines and the capital
// search behind the second one. Plain C++, no Qt; the windows only show what it returns.

#include <array>
#include <string>

#include "analyses/common/NAProjection.h"

namespace analyses {

enum class NAKind { Death, Disability };

// The boxes' ranges, which the calculation applies to stored rates as well: a stored file may
// hold any rate, and below these no capital need last.
inline constexpr double kMinInflation = -5, kMaxInflation = 30;
inline constexpr double kMinInvestRate = 0, kMaxInvestRate = 50;
// The longest cover period the searches and answer lines work with.
inline constexpr int kMaxCoverPeriod = 50;
// An excess up to this much is not worth a line.
inline constexpr double kExcessWorthShowing = 50000;

struct RateClamp {
  double inflation = 0;
  double rate = 0;
  bool inflationChanged = false;
  bool rateChanged = false;
};
RateClamp clampRates(double inflation, double rate);

// The stored cover period as the searches use it: kept to 0 to 50 (a file changed outside the
// program may hold any number). The stored field itself is left as it is.
double searchPeriod(double storedPeriod);
// The same, rounded to a whole number, as the answer line and the graph's count use it.
int coverPeriod(double storedPeriod);

struct NACalcInputs {
  NAKind kind = NAKind::Death;
  // The projection's inputs; its netCapital is ignored, the calculation makes it from the lines.
  NAProjectionInputs projection;
  std::array<double, 5> assets{};       // the five capital lines, in the record's order
  std::array<double, 5> liabilities{};  // the five liability lines, in the record's order
  double period = 0;                    // the cover period as stored
};

enum class MonthlyLabel {
  Unchanged,  // the difference is 0: the label keeps its caption
  Shortfall,  // "Monthly shortfall"
  Excess,     // "Monthly excess"
};

struct NACalcResult {
  double inflation = 0, rate = 0;  // the rates the calculation used, clamped
  double totalAssets = 0;
  double totalLiabilities = 0;
  double netCapital = 0;

  double policyTotal = 0;       // the policies' monthly benefits in year 1
  double monthlyAvailable = 0;  // numMonIncAvail
  double monthlyRequired = 0;   // numIncReqFV
  MonthlyLabel monthlyLabel = MonthlyLabel::Unchanged;
  double monthlyDifference = 0;  // numMonShortFall: the difference without its sign

  double netWorth = 0;     // numNetCap: the net capital without its sign
  bool shortfall = false;  // the net capital is negative

  std::string answer1;  // txtAns1
  std::string answer2;  // txtAns2

  // The projection of the client's own net capital.
  NAProjectionResult own;
  int searchRuns = 0;  // projections the capital search ran
  double capitalFound = 0;
};

NACalcResult naCalculate(const NACalcInputs& in);

}  // namespace analyses
