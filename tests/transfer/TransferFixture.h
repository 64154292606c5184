#pragma once

// A fresh folder per test with a client database (the whole schema, version 13, no client) and
// helpers that store a client's rows and read back where each row landed.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clientfile/transfer/Transfer.h"
#include "core/schema/Schema.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

namespace transfer_test {

using test_support::addRow;
using test_support::Fields;
using tv::Variant;

struct TempFolder : test_support::TempFolder {
  TempFolder() : test_support::TempFolder("transfer") {}
};

// A client database with its one DataSetup row.
inline void makeClientDb(const std::string& path, double version = 13) {
  test_support::makeClientDb(path);
  auto d = db::Database::open(path);
  addRow(*d, "DataSetup", {{"UpDateDB", version}});
  d->close();
}

// One client: its PersDetails and Data rows, and one row in every other client table, each row
// marked with the client's tag where the table has a text field, so a row that lands under
// another client's number shows.
inline void addClient(const std::string& path, double number, const std::string& surname,
                      const std::string& tag) {
  auto d = db::Database::open(path);
  d->beginTrans();
  addRow(*d, "PersDetails",
         {{"DCLNO", number},
          {"Name", "Mr " + surname},
          {"CLName", surname},
          {"Description", tag},
          {"BirthDate", Variant(25000.0)}});
  addRow(*d, "Data",
         {{"DCLNO", number},
          {"Name", "Mr " + surname},
          {"RASurname", tag},
          {"PropEstate", 1000.0 + number},
          {"GRLA0", 7.5}});
  for (const schema::Table* t : transfer::clientRowTables()) {
    if (t->name == "Data" || t->name == "PersDetails") continue;
    if (t->name == "PolsInvests") {
      addRow(*d, t->name, {{"DCLNO", number}, {"PolRefNum", tag}, {"PolIncNote", tag + " note"}});
      addRow(*d, t->name, {{"DCLNO", number}, {"PolRefNum", tag + " second"}});
      continue;
    }
    addRow(*d, t->name, {{"DCLNO", number}, {"IncomeSource", tag}, {"Amount", number * 10}});
  }
  d->commitTrans();
  d->close();
}

// (DCLNO, tag) of every row of a table, in stored order; the tag is the row's text marker.
inline std::vector<std::pair<double, std::string>> rowsOf(const std::string& path,
                                                          const std::string& table) {
  auto d = db::Database::open(path);
  std::string tagField = "IncomeSource";
  if (table == "PersDetails") tagField = "Description";
  if (table == "Data") tagField = "RASurname";
  if (table == "PolsInvests") tagField = "PolRefNum";
  db::Query q =
      d->query("SELECT \"DCLNO\", \"" + tagField + "\" FROM \"" + table + "\" ORDER BY rowid");
  std::vector<std::pair<double, std::string>> rows;
  while (q.next()) rows.emplace_back(q.value(0).toDouble(), q.value(1).toText());
  return rows;
}

inline int64_t countRows(const std::string& path, const std::string& table) {
  auto d = db::Database::open(path);
  db::Query q = d->query("SELECT count(*) FROM \"" + table + "\"");
  q.next();
  return static_cast<int64_t>(q.value(0).toDouble());
}

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace transfer_test
