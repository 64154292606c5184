// Loading a client file into the record: what Save writes comes back unchanged, stored values are
// converted to their members' kinds, the rows of other clients are never taken, and a client
// that cannot be read leaves the open client exactly as it was.

#include <gtest/gtest.h>

#include "clientfile/Save.h"
#include "clientfile/open/ClientList.h"
#include "clientfile/open/LoadClientFile.h"
#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "tests/open/OpenFixture.h"
#include "tests/support/ClientValues.h"

namespace {

using namespace open_test;
using record::ClientRecord;
using record::Shape;
using record::ValueType;

// Sizes the list to its registered column count and the given number of rows (redim takes columns
// first). Column 0 holds "item seed-row", and every other cell holds seed*1000 + row*10 + column +
// 0.5; for seed 2, row 0, column 1 that gives 2001.5. Every value differs from the others, so a
// value that loads into the wrong cell or list fails the comparison.
void fillList(ClientRecord& rec, const std::string& list, int rows, int seed) {
  record::ItemList& l = rec.list(list);
  l.redim(static_cast<int>(record::listColumns(list).size()), rows);
  for (int r = 0; r < rows; ++r) {
    l.at(0, r) = "item " + std::to_string(seed) + "-" + std::to_string(r);
    for (int c = 1; c < l.columns(); ++c) l.at(c, r) = seed * 1000.0 + r * 10 + c + 0.5;
  }
}

// k counts the lists from 1 in policyListNames order. Text lists get "p" followed by k and the
// policy number, 16-bit lists get (k+i) % 60 (k=3, i=2 gives 5), single lists get k+i, and other
// lists get k*100 + i + 0.75 (k=2, i=3 gives 203.75).
void fillPolicies(ClientRecord& rec, int count) {
  rec.set("PolInvCount", static_cast<int16_t>(count));
  rec.resizePolicyLists(count, false);
  int k = 0;
  for (const std::string& name : record::policyListNames()) {
    ++k;
    for (int i = 1; i <= count; ++i) {
      Variant v;
      switch (record::memberType(name)) {
        case ValueType::Text:
          v = "p" + std::to_string(k) + "-" + std::to_string(i);
          break;
        case ValueType::Int16:
          v = static_cast<int16_t>((k + i) % 60);
          break;
        case ValueType::Single:
          // Whole numbers: one single list is kept in a 16-bit column.
          v = static_cast<float>(k + i);
          break;
        default:
          v = k * 100.0 + i + 0.75;
      }
      rec.setPolicy(name, i, v);
    }
  }
}

// Seeds 1 to 5 give the flagged lists 2, 1, 4, 5 and 6 rows, so a single-row list is covered along
// with longer ones.
TEST(LoadClientFile, WhatSaveWroteComesBackUnchanged) {
  ClientDb files;
  ClientRecord saved;
  files.prepare(saved);
  test_support::fillClientScalars(saved);
  // A float value is checked on its own below, to show that a single comes back as exactly the
  // same float.
  saved.set("BMBP4", 1.1f);
  const char* flagged[] = {"RNAFutureMonIncItems", "RNAStocksItems", "DTHCarsItems",
                           "DISAOtherExpItems", "RNAOtherExpItems"};
  int seed = 1;
  for (const char* list : flagged) {
    fillList(saved, list, seed == 2 ? 1 : seed + 1, seed);
    saved.set(record::listFlagName(list), int16_t{1});
    ++seed;
  }
  // A list that holds rows but is not itemised is neither saved nor loaded.
  fillList(saved, "RNATravelItems", 2, 9);
  fillPolicies(saved, 3);
  ASSERT_EQ(clientfile::Save(saved), clientfile::SaveResult::Saved);
  const double number = saved.num("DCLNO");
  ASSERT_GE(number, 1);

  ClientRecord loaded;
  files.prepare(loaded);
  // Both members are set to other values before the load, so the checks below show that the load
  // resets them: PolInvIndex to 1 and DataChanged to 0.
  loaded.set("DataChanged", int16_t{1});
  loaded.set("PolInvIndex", int16_t{3});
  ASSERT_FALSE(clientfile::LoadClientFile(number, loaded));

  // Every scalar member stored in Data or PersDetails must load back equal to what was saved.
  for (const record::MemberInfo& m : record::allMembers()) {
    if (m.shape != Shape::Scalar || (m.table != "Data" && m.table != "PersDetails")) continue;
    EXPECT_EQ(loaded.get(m.name), saved.get(m.name)) << m.name;
  }
  EXPECT_EQ(loaded.get("BMBP4"), Variant(1.1f));
  for (const char* list : flagged) {
    const record::ItemList& a = loaded.list(list);
    const record::ItemList& b = saved.list(list);
    ASSERT_EQ(a.rows(), b.rows()) << list;
    ASSERT_EQ(a.columns(), b.columns()) << list;
    for (int r = 0; r < a.rows(); ++r)
      for (int c = 0; c < a.columns(); ++c)
        EXPECT_EQ(a.at(c, r), b.at(c, r)) << list << " (" << c << ", " << r << ")";
  }
  // Being unflagged, RNATravelItems keeps the reset shape: one row with an empty first cell.
  EXPECT_EQ(loaded.list("RNATravelItems").rows(), 1);
  EXPECT_TRUE(loaded.list("RNATravelItems").at(0, 0).isEmpty());
  ASSERT_EQ(loaded.get("PolInvCount"), Variant(int16_t{3}));
  for (const std::string& name : record::policyListNames())
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(loaded.policy(name, i), saved.policy(name, i)) << name;

  EXPECT_EQ(loaded.get("PolInvIndex"), Variant(int16_t{1}));
  EXPECT_EQ(loaded.get("PolInvShown"), Variant(int16_t{1}));
  EXPECT_EQ(loaded.get("DataChanged").toDouble(), 0);
  EXPECT_EQ(loaded.get("ClientOpen").toDouble(), 1);
  EXPECT_EQ(clientfile::ClientPanelText(loaded),
            saved.text("CTitle") + " " + saved.text("CInit") + " " + saved.text("CLName"));

  // A later save rewrites the same client rather than adding one.
  loaded.set("CLName", "Changed");
  loaded.set("PersDetChanged", int16_t{1});
  ASSERT_EQ(clientfile::Save(loaded), clientfile::SaveResult::Saved);
  EXPECT_EQ(loaded.num("DCLNO"), number);
  auto d = files.open();
  EXPECT_EQ(d->openTable("Data")->recordCount(), 1);
  auto pers = d->openTable("PersDetails");
  ASSERT_EQ(pers->recordCount(), 1);
  EXPECT_EQ(pers->field("CLName"), Variant("Changed"));
  EXPECT_EQ(pers->field("DCLNO"), Variant(number));
}

// One stored value and the member it loads into.
struct Conversion {
  const char* table;
  const char* field;
  Variant stored;
  const char* member;
  Variant expected;  // Empty: the member is expected to hold a missing date
};

TEST(LoadClientFile, StoredValuesTakeTheKindOfTheirMember) {
  // A default-constructed Variant is empty, and an empty expected value makes the loop check for
  // "no present date" instead of testing equality.
  const Variant missing;  // the expected value of a missing date
  // The rounding cases go half to even: 2.5 gives 2 and 3.5 gives 4. Values outside the member's
  // range load as zero (40000 into a 16-bit flag, 1e300 into a single). A null leaves the member's
  // default, such as 55.0 or "annually". Name always comes from Data, while the stored IDNumber,
  // the Data BirthDate and TotPremPaid do not reach the members shown here.
  const Conversion cases[] = {
      {"Data", "TERM", 2.5, "TERM", int16_t{2}},
      {"Data", "TERM", 3.5, "TERM", int16_t{4}},
      {"Data", "RNAStocksItemise", 40000.0, "RNAStocksItemise", int16_t{0}},
      {"Data", "AgeRetiment", Variant::null(), "AgeRetiment", 55.0},
      {"Data", "AnnMonIncShare", Variant::null(), "AnnMonIncShare", "annually"},
      {"Data", "RRRNEWPeriod", 1e300, "RRRNEWPeriod", 0.0f},
      {"Data", "IntRate", 1.1, "IntRate", 1.1f},
      {"Data", "CapAmount", 9999999.99, "CapAmount", 9999999.99},
      {"Data", "StartDateDB", Variant::date(36000), "StartDateDB", int32_t{36000}},
      {"Data", "NaraLastReview", Variant::null(), "NaraLastReview", missing},
      {"Data", "DTHNextReview", Variant::date(-36522), "DTHNextReview", missing},
      {"Data", "TotPremPaid", 123.0, "DataAmount", 0.0},
      {"Data", "BirthDate", Variant::date(30000), "BirthDate", missing},
      {"PersDetails", "CSmoker", 2.5, "CSmoker", int16_t{2}},
      {"PersDetails", "CSmoker", 3.5, "CSmoker", int16_t{4}},
      {"PersDetails", "Deceased", 40000.0, "Deceased", int16_t{0}},
      {"PersDetails", "CTitle", Variant::null(), "CTitle", ""},
      {"PersDetails", "BirthDate", Variant::null(), "BirthDate", missing},
      {"PersDetails", "ReviewDate", Variant::null(), "ReviewDate", missing},
      {"PersDetails", "SDOB", Variant::date(25000), "SDOB", Variant::date(25000)},
      {"PersDetails", "Name", "Other name", "Name", "From Data"},
      {"PersDetails", "IDNumber", "7001015800087", "IDNumber", ""},
      {"PersDetails", "Comments", std::string(5000, 'c'), "Comments", std::string(5000, 'c')},
  };
  // Each case gets its own database holding client 5 only. Data.Name is always "From Data", so the
  // Name case can show which table fills that member.
  for (const Conversion& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.field);
    ClientDb files;
    Fields data = {{"DCLNO", 5.0}, {"Name", "From Data"}};
    Fields pers = {{"DCLNO", 5.0}};
    (std::string(c.table) == "Data" ? data : pers).push_back({c.field, c.stored});
    files.add("Data", data);
    files.add("PersDetails", pers);

    ClientRecord rec;
    files.prepare(rec);
    ASSERT_FALSE(clientfile::LoadClientFile(5, rec));
    const Variant got = rec.get(c.member);
    // A missing date can be any value that is not a present date, so only that property is
    // checked.
    if (c.expected.isEmpty())
      EXPECT_FALSE(tv::isPresentDate(got.toDouble())) << got.toText();
    else
      EXPECT_EQ(got, c.expected) << got.toText();
  }
}

