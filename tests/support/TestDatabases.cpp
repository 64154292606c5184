/*
 * Makes the temporary folders and small databases the tests start from, using the project's
 * database layer, and wraps a raw SQLite handle. makeClientDb builds the full schema once into a
 * static template file and copies that file on every call. addRow and firstField each open a table
 * recordset for a single operation.
 */
#include "tests/support/TestDatabases.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>

#include "core/schema/MakeDb.h"
#include "core/schema/MdbFunction.h"

namespace test_support {

TempFolder::TempFolder(const std::string& tag) {
  // The process id and the counter together keep folder names apart across objects in one process
  // and across programs running at once; for example, torvane-test-1234-0 is followed by
  // torvane-test-1234-1.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("torvane-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A folder left behind under the same name is emptied first, so the folder always starts empty.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void makeClientDb(const std::string& path) {
  // Both statics are built on the first call only; the template folder is removed when the program
  // ends.
  static TempFolder templateFolder("schema");
  static const std::string templatePath = [] {
    const std::string p = templateFolder.file("Template.Mdb");
    schema::MakeNewDb(p);
    schema::CloseMdbWorkspace();
    return p;
  }();
  // With the default options, copy_file throws if path already exists, so the target must be a new
  // file.
  std::filesystem::copy_file(templatePath, path);
}

void makeDefaultsDb(const std::string& path, double grinc) {
  auto d = db::Database::create(path);
  db::FieldDef field;
  field.name = "GRINC";
  field.type = db::FieldType::Double;
  d->createTable("Setup", {field});
  addRow(*d, "Setup", {{"GRINC", grinc}});
  d->close();
}

db::FieldDef field(std::string name, db::FieldType type, int size, tv::Variant dflt) {
  db::FieldDef f;
  f.name = std::move(name);
  f.type = type;
  f.size = size;
  f.defaultValue = std::move(dflt);
  // Every other type leaves allowZeroLength false.
  f.allowZeroLength = type == db::FieldType::Text || type == db::FieldType::Memo;
  return f;
}

void makeIncomeList(db::Database& d, const std::string& table) {
  using db::FieldType;
  const tv::Variant zero(0.0);
  d.createTable(
      table,
      {field("In Use", FieldType::Boolean), field("DCLNO", FieldType::Double, 0, zero),
       field("MaxNum", FieldType::Double, 0, zero),
       field("IncomeSource", FieldType::Text, 60, tv::Variant(" ")),
       field("Amount", FieldType::Double, 0, zero), field("Escalation", FieldType::Double, 0, zero),
       field("FromAge", FieldType::Double, 0, zero), field("ToAge", FieldType::Double, 0, zero)});
  d.createIndex(table, {"DCLNOIndex", {"DCLNO"}, false, false});
}

void addRow(db::Database& database, const std::string& table, const Fields& fields) {
  auto rs = database.openTable(table);
  rs->addNew();
  for (const auto& [name, value] : fields) rs->setField(name, value);
  // update stores the new row before the recordset is closed.
  rs->update();
  rs->close();
}

tv::Variant firstField(db::Database& database, const std::string& table, const std::string& field) {
  auto rs = database.openTable(table);
  rs->moveFirst();
  return rs->field(field);
}

PlainSqlite::PlainSqlite(const std::string& path) {
  // Without SQLITE_OPEN_CREATE, the file must already exist.
  sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
}

PlainSqlite::~PlainSqlite() {
  // sqlite3_close on a null handle does nothing.
  sqlite3_close(db_);
}

void PlainSqlite::exec(const std::string& sql) {
  sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

sqlite3_stmt* PlainSqlite::prepare(const std::string& sql) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr);
  return s;
}

}  // namespace test_support
