#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tv {

// Day numbers count whole days from 30 December 1899.
inline constexpr int kNoDate = -36522;         // 1 January 1800: a missing date
inline constexpr int kEmptyDateBox = -693959;  // what an emptied date box yields

struct CivilDate {
  int year;
  unsigned month;
  unsigned day;
};

int dayNumber(int year, unsigned month, unsigned day);
CivilDate civilDate(int dayNumber);

// dd/mm/yyyy.
std::string formatDate(int dayNumber);
// Reads dd/mm/yyyy (one- or two-digit day and month, four-digit year); nothing for a text that
// is not a valid calendar date.
std::optional<int> parseDate(std::string_view text);

// A birth date counts as present when it is greater than -36521; an emptied box's value and
// the missing-date value both count as missing.
inline bool isPresentDate(double day) {
  return day > -36521;
}

}  // namespace tv
