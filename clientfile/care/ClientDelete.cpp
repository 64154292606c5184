#include "clientfile/care/ClientDelete.h"

#include <cmath>

#include "core/schema/Schema.h"
#include "core/value/Dates.h"

namespace care {

namespace {

std::string textOf(const tv::Variant& v) {
  return v.isNull() || v.isEmpty() ? std::string() : v.toText();
}

bool isRealDate(const tv::Variant& v) {
  // After 30 December 1899: the stored "no date" of 1 January 1800 is left out.
  return v.isNumeric() && v.toDouble() > 0;
}

}  // namespace

std::vector<ClientLine> readClientList(db::Database& clientDb) {
  std::vector<ClientLine> lines;
  // The order of the CLName index: without regard to case, equal names as they were stored.
  auto q = clientDb.query(
      "SELECT DCLNO, Name, CLName, BirthDate, Description FROM PersDetails "
      "ORDER BY CLName COLLATE NOCASE, rowid");
  while (q.next()) {
    ClientLine line;
    const tv::Variant number = q.value(0);
    line.number = number.isNumeric() ? number.toDouble() : 0;
    line.name = textOf(q.value(1));
    line.surname = textOf(q.value(2));
    line.birthDate = q.value(3);
    line.description = textOf(q.value(4));
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string listLineText(const ClientLine& line) {
  if (isRealDate(line.birthDate))
    return line.surname + " " +
           tv::formatDate(static_cast<int>(std::floor(line.birthDate.toDouble()))) + " " +
           line.description;
  return line.surname + " " + line.description;
}

int shownBirthDate(const tv::Variant& birthDate) {
  return isRealDate(birthDate) ? static_cast<int>(std::floor(birthDate.toDouble())) : -693959;
}

const std::vector<std::string>& clientRowTables() {
  static const std::vector<std::string> tables = [] {
    std::vector<std::string> names = {"Data", "PersDetails"};
    for (const schema::Table* t : schema::listTables()) names.push_back(t->name);
    names.push_back("PolsInvests");
    return names;
  }();
  return tables;
}

void deleteClientFile(db::Database& clientDb, double number) {
  static const std::vector<std::string> statements = [] {
    std::vector<std::string> sql;
    // The DCLNO indexes compare without regard to case; only a comparison of the same
    // collation finds the rows through them (a number compares as a number under either).
    for (const std::string& t : clientRowTables())
      sql.push_back("DELETE FROM \"" + t + "\" WHERE DCLNO = ? COLLATE NOCASE");
    return sql;
  }();
  const std::vector<tv::Variant> key = {tv::Variant(number)};
  clientDb.beginTrans();
  try {
    for (const std::string& sql : statements) clientDb.execute(sql, key);
    clientDb.commitTrans();
  } catch (...) {
    if (clientDb.inTransaction()) clientDb.rollback();
    throw;
  }
}

void forgetDeletedClient(record::ClientRecord& rec, double number) {
  const tv::Variant open = rec.get("ClientOpen");
  if (!open.isNumeric() || open.toDouble() != 1 || rec.num("DCLNO") != number) return;
  rec.set("ClientOpen", int16_t{0});
  rec.set("DCLNO", 0.0);
}

}  // namespace care
