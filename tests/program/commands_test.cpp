// The assembled program's menu items and toolbar buttons after start-up, the report set-up
// windows reached from the File menu, and leaving the program.

#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/Boxes.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;
using program_test::retype;
using program_test::type;

// Every menu item that opens a function window, with that window.
struct WindowItem {
  // Object name of the menu item, as both `itemEnabled` and `runMenuCommand` take it.
  const char* item;
  // Object name of the function window, as `windowAvailable`, `isOpen` and `windows().unload` take
  // it.
  const char* window;
};
// Each pair is checked both ways: the item must be enabled exactly when `windowAvailable` reports
// its window, so a window added to the program changes the expectation without editing this table.
const WindowItem kWindowItems[] = {
    {"mnuSaveAs", "frmSaveFileAs"},
    {"mnuReviewDates", "frmFindSARS"},
    {"mnuBirthdays", "frmFindBirthdays"},
    {"mnuDelete", "frmDelete"},
    {"mnuPrep", "frmHeadFoot"},
    {"mnuPrintBlank", "frmBlankAnaQuestion"},
    {"mnuRemotePath", "frmMasterDBLocator"},
    {"mnuPersDet", "frmPersDet"},
    {"mnuDezoZuzuzo", "frmDezoZuzuzo"},
    {"mnuNADeath", "frmNADeath"},
    {"mnuNADisability", "frmNADisability"},
    {"mnuNARA", "frmNARA"},
    {"mnuPolInvests", "frmPolInvest"},
    {"mnuNAEd", "frmNAEd"},
    {"mnuRATaxAdv", "frmRATaxAdv"},
    {"mnuInflation", "frmInflation"},
    {"mnuEstateDutyEstimator", "frmEstateDutyEst"},
    {"mnuLoansCalc", "frmLoans"},
    {"mnuLoansBondBust", "frmBondBuster"},
    {"mnuLoansBondAna", "frmBondAna"},
    {"mnuLifeOfCap", "frmLifeOfCap"},
    {"mnuIncShares", "frmIncomeShares"},
    {"mnuDayBal", "frmDayBal"},
    {"mnuNomEffec", "frmNomEffec"},
    {"mnuDebtCon", "frmDebtCon"},
    {"mnuInvestComp", "frmInvestComp"},
    {"mnuOffShore", "frmOffShore"},
    {"mnuLivAnn", "frmDDLivAnn"},
    {"mnuLivAnnSingle", "frmLivAnn"},
    {"mnuRealRate", "frmRRRNEW"},
    {"mnuZavazIve", "frmZavazIve"},
};

// Toolbar buttons that show a function window of their own.
struct WindowButton {
  // Toolbar position as `toolButton` and `pressToolButton` take it; positions absent from the
  // table are not checked by the loop over it.
  int index;
  const char* window;
};
// Buttons 1 to 3 run File commands and 7 opens a pop-up, so none of them appears here.
const WindowButton kWindowButtons[] = {
    {5, "frmPersDet"},        {6, "frmDezoZuzuzo"}, {10, "frmPolInvest"}, {12, "frmRATaxAdv"},
    {13, "frmEstateDutyEst"}, {14, "frmInflation"}, {16, "frmLifeOfCap"}, {17, "frmIncomeShares"},
    {19, "frmInvestComp"},    {20, "frmOffShore"},  {21, "frmDDLivAnn"},  {22, "frmRRRNEW"},
    {23, "frmZavazIve"},
};

