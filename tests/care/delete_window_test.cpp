// Deleting client files in the assembled program: the list, the confirmation, every row of the
// client gone and nobody else's, and the open client let go of its number.

#include <QPushButton>
#include <algorithm>

#include "core/value/Dates.h"
#include "platform/ui/Boxes.h"
#include "tests/care/CareProgramFixture.h"

namespace {

using care_test::CareProgramTest;
using clientfile_test::clientTableNames;
using clientfile_test::countRows;
using clientfile_test::dumpClient;
using tv::Variant;

// Compared whole against the confirmation text, so its spacing and trailing exclamation mark must
// match exactly.
const char* const kConfirm = "ARE YOU SURE YOU WANT TO DELETE THIS FILE !";

// Before each test three clients are stored in an order that differs from the surname order the
// window must list them in.
class DeleteWindow : public CareProgramTest {
 protected:
  void SetUp() override {
    // storeAndReset returns the stored client's number as a double; Adams gets a date and an
    // occupation, Cele neither, and the list line later shows no date for botha's day number.
    adams = storeAndReset("Adams", 100, tv::dayNumber(1961, 3, 4), "retired teacher");
    cele = storeAndReset("Cele", 300);
    botha = storeAndReset("botha", 200, -36522, "farmer");
  }
  // Looks the button up by its object name on the delete window each time, so a closed window
  // makes the lookup fail.
  QPushButton* button(const char* name) { return control<QPushButton>("frmDelete", name); }
  QString box(const char* name) { return control<QLineEdit>("frmDelete", name)->text(); }
  // Client numbers filled in by SetUp and used to read each client's rows straight from the
  // database.
  double adams = 0, botha = 0, cele = 0;
};

TEST_F(DeleteWindow, TheConfirmedClientLosesEveryRowAndTheOthersKeepTheirs) {
  // Each client's rows are captured before anything is deleted, so the end of the test can prove
  // that only the confirmed client changed.
  const std::string adamsRows = dumpClient(dataPath(), adams);
  const std::string celeRows = dumpClient(dataPath(), cele);
  const std::string bothaRows = dumpClient(dataPath(), botha);
  // An empty dump would make the later equality checks pass trivially, so botha must really have
  // rows.
  ASSERT_NE(bothaRows, "");

  ASSERT_TRUE(main().runMenuCommand("mnuDelete"));
  ASSERT_TRUE(isOpen("frmDelete"));
  // The File menu stays disabled while the delete window is open and comes back only when it
  // closes.
  EXPECT_FALSE(fileMenuEnabled());
  // Surname order whatever the letter case; a date only where one was entered.
  EXPECT_EQ(lines("frmDelete"), (std::vector<std::string>{"Adams 04/03/1961 retired teacher",
                                                          "botha farmer", "Cele "}));
  // Before any pick the name box already shows the first listed client.
  EXPECT_EQ(box("Text1"), "Mr J Adams");
  EXPECT_TRUE(button("cmdOk")->isEnabled());

  // Nothing picked yet: Delete only moves to the list.
  button("cmdDelete")->setFocus();
  QTest::mouseClick(button("cmdDelete"), Qt::LeftButton);
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_TRUE(list("frmDelete")->hasFocus());

  clickLine("frmDelete", 1);
  EXPECT_EQ(box("Text1"), "botha");
  EXPECT_EQ(box("Text2"), "farmer");
  // The empty date box matches the line's lack of a date.
  EXPECT_TRUE(control<ui::DateBox>("frmDelete", "sidtEdit1")->isEmpty());

  // No deletes nothing.
  scripted.answers = {svc::answer::No};
  QTest::mouseClick(button("cmdDelete"), Qt::LeftButton);
  auto asked = takeMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, kConfirm);
  EXPECT_EQ(asked[0].style, 4);
  EXPECT_EQ(asked[0].title, "Confirm Delete !");
  // After No, botha's rows are unchanged.
  EXPECT_EQ(dumpClient(dataPath(), botha), bothaRows);

  scripted.answers = {svc::answer::Yes};
  QTest::mouseClick(button("cmdDelete"), Qt::LeftButton);
  // Yes still shows exactly one confirmation, then deletes.
  EXPECT_EQ(takeMessages().size(), 1u);
  // Every client table is checked, and a failure names the table that kept a row.
  for (const std::string& table : clientTableNames())
    EXPECT_EQ(countRows(dataPath(), table, botha), 0) << table;
  EXPECT_EQ(dumpClient(dataPath(), adams), adamsRows);
  EXPECT_EQ(dumpClient(dataPath(), cele), celeRows);
  // The list is refilled at once without the deleted client.
  EXPECT_EQ(lines("frmDelete"),
            (std::vector<std::string>{"Adams 04/03/1961 retired teacher", "Cele "}));

  // Right after a deletion nothing is picked: Delete asks nothing.
  QTest::mouseClick(button("cmdDelete"), Qt::LeftButton);
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_TRUE(list("frmDelete")->hasFocus());

  // OK closes the window and gives the File menu back.
  QTest::mouseClick(button("cmdOk"), Qt::LeftButton);
  EXPECT_FALSE(isOpen("frmDelete"));
  EXPECT_TRUE(fileMenuEnabled());
}

