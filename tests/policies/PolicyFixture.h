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
#include "tests/support/TestDatabases.h"

namespace policies_test {

// Each test program names its temporary folders after itself.
struct TempFolder : test_support::TempFolder {
  TempFolder() : test_support::TempFolder("policies") {}
};
using test_support::makeClientDb;
using test_support::makeDefaultsDb;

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