// Runs on the fixture just after start-up, before any client or window has been opened.
TEST_F(ProgramTest, WhatIsBuiltIsOfferedAfterStartUp) {
  for (const char* item :
       {"mnuFile", "mnuNewFile", "mnuBrowse", "mnuSave", "mnuSaveAs", "mnuPrep", "mnuPrintSetup",
        "mnuPrintBlank", "mnuExit", "mnuPersDet", "mnuCalc", "mnuPolInvests"})
    EXPECT_TRUE(itemEnabled(item)) << item;
  // `ASSERT_NE` stops the loop at a missing button before its `isEnabled` is called on a null
  // pointer.
  for (int button : {1, 2, 3, 5, 10}) {
    ASSERT_NE(main().toolButton(button), nullptr) << button;
    EXPECT_TRUE(main().toolButton(button)->isEnabled()) << "button " << button;
  }
  // The analyses these buttons stand for are reached through the pop-up of button 7.
  for (int hidden : {8, 9, 11}) EXPECT_FALSE(main().toolButton(hidden)->isEnabled()) << hidden;
  EXPECT_FALSE(clientPanelShown());
  // Start-up shows no function window at all, so nothing is left for later tests to close.
  EXPECT_TRUE(main().mdiArea()->subWindowList().isEmpty());
}

TEST_F(ProgramTest, AnEnabledItemOpensItsWindowAndOneWithoutAWindowStaysDisabled) {
  for (const WindowItem& w : kWindowItems) {
    SCOPED_TRACE(w.item);
    // `built` drives every expectation below, so a window missing from the program is checked as a
    // disabled item that opens nothing.
    const bool built = main().windowAvailable(w.window);
    EXPECT_EQ(itemEnabled(w.item), built);
    // `runMenuCommand` is expected to report false for a disabled item, and true only when the
    // command ran.
    EXPECT_EQ(main().runMenuCommand(w.item), built);
    EXPECT_EQ(isOpen(w.window), built);
    if (built) {
      // Each window is unloaded before the next item so that the next item starts with nothing
      // open; Save As, for one, locks the File menu while it is open.
      EXPECT_TRUE(windows().unload(w.window));
    }
    EXPECT_TRUE(takeMessages().empty());
  }
  for (const WindowButton& b : kWindowButtons) {
    SCOPED_TRACE(b.window);
    const bool built = main().windowAvailable(b.window);
    // A disabled button is still pressed: it must open nothing and show no message.
    EXPECT_EQ(main().toolButton(b.index)->isEnabled(), built) << "button " << b.index;
    main().pressToolButton(b.index);
    EXPECT_EQ(isOpen(b.window), built) << "button " << b.index;
    if (built) {
      EXPECT_TRUE(windows().unload(b.window));
    }
    EXPECT_TRUE(takeMessages().empty());
  }
}

TEST_F(ProgramTest, PersonalDetailsComesBackToTheTopLeftCornerFromItsItemAndButton) {
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  ASSERT_NE(frame("frmPersDet"), nullptr);
  EXPECT_EQ(frame("frmPersDet")->pos(), QPoint(0, 0));
  EXPECT_EQ(window("frmPersDet")->windowTitle(), "Personal details :");

  main().pressToolButton(10);  // a second window: nothing is cascaded
  ASSERT_TRUE(isOpen("frmPolInvest"));
  // The window is moved away so that button 5 is seen to bring an already open window back to the
  // corner, not merely leave it there.
  frame("frmPersDet")->move(240, 160);
  main().pressToolButton(5);
  EXPECT_EQ(frame("frmPersDet")->pos(), QPoint(0, 0));
  EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame("frmPersDet"));

  frame("frmPersDet")->move(240, 160);
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  EXPECT_EQ(frame("frmPersDet")->pos(), QPoint(0, 0));
  // The second `mnuPersDet` reuses the open window: only Personal Details and Policies are loaded.
  EXPECT_EQ(windows().loaded().size(), 2);
}

