/*
 * Opens the header and footer window over two temporary databases: a client one holding lines
 * tagged "client" and a print one holding lines tagged "print". The current record points at both,
 * and its in-memory lines are set to "in memory". The services are scripted, so each message box
 * takes the next queued answer and every message shown is recorded for checking. The tests follow
 * OK through each of its paths: no edit, Yes saving to the client and then the print database, No,
 * Cancel, and failures where a database is missing or holds no record.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <functional>

#include "core/record/ClientRecord.h"
#include "output/setup/HeadFootStore.h"
#include "output/setup/frmHeadFoot.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/setup/SetupTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

// The question and title are compared exactly, spacing and punctuation included.
constexpr const char* kQuestion =
    "Changes have been made to the Header/Footer. Do you want to save them. ?";
constexpr const char* kQuestionTitle = "Header/Footer Changes !";

class HeadFootWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    dataDb_ = dir_.filePath("Data.Mdb").toStdString();
    printDb_ = dir_.filePath("Print.mdb").toStdString();
    // The two databases hold different lines, so a test can tell which one the window read or
    // wrote.
    makeHeadFootDb(dataDb_, stored_);
    makeHeadFootDb(printDb_, sampleLines("print"));
    auto& rec = record::currentRecord();
    rec.set("DataDbPath", dataDb_);
    rec.set("PrintDbPath", printDb_);
    // Marks the record's lines so a test can see whether opening the window replaced them.
    for (int i = 0; i < 4; ++i) {
      rec.set("HeaderLines", i, "in memory");
      rec.set("FooterLines", i, "in memory");
    }
    windows_.registry.add("frmHeadFoot", makeHeadFootWindow);
    ASSERT_TRUE(windows_.show(1000, 700));
  }

  frmHeadFoot* open() { return qobject_cast<frmHeadFoot*>(windows_.registry.show("frmHeadFoot")); }
  bool isOpen() const { return windows_.registry.isLoaded("frmHeadFoot"); }

  // Replaces a box's text as the user would type it.
  static void type(ui::TextBox* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  // Reads the four values, indexed 0 to 3, of a record member as text.
  static std::array<std::string, 4> lines(const char* member) {
    std::array<std::string, 4> out;
    for (int i = 0; i < 4; ++i)
      out[static_cast<size_t>(i)] = record::currentRecord().get(member, i).toText();
    return out;
  }

  svc::ScriptedServices& svc() { return services_.scripted; }

  svc::ScopedScriptedServices services_;
  QTemporaryDir dir_;
  std::string dataDb_, printDb_;
  // Member initialisers run at construction, before SetUp, so SetUp can already write these lines
  // to the client database.
  const setup::HeadFootLines stored_ = sampleLines("client");
  window_test::WindowArea windows_;
};

TEST_F(HeadFootWindow, OpensWithTheClientDatabaseLinesAndOkWithoutEditsJustCloses) {
  frmHeadFoot* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Header & Footer Setup");
  EXPECT_EQ(w->findChild<QLabel*>("Label1(0)")->text(),
            "These four lines will appear on all printouts as a Header.");
  EXPECT_EQ(w->findChild<QLabel*>("Label1(1)")->text(),
            "These four lines will appear on all printouts as a Footer.");
  EXPECT_EQ(w->findChild<QPushButton*>("cmdOk")->text(), "&OK");
  for (int i = 0; i < 4; ++i) {
    auto* header = w->findChild<ui::TextBox*>(QString("sitxEdit1(%1)").arg(i));
    auto* footer = w->findChild<ui::TextBox*>(QString("sitxEdit2(%1)").arg(i));
    ASSERT_TRUE(header && footer);
    // Each box takes at most 60 characters, though the test database's columns hold 80.
    EXPECT_EQ(header->limit(), 60);
    EXPECT_EQ(header->text().toStdString(), stored_.header[static_cast<size_t>(i)]);
    EXPECT_EQ(footer->text().toStdString(), stored_.footer[static_cast<size_t>(i)]);
  }
  // Opening copies the client database's lines over the "in memory" values.
  EXPECT_EQ(lines("HeaderLines"), stored_.header);
  EXPECT_EQ(lines("FooterLines"), stored_.footer);
  // Filling the boxes is no edit.
  EXPECT_EQ(w->headFootChanged(), 0);

  w->cmdOk()->click();
  EXPECT_FALSE(isOpen());
  EXPECT_TRUE(svc().messages.empty());
  // The print database still holds its own lines, so OK without edits wrote nothing.
  EXPECT_EQ(setup::readHeadFoot(printDb_).header, sampleLines("print").header);
}

TEST_F(HeadFootWindow, YesWritesAllEightLinesToTheClientThenThePrintDatabase) {
  frmHeadFoot* w = open();
  type(w->sitxEdit2(1), "Prepared by Adviser One");
  // An edit reaches the program-wide lines at once.
  EXPECT_EQ(lines("FooterLines")[1], "Prepared by Adviser One");
  EXPECT_EQ(w->headFootChanged(), 1);

  // The next message box takes this queued answer.
  svc().answers.push_back(svc::answer::Yes);
  w->cmdOk()->click();
  ASSERT_EQ(svc().messages.size(), 1u);
  EXPECT_EQ(svc().messages[0].text, kQuestion);
  EXPECT_EQ(svc().messages[0].style, 35);
  EXPECT_EQ(svc().messages[0].title, kQuestionTitle);
  // The question, its style and the answer are also left in the record's Msg members.
  auto& rec = record::currentRecord();
  EXPECT_EQ(rec.text("MsgText"), kQuestion);
  EXPECT_EQ(rec.num("MsgStyle"), 35);
  EXPECT_EQ(rec.text("MsgTitle"), kQuestionTitle);
  EXPECT_EQ(rec.num("MsgResponse"), svc::answer::Yes);
  EXPECT_EQ(rec.text("MsgAnswer"), "Yes");

  setup::HeadFootLines expected = stored_;
  expected.footer[1] = "Prepared by Adviser One";
  for (const auto& path : {dataDb_, printDb_}) {
    SCOPED_TRACE(path);
    const setup::HeadFootLines saved = setup::readHeadFoot(path);
    EXPECT_EQ(saved.header, expected.header);  // unchanged lines written too
    EXPECT_EQ(saved.footer, expected.footer);
  }
  // The wait cursor was turned on once for the writes and turned off once after them.
  EXPECT_EQ(svc().waitCursorCalls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(isOpen());
}

TEST_F(HeadFootWindow, APrintDatabaseThatCannotBeWrittenIsNamedAndTheWindowStaysOpen) {
  // With the print database gone, the second write fails after the first has succeeded.
  std::filesystem::remove(printDb_);
  frmHeadFoot* w = open();
  type(w->sitxEdit1(0), "New Brokers");
  svc().answers.push_back(svc::answer::Yes);
  w->cmdOk()->click();
  ASSERT_EQ(svc().messages.size(), 2u);
  EXPECT_EQ(svc().messages[1].style, 16);
  EXPECT_NE(svc().messages[1].text.find(printDb_), std::string::npos);
  // The client database came first and holds the lines; nothing created the print database.
  EXPECT_EQ(setup::readHeadFoot(dataDb_).header[0], "New Brokers");
  EXPECT_FALSE(std::filesystem::exists(printDb_));
  // The wait cursor is back off even though the save failed.
  EXPECT_EQ(svc().waitCursorDepth, 0);
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(w->headFootChanged(), 1);
}

TEST_F(HeadFootWindow, NoWritesNothingAndSaysPrintoutsKeepTheStoredLines) {
  frmHeadFoot* w = open();
  type(w->sitxEdit1(2), "Unsaved header");
  svc().answers.push_back(svc::answer::No);
  w->cmdOk()->click();
  ASSERT_EQ(svc().messages.size(), 2u);
  const svc::ShownMessage notice = svc().messages[1];
  EXPECT_EQ(notice.style, 16);
  EXPECT_EQ(notice.title, "WARNING CHANGES");
  EXPECT_NE(notice.text.find("NOT BEEN SAVED"), std::string::npos);
  EXPECT_NE(notice.text.find("LAST SAVED"), std::string::npos);
  EXPECT_EQ(notice.text.find("WILL STILL APPEAR"), std::string::npos);
  EXPECT_FALSE(isOpen());

  EXPECT_EQ(setup::readHeadFoot(dataDb_).header, stored_.header);
  EXPECT_EQ(setup::readHeadFoot(printDb_).header, sampleLines("print").header);
  // The edit stays in the program's lines until the window is opened again.
  EXPECT_EQ(lines("HeaderLines")[2], "Unsaved header");
  // Reopening reads the client database again, replacing the unsaved line both in the box and in
  // the record.
  frmHeadFoot* again = open();
  EXPECT_EQ(again->sitxEdit1(2)->text().toStdString(), stored_.header[2]);
  EXPECT_EQ(lines("HeaderLines"), stored_.header);
}

TEST_F(HeadFootWindow, CancelKeepsTheWindowAndItsEditsAndFocusesHeaderLineOne) {
  frmHeadFoot* w = open();
  type(w->sitxEdit2(3), "Edited footer");
  // Focus is moved away first, so the check below shows that Cancel moved it to header line one.
  w->cmdOk()->setFocus();
  svc().answers.push_back(svc::answer::Cancel);
  w->cmdOk()->click();
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(w->headFootChanged(), 1);
  EXPECT_TRUE(w->sitxEdit1(0)->hasFocus());
  EXPECT_EQ(w->sitxEdit2(3)->text(), "Edited footer");
  EXPECT_EQ(record::currentRecord().text("MsgAnswer"), "Cancel");

  // Asked again on the next OK.
  svc().answers.push_back(svc::answer::Yes);
  w->cmdOk()->click();
  // Two messages in all, the cancelled question and this one, with no further notice after Yes.
  EXPECT_EQ(svc().messages.size(), 2u);
  EXPECT_EQ(setup::readHeadFoot(printDb_).footer[3], "Edited footer");
  EXPECT_FALSE(isOpen());
}

TEST_F(HeadFootWindow, AMissingDatabaseOrRecordIsNamedAndTheWindowStaysUsable) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> spoil;
    const char* says;
  };
  // Each case spoils the client database in its own way before the window opens: the file is
  // removed entirely, or it is remade with an empty HeadFoot table.
  const Case cases[] = {
      {"missing file", [](const std::string& p) { std::filesystem::remove(p); }, "was not found"},
      {"no record",
       [](const std::string& p) {
         std::filesystem::remove(p);
         // Empty lines with withRecord false create the table with no row.
         makeHeadFootDb(p, {}, false);
       },
       "has no record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset for each case, so messages and lines left by the previous case don't count.
    svc().messages.clear();
    for (int i = 0; i < 4; ++i) record::currentRecord().set("HeaderLines", i, "in memory");
    c.spoil(dataDb_);
    frmHeadFoot* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(svc().messages.size(), 1u);
    EXPECT_EQ(svc().messages[0].style, 16);
    EXPECT_NE(svc().messages[0].text.find(dataDb_), std::string::npos);
    EXPECT_NE(svc().messages[0].text.find(c.says), std::string::npos);
    // The boxes show the lines the program holds.
    EXPECT_EQ(w->sitxEdit1(0)->text(), "in memory");
    EXPECT_EQ(w->headFootChanged(), 0);

    // Saving fails the same way, names the file and keeps the window open.
    type(w->sitxEdit1(0), "edited");
    svc().answers.push_back(svc::answer::Yes);
    w->cmdOk()->click();
    // Three messages: the load error, the save question and the save error.
    ASSERT_EQ(svc().messages.size(), 3u);
    EXPECT_NE(svc().messages[2].text.find(dataDb_), std::string::npos);
    EXPECT_TRUE(isOpen());
    // Nothing reached the print database either.
    EXPECT_EQ(setup::readHeadFoot(printDb_).header, sampleLines("print").header);
    // Unloading lets the next case open a fresh window that loads again.
    ASSERT_TRUE(windows_.registry.unload("frmHeadFoot"));
  }
}

}  // namespace
