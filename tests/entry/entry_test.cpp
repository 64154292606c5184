// Entry as a new user makes it, with the mouse and the keyboard, in the assembled program: what a
// box shows is what the record keeps, no edit is lost to an activation, and the keyboard reaches
// what the window shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "clientfile/frmSaveFileAs.h"
#include "core/value/Dates.h"
#include "details/policies/PolicyList.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/Boxes.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;
using program_test::retype;
using tv::Variant;

const char* const kUnsaved = "Current changes have not been saved. Do you want to save them. ?";
const char* const kEscalationRange = "Please enter a value between -30.0% & 30.0%";

class EntryTest : public ProgramTest {
 protected:
  // A click into the box with the mouse, then typing, as a user does.
  static void clickAndType(QLineEdit* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QTest::keyClicks(box, text);
  }
  static QWidget* focus() { return QApplication::focusWidget(); }
  static void press(int key, Qt::KeyboardModifiers modifiers = {}) {
    ASSERT_NE(focus(), nullptr);
    QTest::keyClick(focus(), static_cast<Qt::Key>(key), modifiers);
  }
  ui::NumberBox* polBox(const char* name) { return control<ui::NumberBox>("frmPolInvest", name); }
  double policy(const char* field) {
    return rec().policy(field, policies::policyIndex(rec())).toDouble();
  }
  std::vector<Variant> stored(const char* table, const char* field) {
    auto database = db::Database::open(folder.file("Data.Mdb"));
    auto values = shell_test::column(*database, table, field);
    database->close();
    return values;
  }
  // The texts of the messages shown since the last call.
  std::vector<std::string> messageTexts() {
    std::vector<std::string> texts;
    for (const auto& m : takeMessages()) texts.push_back(m.text);
    return texts;
  }
};

TEST_F(EntryTest, NumberBoxesRefuseWhatTheyCannotReadAndKeepWhatTheyShow) {
  ASSERT_TRUE(main().runMenuCommand("mnuPolInvests"));

  // The comma is refused with a beep; what is left is both shown and stored, until leaving the
  // box checks its range.
  auto* esc = polBox("numDeathBenMonEsc");
  const int beeps = scripted.beeps;
  clickAndType(esc, "7,5");
  EXPECT_EQ(esc->text(), "75");
  EXPECT_EQ(scripted.beeps, beeps + 1);
  EXPECT_DOUBLE_EQ(policy("DeathBenMonEsc"), 75);
  press(Qt::Key_Tab);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{kEscalationRange});
  EXPECT_EQ(esc->text(), "0.0");
  EXPECT_DOUBLE_EQ(policy("DeathBenMonEsc"), 0);
  retype(esc, "7.5");
  press(Qt::Key_Tab);
  EXPECT_EQ(esc->text(), "7.5");
  EXPECT_FLOAT_EQ(static_cast<float>(policy("DeathBenMonEsc")), 7.5f);

  // A letter O for a nought.
  auto* years = polBox("numDeathBenYears");
  clickAndType(years, "1O");
  press(Qt::Key_Tab);
  EXPECT_EQ(years->text(), "1");
  EXPECT_DOUBLE_EQ(policy("DeathBenYears"), 1);

  // Pasted with the blanks of the display it reads whole; text that is no number changes nothing.
  auto* benefit = polBox("numDeathBen");
  for (const auto& [pasted, shown] :
       {std::pair{"250 000", "250 000"}, {"abc", "250 000"}, {"1,5", "250 000"}}) {
    QApplication::clipboard()->setText(pasted);
    QTest::mouseClick(benefit, Qt::LeftButton, {}, benefit->rect().center());
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_Tab);
    EXPECT_EQ(benefit->text(), shown) << pasted;
    EXPECT_DOUBLE_EQ(policy("DeathBen"), 250000) << pasted;
  }
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(EntryTest, AClickSelectsTheWholeNumberSoTypingReplacesIt) {
  rec().set("PresCostInflation", 0.0);
  struct Case {
    const char* command;
    const char* window;
    const char* box;
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"mnuPolInvests", "frmPolInvest", "numDeathBen", "250000", "250 000"},
                        Case{"mnuInflation", "frmInflation", "numPresCost", "250000", "250 000"},
                        Case{"mnuPrintBlank", "frmBlankAnaQuestion", "numCopies", "3", "3"}}) {
    ASSERT_TRUE(main().runMenuCommand(c.command));
    auto* box = control<ui::NumberBox>(c.window, c.box);
    ASSERT_NE(box->text(), "") << c.box;
    clickAndType(box, c.typed);
    press(Qt::Key_Tab);
    EXPECT_EQ(box->text(), c.shown) << c.box;
    EXPECT_DOUBLE_EQ(box->value(), QString(c.typed).toDouble()) << c.box;
  }
  EXPECT_DOUBLE_EQ(policy("DeathBen"), 250000);
  EXPECT_DOUBLE_EQ(rec().num("PresCostInflation"), 250000);

  // In a text box the caret goes where the click puts it.
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  auto* surname = control<ui::TextBox>("frmPersDet", "txtCLName");
  retype(surname, "Both");
  press(Qt::Key_Tab);
  QTest::mouseClick(surname, Qt::LeftButton, {},
                    QPoint(surname->width() - 4, surname->height() / 2));
  QTest::keyClicks(surname, "a");
  EXPECT_EQ(rec().text("CLName"), "Botha");
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(EntryTest, EveryEntryThatIsNotADateGetsTheWrongFormatMessage) {
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  auto* dob = control<ui::DateBox>("frmPersDet", "dtCDOB");
  auto* dependant = control<ui::DateBox>("frmPersDet", "dtDepDOB1");
  ASSERT_TRUE(main().runMenuCommand("mnuSaveAs"));
  auto* saveAsDate = control<ui::DateBox>("frmSaveFileAs", "sidtEdit1");
  auto* saveAs = static_cast<clientfile::frmSaveFileAs*>(window("frmSaveFileAs"));

  struct Case {
    const char* window;
    ui::DateBox* box;
    std::function<double()> kept;
  };
  const Case cases[] = {
      {"frmPersDet", dob, [&] { return rec().num("BirthDate"); }},
      {"frmPersDet", dependant, [&] { return rec().num("DEPDOB1"); }},
      {"frmSaveFileAs", saveAsDate, [&] { return double(saveAs->NewBirthDate); }},
  };
  for (const Case& c : cases) {
    main().registry().bringToFront(c.window);
    if (c.box == dependant) control<QTabWidget>("frmPersDet", "SSIndexTab1")->setCurrentIndex(1);
    for (const char* before : {"", "15/03/1970"}) {
      if (*before) {
        clickAndType(c.box, before);
        press(Qt::Key_Tab);
        ASSERT_EQ(c.kept(), tv::dayNumber(1970, 3, 15)) << c.box->objectName().toStdString();
      }
      clickAndType(c.box, "31/02/1970");
      press(Qt::Key_Tab);
      const auto shown = takeMessages();
      ASSERT_EQ(shown.size(), 1u) << c.box->objectName().toStdString() << " held " << before;
      EXPECT_EQ(shown[0].text,
                "The date entered is in the wrong format\r\nPlease use the "
                "dd/mm/yyyy format.");
      EXPECT_EQ(shown[0].style, 0);
      EXPECT_EQ(c.box->text(), "");
      EXPECT_EQ(focus(), c.box);
      EXPECT_FALSE(tv::isPresentDate(c.kept()));
    }
  }
}

