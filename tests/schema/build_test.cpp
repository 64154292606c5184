// Building database files with the MdbFunction routines: a new file, a second build, an older
// file, failures that build nothing, and the defaults-database additions.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/schema/MakeDb.h"
#include "platform/services/ScriptedServices.h"
#include "tests/schema/TempDir.h"

namespace {

using db::FieldType;
using db::Variant;
using schema::MdbStatus;

// Field names of a stored table in stored order, for comparison with the schema.
std::vector<std::string> fieldNames(db::Database& database, const std::string& table) {
  std::vector<std::string> names;
  for (auto& f : database.fields(table)) names.push_back(f.name);
  return names;
}

// The names a built client table should have: kInUse first, then the schema's fields in order.
std::vector<std::string> expectedFields(const schema::Table& table) {
  std::vector<std::string> names{schema::kInUse};
  for (auto& f : table.fields) names.push_back(f.name);
  return names;
}

// Builds a field definition; size stays 0 for types that need none.
db::FieldDef field(const std::string& name, FieldType type, int size = 0) {
  db::FieldDef f;
  f.name = name;
  f.type = type;
  f.size = size;
  return f;
}

int64_t rowCount(db::Database& database, const std::string& table) {
  return database.openTable(table)->recordCount();
}

// TearDown runs before the members are destroyed, so the workspace the schema routines keep open
// is closed before TempDir removes the folder; services records messages, which several tests
// expect to stay empty.
class SchemaBuild : public ::testing::Test {
 protected:
  void TearDown() override { schema::CloseMdbWorkspace(); }

