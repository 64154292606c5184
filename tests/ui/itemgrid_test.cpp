// The editable unbound grid over a source of rows, driven with real keys and clicks.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "TestApp.h"
#include "core/value/NumberText.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/Twips.h"

namespace {

using ui::Bookmark;
using ui::RowBuffer;

// Rows in memory, the bookmark of a row its index; column 1 takes only numbers up to 100 (a
// refused entry shows its old text again). Every request is recorded.
struct Source : ui::GridSource {
  // Each row is a vector of values, and its position here is its bookmark, so erasing a row
  // renumbers the bookmarks of every row after it.
  std::vector<std::vector<tv::Variant>> rows;
  int columns = 2;
  // Only checkCell, writeRow, addRow and deleteRow push entries, in the order the grid calls them.
  // The tests compare whole sequences, so any added entry changes their expectations.
  std::vector<std::string> requests;
  // Copies of the buffers handed to writeRow and addRow, so a test can see which cells the grid
  // sent and which it left empty.
  std::vector<RowBuffer> written;
  // Set by the fixture so that addRow can tell the grid the new row count.
  ui::ItemGrid* grid = nullptr;

  // Turns a bookmark back into a row index, or -1 when it is absent or out of range. With two
  // rows, "1" gives 1 and "2" gives -1.
  int index(const Bookmark& b) const {
    if (!b) return -1;
    const int i = std::stoi(*b);
    return i >= 0 && i < static_cast<int>(rows.size()) ? i : -1;
  }
  // Only column 1 is checked. A character other than a digit or a dot, or a value over 100, puts
  // the old text back and cancels. "abc" fails at its first character and "500" fails on the
  // limit, but "9" passes.
  void checkCell(int column, std::string& text, const std::string& before, bool& cancel) override {
    requests.push_back("check " + std::to_string(column) + " " + text);
    if (column != 1) return;
    const double v = tv::readNumber(text);
    if (text.find_first_not_of("0123456789.") != std::string::npos || v > 100) {
      text = before;
      cancel = true;
    }
  }
  // The start bookmark is exclusive, because `at` moves before each read. With no start, a forward
  // read begins at -1, so row 0 is read first, and a backward read begins at size, so the last row
  // is read first. rowCount is cut to the rows actually filled.
  void readRows(RowBuffer& buffer, const Bookmark& start, bool backwards) override {
    int at = start ? std::stoi(*start) : (backwards ? static_cast<int>(rows.size()) : -1);
    int filled = 0;
    for (; filled < buffer.rowCount; ++filled) {
      at += backwards ? -1 : 1;
      if (at < 0 || at >= static_cast<int>(rows.size())) break;
      buffer.values[filled] = rows[at];
      // Padding each row to the buffer's width gives a display column with no matching source
      // column empty values; the three-column test relies on this.
      buffer.values[filled].resize(buffer.columnCount);
      buffer.bookmarks[filled] = std::to_string(at);
    }
    buffer.rowCount = filled;
  }
  // A missing start counts as -1, so offset 1 names row 0. Outside the rows the result is nullopt
  // and position is left as it was.
  Bookmark relativePosition(const Bookmark& start, int offset, int& position) override {
    const int i = (start ? std::stoi(*start) : -1) + offset;
    if (i < 0 || i >= static_cast<int>(rows.size())) return std::nullopt;
    position = i;
    return std::to_string(i);
  }
  // Only the non-empty cells of the first buffer row overwrite, so a buffer with an empty
  // description and "70" changes only the amount.
  void writeRow(RowBuffer& buffer, const Bookmark& bookmark) override {
    requests.push_back("write " + bookmark.value_or("none"));
    written.push_back(buffer);
    const int i = index(bookmark);
    for (int c = 0; c < buffer.columnCount; ++c)
      if (!buffer.values[0][c].isEmpty()) rows[i][c] = buffer.values[0][c];
  }
  // Appends the buffer's first row as it is, empty cells included. The returned bookmark is the
  // new last index: the third row gets "2".
  Bookmark addRow(RowBuffer& buffer) override {
    requests.push_back("add");
    written.push_back(buffer);
    rows.push_back(buffer.values[0]);
    if (grid) grid->setApproxCount(static_cast<int>(rows.size()));
    return std::to_string(rows.size() - 1);
  }
  // An unknown bookmark is reset, so the grid can see that nothing was deleted.
  void deleteRow(Bookmark& bookmark) override {
    requests.push_back("delete " + bookmark.value_or("none"));
    const int i = index(bookmark);
    if (i < 0) {
      bookmark.reset();
      return;
    }
    rows.erase(rows.begin() + i);
  }
};

class ItemGridTest : public ::testing::Test {
 protected:
  // The rows are set before setSource, and the approximate count of 2 matches them. The window
  // must be active before any test sends keys, because key() and type() go to whatever widget has
  // the focus.
  void SetUp() override {
    testApp();
    grid = new ui::ItemGrid("grdItemise", &window);
    after = new QPushButton("After", &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    layout->addWidget(after);
    window.resize(600, 400);
    // Without this link, addRow could not raise the grid's count, and the new-row line would not
    // move down after an add.
    source.grid = grid;
    source.rows = {{"Flat", "50"}, {"Car", "20"}};
    grid->setSource(&source);
    for (int c = 0; c < 2; ++c) grid->addColumn(c);
    grid->setColumnCaption(0, "Description");
    grid->setColumnCaption(1, "Amount");
    grid->setColumnWidthTwips(0, 3000);
    grid->setColumnWidthTwips(1, 1300);
    grid->setColumnAlignment(1, Qt::AlignRight);
    grid->setAllowAddNew(true);
    grid->setAllowDelete(true);
    grid->setApproxCount(2);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    // Every test starts at the top-left cell unless it moves elsewhere itself.
    grid->setCurrentCell(0, 0);
  }

  // Keys go to the focus widget at the moment of the click: the grid itself, or its cell editor
  // while a cell is being edited, much as a user's keys would.
  static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
  }
  static void type(const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
  }
  std::pair<int, int> at() const { return {grid->currentRow(), grid->currentColumn()}; }
  // The row header text: "*" marks the new-row line, and the pencil marks a row with typed
  // changes.
  QString selector(int row) const {
    return grid->model()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
  }

