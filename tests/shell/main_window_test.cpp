// The main window: its menus, toolbar and status bar as the program names them, and what its
// commands do with the function windows.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegion>
#include <QTemporaryDir>
#include <QToolBar>
#include <functional>
#include <stdexcept>

#include "core/settings/Settings.h"
#include "core/value/AppError.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/ChildWindow.h"
#include "shell/MainWindow.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/ScopedEnv.h"

namespace {

using shell_test::ProgramFolder;

// One menu entry: the object name the window gives its action, the caption with its & access-key
// marks, and the object name of the menu that holds it.
struct Item {
  const char* name;
  const char* caption;  // "" for a separator
  const char* parent;   // "" for the menu bar
};

// The menu tree as the program's users and automation know it.
const Item kMenuTree[] = {
    {"mnuFile", "&File", ""},
    {"mnuNewFile", "&New File", "mnuFile"},
    {"mnuBrowse", "&Browse Files", "mnuFile"},
    {"mnuSave", "&Save File", "mnuFile"},
    {"mnuSaveAs", "S&ave File As..", "mnuFile"},
    {"mnuReviewDates", "Searc&h For Review Dates", "mnuFile"},
    {"mnuBirthdays", "Search For Birthda&ys", "mnuFile"},
    {"mnuDelete", "&Delete File", "mnuFile"},
    {"mnuBackup", "Back Up Database", "mnuFile"},
    {"mnuRestore", "Restore Database", "mnuFile"},
    {"mnuToFromA", "Copy Client File/s To/From Remote Media", "mnuFile"},
    {"mnuToA", "Save TO     Remote Media", "mnuToFromA"},
    {"mnuFromA", "Read FROM    Remote Media", "mnuToFromA"},
    {"nmuSPACE1", "", "mnuFile"},
    {"mnuPrep", "&Prepared by details", "mnuFile"},
    {"mnuPrintSetup", "Printer &Setup", "mnuFile"},
    {"mnuPrintBlank", "Print Blank Questionnaires", "mnuFile"},
    {"mnuRemotePath", "Remote Database Path", "mnuFile"},
    {"Space3", "", "mnuFile"},
    {"mnuExit", "E&xit", "mnuFile"},
    {"mnuPersDet", "&Personal Details", ""},
    {"mnuCalc", "C&alculations", ""},
    {"mnuDezoZuzuzo", "&Dezo-Zuzuzo ", "mnuCalc"},
    {"mnuNADeath", "Needs Analysis for Dea&th", "mnuCalc"},
    {"mnuNADisability", "Needs Analysis for Disability ", "mnuCalc"},
    {"mnuNARA", "Needs Analysis for &Retirement", "mnuCalc"},
    {"mnuPolInvests", "Policies && Investments", "mnuCalc"},
    {"mnuNAEd", "Needs Analysis for &Education", "mnuCalc"},
    {"mnuRATaxAdv", "R/F Advantage calculator", "mnuCalc"},
    {"mnuInflation", "In&flation Calculation", "mnuCalc"},
    {"mnuEstateDutyEstimator", "Estate Duty Estimator", "mnuCalc"},
    {"mnuLoans", "&Loans", "mnuCalc"},
    {"mnuLoansCalc", "Loans &Calculation", "mnuLoans"},
    {"mnuLoansBondBust", "&Bond Buster", "mnuLoans"},
    {"mnuLoansBondAna", "Bond Anal&ysis", "mnuLoans"},
    {"mnuLifeOfCap", "Life of Capital", "mnuCalc"},
    {"mnuIncShares", "Income From Shares", "mnuCalc"},
    {"mnuMainBanking", "Ban&king Calculations", "mnuCalc"},
    {"mnuDayBal", "&Daily Balance", "mnuMainBanking"},
    {"mnuNomEffec", "&Nominal/Effective", "mnuMainBanking"},
    {"mnuDebtCon", "De&bt Consolidation", "mnuMainBanking"},
    {"mnuInvestComp", "Investment &Comparison", "mnuCalc"},
    {"mnuOffShore", "&OffShore Investments", "mnuCalc"},
    {"mnuLivAnn", "Draw Down Annuity", "mnuCalc"},
    {"mnuLivAnnSingle", "Living Annuities", "mnuCalc"},
    {"mnuRealRate", "Real Rate of Return", "mnuCalc"},
    {"mnuZavazIve", "&ZavazIve", "mnuCalc"},
    {"mnuCalculator", "Calc&ulator", "mnuCalc"},
    {"mnuWindow", "&Window", ""},
    {"mnuViewToolBar", "&View Toolbar", "mnuWindow"},
    {"mnuCascade", "&Cascade", "mnuWindow"},
    {"mnuIcon", "&Arrange Icons", "mnuWindow"},
    {"mnuVideoLectures", "Video Lectures", ""},
    {"muQorvel", "Qorvel", ""},
    {"mnuHelp", "&Help", ""},
    {"mnuContents", "&Contents", "mnuHelp"},
    {"mnuSpace2", "", "mnuHelp"},
    {"mnuAbout", "&About Torvane", "mnuHelp"},
};

// The pop-up menus opened from toolbar buttons; they are not on the menu bar, and their items
// repeat Calculations captions under their own object names.
const Item kPopups[] = {
    {"mnuNeedsAnalyses", "Needs Analyses", ""},
    {"mnuSubNeedsAnalyses(1)", "Needs Analysis for Dea&th", "mnuNeedsAnalyses"},
    {"mnuSubNeedsAnalyses(2)", "Needs Analysis for Disability ", "mnuNeedsAnalyses"},
    {"mnuSubNeedsAnalyses(3)", "Needs Analysis for &Retirement", "mnuNeedsAnalyses"},
    {"mnuSubNeedsAnalyses(4)", "Needs Analysis for &Education", "mnuNeedsAnalyses"},
    {"mnuLoansTB", "Loans", ""},
    {"mnuLoansCalcTB", "Loans Calculation", "mnuLoansTB"},
    {"mnuLoansBondBustTB", "Bond Buster", "mnuLoansTB"},
    {"mnuLoansBondAnaTB", "Bond Analysis", "mnuLoansTB"},
    {"mnuBanking", "Banking", ""},
    {"mnuDayBal1", "&Daily Balance", "mnuBanking"},
    {"mnuNomEffec1", "&Nominal/Effective", "mnuBanking"},
    {"mnuDebtCon1", "De&bt Consolidation", "mnuBanking"},
};

// Button index -> tooltip; "" for the two separators.
const char* const kToolTips[28] = {
    nullptr,
    "Initialise All Current Values",
    "Browse Files",
    "Save File",
    "",
    "Personal Details",
    "Dezo-Zuzuzo",
    "Needs Analyses",
    "Disability Needs Analysis",
    "Retirement Needs Analysis",
    "Policies && Investments",
    "Education Needs Analysis",
    "R/F Advantage",
    "Estate Duty Estimator",
    "Inflation Projections",
    "Loans",
    "Life of Capital",
    "Income From Shares",
    "Banking Calculations",
    "Investment Comparison",
    "Offshore Investments",
    "Draw Down Annuity",
    "Real Rate Of Return",
    "ZavazIve",
    "",
    "Help ",
    "Video Lectures",
    "Qorvel",
};

// Members are built before the body runs, in declaration order: ProgramFolder creates the
// application and copies the files, the scripted services follow, and the window comes last; only
// then does the body point the settings at the folder. The destructor clears the folder again so
// the next test starts without one.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    shell_test::testApp();
    settings::setProgramDir(folder.path());
  }
  ~MainWindowTest() override { settings::setProgramDir(""); }

  // Finds an action by object name anywhere under the window.
  QAction* found(const char* name) { return window.findChild<QAction*>(name); }

  // A plain function window of the given caption.
  void addWindow(const char* name, const char* caption) {
    // Registers a factory under the window's name; the lambda builds a plain child window only
    // when the registry loads it.
    window.registerWindow(name, [caption] {
      auto* w = new ui::ChildWindow(QString());
      w->setWindowTitle(caption);
      w->resize(300, 200);
      return w;
    });
  }
  // The MDI frame that holds the named window, as the registry reports it.
  QMdiSubWindow* frame(const char* name) { return window.registry().subWindow(name); }

  ProgramFolder folder;
  svc::ScopedScriptedServices services;
  svc::ScriptedServices& scripted = services.scripted;
  shell::MDIForm1 window;
};

