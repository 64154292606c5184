#pragma once

// The builders of the program's database files, each one fixed sequence of the MdbFunction
// routines: the client database from the one schema description, and the additions that later
// versions need in the supplied defaults database.

#include <string>
#include <vector>

#include "core/schema/MdbFunction.h"
#include "core/schema/Schema.h"

namespace schema {

// The table with its fields (a missing table made whole in one step), then AddIndex for each
// index of the description.
void BuildTable(const Table& table);

// Builds the tables, in order, into the file at the path (Secure 0), in one transaction. A
// missing file is built whole under a temporary name and renamed into place only when complete
// (db::Database::createComplete), so a build cut short leaves nothing at the path; an existing
// file gains the tables, fields and indexes it lacks. Leaves the file open in MdbDatabase. The
// status tells whether there was a file to build on; an error while opening an existing file is
// thrown.
MdbStatus BuildDb(const std::string& DbPath, const std::vector<const Table*>& tables);

// BuildDb with every table of the client database.
MdbStatus MakeNewDb(const std::string& DataDbPath);

// Adds UpDateDEFAULT, MinIncAllowed, RateofTax2 and SndBracket to the supplied defaults
// database where they are missing. The file is supplied, never made here: a missing file is
// reported (3024) and nothing is created. The file is released when the build ends, since it
// was opened for exclusive use and start-up opens it again at once.
MdbStatus MakeNewDefaultDb(const std::string& DefaultDbPath);

}  // namespace schema