// INTCOMP and Name have no fixed kind, so a null loads as empty and not as a default. No
// PersDetails row is written at all.
TEST(LoadClientFile, AnEmptyFieldOfNoFixedKindLoadsEmpty) {
  ClientDb files;
  files.add("Data", {{"DCLNO", 5.0}, {"INTCOMP", Variant::null()}, {"Name", Variant::null()}});
  ClientRecord rec;
  files.prepare(rec);
  ASSERT_FALSE(clientfile::LoadClientFile(5, rec));
  EXPECT_TRUE(rec.get("INTCOMP").isEmpty());
  EXPECT_TRUE(rec.get("Name").isEmpty());
  // No PersDetails row: the personal details keep their reset values.
  EXPECT_EQ(rec.get("CLName"), Variant(""));
  EXPECT_FALSE(tv::isPresentDate(rec.get("BirthDate").toDouble()));
}

// Every row repeats MaxNum 3, giving three policies. PremInvAmtMonthlyCPI loads as a 16-bit
// integer: 2.5 gives 2, 3.5 gives 4, and 1e9, being out of range, gives 0. A number stored as the
// inception date (40000) loads unchanged, and a null PolInvType loads as "".
TEST(LoadClientFile, PolicyColumnsTakeTheKindOfTheirList) {
  ClientDb files;
  files.add("Data", {{"DCLNO", 5.0}});
  const Fields common = {{"DCLNO", 5.0}, {"MaxNum", int16_t{3}}};
  auto row = [&](const Fields& extra) {
    Fields f = common;
    f.insert(f.end(), extra.begin(), extra.end());
    files.add("PolsInvests", f);
  };
  row({{"PremInvAmtMonthlyCPI", 2.5},
       {"InceptionDate", Variant::null()},
       {"PolInvType", "A"},
       {"PremInvAmtMonthlyAnnEsc", 2.5}});
  row({{"PremInvAmtMonthlyCPI", 3.5}, {"InceptionDate", 40000.0}, {"PolInvType", Variant::null()}});
  row({{"PremInvAmtMonthlyCPI", 1e9}, {"PremInvAmtMonthlyAnnEsc", int16_t{7}}});

  ClientRecord rec;
  files.prepare(rec);
  ASSERT_FALSE(clientfile::LoadClientFile(5, rec));
  ASSERT_EQ(rec.get("PolInvCount"), Variant(int16_t{3}));
  EXPECT_EQ(rec.policy("PremInvAmtMonthlyCPI", 1), Variant(int16_t{2}));
  EXPECT_EQ(rec.policy("PremInvAmtMonthlyCPI", 2), Variant(int16_t{4}));
  EXPECT_EQ(rec.policy("PremInvAmtMonthlyCPI", 3), Variant(int16_t{0}));
  // Its column holds whole numbers: a fractional escalation comes back whole.
  EXPECT_EQ(rec.policy("PremInvAmtMonthlyAnnEsc", 1), Variant(2.0f));
  EXPECT_EQ(rec.policy("PremInvAmtMonthlyAnnEsc", 3), Variant(7.0f));
  // An empty inception date is the policy list's own "no date", never day 0.
  EXPECT_EQ(rec.policy("InceptionDate", 1).toDouble(), tv::kEmptyDateBox);
  EXPECT_EQ(rec.policy("InceptionDate", 2).toDouble(), 40000);
  EXPECT_EQ(rec.policy("PolInvType", 1), Variant("A"));
  EXPECT_EQ(rec.policy("PolInvType", 2), Variant(""));
}

