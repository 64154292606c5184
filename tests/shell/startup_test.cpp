// The start-up sequence in a fresh program folder: the single-copy check, the caption, the
// client database's creation and upgrade, the defaults repairs and the fatal stops.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include <sys/file.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>

#include "core/record/ClientRecord.h"
#include "core/schema/MakeDb.h"
#include "core/settings/Settings.h"
#include "core/value/AppError.h"
#include "platform/services/ScriptedServices.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/StartupFiles.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestDatabases.h"

namespace {

using shell::StartupResult;
using shell_test::addRow;
using shell_test::column;
using shell_test::editFirst;
using shell_test::firstField;
using shell_test::ProgramFolder;
using shell_test::readFile;
using shell_test::writeFile;
using tv::Variant;
using Outcome = StartupResult::Outcome;

// One program run: a main window and its start-up over a program folder.
struct ProgramRun {
  // Members are built in declaration order, so the window exists before the start-up and outlives
  // it.
  explicit ProgramRun(const ProgramFolder& folder) : startup(folder.dir()) {}
  // Each call runs the whole start-up against this run's window and hands back its result.
  StartupResult start() { return startup.run(window); }
  shell::MDIForm1 window;
  shell::Startup startup;
};

// The scripted services record the messages the start shows and its wait-cursor depth, which the
// tests inspect.
class StartupTest : public ::testing::Test {
 protected:
  svc::ScopedScriptedServices services;
  // This reference is declared after services, so it binds to a member that has already been
  // constructed.
  svc::ScriptedServices& scripted = services.scripted;
};

// A client database of an older version with rows the upgrade converts.
void makeClientDatabase(const std::string& path, const Variant& version) {
  // The schema is built, then its workspace is closed before the file is opened again through
  // db::Database.
  ASSERT_TRUE(schema::MakeNewDb(path).ok());
  schema::CloseMdbWorkspace();
  auto database = db::Database::open(path);
  // An empty version leaves DataSetup without a row.
  if (!version.isEmpty()) addRow(*database, "DataSetup", {{"UpDateDB", version}});
  addRow(*database, "HeadFoot", {{"HEADERV0", "Fixture Brokers"}, {"footv0", "Kept footer"}});
  // Clients 1 and 2 both invest 1200 with InitPercRequire 10, one annually and one monthly, so an
  // upgrade that converts only annual rows can be told apart. Client 3 and the RNAMonIncReq row
  // hold the empty values an upgrade is expected to fill.
  addRow(*database, "Data",
         {{"DCLNO", 1.0},
          {"InvestAmount", 1200.0},
          {"InitPercRequire", 10.0},
          {"AnnMonIncShare", "annually"}});
  addRow(*database, "Data",
         {{"DCLNO", 2.0},
          {"InvestAmount", 1200.0},
          {"InitPercRequire", 10.0},
          {"AnnMonIncShare", "monthly"}});
  addRow(*database, "Data",
         {{"DCLNO", 3.0},
          {"InvestAmount", Variant::null()},
          {"InitPercRequire", 7.0},
          {"AnnMonIncShare", "monthly"}});
  addRow(*database, "RNAMonIncReq", {{"DCLNO", 1.0}, {"Escalation", Variant::null()}});
  database->close();
}

// After a ready start in an empty folder, DataPath.txt names the new Data.Mdb and the client
// database stands at version 13. Its header and footer lines equal the print database's, the
// record holds the three database paths and the product defaults, and the window sits idle with no
// child windows.
TEST_F(StartupTest, FreshFolderCreatesTheClientDatabaseAndWaitsIdle) {
  ProgramFolder folder;
  ProgramRun run(folder);
  ASSERT_EQ(run.start().outcome, Outcome::Ready) << scripted.lastMessage().text;

  const std::string dataDb = folder.file("Data.Mdb");
  EXPECT_EQ(readFile(folder.file("DataPath.txt")), "\"" + dataDb + "\"\r\n");

  auto client = db::Database::open(dataDb);
  // 13 is the version a new client database ends at; the upgrade tests below expect the same
  // number.
  EXPECT_EQ(column(*client, "DataSetup", "UpDateDB"), std::vector<Variant>{Variant(13.0)});
  auto print = db::Database::open(folder.file("Print.mdb"));
  ASSERT_EQ(column(*client, "HeadFoot", "footv0").size(), 1u);
  // The client database must hold exactly one HeadFoot row, and each of its eight header and
  // footer fields must equal the print database's.
  for (const char* field :
       {"HEADERV0", "HEADERV1", "HEADERV2", "HEADERV3", "footv0", "footv1", "footv2", "footv3"})
    EXPECT_EQ(firstField(*client, "HeadFoot", field), firstField(*print, "HeadFoot", field))
        << field;

  record::ClientRecord& rec = record::currentRecord();
  EXPECT_EQ(rec.text("DataDbPath"), dataDb);
  EXPECT_EQ(rec.text("DefaultDbPath"), folder.file("Default.Mdb"));
  EXPECT_EQ(rec.text("PrintDbPath"), folder.file("Print.mdb"));
  // A database made by this start reads as version 1 before the upgrade lifts it to 13.
  EXPECT_EQ(rec.get("DataDbVersion").toDouble(), 1);  // as read before the upgrade
  // The product defaults of the supplied file, the four a reset keeps among them.
  EXPECT_EQ(rec.num("ESPremCom"), 5);
  EXPECT_EQ(rec.num("LumpSumPort"), 33.333);
  EXPECT_EQ(rec.num("UTAComPortVal"), 0.5);
  EXPECT_EQ(rec.num("EstateDutyRebate"), 3500000);
  EXPECT_EQ(rec.text("TYPEINVEST"), "E");  // the reset ran

  // Idle means no child window is open, status panel 2 is hidden, and the caption starts with the
  // product name and ends with the version text.
  EXPECT_TRUE(run.window.mdiArea()->subWindowList().isEmpty());
  EXPECT_FALSE(run.window.statusPanel(2)->isVisibleTo(&run.window));
  EXPECT_TRUE(run.window.windowTitle().endsWith("Version : 3.05.012"))
      << run.window.windowTitle().toStdString();
  EXPECT_TRUE(run.window.windowTitle().startsWith("Torvane Financial Planner"));
  EXPECT_TRUE(run.window.startupFinished());
  // A clean start shows no message and takes down every wait cursor it raised, leaving the depth
  // at 0.
  EXPECT_TRUE(scripted.messages.empty());
  EXPECT_EQ(scripted.waitCursorDepth, 0);
}

// Traced through the cases: with no DataSetup row or with version 1, the zero or null values
// become 2.5, 25 and 30000000 and the row is set to 2. With version 5 or a null version, the
// values are left as they are, even -1 and 0.
TEST_F(StartupTest, RepairsTheDefaultsDatabase) {
  struct Case {
    std::vector<Variant> setupVersions;  // rows of DataSetup before the start
    Variant minInc, rate2, bracket;
    std::vector<Variant> setupAfter;
    double minIncAfter, rate2After, bracketAfter;
  };
  const Variant null = Variant::null();
  const Case cases[] = {
      {{}, 0.0, 0.0, 0.0, {Variant(2.0)}, 2.5, 25, 30000000},
      {{Variant(1.0)}, null, null, null, {Variant(2.0)}, 2.5, 25, 30000000},
      {{Variant(5.0)}, -1.0, 30.0, 0.0, {Variant(5.0)}, -1, 30, 0},
      {{null}, 3.0, 20.0, 100.0, {null}, 3, 20, 100},
  };
  for (const Case& c : cases) {
    ProgramFolder folder;
    {
      auto defaults = db::Database::open(folder.file("Default.Mdb"));
      shell_test::deleteAllRows(*defaults, "DataSetup");
      for (const Variant& v : c.setupVersions)
        addRow(*defaults, "DataSetup", {{"UpDateDEFAULT", v}});
      editFirst(*defaults, "LivAnn", {{"MinIncAllowed", c.minInc}});
      editFirst(*defaults, "EstateDutyEst", {{"RateofTax2", c.rate2}, {"SndBracket", c.bracket}});
    }
    ProgramRun run(folder);
    ASSERT_EQ(run.start().outcome, Outcome::Ready) << scripted.lastMessage().text;
    auto defaults = db::Database::open(folder.file("Default.Mdb"));
    EXPECT_EQ(column(*defaults, "DataSetup", "UpDateDEFAULT"), c.setupAfter);
    EXPECT_EQ(firstField(*defaults, "LivAnn", "MinIncAllowed").toDouble(), c.minIncAfter);
    EXPECT_EQ(firstField(*defaults, "EstateDutyEst", "RateofTax2").toDouble(), c.rate2After);
    EXPECT_EQ(firstField(*defaults, "EstateDutyEst", "SndBracket").toDouble(), c.bracketAfter);
  }
}

// At version 3, client 1 (annual) has its InitPercRequire of 10 percent of 1200 turned into 120,
// while client 2 (monthly) stays at 10. Version 4 is still upgraded but converts nothing, and
// version 13 is not upgraded at all.
TEST_F(StartupTest, UpgradesAnOlderClientDatabase) {
  struct Case {
    double version;
    double annualAfter, monthlyAfter;  // InitPercRequire of clients 1 and 2
    bool upgraded;
  };
  // Up to version 3 InitPercRequire was a percentage of the amount invested; later an amount.
  const Case cases[] = {{3, 120, 10, true}, {4, 10, 10, true}, {13, 10, 10, false}};
  for (const Case& c : cases) {
    ProgramFolder folder;
    makeClientDatabase(folder.file("Data.Mdb"), c.version);
    ProgramRun run(folder);
    ASSERT_EQ(run.start().outcome, Outcome::Ready) << scripted.lastMessage().text;

    auto client = db::Database::open(folder.file("Data.Mdb"));
    // Upgraded databases end at 13; a current one keeps its own version.
    EXPECT_EQ(firstField(*client, "DataSetup", "UpDateDB").toDouble(), c.upgraded ? 13 : c.version);
    const std::vector<Variant> init = column(*client, "Data", "InitPercRequire");
    ASSERT_EQ(init.size(), 3u);
    EXPECT_EQ(init[0].toDouble(), c.annualAfter) << c.version;
    EXPECT_EQ(init[1].toDouble(), c.monthlyAfter) << c.version;
    // Only an upgrade fills the empty values: InvestAmount and InitPercRequire become 0,
    // AnnMonIncShare becomes "annually" and Escalation becomes 0. At version 13 the null
    // Escalation stays null.
    if (c.upgraded) {
      // Rows older versions left empty get their starting values.
      EXPECT_EQ(column(*client, "Data", "InvestAmount")[2], Variant(0.0));
      EXPECT_EQ(init[2].toDouble(), 0);
      EXPECT_EQ(column(*client, "Data", "AnnMonIncShare")[2], Variant("annually"));
      EXPECT_EQ(column(*client, "RNAMonIncReq", "Escalation")[0], Variant(0.0));
      // The client database's header lines reach the print database.
      auto print = db::Database::open(folder.file("Print.mdb"));
      EXPECT_EQ(firstField(*print, "HeadFoot", "HEADERV0"), Variant("Fixture Brokers"));
    } else {
      EXPECT_TRUE(column(*client, "RNAMonIncReq", "Escalation")[0].isNull());
    }
    // Either way HeadFoot keeps exactly one row, so an upgrade never adds a second one.
    EXPECT_EQ(column(*client, "HeadFoot", "footv0").size(), 1u);
    // The record holds the version found before any upgrade ran.
    EXPECT_EQ(record::currentRecord().get("DataDbVersion").toDouble(), c.version);
  }
}

// A failure while the header lines go to the print database must not leave the client database
// marked as upgraded: the next start upgrades it again, converting each row once.
TEST_F(StartupTest, FailedUpgradeLeavesTheVersionForTheNextStart) {
  ProgramFolder folder;
  makeClientDatabase(folder.file("Data.Mdb"), 3.0);
  const std::string print = folder.file("Print.mdb");
  const std::string kept = folder.file("Print.kept");
  // A copy of the intact print database is kept so it can be put back for the second start.
  std::filesystem::copy_file(print, kept);
  {
    auto printDb = db::Database::open(print);
    // Without HeadFoot in the print database, copying the header lines fails partway through the
    // upgrade.
    printDb->execute("DROP TABLE HeadFoot");
  }
  {
    ProgramRun run(folder);
    // The failure ends the start with exactly one message.
    EXPECT_EQ(run.start().outcome, Outcome::Failed);
    EXPECT_EQ(scripted.messages.size(), 1u);
  }
  {
    auto client = db::Database::open(folder.file("Data.Mdb"));
    // The version stays at 3 and client 1 keeps 10, so the row conversion was not kept either.
    EXPECT_EQ(firstField(*client, "DataSetup", "UpDateDB").toDouble(), 3);
    EXPECT_EQ(column(*client, "Data", "InitPercRequire")[0].toDouble(), 10);
  }

  // With the print database restored, the next start must upgrade again.
  std::filesystem::copy_file(kept, print, std::filesystem::copy_options::overwrite_existing);
  ProgramRun run(folder);
  ASSERT_EQ(run.start().outcome, Outcome::Ready) << scripted.lastMessage().text;
  auto client = db::Database::open(folder.file("Data.Mdb"));
  EXPECT_EQ(firstField(*client, "DataSetup", "UpDateDB").toDouble(), 13);
  // 120 shows a single conversion; converting twice would give 120 percent of 1200, which is 1440.
  EXPECT_EQ(column(*client, "Data", "InitPercRequire")[0].toDouble(), 120);
  auto printDb = db::Database::open(print);
  EXPECT_EQ(firstField(*printDb, "HeadFoot", "HEADERV0"), Variant("Fixture Brokers"));
}

TEST_F(StartupTest, FailuresOfTheUpdateCheckAndSelfTestArePassedOver) {
  ProgramFolder folder;
  ProgramRun run(folder);
  bool selfTestRan = false;
  // Both hooks are replaced with throwing functions; the start must still end ready, run the
  // self-test, show no message and take down its wait cursor.
  run.startup.updateCheck = [] { throw tv::AppError(35761, "The request timed out"); };
  run.startup.regionalSettingsTest = [&selfTestRan] {
    selfTestRan = true;
    throw std::runtime_error("self-test failed");
  };
  ASSERT_EQ(run.start().outcome, Outcome::Ready) << scripted.lastMessage().text;
  EXPECT_TRUE(selfTestRan);
  EXPECT_TRUE(run.window.startupFinished());
  EXPECT_TRUE(scripted.messages.empty());
  EXPECT_EQ(scripted.waitCursorDepth, 0);
}

TEST_F(StartupTest, DataSetupWithoutItsRowIsUpgradedAsVersionOne) {
  // A creation cut short after the schema was built.
  ProgramFolder folder;
  {
    ASSERT_TRUE(schema::MakeNewDb(folder.file("Data.Mdb")).ok());
    schema::CloseMdbWorkspace();
  }
  ProgramRun run(folder);
  ASSERT_EQ(run.start().outcome, Outcome::Ready) << scripted.lastMessage().text;
  auto client = db::Database::open(folder.file("Data.Mdb"));
  // The missing row is written at 13, and the footer gets the text a new database starts with.
  EXPECT_EQ(column(*client, "DataSetup", "UpDateDB"), std::vector<Variant>{Variant(13.0)});
  EXPECT_EQ(column(*client, "HeadFoot", "footv1"),
            std::vector<Variant>{Variant("information supplied by the undersigned client.")});
  // With no row to read, the version before the upgrade counts as 1.
  EXPECT_EQ(record::currentRecord().get("DataDbVersion").toDouble(), 1);
}

// DataPath.txt names a file in another folder that does not exist yet. The start creates it there,
// leaves DataPath.txt unchanged and makes no Data.Mdb in the program folder.
TEST_F(StartupTest, DataPathNamingANewFileCreatesItThere) {
  ProgramFolder folder;
  ProgramFolder elsewhere;
  const std::string chosen = elsewhere.file("Clients.Mdb");
  const std::string content = "\"" + chosen + "\"\r\n";
  writeFile(folder.file("DataPath.txt"), content);
  ProgramRun run(folder);
  ASSERT_EQ(run.start().outcome, Outcome::Ready) << scripted.lastMessage().text;
  EXPECT_EQ(readFile(folder.file("DataPath.txt")), content);
  EXPECT_TRUE(std::filesystem::exists(chosen));
  EXPECT_FALSE(std::filesystem::exists(folder.file("Data.Mdb")));
}

TEST_F(StartupTest, SecondCopyInTheSameFolderIsRefused) {
  ProgramFolder folder;
  auto first = std::make_unique<ProgramRun>(folder);
  // The first copy must be ready, and so holding the folder, before the second one starts.
  ASSERT_EQ(first->start().outcome, Outcome::Ready);

  // A refused copy touches nothing in the folder: it would write a missing "DataPath.txt".
  std::filesystem::remove(folder.file("DataPath.txt"));
  {
    ProgramRun second(folder);
    // begin is called on the second copy before its start, and the refusal must still leave the
    // folder untouched.
    second.startup.begin();
    EXPECT_EQ(second.start().outcome, Outcome::SecondCopy);
    EXPECT_FALSE(std::filesystem::exists(folder.file("DataPath.txt")));
    ASSERT_EQ(scripted.messages.size(), 1u);
    const svc::ShownMessage& shown = scripted.messages[0];
    // The refusal's title, text and style are all checked exactly, CR LF line breaks included.
    EXPECT_EQ(shown.title, "Torvane Currently Loaded!!!!!");
    EXPECT_EQ(shown.style, 16);
    EXPECT_EQ(shown.text,
              "Torvane is already running(open) on this computer!\r\n"
              "The First Instance of the program is probably minimised.  Check your Taskbar.\r\n"
              "Having the program open twice will cause errors in the working of the program.  "
              "\r\nThis second instance will now be closed down!");
    // The refused window is never shown and its start-up never finishes.
    EXPECT_FALSE(second.window.isVisible());
    EXPECT_FALSE(second.window.startupFinished());
  }
  // The first copy is untouched and still holds the folder.
  EXPECT_TRUE(first->window.startupFinished());
  EXPECT_TRUE(first->window.isVisible());
  // A further copy is refused for as long as the first one lives.
  EXPECT_EQ(ProgramRun(folder).start().outcome, Outcome::SecondCopy);

  // Once it has ended, the folder can be started again.
  first.reset();
  EXPECT_EQ(ProgramRun(folder).start().outcome, Outcome::Ready);
}

// A copy that crashed holding the folder must not lock the adviser out of the program.
TEST_F(StartupTest, ALockLeftByACopyThatDiedDoesNotBlockTheNextStart) {
  ProgramFolder folder;
  // The child claims the folder and then kills itself with SIGKILL, so none of its own clean-up
  // code runs. If the claim fails it exits with 2 instead, and the WIFSIGNALED check tells the two
  // apart.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    shell::Startup dying(folder.dir());
    if (!dying.claimSingleCopy()) _exit(2);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not take the lock";
  EXPECT_EQ(ProgramRun(folder).start().outcome, Outcome::Ready);
}

// Each folder has its own single-copy check, so both start ready and neither shows a message.
TEST_F(StartupTest, CopiesInDifferentFoldersRunSideBySide) {
  ProgramFolder a;
  ProgramFolder b;
  ProgramRun first(a);
  ProgramRun second(b);
  EXPECT_EQ(first.start().outcome, Outcome::Ready);
  EXPECT_EQ(second.start().outcome, Outcome::Ready);
  EXPECT_TRUE(scripted.messages.empty());
}

TEST_F(StartupTest, MissingSuppliedFileStopsNamingIt) {
  for (const char* missing : {"Default.Mdb", "Print.mdb"}) {
    scripted.messages.clear();
    // The folder is built without the named supplied file.
    ProgramFolder folder({missing});
    ProgramRun run(folder);
    const StartupResult result = run.start();
    EXPECT_EQ(result.outcome, Outcome::Failed) << missing;
    ASSERT_EQ(scripted.messages.size(), 1u) << missing;
    EXPECT_EQ(scripted.messages[0].style, 16);
    // The failure names the missing file's full path, shows style 16 and never creates the file.
    // It also leaves the start unfinished and the wait cursor depth back at 0.
    EXPECT_NE(scripted.messages[0].text.find(folder.file(missing)), std::string::npos)
        << scripted.messages[0].text;
    EXPECT_FALSE(std::filesystem::exists(folder.file(missing)));  // never created
    EXPECT_FALSE(run.window.startupFinished());
    EXPECT_EQ(scripted.waitCursorDepth, 0);
  }
}

TEST_F(StartupTest, UnreadableDataPathStopsAndIsLeftAlone) {
  ProgramFolder folder;
  // A folder in place of DataPath.txt cannot be read as a file, so the start fails and names it.
  // It leaves the folder in place and never falls back to creating the default Data.Mdb.
  std::filesystem::create_directory(folder.file("DataPath.txt"));
  ProgramRun run(folder);
  EXPECT_EQ(run.start().outcome, Outcome::Failed);
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_NE(scripted.messages[0].text.find(folder.file("DataPath.txt")), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("DataPath.txt")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("Data.Mdb")));
}

