#include "clientfile/transfer/Transfer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <set>

#include "core/schema/MakeDb.h"
#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "core/value/FaultPoint.h"
#include "core/value/Names.h"
#include "platform/db/Database.h"

namespace transfer {
namespace {

constexpr const char* kOther = "other";  // the alias of the second file in both moves
// The engine's numbers for a file that fails its integrity check, and for key values it refuses.
constexpr int kDamaged = 3049;
constexpr int kKeyViolation = 3022;

std::string quoted(const std::string& name) {
  std::string q = "\"";
  for (char ch : name) {
    if (ch == '"') q += '"';
    q += ch;
  }
  return q + "\"";
}

// The lower-case column names of a table in one of the connection's files.
std::set<std::string> columns(db::Database& d, const std::string& file, const std::string& table) {
  std::set<std::string> names;
  db::Query q = d.query("SELECT name FROM pragma_table_info(?, ?)", {table, file});
  while (q.next()) names.insert(tv::lowerName(q.value(0).toText()));
  return names;
}

// One statement per table that copies one client's rows from `from` into `into`, the new number
// (?1) in place of the old one (?2). The fields are those of the description that both files
// hold, so a file of an older or newer layout moves what the two share. Null for a table either
// file lacks.
struct CopyStatement {
  std::string sql;
};

std::vector<CopyStatement> copyStatements(db::Database& d, const std::string& into,
                                          const std::string& from,
                                          const std::vector<const schema::Table*>& tables) {
  std::vector<CopyStatement> statements;
  for (const schema::Table* table : tables) {
    const auto target = columns(d, into, table->name);
    const auto source = columns(d, from, table->name);
    if (target.empty() || source.empty()) continue;
    std::string names;
    std::string values;
    for (const schema::Field& f : table->fields) {
      const std::string key = tv::lowerName(f.name);
      if (!target.count(key) || !source.count(key)) continue;
      if (!names.empty()) {
        names += ", ";
        values += ", ";
      }
      names += quoted(f.name);
      values += key == "dclno" ? std::string("?1") : quoted(f.name);
    }
    // Rows of one client keep the order they were added in; the collation is the client-number
    // index's, so the index finds them.
    statements.push_back({"INSERT INTO " + into + "." + quoted(table->name) + " (" + names +
                          ") SELECT " + values + " FROM " + from + "." + quoted(table->name) +
                          " WHERE \"DCLNO\" = ?2 COLLATE NOCASE ORDER BY rowid"});
  }
  return statements;
}

// Runs `work` inside one transaction on `d`, rolling it back on any failure.
template <class Work>
void inOneTransaction(db::Database& d, Work work) {
  d.beginTrans();
  try {
    work();
    d.commitTrans();
  } catch (...) {
    if (d.inTransaction()) d.rollback();
    throw;
  }
}

// Each client of the attached transfer database must stand under a number of its own in
// PersDetails and in Data, a whole number above 0: the import moves rows by number, and a row
// under no such number would be dropped or merged with another client's. Text is no number,
// even text that spells one: the format's numeric column stores such text as the number, so
// text there means a file of another layout, whose rows the match by number would miss.
void checkClientNumbers(db::Database& d, const std::string& copyPath) {
  for (const char* table : {"PersDetails", "Data"}) {
    const std::string from = std::string(kOther) + "." + quoted(table);
    {
      // The unary plus gives the value as stored, not read as the column's type.
      db::Query bad =
          d.query("SELECT +\"DCLNO\" FROM " + from +
                  " WHERE NOT (typeof(\"DCLNO\") IN ('integer', 'real') AND \"DCLNO\" > 0 AND "
                  "\"DCLNO\" = CAST(\"DCLNO\" AS INTEGER)) ORDER BY rowid LIMIT 1");
      if (bad.next()) {
        const tv::Variant number = bad.value(0);
        if (number.isNull())
          throw BadTransferFile(
              kKeyViolation, copyPath,
              std::string("it holds a client without a number in its table ") + table);
        // Text is quoted, so that a text spelling a number shows as text.
        const std::string shown = number.isText() ? "'" + number.toText() + "'" : number.toText();
        throw BadTransferFile(kKeyViolation, copyPath,
                              "the client number " + shown + " in its table " + table +
                                  " is not a whole number above 0");
      }
    }
    db::Query repeated =
        d.query("SELECT \"DCLNO\" FROM " + from + " GROUP BY \"DCLNO\" HAVING count(*) > 1");
    if (repeated.next())
      throw BadTransferFile(kKeyViolation, copyPath,
                            "it holds two clients under the number " + repeated.value(0).toText() +
                                " in its table " + table);
  }
}

}  // namespace

BadTransferFile::BadTransferFile(int number, const std::string& file, std::string reason)
    : tv::AppError(number, "The transfer database '" + file + "' cannot be read: " + reason + "."),
      reason_(std::move(reason)) {}

void checkIntact(const std::string& copyPath) {
  try {
    db::repair(copyPath);
  } catch (const tv::AppError& e) {
    if (e.number() == kDamaged) throw BadTransferFile(e.number(), copyPath, "it is damaged");
    if (e.number() == tv::err::UnrecognizedFormat)
      throw BadTransferFile(e.number(), copyPath, "it is not a database, or it is damaged");
    throw;
  }
}

std::string copyPath(const std::string& programDir) {
  return (std::filesystem::path(programDir) / kCopyFile).string();
}

std::vector<const schema::Table*> copyTables() {
  std::vector<const schema::Table*> tables;
  for (const schema::Table& t : schema::clientTables())
    if (!tv::sameName(t.name, "CPIDefault")) tables.push_back(&t);
  return tables;
}

std::vector<const schema::Table*> clientRowTables() {
  std::vector<const schema::Table*> tables;
  for (const schema::Table* t : copyTables())
    if (t->field("DCLNO")) tables.push_back(t);
  return tables;
}

schema::MdbStatus MakeCopyDb(const std::string& CopyPath) {
  schema::MdbStatus status;
  try {
    status = schema::BuildDb(CopyPath, copyTables());
  } catch (...) {
    schema::CloseMdbWorkspace();
    throw;
  }
  schema::CloseMdbWorkspace();
  return status;
}

std::vector<ClientEntry> listClients(const std::string& dataDbPath) {
  auto d = db::Database::open(dataDbPath);
  std::vector<ClientEntry> entries;
  {
    auto rs = d->openTable("PersDetails");
    if (!rs->noRows()) {
      rs->setIndex("CLName");
      entries.reserve(static_cast<size_t>(std::max<int64_t>(rs->recordCount(), 0)));
      const auto text = [&rs](const char* field) {
        const tv::Variant v = rs->field(field);
        return v.isNull() || v.isEmpty() ? std::string() : v.toText();
      };
      for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        ClientEntry e;
        e.number = rs->field("DCLNO").toDouble();
        e.name = text("Name");
        e.surname = text("CLName");
        const tv::Variant birth = rs->field("BirthDate");
        e.birthDate = birth.isNumeric() ? birth.toDouble() : 0;
        e.description = text("Description");
        entries.push_back(std::move(e));
      }
    }
    rs->close();
  }
  d->close();
  return entries;
}

