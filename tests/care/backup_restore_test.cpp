// The backup and the restore of the client database in the assembled program: what each asks,
// which files they write, and that a fault never leaves the database half replaced.

#include <cerrno>

#include "clientfile/FileCommands.h"
#include "platform/db/MediaCopy.h"
#include "platform/ui/ChildWindow.h"
#include "tests/care/CareProgramFixture.h"

namespace {

using care_test::bytesOf;
using care_test::CareProgramTest;
using clientfile_test::dumpAll;
using tv::Variant;

// The texts shown when a backup or a restore finishes. The tests compare shown messages against
// them word for word, so a change to the program's wording must be made here too.
const char* const kBackupDone = "Backing up of Database completed !";
const char* const kRestoreDone = "Restoring of Database completed !";
// The backup shows this question before it retries the copy to the chosen media. The full-medium
// test expects it as the first message whether the answer is Ok or Cancel.
const char* const kMediaQuestion =
    "There is a problem Writing to the Chosen Media?\r\nPlease ensure that the Device is "
    "available and has sufficient space for the file.";

// A window that holds an itemised-list editor open, as a needs analysis does.
class EditingWindow : public ui::ChildWindow {
 public:
  EditingWindow() : ui::ChildWindow("frmEditing") {}
  // Reporting an open editor is what makes both the backup and the restore refuse. The test
  // registers the window under its name so the commands find it among the open windows.
  bool hasOpenEditor() const override { return true; }
};

// Each test starts with three clients stored in the program folder's database. The policy rows of
// client number 3 are then deleted, leaving free space that a compaction can take back.
class BackupRestore : public CareProgramTest {
 protected:
  void SetUp() override {
    // Each store saves and then resets the record, so the next store starts a new client file
    // instead of writing over this one.
    storeAndReset("Adams", 100);
    storeAndReset("Botha", 200);
    storeAndReset("Cele", 300);
    // Space left free by a deletion, for the compaction to take back.
    auto d = db::Database::open(dataPath());
    d->execute("DELETE FROM PolsInvests WHERE DCLNO = ?", {Variant(3.0)});
  }
  // Clears any copy failures a test queued but did not use up, so a failure planned for one test
  // cannot reach the next.
  void TearDown() override { db::testing::failNextCopies({}); }

  // Creates the media folder on first use. Every path given to the file dialog comes through here,
  // so backup targets never land in the program folder.
  std::string media(const std::string& name) {
    std::filesystem::create_directories(media_.path());
    return media_.file(name);
  }
  // Keeps only the texts, so a whole sequence of messages can be compared in one expectation.
  std::vector<std::string> texts(const std::vector<svc::ShownMessage>& shown) {
    std::vector<std::string> out;
    for (const auto& m : shown) out.push_back(m.text);
    return out;
  }
  // An ASSERT inside a void helper ends only the helper when it fails, not the calling test, so
  // the test still runs its later checks.
  void backup() { ASSERT_TRUE(main().runMenuCommand("mnuBackup")); }
  void restore() { ASSERT_TRUE(main().runMenuCommand("mnuRestore")); }
  // A client database of an older version holding the clients stored so far.
  std::string olderDatabase(double version) {
    const std::string older = media("Older.Mdb");
    // copy_file with default options fails if Older.Mdb already exists, so each test can call this
    // only once.
    std::filesystem::copy_file(dataPath(), older);
    // Stamps the given number into DataSetup.UpDateDB of the copy only; the program folder's
    // database keeps its own version.
    db::Database::open(older)->execute("UPDATE DataSetup SET UpDateDB = ?", {Variant(version)});
    return older;
  }
  double storedVersion(const std::string& path) {
    // Reads UpDateDB from the first row of DataSetup, the field that olderDatabase writes.
    return test_support::firstField(*db::Database::open(path), "DataSetup", "UpDateDB").toDouble();
  }

  // A second temporary folder serves as the removable media, kept apart from the program folder.
  test_support::TempFolder media_{"media"};
};

TEST_F(BackupRestore, ABackupKeepsTheOldFileAndWritesTheCompactedOneToTheMedia) {
  // The bytes are taken before the backup because they must reappear in Data.bak. The rows are
  // taken because they must survive the compaction unchanged.
  const std::string before = bytesOf(dataPath());
  const std::string rows = dumpAll(dataPath());
  const std::string target = media("Data.Mdb");
  // One queued result for the one save dialog the backup opens; the dialog hands this path back as
  // the user's choice.
  scripted.fileDialogResults = {target};
  backup();
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, kBackupDone);
  EXPECT_EQ(shown[0].style, 0);
  EXPECT_EQ(shown[0].title, "Torvane");

