#pragma once

// Writing report rows into the print database "Print.mdb". Plain C++ over platform/db; failures
// are thrown as tv::AppError with the engine's number and a description naming what failed.

#include <string>
#include <vector>

#include "details/persdet/PrintRows.h"

namespace db {
class Database;
}

namespace persdet {

// Overwrites the first row of a one-row table in place (3021 when the table has no row).
void overwriteFirstRow(db::Database& database, const std::string& table, const PrintRow& row);

// Empties the table and adds the rows in order.
void replaceRows(db::Database& database, const std::string& table,
                 const std::vector<PrintRow>& rows);

// The policy reports' two tables: PolsInvests gets the header row, PolsInvestsAmorts the record
// rows; both are emptied first. All of it lands, or none of it.
void writePolicyTables(const std::string& printDbPath, const PrintRow& header,
                       const std::vector<PrintRow>& rows);

// The personal details report's one row of table PersDetails.
void writePersDetailsTable(const std::string& printDbPath, const PrintRow& row);

}  // namespace persdet
