#pragma once

// The death and disability analyses over the current client record: which fields each of the
// twins reads, the projection NADeathProject / NADisabilityProject and the calculation
// NADeathCalc / NADisabilityCalc, which read the record, run the calculations on values and
// write their results back. Plain C++, no Qt.

#include <array>
#include <vector>

#include "analyses/common/NACalculation.h"
#include "analyses/common/NAProjection.h"
#include "core/record/ClientRecord.h"

namespace analyses {

// The record fields and lists of one analysis.
struct NATwin {
  NAKind kind;
  const char* income;                      // monthly income required
  const char* inflation;                   // percent a year
  const char* rate;                        // investment rate, percent a year
  const char* period;                      // cover period, years
  const char* monthlyAvailable;            // monthly income available
  std::array<const char*, 5> assets;       // the capital lines, totalled in this order
  std::array<const char*, 5> liabilities;  // the liability lines, totalled in this order
  const char* requiredList;                // itemised lists, by table name
  const char* availableList;
  std::array<const char*, 4> capitalLists;
  std::array<const char*, 5> liabilityLists;
  const char* policyFlag;   // switches the policy incomes of years 2 onwards on
  const char* changedFlag;  // the window's changed flag
};

const NATwin& deathTwin();
const NATwin& disabilityTwin();
const NATwin& twinOf(NAKind kind);

// What each analysis window keeps of the projection for itself.
struct NAFormValues {
  std::array<double, kIncomeAvailableUpper + 1> IncomeAvailable{};  // annual, by year
  double PolicyIncomeYear1 = 0;                                     // monthly
};

// The projection's inputs as the record holds them; the starting capital is NANetCapital.
NAProjectionInputs readProjectionInputs(const record::ClientRecord& rec, const NATwin& twin);

// A year table of the record, entries 0 to kTableUpper, copied for the chart.
std::vector<double> yearTable(const record::ClientRecord& rec, const char* name);

// Writes a projection's year tables 1 to lastYear (later years keep what they held):
// NAAmortCapital, NAAmortInterest, NAAmortRequired, the monthly income required to `monthly`,
// and the window's IncomeAvailable as far as it reaches.
template <class Projection>
void storeYearTables(record::ClientRecord& rec, const Projection& r, record::MemberId monthly,
                     std::array<double, kIncomeAvailableUpper + 1>& incomeAvailable) {
  static const record::MemberId capital = record::memberId("NAAmortCapital");
  static const record::MemberId interest = record::memberId("NAAmortInterest");
  static const record::MemberId required = record::memberId("NAAmortRequired");
  for (int y = 1; y <= r.lastYear; ++y) {
    rec.set(capital, y, r.capital[y]);
    rec.set(interest, y, r.interest[y]);
    rec.set(required, y, r.required[y]);
    rec.set(monthly, y, r.monthlyRequired[y]);
    if (y <= kIncomeAvailableUpper) incomeAvailable[y] = r.incomeAvailable[y];
  }
}

// Writes a projection: NAAmortCapital, NAAmortInterest, NAAmortRequired and NAMonthlyRequired
// for the years it computed (later years keep what they held), NAYearsCovered, and the window's
// IncomeAvailable and PolicyIncomeYear1.
void storeProjection(record::ClientRecord& rec, const NAProjectionResult& result,
                     NAFormValues& form);

// The projection of NANetCapital, stored as storeProjection says.
void NADeathProject(record::ClientRecord& rec, NAFormValues& form);
void NADisabilityProject(record::ClientRecord& rec, NAFormValues& form);
void naProjectRecord(record::ClientRecord& rec, const NATwin& twin, NAFormValues& form);

// Keeps the stored inflation and investment rates within the boxes' ranges; says which changed.
RateClamp clampStoredRates(record::ClientRecord& rec, const NATwin& twin);

// The calculation: refreshes the policy figures (CalculatePolInv), clamps the stored rates,
// sets NATotalAssets, NATotalLiabilities, NANetCapital, NARATotAss and NARATotLib, and leaves the
// projection of the client's own net capital in the tables. Returns what the window shows.
NACalcResult NADeathCalc(record::ClientRecord& rec, NAFormValues& form);
NACalcResult NADisabilityCalc(record::ClientRecord& rec, NAFormValues& form);
NACalcResult naCalcRecord(record::ClientRecord& rec, const NATwin& twin, NAFormValues& form);

// The number of years the graph shows after a projection: the years covered, or, when the funds
// outlast the projection, the cover period (kept to 0 to 50).
int graphYears(const record::ClientRecord& rec, const NATwin& twin);

}  // namespace analyses
