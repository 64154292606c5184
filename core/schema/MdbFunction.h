#pragma once

// The routines that build every database file the program makes itself. A build is one fixed
// sequence: OpenOrCreateMdb, then per table AddTable with its fields (or AddTable and its
// AddField calls) and its AddIndex calls.
// Each routine accepts what an earlier build left: an existing file is opened, an existing
// table is extended, an existing field is left as it is, an existing index is built anew. So
// the same sequence creates a new file and completes an older one, and may run any number of
// times.
//
// The routines absorb the failures they expect and go on; the one message they show is the
// "Cannot Update" box. A file that cannot be created for another reason is not silent: the
// status of OpenOrCreateMdb (also kept in MdbLastStatus) tells the caller why nothing was built.

#include <cstdint>
#include <string>

#include <vector>

#include "core/schema/Schema.h"
#include "core/value/AppError.h"
#include "platform/db/Database.h"

namespace schema {

// The connect text of every new file: the engine's general sort order.
inline constexpr const char* kLocaleConnect = ";LANGID=0x0409;CP=1252;COUNTRY=0";

// Secure codes of OpenOrCreateMdb.
inline constexpr int16_t kSecureNone = 0;
inline constexpr int16_t kSecurePassword = -1;

inline constexpr int kAttrAutoIncrement = 16;

struct MdbStatus {
  enum class Outcome { Created, Opened, NotBuilt };
  Outcome outcome = Outcome::NotBuilt;
  int errorNumber = 0;      // why nothing was built; 0 when Secure was neither 0 nor -1
  std::string description;  // names the file, never the password

  bool ok() const { return outcome != Outcome::NotBuilt; }
};

// Creates the file at DbPath, or opens it when it exists (Secure 0: shared, no password;
// Secure -1: for exclusive use, with the database password of the settings). Any other Secure
// builds nothing. An error while opening an existing file is thrown to the caller.
MdbStatus OpenOrCreateMdb(const std::string& DbPath, int16_t Secure);
// Makes the table current, creating it with the Boolean field "In Use" as its first field when
// it is missing. An existing table is used as it is.
void AddTable(const std::string& TableName);
// AddTable, then AddField for each of the fields, with one difference in the work and none in the
// file: a missing table is created with "In Use" and all the fields in one statement, rather than
// widened one column at a time (each such step makes the engine read the whole file's structure
// again). An existing table gains the fields it lacks, one by one, as AddField adds them.
void AddTable(const std::string& TableName, const std::vector<Field>& Fields);
// Adds the field after the current table's fields when the table lacks it; an existing field
// keeps its type, size and default. AttrCode: 10 default 0, 11 default " ", 16 auto-increment.
void AddField(const std::string& FieldName, int FieldType, int16_t FieldSize, int16_t AttrCode);
// Builds the index anew on the current table; IndexFields are field names separated by commas.
void AddIndex(const std::string& IndexName, const std::string& IndexFields, int16_t IsPrimary,
              int16_t IsUnique);
// Closes the database the build left open. Errors go to the caller.
void CloseMdbWorkspace();

// The module's objects: the database being built (null when none) and the current table
// ("" when none).
db::Database* MdbDatabase();
const std::string& MdbTableDef();
// The status of the last OpenOrCreateMdb.
const MdbStatus& MdbLastStatus();

}  // namespace schema