TEST_F(MainWindowTest, MenuTreeHasEveryItemUnderItsName) {
  // The pop-up entries are checked by the same rules as the menu tree.
  std::vector<Item> all(std::begin(kMenuTree), std::end(kMenuTree));
  all.insert(all.end(), std::begin(kPopups), std::end(kPopups));
  {
    for (const Item& item : all) {
      QAction* action = found(item.name);
      ASSERT_NE(action, nullptr) << item.name;
      EXPECT_EQ(action->text().toStdString(), item.caption) << item.name;
      // An empty caption in the tables marks a separator, so the action's separator flag must
      // agree with it.
      EXPECT_EQ(action->isSeparator(), std::string(item.caption).empty()) << item.name;
      // Top-level entries have no parent menu; their place is checked on the bar below.
      if (*item.parent) {
        QMenu* parent = window.findChild<QMenu*>(item.parent);
        ASSERT_NE(parent, nullptr) << item.parent;
        EXPECT_TRUE(parent->actions().contains(action)) << item.name << " in " << item.parent;
      }
    }
  }
  // The menu bar in order; the pop-up menus are not on it.
  QStringList bar;
  for (QAction* a : window.menuBar()->actions()) bar << a->objectName();
  EXPECT_EQ(bar, QStringList({"mnuFile", "mnuPersDet", "mnuCalc", "mnuWindow", "mnuVideoLectures",
                              "muQorvel", "mnuHelp"}));
  // Each menu lists its own items in order.
  for (const char* menuName : {"mnuFile", "mnuCalc", "mnuHelp"}) {
    QStringList expected, actual;
    for (const Item& item : kMenuTree)
      if (std::string(item.parent) == menuName) expected << item.name;
    for (QAction* a : window.findChild<QMenu*>(menuName)->actions()) actual << a->objectName();
    EXPECT_EQ(actual, expected) << menuName;
  }
}

