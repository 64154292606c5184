// Two copies of the program, installed in two folders, sharing one client database: saves
// running at the same moment wait for each other instead of failing.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "clientfile/Save.h"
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

}  // namespace
