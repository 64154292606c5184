/*
 * Writes a report's rows into the print database inside one transaction that the constructor
 * opens. editRow, clear, addRows and replaceRows each route their errors through fail, which
 * rethrows them as an AppError naming the table and the file. close commits the transaction and
 * closes the file, and the destructor rolls back whatever close did not commit. Optional fields
 * are written only when the table has a column of that name, compared in lower case.
 */
#include "platform/report/PrintDatabase.h"

#include <cctype>
#include <optional>
#include <set>

#include "core/value/AppError.h"
#include "core/value/Names.h"
#include "platform/db/Database.h"

namespace report {

namespace {

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// Only letters, digits and underscores pass, so the name can be spliced unquoted into the DELETE
// statement; an empty name is refused.
bool plainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// The lower-case field names of the table, read only when a row has an optional field, the one
// case that needs them.
std::optional<std::set<std::string>> optionalFieldNames(db::Database& database,
                                                        const std::string& table,
                                                        const std::vector<PrintRow>& rows) {
  // Reads the table's columns at most once, and only when some field of some row is optional;
  // otherwise it returns nullopt, and setFields then writes every field.
  for (const auto& row : rows)
    for (const auto& f : row)
      if (f.optional) {
        std::set<std::string> names;
        for (const auto& field : database.fields(table)) names.insert(tv::lowerName(field.name));
        return names;
      }
  return std::nullopt;
}

// Writes a row's fields into the record set's new or edited row, leaving out an optional field
// the table does not hold.
void setFields(db::Recordset& rs, const std::optional<std::set<std::string>>& names,
               const PrintRow& row) {
  for (const auto& f : row) {
    if (f.optional && names && !names->count(tv::lowerName(f.name))) continue;
    rs.setField(f.name, f.value);
  }
}

}  // namespace

PrintDatabase::PrintDatabase(const std::string& path) : path_(path) {
  try {
    db_ = db::Database::open(path_);
    // The transaction starts here, so every later write lands only when close commits it.
    db_->beginTrans();
  } catch (const tv::AppError& e) {
    db_.reset();
    throw tv::AppError(e.number(), "The print database " + quoted(path_) +
                                       " could not be opened. " + e.description());
  }
}

PrintDatabase::~PrintDatabase() {
  if (!db_) return;
  try {
    if (db_->inTransaction()) db_->rollback();
    db_->close();
  } catch (...) {
    // Closing the file drops whatever was not committed anyway.
  }
}

// Engine errors keep their number and description; any other exception gets the Reserved number
// and its what() text.
void PrintDatabase::fail(const std::string& table, const std::exception& e) const {
  const auto* app = dynamic_cast<const tv::AppError*>(&e);
  throw tv::AppError(app ? app->number() : tv::err::Reserved,
                     "The table " + quoted(table) + " of the print database " + quoted(path_) +
                         " could not be filled. " + (app ? app->description() : e.what()));
}

void PrintDatabase::editRow(const std::string& table, const PrintRow& row) {
  try {
    // Wrapping the row in a one-element list reuses the same column check that addRows makes.
    const auto names = optionalFieldNames(*db_, table, {row});
    auto rs = db_->openTable(table);
    if (rs->noRows())
      throw tv::AppError(tv::err::NoCurrentRecord, "It holds no row to write the report into.");
    rs->moveFirst();
    rs->edit();
    setFields(*rs, names, row);
    rs->update();
    rs->close();
  } catch (const std::exception& e) {
    fail(table, e);
  }
}

void PrintDatabase::clear(const std::string& table) {
  try {
    if (!plainName(table))
      throw tv::AppError(tv::err::ItemNotFound, "Not a table name of the program.");
    db_->execute("DELETE FROM " + table);
  } catch (const std::exception& e) {
    fail(table, e);
  }
}

void PrintDatabase::addRows(const std::string& table, const std::vector<PrintRow>& rows) {
  try {
    const auto names = optionalFieldNames(*db_, table, rows);
    auto rs = db_->openTable(table);
    for (const auto& row : rows) {
      rs->addNew();
      setFields(*rs, names, row);
      rs->update();
    }
    rs->close();
  } catch (const std::exception& e) {
    fail(table, e);
  }
}

void PrintDatabase::replaceRows(const std::string& table, const std::vector<PrintRow>& rows) {
  clear(table);
  addRows(table, rows);
}

// Once closed, db_ is null, so a second close and the destructor do nothing; if the commit throws,
// db_ stays open and the destructor rolls back any transaction still open.
void PrintDatabase::close() {
  if (!db_) return;
  try {
    db_->commitTrans();
  } catch (const tv::AppError& e) {
    throw tv::AppError(e.number(), "The print database " + quoted(path_) +
                                       " could not be written. " + e.description());
  }
  db_->close();
  db_.reset();
}

}  // namespace report
