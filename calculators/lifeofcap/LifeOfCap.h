#pragma once

// How many whole years a capital, earning taxed interest, pays a monthly income that escalates
// once a year: a year-by-year projection of at most 50 rows. Plain C++.

#include <array>
#include <string>

namespace calc {

struct LifeOfCapInputs {
  double capital;     // CAPI
  double monthly;     // MINC
  double rate;        // GRTE, % a year
  double tax;         // TXRTE, %
  double escalation;  // EXCLife, % a year
};

constexpr int kLifeOfCapRows = 50;

// The projection rows 1 to count; index 0 is never used. A run overwrites rows 1 to count only.
struct LifeOfCapArrays {
  std::array<double, 482> capital{};
  std::array<double, 482> interest{};
  std::array<double, 482> netChange{};
  std::array<double, 482> required{};
};

struct LifeOfCapRun {
  int count = 0;              // rows; the first year the capital cannot pay in full; 0: not run
  bool reachedLimit = false;  // the capital still paid in year 50
};

// Year 1 is never tested. Stops at the first year whose capital plus interest falls short of the
// income required, or after 50 rows. With no capital, income or rate nothing runs (count 0) and
// the arrays are left alone.
LifeOfCapRun lifeOfCapitalLoop(const LifeOfCapInputs& in, LifeOfCapArrays& rows);

// The answer in years: the full years paid, or 51 when the projection reached its limit (more
// than 50).
double lifeOfCapYears(const LifeOfCapRun& run);

// The report's sentence for an answer in years.
std::string lifeOfCapSentence(double years);

}  // namespace calc
