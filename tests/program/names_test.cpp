// What anyone automating the program finds by name, and the toolbar as it shows.

#include <QAction>
#include <QPushButton>
#include <QToolBar>

#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;

TEST_F(ProgramTest, ControlArraysAndButtonsAreFoundByTheirNames) {
  // Each lookup names the menu item that opens the window, the window, and the control; a name
  // such as "Option1(3)" picks one member of a control array by its index.
  struct Lookup {
    const char* item;
    const char* window;
    const char* control;
  };
  const Lookup lookups[] = {
      {"mnuNomEffec", "frmNomEffec", "Option1(0)"},
      {"mnuNomEffec", "frmNomEffec", "Option1(3)"},
      {"mnuNomEffec", "frmNomEffec", "Option1(4)"},
      {"mnuLifeOfCap", "frmLifeOfCap", "Label10(0)"},
      {"mnuLifeOfCap", "frmLifeOfCap", "Label10(5)"},
      {"mnuLifeOfCap", "frmLifeOfCap", "cmdOkLC"},
      {"mnuLifeOfCap", "frmLifeOfCap", "cmdLCCalculate"},
      {"mnuLifeOfCap", "frmLifeOfCap", "cmdPrintLOC"},
      {"mnuLoansCalc", "frmLoans", "Label11(12)"},
      {"mnuLoansBondBust", "frmBondBuster", "Label1(6)"},
      {"mnuDebtCon", "frmDebtCon", "lblAt(5)"},
      {"mnuDezoZuzuzo", "frmDezoZuzuzo", "Label5(3)"},
      {"mnuPrintBlank", "frmBlankAnaQuestion", "Label1(3)"},
      {"mnuNADeath", "frmNADeath", "numASS(6)"},
      {"mnuNADeath", "frmNADeath", "numLIB(4)"},
      {"mnuNARA", "frmNARA", "Label1(54)"},
      {"mnuNARA", "frmNARA", "numAss(0)"},
  };
  for (const Lookup& l : lookups) {
    // SCOPED_TRACE tags any failure in this pass with the control's name, and ASSERT stops the
    // test at the first menu command that fails.
    SCOPED_TRACE(l.control);
    ASSERT_TRUE(main().runMenuCommand(l.item));
    EXPECT_NE(control<QWidget>(l.window, l.control), nullptr);
  }
  // They are the window's own Calculate, Print and OK.
  auto* calculate = control<QPushButton>("frmLifeOfCap", "cmdLCCalculate");
  auto* print = control<QPushButton>("frmLifeOfCap", "cmdPrintLOC");
  auto* ok = control<QPushButton>("frmLifeOfCap", "cmdOkLC");
  // The buttons are dereferenced below, so a missing one ends the test here instead.
  ASSERT_TRUE(calculate && print && ok);
  EXPECT_EQ(calculate->text(), "&Calculate");
  EXPECT_EQ(print->text(), "&Print");
  // OK must close the window, which isOpen checks by the window's name.
  ok->click();
  EXPECT_FALSE(isOpen("frmLifeOfCap"));
}

TEST_F(ProgramTest, EveryToolbarButtonShowsAPictureOfItsOwn) {
  auto* bar = main().findChild<QToolBar*>("Toolbar2");
  ASSERT_NE(bar, nullptr);
  const auto& pictures = shell::toolbarPictures();
  // Each picture is checked for being set and for the button showing an icon, then compared once
  // with every later picture; four buttons give six comparisons.
  for (auto a = pictures.begin(); a != pictures.end(); ++a) {
    EXPECT_FALSE(a->second.isNull()) << a->first;
    EXPECT_FALSE(main().toolButton(a->first)->icon().isNull()) << a->first;
    for (auto b = std::next(a); b != pictures.end(); ++b)
      EXPECT_NE(a->second, b->second) << "buttons " << a->first << " and " << b->first;
  }
  // The saved screenshot must return a non-empty path.
  EXPECT_FALSE(window_test::saveScreenshot(bar, "toolbar").isEmpty());
}

}  // namespace
