// Two copies of the program, installed in two folders, sharing one client database: saves
// running at the same moment wait for each other instead of failing, and a save of one copy is
// never lost to a backup the other copy is making.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "clientfile/Save.h"
#include "clientfile/care/DatabaseCare.h"
#include "core/value/FaultPoint.h"
#include "platform/db/Database.h"
#include "platform/services/ScriptedServices.h"
#include "shell/StartupFiles.h"
#include "tests/faults/FaultsFixture.h"

namespace {

using faults_test::ProgramFolder;
using faults_test::startDatabases;

constexpr int kSavesEach = 40;

TEST(SharedDatabase, TwoCopiesSavingAsNewAtOnceStoreEveryClientUnderItsOwnNumber) {
  svc::ScopedScriptedServices services;
  ProgramFolder first, second;
  const std::string shared = first.file("Data.Mdb");
  shell::writeDataPathFile(second.file("DataPath.txt"), shared);
  {
    record::ClientRecord rec;  // the first copy's first start creates it
    startDatabases(first.path(), rec);
  }

  int go[2], ready[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(ready), 0);
  std::vector<pid_t> copies;
  for (const ProgramFolder* folder : {&first, &second}) {
    const std::string tag = folder == &first ? "A" : "B";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(go[1]);
      close(ready[0]);
      record::ClientRecord rec;
      try {
        startDatabases(folder->path(), rec);
      } catch (...) {
        _exit(2);
      }
      const char started = 1;
      if (write(ready[1], &started, 1) != 1) _exit(4);
      char start = 0;
      if (read(go[0], &start, 1) != 0) _exit(3);  // both start saving when the pipe closes
      for (int i = 0; i < kSavesEach; ++i) {
        // Save File As: the record is stored as a new client under a new name.
        rec.set("ClientOpen", int16_t{0});
        rec.set("DataChanged", int16_t{0});
        rec.set("Name", tag + std::to_string(i));
        if (clientfile::Save(rec) != clientfile::SaveResult::Saved) _exit(10);
      }
      _exit(0);
    }
    copies.push_back(child);
  }
  // Both copies have started; then both begin saving at the same moment.
  close(ready[1]);
  char started = 0;
  for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(read(ready[0], &started, 1), 1);
  close(ready[0]);
  close(go[0]);
  close(go[1]);
  for (pid_t child : copies) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a copy's save failed";
  }

  auto database = db::Database::open(shared);
  {
    auto q = database->query("PRAGMA integrity_check");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toText(), "ok");
  }
  std::set<double> numbers;
  std::set<std::string> names;
  int dataRows = 0;
  auto data = database->query("SELECT DCLNO FROM Data");
  while (data.next()) {
    ++dataRows;
    numbers.insert(data.value(0).toDouble());
  }
  auto pers = database->query("SELECT Name, DCLNO FROM PersDetails");
  int persRows = 0;
  while (pers.next()) {
    ++persRows;
    names.insert(pers.value(0).toText());
    EXPECT_TRUE(numbers.count(pers.value(1).toDouble()));
  }
  EXPECT_EQ(numbers.size(), 2u * kSavesEach);  // every client, each under a number of its own
  EXPECT_EQ(dataRows, 2 * kSavesEach);
  EXPECT_EQ(persRows, 2 * kSavesEach);
  EXPECT_EQ(names.size(), 2u * kSavesEach);
}

// The backing-up copy's side of the pipes: at the point where its compaction is ready to take
// the database's place it tells the other copy, and goes on once that copy has saved.
int toSaver = -1;
int fromSaver = -1;
void letTheOtherCopySave(const char* point) {
  if (std::string(point) != "care.backup.compacted") return;
  const char at = 1;
  if (write(toSaver, &at, 1) != 1) _exit(5);
  char saved = 0;
  if (read(fromSaver, &saved, 1) != 1) _exit(6);
}

// Copy A backs up the database that copy B, this process, saves clients into.
class BackupWhileSaving : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::writeDataPathFile(second.file("DataPath.txt"), shared);
    {
      record::ClientRecord first;  // the first copy's first start creates the database
      startDatabases(copyA.path(), first);
    }
    startDatabases(second.path(), rec);
  }

  // What the backup does to the database, in copy A.
  void backUp() {
    db::ExclusiveUse held(shared);
    held.check();
    care::replaceByCompaction(held);
  }

  // Saves a new client; the name is kept when the save reported success.
  void saveNew(const std::string& name) {
    rec.set("ClientOpen", int16_t{0});
    rec.set("DataChanged", int16_t{0});
    rec.set("Name", name);
    if (clientfile::Save(rec) == clientfile::SaveResult::Saved)
      reportedSaved.insert(name);
    else
      ++failures;
  }

  // Every save reported as done is in the database, and every other one said why it failed.
  void expectNoSilentLoss() {
    std::set<std::string> stored;
    auto database = db::Database::open(shared);
    auto pers = database->query("SELECT Name FROM PersDetails");
    while (pers.next()) stored.insert(pers.value(0).toText());
    for (const std::string& name : reportedSaved)
      EXPECT_TRUE(stored.count(name)) << name << " was lost";
    int shownFailures = 0;
    for (const svc::ShownMessage& m : services.scripted.messages)
      if (m.title == "Save Failed !" && m.text.find(shared) != std::string::npos) ++shownFailures;
    EXPECT_EQ(shownFailures, failures);
    EXPECT_EQ(stored.size(), reportedSaved.size());
  }

  svc::ScopedScriptedServices services;
  ProgramFolder copyA, second;
  const std::string shared = copyA.file("Data.Mdb");
  record::ClientRecord rec;  // the saving copy's
  std::set<std::string> reportedSaved;
  int failures = 0;
};

TEST_F(BackupWhileSaving, ASaveJustBeforeTheCompactionTakesThePlaceIsKeptOrReported) {
  for (int run = 0; run < 10; ++run) {
    int at[2], saved[2];
    ASSERT_EQ(pipe(at), 0);
    ASSERT_EQ(pipe(saved), 0);
    const pid_t backingUp = fork();
    ASSERT_GE(backingUp, 0);
    if (backingUp == 0) {
      close(at[0]);
      close(saved[1]);
      toSaver = at[1];
      fromSaver = saved[0];
      tv::setFaultHandler(&letTheOtherCopySave);
      try {
        backUp();
      } catch (...) {
        _exit(2);
      }
      _exit(0);
    }
    close(at[1]);
    close(saved[0]);
    char reached = 0;
    ASSERT_EQ(read(at[0], &reached, 1), 1) << "the backup never reached its compaction";
    saveNew("during backup " + std::to_string(run));
    const char go = 1;
    ASSERT_EQ(write(saved[1], &go, 1), 1);
    close(at[0]);
    close(saved[1]);
    int status = 0;
    ASSERT_EQ(waitpid(backingUp, &status, 0), backingUp);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the backup failed";
    // And one between backups, which nothing stands in the way of.
    const int before = failures;
    saveNew("between backups " + std::to_string(run));
    EXPECT_EQ(failures, before);
  }
  expectNoSilentLoss();
}

}  // namespace
