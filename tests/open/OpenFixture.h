#pragma once

// A fresh folder per test with a client database (the whole schema, no client) and a defaults
// database, a client record pointed at them, and helpers that store rows and compare records.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/record/ClientRecord.h"
#include "core/record/Reset.h"
#include "core/schema/MakeDb.h"
#include "core/value/Variant.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

namespace open_test {

// Each test program names its temporary folders after itself.
struct TempFolder : test_support::TempFolder {
  TempFolder() : test_support::TempFolder("open") {}
};
using test_support::addRow;
using test_support::Fields;
using test_support::makeClientDb;
using test_support::makeDefaultsDb;

using tv::Variant;

// A client database and a defaults database in a folder of their own, and a record that uses
// them, reset as at start-up.
struct ClientDb {
  TempFolder folder;
  std::string dataPath = folder.file("Data.Mdb");
  std::string defaultPath = folder.file("Default.Mdb");

  ClientDb() {
    makeClientDb(dataPath);
    makeDefaultsDb(defaultPath);
  }

  std::unique_ptr<db::Database> open() const { return db::Database::open(dataPath); }

  void add(const std::string& table, const Fields& fields) const {
    auto d = open();
    addRow(*d, table, fields);
    d->close();
  }

  void execute(const std::string& sql) const {
    auto d = open();
    d->execute(sql);
    d->close();
  }

  // A record pointed at these files and reset.
  void prepare(record::ClientRecord& rec) const {
    rec.set("DataDbPath", dataPath);
    rec.set("DefaultDbPath", defaultPath);
    record::ResetClientVariables(rec);
  }
};

// The first member whose value differs between the two records ("" when none does): scalars,
// arrays, itemised lists and policy lists.
inline std::string firstDifference(const record::ClientRecord& a, const record::ClientRecord& b) {
  using record::Shape;
  for (const record::MemberInfo& m : record::allMembers()) {
    switch (m.shape) {
      case Shape::Scalar:
        if (!(a.get(m.name) == b.get(m.name))) return m.name;
        break;
      case Shape::Array:
        for (int i = 0; i <= m.upper; ++i)
          if (!(a.get(m.name, i) == b.get(m.name, i))) return m.name;
        break;
      case Shape::ItemList: {
        const auto& la = a.list(m.name);
        const auto& lb = b.list(m.name);
        if (la.columns() != lb.columns() || la.rows() != lb.rows()) return m.name;
        for (int r = 0; r < la.rows(); ++r)
          for (int c = 0; c < la.columns(); ++c)
            if (!(la.at(c, r) == lb.at(c, r))) return m.name;
        break;
      }
      case Shape::PolicyList:
        if (a.policyUpper() != b.policyUpper()) return m.name;
        for (int i = 0; i <= a.policyUpper(); ++i)
          if (!(a.policy(m.name, i) == b.policy(m.name, i))) return m.name;
        break;
    }
  }
  return {};
}

}  // namespace open_test
