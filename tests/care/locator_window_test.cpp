// The database location window in the assembled program: what it shows, the check of a chosen or
// typed file, and what "DataPath.txt" and the path in use hold afterwards.

#include <QMdiSubWindow>
#include <QPushButton>

#include "platform/ui/Boxes.h"
#include "platform/ui/Twips.h"
#include "tests/care/CareProgramFixture.h"

namespace {

using care_test::bytesOf;
using care_test::CareProgramTest;
using tv::Variant;

const char* const kIncorrect = "Incorrect File Selected!\r\nDo you want to locate correct file?";
const char* const kIncorrectTitle = " Data.mdb Database not found!";

class LocatorWindow : public CareProgramTest {
 protected:
  void SetUp() override { storeAndReset("Adams", 100); }

  std::string other(const std::string& name) {
    std::filesystem::create_directories(elsewhere_.path());
    return elsewhere_.file(name);
  }
  // A client database of version 3 holding Adams, elsewhere.
  std::string olderDatabase() {
    const std::string path = other("Clients.Mdb");
    std::filesystem::copy_file(dataPath(), path);
    db::Database::open(path)->execute("UPDATE DataSetup SET UpDateDB = ?", {Variant(3.0)});
    return path;
  }
  std::string withoutDataSetup() {
    const std::string path = other("Loose.Mdb");
    db::Database::create(path)->createTable("Data",
                                            {test_support::field("DCLNO", db::FieldType::Double)});
    return path;
  }
  std::string pathFile() { return bytesOf(folder.file("DataPath.txt")); }
  bool open() { return main().runMenuCommand("mnuRemotePath") && isOpen("frmMasterDBLocator"); }
  QString box(const char* name) { return control<QLineEdit>("frmMasterDBLocator", name)->text(); }
  void press(const char* name) {
    QTest::mouseClick(control<QPushButton>("frmMasterDBLocator", name), Qt::LeftButton);
  }

  test_support::TempFolder elsewhere_{"elsewhere"};
};

TEST_F(LocatorWindow, ItShowsTheDatabaseInUseWithItsVersion) {
  ASSERT_TRUE(open());
  EXPECT_EQ(box("txtUserSysAdDB").toStdString(), dataPath());
  EXPECT_EQ(box("txtQorvDataAdminDBVersion"), "13");
  EXPECT_EQ(frame("frmMasterDBLocator")->pos(),
            QPoint(ui::twipsToPixels(50), ui::twipsToPixels(50)));
  EXPECT_EQ(control<QLabel>("frmMasterDBLocator", "lblLabels(1)")->text(), "\"Data.Mdb\"");

  // Cancel in the dialog changes nothing; OK closes and writes nothing.
  const std::string recorded = pathFile();
  scripted.fileDialogResults = {std::nullopt};
  press("cmdLocateSysAdmin");
  EXPECT_EQ(rec().text("DataDbPath"), dataPath());
  press("cmdOK");
  EXPECT_FALSE(isOpen("frmMasterDBLocator"));
  EXPECT_EQ(pathFile(), recorded);
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(LocatorWindow, AFileThatIsNoClientDatabaseIsRefusedAndNoKeepsTheDatabaseInUse) {
  std::ofstream(other("Notes.Mdb")) << "not a database";
  const std::string recorded = pathFile();
  for (const std::string& wrong : {withoutDataSetup(), other("Notes.Mdb")}) {
    SCOPED_TRACE(wrong);
    ASSERT_TRUE(open());
    scripted.fileDialogResults = {wrong};
    scripted.answers = {svc::answer::No};
    press("cmdLocateSysAdmin");
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kIncorrect);
    EXPECT_EQ(shown[0].style, 4);
    EXPECT_EQ(shown[0].title, kIncorrectTitle);
    EXPECT_FALSE(isOpen("frmMasterDBLocator"));
    EXPECT_EQ(rec().text("DataDbPath"), dataPath());
    EXPECT_EQ(pathFile(), recorded);
  }
}

TEST_F(LocatorWindow, YesAndAValidFileTakeItAtTheCurrentVersion) {
  const std::string older = olderDatabase();
  ASSERT_TRUE(open());
  rec().set("ClientOpen", int16_t{1});  // a client of the old database in hand
  rec().set("DCLNO", 1.0);
  scripted.fileDialogResults = {withoutDataSetup(), std::nullopt, older};
  scripted.answers = {svc::answer::Yes, svc::answer::Yes};
  press("cmdLocateSysAdmin");
  // A cancelled dialog after Yes asks the same question again.
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, kIncorrect);
  EXPECT_EQ(rec().text("DataDbPath"), older);
  EXPECT_EQ(pathFile(), "\"" + older + "\"\r\n");
  EXPECT_EQ(box("txtUserSysAdDB").toStdString(), older);
  EXPECT_EQ(box("txtQorvDataAdminDBVersion"), "13");
  // New File ran: no client of the old database can be saved into the new one.
  EXPECT_EQ(rec().num("ClientOpen"), 0);
  EXPECT_EQ(rec().num("DCLNO"), 0);
}