TEST_F(EntryTest, ActivationNeverThrowsAnInflationEditAway) {
  // Merely opening and coming back to Inflation for a stored client marks nothing.
  saveClient("Mr", "A", "Adams");
  for (const char* command : {"mnuInflation", "mnuPersDet", "mnuInflation", "mnuNewFile"})
    ASSERT_TRUE(main().runMenuCommand(command)) << command;
  EXPECT_TRUE(takeMessages().empty());

  // An amount typed, another window active, Inflation again: the edit is still unsaved.
  saveClient("Mr", "B", "Botha");
  ASSERT_TRUE(main().runMenuCommand("mnuInflation"));
  clickAndType(control<ui::NumberBox>("frmInflation", "numPresCost"), "5000");
  press(Qt::Key_Tab);
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  ASSERT_TRUE(main().runMenuCommand("mnuInflation"));
  scripted.answers = {svc::answer::Yes};
  ASSERT_TRUE(main().runMenuCommand("mnuNewFile"));
  EXPECT_EQ(messageTexts(), std::vector<std::string>{kUnsaved});
  EXPECT_EQ(stored("PersDetails", "CLName"),
            (std::vector<Variant>{Variant("Adams"), Variant("Botha")}));
  EXPECT_EQ(stored("Data", "PresCostInflation").back().toDouble(), 5000);
}

