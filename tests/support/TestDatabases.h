#pragma once

// Shared by the test programs and the benchmarks: a temporary folder of their own, the small
// databases most tests start from, and a plain SQLite connection to measure the database layer
// against.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Variant.h"
#include "platform/db/Database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace test_support {

using Fields = std::vector<std::pair<std::string, tv::Variant>>;

// A fresh empty folder under the system's temporary folder, removed with the object. `tag`
// names the test program in the folder's name, so a folder left behind shows its owner.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag = "test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string path() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A client database with the whole schema and no client. The schema is built once per test
// program and copied, since building its 42 tables takes a while.
void makeClientDb(const std::string& path);

// A defaults database holding only what the client record's reset reads (Setup.GRINC).
void makeDefaultsDb(const std::string& path, double grinc = 0.5);

// A field definition; a Text or Memo field accepts zero-length text.
db::FieldDef field(std::string name, db::FieldType type, int size = 0, tv::Variant dflt = {});

// The shape of an income list table, with "In Use" first and the index on DCLNO.
void makeIncomeList(db::Database& d, const std::string& table);

// Adds one row with the given fields.
void addRow(db::Database& database, const std::string& table, const Fields& fields);

// The field of the first row.
tv::Variant firstField(db::Database& database, const std::string& table, const std::string& field);

// A connection of SQLite's own to an existing file, read-write, without the database layer.
class PlainSqlite {
 public:
  explicit PlainSqlite(const std::string& path);
  ~PlainSqlite();
  PlainSqlite(const PlainSqlite&) = delete;
  PlainSqlite& operator=(const PlainSqlite&) = delete;

  void exec(const std::string& sql);
  // The caller finalizes the statement.
  sqlite3_stmt* prepare(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace test_support
