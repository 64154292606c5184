// The adviser's roads through a client file in the assembled program: naming a new client in
// Personal Details, saving, starting a new file, browsing the stored clients and opening one,
// and adding a policy.

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>

#include "platform/db/Database.h"
#include "platform/ui/Boxes.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;
using program_test::type;
using tv::Variant;

const char* const kUnsaved = "Current changes have not been saved. Do you want to save them. ?";

class ClientFileTest : public ProgramTest {
 protected:
  // A column of a table of the client database, as stored.
  std::vector<Variant> stored(const char* table, const char* field) {
    auto database = db::Database::open(folder.file("Data.Mdb"));
    auto values = shell_test::column(*database, table, field);
    database->close();
    return values;
  }
  QString shown(const char* box) { return control<ui::TextBox>("frmPersDet", box)->text(); }
  // The unsaved-changes question of New File, answered as given.
  void newFileAnswering(int answer) {
    scripted.answers = {answer};
    ASSERT_TRUE(main().runMenuCommand("mnuNewFile"));
    const auto asked = takeMessages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, kUnsaved);
    EXPECT_EQ(asked[0].style, 35);
    EXPECT_EQ(asked[0].title, "NEW ?");
  }
  // Personal Details open for an empty client, at the top-left corner, with no name shown.
  void expectFreshClient() {
    ASSERT_TRUE(isOpen("frmPersDet"));
    EXPECT_EQ(frame("frmPersDet")->pos(), QPoint(0, 0));
    for (const char* box : {"txtCTitle", "txtCInit", "txtCLName", "txtDescription"})
      EXPECT_EQ(shown(box), "") << box;
    EXPECT_FALSE(clientPanelShown());
    EXPECT_EQ(clientPanel()->text(), "");
    EXPECT_EQ(rec().text("CLName"), "");
    EXPECT_EQ(rec().num("DCLNO"), 0);
  }
  std::vector<QString> listLines() {
    std::vector<QString> lines;
    auto* list = control<QListWidget>("frmBrowse", "List1");
    for (int i = 0; list && i < list->count(); ++i) lines.push_back(list->item(i)->text());
    return lines;
  }
};

TEST_F(ClientFileTest, NewClientIsNamedSavedAndReplacedByANewFile) {
  typeClientName(" Mr ", "J", "Venter ");
  EXPECT_EQ(frame("frmPersDet")->pos(), QPoint(0, 0));
  EXPECT_TRUE(clientPanelShown());
  EXPECT_EQ(clientPanel()->text(), "Mr J Venter");
  EXPECT_TRUE(takeMessages().empty());

  ASSERT_TRUE(main().runMenuCommand("mnuSave"));
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_EQ(stored("Data", "DCLNO"), std::vector<Variant>{Variant(1.0)});
  EXPECT_EQ(stored("PersDetails", "Name"), std::vector<Variant>{Variant("Mr J Venter")});

  // Everything is stored: a new file asks nothing.
  frame("frmPersDet")->move(300, 200);
  newFile();
  expectFreshClient();

  // Cancel keeps the new client as typed.
  type(control<ui::TextBox>("frmPersDet", "txtCLName"), "Botha");
  EXPECT_EQ(clientPanel()->text(), "  Botha");
  newFileAnswering(svc::answer::Cancel);
  ASSERT_TRUE(isOpen("frmPersDet"));
  EXPECT_EQ(shown("txtCLName"), "Botha");
  EXPECT_TRUE(clientPanelShown());
  EXPECT_EQ(clientPanel()->text(), "  Botha");
  EXPECT_EQ(rec().text("CLName"), "Botha");

  // No throws the typing away.
  frame("frmPersDet")->move(300, 200);
  newFileAnswering(svc::answer::No);
  expectFreshClient();
  EXPECT_EQ(stored("Data", "DCLNO").size(), 1u);

  // Yes stores the named client first, as a client of its own.
  typeClientName("Ms", "A", "Botha");
  newFileAnswering(svc::answer::Yes);
  EXPECT_EQ(stored("Data", "DCLNO"), (std::vector<Variant>{Variant(1.0), Variant(2.0)}));
  EXPECT_EQ(rec().text("CLName"), "");
  newFile();
}