  ASSERT_EQ(scripted.fileDialogs.size(), 1u);
  const svc::FileDialogRequest& asked = scripted.fileDialogs[0];
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(asked.title, "Backup File Data.Mdb to 'Save In:' destination drive/path?");
  EXPECT_EQ(std::filesystem::path(asked.initialPath).filename(), "Data.Mdb");

  // Data.bak holds the bytes from before the backup, and the intermediate NEWData.Mdb is gone.
  // Data.Mdb shrank because the compaction took back the space freed in SetUp.
  EXPECT_EQ(bytesOf(folder.file("Data.bak")), before);
  EXPECT_FALSE(exists(folder.file("NEWData.Mdb")));
  EXPECT_LT(std::filesystem::file_size(dataPath()), before.size());
  EXPECT_EQ(dumpAll(dataPath()), rows);
  // The copy on the media is byte for byte the compacted database.
  EXPECT_EQ(bytesOf(target), bytesOf(dataPath()));
  EXPECT_EQ(dumpAll(target), rows);

  // Two in a row: the backup kept is what the first one compacted.
  const std::string compacted = bytesOf(dataPath());
  // The target already exists from the first run, and the second backup still completes.
  scripted.fileDialogResults = {target};
  backup();
  EXPECT_EQ(texts(takeMessages()), std::vector<std::string>{kBackupDone});
  EXPECT_EQ(bytesOf(folder.file("Data.bak")), compacted);
}

TEST_F(BackupRestore, ABackupChangesNothingWhileAnotherConnectionHoldsTheDatabase) {
  const std::string before = bytesOf(dataPath());
  {
    // While this connection is open, the backup must refuse before it opens any dialog or writes
    // any file.
    auto held = db::Database::open(dataPath());
    backup();
  }
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Please ensure that all windows in Torvane are closed and try the Backup data option "
            "again!");
  EXPECT_EQ(shown[0].style, 0);
  EXPECT_EQ(shown[0].title, "Torvane");
  EXPECT_TRUE(scripted.fileDialogs.empty());
  EXPECT_EQ(bytesOf(dataPath()), before);
  EXPECT_FALSE(exists(folder.file("Data.bak")));
  // A depth of zero shows that every wait cursor raised during the refused backup was taken down
  // again.
  EXPECT_EQ(scripted.waitCursorDepth, 0);
}

TEST_F(BackupRestore, ADamagedDatabaseIsNamedAndLeftAsItIs) {
  const std::string damaged = media("Damaged.Mdb");
  std::ofstream(damaged) << "no database in here";
  // DataDbPath points the commands at a database outside the program folder. Here it points at a
  // text file, so the check before the backup fails.
  rec().set("DataDbPath", damaged);
  backup();
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].style, 16);
  EXPECT_EQ(shown[0].title, "BACKUP !");
  EXPECT_NE(shown[0].text.find(damaged), std::string::npos);
  EXPECT_EQ(bytesOf(damaged), "no database in here");
  // Data.bak would be written beside the database in use, which here is in the media folder.
  EXPECT_FALSE(exists(media("Data.bak")));
  EXPECT_TRUE(scripted.fileDialogs.empty());
}

TEST_F(BackupRestore, AStaleCompactionNeverBecomesTheDatabase) {
  const std::string rows = dumpAll(dataPath());
  test_support::makeClientDb(folder.file("NEWData.Mdb"));  // left by an interrupted backup
  // nullopt is what the dialog gives back when the user cancels it.
  scripted.fileDialogResults = {std::nullopt};
  backup();
  EXPECT_EQ(texts(takeMessages()), std::vector<std::string>{"User has cancelled the operation!"});
  // Even though the user cancelled, the leftover NEWData.Mdb must not replace the database and
  // must be gone afterwards.
  EXPECT_EQ(dumpAll(dataPath()), rows);
  EXPECT_FALSE(exists(folder.file("NEWData.Mdb")));
  EXPECT_TRUE(exists(folder.file("Data.bak")));  // the compaction was done before the dialog
}

