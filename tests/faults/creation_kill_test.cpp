// A start killed at any point of its creation of the client database never blocks a later start:
// the next start finds either no file, a file holding nothing, or a complete one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/value/AppError.h"
#include "platform/db/Database.h"
#include "platform/services/ScriptedServices.h"
#include "tests/faults/FaultsFixture.h"
#include "tests/support/KillAt.h"

namespace {

using faults_test::ProgramFolder;
using faults_test::startDatabases;
using test_support::KillOutcome;

// The client database as a finished start leaves it; "" when it is sound.
std::string clientDatabaseFault(const std::string& path) {
  auto database = db::Database::open(path);
  {
    auto q = database->query("PRAGMA integrity_check");
    if (!q.next() || q.value(0).toText() != "ok") return "integrity check failed";
  }
  if (database->tableNames().size() != 42)
    return std::to_string(database->tableNames().size()) + " tables";
  auto q = database->query("SELECT UpDateDB FROM DataSetup");
  if (!q.next()) return "no DataSetup row";
  if (q.value(0).toDouble() != 13) return "version " + q.value(0).toText();
  if (q.next()) return "two DataSetup rows";
  return {};
}

// Files a creation left beside the client database.
int leftovers(const std::string& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind("Data.Mdb.", 0) == 0) ++count;
  return count;
}

TEST(CreationKill, AStartKilledWhileCreatingTheClientDatabaseNeverBlocksTheNext) {
  svc::ScopedScriptedServices services;
  ProgramFolder folder;
  const std::string dataDb = folder.file("Data.Mdb");
  auto firstStart = [&] {
    record::ClientRecord rec;
    startDatabases(folder.path(), rec);
  };

  // Every point a first start passes, each passing in turn: the start is killed there.
  const std::vector<std::string> points = test_support::pointsPassed(firstStart);
  ASSERT_NE(std::find(points.begin(), points.end(), "client-db.schema-built"), points.end());
  std::map<std::string, int> passes;
  int interrupted = 0;
  for (const std::string& point : points) {
    const int nth = ++passes[point];
    SCOPED_TRACE(point + " pass " + std::to_string(nth));
    std::filesystem::remove(dataDb);
    ASSERT_EQ(test_support::runKilledAt(point, firstStart, nth), KillOutcome::Killed)
        << "the first start failed by itself";
    if (!std::filesystem::exists(dataDb)) ++interrupted;

    // The next start runs as usual and ends with a complete client database.
    record::ClientRecord rec;
    try {
      startDatabases(folder.path(), rec);
    } catch (const tv::AppError& e) {
      FAIL() << "the next start stopped: Error " << e.number() << ": " << e.description();
    }
    EXPECT_EQ(clientDatabaseFault(dataDb), "");
    EXPECT_EQ(leftovers(folder.path()), 0) << "a half-built file was left beside it";
  }
  // Some kills must have hit the creation itself for the test to show anything.
  EXPECT_GT(interrupted, 0);
}

// What a creation cut short by an earlier version left: a file of no length, or one holding only
// the engine's empty bookkeeping tables.
TEST(CreationKill, AFileHoldingNothingIsBuiltAgain) {
  svc::ScopedScriptedServices services;
  for (const bool bookkeeping : {false, true}) {
    SCOPED_TRACE(bookkeeping ? "bookkeeping tables only" : "no length");
    ProgramFolder folder;
    const std::string dataDb = folder.file("Data.Mdb");
    if (bookkeeping)
      db::Database::create(dataDb)->close();
    else
      std::ofstream(dataDb).close();
    record::ClientRecord rec;
    ASSERT_NO_THROW(startDatabases(folder.path(), rec));
    EXPECT_EQ(clientDatabaseFault(dataDb), "");
  }
}

}  // namespace
