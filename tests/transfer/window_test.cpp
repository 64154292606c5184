// The two removable-media windows in the assembled program: the commands that open them, the
// main window's commands locked while either is open, the export from the ticked list to a
// medium, and the import from a medium, with the messages the adviser sees on each road.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "clientfile/transfer/Transfer.h"
#include "clientfile/transfer/frmREADFromA.h"
#include "platform/db/MediaCopy.h"
#include "platform/ui/Boxes.h"
#include "tests/program/ProgramFixture.h"
#include "tests/transfer/TransferFixture.h"

namespace {

using program_test::ProgramTest;
using transfer_test::addClient;
using transfer_test::fileBytes;
using transfer_test::rowsOf;
using Rows = std::vector<std::pair<double, std::string>>;

// The texts are compared whole against what the program shows, including the doubled punctuation.
const char* const kUnsaved = "Current changes have not been saved. Do you want to save them. ?";
const char* const kCopied =
    "The File CopyData.Mdb has been copied to the Chosen Media successfully !";
const char* const kRead =
    "The File CopyData.Mdb has been READ FROM the Chosen Media successfully !";

// Scripted services that also note, whenever a file dialog is shown, what the window's buttons
// allow and whether the window would close.
struct WatchingServices : svc::ScriptedServices {
  // When set, this runs while a file dialog is up and the window is still waiting on its answer.
  std::function<void()> atDialog;
  // Calls the hook first, so it sees the window's state at the moment the dialog is shown, and
  // then hands back the scripted answer.
  std::optional<std::string> fileDialog(const svc::FileDialogRequest& request) override {
    if (atDialog) atDialog();
    return svc::ScriptedServices::fileDialog(request);
  }
};

class MediaWindows : public ProgramTest {
 protected:
  // Every test here sends its messages, answers and dialogs through watching. The destructor puts
  // the fixture's scripted services back.
  MediaWindows() { svc::setServices(&watching); }
  ~MediaWindows() override { svc::setServices(&scripted); }

  std::string dataPath() { return rec().text("DataDbPath"); }
  std::string copyPath() { return folder.file("CopyData.Mdb"); }
  std::vector<svc::ShownMessage> shown() {
    // The messages are moved out and the store is cleared, so each call returns only what was
    // shown since the last one. A moved-from vector is not guaranteed empty.
    auto all = std::move(watching.messages);
    watching.messages.clear();
    return all;
  }
  QPushButton* button(const char* window, const char* name) {
    return control<QPushButton>(window, name);
  }
  // What the lock covers, as the user reaches it.
  std::vector<bool> lockedCommands() {
    std::vector<bool> states;
    // Order of the result: the four menus, the mnuPersDet item, the toolbar and tool buttons 1 to
    // 3. That makes the nine entries that allOn and allOff are built with.
    for (const char* menu : {"mnuFile", "mnuCalc", "mnuWindow", "mnuHelp"})
      states.push_back(main().menu(menu)->menuAction()->isEnabled());
    states.push_back(itemEnabled("mnuPersDet"));
    states.push_back(main().toolbar()->isEnabled());
    for (int b = 1; b <= 3; ++b) states.push_back(main().toolButton(b)->isEnabled());
    return states;
  }
  QListWidget* list1() { return control<QListWidget>("frmCOPYToA", "List1"); }
  // Sets the check state directly, as a tick would, with no click event.
  void tick(int row) { list1()->item(row)->setCheckState(Qt::Checked); }

