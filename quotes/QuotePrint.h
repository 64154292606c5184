#pragma once

// The quotation report on values: the InvestmentPro row, the month rows of Amort and the title
// and template, by investment type and the two print options. Plain C++, no Qt.

#include <string>
#include <vector>

#include "core/record/ClientRecord.h"
#include "platform/report/PrintDatabase.h"

namespace quotes {

inline constexpr const char* kGeneralStatement =
    "All commissions and loadings, where applicable, were taken into account in the calculations "
    "used to determine the Estimated Maturity Value shown.";
inline constexpr const char* kHeadingStatement = "The following commissions are payable\u2026";

// The InvestmentPro fields a print of the record's quotation writes.
report::PrintRow investmentProRow(const record::ClientRecord& rec, bool includeCommissions);
// Amort: one row a month, 1 to TERM, from the month series.
std::vector<report::PrintRow> quoteAmortRows(const record::ClientRecord& rec);

struct QuoteTemplate {
  std::string title, file;
};
QuoteTemplate quoteTemplate(const std::string& type, bool withSchedule);

}  // namespace quotes
