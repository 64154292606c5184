// The supplied databases: the source format's checks, and "Default.Mdb" and "Print.mdb" as the
// build wrote them into the program folder.

#include <cstdlib>
#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

#include "core/schema/MakeDb.h"
#include "data/SupplySource.h"
#include "tests/schema/TempDir.h"
#include "tests/support/SuppliedFiles.h"

namespace {

using db::FieldType;
using db::Variant;

// Resolves a name to the copy the build placed in the program folder, as a string for
// db::Database::open and std::filesystem calls.
std::string programFile(const char* name) {
  return test_support::suppliedFile(name).string();
}

// The sample covers the source syntax. '#' starts a comment outside quotes, field names may be
// quoted, and row values may spell a field name in another case ("client name" finds "Client
// Name"). A backslash escapes a quote or a backslash inside quoted text, and null gives a Null
// value.
TEST(SchemaSupplySource, ReadsTablesFieldsAndRows) {
  auto tables = supply::parse(
      "# print table\n"
      "table Sample   # trailing comment\n"
      "field \"Client Name\" Text 40 default \" \"\n"
      "field Amount Double default 0\n"
      "field Flag Boolean\n"
      "field When DateTime\n"
      "row\n"
      "  \"client name\" = \"O\\\"Neil \\\\ # not a comment\"\n"
      "  Amount = -12.5\n"
      "  Flag = true\n"
      "  When = 45000\n"
      "row\n"
      "  Amount = null\n",
      "sample.table");
  ASSERT_EQ(tables.size(), 1u);
  const auto& t = tables[0];
  EXPECT_EQ(t.name, "Sample");
  ASSERT_EQ(t.fields.size(), 4u);
  EXPECT_EQ(t.fields[0].name, "Client Name");
  EXPECT_EQ(t.fields[0].size, 40);
  // The Text field is expected to allow zero-length values and to keep the quoted single-space
  // default.
  EXPECT_TRUE(t.fields[0].allowZeroLength);
  EXPECT_EQ(t.fields[0].defaultValue, Variant(" "));
  ASSERT_EQ(t.rows.size(), 2u);
  ASSERT_EQ(t.rows[0].values.size(), 4u);
  // The row value is stored under the declared spelling of the field, not the spelling the row
  // used.
  EXPECT_EQ(t.rows[0].values[0].field, "Client Name");
  EXPECT_EQ(t.rows[0].values[0].value, Variant("O\"Neil \\ # not a comment"));
  EXPECT_EQ(t.rows[0].values[1].value.toDouble(), -12.5);
  EXPECT_EQ(t.rows[0].values[2].value, Variant(true));
  // DateTime values are written as a plain number, and 45000 is read back as Variant::date(45000).
  EXPECT_EQ(t.rows[0].values[3].value, Variant::date(45000));
  EXPECT_TRUE(t.rows[1].values[0].value.isNull());
}

// Every error must start with "file:line:" for the offending line, checked as a prefix with
// rfind(message, 0) == 0. Cases that give only the prefix pin down the line but not the wording. A
// duplicate that differs only in case, such as A and a, is still refused.
TEST(SchemaSupplySource, RefusesMalformedSourcesNamingTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"field A Double", "x.table:1:"},
      {"table T\nfield A Numeric", "x.table:2: unknown field type"},
      {"table T\nfield A Text", "x.table:2: a Text field needs its size"},
      {"table T\nfield A Text 300", "x.table:2:"},
      {"table T\nfield A Double\nfield a Double", "x.table:3: field a given twice"},
      {"table T\nfield \"In Use\" Boolean", "x.table:2:"},
      {"table T\nfield A Double\nrow\nB = 1", "x.table:4: table T has no field B"},
      {"table T\nfield A Double\nrow\nA = \"1\"", "x.table:4:"},
      {"table T\nfield A Double\nrow\nA = 1x", "x.table:4:"},
      {"table T\nfield A Text 3\nrow\nA = abc", "x.table:4: text values are written in"},
      {"table T\nfield A Text 3\nrow\nA = \"abcd\"", "x.table:4: the text is longer than 3"},
      {"table T\nfield A Text 3\nrow\nA = \"ab", "x.table:4: a quoted text is not closed"},
      {"table T\nfield A Double\nrow\nA = 1\nA = 2", "x.table:5: field A given twice"},
      {"table T\nfield A Double\nrow\nfield B Double", "x.table:4:"},
      {"table T\ntable t", "x.table:2: table T given twice"},
  };
  for (auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      supply::parse(text, "x.table");
      // Reaching this line means parse accepted a malformed source. An exception other than
      // std::runtime_error escapes the catch and fails the test as uncaught.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
    }
  }
}

