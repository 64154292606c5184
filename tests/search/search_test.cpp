// The searches that fill DBSearch, read it back and write the schedules' print tables, without a
// window: which rows each search finds, in which order, and what a print writes.

#include <gtest/gtest.h>

#include "clientfile/search/Searches.h"
#include "core/value/AppError.h"
#include "tests/search/SearchFixture.h"

namespace {

using namespace search_test;
using search::Analysis;
using search::BirthdayOrder;
using search::Kind;
using search::Listing;
using search::ReviewOrder;
using search::SearchRow;

// Turns rows into their names for comparison with an expected list; a null name becomes "<null>"
// so a dependant entered without a name still holds a place and its position can be checked.
std::vector<std::string> names(const std::vector<SearchRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.name.isNull() ? "<null>" : r.name.toText());
  return out;
}

// Runs the database function MonthOfDay through a query for each case. The edge cases show that
// day number 0 and the fraction 0.75 both give December, kNever gives January, and both a null day
// and a value as large as 1e12 give null rather than a month.
TEST(MonthOfDay, GivesTheCalendarMonthOfADayNumber) {
  ClientDb c;
  auto d = c.open();
  struct Case {
    Variant day;
    Variant month;
  } cases[] = {
      {day(1, 1, 2024), Variant(int32_t{1})},    {day(31, 1, 2024), Variant(int32_t{1})},
      {day(29, 2, 2024), Variant(int32_t{2})},   {day(1, 3, 2024), Variant(int32_t{3})},
      {day(31, 12, 1899), Variant(int32_t{12})}, {Variant::date(0), Variant(int32_t{12})},
      {day(15, 6, 1985), Variant(int32_t{6})},   {kNever, Variant(int32_t{1})},
      {Variant(0.75), Variant(int32_t{12})},     {Variant::null(), Variant::null()},
      {Variant(1e12), Variant::null()},
  };
  for (const Case& c : cases) {
    // The day is bound as a parameter, so the function sees the Variant's own type; the day's text
    // goes into any failure message.
    auto q = d->query("SELECT MonthOfDay(?)", {c.day});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), c.month) << c.day.toText();
  }
}

// The EntireDatabase listing takes no analysis or dates. Reading it in ReviewDate order still
// gives the names sorted, because no row has a review date to sort by.
TEST(ReviewSearch, TheEntireDatabaseInNameOrderWithMissingBirthDatesEmpty) {
  ClientDb c;
  c.client("Mr B Zulu", day(3, 4, 1970));
  c.client("Mrs A Adams", kNever);
  c.client("mr c botha", day(5, 6, 1980));
  auto d = c.open();
  search::FillReviewSearch(*d, {Listing::EntireDatabase});
  const auto rows = search::ReadReviewRows(*d, Listing::EntireDatabase, ReviewOrder::ReviewDate);
  // The name as stored, as a whole and without regard to case: not the surname.
  EXPECT_EQ(names(rows), (std::vector<std::string>{"Mr B Zulu", "mr c botha", "Mrs A Adams"}));
  // Sorted this way, Mrs A Adams, the client stored with kNever, comes third. Her birth date reads
  // back as kEmptyDateBox rather than as the kNever day, and third holds her ID number.
  EXPECT_EQ(rows[2].birthDate.toDouble(), tv::kEmptyDateBox);
  EXPECT_EQ(rows[2].third.toText(), "ID Mrs A Adams");
  for (const auto& r : rows) EXPECT_TRUE(r.reviewDate.isEmpty());
  // The connection is closed before searchColumn opens its own. The second stored row is the
  // client without a birth date, which shows that DBSearch itself holds kEmptyDateBox, and not
  // just the rows read back from it.
  d->close();
  EXPECT_EQ(c.searchColumn("BirthDate")[1].toDouble(), tv::kEmptyDateBox);
}

