/*
 * Copies, in one pass over the print database, the HeadFoot row and every table and field the
 * template needs into memory, and turns stored values into printed text. loadReportData opens the
 * database, reads HeadFoot first and then each table in tableNeeds order through readTable, which
 * checks the table and its fields before copying rows. Database errors from opening or reading
 * become ReportFailure messages naming the database path. formatValue chooses the text by the
 * value's kind before any mask applies.
 */
#include "platform/report/ReportData.h"

#include <cmath>

#include "core/value/Dates.h"
#include "core/value/Mask.h"
#include "platform/db/Database.h"

namespace report {

// A row past the end or a field not in `fields` gives Empty; fields are matched with sameName.
tv::Variant TableData::value(size_t row, const std::string& field) const {
  if (row >= rows.size()) return {};
  for (size_t i = 0; i < fields.size(); ++i)
    if (sameName(fields[i], field)) return rows[row][i];
  return {};
}

const TableData* ReportData::table(const std::string& name) const {
  for (const auto& t : tables)
    if (sameName(t.name, name)) return &t;
  return nullptr;
}

namespace {

// All needed fields are checked before any row is read, so a missing field fails the run without
// copying data; row values keep the order of `needs.fields`, which value() relies on.
TableData readTable(db::Database& database, const TableNeeds& needs) {
  if (!database.hasTable(needs.table))
    throw ReportFailure("The table " + inQuotes(needs.table) +
                        " is missing from the print database " + inQuotes(database.path()) + ".");
  std::vector<db::FieldDef> defs = database.fields(needs.table);
  TableData data;
  data.name = needs.table;
  for (const auto& f : needs.fields) {
    bool found = false;
    for (const auto& d : defs) found = found || sameName(d.name, f);
    if (!found)
      throw ReportFailure("The field " + inQuotes(f) + " is missing from the table " +
                          inQuotes(needs.table) + " of the print database " +
                          inQuotes(database.path()) + ".");
    data.fields.push_back(f);
  }
  auto rs = database.openTable(needs.table);
  // An empty recordset skips moveFirst and yields a table with no rows.
  if (!rs->noRows()) {
    rs->moveFirst();
    while (!rs->eof()) {
      std::vector<tv::Variant> row;
      row.reserve(data.fields.size());
      for (const auto& f : data.fields) row.push_back(rs->field(f));
      data.rows.push_back(std::move(row));
      rs->moveNext();
    }
  }
  rs->close();
  // Only tables marked needsRow reject an empty table.
  if (needs.needsRow && data.rows.empty())
    throw ReportFailure("The table " + inQuotes(needs.table) + " of the print database " +
                        inQuotes(database.path()) + " holds no row.");
  return data;
}

}  // namespace

ReportData loadReportData(const std::string& printDbPath, const Template& t) {
  if (printDbPath.empty())
    throw ReportFailure("The print database \"Print.mdb\" has not been set.");
  std::unique_ptr<db::Database> database;
  try {
    database = db::Database::open(printDbPath);
  } catch (const tv::AppError& e) {
    if (e.number() == tv::err::FileNotFound)
      throw ReportFailure("The print database " + inQuotes(printDbPath) + " was not found.");
    throw ReportFailure("The print database " + inQuotes(printDbPath) +
                        " could not be read: " + e.description());
  }

  ReportData data;
  try {
    // Headers come first and footers second, so column i is header i and column i + 4 is footer i;
    // needsRow guarantees rows[0] exists.
    TableNeeds headFoot{
        kHeadFootTable,
        {"HEADERV0", "HEADERV1", "HEADERV2", "HEADERV3", "footv0", "footv1", "footv2", "footv3"},
        true};
    TableData hf = readTable(*database, headFoot);
    for (int i = 0; i < 4; ++i) {
      data.headerLines.push_back(hf.rows[0][i].toText());
      data.footerLines.push_back(hf.rows[0][i + 4].toText());
    }
    for (const auto& needs : tableNeeds(t)) data.tables.push_back(readTable(*database, needs));
  } catch (const tv::AppError& e) {
    throw ReportFailure("The print database " + inQuotes(printDbPath) +
                        " could not be read: " + e.description());
  }
  database->close();
  return data;
}

std::string formatValue(const tv::Variant& value, const std::string& mask) {
  using Kind = tv::Variant::Kind;
  switch (value.kind()) {
    case Kind::Empty:
    case Kind::Null:
      return "";
    case Kind::Text:
    case Kind::Boolean:  // a mask is for numbers: a Yes/No field prints True or False
      return value.toText();
    case Kind::Date:
      // The floor drops the time of day: a stored 45000.75 prints as day 45000.
      return tv::formatDate(static_cast<int>(std::floor(value.toDouble())));
    default:
      break;
  }
  if (mask.empty()) return value.toText();
  // A number under this mask is read as a day number, as the Date case does.
  if (sameName(mask, "dd/mm/yyyy"))
    return tv::formatDate(static_cast<int>(std::floor(value.toDouble())));
  return tv::formatMask(value.toDouble(), mask);
}

}  // namespace report
