// Writing a report's rows into a print database.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/value/AppError.h"
#include "platform/db/Database.h"
#include "platform/report/PrintDatabase.h"

namespace {

using db::FieldDef;
using db::FieldType;
using report::PrintDatabase;
using report::PrintRow;
using tv::Variant;

// Each test gets a new folder with a random name under the temp directory, and a Print.mdb whose
// Single and Rows tables hold one row each, "first" and "kept". The destructor deletes the folder.
class PrintDatabaseTest : public ::testing::Test {
 protected:
  PrintDatabaseTest() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("printdb_" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "Print.mdb").string();
    auto d = db::Database::create(path_);
    d->createTable("Single", {text("Name", 20), text("Note1", 20)});
    d->createTable("Rows", {text("Name", 20), text("Note1", 20)});
    d->execute("INSERT INTO Single (Name) VALUES ('first')");
    d->execute("INSERT INTO Rows (Name) VALUES ('kept')");
    d->close();
  }
  ~PrintDatabaseTest() override { std::filesystem::remove_all(dir_); }

  static FieldDef text(const std::string& name, int size) {
    FieldDef f;
    f.name = name;
    f.type = FieldType::Text;
    f.size = size;
    // Lets an empty text be stored in the column.
    f.allowZeroLength = true;
    return f;
  }

  std::vector<std::string> names(const std::string& table) {
    // A new connection for each call, so only what PrintDatabase has committed is seen.
    auto d = db::Database::open(path_);
    auto rs = d->openTable(table);
    std::vector<std::string> out;
    for (; !rs->eof(); rs->moveNext()) out.push_back(rs->field("Name").toText());
    return out;
  }

  std::filesystem::path dir_;
  std::string path_;
};

// The edit of Single and the new rows of Rows appear together once close has run.
TEST_F(PrintDatabaseTest, OnePrintsWritesLandTogetherOnClose) {
  PrintDatabase print(path_);
  print.editRow("Single", {{"Name", Variant("second")}});
  print.replaceRows("Rows", {{{"Name", Variant("a")}}, {{"Name", Variant("b")}}});
  print.close();
  EXPECT_EQ(names("Single"), std::vector<std::string>{"second"});
  EXPECT_EQ(names("Rows"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(PrintDatabaseTest, AFailedWriteKeepsTheEarlierRowsOfEveryTable) {
  try {
    PrintDatabase print(path_);
    print.editRow("Single", {{"Name", Variant("second")}});
    print.clear("Rows");
    // The 30-character name does not fit the 20-character column. The error names the table and
    // the file, and neither the edit of Single nor the clearing of Rows is kept.
    print.addRows("Rows", {{{"Name", Variant(std::string(30, 'x'))}}});
    print.close();
    ADD_FAILURE() << "a text longer than its column was stored";
  } catch (const tv::AppError& e) {
    EXPECT_EQ(e.number(), tv::err::FieldTooSmall);
    EXPECT_NE(e.description().find("\"Rows\""), std::string::npos);
    EXPECT_NE(e.description().find(path_), std::string::npos);
  }
  EXPECT_EQ(names("Single"), std::vector<std::string>{"first"});
  EXPECT_EQ(names("Rows"), std::vector<std::string>{"kept"});
}

TEST_F(PrintDatabaseTest, APrintNotClosedLeavesTheTablesAsTheyWere) {
  {
    // The print goes out of scope without close, so its emptying of Rows is dropped.
    PrintDatabase print(path_);
    print.replaceRows("Rows", {});
  }
  EXPECT_EQ(names("Rows"), std::vector<std::string>{"kept"});
}

TEST_F(PrintDatabaseTest, AnOptionalFieldTheTableLacksIsLeftOut) {
  PrintDatabase print(path_);
  const PrintRow row{
      {"Name", Variant("n")}, {"Note1", Variant("one"), true}, {"Note2", Variant("two"), true}};
  print.replaceRows("Rows", {row});
  print.close();
  EXPECT_EQ(names("Rows"), std::vector<std::string>{"n"});

  PrintDatabase again(path_);
  try {
    // A field the table lacks, not marked optional, raises an error that names the table.
    again.editRow("Single", {{"Note2", Variant("two")}});
    ADD_FAILURE() << "a field the table lacks was written";
  } catch (const tv::AppError& e) {
    EXPECT_NE(e.description().find("\"Single\""), std::string::npos);
  }
}

TEST_F(PrintDatabaseTest, FailuresNameTheFileAndTheTable) {
  const std::string gone = (dir_ / "Gone.mdb").string();
  try {
    PrintDatabase print(gone);
    ADD_FAILURE() << "opened a missing database";
  } catch (const tv::AppError& e) {
    EXPECT_NE(e.description().find(gone), std::string::npos);
  }
  // A failed open creates no file.
  EXPECT_FALSE(std::filesystem::exists(gone));

  {
    auto d = db::Database::open(path_);
    d->execute("DELETE FROM Single");
  }
  PrintDatabase print(path_);
  try {
    // editRow needs Single's existing row; with none left it fails with NoCurrentRecord.
    print.editRow("Single", {{"Name", Variant("x")}});
    ADD_FAILURE() << "wrote into a table without its row";
  } catch (const tv::AppError& e) {
    EXPECT_EQ(e.number(), tv::err::NoCurrentRecord);
    EXPECT_NE(e.description().find("\"Single\""), std::string::npos);
    EXPECT_NE(e.description().find(path_), std::string::npos);
  }
  try {
    // A name that matches no table is refused with ItemNotFound.
    print.clear("Rows; DROP TABLE Single");
    ADD_FAILURE() << "ran a name that is not a table's";
  } catch (const tv::AppError& e) {
    EXPECT_EQ(e.number(), tv::err::ItemNotFound);
  }
}

}  // namespace
