// The transfer database and the moves through it: the file's build, the export's numbering, the
// import's numbering and what it carries, and that a failure in either move changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "clientfile/Save.h"
#include "clientfile/open/LoadClientFile.h"
#include "core/record/Reset.h"
#include "core/value/AppError.h"
#include "tests/support/ClientValues.h"
#include "tests/transfer/TransferFixture.h"

namespace {

using namespace transfer_test;

// Summary of a whole database, summed over every table it holds. The failure tests compare it
// before and after a move, and most of them compare only its row count.
struct Shape {
  size_t tables = 0;
  size_t fields = 0;  // "In Use" included
  size_t indexes = 0;
  int64_t rows = 0;
};

Shape shapeOf(const std::string& path) {
  auto d = db::Database::open(path);
  Shape s;
  for (const std::string& t : d->tableNames()) {
    ++s.tables;
    s.fields += d->fields(t).size();
    s.indexes += d->indexes(t).size();
    // The table name goes in double quotes so the query reads it as an identifier whatever
    // characters it holds.
    db::Query q = d->query("SELECT count(*) FROM \"" + t + "\"");
    q.next();
    s.rows += static_cast<int64_t>(q.value(0).toDouble());
  }
  return s;
}

TEST(MakeCopyDb, BuildsTheClientTablesButCPIDefaultAndKeepsWhatAFileHolds) {
  TempFolder folder;
  const std::string path = transfer::copyPath(folder.path());

  // A path with no file gives Created. The second call at the end of this test, on the same file,
  // gives Opened.
  ASSERT_EQ(transfer::MakeCopyDb(path).outcome, schema::MdbStatus::Outcome::Created);
  const Shape fresh = shapeOf(path);
  // These are the fixed totals of the built format. Adding or dropping a table or field in the
  // schema moves them, and they must move with it. A fresh file holds no rows.
  EXPECT_EQ(fresh.tables, 41u);
  EXPECT_EQ(fresh.fields, 607u);
  EXPECT_EQ(fresh.indexes, 41u);
  EXPECT_EQ(fresh.rows, 0);
  {
    auto d = db::Database::open(path);
    EXPECT_FALSE(d->hasTable("CPIDefault"));
    // The layout of each table is the client database's, field for field.
    for (const schema::Table* t : transfer::copyTables()) {
      const auto fields = d->fields(t->name);
      // Each built table has one field more than the schema lists. The schema's fields match from
      // position 1 on, so the extra field is the first one.
      ASSERT_EQ(fields.size(), t->fields.size() + 1) << t->name;
      for (size_t i = 0; i < t->fields.size(); ++i)
        EXPECT_EQ(fields[i + 1].name, t->fields[i].name) << t->name;
    }
    // A row written before the second build shows that building over an existing file keeps its
    // rows.
    addRow(*d, "RNAStocks", {{"DCLNO", 20001.0}, {"IncomeSource", "kept"}});
    // A table the format does not name stays as it is.
    d->createTable("CPIDefault", {test_support::field("CPI", db::FieldType::Double)});
    addRow(*d, "CPIDefault", {{"CPI", 6.0}});
    d->close();
  }

  // The rebuild finds CPIDefault extra: 41 + 1 = 42 tables and 607 + 1 = 608 fields. Indexes stay
  // at 41 because CPIDefault was made without one.
  ASSERT_EQ(transfer::MakeCopyDb(path).outcome, schema::MdbStatus::Outcome::Opened);
  const Shape again = shapeOf(path);
  EXPECT_EQ(again.tables, 42u);
  EXPECT_EQ(again.fields, 608u);
  EXPECT_EQ(again.indexes, 41u);
  EXPECT_EQ(rowsOf(path, "RNAStocks"),
            (std::vector<std::pair<double, std::string>>{{20001, "kept"}}));
  EXPECT_EQ(countRows(path, "CPIDefault"), 1);
}

TEST(MakeCopyDb, ADataTableLackingFieldsGainsThemAndKeepsItsRows) {
  TempFolder folder;
  const std::string path = transfer::copyPath(folder.path());
  {
    // Starts from a bare file whose Data table has only three fields and one row. Every other
    // table is missing.
    auto d = db::Database::create(path);
    d->createTable("Data", {test_support::field("In Use", db::FieldType::Boolean),
                            test_support::field("DCLNO", db::FieldType::Double),
                            test_support::field("Name", db::FieldType::Text, 80)});
    addRow(*d, "Data", {{"DCLNO", 20001.0}, {"Name", "Mr Older"}});
    d->close();
  }
  // The return value is not checked. The result is judged only by reading the file back.
  transfer::MakeCopyDb(path);
  auto d = db::Database::open(path);
  EXPECT_EQ(d->fields("Data").size(), schema::clientTable("Data")->fields.size() + 1);
  // The missing tables are built and Data is not made a second time, so the total is the fresh 41.
  EXPECT_EQ(d->tableNames().size(), 41u);
  auto rs = d->openTable("Data");
  ASSERT_EQ(rs->recordCount(), 1);
  EXPECT_EQ(rs->field("Name"), Variant("Mr Older"));
  EXPECT_EQ(rs->field("DCLNO").toDouble(), 20001);
}

TEST(MakeCopyDb, AFileThatIsNoDatabaseIsReportedAndLeftAsItWas) {
  TempFolder folder;
  const std::string path = transfer::copyPath(folder.path());
  {
    std::ofstream out(path, std::ios::binary);
    out << "not a database, but an adviser's own file";
  }
  const std::string before = fileBytes(path);
  try {
    transfer::MakeCopyDb(path);
    // Reached only when MakeCopyDb returns instead of throwing.
    FAIL() << "no error";
  } catch (const tv::AppError& e) {
    EXPECT_EQ(e.number(), tv::err::UnrecognizedFormat);
  }
  // Equal bytes show that the refused file was neither written to nor truncated.
  EXPECT_EQ(fileBytes(path), before);
}

// A client database of four clients and a built transfer database that holds a previous run.
struct ExportFiles {
  // The folder is declared first because the next two initializers call it. Members are
  // initialized in declaration order.
  TempFolder folder;
  std::string data = folder.file("Data.Mdb");
  std::string copy = transfer::copyPath(folder.path());

