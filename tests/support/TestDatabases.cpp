#include "tests/support/TestDatabases.h"

#include <unistd.h>

#include <atomic>

#include "core/schema/MakeDb.h"
#include "core/schema/MdbFunction.h"

namespace test_support {

TempFolder::TempFolder(const std::string& tag) {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("torvane-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void makeClientDb(const std::string& path) {
  static TempFolder templateFolder("schema");
  static const std::string templatePath = [] {
    const std::string p = templateFolder.file("Template.Mdb");
    schema::MakeNewDb(p);
    schema::CloseMdbWorkspace();
    return p;
  }();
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

void addRow(db::Database& database, const std::string& table, const Fields& fields) {
  auto rs = database.openTable(table);
  rs->addNew();
  for (const auto& [name, value] : fields) rs->setField(name, value);
  rs->update();
  rs->close();
}

}  // namespace test_support
