#pragma once

// The builders of the program's database files, each one fixed sequence of the MdbFunction
// routines: the client database from the one schema description, and the additions that later
// versions need in the supplied defaults database.

#include <string>

#include "core/schema/MdbFunction.h"
#include "core/schema/Schema.h"

namespace schema {

// AddTable, then AddField for each field and AddIndex for each index of the description.
void BuildTable(const Table& table);

// Creates the client database at the path, or completes an existing one with the tables,
// fields and indexes it lacks. A file made for the user is built through
// db::Database::createComplete, on its temporary path, so that a build cut short leaves nothing
// at the path the program opens. Leaves the file open in MdbDatabase. The status tells whether
// there was a file to build on; an error while opening an existing file is thrown.
MdbStatus MakeNewDb(const std::string& DataDbPath);

// Adds UpDateDEFAULT, MinIncAllowed, RateofTax2 and SndBracket to the supplied defaults
// database where they are missing. The file is supplied, never made here: a missing file is
// reported (3024) and nothing is created. The file is released when the build ends, since it
// was opened for exclusive use and start-up opens it again at once.
MdbStatus MakeNewDefaultDb(const std::string& DefaultDbPath);

}  // namespace schema