  // Built before the constructor body runs, so setServices gets a live object.
  WatchingServices watching;
};

TEST_F(MediaWindows, EitherWindowLocksTheMainWindowsCommandsUntilItCloses) {
  struct Case {
    const char* command;
    const char* window;
    const char* close;
  };
  const Case cases[] = {{"mnuToA", "frmCOPYToA", "cmdCancel"},
                        {"mnuFromA", "frmREADFromA", "Command2"}};
  const std::vector<bool> allOn(9, true);
  const std::vector<bool> allOff(9, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    ASSERT_EQ(lockedCommands(), allOn);
    ASSERT_TRUE(main().runMenuCommand(c.command));
    ASSERT_TRUE(isOpen(c.window));
    // The window opens at the top left of the main window's area.
    EXPECT_EQ(frame(c.window)->pos(), QPoint(0, 0));
    EXPECT_EQ(lockedCommands(), allOff);
    // Nothing under a locked menu runs, nor the command itself a second time.
    EXPECT_FALSE(main().runMenuCommand("mnuPersDet"));
    EXPECT_FALSE(main().runMenuCommand("mnuNewFile"));
    EXPECT_FALSE(main().runMenuCommand(c.command));
    // frmPersDet stays closed, so the locked first tool button did nothing.
    main().pressToolButton(1);
    EXPECT_FALSE(isOpen("frmPersDet"));
    button(c.window, c.close)->click();
    EXPECT_FALSE(isOpen(c.window));
    EXPECT_EQ(lockedCommands(), allOn);
  }
  // Opening, the refused commands and closing show no message at all.
  EXPECT_TRUE(shown().empty());
}

TEST_F(MediaWindows, UnsavedChangesAreOfferedForSavingFirst) {
  struct Case {
    const char* command;
    const char* window;
    const char* title;
    int answer;
    bool opens;
  };
  const Case cases[] = {
      {"mnuFromA", "frmREADFromA", "Import Data ?", svc::answer::Cancel, false},
      {"mnuFromA", "frmREADFromA", "Import Data ?", svc::answer::No, true},
      {"mnuToA", "frmCOPYToA", "BACKUP !", svc::answer::Cancel, false},
      {"mnuToA", "frmCOPYToA", "BACKUP !", svc::answer::No, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.answer));
    rec().set("DataChanged", int16_t{1});
    // MsgResponse is set first, so the Cancel case can show that the command emptied it.
    rec().set("MsgResponse", int16_t{6});
    watching.answers = {c.answer};
    ASSERT_TRUE(main().runMenuCommand(c.command));
    const auto asked = shown();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, kUnsaved);
    EXPECT_EQ(asked[0].style, 35);
    EXPECT_EQ(asked[0].title, c.title);
    EXPECT_EQ(isOpen(c.window), c.opens);
    // Cancel keeps the window closed. No opens it without saving, and in both cases DataChanged
    // stays 1.
    if (c.answer == svc::answer::Cancel) EXPECT_TRUE(rec().get("MsgResponse").isEmpty());
    if (c.opens) {
      EXPECT_EQ(frame(c.window)->y(), 0);
      windows().unload(c.window);
    }
    EXPECT_EQ(rec().get("DataChanged").toDouble(), 1) << "nothing saved";
  }
}

TEST_F(MediaWindows, YesSavesTheNamedClientAndClosesItsWindowsBeforeTheWindowOpens) {
  for (const char* command : {"mnuToA", "mnuFromA"}) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
    rec().set("Name", std::string("Mr J Saved"));
    rec().set("CLName", std::string("Saved"));
    rec().set("DataChanged", int16_t{1});
    // Yes saves the named client, closes its window and resets the record before the media window
    // opens.
    watching.answers = {svc::answer::Yes};
    ASSERT_TRUE(main().runMenuCommand(command));
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_FALSE(isOpen("frmPersDet"));
    EXPECT_EQ(rec().text("Name"), "") << "the record was reset";
    EXPECT_EQ(rec().get("DataChanged").toDouble(), 0);
    const QString window = command == std::string("mnuToA") ? "frmCOPYToA" : "frmREADFromA";
    ASSERT_TRUE(windows().isLoaded(window));
    EXPECT_EQ(windows().subWindow(window)->pos(), QPoint(0, 0));
    windows().unload(window);
  }
  // Each of the two passes saved its client, and the reset between them makes the second save a
  // separate row.
  EXPECT_EQ(rowsOf(dataPath(), "Data").size(), 2u);
}

