#pragma once

// The month-by-month schedule of a quotation: how many months it lists, its columns by product
// and the text of each row, from the series the projection left in the record.

#include <string>
#include <vector>

#include "core/record/ClientRecord.h"

namespace quotes {

// The series hold months 1 to 601.
inline constexpr int kLastScheduleMonth = 601;

// Months 1 to the term, never beyond what the series hold; none for a term below 1. A term read
// from a client file is not held to the term box's range.
int scheduleMonths(int term);

struct ScheduleColumn {
  const char* header;  // blanks included
  int width;           // twips
};

// " Month ", the total invested and the value; a unit trust adds the value with dividends
// re-invested.
std::vector<ScheduleColumn> scheduleColumns(const std::string& typeInvest);

// Row `month` of the schedule: the month under "##", then each series' point under
// "### ### ### ### ###.00".
std::vector<std::string> scheduleRow(const record::ClientRecord& rec, const std::string& typeInvest,
                                     int month);

}  // namespace quotes