  TempDir dir;
  svc::ScopedScriptedServices services;
};

TEST_F(SchemaBuild, NewFileHoldsTheWholeSchemaAndNoRow) {
  const std::string path = dir.file("Data.Mdb");
  // MakeNewDb leaves its workspace open, so it is closed before the file is opened afresh for
  // inspection.
  MdbStatus status = schema::MakeNewDb(path);
  EXPECT_EQ(status.outcome, MdbStatus::Outcome::Created);
  schema::CloseMdbWorkspace();

  auto database = db::Database::open(path);
  std::vector<std::string> expectedTables;
  for (auto& t : schema::clientTables()) expectedTables.push_back(t.name);
  // Tables are stored in the schema's order, so the two name lists compare whole.
  ASSERT_EQ(database->tableNames(), expectedTables);

  size_t fieldCount = 0, indexCount = 0;
  for (auto& t : schema::clientTables()) {
    SCOPED_TRACE(t.name);
    auto fields = database->fields(t.name);
    // Every table gains kInUse as its first field, a Boolean, ahead of the schema's own.
    ASSERT_EQ(fields.size(), t.fields.size() + 1);
    EXPECT_EQ(fields[0].name, schema::kInUse);
    EXPECT_EQ(fields[0].type, FieldType::Boolean);
    for (size_t i = 0; i < t.fields.size(); ++i) {
      const auto& stored = fields[i + 1];
      EXPECT_EQ(stored.name, t.fields[i].name);
      EXPECT_EQ(stored.type, t.fields[i].type) << stored.name;
      // Sizes are compared only for Text fields.
      if (stored.type == FieldType::Text) {
        EXPECT_EQ(stored.size, t.fields[i].size) << stored.name;
      }
    }
    // kInUse is left out of the running field total.
    fieldCount += fields.size() - 1;
    auto indexes = database->indexes(t.name);
    ASSERT_EQ(indexes.size(), t.indexes.size());
    for (size_t i = 0; i < indexes.size(); ++i) {
      EXPECT_EQ(indexes[i].name, t.indexes[i].name);
      // Each schema index covers a single field, and none is primary or unique.
      EXPECT_EQ(indexes[i].fields, std::vector<std::string>{t.indexes[i].fields});
      EXPECT_FALSE(indexes[i].primary);
      EXPECT_FALSE(indexes[i].unique);
    }
    indexCount += indexes.size();
    EXPECT_EQ(rowCount(*database, t.name), 0);
  }
  // The totals over all client tables exclude kInUse and catch a field or index that was dropped
  // or added.
  EXPECT_EQ(fieldCount, 567u);
  EXPECT_EQ(indexCount, 41u);
  // A build that succeeds shows no message.
  EXPECT_TRUE(services.scripted.messages.empty());
}

TEST_F(SchemaBuild, AttributeCodesGiveTheDefaultsOfNewRows) {
  const std::string path = dir.file("Data.Mdb");
  schema::MakeNewDb(path);
  schema::CloseMdbWorkspace();

  auto database = db::Database::open(path);
  // A row added with no values takes the defaults the attribute codes give: a single space for
  // text and zero for numbers.
  auto list = database->openTable("DTHRealEst");
  list->addNew();
  list->update();
  list->moveFirst();
  EXPECT_EQ(list->field("IncomeSource").toText(), " ");
  EXPECT_EQ(list->field("Amount").toDouble(), 0);
  EXPECT_EQ(list->field("MatAtAge").toDouble(), 0);

  auto data = database->openTable("Data");
  data->addNew();
  // Long values in Name and RASurname pass the update, while 21 characters in AnnMonIncShare are
  // refused at setField with AppError.
  data->setField("Name", Variant(std::string(80, 'n')));
  data->setField("RASurname", Variant(std::string(200, 's')));
  data->update();
  data->moveFirst();
  EXPECT_EQ(data->field("DCLNO").toDouble(), 0);   // code 10
  EXPECT_TRUE(data->field("CapAmount").isNull());  // code 0
  EXPECT_EQ(data->field("RATaxPayerAge").toDouble(), 0);
  data->edit();
  EXPECT_THROW(data->setField("AnnMonIncShare", Variant(std::string(21, 'x'))), tv::AppError);
  // The refused edit is abandoned, so the row stays as it was last updated.
  data->cancelUpdate();

  // No index is unique: two clients may share a number in the file itself.
  auto pols = database->openTable("PolsInvests");
  for (int i = 0; i < 2; ++i) {
    pols->addNew();
    pols->setField("DCLNO", Variant(7.0));
    pols->update();
  }
  EXPECT_EQ(pols->recordCount(), 2);
}

TEST_F(SchemaBuild, ClientRowsHoldWhatTheirColumnsMakeOfAValue) {
  const std::string path = dir.file("Data.Mdb");
  schema::MakeNewDb(path);
  schema::CloseMdbWorkspace();
  auto database = db::Database::open(path);

  struct Case {
    const char* table;
    const char* field;
    Variant stored;  // Empty: the row is added without a value for the field
    Variant readBack;
  };
  // Each case stores one value and reads it back: PremInvAmtMonthlyAnnEsc turns 7.5 into 8 and 6.5
  // into 6, OSPeriod turns 2.5 into 2, and BMBP4 keeps single precision, so 0.1 reads back as 0.1f
  // widened to double.
  const Case cases[] = {
      // The one whole-number escalation column rounds halves to even; the others keep fractions.
      {"PolsInvests", "PremInvAmtMonthlyAnnEsc", Variant(7.5), Variant(8.0)},
      {"PolsInvests", "PremInvAmtMonthlyAnnEsc", Variant(6.5), Variant(6.0)},
      {"PolsInvests", "DeathBenMonEsc", Variant(7.5), Variant(7.5)},
      {"PolsInvests", "InceptionDate", Variant(-693959.0), Variant(-693959.0)},
      // DCLNO has no default in PolsInvests, unlike Data and PersDetails.
      {"PolsInvests", "DCLNO", Variant(), Variant::null()},
      {"PolsInvests", "WoP", Variant(), Variant::null()},
      {"PersDetails", "DCLNO", Variant(), Variant(0.0)},
      {"PersDetails", "Description", Variant(), Variant::null()},
      {"Data", "DCLNO", Variant(), Variant(0.0)},
      {"Data", "TERM", Variant(), Variant::null()},
      {"Data", "OSPeriod", Variant(2.5), Variant(2.0)},
      {"Data", "BMBP4", Variant(0.1), Variant(static_cast<double>(0.1f))},
      {"RNAMonIncReq", "Escalation", Variant(), Variant(0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.field);
    // The table is emptied so that moveFirst lands on the one row just added.
    database->execute(std::string("DELETE FROM ") + c.table);
    auto rs = database->openTable(c.table);
    rs->addNew();
    // An Empty stored value skips setField, leaving the column default, if any, in place.
    if (!c.stored.isEmpty()) rs->setField(c.field, c.stored);
    rs->update();
    rs->moveFirst();
    const Variant got = rs->field(c.field);
    // Nullness is compared first, and numbers only when a value is expected, since a null has no
    // number to compare.
    EXPECT_EQ(got.isNull(), c.readBack.isNull());
    if (!c.readBack.isNull()) {
      EXPECT_EQ(got.toDouble(), c.readBack.toDouble());
    }
  }
}

TEST_F(SchemaBuild, SecondBuildAddsNothingAndKeepsEveryRow) {
  const std::string path = dir.file("Data.Mdb");
  schema::MakeNewDb(path);
  schema::CloseMdbWorkspace();
  {
    auto database = db::Database::open(path);
    // These rows, added between the two builds, must survive the second MakeNewDb.
    database->execute("INSERT INTO Data (DCLNO, Name) VALUES (?, ?)", {Variant(1.0), "Smith"});
    database->execute("INSERT INTO RNAStocks (DCLNO, IncomeSource, Amount) VALUES (?, ?, ?)",
                      {Variant(1.0), "Shares", Variant(2500.0)});
    database->close();
  }

  MdbStatus status = schema::MakeNewDb(path);
  // An existing file is opened instead of created.
  EXPECT_EQ(status.outcome, MdbStatus::Outcome::Opened);
  schema::CloseMdbWorkspace();

  auto database = db::Database::open(path);
  EXPECT_EQ(database->tableNames().size(), 42u);
  // Each table still has exactly its expected fields and as many indexes as the schema, so nothing
  // was added twice.
  for (auto& t : schema::clientTables()) {
    EXPECT_EQ(fieldNames(*database, t.name), expectedFields(t));
    EXPECT_EQ(database->indexes(t.name).size(), t.indexes.size()) << t.name;
  }
  auto q = database->query("SELECT Name FROM Data WHERE DCLNO = ?", {Variant(1.0)});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toText(), "Smith");
  auto stocks = database->openTable("RNAStocks");
  // The row is found through DCLNOIndex, so that index still works after the second build.
  stocks->setIndex("DCLNOIndex");
  stocks->seek("=", Variant(1.0));
  ASSERT_FALSE(stocks->noMatch());
  EXPECT_EQ(stocks->field("Amount").toDouble(), 2500);
  EXPECT_EQ(rowCount(*database, "Data"), 1);
}

TEST_F(SchemaBuild, OlderFileGainsOnlyWhatItLacks) {
  const schema::Table& data = *schema::clientTable("Data");
  const size_t keep = 200;  // the older file knows only the first fields of Data
  const std::string path = dir.file("Data.Mdb");
  {
    auto database = db::Database::create(path);
    std::vector<db::FieldDef> fields;
    // The first keep fields are copied from the schema with their types and sizes.
    for (size_t i = 0; i < keep; ++i)
      fields.push_back(field(data.fields[i].name, data.fields[i].type, data.fields[i].size));
    // A field the schema knows as Text (80), stored as Double by an older program.
    fields[1] = field("Name", FieldType::Double);
    database->createTable("Data", fields);  // an older table without "In Use"
    database->execute("INSERT INTO Data (DCLNO, Name, CapAmount) VALUES (?, ?, ?)",
                      {Variant(3.0), Variant(12.0), Variant(99.5)});
    database->close();
  }

  schema::MakeNewDb(path);
  schema::CloseMdbWorkspace();

  // The stored field list now matches the schema exactly, so the missing fields went after the
  // kept ones, in schema order.
  auto database = db::Database::open(path);
  auto stored = database->fields("Data");
  ASSERT_EQ(stored.size(), data.fields.size());  // no "In Use" added to the older table
  for (size_t i = 0; i < data.fields.size(); ++i)
    EXPECT_EQ(stored[i].name, data.fields[i].name) << i;
  EXPECT_EQ(stored[1].type, FieldType::Double);  // kept its own type

  auto rs = database->openTable("Data");
  rs->moveFirst();
  EXPECT_EQ(rs->field("DCLNO").toDouble(), 3);
  EXPECT_EQ(rs->field("CapAmount").toDouble(), 99.5);
  // Each field added to the existing table is null in the old row.
  for (size_t i = keep; i < data.fields.size(); ++i)
    EXPECT_TRUE(rs->field(data.fields[i].name).isNull()) << data.fields[i].name;

  // A table missing from the older file is created whole, with kInUse, and it is stored after the
  // tables already there.
  EXPECT_EQ(fieldNames(*database, "CPIDefault"), (std::vector<std::string>{schema::kInUse, "CPI"}));
  EXPECT_EQ(database->tableNames().back(), "CPIDefault");
  // The older Data table was created with no index and has two after the build.
  EXPECT_EQ(database->indexes("Data").size(), 2u);
  EXPECT_TRUE(services.scripted.messages.empty());
}

TEST_F(SchemaBuild, FailuresToCreateBuildNothingAndAreReported) {
  struct Case {
    const char* what;
    std::string path;
    int16_t secure;
    // errorNumber says whether the failure carries a nonzero error number: a missing folder does,
    // the unsupported secure code 1 does not.
    bool errorNumber;
  };
  const Case cases[] = {
      {"folder that does not exist", dir.file("missing/Data.Mdb"), schema::kSecureNone, true},
      {"secure code 1", dir.file("Secure1.Mdb"), 1, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    MdbStatus status = schema::OpenOrCreateMdb(c.path, c.secure);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.errorNumber != 0, c.errorNumber);
    // A failed open leaves no current database, and MdbLastStatus holds the same error number as
    // the returned status.
    EXPECT_EQ(schema::MdbDatabase(), nullptr);
    EXPECT_EQ(schema::MdbLastStatus().errorNumber, status.errorNumber);

    // BuildTable after a failed open builds nothing and leaves the current table definition empty.
    for (auto& t : schema::clientTables()) schema::BuildTable(t);
    EXPECT_EQ(schema::MdbTableDef(), "");
    // Neither failure writes a file.
    EXPECT_FALSE(std::filesystem::exists(c.path));
  }
  // MakeNewDb on the missing folder also fails and does not create that folder.
  EXPECT_FALSE(schema::MakeNewDb(dir.file("missing/Data.Mdb")).ok());
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
  EXPECT_TRUE(services.scripted.messages.empty());
}

TEST_F(SchemaBuild, OpeningAFileThatIsNotADatabaseGoesToTheCaller) {
  const std::string path = dir.file("Default.Mdb");
  {
    // The file holds plain text, so it cannot be opened as a database.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("not a database at all, just some text that fills a page or so", f);
    std::fclose(f);
  }
  // With both the plain and the password code, the open error is thrown rather than returned; its
  // description leaves out the password, and the last status still records a failure.
  for (int16_t secure : {schema::kSecureNone, schema::kSecurePassword}) {
    try {
      schema::OpenOrCreateMdb(path, secure);
      ADD_FAILURE() << "no error for secure " << secure;
    } catch (const tv::AppError& error) {
      EXPECT_EQ(error.description().find("pwd=tavo"), std::string::npos);
      EXPECT_FALSE(schema::MdbLastStatus().ok());
    }
    EXPECT_EQ(schema::MdbDatabase(), nullptr);
  }
}

TEST_F(SchemaBuild, ATableTheEngineRefusesWholeIsBuiltFieldByField) {
  // A name given twice cannot go into one CREATE TABLE; as with AddField, only the second is
  // left out.
  const std::string path = dir.file("Twice.Mdb");
  ASSERT_TRUE(schema::OpenOrCreateMdb(path, schema::kSecureNone).ok());
  // A and a differ only in case, so the table is refused whole and the fields go in one at a time:
  // A keeps its Double type, a is dropped, and B keeps its blank default.
  schema::AddTable("T", {{"A", FieldType::Double, 0, schema::kAttrDefaultZero},
                         {"a", FieldType::Text, 10, schema::kAttrNone},
                         {"B", FieldType::Text, 20, schema::kAttrDefaultBlank}});
  // MdbTableDef names the table just added, even when it was built field by field.
  EXPECT_EQ(schema::MdbTableDef(), "T");
  schema::CloseMdbWorkspace();

  auto database = db::Database::open(path);
  const auto fields = database->fields("T");
  ASSERT_EQ(fieldNames(*database, "T"), (std::vector<std::string>{schema::kInUse, "A", "B"}));
  EXPECT_EQ(fields[1].type, FieldType::Double);
  EXPECT_EQ(fields[2].defaultValue.toText(), " ");
}

TEST_F(SchemaBuild, IndexFieldListsAndRebuilds) {
  const std::string path = dir.file("Index.Mdb");
  ASSERT_TRUE(schema::OpenOrCreateMdb(path, schema::kSecureNone).ok());
  schema::AddTable("T");
  EXPECT_EQ(schema::MdbTableDef(), "T");
  // AddTable with no fields gives a table holding only kInUse.
  EXPECT_EQ(fieldNames(*schema::MdbDatabase(), "T"), std::vector<std::string>{schema::kInUse});
  // The field type is passed as the int value of its FieldType.
  schema::AddField("A", static_cast<int>(FieldType::Double), 0, 0);
  schema::AddField("B", static_cast<int>(FieldType::Text), 20, 0);
  schema::AddField("A", static_cast<int>(FieldType::Text), 10, 0);  // exists: left alone

  struct Case {
    const char* fields;
    int16_t unique;
    std::vector<std::string> expected;
  };
  // The comma-separated list keeps its order, and any nonzero unique, -1 included, makes the index
  // unique.
  const Case cases[] = {
      {"A,B", 0, {"A", "B"}},
      {"B,A", -1, {"B", "A"}},
      {"A", 0, {"A"}},  // the same name again: built anew with the latest definition
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.fields);
    // An index added under an existing name replaces the old one, so the table keeps a single
    // index.
    schema::AddIndex("AB", c.fields, 0, c.unique);
    auto indexes = schema::MdbDatabase()->indexes("T");
    ASSERT_EQ(indexes.size(), 1u);
    EXPECT_EQ(indexes[0].fields, c.expected);
    EXPECT_EQ(indexes[0].unique, c.unique != 0);
  }
  schema::AddIndex("Bad", "A,Missing", 0, 0);  // a missing field: no index, no error
  EXPECT_EQ(schema::MdbDatabase()->indexes("T").size(), 1u);

