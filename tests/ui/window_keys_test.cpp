// The arrow keys in the boxes of the program's windows: Up and Down in a box with a spin button
// step it as a click on its arrows does, but keep the focus in the box; in any other box they,
// and the page keys, stop there and never move the work area.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Boxes.h"
#include "platform/ui/SpinButton.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;
using program_test::type;

// Each box a window steps with a spin button, and what it starts from; a date box needs the
// start date before its end date moves.
struct SpinPair {
  const char* item;
  const char* window;
  const char* box;
  const char* spin;
  const char* start;
  const char* startDate = nullptr;
};
const SpinPair kPairs[] = {
    {"mnuDayBal", "frmDayBal", "numIntRate", "spRate", "10", "01/01/2020"},
    {"mnuDayBal", "frmDayBal", "dtEndDate", "spDate", "01/03/2020", "01/01/2020"},
    // Down from one step reaches 0: a beep and the top.
    {"mnuNomEffec", "frmNomEffec", "numNomRate", "spRate", "0.5"},
    {"mnuInflation", "frmInflation", "numInflaRate", "spInflation", "6"},
    {"mnuInflation", "frmInflation", "numPeriod", "spPeriod", "1"},
    {"mnuDezoZuzuzo", "frmDezoZuzuzo", "numIntRate", "spRate", "12"},
    {"mnuDezoZuzuzo", "frmDezoZuzuzo", "numTerm", "spPeriod", "120"},
    {"mnuPrintBlank", "frmBlankAnaQuestion", "numCopies", "spCopies", "1"},
};

// What the window's inputs hold: every box that takes typing, option and check box, by name.
std::map<std::string, std::string> inputs(const QWidget* window) {
  std::map<std::string, std::string> held;
  for (const auto* box : window->findChildren<QLineEdit*>())
    if (!box->isReadOnly()) held[box->objectName().toStdString()] = box->text().toStdString();
  for (const auto* b : window->findChildren<QAbstractButton*>())
    if (b->isCheckable()) held[b->objectName().toStdString()] = b->isChecked() ? "on" : "off";
  for (const auto* combo : window->findChildren<QComboBox*>())
    held[combo->objectName().toStdString()] = combo->currentText().toStdString();
  return held;
}

class WindowKeys : public ProgramTest {
 protected:
  // Opens the window and types the pair's start into its box; the box keeps the focus.
  ui::EditBox* prepare(const SpinPair& p) {
    if (!main().runMenuCommand(p.item)) return nullptr;
    if (p.startDate) type(control<ui::DateBox>(p.window, "dtStartDate"), p.startDate);
    auto* box = control<ui::EditBox>(p.window, p.box);
    if (box == nullptr) return nullptr;
    type(box, p.start);
    box->setFocus(Qt::TabFocusReason);
    scripted.beeps = 0;
    return box;
  }
};

TEST_F(WindowKeys, UpAndDownInABoxStepOnlyThatBoxOncePerPressAndKeepItSelected) {
  // Held down, a key repeats: each press must step the same box again, as each click does.
  constexpr int kPresses = 4;
  for (const SpinPair& p : kPairs) {
    for (const bool up : {true, false}) {
      const std::string what =
          std::string(p.window) + " " + p.box + (up ? " up" : " down") + " from " + p.start;
      ui::EditBox* box = prepare(p);
      ASSERT_NE(box, nullptr) << what;
      auto* spin = control<ui::SpinButton>(p.window, p.spin);
      ASSERT_NE(spin, nullptr) << what;
      QToolButton* arrow = up ? spin->upButton() : spin->downButton();
      std::vector<std::string> byClick;
      for (int i = 0; i < kPresses; ++i) {
        QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->rect().center());
        byClick.push_back(box->text().toStdString());
      }
      const int clickBeeps = scripted.beeps;
      const auto afterClicks = inputs(window(p.window));

      box = prepare(p);
      ASSERT_NE(box, nullptr) << what;
      std::map<std::string, std::string> others = inputs(window(p.window));
      std::vector<std::string> byKey;
      for (int i = 0; i < kPresses; ++i) {
        // To whatever holds the focus, as the keyboard sends it.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << what;
        QTest::keyClick(focus, up ? Qt::Key_Up : Qt::Key_Down);
        byKey.push_back(box->text().toStdString());
        EXPECT_EQ(QApplication::focusWidget(), box)
            << what << " press " << i + 1 << ": the focus left";
        EXPECT_EQ(box->selectedText().toStdString(), box->text().toStdString())
            << what << " press " << i + 1;
      }
      EXPECT_NE(byClick.front(), p.start) << what << ": the click stepped nothing";
      EXPECT_EQ(byKey, byClick) << what;
      EXPECT_EQ(scripted.beeps, clickBeeps) << what;
      std::map<std::string, std::string> now = inputs(window(p.window));
      EXPECT_EQ(now, afterClicks) << what;
      now.erase(p.box);
      others.erase(p.box);
      EXPECT_EQ(now, others) << what << ": another input changed";
    }
  }
}

TEST_F(WindowKeys, ArrowAndPageKeysInABoxNeverMoveTheWorkArea) {
  // Windows larger than a small screen's area, so that the area can scroll.
  main().resize(800, 600);
  auto* area = main().findChild<QMdiArea*>();
  ASSERT_NE(area, nullptr);
  struct Box {
    const char* item;
    const char* window;
    const char* name;
  };
  const Box boxes[] = {{"mnuPersDet", "frmPersDet", "txtCLName"},
                       {"mnuPersDet", "frmPersDet", "dtCDOB"},
                       {"mnuNADeath", "frmNADeath", "numASS(0)"}};
  for (const Box& b : boxes) {
    ASSERT_TRUE(main().runMenuCommand(b.item));
    auto* box = control<ui::EditBox>(b.window, b.name);
    ASSERT_NE(box, nullptr);
    window_test::showPageOf(box);
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << b.window << " fits the area";
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown}) {
      const std::string what =
          std::string(b.name) + " key " + QKeySequence(key).toString().toStdString();
      // From the middle, where either direction could move it.
      bar->setValue(bar->maximum() / 2);
      const int v = bar->value(), h = area->horizontalScrollBar()->value();
      QTest::keyClick(box, key);
      EXPECT_EQ(bar->value(), v) << what;
      EXPECT_EQ(area->horizontalScrollBar()->value(), h) << what;
      EXPECT_EQ(QApplication::focusWidget(), box) << what;
    }
  }
}

}  // namespace
