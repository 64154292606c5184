/*
 * Tests db::Database over SQLite files: how files are created, opened, refused and held
 * exclusively, how tables, fields and indexes keep their definitions, and how statements,
 * transactions and record sets behave. Each fixture derives from dbtest::TempFolder, so every test
 * works in a fresh temporary folder. Failures are checked through errorOf, which returns the
 * number carried by the tv::AppError thrown. Some checks reach past the wrapper: journalMode reads
 * the journal setting through the raw SQLite API, bytesOf compares whole file contents, and a
 * forked child probes the hold with flock.
 */
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>

#include "tests/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// Three fixtures with no members of their own, only grouping the tests by subject; each still gets
// its own folder from TempFolder.
class DatabaseFiles : public dbtest::TempFolder {};
class DatabaseStructure : public dbtest::TempFolder {};
class DatabaseSql : public dbtest::TempFolder {};

// Reads the whole file as bytes, so a test can show that a refused operation left the file
// unchanged.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string journalMode(const std::string& path) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &s, nullptr);
  // sqlite3_column_text returns a pointer to unsigned char, hence the cast to build the string.
  std::string mode =
      sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
  sqlite3_finalize(s);
  sqlite3_close(raw);
  return mode;
}

}  // namespace

TEST_F(DatabaseFiles, CreateMakesOneRollbackJournalFileAndRefusesExistingOrBadPaths) {
  const std::string path = file("Data.Mdb");
  {
    auto d = Database::create(path, ";LANGID=0x0409;CP=1252;COUNTRY=0");
    d->createTable("DataSetup", {field("UpDateDB", FieldType::Double)});
    d->execute("INSERT INTO DataSetup (UpDateDB) VALUES (?)", {Variant(13.0)});
  }
  // After the handle closes, the file is expected in delete journal mode with no -journal or -wal
  // file left beside it.
  EXPECT_EQ(journalMode(path), "delete");
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
  EXPECT_FALSE(std::filesystem::exists(path + "-wal"));

  const std::string before = bytesOf(path);
  // Creating over an existing file gives DatabaseExists, and the bytes before and after show
  // nothing was written.
  EXPECT_EQ(errorOf([&] { Database::create(path); }), tv::err::DatabaseExists);
  EXPECT_EQ(bytesOf(path), before);

  std::string description;
  const std::string inMissingFolder = file("no such folder/Data.Mdb");
  // A path in a missing folder gives some other error whose description names the full path, and
  // the folder is not made.
  const int number = errorOf([&] { Database::create(inMissingFolder); }, &description);
  EXPECT_NE(number, 0);
  EXPECT_NE(number, tv::err::DatabaseExists);
  EXPECT_NE(description.find(inMissingFolder), std::string::npos) << description;
  EXPECT_FALSE(std::filesystem::exists(file("no such folder")));
}

