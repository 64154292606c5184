#pragma once

// The review-date and birthday searches over the stored client files, without Qt. Each search
// empties the client database's scratch table DBSearch and fills it in one transaction, then its
// rows are read back in the order the user chose. The print side turns the rows read for a
// schedule into the header row of AllDetailsHeader and the rows of AllDetails.

#include <optional>
#include <string>
#include <vector>

#include "core/value/Variant.h"
#include "platform/report/PrintDatabase.h"

namespace db {
class Database;
}

namespace search {

// One row of a search as shown and printed: the listed person's name, the birth date, the third
// column (the client's identity number, or for spouses and dependants the client's name) and the
// matched review date (Empty where the search has none).
struct SearchRow {
  tv::Variant name;
  tv::Variant birthDate;
  tv::Variant third;
  tv::Variant reviewDate;
};

// --- Review dates ---

enum class Listing { EntireDatabase, LastReviewed, NextReview };
enum class Analysis { Death, Disability, Retirement, Education };
enum class ReviewOrder { LastName, ReviewDate };

struct ReviewSearch {
  Listing listing = Listing::EntireDatabase;
  Analysis analysis = Analysis::Death;
  // The range's dates as day numbers; -693959 when the box is empty. A range with either date
  // empty finds nothing.
  int start = -693959;
  int end = -693959;
};

// The Data field that holds the review date searched.
const char* reviewField(Listing listing, Analysis analysis);

// Empties DBSearch and fills it: every client, or those whose review date of the analysis lies
// in the range, both ends included. A missing birth date (-36522) becomes -693959.
void FillReviewSearch(db::Database& clientDb, const ReviewSearch& search);
// The rows of DBSearch: by client name as stored, or with a range by review date. The entire
// list carries no review dates.
std::vector<SearchRow> ReadReviewRows(db::Database& clientDb, Listing listing, ReviewOrder order);

// --- Birthdays ---

enum class Kind { Clients, Spouses, Dependants };
enum class BirthdayOrder { LastName, Birthday };

// Empties DBSearch and fills it with every person of the kind born in the month (1 to 12) of
// any year after 1 January 1800; one row for each dependant.
void FillBirthdaySearch(db::Database& clientDb, Kind kind, int month);

// The birth dates of people whose age in whole years, counted as 365.25 days, lies between the
// two ages on `today`: both limits included.
struct BirthRange {
  int earliest;
  int latest;
};
BirthRange ageRange(int today, int startAge, int endAge);

// The rows of DBSearch by the client's surname or by birth date (oldest first), only those born
// within `range` when one is given.
std::vector<SearchRow> ReadBirthdayRows(db::Database& clientDb, Kind kind, BirthdayOrder order,
                                        std::optional<BirthRange> range = std::nullopt);

// --- Printing ---

// A schedule as read for printing: its header row and its rows, fixed when they are read so that
// a later change of the options cannot retitle them.
struct Schedule {
  report::PrintRow header;
  std::vector<SearchRow> rows;
  bool withReviewDates = false;
  std::string templateFile;  // "FindCust.rpt" or "FndBirth.rpt"
  std::string previewTitle;
};

// startText and endText are the range's dates as their boxes show them.
Schedule reviewSchedule(Listing listing, const std::string& startText, const std::string& endText,
                        std::vector<SearchRow> rows);
Schedule birthdaySchedule(Kind kind, std::vector<SearchRow> rows);

// Rewrites the header row and refills AllDetails, in one transaction of the print database. A
// missing table or header row is a tv::AppError naming it; nothing is changed then.
void WriteSchedule(const std::string& printDbPath, const Schedule& schedule);

}  // namespace search