TEST_F(BackupRestore, ARelocatedDatabaseIsTheOneBackedUp) {
  const std::string moved = media("Elsewhere.Mdb");
  std::filesystem::copy_file(dataPath(), moved);
  // Removing client 1 from the moved copy makes its rows differ from the home database, so the
  // dumps below show which file was backed up.
  db::Database::open(moved)->execute("DELETE FROM PersDetails WHERE DCLNO = ?", {Variant(1.0)});
  rec().set("DataDbPath", moved);
  const std::string home = bytesOf(dataPath());
  const std::string movedBefore = bytesOf(moved);
  const std::string target = media("Backup.Mdb");
  scripted.fileDialogResults = {target};
  backup();
  EXPECT_EQ(texts(takeMessages()), std::vector<std::string>{kBackupDone});
  // The home file is left untouched, and Data.bak is written beside the relocated file.
  EXPECT_EQ(bytesOf(dataPath()), home);
  EXPECT_FALSE(exists(folder.file("Data.bak")));
  EXPECT_EQ(bytesOf(media("Data.bak")), movedBefore);
  EXPECT_EQ(dumpAll(target), dumpAll(moved));
}

TEST_F(BackupRestore, AFullMediumIsAskedAboutUntilTheCopyGoesThroughOrIsGivenUp) {
  const std::string target = media("Data.Mdb");
  // Ok retries the copy, which succeeds because only one failure was queued. Cancel gives up and
  // leaves no target behind.
  for (const int answer : {svc::answer::Ok, svc::answer::Cancel}) {
    SCOPED_TRACE(answer);
    // Removes the target written by the previous round, so the Cancel round can check that no file
    // was left.
    std::filesystem::remove(target);
    // The first copy keeps "Data.bak"; the second, to the medium, finds it full once.
    db::testing::failNextCopies({0, ENOSPC});
    scripted.fileDialogResults = {target};
    scripted.answers = {answer};
    backup();
    const auto shown = takeMessages();
    ASSERT_GE(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kMediaQuestion);
    EXPECT_EQ(shown[0].style, 1);
    EXPECT_EQ(shown[0].title, "Chosen Media Faulty!");
    if (answer == svc::answer::Ok) {
      EXPECT_EQ(texts(shown), (std::vector<std::string>{kMediaQuestion, kBackupDone}));
      EXPECT_EQ(bytesOf(target), bytesOf(dataPath()));
    } else {
      EXPECT_EQ(shown.size(), 1u);
      EXPECT_FALSE(exists(target));
    }
  }
}

TEST_F(BackupRestore, UnsavedChangesAreAskedAboutAndCancelChangesNothing) {
  const std::string before = bytesOf(dataPath());
  // DataChanged marks unsaved edits, which makes the backup ask before it starts. Cancel must
  // leave both the database and Data.bak untouched.
  rec().set("DataChanged", int16_t{1});
  scripted.answers = {svc::answer::Cancel};
  backup();
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].style, 35);
  EXPECT_EQ(shown[0].title, "BACKUP !");
  EXPECT_EQ(bytesOf(dataPath()), before);
  EXPECT_FALSE(exists(folder.file("Data.bak")));
}

TEST_F(BackupRestore, YesSavesTheClientInHandAndTheBackupHoldsIt) {
  for (const char* item : {"mnuDelete", "mnuBackup", "mnuRestore", "mnuRemotePath"})
    EXPECT_TRUE(itemEnabled(item)) << item;
  typeClientName("Ms", "T", "Dube");
  rec().set("DataChanged", int16_t{1});
  const std::string target = media("Data.Mdb");
  // Yes to the unsaved-changes question saves the typed client before the backup, so the copy on
  // the media holds it as client number 4.
  scripted.answers = {svc::answer::Yes};
  scripted.fileDialogResults = {target};
  backup();
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, "BACKUP !");
  EXPECT_EQ(shown[1].text, kBackupDone);
  // Saved, then the record reset as after New File.
  EXPECT_EQ(rec().text("CLName"), "");
  EXPECT_EQ(clientfile_test::countRows(target, "PersDetails", 4), 1);
  EXPECT_EQ(clientfile_test::storedField(target, "PersDetails", 4, "CLName"), Variant("Dube"));
}

