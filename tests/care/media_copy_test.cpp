// Copying a database file to and from removable media: the target is whole or as it was, and
// every fault reaches the caller as the number the commands test.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/db/Database.h"
#include "platform/db/MediaCopy.h"
#include "tests/support/TestDatabases.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a missing file gives an empty string.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The folder's file names prove that no temporary file is left beside the target.
std::set<std::string> names(const std::string& folder) {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder))
    found.insert(entry.path().filename().string());
  return found;
}

class MediaCopy : public ::testing::Test {
 protected:
  // Injected failures are cleared so that none of them carries into the next test.
  void TearDown() override { db::testing::failNextCopies({}); }
  test_support::TempFolder dir{"care"};
};

TEST_F(MediaCopy, EverySystemFaultLeavesTheTargetAsItWasAndGivesItsNumber) {
  const std::string from = dir.file("Data.Mdb");
  const std::string to = dir.file("Backup.Mdb");
  // The source is 3 MiB of data, so the copy writes more than one buffer.
  write(from, std::string(3 << 20, 'n'));  // more than one buffer
  write(to, "the old backup");
  // Each system error maps to the number the commands test; errors with no mapping give -1.
  const struct {
    int systemError;
    int number;
  } cases[] = {
      {ENOMEDIUM, 71}, {EBUSY, 71},  {EACCES, 70},  {EPERM, 70},  {EROFS, 70},
      {ENODEV, 68},    {ENXIO, 68},  {EIO, 57},     {ENOSPC, 61}, {EDQUOT, 61},
      {EFBIG, 61},     {ENOENT, 76}, {ENOTDIR, 76}, {EINVAL, -1}, {EMFILE, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::strerror(c.systemError));
    // Only the next copy fails, with this system error.
    db::testing::failNextCopies({c.systemError});
    const db::CopyOutcome outcome = db::copyFileSafely(from, to);
    EXPECT_EQ(outcome.error, c.number);
    // The outcome's text is the system's own description of the error.
    EXPECT_EQ(outcome.text, std::strerror(c.systemError));
    EXPECT_EQ(bytesOf(to), "the old backup");
    // A failed copy leaves no temporary file behind.
    EXPECT_EQ(names(dir.path()), (std::set<std::string>{"Data.Mdb", "Backup.Mdb"}));
  }
}

TEST_F(MediaCopy, ACopyReplacesTheTargetWholeAndOnlyTheInjectedTryFails) {
  const std::string from = dir.file("Data.Mdb");
  const std::string to = dir.file("Backup.Mdb");
  std::string bytes;
  // 300000 bytes that vary, so a short or shifted copy cannot compare equal.
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 7);
  write(from, bytes);
  write(to, "the old backup, longer than nothing");

  // The first injected value is 0, so the first copy succeeds and only the second fails with
  // ENOSPC.
  db::testing::failNextCopies({0, ENOSPC});
  EXPECT_EQ(db::copyFileSafely(from, to).error, 0);
  EXPECT_EQ(bytesOf(to), bytes);
  write(from, "changed");
  // ENOSPC gives 61, and the target keeps the previous full copy rather than "changed".
  EXPECT_EQ(db::copyFileSafely(from, to).error, 61);
  EXPECT_EQ(bytesOf(to), bytes);
  // With the injected list used up, the retry goes through and clears the text.
  const db::CopyOutcome retried = db::copyFileSafely(from, to);
  EXPECT_EQ(retried.error, 0);
  EXPECT_TRUE(retried.text.empty());
  EXPECT_EQ(bytesOf(to), "changed");
  EXPECT_EQ(names(dir.path()), (std::set<std::string>{"Data.Mdb", "Backup.Mdb"}));
}

TEST_F(MediaCopy, RealFaultsOfThePathsAreMediaNumbers) {
  write(dir.file("Data.Mdb"), "x");
  // A missing source, a missing target folder and a path through a file all give 76.
  EXPECT_EQ(db::copyFileSafely(dir.file("Missing.Mdb"), dir.file("To.Mdb")).error, 76);
  EXPECT_EQ(db::copyFileSafely(dir.file("Data.Mdb"), dir.file("No folder/To.Mdb")).error, 76);
  EXPECT_EQ(db::copyFileSafely(dir.file("Data.Mdb/x"), dir.file("To.Mdb")).error, 76);
  // A folder is no file to copy: some other failure, with the system's words.
  fs::create_directory(dir.file("Folder"));
  const db::CopyOutcome folder = db::copyFileSafely(dir.file("Folder"), dir.file("To.Mdb"));
  // A folder as the source gives -1.
  EXPECT_EQ(folder.error, -1);
  EXPECT_FALSE(folder.text.empty());
  // No To.Mdb file is left by any of the failed copies.
  EXPECT_EQ(names(dir.path()), (std::set<std::string>{"Data.Mdb", "Folder"}));
}

TEST_F(MediaCopy, ADatabaseCopiedOverAnotherIsReadAfresh) {
  // A connection left idle on the replaced file must not answer for the new one.
  const std::string target = dir.file("Data.Mdb");
  const std::string source = dir.file("Other.Mdb");
  test_support::makeClientDb(target);
  test_support::makeClientDb(source);
  {
    auto other = db::Database::open(source);
    other->execute("INSERT INTO PersDetails (DCLNO, Name) VALUES (?, ?)",
                   {tv::Variant(7.0), tv::Variant(std::string("Adams"))});
  }
  // Opening the target first leaves a connection that has seen it empty.
  EXPECT_EQ(db::Database::open(target)->openTable("PersDetails")->recordCount(), 0);
  ASSERT_EQ(db::copyFileSafely(source, target).error, 0);
  // After the copy, the same path shows the source's single row, so the old connection's view was
  // not reused.
  EXPECT_EQ(db::Database::open(target)->openTable("PersDetails")->recordCount(), 1);
}

}  // namespace
