/*
 * Fills the client database's DBSearch table for a review-date or birthday search, reads it back
 * in the chosen order, and turns the rows into a schedule that is written to the print database.
 * Each Fill function clears DBSearch and inserts within one transaction, so the Read call that
 * follows sees only that search's rows. The Read functions rely on the columns their matching Fill
 * wrote: ReviewDate, NameOrder, Spouse and Dependant. The schedule builders pair the rows with
 * heading text and a report template, and WriteSchedule stores the heading and the rows together.
 */
#include "clientfile/search/Searches.h"

#include <cmath>

#include "core/value/Dates.h"
#include "platform/db/Database.h"

namespace search {

using tv::Variant;

namespace {

// Every statement of a search lands together: a failure leaves DBSearch as it was.
template <typename Fill>
void inOneTransaction(db::Database& clientDb, Fill fill) {
  clientDb.beginTrans();
  try {
    // The delete runs inside the transaction, so a failing insert brings back the previous
    // search's rows rather than leaving the table empty.
    clientDb.execute("DELETE FROM DBSearch");
    fill();
    clientDb.commitTrans();
  } catch (...) {
    // Rolls back only while a transaction is still open, then rethrows so the window can report
    // the failure.
    if (clientDb.inTransaction()) clientDb.rollback();
    throw;
  }
}

// A missing birth date is listed as an empty date, never as 1 January 1800.
void emptyMissingBirthDates(db::Database& clientDb) {
  // Both values are bound as dates, so the comparison matches the stored no-date value.
  clientDb.execute("UPDATE DBSearch SET BirthDate = ? WHERE BirthDate = ?",
                   {Variant::date(tv::kEmptyDateBox), Variant::date(tv::kNoDate)});
}

// A date column as read back: a day number, or Null.
Variant dateOf(const Variant& v) {
  // Null, empty and non-numeric values all become Null, which dateCell shows as an empty cell.
  if (v.isNull() || v.isEmpty() || !v.isNumeric()) return Variant::null();
  return Variant::date(v.toDouble());
}

}  // namespace

const char* reviewField(Listing listing, Analysis analysis) {
  // Both LastReviewed and EntireDatabase pick the Last field; only NextReview picks the Next one.
  const bool last = listing != Listing::NextReview;
  switch (analysis) {
    case Analysis::Disability:
      return last ? "DISALastReview" : "DISANextReview";
    case Analysis::Retirement:
      return last ? "NaraLastReview" : "NaraNextReview";
    case Analysis::Education:
      return last ? "EducLastReview" : "EducNextReview";
    case Analysis::Death:
    // Any analysis value not listed above falls back to the Death fields.
    default:
      return last ? "DTHLastReview" : "DTHNextReview";
  }
}

void FillReviewSearch(db::Database& clientDb, const ReviewSearch& search) {
  inOneTransaction(clientDb, [&] {
    // EntireDatabase copies every Data row without a review date. A range search runs only when
    // both bounds are later than the empty-date value; otherwise DBSearch stays empty after the
    // delete.
    if (search.listing == Listing::EntireDatabase) {
      clientDb.execute(
          "INSERT INTO DBSearch (\"Client Name\", BirthDate, IDNumber) "
          "SELECT Name, BirthDate, IDNumber FROM Data ORDER BY rowid");
    } else if (search.start > tv::kEmptyDateBox && search.end > tv::kEmptyDateBox) {
      const std::string field = reviewField(search.listing, search.analysis);
      // The column name is one of reviewField's fixed names, and BETWEEN includes both bounds.
      clientDb.execute(
          "INSERT INTO DBSearch (\"Client Name\", BirthDate, IDNumber, ReviewDate) "
          "SELECT Name, BirthDate, IDNumber, " +
              field + " FROM Data WHERE " + field + " BETWEEN ? AND ? ORDER BY rowid",
          {Variant::date(search.start), Variant::date(search.end)});
    }
    // Runs for every listing, including one that inserted nothing.
    emptyMissingBirthDates(clientDb);
  });
}

std::vector<SearchRow> ReadReviewRows(db::Database& clientDb, Listing listing, ReviewOrder order) {
  // Only range listings read ReviewDate; entire-database rows carry an empty Variant in that slot.
  const bool range = listing != Listing::EntireDatabase;
  std::string sql = "SELECT \"Client Name\", BirthDate, IDNumber, ReviewDate FROM DBSearch ";
  // Names compare without regard to case, as the list of client files does.
  sql += range && order == ReviewOrder::ReviewDate
             ? "ORDER BY ReviewDate, rowid"
             : "ORDER BY \"Client Name\" COLLATE NOCASE, rowid";
  std::vector<SearchRow> rows;
  auto q = clientDb.query(sql);
  while (q.next())
    rows.push_back(
        {q.value(0), dateOf(q.value(1)), q.value(2), range ? dateOf(q.value(3)) : Variant()});
  return rows;
}

void FillBirthdaySearch(db::Database& clientDb, Kind kind, int month) {
  // Each statement binds the month, then the no-date value, so a birth date equal to no-date is
  // never taken.
  const std::vector<Variant> bound{Variant(static_cast<int32_t>(month)),
                                   Variant::date(tv::kNoDate)};
  inOneTransaction(clientDb, [&] {
    switch (kind) {
      case Kind::Clients:
        clientDb.execute(
            "INSERT INTO DBSearch (\"Client Name\", BirthDate, IDNumber, NameOrder) "
            "SELECT Name, BirthDate, IDNumber, CLName FROM PersDetails "
            "WHERE MonthOfDay(BirthDate) = ? AND BirthDate > ? ORDER BY rowid",
            bound);
        break;
      case Kind::Spouses:
        clientDb.execute(
            "INSERT INTO DBSearch (\"Client Name\", BirthDate, IDNumber, Spouse, NameOrder) "
            "SELECT Name, SDOB, IDNumber, "
            "ifnull(STitle, '') || ' ' || ifnull(SInit, '') || ' ' || ifnull(SLName, ''), CLName "
            "FROM PersDetails WHERE MonthOfDay(SDOB) = ? AND SDOB > ? ORDER BY rowid",
            bound);
        break;
      case Kind::Dependants:
        // There is one insert per dependant slot, so a client with two dependants born in that
        // month gives two rows.
        for (int i = 1; i <= 8; ++i) {
          const std::string n = std::to_string(i);
          clientDb.execute(
              "INSERT INTO DBSearch (\"Client Name\", BirthDate, IDNumber, Dependant, NameOrder) "
              "SELECT Name, DEPDOB" +
                  n + ", IDNumber, DEP" + n + ", CLName FROM PersDetails WHERE MonthOfDay(DEPDOB" +
                  n + ") = ? AND DEPDOB" + n + " > ? ORDER BY rowid",
              bound);
        }
        break;
    }
  });
}

// The older bound comes from endAge. For example, with today 45000, startAge 20 and endAge 30:
// earliest is 45000 - floor(10957.5) = 34043, and latest is 45000 - floor(7305) = 37695.
BirthRange ageRange(int today, int startAge, int endAge) {
  return {today - static_cast<int>(std::floor(endAge * 365.25)),
          today - static_cast<int>(std::floor(startAge * 365.25))};
}

std::vector<SearchRow> ReadBirthdayRows(db::Database& clientDb, Kind kind, BirthdayOrder order,
                                        std::optional<BirthRange> range) {
  std::string sql;
  switch (kind) {
    case Kind::Clients:
      sql = "SELECT \"Client Name\", BirthDate, IDNumber FROM DBSearch ";
      break;
    case Kind::Spouses:
      // For spouses and dependants the third column holds the client's name instead of the ID
      // number, matching the headings in birthdaySchedule.
      sql = "SELECT Spouse, BirthDate, \"Client Name\" FROM DBSearch ";
      break;
    case Kind::Dependants:
      sql = "SELECT Dependant, BirthDate, \"Client Name\" FROM DBSearch ";
      break;
  }
  std::vector<Variant> bound;
  if (range) {
    sql += "WHERE BirthDate BETWEEN ? AND ? ";
    bound = {Variant::date(range->earliest), Variant::date(range->latest)};
  }
  // NameOrder holds CLName, which FillBirthdaySearch copied in, so every kind sorts by the
  // client's surname; rowid keeps ties in insertion order.
  sql += order == BirthdayOrder::Birthday ? "ORDER BY BirthDate, rowid"
                                          : "ORDER BY NameOrder COLLATE NOCASE, rowid";
  std::vector<SearchRow> rows;
  auto q = clientDb.query(sql, bound);
  while (q.next()) rows.push_back({q.value(0), dateOf(q.value(1)), q.value(2), Variant()});
  return rows;
}

Schedule reviewSchedule(Listing listing, const std::string& startText, const std::string& endText,
                        std::vector<SearchRow> rows) {
  std::string title = "Schedule of entire database.";
  if (listing == Listing::LastReviewed)
    title = "Schedule of Customers Last Reviewed between " + startText + " and " + endText;
  else if (listing == Listing::NextReview)
    title = "Schedule of Customers To Be Reviewed Next between " + startText + " and " + endText;
  // An entire-database schedule gets an empty review heading, and its rows are written without
  // ReviewDate.
  const bool range = listing != Listing::EntireDatabase;
  Schedule s;
  s.header = {{"Name", Variant(title)},
              {"NameA", Variant(std::string("Client Name"))},
              {"BirthDate", Variant(std::string("Date Of Birth"))},
              {"IDNumber", Variant(std::string("ID Number"))},
              {"ReviewDate", Variant(std::string(range ? "Review Date" : ""))}};
  s.rows = std::move(rows);
  s.withReviewDates = range;
  s.templateFile = "FindCust.rpt";
  s.previewTitle =
      "Schedule of Customers Needs Analysis Review Dates - To export printout click on the "
      "suitcase button or goto Torvane Help";
  return s;
}

Schedule birthdaySchedule(Kind kind, std::vector<SearchRow> rows) {
  const char* title = "Schedule of Client Birthdays.";
  const char* nameHeading = "Client Name";
  const char* thirdHeading = "ID Number";
  // The Spouses and Dependants branches change only the title and the headings; the rows come as
  // read.
  if (kind == Kind::Spouses) {
    title = "Schedule of Spouses Birthdays.";
    nameHeading = "Spouse";
    thirdHeading = "Client Name";
  } else if (kind == Kind::Dependants) {
    title = "Schedule of Dependants Birthdays.";
    nameHeading = "Dependant";
    thirdHeading = "Client Name";
  }
  Schedule s;
  // The review-date heading is not the birthday schedule's: it keeps what was last written.
  s.header = {{"Name", Variant(std::string(title))},
              {"NameA", Variant(std::string(nameHeading))},
              {"BirthDate", Variant(std::string("Date Of Birth"))},
              {"IDNumber", Variant(std::string(thirdHeading))}};
  s.rows = std::move(rows);
  s.templateFile = "FndBirth.rpt";
  s.previewTitle =
      "Schedule of Birthdays - To export printout click on the suitcase button or goto Torvane "
      "Help";
  return s;
}

void WriteSchedule(const std::string& printDbPath, const Schedule& schedule) {
  std::vector<report::PrintRow> rows;
  rows.reserve(schedule.rows.size());
  for (const SearchRow& r : schedule.rows) {
    // The empty-date value prints as no date at all.
    const bool born = r.birthDate.isNumeric() && r.birthDate.toDouble() != tv::kEmptyDateBox;
    // Every row carries NewGrid 1 and the same four fields; ReviewDate is appended only when the
    // schedule has review dates.
    report::PrintRow row{{"NewGrid", Variant(int16_t{1})},
                         {"Client Name", r.name},
                         {"BirthDate", born ? r.birthDate : Variant::null()},
                         {"IDNumber", r.third}};
    if (schedule.withReviewDates) row.push_back({"ReviewDate", r.reviewDate});
    rows.push_back(std::move(row));
  }
  report::PrintDatabase print(printDbPath);
  // The heading row is written before the detail rows, and the database is closed once both are
  // stored.
  print.editRow("AllDetailsHeader", schedule.header);
  print.replaceRows("AllDetails", rows);
  print.close();
}

}  // namespace search