TEST_F(BackupRestore, NeitherRunsWhileAnItemisedListIsBeingEdited) {
  // The window is registered and shown so both commands find an open editor. It is removed through
  // deleteLater at the end of the test.
  main().registerWindow("frmEditing", [] { return new EditingWindow; });
  windows().show("frmEditing");
  const std::string before = bytesOf(dataPath());
  backup();
  restore();
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, "BACKUP !");
  EXPECT_EQ(shown[1].title, "RESTORE !!");
  // Only the backup's text is compared; the two refusals are told apart by their titles.
  EXPECT_EQ(shown[0].text, clientfile::kEditorOpen);
  EXPECT_TRUE(scripted.fileDialogs.empty());
  EXPECT_EQ(bytesOf(dataPath()), before);
  windows().find("frmEditing")->deleteLater();
}

TEST_F(BackupRestore, TheRestoreWarnsAndNoChangesNothing) {
  const std::string before = bytesOf(dataPath());
  // No to the warning ends the restore before any file dialog opens.
  scripted.answers = {svc::answer::No};
  restore();
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].style, 292);
  EXPECT_EQ(shown[0].title, "RESTORE !!");
  EXPECT_NE(shown[0].text.find("\r\nDO YOU WANT TO CONTINUE WITH THIS OPERATION ?"),
            std::string::npos);
  EXPECT_TRUE(scripted.fileDialogs.empty());
  EXPECT_EQ(bytesOf(dataPath()), before);
}

TEST_F(BackupRestore, AnOlderDatabaseIsRestoredAtTheCurrentVersionWithItsClients) {
  const std::string older = olderDatabase(3);
  const std::string rows = dumpAll(older);
  // The home database is emptied of clients, so the client found after the restore can only have
  // come from the source.
  db::Database::open(dataPath())->execute("DELETE FROM PersDetails");
  scripted.answers = {svc::answer::Yes};
  scripted.fileDialogResults = {older};
  restore();
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, kRestoreDone);
  EXPECT_EQ(shown[1].title, "Torvane");
  ASSERT_EQ(scripted.fileDialogs.size(), 1u);
  EXPECT_FALSE(scripted.fileDialogs[0].save);
  EXPECT_EQ(scripted.fileDialogs[0].title, "Restore File Data.Mdb FROM Backup Drive/Path Source?");
  // The restored copy is brought up to the current version, while the source below keeps its old
  // number.
  EXPECT_EQ(storedVersion(dataPath()), 13);
  EXPECT_EQ(clientfile_test::countRows(dataPath(), "PersDetails", 2), 1);
  EXPECT_EQ(clientfile_test::storedList(dataPath(), "DTHCars", 2),
            clientfile_test::storedList(older, "DTHCars", 2));
  EXPECT_EQ(storedVersion(older), 3);  // the source is left as it was
  EXPECT_TRUE(isOpen("frmPersDet"));   // New File ran first
}

TEST_F(BackupRestore, WhatIsNoClientDatabaseOrCannotBeReadIsNeverRestored) {
  std::ofstream(media("Notes.Mdb")) << "these are notes, not a database";
  std::ofstream(media("Empty.Mdb"));
  const std::string other = media("Other.Mdb");
  // A real database with no DataSetup table: it opens, but it is still not a client database.
  db::Database::create(other)->createTable("Data",
                                           {test_support::field("DCLNO", db::FieldType::Double)});
  const std::string before = bytesOf(dataPath());
  const struct {
    const char* file;
    int systemError;
    const char* title;
  } cases[] = {
      {"Notes.Mdb", 0, "RESTORE !!"},       {"Empty.Mdb", 0, "RESTORE !!"},
      {"Other.Mdb", 0, "RESTORE !!"},  // no DataSetup
      {"Older.Mdb", EACCES, "Path Error!"}, {"Older.Mdb", ENODEV, "Chosen Media Faulty!"},
  };
  // Older.Mdb must exist for the last two cases, whose copy is then made to fail.
  olderDatabase(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // With 0 the copy runs, so the first three cases are refused for their contents. EACCES and
    // ENODEV make the copy itself fail, and each error picks the title of the refusal.
    db::testing::failNextCopies({c.systemError});
    scripted.answers = {svc::answer::Yes};
    scripted.fileDialogResults = {media(c.file)};
    restore();
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 2u);  // the warning, then the refusal
    EXPECT_EQ(shown[1].style, 16);
    EXPECT_EQ(shown[1].title, c.title);
    EXPECT_EQ(bytesOf(dataPath()), before);
  }
  // No file with ".~" in its name may be left in the program folder after any refused restore.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
}

