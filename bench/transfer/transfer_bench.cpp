// Exporting 100 full clients into the transfer database, and reading them into a client database
// of 10 000 clients, each against the same ATTACH and INSERT ... SELECT statements run through
// plain SQLite in one transaction. The target: at most 2 times the plain run.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clientfile/transfer/Transfer.h"
#include "core/schema/Schema.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

namespace {

constexpr int kClients = 100;
constexpr int kStoredClients = 10000;
constexpr int kListRows = 5;
constexpr int kPolicies = 5;

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// The statement that copies one client's rows of a table, the new number bound first.
std::string copySql(const schema::Table& t, const std::string& into, const std::string& from) {
  std::string names;
  std::string values;
  for (const schema::Field& f : t.fields) {
    if (!names.empty()) {
      names += ", ";
      values += ", ";
    }
    names += quoted(f.name);
    values += f.name == "DCLNO" ? std::string("?1") : quoted(f.name);
  }
  return "INSERT INTO " + into + "." + quoted(t.name) + " (" + names + ") SELECT " + values +
         " FROM " + from + "." + quoted(t.name) + " WHERE \"DCLNO\" = ?2 ORDER BY rowid";
}

// Rows for `count` clients numbered from `first`: PersDetails and Data, and with `full` the list
// rows and policies as well, written through plain SQLite for speed.
void addClients(const std::string& path, int first, int count, bool full) {
  test_support::PlainSqlite d(path);
  d.exec("BEGIN");
  for (const schema::Table* t : transfer::clientRowTables()) {
    const bool oneRow = t->name == "Data" || t->name == "PersDetails";
    if (!full && !oneRow) continue;
    const int rows = oneRow ? 1 : (t->name == "PolsInvests" ? kPolicies : kListRows);
    std::string names;
    std::string values;
    for (const schema::Field& f : t->fields) {
      if (!names.empty()) {
        names += ", ";
        values += ", ";
      }
      names += quoted(f.name);
      if (f.name == "DCLNO")
        values += "?1";
      else if (f.type == db::FieldType::Text || f.type == db::FieldType::Memo)
        values += "substr('client ' || ?1 || ' " + f.name + "', 1, " +
                  std::to_string(f.type == db::FieldType::Text ? f.size : 200) + ")";
      else if (f.type == db::FieldType::Integer || f.type == db::FieldType::Boolean)
        values += "?2";
      else
        values += "?1 + 0.25";
    }
    sqlite3_stmt* s =
        d.prepare("INSERT INTO " + quoted(t->name) + " (" + names + ") VALUES (" + values + ")");
    for (int c = first; c < first + count; ++c)
      for (int r = 0; r < rows; ++r) {
        sqlite3_bind_double(s, 1, c);
        sqlite3_bind_int(s, 2, (c + r) % 2 ? -1 : 0);
        sqlite3_step(s);
        sqlite3_reset(s);
      }
    sqlite3_finalize(s);
  }
  d.exec("INSERT INTO DataSetup (UpDateDB) VALUES (13)");
  d.exec("COMMIT");
}

struct Files {
  test_support::TempFolder folder{"transfer-bench"};
  std::string source = folder.file("Data.Mdb");
  std::string copy = folder.file("CopyData.Mdb");
  std::string storedTemplate = folder.file("Stored.Mdb");
  std::string stored = folder.file("Target.Mdb");
  std::vector<double> chosen;