// The program's client database holding clients 7, 3 and 12 (Adams, Brown, Clark) and 20001.
class CopyWindow : public MediaWindows {
 protected:
  // The clients are added out of surname order, one of them numbered 20001. The list must still
  // sort by surname, not by number or by the order they were added.
  CopyWindow() {
    addClient(dataPath(), 12, "Clark", "twelve");
    addClient(dataPath(), 7, "Adams", "seven");
    addClient(dataPath(), 20001, "Dunn", "dunn");
    addClient(dataPath(), 3, "Brown", "three");
  }
  void open() {
    ASSERT_TRUE(main().runMenuCommand("mnuToA"));
    ASSERT_TRUE(isOpen("frmCOPYToA"));
  }
};

TEST_F(CopyWindow, ListsTheClientsBySurnameAndShowsTheOneClicked) {
  {
    auto d = db::Database::open(dataPath());
    // After this change Brown's list line shows no date, and the date box is empty while Brown is
    // the current line.
    d->execute("UPDATE PersDetails SET BirthDate = -36522 WHERE DCLNO = 3");
    d->close();
  }
  open();
  std::vector<QString> lines;
  for (int i = 0; i < list1()->count(); ++i) lines.push_back(list1()->item(i)->text());
  EXPECT_EQ(lines, (std::vector<QString>{"Adams 11/06/1968 seven", "Brown three",
                                         "Clark 11/06/1968 twelve", "Dunn 11/06/1968 dunn"}));
  auto* text1 = control<ui::TextBox>("frmCOPYToA", "Text1");
  auto* date = control<ui::DateBox>("frmCOPYToA", "sidtEdit1");
  // On opening, the first line, Adams, is current and fills the boxes below the list.
  EXPECT_EQ(text1->text(), "Mr Adams");
  EXPECT_EQ(date->value(), 25000);

  // Keyboard only: down to Brown, tick it with the space bar.
  list1()->setFocus();
  list1()->setCurrentRow(0);
  // Down moves to Brown and Space ticks it. The boxes then follow the line reached by the
  // keyboard.
  QTest::keyClick(list1(), Qt::Key_Down);
  QTest::keyClick(list1(), Qt::Key_Space);
  EXPECT_EQ(list1()->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(text1->text(), "Brown");
  EXPECT_EQ(control<ui::TextBox>("frmCOPYToA", "Text2")->text(), "three");
  EXPECT_TRUE(date->isEmpty());
  tick(3);
  auto* list2 = control<QListWidget>("frmCOPYToA", "List2");
  // List2 shows the ticked clients in List1's order, here Brown and then Dunn.
  ASSERT_EQ(list2->count(), 2);
  EXPECT_EQ(list2->item(0)->text(), "Brown three");
  EXPECT_EQ(list2->item(1)->text(), "Dunn 11/06/1968 dunn");
}

TEST_F(CopyWindow, NothingTickedCopiesNothing) {
  open();
  const std::string before = fileBytes(copyPath());
  // Ticking and then unticking leaves nothing ticked. The click must stop at the message, before
  // any dialog opens or any file is written.
  tick(1);
  list1()->item(1)->setCheckState(Qt::Unchecked);
  button("frmCOPYToA", "cmdCopyToA")->click();
  const auto messages = shown();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "There are no Assessments selected to be copied");
  EXPECT_EQ(messages[0].style, 0);
  EXPECT_EQ(fileBytes(copyPath()), before);
  EXPECT_TRUE(watching.fileDialogs.empty());
}

