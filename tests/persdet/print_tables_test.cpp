// Writing the report rows into the supplied "Print.mdb".
#include <gtest/gtest.h>

#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "details/persdet/PrintRows.h"
#include "details/persdet/PrintTables.h"
#include "platform/db/Database.h"
#include "tests/persdet/PersDetTestSupport.h"

namespace {

using tv::Variant;

// Each test gets its own folder and a record from freshRecord tied to that folder's Print
// database. The tests write through persdet and then read the tables back with rows.
class PrintTables : public ::testing::Test {
 protected:
  // Opens the print database again on every call, so it sees what the writers stored. Returns the
  // named fields of each row in the order the recordset yields them; an empty table gives an empty
  // vector.
  std::vector<std::vector<Variant>> rows(const std::string& table,
                                         const std::vector<std::string>& fields) {
    auto d = db::Database::open(folder.printDb());
    auto rs = d->openTable(table);
    std::vector<std::vector<Variant>> out;
    for (; !rs->eof(); rs->moveNext()) {
      out.emplace_back();
      for (const auto& f : fields) out.back().push_back(rs->field(f));
    }
    return out;
  }

  ProgramFolder folder;
  // Members are initialised in declaration order, so folder exists before rec asks for its printDb
  // path.
  record::ClientRecord rec = freshRecord(folder.printDb());
};

TEST_F(PrintTables, PersonalDetailsOverwriteTheOneRowLeavingNoEarlierText) {
  rec.set("CMaritalStat", int16_t{4});
  rec.set("SMaritalStat", int16_t{1});
  // The padded title and surname check that the combined title text is trimmed: " Mrs ", "A" and "
  // Smith" must read "Mrs A Smith".
  rec.set("STitle", " Mrs ");
  rec.set("SInit", "A");
  rec.set("SLName", " Smith");
  persdet::writePersDetailsTable(folder.printDb(), persdet::persDetailsRow(rec, true));
  auto got = rows("PersDetails", {"CMaritalStat", "SMaritalStat", "STitle", "CommentsLabel"});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0][0].toText(), "Single");
  EXPECT_EQ(got[0][2].toText(), "Mrs A Smith");
  // The true argument to persDetailsRow is what fills CommentsLabel; the second print passes false
  // and expects it blank.
  EXPECT_EQ(got[0][3].toText(), "Memo/comments :");

  // A second print with a marital status outside the list must not show the first one's.
  rec.set("CMaritalStat", int16_t{7});
  // The second write must replace the single row rather than add one. Status 7 must give an empty
  // text and must not keep the first print's "Single".
  persdet::writePersDetailsTable(folder.printDb(), persdet::persDetailsRow(rec, false));
  got = rows("PersDetails", {"CMaritalStat", "SMaritalStat", "CommentsLabel"});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0][0].toText(), "");
  // SMaritalStat is still 1 from the first print, so its text is repeated.
  EXPECT_EQ(got[0][1].toText(), "M. ANC w/out Accrual");
  EXPECT_EQ(got[0][2].toText(), "");
}

