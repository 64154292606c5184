// Saving a full client (every itemised list with 20 rows, 30 policies) over the stored copy,
// against the same rows written with plain prepared SQLite statements in one transaction.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clientfile/Save.h"
#include "core/record/ClientRecord.h"
#include "core/schema/MakeDb.h"
#include "core/schema/Schema.h"
#include "platform/services/ScriptedServices.h"

namespace {

using tv::Variant;

constexpr int kListRows = 20;
constexpr int kPolicies = 30;

// Builds a fresh database in a folder for this process, fills one client with every list and 30
// policies, and saves it once; the destructor uninstalls the services and removes the folder.
struct Fixture {
  std::filesystem::path folder;
  std::string path;
  record::ClientRecord rec;
  svc::ScriptedServices services;

  Fixture() {
    // The process id in the name keeps runs at the same time apart; remove_all clears a folder
    // left from an earlier run.
    folder = std::filesystem::temp_directory_path() /
             ("torvane-save-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    path = (folder / "Data.Mdb").string();
    schema::MakeNewDb(path);
    schema::CloseMdbWorkspace();
    // The services are installed by pointer to this member, so the fixture must outlive every
    // save; the destructor sets them back to nullptr.
    svc::setServices(&services);

    rec.set("DataDbPath", path);
    rec.set("Name", "Mr J Bench");
    rec.set("CLName", "Bench");
    // Each list table with a record list gets 20 rows of its width: row 3 holds "item 3" in column
    // 0 and 1003.0 in every other column, and the list's flag is set to 1.
    for (const schema::Table* t : schema::listTables()) {
      const record::MemberInfo* m = record::listForTable(t->name);
      if (!m) continue;
      const auto columns = record::listColumns(m->name);
      record::ItemList& items = rec.list(m->name);
      items.redim(static_cast<int>(columns.size()), kListRows);
      for (int r = 0; r < kListRows; ++r) {
        items.at(0, r) = "item " + std::to_string(r);
        for (int c = 1; c < static_cast<int>(columns.size()); ++c) items.at(c, r) = 1000.0 + r;
      }
      rec.set(record::listFlagName(m->name), int16_t{1});
    }
    rec.resizePolicyLists(kPolicies, false);
    rec.set("PolInvCount", int16_t{kPolicies});
    for (int i = 1; i <= kPolicies; ++i) {
      rec.setPolicy("PolInvType", i, "policy " + std::to_string(i));
      rec.setPolicy("PremInvAmtMonthly", i, 500.0 + i);
      rec.setPolicy("InceptionDate", i, -693959.0);
    }
    clientfile::Save(rec);  // stored as client 1; each run below saves it again
  }
  ~Fixture() {
    svc::setServices(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

// One static fixture shared by both benchmarks, so the plain writes below go to the same file and
// client the saves use.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_Save(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    // Setting the flag before every save means no run depends on what the previous Save left in
    // it.
    f.rec.set("PersDetChanged", int16_t{1});
    if (clientfile::Save(f.rec) != clientfile::SaveResult::Saved)
      state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// The values of one row, already in the column's kind.
using Row = std::vector<Variant>;

// Turns a record value into the column's kind: empty or null gives null, Text and Memo columns get
// text, any other column a double, so an int16_t flag of 1 is written as 1.0.
Variant columnValue(const schema::Field& f, const Variant& v) {
  if (v.isEmpty() || v.isNull()) return Variant::null();
  if (f.type == db::FieldType::Text || f.type == db::FieldType::Memo) return Variant(v.toText());
  return Variant(v.toDouble());
}

// Null binds NULL, text binds with SQLITE_TRANSIENT so SQLite keeps its own copy, and anything
// else binds as a double.
void bind(sqlite3_stmt* s, int i, const Variant& v) {
  if (v.isNull())
    sqlite3_bind_null(s, i);
  else if (v.isText())
    sqlite3_bind_text(s, i, v.toText().c_str(), -1, SQLITE_TRANSIENT);
  else
    sqlite3_bind_double(s, i, v.toDouble());
}

// Every statement and value a save writes, worked out once before the timed loop so only the
// writes are timed.
struct PlainRows {
  struct Table {
    std::string sql;
    std::vector<Row> rows;
  };
  std::vector<Table> updates;  // Data and PersDetails, the client number bound last
  std::vector<std::string> deletes;
  std::vector<Table> inserts;
};

// The statements and values a save of the fixture's client writes.
PlainRows plainRows(const record::ClientRecord& rec) {
  PlainRows p;
  for (const char* name : {"Data", "PersDetails"}) {
    const schema::Table& t = *schema::clientTable(name);
    PlainRows::Table u;
    u.sql = std::string("UPDATE ") + name + " SET ";
    Row row;
    // Only fields with a record member are set; DCLNO is skipped here and bound last, as 1.0, in
    // the WHERE clause.
    for (const schema::Field& f : t.fields) {
      if (f.name == "DCLNO") continue;
      const record::MemberInfo* m = record::memberForField(name, f.name);
      if (!m) continue;
      // The first field takes no leading comma, giving for example SET "A" = ?, "B" = ?.
      u.sql += (row.empty() ? "\"" : ", \"") + f.name + "\" = ?";
      row.push_back(columnValue(f, rec.get(m->name)));
    }
    u.sql += " WHERE DCLNO = ?";
    row.push_back(Variant(1.0));
    u.rows.push_back(row);
    p.updates.push_back(u);
  }
  // Every list table gets a DELETE, but only those with a record list get an INSERT.
  for (const schema::Table* t : schema::listTables()) {
    p.deletes.push_back("DELETE FROM " + t->name + " WHERE DCLNO = ?");
    const record::MemberInfo* m = record::listForTable(t->name);
    if (!m) continue;
    PlainRows::Table ins;
    ins.sql = "INSERT INTO " + t->name + " (DCLNO, MaxNum";
    std::string marks = "?, ?";
    const auto columns = record::listColumns(m->name);
    for (const std::string& c : columns) {
      ins.sql += ", " + c;
      marks += ", ?";
    }
    ins.sql += ") VALUES (" + marks + ")";
    const record::ItemList& items = rec.list(m->name);
    for (int r = 0; r < items.rows(); ++r) {
      // DCLNO is 1 and MaxNum is the last row's index, 19 for 20 rows, the same in every row.
      Row row{Variant(1.0), Variant(static_cast<double>(items.rows() - 1))};
      for (size_t c = 0; c < columns.size(); ++c)
        row.push_back(columnValue(*t->field(columns[c]), items.at(static_cast<int>(c), r)));
      ins.rows.push_back(row);
    }
    p.inserts.push_back(ins);
  }
  p.deletes.push_back("DELETE FROM PolsInvests WHERE DCLNO = ?");
  const schema::Table& pol = *schema::clientTable("PolsInvests");
  PlainRows::Table ins;
  ins.sql = "INSERT INTO PolsInvests (DCLNO, MaxNum";
  std::string marks = "?, ?";
  for (const std::string& c : record::policyListNames()) {
    ins.sql += ", " + c;
    marks += ", ?";
  }
  ins.sql += ") VALUES (" + marks + ")";
  // Policies run from 1 to 30, and MaxNum here is the count itself, 30.
  for (int i = 1; i <= kPolicies; ++i) {
    Row row{Variant(1.0), Variant(static_cast<double>(kPolicies))};
    for (const std::string& c : record::policyListNames())
      row.push_back(columnValue(*pol.field(c), rec.policy(c, i)));
    ins.rows.push_back(row);
  }
  p.inserts.push_back(ins);
  return p;
}

// Prepares once, binds each row's values to parameters 1 upward and steps; any step that does not
// end with SQLITE_DONE ends the process.
void run(sqlite3* db, const std::string& sql, const std::vector<Row>& rows) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
  for (const Row& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) bind(s, static_cast<int>(i + 1), row[i]);
    if (sqlite3_step(s) != SQLITE_DONE) std::abort();
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
}

void BM_PlainSqlite(benchmark::State& state) {
  Fixture& f = fixture();
  // Built before the loop; client holds the single value 1.0 bound into each DELETE.
  const PlainRows p = plainRows(f.rec);
  const std::vector<Row> client{{Variant(1.0)}};
  for (auto _ : state) {
    sqlite3* db = nullptr;
    // Each iteration opens its own connection and writes the updates, then the deletes, then the
    // inserts inside one transaction before closing.
    sqlite3_open_v2(f.path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& u : p.updates) run(db, u.sql, u.rows);
    for (const auto& d : p.deletes) run(db, d, client);
    for (const auto& i : p.inserts) run(db, i.sql, i.rows);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
}
BENCHMARK(BM_PlainSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