std::string listText(const ClientEntry& entry) {
  if (entry.birthDate > 0)
    return entry.surname + " " + tv::formatDate(static_cast<int>(entry.birthDate)) + " " +
           entry.description;
  return entry.surname + " " + entry.description;
}

void exportClients(const std::string& dataDbPath, const std::string& copyPath,
                   const std::vector<double>& clients, const ClientHook& afterClient) {
  auto d = db::Database::open(copyPath);
  d->attach(dataDbPath, kOther);
  const auto statements = copyStatements(*d, "main", kOther, clientRowTables());
  inOneTransaction(*d, [&] {
    for (const schema::Table* table : copyTables()) {
      if (tv::sameName(table->name, "HeadFoot") || tv::sameName(table->name, "DBSearch")) continue;
      d->execute("DELETE FROM main." + quoted(table->name));
    }
    int k = 0;
    for (double client : clients) {
      ++k;
      const tv::Variant number(kNumberBase + k);
      const tv::Variant old(client);
      for (const CopyStatement& s : statements) d->execute(s.sql, {number, old});
      d->execute(
          "INSERT INTO main.\"DataSetup\" (\"UpDateDB\") SELECT \"UpDateDB\" FROM "
          "other.\"DataSetup\" ORDER BY rowid");
      if (afterClient) afterClient(k);
      tv::faultPoint("transfer.export.client");
    }
  });
  d->close();
}

bool readVersion(const std::string& copyPath, double& version) {
  try {
    auto d = db::Database::open(copyPath);
    auto rs = d->openTable("DataSetup");
    if (rs->noRows()) return false;
    rs->moveFirst();
    const tv::Variant v = rs->field("UpDateDB");
    rs->close();
    d->close();
    if (!v.isNumeric()) return false;
    version = v.toDouble();
    return true;
  } catch (const tv::AppError&) {
    return false;
  }
}

ImportResult importClients(const std::string& dataDbPath, const std::string& copyPath,
                           const ClientHook& afterClient) {
  auto d = db::Database::open(dataDbPath);
  d->attach(copyPath, kOther);
  checkClientNumbers(*d, copyPath);
  const auto statements = copyStatements(*d, "main", kOther, clientRowTables());
  ImportResult result;
  inOneTransaction(*d, [&] {
    // The highest number either table holds, so an imported client never lands on a number a
    // stored client's Data or PersDetails row already uses.
    std::vector<double> numbers;
    {
      db::Query highest = d->query(
          "SELECT max(n) FROM (SELECT max(\"DCLNO\") AS n FROM main.\"Data\" UNION ALL "
          "SELECT max(\"DCLNO\") FROM main.\"PersDetails\")");
      if (highest.next() && highest.value(0).isNumeric()) result.last = highest.value(0).toDouble();
      db::Query transferred = d->query(
          "SELECT DISTINCT \"DCLNO\" FROM other.\"PersDetails\" WHERE \"DCLNO\" IS NOT NULL "
          "ORDER BY \"DCLNO\"");
      while (transferred.next()) numbers.push_back(transferred.value(0).toDouble());
    }
    for (double old : numbers) {
      ++result.clients;
      const tv::Variant number(result.last + result.clients);
      for (const CopyStatement& s : statements) d->execute(s.sql, {number, tv::Variant(old)});
      if (afterClient) afterClient(result.clients);
      tv::faultPoint("transfer.import.client");
    }
  });
  d->close();
  return result;
}

}  // namespace transfer