TEST_F(CopyWindow, ACancelledDestinationLeavesTheNewFileBesideItsBackup) {
  open();
  tick(0);
  tick(1);
  tick(2);
  bool buttonsOff = false;
  bool refusedToClose = false;
  // While the save dialog is up, both buttons must be off and the window must refuse to unload.
  watching.atDialog = [&] {
    buttonsOff = !button("frmCOPYToA", "cmdCopyToA")->isEnabled() &&
                 !button("frmCOPYToA", "cmdCancel")->isEnabled();
    refusedToClose = !windows().unload("frmCOPYToA");
  };
  // A null result is a cancelled dialog.
  watching.fileDialogResults = {std::nullopt};
  button("frmCOPYToA", "cmdCopyToA")->click();
  EXPECT_TRUE(buttonsOff);
  EXPECT_TRUE(refusedToClose);
  const auto messages = shown();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "User has cancelled the operation!");
  ASSERT_EQ(watching.fileDialogs.size(), 1u);
  EXPECT_TRUE(watching.fileDialogs[0].save);
  EXPECT_EQ(watching.fileDialogs[0].title, "Copy File CopyData.Mdb to Destination?");
  // The export had already run before the dialog. CopyData.bak is left beside the new file,
  // NEWCopyData.Mdb does not remain, and CopyData.Mdb holds rows 0 to 2 (Adams, Brown, Clark) as
  // 20001 to 20003.
  EXPECT_TRUE(std::filesystem::exists(folder.file("CopyData.bak")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("NEWCopyData.Mdb")));
  EXPECT_EQ(rowsOf(copyPath(), "PersDetails"),
            (Rows{{20001, "seven"}, {20002, "three"}, {20003, "twelve"}}));
  EXPECT_TRUE(button("frmCOPYToA", "cmdCopyToA")->isEnabled());
  // After the cancel the window is usable again: the progress bar is hidden and every wait cursor
  // pushed has been popped.
  EXPECT_FALSE(control<QProgressBar>("frmCOPYToA", "Animation1")->isVisible());
  EXPECT_EQ(watching.waitCursorDepth, 0);
}

TEST_F(CopyWindow, AMediumOutOfSpaceIsOfferedAgainAndThenCopied) {
  open();
  tick(1);
  tick(3);
  const std::string medium = folder.file("medium");
  std::filesystem::create_directory(medium);
  const std::string target = medium + "/CopyData.Mdb";
  watching.fileDialogResults = {target};
  watching.answers = {svc::answer::Ok};
  // Only the first copy to the medium fails. The Ok answer to the fault message retries, and the
  // second copy goes through.
  db::testing::failNextCopies({ENOSPC});
  button("frmCOPYToA", "cmdCopyToA")->click();
  const auto messages = shown();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text,
            "There is a problem Writing to the Chosen Media!\r\nPlease ensure that the Device is "
            "available and has sufficient space for the file.");
  EXPECT_EQ(messages[0].style, 1);
  EXPECT_EQ(messages[0].title, "Chosen Media Faulty!");
  EXPECT_EQ(messages[1].text, kCopied);
  EXPECT_EQ(fileBytes(target), fileBytes(copyPath()));
  // The ticked rows 1 and 3, Brown and Dunn, arrive as 20001 and 20002.
  EXPECT_EQ(rowsOf(target, "PersDetails"), (Rows{{20001, "three"}, {20002, "dunn"}}));
  EXPECT_EQ(watching.waitCursorDepth, 0);
  EXPECT_TRUE(isOpen("frmCOPYToA"));
}