// The count is the MaxNum of the first row, and anything below 1 counts as 1: 0 and -4 both give
// one policy. With a null MaxNum, the second of two rows is never read.
TEST(LoadClientFile, PolicyCountComesFromTheFirstRow) {
  struct Case {
    Variant maxNum;
    int rows;
    int count;
  } cases[] = {
      {int16_t{0}, 1, 1}, {int16_t{-4}, 1, 1}, {Variant::null(), 2, 1}, {int16_t{2}, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxNum.toText());
    ClientDb files;
    files.add("Data", {{"DCLNO", 5.0}});
    for (int i = 1; i <= c.rows; ++i)
      files.add("PolsInvests",
                {{"DCLNO", 5.0}, {"MaxNum", c.maxNum}, {"PolInvType", "P" + std::to_string(i)}});
    ClientRecord rec;
    files.prepare(rec);
    ASSERT_FALSE(clientfile::LoadClientFile(5, rec));
    ASSERT_EQ(rec.get("PolInvCount").toDouble(), c.count);
    for (int i = 1; i <= c.count; ++i)
      EXPECT_EQ(rec.policy("PolInvType", i), Variant("P" + std::to_string(i)));
  }
}

// With no PolsInvests rows, the reset record's single policy stays in place with an empty
// inception date.
TEST(LoadClientFile, WithoutPolicyRowsTheResetRecordStays) {
  ClientDb files;
  files.add("Data", {{"DCLNO", 5.0}});
  ClientRecord rec;
  files.prepare(rec);
  ASSERT_FALSE(clientfile::LoadClientFile(5, rec));
  EXPECT_EQ(rec.get("PolInvCount"), Variant(int16_t{1}));
  EXPECT_EQ(rec.policy("InceptionDate", 1).toDouble(), tv::kEmptyDateBox);
}