TEST_F(PrintTables, PolicyTablesHoldEveryFieldAndOnlyTheLatestReport) {
  setPolicyCount(rec, 3);
  for (int k = 1; k <= 3; ++k) {
    rec.setPolicy("PolInvType", k, "Endowment " + std::to_string(k));
    // Texts of 17, 100 and 3000 characters check that each column holds its field whole.
    rec.setPolicy("PolRefNum", k, std::string(17, 'R'));
    rec.setPolicy("PolIncAddNote", k, std::string(100, 'n'));
    rec.setPolicy("PolIncNote", k, std::string(3000, 'm'));
    rec.setPolicy("DeathBenPerson", k, static_cast<int16_t>(k));
    rec.setPolicy("InvBensCurVal", k, 1000.0 * k);
  }
  rec.set("AgeRetiment", 60.5);
  rec.set("CurrAge", 41.0);
  persdet::writePolicyTables(folder.printDb(), persdet::policyHeaderRow(rec),
                             persdet::policyListRows(rec, 1));
  EXPECT_EQ(rows("PolsInvestsAmorts", {"PolInvType"}).size(), 3u);

  // The second report has fewer records, so the rows of the first report must be gone, not just
  // overwritten.
  setPolicyCount(rec, 2);
  rec.setPolicy("PolInvType", 1, "Retirement annuity");
  rec.setPolicy("InvBensCurVal", 2, 500.0);
  rec.setPolicy("InvBensTakeFinValAtRet", 2, int16_t{1});
  // The third entry of the totals given to the schedule header ends up as RetirementTotal in
  // PolsInvests, checked below as 800.
  persdet::writePolicyTables(folder.printDb(), persdet::scheduleHeaderRow(rec, {0, 0, 800}),
                             persdet::scheduleRows(rec, {0, 0, 800}));
  const auto got = rows("PolsInvestsAmorts", {"PolInvType", "RBEMVAge", "DeathBenCashValAge"});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0][0].toText(), "Retirement annuity");
  // The second row's age columns carry the record's AgeRetiment (60.5) and CurrAge (41).
  EXPECT_EQ(got[1][1].toDouble(), 60.5);
  EXPECT_EQ(got[1][2].toDouble(), 41);
  EXPECT_EQ(rows("PolsInvests", {"RetirementTotal"}), (std::vector<std::vector<Variant>>{{800.0}}));
}

TEST_F(PrintTables, NoteBeyondTheTablesNoteFieldsDoesNotStopTheSchedule) {
  // Five more records than the header has note columns, so the notes of the last records have
  // nowhere to go.
  const int count = persdet::kScheduleNoteFields + 5;
  setPolicyCount(rec, count);
  rec.setPolicy("PolRefNum", 1, "A1");
  rec.setPolicy("PolIncAddNote", 1, "First");
  rec.setPolicy("PolRefNum", count, "Z9");
  rec.setPolicy("PolIncAddNote", count, "Last");
  persdet::writePolicyTables(folder.printDb(), persdet::scheduleHeaderRow(rec, {}),
                             persdet::scheduleRows(rec, {}));
  // The first note column combines the reference and the note as "Pol/Inv Ref A1 : First".
  EXPECT_EQ(rows("PolsInvests", {"PolIncAddNote1"}),
            (std::vector<std::vector<Variant>>{{"Pol/Inv Ref A1 : First"}}));
  // Every record still gets its own row, even though the notes overflowed.
  EXPECT_EQ(rows("PolsInvestsAmorts", {"PolNum"}).size(), static_cast<size_t>(count));
}

TEST_F(PrintTables, FailedWriteKeepsTheEarlierRows) {
  rec.setPolicy("PolInvType", 1, "Unit trust");
  persdet::writePolicyTables(folder.printDb(), persdet::policyHeaderRow(rec),
                             persdet::policyListRows(rec, 0));
  setPolicyCount(rec, 2);
  rec.setPolicy("PolInvType", 2, std::string(90, 'x'));  // longer than the column
  try {
    persdet::writePolicyTables(folder.printDb(), persdet::policyHeaderRow(rec),
                               persdet::policyListRows(rec, 0));
    FAIL() << "a text longer than its column was stored";
  } catch (const tv::AppError& e) {
    EXPECT_EQ(e.number(), tv::err::FieldTooSmall);
  }
  // The rejected second write must leave the first write's single row in place, not an emptied or
  // half-filled table.
  const auto got = rows("PolsInvestsAmorts", {"PolInvType"});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0][0].toText(), "Unit trust");
}

TEST_F(PrintTables, PersonalDetailsWithoutTheirRowFailNamingTheTable) {
  {
    auto d = db::Database::open(folder.printDb());
    // The inner scope closes this connection before the writer opens the database.
    d->execute("DELETE FROM PersDetails");
  }
  try {
    persdet::writePersDetailsTable(folder.printDb(), persdet::persDetailsRow(rec, false));
    FAIL() << "nothing was reported";
  } catch (const tv::AppError& e) {
    // The writer updates the existing row, so with no row it fails with NoCurrentRecord, and the
    // message names the table.
    EXPECT_EQ(e.number(), tv::err::NoCurrentRecord);
    EXPECT_NE(e.description().find("PersDetails"), std::string::npos);
  }
}

}  // namespace
