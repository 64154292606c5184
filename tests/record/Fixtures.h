#pragma once

// Small database files for the record tests, each in a folder of its own that is removed after
// the test.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "core/schema/MakeDb.h"
#include "core/value/Variant.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

namespace record_test {

// Each test program names its temporary folders after itself.
struct TempFolder : test_support::TempFolder {
  TempFolder() : test_support::TempFolder("record") {}
};
using test_support::addRow;
using test_support::firstField;
using test_support::makeClientDb;

using tv::Variant;

inline int64_t rowCount(db::Database& database, const std::string& table) {
  return database.openTable(table)->recordCount();
}

inline db::FieldDef doubleField(const std::string& name) {
  db::FieldDef f;
  f.name = name;
  f.type = db::FieldType::Double;
  return f;
}

// A defaults database with its Setup table; a row with GRINC unless the value is Empty.
inline void makeDefaultsDb(const std::string& path, const Variant& grinc) {
  auto d = db::Database::create(path);
  d->createTable("Setup", {doubleField("GRINC")});
  if (!grinc.isEmpty()) addRow(*d, "Setup", {{"GRINC", grinc}});
  d->close();
}

// A print database with its HeadFoot table and one row.
inline void makePrintDb(const std::string& path, bool withRow = true) {
  auto d = db::Database::create(path);
  std::vector<db::FieldDef> fields;
  for (const char* f :
       {"HEADERV0", "HEADERV1", "HEADERV2", "HEADERV3", "footv0", "footv1", "footv2", "footv3"}) {
    db::FieldDef def;
    def.name = f;
    def.type = db::FieldType::Text;
    def.size = 80;
    def.allowZeroLength = true;
    fields.push_back(def);
  }
  d->createTable("HeadFoot", fields);
  if (withRow) addRow(*d, "HeadFoot", {{"HEADERV0", "old"}, {"footv3", "old"}});
  d->close();
}

}  // namespace record_test