  auto fields = schema::MdbDatabase()->fields("T");
  // kInUse, A and B: the second AddField of A added no column.
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[1].type, FieldType::Double);
  EXPECT_EQ(fields[2].size, 20);
}

TEST_F(SchemaBuild, PasswordFileIsOpenedForExclusiveUse) {
  const std::string path = dir.file("Default.Mdb");
  // An empty database file is made and closed first, so the password code opens an existing file.
  db::Database::create(path)->close();

  // With the password code the workspace holds the file exclusively, so any other open fails with
  // DatabaseInUse until the workspace is closed.
  EXPECT_EQ(schema::OpenOrCreateMdb(path, schema::kSecurePassword).outcome,
            MdbStatus::Outcome::Opened);
  try {
    db::Database::open(path);
    ADD_FAILURE() << "opened while held";
  } catch (const tv::AppError& error) {
    EXPECT_EQ(error.number(), tv::err::DatabaseInUse);
  }
  schema::CloseMdbWorkspace();

  // Held by another connection: the error goes to the caller, without the password.
  auto other = db::Database::open(path);
  try {
    schema::MakeNewDefaultDb(path);
    ADD_FAILURE() << "opened while in use";
  } catch (const tv::AppError& error) {
    EXPECT_EQ(error.number(), tv::err::DatabaseInUse);
    EXPECT_EQ(error.description().find("tavo"), std::string::npos);
  }
  EXPECT_EQ(schema::MdbDatabase(), nullptr);
}

