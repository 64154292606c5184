/*
 * Exercises clientfile::Save against a client database from the ClientFileTest fixture: how new
 * clients are numbered, which rows each table holds afterwards, how list flags and emptied dates
 * are stored, and what a failed or refused save leaves behind. Each test fills the fixture's
 * record `rec` through fillClient, fillList and fillPolicies. It then calls Save with the default
 * path, an explicit path or a set of SaveHooks, and reads the file back through storedField,
 * countRows, storedList and dumpAll. Messages meant for the user are collected in
 * services.scripted.messages, which tests clear before any case that counts them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ClientFileFixture.h"
#include "clientfile/Save.h"

using clientfile::Save;
using clientfile::SaveResult;
using clientfile::SaveStep;
using namespace clientfile_test;

namespace {

using SaveTest = ClientFileTest;

// Adds a Data row that holds only the given client number, so a test can occupy numbers without
// storing a whole client.
void addDataRow(const std::string& path, double dclno) {
  auto d = db::Database::open(path);
  auto rs = d->openTable("Data");
  rs->addNew();
  rs->setField("DCLNO", dclno);
  rs->update();
}

TEST_F(SaveTest, FirstClientIsNumberOneAndEndsStoredAndUnchanged) {
  fillClient("Smith");
  // One changed flag is set so the test can see every such flag back at 0 after the save.
  rec.set("DDLivAnnChanged", int16_t{1});
  ASSERT_EQ(Save(rec), SaveResult::Saved);

  EXPECT_EQ(rec.num("DCLNO"), 1);
  EXPECT_EQ(rec.num("ClientOpen"), 1);
  EXPECT_EQ(rec.num("DataChanged"), 0);
  // Every name from changedFlagNames must read 0; streaming the name identifies the one that does
  // not.
  for (const std::string& flag : record::changedFlagNames()) EXPECT_EQ(rec.num(flag), 0) << flag;
  EXPECT_EQ(storedField(dataPath, "Data", 1, "Num1").toDouble(), 100);
  EXPECT_EQ(storedField(dataPath, "PersDetails", 1, "CLName").toText(), "Smith");
  EXPECT_EQ(storedField(dataPath, "Data", 1, "Name").toText(), "Mr J Smith");
  EXPECT_EQ(storedField(dataPath, "PersDetails", 1, "Name").toText(), "Mr J Smith");
  // The test expects three list rows and three policies stored under client 1.
  EXPECT_EQ(countRows(dataPath, "DTHCars", 1), 3);
  EXPECT_EQ(countRows(dataPath, "PolsInvests", 1), 3);
  EXPECT_TRUE(services.scripted.messages.empty());

  // Saved again with nothing changed: nothing is written.
  const std::string before = dumpAll(dataPath);
  // With every changed flag at 0 the save reports UpToDate, and the dump of every table matching
  // the earlier one shows nothing was written.
  EXPECT_EQ(Save(rec), SaveResult::UpToDate);
  EXPECT_EQ(dumpAll(dataPath), before);
}

TEST_F(SaveTest, NewClientGetsHighestStoredNumberPlusOne) {
  // The numbers go in out of order as 3, 17, 5, so the expected 18 is the highest plus one (17 +
  // 1), not the row count plus one (4) or the last added plus one (6).
  for (double n : {3.0, 17.0, 5.0}) addDataRow(dataPath, n);
  fillClient("Jones");
  ASSERT_EQ(Save(rec), SaveResult::Saved);
  EXPECT_EQ(rec.num("DCLNO"), 18);
  EXPECT_EQ(countRows(dataPath, "PersDetails", 18), 1);
  EXPECT_EQ(countRows(dataPath, "DTHCars", 18), 3);

  // A second save of the same client finds it by its number instead of adding a copy.
  rec.set("Num1", 5.0);
  // Num1 changed and PersDetChanged set give this second save something to write.
  rec.set("PersDetChanged", int16_t{1});
  ASSERT_EQ(Save(rec), SaveResult::Saved);
  EXPECT_EQ(rec.num("DCLNO"), 18);
  // One Data row and one PersDetails row under 18 show the client was updated in place.
  EXPECT_EQ(countRows(dataPath, "Data", 18), 1);
  EXPECT_EQ(countRows(dataPath, "PersDetails", 18), 1);
  EXPECT_EQ(storedField(dataPath, "Data", 18, "Num1").toDouble(), 5);
}

TEST_F(SaveTest, SavingAStoredClientReplacesItsListAndPolicyRowsExactly) {
  fillClient("Smith", 100);
  ASSERT_EQ(Save(rec), SaveResult::Saved);
  // Another client beside it, and a stray row in a list table the save never writes.
  record::ClientRecord other;
  other.set("DataDbPath", dataPath);
  other.set("Name", "Other");
  // The other client's two DTHCars rows start at 7 so they differ from client 1's; its dump is
  // compared at the end to show client 1's save left it alone.
  fillList(other, "DTHCarsItems", 2, 7);
  ASSERT_EQ(Save(other), SaveResult::Saved);
  const std::string otherBefore = dumpClient(dataPath, 2);
  {
    auto d = db::Database::open(dataPath);
    auto rs = d->openTable("DTHInvestments");
    rs->addNew();
    rs->setField("DCLNO", 1.0);
    rs->update();
  }

  // Each call below changes a different kind of stored content, so one save covers shorter lists,
  // a cleared flag, a newly flagged list and fewer policies.
  fillList(rec, "DTHCarsItems", 2, 200);       // fewer rows, new values
  rec.set("RNAMonIncReqItemise", int16_t{0});  // flag from 1 to 0
  fillList(rec, "DISAStocksItems", 1, 300);    // a list newly flagged
  fillPolicies(rec, 2, 200);                   // one policy fewer
  rec.set("PolInvestChanged", int16_t{1});
  ASSERT_EQ(Save(rec), SaveResult::Saved);
  EXPECT_EQ(rec.num("DCLNO"), 1);

  using Rows = std::vector<std::vector<std::string>>;
  // Only the two new DTHCars rows remain, in order, and the newly flagged DISAStocks list holds
  // its one row.
  EXPECT_EQ(storedList(dataPath, "DTHCars", 1),
            (Rows{{"1", "item 0", "200", "200"}, {"1", "item 1", "201", "201"}}));
  EXPECT_EQ(storedList(dataPath, "DISAStocks", 1), (Rows{{"0", "item 0", "300", "300"}}));
  // With its flag set to 0, RNAMonIncReq keeps no rows for the client.
  EXPECT_EQ(countRows(dataPath, "RNAMonIncReq", 1), 0);
  // The row added by hand to DTHInvestments is gone, so rows of a stored client are removed even
  // from tables the save writes nothing into.
  EXPECT_EQ(countRows(dataPath, "DTHInvestments", 1), 0);
  auto d = db::Database::open(dataPath);
  // Ordering by rowid reads the policies in stored order; each carries MaxNum 2, the new policy
  // count.
  auto q = d->query(
      "SELECT MaxNum, PolInvType, PremInvAmtMonthly FROM PolsInvests WHERE DCLNO = 1 "
      "ORDER BY rowid");
  std::vector<std::string> policies;
  while (q.next())
    policies.push_back(q.value(0).toText() + "/" + q.value(1).toText() + "/" + q.value(2).toText());
  EXPECT_EQ(policies, (std::vector<std::string>{"2/policy 1/201", "2/policy 2/202"}));
  EXPECT_EQ(dumpClient(dataPath, 2), otherBefore);
}

TEST_F(SaveTest, ListsAreStoredOnlyWithFlagOneAndInTheirFullShape) {
  rec.set("Name", "Flags");
  fillList(rec, "DTHCarsItems", 2, 1);
  fillList(rec, "DTHStocksItems", 2, 1);
  // Flags of 2 and -1 are set after these lists were filled; they hold rows, yet the test expects
  // none stored, so only a flag of exactly 1 writes a list.
  rec.set("DTHStocksItemise", int16_t{2});
  fillList(rec, "DTHRealEstItems", 2, 1);
  rec.set("DTHRealEstItemise", int16_t{-1});
  // Flagged while still the one cell of the reset: left unwritten, so it opens as it was.
  rec.set("DTHMortgageItemise", int16_t{1});
  // A cell without a value is stored without one.
  rec.list("DTHCarsItems").at(0, 1) = Variant();
  ASSERT_EQ(Save(rec), SaveResult::Saved);

  EXPECT_EQ(countRows(dataPath, "DTHCars", 1), 2);
  // The cell emptied above is expected back as the "<null>" text that storedList gives for a null.
  EXPECT_EQ(storedList(dataPath, "DTHCars", 1)[1][1], "<null>");
  EXPECT_EQ(countRows(dataPath, "DTHStocks", 1), 0);
  EXPECT_EQ(countRows(dataPath, "DTHRealEst", 1), 0);
  EXPECT_EQ(countRows(dataPath, "DTHMortgage", 1), 0);
  // No DTHMortgage rows are written, yet its flag is still stored as 1 in the Data row.
  EXPECT_EQ(storedField(dataPath, "Data", 1, "DTHMortgageItemise").toDouble(), 1);
}

TEST_F(SaveTest, EmptiedDatesAreStoredAsNoDate) {
  struct Case {
    double birthDate;
    double storedBirthDate;
  };
  // For BirthDate both -693959 and -693960 are expected stored as -36522, while 30000 is kept;
  // ReviewDate below treats -693960 differently.
  for (const Case c : {Case{-693959, -36522}, Case{-693960, -36522}, Case{30000, 30000}}) {
    SCOPED_TRACE(c.birthDate);
    // Resetting first keeps one case's values out of the next; the client number is then read back
    // instead of assumed.
    record::ResetClientVariables(rec);
    rec.set("Name", "Dates");
    rec.set("BirthDate", Variant(static_cast<int32_t>(c.birthDate)));
    // The emptied value is given as a double, a date and a 32-bit integer across the fields, and
    // each form is expected to be stored as -36522.
    rec.set("NextApp", Variant(-693959.0));
    rec.set("ReviewDate", Variant(-693960.0));  // only -693959 counts as an emptied box
    rec.set("SDOB", Variant::date(-693959));
    rec.set("NaraLastReview", Variant(int32_t{-693959}));
    ASSERT_EQ(Save(rec), SaveResult::Saved);
    const double n = rec.num("DCLNO");

    EXPECT_EQ(storedField(dataPath, "Data", n, "BirthDate").toDouble(), c.storedBirthDate);
    EXPECT_EQ(storedField(dataPath, "PersDetails", n, "BirthDate").toDouble(), c.storedBirthDate);
    // The record's BirthDate takes the stored value, whereas NextApp and NaraLastReview keep
    // -693959 in the record while the file holds -36522.
    EXPECT_EQ(rec.num("BirthDate"), c.storedBirthDate);
    EXPECT_EQ(storedField(dataPath, "PersDetails", n, "NextApp").toDouble(), -36522);
    EXPECT_EQ(storedField(dataPath, "PersDetails", n, "SDOB").toDouble(), -36522);
    EXPECT_EQ(storedField(dataPath, "PersDetails", n, "ReviewDate").toDouble(), -693960);
    EXPECT_EQ(storedField(dataPath, "Data", n, "NaraLastReview").toDouble(), -36522);
    EXPECT_EQ(rec.num("NextApp"), -693959);
    EXPECT_EQ(rec.num("NaraLastReview"), -693959);
    // A policy's blank inception date is stored as it is.
    EXPECT_EQ(storedField(dataPath, "PolsInvests", n, "InceptionDate").toDouble(), -693959);
  }
}

TEST_F(SaveTest, PolicyValuesConvertToTheirColumns) {
  rec.set("Name", "Policies");
  // Four policies, their values starting at 0.
  fillPolicies(rec, 4, 0);
  // The expected stored values 8, 6, -2 and 12 round halves to the even neighbour: 7.5 to 8, 6.5
  // to 6, -2.5 to -2, and 12.4 plainly to 12.
  const float escalations[] = {7.5f, 6.5f, -2.5f, 12.4f};
  for (int i = 1; i <= 4; ++i) {
    rec.setPolicy("PremInvAmtMonthlyAnnEsc", i, escalations[i - 1]);
    rec.setPolicy("DeathBenMonEsc", i, escalations[i - 1]);
  }
  ASSERT_EQ(Save(rec), SaveResult::Saved);
  auto d = db::Database::open(dataPath);
  auto rs = d->openTable("PolsInvests");
  const double rounded[] = {8, 6, -2, 12};
  // Rows are read in table order, moving on after each check; all four carry MaxNum 4.
  for (int i = 0; i < 4; ++i, rs->moveNext()) {
    EXPECT_EQ(rs->field("MaxNum").toDouble(), 4);
    EXPECT_EQ(rs->field("PremInvAmtMonthlyAnnEsc").toDouble(), rounded[i]);
    // DeathBenMonEsc keeps the single-precision value exactly, so it is compared through toSingle.
    EXPECT_EQ(rs->field("DeathBenMonEsc").toSingle(), escalations[i]);
  }
}

// A stored client whose Data row went while it was open: stored under 1 when the table is now
// empty, otherwise under the next free number; its rows under the old number are removed.
TEST_F(SaveTest, StoredClientWhoseDataRowWentIsStoredUnderANewNumber) {
  struct Case {
    const char* what;
    std::vector<double> othersLeft;  // Data rows of other clients after the removal
    double expected;
  };
  // Once the table is emptied the client goes to 1; with client 4 left it goes to 5, although it
  // was stored as 3.
  const Case cases[] = {{"the table emptied", {}, 1}, {"other clients left", {4}, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder and database per case keep the cases from sharing rows.
    TempFolder caseFolder;
    const std::string path = caseFolder.file("Data.Mdb");
    makeClientDb(path);
    record::ResetClientVariables(rec);
    fillClient("Smith");
    // A Data row under 2 makes the first save number the client 3 (2 + 1).
    addDataRow(path, 2);
    ASSERT_EQ(Save(rec, path), SaveResult::Saved);
    ASSERT_EQ(rec.num("DCLNO"), 3);
    {
      auto d = db::Database::open(path);
      // Every Data row is removed, the client's own included, while rec still holds number 3.
      d->execute("DELETE FROM Data");
    }
    for (double n : c.othersLeft) addDataRow(path, n);
    rec.set("PersDetChanged", int16_t{1});
    ASSERT_EQ(Save(rec, path), SaveResult::Saved);

    EXPECT_EQ(rec.num("DCLNO"), c.expected);
    EXPECT_EQ(rec.num("ClientOpen"), 1);
    // Nothing is left under the old number 3 in the list or policy tables.
    EXPECT_EQ(countRows(path, "DTHCars", 3), 0);
    EXPECT_EQ(countRows(path, "PolsInvests", 3), 0);
    EXPECT_EQ(countRows(path, "Data", c.expected), 1);
    EXPECT_EQ(countRows(path, "PersDetails", c.expected), 1);
    EXPECT_EQ(countRows(path, "DTHCars", c.expected), 3);
    EXPECT_EQ(countRows(path, "PolsInvests", c.expected), 3);
  }
}

// A failure at any point of the save leaves every stored row as it was, tells the user the
// cause and keeps the changes unsaved.
TEST_F(SaveTest, AFailurePartWayLeavesTheStoredClientAsItWas) {
  fillClient("Smith");
  ASSERT_EQ(Save(rec), SaveResult::Saved);
  const std::string before = dumpAll(dataPath);

  // The hook throws at each step in turn, so the stored state is checked after rows are written,
  // after old rows are removed, after lists and after policies.
  for (SaveStep failAt : {SaveStep::RowsWritten, SaveStep::OldRowsRemoved, SaveStep::ListsWritten,
                          SaveStep::PoliciesWritten}) {
    SCOPED_TRACE(static_cast<int>(failAt));
    services.scripted.messages.clear();
    // These changes differ from the stored client (five list rows, values from 900), so a partial
    // write would show in the dump.
    fillList(rec, "DTHCarsItems", 5, 900);
    fillPolicies(rec, 1, 900);
    rec.set("Num1", 900.0);
    rec.set("NARAChanged", int16_t{1});
    // UnloadAfterSave is set so the test can see it cleared, while the newUnload hook fails the
    // test if a reset runs after the failure.
    rec.set("UnloadAfterSave", int16_t{1});
    clientfile::SaveHooks hooks;
    hooks.atStep = [failAt](SaveStep s) {
      if (s == failAt) throw std::runtime_error("The disk is full.");
    };
    hooks.newUnload = [] { FAIL() << "no reset after a failed save"; };

    EXPECT_EQ(Save(rec, hooks), SaveResult::Failed);
    EXPECT_EQ(dumpAll(dataPath), before);
    // The changed flags stay set, so the changes still count as unsaved.
    EXPECT_EQ(rec.num("DataChanged"), 1);
    EXPECT_EQ(rec.num("NARAChanged"), 1);
    EXPECT_EQ(rec.num("ClientOpen"), 1);
    EXPECT_EQ(rec.num("DCLNO"), 1);
    EXPECT_EQ(rec.num("UnloadAfterSave"), 0);
    // Exactly one message, of style 16, is expected, carrying the thrown text.
    ASSERT_EQ(services.scripted.messages.size(), 1u);
    EXPECT_EQ(services.scripted.messages[0].style, 16);
    EXPECT_NE(services.scripted.messages[0].text.find("The disk is full."), std::string::npos);
  }
}

TEST_F(SaveTest, TextLongerThanItsFieldIsRefusedNamingTheField) {
  fillClient("Smith");
  ASSERT_EQ(Save(rec), SaveResult::Saved);
  const std::string before = dumpAll(dataPath);

  struct Case {
    const char* what;
    std::function<void(record::ClientRecord&)> set;
    const char* named;
  };
  // Each value exceeds its limit by one character (51 for CLName, 81 for Name, 61 for a list
  // description, 71 for a policy reference), and the message must name the field with its table,
  // list row or policy.
  const Case cases[] = {
      {"surname", [](auto& r) { r.set("CLName", std::string(51, 'x')); }, "CLName (PersDetails)"},
      {"name", [](auto& r) { r.set("Name", std::string(81, 'x')); }, "Name (Data)"},
      {"list description", [](auto& r) { r.list("DTHCarsItems").at(0, 2) = std::string(61, 'x'); },
       "IncomeSource (row 3 of DTHCars)"},
      {"policy", [](auto& r) { r.setPolicy("PolRefNum", 2, std::string(71, 'x')); },
       "PolRefNum (policy 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case works on a copy of rec, so one refused value does not carry into the next, and the
    // file is compared with the dump from before.
    record::ClientRecord copy = rec;
    copy.set("PersDetChanged", int16_t{1});
    c.set(copy);
    services.scripted.messages.clear();
    EXPECT_EQ(Save(copy), SaveResult::Failed);
    EXPECT_EQ(dumpAll(dataPath), before);
    EXPECT_EQ(copy.num("DataChanged"), 1);
    ASSERT_EQ(services.scripted.messages.size(), 1u);
    EXPECT_NE(services.scripted.messages[0].text.find(c.named), std::string::npos)
        << services.scripted.messages[0].text;
  }

  // Characters count, not bytes: 50 accented letters fit a surname.
  std::string accented;
  // Each pass appends two bytes, so the surname is 100 bytes long yet within the 50-character
  // limit that refused 51.
  for (int i = 0; i < 50; ++i) accented += "\xC3\xA9";
  rec.set("CLName", accented);
  rec.set("PersDetChanged", int16_t{1});
  EXPECT_EQ(Save(rec), SaveResult::Saved);
}

TEST_F(SaveTest, AMissingDatabaseFailsWithItsName) {
  rec.set("Name", "Nobody");
  // Saving to a path that does not exist fails, names the file, creates none, and leaves the
  // client unopened and its changes unsaved.
  EXPECT_EQ(Save(rec, folder.file("Gone.Mdb")), SaveResult::Failed);
  EXPECT_FALSE(std::filesystem::exists(folder.file("Gone.Mdb")));
  EXPECT_EQ(rec.num("DataChanged"), 1);
  EXPECT_EQ(rec.num("ClientOpen"), 0);
  ASSERT_EQ(services.scripted.messages.size(), 1u);
  EXPECT_NE(services.scripted.messages[0].text.find("Gone.Mdb"), std::string::npos);
}

TEST_F(SaveTest, UnloadAfterSaveEndsWithTheResetInsteadOfTheStoredState) {
  fillClient("Smith");
  rec.set("UnloadAfterSave", int16_t{1});
  int unloads = 0;
  clientfile::SaveHooks hooks;
  // The hook counts resets; with it given, the test expects exactly one call and the client still
  // stored.
  hooks.newUnload = [&] { ++unloads; };
  ASSERT_EQ(Save(rec, hooks), SaveResult::Saved);
  EXPECT_EQ(unloads, 1);
  EXPECT_EQ(countRows(dataPath, "Data", 1), 1);

  // Without a hook the record itself is reset.
  rec.set("UnloadAfterSave", int16_t{1});
  rec.set("PersDetChanged", int16_t{1});
  ASSERT_EQ(Save(rec), SaveResult::Saved);
  // Without a hook the record reads as after a reset: ClientOpen, DCLNO and UnloadAfterSave at 0
  // and CLName empty.
  EXPECT_EQ(rec.num("ClientOpen"), 0);
  EXPECT_EQ(rec.num("DCLNO"), 0);
  EXPECT_EQ(rec.num("UnloadAfterSave"), 0);
  EXPECT_EQ(rec.text("CLName"), "");
}

}  // namespace