// Buttons are named Toolbar2(1) to Toolbar2(27) and sit at list position i - 1; kToolTips is
// indexed by the 1-based number, which is why its entry 0 is null.
TEST_F(MainWindowTest, ToolbarHasItsButtonsByIndex) {
  QToolBar* toolbar = window.findChild<QToolBar*>("Toolbar2");
  ASSERT_NE(toolbar, nullptr);
  ASSERT_EQ(toolbar->actions().size(), 27);
  for (int i = 1; i <= 27; ++i) {
    const QString name = QString("Toolbar2(%1)").arg(i);
    QAction* button = toolbar->actions().at(i - 1);
    EXPECT_EQ(button->objectName(), name);
    // Buttons 4 and 24 are the separators, matching the two empty tooltips.
    EXPECT_EQ(button->isSeparator(), i == 4 || i == 24) << i;
    if (!button->isSeparator()) {
      EXPECT_EQ(button->toolTip().toStdString(), kToolTips[i]) << i;
      // Each button carries a tooltip but no text.
      EXPECT_TRUE(button->text().isEmpty()) << i;
    }
    // Buttons 8, 9 and 11 keep their numbers but must be hidden and also disabled.
    const bool hidden = i == 8 || i == 9 || i == 11;
    EXPECT_EQ(button->isVisible(), !hidden) << i;
    if (hidden) {
      EXPECT_FALSE(button->isEnabled()) << i;
    }
  }
}

TEST_F(MainWindowTest, StatusBarShowsClientPanelTimeAndDate) {
  // 14 * 3600 + 5 * 60 + 9 seconds must show as 14:05, so the seconds are dropped; the scripted
  // day value becomes the date text of panel 5.
  scripted.secondsValue = 14 * 3600 + 5 * 60 + 9;
  scripted.todayValue = 45000;
  window.updateClock();
  // Panel 1 is the fixed label, and panel 2 holds the client name, hidden until a client is shown.
  EXPECT_EQ(window.findChild<QLabel*>("StatusBar1(1)")->text(), " Client :");
  QLabel* client = window.findChild<QLabel*>("StatusBar1(2)");
  EXPECT_FALSE(client->isVisibleTo(&window));
  EXPECT_EQ(window.findChild<QLabel*>("StatusBar1(4)")->text(), "14:05");
  EXPECT_EQ(window.findChild<QLabel*>("StatusBar1(5)")->text(), "15/03/2023");

  window.showClientPanel("Mr J Smith");
  EXPECT_TRUE(client->isVisibleTo(&window));
  EXPECT_EQ(client->text(), "Mr J Smith");
  // Hiding also clears the name text.
  window.hideClientPanel();
  EXPECT_FALSE(client->isVisibleTo(&window));
  EXPECT_TRUE(client->text().isEmpty());
}

