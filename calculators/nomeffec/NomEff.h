#pragma once

// Interest earned by an amount over a number of months at a nominal yearly rate compounded m
// times a year, and the yearly simple rate that earns it. Plain C++.

namespace calc {

// Quarterly compounding needs whole quarters, half-yearly whole half-years: any other period
// becomes 12 months. The period is rounded to whole months for the test.
double compoundingPeriod(double months, int perYear);

struct NomEffResult {
  double period;         // the period used, after compoundingPeriod
  double interest;       // A (1 + r/m/100)^(m n/12) - A
  double effectiveRate;  // 100 * 12 * (I / n) / A, percent a year
  double intEarned;      // n * (R * A / 100) / 12: the interest again
};

NomEffResult nomEffRates(double amount, double months, double nominalRate, int perYear);

// The report's wording of a compounding; empty for a value it has no wording for.
const char* compoundingText(int perYear);

}  // namespace calc
