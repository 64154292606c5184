// Files judged before they are changed, files made whole before they appear, and paths that are
// no files at all.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "tests/db/DbTestSupport.h"

namespace {

using namespace dbtest;

class FileSafety : public TempFolder {
 protected:
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      found.insert(entry.path().filename().string());
    return found;
  }
  static std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(FileSafety, AFileIsPutInPlaceOnlyWhenItsBuildHasFinished) {
  const std::string path = file("Data.Mdb");
  Database::createComplete(path, [&](const std::string& buildPath) {
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::path(buildPath).parent_path(), dir_);
    Database::open(buildPath)->createTable("DataSetup", {field("UpDateDB", FieldType::Double)});
  });
  EXPECT_TRUE(Database::open(path)->hasTable("DataSetup"));
  EXPECT_EQ(names(), std::set<std::string>{"Data.Mdb"});

  // An existing file is never replaced; a build that fails leaves nothing.
  const std::string before = bytesOf(path);
  EXPECT_EQ(errorOf([&] { Database::createComplete(path, [](const std::string&) {}); }),
            tv::err::DatabaseExists);
  EXPECT_EQ(errorOf([&] {
              Database::createComplete(
                  path, [](const std::string&) {}, true);
            }),
            tv::err::DatabaseExists);  // it holds a table: not an empty leftover
  EXPECT_EQ(bytesOf(path), before);
  EXPECT_THROW(Database::createComplete(file("Other.Mdb"),
                                        [](const std::string&) { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(names(), std::set<std::string>{"Data.Mdb"});
}

TEST_F(FileSafety, AFileHoldingNothingIsReplacedWhenAskedFor) {
  const std::string path = file("Data.Mdb");
  for (const bool bookkeeping : {false, true}) {
    std::filesystem::remove(path);
    if (bookkeeping)
      Database::create(path)->close();
    else
      std::ofstream(path).close();
    EXPECT_TRUE(Database::inspect(path).empty());
    Database::createComplete(
        path,
        [](const std::string& b) {
          Database::open(b)->createTable("T", {field("F", FieldType::Double)});
        },
        true);
    EXPECT_TRUE(Database::open(path)->hasTable("T"));
  }
}

TEST_F(FileSafety, LeftoversOfStoppedCreationsAreRemovedButNotThoseBeingBuilt) {
  const std::string stopped = file("Data.Mdb.~build-0123456789ab");
  const std::string building = file("Data.Mdb.~build-ba9876543210");
  for (const std::string& f : {stopped, stopped + "-journal", building}) std::ofstream(f) << "x";
  // Another process building holds its file.
  const int fd = ::open(building.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
  Database::createComplete(file("Data.Mdb"), [](const std::string&) {});
  EXPECT_EQ(names(), (std::set<std::string>{"Data.Mdb", "Data.Mdb.~build-ba9876543210"}));
  ::close(fd);
}

TEST_F(FileSafety, InspectingReadsTheTablesAndChangesNothing) {
  // Another program's file in write-ahead-log mode: a reader would make log files beside it.
  const std::string path = file("Foreign.db");
  std::ofstream(path).close();
  {
    test_support::PlainSqlite other(path);
    other.exec("PRAGMA journal_mode = WAL");
    other.exec("CREATE TABLE Notes (Body TEXT)");
  }
  const std::string before = bytesOf(path);
  const Database::Contents contents = Database::inspect(path);
  EXPECT_TRUE(contents.readable);
  EXPECT_EQ(contents.tables, std::vector<std::string>{"Notes"});
  EXPECT_TRUE(contents.hasTable("notes"));
  EXPECT_FALSE(contents.empty());
  EXPECT_EQ(bytesOf(path), before);
  EXPECT_EQ(names(), std::set<std::string>{"Foreign.db"});

  EXPECT_EQ(errorOf([&] { Database::inspect(file("Missing.Mdb")); }), tv::err::FileNotFound);
  std::ofstream(file("Text.Mdb")) << "not a database at all, just some words in a file";
  EXPECT_EQ(errorOf([&] { Database::inspect(file("Text.Mdb")); }), tv::err::UnrecognizedFormat);
}

TEST_F(FileSafety, APathThatIsNoFileIsRefusedAtOnceNamingIt) {
  const std::string pipe = file("Data.Mdb");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ::alarm(60);  // a watchdog: an open that waits on the pipe would never return
  for (auto action : std::vector<std::function<void()>>{
           [&] { Database::open(pipe); }, [&] { Database::open(pipe, true); },
           [&] { Database::inspect(pipe); },
           [&] {
             Database::createComplete(
                 pipe, [](const std::string&) {}, true);
           }}) {
    std::string description;
    EXPECT_NE(errorOf(action, &description), 0);
    EXPECT_NE(description.find(pipe), std::string::npos) << description;
  }
  ::alarm(0);
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

// Two writers that both read first and then each wait for the other to stop reading would fail
// one of them; a transaction that holds the write lock from its start is waited for instead.
TEST_F(FileSafety, ATransactionHoldsTheWriteLockFromItsStart) {
  const std::string path = file("Data.Mdb");
  Database::create(path)->createTable("T", {field("F", FieldType::Double)});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  auto tryWrite = [&] {
    const int rc = sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
  };
  auto d = Database::open(path);
  d->beginTrans();
  EXPECT_EQ(tryWrite(), SQLITE_BUSY);  // before anything was read or written
  d->commitTrans();
  EXPECT_EQ(tryWrite(), SQLITE_OK);
  sqlite3_close(other);
}

TEST_F(FileSafety, AConnectionWhoseFileWasReplacedWritesIntoTheFileThePathNames) {
  const std::string path = file("Data.Mdb");
  const std::string replacement = file("New.Mdb");
  Database::create(path)->createTable("T", {field("F", FieldType::Double)});
  std::filesystem::copy_file(path, replacement);
  auto d = Database::open(path);
  d->execute("INSERT INTO T (F) VALUES (1)");
  // Another program puts a file in its place while the connection is open.
  std::filesystem::rename(replacement, path);
  d->beginTrans();
  d->execute("INSERT INTO T (F) VALUES (2)");
  d->commitTrans();
  d->close();
  auto reader = Database::open(path);
  auto q = reader->query("SELECT F FROM T ORDER BY F");
  std::vector<double> stored;
  while (q.next()) stored.push_back(q.value(0).toDouble());
  EXPECT_EQ(stored, std::vector<double>{2});
  reader->close();

  // With a record set still reading the old file, the write is refused rather than lost.
  auto again = Database::open(path);
  auto rs = again->openTable("T");
  std::filesystem::copy_file(path, replacement);
  std::filesystem::rename(replacement, path);
  EXPECT_EQ(errorOf([&] { again->beginTrans(); }), 3218);
}

}  // namespace
