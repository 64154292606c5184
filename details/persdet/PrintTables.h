#pragma once

// Writing the personal details and policy report rows into the print database "Print.mdb",
// through report::PrintDatabase: each report's writes land together or not at all, and a failure
// is a tv::AppError naming the print database and the table.

#include <string>
#include <vector>

#include "details/persdet/PrintRows.h"

namespace persdet {

// The policy reports' two tables: PolsInvests gets the header row, PolsInvestsAmorts the record
// rows; both are emptied first. All of it lands, or none of it.
void writePolicyTables(const std::string& printDbPath, const PrintRow& header,
                       const std::vector<PrintRow>& rows);

// The personal details report's one row of table PersDetails, overwritten in place (3021 when
// the table has no row).
void writePersDetailsTable(const std::string& printDbPath, const PrintRow& row);

}  // namespace persdet