  QWidget window;
  ui::ItemGrid* grid = nullptr;
  QPushButton* after = nullptr;
  Source source;
};

TEST_F(ItemGridTest, ShowsTheSourcesRowsAndABlankNewRowLine) {
  EXPECT_EQ(grid->rowsShown(), 2);
  // The two source rows plus the new-row line.
  EXPECT_EQ(grid->model()->rowCount(), 3);
  EXPECT_EQ(grid->cellText(1, 0), "Car");
  EXPECT_TRUE(grid->cellText(2, 0).isEmpty());
  EXPECT_EQ(selector(2), "*");
  EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Amount");
  EXPECT_EQ(grid->columnWidth(0), ui::twipsToPixels(3000));

  source.rows.clear();
  grid->setApproxCount(0);
  EXPECT_EQ(grid->model()->rowCount(), 1);  // the new-row line alone
  grid->setAllowAddNew(false);
  EXPECT_EQ(grid->model()->rowCount(), 0);
}

// Tab and Right at the end of a row wrap to the next row's first cell, and Backtab and Left wrap
// back. No key here pushes the focus out of the grid. Nothing is edited, so the source is never
// asked anything.
TEST_F(ItemGridTest, TabAndTheArrowsMoveCellByCellWrappingIntoRowsAndStayInTheGrid) {
  key(Qt::Key_Tab);
  EXPECT_EQ(at(), std::make_pair(0, 1));
  key(Qt::Key_Tab);
  EXPECT_EQ(at(), std::make_pair(1, 0));
  key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(at(), std::make_pair(0, 1));
  key(Qt::Key_Right);
  EXPECT_EQ(at(), std::make_pair(1, 0));
  key(Qt::Key_Left);
  EXPECT_EQ(at(), std::make_pair(0, 1));
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  EXPECT_EQ(at(), std::make_pair(2, 1));  // the new-row line
  key(Qt::Key_Tab);                       // nothing typed: no further line to go to
  EXPECT_EQ(at(), std::make_pair(2, 1));
  EXPECT_EQ(QApplication::focusWidget(), grid);
  grid->setCurrentCell(0, 0);
  key(Qt::Key_Left);
  key(Qt::Key_Up);
  EXPECT_EQ(at(), std::make_pair(0, 0));
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_TRUE(source.requests.empty());
}

// Typing into a cell starts editing. Leaving the last column leaves the row, so each cell is
// checked and then the row is added.
TEST_F(ItemGridTest, ARowTypedIntoTheNewRowLineIsAddedWhenTheCellLeavesIt) {
  grid->setCurrentCell(2, 0);
  type("Boat");
  EXPECT_TRUE(grid->isEditing());
  key(Qt::Key_Tab);
  type("75");
  EXPECT_EQ(selector(2), QString::fromUtf8("✎"));
  key(Qt::Key_Tab);  // leaves the row: added, and on to the next new-row line
  ASSERT_EQ(source.rows.size(), 3u);
  EXPECT_EQ(source.rows[2][0].toText(), "Boat");
  EXPECT_EQ(source.rows[2][1].toText(), "75");
  EXPECT_EQ(grid->rowsShown(), 3);
  EXPECT_EQ(at(), std::make_pair(3, 0));
  EXPECT_EQ(selector(3), "*");
  EXPECT_EQ(source.requests, (std::vector<std::string>{"check 0 Boat", "check 1 75", "add"}));

  // A row with only its description typed hands the other cells over empty.
  type("Cash");
  // Return on the new-row line adds the row even though only the description was typed.
  key(Qt::Key_Return);
  ASSERT_EQ(source.rows.size(), 4u);
  EXPECT_TRUE(source.written.back().values[0][1].isEmpty());
}

// Up leaves row 1 for row 0 in the same column, which triggers the write of row 1.
TEST_F(ItemGridTest, AChangedRowIsWrittenWithOnlyItsChangedCells) {
  grid->setCurrentCell(1, 1);
  type("70");
  key(Qt::Key_Up);  // leaves the row
  ASSERT_EQ(source.requests.back(), "write 1");
  const RowBuffer& row = source.written.back();
  EXPECT_TRUE(row.values[0][0].isEmpty());
  EXPECT_EQ(row.values[0][1].toText(), "70");
  EXPECT_EQ(grid->cellText(1, 1), "70");
  EXPECT_EQ(at(), std::make_pair(0, 1));

  // Opening a cell and leaving it unchanged asks nothing.
  source.requests.clear();
  // F2 opens the current cell with its text. Leaving it unchanged sends no check or write.
  key(Qt::Key_F2);
  EXPECT_TRUE(grid->isEditing());
  EXPECT_EQ(grid->cellEditor()->text(), "50");
  key(Qt::Key_Down);
  EXPECT_TRUE(source.requests.empty());
}

TEST_F(ItemGridTest, ARefusedCellStaysInEditingUntilItIsCorrectedOrAbandoned) {
  grid->setCurrentCell(0, 1);
  type("abc");
  key(Qt::Key_Tab);
  ASSERT_TRUE(grid->isEditing());
  // The check refuses "abc" and puts "50" back, and the focus stays in the editor.
  EXPECT_EQ(grid->cellEditor()->text(), "50");  // the source put the old text back
  EXPECT_EQ(QApplication::focusWidget(), grid->cellEditor());
  EXPECT_EQ(at(), std::make_pair(0, 1));
  // Neither a click elsewhere in the grid nor finishing the edit gets past it.
  grid->cellEditor()->setText("500");
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(1, 0)).center());
  EXPECT_TRUE(grid->isEditing());
  EXPECT_EQ(at(), std::make_pair(0, 1));
  grid->cellEditor()->setText("500");
  EXPECT_FALSE(grid->finishEdit());
  EXPECT_TRUE(grid->isEditing());
  // Leaving for another control keeps the cell as it is, in editing.
  grid->cellEditor()->setText("600");
  after->setFocus();
  EXPECT_TRUE(grid->isEditing());
  EXPECT_EQ(grid->cellEditor()->text(), "600");
  grid->cellEditor()->setFocus();
  // Escape drops the refused text. With nothing pending, finishEdit then succeeds, and row 0 is
  // never written.
  key(Qt::Key_Escape);  // abandons the edit
  EXPECT_FALSE(grid->isEditing());
  EXPECT_EQ(grid->cellText(0, 1), "50");
  EXPECT_TRUE(grid->finishEdit());
  EXPECT_EQ(std::count(source.requests.begin(), source.requests.end(), "write 0"), 0);

  // Corrected, it is taken.
  type("9");
  key(Qt::Key_Tab);
  EXPECT_FALSE(grid->isEditing());
  EXPECT_EQ(at(), std::make_pair(1, 0));
  EXPECT_EQ(source.rows[0][1].toText(), "9");
}