TEST_F(ProgramTest, HeaderAndFooterLinesReachBothDatabasesAndStayWithNewFile) {
  // The count is taken first, so only calls made while opening the header editor are compared.
  const size_t cursorCalls = scripted.waitCursorCalls.size();
  ASSERT_TRUE(main().runMenuCommand("mnuPrep"));
  ASSERT_TRUE(isOpen("frmHeadFoot"));
  EXPECT_EQ(window("frmHeadFoot")->windowTitle(), "Header & Footer Setup");
  EXPECT_EQ(scripted.waitCursorCalls.size(), cursorCalls) << "opened without the wait cursor";

  // Enter presses OK, the window's default button, once the last line is typed.
  retype(control<ui::TextBox>("frmHeadFoot", "sitxEdit1(0)"), "Fixture Brokers");
  // One Yes is scripted for the single question that follows typing the last line; the next check
  // expects exactly that one message.
  scripted.answers = {svc::answer::Yes};
  type(control<ui::TextBox>("frmHeadFoot", "sitxEdit2(3)"), "Authorised FSP 1234");
  ASSERT_EQ(takeMessages().size(), 1u);
  EXPECT_FALSE(isOpen("frmHeadFoot"));

  // The same two lines must reach both files, read back from the first row of each `HeadFoot`
  // table.
  for (const char* file : {"Data.Mdb", "Print.mdb"}) {
    auto database = db::Database::open(folder.file(file));
    EXPECT_EQ(shell_test::firstField(*database, "HeadFoot", "HEADERV0").toText(), "Fixture Brokers")
        << file;
    EXPECT_EQ(shell_test::firstField(*database, "HeadFoot", "footv3").toText(),
              "Authorised FSP 1234")
        << file;
    database->close();
  }

  // The lines belong to the adviser, not to the client: New File asks nothing, and the editor
  // shows them again afterwards.
  newFile();
  ASSERT_TRUE(main().runMenuCommand("mnuPrep"));
  EXPECT_EQ(control<ui::TextBox>("frmHeadFoot", "sitxEdit1(0)")->text(), "Fixture Brokers");
}

TEST_F(ProgramTest, NewFileClosesTheHeaderEditorButKeepsTheBlankQuestionnaires) {
  ASSERT_TRUE(main().runMenuCommand("mnuPrintBlank"));
  ASSERT_TRUE(isOpen("frmBlankAnaQuestion"));
  EXPECT_EQ(window("frmBlankAnaQuestion")->windowTitle(), "Blank Analysis Questionnaires ");
  ASSERT_TRUE(main().runMenuCommand("mnuPrep"));
  ASSERT_TRUE(main().runMenuCommand("mnuPolInvests"));

  // New File closes the client's windows and the header editor, yet the blank questionnaires
  // window and a fresh Personal Details remain.
  newFile();
  EXPECT_FALSE(isOpen("frmHeadFoot"));
  EXPECT_FALSE(isOpen("frmPolInvest"));
  EXPECT_TRUE(isOpen("frmBlankAnaQuestion"));
  EXPECT_TRUE(isOpen("frmPersDet"));
}

TEST_F(ProgramTest, BlankQuestionnairePreviewsThroughTheProgramsReportObject) {
  const char* templ = "Blank Personal Detail.rpt";
  // The report template is copied into the fixture's folder so that the preview has a template to
  // open there.
  std::filesystem::copy_file(std::filesystem::path(TORVANE_TEST_PROGRAM_DIR) / templ,
                             folder.file(templ));
  ASSERT_TRUE(main().runMenuCommand("mnuPrintBlank"));
  // The report object is shared by the whole program, so only the preview added by this click is
  // counted.
  const size_t before = report::rptMainPrint().previews().size();
  control<QCheckBox>("frmBlankAnaQuestion", "chkPersonalDetails")->setChecked(true);
  control<QPushButton>("frmBlankAnaQuestion", "cmdVR")->click();
  // The last message's text is printed on failure to show what went wrong.
  EXPECT_TRUE(takeMessages().empty()) << scripted.lastMessage().text;
  const auto previews = report::rptMainPrint().previews();
  ASSERT_EQ(previews.size(), before + 1);
  EXPECT_EQ(previews.back()->windowTitle(), "Blank Personal Detail");
  // Every listed preview is deleted, not only the new one, so none carries into later tests.
  for (auto* preview : previews) delete preview;
}

