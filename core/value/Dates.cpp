/*
 * Counts dates as day numbers from 30 December 1899, which is day 0, using the chrono civil
 * calendar. For example, 1 January 1900 is day 2. formatDate writes dd/mm/yyyy, and parseDate
 * accepts only that day-first form.
 */
#include "core/value/Dates.h"

#include <chrono>
#include <cstdio>

namespace tv {

namespace {
using namespace std::chrono;
constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};
}  // namespace

// Dates before the epoch give negative numbers, since the result is a plain difference of days.
int dayNumber(int y, unsigned m, unsigned d) {
  const sys_days day{year{y} / month{m} / std::chrono::day{d}};
  return static_cast<int>((day - kEpoch).count());
}

CivilDate civilDate(int n) {
  const year_month_day ymd{kEpoch + days{n}};
  return {static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
          static_cast<unsigned>(ymd.day())};
}

std::string formatDate(int n) {
  const CivilDate c = civilDate(n);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d", c.day, c.month, c.year);
  return buf;
}

// Accepts d/m/yyyy with a 1- or 2-digit day and month and exactly 4 year digits, trimming spaces
// only; "5/3/2024" parses, while "31/02/2024" fails the ok() check.
std::optional<int> parseDate(std::string_view text) {
  // Trim blanks around the text.
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  unsigned parts[3] = {0, 0, 0};
  int lengths[3] = {0, 0, 0};
  int part = 0;
  for (char c : text) {
    if (c == '/') {
      if (++part > 2) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      // Capping each part at 4 digits before adding keeps the value far below the unsigned limit.
      if (++lengths[part] > 4) return std::nullopt;
      parts[part] = parts[part] * 10 + static_cast<unsigned>(c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (part != 2 || lengths[0] < 1 || lengths[0] > 2 || lengths[1] < 1 || lengths[1] > 2 ||
      lengths[2] != 4)
    return std::nullopt;
  const year_month_day ymd{year{static_cast<int>(parts[2])}, month{parts[1]}, day{parts[0]}};
  if (!ymd.ok()) return std::nullopt;
  return static_cast<int>((sys_days{ymd} - kEpoch).count());
}

}  // namespace tv