TEST(ReviewSearch, ARangeListsBothEndsAndNeverAMissingDate) {
  ClientDb c;
  c.client("D First", day(1, 1, 1960), {{"DTHLastReview", day(15, 3, 2024)}});
  c.client("A Start", day(1, 1, 1960), {{"DTHLastReview", day(31, 3, 2024)}});
  c.client("C End", kNever, {{"DTHLastReview", day(1, 3, 2024)}});
  c.client("B After", day(1, 1, 1960), {{"DTHLastReview", day(1, 4, 2024)}});
  c.client("E Never", day(1, 1, 1960));
  auto d = c.open();
  // C End falls on the start and A Start on the end, while B After is one day past the end. The
  // expected lists therefore prove that both ends are inclusive.
  const int start = tv::dayNumber(2024, 3, 1), end = tv::dayNumber(2024, 3, 31);
  search::FillReviewSearch(*d, {Listing::LastReviewed, Analysis::Death, start, end});

  // In ReviewDate order the rows run by the date found: 1, 15 and 31 March. C End's missing birth
  // date still reads as kEmptyDateBox.
  const auto byDate = search::ReadReviewRows(*d, Listing::LastReviewed, ReviewOrder::ReviewDate);
  EXPECT_EQ(names(byDate), (std::vector<std::string>{"C End", "D First", "A Start"}));
  EXPECT_EQ(byDate[0].reviewDate.toDouble(), start);
  EXPECT_EQ(byDate[0].birthDate.toDouble(), tv::kEmptyDateBox);
  // The leading letters of the names are chosen so that name order differs from date order.
  const auto byName = search::ReadReviewRows(*d, Listing::LastReviewed, ReviewOrder::LastName);
  EXPECT_EQ(names(byName), (std::vector<std::string>{"A Start", "C End", "D First"}));

  // One date empty: nothing is listed, whatever the last search left.
  for (auto [s, e] : {std::pair{start, tv::kEmptyDateBox}, std::pair{tv::kEmptyDateBox, end}}) {
    // Each pair leaves one end as kEmptyDateBox. The read comes back empty right after a fill that
    // found three rows, so this fill clears DBSearch even though it lists nothing.
    search::FillReviewSearch(*d, {Listing::LastReviewed, Analysis::Death, s, e});
    EXPECT_TRUE(search::ReadReviewRows(*d, Listing::LastReviewed, ReviewOrder::LastName).empty());
  }
  // The earliest range a date box takes never lists a date that was never entered.
  search::FillReviewSearch(
      *d, {Listing::LastReviewed, Analysis::Death, tv::dayNumber(1800, 1, 2), start});
  // The range runs from 2 January 1800 to 1 March 2024. Only C End, on 1 March, falls inside it,
  // and E Never's kNever date stays out.
  EXPECT_EQ(names(search::ReadReviewRows(*d, Listing::LastReviewed, ReviewOrder::LastName)),
            (std::vector<std::string>{"C End"}));
}

// The field list is in the same order as the nested loops below: each analysis's last-review
// field, then its next-review field.
TEST(ReviewSearch, EachAnalysisAndRangeReadsItsOwnField) {
  const char* fields[] = {"DTHLastReview",  "DTHNextReview",  "DISALastReview", "DISANextReview",
                          "NaraLastReview", "NaraNextReview", "EducLastReview", "EducNextReview"};
  ClientDb c;
  // Client i holds the review date in field i only.
  for (int i = 0; i < 8; ++i) c.client(fields[i], day(1, 1, 1970), {{fields[i], day(10, 5, 2024)}});
  auto d = c.open();
  const int start = tv::dayNumber(2024, 5, 1), end = tv::dayNumber(2024, 5, 31);
  // i counts the (analysis, listing) pairs in loop order, so Death with LastReviewed reads
  // fields[0] and Education with NextReview reads fields[7].
  int i = 0;
  for (Analysis a :
       {Analysis::Death, Analysis::Disability, Analysis::Retirement, Analysis::Education})
    for (Listing l : {Listing::LastReviewed, Listing::NextReview}) {
      search::FillReviewSearch(*d, {l, a, start, end});
      EXPECT_EQ(names(search::ReadReviewRows(*d, l, ReviewOrder::LastName)),
                std::vector<std::string>{fields[i]});
      ++i;
    }
}