TEST_F(MediaWindows, ACopyWindowThatCannotLoadSaysWhyAndCloses) {
  struct Case {
    const char* what;
    bool badCopy;  // else a missing client database
  };
  for (const Case& c :
       {Case{"an unreadable CopyData.Mdb", true}, Case{"a client database that is gone", false}}) {
    SCOPED_TRACE(c.what);
    std::string named;
    if (c.badCopy) {
      // In the first case CopyData.Mdb holds plain text. In the second, DataDbPath names a file
      // that does not exist.
      std::ofstream(copyPath(), std::ios::binary) << "the adviser's own notes, not a database";
      named = copyPath();
    } else {
      named = folder.file("Gone.Mdb");
      rec().set("DataDbPath", named);
    }
    const std::string before = c.badCopy ? fileBytes(copyPath()) : std::string();
    ASSERT_TRUE(main().runMenuCommand("mnuToA"));
    EXPECT_FALSE(isOpen("frmCOPYToA"));
    const auto messages = shown();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].style, 16);
    // The message names the file that could not be used, and the window does not stay open.
    EXPECT_NE(messages[0].text.find(named), std::string::npos) << messages[0].text;
    if (c.badCopy) {
      EXPECT_EQ(fileBytes(copyPath()), before);
      // Removed so that the second case starts with no CopyData.Mdb.
      std::filesystem::remove(copyPath());
    }
    // A window that failed to load must not leave the main window's commands locked.
    EXPECT_TRUE(main().toolbar()->isEnabled());
    EXPECT_TRUE(main().menu("mnuFile")->menuAction()->isEnabled());
  }
}

// A transfer database of three clients on a medium, and the program's client database holding
// a client numbered 57.
class ReadWindow : public MediaWindows {
 protected:
  ReadWindow() {
    const std::string other = folder.file("Other.Mdb");
    transfer_test::makeClientDb(other);
    addClient(other, 4, "Adams", "first");
    addClient(other, 20002, "Brown", "second");
    addClient(other, 1, "Clark", "third");
    // The folder must exist before MakeCopyDb creates the file inside it.
    std::filesystem::create_directory(folder.file("medium"));
    transfer::MakeCopyDb(medium);
    // The medium holds 4, 20002, 1 exported as 20001 to 20003. The program's own client is 57.
    transfer::exportClients(other, medium, {4, 20002, 1});
    addClient(dataPath(), 57, "Stored", "stored");
  }
  void open() {
    ASSERT_TRUE(main().runMenuCommand("mnuFromA"));
    ASSERT_TRUE(isOpen("frmREADFromA"));
  }
  void setVersion(const char* sql) {
    auto d = db::Database::open(medium);
    d->execute(sql);
    d->close();
  }
  // Although declared after the constructor, this member is initialized before the constructor
  // body runs, so the constructor can use it.
  std::string medium = folder.file("medium") + "/CopyData.Mdb";
};

TEST_F(ReadWindow, ReadsTheClientsInAboveTheHighestNumberAndLeavesTheMediumAlone) {
  const std::string before = fileBytes(medium);
  open();
  watching.fileDialogResults = {medium};
  bool buttonsOff = false;
  watching.atDialog = [&] {
    buttonsOff = !button("frmREADFromA", "cmdCopyFromA")->isEnabled() &&
                 !button("frmREADFromA", "Command2")->isEnabled() &&
                 !windows().unload("frmREADFromA");
  };
  button("frmREADFromA", "cmdCopyFromA")->click();
  EXPECT_TRUE(buttonsOff);
  const auto messages = shown();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, kRead);
  EXPECT_FALSE(isOpen("frmREADFromA"));
  EXPECT_TRUE(main().toolbar()->isEnabled());
  ASSERT_EQ(watching.fileDialogs.size(), 1u);
  EXPECT_FALSE(watching.fileDialogs[0].save);
  EXPECT_EQ(watching.fileDialogs[0].title, "Retrieve Assessments from 'Look In:' drive/path!");
  // The three clients take 58, 59 and 60 above the stored 57 in every table listed, in export
  // order.
  for (const char* table : {"PersDetails", "Data", "RNAStocks", "DISAOtherExp"})
    EXPECT_EQ(rowsOf(dataPath(), table),
              (Rows{{57, "stored"}, {58, "first"}, {59, "second"}, {60, "third"}}))
        << table;
  // The medium keeps its bytes, and a successful read closes the window and unlocks the main
  // window.
  EXPECT_EQ(fileBytes(medium), before);
  EXPECT_EQ(watching.waitCursorDepth, 0);
}

