// Adding one client's list rows: the record-set API against plain prepared SQLite statements on
// the same table shape, both in one transaction per 1 000 rows. Run a Release build and compare
// the two times.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

namespace {

// Rows written per transaction; SetItemsProcessed multiplies by it so both benchmarks report rows
// per second.
constexpr int kRows = 1000;

using test_support::TempFolder;

// Creates the database with one list table and returns it still open.
std::unique_ptr<db::Database> makeListDb(const std::string& path) {
  auto d = db::Database::create(path);
  test_support::makeIncomeList(*d, "DTHMonIncReq");
  return d;
}

void BM_RecordsetAdd1000(benchmark::State& state) {
  TempFolder folder("db-bench");
  auto d = makeListDb(folder.file("Data.Mdb"));
  // The record set is opened once; each iteration adds rows under a new client number, so batches
  // never share a DCLNO.
  auto rs = d->openTable("DTHMonIncReq");
  double client = 0;
  for (auto _ : state) {
    ++client;
    d->beginTrans();
    for (int i = 0; i < kRows; ++i) {
      rs->addNew();
      rs->setField("DCLNO", tv::Variant(client));
      // MaxNum is kRows - 1, so 999, in every row.
      rs->setField("MaxNum", tv::Variant(int16_t{kRows - 1}));
      rs->setField("IncomeSource", tv::Variant("Rental income"));
      rs->setField("Amount", tv::Variant(1500.0 + i));
      rs->setField("Escalation", tv::Variant(6.0));
      rs->setField("FromAge", tv::Variant(int16_t{55}));
      rs->setField("ToAge", tv::Variant(int16_t{85}));
      rs->update();
    }
    d->commitTrans();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RecordsetAdd1000)->Unit(benchmark::kMillisecond);

void BM_PlainSqliteAdd1000(benchmark::State& state) {
  TempFolder folder("db-bench");
  const std::string path = folder.file("Data.Mdb");
  // The table is built and closed through the library first, so the plain statements write to the
  // same table shape.
  makeListDb(path)->close();
  test_support::PlainSqlite raw(path);
  // "In Use" is written as a literal NULL; the seven parameters follow the remaining columns in
  // order.
  sqlite3_stmt* insert = raw.prepare(
      "INSERT INTO DTHMonIncReq (\"In Use\", DCLNO, MaxNum, IncomeSource, Amount, "
      "Escalation, FromAge, ToAge) VALUES (NULL, ?, ?, ?, ?, ?, ?, ?)");
  double client = 0;
  for (auto _ : state) {
    ++client;
    raw.exec("BEGIN");
    for (int i = 0; i < kRows; ++i) {
      sqlite3_bind_double(insert, 1, client);
      sqlite3_bind_double(insert, 2, kRows - 1);
      sqlite3_bind_text(insert, 3, "Rental income", -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(insert, 4, 1500.0 + i);
      sqlite3_bind_double(insert, 5, 6.0);
      sqlite3_bind_double(insert, 6, 55);
      sqlite3_bind_double(insert, 7, 85);
      // SkipWithError marks the run as failed, but the loop carries on.
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(insert);
    }
    raw.exec("COMMIT");
  }
  // Finalized after the loop because the one statement serves every iteration.
  sqlite3_finalize(insert);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainSqliteAdd1000)->Unit(benchmark::kMillisecond);

}  // namespace
