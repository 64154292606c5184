// The schema description against the figures the file format is known by: counts per table,
// type summaries and the list shapes. A slip in transcribing a field shows up here.

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/schema/Schema.h"

namespace {

using db::FieldType;

// Tallies each field type in a table's field list. Types that never occur are left out of the map
// rather than counted as zero, so an expected map must leave them out too, as the cases below do.
std::map<FieldType, int> countTypes(const schema::Table& table) {
  std::map<FieldType, int> counts;
  for (auto& f : table.fields) ++counts[f.type];
  return counts;
}

// Checks the whole client description in one pass. It checks the table count and the two end
// tables, that field names are unique within a table (exact spelling, since std::set compares the
// strings as they are), that no field takes the reserved kInUse name, the size rule for each type,
// and that every index names a field the table can resolve.
TEST(SchemaDescription, HasTheTablesFieldsAndIndexesOfTheFormat) {
  const auto& tables = schema::clientTables();
  ASSERT_EQ(tables.size(), 42u);
  EXPECT_EQ(tables.front().name, "Data");
  EXPECT_EQ(tables.back().name, "CPIDefault");

  size_t fields = 0, indexes = 0;
  for (auto& t : tables) {
    fields += t.fields.size();
    indexes += t.indexes.size();
    std::set<std::string> names;
    for (auto& f : t.fields) {
      EXPECT_TRUE(names.insert(f.name).second) << t.name << "." << f.name << " twice";
      EXPECT_NE(f.name, schema::kInUse);
      // Text fields must carry a positive size. Memo fields must carry exactly 2000 and every
      // other type 0, so a Double transcribed with a stray size fails here.
      if (f.type == FieldType::Text)
        EXPECT_GT(f.size, 0) << t.name << "." << f.name;
      else
        EXPECT_EQ(f.size, f.type == FieldType::Memo ? 2000 : 0) << t.name << "." << f.name;
    }
    // t.field looks up the index's field string. A null result means the index refers to a field
    // the table does not have.
    for (auto& i : t.indexes) EXPECT_NE(t.field(i.fields), nullptr) << t.name << "." << i.name;
  }
  // These totals are summed over all tables, so a field moved from one table to another still
  // passes here and is caught only by the per-table counts below.
  EXPECT_EQ(fields, 567u);
  EXPECT_EQ(indexes, 41u);
}

// Each case fixes a table's field count, its type tally, how many Double fields carry the
// default-zero attribute, and its indexes. The indexes are written in declaration order as
// "Name(fields) ", each with a trailing space, and an empty string means the table has none.
TEST(SchemaDescription, TablesMatchTheirFieldCountsAndTypeSummaries) {
  struct Case {
    const char* table;
    size_t fields;
    std::map<FieldType, int> types;
    int doublesDefaultZero;
    const char* indexes;
  };
  const Case cases[] = {
      {"Data",
       241,
       {{FieldType::Double, 203},
        {FieldType::Integer, 6},
        {FieldType::Single, 2},
        {FieldType::DateTime, 11},
        {FieldType::Text, 16},
        {FieldType::Memo, 3}},
       81,
       "Name(Name) DCLNOIndex(DCLNO) "},
      {"PersDetails",
       68,
       {{FieldType::Double, 6},
        {FieldType::DateTime, 12},
        {FieldType::Text, 49},
        {FieldType::Memo, 1}},
       1,
       "Name(Name) DCLNOIndex(DCLNO) CLName(CLName) "},
      {"PolsInvests",
       62,
       {{FieldType::Double, 37},
        {FieldType::Integer, 16},
        {FieldType::Text, 8},
        {FieldType::Memo, 1}},
       0,
       "DCLNOIndex(DCLNO) "},
      {"DBSearch", 7, {{FieldType::Text, 5}, {FieldType::DateTime, 2}}, 0, ""},
      {"HeadFoot", 8, {{FieldType::Text, 8}}, 0, ""},
      {"DataSetup", 1, {{FieldType::Double, 1}}, 0, ""},
      {"CPIDefault", 1, {{FieldType::Double, 1}}, 0, ""},
  };
  // The ASSERT_NE inside this loop ends the whole test on a missing table, so the cases after it
  // go unchecked.
  for (auto& c : cases) {
    SCOPED_TRACE(c.table);
    const schema::Table* t = schema::clientTable(c.table);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->fields.size(), c.fields);
    // The maps are equal only when the same types appear with the same counts. For example, Data's
    // tally of 203+6+2+11+16+3 is 241, the same as its field count.
    EXPECT_EQ(countTypes(*t), c.types);
    int zeroDefaults = 0;
    for (auto& f : t->fields)
      if (f.type == FieldType::Double && f.attr == schema::kAttrDefaultZero) ++zeroDefaults;
    EXPECT_EQ(zeroDefaults, c.doublesDefaultZero);
    std::string indexes;
    for (auto& i : t->indexes) indexes += i.name + "(" + i.fields + ") ";
    EXPECT_EQ(indexes, c.indexes);
  }
}

