#include <gtest/gtest.h>

#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "TestApp.h"
#include "core/value/Dates.h"
#include "core/value/NumberText.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/OptionGroup.h"
#include "platform/ui/SpinButton.h"

namespace {

using ui::DateBox;
using ui::EditBox;
using ui::NumberBox;
using ui::TextBox;

// Replaces the whole text as a user does: select it all, then type.
void retype(QLineEdit* box, const QString& text) {
  box->selectAll();
  if (text.isEmpty())
    QTest::keyClick(box, Qt::Key_Backspace);
  else
    QTest::keyClicks(box, text);
}

void pressEnter(QWidget* box) {
  QTest::keyClick(box, Qt::Key_Return);
}

// A window with two boxes, shown and active, so that the focus can move between them.
struct TwoBoxWindow {
  QWidget window;
  QLineEdit* first;
  QLineEdit* second;
  explicit TwoBoxWindow(QLineEdit* box) : first(box), second(new QLineEdit) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
  }
};

class Boxes : public ::testing::Test {
 protected:
  void SetUp() override { testApp(); }
  svc::ScopedScriptedServices services;
};

TEST_F(Boxes, NumberBoxRaisesChangeForCodeAndTyping) {
  NumberBox box("numMonRePay", NumberBox::Kind::Decimal);
  box.setDecimals(2);
  QSignalSpy changes(&box, &NumberBox::changed);

  box.setValue(1101.085);
  EXPECT_EQ(box.text(), "1 101.09");
  EXPECT_DOUBLE_EQ(box.value(), 1101.09);
  EXPECT_EQ(changes.count(), 1);

  box.setValue(1101.09);  // the same value: nothing changes
  EXPECT_EQ(changes.count(), 1);

  retype(&box, "12");
  EXPECT_DOUBLE_EQ(box.value(), 12);
  EXPECT_EQ(changes.count(), 3);  // "1", then "12"

  QTest::keyClicks(&box, ".");  // "12." is still 12
  EXPECT_EQ(changes.count(), 3);
}

TEST_F(Boxes, NumberBoxHoldsWhatItShowsAndBeepsAtWhatItCannotRead) {
  // Whatever the computer's number settings say: "." is the only point, and a keystroke the
  // box cannot read is refused with a beep, so the text always reads whole as the value.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  struct Case {
    NumberBox::Kind kind;
    bool negatives;
    const char* typed;
    const char* shown;
    double value;
    int beeps;
  };
  const auto D = NumberBox::Kind::Decimal, W = NumberBox::Kind::Whole;
  const Case cases[] = {
      {D, true, "12,5", "125", 125, 1},
      {D, true, "12.5", "12.5", 12.5, 0},
      {D, true, "-3.25", "-3.25", -3.25, 0},
      {D, true, "abc", "99.00", 99, 3},
      {D, true, "1 234.5", "1 234.5", 1234.5, 0},
      {D, true, "1.2.3", "1.23", 1.23, 1},
      {D, true, "7-5", "75", 75, 1},
      {D, true, "", "", 0, 0},
      {W, false, "1O", "1", 1, 1},
      {W, false, "-5", "5", 5, 1},
      {W, false, "2.5", "25", 25, 1},
      {W, true, "-5", "-5", -5, 0},
  };
  for (const Case& c : cases) {
    services.scripted.beeps = 0;
    NumberBox box("numAmount", c.kind);
    box.setDecimals(2);
    if (!c.negatives) box.setRange(0, 1000);
    box.setValue(99);
    retype(&box, c.typed);
    EXPECT_EQ(box.text(), c.shown) << c.typed;
    EXPECT_DOUBLE_EQ(box.value(), c.value) << c.typed;
    EXPECT_EQ(services.scripted.beeps, c.beeps) << c.typed;
  }
  NumberBox box("numAmount", NumberBox::Kind::Decimal);
  box.setDecimals(2);
  box.setValue(1234.5);
  EXPECT_EQ(box.text(), "1 234.50");
  QLocale::setDefault(saved);
}