TEST_F(LocatorWindow, ATypedPathIsTakenOnlyOnOkAfterTheCheck) {
  const std::string older = olderDatabase();
  ASSERT_TRUE(open());
  program_test::retype(control<ui::TextBox>("frmMasterDBLocator", "txtUserSysAdDB"),
                       QString::fromStdString(older));
  EXPECT_EQ(rec().text("DataDbPath"), dataPath());  // nothing taken while typing
  press("cmdOK");
  EXPECT_FALSE(isOpen("frmMasterDBLocator"));
  EXPECT_EQ(rec().text("DataDbPath"), older);
  EXPECT_EQ(pathFile(), "\"" + older + "\"\r\n");
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(LocatorWindow, CancelAtNewFileKeepsTheDatabaseInUse) {
  const std::string older = olderDatabase();
  const std::string recorded = pathFile();
  ASSERT_TRUE(open());
  rec().set("PersDetChanged", int16_t{1});
  scripted.fileDialogResults = {older};
  scripted.answers = {svc::answer::Cancel};
  press("cmdLocateSysAdmin");
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "NEW ?");
  EXPECT_EQ(rec().text("DataDbPath"), dataPath());
  EXPECT_EQ(pathFile(), recorded);
  EXPECT_EQ(box("txtUserSysAdDB").toStdString(), dataPath());
}

TEST_F(LocatorWindow, AWindowThatGivesUpWhileOpeningIsNeverShown) {
  const std::string recorded = pathFile();
  // Nothing recorded, and the user stops setting a path: the database in use stays.
  shell_test::writeFile(folder.file("DataPath.txt"), "");
  scripted.fileDialogResults = {std::nullopt};
  scripted.answers = {svc::answer::No};
  EXPECT_FALSE(open());
  auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "No path has been set.\r\nDo you want to continue setting the path?");
  EXPECT_EQ(shown[0].title, "Main Database not found!");
  EXPECT_EQ(rec().text("DataDbPath"), dataPath());

  // The database in use has gone: No closes the window at once.
  shell_test::writeFile(folder.file("DataPath.txt"), recorded);
  std::filesystem::rename(dataPath(), other("Moved.Mdb"));
  scripted.answers = {svc::answer::No};
  EXPECT_FALSE(open());
  shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Main Client Database not found!");

  // Yes, and the moved file is checked, taken and shown with its version.
  scripted.answers = {svc::answer::Yes};
  scripted.fileDialogResults = {other("Moved.Mdb")};
  ASSERT_TRUE(open());
  takeMessages();
  EXPECT_EQ(rec().text("DataDbPath"), other("Moved.Mdb"));
  EXPECT_EQ(box("txtQorvDataAdminDBVersion"), "13");
  EXPECT_EQ(pathFile(), "\"" + other("Moved.Mdb") + "\"\r\n");
}

TEST_F(LocatorWindow, APathThatIsNotAbsoluteIsRefusedBeforeAnythingIsRecorded) {
  // The relative path names a whole client database from where the program happens to run.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::create_directories(other("other"));
  std::filesystem::copy_file(dataPath(), other("other/Data.Mdb"));
  std::filesystem::current_path(elsewhere_.path());
  const std::string recorded = pathFile();
  ASSERT_TRUE(open());
  program_test::retype(control<ui::TextBox>("frmMasterDBLocator", "txtUserSysAdDB"),
                       "other/Data.Mdb");
  press("cmdOK");
  std::filesystem::current_path(before);
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("other/Data.Mdb"), std::string::npos) << shown[0].text;
  EXPECT_NE(shown[0].text.find("not a full path"), std::string::npos) << shown[0].text;
  EXPECT_EQ(shown[0].style, svc::style::Critical);
  // Nothing taken or recorded; the window stays, showing the path that is recorded.
  EXPECT_EQ(rec().text("DataDbPath"), dataPath());
  EXPECT_EQ(pathFile(), recorded);
  ASSERT_TRUE(isOpen("frmMasterDBLocator"));
  EXPECT_EQ(box("txtUserSysAdDB").toStdString(), dataPath());
}

TEST_F(LocatorWindow, AHeldDatabaseIsSaidToBeInUseNotMissing) {
  const std::string recorded = pathFile();
  const std::string inUse = "in use by another copy of the program";
  {
    // The database in use, held by another copy as the window opens: it is shown, unread.
    db::closeIdleConnections(dataPath());
    auto held = db::Database::open(dataPath(), true);
    ASSERT_TRUE(open());
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(dataPath()), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[0].text.find(inUse), std::string::npos) << shown[0].text;
    EXPECT_EQ(shown[0].text.find("can not be found"), std::string::npos) << shown[0].text;
    EXPECT_EQ(box("txtUserSysAdDB").toStdString(), dataPath());
    EXPECT_EQ(box("txtQorvDataAdminDBVersion"), "");
    held->close();
  }
  {
    // A chosen file held by another copy is not called an incorrect file, and is not taken.
    const std::string older = olderDatabase();
    auto held = db::Database::open(older, true);
    scripted.fileDialogResults = {older};
    press("cmdLocateSysAdmin");
    held->close();
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(older), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[0].text.find(inUse), std::string::npos) << shown[0].text;
    EXPECT_EQ(rec().text("DataDbPath"), dataPath());
    EXPECT_EQ(pathFile(), recorded);
  }
}

}  // namespace
