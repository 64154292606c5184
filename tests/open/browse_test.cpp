// frmBrowse in the main window: the list and its preview, OK and double-click opening the chosen
// client, Cancel, the File menu and the client panel, and a client that cannot be read.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include "clientfile/FileCommands.h"
#include "clientfile/open/LoadClientFile.h"
#include "clientfile/open/frmBrowse.h"
#include "core/value/Dates.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ChildWindow.h"
#include "shell/MainWindow.h"
#include "tests/open/OpenFixture.h"

namespace {

using namespace open_test;

// Returns one application object for the whole process, made on the first call; each fixture's
// SetUp calls it before any widget is built. argc and argv are static because QApplication keeps
// referring to them for as long as it lives.
QApplication& testApp() {
  static int argc = 1;
  static char name[] = "open_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's own objects outlive a static application at exit.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// A working window; one that shows its itemised-list editor refuses to close.
class WorkWindow : public ui::ChildWindow {
 public:
  // The name is passed on unchanged; the fixture registers four window names with this class, so
  // the registry can show, find and close them.
  explicit WorkWindow(const QString& name) : ui::ChildWindow(name) {}
  // Only NoLoadWhileAnItemisedListEditorIsOpen sets this, on frmNADeath, and it puts it back to
  // false before the test ends so the window can close at teardown.
  bool editorOpen = false;
  bool hasOpenEditor() const override { return editorOpen; }
};

// What the file commands and the client file list need of the main window, over the real one.
class Port : public clientfile::MainWindowPort {
 public:
  // Keeps a reference, not a copy, so the MDIForm1 it was given must still exist whenever a file
  // command calls through the port.
  explicit Port(shell::MDIForm1& main) : main_(main) {}
  ui::WindowRegistry& windows() override { return main_.registry(); }
  void hideClientPanel() override { main_.hideClientPanel(); }
  // Enables or disables the same "mnuFile" action that fileMenuEnabled reads, so the tests see
  // exactly the menu state that the file commands set.
  void setFileMenuEnabled(bool enabled) override { main_.action("mnuFile")->setEnabled(enabled); }

 private:
  shell::MDIForm1& main_;
};

class BrowseTest : public ::testing::Test {
 protected:
  // The order matters: the application must exist before the main window, and every window factory
  // is registered before any test shows a window by name.
  void SetUp() override {
    testApp();
    // Dates read day first here; the list shows dd/mm/yyyy whatever the computer's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    main = std::make_unique<shell::MDIForm1>();
    main->resize(1400, 1000);
    main->show();
    port = std::make_unique<Port>(*main);
    main->setCommandHandler("mnuBrowse", [] {});  // the File menu has something to offer
    // The factory captures the fixture, so each frmBrowse reads the fixture's database, loads into
    // the fixture's rec, and sends the client panel text to the real main window.
    main->registerWindow("frmBrowse", [this] {
      return new clientfile::frmBrowse(
          *port, [this](const QString& text) { main->showClientPanel(text); }, rec);
    });
    // These are the working windows that a load closes, keeps or reopens; one plain class serves
    // all four names.
    for (const char* name : {"frmPolInvest", "frmNADeath", "frmLifeOfCap", "frmPersDet"})
      main->registerWindow(name, [name] { return new WorkWindow(name); });
    // Readies the fixture database for rec before any test adds a client.
    files.prepare(rec);
  }
  // The main window goes first, together with every child window it owns; any events still queued
  // for them are then run before the next test starts.
  void TearDown() override {
    main.reset();
    QApplication::processEvents();
  }

  // Writes one Data row and one PersDetails row under the same DCLNO, with the surname in
  // Data.Name, PersDetails.CLName and PersDetails.Name. The extra fields are appended after these
  // defaults, and ListsEveryClient relies on an appended "Name" taking the place of the surname.
  void addClient(double number, const char* surname, const Fields& pers = {},
                 const Fields& data = {}) {
    Fields d = {{"DCLNO", number}, {"Name", surname}};
    d.insert(d.end(), data.begin(), data.end());
    files.add("Data", d);
    Fields p = {{"DCLNO", number}, {"CLName", surname}, {"Name", surname}};
    p.insert(p.end(), pers.begin(), pers.end());
    files.add("PersDetails", p);
  }

  // The cast assumes the "frmBrowse" entry was made by the fixture's factory, which always builds
  // a clientfile::frmBrowse.
  clientfile::frmBrowse* browse() {
    return static_cast<clientfile::frmBrowse*>(main->registry().find("frmBrowse"));
  }
  // Shows the window through the registry, so the registered factory runs if it is not loaded yet.
  clientfile::frmBrowse* openBrowse() {
    main->registry().show("frmBrowse");
    return browse();
  }
  // Looks up a child of the browse window by object name; the browse window must already be
  // loaded.
  template <class W>
  W* child(const char* name) {
    return browse()->findChild<W*>(name);
  }
  // The list texts in row order, which the tests compare against the expected sorted lines.
  QStringList lines() {
    QStringList out;
    auto* list = child<QListWidget>("List1");
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  bool fileMenuEnabled() const { return main->action("mnuFile")->isEnabled(); }
  QLabel* clientPanel() const { return main->statusPanel(2); }

  svc::ScopedScriptedServices services;
  ClientDb files;
  record::ClientRecord rec;
  std::unique_ptr<shell::MDIForm1> main;
  std::unique_ptr<Port> port;
};

// Client 2 is stored with kNoDate, so its line has no date part: "Botha  Retirement". Client 1
// keeps 15/03/1970, written day first because of the UK locale set in SetUp.
TEST_F(BrowseTest, ListsEveryClientAndPreviewsTheFirst) {
  addClient(
      1, "Botha",
      {{"BirthDate", Variant::date(tv::dayNumber(1970, 3, 15))}, {"Description", "Retirement"}});
  addClient(2, "Botha", {{"BirthDate", Variant::date(tv::kNoDate)}, {"Description", "Retirement"}});
  addClient(3, "Adams", {{"Description", "Estate"}, {"Name", "Mr A Adams"}});
  // Checked first so that the later EXPECT_FALSE shows it was opening frmBrowse that disabled the
  // File menu.
  ASSERT_TRUE(fileMenuEnabled());

  openBrowse();
  EXPECT_EQ(browse()->windowTitle(), "Browse Through Database.");
  EXPECT_FALSE(fileMenuEnabled());
  EXPECT_EQ(lines(),
            (QStringList{"Adams  Estate", "Botha  15/03/1970  Retirement", "Botha  Retirement"}));
  EXPECT_EQ(child<ui::TextBox>("Text1")->text(), "Mr A Adams");
  EXPECT_EQ(child<ui::TextBox>("Text2")->text(), "Estate");
  // Adams was added without a BirthDate, so the preview date box holds the box's own empty value.
  EXPECT_EQ(child<ui::DateBox>("sidtEdit1")->value(), tv::kEmptyDateBox);
  EXPECT_TRUE(child<QPushButton>("cmdOk")->isEnabled());

  // The previewed first client is the chosen line: what the window shows is what OK loads.
  EXPECT_EQ(child<QListWidget>("List1")->currentRow(), 0);
  EXPECT_TRUE(child<QListWidget>("List1")->item(0)->isSelected());
  // LineChosen is still 1 after the row changes to 1 below, so it is not the index of the chosen
  // row.
  EXPECT_EQ(browse()->LineChosen(), 1);
  EXPECT_TRUE(services.scripted.messages.empty());

  // Choosing a line shows its client.
  child<QListWidget>("List1")->setCurrentRow(1);
  EXPECT_EQ(browse()->LineChosen(), 1);
  EXPECT_EQ(child<ui::TextBox>("Text1")->text(), "Botha");
  EXPECT_EQ(child<ui::TextBox>("Text2")->text(), "Retirement");
  // Row 1 is client 1, the Botha with a birth date, so its date reaches the date box.
  EXPECT_EQ(child<ui::DateBox>("sidtEdit1")->value(), tv::dayNumber(1970, 3, 15));
}

// DataChanged is set to 1 first so the test can show that the load clears it. frmPersDet is opened
// at (900, 600) so that a window found at (0, 0) afterwards proves it was opened afresh; the
// QPointer turns null once the old window is deleted.
TEST_F(BrowseTest, DoubleClickOpensTheChosenClient) {
  addClient(1, "Adams");
  addClient(2, "Botha", {{"CInit", "J"}, {"CTitle", ""}, {"Description", "Retirement"}},
            {{"TERM", 120.0}});
  rec.set("DataChanged", int16_t{1});
  main->registry().show("frmPolInvest");
  main->registry().show("frmLifeOfCap");
  main->registry().open("frmPersDet", QPoint(900, 600));
  const QPointer<ui::ChildWindow> oldPersDet = main->registry().find("frmPersDet");

  openBrowse();
  auto* list = child<QListWidget>("List1");
  list->setCurrentRow(1);
  // Emitting the signal directly runs the same path as a real double-click on row 1. The events
  // processed next let the windows close and reopen before the checks.
  emit list->itemDoubleClicked(list->item(1));
  QApplication::processEvents();

  EXPECT_EQ(rec.num("DCLNO"), 2);
  // TERM was stored as 120.0 and comes back as a 16-bit integer, the kind of its member.
  EXPECT_EQ(rec.get("TERM"), Variant(int16_t{120}));
  EXPECT_EQ(rec.get("DataChanged").toDouble(), 0);
  EXPECT_EQ(rec.get("ClientOpen").toDouble(), 1);
  // The working windows close, frmBrowse and the life-of-capital window with them.
  EXPECT_FALSE(main->registry().isLoaded("frmBrowse"));
  EXPECT_FALSE(main->registry().isLoaded("frmPolInvest"));
  EXPECT_FALSE(main->registry().isLoaded("frmLifeOfCap"));
  // Personal Details opens afresh, in front, at the top-left corner.
  EXPECT_TRUE(oldPersDet.isNull());
  QMdiSubWindow* persDet = main->registry().subWindow("frmPersDet");
  ASSERT_NE(persDet, nullptr);
  EXPECT_EQ(persDet->pos(), QPoint(0, 0));
  EXPECT_EQ(persDet->mdiArea()->activeSubWindow(), persDet);
  EXPECT_TRUE(fileMenuEnabled());
  EXPECT_TRUE(clientPanel()->isVisibleTo(main.get()));
  // The panel text is title, space, initials, space, surname: "" + " " + "J" + " " + "Botha" gives
  // " J Botha", because the empty CTitle still leaves its separator.
  EXPECT_EQ(clientPanel()->text(), " J Botha");
}

// With no clients at all, opening the window beeps once and disables OK, so Cancel is the only way
// out. Cancel unloads the window and enables the File menu again.
TEST_F(BrowseTest, AnEmptyDatabaseBeepsAndOffersOnlyCancel) {
  openBrowse();
  EXPECT_EQ(services.scripted.beeps, 1);
  EXPECT_TRUE(lines().isEmpty());
  EXPECT_FALSE(child<QPushButton>("cmdOk")->isEnabled());
  EXPECT_FALSE(fileMenuEnabled());
  EXPECT_TRUE(services.scripted.messages.empty());

  child<QPushButton>("cmdCancel")->click();
  EXPECT_FALSE(main->registry().isLoaded("frmBrowse"));
  EXPECT_TRUE(fileMenuEnabled());
}

// Client 1 is loaded first so rec holds an open client, and it is then marked with unsaved
// changes. Client 2 has RNAStocksItemise 1, so loading it must read RNAStocks.
TEST_F(BrowseTest, AClientThatCannotBeReadLeavesTheOpenOneAsItWas) {
  addClient(1, "Adams", {}, {{"TERM", 60.0}});
  addClient(2, "Botha", {}, {{"RNAStocksItemise", 1.0}});
  ASSERT_FALSE(clientfile::LoadClientFile(1, rec));
  rec.set("DataChanged", int16_t{1});
  rec.set("CFName", "typed, not saved");
  main->registry().show("frmPolInvest");
  main->showClientPanel(" Adams");
  const record::ClientRecord before = rec;
  // The table is dropped after client 1 has loaded and before the list is read; the list comes
  // from PersDetails, so it still shows both clients.
  files.execute("DROP TABLE \"RNAStocks\"");

  openBrowse();
  child<QListWidget>("List1")->setCurrentRow(1);
  child<QPushButton>("cmdOk")->click();

  ASSERT_EQ(services.scripted.messages.size(), 1u);
  const svc::ShownMessage shown = services.scripted.lastMessage();
  EXPECT_EQ(shown.style, svc::style::Critical);
  EXPECT_NE(shown.text.find("\"RNAStocks\""), std::string::npos) << shown.text;
  // An empty result means no member of rec differs from the copy taken before the failed load.
  EXPECT_EQ(firstDifference(rec, before), "");
  EXPECT_TRUE(main->registry().isLoaded("frmBrowse"));
  EXPECT_TRUE(main->registry().isLoaded("frmPolInvest"));
  EXPECT_FALSE(fileMenuEnabled());
  EXPECT_EQ(clientPanel()->text(), " Adams");

  // Closing the window without a load leaves the client as it was and the File menu usable.
  browse()->unloadWindow();
  EXPECT_TRUE(fileMenuEnabled());
  EXPECT_EQ(firstDifference(rec, before), "");
}

// frmNADeath reports an open itemised-list editor, so OK shows kEditorOpen, leaves rec untouched
// and keeps frmBrowse open.
TEST_F(BrowseTest, NoLoadWhileAnItemisedListEditorIsOpen) {
  addClient(1, "Adams");
  main->registry().show("frmNADeath");
  static_cast<WorkWindow*>(main->registry().find("frmNADeath"))->editorOpen = true;
  const record::ClientRecord before = rec;

  openBrowse();
  child<QListWidget>("List1")->setCurrentRow(0);
  child<QPushButton>("cmdOk")->click();

  EXPECT_EQ(services.scripted.lastMessage().text, clientfile::kEditorOpen);
  EXPECT_EQ(firstDifference(rec, before), "");
  EXPECT_TRUE(main->registry().isLoaded("frmBrowse"));
  // Put back so the window can close when the main window is destroyed at teardown.
  static_cast<WorkWindow*>(main->registry().find("frmNADeath"))->editorOpen = false;
}

}  // namespace
