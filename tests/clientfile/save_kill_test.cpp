// A process killed at any moment of a save leaves a sound database holding the client either
// wholly as it was or wholly as saved.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "ClientFileFixture.h"
#include "clientfile/Save.h"

using namespace clientfile_test;

namespace {

// Version v of the client: every stored value that a save writes carries v, and the row counts
// depend on it, so a mixture of two saves shows.
void makeVersion(record::ClientRecord& rec, int v) {
  rec.set("Num1", static_cast<double>(v));
  rec.set("CFName", "v" + std::to_string(v));
  for (const char* list : {"DTHCarsItems", "RNAMonIncReqItems", "DISAOtherExpItems"})
    fillList(rec, list, 1 + v % 4, v);
  fillPolicies(rec, 1 + v % 3, v);
  rec.set("PersDetChanged", int16_t{1});
}

// The version the stored client holds wholly; -1 when its rows disagree.
int storedVersion(const std::string& path) {
  auto d = db::Database::open(path);
  auto one = [&](const std::string& sql) {
    auto q = d->query(sql);
    if (!q.next()) return Variant::null();
    return q.value(0);
  };
  const Variant num1 = one("SELECT Num1 FROM Data WHERE DCLNO = 1");
  if (num1.isNull() || one("SELECT count(*) FROM Data").toDouble() != 1) return -1;
  const int v = static_cast<int>(num1.toDouble());
  if (one("SELECT CFName FROM PersDetails WHERE DCLNO = 1").toText() != "v" + std::to_string(v))
    return -1;
  if (one("SELECT count(*) FROM PersDetails").toDouble() != 1) return -1;
  for (const char* table : {"DTHCars", "RNAMonIncReq", "DISAOtherExp"}) {
    const std::string t = table;
    if (one("SELECT count(*) FROM " + t).toDouble() != 1 + v % 4) return -1;
    if (one("SELECT count(*) FROM " + t + " WHERE MaxNum <> " + std::to_string(v % 4) +
            " OR Amount < " + std::to_string(v) + " OR Amount > " + std::to_string(v + 3))
            .toDouble() != 0)
      return -1;
  }
  if (one("SELECT count(*) FROM PolsInvests").toDouble() != 1 + v % 3) return -1;
  if (one("SELECT count(*) FROM PolsInvests WHERE MaxNum <> " + std::to_string(1 + v % 3))
          .toDouble() != 0)
    return -1;
  return v;
}

TEST(SaveKillTest, AKilledSaveLeavesTheClientWhollyBeforeOrWhollySaved) {
  svc::ScopedScriptedServices services;
  TempFolder folder;
  const std::string path = folder.file("Data.Mdb");
  makeClientDb(path);
  record::ClientRecord rec;
  rec.set("DataDbPath", path);
  rec.set("Name", "Killed");
  makeVersion(rec, 1);
  // One save's time on this machine, however loaded it is, so the kills can be aimed inside one.
  const auto before = std::chrono::steady_clock::now();
  ASSERT_EQ(clientfile::Save(rec), clientfile::SaveResult::Saved);
  const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - before);

  std::mt19937 random(12345);
  std::uniform_int_distribution<int> savesToWait(0, 2);
  std::uniform_int_distribution<long> delayUs(0, std::max<long>(1, saveTime.count() * 2));
  int lastVersion = 1;
  int changedSeen = 0;
  for (int run = 0; run < 200; ++run) {
    const int first = lastVersion + 1;
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves versions first, first + 1, ... until killed, saying after each that it is stored.
      close(done[0]);
      for (int v = first;; ++v) {
        makeVersion(rec, v);
        if (clientfile::Save(rec) != clientfile::SaveResult::Saved) _exit(2);
        const char saved = 1;
        if (write(done[1], &saved, 1) != 1) _exit(3);
      }
    }
    close(done[1]);
    // Let some saves finish first, then kill at a moment within or between the next ones.
    const int wait = savesToWait(random);
    int finished = 0;
    char saved = 0;
    while (finished < wait && read(done[0], &saved, 1) == 1) ++finished;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(done[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself, run " << run;
    ASSERT_EQ(finished, wait) << "run " << run;

    {
      auto d = db::Database::open(path);
      auto q = d->query("PRAGMA integrity_check");
      ASSERT_TRUE(q.next());
      ASSERT_EQ(q.value(0).toText(), "ok") << "run " << run;
    }
    const int v = storedVersion(path);
    // Every save reported as finished is stored; a half-done one never shows.
    ASSERT_GE(v, std::max(lastVersion, first + finished - 1))
        << "run " << run << ": the client is not whole or a finished save was lost";
    if (v != lastVersion) ++changedSeen;
    lastVersion = v;
  }
  EXPECT_GT(changedSeen, 0);
}

}  // namespace