TEST_F(DatabaseFiles, OpeningAMissingFileGives3024AndCreatesNothing) {
  const std::string path = file("Missing.Mdb");
  std::string description;
  // Both a shared and an exclusive open of a missing file fail with FileNotFound and name the
  // path, and the folder stays empty.
  EXPECT_EQ(errorOf([&] { Database::open(path); }, &description), tv::err::FileNotFound);
  EXPECT_NE(description.find(path), std::string::npos);
  EXPECT_EQ(errorOf([&] { Database::open(path, true); }), tv::err::FileNotFound);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(DatabaseFiles, AFileThatIsNotADatabaseIsRefusedAndLeftAsItWas) {
  // A fixed seed makes the 8192 random bytes the same on every run.
  std::mt19937 gen(7);
  std::string noise(8192, '\0');
  for (char& ch : noise) ch = static_cast<char>(gen());
  // Both random bytes and an empty file are tried under the same name.
  for (const std::string& content : {noise, std::string()}) {
    const std::string path = file("Noise.Mdb");
    std::ofstream(path, std::ios::binary) << content;
    std::string description;
    // The error may come from the open or from the first read of table names, since both run
    // inside the lambda.
    EXPECT_EQ(errorOf([&] { Database::open(path)->tableNames(); }, &description),
              tv::err::UnrecognizedFormat);
    EXPECT_NE(description.find(path), std::string::npos) << description;
    EXPECT_EQ(bytesOf(path), content);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // no journal
  }
}

TEST_F(DatabaseFiles, AnExclusiveHoldRefusesOtherOpensUntilClosed) {
  const std::string path = file("Default.Mdb");
  // An empty database is created and closed so there is a file to hold.
  Database::create(path)->close();

  // The second argument true takes the exclusive hold; while it lasts, both a shared and another
  // exclusive open give DatabaseInUse.
  auto holder = Database::open(path, true);
  EXPECT_EQ(errorOf([&] { Database::open(path); }), tv::err::DatabaseInUse);
  EXPECT_EQ(errorOf([&] { Database::open(path, true); }), tv::err::DatabaseInUse);
  // Another process sees the hold at once (a fresh descriptor, as that process would open).
  const pid_t child = fork();
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    // In the child a non-blocking shared flock on a new descriptor must fail with EWOULDBLOCK;
    // exit code 0 carries that result to the parent.
    const bool refused = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // _exit leaves at once without running the exit handlers and destructors the child inherited.
    _exit(refused ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  holder->close();

  auto shared1 = Database::open(path);
  auto shared2 = Database::open(path);  // shared opens live side by side
  // While any shared open lasts, an exclusive one is refused.
  EXPECT_EQ(errorOf([&] { Database::open(path, true); }), tv::err::DatabaseInUse);
  // One handle is released by reset and the other by close, and only after both does the exclusive
  // open succeed.
  shared1.reset();
  shared2->close();
  EXPECT_NO_THROW(Database::open(path, true));
}

TEST_F(DatabaseStructure, TablesAndFieldsKeepTheirDefinitionsAndCompareWithoutCase) {
  auto d = Database::create(file("Data.Mdb"));
  // The counter field carries the auto-increment attribute, and its definition must come back with
  // it.
  db::FieldDef counter = field("Counter", FieldType::Double);
  counter.attributes = db::kAutoIncrement;
  // Names with spaces, defaults on several types, a text size and a memo size are all to come back
  // unchanged through fields().
  const std::vector<db::FieldDef> defs = {
      field("In Use", FieldType::Boolean),
      field("Flag", FieldType::Integer, 0, Variant(int32_t{0})),
      field("Rate", FieldType::Single),
      field("Amount", FieldType::Double, 0, Variant(" ")),  // a blank default on a number
      field("BirthDate", FieldType::DateTime),
      field("Client Name", FieldType::Text, 80, Variant(" ")),
      field("Notes", FieldType::Memo, 2000),
      counter};
  d->createTable("DBSearch", defs);
  d->createTable("CPIDefault", {field("CPI", FieldType::Double)});

  // Table names match regardless of case, while tableNames returns the original spelling in
  // creation order.
  EXPECT_TRUE(d->hasTable("dbsearch"));
  EXPECT_FALSE(d->hasTable("Data"));
  EXPECT_EQ(d->tableNames(), (std::vector<std::string>{"DBSearch", "CPIDefault"}));
  const auto back = d->fields("DBSEARCH");
  ASSERT_EQ(back.size(), defs.size());
  for (size_t i = 0; i < defs.size(); ++i) {
    EXPECT_EQ(back[i].name, defs[i].name);
    EXPECT_EQ(back[i].type, defs[i].type) << defs[i].name;
    EXPECT_EQ(back[i].size, defs[i].size) << defs[i].name;
    EXPECT_EQ(back[i].defaultValue, defs[i].defaultValue) << defs[i].name;
    EXPECT_EQ(back[i].allowZeroLength, defs[i].allowZeroLength) << defs[i].name;
    EXPECT_EQ(back[i].attributes, defs[i].attributes) << defs[i].name;
  }

  // A table named again in another case, a missing table, a field named again in another case and
  // a second auto-increment field each give their own error number.
  EXPECT_EQ(errorOf([&] { d->createTable("dbSearch", {field("X", FieldType::Double)}); }),
            tv::err::TableExists);
  EXPECT_EQ(errorOf([&] { d->fields("Nowhere"); }), tv::err::ObjectNotFound);
  EXPECT_EQ(errorOf([&] { d->openTable("Nowhere"); }), tv::err::ObjectNotFound);
  EXPECT_EQ(errorOf([&] { d->appendField("Nowhere", field("X", FieldType::Double)); }),
            tv::err::ObjectNotFound);
  EXPECT_EQ(errorOf([&] { d->appendField("DBSearch", field("client name", FieldType::Text, 10)); }),
            tv::err::FieldExists);
  db::FieldDef second = field("Second", FieldType::Double);
  second.attributes = db::kAutoIncrement;
  EXPECT_EQ(errorOf([&] { d->appendField("DBSearch", second); }), tv::err::AutoIncrementTwice);

  // A new row takes the defaults: the blank on a number field reads as 0.
  auto rs = d->openTable("DBSearch");
  rs->addNew();
  rs->update();
  rs->moveFirst();
  // Flag, an Integer field, reads back as a 16-bit value, Rate with no default as null, and
  // Counter starts at 1.0.
  EXPECT_EQ(rs->field("flag"), Variant(int16_t{0}));
  EXPECT_EQ(rs->field("Amount"), Variant(0.0));
  EXPECT_EQ(rs->field("CLIENT NAME"), Variant(" "));
  EXPECT_EQ(rs->field("Rate"), Variant::null());
  EXPECT_EQ(rs->field("Counter"), Variant(1.0));
}

TEST_F(DatabaseStructure, AFieldAddedToATableWithRowsIsNullThereAndItsDefaultServesLaterRows) {
  const std::string path = file("Data.Mdb");
  auto d = Database::create(path);
  dbtest::makeIncomeList(*d, "RNAMonIncReq");
  d->createTable("CPIDefault", {field("CPI", FieldType::Double)});
  // Rows for clients 2, 1 and 2 go in before the new fields exist.
  for (double client : {2.0, 1.0, 2.0})
    d->execute("INSERT INTO RNAMonIncReq (DCLNO, IncomeSource) VALUES (?, ?)",
               {Variant(client), Variant("old " + std::to_string(int(client)))});

  // Added now: Extra with default 0, Note with default n/a, Plain with none.
  d->appendField("RNAMonIncReq", field("Extra", FieldType::Double, 0, Variant(int32_t{0})));
  d->appendField("RNAMonIncReq", field("Note", FieldType::Text, 20, Variant("n/a")));
  d->appendField("RNAMonIncReq", field("Plain", FieldType::Double));  // no default

  // One row by SQL and one by record set, both after the fields were added, so both are expected
  // to take the defaults.
  d->execute("INSERT INTO RNAMonIncReq (DCLNO, IncomeSource) VALUES (?, ?)",
             {Variant(1.0), Variant("sql")});
  auto rs = d->openTable("RNAMonIncReq");
  rs->addNew();
  rs->setField("DCLNO", Variant(1.0));
  rs->setField("IncomeSource", Variant("record set"));
  rs->update();

  // Stored order, the old rows first, and the new columns last.
  auto q = d->query("SELECT IncomeSource, Extra, Note, Plain FROM RNAMonIncReq ORDER BY rowid");
  struct Row {
    const char* source;
    Variant extra, note;
  };
  // The three old rows read null in the new columns, only the two later ones pick up the defaults,
  // and Plain is null in all five.
  const Row expected[] = {{"old 2", Variant::null(), Variant::null()},
                          {"old 1", Variant::null(), Variant::null()},
                          {"old 2", Variant::null(), Variant::null()},
                          {"sql", Variant(0.0), Variant("n/a")},
                          {"record set", Variant(0.0), Variant("n/a")}};
  for (const Row& row : expected) {
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("IncomeSource"), Variant(row.source));
    EXPECT_EQ(q.value("Extra"), row.extra) << row.source;
    EXPECT_EQ(q.value("Note"), row.note) << row.source;
    EXPECT_EQ(q.value("Plain"), Variant::null()) << row.source;
  }
  EXPECT_FALSE(q.next());

  const auto defs = d->fields("RNAMonIncReq");
  // Eleven fields in all, the three added sitting last, and the list's one index kept.
  ASSERT_EQ(defs.size(), 11u);
  EXPECT_EQ(defs[8].name, "Extra");
  EXPECT_EQ(defs[9].name, "Note");
  EXPECT_EQ(defs[9].size, 20);
  EXPECT_EQ(d->indexes("RNAMonIncReq").size(), 1u);
  EXPECT_EQ(d->tableNames(), (std::vector<std::string>{"RNAMonIncReq", "CPIDefault"}));
  // Note was declared 20 long, so 21 characters give FieldTooSmall.
  EXPECT_EQ(errorOf([&] {
              d->execute("INSERT INTO RNAMonIncReq (Note) VALUES (?)",
                         {Variant(std::string(21, 'x'))});
            }),
            tv::err::FieldTooSmall);

  // The rows of client 1 still come back in the order they were added.
  rs->setIndex("DCLNOIndex");
  rs->seek("=", Variant(1.0));
  std::vector<std::string> sources;
  for (; !rs->eof() && rs->field("DCLNO") == Variant(1.0); rs->moveNext())
    sources.push_back(rs->field("IncomeSource").toText());
  EXPECT_EQ(sources, (std::vector<std::string>{"old 1", "sql", "record set"}));
}

TEST_F(DatabaseStructure, IndexesArePerTableAndReportTheirErrors) {
  auto d = Database::create(file("Data.Mdb"));
  dbtest::makeIncomeList(*d, "DTHMonIncReq");
  dbtest::makeIncomeList(*d, "DISAMonIncReq");  // the same index name on a second table
  // A second index, on two fields; the last flag of the braces shows up as unique in the check
  // below.
  d->createIndex("DTHMonIncReq", {"Two", {"DCLNO", "IncomeSource"}, false, true});

  // The lower-case table name still finds the table, and its indexes come back in creation order.
  const auto idx = d->indexes("dthmonincreq");
  ASSERT_EQ(idx.size(), 2u);
  EXPECT_EQ(idx[0].name, "DCLNOIndex");
  EXPECT_EQ(idx[0].fields, std::vector<std::string>{"DCLNO"});
  EXPECT_FALSE(idx[0].unique);
  EXPECT_EQ(idx[1].fields, (std::vector<std::string>{"DCLNO", "IncomeSource"}));
  EXPECT_TRUE(idx[1].unique);

  // A duplicate index name in another case, a missing field and a missing index each give their
  // own error number.
  EXPECT_EQ(errorOf([&] {
              d->createIndex("DTHMonIncReq", {"dclnoindex", {"DCLNO"}, false, false});
            }),
            tv::err::IndexExists);
  EXPECT_EQ(errorOf([&] {
              d->createIndex("DTHMonIncReq", {"Bad", {"NoSuchField"}, false, false});
            }),
            tv::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { d->deleteIndex("DTHMonIncReq", "NoSuchIndex"); }), tv::err::ItemNotFound);

  // Deleting and building again, as every build does.
  d->deleteIndex("DTHMonIncReq", "DCLNOIndex");
  // Deleting the same index again fails, while the same-named index on DISAMonIncReq is untouched.
  EXPECT_EQ(errorOf([&] { d->deleteIndex("DTHMonIncReq", "DCLNOIndex"); }), tv::err::ItemNotFound);
  EXPECT_EQ(d->indexes("DISAMonIncReq").size(), 1u);
  d->createIndex("DTHMonIncReq", {"DCLNOIndex", {"DCLNO"}, false, false});
  EXPECT_EQ(d->indexes("DTHMonIncReq").size(), 2u);
}