TEST_F(ReadWindow, AnOlderOrUnreadableTransferDatabaseIsRefused) {
  struct Case {
    const char* what;
    const char* sql;
  };
  // A version of 12, a missing DataSetup row and a missing table all get the same refusal. Each
  // case edits the same medium, one after another.
  const Case cases[] = {{"version 12", "UPDATE DataSetup SET UpDateDB = 12"},
                        {"no DataSetup row", "DELETE FROM DataSetup"},
                        {"no DataSetup table", "DROP TABLE DataSetup"}};
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setVersion(c.sql);
    watching.fileDialogResults = {medium};
    button("frmREADFromA", "cmdCopyFromA")->click();
    const auto messages = shown();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, transfer::kIncompatibleVersion);
    EXPECT_EQ(messages[0].text.rfind(
                  "It appears that you are currently trying to copy data from a \r\n", 0),
              0u);
    EXPECT_EQ(messages[0].style, 16);
    EXPECT_EQ(messages[0].title, "Torvane");
    EXPECT_TRUE(isOpen("frmREADFromA"));
    // After a refusal the window stays open with its import button back on, and nothing has been
    // imported.
    EXPECT_TRUE(button("frmREADFromA", "cmdCopyFromA")->isEnabled());
    EXPECT_EQ(rowsOf(dataPath(), "PersDetails"), (Rows{{57, "stored"}}));
  }
  // A cancelled dialog ends the import as well, and the next one goes ahead.
  watching.fileDialogResults = {std::nullopt};
  button("frmREADFromA", "cmdCopyFromA")->click();
  auto messages = shown();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "User has cancelled the operation!");
  EXPECT_TRUE(isOpen("frmREADFromA"));
  EXPECT_EQ(watching.waitCursorDepth, 0);
}

TEST_F(ReadWindow, AClientDatabaseThatCannotBeWrittenImportsNothingAndSaysWhy) {
  open();
  watching.fileDialogResults = {medium};
  // A second connection to the client database is held open while the click runs and is closed
  // afterwards.
  auto held = db::Database::open(dataPath(), true);
  button("frmREADFromA", "cmdCopyFromA")->click();
  held->close();
  const auto messages = shown();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].style, 16);
  // The message names the client database and says it is in use. Nothing is imported, and the wait
  // cursor is popped.
  EXPECT_NE(messages[0].text.find(dataPath()), std::string::npos) << messages[0].text;
  EXPECT_NE(messages[0].text.find("in use by another copy of the program"), std::string::npos)
      << messages[0].text;
  EXPECT_TRUE(isOpen("frmREADFromA"));
  EXPECT_EQ(rowsOf(dataPath(), "PersDetails"), (Rows{{57, "stored"}}));
  EXPECT_EQ(watching.waitCursorDepth, 0);
}

