/*
 * Exercises the frmSaveFileAs dialog through its registered opener. On opening, the dialog reads
 * the client record, and it composes a name from title, initials and surname as they are typed. On
 * OK it either refuses, stores a new copy of the client under the next number, or reports a failed
 * save and stays open. Widgets are reached by object name with findChild, and buttons are pressed
 * with click. After a press that should close the dialog, processEvents runs before isLoaded is
 * checked. The File menu is disabled while the dialog is open, and every path that closes the
 * dialog must enable it again.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "WindowFixture.h"
#include "clientfile/frmSaveFileAs.h"
#include "platform/ui/Boxes.h"

using namespace clientfile_test;
using clientfile::frmSaveFileAs;

namespace {

class SaveFileAsTest : public WindowTest {
 protected:
  // The registry builds the dialog through the factory WindowTest registers,
  // commands->makeSaveFileAs, which is why the cast to frmSaveFileAs holds.
  frmSaveFileAs* open() {
    return static_cast<frmSaveFileAs*>(main->registry.open("frmSaveFileAs"));
  }
  // findChild returns null when no child has that object name.
  static ui::TextBox* box(frmSaveFileAs* w, const char* name) {
    return w->findChild<ui::TextBox*>(name);
  }
  static ui::DateBox* dateBox(frmSaveFileAs* w) { return w->findChild<ui::DateBox*>("sidtEdit1"); }
  static void press(frmSaveFileAs* w, const char* button) {
    w->findChild<QPushButton*>(button)->click();
  }
};

// Entries typed before Cancel are dropped: the record and the database stay as they were, and the
// File menu comes back.
TEST_F(SaveFileAsTest, OpensWithTheRecordAndCancelChangesNothing) {
  fillClient("Smith");
  rec.set("Name", "Hand typed");
  rec.set("Description", "  desc ");
  rec.set("BirthDate", int32_t{30000});
  frmSaveFileAs* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Save File As...");
  EXPECT_FALSE(main->fileMenuEnabled);
  // Text1 shows the record's Name as held, not one composed from its parts, and the description
  // keeps its spaces.
  EXPECT_EQ(box(w, "Text1")->text(), "Hand typed");
  EXPECT_EQ(box(w, "txtCLName")->text(), "Smith");
  EXPECT_EQ(box(w, "txtDescription")->text(), "  desc ");
  EXPECT_EQ(dateBox(w)->value(), 30000);
  // NewName and NewBirthDate are the dialog's working values, filled from the record when it
  // opens.
  EXPECT_EQ(w->NewName, "Hand typed");
  EXPECT_EQ(w->NewBirthDate, 30000);

  box(w, "txtCLName")->setText("Jones");
  press(w, "cmdCancel");
  QApplication::processEvents();
  EXPECT_FALSE(main->registry.isLoaded("frmSaveFileAs"));
  EXPECT_TRUE(main->fileMenuEnabled);
  EXPECT_EQ(rec.text("CLName"), "Smith");
  EXPECT_EQ(rec.text("Name"), "Hand typed");
  EXPECT_EQ(countRows(dataPath, "Data", 1), 0);
}

// Any edit of the three parts replaces a hand-typed name with the trimmed title, initials and
// surname joined by single spaces, so an empty part leaves a doubled or leading space: "", "J",
// "Smith" gives " J Smith".
TEST_F(SaveFileAsTest, NameIsComposedFromItsTrimmedParts) {
  struct Case {
    const char *title, *initials, *surname, *name;
  };
  const Case cases[] = {{" Mr ", " J ", " Smith ", "Mr J Smith"},
                        {"Mr", "", "Smith", "Mr  Smith"},
                        {"", "J", "Smith", " J Smith"}};
  frmSaveFileAs* w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Typing into Text1 sets NewName directly, and the composition must then overwrite it.
    box(w, "Text1")->setText("typed by hand");
    EXPECT_EQ(w->NewName, "typed by hand");
    box(w, "txtCTitle")->setText(c.title);
    box(w, "txtCInit")->setText(c.initials);
    box(w, "txtCLName")->setText(c.surname);
    EXPECT_EQ(w->NewName, c.name);
    EXPECT_EQ(box(w, "Text1")->text().toStdString(), c.name);
    EXPECT_EQ(w->NewCTitle, c.title);  // the working values keep the text as typed
  }
}

// A surname of spaces is refused under its own title, the dialog stays open for correction, and
// nothing is stored.
TEST_F(SaveFileAsTest, ABlankSurnameIsRefused) {
  fillClient("Smith");
  frmSaveFileAs* w = open();
  box(w, "txtCLName")->setText("   ");
  press(w, "cmdOk");
  ASSERT_EQ(services.scripted.messages.size(), 1u);
  EXPECT_EQ(services.scripted.messages[0].text, "To save a file a Name is required !");
  EXPECT_EQ(services.scripted.messages[0].style, 0);
  EXPECT_EQ(services.scripted.messages[0].title, "No Last Name !");
  EXPECT_EQ(rec.text("MsgText"), "To save a file a Name is required !");
  EXPECT_EQ(rec.num("MsgStyle"), 0);
  EXPECT_EQ(rec.text("MsgTitle"), "No Last Name !");
  EXPECT_EQ(rec.num("MsgResponse"), 1);
  EXPECT_TRUE(main->registry.isLoaded("frmSaveFileAs"));
  EXPECT_EQ(rec.text("CLName"), "Smith");
  EXPECT_EQ(countRows(dataPath, "Data", 1), 0);
  EXPECT_EQ(services.scripted.waitCursorDepth, 0);
}

// Two Save File As in a row: two new client files with consecutive numbers, the stored client
// untouched, and the second copy is the open client.
TEST_F(SaveFileAsTest, EachOkStoresANewCopyUnderTheNextNumber) {
  fillClient("Smith");
  // The first save stores the client as number 1, so the two copies become 2 and 3.
  ASSERT_EQ(commands->SaveFile(), clientfile::SaveResult::Saved);
  const std::string first = dumpClient(dataPath, 1);
  rec.set("Num1", 555.0);  // an unsaved edit goes only into the copies
  rec.set("PersDetChanged", int16_t{1});

  for (const char* surname : {"Copy", "Again"}) {
    frmSaveFileAs* w = open();
    box(w, "txtCLName")->setText(surname);
    box(w, "txtDescription")->setText(QString("about ") + surname);
    press(w, "cmdOk");
    QApplication::processEvents();
    EXPECT_FALSE(main->registry.isLoaded("frmSaveFileAs"));
  }
  EXPECT_TRUE(services.scripted.messages.empty());
  // The original client's rows are compared whole to prove that the copies left them untouched.
  EXPECT_EQ(dumpClient(dataPath, 1), first);
  EXPECT_EQ(storedField(dataPath, "PersDetails", 2, "CLName").toText(), "Copy");
  EXPECT_EQ(storedField(dataPath, "PersDetails", 3, "CLName").toText(), "Again");
  // Name is composed from the record's title and initials with the new surname.
  EXPECT_EQ(storedField(dataPath, "PersDetails", 3, "Name").toText(), "Mr J Again");
  EXPECT_EQ(storedField(dataPath, "PersDetails", 3, "Description").toText(), "about Again");
  EXPECT_EQ(storedField(dataPath, "Data", 3, "Num1").toDouble(), 555);
  EXPECT_EQ(countRows(dataPath, "DTHCars", 2), 3);
  EXPECT_EQ(countRows(dataPath, "PolsInvests", 3), 3);
  // The record now refers to the last copy and counts as saved.
  EXPECT_EQ(rec.num("DCLNO"), 3);
  EXPECT_EQ(rec.num("ClientOpen"), 1);
  EXPECT_EQ(rec.num("DataChanged"), 0);
  EXPECT_TRUE(main->fileMenuEnabled);
}

TEST_F(SaveFileAsTest, BirthDatesKeepOrLoseTheirValueAsTheBoxSays) {
  struct Case {
    const char* what;
    int held;
    std::optional<int> typed;
    double stored;
  };
  // held is the record's BirthDate before opening, typed is a value put into the date box, and
  // stored is what both tables and the record end with; emptying the box stores -36522, the same
  // value that an untouched empty box keeps.
  const Case cases[] = {{"no birth date, box untouched", -36522, std::nullopt, -36522},
                        {"box emptied", 30000, -693959, -36522},
                        {"date entered", -36522, 31000, 31000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record::ResetClientVariables(rec);
    fillClient("Smith");
    rec.set("BirthDate", int32_t{c.held});
    frmSaveFileAs* w = open();
    // A held value at or below -36521 opens the box empty.
    if (c.held <= -36521) {
      EXPECT_TRUE(dateBox(w)->isEmpty());
    }
    if (c.typed) dateBox(w)->setValue(*c.typed);
    press(w, "cmdOk");
    QApplication::processEvents();
    // Each case saves a new copy, so the rows are looked up under the number the record now holds.
    const double n = rec.num("DCLNO");
    EXPECT_EQ(storedField(dataPath, "Data", n, "BirthDate").toDouble(), c.stored);
    EXPECT_EQ(storedField(dataPath, "PersDetails", n, "BirthDate").toDouble(), c.stored);
    EXPECT_EQ(rec.num("BirthDate"), c.stored);
  }
}

// A save that fails leaves the record as it was before OK and keeps the dialog open with the
// user's entries, so that the open client is not mistaken for a copy that was never stored.
TEST_F(SaveFileAsTest, AFailedSaveKeepsTheDialogAndTheRecord) {
  fillClient("Smith");
  // The first save makes ClientOpen 1, so the checks after the failure show that it was kept.
  ASSERT_EQ(commands->SaveFile(), clientfile::SaveResult::Saved);
  // The data path now names a file that was never created, which makes the copy's save fail.
  rec.set("DataDbPath", folder.file("Moved.Mdb"));
  frmSaveFileAs* w = open();
  box(w, "txtCLName")->setText("Copy");
  press(w, "cmdOk");
  ASSERT_EQ(services.scripted.messages.size(), 1u);
  EXPECT_EQ(services.scripted.messages[0].style, 16);
  EXPECT_TRUE(main->registry.isLoaded("frmSaveFileAs"));
  EXPECT_EQ(box(w, "txtCLName")->text(), "Copy");
  EXPECT_EQ(rec.text("CLName"), "Smith");
  EXPECT_EQ(rec.text("Name"), "Mr J Smith");
  EXPECT_EQ(rec.num("ClientOpen"), 1);
  EXPECT_EQ(rec.num("DataChanged"), 1);
  EXPECT_EQ(services.scripted.waitCursorDepth, 0);
}

// A pending reset (UnloadAfterSave 1) carried out by the copy's save closes the dialog through
// NEWUNLOAD while its OK is still running.
TEST_F(SaveFileAsTest, APendingResetClosesTheDialogFromWithinItsOk) {
  fillClient("Smith");
  // A pending reset makes the copy's save reset the client afterwards, and that reset closes
  // frmSaveFileAs through NEWUNLOAD while its own OK handler is still running.
  rec.set("UnloadAfterSave", int16_t{1});
  frmSaveFileAs* w = open();
  box(w, "txtCLName")->setText("Copy");
  press(w, "cmdOk");
  QApplication::processEvents();
  EXPECT_FALSE(main->registry.isLoaded("frmSaveFileAs"));
  EXPECT_TRUE(main->fileMenuEnabled);
  // In the fresh database the copy is stored as number 1, even though the record is reset
  // afterwards.
  EXPECT_EQ(storedField(dataPath, "PersDetails", 1, "CLName").toText(), "Copy");
  EXPECT_EQ(rec.text("CLName"), "");
  EXPECT_EQ(rec.num("ClientOpen"), 0);
  EXPECT_EQ(rec.num("UnloadAfterSave"), 0);
  EXPECT_EQ(services.scripted.waitCursorDepth, 0);
}
}  // namespace