TEST(BirthdaySearch, ListsTheMonthsPeopleOfEachKind) {
  ClientDb c;
  c.person("Mr J Smith", "Smith", day(16, 6, 1995),
           {{"STitle", Variant("Mrs")},
            {"SInit", Variant("A")},
            {"SLName", Variant("Smith")},
            {"SDOB", day(2, 6, 1990)},
            {"DEP1", Variant("Tom")},
            {"DEPDOB1", day(30, 6, 2010)},
            {"DEP2", Variant("Ann")},
            {"DEPDOB2", day(1, 7, 2012)},
            {"DEP3", Variant("Sue")},
            {"DEPDOB3", day(1, 6, 2005)},
            {"DEPDOB5", day(12, 6, 2015)}});
  c.person("Dr K Adams", "Adams", day(15, 6, 1985),
           {{"SDOB", day(9, 5, 1986)}, {"DEP1", Variant("Max")}, {"DEPDOB1", day(1, 1, 2000)}});
  c.person("Ms L Brown", "Brown", kNever, {{"DEP8", Variant("Zed")}, {"DEPDOB8", kNever}});
  c.person("Mr P Cole", "Cole", day(1, 7, 1985));
  auto d = c.open();

  // Smith (16 June) and Adams (15 June) are listed. Brown's never-entered date and Cole's July
  // date are left out, and LastName order puts Adams before Smith.
  search::FillBirthdaySearch(*d, Kind::Clients, 6);
  EXPECT_EQ(names(search::ReadBirthdayRows(*d, Kind::Clients, BirthdayOrder::LastName)),
            (std::vector<std::string>{"Dr K Adams", "Mr J Smith"}));

  // Adams's spouse is born in May, so only Smith's spouse is listed. The name matches the STitle,
  // SInit and SLName given, and third holds the client's name.
  search::FillBirthdaySearch(*d, Kind::Spouses, 6);
  auto spouses = search::ReadBirthdayRows(*d, Kind::Spouses, BirthdayOrder::LastName);
  ASSERT_EQ(names(spouses), std::vector<std::string>{"Mrs A Smith"});
  EXPECT_EQ(spouses[0].third.toText(), "Mr J Smith");

  // Three June dependants, one without a name; the slot never entered is never listed.
  search::FillBirthdaySearch(*d, Kind::Dependants, 6);
  // Birthday order sorts by the whole birth date, not the day of the month: Sue 2005, Tom 2010,
  // then the unnamed DEPDOB5 of 2015. Ann, born in July, and Brown's DEP8 with kNever are not
  // listed.
  const auto deps = search::ReadBirthdayRows(*d, Kind::Dependants, BirthdayOrder::Birthday);
  EXPECT_EQ(names(deps), (std::vector<std::string>{"Sue", "Tom", "<null>"}));
  for (const auto& r : deps) EXPECT_EQ(r.third.toText(), "Mr J Smith");

  // January: a birth date never entered (1 January 1800) is not a January birthday.
  search::FillBirthdaySearch(*d, Kind::Dependants, 1);
  EXPECT_EQ(names(search::ReadBirthdayRows(*d, Kind::Dependants, BirthdayOrder::LastName)),
            std::vector<std::string>{"Max"});
  // No client has a January birth date; Ms L Brown's kNever date does not count as one either.
  search::FillBirthdaySearch(*d, Kind::Clients, 1);
  EXPECT_TRUE(search::ReadBirthdayRows(*d, Kind::Clients, BirthdayOrder::LastName).empty());
}