TEST_F(StartupTest, FatalErrorShowsItsNumberAndEnds) {
  // A product default without a value cannot be read as a number.
  ProgramFolder folder;
  {
    auto defaults = db::Database::open(folder.file("Default.Mdb"));
    // The null UTDiv must end the start with error number 94, both in the result and in the one
    // message shown.
    editFirst(*defaults, "MutualFunds", {{"UTDiv", Variant::null()}});
  }
  ProgramRun run(folder);
  const StartupResult result = run.start();
  EXPECT_EQ(result.outcome, Outcome::Failed);
  EXPECT_EQ(result.errorNumber, 94);
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_NE(scripted.messages[0].text.find("94"), std::string::npos);
  EXPECT_EQ(scripted.messages[0].style, 16);
  EXPECT_FALSE(run.window.startupFinished());
}

// The files of a folder with their contents, to show that nothing was made or changed.
std::map<std::string, std::string> folderContents(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] =
        entry.is_regular_file() ? readFile(entry.path().string()) : "(not a file)";
  return files;
}

// A valid SQLite file of another program, left in write-ahead-log mode.
void makeForeignWalDatabase(const std::string& path) {
  writeFile(path, "");
  test_support::PlainSqlite other(path);
  // In write-ahead-log mode, opening the database for writing may make log files beside it; the
  // folder comparison in the test below would catch them.
  other.exec("PRAGMA journal_mode = WAL");
  other.exec("CREATE TABLE Notes (Body TEXT)");
  other.exec("INSERT INTO Notes VALUES ('kept as it is')");
}

