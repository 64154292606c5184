#pragma once

// The education analysis and the premium calculation over the current client record: reading
// their inputs, writing their results back, and the rows of the education report. Plain C++,
// no Qt.

#include <optional>
#include <vector>

#include "analyses/common/PremiumFound.h"
#include "analyses/education/EducationCalc.h"
#include "core/record/ClientRecord.h"
#include "platform/report/PrintDatabase.h"

namespace analyses {

NAEdInputs readNAEdInputs(const record::ClientRecord& rec);

// NAEdCalc over the record: the clamped values back into InflationEdu, BankRate and
// FundsForYears; FundsFV, NANetCapital, NAYearsCovered and the years the projection computed.
NAEdResult naEdCalcRecord(record::ClientRecord& rec);
// NAEdProject of NANetCapital against FundsFV, stored as above.
EdProjection naEdProjectRecord(record::ClientRecord& rec);

// ---- Premium ----

PremiumInputs readPremiumInputs(const record::ClientRecord& rec);
UTRates readUTRates(const record::ClientRecord& rec);
// What the premium calculator reads from the defaults database's MutualFunds when it loads:
// UTCOM and UTDIV, and UTAMFee, which a reset of the record zeroes. Throws tv::AppError.
void loadUTRates(record::ClientRecord& rec);

// PremiumStepSearch over PremProjectUT with the record's values. Missing inputs, or no premium
// within the bound: nothing changes and nullopt. Otherwise PremAnswer, the month series and the
// running values hold the premium found and its projection.
std::optional<double> premiumCalculateRecord(record::ClientRecord& rec);

// Forgets the values PremAnswer was last found for (analyses/common/PremiumFound.h); a reset of
// the record (New File, loading a client) zeroes PremAnswer, which then no longer matches them.
void forgetPremiumFound();

// ---- The report ----

// The NAED row. The premium block is filled only when `includePremium`, the calculator was last
// opened from the education window, its period and maturity value are the analysis's, a growth
// rate above 0 was entered and PremAnswer was found for the four values now held.
report::PrintRow naedRow(const record::ClientRecord& rec, bool includePremium);
// The schedule rows after a projection; one row of year 1 when no year was covered.
std::vector<report::PrintRow> edAmortRows(const record::ClientRecord& rec);

}  // namespace analyses
