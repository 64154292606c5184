#pragma once

// Loading a stored client file into the client record: the client's Data and PersDetails rows,
// the itemised lists whose flag is 1 and the policy list. What is read where, and how each
// stored value becomes a record value, follows the schema description and the record's member
// mapping; no field names are kept here.
//
// A load either replaces the record as a whole or leaves it exactly as it was: it reads into a
// reset copy and makes that copy current only when every table could be read. A single field
// that is empty, missing or out of range for its member keeps the member's reset value and the
// load goes on.

#include <optional>
#include <string>

#include "core/record/ClientRecord.h"
#include "platform/db/Database.h"

namespace clientfile {

// Why a load did not happen.
struct LoadFailure {
  std::string table;  // the table that could not be read; "" for the database or the reset
  int errorNumber = 0;
  std::string description;
};

// Reads client `clientNumber` from the open client database into `rec`, which the caller has
// just reset. Returns a failure when a table cannot be opened or searched, or when the client
// has no Data row; `rec` is then partly filled and is to be dropped.
std::optional<LoadFailure> ReadClientFile(db::Database& database, double clientNumber,
                                          record::ClientRecord& rec);

// The whole load of client `clientNumber` from the client database at the record's DataDbPath:
// a copy of `current` is reset (ResetClientVariables) and filled; on success it replaces
// `current` with DataChanged 0, ClientOpen 1 and the first policy record shown. On failure
// `current` is untouched.
std::optional<LoadFailure> LoadClientFile(double clientNumber,
                                          record::ClientRecord& current = record::currentRecord());

// The text of the critical message that tells the user why the client file was not opened.
std::string loadFailureText(const LoadFailure& failure);

}  // namespace clientfile
