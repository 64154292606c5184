// The arrow keys in a group of options of a child window: they choose the nearest option in
// their direction that the adviser sees and can use, never one a frame shown over the window
// hides, and the group keeps them even where no option lies that way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <vector>

#include "platform/ui/ChildWindow.h"
#include "tests/ui/TestApp.h"

namespace {

// Counts the key presses that reach the watched widget.
struct KeysReaching : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++count;
    return false;
  }
};

TEST(OptionKeys, ArrowsChooseOnlyTheOptionsThatShowAndStopAtTheGroup) {
  testApp();
  // Options 0 to 3 in a column, 4 beside 0 but disabled, 5 beside 1 but hidden; a frame shown
  // over the window lies over option 2.
  ui::ChildWindow window("frmTest");
  window.resize(300, 200);
  std::vector<QRadioButton*> options;
  const QPoint at[] = {{10, 10}, {10, 40}, {10, 70}, {10, 100}, {150, 10}, {150, 40}};
  for (int i = 0; i < 6; ++i) {
    options.push_back(new QRadioButton(QString("Option %1").arg(i), &window));
    options.back()->setGeometry(QRect(at[i], QSize(120, 24)));
  }
  options[4]->setEnabled(false);
  options[5]->hide();
  auto* frame = new QFrame(&window);
  new QLabel("Print", frame);
  frame->setGeometry(0, 65, 300, 30);
  KeysReaching onward;
  window.installEventFilter(&onward);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_TRUE(ui::coveredByFrame(options[2]));

  struct Case {
    int from;
    Qt::Key key;
    int chosen;
  };
  for (const Case& c :
       {Case{0, Qt::Key_Down, 1}, Case{1, Qt::Key_Down, 3}, Case{3, Qt::Key_Up, 1},
        Case{1, Qt::Key_Up, 0}, Case{3, Qt::Key_Down, 3}, Case{0, Qt::Key_Up, 0},
        Case{0, Qt::Key_Right, 0}, Case{1, Qt::Key_Right, 1}, Case{1, Qt::Key_Left, 1}}) {
    SCOPED_TRACE(
        QString("%1 from %2").arg(QKeySequence(c.key).toString()).arg(c.from).toStdString());
    options[c.from]->setChecked(true);
    options[c.from]->setFocus();
    onward.count = 0;
    QTest::keyClick(options[c.from], c.key);
    EXPECT_TRUE(options[c.chosen]->isChecked());
    EXPECT_TRUE(options[c.chosen]->hasFocus());
    EXPECT_EQ(onward.count, 0);
  }

  // From an option not chosen, the keys move the focus and choose nothing, as they always have.
  options[3]->setChecked(true);
  options[0]->setFocus();
  QTest::keyClick(options[0], Qt::Key_Down);
  EXPECT_TRUE(options[1]->hasFocus());
  EXPECT_TRUE(options[3]->isChecked());

  // With the frame hidden, the option under it is chosen again.
  frame->hide();
  options[1]->setChecked(true);
  options[1]->setFocus();
  QTest::keyClick(options[1], Qt::Key_Down);
  EXPECT_TRUE(options[2]->isChecked());
}

// The window choosing another option of a group (the next policy's beneficiary) while an option
// of that group has the focus: the focus goes with the choice, so that Space cannot choose the
// option the focus was left on again unseen. Elsewhere the focus stays.
TEST(OptionKeys, TheWindowChoosingAnotherOptionTakesTheFocusFromItsGroup) {
  testApp();
  ui::ChildWindow window("frmTest");
  window.resize(300, 200);
  std::vector<QRadioButton*> options;
  for (int i = 0; i < 3; ++i) {
    options.push_back(new QRadioButton(QString("Option %1").arg(i), &window));
    options.back()->setGeometry(10, 10 + 30 * i, 120, 24);
  }
  auto* other = new QFrame(&window);  // a group of its own
  other->setGeometry(150, 10, 140, 60);
  auto* apart = new QRadioButton("Apart", other);
  apart->setGeometry(5, 5, 120, 24);
  new QRadioButton("Apart too", other);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  struct Case {
    const char* what;
    QWidget* focus;
    int chosen;
    QWidget* focusAfter;
  };
  for (const Case& c : {Case{"from the chosen option", options[0], 2, options[2]},
                        Case{"from an option not chosen", options[1], 2, options[2]},
                        Case{"from another group", apart, 1, apart}}) {
    SCOPED_TRACE(c.what);
    options[0]->setChecked(true);
    c.focus->setFocus(Qt::TabFocusReason);
    options[c.chosen]->setChecked(true);
    EXPECT_TRUE(c.focusAfter->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
  }
  // An option the adviser cannot use takes nothing.
  options[0]->setChecked(true);
  options[0]->setFocus(Qt::TabFocusReason);
  options[2]->setEnabled(false);
  options[2]->setChecked(true);
  EXPECT_TRUE(options[0]->hasFocus());
}

}  // namespace
