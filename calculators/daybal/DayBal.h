#pragma once

// Simple interest on a capital between two dates, on a year of 365 days. Plain C++.

namespace calc {

// capital x rate / 100 x days / 365, from the two single-precision fields, worked left to right
// in double precision and kept in single precision as the window keeps it.
float dayBalInterest(float capital, float ratePercent, int days);

}  // namespace calc