TEST_F(ClientFileTest, ToolbarButtonsRunTheFileCommands) {
  typeClientName("Mr", "J", "Venter");
  main().pressToolButton(3);
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_EQ(stored("Data", "DCLNO").size(), 1u);
  main().pressToolButton(1);
  EXPECT_TRUE(takeMessages().empty());
  expectFreshClient();
  main().pressToolButton(2);
  EXPECT_TRUE(isOpen("frmBrowse"));
}

TEST_F(ClientFileTest, SavingANamelessClientIsRefusedAndShowsPersonalDetails) {
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  type(control<ui::TextBox>("frmPersDet", "txtCFName"), "Johan");  // a first name is no name
  frame("frmPersDet")->move(300, 200);
  ASSERT_TRUE(main().runMenuCommand("mnuPolInvests"));

  ASSERT_TRUE(main().runMenuCommand("mnuSave"));
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "To save a file a Name is required !");
  EXPECT_EQ(shown[0].style, 0);
  EXPECT_EQ(shown[0].title, "No Name !");
  ASSERT_TRUE(isOpen("frmPersDet"));
  EXPECT_EQ(frame("frmPersDet")->pos(), QPoint(0, 0));
  EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame("frmPersDet"));
  EXPECT_TRUE(stored("Data", "DCLNO").empty());
  EXPECT_EQ(rec().text("CFName"), "Johan");
}

// A refused save cancels the pending new file, so the user's next ordinary save keeps the client
// open instead of resetting it and closing the windows unasked.
TEST_F(ClientFileTest, NewFileAnsweredYesForANamelessClientIsDroppedWithTheRefusedSave) {
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  type(control<ui::TextBox>("frmPersDet", "txtCFName"), "Johan");
  scripted.answers = {svc::answer::Yes};
  ASSERT_TRUE(main().runMenuCommand("mnuNewFile"));
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].title, "No Name !");
  EXPECT_TRUE(stored("Data", "DCLNO").empty());
  EXPECT_EQ(rec().num("UnloadAfterSave"), 0);

  type(control<ui::TextBox>("frmPersDet", "txtCLName"), "Venter");
  ASSERT_TRUE(main().runMenuCommand("mnuSave"));
  EXPECT_EQ(stored("Data", "DCLNO").size(), 1u);
  EXPECT_EQ(rec().text("CLName"), "Venter");
  EXPECT_EQ(rec().text("CFName"), "Johan");
  EXPECT_EQ(rec().num("DCLNO"), 1);
  EXPECT_TRUE(isOpen("frmPersDet"));
}

