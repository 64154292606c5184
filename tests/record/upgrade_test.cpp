/*
 * Tests the client database upgrade against a fresh Data.Mdb for each fixture test.
 * RunClientUpgradeSteps takes the stored DataSetup.UpDateDB version. Below 13 it runs the steps,
 * with the InitPercRequire conversion only at version 3 or less, and stamps 13. At 13, above 13 or
 * null it leaves the database alone. Further tests cover each step alone, reruns, an upgrade
 * stopped before its commit, and LoadHeadFoot, which copies the HeadFoot lines into the record and
 * the print database; UpgradeClientDatabase runs the steps and then LoadHeadFoot.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Fixtures.h"
#include "core/record/Upgrade.h"
#include "core/value/AppError.h"

using record::ClientRecord;
using record_test::addRow;
using record_test::firstField;
using record_test::rowCount;
using record_test::TempFolder;
using tv::Variant;

namespace {

// The footer texts a new HeadFoot record gets in footv0 and footv1; its other lines are empty.
const char* const kFootv0 = "This income needs analysis was prepared in accordance with ";
const char* const kFootv1 = "information supplied by the undersigned client.";

// The InitPercRequire of every Data row, in stored order.
std::vector<Variant> initPercRequire(db::Database& d) {
  std::vector<Variant> out;
  auto rs = d.openTable("Data");
  // A table without rows gives an empty vector instead of moving to a first row that does not
  // exist.
  if (rs->noRows()) return out;
  for (rs->moveFirst(); !rs->eof(); rs->moveNext()) out.push_back(rs->field("InitPercRequire"));
  return out;
}

class UpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record_test::makeClientDb(folder.file("Data.Mdb"));
    // data stays open for the test; tests that hand paths to a record close it first.
    data = db::Database::open(folder.file("Data.Mdb"));
  }

  // One Data row holding the three fields the percentage conversion reads.
  void addIncomeRow(Variant perc, Variant amount, Variant mode) {
    addRow(*data, "Data",
           {{"InitPercRequire", perc}, {"InvestAmount", amount}, {"AnnMonIncShare", mode}});
  }

  TempFolder folder;
  std::unique_ptr<db::Database> data;
};

}  // namespace

TEST(InitIncomeAmount, PercentageBecomesAnAmount) {
  struct Case {
    double perc, amount;
    const char* mode;
    double whole;
  };
  // An annual mode takes the percentage of the amount and a monthly one a twelfth of that: 7 of
  // 1000 monthly is 70 / 12 = 5.83, which rounds to 6. Other modes give the percentage itself, so
  // 12.5 rounds half-even to 12 whatever the amount.
  const Case cases[] = {
      {10, 1200, "annually", 120}, {10, 1200, "monthly", 10}, {7, 1000, "monthly", 6},
      {12.5, 5000, "weekly", 12},  {12.5, 0, "", 12},         {13.5, 100, "Annually", 14},
      {10, 0, "annually", 0},      {10, 0, "monthly", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tv::roundHalfEven(record::initIncomeAmount(c.perc, c.amount, c.mode)), c.whole)
        << c.perc << " " << c.amount << " " << c.mode;
}

TEST_F(UpgradeTest, ConvertInitPercRequireConvertsEveryRowOnce) {
  addIncomeRow(10.0, 1200.0, "annually");
  addIncomeRow(10.0, 1200.0, "monthly");
  addIncomeRow(7.0, 1000.0, "monthly");
  addIncomeRow(12.5, 800.0, "other");
  // A null percentage stays null after the conversion.
  addIncomeRow(Variant::null(), 800.0, "annually");  // nothing to convert
  record::ConvertInitPercRequire(*data);
  // The stored values are whole numbers: the "other" row's 12.5 is stored as 12, its half-even
  // rounding.
  EXPECT_EQ(initPercRequire(*data),
            (std::vector<Variant>{120.0, 10.0, 6.0, 12.0, Variant::null()}));
}

TEST_F(UpgradeTest, AnEmptyTableIsNothingToDo) {
  // Each step must accept a Data table that has no rows.
  EXPECT_NO_THROW(record::ConvertInitPercRequire(*data));
  EXPECT_NO_THROW(record::FillIncomeSharesFields(*data));
  EXPECT_NO_THROW(record::FillRNAMonIncReqEscalation(*data));
  EXPECT_EQ(rowCount(*data, "Data"), 0);
}

TEST_F(UpgradeTest, AnUpgradeStoppedBeforeItsCommitConvertsNothing) {
  addIncomeRow(10.0, 1200.0, "annually");
  addIncomeRow(7.0, 1000.0, "monthly");
  addRow(*data, "DataSetup", {{"UpDateDB", 3.0}});

  // Stopped after the conversion: the transaction never commits.
  data->beginTrans();
  record::ConvertInitPercRequire(*data);
  data->close();
  data = db::Database::open(folder.file("Data.Mdb"));
  EXPECT_EQ(initPercRequire(*data), (std::vector<Variant>{10.0, 7.0}));

  // Stopped by a failure after the conversion: the DataSetup row is gone.
  data->execute("DELETE FROM DataSetup");
  try {
    // Without a DataSetup row the steps fail with NoCurrentRecord. The test then expects no open
    // transaction and unchanged percentages, so the conversion is undone.
    record::RunClientUpgradeSteps(*data, 3.0);
    ADD_FAILURE() << "no error";
  } catch (const tv::AppError& e) {
    EXPECT_EQ(e.number(), tv::err::NoCurrentRecord);
  }
  EXPECT_FALSE(data->inTransaction());
  EXPECT_EQ(initPercRequire(*data), (std::vector<Variant>{10.0, 7.0}));

  // The next start runs it again, once.
  addRow(*data, "DataSetup", {{"UpDateDB", 3.0}});
  // The version is read from the table as start-up would read it; true means the steps ran, and
  // they stamp UpDateDB with 13.
  EXPECT_TRUE(record::RunClientUpgradeSteps(*data, firstField(*data, "DataSetup", "UpDateDB")));
  EXPECT_EQ(initPercRequire(*data), (std::vector<Variant>{120.0, 6.0}));
  EXPECT_EQ(firstField(*data, "DataSetup", "UpDateDB").toDouble(), 13);

  // And the start after that finds version 13.
  EXPECT_FALSE(record::RunClientUpgradeSteps(*data, firstField(*data, "DataSetup", "UpDateDB")));
  EXPECT_EQ(initPercRequire(*data), (std::vector<Variant>{120.0, 6.0}));
}

TEST_F(UpgradeTest, StepsRunByStoredVersion) {
  struct Case {
    Variant version;
    bool runs;
    bool converts;
  };
  const Case cases[] = {
      {1.0, true, true},
      {3.0, true, true},
      {4.0, true, false},
      {12.0, true, false},
      {13.0, false, false},
      {14.0, false, false},
      {Variant::null(), false, false},
  };
  // Each case starts from emptied tables and one row each. The HeadFoot count, the Escalation
  // value and the percentage then show exactly which steps ran.
  for (const Case& c : cases) {
    const std::string what = c.version.toText();
    data->execute("DELETE FROM Data");
    data->execute("DELETE FROM RNAMonIncReq");
    data->execute("DELETE FROM HeadFoot");
    data->execute("DELETE FROM DataSetup");
    addRow(*data, "DataSetup", {{"UpDateDB", c.version}});
    addIncomeRow(10.0, 1200.0, "annually");
    addRow(*data, "RNAMonIncReq", {{"DCLNO", 1.0}, {"Escalation", Variant::null()}});

    EXPECT_EQ(record::RunClientUpgradeSteps(*data, c.version), c.runs) << what;
    EXPECT_EQ(firstField(*data, "DataSetup", "UpDateDB"), c.runs ? Variant(13.0) : c.version)
        << what;
    // A run adds the HeadFoot record and turns the null Escalation into 0.0. Only versions up to 3
    // convert 10% of 1200 annually into 120.
    EXPECT_EQ(rowCount(*data, "HeadFoot"), c.runs ? 1 : 0) << what;
    EXPECT_EQ(firstField(*data, "RNAMonIncReq", "Escalation"),
              c.runs ? Variant(0.0) : Variant::null())
        << what;
    EXPECT_EQ(initPercRequire(*data), (std::vector<Variant>{c.converts ? 120.0 : 10.0})) << what;
  }
}

TEST_F(UpgradeTest, FillIncomeSharesFieldsOnlyWhereTheAmountIsEmpty) {
  // Only this row has a null InvestAmount. It gets zeros and "annually", while the row holding 0.0
  // keeps its percentage and its mode.
  addRow(*data, "Data",
         {{"InvestAmount", Variant::null()},
          {"InitPercRequire", 8.0},
          {"ISGrowthRate", 9.0},
          {"AnnMonIncShare", "monthly"}});
  addRow(*data, "Data",
         {{"InvestAmount", 0.0}, {"InitPercRequire", 8.0}, {"AnnMonIncShare", "monthly"}});
  record::FillIncomeSharesFields(*data);
  // After the first run the amount is 0.0, not null, so the second run finds nothing to fill.
  record::FillIncomeSharesFields(*data);  // harmless a second time

  auto rs = data->openTable("Data");
  rs->moveFirst();
  for (const char* f :
       {"InvestAmount", "ISGrowthRate", "InitPercRequire", "AnnIncEsca", "EffTaxRate"})
    EXPECT_EQ(rs->field(f), Variant(0.0)) << f;
  EXPECT_EQ(rs->field("AnnMonIncShare"), Variant("annually"));
  rs->moveNext();
  EXPECT_EQ(rs->field("InitPercRequire"), Variant(8.0));
  EXPECT_EQ(rs->field("AnnMonIncShare"), Variant("monthly"));
}

TEST_F(UpgradeTest, EnsureHeadFootRecordAddsOneRecordOnce) {
  // The second call finds the record the first one added.
  record::EnsureHeadFootRecord(*data);
  record::EnsureHeadFootRecord(*data);
  ASSERT_EQ(rowCount(*data, "HeadFoot"), 1);
  struct Case {
    const char* field;
    const char* text;
  };
  for (Case c : {Case{"HEADERV0", ""}, Case{"HEADERV3", ""}, Case{"footv0", kFootv0},
                 Case{"footv1", kFootv1}, Case{"footv2", ""}, Case{"footv3", ""}})
    EXPECT_EQ(firstField(*data, "HeadFoot", c.field), Variant(c.text)) << c.field;

  // A record whose fields are all empty counts as present.
  data->execute("DELETE FROM HeadFoot");
  // A row with no values set. EnsureHeadFootRecord adds no second one, and footv0 stays null
  // instead of taking the default text.
  addRow(*data, "HeadFoot", {});
  record::EnsureHeadFootRecord(*data);
  EXPECT_EQ(rowCount(*data, "HeadFoot"), 1);
  EXPECT_TRUE(firstField(*data, "HeadFoot", "footv0").isNull());
}

TEST_F(UpgradeTest, LoadHeadFootCopiesTheLinesIntoRecordAndPrintDatabase) {
  addRow(*data, "HeadFoot",
         {{"HEADERV0", "Adviser"}, {"HEADERV1", ""}, {"HEADERV3", "Tel 012"}, {"footv0", kFootv0}});
  record_test::makePrintDb(folder.file("Print.mdb"));
  auto print = db::Database::open(folder.file("Print.mdb"));

  ClientRecord rec;
  // HEADERV0 to HEADERV3 go to HeaderLines 0 to 3, and footv0 to footv3 to FooterLines 0 to 3. The
  // print database's HeadFoot gets the same field values, as one row.
  record::LoadHeadFoot(rec, *data, *print);

  EXPECT_EQ(rec.get("HeaderLines", 0), Variant("Adviser"));
  EXPECT_EQ(rec.get("HeaderLines", 3), Variant("Tel 012"));
  EXPECT_EQ(rec.get("FooterLines", 0), Variant(kFootv0));
  // footv3 was never set, so its line reads as an empty text.
  EXPECT_EQ(rec.get("FooterLines", 3).toText(), "");
  for (const char* f :
       {"HEADERV0", "HEADERV1", "HEADERV2", "HEADERV3", "footv0", "footv1", "footv2", "footv3"})
    EXPECT_EQ(firstField(*print, "HeadFoot", f), firstField(*data, "HeadFoot", f)) << f;
  EXPECT_EQ(rowCount(*print, "HeadFoot"), 1);
}

TEST_F(UpgradeTest, LoadHeadFootFailuresGoToTheCaller) {
  addRow(*data, "HeadFoot", {{"HEADERV0", "Adviser"}});
  // Closed so that LoadHeadFoot(rec) can open the database by the record's DataDbPath.
  data->close();
  ClientRecord rec;
  rec.set("DataDbPath", folder.file("Data.Mdb"));

  rec.set("PrintDbPath", folder.file("Missing.mdb"));
  try {
    record::LoadHeadFoot(rec);
    ADD_FAILURE() << "no error for a missing print database";
  } catch (const tv::AppError& e) {
    EXPECT_EQ(e.number(), tv::err::FileNotFound);
  }
  // The client database's lines were read before the print database was looked for.
  EXPECT_EQ(rec.get("HeaderLines", 0), Variant("Adviser")) << "missing print database";
  // The missing print database is reported, not created.
  EXPECT_FALSE(std::filesystem::exists(folder.file("Missing.mdb")));
  // The stale value shows that the next call reads the client lines again before it fails on the
  // print side.
  rec.set("HeaderLines", 0, "stale");

  // With false the print database's HeadFoot table has no record, so the copy into it fails with
  // NoCurrentRecord.
  record_test::makePrintDb(folder.file("Print.mdb"), false);
  rec.set("PrintDbPath", folder.file("Print.mdb"));
  try {
    record::LoadHeadFoot(rec);
    ADD_FAILURE() << "no error for a print HeadFoot without a record";
  } catch (const tv::AppError& e) {
    EXPECT_EQ(e.number(), tv::err::NoCurrentRecord);
  }
  EXPECT_EQ(rec.get("HeaderLines", 0), Variant("Adviser")) << "lines already read stay";
}

TEST_F(UpgradeTest, UpgradeClientDatabaseRunsTheStepsThenLoadHeadFoot) {
  addRow(*data, "DataSetup", {{"UpDateDB", 1.0}});
  addIncomeRow(7.0, 1000.0, "monthly");
  data->close();
  record_test::makePrintDb(folder.file("Print.mdb"));

  ClientRecord rec;
  rec.set("DataDbPath", folder.file("Data.Mdb"));
  rec.set("PrintDbPath", folder.file("Print.mdb"));
  // The record says version 1, matching the stored DataSetup value; the stored version becomes 13,
  // but the record keeps the value it was given.
  rec.set("DataDbVersion", 1.0);
  EXPECT_TRUE(record::UpgradeClientDatabase(rec));

  auto d = db::Database::open(folder.file("Data.Mdb"));
  // 7% of 1000 monthly becomes 6, and the new HeadFoot record's default lines reach both the
  // record and the print database.
  EXPECT_EQ(initPercRequire(*d), (std::vector<Variant>{6.0}));
  EXPECT_EQ(firstField(*d, "DataSetup", "UpDateDB"), Variant(13.0));
  EXPECT_EQ(rec.get("FooterLines", 1), Variant(kFootv1));
  auto print = db::Database::open(folder.file("Print.mdb"));
  EXPECT_EQ(firstField(*print, "HeadFoot", "footv0"), Variant(kFootv0));
  EXPECT_EQ(firstField(*print, "HeadFoot", "HEADERV0"), Variant(""));
  EXPECT_EQ(rec.get("DataDbVersion"), Variant(1.0)) << "the version read at start-up stays";
}
