// The keyboard in the assembled program is never lost or trapped, and a number box takes what is
// typed: a control that hides or is disabled under the focus passes it on in its window, a window
// closed over the one that opened it gives the focus back there, printing ends on Print, a page
// with nothing to take the keyboard leaves it on the tab row, and a number box stays wholly
// selected until the adviser types or places the caret in it.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>

#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/Boxes.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;
using program_test::type;
using window_test::keyToFocus;
using window_test::showPageOf;

QWidget* focus() {
  return QApplication::focusWidget();
}

std::string describe(const QWidget* w) {
  if (!w) return "nothing";
  return w->objectName().toStdString() + " in " + w->window()->objectName().toStdString() +
         (w->isVisible() ? "" : " (hidden)") + (w->isEnabled() ? "" : " (disabled)");
}

class KeyboardTest : public ProgramTest {
 protected:
  // The window manager makes the main window active again once a window of its own has gone.
  void mainActiveAgain() {
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    QCoreApplication::processEvents();
  }
};

TEST_F(KeyboardTest, AControlHiddenOrDisabledUnderTheFocusPassesItOnWithinItsPage) {
  ASSERT_TRUE(main().runMenuCommand("mnuPolInvests"));
  auto* change = control<QPushButton>("frmPolInvest", "cmdCPI");
  auto* save = control<QPushButton>("frmPolInvest", "cmdSave");
  auto* cpi = control<ui::NumberBox>("frmPolInvest", "numCPI");
  showPageOf(change);
  for (const bool byKeyboard : {false, true}) {
    SCOPED_TRACE(byKeyboard ? "Tab to Save and Space" : "a click on Save");
    QTest::mouseClick(change, Qt::LeftButton);
    ASSERT_EQ(focus(), cpi);
    QTest::keyClicks(focus(), byKeyboard ? "6" : "5.5");
    if (byKeyboard) {
      keyToFocus(Qt::Key_Tab);  // Cancel
      keyToFocus(Qt::Key_Tab);
      ASSERT_EQ(focus(), save) << describe(focus());
      keyToFocus(Qt::Key_Space);
    } else {
      QTest::mouseClick(save, Qt::LeftButton);
    }
    EXPECT_FALSE(save->isVisible());
    EXPECT_DOUBLE_EQ(rec().num("CPI"), byKeyboard ? 6 : 5.5);
    EXPECT_EQ(focus(), change) << describe(focus());
    // The keyboard is free: Tab moves on and Shift+Tab comes back.
    keyToFocus(Qt::Key_Tab);
    EXPECT_NE(focus(), change);
    EXPECT_TRUE(focus() && focus()->isVisible()) << describe(focus());
    keyToFocus(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), change) << describe(focus());
  }
  // Cancel disables the rate under the focus: it goes to Change as well.
  QTest::mouseClick(change, Qt::LeftButton);
  ASSERT_EQ(focus(), cpi);
  keyToFocus(Qt::Key_Escape);
  EXPECT_FALSE(cpi->isEnabled());
  EXPECT_EQ(focus(), change) << describe(focus());

  // Back to a policy whose investment boxes do not apply disables them one by one under the
  // focus: it stays with the page, on its tab row, rather than reaching the window's Ok.
  auto* death = control<ui::NumberBox>("frmPolInvest", "numDeathBen");
  showPageOf(death);
  death->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(death, "100000");
  keyToFocus(Qt::Key_A, Qt::AltModifier);  // Add: an investment
  auto* current = control<ui::NumberBox>("frmPolInvest", "numInvBensCurVal");
  showPageOf(current);
  current->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(current, "777");
  keyToFocus(Qt::Key_B, Qt::AltModifier);  // Back to the policy
  ASSERT_FALSE(current->isEnabled());
  auto* tabs = control<QTabWidget>("frmPolInvest", "SSIndexTab1");
  EXPECT_EQ(focus(), tabs->tabBar()) << describe(focus());
  EXPECT_TRUE(takeMessages().empty());
}

