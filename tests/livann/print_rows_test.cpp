/*
 * Checks the print row and the amortisation rows built from a living annuity projection. byName
 * turns a row of named fields into a map so each field can be looked up by name, and longRun
 * supplies a twenty-year result whose capital is 1000 times the year and whose income is 10 times
 * the year. The test compares the draw-down and single-phase rows built from the same inputs, then
 * cuts the projection to twelve years to show that later years print as zero.
 */
#include <gtest/gtest.h>

#include <map>

#include "calculators/livann/LivAnnPrint.h"

namespace {

// A field name met twice keeps only its last value, so a row with duplicate names shows just one
// of them.
std::map<std::string, tv::Variant> byName(const report::PrintRow& row) {
  std::map<std::string, tv::Variant> out;
  for (const auto& f : row) out[f.name] = f.value;
  return out;
}

calc::LivAnnResults longRun() {
  calc::LivAnnResults r;
  r.years = 20;
  r.allocationPct = 99.95;
  for (int y = 1; y <= 20; ++y) {
    r.yearCapital[y] = 1000.0 * y;
    r.yearIncome[y] = 10.0 * y;
    // Year 1 has no earlier income to change against, so its change is 0.
    r.yearIncChange[y] = y == 1 ? 0 : 5;
  }
  return r;
}

// The T fields take years 1, 5, 10, 15 (and 20 for the draw-down row), capital then income.
TEST(LivAnnPrintRows, YearsOfTheRowFields) {
  const calc::LivAnnRowInputs head{"Mr A Client", {1000000, 10, 5000, 5}};
  calc::DDLivAnnInputs in;
  in.lsAmt = 1000000;
  in.phase[0] = {1, 10, 5000, 5, 12};
  in.phase[1] = {11, 20, 6000, 3, 8};
  const auto dd = byName(calc::ddLivAnnPrintRow(head, in, longRun()));
  const auto single = byName(calc::livAnnPrintRow(head, longRun()));
  // Each name's second digit is the year's place among 1, 5, 10 and 15; year 5, for example, gives
  // capital 1000 × 5 = 5000 in T12 and income 10 × 5 = 50 in T22.
  const std::pair<const char*, double> years[] = {{"T11", 1000},  {"T21", 10},    {"T12", 5000},
                                                  {"T22", 50},    {"T13", 10000}, {"T23", 100},
                                                  {"T14", 15000}, {"T24", 150}};
  for (const auto& [name, value] : years) {
    EXPECT_EQ(dd.at(name).toDouble(), value) << name;
    EXPECT_EQ(single.at(name).toDouble(), value) << name;
  }
  EXPECT_EQ(dd.at("TY20").toDouble(), 20000);
  EXPECT_EQ(dd.at("TY21").toDouble(), 200);
  EXPECT_EQ(dd.at("FromYear1").toDouble(), 11);
  EXPECT_EQ(dd.at("GRLA1").toDouble(), 8);
  // GRLA comes from the head's single-phase inputs (10), not from either phase, while GRLA1 takes
  // the second phase's growth of 8.
  EXPECT_EQ(dd.at("GRLA").toDouble(), 10);
  for (const auto* row : {&dd, &single}) {
    EXPECT_EQ(row->at("Name").toText(), "Mr A Client");
    EXPECT_EQ(row->at("Ans").toDouble(), 99.95);
    EXPECT_EQ(row->at("MidP").toDouble(), 5000);
  }
  // The single-phase row leaves the draw-down's own fields alone.
  for (const char* absent : {"TY20", "TY21", "FromYear0", "GRLA0"})
    EXPECT_EQ(single.count(absent), 0u) << absent;

  // A year beyond the projection prints 0, even where an earlier run left a value.
  calc::LivAnnResults shorter = longRun();
  shorter.years = 12;
  const auto cut = byName(calc::ddLivAnnPrintRow(head, in, shorter));
  EXPECT_EQ(cut.at("T13").toDouble(), 10000);
  for (const char* beyond : {"T14", "T24", "TY20", "TY21"})
    EXPECT_EQ(cut.at(beyond).toDouble(), 0) << beyond;
  // The rows run to the asked count of 50 even though only 12 years were projected.
  const auto rows = calc::livAnnAmortRows(shorter, 50);
  ASSERT_EQ(rows.size(), 50u);
  // Index 11 is year 12, whose capital is 1000 × 12.
  EXPECT_EQ(rows[11][1].value.toDouble(), 12000);
  // Index 12 is year 13, one past the projection: its year column still counts on while its
  // capital, income and change are 0.
  EXPECT_EQ(rows[12][0].value.toDouble(), 13);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(rows[12][i].value.toDouble(), 0) << rows[12][i].name;
}

}  // namespace