TEST(BirthdaySearch, TheAgeRangeIncludesBothLimits) {
  const int today = tv::dayNumber(2025, 6, 15);
  // With today as 15 June 2025 and ages 30 to 40, earliest is exactly 40 years back and latest is
  // one day after the date 30 years back.
  const auto range = search::ageRange(today, 30, 40);
  EXPECT_EQ(range.earliest, tv::dayNumber(1985, 6, 15));
  EXPECT_EQ(range.latest, tv::dayNumber(1995, 6, 16));
  EXPECT_EQ(search::ageRange(today, 0, 99).earliest, today - 36159);

  ClientDb c;
  c.person("Born 16/06/1995", "A", day(16, 6, 1995));
  c.person("Born 15/06/1985", "B", day(15, 6, 1985));
  c.person("Born 14/06/1985", "C", day(14, 6, 1985));
  c.person("Born 17/06/1995", "D", day(17, 6, 1995));
  auto d = c.open();
  // The fill takes all four June clients. The range is applied only when the rows are read, which
  // the unranged read of four rows below confirms.
  search::FillBirthdaySearch(*d, Kind::Clients, 6);
  EXPECT_EQ(names(search::ReadBirthdayRows(*d, Kind::Clients, BirthdayOrder::Birthday, range)),
            (std::vector<std::string>{"Born 15/06/1985", "Born 16/06/1995"}));
  EXPECT_EQ(search::ReadBirthdayRows(*d, Kind::Clients, BirthdayOrder::Birthday).size(), 4u);
}

// The review fill leaves client A in DBSearch. Renaming PersDetails then makes the birthday fill
// throw AppError. The checks show that no transaction is left open and that the failed fill's
// clearing of DBSearch did not last.
TEST(Search, AFailingSearchLeavesTheLastOnesRows) {
  ClientDb c;
  c.client("A", day(1, 1, 1970));
  c.person("B", "B", day(1, 6, 1970));
  auto d = c.open();
  search::FillReviewSearch(*d, {Listing::EntireDatabase});
  d->execute("ALTER TABLE PersDetails RENAME TO Elsewhere");
  EXPECT_THROW(search::FillBirthdaySearch(*d, Kind::Clients, 6), tv::AppError);
  EXPECT_FALSE(d->inTransaction());
  d->close();
  EXPECT_EQ(c.searchColumn("Client Name"), std::vector<Variant>{Variant("A")});
}

// The print tables: a copy of the supplied shapes in a database of the test's own.
struct PrintDb {
  test_support::TempFolder folder{"searchprint"};
  std::string path = folder.file("Print.mdb");
  // Passing false leaves AllDetailsHeader without its row. The one header row holds "old" in
  // ReviewDate, so a print that leaves that field alone can be told apart from one that writes it.
  explicit PrintDb(bool headerRow = true) {
    using db::FieldType;
    using test_support::field;
    auto d = db::Database::create(path);
    d->createTable(
        "AllDetailsHeader",
        {field("In Use", FieldType::Boolean), field("Name", FieldType::Text, 160),
         field("NameA", FieldType::Text, 40), field("BirthDate", FieldType::Text, 40),
         field("IDNumber", FieldType::Text, 40), field("ReviewDate", FieldType::Text, 40)});
    d->createTable(
        "AllDetails",
        {field("In Use", FieldType::Boolean), field("NewGrid", FieldType::Integer),
         field("Client Name", FieldType::Text, 80), field("BirthDate", FieldType::DateTime),
         field("IDNumber", FieldType::Text, 80), field("ReviewDate", FieldType::DateTime)});
    if (headerRow) test_support::addRow(*d, "AllDetailsHeader", {{"ReviewDate", Variant("old")}});
    d->close();
  }
  // Reads NewGrid, Client Name, BirthDate, IDNumber and ReviewDate in stored order, one vector per
  // AllDetails row.
  std::vector<std::vector<Variant>> details() const {
    auto d = db::Database::open(path);
    std::vector<std::vector<Variant>> rows;
    auto q = d->query(
        "SELECT NewGrid, \"Client Name\", BirthDate, IDNumber, ReviewDate FROM AllDetails "
        "ORDER BY rowid");
    while (q.next()) rows.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    return rows;
  }
  Variant header(const std::string& f) const {
    auto d = db::Database::open(path);
    return test_support::firstField(*d, "AllDetailsHeader", f);
  }
};

