#pragma once

// The bond buster on values: the plain bond's repayment and totals, then the same bond with an
// extra voluntary payment added to every repayment, moved to the whole number of months it then
// takes, with the new repayment, totals and the saving. Uses the shared loan formulas.

#include <cstdint>

namespace calc {

struct BondBusterInput {
  double principal = 0;   // BMBP2
  int16_t months = 0;     // OMBP3
  float ratePercent = 0;  // BMBP4, single precision as the record holds it
  double extra = 0;       // VOLUN as entered
};

struct BondBusterResult {
  double repayment = 0;      // plain
  double totalInterest = 0;  // plain, never below 0
  double totalRepaid = 0;    // plain, never below 0
  int16_t newMonths = 0;
  double newRepayment = 0;
  double newTotalInterest = 0;
  double newTotalRepaid = 0;
  double saving = 0;
  double extra = 0;  // VOLUN after the calculation: the extra payment that fits the new term
  double num4 = 0;   // the working repayment the record keeps in Num4
};

// BBCalc. An extra payment above ten times the plain repayment leaves the extra as entered and
// the right-hand column and the saving at 0. An extra payment of 0 (or one that no whole term up
// to 600 months fits exactly) gives back the cent the month search starts below.
BondBusterResult bondBuster(const BondBusterInput& in);

}  // namespace calc