TEST_F(EntryTest, BrowseLoadsTheHighlightedClientOnEnter) {
  for (const char* surname : {"Cilliers", "Adams", "Botha"}) {
    saveClient("Mr", "A", surname);
    newFile();
  }
  ASSERT_TRUE(main().runMenuCommand("mnuBrowse"));
  auto* list = control<QListWidget>("frmBrowse", "List1");
  EXPECT_EQ(focus(), list);
  EXPECT_TRUE(list->item(0)->isSelected());
  press(Qt::Key_Return);
  EXPECT_FALSE(isOpen("frmBrowse"));
  EXPECT_EQ(rec().text("CLName"), "Adams");
  EXPECT_TRUE(isOpen("frmPersDet"));
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(EntryTest, WindowsOpenInTheirFirstBoxAndTabGoesInReadingOrder) {
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  EXPECT_EQ(focus(), control<QWidget>("frmPersDet", "txtCTitle"));
  QTest::keyClicks(focus(), "Dr");
  EXPECT_EQ(rec().text("CTitle"), "Dr");
  // Tab in the notes moves on.
  auto* memo = control<QWidget>("frmPersDet", "txtMemo");
  memo->setFocus();
  press(Qt::Key_Tab);
  EXPECT_NE(focus(), memo);
  EXPECT_EQ(rec().text("Comments"), "");

  ASSERT_TRUE(main().runMenuCommand("mnuPolInvests"));
  EXPECT_EQ(focus(), polBox("numDeathBen"));

  ASSERT_TRUE(main().runMenuCommand("mnuInflation"));
  EXPECT_EQ(focus(), control<QWidget>("frmInflation", "numPresCost"));
  for (const char* next : {"numPeriod", "numInflaRate", "cmdOK", "cmdCalculate", "cmdPrint"}) {
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), control<QWidget>("frmInflation", next)) << next;
  }
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(EntryTest, EnterAndEscPressTheDefaultAndCancelButtons) {
  // About has only OK: Enter closes it, and so does Esc.
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    ASSERT_TRUE(main().runMenuCommand("mnuAbout"));
    ASSERT_TRUE(isOpen("frmAbout"));
    press(key);
    EXPECT_FALSE(isOpen("frmAbout")) << key;
  }

  // Save File As: Esc is Cancel, Enter is OK.
  ASSERT_TRUE(main().runMenuCommand("mnuSaveAs"));
  retype(control<ui::TextBox>("frmSaveFileAs", "txtCLName"), "Smith");
  press(Qt::Key_Escape);
  EXPECT_FALSE(isOpen("frmSaveFileAs"));
  EXPECT_EQ(rec().text("CLName"), "");
  ASSERT_TRUE(main().runMenuCommand("mnuSaveAs"));
  retype(control<ui::TextBox>("frmSaveFileAs", "txtCLName"), "Smith");
  press(Qt::Key_Return);
  EXPECT_FALSE(isOpen("frmSaveFileAs"));
  EXPECT_EQ(stored("PersDetails", "CLName"), std::vector<Variant>{Variant("Smith")});

  // Header & Footer has only OK: Esc closes it as its close box does.
  ASSERT_TRUE(main().runMenuCommand("mnuPrep"));
  press(Qt::Key_Escape);
  EXPECT_FALSE(isOpen("frmHeadFoot"));

  // The print frame's Esc is its Cancel; Esc closes a report preview.
  const char* built = std::getenv("TORVANE_PROGRAM_DIR");
  std::filesystem::copy_file(std::filesystem::path(built ? built : "") / "Inflatin.rpt",
                             folder.file("Inflatin.rpt"));
  ASSERT_TRUE(main().runMenuCommand("mnuInflation"));
  auto* print = control<QPushButton>("frmInflation", "cmdPrint");
  auto* fraPrint = control<QWidget>("frmInflation", "fraPrint");
  QTest::mouseClick(print, Qt::LeftButton);
  ASSERT_TRUE(fraPrint->isVisible());
  press(Qt::Key_Escape);
  EXPECT_FALSE(fraPrint->isVisible());
  QTest::mouseClick(print, Qt::LeftButton);
  QTest::mouseClick(control<QPushButton>("frmInflation", "cmdVR"), Qt::LeftButton);
  ASSERT_EQ(report::rptMainPrint().previews().size(), 1u) << scripted.lastMessage().text;
  QPointer<report::PreviewWindow> preview = report::rptMainPrint().previews().front();
  QTest::keyClick(preview, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(preview.isNull());
  takeMessages();
}