// A MaxNum of 1 with two stored rows gives two list rows; the rows stored for clients 4 and 6
// around them are skipped. Within those rows, a stored null stays null, while a field missing from
// the row (the second row's MatAtAge) takes the column default.
TEST(LoadClientFile, ListRowsCellByCell) {
  ClientDb files;
  files.add("Data", {{"DCLNO", 5.0},
                     {"DTHCarsItemise", 1.0},
                     {"RNAStocksItemise", 1.0},
                     {"RNARealEstItemise", 2.0},
                     {"DTHInvestmentsItemise", 1.0}});
  // Another client's rows before and after this client's.
  files.add("DTHCars", {{"DCLNO", 4.0}, {"MaxNum", 0.0}, {"IncomeSource", "other"}});
  files.add("DTHCars", {{"DCLNO", 5.0},
                        {"MaxNum", 1.0},
                        {"IncomeSource", " "},
                        {"Amount", Variant::null()},
                        {"MatAtAge", 60.0}});
  files.add("DTHCars",
            {{"DCLNO", 5.0}, {"MaxNum", 1.0}, {"IncomeSource", "Golf"}, {"Amount", 120000.0}});
  files.add("DTHCars", {{"DCLNO", 6.0}, {"MaxNum", 0.0}, {"IncomeSource", "other"}});
  // A flag other than 1 reads nothing; a table without a list is never read.
  files.add("RNARealEst", {{"DCLNO", 5.0}, {"MaxNum", 0.0}, {"IncomeSource", "house"}});
  files.add("DTHInvestments", {{"DCLNO", 5.0}, {"MaxNum", 0.0}, {"IncomeSource", "shares"}});

  ClientRecord rec;
  files.prepare(rec);
  ASSERT_FALSE(clientfile::LoadClientFile(5, rec));
  const record::ItemList& cars = rec.list("DTHCarsItems");
  ASSERT_EQ(cars.columns(), 3);
  ASSERT_EQ(cars.rows(), 2);
  EXPECT_EQ(cars.at(0, 0), Variant(" "));
  EXPECT_TRUE(cars.at(1, 0).isNull());
  EXPECT_EQ(cars.at(2, 0), Variant(60.0));
  EXPECT_EQ(cars.at(0, 1), Variant("Golf"));
  EXPECT_EQ(cars.at(1, 1), Variant(120000.0));
  EXPECT_EQ(cars.at(2, 1), Variant(0.0));  // the column's default

  // Flag 1 without rows: the reset cell, and the flag stays 1.
  EXPECT_EQ(rec.list("RNAStocksItems").rows(), 1);
  EXPECT_TRUE(rec.list("RNAStocksItems").at(0, 0).isEmpty());
  EXPECT_EQ(rec.get("RNAStocksItemise"), Variant(int16_t{1}));
  EXPECT_EQ(rec.list("RNARealEstItems").rows(), 1);
  EXPECT_TRUE(rec.list("RNARealEstItems").at(0, 0).isEmpty());
}