TEST_F(ClientFileTest, BrowseListsTheStoredClientsAndOpensTheChosenOne) {
  typeClientName("Mr", "J", "Venter");
  type(control<ui::TextBox>("frmPersDet", "txtDescription"), "Retirement");
  ASSERT_TRUE(main().runMenuCommand("mnuSave"));
  newFile();
  typeClientName("Ms", "A", "Botha");
  type(control<ui::TextBox>("frmPersDet", "txtDescription"), "Estate");
  ASSERT_TRUE(main().runMenuCommand("mnuSave"));
  newFile();
  ASSERT_TRUE(takeMessages().empty());

  ASSERT_TRUE(fileMenuEnabled());
  ASSERT_TRUE(main().runMenuCommand("mnuBrowse"));
  EXPECT_TRUE(takeMessages().empty());
  ASSERT_TRUE(isOpen("frmBrowse"));
  EXPECT_EQ(window("frmBrowse")->windowTitle(), "Browse Through Database.");
  EXPECT_FALSE(fileMenuEnabled());
  EXPECT_TRUE(main().toolButton(1)->isEnabled()) << "New File stays reachable on the toolbar";
  // Surname order, whatever the order of saving; neither client has a birth date.
  EXPECT_EQ(listLines(), (std::vector<QString>{"Botha  Estate", "Venter  Retirement"}));

  control<QListWidget>("frmBrowse", "List1")->setCurrentRow(1);
  EXPECT_EQ(control<ui::TextBox>("frmBrowse", "Text1")->text(), "Mr J Venter");
  control<QPushButton>("frmBrowse", "cmdOk")->click();
  EXPECT_TRUE(takeMessages().empty());

  EXPECT_FALSE(isOpen("frmBrowse"));
  EXPECT_TRUE(fileMenuEnabled());
  ASSERT_TRUE(isOpen("frmPersDet"));
  EXPECT_EQ(frame("frmPersDet")->pos(), QPoint(0, 0));
  EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame("frmPersDet"));
  EXPECT_EQ(shown("txtCTitle"), "Mr");
  EXPECT_EQ(shown("txtCLName"), "Venter");
  EXPECT_EQ(shown("txtDescription"), "Retirement");
  EXPECT_TRUE(clientPanelShown());
  EXPECT_EQ(clientPanel()->text(), "Mr J Venter");
  EXPECT_EQ(rec().num("DCLNO"), 1);

  // Showing the client changed nothing: a new file asks nothing.
  newFile();
  expectFreshClient();
}

TEST_F(ClientFileTest, AnOpenedClientIsSavedBackIntoItsOwnFile) {
  saveClient("Mr", "J", "Venter");
  newFile();
  saveClient("Ms", "A", "Botha");

  // Unsaved edits are offered for saving first; No opens the list at the top-left corner.
  type(control<ui::TextBox>("frmPersDet", "txtDescription"), "Not kept");
  scripted.answers = {svc::answer::No};
  ASSERT_TRUE(main().runMenuCommand("mnuBrowse"));
  const auto asked = takeMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "BROWSE ?");
  ASSERT_TRUE(isOpen("frmBrowse"));
  EXPECT_EQ(frame("frmBrowse")->pos(), QPoint(0, 0));
  control<QListWidget>("frmBrowse", "List1")->setCurrentRow(1);  // Venter
  control<QPushButton>("frmBrowse", "cmdOk")->click();

  type(control<ui::TextBox>("frmPersDet", "txtDescription"), "Estate planning");
  ASSERT_TRUE(main().runMenuCommand("mnuSave"));
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_EQ(stored("Data", "DCLNO"), (std::vector<Variant>{Variant(1.0), Variant(2.0)}));
  const auto descriptions = stored("PersDetails", "Description");
  const auto numbers = stored("PersDetails", "DCLNO");
  ASSERT_EQ(numbers.size(), 2u);
  for (size_t i = 0; i < numbers.size(); ++i)
    EXPECT_EQ(descriptions[i].isNull() ? std::string() : descriptions[i].toText(),
              numbers[i].toDouble() == 1 ? "Estate planning" : "")
        << "client " << numbers[i].toDouble();
  newFile();
}

TEST_F(ClientFileTest, CancellingTheListLeavesTheClientAsItWas) {
  saveClient("Mr", "J", "Venter");
  ASSERT_TRUE(main().runMenuCommand("mnuBrowse"));
  ASSERT_TRUE(isOpen("frmBrowse"));
  EXPECT_FALSE(fileMenuEnabled());
  control<QPushButton>("frmBrowse", "cmdCancel")->click();
  EXPECT_FALSE(isOpen("frmBrowse"));
  EXPECT_TRUE(fileMenuEnabled());
  EXPECT_EQ(rec().text("CLName"), "Venter");
  EXPECT_EQ(clientPanel()->text(), "Mr J Venter");
  EXPECT_TRUE(isOpen("frmPersDet"));
}

