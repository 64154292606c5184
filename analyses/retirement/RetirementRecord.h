#pragma once

// The retirement analysis over the current client record: reading its inputs (a Null or a text
// that is not a number counts as 0 and is reported once), the Calculate handler's years to
// retirement, NARACalc and LTLCALC with their results written back. Plain C++, no Qt.

#include <array>

#include "analyses/common/NAProjection.h"
#include "analyses/retirement/RetirementCalc.h"
#include "core/record/ClientRecord.h"

namespace analyses {

// What the retirement window keeps of the calculation for itself.
struct NARAFormValues {
  std::array<double, kIncomeAvailableUpper + 1> IncomeAvailable{};  // annual, by year
  double FVIncomeRequired = 0;
  double NARequiredCapital = 0;
};

// Which routine met a value that is not a number (it counted as 0).
struct RABadValues {
  bool inNARACalc = false;
  bool inLTLCALC = false;
};

// The projection's inputs as the record holds them; `fvIncomeRequired` is the window's.
LTLInputs readLTLInputs(const record::ClientRecord& rec, double fvIncomeRequired, bool& bad);
NARAInputs readNARAInputs(const record::ClientRecord& rec, RABadValues& bad);

// The Calculate handler's first step: YearsToRet = AgeRetiment - CurrAge, at most 50.
void setYearsToRet(record::ClientRecord& rec);

// NARACalc over the record: the policy figures (CalculatePolInv) first; the rates brought within
// their maximum in the record; then NATotalAssets, NATotalLiabilities, NANetCapital, NARATotAss,
// NARATotLib; the projection of the net capital in the tables, NAYearsCovered, IncomeRA,
// RBMonAvaiTotal and the window's IncomeAvailable; FVIncomeRequired and NARequiredCapital in
// `form`.
NARAResult naraCalcRecord(record::ClientRecord& rec, NARAFormValues& form, RABadValues& bad);

// LTLCALC of NANetCapital, stored as naraCalcRecord stores it.
LTLResult ltlcalcRecord(record::ClientRecord& rec, NARAFormValues& form, RABadValues& bad);

}  // namespace analyses