// The list length is MaxNum + 1 when the rows run out first: MaxNum 4 gives 5 rows, the last two
// empty, and client 6's rows are not taken. A MaxNum of 1e6 gives only the 2 rows actually stored.
TEST(LoadClientFile, RowsOfAnotherClientAreNeverTaken) {
  ClientDb files;
  files.add("Data", {{"DCLNO", 5.0}, {"DTHCarsItemise", 1.0}, {"RNAStocksItemise", 1.0}});
  // MaxNum 4 with three rows stored, and the next client's rows right after them.
  for (int r = 0; r < 3; ++r)
    files.add("DTHCars",
              {{"DCLNO", 5.0}, {"MaxNum", 4.0}, {"IncomeSource", "car " + std::to_string(r)}});
  files.add("DTHCars", {{"DCLNO", 6.0}, {"MaxNum", 1.0}, {"IncomeSource", "not mine"}});
  files.add("DTHCars", {{"DCLNO", 6.0}, {"MaxNum", 1.0}, {"IncomeSource", "not mine"}});
  // A MaxNum beyond any list: the rows found make the list.
  files.add("RNAStocks", {{"DCLNO", 5.0}, {"MaxNum", 1e6}, {"IncomeSource", "a"}});
  files.add("RNAStocks", {{"DCLNO", 5.0}, {"MaxNum", 1e6}, {"IncomeSource", "b"}});
  files.add("RNAStocks", {{"DCLNO", 6.0}, {"MaxNum", 0.0}, {"IncomeSource", "not mine"}});
  // Three policies announced, two stored, and another client's policy after them.
  files.add("PolsInvests", {{"DCLNO", 5.0}, {"MaxNum", int16_t{3}}, {"PolInvType", "one"}});
  files.add("PolsInvests", {{"DCLNO", 5.0}, {"MaxNum", int16_t{3}}, {"PolInvType", "two"}});
  files.add("PolsInvests", {{"DCLNO", 6.0}, {"MaxNum", int16_t{1}}, {"PolInvType", "not mine"}});

  ClientRecord rec;
  files.prepare(rec);
  ASSERT_FALSE(clientfile::LoadClientFile(5, rec));
  const record::ItemList& cars = rec.list("DTHCarsItems");
  ASSERT_EQ(cars.rows(), 5);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(cars.at(0, r), Variant("car " + std::to_string(r)));
  for (int r = 3; r < 5; ++r)
    for (int c = 0; c < cars.columns(); ++c) EXPECT_TRUE(cars.at(c, r).isEmpty());

  const record::ItemList& stocks = rec.list("RNAStocksItems");
  ASSERT_EQ(stocks.rows(), 2);
  EXPECT_EQ(stocks.at(0, 1), Variant("b"));

  ASSERT_EQ(rec.get("PolInvCount"), Variant(int16_t{3}));
  EXPECT_EQ(rec.policy("PolInvType", 1), Variant("one"));
  EXPECT_EQ(rec.policy("PolInvType", 2), Variant("two"));
  EXPECT_EQ(rec.policy("PolInvType", 3), Variant(""));
  // The record no row fills is an empty record: no inception date, not 30/12/1899.
  EXPECT_EQ(rec.policy("InceptionDate", 3).toDouble(), tv::kEmptyDateBox);
}

