// A process killed at any moment of a save leaves a sound database holding the client either
// wholly as it was or wholly as saved.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
  ui::ScopedScriptedServices services;
  TempFolder folder;
  const std::string path = folder.file("Data.Mdb");
  makeClientDb(path);
  record::ClientRecord rec;
  rec.set("DataDbPath", path);
  rec.set("Name", "Killed");
  makeVersion(rec, 1);
  ASSERT_EQ(clientfile::Save(rec), clientfile::SaveResult::Saved);

  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMs(1, 40);
  int lastVersion = 1;
  int changedSeen = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int run = 0; run < 200; ++run) {
    const int first = lastVersion + 1;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves versions first, first + 1, ... until killed.
      for (int v = first;; ++v) {
        makeVersion(rec, v);
        if (clientfile::Save(rec) != clientfile::SaveResult::Saved) _exit(2);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself, run " << run;

    {
      auto d = db::Database::open(path);
      auto q = d->query("PRAGMA integrity_check");
      ASSERT_TRUE(q.next());
      ASSERT_EQ(q.value(0).toText(), "ok") << "run " << run;
    }
    const int v = storedVersion(path);
    ASSERT_GE(v, lastVersion) << "run " << run << ": the client is not whole";
    if (v != lastVersion) ++changedSeen;
    lastVersion = v;
  }
  // The kills must have landed both between saves and after some of them.
  EXPECT_GT(changedSeen, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

}  // namespace