// A key a number or date box does not take, selected or not, leaves the box as it was: a blank
// slipped over the selection or into an empty box would otherwise wipe the value out unseen.
TEST_F(Boxes, AKeyABoxRefusesLeavesItsTextAndSelectionAsTheyWere) {
  enum class Caret { All, End, Middle };
  struct Case {
    bool date;
    const char* text;
    Caret caret;
    Qt::Key key;
    const char* typed;
  };
  const Case cases[] = {
      {false, "250 000", Caret::All, Qt::Key_Space, " "},
      {false, "250 000", Caret::All, Qt::Key_X, "x"},
      {false, "250 000", Caret::End, Qt::Key_X, "x"},
      {false, "250 000", Caret::Middle, Qt::Key_Comma, ","},
      {false, "", Caret::End, Qt::Key_Space, " "},
      {true, "15/03/1970", Caret::All, Qt::Key_Space, " "},
      {true, "", Caret::End, Qt::Key_Space, " "},
      // A date takes digits and its slashes alone, wherever the caret stands.
      {true, "15/03/1970", Caret::All, Qt::Key_Comma, ","},
      {true, "15/03/1970", Caret::All, Qt::Key_X, "x"},
      {true, "15/03/1970", Caret::Middle, Qt::Key_X, "x"},
      {true, "15/03/1970", Caret::Middle, Qt::Key_Space, " "},
      {true, "15/03/1970", Caret::End, Qt::Key_Minus, "-"},
      {true, "", Caret::End, Qt::Key_Period, "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date ? "date " : "number ") + "\"" + c.text + "\" " + c.typed);
    services.scripted.beeps = 0;
    // The window owns the box.
    auto* number = c.date ? nullptr : new NumberBox("numAmount", NumberBox::Kind::Whole);
    auto* date = c.date ? new DateBox("dtDate") : nullptr;
    EditBox& box = c.date ? static_cast<EditBox&>(*date) : *number;
    TwoBoxWindow window(&box);
    if (c.date)
      date->setValue(*c.text ? tv::dayNumber(1970, 3, 15) : tv::kEmptyDateBox);
    else if (*c.text)
      number->setValue(250000);
    ASSERT_EQ(box.text(), c.text);
    if (c.caret == Caret::All) box.selectAll();
    if (c.caret == Caret::End) box.setCursorPosition(box.text().size());
    if (c.caret == Caret::Middle) box.setCursorPosition(3);
    const int caret = box.cursorPosition();
    const QString selected = box.selectedText();
    QTest::keyClick(&box, c.key, Qt::NoModifier);
    EXPECT_EQ(box.text(), c.text);
    EXPECT_EQ(box.selectedText(), selected);
    EXPECT_EQ(box.cursorPosition(), caret);
    EXPECT_EQ(services.scripted.beeps, 1);
  }
}

// Enter in a number or date box goes on to the window (its default button, Calculate) without a
// beep, also where the box is wholly selected, as Tab leaves it, or empty: it is no blank typed.
TEST_F(Boxes, EnterGoesOnToTheWindowFromANumberOrDateBoxSelectedOrEmpty) {
  struct KeyWindow : QWidget {
    std::vector<int> keys;
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
  };
  struct Case {
    bool date;
    bool empty;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {
      {false, false, Qt::Key_Return, Qt::NoModifier},
      {false, true, Qt::Key_Return, Qt::NoModifier},
      {true, false, Qt::Key_Return, Qt::NoModifier},
      {true, true, Qt::Key_Return, Qt::NoModifier},
      {false, false, Qt::Key_Enter, Qt::KeypadModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date ? "date" : "number") + (c.empty ? " empty" : " selected") +
                 (c.key == Qt::Key_Enter ? " keypad" : ""));
    services.scripted.beeps = 0;
    KeyWindow window;
    auto* number = c.date ? nullptr : new NumberBox("numIntRate", NumberBox::Kind::Whole, &window);
    auto* date = c.date ? new DateBox("dtStartDate", &window) : nullptr;
    EditBox& box = c.date ? static_cast<EditBox&>(*date) : *number;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box.setFocus(Qt::TabFocusReason);
    if (!c.empty && c.date) date->setValue(tv::dayNumber(2024, 1, 1));
    if (!c.empty && !c.date) number->setValue(10);
    box.selectAll();
    QTest::keyClick(&box, c.key, c.modifiers);
    EXPECT_EQ(window.keys, std::vector<int>{c.key});
    EXPECT_EQ(services.scripted.beeps, 0);
  }
}

