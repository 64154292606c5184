// The searches that fill DBSearch, each against plain SQLite statements filling it with the same
// rows in the same run (the month by strftime on the day number):
//  - the dependants born in June, over 10 000 clients with eight dependants each;
//  - the list of the entire database, over 10 000 clients.
// Run by hand; compare the times as ratios.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "clientfile/search/Searches.h"
#include "core/value/Dates.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

namespace {

using test_support::PlainSqlite;
using tv::Variant;

constexpr int kClients = 10000;

// Builds the client database on the first call only and hands the same path to every benchmark
// after it; the folder is a static declared before the path, so it is made first and removed last.
const std::string& clientDb() {
  static const test_support::TempFolder folder("search-bench");
  static const std::string path = [] {
    const std::string p = folder.file("Data.Mdb");
    test_support::makeClientDb(p);
    auto d = db::Database::open(p);
    // All 20 000 inserts, two per client, go in one transaction that is committed and closed
    // before the path is returned, so the benchmarks open a finished file.
    d->beginTrans();
    for (int i = 1; i <= kClients; ++i) {
      // Scrambles the name number so that names do not follow DCLNO order: i = 2 gives 15838 %
      // 10007 = 5831.
      const std::string name = "Client " + std::to_string(i * 7919 % 10007);
      // Every client whose number is a multiple of five has tv::kNoDate; the rest get 20000 + 3i,
      // so i = 1 gives 20001.
      const Variant birth = i % 5 ? Variant::date(20000 + i * 3) : Variant::date(tv::kNoDate);
      d->execute(
          "INSERT INTO Data (DCLNO, Name, BirthDate, IDNumber, DTHLastReview) "
          "VALUES (?, ?, ?, ?, ?)",
          {Variant(static_cast<double>(i)), Variant(name), birth, Variant(std::to_string(i)),
           Variant::date(45000 + i % 400)});
      std::string sql = "INSERT INTO PersDetails (DCLNO, Name, CLName, BirthDate, IDNumber";
      std::string values = "VALUES (?, ?, ?, ?, ?";
      std::vector<Variant> bound{Variant(static_cast<double>(i)), Variant(name), Variant(name),
                                 birth, Variant(std::to_string(i))};
      // Adds the eight dependant column pairs and their placeholders in step; dependant k of
      // client i is born on 36000 + 11i + 37k, so i = 1, k = 1 gives 36048.
      for (int k = 1; k <= 8; ++k) {
        sql += ", DEP" + std::to_string(k) + ", DEPDOB" + std::to_string(k);
        values += ", ?, ?";
        bound.push_back(Variant("Dependant " + std::to_string(k)));
        bound.push_back(Variant::date(36000 + i * 11 + k * 37));
      }
      d->execute(sql + ") " + values + ")", bound);
    }
    d->commitTrans();
    d->close();
    return p;
  }();
  return path;
}

void DependantsSearch(benchmark::State& state) {
  auto d = db::Database::open(clientDb());
  for (auto _ : state) search::FillBirthdaySearch(*d, search::Kind::Dependants, 6);
}
BENCHMARK(DependantsSearch)->Unit(benchmark::kMillisecond);

void DependantsPlainSqlite(benchmark::State& state) {
  PlainSqlite plain(clientDb());
  for (auto _ : state) {
    // Each iteration empties and refills DBSearch inside one write transaction, so every run
    // starts from an empty table.
    plain.exec("BEGIN IMMEDIATE");
    plain.exec("DELETE FROM DBSearch");
    for (int k = 1; k <= 8; ++k) {
      const std::string n = std::to_string(k);
      // One INSERT per dependant slot, in rowid order, keeping the rows whose DEPDOBn falls in
      // month 6 by strftime and is above -36522.
      plain.exec(
          "INSERT INTO DBSearch (\"Client Name\", BirthDate, IDNumber, Dependant, NameOrder) "
          "SELECT Name, DEPDOB" +
          n + ", IDNumber, DEP" + n +
          ", CLName FROM PersDetails "
          "WHERE CAST(strftime('%m', DEPDOB" +
          n + " + 2415018.5) AS INTEGER) = 6 AND DEPDOB" + n + " > -36522 ORDER BY rowid");
    }
    plain.exec("COMMIT");
  }
}
BENCHMARK(DependantsPlainSqlite)->Unit(benchmark::kMillisecond);

void EntireDatabaseSearch(benchmark::State& state) {
  auto d = db::Database::open(clientDb());
  for (auto _ : state) search::FillReviewSearch(*d, {search::Listing::EntireDatabase});
}
BENCHMARK(EntireDatabaseSearch)->Unit(benchmark::kMillisecond);

void EntireDatabasePlainSqlite(benchmark::State& state) {
  PlainSqlite plain(clientDb());
  for (auto _ : state) {
    plain.exec("BEGIN IMMEDIATE");
    plain.exec("DELETE FROM DBSearch");
    plain.exec(
        "INSERT INTO DBSearch (\"Client Name\", BirthDate, IDNumber) "
        "SELECT Name, BirthDate, IDNumber FROM Data ORDER BY rowid");
    // Rewrites the -36522 birth dates to -693959, so that the rows equal those the search writes.
    plain.exec("UPDATE DBSearch SET BirthDate = -693959 WHERE BirthDate = -36522");
    plain.exec("COMMIT");
  }
}
BENCHMARK(EntireDatabasePlainSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