TEST_F(DatabaseSql, StatementsBindEveryValueAndTypeWhatTheyRead) {
  auto d = Database::create(file("Data.Mdb"));
  d->createTable("Client Data",
                 {field("DCLNO", FieldType::Double), field("Name", FieldType::Text, 30),
                  field("Age", FieldType::Integer), field("Born", FieldType::DateTime)});
  // The name holds quotes and a second statement; bound as a parameter, its first 30 characters
  // (the field size) are stored as text and the table survives.
  const std::string hostile = "O'Brien\"); DROP TABLE \"Client Data\"; --";
  d->execute(
      "INSERT INTO \"Client Data\" (DCLNO, Name, Age, Born) VALUES (?, ?, ?, ?)",
      {Variant(1.0), Variant(hostile.substr(0, 30)), Variant(int16_t{40}), Variant::date(-36522)});
  d->execute("INSERT INTO \"Client Data\" (DCLNO, Name) VALUES (?, ?)",
             {Variant(2.0), Variant("b")});
  // execute returns the count of changed rows; both rows match DCLNO >= 1.
  EXPECT_EQ(d->execute("UPDATE \"Client Data\" SET Age = ? WHERE DCLNO >= ?",
                       {Variant(int16_t{7}), Variant(1.0)}),
            2);

  // count(*) OVER () counts the one matching row, so n is expected to be 1, read back as a 32-bit
  // integer.
  auto q =
      d->query("SELECT Name, Age, Born, count(*) OVER () AS n FROM \"Client Data\" WHERE DCLNO = ?",
               {Variant(1.0)});
  ASSERT_TRUE(q.next());
  // Columns are read by name in any case or by position; Age comes back as a 16-bit integer and
  // Born as a date.
  EXPECT_EQ(q.value("name"), Variant(hostile.substr(0, 30)));
  EXPECT_EQ(q.value(1), Variant(int16_t{7}));
  EXPECT_EQ(q.value("Born"), Variant::date(-36522));
  EXPECT_EQ(q.value("n"), Variant(int32_t{1}));
  EXPECT_EQ(errorOf([&] { q.value("Nothing"); }), tv::err::ItemNotFound);
  EXPECT_FALSE(q.next());
  // After the last row, reading a value gives NoCurrentRecord.
  EXPECT_EQ(errorOf([&] { q.value(0); }), tv::err::NoCurrentRecord);

  EXPECT_TRUE(d->hasTable("Client Data"));
  // Two statements in one execute call are refused, and the row count of 2 below shows the DELETE
  // did not run either.
  EXPECT_NE(errorOf([&] { d->execute("DELETE FROM \"Client Data\"; DROP TABLE \"Client Data\""); }),
            0);
  EXPECT_EQ(d->openTable("Client Data")->recordCount(), 2);
  // A statement on a table that does not exist is expected to fail with 3078.
  EXPECT_EQ(errorOf([&] { d->execute("DELETE FROM Nowhere"); }), 3078);
  EXPECT_EQ(d->execute("DELETE FROM \"Client Data\" WHERE DCLNO = ?", {Variant(2.0)}), 1);
}