// A menu opened and closed over a box, as the focus moves on the desktop: by Alt and a letter or a
// click on the bar, the bar takes the keyboard and the box gets it back as the menu closes; a
// menu dropped down alone takes it only for a moment. The box is left as the adviser had it.
TEST_F(Boxes, AMenuOpenedAndClosedOverABoxLeavesItsTextSelectionAndCaret) {
  struct Route {
    const char* name;
    bool throughTheBar;
  };
  for (const Route route : {Route{"through the bar", true}, Route{"a menu alone", false}}) {
    SCOPED_TRACE(route.name);
    auto* box = new NumberBox("numPresCost", NumberBox::Kind::Whole);  // the window owns it
    TwoBoxWindow window(box);
    auto* bar = new QMenuBar(&window.window);
    bar->addMenu("&File");
    bar->show();
    const auto menuOpenedAndClosed = [&] {
      // A command's key or click on the bar finishes the entry first.
      ASSERT_TRUE(EditBox::finishPendingEntry());
      if (route.throughTheBar) {
        bar->setFocus(Qt::MenuBarFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), bar);
      } else {
        QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(box, &out);
      }
      box->setFocus(Qt::PopupFocusReason);
      if (!route.throughTheBar) {
        QFocusEvent in(QEvent::FocusIn, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(box, &in);
      }
    };
    box->setValue(100000);
    window.second->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::BacktabFocusReason);
    ASSERT_EQ(box->selectedText(), "100 000");
    menuOpenedAndClosed();
    QTest::keyClicks(box, "7");
    EXPECT_EQ(box->text(), "7");
    // Typed, the caret moved back: the menu leaves it there, the entry shown under the mask.
    QTest::keyClicks(box, "1234");
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Left);
    menuOpenedAndClosed();
    EXPECT_EQ(box->text(), "71 234");
    QTest::keyClicks(box, "9");
    EXPECT_EQ(box->text(), "71 2934");
    EXPECT_EQ(services.scripted.beeps, 0);
  }
}

// An entry the box shows under its mask as a command finishes it (Calculate by its access key, a
// menu) keeps the caret where the adviser had it among the digits, at the end where it was there.
TEST_F(Boxes, AnEntryShownUnderTheMaskKeepsTheCaretWhereTheAdviserHadIt) {
  struct Case {
    const char* typed;
    int left;  // Left presses after typing
    const char* shown;
    int caret;
  };
  for (const Case& c : {Case{"6", 0, "6.000", 5}, Case{"12345", 2, "12 345.000", 4},
                        Case{"12345.5", 0, "12 345.500", 10}}) {
    SCOPED_TRACE(c.typed);
    auto* box = new NumberBox("numInflaRate", NumberBox::Kind::Decimal);  // the window owns it
    box->setDecimals(3);
    TwoBoxWindow window(box);
    box->selectAll();
    QTest::keyClicks(box, c.typed);
    for (int i = 0; i < c.left; ++i) QTest::keyClick(box, Qt::Key_Left);
    ASSERT_TRUE(EditBox::finishPendingEntry());
    EXPECT_EQ(box->text(), c.shown);
    EXPECT_EQ(box->cursorPosition(), c.caret);
    EXPECT_FALSE(box->hasSelectedText());
  }
}

TEST_F(Boxes, PastedNumbersReadWithTheirGroupsAndOtherTextIsRefusedWhole) {
  NumberBox box("numDeathBen", NumberBox::Kind::Whole);
  box.setRange(0, 99999999);
  box.setDigits(8);
  box.setValue(0);
  struct Case {
    const char* pasted;
    double value;
  };
  for (const Case& c : {Case{"250 000", 250000}, Case{"abc", 250000}, Case{"12,000", 250000},
                        Case{"1 000 000", 1000000}}) {
    QApplication::clipboard()->setText(c.pasted);
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(box.value(), c.value) << c.pasted;
    EXPECT_DOUBLE_EQ(tv::readNumber(box.text().toStdString()), box.value()) << c.pasted;
  }
}

