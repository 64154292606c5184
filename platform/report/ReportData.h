#pragma once

// The print-database values one run of a template reads, taken in one go so that the caller
// may refill the print tables as soon as the run returns. Plain C++: no Qt.

#include <stdexcept>
#include <string>
#include <vector>

#include "core/value/Variant.h"
#include "platform/report/Template.h"

namespace report {

// The run cannot go on; the message names what is missing and is shown to the user.
class ReportFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How the report's messages name a file, table or printer: in double quotes.
inline std::string inQuotes(const std::string& s) {
  return "\"" + s + "\"";
}
// The caption of the report's critical messages.
inline constexpr const char* kErrorTitle = "Report Error !";

struct TableData {
  std::string name;
  std::vector<std::string> fields;             // the fields the template reads
  std::vector<std::vector<tv::Variant>> rows;  // in stored order
  // The value of a field in a row; Empty for an unknown field or row.
  tv::Variant value(size_t row, const std::string& field) const;
};

inline constexpr const char* kHeadFootTable = "HeadFoot";

struct ReportData {
  std::vector<TableData> tables;
  std::vector<std::string> headerLines;  // HEADERV0 to HEADERV3
  std::vector<std::string> footerLines;  // footv0 to footv3

  const TableData* table(const std::string& name) const;
};

// Reads what the template needs from the print database at printDbPath, and the HeadFoot
// lines. Throws ReportFailure naming the missing database, table, field or row.
ReportData loadReportData(const std::string& printDbPath, const Template& t);

// A value as a report prints it: text as is, a date as dd/mm/yyyy, a Yes/No value as True or
// False, a number under its display mask (the mask "dd/mm/yyyy" prints a day number as a date),
// Null and Empty as nothing.
std::string formatValue(const tv::Variant& value, const std::string& mask);

}  // namespace report
