// Backup, restore, copy to and read from media, each killed at the named points of its work: the
// next run of the same command leaves none of the program's temporary files behind, in the
// database's folder or on the medium, and still does its work.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "clientfile/care/DatabaseCare.h"
#include "clientfile/transfer/Transfer.h"
#include "core/value/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/MediaCopy.h"
#include "tests/support/KillAt.h"
#include "tests/support/TestDatabases.h"

namespace {

namespace fs = std::filesystem;
using tv::Variant;

// A nonzero copy outcome becomes a thrown AppError, so a failed copy stops the command just as a
// kill would.
void copied(const std::string& from, const std::string& to) {
  const db::CopyOutcome outcome = db::copyFileSafely(from, to);
  if (outcome.error != 0) throw tv::AppError(outcome.error, outcome.text);
}

class LeftoverTemporaries : public ::testing::Test {
 public:
  // The fixture builds a version 13 database with 40 clients, a backup of it on the medium, and a
  // medium transfer file holding clients 1 to 3 for the read command.
  void SetUp() override {
    test_support::makeClientDb(data);
    auto d = db::Database::open(data);
    // All 80 inserts go in one transaction.
    d->beginTrans();
    d->execute("INSERT INTO DataSetup (UpDateDB) VALUES (13)");
    for (int i = 1; i <= 40; ++i) {
      const Variant number(static_cast<double>(i));
      d->execute("INSERT INTO PersDetails (DCLNO, Name, CLName) VALUES (?, ?, ?)",
                 {number, Variant("Client " + std::to_string(i)), Variant("Surname")});
      d->execute("INSERT INTO Data (DCLNO, Name) VALUES (?, ?)",
                 {number, Variant("Client " + std::to_string(i))});
    }
    d->commitTrans();
    d->close();
    // This medium copy is the backup that restore reads.
    copied(data, backup);
    ASSERT_TRUE(transfer::MakeCopyDb(chosen).ok());
    transfer::exportClients(data, chosen, {1, 2, 3});
  }

  // The work of each command on files, as its window or menu handler runs it.
  void backUp() {
    {
      // The exclusive hold ends with its scope, so the compacted file is free before it is copied
      // to the medium.
      db::ExclusiveUse held(data);
      held.check();
      care::replaceByCompaction(held);
    }
    copied(data, medium.file("Backup.Mdb"));
  }
  void restore() {
    const care::RestoreOutcome outcome =
        care::restoreFiles(backup, data, [](const std::string& file) { db::Database::open(file); });
    if (outcome.copy.error != 0) throw tv::AppError(outcome.copy.error, outcome.copy.text);
    if (outcome.failure) throw tv::AppError(1, *outcome.failure);
  }
  void copyToMedia() {
    if (!transfer::MakeCopyDb(local).ok()) throw tv::AppError(1, "no transfer database");
    transfer::exportClients(data, local, {1, 2, 3});
    copied(local, medium.file("Sent.Mdb"));
  }
  void readFromMedia() {
    // The old local transfer file is removed so that the copy starts from nothing.
    db::removeDatabaseFile(local);
    copied(chosen, local);
    transfer::importClients(data, local);
  }

  // The program's temporary files in the folders the commands use.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> found;
    for (const auto* folder : {&program, &medium})
      for (const auto& entry : fs::directory_iterator(folder->path())) {
        const std::string name = entry.path().filename().string();
        if (name.find(".~") != std::string::npos || name.rfind("NEW", 0) == 0 ||
            name.find("-journal") != std::string::npos)
          found.push_back(name);
      }
    return found;
  }

  test_support::TempFolder program{"program"}, medium{"medium"};
  const std::string data = program.file("Data.Mdb");
  const std::string local = program.file("CopyData.Mdb");
  const std::string backup = medium.file("Data.Mdb");
  const std::string chosen = medium.file("CopyData.Mdb");
};

TEST_F(LeftoverTemporaries, TheNextRunOfAKilledCommandLeavesNoneOfItsTemporaryFiles) {
  using Command = void (LeftoverTemporaries::*)();
  // nth picks which pass through a point is killed; backUp passes media.copy.begun once for its
  // local copy and a second time for the medium.
  const struct {
    const char* name;
    Command command;
    const char* point;
    int nth;
  } kills[] = {
      {"backup", &LeftoverTemporaries::backUp, "db.compact.written", 1},
      {"backup", &LeftoverTemporaries::backUp, "care.backup.compacted", 1},
      {"backup", &LeftoverTemporaries::backUp, "media.copy.begun", 1},  // "Data.bak"
      {"backup", &LeftoverTemporaries::backUp, "media.copy.written", 1},
      {"backup", &LeftoverTemporaries::backUp, "media.copy.begun", 2},  // the medium
      {"backup", &LeftoverTemporaries::backUp, "media.copy.written", 2},
      {"restore", &LeftoverTemporaries::restore, "media.copy.begun", 1},  // beside the database
      {"restore", &LeftoverTemporaries::restore, "media.copy.written", 1},
      {"restore", &LeftoverTemporaries::restore, "care.restore.staged", 1},
      {"restore", &LeftoverTemporaries::restore, "care.restore.prepared", 1},
      {"restore", &LeftoverTemporaries::restore, "media.copy.begun", 2},  // "Data.bak"
      {"restore", &LeftoverTemporaries::restore, "media.copy.written", 2},
      {"copy", &LeftoverTemporaries::copyToMedia, "transfer.export.client", 1},
      {"copy", &LeftoverTemporaries::copyToMedia, "transfer.export.client", 3},
      {"copy", &LeftoverTemporaries::copyToMedia, "media.copy.begun", 1},
      {"copy", &LeftoverTemporaries::copyToMedia, "media.copy.written", 1},
      {"read", &LeftoverTemporaries::readFromMedia, "media.copy.begun", 1},
      {"read", &LeftoverTemporaries::readFromMedia, "media.copy.written", 1},
      {"read", &LeftoverTemporaries::readFromMedia, "transfer.import.client", 1},
      {"read", &LeftoverTemporaries::readFromMedia, "transfer.import.client", 3},
  };
  for (const auto& kill : kills) {
    SCOPED_TRACE(std::string(kill.name) + " at " + kill.point + " #" + std::to_string(kill.nth));
    // The kill must really happen; if the point is never reached, the case stops here.
    ASSERT_EQ(test_support::runKilledAt(kill.point, [&] { (this->*kill.command)(); }, kill.nth),
              test_support::KillOutcome::Killed);
    // The second run, which is not killed, must finish its work and clean up after the killed one.
    EXPECT_NO_THROW((this->*kill.command)());
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    // Repair after each case lets the next kill start from a usable database.
    db::repair(data);
  }
}

}  // namespace