// Counts the Esc presses that reach the window around the grid.
struct EscapesSeen : QObject {
  int count = 0;
  // Returning false lets every event go on, so the filter only counts.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      ++count;
    return false;
  }
};

TEST_F(ItemGridTest, EscapeEndsTheCellsEditThenGoesOnToTheWindowKeepingTheRow) {
  EscapesSeen seen;
  window.installEventFilter(&seen);
  grid->setCurrentCell(2, 0);
  type("Boat");
  key(Qt::Key_Tab);
  type("75");
  // The first Escape is used by the editor and never reaches the window. The description typed
  // earlier stays on the row.
  key(Qt::Key_Escape);  // abandons the amount's edit, and no more
  EXPECT_FALSE(grid->isEditing());
  EXPECT_EQ(seen.count, 0);
  EXPECT_EQ(grid->cellText(2, 0), "Boat");
  EXPECT_TRUE(grid->cellText(2, 1).isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), grid);

  // No cell in editing: the window gets the Esc, and the row typed waits to be written.
  key(Qt::Key_Escape);
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(grid->cellText(2, 0), "Boat");
  EXPECT_EQ(source.rows.size(), 2u);
  EXPECT_TRUE(grid->finishEdit());
  ASSERT_EQ(source.rows.size(), 3u);
  EXPECT_EQ(source.rows[2][0].toText(), "Boat");
  window.removeEventFilter(&seen);
}