TEST_F(ClientFileTest, TheFileMenuIsLockedWhileTheListOrSaveAsIsOpen) {
  saveClient("Mr", "J", "Venter");
  for (const char* item : {"mnuBrowse", "mnuSaveAs"}) {
    SCOPED_TRACE(item);
    const char* name = std::string(item) == "mnuBrowse" ? "frmBrowse" : "frmSaveFileAs";
    ASSERT_TRUE(main().runMenuCommand(item));
    ASSERT_TRUE(isOpen(name));
    EXPECT_FALSE(fileMenuEnabled());
    frame(name)->close();  // the window's close box
    EXPECT_FALSE(isOpen(name));
    EXPECT_TRUE(fileMenuEnabled());
    EXPECT_EQ(rec().text("CLName"), "Venter");
  }
  EXPECT_TRUE(takeMessages().empty());

  // Toolbar button 1 still reaches New File, which closes the list.
  ASSERT_TRUE(main().runMenuCommand("mnuBrowse"));
  main().pressToolButton(1);
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_FALSE(isOpen("frmBrowse"));
  EXPECT_TRUE(fileMenuEnabled());
  expectFreshClient();
}

// Browse's Yes saves as Save File does: a nameless client is refused and no list opens.
TEST_F(ClientFileTest, BrowseAnsweredYesRefusesANamelessClientAndShowsNoList) {
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  type(control<ui::TextBox>("frmPersDet", "txtCFName"), "Johan");
  scripted.answers = {svc::answer::Yes};
  ASSERT_TRUE(main().runMenuCommand("mnuBrowse"));
  const auto asked = takeMessages();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].text, kUnsaved);
  EXPECT_EQ(asked[0].title, "BROWSE ?");
  EXPECT_EQ(asked[1].title, "No Name !");
  EXPECT_TRUE(stored("Data", "DCLNO").empty());
  EXPECT_FALSE(isOpen("frmBrowse"));
}

TEST_F(ClientFileTest, AnAddedPolicyIsUnsavedWorkStoredWithTheClient) {
  ASSERT_TRUE(main().runMenuCommand("mnuPolInvests"));
  ASSERT_TRUE(isOpen("frmPolInvest"));
  EXPECT_TRUE(window("frmPolInvest")->windowTitle().startsWith("Policies & Investments"))
      << window("frmPolInvest")->windowTitle().toStdString();
  control<QPushButton>("frmPolInvest", "cmdAdd")->click();
  EXPECT_EQ(rec().num("PolInvCount"), 2);
  type(control<ui::TextBox>("frmPolInvest", "txtPolInvType"), "Retirement annuity");

  // Cancel keeps the policy; No drops it with the rest of the client.
  newFileAnswering(svc::answer::Cancel);
  EXPECT_TRUE(isOpen("frmPolInvest"));
  EXPECT_EQ(rec().num("PolInvCount"), 2);
  newFileAnswering(svc::answer::No);
  EXPECT_FALSE(isOpen("frmPolInvest"));
  EXPECT_EQ(rec().num("PolInvCount"), 1);
  expectFreshClient();

  // Stored with a named client, and back when that client is opened.
  typeClientName("Mr", "J", "Venter");
  ASSERT_TRUE(main().runMenuCommand("mnuPolInvests"));
  type(control<ui::TextBox>("frmPolInvest", "txtPolInvType"), "Endowment");
  ASSERT_TRUE(main().runMenuCommand("mnuSave"));
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_EQ(stored("PolsInvests", "PolInvType"), std::vector<Variant>{Variant("Endowment")});
  newFile();
  ASSERT_TRUE(main().runMenuCommand("mnuBrowse"));
  control<QListWidget>("frmBrowse", "List1")->setCurrentRow(0);
  control<QPushButton>("frmBrowse", "cmdOk")->click();
  ASSERT_TRUE(main().runMenuCommand("mnuPolInvests"));
  EXPECT_EQ(control<ui::TextBox>("frmPolInvest", "txtPolInvType")->text(), "Endowment");
  newFile();
}

}  // namespace