TEST(SchemaDescription, DataFieldsThatStandOut) {
  // Positions, sizes and codes that differ from their neighbours.
  struct Case {
    size_t position;  // counted from 1, after "In Use"
    const char* name;
    FieldType type;
    int size;
    int attr;
  };
  const Case cases[] = {
      {1, "DCLNO", FieldType::Double, 0, 10},
      {2, "Name", FieldType::Text, 80, 0},
      {20, "TYPEINVEST", FieldType::Text, 50, 0},
      {91, "OSPeriod", FieldType::Integer, 0, 0},
      {96, "LCurrChange", FieldType::Integer, 0, 0},
      {132, "OMBP3", FieldType::Integer, 0, 0},
      {133, "BMBP4", FieldType::Single, 0, 0},
      {136, "BCMBP4", FieldType::Single, 0, 0},
      {137, "RNAFutMonIncItemise", FieldType::Double, 0, 10},
      {151, "IDNumber", FieldType::Text, 40, 0},
      {152, "RANotes", FieldType::Memo, 2000, 0},
      {217, "AnnMonIncShare", FieldType::Text, 20, 0},
      {229, "RATaxPayerAge", FieldType::Integer, 0, 10},
      {230, "RASurname", FieldType::Text, 200, 0},
      {241, "TaxCGT", FieldType::Double, 0, 10},
  };
  // The lowercase name is expected to resolve to the Data table, since the names checked below are
  // Data's fields.
  const auto& data = *schema::clientTable("data");
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Subtracting one turns the 1-based position into an index. at() throws std::out_of_range
    // instead of reading past the end when Data has fewer fields than a case names.
    const auto& f = data.fields.at(c.position - 1);
    EXPECT_EQ(f.name, c.name);
    EXPECT_EQ(f.type, c.type);
    EXPECT_EQ(f.size, c.size);
    EXPECT_EQ(f.attr, c.attr);
  }
  EXPECT_EQ(schema::clientTable("PersDetails")->fields.front().name, "DCLNO");
  EXPECT_EQ(schema::clientTable("PolsInvests")->fields.front().name, "DCLNO");
  EXPECT_EQ(schema::clientTable("PolsInvests")->fields.at(10).name, "PremInvAmtMonthlyAnnEsc");
  EXPECT_EQ(schema::clientTable("PolsInvests")->fields.at(10).type, FieldType::Integer);
  EXPECT_EQ(schema::clientTable("DBSearch")->fields.front().name, "Client Name");
  // An unknown table name gives nullptr rather than throwing.
  EXPECT_EQ(schema::clientTable("NoSuchTable"), nullptr);
}

// Every list table must index DCLNO under DCLNOIndex and have its fields in one of four orders. A
// shape is the field names joined with trailing spaces, so field order matters, and 6+8+1+20 = 35
// accounts for every list table.
TEST(SchemaDescription, ListTablesHaveOneOfFourShapes) {
  auto lists = schema::listTables();
  ASSERT_EQ(lists.size(), 35u);
  EXPECT_EQ(lists.front()->name, "RNAFutureMonInc");
  EXPECT_EQ(lists.back()->name, "DISAOtherExp");

  std::map<std::string, int> shapes;
  for (auto* t : lists) {
    SCOPED_TRACE(t->name);
    std::string shape;
    for (auto& f : t->fields) {
      shape += f.name + " ";
      // IncomeSource is the only Text column. Every other column, DCLNO and MaxNum included, must
      // be a Double defaulting to zero.
      if (f.name == "IncomeSource") {
        EXPECT_EQ(f.type, FieldType::Text);
        EXPECT_EQ(f.size, 60);
        EXPECT_EQ(f.attr, schema::kAttrDefaultBlank);
      } else {
        EXPECT_EQ(f.type, FieldType::Double);
        EXPECT_EQ(f.attr, schema::kAttrDefaultZero);
      }
    }
    // Shapes are counted, not just collected. A table whose field order matches none of the four
    // shows up as an extra key and leaves one of the expected counts short.
    ++shapes[shape];
    ASSERT_EQ(t->indexes.size(), 1u);
    EXPECT_EQ(t->indexes[0].name, "DCLNOIndex");
  }
  const std::map<std::string, int> expected = {
      {"DCLNO MaxNum IncomeSource Amount Escalation FromAge ToAge ", 6},
      {"DCLNO MaxNum IncomeSource Amount ", 8},
      {"DCLNO MaxNum IncomeSource Amount OccurAge ", 1},
      {"DCLNO MaxNum IncomeSource Amount MatAtAge ", 20},
  };
  EXPECT_EQ(shapes, expected);
}

}  // namespace