// Until setStartupFinished(true), triggered items do nothing and runMenuCommand refuses with
// false.
TEST_F(MainWindowTest, CommandsWaitForTheEndOfStartUp) {
  shell_test::writeFile(folder.file("Torvane.ini"), "CalculatorProgram=mycalc\n");
  settings::setProgramDir(folder.path());
  found("mnuCalculator")->trigger();
  found("mnuVideoLectures")->trigger();
  EXPECT_FALSE(window.runMenuCommand("mnuCalculator"));
  EXPECT_TRUE(scripted.startedPrograms.empty());
  EXPECT_TRUE(scripted.openedPages.empty());

  // Once start-up has finished, the same item starts the program named by CalculatorProgram.
  window.setStartupFinished(true);
  found("mnuCalculator")->trigger();
  EXPECT_EQ(scripted.startedPrograms, std::vector<std::string>{"mycalc"});
}

TEST_F(MainWindowTest, CalculatorIsTheNamedOneElseTheDesktopsOwnAndItsAbsenceIsExplained) {
  // bin holds an executable kcalc and empty holds nothing, so setting PATH to one or the other
  // decides whether the desktop calculator is found.
  QTemporaryDir bin;
  const QString kcalc = bin.filePath("kcalc");
  shell_test::writeFile(kcalc.toStdString(), "#!/bin/sh\n");
  QFile::setPermissions(kcalc, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QTemporaryDir empty;
  window.setStartupFinished(true);

  // The single message expected whenever nothing was started or the start answered false.
  const char* kNone =
      "No calculator program was found. Name the calculator to start with the setting "
      "\"CalculatorProgram\" in \"Torvane.ini\".";
  struct Case {
    const char* setting;
    bool kcalcOnPath;
    bool starts;           // what starting the program answers
    const char* started;   // "" when nothing is started
  };
  // With no setting, kcalc is started only when it is found on PATH; with a setting, that name is
  // started whether or not kcalc is on PATH. Either way a start that answers false still counts as
  // started and brings the message.
  const Case cases[] = {
      {"", true, true, "kcalc"},    // the desktop's calculator, found on the path
      {"", false, true, ""},        // none on the path: nothing to start
      {"", true, false, "kcalc"},   // found but would not start
      {"mycalc", true, true, "mycalc"},
      {"mycalc", false, false, "mycalc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.setting << " " << c.kcalcOnPath << " " << c.starts);
    shell_test::writeFile(folder.file("Torvane.ini"),
                          std::string("CalculatorProgram=") + c.setting + "\n");
    settings::setProgramDir(folder.path());
    const std::string path = (c.kcalcOnPath ? bin : empty).path().toStdString();
    // PATH holds only the chosen directory while this case runs.
    test_support::ScopedEnv onPath("PATH", path.c_str());
    scripted.startedPrograms.clear();
    scripted.messages.clear();
    // This is the answer the window gets from starting the program.
    scripted.startProgramResult = c.starts;

    found("mnuCalculator")->trigger();
    EXPECT_EQ(scripted.startedPrograms,
              *c.started ? std::vector<std::string>{c.started} : std::vector<std::string>{});
    // Silence is expected only when something was started and the start succeeded.
    if (*c.started && c.starts) {
      EXPECT_TRUE(scripted.messages.empty());
    } else {
      ASSERT_EQ(scripted.messages.size(), 1u);
      EXPECT_EQ(scripted.messages[0].text, kNone);
      EXPECT_EQ(scripted.messages[0].style, 0);
      EXPECT_EQ(scripted.messages[0].title, "Torvane");
    }
  }
}

// Both the menu items and buttons 26 and 27 open the addresses named by VideoLecturesAddress and
// QorvelPageAddress, recorded in the order pressed.
TEST_F(MainWindowTest, WebItemsUseTheSettings) {
  shell_test::writeFile(folder.file("Torvane.ini"),
                        "VideoLecturesAddress=https://example.com/v\n"
                        "QorvelPageAddress=https://example.com/q\n");
  settings::setProgramDir(folder.path());
  window.setStartupFinished(true);

  found("mnuVideoLectures")->trigger();
  found("muQorvel")->trigger();
  window.pressToolButton(26);
  window.pressToolButton(27);
  EXPECT_EQ(scripted.openedPages,
            (std::vector<std::string>{"https://example.com/v", "https://example.com/q",
                                      "https://example.com/v", "https://example.com/q"}));
  scripted.openWebPageResult = false;  // a failure is not reported
  found("muQorvel")->trigger();
  // The messages list stays empty, so a page that fails to open is not reported.
  EXPECT_TRUE(scripted.messages.empty());
}

TEST_F(MainWindowTest, ViewToolbarTogglesAndReturns) {
  window.show();
  window.setStartupFinished(true);
  QAction* item = found("mnuViewToolBar");
  // Chosen with the mouse and through the automation alike.
  const std::function<void()> choices[] = {
      [item] { item->trigger(); },
      [this] { ASSERT_TRUE(window.runMenuCommand("mnuViewToolBar")); }};
  // Each way of choosing runs against the same window and starts from a shown toolbar, so each
  // pass must leave it shown again.
  for (const auto& choose : choices) {
    EXPECT_TRUE(item->isChecked());
    choose();
    EXPECT_FALSE(item->isChecked());
    // isVisible is only true once the main window itself is shown, which is why show() comes
    // first.
    EXPECT_FALSE(window.toolbar()->isVisible());
    choose();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(window.toolbar()->isVisible());
  }
}

// Finishing start-up alone enables nothing here; an item turns on once its window is registered or
// its command has a handler.
TEST_F(MainWindowTest, ItemsComeToLifeWhenTheirWindowOrCommandIsThere) {
  window.setStartupFinished(true);
  EXPECT_FALSE(found("mnuDezoZuzuzo")->isEnabled());
  EXPECT_FALSE(found("Toolbar2(6)")->isEnabled());
  // Button 7 opens the Needs Analyses pop-up, so registering any one of its windows is enough to
  // turn it on.
  EXPECT_FALSE(found("Toolbar2(7)")->isEnabled());  // none of its pop-up's windows yet
  EXPECT_FALSE(found("mnuNewFile")->isEnabled());
  EXPECT_FALSE(found("Toolbar2(1)")->isEnabled());
  EXPECT_FALSE(window.runMenuCommand("mnuDezoZuzuzo"));

  addWindow("frmDezoZuzuzo", "Dezo-Zuzuzo");
  addWindow("frmNAEd", "Needs Analysis for Education");
  EXPECT_TRUE(found("mnuDezoZuzuzo")->isEnabled());
  EXPECT_TRUE(found("Toolbar2(6)")->isEnabled());
  EXPECT_TRUE(found("Toolbar2(7)")->isEnabled());
  EXPECT_TRUE(found("mnuSubNeedsAnalyses(4)")->isEnabled());
  EXPECT_FALSE(found("mnuSubNeedsAnalyses(1)")->isEnabled());
  EXPECT_FALSE(found("Toolbar2(11)")->isEnabled());  // hidden buttons stay off

  int newFiles = 0;
  // One handler enables both the menu item and toolbar button 1, and both run it.
  window.setCommandHandler("mnuNewFile", [&newFiles] { ++newFiles; });
  EXPECT_TRUE(found("mnuNewFile")->isEnabled());
  window.pressToolButton(1);
  found("mnuNewFile")->trigger();
  // One call came from the button and one from the menu.
  EXPECT_EQ(newFiles, 2);
}

// Commands are refused by the enabled state of their menu or toolbar, not only by the item's own
// state.
TEST_F(MainWindowTest, DisabledMenusAndToolbarRefuseTheirCommands) {
  int newFiles = 0;
  window.setCommandHandler("mnuNewFile", [&newFiles] { ++newFiles; });
  addWindow("frmDezoZuzuzo", "Dezo-Zuzuzo");
  window.setStartupFinished(true);

  // While the client list is open File is locked, but toolbar button 1 still reaches New File.
  window.menu("mnuFile")->menuAction()->setEnabled(false);
  // With File's menu action disabled, both of its items are refused with false.
  EXPECT_FALSE(window.runMenuCommand("mnuNewFile"));
  EXPECT_FALSE(window.runMenuCommand("mnuExit"));
  // The toolbar is still enabled, so button 1 runs the handler anyway.
  window.pressToolButton(1);
  EXPECT_EQ(newFiles, 1);
  window.menu("mnuFile")->menuAction()->setEnabled(true);
  EXPECT_TRUE(window.runMenuCommand("mnuNewFile"));
  EXPECT_EQ(newFiles, 2);

  // A remote-media window locks the menus and the whole toolbar; the web items stay.
  window.menu("mnuCalc")->setEnabled(false);
  window.toolbar()->setEnabled(false);
  EXPECT_FALSE(window.runMenuCommand("mnuDezoZuzuzo"));
  window.pressToolButton(1);
  window.pressToolButton(6);
  EXPECT_EQ(newFiles, 2);
  // Button 6 did not load its window either.
  EXPECT_FALSE(window.registry().isLoaded("frmDezoZuzuzo"));
  // Video Lectures sits on the menu bar itself, so it still runs with the other menus and the
  // toolbar locked.
  EXPECT_TRUE(window.runMenuCommand("mnuVideoLectures"));
  EXPECT_EQ(scripted.openedPages.size(), 1u);
}

// A throwing factory lets the exception leave runMenuCommand, yet the wait-cursor depth is back to
// zero, so the cursor is restored on the way out.
TEST_F(MainWindowTest, WindowFailingToLoadGivesTheCursorBack) {
  window.registerWindow("frmLoans",
                        []() -> ui::ChildWindow* { throw std::runtime_error("cannot load"); });
  window.setStartupFinished(true);
  EXPECT_ANY_THROW(window.runMenuCommand("mnuLoansCalc"));
  EXPECT_EQ(scripted.waitCursorDepth, 0);
}

// A function window that fails on an engine error as it loads, or when its button is pressed.
class FailingWindow : public ui::ChildWindow {
 public:
  // failLoad_ is a reference, so the test can flip the flag between loads; the bool must outlive
  // the window.
  explicit FailingWindow(const bool& failLoad) : ui::ChildWindow("frmLoans"), failLoad_(failLoad) {
    auto* button = new QPushButton("&Calculate", this);
    button->setObjectName("cmdCalculate");
    button->setGeometry(10, 10, 100, 30);
    // The click handler throws straight out of the signal; the button is passed to setKeyButtons,
    // and the test below expects Enter on the window to reach it.
    connect(button, &QPushButton::clicked, this, [] { throw tv::AppError(3196, kCause); });
    setKeyButtons(this, button, nullptr);
    resize(300, 200);
  }
  static constexpr const char* kCause = "Could not use 'Data.Mdb'; file already in use.";

 protected:
  // Runs while the window loads; a throw here fails the load.
  void load() override {
    if (failLoad_) throw tv::AppError(3343, "Unrecognized database format 'Data.Mdb'.");
  }

 private:
  const bool& failLoad_;
};

// Engine errors thrown while a window loads or from its button must each become one critical
// message, with no exception reaching the caller.
TEST_F(MainWindowTest, AnEngineErrorEndsItsCommandWithAMessageNotTheProgram) {
  bool failLoad = true;
  window.registerWindow("frmLoans", [&failLoad] { return new FailingWindow(failLoad); });
  window.setStartupFinished(true);
  window.show();
  // Checks that the newest message is critical and contains the cause, then clears the list so
  // each step sees only its own message.
  const auto lastCritical = [this](const std::string& cause) {
    ASSERT_FALSE(scripted.messages.empty());
    EXPECT_EQ(scripted.messages.back().style, svc::style::Critical);
    EXPECT_NE(scripted.messages.back().text.find(cause), std::string::npos)
        << scripted.messages.back().text;
    scripted.messages.clear();
  };

  // The load fails: a message, the normal cursor, and no half-loaded window left to show.
  EXPECT_NO_THROW(window.runMenuCommand("mnuLoansCalc"));
  lastCritical("Unrecognized database format 'Data.Mdb'.");
  EXPECT_EQ(scripted.waitCursorDepth, 0);
  // The failed window is not kept, so the next command loads it again with the flag now off.
  EXPECT_FALSE(window.registry().isLoaded("frmLoans"));

  // The window's button fails, pressed with the mouse or by Enter: a message each time, and the
  // window and the program go on.
  failLoad = false;
  ASSERT_TRUE(window.runMenuCommand("mnuLoansCalc"));
  ui::ChildWindow* loans = window.registry().find("frmLoans");
  ASSERT_NE(loans, nullptr);
  auto* button = loans->findChild<QPushButton*>("cmdCalculate");
  ASSERT_NE(button, nullptr);
  // Real press and release events are sent instead of calling click(), so the error passes through
  // Qt's event delivery to the window.
  const QPointF at(button->rect().center());
  QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  EXPECT_NO_THROW({
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
  });
  lastCritical(FailingWindow::kCause);
  // Return is sent to the window, not the button, and must reach the same failing handler.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  EXPECT_NO_THROW(QApplication::sendEvent(loans, &enter));
  lastCritical(FailingWindow::kCause);
  // After both button errors the window is still loaded.
  EXPECT_TRUE(window.registry().isLoaded("frmLoans"));
}

TEST_F(MainWindowTest, OpeningPlacesWindowsAndTheToolbarCascadesALoneOne) {
  addWindow("frmDezoZuzuzo", "Dezo-Zuzuzo");
  addWindow("frmNAEd", "Needs Analysis for Education");
  addWindow("frmNADeath", "Death Needs Analysis ");
  window.show();
  window.setStartupFinished(true);

  // The menu item places the window at 50, 50 twips every time.
  found("mnuDezoZuzuzo")->trigger();
  ASSERT_NE(frame("frmDezoZuzuzo"), nullptr);
  // Positions are in pixels: the placement described above comes out as 3, 3.
  EXPECT_EQ(frame("frmDezoZuzuzo")->pos(), QPoint(3, 3));
  // Moving the frame and choosing the item again shows the placement is repeated, not only done on
  // the first load.
  frame("frmDezoZuzuzo")->move(120, 90);
  found("mnuDezoZuzuzo")->trigger();
  EXPECT_EQ(frame("frmDezoZuzuzo")->pos(), QPoint(3, 3));

  // The toolbar button leaves it where it is, but as the only function window it is cascaded.
  frame("frmDezoZuzuzo")->move(120, 90);
  window.pressToolButton(6);
  // Cascading the only function window puts it at the origin of the area.
  EXPECT_EQ(frame("frmDezoZuzuzo")->pos(), QPoint(0, 0));

  // With two function windows a button arranges nothing.
  found("mnuNAEd")->trigger();
  // Education's menu item places it at 13, 13, not at the 3, 3 used for Dezo-Zuzuzo.
  EXPECT_EQ(frame("frmNAEd")->pos(), QPoint(13, 13));
  frame("frmDezoZuzuzo")->move(120, 90);
  window.pressToolButton(6);
  EXPECT_EQ(frame("frmDezoZuzuzo")->pos(), QPoint(120, 90));
  EXPECT_EQ(frame("frmNAEd")->pos(), QPoint(13, 13));
  // The button still makes its window the active one.
  EXPECT_EQ(window.mdiArea()->activeSubWindow(), frame("frmDezoZuzuzo"));

  // The pop-up shows its window without moving it.
  frame("frmNAEd")->move(40, 40);
  // The popup runner is given the menu to show and returns the chosen action, here the Education
  // item.
  window.setPopupRunner([this](QMenu* menu) {
    EXPECT_EQ(menu->objectName(), "mnuNeedsAnalyses");
    return found("mnuSubNeedsAnalyses(4)");
  });
  window.pressToolButton(7);
  EXPECT_EQ(frame("frmNAEd")->pos(), QPoint(40, 40));
  EXPECT_EQ(window.mdiArea()->activeSubWindow(), frame("frmNAEd"));

  // A minimised window is brought forward still minimised, not moved.
  found("mnuNADeath")->trigger();
  frame("frmNADeath")->showMinimized();
  // Choosing it again while minimised must not restore it.
  found("mnuNADeath")->trigger();
  EXPECT_TRUE(frame("frmNADeath")->isMinimized());
  // Arrange Icons lays minimised windows along the bottom, so the frame's bottom edge meets the
  // viewport's.
  found("mnuIcon")->trigger();
  EXPECT_EQ(frame("frmNADeath")->geometry().bottom() + 1, window.mdiArea()->viewport()->height());

  EXPECT_EQ(window.loadedWindowCount(), 4);
  // Every opening above restored the wait cursor, so the depth is back to zero.
  EXPECT_EQ(scripted.waitCursorDepth, 0);
}

// When the pop-up is dismissed and the runner returns null, the lone function window is still
// cascaded, moving from 13, 13 to the origin.
TEST_F(MainWindowTest, DismissedPopupStillRunsTheClosingSteps) {
  addWindow("frmNAEd", "Needs Analysis for Education");
  window.show();
  window.setStartupFinished(true);
  found("mnuNAEd")->trigger();
  EXPECT_EQ(frame("frmNAEd")->pos(), QPoint(13, 13));
  window.setPopupRunner([](QMenu*) { return nullptr; });
  window.pressToolButton(7);
  EXPECT_EQ(frame("frmNAEd")->pos(), QPoint(0, 0));
}

// When the runner has already triggered the item, the button must not trigger it a second time.
TEST_F(MainWindowTest, PopupChoiceRunsOnce) {
  addWindow("frmLoans", "Loans");
  window.show();
  window.setStartupFinished(true);
  // The desktop's pop-up triggers the chosen item itself before handing it back.
  window.setPopupRunner([this](QMenu*) {
    QAction* chosen = found("mnuLoansCalcTB");
    chosen->trigger();
    return chosen;
  });
  window.pressToolButton(15);
  EXPECT_TRUE(window.registry().isLoaded("frmLoans"));
  // One wait-cursor on and one off show that the window was loaded once.
  EXPECT_EQ(scripted.waitCursorCalls, (std::vector<bool>{true, false}));
}

TEST_F(MainWindowTest, WindowMenuListsTheOpenWindows) {
  addWindow("frmDezoZuzuzo", "Dezo-Zuzuzo");
  addWindow("frmPolInvest", "Policies & Investments");
  window.show();
  window.setStartupFinished(true);
  found("mnuDezoZuzuzo")->trigger();
  found("mnuPolInvests")->trigger();

  QMenu* menu = window.menu("mnuWindow");
  // aboutToShow is emitted by hand so that the window-list items are present without opening the
  // menu.
  emit menu->aboutToShow();
  QStringList titles;
  QAction* checked = nullptr;
  for (QAction* a : menu->actions()) {
    if (!a->objectName().startsWith("mnuWindowList(")) continue;
    titles << a->text();
    if (a->isChecked()) checked = a;
  }
  // Shown as "1 Dezo-Zuzuzo" and "2 Policies & Investments": only the number is an access key.
  EXPECT_EQ(titles, QStringList({"&1 Dezo-Zuzuzo", "&2 Policies && Investments"}));
  // The checked entry is the active window, the last one opened.
  ASSERT_NE(checked, nullptr);
  EXPECT_EQ(checked->text(), "&2 Policies && Investments");

  // The list items are the last actions of the menu, so size() - 2 is Dezo-Zuzuzo's entry;
  // triggering it makes that frame active.
  menu->actions().at(menu->actions().size() - 2)->trigger();
  EXPECT_EQ(window.mdiArea()->activeSubWindow(), frame("frmDezoZuzuzo"));
}

// Cascaded, the windows lie one below another in the order they were used, each in front of the
// one before, so that every title bar shows; the active window comes last, in front of all.
TEST_F(MainWindowTest, CascadeShowsEveryTitleBarWithTheActiveWindowLastInFront) {
  addWindow("frmDezoZuzuzo", "Dezo-Zuzuzo");
  addWindow("frmNAEd", "Needs Analysis for Education");
  addWindow("frmNADeath", "Death Needs Analysis ");
  window.resize(800, 600);
  window.show();
  window.setStartupFinished(true);
  found("mnuDezoZuzuzo")->trigger();
  found("mnuNAEd")->trigger();
  found("mnuNADeath")->trigger();
  // After these calls the order of use is Death, Education, then Dezo-Zuzuzo, which is active.
  window.registry().bringToFront("frmNAEd");
  window.registry().bringToFront("frmDezoZuzuzo");

  found("mnuCascade")->trigger();
  QMdiArea* area = window.mdiArea();
  EXPECT_EQ(area->activeSubWindow(), frame("frmDezoZuzuzo"));
  // StackingOrder lists frames from back to front, so the active frame must be last.
  const QList<QMdiSubWindow*> stacked = area->subWindowList(QMdiArea::StackingOrder);
  ASSERT_EQ(stacked.size(), 3);
  EXPECT_EQ(stacked.last(), frame("frmDezoZuzuzo"));
  // The title-bar height is taken as the top of the inner widget within its frame.
  const int titleBar = frame("frmNADeath")->widget()->geometry().top();
  ASSERT_GT(titleBar, 0);
  for (int i = 0; i < stacked.size(); ++i) {
    SCOPED_TRACE(stacked[i]->windowTitle().toStdString());
    // The strip of each frame's title bar, minus every frame in front of it, must be left whole.
    const QRect bar(stacked[i]->pos(), QSize(stacked[i]->width(), titleBar));
    QRegion shown(bar);
    for (int above = i + 1; above < stacked.size(); ++above) {
      shown -= stacked[above]->geometry();
      // Each lies further along the cascade than every window behind it.
      EXPECT_GT(stacked[above]->y(), stacked[i]->y());
    }
    EXPECT_EQ(shown, QRegion(bar)) << "its title bar is covered";
  }
  // The order used: Death, Education, then Dezo-Zuzuzo, the active one.
  EXPECT_LT(frame("frmNADeath")->y(), frame("frmNAEd")->y());
  // The frame used longest ago starts the cascade at the origin.
  EXPECT_EQ(frame("frmNADeath")->pos(), QPoint(0, 0));
}

}  // namespace
