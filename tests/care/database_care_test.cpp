// Care of the client database as a whole file: the check before a backup, the compaction into a
// new file, and letting go of a file before it is replaced.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/value/AppError.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

namespace {

namespace fs = std::filesystem;
using db::Database;
using tv::Variant;

int errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const tv::AppError& e) {
    return e.number();
  }
  return 0;
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Whether this process has a descriptor open on the file at the path.
bool processHoldsOpen(const std::string& path) {
  const auto wanted = fs::canonical(path);
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const auto target = fs::read_symlink(entry.path(), ec);
    if (!ec && target == wanted) return true;
  }
  return false;
}

class DatabaseCare : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::makeClientDb(data);
    auto d = Database::open(data);
    d->beginTrans();
    for (int i = 1; i <= 2000; ++i)
      d->execute("INSERT INTO PersDetails (DCLNO, Name, Description) VALUES (?, ?, ?)",
                 {Variant(static_cast<double>(i)), Variant("Client " + std::to_string(i)),
                  Variant(std::string(40, 'd'))});
    d->commitTrans();
  }
  test_support::TempFolder dir{"care"};
  const std::string data = dir.file("Data.Mdb");
};

TEST_F(DatabaseCare, TheCheckNeedsTheFileToItselfButNotFromIdleConnections) {
  EXPECT_EQ(errorOf([&] { db::repair(data); }), 0);
  {
    auto held = Database::open(data);
    EXPECT_EQ(errorOf([&] { db::repair(data); }), tv::err::DatabaseInUse);
  }
  // Closed: the connection the program keeps idle for the next open does not count.
  EXPECT_EQ(errorOf([&] { db::repair(data); }), 0);
  EXPECT_EQ(Database::open(data)->openTable("PersDetails")->recordCount(), 2000);
}

TEST_F(DatabaseCare, TheCheckRefusesWhatIsNoWholeDatabase) {
  std::ofstream(dir.file("Notes.Mdb")) << "not a database at all";
  EXPECT_EQ(errorOf([&] { db::repair(dir.file("Notes.Mdb")); }), tv::err::UnrecognizedFormat);
  EXPECT_EQ(errorOf([&] { db::repair(dir.file("Missing.Mdb")); }), tv::err::FileNotFound);

  // Pages of the table overwritten in the middle of the file: it opens, but is not whole.
  std::string bytes = bytesOf(data);
  const size_t page = 4096;
  for (size_t at = bytes.size() / 2 / page * page; at < bytes.size() / 2 + 4 * page; ++at)
    bytes[at] = static_cast<char>(at * 31);
  const std::string damaged = dir.file("Damaged.Mdb");
  std::ofstream(damaged, std::ios::binary) << bytes;
  const int number = errorOf([&] { db::repair(damaged); });
  EXPECT_TRUE(number == 3049 || number == tv::err::UnrecognizedFormat) << number;
}

TEST_F(DatabaseCare, ACompactionHoldsEveryRowInASmallerNewFile) {
  Database::open(data)->execute("DELETE FROM PersDetails WHERE DCLNO > ?", {Variant(10.0)});
  const std::string target = dir.file("NEWData.Mdb");
  {
    auto reader = Database::open(data);  // others may read meanwhile
    db::compactInto(data, target);
  }
  EXPECT_LT(fs::file_size(target), fs::file_size(data));
  EXPECT_EQ(errorOf([&] { db::repair(target); }), 0);
  auto copy = Database::open(target);
  EXPECT_EQ(copy->tableNames(), Database::open(data)->tableNames());
  EXPECT_EQ(copy->openTable("PersDetails")->recordCount(), 10);
  EXPECT_EQ(copy->indexes("PersDetails").size(),
            Database::open(data)->indexes("PersDetails").size());
}

TEST_F(DatabaseCare, ACompactionNeverWritesOverAFileAndTakesAnyNameAsItIs) {
  const std::string stale = dir.file("NEWData.Mdb");
  std::ofstream(stale) << "left over";
  EXPECT_EQ(errorOf([&] { db::compactInto(data, stale); }), tv::err::DatabaseExists);
  EXPECT_EQ(bytesOf(stale), "left over");

  EXPECT_NE(errorOf([&] { db::compactInto(data, dir.file("No folder/New.Mdb")); }), 0);
  EXPECT_NE(errorOf([&] { db::compactInto(dir.file("Missing.Mdb"), dir.file("New.Mdb")); }), 0);
  EXPECT_FALSE(fs::exists(dir.file("New.Mdb")));

  // Characters that mean something in SQL text or in a file URI are part of the name.
  for (const std::string name : {"O'Brien's copy.Mdb", "what?%41#x.Mdb", "file:New.Mdb"}) {
    SCOPED_TRACE(name);
    const std::string target = dir.file(name);
    ASSERT_EQ(errorOf([&] { db::compactInto(data, target); }), 0);
    EXPECT_EQ(Database::open(target)->openTable("PersDetails")->recordCount(), 2000);
  }
}

TEST_F(DatabaseCare, IdleConnectionsLetGoOfTheirFile) {
  Database::open(data)->openTable("PersDetails")->recordCount();
  ASSERT_TRUE(processHoldsOpen(data));                   // left idle for the next open
  db::closeIdleConnections(dir.path() + "/./Data.Mdb");  // any spelling of the path
  EXPECT_FALSE(processHoldsOpen(data));
  EXPECT_EQ(Database::open(data)->openTable("PersDetails")->recordCount(), 2000);
}

}  // namespace