// A table that cannot be read ends the load before anything changes.
TEST(LoadClientFile, AnUnreadableTableLeavesTheOpenClientAsItWas) {
  // The cases drop each table the load reads, ask for a client (99) that is not in Data, and
  // remove the database file. The expected table is "Data" for the absent client and "" for the
  // missing file.
  struct Case {
    const char* breakSql;  // run on the database before the load; "" for none
    double client;
    const char* table;  // expected in the message; "" for the database
    bool removeFile;
  } cases[] = {
      {"DROP TABLE \"RNAStocks\"", 7, "RNAStocks", false},
      {"DROP TABLE \"PolsInvests\"", 7, "PolsInvests", false},
      {"DROP TABLE \"PersDetails\"", 7, "PersDetails", false},
      {"", 99, "Data", false},
      {"", 7, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.breakSql + std::string(" ") + c.table);
    ClientDb files;
    files.add("Data", {{"DCLNO", 3.0}, {"Name", "Before"}, {"TERM", 12.0}});
    files.add("PersDetails", {{"DCLNO", 3.0}, {"CLName", "Before"}});
    files.add("Data", {{"DCLNO", 7.0}, {"Name", "After"}, {"RNAStocksItemise", 1.0}});
    files.add("PersDetails", {{"DCLNO", 7.0}, {"CLName", "After"}});
    files.add("RNAStocks", {{"DCLNO", 7.0}, {"MaxNum", 0.0}, {"IncomeSource", "x"}});

    ClientRecord rec;
    files.prepare(rec);
    // Client 3 is loaded first and then given unsaved changes, so the copy taken afterwards shows
    // that a failed load changes none of them.
    ASSERT_FALSE(clientfile::LoadClientFile(3, rec));
    rec.set("DataChanged", int16_t{1});
    rec.set("PersDetChanged", int16_t{1});
    rec.set("Comments", "typed but not saved");
    const ClientRecord before = rec;

    // Dereferencing gives the first character, so an empty statement skips the call.
    if (*c.breakSql) files.execute(c.breakSql);
    if (c.removeFile) std::filesystem::remove(files.dataPath);
    const auto failure = clientfile::LoadClientFile(c.client, rec);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->table, c.table);
    const std::string text = clientfile::loadFailureText(*failure);
    // The message names the table inside double quotes; when the file itself is gone, it names
    // Data.Mdb.
    if (*c.table) {
      EXPECT_NE(text.find(std::string("\"") + c.table + "\""), std::string::npos) << text;
    }
    if (c.removeFile) {
      EXPECT_NE(text.find("Data.Mdb"), std::string::npos) << text;
    }
    EXPECT_EQ(firstDifference(rec, before), "");
  }
}