// A command that puts the focus on a box of a page turned away (Dezo-Zuzuzo's lump sum, as its
// Default Rates close over the Find Premium page) leaves it on the page shown.
TEST_F(KeyboardTest, TheFocusGivenToAControlThatDoesNotShowGoesToThePageShown) {
  ASSERT_TRUE(main().runMenuCommand("mnuDezoZuzuzo"));
  auto* tabs = control<QTabWidget>("frmDezoZuzuzo", "SSIndexTab1");
  ASSERT_TRUE(window("frmDezoZuzuzo")->isAncestorOf(focus()));
  keyToFocus(Qt::Key_PageDown, Qt::ControlModifier);
  ASSERT_EQ(tabs->currentIndex(), 1);
  for (const bool byAltO : {true, false}) {
    SCOPED_TRACE(byAltO ? "Alt+O" : "a click on OK");
    keyToFocus(Qt::Key_D, Qt::AltModifier);
    auto* ok = control<QPushButton>("frmDezoZuzuzo", "cmdOKDefault");
    ASSERT_TRUE(ok->isVisible());
    if (byAltO)
      keyToFocus(Qt::Key_O, Qt::AltModifier);
    else
      QTest::mouseClick(ok, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(ok->isVisible());
    ASSERT_NE(focus(), nullptr);
    EXPECT_TRUE(focus()->isVisible()) << describe(focus());
    EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(focus())) << describe(focus());
  }
  takeMessages();
}

// Alt with the letter of a menu-bar item without a menu runs it from any window, also where
// another window's button holds the letter (Personal Details from the chart, Death's Print).
TEST_F(KeyboardTest, AnAccessKeyOfABarItemWithoutAMenuRunsItFromAnyWindow) {
  rec().set("AnsAss1", 100000);
  rec().set("Income", 1000);
  rec().set("InvestRate", 10);
  rec().set("PeriodDeath", 20);
  ASSERT_TRUE(main().runMenuCommand("mnuNADeath"));
  QTest::mouseClick(control<QPushButton>("frmNADeath", "cmdESTGraph"), Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_EQ(main().mdiArea()->activeSubWindow(), frame("frmGraph"));
  ASSERT_TRUE(window("frmGraph")->isAncestorOf(focus())) << describe(focus());
  keyToFocus(Qt::Key_P, Qt::AltModifier);
  QCoreApplication::processEvents();
  ASSERT_TRUE(isOpen("frmPersDet"));
  EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame("frmPersDet"));
  EXPECT_EQ(main().menuBar()->activeAction(), nullptr);
  takeMessages();
}