  Files() {
    test_support::makeClientDb(source);
    addClients(source, 1, kClients, true);
    transfer::MakeCopyDb(copy);
    transfer::exportClients(source, copy, {1});
    test_support::makeClientDb(storedTemplate);
    addClients(storedTemplate, 1, kStoredClients, false);
    for (int c = 1; c <= kClients; ++c) chosen.push_back(c);
  }
  // A fresh client database of 10 000 clients to read into.
  void freshTarget() {
    // A new file each time, so that no connection kept on the old one is taken for it.
    std::filesystem::remove(stored);
    std::filesystem::copy_file(storedTemplate, stored);
  }
};

Files& files() {
  static Files f;
  return f;
}

void BM_Export(benchmark::State& state) {
  Files& f = files();
  for (auto _ : state) transfer::exportClients(f.source, f.copy, f.chosen);
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

// The export's statements, prepared once per run, in one transaction.
void plainExport(const Files& f) {
  test_support::PlainSqlite d(f.copy);
  sqlite3_stmt* attach = d.prepare("ATTACH DATABASE ?1 AS other");
  sqlite3_bind_text(attach, 1, f.source.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_step(attach);
  sqlite3_finalize(attach);
  d.exec("BEGIN IMMEDIATE");
  for (const schema::Table* t : transfer::copyTables())
    if (t->name != "HeadFoot" && t->name != "DBSearch")
      d.exec("DELETE FROM main." + quoted(t->name));
  std::vector<sqlite3_stmt*> statements;
  for (const schema::Table* t : transfer::clientRowTables())
    statements.push_back(d.prepare(copySql(*t, "main", "other")));
  sqlite3_stmt* setup = d.prepare(
      "INSERT INTO main.DataSetup (UpDateDB) SELECT UpDateDB FROM other.DataSetup ORDER BY rowid");
  int k = 0;
  for (double client : f.chosen) {
    ++k;
    for (sqlite3_stmt* s : statements) {
      sqlite3_bind_double(s, 1, transfer::kNumberBase + k);
      sqlite3_bind_double(s, 2, client);
      sqlite3_step(s);
      sqlite3_reset(s);
    }
    sqlite3_step(setup);
    sqlite3_reset(setup);
  }
  for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
  sqlite3_finalize(setup);
  d.exec("COMMIT");
  d.exec("DETACH DATABASE other");
}

void BM_ExportPlainSqlite(benchmark::State& state) {
  Files& f = files();
  for (auto _ : state) plainExport(f);
}
BENCHMARK(BM_ExportPlainSqlite)->Unit(benchmark::kMillisecond);

// Times `import` of the clients exported once, into a fresh target each round.
template <typename Import>
void timeImports(benchmark::State& state, Import import) {
  Files& f = files();
  transfer::exportClients(f.source, f.copy, f.chosen);
  for (auto _ : state) {
    state.PauseTiming();
    f.freshTarget();
    state.ResumeTiming();
    import(f);
  }
}

void BM_Import(benchmark::State& state) {
  timeImports(state, [](Files& f) { transfer::importClients(f.stored, f.copy); });
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);

// The import written straight against SQLite, for comparison.
void plainImport(const Files& f) {
  test_support::PlainSqlite d(f.stored);
  sqlite3_stmt* attach = d.prepare("ATTACH DATABASE ?1 AS other");
  sqlite3_bind_text(attach, 1, f.copy.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_step(attach);
  sqlite3_finalize(attach);
  d.exec("BEGIN IMMEDIATE");
  double last = 0;
  sqlite3_stmt* highest = d.prepare(
      "SELECT max(n) FROM (SELECT max(DCLNO) AS n FROM main.Data UNION ALL "
      "SELECT max(DCLNO) FROM main.PersDetails)");
  if (sqlite3_step(highest) == SQLITE_ROW) last = sqlite3_column_double(highest, 0);
  sqlite3_finalize(highest);
  std::vector<double> numbers;
  sqlite3_stmt* transferred = d.prepare(
      "SELECT DISTINCT DCLNO FROM other.PersDetails WHERE DCLNO IS NOT NULL ORDER BY DCLNO");
  while (sqlite3_step(transferred) == SQLITE_ROW)
    numbers.push_back(sqlite3_column_double(transferred, 0));
  sqlite3_finalize(transferred);
  std::vector<sqlite3_stmt*> statements;
  for (const schema::Table* t : transfer::clientRowTables())
    statements.push_back(d.prepare(copySql(*t, "main", "other")));
  int i = 0;
  for (double old : numbers) {
    ++i;
    for (sqlite3_stmt* s : statements) {
      sqlite3_bind_double(s, 1, last + i);
      sqlite3_bind_double(s, 2, old);
      sqlite3_step(s);
      sqlite3_reset(s);
    }
  }
  for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
  d.exec("COMMIT");
  d.exec("DETACH DATABASE other");
}

void BM_ImportPlainSqlite(benchmark::State& state) {
  timeImports(state, plainImport);
}
BENCHMARK(BM_ImportPlainSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
