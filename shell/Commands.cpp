/*
 * Builds the shell's menu and toolbar as fixed tables. Small helpers fill one MenuItem or
 * ToolButton each; buildMenuItems and buildToolButtons list them and then patch a few flags; the
 * public accessors build each list on first call and return the same static vector after that.
 * Menu items point to their parent menu by name, and toolbar buttons point by name to a menu item
 * (AsMenu), a pop-up menu (Popup) or a window (Show), so every name used as a target has to match
 * an entry exactly.
 */
#include "shell/Commands.h"

namespace shell {

namespace {

// Sets only the four fields every entry shares; window, position, cursor and flags keep MenuItem's
// own defaults unless a caller sets them.
MenuItem item(const char* name, const char* caption, const char* parent, ItemKind kind) {
  MenuItem result;
  result.name = name;
  result.caption = caption;
  result.parent = parent;
  result.kind = kind;
  return result;
}
// The empty default parent is what the top-level menus such as mnuFile use, and also the top-level
// entry mnuPersDet.
MenuItem menu(const char* name, const char* caption, const char* parent = "") {
  return item(name, caption, parent, ItemKind::Menu);
}
// A separator has an empty caption, so only its name and parent tell it apart from the others.
MenuItem separator(const char* name, const char* parent) {
  return item(name, "", parent, ItemKind::Separator);
}
MenuItem handler(const char* name, const char* caption, const char* parent) {
  return item(name, caption, parent, ItemKind::Handler);
}
MenuItem builtin(const char* name, const char* caption, const char* parent) {
  return item(name, caption, parent, ItemKind::Builtin);
}
// The window argument is the name the target window is registered under, e.g. mnuDezoZuzuzo opens
// "frmDezoZuzuzo" at 50, 50. Left and top stay -1 when a call gives no position, as distinct from
// mnuPersDet's explicit 0, 0.
MenuItem open(const char* name, const char* caption, const char* parent, const char* window,
              Cursor cursor = Cursor::MainWindow, int left = -1, int top = -1) {
  MenuItem result = item(name, caption, parent, ItemKind::Open);
  result.window = window;
  result.left = left;
  result.top = top;
  result.cursor = cursor;
  return result;
}

// The same windows appear twice, under mnuCalc and again in the pop-ups, each time under a
// distinct item name, so findMenuItem can reach each copy separately.
std::vector<MenuItem> buildMenuItems() {
  std::vector<MenuItem> items = {
      menu("mnuFile", "&File"),
      handler("mnuNewFile", "&New File", "mnuFile"),
      handler("mnuBrowse", "&Browse Files", "mnuFile"),
      handler("mnuSave", "&Save File", "mnuFile"),
      open("mnuSaveAs", "S&ave File As..", "mnuFile", "frmSaveFileAs"),
      open("mnuReviewDates", "Searc&h For Review Dates", "mnuFile", "frmFindSARS"),
      open("mnuBirthdays", "Search For Birthda&ys", "mnuFile", "frmFindBirthdays"),
      open("mnuDelete", "&Delete File", "mnuFile", "frmDelete", Cursor::None),
      handler("mnuBackup", "Back Up Database", "mnuFile"),
      handler("mnuRestore", "Restore Database", "mnuFile"),
      menu("mnuToFromA", "Copy Client File/s To/From Remote Media", "mnuFile"),
      handler("mnuToA", "Save TO     Remote Media", "mnuToFromA"),
      handler("mnuFromA", "Read FROM    Remote Media", "mnuToFromA"),
      separator("nmuSPACE1", "mnuFile"),
      open("mnuPrep", "&Prepared by details", "mnuFile", "frmHeadFoot", Cursor::None),
      handler("mnuPrintSetup", "Printer &Setup", "mnuFile"),
      open("mnuPrintBlank", "Print Blank Questionnaires", "mnuFile", "frmBlankAnaQuestion",
           Cursor::None),
      open("mnuRemotePath", "Remote Database Path", "mnuFile", "frmMasterDBLocator",
           Cursor::MainWindow, 50, 50),
      separator("Space3", "mnuFile"),
      builtin("mnuExit", "E&xit", "mnuFile"),
      open("mnuPersDet", "&Personal Details", "", "frmPersDet", Cursor::None, 0, 0),
      menu("mnuCalc", "C&alculations"),
      open("mnuDezoZuzuzo", "&Dezo-Zuzuzo ", "mnuCalc", "frmDezoZuzuzo", Cursor::MainWindow, 50,
           50),
      open("mnuNADeath", "Needs Analysis for Dea&th", "mnuCalc", "frmNADeath", Cursor::MainWindow,
           50, 50),
      open("mnuNADisability", "Needs Analysis for Disability ", "mnuCalc", "frmNADisability",
           Cursor::MainWindow, 50, 50),
      open("mnuNARA", "Needs Analysis for &Retirement", "mnuCalc", "frmNARA", Cursor::MainWindow,
           50, 50),
      open("mnuPolInvests", "Policies && Investments", "mnuCalc", "frmPolInvest", Cursor::None),
      open("mnuNAEd", "Needs Analysis for &Education", "mnuCalc", "frmNAEd", Cursor::MainWindow,
           200, 200),
      open("mnuRATaxAdv", "R/F Advantage calculator", "mnuCalc", "frmRATaxAdv", Cursor::Screen, 0,
           0),
      open("mnuInflation", "In&flation Calculation", "mnuCalc", "frmInflation"),
      open("mnuEstateDutyEstimator", "Estate Duty Estimator", "mnuCalc", "frmEstateDutyEst"),
      menu("mnuLoans", "&Loans", "mnuCalc"),
      open("mnuLoansCalc", "Loans &Calculation", "mnuLoans", "frmLoans"),
      open("mnuLoansBondBust", "&Bond Buster", "mnuLoans", "frmBondBuster"),
      open("mnuLoansBondAna", "Bond Anal&ysis", "mnuLoans", "frmBondAna"),
      open("mnuLifeOfCap", "Life of Capital", "mnuCalc", "frmLifeOfCap", Cursor::MainWindow, 50,
           50),
      open("mnuIncShares", "Income From Shares", "mnuCalc", "frmIncomeShares"),
      menu("mnuMainBanking", "Ban&king Calculations", "mnuCalc"),
      open("mnuDayBal", "&Daily Balance", "mnuMainBanking", "frmDayBal"),
      open("mnuNomEffec", "&Nominal/Effective", "mnuMainBanking", "frmNomEffec"),
      open("mnuDebtCon", "De&bt Consolidation", "mnuMainBanking", "frmDebtCon"),
      open("mnuInvestComp", "Investment &Comparison", "mnuCalc", "frmInvestComp"),
      open("mnuOffShore", "&OffShore Investments", "mnuCalc", "frmOffShore"),
      open("mnuLivAnn", "Draw Down Annuity", "mnuCalc", "frmDDLivAnn"),
      open("mnuLivAnnSingle", "Living Annuities", "mnuCalc", "frmLivAnn"),
      open("mnuRealRate", "Real Rate of Return", "mnuCalc", "frmRRRNEW", Cursor::MainWindow, 50,
           50),
      open("mnuZavazIve", "&ZavazIve", "mnuCalc", "frmZavazIve"),
      builtin("mnuCalculator", "Calc&ulator", "mnuCalc"),
      menu("mnuWindow", "&Window"),
      builtin("mnuViewToolBar", "&View Toolbar", "mnuWindow"),
      builtin("mnuCascade", "&Cascade", "mnuWindow"),
      builtin("mnuIcon", "&Arrange Icons", "mnuWindow"),
      builtin("mnuVideoLectures", "Video Lectures", ""),
      builtin("muQorvel", "Qorvel", ""),
      menu("mnuHelp", "&Help"),
      handler("mnuContents", "&Contents", "mnuHelp"),
      separator("mnuSpace2", "mnuHelp"),
      handler("mnuAbout", "&About Torvane", "mnuHelp"),

      // The pop-up menus of toolbar buttons 7, 15 and 18.
      menu("mnuNeedsAnalyses", "Needs Analyses"),
      open("mnuSubNeedsAnalyses(1)", "Needs Analysis for Dea&th", "mnuNeedsAnalyses", "frmNADeath",
           Cursor::None),
      open("mnuSubNeedsAnalyses(2)", "Needs Analysis for Disability ", "mnuNeedsAnalyses",
           "frmNADisability", Cursor::None),
      open("mnuSubNeedsAnalyses(3)", "Needs Analysis for &Retirement", "mnuNeedsAnalyses",
           "frmNARA", Cursor::None),
      open("mnuSubNeedsAnalyses(4)", "Needs Analysis for &Education", "mnuNeedsAnalyses", "frmNAEd",
           Cursor::None),
      menu("mnuLoansTB", "Loans"),
      open("mnuLoansCalcTB", "Loans Calculation", "mnuLoansTB", "frmLoans"),
      open("mnuLoansBondBustTB", "Bond Buster", "mnuLoansTB", "frmBondBuster"),
      open("mnuLoansBondAnaTB", "Bond Analysis", "mnuLoansTB", "frmBondAna"),
      menu("mnuBanking", "Banking"),
      open("mnuDayBal1", "&Daily Balance", "mnuBanking", "frmDayBal"),
      open("mnuNomEffec1", "&Nominal/Effective", "mnuBanking", "frmNomEffec"),
      open("mnuDebtCon1", "De&bt Consolidation", "mnuBanking", "frmDebtCon"),
  };
  // Applied by name after the list is built, so the flag does not depend on the entry's place in
  // the list; only mnuRATaxAdv matches.
  for (MenuItem& entry : items) {
    // This one window takes its place before it is first shown.
    if (entry.name == "mnuRATaxAdv") entry.positionBeforeShow = true;
  }
  return items;
}

// Only the index and kind are set; the tip and target stay at their defaults.
ToolButton sep(int index) {
  ToolButton result;
  result.index = index;
  result.kind = ButtonKind::Separator;
  return result;
}
// The brace list fills the fields in declaration order: index, tip, kind, then the target name.
// Here that target is a menu item's name; button 12, for example, names mnuRATaxAdv rather than
// its window.
ToolButton asMenu(int index, const char* tip, const char* item) {
  return {index, tip, ButtonKind::AsMenu, item};
}
// Button 22 passes 50, 50 to open frmRRRNEW in the same place as mnuRealRate; the others keep -1.
ToolButton show(int index, const char* tip, const char* window, int left = -1, int top = -1) {
  return {index, tip, ButtonKind::Show, window, left, top};
}
// The menu name has to be one of the pop-up menus that buildMenuItems lists after the Help menu.
ToolButton popup(int index, const char* tip, const char* menuName) {
  return {index, tip, ButtonKind::Popup, menuName};
}

// Indexes run 1 to 27 with no gaps, and the separators take their own index numbers (4 and 24)
// like any other button.
std::vector<ToolButton> buildToolButtons() {
  std::vector<ToolButton> buttons = {
      asMenu(1, "Initialise All Current Values", "mnuNewFile"),
      asMenu(2, "Browse Files", "mnuBrowse"),
      asMenu(3, "Save File", "mnuSave"),
      sep(4),
      show(5, "Personal Details", "frmPersDet", 0, 0),
      show(6, "Dezo-Zuzuzo", "frmDezoZuzuzo"),
      popup(7, "Needs Analyses", "mnuNeedsAnalyses"),
      show(8, "Disability Needs Analysis", "frmNADisability"),
      show(9, "Retirement Needs Analysis", "frmNARA"),
      show(10, "Policies && Investments", "frmPolInvest"),
      show(11, "Education Needs Analysis", "frmNAEd"),
      asMenu(12, "R/F Advantage", "mnuRATaxAdv"),
      asMenu(13, "Estate Duty Estimator", "mnuEstateDutyEstimator"),
      show(14, "Inflation Projections", "frmInflation"),
      popup(15, "Loans", "mnuLoansTB"),
      show(16, "Life of Capital", "frmLifeOfCap"),
      asMenu(17, "Income From Shares", "mnuIncShares"),
      popup(18, "Banking Calculations", "mnuBanking"),
      show(19, "Investment Comparison", "frmInvestComp"),
      show(20, "Offshore Investments", "frmOffShore"),
      show(21, "Draw Down Annuity", "frmDDLivAnn"),
      show(22, "Real Rate Of Return", "frmRRRNEW", 50, 50),
      show(23, "ZavazIve", "frmZavazIve"),
      sep(24),
      asMenu(25, "Help ", "mnuContents"),
      asMenu(26, "Video Lectures", "mnuVideoLectures"),
      asMenu(27, "Qorvel", "muQorvel"),
  };
  // Flags are set by index after the list is built, so renumbering a button means updating these
  // checks too.
  for (ToolButton& b : buttons) {
    // The three analyses behind the "Needs Analyses" pop-up keep buttons that are never shown.
    if (b.index == 8 || b.index == 9 || b.index == 11) b.hidden = true;
    // Button 5, Personal Details, is the only button that sets ignoreFailures.
    if (b.index == 5) b.ignoreFailures = true;
  }
  return buttons;
}

}  // namespace

// The function-local static is built once, on the first call, and C++ makes that first
// initialisation thread-safe. The vector is never changed afterwards, so the references and the
// pointers that findMenuItem returns stay valid for the rest of the program.
const std::vector<MenuItem>& menuItems() {
  static const std::vector<MenuItem> items = buildMenuItems();
  return items;
}

// Each name here is a top-level menu in buildMenuItems and the menuName of toolbar buttons 7, 15
// and 18; renaming one of them means changing all three places.
const std::vector<std::string>& popupMenuNames() {
  static const std::vector<std::string> names = {"mnuNeedsAnalyses", "mnuLoansTB", "mnuBanking"};
  return names;
}

// A linear search that returns the first item whose name matches exactly, or nullptr when none
// does. Names such as "mnuSubNeedsAnalyses(1)" have to be passed with their parentheses included.
const MenuItem* findMenuItem(const std::string& name) {
  for (const MenuItem& item : menuItems())
    if (item.name == name) return &item;
  return nullptr;
}

// Built once on first call, in the same way as menuItems, so the buttons' hidden and
// ignoreFailures flags are fixed after that first call.
const std::vector<ToolButton>& toolButtons() {
  static const std::vector<ToolButton> buttons = buildToolButtons();
  return buttons;
}

}  // namespace shell