TEST_F(StartupTest, AForeignDatabaseIsRefusedNamingItAndLeftByteForByte) {
  struct Case {
    const char* file;
    const char* kind;
  };
  // Both the client and the defaults database are tried in turn; each message must name the path
  // and the kind of database expected.
  for (const Case c : {Case{"Data.Mdb", "client"}, Case{"Default.Mdb", "defaults"}}) {
    SCOPED_TRACE(c.file);
    scripted.messages.clear();
    ProgramFolder folder;
    const std::string path = folder.file(c.file);
    // The supplied file is removed first so the foreign database takes its name.
    std::filesystem::remove(path);
    makeForeignWalDatabase(path);
    // DataPath.txt is written before the snapshot because a start that finds it missing writes it.
    // That write would otherwise show as a change that has nothing to do with the foreign
    // database.
    writeFile(folder.file("DataPath.txt"), "\"" + folder.file("Data.Mdb") + "\"\r\n");
    const auto before = folderContents(folder.path());

    ProgramRun run(folder);
    EXPECT_EQ(run.start().outcome, Outcome::Failed);
    ASSERT_EQ(scripted.messages.size(), 1u);
    const std::string& text = scripted.messages[0].text;
    EXPECT_NE(text.find("\"" + path + "\" is not a Torvane " + c.kind + " database"),
              std::string::npos)
        << text;
    // Nothing changed in it, nothing made beside it (no log files, no client database).
    EXPECT_EQ(folderContents(folder.path()), before);
  }
}

