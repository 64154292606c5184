/*
 * Builds the report rows the annuity windows print. ddLivAnnPrintRow and livAnnPrintRow both start
 * with addHead's name, single-phase inputs and allocation, then append capital and income pairs
 * for chosen years through addYears. livAnnAmortRows gives one row a year for the schedule report.
 * A year past results.years prints as 0, whatever the tables hold there.
 */
#include "calculators/livann/LivAnnPrint.h"

#include <cstdint>

namespace calc {

namespace {

using tv::Variant;

// The capital and income of a year for the T fields; 0 for a year the projection did not reach.
double reached(const LivAnnResults& r, const std::array<double, 602>& table, int year) {
  // results.years bounds the tables: asking for year 20 with years = 12 gives 0.
  return year <= r.years ? table[year] : 0.0;
}

void addYears(report::PrintRow& row, const LivAnnResults& r, std::initializer_list<int> years,
              bool withYear20) {
  // Fields are numbered by position in the list, not by year: with {1, 5, 10, 15}, year 5's
  // capital goes to T12 and its income to T22.
  int i = 1;
  for (int year : years) {
    const std::string suffix = std::to_string(i++);
    row.push_back({"T1" + suffix, Variant(reached(r, r.yearCapital, year))});
    row.push_back({"T2" + suffix, Variant(reached(r, r.yearIncome, year))});
  }
  // Year 20 has its own names, TY20 for the capital and TY21 for the income, outside the T
  // numbering; only the draw-down row asks for it.
  if (withYear20) {
    row.push_back({"TY20", Variant(reached(r, r.yearCapital, 20))});
    row.push_back({"TY21", Variant(reached(r, r.yearIncome, 20))});
  }
}

void addHead(report::PrintRow& row, const LivAnnRowInputs& in, const LivAnnResults& r) {
  row.push_back({"Name", Variant(in.name)});
  row.push_back({"LSAmt", Variant(in.single.lsAmt)});
  row.push_back({"GRLA", Variant(in.single.grla)});
  row.push_back({"MidP", Variant(in.single.midP)});
  row.push_back({"ESC", Variant(in.single.esc)});
  row.push_back({"Ans", Variant(r.allocationPct)});
}

}  // namespace

report::PrintRow ddLivAnnPrintRow(const LivAnnRowInputs& row, const DDLivAnnInputs& in,
                                  const LivAnnResults& results) {
  report::PrintRow out;
  addHead(out, row, results);
  const DDLivAnnPhase& a = in.phase[0];
  const DDLivAnnPhase& b = in.phase[1];
  out.push_back({"FromYear0", Variant(a.fromYear)});
  out.push_back({"FromYear1", Variant(b.fromYear)});
  out.push_back({"ToYear0", Variant(a.toYear)});
  out.push_back({"ToYear1", Variant(b.toYear)});
  out.push_back({"LAInitDraw0", Variant(a.initDraw)});
  out.push_back({"LAInitDraw1", Variant(b.initDraw)});
  out.push_back({"Esc0", Variant(a.esc)});
  out.push_back({"Esc1", Variant(b.esc)});
  out.push_back({"GRLA0", Variant(a.growRate)});
  out.push_back({"GRLA1", Variant(b.growRate)});
  addYears(out, results, {1, 5, 10, 15}, true);
  return out;
}

report::PrintRow livAnnPrintRow(const LivAnnRowInputs& row, const LivAnnResults& results) {
  report::PrintRow out;
  addHead(out, row, results);
  addYears(out, results, {1, 5, 10, 15}, false);
  return out;
}

std::vector<report::PrintRow> livAnnAmortRows(const LivAnnResults& results, int rows) {
  std::vector<report::PrintRow> out;
  for (int y = 1; y <= rows; ++y) {
    const bool inside = y <= results.years;
    // Year goes in as a 16-bit integer; the monthly income sits under Interest and its change
    // under Required.
    out.push_back({{"Year", Variant(static_cast<int16_t>(y))},
                   {"Capital", Variant(inside ? results.yearCapital[y] : 0.0)},
                   {"Interest", Variant(inside ? results.yearIncome[y] : 0.0)},
                   {"Required", Variant(inside ? results.yearIncChange[y] : 0.0)}});
  }
  return out;
}

}  // namespace calc
