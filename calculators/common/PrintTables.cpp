#include "calculators/common/PrintTables.h"

#include <cctype>

#include "core/record/ClientRecord.h"
#include "core/value/AppError.h"
#include "platform/db/Database.h"

namespace calc {

namespace {

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

bool plainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

PrintDatabase::PrintDatabase() : PrintDatabase(record::currentRecord().text("PrintDbPath")) {}

PrintDatabase::PrintDatabase(const std::string& path) : path_(path) {
  try {
    db_ = db::Database::open(path_);
  } catch (const tv::AppError& e) {
    throw tv::AppError(e.number(), "The print database " + quoted(path_) +
                                       " could not be opened. " + e.description());
  }
}

PrintDatabase::~PrintDatabase() = default;

void PrintDatabase::fail(const std::string& table, const std::exception& e) const {
  const auto* app = dynamic_cast<const tv::AppError*>(&e);
  throw tv::AppError(app ? app->number() : tv::err::Reserved,
                     "The table " + quoted(table) + " of the print database " + quoted(path_) +
                         " could not be filled. " + (app ? app->description() : e.what()));
}

void PrintDatabase::editRow(const std::string& table, const FieldValues& fields) {
  try {
    auto rs = db_->openTable(table);
    if (rs->noRows()) throw tv::AppError(tv::err::NoCurrentRecord, "It has no row to fill.");
    rs->moveFirst();
    rs->edit();
    for (const auto& [name, value] : fields) rs->setField(name, value);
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

void PrintDatabase::addRows(const std::string& table, const std::vector<FieldValues>& rows) {
  try {
    auto rs = db_->openTable(table);
    for (const auto& row : rows) {
      rs->addNew();
      for (const auto& [name, value] : row) rs->setField(name, value);
      rs->update();
    }
    rs->close();
  } catch (const std::exception& e) {
    fail(table, e);
  }
}

void PrintDatabase::close() {
  if (db_) db_->close();
  db_.reset();
}

}  // namespace calc