// Four rows in all, so the current row 1 is "Car".
TEST_F(ItemGridTest, SelectedRowsAreDeletedWithTheDeleteKey) {
  source.rows.push_back({"Boat", "5"});
  source.rows.push_back({"Cash", "1"});
  grid->setApproxCount(4);
  grid->setCurrentCell(1, 1);
  // The current cell alone is not a selection.
  key(Qt::Key_Delete);  // no row selected: nothing goes
  EXPECT_EQ(source.rows.size(), 4u);
  // Shift+Space selects the current row. Deleting "Car" moves "Boat" up to index 1, and the
  // current row stays at 1.
  key(Qt::Key_Space, Qt::ShiftModifier);
  key(Qt::Key_Delete);
  ASSERT_EQ(source.rows.size(), 3u);
  EXPECT_EQ(source.rows[1][0].toText(), "Boat");
  EXPECT_EQ(grid->cellText(1, 0), "Boat");
  EXPECT_EQ(at().first, 1);

  // A click on a row's selector selects the row.
  const QRect selectorRect(0, grid->rowViewportPosition(2), grid->verticalHeader()->width(),
                           grid->rowHeight(2));
  QTest::mouseClick(grid->verticalHeader()->viewport(), Qt::LeftButton, {}, selectorRect.center());
  key(Qt::Key_Delete);
  ASSERT_EQ(source.rows.size(), 2u);
  EXPECT_EQ(source.rows[1][0].toText(), "Boat");

  grid->setAllowDelete(false);
  grid->selectRow(0);
  key(Qt::Key_Delete);
  EXPECT_EQ(source.rows.size(), 2u);
}

// Two header lines must fit, so the header is at least two line spacings high.
TEST_F(ItemGridTest, ColumnsComeAndGoByPositionAndCaptionsShowWhole) {
  grid->setHeadLines(2);
  const int oneLine = QFontMetrics(grid->horizontalHeader()->font()).lineSpacing();
  EXPECT_GE(grid->horizontalHeader()->height(), 2 * oneLine);
  // Inserting at position 1 pushes "Amount" to column 2. Columns show the source's columns by
  // position, so the new column shows source column 1 and column 2 has none to show.
  grid->addColumn(1);
  grid->setColumnCaption(1, "From Year");
  grid->setColumnWidthTwips(1, 15);  // far too narrow for either word
  const QFontMetrics fm(grid->horizontalHeader()->font());
  // A width too narrow for the caption is widened to at least its longest word.
  EXPECT_GE(grid->columnWidth(1), fm.horizontalAdvance("From"));
  EXPECT_EQ(grid->columnCount(), 3);
  EXPECT_EQ(grid->columnCaption(2), "Amount");
  // The columns show the source's columns by position.
  grid->setColumnFormat(1, "### ### ###");
  // The value is given as a number, so the mask applies: "### ### ###" shows 1234567 as "1 234
  // 567".
  source.rows[0][1] = 1234567.0;
  grid->refresh();
  EXPECT_EQ(grid->cellText(0, 1), "1 234 567");
  EXPECT_TRUE(grid->cellText(0, 2).isEmpty());
  // Numbers show under their masks; a value without a significant digit shows 0.
  grid->setColumnFormat(0, "##.##");
  // Under "##.##" the text values "2.5" and "30" show as they are. A zero, given as text or as a
  // 16-bit integer, shows "0", and text that is not a number shows unchanged.
  for (auto [value, shown] : {std::pair<tv::Variant, const char*>{"2.5", "2.5"},
                              {"30", "30"},
                              {"0", "0"},
                              {tv::Variant(int16_t{0}), "0"},
                              {"Flat", "Flat"}}) {
    source.rows[1][0] = value;
    grid->refresh();
    EXPECT_EQ(grid->cellText(1, 0), shown);
  }
  // Removing from the last column down keeps the positions of the columns still to be removed
  // unchanged.
  for (int c = grid->columnCount() - 1; c >= 0; --c) grid->removeColumn(c);
  EXPECT_EQ(grid->columnCount(), 0);
  // With no columns left, the model shows no rows, not even the new-row line.
  EXPECT_EQ(grid->model()->rowCount(), 0);
}

}  // namespace
