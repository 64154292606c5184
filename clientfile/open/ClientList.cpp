/*
 * Builds the client file list, reading every PersDetails row in surname order and giving each its
 * display line, and composes the status bar's client name from the record.
 */
#include "clientfile/open/ClientList.h"

#include "core/value/Dates.h"

namespace clientfile {
namespace {

using tv::Variant;

std::string textOf(const Variant& v) {
  return v.isNull() ? std::string() : v.toText();
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool listsBirthDate(const Variant& birthDate) {
  constexpr double kLastDay = 2958465;  // 31 December 9999
  if (!birthDate.isNumeric()) return false;
  const double day = birthDate.toDouble();
  // A Null, text, zero or negative value lists no date.
  return day > 0 && day <= kLastDay;
}

std::string clientListLine(const Variant& surname, const Variant& birthDate,
                           const Variant& description) {
  std::string line = textOf(surname) + "  ";
  // The cast drops any fraction, so a time of day stored with the date is not shown.
  if (listsBirthDate(birthDate))
    line += tv::formatDate(static_cast<int>(birthDate.toDouble())) + "  ";
  return line + textOf(description);
}

std::vector<ClientListEntry> ReadClientList(db::Database& database) {
  // The CLName index's order: the surname without regard to case, then the order of storing.
  db::Query q = database.query(
      "SELECT \"DCLNO\", \"Name\", \"BirthDate\", \"Description\", \"CLName\" FROM \"PersDetails\" "
      "ORDER BY \"CLName\" COLLATE NOCASE, rowid");
  std::vector<ClientListEntry> entries;
  while (q.next()) {
    ClientListEntry e;
    e.clientNumber = q.value(0);
    e.name = q.value(1);
    e.birthDate = q.value(2);
    const Variant description = q.value(3);
    // The description is kept as a Variant for the line and as text for the entry; a Null becomes
    // "" in both.
    e.description = textOf(description);
    // The line shows CLName, the surname column, not the Name column.
    e.line = clientListLine(q.value(4), e.birthDate, description);
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string ClientPanelText(const record::ClientRecord& rec) {
  return trimmed(rec.text("CTitle")) + " " + trimmed(rec.text("CInit")) + " " +
         trimmed(rec.text("CLName"));
}

}  // namespace clientfile
