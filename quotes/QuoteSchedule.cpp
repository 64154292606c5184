/*
 * Supplies the schedule grid's month count, columns and formatted row texts, reading the
 * projection's month series from the record.
 */
#include "quotes/QuoteSchedule.h"

#include <algorithm>

#include "core/value/Mask.h"

namespace quotes {

namespace {

constexpr const char* kMonthMask = "##";
constexpr const char* kAmountMask = "### ### ### ### ###.00";

}  // namespace

// For example, 700 becomes 601, 0 and -5 become 0, and 120 stays 120.
int scheduleMonths(int term) {
  return std::clamp(term, 0, kLastScheduleMonth);
}

// Widths in twips add up to 8000 for the unit trust's four columns and 5800 for the other
// products' three.
std::vector<ScheduleColumn> scheduleColumns(const std::string& typeInvest) {
  if (typeInvest == "U")
    return {{" Month ", 800},
            {"    Total investment made  ", 2800},
            {"    Capital growth     ", 2200},
            {"   +Re-invested Divs.  ", 2200}};
  return {{" Month ", 800},
          {"    Total investment made     ", 2800},
          {"           EMV               ", 2200}};
}

std::vector<std::string> scheduleRow(const record::ClientRecord& rec, const std::string& typeInvest,
                                     int month) {
  std::vector<std::string> row;
  row.push_back(tv::formatMask(month, kMonthMask));
  row.push_back(tv::formatMask(rec.get("ProjPaidSeries", month).toDouble(), kAmountMask));
  row.push_back(tv::formatMask(rec.get("ProjValueSeries", month).toDouble(), kAmountMask));
  if (typeInvest == "U")
    row.push_back(tv::formatMask(rec.get("ProjValue2Series", month).toDouble(), kAmountMask));
  return row;
}

}  // namespace quotes
