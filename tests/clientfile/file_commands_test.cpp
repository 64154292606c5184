/*
 * Drives the File commands of clientfile::FileCommands (NewFile, BrowseFiles, QueryExit, SaveFile
 * and NEWUNLOAD) against the window fixture. Message-box answers are queued in
 * services.scripted.answers, and every box shown is recorded in services.scripted.messages. Each
 * table-driven test resets the record, fills a client, opens some registry windows and runs one
 * command. It then checks the questions asked, the shared Msg* values in the record, which windows
 * stay loaded, and whether the data database changed, through dumpAll or countRows. Answers 6, 7
 * and 2 are the Yes, No and Cancel replies that the case labels name.
 */
#include <gtest/gtest.h>

#include "WindowFixture.h"

using namespace clientfile_test;
using clientfile::SaveResult;

namespace {

using FileCommandsTest = WindowTest;

// The question text is compared exactly, including the space before the question mark, so any
// change to the command's wording must be made here as well.
constexpr const char* kUnsaved = "Current changes have not been saved. Do you want to save them. ?";

// New File with the answers that end in a new, empty client.
TEST_F(FileCommandsTest, NewFileResetsClosesTheWorkingWindowsAndOpensPersonalDetails) {
  // One answer path: unsaved controls PersDetChanged, answer is the queued reply, and stored says
  // whether the Yes path is expected to write the client.
  struct Case {
    const char* what;
    bool unsaved;
    int answer;  // 0: no question expected
    bool stored;
  };
  // With nothing unsaved no question is asked, No discards the changes and Yes saves first; every
  // path must still end with a reset record and only frmPersDet loaded.
  const Case cases[] = {{"nothing unsaved", false, 0, false},
                        {"answered No", true, 7, false},
                        {"answered Yes", true, 6, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset first so that values from the previous case, such as DCLNO and the Msg* fields, do not
    // carry over.
    record::ResetClientVariables(rec);
    fillClient("Smith");
    // fillClient sets PersDetChanged to 1; clearing it here is what makes the nothing-unsaved case
    // ask no question.
    if (!c.unsaved) rec.set("PersDetChanged", int16_t{0});
    rec.set("ClientOpen", int16_t{1});  // a stored client, so that "no changes" means none
    // DCLNO 0 in the Yes case makes the save store the client, found afterwards as number 1; the
    // other cases use 99, and nothing may be written for them.
    rec.set("DCLNO", c.stored ? 0.0 : 99.0);
    for (const char* w : {"frmLoans", "frmPersDet", "frmLifeOfCap"}) main->registry.show(w);
    // The window is moved away so that the later check at (0, 0) proves NewFile repositions it
    // rather than leaving it where it was.
    main->registry.move("frmPersDet", 3000, 3000);
    main->panelHidden = false;
    services.scripted.messages.clear();
    // Only a case that expects a question queues an answer, and the message-count check below
    // catches any extra box.
    if (c.answer) services.scripted.answers.push_back(c.answer);
    // A snapshot of every client row, compared after No or after no question to prove that nothing
    // was written.
    const std::string before = dumpAll(dataPath);

    commands->NewFile();

    if (c.answer) {
      ASSERT_EQ(services.scripted.messages.size(), 1u);
      EXPECT_EQ(services.scripted.messages[0].text, kUnsaved);
      EXPECT_EQ(services.scripted.messages[0].style, 35);
      EXPECT_EQ(services.scripted.messages[0].title, "NEW ?");
      // The question and its answer are kept in the shared message-box values.
      EXPECT_EQ(rec.text("MsgText"), kUnsaved);
      EXPECT_EQ(rec.num("MsgStyle"), 35);
      EXPECT_EQ(rec.text("MsgTitle"), "NEW ?");
      EXPECT_EQ(rec.num("MsgResponse"), c.answer);
    } else {
      EXPECT_TRUE(services.scripted.messages.empty());
    }
    EXPECT_EQ(rec.text("CLName"), "");
    EXPECT_EQ(rec.num("ClientOpen"), 0);
    EXPECT_EQ(rec.num("UnloadAfterSave"), 0);
    // Every working window is closed, and Personal Details is opened again for the new client.
    EXPECT_EQ(loaded(), QStringList{"frmPersDet"});
    EXPECT_EQ(main->registry.subWindow("frmPersDet")->pos(), QPoint(0, 0));
    EXPECT_TRUE(main->panelHidden);
    if (c.stored) {
      EXPECT_EQ(storedField(dataPath, "PersDetails", 1, "CLName").toText(), "Smith");
    } else {
      EXPECT_EQ(dumpAll(dataPath), before);
    }
    // Every wait cursor pushed during the command must have been popped again.
    EXPECT_EQ(services.scripted.waitCursorDepth, 0);
    // Closes all windows so the next case starts from none.
    main->registry.unloadAll();
  }
}

// Cancel, answer 2, leaves everything as it was, and MsgResponse stays empty, unlike the answered
// cases where it holds the reply.
TEST_F(FileCommandsTest, NewFileCancelledChangesNothing) {
  fillClient("Smith");
  main->registry.show("frmPersDet");
  services.scripted.answers.push_back(2);
  commands->NewFile();
  EXPECT_EQ(rec.text("CLName"), "Smith");
  EXPECT_EQ(rec.num("PersDetChanged"), 1);
  EXPECT_TRUE(rec.get("MsgResponse").isEmpty());
  EXPECT_EQ(loaded(), QStringList{"frmPersDet"});
  EXPECT_FALSE(main->panelHidden);
  // In a fresh database the first save gets number 1, so zero Data rows there shows that no save
  // took place.
  EXPECT_EQ(countRows(dataPath, "Data", 1), 0);
}

// Yes for a client without a name: refused, and the refusal ends the pending new file, so the
// next save stores the client and keeps it open instead of resetting it.
TEST_F(FileCommandsTest, NewFileYesWithoutANameSavesNothingAndLeavesNoPendingReset) {
  fillClient("Smith");
  // A name made only of spaces counts as no name, so the save on the Yes path is refused with a
  // second box.
  rec.set("Name", "   ");
  services.scripted.answers.push_back(6);
  commands->NewFile();
  ASSERT_EQ(services.scripted.messages.size(), 2u);
  EXPECT_EQ(services.scripted.messages[1].text, "To save a file a Name is required !");
  EXPECT_EQ(services.scripted.messages[1].title, "No Name !");
  // UnloadAfterSave back at 0 is what stops the later SaveFile from resetting the client.
  EXPECT_EQ(rec.num("UnloadAfterSave"), 0);
  EXPECT_EQ(rec.text("CLName"), "Smith");
  EXPECT_EQ(countRows(dataPath, "Data", 1), 0);
  EXPECT_EQ(loaded(), QStringList{"frmPersDet"});

  // With a name and no pending reset, a plain save stores the client and keeps it open with its
  // windows.
  rec.set("Name", "Mr J Smith");
  EXPECT_EQ(commands->SaveFile(), SaveResult::Saved);
  EXPECT_EQ(rec.text("CLName"), "Smith");
  EXPECT_EQ(rec.num("ClientOpen"), 1);
  EXPECT_TRUE(main->registry.isLoaded("frmPersDet"));
}

// Even with a reset pending, a nameless save clears UnloadAfterSave, records the No Name box, and
// moves Personal Details to the origin so the name can be entered.
TEST_F(FileCommandsTest, SaveFileWithoutANameShowsPersonalDetails) {
  rec.set("Name", "");
  rec.set("UnloadAfterSave", int16_t{1});
  EXPECT_EQ(commands->SaveFile(), SaveResult::NoName);
  ASSERT_EQ(services.scripted.messages.size(), 1u);
  EXPECT_EQ(services.scripted.messages[0].text, "To save a file a Name is required !");
  EXPECT_EQ(services.scripted.messages[0].style, 0);
  EXPECT_EQ(services.scripted.messages[0].title, "No Name !");
  EXPECT_EQ(rec.text("MsgText"), "To save a file a Name is required !");
  EXPECT_EQ(rec.num("MsgStyle"), 0);
  EXPECT_EQ(rec.text("MsgTitle"), "No Name !");
  EXPECT_EQ(rec.num("MsgResponse"), 1);
  EXPECT_EQ(rec.num("UnloadAfterSave"), 0);
  EXPECT_EQ(main->registry.subWindow("frmPersDet")->pos(), QPoint(0, 0));
  EXPECT_EQ(countRows(dataPath, "Data", 1), 0);
  EXPECT_EQ(services.scripted.waitCursorDepth, 0);
}

TEST_F(FileCommandsTest, BrowseFilesAsksAndShowsTheList) {
  struct Case {
    const char* what;
    const char* name;
    int answer;  // 0: nothing unsaved, no question
    bool listShown;
    bool atOrigin;
    bool stored;
  };
  // listShown and atOrigin are what the showClientList callback receives: only the No answer asks
  // for the list at the origin, and Cancel or a refused nameless save shows no list.
  const Case cases[] = {
      {"nothing unsaved", "Mr J Smith", 0, true, false, false},
      {"answered No", "Mr J Smith", 7, true, true, false},
      {"answered Yes", "Mr J Smith", 6, true, false, true},
      {"answered Yes without a name", "", 6, false, false, false},
      {"answered Cancel", "Mr J Smith", 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own database, so the row count under number 1 starts from zero.
    TempFolder caseFolder;
    const std::string path = caseFolder.file("Data.Mdb");
    makeClientDb(path);
    rec.set("DataDbPath", path);
    record::ResetClientVariables(rec);
    fillClient("Smith");
    rec.set("Name", c.name);
    // Without a question the client must look saved: no change flag and an open client.
    if (!c.answer) {
      rec.set("PersDetChanged", int16_t{0});
      rec.set("ClientOpen", int16_t{1});
    }
    services.scripted.messages.clear();
    if (c.answer) services.scripted.answers.push_back(c.answer);
    std::vector<bool> shown;
    // The callback takes the place of the client list, so the test sees each request and its
    // atOrigin flag.
    commands->setShowClientList([&](bool atOrigin) { shown.push_back(atOrigin); });

    commands->BrowseFiles();

    if (c.answer) {
      ASSERT_FALSE(services.scripted.messages.empty());
      EXPECT_EQ(services.scripted.messages[0].text, kUnsaved);
      EXPECT_EQ(services.scripted.messages[0].title, "BROWSE ?");
      // When the Yes save is refused for want of a name, the No Name box is the last one shown, so
      // its title is the one left in MsgTitle.
      EXPECT_EQ(rec.text("MsgTitle"), c.name[0] ? "BROWSE ?" : "No Name !");
      if (c.answer == 2) {
        EXPECT_TRUE(rec.get("MsgResponse").isEmpty());
      }
    }
    EXPECT_EQ(shown.size(), c.listShown ? 1u : 0u);
    if (c.listShown) {
      EXPECT_EQ(shown[0], c.atOrigin);
    }
    EXPECT_EQ(countRows(path, "Data", 1), c.stored ? 1 : 0);
    main->registry.unloadAll();
  }
}

// The first question always comes; the second comes only when changes are unsaved and the first
// was answered Yes.
TEST_F(FileCommandsTest, ExitAsksOnceOrTwice) {
  struct Case {
    const char* what;
    bool unsaved;
    std::vector<int> answers;
    bool exits;
  };
  const Case cases[] = {{"not sure", true, {7}, false},
                        {"sure, nothing unsaved", false, {6}, true},
                        {"sure, keeps the unsaved changes", true, {6, 7}, false},
                        {"sure, drops the unsaved changes", true, {6, 6}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record::ResetClientVariables(rec);
    fillClient("Smith");
    rec.set("ClientOpen", int16_t{1});
    if (!c.unsaved) rec.set("PersDetChanged", int16_t{0});
    main->registry.show("frmLoans");
    main->registry.show("frmLifeOfCap");
    services.scripted.messages.clear();
    // assign discards any answers left over from an earlier case.
    services.scripted.answers.assign(c.answers.begin(), c.answers.end());
    const std::string before = dumpAll(dataPath);

    EXPECT_EQ(commands->QueryExit(), c.exits);

    // The number of boxes equals the number of queued answers, so every answer was used and no
    // extra box appeared.
    ASSERT_EQ(services.scripted.messages.size(), c.answers.size());
    EXPECT_EQ(services.scripted.messages[0].text, "Are you sure you want to exit ?");
    EXPECT_EQ(services.scripted.messages[0].style, 36);
    EXPECT_EQ(services.scripted.messages[0].title, "EXIT ?");
    if (c.answers.size() == 2) {
      EXPECT_EQ(services.scripted.messages[1].text,
                "Current changes have not been saved. Do you still want to exit. ?");
      EXPECT_EQ(services.scripted.messages[1].style, 36);
      EXPECT_EQ(services.scripted.messages[1].title, "Exit ?");
    }
    // The shared Msg* values hold the last box shown.
    EXPECT_EQ(rec.text("MsgTitle"), services.scripted.messages.back().title);
    EXPECT_EQ(rec.num("MsgResponse"), c.answers.back());
    // The function windows close first; the record stays; nothing is written.
    EXPECT_TRUE(loaded().isEmpty());
    EXPECT_EQ(rec.text("CLName"), "Smith");
    EXPECT_EQ(dumpAll(dataPath), before);
  }
}

// With an itemised-list editor open, the commands that replace the client or end the program
// are refused with a message, and nothing else happens.
TEST_F(FileCommandsTest, CommandsThatReplaceTheClientWaitForAnOpenListEditor) {
  struct Case {
    const char* title;
    std::function<void()> run;
  };
  bool exited = false;
  bool listShown = false;
  // Each command runs through a lambda so that one loop checks all three, and QueryExit's result
  // is caught to prove that it declines to exit.
  commands->setShowClientList([&](bool) { listShown = true; });
  const Case cases[] = {{"NEW !", [&] { commands->NewFile(); }},
                        {"BROWSE !", [&] { commands->BrowseFiles(); }},
                        {"EXIT !", [&] { exited = commands->QueryExit(); }}};
  fillClient("Smith");
  main->registry.show("frmNADeath");
  main->registry.show("frmLoans");
  // frmNADeath refuses to close while its editor is open, as its hasOpenEditor reports.
  plain("frmNADeath")->editorOpen = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    services.scripted.messages.clear();
    c.run();
    ASSERT_EQ(services.scripted.messages.size(), 1u);
    EXPECT_EQ(services.scripted.messages[0].text, clientfile::kEditorOpen);
    EXPECT_EQ(services.scripted.messages[0].title, c.title);
    // Both windows are still loaded, which shows that the refusal comes before any window is
    // closed.
    EXPECT_EQ(loaded(), (QStringList{"frmNADeath", "frmLoans"}));
    EXPECT_EQ(rec.text("CLName"), "Smith");
  }
  EXPECT_FALSE(exited);
  EXPECT_FALSE(listShown);
  plain("frmNADeath")->editorOpen = false;
}

// NEWUNLOAD goes through its whole list even when one window refuses, resets the record, and gives
// back the File menu that frmSaveFileAs had disabled while it was open.
TEST_F(FileCommandsTest, NewUnloadClosesTheListedWindowsSaveFileAsIncluded) {
  fillClient("Smith");
  for (const char* w : {"frmNADeath", "frmLoans", "frmLifeOfCap", "frmSaveFileAs", "frmBrowse"})
    main->registry.show(w);
  plain("frmNADeath")->editorOpen = true;  // a refusing window stays, the list goes on

  commands->NEWUNLOAD();
  EXPECT_EQ(loaded(), QStringList{"frmNADeath"});
  EXPECT_EQ(rec.text("CLName"), "");
  EXPECT_EQ(services.scripted.waitCursorDepth, 0);
  EXPECT_TRUE(main->fileMenuEnabled);  // the closed dialog gave the File menu back

  // The loader's variant closes the same windows and keeps the record.
  plain("frmNADeath")->editorOpen = false;
  fillClient("Jones");
  main->registry.show("frmLoans");
  clientfile::unloadWorkingWindows(main->registry, rec, false);
  EXPECT_TRUE(loaded().isEmpty());
  EXPECT_EQ(rec.text("CLName"), "Jones");
}

}  // namespace
