#pragma once

// The real rate of return: the yearly nominal rate, compounded monthly, at which a lump sum plus
// four monthly investments less four monthly incomes, each escalating yearly, grows to the
// proceeds over a number of months. The rate is found by a search in whole percent, then in
// steps of 0.001, the trial rate held in single precision. Plain C++.

#include <array>

namespace calc {

// The answer box's range: no search tries a rate above it.
inline constexpr double kHighestRealRate = 999.999;
// Fine steps tried after the coarse search before giving up.
inline constexpr int kMostFineSteps = 1100;

struct RealRateInputs {
  double lumpSum = 0;                     // RRRNEWIntLumpInv
  std::array<double, 4> investments{};    // RegMpay1..4, a month in the first year
  std::array<double, 4> investmentEsc{};  // PayEsc1..4, % a year
  std::array<double, 4> incomes{};        // RegMinc1..4
  std::array<double, 4> incomeEsc{};      // IncEsc1..4
  double periodMonths = 0;                // RRRNEWPeriod
  double proceeds = 0;                    // RRRNEWMaturityVal
};

struct RealRateResult {
  bool nothingInvested = false;  // no lump sum and no investment: 0 without a search; the
                                 // totals invested and drawn were not worked out
  bool clearAnnualEscalation = false;
  double totalInvested = 0;
  double totalDrawn = 0;
  double netPaidIn = 0;    // lump sum + investments - incomes, without interest
  double totalReturn = 0;  // (proceeds + drawn) - (lump sum + invested)
  bool found = false;      // a rate within the range brings the value up to the proceeds
  float rate = 0;          // the answer when found, else 0
  long evaluations = 0;    // grown values worked out by the searches
};

// The month count: the period rounded to a whole number, halves to the even neighbour.
int realRateMonths(double periodMonths);

// The value the inputs reach at the end of the period at the yearly rate r: the month's flows
// fall at its start, then a month's interest on the whole balance.
double realRateGrow(const RealRateInputs& in, float rate);

RealRateResult realRate(const RealRateInputs& in);

}  // namespace calc