TEST_F(Boxes, NumberBoxLimitsTypedDigitsButNotValuesSetByCode) {
  struct Case {
    NumberBox::Kind kind;
    int digits, decimals;
    const char* typed;
    const char* text;
  };
  const Case cases[] = {
      {NumberBox::Kind::Decimal, 2, 1, "123", "12"},
      {NumberBox::Kind::Decimal, 2, 1, "1.25", "1.2"},
      {NumberBox::Kind::Decimal, 2, 1, "-30.0", "-30.0"},
      {NumberBox::Kind::Whole, 6, 0, "2.5", "25"},
      {NumberBox::Kind::Whole, 6, 0, "1234567", "123456"},
      {NumberBox::Kind::Decimal, 0, 3, "99999999.125", "99999999.125"},
  };
  for (const auto& c : cases) {
    NumberBox box("num", c.kind);
    box.setDigits(c.digits);
    box.setDecimals(c.decimals);
    retype(&box, c.typed);
    EXPECT_EQ(box.text(), c.text) << c.typed;
  }
  // A longer value set by code shows whole, and can be shortened by typing but not grown.
  NumberBox box("numIncome", NumberBox::Kind::Whole);
  box.setDigits(6);
  box.setValue(12345678);
  EXPECT_EQ(box.text(), "12 345 678");
  box.end(false);
  QTest::keyClick(&box, Qt::Key_9);
  EXPECT_DOUBLE_EQ(box.value(), 12345678);
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_DOUBLE_EQ(box.value(), 1234567);
}

TEST_F(Boxes, WholeNumberBoxRoundsHalvesToEven) {
  NumberBox box("numPeriod", NumberBox::Kind::Whole);
  for (auto [in, out] : {std::pair{2.5, 2.0}, {3.5, 4.0}, {-2.5, -2.0}, {240.4, 240.0}}) {
    box.setValue(in);
    EXPECT_DOUBLE_EQ(box.value(), out) << in;
  }
}

TEST_F(Boxes, RangeEventOnlyForTypedValues) {
  auto* box = new NumberBox("numPeriod", NumberBox::Kind::Whole);
  box->setRange(0, 600);
  QSignalSpy ranges(box, &NumberBox::rangeError);

  // Code may set anything, the range notwithstanding.
  box->setValue(700);
  box->setValue(240);
  EXPECT_EQ(ranges.count(), 0);

  // Typed and confirmed with Enter: the event, and the box back at its last accepted value.
  retype(box, "700");
  EXPECT_DOUBLE_EQ(box->value(), 700);
  pressEnter(box);
  EXPECT_EQ(ranges.count(), 1);
  EXPECT_DOUBLE_EQ(box->value(), 240);
  EXPECT_EQ(box->text(), "240");

  retype(box, "601");
  pressEnter(box);
  EXPECT_EQ(ranges.count(), 2);

  retype(box, "600");
  pressEnter(box);
  EXPECT_EQ(ranges.count(), 2);
  EXPECT_DOUBLE_EQ(box->value(), 600);

  // Enter again without typing checks nothing.
  box->setValue(900);
  pressEnter(box);
  EXPECT_EQ(ranges.count(), 2);
  delete box;
}

