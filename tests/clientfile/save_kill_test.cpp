// A process killed at any point of a save leaves a sound database holding the client either
// wholly as it was or wholly as saved.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientFileFixture.h"
#include "clientfile/Save.h"
#include "tests/support/KillAt.h"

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
  std::vector<std::string> points;
  points = test_support::pointsPassed(
      [&] { ASSERT_EQ(clientfile::Save(rec), clientfile::SaveResult::Saved); });
  ASSERT_NE(std::find(points.begin(), points.end(), "save.lists-written"), points.end());
  ASSERT_NE(std::find(points.begin(), points.end(), "save.committed"), points.end());

  // At every point of a save, in the first, second or third of a run of saves, the process is
  // killed; the saves before it said they were stored.
  int lastVersion = 1;
  int changedSeen = 0;
  int run = 0;
  for (const std::string& point : points) {
    for (int wait = 0; wait < 3; ++wait, ++run) {
      SCOPED_TRACE(point + ", after " + std::to_string(wait) + " saves");
      const int first = lastVersion + 1;
      int done[2];
      ASSERT_EQ(pipe(done), 0);
      const auto outcome = test_support::runKilledAt(
          point,
          [&] {
            // Saves versions first, first + 1, ..., saying after each that it is stored.
            close(done[0]);
            for (int v = first;; ++v) {
              makeVersion(rec, v);
              if (clientfile::Save(rec) != clientfile::SaveResult::Saved) _exit(2);
              const char saved = 1;
              if (write(done[1], &saved, 1) != 1) _exit(3);
            }
          },
          wait + 1);
      close(done[1]);
      int finished = 0;
      char saved = 0;
      while (read(done[0], &saved, 1) == 1) ++finished;
      close(done[0]);
      ASSERT_EQ(outcome, test_support::KillOutcome::Killed)
          << "the saving process stopped by itself, run " << run;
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
  }
  EXPECT_GT(changedSeen, 0);
}

}  // namespace