TEST_F(BackupRestore, ADamagedBackupIsRefusedNamingItAndTheDatabaseStaysAsItWas) {
  // A backup of many clients with one page overwritten: its tables can still be listed, so
  // only the check of the whole file finds the damage.
  const std::string damaged = olderDatabase(13);
  {
    auto d = db::Database::open(damaged);
    d->beginTrans();
    // Client numbers 10 to 209 do not clash with the three stored clients. The rows grow the file
    // enough that its final 4096 bytes hold table data.
    for (int i = 10; i < 210; ++i)
      d->execute("INSERT INTO PersDetails (DCLNO, Name, Description) VALUES (?, ?, ?)",
                 {Variant(static_cast<double>(i)), Variant("Client " + std::to_string(i)),
                  Variant(std::string(60, 'd'))});
    d->commitTrans();
  }
  const auto size = std::filesystem::file_size(damaged);
  {
    std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
    // Opening with both in and out writes over the last 4096 bytes in place and keeps the rest of
    // the file.
    f.seekp(static_cast<std::streamoff>(size - 4096));
    f << std::string(4096, 'x');
  }
  const std::string before = bytesOf(dataPath());
  scripted.answers = {svc::answer::Yes};
  scripted.fileDialogResults = {damaged};
  restore();
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 2u);  // the warning, then the refusal
  EXPECT_EQ(shown[1].style, 16);
  EXPECT_EQ(shown[1].title, "RESTORE !!");
  EXPECT_NE(shown[1].text.find("\"" + damaged + "\" is damaged"), std::string::npos)
      << shown[1].text;
  // Comparing with == inside EXPECT_TRUE means a failure does not print the whole contents of both
  // files.
  EXPECT_TRUE(bytesOf(dataPath()) == before);
  EXPECT_FALSE(exists(folder.file("Data.bak")));
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();

  // A sound backup is restored, and the database it replaced is kept beside it.
  const std::string sound = media("Sound.Mdb");
  std::filesystem::copy_file(dataPath(), sound);
  // Removing every policy marks the sound backup, so after the restore a policy count of zero
  // shows it is the one now in use.
  db::Database::open(sound)->execute("DELETE FROM PolsInvests");
  scripted.answers = {svc::answer::Yes};
  scripted.fileDialogResults = {sound};
  restore();
  EXPECT_EQ(texts(takeMessages()).back(), kRestoreDone);
  // Data.bak holds the database as it was before this restore.
  EXPECT_TRUE(bytesOf(folder.file("Data.bak")) == before);
  EXPECT_EQ(clientfile_test::countRows(dataPath(), "PolsInvests", 1), 0);
}

TEST_F(BackupRestore, TheRestoreEndsWhenNewFileKeptTheClientOrTheDialogWasCancelled) {
  const std::string older = olderDatabase(13);
  const std::string before = bytesOf(dataPath());
  // Unsaved changes kept by Cancel: nothing is copied, no dialog shown.
  rec().set("PersDetChanged", int16_t{1});
  // Yes answers the restore warning, and Cancel answers New File's question about unsaved changes.
  scripted.answers = {svc::answer::Yes, svc::answer::Cancel};
  scripted.fileDialogResults = {older};
  restore();
  EXPECT_EQ(takeMessages().size(), 2u);
  EXPECT_TRUE(scripted.fileDialogs.empty());
  EXPECT_EQ(bytesOf(dataPath()), before);

  // With no result queued, the file dialog gives back no path, and the restore reports that it was
  // cancelled.
  scripted.fileDialogResults.clear();
  scripted.answers = {svc::answer::Yes, svc::answer::No};
  restore();
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].text, "User has cancelled the Restore operation!");
  EXPECT_EQ(bytesOf(dataPath()), before);
}

}  // namespace

namespace {

TEST_F(BackupRestore, ADatabaseThatHasGoneCanStillBeRestored) {
  const std::string older = olderDatabase(13);
  const std::string rows = dumpAll(older);
  // The database file is removed first. The restore still copies the source in, and the record
  // ends with no client open.
  std::filesystem::remove(dataPath());
  scripted.answers = {svc::answer::Yes};
  scripted.fileDialogResults = {older};
  restore();
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, kRestoreDone);
  EXPECT_EQ(dumpAll(dataPath()), rows);
  EXPECT_EQ(rec().num("ClientOpen"), 0);
}

}  // namespace