TEST_F(Boxes, RangeEventOnLeavingShowsTheMessageAndKeepsTheFocus) {
  auto* box = new NumberBox("numIntRate", NumberBox::Kind::Decimal);
  box->setDecimals(3);
  box->setRange(0, 50);
  TwoBoxWindow w(box);
  QObject::connect(box, &NumberBox::rangeError, [] {
    svc::services().msgBox("The maximum interest rate allowed is 50%", svc::style::Critical,
                           "Incorrect Interest Rate!");
  });
  QSignalSpy left(box, &NumberBox::lostFocus);
  box->setValue(12);

  retype(box, "55");
  w.second->setFocus();
  EXPECT_EQ(services.scripted.messages.size(), 1u);
  EXPECT_EQ(services.scripted.lastMessage().style, 16);
  EXPECT_EQ(services.scripted.lastMessage().title, "Incorrect Interest Rate!");
  EXPECT_EQ(QApplication::focusWidget(), box);
  EXPECT_DOUBLE_EQ(box->value(), 12);
  EXPECT_EQ(left.count(), 0);

  retype(box, "7.5");
  w.second->setFocus();
  EXPECT_EQ(services.scripted.messages.size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), w.second);
  EXPECT_EQ(left.count(), 1);
}

TEST_F(Boxes, TextBoxLimitsTypingButKeepsTextSetByCode) {
  TextBox box("txtExecutors", 10);
  QSignalSpy changes(&box, &TextBox::changed);
  QTest::keyClicks(&box, "Abcdefghijkl");
  EXPECT_EQ(box.text(), "Abcdefghij");

  const QString stored = QString(15, 'x');  // a stored value wider than the box
  box.setText(stored);
  EXPECT_EQ(box.text(), stored);
  box.end(false);
  QTest::keyClick(&box, Qt::Key_Y);
  EXPECT_EQ(box.text(), stored);
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text().size(), 14);
  EXPECT_EQ(changes.count(), 10 + 1 + 1);

  TextBox unlimited("txtCOccupation");
  QTest::keyClicks(&unlimited, QString(60, 'a'));
  EXPECT_EQ(unlimited.text().size(), 60);
}

// Alt with a letter that no access key takes types nothing: the box keeps what it holds, in
// every kind of box.
TEST_F(Boxes, AltWithALetterThatNoAccessKeyTakesTypesNothing) {
  TextBox text("txtCTitle");
  NumberBox number("numIncome", NumberBox::Kind::Whole);
  DateBox date("dtCDOB");
  for (ui::EditBox* box : std::initializer_list<ui::EditBox*>{&text, &number, &date}) {
    SCOPED_TRACE(box->objectName().toStdString());
    box->setText(box == &text ? "Mr" : "");
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::AltModifier);
    QTest::keyClick(box, Qt::Key_7, Qt::AltModifier);
    EXPECT_EQ(box->text(), box == &text ? "Mr" : "");
  }
  // Without Alt the letter is typed over the selection as ever.
  QTest::keyClick(&text, Qt::Key_S);
  EXPECT_EQ(text.text(), "s");
}

TEST_F(Boxes, DateBoxValuesAndEmptying) {
  DateBox box("dtCDOB");
  QSignalSpy changes(&box, &DateBox::changed);
  EXPECT_EQ(box.value(), tv::kEmptyDateBox);

  box.setValue(tv::dayNumber(1970, 3, 15));
  EXPECT_EQ(box.text(), "15/03/1970");
  EXPECT_EQ(changes.count(), 1);

  retype(&box, "");
  EXPECT_EQ(box.value(), tv::kEmptyDateBox);
  EXPECT_EQ(changes.count(), 2);

  retype(&box, "1/3/1970");
  EXPECT_EQ(box.value(), tv::dayNumber(1970, 3, 1));
  EXPECT_EQ(changes.count(), 3);

  box.setValue(tv::kEmptyDateBox);
  EXPECT_EQ(box.text(), "");
  EXPECT_EQ(changes.count(), 4);
}

