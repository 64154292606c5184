#pragma once

// The database work of the start-up, in its order: the client database is created when it is
// missing and brought to the current schema version, the client record is reset, the supplied
// defaults database is brought up to date with three of its defaults repaired, and the product
// defaults are loaded into the record. Plain C++; every failure that ends the start-up is
// thrown as tv::AppError with its number and a description naming the file.

#include <string>

#include "core/record/ClientRecord.h"

namespace shell {

// The client database's current schema version.
inline constexpr int kCurrentDataDbVersion = 13;

// Sets DataDbPath, DefaultDbPath and PrintDbPath of the record. The program never creates
// "Default.Mdb" or "Print.mdb": a missing one is reported (3024) naming it, and a "Default.Mdb"
// that is not a defaults database is refused naming it before anything in it is changed.
void setDatabasePaths(record::ClientRecord& rec, const std::string& programDir,
                      const std::string& dataDbPath);
void requireSuppliedFiles(const record::ClientRecord& rec);

// Creates the client database when it is missing and upgrades one below the current version.
// A new file is built whole under a temporary name and put in place when complete; a file
// holding nothing (no table, or only the engine's empty bookkeeping) was left by a creation that
// stopped and is built again. A file that is not a client database is refused naming it, read
// but unchanged. A DataSetup table without its row (a creation that was cut short) counts as
// version 1.
// Sets DataDbVersion to the version read before any upgrade.
void prepareClientDatabase(record::ClientRecord& rec);

// Brings the defaults database up to date: its added fields, UpDateDEFAULT raised to 2,
// MinIncAllowed 0 made 2.5, RateofTax2 0 made 25 with SndBracket 30000000; reads
// EstateDutyRebate into the record.
void prepareDefaultsDatabase(record::ClientRecord& rec);

// The 24 MutualFunds fields, read in this order into the members of the same names.
extern const char* const kProductDefaultFields[24];
void loadProductDefaults(record::ClientRecord& rec);

}  // namespace shell