// Each line is surname, two spaces, then the date (dd/mm/yyyy) and two spaces only when a birth
// date is present, then the description. Date 0 and kNoDate both leave the date out. A null
// surname sorts first as "  x", and "de Wet  " keeps its separator even with no description.
TEST(ClientList, LinesInSurnameOrder) {
  ClientDb files;
  const int born = tv::dayNumber(1970, 3, 15);
  files.add("PersDetails", {{"DCLNO", 1.0},
                            {"CLName", "de Wet"},
                            {"Name", "Anna de Wet"},
                            {"BirthDate", Variant::date(tv::kNoDate)}});
  files.add("PersDetails", {{"DCLNO", 2.0},
                            {"CLName", "Botha"},
                            {"Name", "J Botha"},
                            {"BirthDate", Variant::date(born)},
                            {"Description", "Retirement"}});
  files.add("PersDetails", {{"DCLNO", 3.0},
                            {"CLName", "Botha"},
                            {"BirthDate", Variant::date(tv::kNoDate)},
                            {"Description", "Retirement"}});
  files.add("PersDetails", {{"DCLNO", 4.0},
                            {"CLName", "Adams"},
                            {"BirthDate", Variant::date(0)},
                            {"Description", "Estate"}});
  files.add("PersDetails", {{"DCLNO", 5.0}, {"CLName", Variant::null()}, {"Description", "x"}});

  auto d = files.open();
  const auto entries = clientfile::ReadClientList(*d);
  std::vector<std::string> lines;
  std::vector<double> numbers;
  for (const auto& e : entries) {
    lines.push_back(e.line);
    numbers.push_back(e.clientNumber.toDouble());
  }
  EXPECT_EQ(lines,
            (std::vector<std::string>{"  x", "Adams  Estate", "Botha  15/03/1970  Retirement",
                                      "Botha  Retirement", "de Wet  "}));
  EXPECT_EQ(numbers, (std::vector<double>{5, 4, 2, 3, 1}));
  EXPECT_EQ(entries[2].name, Variant("J Botha"));
  EXPECT_EQ(entries[4].description, "");
}

// 33000 rows are inserted in one transaction. The order is by text, so "C9999" sorts after
// "C33000" ('9' comes after '3' at the second character) and ends the list. The count is above
// 32767, the largest 16-bit signed value.
TEST(ClientList, NoLimitOnTheNumberOfClients) {
  ClientDb files;
  auto d = files.open();
  d->beginTrans();
  for (int i = 1; i <= 33000; ++i)
    d->execute("INSERT INTO \"PersDetails\" (\"DCLNO\", \"CLName\") VALUES (?1, ?2)",
               {Variant(static_cast<double>(i)), Variant("C" + std::to_string(i))});
  d->commitTrans();
  const auto entries = clientfile::ReadClientList(*d);
  ASSERT_EQ(entries.size(), 33000u);
  EXPECT_EQ(entries.back().line, "C9999  ");
}

// Each part is trimmed and the parts are joined with single spaces. An empty title leaves a
// leading space, and an empty title and initials together leave two: "  Botha".
TEST(ClientList, PanelTextTrimsEachPart) {
  struct Case {
    const char* title;
    const char* init;
    const char* surname;
    const char* text;
  } cases[] = {{"", "J", "Botha", " J Botha"},
               {"", "", "Botha", "  Botha"},
               {" Mr ", " J ", " Botha ", "Mr J Botha"}};
  for (const Case& c : cases) {
    ClientRecord rec;
    rec.set("CTitle", c.title);
    rec.set("CInit", c.init);
    rec.set("CLName", c.surname);
    EXPECT_EQ(clientfile::ClientPanelText(rec), c.text);
  }
}

}  // namespace
