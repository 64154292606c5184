// A new client database and a new transfer database hold exactly what the step-by-step build
// makes of the same description: AddTable, an AddField per field and an AddIndex per index.
// Both files are read through SQLite's own description of them (the schema table, every table's
// columns, every index's columns and collations) and every row the database layer keeps about
// them (its field types, sizes, defaults and index records).

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "clientfile/transfer/Transfer.h"
#include "core/schema/MakeDb.h"
#include "platform/services/ScriptedServices.h"
#include "tests/schema/TempDir.h"
#include "tests/support/TestDatabases.h"

namespace {

// The file as the step-by-step build makes it.
void buildStepByStep(const std::string& path, const std::vector<const schema::Table*>& tables) {
  ASSERT_EQ(schema::OpenOrCreateMdb(path, schema::kSecureNone).outcome,
            schema::MdbStatus::Outcome::Created);
  schema::MdbDatabase()->beginTrans();  // as the builder did: no disk flush per step
  for (const schema::Table* table : tables) {
    schema::AddTable(table->name);
    for (const schema::Field& f : table->fields)
      schema::AddField(f.name, static_cast<int>(f.type), static_cast<int16_t>(f.size),
                       static_cast<int16_t>(f.attr));
    for (const schema::Index& index : table->indexes)
      schema::AddIndex(index.name, index.fields, 0, 0);
  }
  schema::MdbDatabase()->commitTrans();
  schema::CloseMdbWorkspace();
}

// The rows of a statement, one line per row, the columns separated by '|'.
std::vector<std::string> rows(test_support::PlainSqlite& file, const std::string& sql) {
  std::vector<std::string> lines;
  sqlite3_stmt* s = file.prepare(sql);
  while (sqlite3_step(s) == SQLITE_ROW) {
    std::string line;
    for (int c = 0; c < sqlite3_column_count(s); ++c) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
      line += (c ? "|" : "") + (text ? std::string(text) : std::string("<null>"));
    }
    lines.push_back(std::move(line));
  }
  sqlite3_finalize(s);
  return lines;
}

std::string quoted(const std::string& name) {
  std::string q = "\"";
  for (char ch : name) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return q + "\"";
}

// Everything the file says about itself, in a fixed order.
std::vector<std::string> description(const std::string& path) {
  test_support::PlainSqlite file(path);
  std::vector<std::string> out;
  auto add = [&out](const std::string& heading, const std::vector<std::string>& lines) {
    out.push_back("== " + heading);
    out.insert(out.end(), lines.begin(), lines.end());
  };
  add("schema", rows(file, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
  for (const std::string& table :
       rows(file, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")) {
    add(table + " columns", rows(file, "SELECT * FROM pragma_table_info(" + quoted(table) + ")"));
    const std::vector<std::string> indexes =
        rows(file, "SELECT name FROM pragma_index_list(" + quoted(table) + ") ORDER BY name");
    add(table + " indexes",
        rows(file, "SELECT name, \"unique\", origin, partial FROM pragma_index_list(" +
                       quoted(table) + ") ORDER BY name"));
    for (const std::string& index : indexes)
      add(index + " keys", rows(file, "SELECT * FROM pragma_index_xinfo(" + quoted(index) + ")"));
    // The client tables are empty; the database layer's own tables hold its field types and
    // index records.
    add(table + " rows", rows(file, "SELECT * FROM " + quoted(table) + " ORDER BY rowid"));
  }
  return out;
}

// The first line where two descriptions part, or "" when they are the same.
std::string firstDifference(const std::vector<std::string>& built,
                            const std::vector<std::string>& reference) {
  for (size_t i = 0; i < std::max(built.size(), reference.size()); ++i) {
    const std::string a = i < built.size() ? built[i] : "<end>";
    const std::string b = i < reference.size() ? reference[i] : "<end>";
    if (a != b) return "line " + std::to_string(i) + ":\n  built:     " + a + "\n  reference: " + b;
  }
  return "";
}

class SameFile : public ::testing::Test {
 protected:
  void TearDown() override { schema::CloseMdbWorkspace(); }

  TempDir dir;
  svc::ScopedScriptedServices services;
};

TEST_F(SameFile, NewClientDatabaseIsTheStepByStepBuild) {
  std::vector<const schema::Table*> tables;
  for (const schema::Table& t : schema::clientTables()) tables.push_back(&t);
  buildStepByStep(dir.file("Reference.Mdb"), tables);
  ASSERT_EQ(schema::MakeNewDb(dir.file("Data.Mdb")).outcome, schema::MdbStatus::Outcome::Created);
  schema::CloseMdbWorkspace();

  const std::vector<std::string> built = description(dir.file("Data.Mdb"));
  ASSERT_GT(built.size(), 700u);  // 44 tables, 41 indexes, 609 field records and more
  EXPECT_EQ(firstDifference(built, description(dir.file("Reference.Mdb"))), "");
}

TEST_F(SameFile, NewTransferDatabaseIsTheStepByStepBuild) {
  buildStepByStep(dir.file("Reference.Mdb"), transfer::copyTables());
  ASSERT_EQ(transfer::MakeCopyDb(dir.file("CopyData.Mdb")).outcome,
            schema::MdbStatus::Outcome::Created);

  const std::vector<std::string> built = description(dir.file("CopyData.Mdb"));
  ASSERT_GT(built.size(), 700u);
  EXPECT_EQ(firstDifference(built, description(dir.file("Reference.Mdb"))), "");
}

}  // namespace