TEST_F(EntryTest, AFrameShownOverAWindowTakesTheKeyboardAndGivesItBack) {
  // A help frame covers the boxes and the button that opened it: Enter reaches the frame's OK,
  // not the covered button again, and closing it puts the focus back on that button.
  ASSERT_TRUE(main().runMenuCommand("mnuIncShares"));
  auto* help = control<QPushButton>("frmIncomeShares", "cmdHelpTaxRates");
  auto* frame = control<QWidget>("frmIncomeShares", "fraHelpTax");
  help->setFocus();
  press(Qt::Key_Space);
  ASSERT_TRUE(frame->isVisible());
  EXPECT_EQ(focus(), control<QPushButton>("frmIncomeShares", "cmdOKHelpTax"));
  press(Qt::Key_Return);
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(focus(), help);
  // By the mouse alike; Esc closes it too.
  QTest::mouseClick(help, Qt::LeftButton);
  ASSERT_TRUE(frame->isVisible());
  press(Qt::Key_Escape);
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(focus(), help);

  // A calculator's print frame takes the keyboard on View, so that a stray Enter never prints.
  ASSERT_TRUE(main().runMenuCommand("mnuInflation"));
  auto* print = control<QPushButton>("frmInflation", "cmdPrint");
  QTest::mouseClick(print, Qt::LeftButton);
  ASSERT_TRUE(control<QWidget>("frmInflation", "fraPrint")->isVisible());
  EXPECT_EQ(focus(), control<QPushButton>("frmInflation", "cmdVR"));
  press(Qt::Key_Escape);
  EXPECT_EQ(focus(), print);
  takeMessages();
}

TEST_F(EntryTest, TheActiveWindowsAccessKeysWinOverTheMenus) {
  ASSERT_TRUE(main().runMenuCommand("mnuPolInvests"));
  ui::ChildWindow* w = window("frmPolInvest");
  control<QPushButton>("frmPolInvest", "cmdAdd")->click();
  control<QPushButton>("frmPolInvest", "cmdBack")->click();
  ASSERT_EQ(w->windowTitle(), "Policies & Investments. : Num. 1 of 2");

  press(Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(w->windowTitle(), "Policies & Investments. : Num. 2 of 2");
  press(Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(w->windowTitle(), "Policies & Investments. : Num. 3 of 3");
  press(Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(control<QWidget>("frmPolInvest", "fraPrint")->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  press(Qt::Key_Escape);
  EXPECT_FALSE(control<QWidget>("frmPolInvest", "fraPrint")->isVisible());

  // With another window active, Alt+F is the File menu again, Forward notwithstanding.
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  press(Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(QApplication::activePopupWidget(), main().menu("mnuFile"));
  EXPECT_EQ(w->windowTitle(), "Policies & Investments. : Num. 3 of 3");
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(EntryTest, ACommandFinishesTheEntryBeingTypedFirst) {
  saveClient("Mr", "A", "Adams");
  ASSERT_TRUE(main().runMenuCommand("mnuPolInvests"));
  auto* esc = polBox("numDeathBenMonEsc");
  QToolBar* toolbar = main().toolbar();

  // Save File from the menu, from the toolbar button clicked, and from the button's action.
  const std::vector<std::function<void()>> saves = {
      [&] { EXPECT_FALSE(main().runMenuCommand("mnuSave")); },
      [&] { QTest::mouseClick(toolbar->widgetForAction(main().toolButton(3)), Qt::LeftButton); },
      [&] { main().pressToolButton(3); },
  };
  for (size_t i = 0; i < saves.size(); ++i) {
    retype(esc, "-99");
    saves[i]();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kEscalationRange}) << i;
    EXPECT_EQ(focus(), esc) << i;
    EXPECT_DOUBLE_EQ(policy("DeathBenMonEsc"), 0) << i;
    EXPECT_EQ(rec().num("PolInvestChanged"), 1) << i << ": the save did not run";
  }
  for (const Variant& stored : stored("PolsInvests", "DeathBenMonEsc"))
    EXPECT_NE(stored.toDouble(), -99);

  // A calculator's Calculate, by the mouse and by its access key, and closing the window.
  ASSERT_TRUE(main().runMenuCommand("mnuInflation"));
  auto* rate = control<ui::NumberBox>("frmInflation", "numInflaRate");
  auto* calculate = control<QPushButton>("frmInflation", "cmdCalculate");
  const double rateBefore = rec().num("IntRateInflation");
  const std::vector<std::function<void()>> commands = {
      [&] { QTest::mouseClick(calculate, Qt::LeftButton); },
      [&] { press(Qt::Key_C, Qt::AltModifier); },
      [&] { window("frmInflation")->unloadWindow(); },
  };
  for (size_t i = 0; i < commands.size(); ++i) {
    retype(rate, "99");
    const size_t waits = scripted.waitCursorCalls.size();
    commands[i]();
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>{"The range of the Inflation Rate is between -5% and 40%"})
        << i;
    EXPECT_EQ(scripted.waitCursorCalls.size(), waits) << i << ": the calculation ran";
    EXPECT_DOUBLE_EQ(rec().num("IntRateInflation"), rateBefore) << i;
    EXPECT_TRUE(isOpen("frmInflation")) << i;
  }
}

}  // namespace