TEST_F(DatabaseSql, ARollbackUndoesRecordSetWorkAndACommitKeepsIt) {
  auto d = Database::create(file("Data.Mdb"));
  dbtest::makeIncomeList(*d, "DTHMonIncReq");
  auto rs = d->openTable("DTHMonIncReq");
  auto add = [&](double client) {
    rs->addNew();
    rs->setField("DCLNO", Variant(client));
    rs->update();
  };
  add(1);

  // Inside the transaction two rows are added, the first is edited and client 1 is deleted by SQL,
  // leaving the record set 2 rows.
  d->beginTrans();
  EXPECT_TRUE(d->inTransaction());
  add(2);
  add(3);
  rs->moveFirst();
  rs->edit();
  rs->setField("Amount", Variant(99.0));
  rs->update();
  d->execute("DELETE FROM DTHMonIncReq WHERE DCLNO = ?", {Variant(1.0)});
  EXPECT_EQ(rs->recordCount(), 2);
  // After the rollback only the first row is left, its Amount back to 0.
  d->rollback();
  EXPECT_FALSE(d->inTransaction());

  EXPECT_EQ(rs->recordCount(), 1);
  rs->moveFirst();
  EXPECT_EQ(rs->field("DCLNO"), Variant(1.0));
  EXPECT_EQ(rs->field("Amount"), Variant(0.0));

  d->beginTrans();
  add(4);
  d->commitTrans();
  EXPECT_EQ(rs->recordCount(), 2);
  // Committing or rolling back with no transaction open is an error.
  EXPECT_NE(errorOf([&] { d->commitTrans(); }), 0);
  EXPECT_NE(errorOf([&] { d->rollback(); }), 0);

  // What was committed is in the file.
  d->close();
  // Closing the database leaves its record set unusable, with ObjectNotSet.
  EXPECT_EQ(errorOf([&] { rs->moveFirst(); }), tv::err::ObjectNotSet);
  auto again = Database::open(file("Data.Mdb"));
  EXPECT_EQ(again->openTable("DTHMonIncReq")->recordCount(), 2);
}

