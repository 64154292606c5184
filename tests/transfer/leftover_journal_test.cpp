// An export killed while it writes "CopyData.Mdb" leaves that file's journal beside it. The next
// read from the media puts another transfer file under the same name: the journal must go with the
// file it belongs to, never be played into the new one.

#include <gtest/gtest.h>

#include <functional>

#include "clientfile/transfer/Transfer.h"
#include "core/value/AppError.h"
#include "platform/db/MediaCopy.h"
#include "tests/support/KillAt.h"
#include "tests/transfer/TransferFixture.h"

namespace {

using namespace transfer_test;

// Whether the journal beside a file would be played back by the next open: it begins with the
// engine's journal header, which is written only once the journal is complete.
bool hotJournalBeside(const std::string& path) {
  static const std::string magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
  return fileBytes(path + "-journal").substr(0, 8) == magic;
}

struct MakingRoom {
  const char* name;
  std::function<void(const std::string& path)> clear;  // what the read does before its copy
};

class LeftoverJournal : public ::testing::TestWithParam<MakingRoom> {};

TEST_P(LeftoverJournal, AReadAfterAKilledExportBringsExactlyTheChosenFilesClients) {
  TempFolder program, otherInstallation, medium;
  const std::string data = program.file("Data.Mdb");
  makeClientDb(data);
  for (int i = 1; i <= 3; ++i) addClient(data, i, "Own", "own" + std::to_string(i));
  const std::string local = transfer::copyPath(program.path());
  ASSERT_TRUE(transfer::MakeCopyDb(local).ok());

  // The transfer file of another installation, with 5 clients of its own.
  const std::string otherData = otherInstallation.file("Data.Mdb");
  makeClientDb(otherData);
  for (int i = 1; i <= 5; ++i) addClient(otherData, 40 + i, "Other", "other" + std::to_string(i));
  const std::string chosen = medium.file("CopyData.Mdb");
  ASSERT_TRUE(transfer::MakeCopyDb(chosen).ok());
  transfer::exportClients(otherData, chosen, {41, 42, 43, 44, 45});

  // This installation's export is killed part way, once its changes have begun to reach the
  // file: a small page cache makes the engine write them out, journal first, before the commit.
  const auto outcome = test_support::runKilledAt(
      "transfer.export.client",
      [&] {
        db::Database::open(local)->execute("PRAGMA cache_size = 1");
        transfer::exportClients(data, local, {1, 2, 3});
      },
      2);
  ASSERT_EQ(outcome, test_support::KillOutcome::Killed);
  ASSERT_TRUE(hotJournalBeside(local));

  // Read FROM Remote Media: room is made for the chosen file, it is copied in, then read.
  GetParam().clear(local);
  ASSERT_EQ(db::copyFileSafely(chosen, local).error, 0);
  double version = 0;
  ASSERT_TRUE(transfer::readVersion(local, version));
  const transfer::ImportResult result = transfer::importClients(data, local);

  EXPECT_EQ(result.last, 3);
  EXPECT_EQ(result.clients, 5);
  EXPECT_EQ(rowsOf(data, "PersDetails"),
            (std::vector<std::pair<double, std::string>>{{1, "own1"},
                                                         {2, "own2"},
                                                         {3, "own3"},
                                                         {4, "other1"},
                                                         {5, "other2"},
                                                         {6, "other3"},
                                                         {7, "other4"},
                                                         {8, "other5"}}));
  EXPECT_EQ(countRows(data, "Data"), 8);
  EXPECT_FALSE(std::filesystem::exists(local + "-journal"));
}

INSTANTIATE_TEST_SUITE_P(
    Transfer, LeftoverJournal,
    ::testing::Values(MakingRoom{"RemovedFirst", [](const std::string& p) { db::removeDatabaseFile(p); }},
                      MakingRoom{"CopiedOver", [](const std::string&) {}}),
    [](const ::testing::TestParamInfo<MakingRoom>& info) { return std::string(info.param.name); });

}  // namespace
