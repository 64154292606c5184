// Building the program's new database files against plain SQLite executing the same schema text
// (every CREATE TABLE and CREATE INDEX the built file holds, read back from it) in one
// transaction on a new file:
//   - a new "Data.Mdb", as the first start makes it: the schema build inside the creation that
//     builds under a temporary name and renames the complete file into place;
//   - a new "CopyData.Mdb", as the copy window's first load makes it;
//   - a second build on a complete client database (every start-up after an upgrade is due).
// Run by hand: build/bench/schema_bench. The target is each new file within three times plain
// SQLite: the counters "data_ratio" and "copy_ratio" of BM_NewFilesAgainstPlainSqlite, which
// alternates the four builds so all meet the same load.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include "clientfile/transfer/Transfer.h"
#include "core/schema/MakeDb.h"
#include "platform/db/Database.h"

namespace {

namespace fs = std::filesystem;

// A folder of the run's own, removed at exit.
const fs::path& benchDir() {
  struct Dir {
    Dir() : path(fs::temp_directory_path() / ("torvane-schema-bench-" + std::to_string(getpid()))) {
      fs::create_directories(path);
    }
    ~Dir() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
    fs::path path;
  };
  static const Dir dir;
  return dir.path;
}

void removeFile(const fs::path& path) {
  fs::remove(path);
  fs::remove(path.string() + "-journal");
}

void newDataMdb(const fs::path& path) {
  db::Database::createComplete(path.string(), [](const std::string& buildPath) {
    schema::MakeNewDb(buildPath);
    schema::CloseMdbWorkspace();
  });
}

void newCopyDataMdb(const fs::path& path) {
  transfer::MakeCopyDb(path.string());
}

// The schema text of a built file: its CREATE statements in the order the file holds them.
std::string schemaText(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE "
                     "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
                     -1, &s, nullptr);
  std::string text;
  while (sqlite3_step(s) == SQLITE_ROW)
    text += reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) + std::string(";\n");
  sqlite3_finalize(s);
  sqlite3_close(db);
  if (text.empty()) throw std::runtime_error("no schema read from " + path.string());
  return text;
}

std::string schemaTextOf(void (*build)(const fs::path&), const char* name) {
  const fs::path path = benchDir() / name;
  removeFile(path);
  build(path);
  std::string text = schemaText(path);
  removeFile(path);
  return text;
}

void plainSqlite(const fs::path& path, const std::string& schema) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    throw std::runtime_error("cannot create " + path.string());
  const std::string sql = "PRAGMA journal_mode = DELETE; BEGIN;\n" + schema + "COMMIT;";
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "?";
    sqlite3_free(error);
    sqlite3_close(db);
    throw std::runtime_error(message);
  }
  sqlite3_close(db);
}

const std::string& dataSchema() {
  static const std::string text = schemaTextOf(newDataMdb, "Data.Mdb");
  return text;
}

const std::string& copySchema() {
  static const std::string text = schemaTextOf(newCopyDataMdb, "CopyData.Mdb");
  return text;
}

template <class Build>
void timeNewFile(benchmark::State& state, const char* name, Build build) {
  const fs::path path = benchDir() / name;
  for (auto _ : state) {
    state.PauseTiming();
    removeFile(path);
    state.ResumeTiming();
    build(path);
  }
  removeFile(path);
}

void BM_NewDataMdb(benchmark::State& state) {
  timeNewFile(state, "Data.Mdb", newDataMdb);
}
BENCHMARK(BM_NewDataMdb)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NewDataMdbPlainSqlite(benchmark::State& state) {
  const std::string& schema = dataSchema();
  timeNewFile(state, "Plain.db", [&](const fs::path& path) { plainSqlite(path, schema); });
}
BENCHMARK(BM_NewDataMdbPlainSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NewCopyDataMdb(benchmark::State& state) {
  timeNewFile(state, "CopyData.Mdb", newCopyDataMdb);
}
BENCHMARK(BM_NewCopyDataMdb)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NewCopyDataMdbPlainSqlite(benchmark::State& state) {
  const std::string& schema = copySchema();
  timeNewFile(state, "Plain.db", [&](const fs::path& path) { plainSqlite(path, schema); });
}
BENCHMARK(BM_NewCopyDataMdbPlainSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The four builds in turn in each iteration. The figures are medians, the ratios those of each
// iteration's own ratio, so a moment when the machine is busy with something else moves them
// little.
void BM_NewFilesAgainstPlainSqlite(benchmark::State& state) {
  const std::string& data = dataSchema();
  const std::string& copy = copySchema();
  const fs::path& dir = benchDir();
  using Clock = std::chrono::steady_clock;
  std::vector<double> spent[4];
  auto timed = [](std::vector<double>& times, auto&& work) {
    const auto t0 = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  };
  for (auto _ : state) {
    for (const char* name : {"Data.Mdb", "CopyData.Mdb", "Plain.db"}) removeFile(dir / name);
    timed(spent[0], [&] { newDataMdb(dir / "Data.Mdb"); });
    timed(spent[1], [&] { plainSqlite(dir / "Plain.db", data); });
    removeFile(dir / "Plain.db");
    timed(spent[2], [&] { newCopyDataMdb(dir / "CopyData.Mdb"); });
    timed(spent[3], [&] { plainSqlite(dir / "Plain.db", copy); });
  }
  for (const char* name : {"Data.Mdb", "CopyData.Mdb", "Plain.db"}) removeFile(dir / name);
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  };
  const auto ratio = [&](const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r;
    for (size_t i = 0; i < a.size(); ++i) r.push_back(a[i] / b[i]);
    return median(r);
  };
  if (!spent[0].empty()) {
    state.counters["data_ms"] = median(spent[0]);
    state.counters["data_plain_ms"] = median(spent[1]);
    state.counters["data_ratio"] = ratio(spent[0], spent[1]);
    state.counters["copy_ms"] = median(spent[2]);
    state.counters["copy_plain_ms"] = median(spent[3]);
    state.counters["copy_ratio"] = ratio(spent[2], spent[3]);
  }
}
BENCHMARK(BM_NewFilesAgainstPlainSqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

void BM_MakeNewDbOnCompleteFile(benchmark::State& state) {
  const fs::path path = benchDir() / "Complete.Mdb";
  removeFile(path);
  newDataMdb(path);
  for (auto _ : state) {
    benchmark::DoNotOptimize(schema::MakeNewDb(path.string()));
    schema::CloseMdbWorkspace();
  }
  removeFile(path);
}
BENCHMARK(BM_MakeNewDbOnCompleteFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