TEST_F(DatabaseSql, TwoConnectionsToOneFileSeeEachOthersRowsAndNeverWaitLong) {
  // The other writer below holds its transaction for as long as the wait lasts, so a short wait
  // ends the same way as the program's own.
  struct ShortBusyWait {
    // setBusyTimeoutMs returns the previous wait, which the destructor puts back when the test
    // ends.
    int before = db::setBusyTimeoutMs(100);
    ~ShortBusyWait() { db::setBusyTimeoutMs(before); }
  } shortWait;
  const std::string path = file("Data.Mdb");
  auto a = Database::create(path);
  dbtest::makeIncomeList(*a, "DTHMonIncReq");
  auto b = Database::open(path);
  auto rs = a->openTable("DTHMonIncReq");
  // A row inserted through connection b is found at once by seeking on a's record set.
  b->execute("INSERT INTO DTHMonIncReq (DCLNO) VALUES (?)", {Variant(5.0)});
  rs->setIndex("DCLNOIndex");
  rs->seek("=", Variant(5.0));
  EXPECT_FALSE(rs->noMatch());

  // A write held open by one connection makes the other's write fail soon, not hang.
  a->beginTrans();
  a->execute("DELETE FROM DTHMonIncReq");
  EXPECT_NE(
      errorOf([&] { b->execute("INSERT INTO DTHMonIncReq (DCLNO) VALUES (?)", {Variant(6.0)}); }),
      0);
  a->commitTrans();
  // After the commit b's insert succeeds, and a's record set counts one row: the 6 just added,
  // since the delete removed the 5.
  EXPECT_EQ(b->execute("INSERT INTO DTHMonIncReq (DCLNO) VALUES (?)", {Variant(6.0)}), 1);
  EXPECT_EQ(rs->recordCount(), 1);
}

