#pragma once

// The print database as the calculators' print routines use it: open "Print.mdb" at the
// record's PrintDbPath, overwrite the one row of a single-row table, or empty a schedule table
// and add its rows, then close. Every failure is a tv::AppError whose description names the
// print database and the table, so the window can tell the user what is missing.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Variant.h"

namespace db {
class Database;
}

namespace calc {

using FieldValues = std::vector<std::pair<std::string, tv::Variant>>;

class PrintDatabase {
 public:
  // The print database at the record's PrintDbPath.
  PrintDatabase();
  explicit PrintDatabase(const std::string& path);
  ~PrintDatabase();
  PrintDatabase(const PrintDatabase&) = delete;
  PrintDatabase& operator=(const PrintDatabase&) = delete;

  // Writes the fields, in the order given, into the first (and only) row of the table. The
  // supplied database holds that row; a table without it is an error, never a row added.
  void editRow(const std::string& table, const FieldValues& fields);
  // Deletes every row of a schedule table. The name is the program's own, never the user's.
  void clear(const std::string& table);
  // Adds rows to a table, one per element, in order.
  void addRows(const std::string& table, const std::vector<FieldValues>& rows);

  void close();

 private:
  [[noreturn]] void fail(const std::string& table, const std::exception& e) const;

  std::string path_;
  std::unique_ptr<db::Database> db_;
};

}  // namespace calc