// ReviewDate is blanked for the entire database and titled for a range, while birthday schedules
// leave the "old" value untouched.
TEST(Schedule, HeadersByListingAndKind) {
  struct Case {
    search::Schedule schedule;
    const char* name;
    const char* nameA;
    const char* third;
    const char* review;  // what ReviewDate holds after the print
  } cases[] = {
      {search::reviewSchedule(Listing::EntireDatabase, "", "", {}), "Schedule of entire database.",
       "Client Name", "ID Number", ""},
      {search::reviewSchedule(Listing::LastReviewed, "01/03/2024", "31/03/2024", {}),
       "Schedule of Customers Last Reviewed between 01/03/2024 and 31/03/2024", "Client Name",
       "ID Number", "Review Date"},
      {search::reviewSchedule(Listing::NextReview, "01/03/2024", "31/03/2024", {}),
       "Schedule of Customers To Be Reviewed Next between 01/03/2024 and 31/03/2024", "Client Name",
       "ID Number", "Review Date"},
      {search::birthdaySchedule(Kind::Clients, {}), "Schedule of Client Birthdays.", "Client Name",
       "ID Number", "old"},
      {search::birthdaySchedule(Kind::Spouses, {}), "Schedule of Spouses Birthdays.", "Spouse",
       "Client Name", "old"},
      {search::birthdaySchedule(Kind::Dependants, {}), "Schedule of Dependants Birthdays.",
       "Dependant", "Client Name", "old"},
  };
  for (const Case& c : cases) {
    // Each case uses a fresh PrintDb, so every print starts from the header row holding "old".
    PrintDb p;
    search::WriteSchedule(p.path, c.schedule);
    EXPECT_EQ(p.header("Name").toText(), c.name);
    EXPECT_EQ(p.header("NameA").toText(), c.nameA);
    EXPECT_EQ(p.header("BirthDate").toText(), "Date Of Birth");
    EXPECT_EQ(p.header("IDNumber").toText(), c.third);
    EXPECT_EQ(p.header("ReviewDate").toText(), c.review) << c.name;
  }
}

TEST(Schedule, RowsInListOrderEachPrintReplacingTheLast) {
  PrintDb p;
  std::vector<SearchRow> rows;
  // More rows than a 16-bit count holds.
  for (int i = 0; i < 33000; ++i)
    rows.push_back({Variant("C" + std::to_string(i)), Variant::date(tv::kEmptyDateBox),
                    Variant("ID"), Variant::date(45000 + i)});
  // This is one real birth date among empty ones. The checks show that only kEmptyDateBox is
  // written as null, while NewGrid is written as the 16-bit integer 1.
  rows[1].birthDate = Variant::date(20000);
  const auto schedule = search::reviewSchedule(Listing::LastReviewed, "a", "b", rows);
  // After the second round AllDetails still holds 33000 rows, not 66000, so each write replaces
  // the rows of the previous one.
  for (int round = 0; round < 2; ++round) {
    search::WriteSchedule(p.path, schedule);
    const auto got = p.details();
    ASSERT_EQ(got.size(), 33000u);
    EXPECT_EQ(got[0], (std::vector<Variant>{Variant(int16_t{1}), Variant("C0"), Variant::null(),
                                            Variant("ID"), Variant::date(45000)}));
    EXPECT_EQ(got[1][2], Variant::date(20000));
    EXPECT_EQ(got[32999][1], Variant("C32999"));
  }
  // The entire list writes no review dates.
  search::WriteSchedule(p.path, search::reviewSchedule(Listing::EntireDatabase, "", "", rows));
  // Both names in the rows were written before with review dates; the EntireDatabase schedule
  // leaves ReviewDate null for the same rows.
  EXPECT_TRUE(p.details()[0][4].isNull());
}

// The print must fail with an AppError whose description names AllDetailsHeader in quotes, and it
// must leave AllDetails empty.
TEST(Schedule, AHeaderTableWithoutItsRowPrintsNothing) {
  PrintDb p(false);
  try {
    search::WriteSchedule(p.path, search::birthdaySchedule(
                                      Kind::Clients, {{Variant("A"), Variant(), Variant(), {}}}));
    FAIL() << "no error";
  } catch (const tv::AppError& e) {
    EXPECT_NE(e.description().find("\"AllDetailsHeader\""), std::string::npos) << e.description();
  }
  EXPECT_EQ(p.details().size(), 0u);
}

}  // namespace