TEST_F(Boxes, ADateBoxRefusesEveryEntryThatIsNotADateWhateverItHeld) {
  auto* box = new DateBox("dtCDOB");
  TwoBoxWindow w(box);
  QSignalSpy invalid(box, &DateBox::invalid);
  QSignalSpy changes(box, &DateBox::changed);
  const int held = tv::dayNumber(1970, 3, 15);
  // Not dates, and dates the program could not show back (the day before 02/01/1800 is its
  // "no date"; 01/01/0000 is what an emptied box yields).
  for (const char* typed : {"31/02/1970", "32/13/2024", "1/1/72", "150370", "15/06/1750",
                            "01/01/0001", "01/01/0000", "01/01/1800"}) {
    for (const int before : {held, tv::kEmptyDateBox}) {
      services.scripted.messages.clear();
      box->setValue(before);
      retype(box, typed);
      w.second->setFocus();
      EXPECT_EQ(box->value(), tv::kEmptyDateBox) << typed;
      EXPECT_EQ(box->text(), "") << typed;
      EXPECT_EQ(QApplication::focusWidget(), box) << typed;
      ASSERT_EQ(services.scripted.messages.size(), 1u) << typed << " over " << before;
      EXPECT_EQ(services.scripted.lastMessage().text, ui::kWrongDateFormat);
      EXPECT_EQ(services.scripted.lastMessage().style, 0);
      EXPECT_EQ(services.scripted.lastMessage().title, "Torvane");
    }
  }
  EXPECT_EQ(invalid.count(), 16);

  // The earliest date it takes, an emptied box (says nothing) and a date set by code.
  services.scripted.messages.clear();
  retype(box, "02/01/1800");
  pressEnter(box);
  EXPECT_EQ(box->value(), tv::kNoDate + 1);
  retype(box, "");
  pressEnter(box);
  EXPECT_EQ(box->value(), tv::kEmptyDateBox);
  box->setValue(tv::dayNumber(2000, 1, 1));
  pressEnter(box);
  EXPECT_TRUE(services.scripted.messages.empty());
  EXPECT_EQ(invalid.count(), 16);
}

// A date typed short (a day or month of one digit) or as its eight digits alone (ddmmyyyy) is
// that date, shown as dd/mm/yyyy as the entry finishes, the caret after the same digits where the
// box keeps the focus. Fewer digits alone are not guessed, and a text that makes no date is
// refused as any entry that is not a date.
TEST_F(Boxes, ADateTypedShortOrAsEightDigitsIsShownAsDdMmYyyyAsItsEntryFinishes) {
  enum class Finish { Tab, Enter, Command };
  struct Case {
    const char* typed;
    Finish finish;
    int left;  // Left presses before the entry finishes
    const char* shown;
    int caret;  // where the box keeps the focus
  };
  const Case cases[] = {
      {"01012024", Finish::Tab, 0, "01/01/2024", 0},
      {"15061970", Finish::Enter, 0, "15/06/1970", 10},
      {"29022024", Finish::Command, 0, "29/02/2024", 10},
      {"29022024", Finish::Command, 4, "29/02/2024", 5},
      {"29022024", Finish::Enter, 8, "29/02/2024", 0},
      {"32132024", Finish::Tab, 0, "", 0},
      {"29022023", Finish::Enter, 0, "", 0},
      {"1012024", Finish::Command, 0, "", 0},
      {"010124", Finish::Tab, 0, "", 0},
      {"1/6/1970", Finish::Tab, 0, "01/06/1970", 0},
      {"01/6/1970", Finish::Enter, 0, "01/06/1970", 10},
      {"1/06/1970", Finish::Command, 0, "01/06/1970", 10},
      {"1/6/1970", Finish::Command, 5, "01/06/1970", 5},
      {"5/11/2001", Finish::Enter, 7, "05/11/2001", 3},
      {"1/6/1970", Finish::Enter, 8, "01/06/1970", 0},
      {"31/6/1970", Finish::Tab, 0, "", 0},
      {"1/6/70", Finish::Enter, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " finished by " +
                 (c.finish == Finish::Tab     ? "Tab"
                  : c.finish == Finish::Enter ? "Enter"
                                              : "a command"));
    services.scripted.messages.clear();
    services.scripted.beeps = 0;
    auto* box = new DateBox("dtCDOB");  // the window owns it
    TwoBoxWindow window(box);
    box->setValue(tv::dayNumber(1970, 3, 15));
    box->selectAll();
    QTest::keyClicks(box, c.typed);
    for (int i = 0; i < c.left; ++i) QTest::keyClick(box, Qt::Key_Left);
    if (c.finish == Finish::Tab) QTest::keyClick(box, Qt::Key_Tab);
    if (c.finish == Finish::Enter) pressEnter(box);
    if (c.finish == Finish::Command) EditBox::finishPendingEntry();
    EXPECT_EQ(box->text().toStdString(), c.shown);
    EXPECT_EQ(services.scripted.beeps, 0);
    if (!*c.shown) {
      EXPECT_EQ(box->value(), tv::kEmptyDateBox);
      ASSERT_EQ(services.scripted.messages.size(), 1u);
      EXPECT_EQ(services.scripted.lastMessage().text, ui::kWrongDateFormat);
      EXPECT_EQ(QApplication::focusWidget(), box);
      continue;
    }
    EXPECT_EQ(box->value(), *tv::parseDate(c.shown));
    EXPECT_TRUE(services.scripted.messages.empty());
    if (c.finish == Finish::Tab) {
      EXPECT_EQ(QApplication::focusWidget(), window.second);
    } else {
      EXPECT_EQ(QApplication::focusWidget(), box);
      EXPECT_EQ(box->cursorPosition(), c.caret);
      EXPECT_FALSE(box->hasSelectedText());
    }
  }
}