// A transfer file that is damaged, or whose client numbers are repeated, missing or not whole
// numbers, is refused with a message naming that file (not the adviser's own database), and
// nothing is read.
TEST_F(ReadWindow, ADamagedFileOrOneWithClientsSharingANumberIsRefusedNamingIt) {
  const auto damage = [](const std::string& path) {
    // The first page of the PersDetails table overwritten: the header and DataSetup still read.
    int64_t page = 0;
    int64_t size = 0;
    {
      auto d = db::Database::open(path);
      db::Query root = d->query("SELECT rootpage FROM sqlite_master WHERE name = 'PersDetails'");
      ASSERT_TRUE(root.next());
      page = static_cast<int64_t>(root.value(0).toDouble());
      db::Query pageSize = d->query("SELECT page_size FROM pragma_page_size()");
      ASSERT_TRUE(pageSize.next());
      size = static_cast<int64_t>(pageSize.value(0).toDouble());
      d->close();
    }
    // The file is written only after its connection is closed and the idle connections for that
    // path are released.
    db::closeIdleConnections(path);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((page - 1) * size);
    const std::string garbage(static_cast<size_t>(size), '\xAB');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  };
  const auto numbered = [](const char* sql) {
    // Builds a spoiler that runs one SQL statement on the chosen file.
    return [sql](const std::string& path) {
      auto d = db::Database::open(path);
      d->execute(sql);
      d->close();
    };
  };
  struct Case {
    const char* what;
    std::function<void(const std::string&)> spoil;
  };
  const Case cases[] = {
      {"a damaged page", damage},
      {"two clients under one number",
       numbered("UPDATE PersDetails SET DCLNO = 20001 WHERE DCLNO = 20002")},
      {"a client without a number", numbered("UPDATE Data SET DCLNO = NULL WHERE DCLNO = 20003")},
      {"a client numbered 'abc' in every table",
       [](const std::string& path) {
         auto d = db::Database::open(path);
         for (const schema::Table* t : transfer::clientRowTables())
           d->execute("UPDATE \"" + t->name + "\" SET DCLNO = 'abc' WHERE DCLNO = 20002");
         d->close();
       }},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string chosen = folder.file("medium") + "/Spoilt.Mdb";
    // copy_file fails by default when the target exists, so the previous case's file is removed
    // first.
    std::filesystem::remove(chosen);
    std::filesystem::copy_file(medium, chosen);
    c.spoil(chosen);
    watching.fileDialogResults = {chosen};
    button("frmREADFromA", "cmdCopyFromA")->click();
    const auto messages = shown();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].style, 16);
    // The refusal names the chosen file and never the adviser's database. All three tables still
    // hold only the stored client.
    EXPECT_NE(messages[0].text.find(chosen), std::string::npos) << messages[0].text;
    EXPECT_EQ(messages[0].text.find(dataPath()), std::string::npos) << messages[0].text;
    EXPECT_TRUE(isOpen("frmREADFromA"));
    EXPECT_EQ(rowsOf(dataPath(), "PersDetails"), (Rows{{57, "stored"}}));
    EXPECT_EQ(rowsOf(dataPath(), "Data"), (Rows{{57, "stored"}}));
    EXPECT_EQ(rowsOf(dataPath(), "DISAOtherExp"), (Rows{{57, "stored"}}));
  }
  EXPECT_EQ(watching.waitCursorDepth, 0);
}

TEST_F(ReadWindow, AFaultyMediumIsOfferedAgainUntilCancelled) {
  open();
  watching.fileDialogResults = {medium};
  watching.answers = {svc::answer::Ok, svc::answer::Cancel};
  // Both copies fail. Ok retries after the first fault message, and Cancel stops after the second,
  // with nothing read.
  db::testing::failNextCopies({EIO, EIO});
  button("frmREADFromA", "cmdCopyFromA")->click();
  const auto messages = shown();
  ASSERT_EQ(messages.size(), 2u);
  for (const auto& m : messages) {
    EXPECT_EQ(m.text, "There is a problem with the Chosen Media!");
    EXPECT_EQ(m.style, 1);
    EXPECT_EQ(m.title, "Chosen Media Empty/Faulty!");
  }
  EXPECT_TRUE(isOpen("frmREADFromA"));
  EXPECT_EQ(rowsOf(dataPath(), "PersDetails"), (Rows{{57, "stored"}}));
  EXPECT_EQ(watching.waitCursorDepth, 0);
}

}  // namespace

// Opened from the File menu by the keyboard, the menu bar gives the focus back to where it was
// once its menu has closed; the window still answers Enter and Esc.
TEST_F(ReadWindow, OpenedByTheKeyboardItAnswersEsc) {
  QWidget& w = main();
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QMenuBar* bar = w.findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  open();
  // Popup focus on the menu bar stands in for reaching the File menu by the keyboard. Processing
  // events lets the focus return before Esc is sent to the focused widget.
  bar->setFocus(Qt::PopupFocusReason);
  QApplication::processEvents();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(isOpen("frmREADFromA"));
}
