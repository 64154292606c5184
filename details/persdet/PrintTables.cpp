/*
 * Converts persdet rows field by field, optional flag included, into report::PrintRow. It writes
 * them through a report::PrintDatabase opened on the given path for each call. The policy reports
 * replace the rows of two tables; the personal details report edits its one row.
 */
#include "details/persdet/PrintTables.h"

#include "platform/report/PrintDatabase.h"

namespace persdet {

namespace {

report::PrintRow toReport(const PrintRow& row) {
  report::PrintRow out;
  out.reserve(row.size());
  for (const auto& f : row) out.push_back({f.name, f.value, f.optional});
  return out;
}

std::vector<report::PrintRow> toReport(const std::vector<PrintRow>& rows) {
  std::vector<report::PrintRow> out;
  out.reserve(rows.size());
  for (const auto& row : rows) out.push_back(toReport(row));
  return out;
}

}  // namespace

void writePolicyTables(const std::string& printDbPath, const PrintRow& header,
                       const std::vector<PrintRow>& rows) {
  report::PrintDatabase print(printDbPath);
  // The header becomes a one-row list, written before the record table.
  print.replaceRows("PolsInvests", {toReport(header)});
  print.replaceRows("PolsInvestsAmorts", toReport(rows));
  print.close();
}

void writePersDetailsTable(const std::string& printDbPath, const PrintRow& row) {
  report::PrintDatabase print(printDbPath);
  print.editRow("PersDetails", toReport(row));
  print.close();
}

}  // namespace persdet
