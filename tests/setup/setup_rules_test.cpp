/*
 * Tests two kinds of setup rule. The first covers the copies box: stepCopies moves a count within
 * 1 to 99 and beeps when it wraps, and copiesToPrint turns a box reading and an empty flag into a
 * count or no value. The second covers the header and footer store, where readHeadFoot and
 * writeHeadFoot move the header and footer lines to and from the single HeadFoot record of a
 * database. The failure cases check that each error keeps its number and that headFootFailureText
 * names the file, the cause and whether a save or a read failed. Each store test works in its own
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <optional>

#include "output/setup/HeadFootStore.h"
#include "output/setup/Questionnaires.h"
#include "platform/db/Database.h"
#include "tests/setup/SetupTestSupport.h"

namespace {

// Each row gives the box value, the direction, whether a step happened, the new value and whether
// it beeped; a box reading below one counts as no step at all.
TEST(StepCopies, CyclesThroughOneToNinetyNineAndBeepsOnlyWhenItWraps) {
  struct Case {
    double box;
    bool up;
    bool acted;
    double result;
    bool beep;
  };
  // Worked case: 2.5 up gives 3, so the box is first taken as the whole number 2 and then stepped;
  // 0.4 becomes 0 and does nothing, like an empty box.
  const Case cases[] = {
      {1, false, true, 99, true},   // down from 1 wraps to 99
      {99, true, true, 1, true},    // up from 99 wraps to 1
      {98, true, true, 99, false},  // reaching 99 is no wrap
      {2, false, true, 1, false},  {50, true, true, 51, false},
      {2.5, true, true, 3, false},  // read as a whole number: 2.5 rounds to 2
      {0, true, false, 0, false},   // 0, as an empty box reads, does nothing
      {0, false, false, 0, false}, {0.4, true, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.box << (c.up ? " up" : " down"));
    const setup::CopiesStep s = setup::stepCopies(c.box, c.up);
    EXPECT_EQ(s.acted, c.acted);
    // When no step happened the returned value means nothing, so it is left unchecked; beep is
    // checked in every case.
    if (c.acted) {
      EXPECT_EQ(s.value, c.result);
    }
    EXPECT_EQ(s.beep, c.beep);
  }
}

TEST(CopiesToPrint, TakesOneToNinetyNineOneForAnEmptyBoxAndRefusesTheRest) {
  struct Case {
    double box;
    bool empty;
    std::optional<int> copies;
  };
  // An empty box gives 1 copy even though its reading is 0, while a non-empty 0 gives no value, so
  // the empty flag is decided before the range; 100, -2 and 1e12 all fall outside 1 to 99.
  const Case cases[] = {
      {3, false, 3},  {1, false, 1},    {99, false, 99}, {0, true, 1},
      {0, false, {}}, {100, false, {}}, {-2, false, {}}, {1e12, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.box << (c.empty ? " (empty)" : ""));
    EXPECT_EQ(setup::copiesToPrint(c.box, c.empty), c.copies);
  }
}

// Gives each test a fresh temporary directory; SetUp stops the test at once if the directory could
// not be made, so no test writes elsewhere.
class HeadFootStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Full path of a file inside this test's temporary directory.
  std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }
  QTemporaryDir dir_;
};

TEST_F(HeadFootStoreTest, WritesAllEightLinesOverTheFirstRecordAndReadsThemBack) {
  const std::string db = path("Data.Mdb");
  // The database starts with one record holding the "old" lines, so a record count of 1 afterwards
  // proves the write overwrote that record rather than adding another.
  makeHeadFootDb(db, sampleLines("old"));
  const setup::HeadFootLines lines = sampleLines("new");
  setup::writeHeadFoot(db, lines);
  const setup::HeadFootLines back = setup::readHeadFoot(db);
  EXPECT_EQ(back.header, lines.header);
  EXPECT_EQ(back.footer, lines.footer);
  EXPECT_EQ(db::Database::open(db)->openTable("HeadFoot")->recordCount(), 1);
}

TEST_F(HeadFootStoreTest, NullFieldsReadAsEmptyLines) {
  const std::string db = path("Data.Mdb");
  // False asks for the table with no record; one record is then added by hand with only HEADERV1
  // set, so every other field stays null.
  makeHeadFootDb(db, {}, false);
  {
    auto d = db::Database::open(db);
    auto rs = d->openTable("HeadFoot");
    rs->addNew();
    rs->setField("HEADERV1", "only line");
    rs->update();
  }
  const setup::HeadFootLines back = setup::readHeadFoot(db);
  // Null fields come back as empty strings, not as an error; the one set field lands in header[1].
  EXPECT_EQ(back.header[0], "");
  EXPECT_EQ(back.header[1], "only line");
  EXPECT_EQ(back.footer[3], "");
}

TEST_F(HeadFootStoreTest, AMissingFileTableOrRecordFailsWithItsNumberAndANamingMessage) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    int number;
    const char* says;
  };
  // Each case leaves a different thing missing: the whole file, the HeadFoot table in an otherwise
  // empty database, or the record in an existing table.
  const Case cases[] = {
      {"no file", [](const std::string&) {}, tv::err::FileNotFound, "was not found"},
      {"no table", [](const std::string& p) { db::Database::create(p)->close(); },
       tv::err::ObjectNotFound, "has no table HEADFOOT"},
      {"no record", [](const std::string& p) { makeHeadFootDb(p, {}, false); },
       tv::err::NoCurrentRecord, "has no record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = path(c.what);
    c.make(db);
    // Reading and writing must fail with the same number, and the failure text must say which of
    // the two was attempted.
    for (bool saving : {false, true}) {
      try {
        if (saving)
          setup::writeHeadFoot(db, sampleLines("x"));
        else
          setup::readHeadFoot(db);
        // Reached only when the call returned normally instead of throwing.
        ADD_FAILURE() << "no error";
      } catch (const tv::AppError& e) {
        EXPECT_EQ(e.number(), c.number);
        const std::string text = setup::headFootFailureText(e, db, saving);
        // The text must contain the full database path as well as the cause for this case.
        EXPECT_NE(text.find(db), std::string::npos) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find(saving ? "could not be saved" : "could not be read"),
                  std::string::npos);
      }
    }
    // Writing never adds the record or creates the file.
    if (c.number == tv::err::FileNotFound) {
      // Checked after both attempts, so the failed write must not have made the file.
      EXPECT_FALSE(std::filesystem::exists(db));
    }
    if (c.number == tv::err::NoCurrentRecord) {
      // The failed write must not have appended a record to the empty table either.
      EXPECT_EQ(db::Database::open(db)->openTable("HeadFoot")->recordCount(), 0);
    }
  }
}

}  // namespace
