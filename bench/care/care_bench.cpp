// The care of the client database, each against plain SQLite doing the same work in the same run:
//  - one client of 10 000 (20 rows in every itemised list) deleted, against the same 38 deletes
//    as prepared statements in one transaction;
//  - the deletion window's list filled with 10 000 clients, against the ordered SELECT of the
//    columns it lists.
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
#include "clientfile/care/ClientDelete.h"
#include "clientfile/care/frmDelete.h"
#include "core/schema/Schema.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/support/TestDatabases.h"

namespace {

using test_support::PlainSqlite;

// Clients in the shared database; with Iterations(100) each delete benchmark only removes clients
// 1 to 100, each still present in its fresh copy.
constexpr int kClients = 10000;
// Rows each client gets in every list table, so each such table holds 10 000 × 20 = 200 000 rows.
constexpr int kRowsPerList = 20;

// The folder is a function-local static made on the first call, so every file this benchmark
// writes lands in one folder for the whole run.
std::string tempFile(const std::string& name) {
  static const test_support::TempFolder folder("care-bench");
  return folder.file(name);
}

// QApplication keeps references to argc and argv, so they are statics too and live as long as the
// one application built on the first call.
QApplication& app() {
  static int argc = 1;
  static char name[] = "care_bench";
  static char* argv[] = {name, nullptr};
  static QApplication a(argc, argv);
  return a;
}

// 10 000 clients with a Data and a PersDetails row, 20 rows in each of the 35 lists and two
// policies; built once and copied for each benchmark, so both delete from the same file.
const std::string& fullDb() {
  // The lambda runs once, on the first call; later calls get the same path and the database is not
  // built again.
  static const std::string path = [] {
    const std::string p = tempFile("Full.Mdb");
    test_support::makeClientDb(p);
    PlainSqlite d(p);
    // All inserts share one transaction, so the build does not pay a commit for every row.
    d.exec("BEGIN");
    // Binds the client number as parameter 1 of perClient rows for each client; with more than one
    // column it also binds surname, name and birth date as parameters 2 to 4.
    const auto insertAll = [&d](const std::string& sql, int perClient, int columns) {
      sqlite3_stmt* s = d.prepare(sql);
      for (int c = 1; c <= kClients; ++c)
        for (int r = 0; r < perClient; ++r) {
          sqlite3_bind_double(s, 1, c);
          if (columns > 1) {
            // Scatters surnames so their order differs from client order: client 2 gives 2 × 7919
            // % 10007 = 5831, so "Client5831".
            const std::string surname = "Client" + std::to_string(c * 7919 % 10007);
            sqlite3_bind_text(s, 2, surname.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, ("J " + surname).c_str(), -1, SQLITE_TRANSIENT);
            // Every third client gets -36522 and the rest 20000 + c: client 3 gets -36522, client
            // 4 gets 20004.
            sqlite3_bind_double(s, 4, c % 3 ? 20000 + c : -36522);
          }
          sqlite3_step(s);
          // Resetting lets the one prepared statement run again with the next row's bindings.
          sqlite3_reset(s);
        }
      sqlite3_finalize(s);
    };
    insertAll("INSERT INTO Data (DCLNO, Name) VALUES (?1, 'x')", 1, 1);
    insertAll(
        "INSERT INTO PersDetails (DCLNO, CLName, Name, BirthDate, Description) "
        "VALUES (?1, ?2, ?3, ?4, 'Retirement')",
        1, 4);
    for (const schema::Table* t : schema::listTables())
      insertAll("INSERT INTO \"" + t->name + "\" (DCLNO) VALUES (?1)", kRowsPerList, 1);
    insertAll("INSERT INTO PolsInvests (DCLNO) VALUES (?1)", 2, 1);
    d.exec("COMMIT");
    return p;
  }();
  return path;
}

// Each benchmark deletes from its own copy, overwritten on every call, so the shared file the list
// benchmarks read keeps all 10 000 clients.
std::string copyOf(const std::string& name) {
  const std::string p = tempFile(name);
  std::filesystem::copy_file(fullDb(), p, std::filesystem::copy_options::overwrite_existing);
  return p;
}

void BM_DeleteClient(benchmark::State& state) {
  const std::string path = copyOf("Delete.Mdb");
  int client = 0;
  for (auto _ : state) {
    // Opening and closing sit inside the timed loop, as the plain version also opens its
    // connection every iteration.
    auto d = db::Database::open(path);
    care::deleteClientFile(*d, static_cast<double>(++client));
    d->close();
  }
}
BENCHMARK(BM_DeleteClient)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_PlainDeleteClient(benchmark::State& state) {
  const std::string path = copyOf("PlainDelete.Mdb");
  int client = 0;
  for (auto _ : state) {
    PlainSqlite d(path);
    std::vector<sqlite3_stmt*> statements;
    // One DELETE per table that care::clientRowTables names, prepared before the transaction; each
    // is stepped once below and finalized straight after, so preparing is repeated every
    // iteration.
    for (const std::string& t : care::clientRowTables())
      statements.push_back(d.prepare("DELETE FROM \"" + t + "\" WHERE DCLNO = ?1 COLLATE NOCASE"));
    d.exec("BEGIN IMMEDIATE");
    ++client;
    for (sqlite3_stmt* s : statements) {
      sqlite3_bind_double(s, 1, client);
      sqlite3_step(s);
      sqlite3_finalize(s);
    }
    d.exec("COMMIT");
  }
}
BENCHMARK(BM_PlainDeleteClient)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_DeleteListFill(benchmark::State& state) {
  app();
  svc::ScopedScriptedServices services;
  record::ClientRecord rec;
  rec.set("DataDbPath", fullDb());
  bench_support::AreaPort port;
  care::frmDelete window(port, rec);
  // The window is built once outside the loop; only FillFileList over the 10 000 clients is timed.
  for (auto _ : state) benchmark::DoNotOptimize(window.FillFileList());
}
BENCHMARK(BM_DeleteListFill)->Unit(benchmark::kMillisecond);

std::string columnText(sqlite3_stmt* s, int col) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  // Copies exactly sqlite3_column_bytes bytes; a NULL column gives an empty string.
  return t ? std::string(t, sqlite3_column_bytes(s, col)) : std::string();
}

struct ListedRow {
  double number;
  std::string name;
  std::string surname;
  double birthDate;
  std::string description;
};

void BM_PlainOrderedSelect(benchmark::State& state) {
  const std::string path = fullDb();
  for (auto _ : state) {
    PlainSqlite db(path);
    sqlite3_stmt* s = db.prepare(
        "SELECT DCLNO, Name, CLName, BirthDate, Description FROM PersDetails "
        "ORDER BY CLName COLLATE NOCASE, rowid");
    std::vector<ListedRow> rows;
    while (sqlite3_step(s) == SQLITE_ROW)
      rows.push_back({sqlite3_column_double(s, 0), columnText(s, 1), columnText(s, 2),
                      sqlite3_column_double(s, 3), columnText(s, 4)});
    benchmark::DoNotOptimize(rows.data());
    sqlite3_finalize(s);
  }
}
BENCHMARK(BM_PlainOrderedSelect)->Unit(benchmark::kMillisecond);

}  // namespace
