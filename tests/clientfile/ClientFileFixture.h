#pragma once

// Client databases and client records for the saving tests: a client database built once per
// run and copied into a fresh folder per test, a defaults database for the reset, a record filled
// like a client in the middle of the work, and a dump of a client's stored rows to compare.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/record/ClientRecord.h"
#include "core/record/Reset.h"
#include "core/schema/MakeDb.h"
#include "core/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/services/ScriptedServices.h"
#include "tests/support/TestDatabases.h"

namespace clientfile_test {

// Each test program names its temporary folders after itself.
struct TempFolder : test_support::TempFolder {
  TempFolder() : test_support::TempFolder("save") {}
};
using test_support::makeClientDb;
using test_support::makeDefaultsDb;

using tv::Variant;

// The tables that hold a client's rows, keyed by DCLNO.
inline std::vector<std::string> clientTableNames() {
  std::vector<std::string> names = {"Data", "PersDetails"};
  for (const schema::Table* t : schema::listTables()) names.push_back(t->name);
  names.push_back("PolsInvests");
  return names;
}

// Rows of the client tables as text, table by table in stored order: every row, or only the
// rows of one client when a number is given.
inline std::string dumpRows(const std::string& dbPath, std::optional<double> dclno) {
  auto d = db::Database::open(dbPath);
  std::string out;
  for (const std::string& t : clientTableNames()) {
    auto q = dclno ? d->query("SELECT * FROM " + t + " WHERE DCLNO = ? ORDER BY rowid",
                              {Variant(*dclno)})
                   : d->query("SELECT * FROM " + t + " ORDER BY rowid");
    while (q.next()) {
      out += t + ":";
      for (int c = 0; c < q.columnCount(); ++c) {
        const Variant v = q.value(c);
        out += v.isNull() ? std::string("<null>") : v.toText();
        out += '|';
      }
      out += '\n';
    }
  }
  d->close();
  return out;
}

// Every stored row of the client.
inline std::string dumpClient(const std::string& dbPath, double dclno) {
  return dumpRows(dbPath, dclno);
}

// Every row of every client table, for "the database is as it was".
inline std::string dumpAll(const std::string& dbPath) {
  return dumpRows(dbPath, std::nullopt);
}

inline int64_t countRows(const std::string& dbPath, const std::string& table, double dclno) {
  auto d = db::Database::open(dbPath);
  auto q = d->query("SELECT count(*) FROM " + table + " WHERE DCLNO = ?", {Variant(dclno)});
  q.next();
  return static_cast<int64_t>(q.value(0).toDouble());
}

inline Variant storedField(const std::string& dbPath, const std::string& table, double dclno,
                           const std::string& field) {
  auto d = db::Database::open(dbPath);
  auto rs = d->openTable(table);
  rs->setIndex("DCLNOIndex");
  rs->seek("=", dclno);
  if (rs->noMatch()) return Variant::null();
  return rs->field(field);
}

// The columns of one stored row of a list table, in stored order: {MaxNum, col1, col2, ...}.
inline std::vector<std::vector<std::string>> storedList(const std::string& dbPath,
                                                        const std::string& table, double dclno) {
  auto d = db::Database::open(dbPath);
  std::vector<std::vector<std::string>> rows;
  auto q = d->query("SELECT * FROM " + table + " WHERE DCLNO = ? ORDER BY rowid", {Variant(dclno)});
  while (q.next()) {
    std::vector<std::string> row;
    for (int c = 0; c < q.columnCount(); ++c) {
      const std::string name = q.columnName(c);
      if (name == "In Use" || name == "DCLNO") continue;
      const Variant v = q.value(c);
      row.push_back(v.isNull() ? "<null>" : v.toText());
    }
    rows.push_back(row);
  }
  return rows;
}

// A list of `rows` rows in the full shape of its table; cell texts carry the marker.
inline void fillList(record::ClientRecord& rec, const std::string& list, int rows, double marker) {
  const auto columns = record::listColumns(list);
  record::ItemList& items = rec.list(list);
  items.redim(static_cast<int>(columns.size()), rows);
  for (int r = 0; r < rows; ++r) {
    items.at(0, r) = "item " + std::to_string(r);
    for (int c = 1; c < static_cast<int>(columns.size()); ++c) items.at(c, r) = marker + r;
  }
  rec.set(record::listFlagName(list), int16_t{1});
}

inline void fillPolicies(record::ClientRecord& rec, int count, double marker) {
  rec.resizePolicyLists(count, false);
  rec.set("PolInvCount", static_cast<int16_t>(count));
  for (int i = 1; i <= count; ++i) {
    rec.setPolicy("PolInvType", i, "policy " + std::to_string(i));
    rec.setPolicy("PremInvAmtMonthly", i, marker + i);
    rec.setPolicy("InceptionDate", i, -693959.0);
  }
}

// The record of a fresh run, reset against the test's databases.
class ClientFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataPath = folder.file("Data.Mdb");
    makeClientDb(dataPath);
    makeDefaultsDb(folder.file("Default.Mdb"));
    rec.set("DataDbPath", dataPath);
    rec.set("DefaultDbPath", folder.file("Default.Mdb"));
    record::ResetClientVariables(rec);
  }

  // A named client with a few fields, lists and policies.
  void fillClient(const std::string& surname, double marker = 100) {
    rec.set("CTitle", "Mr");
    rec.set("CInit", "J");
    rec.set("CLName", surname);
    rec.set("Name", "Mr J " + surname);
    rec.set("Num1", marker);
    rec.set("PersDetChanged", int16_t{1});
    fillList(rec, "DTHCarsItems", 3, marker);
    fillList(rec, "RNAMonIncReqItems", 2, marker);
    fillPolicies(rec, 3, marker);
  }

  TempFolder folder;
  std::string dataPath;
  record::ClientRecord rec;
  svc::ScopedScriptedServices services;
};

}  // namespace clientfile_test