// Three clients are stored, so each round deletes the current first line by double-click: after
// the round with left = 3, two lines remain, and after left = 1 none.
TEST_F(DeleteWindow, ADoubleClickDeletesAndTheLastDeletionEmptiesEverything) {
  ASSERT_TRUE(main().runMenuCommand("mnuDelete"));
  for (int left = 3; left > 0; --left) {
    scripted.answers = {svc::answer::Yes};
    clickLine("frmDelete", 0, true);
    EXPECT_EQ(takeMessages().size(), 1u);
    EXPECT_EQ(lines("frmDelete").size(), static_cast<size_t>(left - 1));
  }
  // Once the last client is gone, every detail box is cleared rather than left showing the deleted
  // client.
  EXPECT_EQ(box("Text1"), "");
  EXPECT_EQ(box("Text2"), "");
  EXPECT_TRUE(control<ui::DateBox>("frmDelete", "sidtEdit1")->isEmpty());
  // OK stays usable on an empty list so the window can still be closed.
  EXPECT_TRUE(button("cmdOk")->isEnabled());

  // Activated again on an empty table: a beep, and nothing listed twice or at all.
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  const int beeps = scripted.beeps;
  windows().show("frmDelete");
  QApplication::processEvents();
  // Activating it with no clients left gives exactly one beep.
  EXPECT_EQ(scripted.beeps, beeps + 1);
  EXPECT_TRUE(lines("frmDelete").empty());
}

TEST_F(DeleteWindow, TheKeyboardAloneFindsConfirmsAndCloses) {
  ASSERT_TRUE(main().runMenuCommand("mnuDelete"));
  QListWidget* l = list("frmDelete");
  ASSERT_TRUE(l->hasFocus());
  // The list's current line is the first one; Space picks it, the arrows move on.
  QTest::keyClick(l, Qt::Key_Space);
  EXPECT_EQ(box("Text1"), "Adams");
  QTest::keyClick(l, Qt::Key_Down);
  EXPECT_EQ(box("Text1"), "botha");
  scripted.answers = {svc::answer::Yes};
  // Alt+D works as the Delete button and still asks for confirmation first.
  QTest::keyClick(l, Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(takeMessages().size(), 1u);
  EXPECT_EQ(countRows(dataPath(), "PersDetails", botha), 0);
  // Escape closes the window the same way OK does.
  QTest::keyClick(list("frmDelete"), Qt::Key_Escape);
  EXPECT_FALSE(isOpen("frmDelete"));
  EXPECT_TRUE(fileMenuEnabled());
}

TEST_F(DeleteWindow, ActivatingAgainListsEachClientOnce) {
  ASSERT_TRUE(main().runMenuCommand("mnuDelete"));
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  windows().show("frmDelete");
  QApplication::processEvents();
  // Three lines, not six, means the list is cleared before it is filled on each activation.
  EXPECT_EQ(lines("frmDelete").size(), 3u);
}

TEST_F(DeleteWindow, TheOpenClientDeletedIsSavedLaterUnderANewNumber) {
  // Botha open again, then deleted.
  record::ClientRecord& r = rec();
  // Unlike storeAndReset, this leaves Dube as the open client, as the next check confirms.
  const double open = storeClient("Dube", 400);
  ASSERT_EQ(r.num("ClientOpen"), 1);
  ASSERT_TRUE(main().runMenuCommand("mnuDelete"));
  const auto shown = lines("frmDelete");
  // Dube's line is found by its text rather than by its sort position; the trailing space comes
  // from having no date or occupation.
  const auto at = std::find(shown.begin(), shown.end(), "Dube ") - shown.begin();
  clickLine("frmDelete", static_cast<int>(at));
  scripted.answers = {svc::answer::Yes};
  QTest::mouseClick(button("cmdDelete"), Qt::LeftButton);
  // The confirmation is discarded, because only its effect on the record matters here.
  takeMessages();
  // Deleting the open client clears its open flag and its number, but keeps its details in hand.
  EXPECT_EQ(r.num("ClientOpen"), 0);
  EXPECT_EQ(r.num("DCLNO"), 0);
  EXPECT_EQ(r.text("CLName"), "Dube");  // still the client in hand, now unsaved
  QTest::mouseClick(button("cmdOk"), Qt::LeftButton);

  // Another client takes the freed number before the next save.
  {
    // The scope closes this connection before the program saves.
    auto d = db::Database::open(dataPath());
    // Another client takes the number Dube had, so a save under the old number would collide with
    // it.
    d->execute("INSERT INTO Data (DCLNO, Name) VALUES (?, ?)", {Variant(open), Variant("Dlamini")});
    d->execute("INSERT INTO PersDetails (DCLNO, Name, CLName) VALUES (?, ?, ?)",
               {Variant(open), Variant("Dlamini"), Variant("Dlamini")});
  }
  const std::string dlamini = dumpClient(dataPath(), open);
  // Marking the details changed makes the save write them.
  r.set("PersDetChanged", int16_t{1});
  ASSERT_TRUE(main().runMenuCommand("mnuSave"));
  EXPECT_TRUE(takeMessages().empty());
  // Dlamini's rows are untouched by the save.
  EXPECT_EQ(dumpClient(dataPath(), open), dlamini);
  // Dube is saved under a fresh number, one past the taken one.
  EXPECT_EQ(r.num("DCLNO"), open + 1);
  EXPECT_EQ(clientfile_test::storedField(dataPath(), "PersDetails", open + 1, "CLName"),
            Variant("Dube"));
  // Dube's two policy rows come along under the new number.
  EXPECT_EQ(countRows(dataPath(), "PolsInvests", open + 1), 2);
}

}  // namespace