// Each table in Default.Mdb must hold exactly one record, and its fields after the leading "In
// Use" must number exactly as many as the values listed. MutualFunds and DelvorinDefault share the
// same 24 charge values, so each has 25 fields.
TEST(SchemaSuppliedFiles, DefaultDatabaseHoldsTheShippedValues) {
  auto database = db::Database::open(programFile("Default.Mdb"));
  const std::pair<const char*, double> charges[] = {
      {"ESPremCom", 5},       {"EAPremCom", 3},   {"EMPremCom", 0},
      {"EAComPortVal", 0.5},  {"EComEscPr", 0},   {"EIAF", 100},
      {"EAMFee", 1},          {"EADivBo", 0},     {"ETaxRate", 30},
      {"RSPremCom", 5},       {"RAPremCom", 3},   {"RMPremCom", 0},
      {"RAComPortVal", 0.5},  {"RComEscPr", 0},   {"RIAF", 100},
      {"RAMFee", 1},          {"RAADivBo", 0},    {"LumpSumPort", 33.333},
      {"AllocationPer", 100}, {"AnnuityPer", 10}, {"UTCOM", 5},
      {"UTDiv", 2},           {"UTAMFee", 1},     {"UTAComPortVal", 0.5}};
  struct Case {
    const char* table;
    std::vector<std::pair<const char*, double>> values;
  };
  const Case cases[] = {
      {"MutualFunds", {std::begin(charges), std::end(charges)}},
      {"DelvorinDefault", {std::begin(charges), std::end(charges)}},
      {"Setup", {{"GRINC", 0.5}}},
      {"IncFromShares",
       {{"InitCom", 0},
        {"InitAdminFee", 0},
        {"AnnDivBonus", 0},
        {"AnnManFee", 0},
        {"TrailComm", 0}}},
      {"LivAnn",
       {{"BrokerCom", 0},
        {"SetupCosts", 500},
        {"AnnPortFee", 0.5},
        {"AnnualDiv", 1},
        {"TrailComm", 1},
        {"MaxIncAllowed", 17.5},
        {"MinIncAllowed", 2.5}}},
      {"EstateDutyEst",
       {{"EstateDutyRebate", 3500000},
        {"RateofTax", 20},
        {"ExecFeesRate", 3.5},
        {"RateofTax2", 25},
        {"SndBracket", 30000000}}},
      {"DataSetup", {{"UpDateDEFAULT", 2}}},
  };
  // Only the count of tables is compared here. A table with an unexpected name is caught in the
  // loop, when its case's name is opened.
  EXPECT_EQ(database->tableNames().size(), std::size(cases));
  for (auto& c : cases) {
    SCOPED_TRACE(c.table);
    auto fields = database->fields(c.table);
    EXPECT_EQ(fields.front().name, "In Use");
    EXPECT_EQ(fields.size(), c.values.size() + 1);
    auto rs = database->openTable(c.table);
    ASSERT_EQ(rs->recordCount(), 1);
    rs->moveFirst();
    for (auto& [field, value] : c.values) {
      Variant stored = rs->field(field);
      ASSERT_FALSE(stored.isNull()) << field;
      // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, so a value such as
      // 33.333 need not match bit for bit.
      EXPECT_DOUBLE_EQ(stored.toDouble(), value) << field;
    }
  }
}

// HeadFoot must hold eight Text(80) fields after "In Use". The loop further down requires every
// table in the file, not only HeadFoot, to begin with "In Use".
TEST(SchemaSuppliedFiles, PrintDatabaseStartsWithHeadFoot) {
  auto database = db::Database::open(programFile("Print.mdb"));
  auto fields = database->fields("HeadFoot");
  ASSERT_EQ(fields.size(), 9u);
  EXPECT_EQ(fields.front().name, "In Use");
  for (size_t i = 1; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].type, FieldType::Text);
    EXPECT_EQ(fields[i].size, 80);
  }
  for (auto& table : database->tableNames())
    EXPECT_EQ(database->fields(table).front().name, "In Use") << table;

  auto rs = database->openTable("HeadFoot");
  ASSERT_EQ(rs->recordCount(), 1);
  rs->moveFirst();
  const std::pair<const char*, const char*> lines[] = {
      {"HEADERV0", ""},
      {"HEADERV1", ""},
      {"HEADERV2", ""},
      {"HEADERV3", ""},
      {"footv0", "This income needs analysis was prepared in accordance with "},
      {"footv1", "information supplied by the undersigned client."},
      {"footv2", ""},
      {"footv3", ""}};
  for (auto& [field, text] : lines) {
    // Empty lines must be stored as empty text, not as Null, and toText alone would not tell the
    // two apart.
    EXPECT_FALSE(rs->field(field).isNull()) << field;
    EXPECT_EQ(rs->field(field).toText(), text) << field;
  }
}

// MakeNewDefaultDb, run on a copy of the complete shipped file, must succeed and leave it
// unchanged. Each snapshot opens the file again, so the second one reads what is on disk after the
// call.
TEST(SchemaSuppliedFiles, CompleteDefaultDatabaseIsLeftAsItIs) {
  TempDir dir;
  const std::string path = dir.file("Default.Mdb");
  std::filesystem::copy_file(programFile("Default.Mdb"), path);
  std::vector<std::vector<std::string>> before;
  // Each entry is the table name, then its field names, then every row's values as text in field
  // order. A change to fields, rows or values therefore alters the comparison.
  auto snapshot = [&] {
    std::vector<std::vector<std::string>> shape;
    auto database = db::Database::open(path);
    for (auto& table : database->tableNames()) {
      std::vector<std::string> entry{table};
      for (auto& f : database->fields(table)) entry.push_back(f.name);
      auto rs = database->openTable(table);
      for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        for (auto& f : database->fields(table)) entry.push_back(rs->field(f.name).toText());
      shape.push_back(entry);
    }
    return shape;
  };
  before = snapshot();
  EXPECT_TRUE(schema::MakeNewDefaultDb(path).ok());
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
