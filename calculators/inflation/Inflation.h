#pragma once

// The inflation calculation: what a cost today will cost after a number of whole years at a
// yearly inflation rate, and what the amount will still buy then. Plain C++.

namespace calc {

struct InflationResult {
  double futureCost;
  double buyingPower;
};

// Steps the two amounts year by year, in double precision and in this order:
//   future := future * rate / 100 + future
//   power  := power - power * rate / (100 + rate)
// A period of 0 or less leaves both at the present cost. The rate is a percentage a year and
// may be negative; the window's range (-5 to 40) keeps 100 + rate away from 0.
InflationResult inflation(double presentCost, int periodYears, double ratePercent);

}  // namespace calc
