// A start killed at any moment while it creates the client database never blocks a later start:
// the next start finds either no file, a file holding nothing, or a complete one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "core/value/AppError.h"
#include "platform/db/Database.h"
#include "platform/services/ScriptedServices.h"
#include "tests/faults/FaultsFixture.h"

namespace {

using faults_test::ProgramFolder;
using faults_test::startDatabases;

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

  // One first start's time on this machine, however loaded, so the kills land inside one.
  std::chrono::microseconds creationTime{};
  {
    ProgramFolder timing;
    record::ClientRecord rec;
    const auto before = std::chrono::steady_clock::now();
    startDatabases(timing.path(), rec);
    creationTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - before);
  }

  std::mt19937 random(20261214);
  std::uniform_int_distribution<long> delayUs(0, std::max<long>(1, creationTime.count()));
  int interrupted = 0;
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::filesystem::remove(dataDb);
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(started[0]);
      const char go = 1;
      if (write(started[1], &go, 1) != 1) _exit(3);
      try {
        record::ClientRecord rec;
        startDatabases(folder.path(), rec);
      } catch (...) {
        _exit(2);
      }
      pause();  // finished: wait to be killed like the others
      _exit(0);
    }
    close(started[1]);
    char go = 0;
    ASSERT_EQ(read(started[0], &go, 1), 1);
    close(started[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the first start failed by itself";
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