TEST_F(KeyboardTest, PoliciesClosedOverTheAnalysisThatOpenedItGiveTheKeyboardBackToItsItemise) {
  struct Case {
    const char* item;
    const char* window;
    const char* itemise;
    bool byAltO;  // else a click on its Ok
  };
  for (const Case& c : {Case{"mnuNADeath", "frmNADeath", "cmdItemise(6)", true},
                        Case{"mnuNADisability", "frmNADisability", "cmdItemise(6)", false},
                        Case{"mnuNARA", "frmNARA", "cmdItemise(4)", true}}) {
    SCOPED_TRACE(c.window);
    ASSERT_TRUE(main().runMenuCommand(c.item));
    auto* itemise = control<QPushButton>(c.window, c.itemise);
    showPageOf(itemise);
    itemise->setFocus(Qt::TabFocusReason);
    keyToFocus(Qt::Key_Space);
    ASSERT_TRUE(isOpen("frmPolInvest"));
    ASSERT_TRUE(window("frmPolInvest")->isAncestorOf(focus())) << describe(focus());
    if (c.byAltO)
      keyToFocus(Qt::Key_O, Qt::AltModifier);
    else
      QTest::mouseClick(control<QPushButton>("frmPolInvest", "cmdOk"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(isOpen("frmPolInvest"));
    EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame(c.window));
    EXPECT_EQ(focus(), itemise) << describe(focus());
    windows().unload(c.window);
  }
  takeMessages();
}

TEST_F(KeyboardTest, AfterPrintingTheFocusIsOnPrintInEveryWindowWithAPrintFrame) {
  copyReportTemplates();
  window_test::dialogsTakeTheActivation(scripted, &main());
  rec().set("Income", 1000);
  rec().set("InvestRate", 10);
  rec().set("PeriodDeath", 20);
  enum class Way { Preview, NoPrinter, FileQuestionCancelled };
  struct Window {
    const char* item;
    const char* window;
  };
  const Window windowsWithAFrame[] = {
      {"mnuNADeath", "frmNADeath"}, {"mnuNADisability", "frmNADisability"}, {"mnuNARA", "frmNARA"},
      {"mnuNAEd", "frmNAEd"},       {"mnuPersDet", "frmPersDet"},
  };
  for (const Window& w : windowsWithAFrame) {
    for (const Way way : {Way::Preview, Way::NoPrinter, Way::FileQuestionCancelled}) {
      SCOPED_TRACE(std::string(w.window) + (way == Way::Preview     ? ", the preview closed by Esc"
                                            : way == Way::NoPrinter ? ", without a printer"
                                                                    : ", the file not chosen"));
      ASSERT_TRUE(main().runMenuCommand(w.item));
      auto* print = control<QPushButton>(w.window, "cmdPrint");
      ASSERT_NE(print, nullptr);
      print->setFocus(Qt::TabFocusReason);
      keyToFocus(Qt::Key_Space);
      if (way == Way::FileQuestionCancelled) {
        report::printSettings().printer.toFile = true;
        scripted.fileDialogResults = {std::nullopt};
      }
      if (way == Way::Preview) {
        // Enter on "View/Export report" where the frame gives it the focus.
        auto* view = control<QPushButton>(w.window, "cmdVR");
        if (focus() == view)
          keyToFocus(Qt::Key_Return);
        else
          QTest::mouseClick(view, Qt::LeftButton);
        auto previews = report::rptMainPrint().previews();
        ASSERT_EQ(previews.size(), 1u);
        ASSERT_TRUE(QTest::qWaitForWindowActive(previews.front()));
        QTest::keyClick(previews.front(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        ASSERT_TRUE(report::rptMainPrint().previews().empty());
        mainActiveAgain();
      } else {
        QTest::mouseClick(control<QPushButton>(w.window, "cmdPD"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        QCoreApplication::processEvents();
      }
      EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame(w.window));
      EXPECT_EQ(focus(), print) << describe(focus());
      const auto shown = takeMessages();
      EXPECT_EQ(shown.size(), way == Way::NoPrinter ? 1u : 0u);
      report::printSettings().printer.toFile = false;
      windows().unload(w.window);
    }
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(KeyboardTest, APageWithNothingToTakeTheKeyboardLeavesItOnTheTabRow) {
  for (const char* item : {"mnuNADeath", "mnuNADisability"}) {
    const char* name = std::string(item) == "mnuNADeath" ? "frmNADeath" : "frmNADisability";
    SCOPED_TRACE(name);
    ASSERT_TRUE(main().runMenuCommand(item));
    auto* tabs = control<QTabWidget>(name, "SSIndexTab1");
    QTabBar* bar = tabs->tabBar();
    ASSERT_TRUE(window(name)->isAncestorOf(focus()));
    // The Net Worth Analysis: answers only.
    const int netWorth = tabs->count() - 1;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(netWorth).center());
    ASSERT_EQ(tabs->currentIndex(), netWorth);
    EXPECT_EQ(focus(), bar) << describe(focus());
    // Enter presses no button from there; Ctrl+PageUp turns to the page before and its first box.
    keyToFocus(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), netWorth - 1);
    EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(focus())) << describe(focus());
    keyToFocus(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(focus(), bar) << describe(focus());
    windows().unload(name);
  }
  takeMessages();
}

// A page turned by a click on its tab takes the focus as one turned by the keyboard, whatever
// the window went through before: here Calculate pressed, then another window opened over it and
// closed by Ctrl+F4, after which the window's frame remembers Calculate.
TEST_F(KeyboardTest, APageTurnedByAClickOnItsTabGivesTheFocusToThatPage) {
  ASSERT_TRUE(main().runMenuCommand("mnuDezoZuzuzo"));
  type(control<ui::NumberBox>("frmDezoZuzuzo", "numLumpsum"), "10000");
  type(control<ui::NumberBox>("frmDezoZuzuzo", "numTerm"), "60");
  type(control<ui::NumberBox>("frmDezoZuzuzo", "numIntRate"), "10");
  auto* tabs = control<QTabWidget>("frmDezoZuzuzo", "SSIndexTab1");
  QTabBar* bar = tabs->tabBar();
  auto* required = control<ui::NumberBox>("frmDezoZuzuzo", "numPremEmv");
  auto* single = control<ui::NumberBox>("frmDezoZuzuzo", "numLumpsum");
  for (const char* over : {"mnuInflation", "cmdGraph"}) {
    SCOPED_TRACE(over);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QTest::mouseClick(control<QPushButton>("frmDezoZuzuzo", "cmdCalculate"), Qt::LeftButton);
    if (std::string(over) == "cmdGraph")
      QTest::mouseClick(control<QPushButton>("frmDezoZuzuzo", over), Qt::LeftButton);
    else
      ASSERT_TRUE(main().runMenuCommand(over));
    QCoreApplication::processEvents();
    ASSERT_NE(main().mdiArea()->activeSubWindow(), frame("frmDezoZuzuzo"));
    keyToFocus(Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(main().mdiArea()->activeSubWindow(), frame("frmDezoZuzuzo"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(focus(), required) << describe(focus());
    QTest::keyClicks(focus(), "5");
    EXPECT_EQ(required->text().toStdString(), "5");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(focus(), single) << describe(focus());
  }
  takeMessages();
}

// (A menu opened and closed over a box is tried in the boxes' own tests: offscreen, a menu takes
// the activation from the program's window, which no window manager does.)
TEST_F(KeyboardTest, ABoxTheWindowFillsUnderTheFocusIsSelectedUntilTheAdviserTypesThere) {
  // A box the window fills after giving it the focus: Loans opening in the "Repayment period"
  // mode, and Retirement.
  ASSERT_TRUE(main().runMenuCommand("mnuLoansCalc"));
  QTest::mouseClick(control<QAbstractButton>("frmLoans", "optLoanCalc(2)"), Qt::LeftButton);
  windows().unload("frmLoans");
  ASSERT_TRUE(main().runMenuCommand("mnuLoansCalc"));
  QCoreApplication::processEvents();
  auto* principal = control<ui::NumberBox>("frmLoans", "numPrinAmount");
  ASSERT_EQ(focus(), principal) << describe(focus());
  QTest::keyClicks(focus(), "400000");
  EXPECT_DOUBLE_EQ(principal->value(), 400000) << principal->text().toStdString();

  // Another policy shown by the access keys while the box holds the focus, after typing there.
  ASSERT_TRUE(main().runMenuCommand("mnuPolInvests"));
  auto* current = control<ui::NumberBox>("frmPolInvest", "numInvBensCurVal");
  showPageOf(current);
  current->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(current, "100000");
  keyToFocus(Qt::Key_A, Qt::AltModifier);  // Add
  ASSERT_EQ(focus(), current) << describe(focus());
  QTest::keyClicks(current, "5");
  EXPECT_EQ(current->text().toStdString(), "5");
  keyToFocus(Qt::Key_B, Qt::AltModifier);  // Back
  ASSERT_EQ(focus(), current) << describe(focus());
  QTest::keyClicks(current, "3");
  EXPECT_EQ(current->text().toStdString(), "3");
  windows().unload("frmPolInvest");

  rec().set("IncomePD", 45000);
  ASSERT_TRUE(main().runMenuCommand("mnuNARA"));
  QCoreApplication::processEvents();
  auto* first = qobject_cast<ui::NumberBox*>(focus());
  ASSERT_NE(first, nullptr) << describe(focus());
  QTest::keyClicks(focus(), "5");
  EXPECT_EQ(first->text().toStdString(), "5");
  takeMessages();
}

}  // namespace

// Several windows open at once, as the adviser works them. Minimised by its title button, a
// window holds the keyboard on its title whatever reaches it (an opening command, Ctrl+F6, its
// activation's calculation moving the focus to OK), so that neither Space nor digits work a
// control it hides; restored (Enter, or chosen from the Window menu), it has the focus where its
// activation put it: Nominal/Effective in its amount, the premium window in its growth rate.
TEST_F(KeyboardTest, AMinimisedWindowKeepsTheKeyboardOnItsTitleUntilItComesBack) {
  struct Case {
    const char* what;
    const char* window;
    std::function<void()> open;        // opens the window from another one
    std::function<void()> reach;       // sends the keyboard to it, minimised, from another window
    bool fromWindowMenu;               // restored from the Window menu, else by Enter
    const char* focusAfter;
  };
  const auto openNomEffec = [this] { ASSERT_TRUE(main().runMenuCommand("mnuNomEffec")); };
  const auto showPremium = [this] {
    ASSERT_TRUE(main().runMenuCommand("mnuNAEd"));
    QTest::mouseClick(control<QPushButton>("frmNAEd", "cmdPremium"), Qt::LeftButton);
  };
  const Case cases[] = {
      {"Nominal/Effective chosen from the Window menu", "frmNomEffec", openNomEffec,
       [] {}, true, "numAmount"},
      {"Nominal/Effective opened again by its command", "frmNomEffec", openNomEffec,
       openNomEffec, false, "numAmount"},
      {"Nominal/Effective reached by Ctrl+F6", "frmNomEffec", openNomEffec,
       [] { keyToFocus(Qt::Key_F6, Qt::ControlModifier); }, false, "numAmount"},
      {"the premium window shown again by Show Premium", "frmPremium", showPremium, showPremium,
       false, "numPremGR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(main().runMenuCommand("mnuInflation"));
    c.open();
    QCoreApplication::processEvents();
    QMdiSubWindow* minimised = frame(c.window);
    ASSERT_NE(minimised, nullptr);
    minimised->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(main().runMenuCommand("mnuInflation"));
    c.reach();
    QCoreApplication::processEvents();
    if (c.fromWindowMenu) {
      // Window > its number: the windows are listed in the order they were opened.
      QMenu* windowMenu = main().findChild<QMenu*>("mnuWindow");
      ASSERT_NE(windowMenu, nullptr);
      emit windowMenu->aboutToShow();
      QAction* entry = nullptr;
      for (QAction* a : windowMenu->actions())
        if (a->text().endsWith(minimised->windowTitle())) entry = a;
      ASSERT_NE(entry, nullptr);
      entry->trigger();
    } else {
      ASSERT_EQ(main().mdiArea()->activeSubWindow(), minimised);
      ASSERT_TRUE(minimised->isMinimized());
      EXPECT_EQ(focus(), minimised) << describe(focus());
      const QString before = control<ui::NumberBox>(c.window, c.focusAfter)->text();
      QTest::keyClicks(focus(), "42 ");
      QCoreApplication::processEvents();
      ASSERT_TRUE(isOpen(c.window));
      EXPECT_EQ(control<ui::NumberBox>(c.window, c.focusAfter)->text(), before);
      keyToFocus(Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(minimised->isMinimized());
    EXPECT_EQ(main().mdiArea()->activeSubWindow(), minimised);
    EXPECT_EQ(focus(), control<QWidget>(c.window, c.focusAfter)) << describe(focus());
    QTest::keyClicks(focus(), "7");
    EXPECT_EQ(control<ui::NumberBox>(c.window, c.focusAfter)->text(), "7");
    ASSERT_TRUE(windows().unloadAll());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  takeMessages();
}

// Every activation of Nominal/Effective ends with the focus in its amount, also where its
// calculation, with an input at 0, sent it to OK, and wherever it was before the window went to
// the back.
TEST_F(KeyboardTest, NominalEffectiveComesBackWithTheFocusInItsAmount) {
  for (const bool filled : {false, true}) {
    SCOPED_TRACE(filled ? "inputs filled" : "inputs at 0");
    ASSERT_TRUE(main().runMenuCommand("mnuNomEffec"));
    auto* amount = control<ui::NumberBox>("frmNomEffec", "numAmount");
    auto* period = control<ui::NumberBox>("frmNomEffec", "numPeriod");
    if (filled) {
      type(amount, "10000");
      type(period, "12");
      type(control<ui::NumberBox>("frmNomEffec", "numNomRate"), "12");
    }
    QTest::mouseClick(period, Qt::LeftButton);
    ASSERT_EQ(focus(), period);
    ASSERT_TRUE(main().runMenuCommand("mnuInflation"));
    keyToFocus(Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(main().mdiArea()->activeSubWindow(), frame("frmNomEffec"));
    EXPECT_EQ(focus(), amount) << describe(focus());
    QTest::keyClicks(focus(), "5");
    EXPECT_EQ(amount->text(), "5");
    ASSERT_TRUE(windows().unloadAll());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  takeMessages();
}
