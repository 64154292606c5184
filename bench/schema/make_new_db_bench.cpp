// Building the client database: a new file (start-up without a client database) against a
// second build on the complete file (every start-up after an upgrade is due).

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "core/schema/MakeDb.h"

namespace {

namespace fs = std::filesystem;

fs::path benchDir() {
  fs::path dir = fs::temp_directory_path() / ("torvane-schema-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir;
}

void MakeNewDbOnNewFile(benchmark::State& state) {
  const fs::path path = benchDir() / "Data.Mdb";
  for (auto _ : state) {
    state.PauseTiming();
    schema::CloseMdbWorkspace();
    fs::remove(path);
    state.ResumeTiming();
    benchmark::DoNotOptimize(schema::MakeNewDb(path.string()));
  }
  schema::CloseMdbWorkspace();
  fs::remove_all(path.parent_path());
}
BENCHMARK(MakeNewDbOnNewFile)->Unit(benchmark::kMillisecond);

void MakeNewDbOnCompleteFile(benchmark::State& state) {
  const fs::path path = benchDir() / "Data.Mdb";
  fs::remove(path);
  schema::MakeNewDb(path.string());
  for (auto _ : state) benchmark::DoNotOptimize(schema::MakeNewDb(path.string()));
  schema::CloseMdbWorkspace();
  fs::remove_all(path.parent_path());
}
BENCHMARK(MakeNewDbOnCompleteFile)->Unit(benchmark::kMillisecond);

}  // namespace