// A defaults database as older versions supplied it: the tables without the four fields.
void writeOlderDefaults(const std::string& path) {
  auto database = db::Database::create(path);
  // The column names are written out literally; the expected lists below show they match kInUse.
  database->createTable("DataSetup", {field("In Use", FieldType::Boolean)});
  database->createTable("LivAnn",
                        {field("In Use", FieldType::Boolean), field("BrokerCom", FieldType::Double),
                         field("SetupCosts", FieldType::Double)});
  database->createTable("EstateDutyEst", {field("In Use", FieldType::Boolean),
                                          field("EstateDutyRebate", FieldType::Double),
                                          field("RateofTax", FieldType::Double)});
  // One row each in LivAnn and EstateDutyEst shows that added fields leave the old values alone
  // and read null.
  database->execute("INSERT INTO LivAnn (BrokerCom, SetupCosts) VALUES (?, ?)",
                    {Variant(1.5), Variant(500.0)});
  database->execute("INSERT INTO EstateDutyEst (EstateDutyRebate, RateofTax) VALUES (?, ?)",
                    {Variant(3500000.0), Variant(20.0)});
  database->close();
}

TEST_F(SchemaBuild, DefaultsDatabaseGainsItsFourFieldsOnce) {
  const std::string path = dir.file("Default.Mdb");
  writeOlderDefaults(path);

  // Two runs show the fields are added once: the second run finds them present and adds nothing.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    MdbStatus status = schema::MakeNewDefaultDb(path);
    EXPECT_EQ(status.outcome, MdbStatus::Outcome::Opened);

    // Released at the end, so start-up can open the file again at once.
    auto database = db::Database::open(path);
    EXPECT_EQ(fieldNames(*database, "DataSetup"),
              (std::vector<std::string>{"In Use", "UpDateDEFAULT"}));
    EXPECT_EQ(fieldNames(*database, "LivAnn"),
              (std::vector<std::string>{"In Use", "BrokerCom", "SetupCosts", "MinIncAllowed"}));
    EXPECT_EQ(fieldNames(*database, "EstateDutyEst"),
              (std::vector<std::string>{"In Use", "EstateDutyRebate", "RateofTax", "RateofTax2",
                                        "SndBracket"}));
    // DataSetup gains its field but no row.
    EXPECT_EQ(rowCount(*database, "DataSetup"), 0);
    auto livAnn = database->openTable("LivAnn");
    ASSERT_EQ(livAnn->recordCount(), 1);
    livAnn->moveFirst();
    EXPECT_EQ(livAnn->field("BrokerCom").toDouble(), 1.5);
    EXPECT_TRUE(livAnn->field("MinIncAllowed").isNull());
    auto estate = database->openTable("EstateDutyEst");
    estate->moveFirst();
    EXPECT_EQ(estate->field("EstateDutyRebate").toDouble(), 3500000);
    EXPECT_TRUE(estate->field("RateofTax2").isNull());
    EXPECT_TRUE(estate->field("SndBracket").isNull());
    database->close();
  }
}

TEST_F(SchemaBuild, DefaultsDatabaseIsNeverCreated) {
  const std::string path = dir.file("Default.Mdb");
  // On a missing path MakeNewDefaultDb returns FileNotFound and leaves no file behind.
  MdbStatus status = schema::MakeNewDefaultDb(path);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.errorNumber, tv::err::FileNotFound);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
