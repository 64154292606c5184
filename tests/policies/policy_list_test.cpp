/*
 * Tests the policy list kept in a client record: deleting, adding and stepping between policies,
 * growing the per-policy lists, and saving the default CPI into the client database. listOf builds
 * records in memory whose types, amounts and dates give away each record's original position.
 * types joins the types up to policyCount, so a test can see which records survived and in what
 * order. Index and shown numbers start at 1. Several tests set PolInvCount apart from the lists'
 * real size. The CPI tests use a ProgramFolder, so ResetClientVariables can read the saved value
 * back from the client database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/record/ClientRecord.h"
#include "core/record/Reset.h"
#include "core/value/AppError.h"
#include "details/policies/CpiDefault.h"
#include "details/policies/PolicyList.h"
#include "tests/policies/PolicyFixture.h"

namespace {

using record::ClientRecord;
using tv::Variant;

// A record with `count` policies named "P1", "P2", ... and each one's index in its amount.
ClientRecord listOf(int count) {
  ClientRecord rec;
  // The lists are sized before any setPolicy call, so every index from 1 to count exists.
  rec.resizePolicyLists(count, false);
  rec.set("PolInvCount", static_cast<int16_t>(count));
  for (int i = 1; i <= count; ++i) {
    rec.setPolicy("PolInvType", i, "P" + std::to_string(i));
    // Amounts of 1000 × i and dates of 40000 + i mark each record, so a record that moved can be
    // recognised by its values.
    rec.setPolicy("DeathBen", i, 1000.0 * i);
    rec.setPolicy("InceptionDate", i, 40000.0 + i);
  }
  rec.set("PolInvIndex", int16_t{1});
  rec.set("PolInvShown", int16_t{1});
  return rec;
}

std::string types(const ClientRecord& rec) {
  std::string s;
  // Each type is followed by a space, so three records give "P1 P2 P3 " and an empty type shows as
  // a doubled space.
  for (int i = 1; i <= policies::policyCount(rec); ++i)
    s += rec.policy("PolInvType", i).toText() + " ";
  return s;
}

TEST(PolicyList, DeleteDropsTheShownRecordAndShowsTheFirst) {
  struct Case {
    int deleted;
    const char* left;
  };
  // Deleting the shown record 2, 3 or 1 of three must leave the other two in their old relative
  // order.
  for (const Case& c : {Case{2, "P1 P3 "}, Case{3, "P1 P2 "}, Case{1, "P2 P3 "}}) {
    ClientRecord rec = listOf(3);
    // Record 3 gets a float field and an int16 field, so that after it moves the test can check
    // that type and value both survived.
    rec.setPolicy("DeathBenCashValEscFor", 3, 7.5f);
    rec.setPolicy("DeathBenUseCashAtRet", 3, int16_t{1});
    rec.set("PolInvIndex", static_cast<int16_t>(c.deleted));
    rec.set("PolInvShown", static_cast<int16_t>(c.deleted));

    policies::deletePolicy(rec);

    EXPECT_EQ(types(rec), c.left) << "deleting " << c.deleted;
    EXPECT_EQ(policies::policyCaption(rec), "Policies & Investments. : Num. 1 of 2");
    EXPECT_EQ(policies::policyIndex(rec), 1);
    // The deletion is a change of the client file that only a save will store.
    EXPECT_EQ(rec.get("PolInvestChanged").toInt32(), 1);
    // Every field of a record that moved keeps its value and type.
    if (c.deleted != 3) {
      // Deleting record 1 or 2 moves record 3 to position 2; 40003 is the date listOf gave record
      // 3.
      const int moved = 2;
      EXPECT_EQ(rec.policy("DeathBenCashValEscFor", moved), Variant(7.5f));
      EXPECT_EQ(rec.policy("DeathBenUseCashAtRet", moved), Variant(int16_t{1}));
      EXPECT_EQ(rec.policy("InceptionDate", moved).toDouble(), 40003);
    }
  }
}

TEST(PolicyList, DeletingTheOnlyRecordLeavesOneEmptyRecordAndMarksTheChange) {
  // The current record, reset by ProgramFolder, is used so that the emptied record is compared
  // with the reset's values.
  policies_test::ProgramFolder folder;
  ClientRecord& rec = record::currentRecord();
  rec.setPolicy("PolInvType", 1, "Endowment");
  rec.setPolicy("DeathBen", 1, 5000.0);
  rec.setPolicy("DeathBenPerson", 1, int16_t{2});
  rec.setPolicy("InceptionDate", 1, 40000.0);

  policies::deletePolicy(rec);

  EXPECT_EQ(policies::policyCount(rec), 1);
  EXPECT_EQ(rec.policy("PolInvType", 1).toText(), "");
  EXPECT_EQ(rec.policy("DeathBen", 1).toDouble(), 0);
  EXPECT_EQ(rec.policy("DeathBenPerson", 1).toInt32(), 0);
  // The same empty date value that addPolicy gives a new record in the next test.
  EXPECT_EQ(rec.policy("InceptionDate", 1).toDouble(), -693959);
  EXPECT_EQ(policies::policyCaption(rec), "Policies & Investments. : Num. 1 of 1");
  // New File and Browse ask about unsaved changes.
  record::SetDataChanged(rec);
  EXPECT_EQ(rec.get("DataChanged").toInt32(), 1);
}

TEST(PolicyList, AddAppendsAnEmptyRecordEvenOverOldListElements) {
  ClientRecord rec = listOf(3);
  rec.set("PolInvCount", int16_t{2});  // lists still hold a third record

  // addPolicy returns the new record's number, PolInvCount + 1 = 3, and clears the leftover third
  // element instead of reusing it.
  EXPECT_EQ(policies::addPolicy(rec), 3);

  EXPECT_EQ(policies::policyCount(rec), 3);
  EXPECT_EQ(policies::policyIndex(rec), 3);
  EXPECT_EQ(policies::policyShown(rec), 3);
  EXPECT_EQ(rec.policy("PolInvType", 3).toText(), "");
  EXPECT_EQ(rec.policy("DeathBen", 3).toDouble(), 0);
  EXPECT_EQ(rec.policy("InceptionDate", 3).toDouble(), -693959);
  // The doubled space at the end is the cleared third type.
  EXPECT_EQ(types(rec), "P1 P2  ");
  EXPECT_EQ(policies::policyCaption(rec), "Policies & Investments. : Num. 3 of 3");
}

TEST(PolicyList, BackAndForwardWrapAtTheEnds) {
  struct Case {
    int count, from;
    bool forward;
    int to;
  };
  // Going back from 1 wraps to the count and going forward from the count wraps to 1. With a
  // single record both directions stay at 1 and still return true.
  for (const Case& c : {Case{3, 1, false, 3}, Case{3, 3, true, 1}, Case{3, 2, true, 3},
                        Case{3, 2, false, 1}, Case{1, 1, true, 1}, Case{1, 1, false, 1}}) {
    ClientRecord rec = listOf(c.count);
    // Only PolInvShown varies; the expected results depend on it, so stepping starts from the
    // shown record and then sets both the index and the shown number.
    rec.set("PolInvShown", static_cast<int16_t>(c.from));
    rec.set("PolInvIndex", int16_t{1});
    EXPECT_TRUE(c.forward ? policies::stepForward(rec) : policies::stepBack(rec));
    EXPECT_EQ(policies::policyIndex(rec), c.to);
    EXPECT_EQ(policies::policyShown(rec), c.to);
  }
}

TEST(PolicyList, EnsureKeepsStoredRecords) {
  ClientRecord rec = listOf(2);
  // A count of 4 over two-element lists: ensurePolicyLists grows the lists to 4, keeps P1 and P2,
  // and adds two empty types.
  rec.set("PolInvCount", int16_t{4});
  policies::ensurePolicyLists(rec);
  EXPECT_EQ(rec.policyUpper(), 4);
  EXPECT_EQ(types(rec), "P1 P2   ");
}

TEST(DefaultCpi, SavedWithOrWithoutARowAndReadByTheReset) {
  // One run on an empty CPIDefault table and one run on a table holding 4.0. Both must end with
  // exactly one row holding 6.5, so an existing row is overwritten and no second row is added.
  for (bool hadRow : {false, true}) {
    policies_test::ProgramFolder folder;
    if (hadRow) policies_test::storeCpiRow(folder.dataDb(), 4.0);

    policies::saveDefaultCPI(folder.dataDb(), 6.5);

    EXPECT_EQ(policies_test::cpiRows(folder.dataDb()), 1);
    EXPECT_EQ(policies_test::storedCpi(folder.dataDb()).toDouble(), 6.5);
    // Called with no argument it resets the current record, which then takes CPI from the table
    // just saved.
    record::ResetClientVariables();
    EXPECT_EQ(record::currentRecord().num("CPI"), 6.5);
  }
}

TEST(DefaultCpi, AMissingDatabaseIsReportedAndNotCreated) {
  // Only an empty temporary folder is created; no database is built in it.
  policies_test::TempFolder folder;
  const std::string missing = folder.file("Gone.Mdb");
  try {
    policies::saveDefaultCPI(missing, 6.5);
    FAIL() << "no error";
  } catch (const tv::AppError& e) {
    EXPECT_EQ(e.number(), tv::err::FileNotFound);
  }
  // The failed save must not leave behind a new database file at the missing path.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
