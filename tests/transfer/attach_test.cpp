// A second file attached to a connection: its path is bound, whatever it holds; what cannot be
// attached is refused with the engine's numbers and nothing is made; one transaction covers both
// files; closing detaches.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/value/AppError.h"
#include "tests/transfer/TransferFixture.h"

namespace {

using namespace transfer_test;

std::unique_ptr<db::Database> withTable(const std::string& path, const std::string& table) {
  auto d = db::Database::create(path);
  d->createTable(table, {test_support::field("N", db::FieldType::Double),
                         test_support::field("T", db::FieldType::Text, 5)});
  return d;
}

TEST(Attach, RefusesWhatCannotBeAttached) {
  TempFolder folder;
  auto main = withTable(folder.file("Main.Mdb"), "A");
  const std::string garbage = folder.file("Garbage.Mdb");
  {
    std::ofstream out(garbage, std::ios::binary);
    out << "this is no database file at all, but it is long enough to be read as one";
  }
  const std::string empty = folder.file("Empty.Mdb");
  { std::ofstream out(empty, std::ios::binary); }
  withTable(folder.file("Other.Mdb"), "B")->close();
  main->attach(folder.file("Other.Mdb"), "taken");

  struct Case {
    const char* what;
    std::string path;
    std::string alias;
    int error;
  };
  const Case cases[] = {
      {"a missing file", folder.file("Missing.Mdb"), "other", tv::err::FileNotFound},
      {"a file that is no database", garbage, "other", tv::err::UnrecognizedFormat},
      {"a file of no length", empty, "other", tv::err::UnrecognizedFormat},
      {"a folder", folder.path(), "other", 3051},
      {"an alias that is SQL", folder.file("Other.Mdb"), "x; DROP TABLE A", 3125},
      {"the main file's own name", folder.file("Other.Mdb"), "main", 3125},
      {"an alias in use", folder.file("Other.Mdb"), "TAKEN", 3125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      main->attach(c.path, c.alias);
      ADD_FAILURE() << "attached";
    } catch (const tv::AppError& e) {
      EXPECT_EQ(e.number(), c.error) << e.description();
    }
  }
  EXPECT_FALSE(std::filesystem::exists(folder.file("Missing.Mdb")));
  EXPECT_TRUE(main->hasTable("A"));
  // The refusals left the connection usable, with the earlier attachment in place.
  EXPECT_EQ(main->execute("INSERT INTO taken.B (N) VALUES (?)", {Variant(1.0)}), 1);
}

TEST(Attach, OneTransactionCoversBothFilesAndClosingDetaches) {
  TempFolder folder;
  // A quote in the path would end a path pasted into SQL.
  const std::string otherPath = folder.file("it's \"other\".Mdb");
  withTable(otherPath, "B")->close();
  auto main = withTable(folder.file("Main.Mdb"), "A");
  main->attach(otherPath, "other");

  main->beginTrans();
  main->execute("INSERT INTO main.A (N, T) VALUES (1, 'a')");
  main->execute("INSERT INTO other.B (N, T) SELECT N, T FROM main.A");
  main->rollback();
  EXPECT_EQ(countRows(otherPath, "B"), 0);

  main->beginTrans();
  main->execute("INSERT INTO main.A (N, T) VALUES (2, 'b')");
  main->execute("INSERT INTO other.B (N, T) SELECT N, T FROM main.A");
  // A text too long for the attached file's column is refused there as in the main file.
  EXPECT_THROW(main->execute("INSERT INTO other.B (N, T) VALUES (3, 'too long')"), tv::AppError);
  EXPECT_THROW(main->attach(otherPath, "again"), tv::AppError) << "attached in a transaction";
  main->commitTrans();
  EXPECT_EQ(countRows(otherPath, "B"), 1);

  main->detach("other");
  EXPECT_THROW(main->execute("SELECT count(*) FROM other.B"), tv::AppError);
  EXPECT_THROW(main->detach("other"), tv::AppError);

  main->attach(otherPath, "other");
  main->close();
  // The connection left for reuse carries no attachment into the next open.
  auto reopened = db::Database::open(folder.file("Main.Mdb"));
  EXPECT_THROW(reopened->execute("SELECT count(*) FROM other.B"), tv::AppError);
  reopened->attach(otherPath, "other");
  EXPECT_EQ(reopened->execute("DELETE FROM other.B"), 1);
}

TEST(Attach, AFileHeldExclusivelyIsRefused) {
  TempFolder folder;
  const std::string otherPath = folder.file("Other.Mdb");
  withTable(otherPath, "B")->close();
  auto held = db::Database::open(otherPath, true);
  auto main = withTable(folder.file("Main.Mdb"), "A");
  try {
    main->attach(otherPath, "other");
    FAIL() << "attached";
  } catch (const tv::AppError& e) {
    EXPECT_EQ(e.number(), tv::err::DatabaseInUse);
  }
  held->close();
  main->attach(otherPath, "other");
  // While attached, the file cannot be taken for exclusive use.
  EXPECT_THROW(db::Database::open(otherPath, true), tv::AppError);
}

}  // namespace
