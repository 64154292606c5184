/*
 * Reads and writes the eight header and footer lines held in the first record of a database's
 * HEADFOOT table, and turns a failure into text for the user. Both readHeadFoot and writeHeadFoot
 * open the database, take the first record through firstRecord, and walk the two field-name arrays
 * in step. They close the recordset before the database.
 */
#include "output/setup/HeadFootStore.h"

#include "platform/db/Database.h"

namespace setup {

// The arrays pair by index: header line i is stored in kHeaderFields[i] and footer line i in
// kFooterFields[i].
const std::array<const char*, 4> kHeaderFields = {"HEADERV0", "HEADERV1", "HEADERV2", "HEADERV3"};
const std::array<const char*, 4> kFooterFields = {"footv0", "footv1", "footv2", "footv3"};

namespace {

// Makes the first record current; without one, the next field access fails with 3021.
std::unique_ptr<db::Recordset> firstRecord(db::Database& database) {
  auto rs = database.openTable(kHeadFootTable);
  if (!rs->noRows()) rs->moveFirst();
  return rs;
}

// Wraps the path in double quotes, so a.mdb shows as "a.mdb" inside the message.
std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

}  // namespace

HeadFootLines readHeadFoot(const std::string& dbPath) {
  auto database = db::Database::open(dbPath);
  HeadFootLines lines;
  {
    // The inner scope ends the recordset before database->close, so the recordset never outlives
    // its database.
    auto rs = firstRecord(*database);
    for (size_t i = 0; i < 4; ++i) {
      lines.header[i] = rs->field(kHeaderFields[i]).toText();
      lines.footer[i] = rs->field(kFooterFields[i]).toText();
    }
    rs->close();
  }
  database->close();
  return lines;
}

void writeHeadFoot(const std::string& dbPath, const HeadFootLines& lines) {
  auto database = db::Database::open(dbPath);
  {
    auto rs = firstRecord(*database);
    // All eight fields are set under one edit before a single update; on any throw the pending
    // edit is cancelled and the error rethrown to the caller.
    rs->edit();
    try {
      for (size_t i = 0; i < 4; ++i) {
        rs->setField(kHeaderFields[i], lines.header[i]);
        rs->setField(kFooterFields[i], lines.footer[i]);
      }
      rs->update();
    } catch (...) {
      rs->cancelUpdate();
      throw;
    }
    rs->close();
  }
  database->close();
}

std::string headFootFailureText(const tv::AppError& error, const std::string& dbPath, bool saving) {
  std::string text = saving ? "The header and footer lines could not be saved. "
                            : "The header and footer lines could not be read. ";
  switch (error.number()) {
    case tv::err::FileNotFound:
      return text + "The database " + quoted(dbPath) + " was not found.";
    case tv::err::UnrecognizedFormat:
      return text + "The file " + quoted(dbPath) + " is not a database.";
    case tv::err::ObjectNotFound:
      return text + "The database " + quoted(dbPath) + " has no table HEADFOOT.";
    case tv::err::NoCurrentRecord:
      return text + "The table HEADFOOT of the database " + quoted(dbPath) + " has no record.";
    // Any other error number falls back to the engine's own description after the quoted path.
    default:
      return text + "The database " + quoted(dbPath) + ": " + error.description();
  }
}

}  // namespace setup
