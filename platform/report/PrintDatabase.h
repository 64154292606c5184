#pragma once

// Writing a report's rows into the print database "Print.mdb". Plain C++ over platform/db, so
// the Qt-free row builders can use it too. One object is one print: every write it makes lands
// together when close() is called; a failure, or an object dropped without close(), leaves the
// tables as they were. Every failure is a tv::AppError keeping the engine's number, with a
// description naming the print database and the table, so the user can be told what is missing.

#include <memory>
#include <string>
#include <vector>

#include "core/value/Variant.h"

namespace db {
class Database;
}

namespace report {

// One field of a print row. An optional field is left out when the print table lacks it, so a
// row with more numbered fields than the table holds still prints.
struct PrintField {
  std::string name;
  tv::Variant value;
  bool optional = false;
};
using PrintRow = std::vector<PrintField>;

class PrintDatabase {
 public:
  explicit PrintDatabase(const std::string& path);
  // Undoes the writes that close() did not land.
  ~PrintDatabase();
  PrintDatabase(const PrintDatabase&) = delete;
  PrintDatabase& operator=(const PrintDatabase&) = delete;

  const std::string& path() const { return path_; }

  // Writes the fields, in the order given, into the first (and only) row of the table. The
  // supplied database holds that row; a table without it is an error, never a row added.
  void editRow(const std::string& table, const PrintRow& row);
  // Deletes every row of a table. The name is the program's own, never the user's.
  void clear(const std::string& table);
  // Adds rows to a table, one per element, in order.
  void addRows(const std::string& table, const std::vector<PrintRow>& rows);
  // Empties the table, then adds the rows.
  void replaceRows(const std::string& table, const std::vector<PrintRow>& rows);

  // Lands every write of this print and closes the file.
  void close();

 private:
  [[noreturn]] void fail(const std::string& table, const std::exception& e) const;

  std::string path_;
  std::unique_ptr<db::Database> db_;
};

}  // namespace report