  ExportFiles() {
    makeClientDb(data);
    addClient(data, 7, "Adams", "seven");
    addClient(data, 3, "Brown", "three");
    addClient(data, 12, "Clark", "twelve");
    // A client already numbered 20001 collides with the first number an export hands out.
    addClient(data, 20001, "Dunn", "twenty-thousand-one");
    // These rows stand for an earlier export. HeadFoot and DBSearch must keep their one row,
    // PersDetails must lose its row, and the DataSetup row at 12 must be replaced.
    transfer::MakeCopyDb(copy);
    auto d = db::Database::open(copy);
    addRow(*d, "HeadFoot", {{"HEADERV0", "head"}});
    addRow(*d, "DBSearch", {{"Client Name", "searched"}});
    addRow(*d, "PersDetails", {{"DCLNO", 20001.0}, {"Description", "previous run"}});
    addRow(*d, "DataSetup", {{"UpDateDB", 12.0}});
    d->close();
  }
};

// Export numbers the chosen clients 20001, 20002 and so on in the order of the list. Chosen as 7,
// 3, 12, client 7 becomes 20001 and client 12 becomes 20003.
TEST(ExportClients, NumbersTheClientsInListOrderWhatEverTheirOwnNumbers) {
  struct Case {
    const char* what;
    std::vector<double> chosen;
    std::vector<std::pair<double, std::string>> expected;  // per client table, one row each
  };
  const Case cases[] = {
      {"surname order 7, 3, 12",
       {7, 3, 12},
       {{20001, "seven"}, {20002, "three"}, {20003, "twelve"}}},
      // Renumbering in place would take the first client's rows along with a client that
      // already carries 20001.
      {"a client numbered 20001 chosen second",
       {7, 20001},
       {{20001, "seven"}, {20002, "twenty-thousand-one"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new set of files for each case, so one case's export cannot reach the next.
    ExportFiles files;
    transfer::exportClients(files.data, files.copy, c.chosen);
    for (const schema::Table* t : transfer::clientRowTables()) {
      auto rows = rowsOf(files.copy, t->name);
      // In PolsInvests each client has two rows, and the second row's text ends in " second". The
      // loop checks each pair shares its number and keeps the first row of each, so the same
      // expected list serves every table.
      if (t->name == "PolsInvests") {
        std::vector<std::pair<double, std::string>> firsts;
        for (size_t i = 0; i < rows.size(); i += 2) {
          firsts.push_back(rows[i]);
          EXPECT_EQ(rows[i + 1].first, rows[i].first);
          EXPECT_EQ(rows[i + 1].second, rows[i].second + " second");
        }
        rows = firsts;
      }
      EXPECT_EQ(rows, c.expected) << t->name;
    }
    // There is one DataSetup row per exported client, each at 13. For three chosen clients that is
    // three rows, and the fixture's row at 12 is gone.
    EXPECT_EQ(countRows(files.copy, "DataSetup"), static_cast<int64_t>(c.chosen.size()));
    auto d = db::Database::open(files.copy);
    db::Query q = d->query("SELECT count(*) FROM DataSetup WHERE UpDateDB = 13");
    q.next();
    EXPECT_EQ(q.value(0).toDouble(), static_cast<double>(c.chosen.size()));
    // Tables outside the client tables keep the rows the fixture put in.
    EXPECT_EQ(countRows(files.copy, "HeadFoot"), 1);
    EXPECT_EQ(countRows(files.copy, "DBSearch"), 1);
    // The client database is only read.
    EXPECT_EQ(rowsOf(files.data, "PersDetails").size(), 4u);
    // The fourth source row keeps its number 20001 even in the case where it was exported as
    // 20002.
    EXPECT_EQ(rowsOf(files.data, "PersDetails")[3],
              (std::pair<double, std::string>{20001, "twenty-thousand-one"}));
  }
}

TEST(ExportClients, EveryFieldTravelsAndAPathWithQuotesIsNoSqlText) {
  TempFolder folder;
  // The folder name holds an apostrophe and double quotes. The export must still work when both
  // paths contain them.
  const auto odd = std::filesystem::path(folder.path()) / "O'Brien's \"files\"";
  std::filesystem::create_directory(odd);
  const std::string data = (odd / "Data.Mdb").string();
  const std::string copy = transfer::copyPath(odd.string());
  makeClientDb(data);
  addClient(data, 9, "Evans", "nine");
  transfer::MakeCopyDb(copy);
  // The only client, 9, becomes 20001. Every other field of every client table must arrive
  // unchanged.
  transfer::exportClients(data, copy, {9});

  auto source = db::Database::open(data);
  auto target = db::Database::open(copy);
  for (const schema::Table* t : transfer::clientRowTables()) {
    auto a = source->openTable(t->name);
    auto b = target->openTable(t->name);
    ASSERT_EQ(a->recordCount(), b->recordCount()) << t->name;
    // Both cursors move together. The record counts were asserted equal just before, so b cannot
    // run past its end.
    for (a->moveFirst(), b->moveFirst(); !a->eof(); a->moveNext(), b->moveNext())
      for (const schema::Field& f : t->fields) {
        if (f.name == "DCLNO") {
          EXPECT_EQ(b->field("DCLNO").toDouble(), 20001) << t->name;
          continue;
        }
        EXPECT_EQ(a->field(f.name), b->field(f.name)) << t->name << "." << f.name;
      }
  }
}

TEST(ExportClients, AFailureLeavesTheTransferDatabaseAsItWas) {
  ExportFiles files;
  const Shape before = shapeOf(files.copy);
  // The hook throws when passed 2, which is none of the chosen numbers 7, 3, 12, so it fails part
  // way through the run. The row total and the earlier run's PersDetails row must both be back as
  // they were.
  EXPECT_THROW(transfer::exportClients(files.data, files.copy, {7, 3, 12},
                                       [](int client) {
                                         if (client == 2) throw tv::AppError(3026, "disk full");
                                       }),
               tv::AppError);
  EXPECT_EQ(shapeOf(files.copy).rows, before.rows);
  EXPECT_EQ(rowsOf(files.copy, "PersDetails"),
            (std::vector<std::pair<double, std::string>>{{20001, "previous run"}}));
}

// A transfer database holding three clients, exported from a database of its own.
struct ImportFiles {
  // Declared first so that the three paths below can be built from it.
  TempFolder folder;
  std::string source = folder.file("Other.Mdb");
  std::string copy = transfer::copyPath(folder.path());
  std::string data = folder.file("Data.Mdb");

  ImportFiles() {
    makeClientDb(source);
    addClient(source, 4, "Adams", "first");
    // The source numbers 4, 20002, 1 are exported as 20001, 20002, 20003 in that order.
    addClient(source, 20002, "Brown", "second");
    addClient(source, 1, "Clark", "third");
    transfer::MakeCopyDb(copy);
    transfer::exportClients(source, copy, {4, 20002, 1});
    // A row whose client has no PersDetails row in the file belongs to no client that travels.
    auto d = db::Database::open(copy);
    addRow(*d, "RNAStocks", {{"DCLNO", 20099.0}, {"IncomeSource", "orphan"}});
    d->close();
    makeClientDb(data);
  }
};

// Import numbers start one above the higher of the highest DCLNO in PersDetails and in Data. With
// 50 and 57 that gives 58, with 57 and 20 it gives 58, and with no client it gives 1.
TEST(ImportClients, NumbersAboveTheHighestOfDataAndPersDetails) {
  struct Case {
    const char* what;
    double persDetailsHighest;  // 0: no client
    double dataHighest;
    double first;
  };
  const Case cases[] = {
      {"an empty client database", 0, 0, 1},
      {"the highest number 57 in both tables", 57, 57, 58},
      {"a Data row above every PersDetails row", 50, 57, 58},
      {"a PersDetails row above every Data row", 57, 20, 58},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportFiles files;
    // In the empty case no row is added, so the first number comes from nothing stored.
    if (c.persDetailsHighest > 0) {
      auto d = db::Database::open(files.data);
      addRow(*d, "PersDetails", {{"DCLNO", c.persDetailsHighest}, {"Description", "stored"}});
      addRow(*d, "Data", {{"DCLNO", c.dataHighest}, {"RASurname", "stored"}});
      d->close();
    }
    const transfer::ImportResult result = transfer::importClients(files.data, files.copy);
    // The orphan RNAStocks row for 20099 does not count as a client.
    EXPECT_EQ(result.clients, 3);
    const double f = c.first;
    for (const schema::Table* t : transfer::clientRowTables()) {
      auto rows = rowsOf(files.data, t->name);
      std::vector<std::pair<double, std::string>> imported;
      // Dropping the rows marked "stored" leaves only what was imported. The orphan row is absent
      // from every expected list, so it was not carried across.
      for (const auto& row : rows)
        if (row.second != "stored") imported.push_back(row);
      if (t->name == "PolsInvests") {
        EXPECT_EQ(imported, (std::vector<std::pair<double, std::string>>{{f, "first"},
                                                                         {f, "first second"},
                                                                         {f + 1, "second"},
                                                                         {f + 1, "second second"},
                                                                         {f + 2, "third"},
                                                                         {f + 2, "third second"}}));
      } else {
        EXPECT_EQ(imported, (std::vector<std::pair<double, std::string>>{
                                {f, "first"}, {f + 1, "second"}, {f + 2, "third"}}))
            << t->name;
      }
    }
  }
}

TEST(ImportClients, AFailureImportsNothing) {
  ImportFiles files;
  // A stored client at 57 makes a partial import visible if one happened.
  addClient(files.data, 57, "Stored", "stored");
  const Shape before = shapeOf(files.data);
  // The hook fails when passed 2, part way through. Both the row total and Data's single row must
  // be unchanged.
  EXPECT_THROW(transfer::importClients(files.data, files.copy,
                                       [](int client) {
                                         if (client == 2) throw tv::AppError(3026, "disk full");
                                       }),
               tv::AppError);
  EXPECT_EQ(shapeOf(files.data).rows, before.rows);
  EXPECT_EQ(rowsOf(files.data, "Data"),
            (std::vector<std::pair<double, std::string>>{{57, "stored"}}));
}

// Client numbers that are missing, repeated or not whole numbers above 0 in PersDetails or Data
// would merge two clients into one or drop one: such a file is refused whole, naming it and the
// number, before anything is imported.
TEST(ImportClients, AFileWhoseClientNumbersAreMissingRepeatedOrNotWholeImportsNothing) {
  struct Case {
    const char* what;
    std::vector<const char*> sql;
    const char* shown;  // what the reason says
  };
  // Each case spoils the transfer file with SQL before the import. The last case rebuilds
  // PersDetails' DCLNO as a text column holding numbers written as text.
  const Case cases[] = {
      {"two PersDetails rows under one number",
       {"UPDATE PersDetails SET DCLNO = 20001 WHERE DCLNO = 20002"},
       "two clients under the number 20001 in its table PersDetails"},
      {"a PersDetails row without a number",
       {"UPDATE PersDetails SET DCLNO = NULL WHERE DCLNO = 20002"},
       "without a number in its table PersDetails"},
      {"two Data rows under one number",
       {"UPDATE Data SET DCLNO = 20003 WHERE DCLNO = 20002"},
       "two clients under the number 20003 in its table Data"},
      {"a Data row without a number",
       {"UPDATE Data SET DCLNO = NULL WHERE DCLNO = 20003"},
       "without a number in its table Data"},
      {"a PersDetails number that is text",
       {"UPDATE PersDetails SET DCLNO = 'abc' WHERE DCLNO = 20002"},
       "number 'abc' in its table PersDetails"},
      {"a Data number that is text",
       {"UPDATE Data SET DCLNO = 'abc' WHERE DCLNO = 20002"},
       "number 'abc' in its table Data"},
      {"a number 0",
       {"UPDATE PersDetails SET DCLNO = 0 WHERE DCLNO = 20002"},
       "number 0 in its table PersDetails"},
      {"a negative number",
       {"UPDATE Data SET DCLNO = -3 WHERE DCLNO = 20002"},
       "number -3 in its table Data"},
      {"a fraction",
       {"UPDATE PersDetails SET DCLNO = 20002.5 WHERE DCLNO = 20002"},
       "number 20002.5 in its table PersDetails"},
      // The format's DOUBLE column stores text that spells a number as the number; a file of
      // another layout, its column declared as text, keeps the text, and matching it by number
      // would miss the client's PersDetails row.
      {"numbers held as text in a column declared as text",
       {"ALTER TABLE PersDetails RENAME COLUMN DCLNO TO OldNumber",
        "ALTER TABLE PersDetails ADD COLUMN DCLNO VARCHAR(20)",
        "UPDATE PersDetails SET DCLNO = CAST(CAST(OldNumber AS INTEGER) AS TEXT)"},
       "number '20001' in its table PersDetails"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportFiles files;
    // A client already stored, so that any partial import would change the row total.
    addClient(files.data, 57, "Stored", "stored");
    {
      auto d = db::Database::open(files.copy);
      for (const char* sql : c.sql) d->execute(sql);
      d->close();
    }
    const Shape before = shapeOf(files.data);
    try {
      transfer::importClients(files.data, files.copy);
      ADD_FAILURE() << "imported";
    } catch (const tv::AppError& e) {
      // The reason must name the transfer file's path as well as the table and number that were
      // refused.
      EXPECT_NE(e.description().find(files.copy), std::string::npos) << e.description();
      EXPECT_NE(e.description().find(c.shown), std::string::npos) << e.description();
    }
    EXPECT_EQ(shapeOf(files.data).rows, before.rows);
  }
}

// Two whole client files saved on one installation, exported, and read into another installation
// that holds a client of its own, load there with every value they had, the number apart.
TEST(ImportClients, AClientExportedAndReadBackLoadsWithEveryValue) {
  TempFolder folder;
  const std::string here = folder.file("Here.Mdb");
  const std::string there = folder.file("There.Mdb");
  const std::string defaults = folder.file("Default.Mdb");
  const std::string copy = transfer::copyPath(folder.path());
  makeClientDb(here);
  makeClientDb(there);
  test_support::makeDefaultsDb(defaults);

  // Builds a reset record aimed at the given client database and the shared defaults database.
  // Both the saves and the loads use it.
  auto prepared = [&](const std::string& dataPath) {
    record::ClientRecord rec;
    rec.set("DataDbPath", dataPath);
    rec.set("DefaultDbPath", defaults);
    record::ResetClientVariables(rec);
    return rec;
  };
  std::vector<record::ClientRecord> saved;
  std::vector<double> numbers;
  for (int k = 0; k < 2; ++k) {
    record::ClientRecord rec = prepared(here);
    test_support::fillClientScalars(rec);
    rec.set("CLName", k == 0 ? std::string("Aardvark") : std::string("Zebra"));
    rec.set("PropEstate", 123456.0 + k);
    rec.set("GRLA0", 9.25 + k);
    rec.set("RASurname", std::string("Taxpayer ") + std::to_string(k));
    // The list's flag is set to 1, and the list is sized to the column count of DTHCarsItems with
    // two rows. Column 0 is text; the other columns get 100k + r + col, so k = 1, r = 0, col = 2
    // gives 102.
    rec.set(record::listFlagName("DTHCarsItems"), int16_t{1});
    record::ItemList& cars = rec.list("DTHCarsItems");
    cars.redim(static_cast<int>(record::listColumns("DTHCarsItems").size()), 2);
    for (int r = 0; r < 2; ++r) {
      cars.at(0, r) = "car " + std::to_string(k) + std::to_string(r);
      for (int col = 1; col < cars.columns(); ++col) cars.at(col, r) = 100.0 * k + r + col;
    }
    ASSERT_EQ(clientfile::Save(rec), clientfile::SaveResult::Saved);
    // The number Save gave each client. These numbers, in this order, are what gets exported.
    numbers.push_back(rec.num("DCLNO"));
    saved.push_back(rec);
  }
  {
    // Saved first in the other database, this client takes number 1 there. The imported clients
    // then follow as 2 and 3.
    record::ClientRecord own = prepared(there);
    own.set("Name", std::string("Mr Resident"));
    ASSERT_EQ(clientfile::Save(own), clientfile::SaveResult::Saved);
  }

  transfer::MakeCopyDb(copy);
  transfer::exportClients(here, copy, numbers);
  const std::string onMedium = folder.file("Medium.Mdb");
  // The import reads a copy. The byte comparison after it shows that the import leaves the file it
  // reads unwritten.
  std::filesystem::copy_file(copy, onMedium);
  const std::string mediumBytes = fileBytes(onMedium);
  const transfer::ImportResult result = transfer::importClients(there, onMedium);
  // last is the highest number held before the import: 1 here, where only the resident client was
  // stored.
  ASSERT_EQ(result.last, 1);
  ASSERT_EQ(result.clients, 2);
  EXPECT_EQ(fileBytes(onMedium), mediumBytes);

  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    record::ClientRecord loaded = prepared(there);
    // Client k was imported under 2 + k. A false return is taken as a load without error.
    ASSERT_FALSE(clientfile::LoadClientFile(2 + k, loaded));
    for (const record::MemberInfo& m : record::allMembers()) {
      // Only scalar members kept in Data or PersDetails are compared. DCLNO is skipped because the
      // import changes it.
      if (m.shape != record::Shape::Scalar || (m.table != "Data" && m.table != "PersDetails") ||
          m.name == "DCLNO")
        continue;
      EXPECT_EQ(loaded.get(m.name), saved[k].get(m.name)) << m.name;
    }
    const record::ItemList& a = loaded.list("DTHCarsItems");
    const record::ItemList& b = saved[k].list("DTHCarsItems");
    ASSERT_EQ(a.rows(), b.rows());
    for (int r = 0; r < a.rows(); ++r)
      for (int col = 0; col < a.columns(); ++col) EXPECT_EQ(a.at(col, r), b.at(col, r));
  }
}

TEST(ReadVersion, ReadsTheFirstDataSetupRowOrNothing) {
  TempFolder folder;
  const std::string path = transfer::copyPath(folder.path());
  double version = -1;
  // With no file, no row and no table, readVersion returns false. With rows at 12 and then 13, it
  // takes the first one.
  EXPECT_FALSE(transfer::readVersion(path, version)) << "no file";
  transfer::MakeCopyDb(path);
  EXPECT_FALSE(transfer::readVersion(path, version)) << "no row";
  {
    auto d = db::Database::open(path);
    addRow(*d, "DataSetup", {{"UpDateDB", 12.0}});
    addRow(*d, "DataSetup", {{"UpDateDB", 13.0}});
    d->close();
  }
  ASSERT_TRUE(transfer::readVersion(path, version));
  EXPECT_EQ(version, 12);
  {
    auto d = db::Database::open(path);
    d->execute("DROP TABLE DataSetup");
    d->close();
  }
  EXPECT_FALSE(transfer::readVersion(path, version)) << "no table";
}

}  // namespace
