// Adding one client's list rows: the record-set API against plain prepared SQLite statements on
// the same table shape, both in one transaction per 1 000 rows. Run a Release build and compare
// the two times.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/db/Database.h"

namespace {

constexpr int kRows = 1000;

struct Folder {
  std::filesystem::path dir;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tvbench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(dir); }
};

db::FieldDef numberField(const char* name) {
  db::FieldDef f;
  f.name = name;
  f.type = db::FieldType::Double;
  f.defaultValue = tv::Variant(0.0);
  return f;
}

std::unique_ptr<db::Database> makeListDb(const std::string& path) {
  auto d = db::Database::create(path);
  db::FieldDef inUse;
  inUse.name = "In Use";
  inUse.type = db::FieldType::Boolean;
  db::FieldDef source;
  source.name = "IncomeSource";
  source.type = db::FieldType::Text;
  source.size = 60;
  source.defaultValue = tv::Variant(" ");
  source.allowZeroLength = true;
  d->createTable("DTHMonIncReq",
                 {inUse, numberField("DCLNO"), numberField("MaxNum"), source, numberField("Amount"),
                  numberField("Escalation"), numberField("FromAge"), numberField("ToAge")});
  d->createIndex("DTHMonIncReq", {"DCLNOIndex", {"DCLNO"}, false, false});
  return d;
}

void BM_RecordsetAdd1000(benchmark::State& state) {
  Folder folder;
  auto d = makeListDb((folder.dir / "Data.Mdb").string());
  auto rs = d->openTable("DTHMonIncReq");
  double client = 0;
  for (auto _ : state) {
    ++client;
    d->beginTrans();
    for (int i = 0; i < kRows; ++i) {
      rs->addNew();
      rs->setField("DCLNO", tv::Variant(client));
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
  Folder folder;
  const std::string path = (folder.dir / "Data.Mdb").string();
  makeListDb(path)->close();
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(raw,
                     "INSERT INTO DTHMonIncReq (\"In Use\", DCLNO, MaxNum, IncomeSource, Amount, "
                     "Escalation, FromAge, ToAge) VALUES (NULL, ?, ?, ?, ?, ?, ?, ?)",
                     -1, &insert, nullptr);
  double client = 0;
  for (auto _ : state) {
    ++client;
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kRows; ++i) {
      sqlite3_bind_double(insert, 1, client);
      sqlite3_bind_double(insert, 2, kRows - 1);
      sqlite3_bind_text(insert, 3, "Rental income", -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(insert, 4, 1500.0 + i);
      sqlite3_bind_double(insert, 5, 6.0);
      sqlite3_bind_double(insert, 6, 55);
      sqlite3_bind_double(insert, 7, 85);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(insert);
    }
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(insert);
  sqlite3_close(raw);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainSqliteAdd1000)->Unit(benchmark::kMillisecond);

}  // namespace
