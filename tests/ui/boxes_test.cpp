#include <gtest/gtest.h>

#include <QLocale>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "TestApp.h"
#include "core/value/Dates.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/OptionGroup.h"
#include "platform/ui/SpinButton.h"

namespace {

using ui::DateBox;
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

TEST_F(Boxes, NumberBoxReadsTypedTextWithAPointOnly) {
  // Whatever the computer's number settings say.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  struct Case {
    const char* typed;
    double value;
  };
  for (auto c : {Case{"12,5", 12}, Case{"12.5", 12.5}, Case{"-3.25", -3.25}, Case{"abc", 0},
                 Case{"1 234.5", 1234.5}, Case{"", 0}}) {
    NumberBox box("numAmount", NumberBox::Kind::Decimal);
    box.setDecimals(2);
    box.setValue(99);
    retype(&box, c.typed);
    EXPECT_DOUBLE_EQ(box.value(), c.value) << c.typed;
  }
  NumberBox box("numAmount", NumberBox::Kind::Decimal);
  box.setDecimals(2);
  box.setValue(1234.5);
  EXPECT_EQ(box.text(), "1 234.50");
  QLocale::setDefault(saved);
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
      {NumberBox::Kind::Whole, 6, 0, "2.5", "2."},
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

  retype(box, "-1");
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

TEST_F(Boxes, InvalidTypedDateRaisesTheEventTheWindowHandles) {
  auto* box = new DateBox("dtCDOB");
  TwoBoxWindow w(box);
  // The personal details window's handling: empty the box and tell the user.
  QObject::connect(box, &DateBox::invalid, [box] {
    if (box->value() == tv::kEmptyDateBox) return;
    box->setValue(tv::kEmptyDateBox);
    svc::services().msgBox(
        "The date entered is in the wrong format\r\nPlease use the dd/mm/yyyy format.", 0, "");
  });
  QSignalSpy invalid(box, &DateBox::invalid);
  box->setValue(tv::dayNumber(1970, 3, 15));

  retype(box, "31/02/1970");
  EXPECT_EQ(box->value(), tv::dayNumber(1970, 3, 15));  // not a date: the value stays
  w.second->setFocus();
  EXPECT_EQ(invalid.count(), 1);
  EXPECT_EQ(box->value(), tv::kEmptyDateBox);
  EXPECT_EQ(box->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), box);
  EXPECT_EQ(services.scripted.lastMessage().title, "Torvane");

  // Already empty: the handler shows nothing, and the box shows its value again.
  retype(box, "15-03-1970");
  pressEnter(box);
  EXPECT_EQ(invalid.count(), 2);
  EXPECT_EQ(services.scripted.messages.size(), 1u);
  EXPECT_EQ(box->text(), "");

  // A date set by code is never checked.
  box->setValue(tv::dayNumber(2000, 1, 1));
  pressEnter(box);
  EXPECT_EQ(invalid.count(), 2);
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
