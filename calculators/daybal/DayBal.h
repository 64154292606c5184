#pragma once

// Simple interest on a capital between two dates, on a year of 365 days. Plain C++.

namespace calc {

// capital x rate / 100 x days / 365, worked left to right in double precision. The capital and
// the interest keep every digit their boxes show (up to 9 whole digits and cents for the capital).
double dayBalInterest(double capital, double ratePercent, int days);

}  // namespace calc
