#pragma once

// A program folder of its own for each test: a client database built by MakeNewDb and a
// defaults database with its Setup row, the record's paths pointing at them and the record reset.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "core/record/ClientRecord.h"
#include "core/record/Reset.h"
#include "core/schema/MakeDb.h"
#include "platform/db/Database.h"

namespace policies_test {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("torvane-policies-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The client database is built once per run and copied, as building its 42 tables takes a while.
inline void makeClientDb(const std::string& path) {
  static TempFolder templateFolder;
  static const std::string templatePath = [] {
    const std::string p = templateFolder.file("Template.Mdb");
    schema::MakeNewDb(p);
    schema::CloseMdbWorkspace();
    return p;
  }();
  std::filesystem::copy_file(templatePath, path);
}

inline void makeDefaultsDb(const std::string& path) {
  auto d = db::Database::create(path);
  db::FieldDef grinc;
  grinc.name = "GRINC";
  grinc.type = db::FieldType::Double;
  d->createTable("Setup", {grinc});
  auto rs = d->openTable("Setup");
  rs->addNew();
  rs->setField("GRINC", 0.5);
  rs->update();
  rs->close();
  d->close();
}

// The stored CPI default; Empty when CPIDefault has no row.
inline tv::Variant storedCpi(const std::string& path) {
  auto d = db::Database::open(path);
  auto rs = d->openTable("CPIDefault");
  tv::Variant v;
  if (!rs->noRows()) {
    rs->moveFirst();
    v = rs->field("CPI");
  }
  return v;
}

inline int64_t cpiRows(const std::string& path) {
  auto d = db::Database::open(path);
  return d->openTable("CPIDefault")->recordCount();
}

inline void storeCpiRow(const std::string& path, double cpi) {
  auto d = db::Database::open(path);
  auto rs = d->openTable("CPIDefault");
  rs->addNew();
  rs->setField("CPI", cpi);
  rs->update();
}

// A fresh program folder and a freshly reset current record.
class ProgramFolder {
 public:
  ProgramFolder() {
    makeClientDb(dataDb());
    makeDefaultsDb(folder_.file("Default.Mdb"));
    record::ClientRecord& rec = record::currentRecord();
    rec.set("DataDbPath", dataDb());
    rec.set("DefaultDbPath", folder_.file("Default.Mdb"));
    record::ResetClientVariables(rec);
  }
  std::string dataDb() const { return folder_.file("Data.Mdb"); }
  std::string file(const std::string& name) const { return folder_.file(name); }

 private:
  TempFolder folder_;
};

}  // namespace policies_test