TEST_F(ProgramTest, PrinterSetupShowsThePrinterDialog) {
  ASSERT_TRUE(main().runMenuCommand("mnuPrintSetup"));
  EXPECT_EQ(scripted.printerSetups.size(), 1u);
  EXPECT_TRUE(takeMessages().empty());
}

// Leaving the program: the function windows close first, then one question, and a second one
// when the client has unsaved changes.
struct ExitCase {
  // Used as the suffix of the generated test name, so it must stay a valid identifier.
  const char* name;
  bool unsaved;
  // Scripted answers, consumed in order, one per question the exit is expected to ask; a No to the
  // first question ends the questioning.
  std::vector<int> answers;
  // Whether the main window is hidden once the exit command returns.
  bool ends;
};

class ExitTest : public ProgramTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, AsksBeforeLeaving) {
  const ExitCase& c = GetParam();
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  // A surname makes the client unsaved, and a second function window is opened as well; after exit
  // every window must be gone either way.
  if (c.unsaved) {
    type(control<ui::TextBox>("frmPersDet", "txtCLName"), "Venter");
    ASSERT_TRUE(main().runMenuCommand("mnuPolInvests"));
  }
  scripted.answers.assign(c.answers.begin(), c.answers.end());
  ASSERT_TRUE(main().runMenuCommand("mnuExit"));

  const auto shown = takeMessages();
  // One message per scripted answer: CleanNo expects one, UnsavedYesThenNo expects two.
  ASSERT_EQ(shown.size(), c.answers.size());
  EXPECT_EQ(shown[0].text, "Are you sure you want to exit ?");
  EXPECT_EQ(shown[0].style, 36);
  EXPECT_EQ(shown[0].title, "EXIT ?");
  if (shown.size() > 1) {
    EXPECT_EQ(shown[1].text, "Current changes have not been saved. Do you still want to exit. ?");
    EXPECT_EQ(shown[1].style, 36);
    EXPECT_EQ(shown[1].title, "Exit ?");
  }
  EXPECT_EQ(main().isVisible(), !c.ends);
  // Windows are unloaded even when the adviser stays, as the first step of leaving.
  EXPECT_TRUE(windows().loaded().isEmpty()) << windows().loaded().join(",").toStdString();

  // Nothing was saved on the way out; a program that stays keeps the client as typed.
  auto data = db::Database::open(folder.file("Data.Mdb"));
  // Neither answer saves anything, so the client table stays empty.
  EXPECT_TRUE(shell_test::column(*data, "Data", "DCLNO").empty());
  data->close();
  if (c.unsaved && !c.ends) {
    ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
    EXPECT_EQ(control<ui::TextBox>("frmPersDet", "txtCLName")->text(), "Venter");
    // Still unsaved: New File asks.
    scripted.answers = {svc::answer::Cancel};
    ASSERT_TRUE(main().runMenuCommand("mnuNewFile"));
    EXPECT_EQ(takeMessages().size(), 1u);
  }
}

// The lambda names each case after its `name` field, so a failure reads, for example,
// `Exit/ExitTest.AsksBeforeLeaving/UnsavedYesYes`.
INSTANTIATE_TEST_SUITE_P(
    Exit, ExitTest,
    ::testing::Values(ExitCase{"CleanNo", false, {svc::answer::No}, false},
                      ExitCase{"CleanYes", false, {svc::answer::Yes}, true},
                      ExitCase{"UnsavedNo", true, {svc::answer::No}, false},
                      ExitCase{
                          "UnsavedYesThenNo", true, {svc::answer::Yes, svc::answer::No}, false},
                      ExitCase{"UnsavedYesYes", true, {svc::answer::Yes, svc::answer::Yes}, true}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}  // namespace