// A paste is typing: a date box takes one of digits and slashes, and refuses any other whole, with
// one beep, its text and selection as they were.
TEST_F(Boxes, ADateBoxTakesAPasteOfDigitsAndSlashesAndRefusesAnyOtherWhole) {
  struct Case {
    const char* pasted;
    const char* shown;  // once the entry is finished
    int beeps;
  };
  const Case cases[] = {
      {"20/07/1985", "20/07/1985", 0},  {"20071985", "20/07/1985", 0},
      {"20.07.1985", "15/03/1970", 1},  {"20 07 1985", "15/03/1970", 1},
      {"20/07/1985x", "15/03/1970", 1}, {"Jul 20, 1985", "15/03/1970", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    services.scripted.beeps = 0;
    auto* box = new DateBox("dtSDOB");  // the window owns it
    TwoBoxWindow window(box);
    box->setValue(tv::dayNumber(1970, 3, 15));
    box->selectAll();
    QApplication::clipboard()->setText(c.pasted);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    if (c.beeps) {
      EXPECT_EQ(box->selectedText(), "15/03/1970");
    }
    pressEnter(box);
    EXPECT_EQ(box->text(), c.shown);
    EXPECT_EQ(box->value(), *tv::parseDate(c.shown));
    EXPECT_EQ(services.scripted.beeps, c.beeps);
    EXPECT_TRUE(services.scripted.messages.empty());
  }
}

TEST_F(Boxes, SpinButtonStepsItsBoxAndBeepsAtTheEnds) {
  NumberBox box("numNomRate", NumberBox::Kind::Decimal);
  box.setDecimals(2);
  ui::SpinButton spin("spRate");
  spin.bind(&box, {.step = 0.25, .top = 50, .wrapUpTo = 0.25, .idleAtZero = true});
  QSignalSpy stepped(&spin, &ui::SpinButton::stepped);
  QSignalSpy changes(&box, &NumberBox::changed);

  box.setValue(0.25);
  spin.downButton()->click();
  EXPECT_DOUBLE_EQ(box.value(), 50);
  EXPECT_EQ(services.scripted.beeps, 1);
  EXPECT_EQ(changes.count(), 2);  // the step reaches the record through the change event
  spin.upButton()->click();
  EXPECT_DOUBLE_EQ(box.value(), 0.25);

  box.setValue(0);
  spin.upButton()->click();
  EXPECT_DOUBLE_EQ(box.value(), 0);
  ASSERT_EQ(stepped.count(), 3);
  EXPECT_EQ(stepped.at(2).at(0).toBool(), false);
}

// Up and Down in a box press the arrows of its spin button: the one bound to it, the one named
// for it, or the one standing beside it on its row. A refused entry or a spin button that cannot
// be pressed steps nothing, and no other box is stepped.
TEST_F(Boxes, UpAndDownInABoxPressTheArrowsOfItsSpinButton) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  // A bound rate, as a window binds it, and a free box with its own spin button beside it.
  auto* rate = new NumberBox("numNomRate", NumberBox::Kind::Decimal);
  rate->setDecimals(2);
  rate->setRange(0, 50);
  auto* bound = new ui::SpinButton("spRate");
  bound->bind(rate, {.step = 0.25, .top = 50, .wrapUpTo = 0.25, .idleAtZero = true});
  auto* copies = new NumberBox("numCopies", NumberBox::Kind::Whole);
  auto* beside = new ui::SpinButton("spCopies");
  // A box whose spin button stands on a row of its own, named for it, and a box with none.
  auto* term = new NumberBox("numTerm", NumberBox::Kind::Whole);
  auto* apart = new ui::SpinButton("spPeriod");
  apart->pairWith(term);
  auto* plain = new NumberBox("numLumpsum", NumberBox::Kind::Whole);
  for (const auto& row : {std::vector<QWidget*>{rate, bound},
                          {copies, new QLabel("copies"), beside},
                          {term},
                          {apart, new QLabel("Period")},
                          {plain}}) {
    auto* line = new QHBoxLayout;
    for (QWidget* w : row) line->addWidget(w);
    column->addLayout(line);
  }
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy copiesUp(beside, &ui::SpinButton::up), copiesDown(beside, &ui::SpinButton::down);
  QSignalSpy termUp(apart, &ui::SpinButton::up), termDown(apart, &ui::SpinButton::down);

  // The bound box steps by its rule, beeps where the rule says and stays in the box.
  rate->setValue(0.25);
  rate->setFocus();
  QTest::keyClick(rate, Qt::Key_Down);
  EXPECT_DOUBLE_EQ(rate->value(), 50);
  EXPECT_EQ(services.scripted.beeps, 1);
  QTest::keyClick(rate, Qt::Key_Up);
  EXPECT_DOUBLE_EQ(rate->value(), 0.25);
  EXPECT_EQ(rate->text(), "0.25");

  copies->setFocus();
  QTest::keyClick(copies, Qt::Key_Up);
  QTest::keyClick(copies, Qt::Key_Down);
  QTest::keyClick(copies, Qt::Key_Down);
  EXPECT_EQ(copiesUp.count(), 1);
  EXPECT_EQ(copiesDown.count(), 2);
  term->setFocus();
  QTest::keyClick(term, Qt::Key_Up);
  EXPECT_EQ(termUp.count(), 1);

  // A typed rate outside the range is refused before any step, as a click on the arrow finds it.
  rate->setFocus();
  retype(rate, "70");
  QTest::keyClick(rate, Qt::Key_Up);
  EXPECT_DOUBLE_EQ(rate->value(), 0.25);
  // Nothing to step in a box without one, nor with a spin button that is disabled.
  plain->setFocus();
  QTest::keyClick(plain, Qt::Key_Up);
  apart->setEnabled(false);
  term->setFocus();
  QTest::keyClick(term, Qt::Key_Down);
  EXPECT_EQ(copiesUp.count() + copiesDown.count() + termUp.count() + termDown.count(), 4);
  EXPECT_EQ(plain->text(), "");
}

TEST_F(Boxes, OptionGroupNamesItsButtonsAndReportsEverySelection) {
  QWidget frame;
  ui::OptionGroup group("optCMaritalStat");
  for (int i = 0; i < 5; ++i) group.add(i, QString("Option %1").arg(i), &frame);
  QSignalSpy clicks(&group, &ui::OptionGroup::clicked);

  EXPECT_EQ(frame.findChild<QRadioButton*>("optCMaritalStat(3)"), group.option(3));
  EXPECT_EQ(group.selected(), -1);
  group.select(7);  // no such option: nothing selected
  EXPECT_EQ(group.selected(), -1);
  EXPECT_EQ(clicks.count(), 0);

  group.select(2);
  group.select(2);  // already selected: not chosen again
  group.option(4)->click();
  ASSERT_EQ(clicks.count(), 2);
  EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
  EXPECT_EQ(clicks.at(1).at(0).toInt(), 4);
  EXPECT_EQ(group.selected(), 4);
}

}  // namespace