// The start must not wait for good on a file that is no file: a watchdog ends the test program
// should it hang.
TEST_F(StartupTest, ANamedPipeInPlaceOfAFileIsRefusedAtOnceNamingIt) {
  for (const char* name : {"Data.Mdb", "Default.Mdb", "DataPath.txt"}) {
    SCOPED_TRACE(name);
    scripted.messages.clear();
    ProgramFolder folder;
    const std::string pipe = folder.file(name);
    std::filesystem::remove(pipe);
    // Each of the three files is replaced in turn by a named pipe, which opening for reading could
    // wait on.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ::alarm(60);
    ProgramRun run(folder);
    const Outcome outcome = run.start().outcome;
    ::alarm(0);
    EXPECT_EQ(outcome, Outcome::Failed);
    ASSERT_EQ(scripted.messages.size(), 1u);
    EXPECT_NE(scripted.messages[0].text.find(pipe), std::string::npos) << scripted.messages[0].text;
    // The pipe must still be a pipe afterwards, and the message must name it.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  }
}

TEST_F(StartupTest, AnUnusableDataPathIsRefusedNamingItAndNoDatabaseIsMade) {
  // The UTF-16 case puts two marker bytes first and then a zero byte after each character of an
  // otherwise valid line.
  std::string utf16 = "\xFF\xFE";
  for (char ch : std::string("\"/srv/clients/Data.Mdb\"\r\n")) {
    utf16 += ch;
    utf16 += '\0';
  }
  std::string noise;
  // The fixed seed gives the same 64 bytes on every run, each taken from the low byte of a draw.
  std::mt19937 random(34);
  for (int i = 0; i < 64; ++i) noise += static_cast<char>(random() & 0xff);
  struct Case {
    const char* what;
    std::string content;
  };
  // Each case must fail naming DataPath.txt: text in the wrong encoding, random bytes, relative
  // paths with and without quotes, and a path holding a tab.
  const Case cases[] = {
      {"UTF-16", utf16},
      {"random bytes", noise},
      {"relative path", "\"Clients.Mdb\"\r\n"},
      {"relative path without quotes", "clients/Data.Mdb\r\n"},
      {"control character", "\"/srv/clients\tnew/Data.Mdb\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scripted.messages.clear();
    ProgramFolder folder;
    writeFile(folder.file("DataPath.txt"), c.content);
    const auto before = folderContents(folder.path());
    // The working directory is compared too, since that is where a relative path would resolve.
    const auto cwdBefore = folderContents(".");
    ProgramRun run(folder);
    EXPECT_EQ(run.start().outcome, Outcome::Failed);
    ASSERT_EQ(scripted.messages.size(), 1u);
    EXPECT_NE(scripted.messages[0].text.find(folder.file("DataPath.txt")), std::string::npos)
        << scripted.messages[0].text;
    EXPECT_EQ(folderContents(folder.path()), before);
    EXPECT_EQ(folderContents("."), cwdBefore);
  }
}

TEST_F(StartupTest, ADataPathWithAByteOrderMarkOrAQuoteInsideIsRead) {
  ProgramFolder folder;
  ProgramFolder elsewhere;
  const std::string quoted = elsewhere.file("He said \"hi\"");
  std::filesystem::create_directory(quoted);
  for (const std::string& chosen :
       {elsewhere.file("Clients.Mdb"), (std::filesystem::path(quoted) / "Data.Mdb").string()}) {
    SCOPED_TRACE(chosen);
    // The file is first written by the program's own writer, then three byte-order-mark bytes are
    // put in front of its content. One chosen path holds quotes in a folder name, so the quote
    // handling of writer and reader must agree.
    shell::writeDataPathFile(folder.file("DataPath.txt"), chosen);
    const std::string written = readFile(folder.file("DataPath.txt"));
    writeFile(folder.file("DataPath.txt"), "\xEF\xBB\xBF" + written);
    ProgramRun run(folder);
    ASSERT_EQ(run.start().outcome, Outcome::Ready) << scripted.lastMessage().text;
    // Both paths must come back exactly as chosen, and the database must be created there.
    EXPECT_EQ(record::currentRecord().text("DataDbPath"), chosen);
    EXPECT_TRUE(std::filesystem::is_regular_file(chosen));
  }
}

TEST_F(StartupTest, WithoutTheSettingsFileTheStartSaysSoAndGoesOn) {
  // The folder is built without Torvane.ini. The start shows a message of style 64 naming it,
  // still ends ready with an empty password and web address, and does not create the file.
  ProgramFolder folder({"Torvane.ini"});
  ProgramRun run(folder);
  ASSERT_EQ(run.start().outcome, Outcome::Ready) << scripted.lastMessage().text;
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].style, 64);
  EXPECT_NE(scripted.messages[0].text.find(folder.file("Torvane.ini")), std::string::npos)
      << scripted.messages[0].text;
  EXPECT_EQ(settings::current().databasePassword(), "");
  EXPECT_EQ(settings::current().makerWebAddress(), "");
  EXPECT_FALSE(std::filesystem::exists(folder.file("Torvane.ini")));
}

