#include "details/persdet/PrintTables.h"

#include <set>

#include "core/value/AppError.h"
#include "platform/db/Database.h"

namespace persdet {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::set<std::string> fieldNames(db::Database& database, const std::string& table) {
  std::set<std::string> names;
  for (const auto& f : database.fields(table)) names.insert(lower(f.name));
  return names;
}

// Writes the row's fields into the record set's new or edited row. An optional field the table
// does not hold (a note numbered past the table's note fields) is left out, so one note too many
// does not stop the whole report.
void setFields(db::Recordset& rs, const std::set<std::string>& names, const PrintRow& row) {
  for (const auto& f : row) {
    if (f.optional && !names.count(lower(f.name))) continue;
    rs.setField(f.name, f.value);
  }
}

// Runs the writes as one transaction: on any failure the tables keep what they held.
template <typename Fn>
void inTransaction(db::Database& database, Fn&& writes) {
  database.beginTrans();
  try {
    writes();
    database.commitTrans();
  } catch (...) {
    database.rollback();
    throw;
  }
}

}  // namespace

void overwriteFirstRow(db::Database& database, const std::string& table, const PrintRow& row) {
  const auto names = fieldNames(database, table);
  auto rs = database.openTable(table);
  if (rs->noRows())
    throw tv::AppError(tv::err::NoCurrentRecord,
                       "The print table " + table + " holds no row to write the report into.");
  rs->moveFirst();
  rs->edit();
  setFields(*rs, names, row);
  rs->update();
  rs->close();
}

void replaceRows(db::Database& database, const std::string& table,
                 const std::vector<PrintRow>& rows) {
  const auto names = fieldNames(database, table);
  // The table name is fixed text of the program, never outside input.
  database.execute("DELETE FROM " + table);
  auto rs = database.openTable(table);
  for (const auto& row : rows) {
    rs->addNew();
    setFields(*rs, names, row);
    rs->update();
  }
  rs->close();
}

void writePolicyTables(const std::string& printDbPath, const PrintRow& header,
                       const std::vector<PrintRow>& rows) {
  auto database = db::Database::open(printDbPath);
  inTransaction(*database, [&] {
    replaceRows(*database, "PolsInvests", {header});
    replaceRows(*database, "PolsInvestsAmorts", rows);
  });
  database->close();
}

void writePersDetailsTable(const std::string& printDbPath, const PrintRow& row) {
  auto database = db::Database::open(printDbPath);
  inTransaction(*database, [&] { overwriteFirstRow(*database, "PersDetails", row); });
  database->close();
}

}  // namespace persdet
