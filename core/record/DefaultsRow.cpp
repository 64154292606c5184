/*
 * Gives callers one way to work on the single row of a defaults table. withDefaultsRow opens the
 * file and table, makes the first row current and hands it to the caller's work. onDefaultsRow
 * runs that on the record's DefaultDbPath and turns any exception into a critical message naming
 * the file, the table and the reason.
 */
#include "core/record/DefaultsRow.h"

#include "core/value/AppError.h"
#include "platform/services/Services.h"

namespace record {

void withDefaultsRow(const std::string& path, std::string_view table,
                     const std::function<void(db::Recordset&)>& work) {
  auto database = db::Database::open(path);
  auto rs = database->openTable(std::string(table));
  // Tested before moveFirst, so an empty table fails as no current record instead of reaching the
  // work.
  if (rs->noRows()) throw tv::AppError(tv::err::NoCurrentRecord, "The table holds no row.");
  rs->moveFirst();
  work(*rs);
  rs->close();
  database->close();
}

std::string defaultsRowFailureText(const std::string& path, std::string_view table,
                                   DefaultsAccess how, const std::string& reason) {
  const char* what = how == DefaultsAccess::Read ? "could not be read from" : "could not be stored in";
  return "The defaults " + std::string(what) + " the table \"" + std::string(table) + "\" of \"" +
         path + "\": " + reason;
}

bool onDefaultsRow(std::string_view table, DefaultsAccess how, const std::string& title,
                   const std::function<void(db::Recordset&)>& work) {
  const std::string path = currentRecord().text("DefaultDbPath");
  try {
    withDefaultsRow(path, table, work);
    return true;
  } catch (const std::exception& e) {
    // An AppError gives its description; any other exception gives what().
    const auto* app = dynamic_cast<const tv::AppError*>(&e);
    svc::services().msgBox(
        defaultsRowFailureText(path, table, how, app ? app->description() : e.what()),
        svc::style::Critical, title);
    return false;
  }
}

}  // namespace record