using test_support::ScopedEnv;

std::vector<std::string> lockFiles(const std::string& folder) {
  std::vector<std::string> found;
  // Folders the test cannot enter are skipped instead of ending the walk with an error.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           folder, std::filesystem::directory_options::skip_permission_denied))
    if (entry.path().extension() == ".lock") found.push_back(entry.path().string());
  return found;
}

TEST_F(StartupTest, TheSingleCopyLockLivesInTheUsersRuntimeFolder) {
  test_support::TempFolder runtime("runtime");
  test_support::TempFolder sharedTemp("sharedtmp");
  ::chmod(runtime.path().c_str(), 0700);
  ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path().c_str());
  ScopedEnv tmp("TMPDIR", sharedTemp.path().c_str());
  ProgramFolder folder;
  {
    ProgramRun run(folder);
    ASSERT_EQ(run.start().outcome, Outcome::Ready);
    // The lock is made only in the runtime folder, a second copy is refused while it exists, and
    // it is gone once the run is destroyed.
    EXPECT_EQ(lockFiles(runtime.path()).size(), 1u);
    EXPECT_TRUE(lockFiles(sharedTemp.path()).empty());
    EXPECT_EQ(ProgramRun(folder).start().outcome, Outcome::SecondCopy);
  }
  EXPECT_TRUE(lockFiles(runtime.path()).empty());  // removed when the copy ends
}

