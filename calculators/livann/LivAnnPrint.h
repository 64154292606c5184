#pragma once

// What the annuity windows print: the one row of the print table LivAnn and the year rows of
// Amort. Plain C++, no Qt.

#include <string>
#include <vector>

#include "calculators/livann/LivAnn.h"
#include "platform/report/PrintDatabase.h"

namespace calc {

// The client's name and the single-phase inputs as the record holds them; the draw-down row
// carries them too (its lump sum is the same LsAmt).
struct LivAnnRowInputs {
  std::string name;  // the client's Name
  LivAnnInputs single;
};

// The draw-down annuity's row: the name, the single-phase inputs as they are, the allocation,
// both phases and the capital and income of years 1, 5, 10, 15 and 20 (0 for a year not
// reached).
report::PrintRow ddLivAnnPrintRow(const LivAnnRowInputs& row, const DDLivAnnInputs& in,
                                  const LivAnnResults& results);

// The single-phase row: the name, the inputs, the allocation and the capital and income of
// years 1, 5, 10 and 15 (0 for a year not reached).
report::PrintRow livAnnPrintRow(const LivAnnRowInputs& row, const LivAnnResults& results);

// Amort rows for years 1 to `rows`: year, capital, monthly income and its change; a year beyond
// the projection holds 0 in all but its year.
std::vector<report::PrintRow> livAnnAmortRows(const LivAnnResults& results, int rows);

}  // namespace calc
