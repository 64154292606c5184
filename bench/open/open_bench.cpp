// Opening client files, each against plain SQLite doing the same reading (and writing) in the
// same run:
//  - frmBrowse opened on a client database of 10 000 clients, against the ordered SELECT of the
//    columns it lists;
//  - a full client saved and loaded again, against plain statements writing and reading the same
//    rows.
// Run by hand; compare the times as ratios.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QMdiArea>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/AreaPort.h"
#include "clientfile/FileCommands.h"
#include "clientfile/Save.h"
#include "clientfile/open/LoadClientFile.h"
#include "clientfile/open/frmBrowse.h"
#include "core/record/Reset.h"
#include "core/schema/Schema.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/support/ClientValues.h"
#include "tests/support/TestDatabases.h"

namespace {

using test_support::PlainSqlite;
using tv::Variant;

// One static folder made on the first call holds every file of this benchmark.
std::string tempFile(const std::string& name) {
  static const test_support::TempFolder folder("open-bench");
  return folder.file(name);
}

// Built on a benchmark's first run and kept for its later runs.
std::string makeClientDb(const std::string& name) {
  // A path that exists already is reused as it stands, so a file of a given name is built only on
  // its first call.
  const std::string path = tempFile(name);
  if (!std::filesystem::exists(path)) test_support::makeClientDb(path);
  return path;
}

std::string defaultsDb() {
  // Built once, on the first call, and shared by both save benchmarks.
  static const std::string path = [] {
    const std::string p = tempFile("Default.Mdb");
    test_support::makeDefaultsDb(p);
    return p;
  }();
  return path;
}

// argc and argv stay static because QApplication keeps references to them for its life.
QApplication& app() {
  static int argc = 1;
  static char name[] = "open_bench";
  static char* argv[] = {name, nullptr};
  static QApplication a(argc, argv);
  return a;
}

// ---- The client file list ------------------------------------------------------------------

const std::string& listDb() {
  // Runs once; all 10 000 rows go in through the library's execute with numbered parameters in one
  // transaction, and the database is closed before the path is returned.
  static const std::string path = [] {
    const std::string p = makeClientDb("List.Mdb");
    auto d = db::Database::open(p);
    d->beginTrans();
    const char* surnames[] = {"Botha", "van der Merwe", "Naidoo", "Dlamini", "Smith", "Pillay"};
    for (int i = 1; i <= 10000; ++i) {
      // One of six base surnames chosen by i % 6, followed by a scattered number: client 1 takes
      // the second base name and 1 × 7919 % 10007 = 7919.
      const std::string surname = surnames[i % 6] + std::to_string(i * 7919 % 10007);
      // Every third client gets the date -36522 and the rest 20000 + i, so client 3 gets -36522
      // and client 4 gets 20004.
      d->execute(
          "INSERT INTO \"PersDetails\" (\"DCLNO\", \"CLName\", \"Name\", \"BirthDate\", "
          "\"Description\") VALUES (?1, ?2, ?3, ?4, ?5)",
          {Variant(static_cast<double>(i)), Variant(surname), Variant("J " + surname),
           i % 3 ? Variant::date(20000 + i) : Variant::date(-36522), Variant("Retirement")});
    }
    d->commitTrans();
    d->close();
    return p;
  }();
  return path;
}

void BM_BrowseOpen(benchmark::State& state) {
  app();
  svc::ScopedScriptedServices services;
  record::ClientRecord rec;
  rec.set("DataDbPath", listDb());
  bench_support::AreaPort port;
  // The factory captures port and rec by reference, both living until the benchmark returns; the
  // callback given to the window does nothing.
  port.registry.add("frmBrowse", [&] {
    return new clientfile::frmBrowse(
        port, [](const QString&) {}, rec);
  });
  for (auto _ : state) {
    port.registry.show("frmBrowse");
    // Unloading and then delivering deferred deletes destroys any window queued for deletion
    // within the same iteration, so windows do not pile up across runs.
    port.registry.unload("frmBrowse");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_BrowseOpen)->Unit(benchmark::kMillisecond);

// Fields follow this file's SELECT order: DCLNO, Name, BirthDate, Description, CLName.
struct ListedRow {
  double number;
  std::string name;
  double birthDate;
  std::string description;
  std::string surname;
};

std::string columnText(sqlite3_stmt* s, int col) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return t ? std::string(t, sqlite3_column_bytes(s, col)) : std::string();
}

void BM_PlainOrderedSelect(benchmark::State& state) {
  const std::string path = listDb();
  for (auto _ : state) {
    PlainSqlite db(path);
    // Case is ignored in the surname order, and rowid breaks ties between equal surnames.
    sqlite3_stmt* s = db.prepare(
        "SELECT DCLNO, Name, BirthDate, Description, CLName FROM PersDetails "
        "ORDER BY CLName COLLATE NOCASE, rowid");
    std::vector<ListedRow> rows;
    while (sqlite3_step(s) == SQLITE_ROW)
      rows.push_back({sqlite3_column_double(s, 0), columnText(s, 1), sqlite3_column_double(s, 2),
                      columnText(s, 3), columnText(s, 4)});
    benchmark::DoNotOptimize(rows.data());
    sqlite3_finalize(s);
  }
}
BENCHMARK(BM_PlainOrderedSelect)->Unit(benchmark::kMillisecond);

// ---- Save and reload of a full client --------------------------------------------------------

const char* const kLists[] = {"RNAFutureMonIncItems", "RNAStocksItems",   "DTHCarsItems",
                              "DISAOtherExpItems",    "RNAOtherExpItems", "DTHMonIncReqItems"};

// Every Data and PersDetails member holds a value, six lists hold five rows, three policies.
void fillClient(record::ClientRecord& rec) {
  // Scalars come from the test support; each listed list is sized to its width by five rows,
  // column 0 holding "item r" and column c of row r the value r × 10 + c, so row 2, column 3 holds
  // 23.0.
  test_support::fillClientScalars(rec);
  for (const char* list : kLists) {
    record::ItemList& l = rec.list(list);
    l.redim(static_cast<int>(record::listColumns(list).size()), 5);
    for (int r = 0; r < 5; ++r) {
      l.at(0, r) = "item " + std::to_string(r);
      for (int c = 1; c < l.columns(); ++c) l.at(c, r) = r * 10.0 + c;
    }
    rec.set(record::listFlagName(list), int16_t{1});
  }
  rec.set("PolInvCount", int16_t{3});
  rec.resizePolicyLists(3, false);
  // Each policy member gets "policy" if its type is Text, and otherwise its policy number, 1 to 3.
  for (const std::string& name : record::policyListNames())
    for (int p = 1; p <= 3; ++p)
      rec.setPolicy(
          name, p,
          record::memberType(name) == record::ValueType::Text ? Variant("policy") : Variant(p));
}

// Resets, fills and saves the client once before timing, so every timed run saves over a stored
// client and loads it back by its DCLNO.
void BM_SaveReload(benchmark::State& state) {
  svc::ScopedScriptedServices services;
  record::ClientRecord rec;
  rec.set("DataDbPath", makeClientDb("Save.Mdb"));
  rec.set("DefaultDbPath", defaultsDb());
  record::ResetClientVariables(rec);
  fillClient(rec);
  if (clientfile::Save(rec) != clientfile::SaveResult::Saved) state.SkipWithError("no save");
  for (auto _ : state) {
    rec.set("DataChanged", int16_t{1});
    if (clientfile::Save(rec) != clientfile::SaveResult::Saved) state.SkipWithError("save");
    // A true result from LoadClientFile is treated as a failed load.
    if (clientfile::LoadClientFile(rec.num("DCLNO"), rec)) state.SkipWithError("load");
  }
}
BENCHMARK(BM_SaveReload)->Unit(benchmark::kMillisecond);

// The same rows written and read with plain statements: one connection, one transaction.
void bind(sqlite3_stmt* s, int index, const Variant& v) {
  // Empty values bind as NULL as well as null ones; text uses SQLITE_TRANSIENT so SQLite keeps its
  // own copy.
  if (v.isNull() || v.isEmpty())
    sqlite3_bind_null(s, index);
  else if (v.isText())
    sqlite3_bind_text(s, index, v.toText().c_str(), -1, SQLITE_TRANSIENT);
  else
    sqlite3_bind_double(s, index, v.toDouble());
}

// PlainSqlite with two helpers that write and read rows through a statement prepared on each call.
struct Plain : PlainSqlite {
  using PlainSqlite::PlainSqlite;
  // Writes one row of the fields that have members, with the values given.
  void insert(const std::string& table, const std::vector<std::string>& fields,
              const std::vector<std::vector<Variant>>& rows) {
    // Builds a quoted column list and one ? per field, so fields A and B give INSERT INTO "T"
    // ("A", "B") VALUES (?, ?); every row given is then bound and stepped with that one statement.
    std::string sql = "INSERT INTO \"" + table + "\" (";
    std::string marks;
    for (size_t i = 0; i < fields.size(); ++i) {
      sql += (i ? ", \"" : "\"") + fields[i] + "\"";
      marks += i ? ", ?" : "?";
    }
    sqlite3_stmt* s = prepare(sql + ") VALUES (" + marks + ")");
    for (const auto& row : rows) {
      for (size_t i = 0; i < row.size(); ++i) bind(s, static_cast<int>(i + 1), row[i]);
      sqlite3_step(s);
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
  }
  // Reads every column of the client's rows.
  size_t read(const std::string& table, double number) {
    // Every column of the client's rows in rowid order; each value becomes a Variant by its
    // storage type (text, null, or else a double), and the count of values is returned.
    sqlite3_stmt* s = prepare("SELECT * FROM \"" + table + "\" WHERE DCLNO = ?1 ORDER BY rowid");
    sqlite3_bind_double(s, 1, number);
    size_t values = 0;
    std::vector<Variant> row;
    while (sqlite3_step(s) == SQLITE_ROW) {
      row.clear();
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        switch (sqlite3_column_type(s, c)) {
          case SQLITE_TEXT:
            row.emplace_back(columnText(s, c));
            break;
          case SQLITE_NULL:
            row.push_back(Variant::null());
            break;
          default:
            row.emplace_back(sqlite3_column_double(s, c));
        }
      }
      values += row.size();
    }
    sqlite3_finalize(s);
    return values;
  }
};

void BM_PlainSaveReload(benchmark::State& state) {
  record::ClientRecord rec;
  rec.set("DataDbPath", makeClientDb("Plain.Mdb"));
  rec.set("DefaultDbPath", defaultsDb());
  record::ResetClientVariables(rec);
  fillClient(rec);
  // DCLNO is set to 1 because every plain statement below works on client 1.
  rec.set("DCLNO", 1.0);
  // For one table: the fields that have record members, in schema order, and one row of their
  // current values.
  const auto rowOf = [&](const std::string& table) {
    std::vector<std::string> fields;
    std::vector<Variant> values;
    for (const schema::Field& f : schema::clientTable(table)->fields)
      if (const record::MemberInfo* m = record::memberForField(table, f.name)) {
        fields.push_back(f.name);
        values.push_back(rec.get(m->name));
      }
    return std::make_pair(fields, std::vector<std::vector<Variant>>{values});
  };
  const auto data = rowOf("Data");
  const auto pers = rowOf("PersDetails");

  for (auto _ : state) {
    // A new connection each iteration, on the path the record holds.
    Plain p(rec.text("DataDbPath"));
    p.exec("BEGIN");
    // Clears client 1 from Data, PersDetails, PolsInvests and every list table before writing it
    // again.
    for (const char* table : {"Data", "PersDetails", "PolsInvests"})
      p.exec("DELETE FROM \"" + std::string(table) + "\" WHERE DCLNO = 1");
    for (const schema::Table* t : schema::listTables())
      p.exec("DELETE FROM \"" + t->name + "\" WHERE DCLNO = 1");
    p.insert("Data", data.first, data.second);
    p.insert("PersDetails", pers.first, pers.second);
    for (const char* list : kLists) {
      const record::ItemList& l = rec.list(list);
      std::vector<std::string> fields = {"DCLNO", "MaxNum"};
      for (const std::string& c : record::listColumns(list)) fields.push_back(c);
      std::vector<std::vector<Variant>> rows;
      for (int r = 0; r < l.rows(); ++r) {
        // DCLNO 1 and MaxNum the last row index, 4 for five rows; list values go in as stored,
        // with no per-column conversion.
        std::vector<Variant> row = {1.0, static_cast<double>(l.rows() - 1)};
        for (int c = 0; c < l.columns(); ++c) row.push_back(l.at(c, r));
        rows.push_back(std::move(row));
      }
      p.insert(record::memberInfo(list).table, fields, rows);
    }
    std::vector<std::string> polFields = {"DCLNO", "MaxNum"};
    for (const std::string& n : record::policyListNames()) polFields.push_back(n);
    std::vector<std::vector<Variant>> polRows;
    for (int i = 1; i <= 3; ++i) {
      // Policies carry MaxNum 3.0, the count itself.
      std::vector<Variant> row = {1.0, 3.0};
      for (const std::string& n : record::policyListNames()) row.push_back(rec.policy(n, i));
      polRows.push_back(std::move(row));
    }
    p.insert("PolsInvests", polFields, polRows);
    p.exec("COMMIT");

    // Reading comes after the commit: the three client tables plus the six lists' tables, with the
    // total value count fed to DoNotOptimize.
    size_t values = p.read("Data", 1) + p.read("PersDetails", 1) + p.read("PolsInvests", 1);
    for (const char* list : kLists) values += p.read(record::memberInfo(list).table, 1);
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(BM_PlainSaveReload)->Unit(benchmark::kMillisecond);

}  // namespace