// Another local user takes every name in the shared temporary folder that the lock could use:
// the old lock file's name, and the name of this user's own lock folder.
TEST_F(StartupTest, ALockHeldByAnotherUserInTheSharedTemporaryFolderDoesNotStopTheStart) {
  // Becoming another user needs root, so the test is skipped otherwise.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  test_support::TempFolder sharedTemp("sharedtmp");
  ::chmod(sharedTemp.path().c_str(), 01777);
  // With XDG_RUNTIME_DIR given a null value and TMPDIR pointed at the shared folder, the shared
  // folder is left for the lock.
  ScopedEnv xdg("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv tmp("TMPDIR", sharedTemp.path().c_str());
  ProgramFolder folder;
  // The key is the first 20 hex digits of the SHA-1 of the user id, a newline and the folder's
  // canonical path. The test builds it this way to reach the same lock file names.
  const QByteArray key = QCryptographicHash::hash((QString::number(::getuid()) + '\n' +
                                                   QFileInfo(folder.dir()).canonicalFilePath())
                                                      .toUtf8(),
                                                  QCryptographicHash::Sha1)
                             .toHex()
                             .left(20);
  const std::string oldLock = sharedTemp.file("torvane-" + key.toStdString() + ".lock");
  const std::string ownFolder = sharedTemp.file("torvane-" + std::to_string(::getuid()));

  // The child writes one byte to the pipe once it holds every name, and the parent starts only
  // after reading it, so the start cannot run ahead of the child.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    close(ready[0]);
    // The group is changed before the user, since after giving up root the process may no longer
    // change its group. Each failing step exits with its own code, which is reported at the end.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
    const int fd = ::open(oldLock.c_str(), O_RDWR | O_CREAT, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) _exit(3);
    if (::mkdir(ownFolder.c_str(), 0777) != 0) _exit(4);
    ::chmod(ownFolder.c_str(), 0777);
    const std::string inside = ownFolder + "/torvane-" + key.toStdString() + ".lock";
    const int fd2 = ::open(inside.c_str(), O_RDWR | O_CREAT, 0644);
    if (fd2 < 0 || ::flock(fd2, LOCK_EX | LOCK_NB) != 0) _exit(5);
    const char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(6);
    ::pause();
    _exit(0);
  }
  // Closing the parent's write end lets read return 0 instead of blocking forever if the child
  // exits before writing.
  close(ready[1]);
  char done = 0;
  const bool holding = read(ready[0], &done, 1) == 1;
  close(ready[0]);
  if (holding) {
    ProgramRun run(folder);
    EXPECT_EQ(run.start().outcome, Outcome::Ready) << scripted.lastMessage().text;
  }
  // The child is killed and reaped before the final assertion, so a failed assertion never leaves
  // it running with the locks held.
  kill(other, SIGKILL);
  int status = 0;
  waitpid(other, &status, 0);
  ASSERT_TRUE(holding) << "the other user could not take the names, exit " << WEXITSTATUS(status);
}

}  // namespace