// A closed file may be replaced behind the program's back (a restore, a copy from removable
// media, another program); the next open must see the file as it is now.
TEST_F(DatabaseFiles, ReopeningAFileReplacedSinceItWasClosedSeesTheNewFile) {
  // Each call makes a new file whose one table holds one row with the given value, closing it
  // before returning.
  auto makeWith = [&](const std::string& path, double value) {
    auto d = db::Database::create(path);
    d->createTable("T", {field("V", db::FieldType::Double)});
    d->execute("INSERT INTO T (V) VALUES (?)", {value});
    d->close();
  };
  const std::string path = file("Data.Mdb");
  const std::string other = file("Other.Mdb");
  makeWith(path, 1);
  makeWith(other, 2);
  // Each call opens the file afresh, reads the one value and closes the handle on return.
  auto readV = [&] {
    auto d = db::Database::open(path);
    auto q = d->query("SELECT V FROM T");
    EXPECT_TRUE(q.next());
    const double v = q.value(0).toDouble();
    return v;
  };
  EXPECT_EQ(readV(), 1);

  std::filesystem::copy_file(other, path, std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(readV(), 2) << "overwritten in place";

  makeWith(file("Third.Mdb"), 3);
  std::filesystem::rename(file("Third.Mdb"), path);
  EXPECT_EQ(readV(), 3) << "replaced by rename";

  {
    // Truncated and filled with 4096 x bytes, the file must then be refused as an unrecognized
    // format.
    std::ofstream noise(path, std::ios::binary | std::ios::trunc);
    noise << std::string(4096, 'x');
  }
  EXPECT_EQ(errorOf([&] { db::Database::open(path); }), tv::err::UnrecognizedFormat);
}

TEST_F(DatabaseFiles, AFileClosedAMomentAgoCanBeHeldExclusively) {
  const std::string path = file("Data.Mdb");
  // The file is created, closed, opened and closed again just before the exclusive open, so a file
  // released a moment ago must be holdable at once.
  db::Database::create(path)->close();
  db::Database::open(path)->close();
  auto held = db::Database::open(path, true);
  EXPECT_EQ(errorOf([&] { db::Database::open(path); }), tv::err::DatabaseInUse);
  held->close();
  // Once the hold is released a shared open works again.
  EXPECT_EQ(errorOf([&] { db::Database::open(path)->close(); }), 0);
}
