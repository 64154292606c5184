// The deletion of a client file as one transaction, and the list lines of the deletion window.

#include <gtest/gtest.h>

#include "clientfile/care/ClientDelete.h"
#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "tests/support/TestDatabases.h"

namespace {

using tv::Variant;

// Counts the rows with SELECT count(*). The table name is quoted because it is pasted into the SQL
// text.
int64_t rowsOf(db::Database& d, const std::string& table) {
  auto q = d.query("SELECT count(*) FROM \"" + table + "\"");
  q.next();
  return static_cast<int64_t>(q.value(0).toDouble());
}

TEST(ClientDelete, AFailureHalfWayDeletesNothing) {
  test_support::TempFolder dir("care");
  const std::string path = dir.file("Data.Mdb");
  test_support::makeClientDb(path);
  auto d = db::Database::open(path);
  // Client 5 gets one row in every client table, so a deletion can be checked table by table.
  for (const std::string& table : care::clientRowTables())
    d->execute("INSERT INTO \"" + table + "\" (DCLNO) VALUES (?)", {Variant(5.0)});
  // The last table cannot be written to: the deletion fails after the others ran.
  d->execute(
      "CREATE TRIGGER KeepPolicies BEFORE DELETE ON PolsInvests BEGIN "
      "SELECT RAISE(ABORT, 'kept'); END");
  EXPECT_THROW(care::deleteClientFile(*d, 5), tv::AppError);
  // After the throw no transaction is left open and every table still holds its row, so the
  // deletions that had already run were rolled back.
  EXPECT_FALSE(d->inTransaction());
  for (const std::string& table : care::clientRowTables()) EXPECT_EQ(rowsOf(*d, table), 1) << table;

  d->execute("DROP TRIGGER KeepPolicies");
  // With the trigger dropped, the same call removes client 5 from every table.
  care::deleteClientFile(*d, 5);
  for (const std::string& table : care::clientRowTables()) EXPECT_EQ(rowsOf(*d, table), 0) << table;
}

TEST(ClientDelete, ListLinesShowOnlyRealBirthDates) {
  const struct {
    Variant birthDate;
    const char* line;
    int shown;
  } cases[] = {
      {Variant::date(tv::dayNumber(1961, 3, 4)), "Adams 04/03/1961 teacher",
       tv::dayNumber(1961, 3, 4)},
      {Variant::date(-36522), "Adams teacher", -693959},  // the stored "no date"
      {Variant::date(0), "Adams teacher", -693959},       // 30 December 1899
      {Variant::null(), "Adams teacher", -693959},
  };
  // listLineText leaves the date out wherever shownBirthDate gives the no-date value. Only the
  // 1961 date is printed, as day/month/year between the surname and the description.
  for (const auto& c : cases) {
    care::ClientLine line;
    line.surname = "Adams";
    line.description = "teacher";
    line.birthDate = c.birthDate;
    EXPECT_EQ(care::listLineText(line), c.line);
    EXPECT_EQ(care::shownBirthDate(c.birthDate), c.shown);
  }
}

}  // namespace
