// The read-only schedule grid: sizes in twips, fixed header row and column, scroll bars only
// when asked for, scrolling that keeps the fixed rows in place, and the current row the keys
// move while the grid has the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"
#include "tests/ui/TestApp.h"

namespace {

using ui::ScheduleGrid;
using ui::twipsToPixels;

// A shown grid of `rows` rows (the header and rows - 1 years) in three columns.
void fill(ScheduleGrid& grid, int rows) {
  grid.setRows(rows);
  grid.setCols(3);
  for (int c = 0; c < 3; ++c) grid.setColWidth(c, 1500);
  grid.setRowHeight(0, 375);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 3; ++c) grid.setText(r, c, QString("%1,%2").arg(r).arg(c));
}

TEST(ScheduleGrid, KeepsCellsAcrossResizesAndMeasuresInTwips) {
  testApp();
  ScheduleGrid grid("grdTest");
  EXPECT_EQ(grid.objectName(), "grdTest");
  fill(grid, 4);
  grid.setRows(2);
  grid.setRows(5);
  EXPECT_EQ(grid.text(1, 2), "1,2");
  EXPECT_EQ(grid.text(3, 0), "");  // dropped, then added again empty
  grid.setCols(2);
  EXPECT_EQ(grid.cols(), 2);
  EXPECT_THROW(grid.text(0, 2), std::out_of_range);

  // Rows without a height of their own take the font's; heights and widths are whole pixels.
  EXPECT_EQ(grid.rowHeight(0), 375);
  EXPECT_EQ(grid.rowHeight(4), grid.defaultRowHeight());
  EXPECT_EQ(grid.defaultRowHeight() % ui::kTwipsPerPixel, 0);
  EXPECT_GT(grid.defaultRowHeight(), ui::pixelsToTwips(grid.fontMetrics().height()));
  grid.setTwipsSize(4800, 1500);
  EXPECT_EQ(grid.size(), QSize(twipsToPixels(4800), twipsToPixels(1500)));
  EXPECT_EQ(grid.twipsWidth(), 4800);
}

TEST(ScheduleGrid, ScrollsOnlyTheRowsBelowTheFixedOnesAndShowsABarWhenAsked) {
  testApp();
  ScheduleGrid grid("grdTest");
  fill(grid, 30);
  grid.setTwipsSize(4800, 3000);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
  grid.setScrollBars(ScheduleGrid::ScrollBars::Vertical);
  EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
  EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());

  EXPECT_EQ(grid.topRow(), 1);
  QTest::keyClick(&grid, Qt::Key_End);
  // The last row ends in the window: the rows from the top one on fit under the header.
  int height = twipsToPixels(grid.rowHeight(0));
  for (int r = grid.topRow(); r < grid.rows(); ++r) height += twipsToPixels(grid.rowHeight(r));
  EXPECT_LE(height, grid.viewport()->height());
  EXPECT_GT(height + twipsToPixels(grid.rowHeight(grid.topRow() - 1)), grid.viewport()->height());
  const int end = grid.topRow();
  QTest::keyClick(&grid, Qt::Key_Down);  // no further than the end
  EXPECT_EQ(grid.topRow(), end);
  QTest::keyClick(&grid, Qt::Key_Home);
  EXPECT_EQ(grid.topRow(), 1);

  // Scrolled, the header row and the first column keep the header colour; the cells do not.
  QTest::keyClick(&grid, Qt::Key_PageDown);
  EXPECT_GT(grid.topRow(), 1);
  const QImage image = grid.viewport()->grab().toImage();
  const QColor header = grid.palette().color(QPalette::Button);
  const QColor cell = grid.palette().color(QPalette::Base);
  // Points right of the left-aligned texts: row 0 of column 1, column 0, a cell of the row
  // below the current one (the top row, which the focus may show).
  const int col0 = twipsToPixels(1500) - 6, col1 = 2 * twipsToPixels(1500) - 6;
  const int row1 = twipsToPixels(375) + 3;
  const int row2 = row1 + twipsToPixels(grid.rowHeight(grid.topRow()));
  EXPECT_EQ(image.pixelColor(col1, 3), header);
  EXPECT_EQ(image.pixelColor(col0, row1), header);
  EXPECT_EQ(image.pixelColor(col1, row2), cell);
}

TEST(ScheduleGrid, ATableThatFitsHasNothingToScroll) {
  testApp();
  ScheduleGrid grid("grdTest");
  fill(grid, 3);
  grid.setTwipsSize(4800, 3000);
  grid.setScrollBars(ScheduleGrid::ScrollBars::Vertical);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  EXPECT_EQ(grid.verticalScrollBar()->maximum(), 0);
  QTest::keyClick(&grid, Qt::Key_PageDown);
  EXPECT_EQ(grid.topRow(), 1);
}

// The row painted in the highlight colour, of the rows on show; -1 for none.
int highlightedRow(const ScheduleGrid& grid) {
  const QImage image = grid.viewport()->grab().toImage();
  const QColor highlight = grid.palette().color(QPalette::Highlight);
  const int x = 2 * twipsToPixels(1500) - 6;  // column 1, right of its text
  int y = twipsToPixels(grid.rowHeight(0));
  for (int r = grid.topRow(); r < grid.rows(); ++r) {
    const int h = twipsToPixels(grid.rowHeight(r));
    if (y + h / 2 >= image.height()) break;
    if (image.pixelColor(x, y + h / 2) == highlight) return r;
    y += h;
  }
  return -1;
}

// The last row shown whole under the header.
int lastWholeRow(const ScheduleGrid& grid) {
  int y = twipsToPixels(grid.rowHeight(0));
  int r = grid.topRow();
  while (r < grid.rows() && y + twipsToPixels(grid.rowHeight(r)) <= grid.viewport()->height())
    y += twipsToPixels(grid.rowHeight(r++));
  return r - 1;
}

// A grid of `rows` rows with a vertical bar, shown in a window beside a button that can take
// the focus from it.
struct GridInWindow {
  QWidget window;
  ScheduleGrid* grid = new ScheduleGrid("grdTest", &window);
  QPushButton* other = new QPushButton("OK", &window);
  explicit GridInWindow(int rows) {
    fill(*grid, rows);
    grid->setTwipsSize(4800, 3000);
    grid->setScrollBars(ScheduleGrid::ScrollBars::Vertical);
    other->move(0, grid->height() + 10);
    window.resize(grid->width() + 20, grid->height() + 60);
    window.show();
    window.activateWindow();
  }
};

TEST(ScheduleGrid, WithTheFocusItShowsTheCurrentRowThatTheKeysMoveAndTheRowsFollow) {
  testApp();
  GridInWindow held(30);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&held.window));
  ScheduleGrid* grid = held.grid;
  QPushButton* other = held.other;
  const auto key = [grid](Qt::Key k) { QTest::keyClick(grid, k); };

  // Without the focus it paints as it always has; the current row starts under the header.
  other->setFocus();
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(highlightedRow(*grid), -1);
  grid->setFocus();
  ASSERT_TRUE(grid->hasFocus());
  EXPECT_EQ(highlightedRow(*grid), 1);

  // Down to the last row on show, the rows stay; one more and they follow it by a row.
  const int last = lastWholeRow(*grid);
  ASSERT_LT(last, 20);
  for (int r = 1; r < last; ++r) key(Qt::Key_Down);
  EXPECT_EQ(grid->currentRow(), last);
  EXPECT_EQ(grid->topRow(), 1);
  key(Qt::Key_Down);
  EXPECT_EQ(grid->currentRow(), last + 1);
  EXPECT_EQ(grid->topRow(), 2);
  EXPECT_EQ(highlightedRow(*grid), last + 1);
  EXPECT_EQ(lastWholeRow(*grid), last + 1);
  // Up within the rows on show moves only the row; above them the rows follow.
  const int shown = last + 1 - grid->topRow();
  for (int i = 0; i < shown; ++i) key(Qt::Key_Up);
  EXPECT_EQ(grid->currentRow(), 2);
  EXPECT_EQ(grid->topRow(), 2);
  key(Qt::Key_Up);
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->topRow(), 1);
  key(Qt::Key_Up);  // no further than the first
  EXPECT_EQ(grid->currentRow(), 1);

  // A page moves the row and the rows on show together; End and Home go to the ends.
  key(Qt::Key_PageDown);
  EXPECT_GT(grid->topRow(), 1);
  EXPECT_EQ(grid->currentRow(), grid->topRow());
  EXPECT_EQ(highlightedRow(*grid), grid->currentRow());
  key(Qt::Key_PageUp);
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->topRow(), 1);
  key(Qt::Key_End);
  EXPECT_EQ(grid->currentRow(), 29);
  EXPECT_EQ(lastWholeRow(*grid), 29);
  EXPECT_EQ(highlightedRow(*grid), 29);
  key(Qt::Key_Home);
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->topRow(), 1);

  // Refilled, the row stays where its row is still there, else it goes back to the first.
  key(Qt::Key_Down);
  fill(*grid, 25);
  EXPECT_EQ(grid->currentRow(), 2);
  key(Qt::Key_End);
  fill(*grid, 10);
  EXPECT_EQ(grid->currentRow(), 9);
  grid->setRows(1);
  EXPECT_EQ(grid->currentRow(), -1);
  key(Qt::Key_Down);
  fill(*grid, 30);
  EXPECT_EQ(grid->currentRow(), 1);

  // Leaving the grid leaves the row where it is, no longer shown.
  key(Qt::Key_Down);
  other->setFocus();
  EXPECT_EQ(grid->currentRow(), 2);
  EXPECT_EQ(highlightedRow(*grid), -1);
}

// A point in column 1 of a row on show, in the grid's viewport.
QPoint pointOfRow(const ScheduleGrid& grid, int row) {
  int y = twipsToPixels(grid.rowHeight(0));
  for (int r = grid.topRow(); r < row; ++r) y += twipsToPixels(grid.rowHeight(r));
  return {twipsToPixels(1500) + 10, y + twipsToPixels(grid.rowHeight(row)) / 2};
}

void clickAt(ScheduleGrid& grid, QPoint at) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

TEST(ScheduleGrid, AClickMakesARowCurrentWhereverTheRowsAreScrolledAndTheKeysGoOnFromIt) {
  testApp();
  GridInWindow held(40);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&held.window));
  ScheduleGrid& grid = *held.grid;
  held.other->setFocus();
  const auto key = [&grid](Qt::Key k) { QTest::keyClick(&grid, k); };

  // The clicked row, not the first, is current and shows: the grid has taken the focus.
  clickAt(grid, pointOfRow(grid, 3));
  EXPECT_TRUE(grid.hasFocus());
  EXPECT_EQ(grid.currentRow(), 3);
  EXPECT_EQ(highlightedRow(grid), 3);
  key(Qt::Key_Down);
  EXPECT_EQ(grid.currentRow(), 4);

  // Scrolled by the bar past the current row: the keys go on from that row and bring it back.
  QScrollBar* bar = grid.verticalScrollBar();
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ASSERT_GT(grid.topRow(), 5);
  key(Qt::Key_Down);
  EXPECT_EQ(grid.currentRow(), 5);
  EXPECT_LE(grid.topRow(), 5);
  EXPECT_GE(lastWholeRow(grid), 5);

  // Scrolled by the bar, a click takes the row under the pointer, and the rows stay.
  bar->setValue(12);
  const int top = grid.topRow();
  clickAt(grid, pointOfRow(grid, top + 2));
  EXPECT_EQ(grid.currentRow(), top + 2);
  EXPECT_EQ(highlightedRow(grid), top + 2);
  EXPECT_EQ(grid.topRow(), top);
  key(Qt::Key_Down);
  EXPECT_EQ(grid.currentRow(), top + 3);
  EXPECT_EQ(grid.topRow(), top);
  key(Qt::Key_Up);
  key(Qt::Key_Up);
  EXPECT_EQ(grid.currentRow(), top + 1);

  // A page on from the clicked row keeps it where it shows; Home and End go to the ends.
  clickAt(grid, pointOfRow(grid, top + 1));
  key(Qt::Key_PageDown);
  EXPECT_EQ(grid.currentRow() - grid.topRow(), 1);
  EXPECT_GT(grid.topRow(), top);
  key(Qt::Key_PageUp);
  EXPECT_EQ(grid.currentRow(), top + 1);
  key(Qt::Key_End);
  EXPECT_EQ(grid.currentRow(), 39);
  key(Qt::Key_Home);
  EXPECT_EQ(grid.currentRow(), 1);
}

TEST(ScheduleGrid, AClickOffTheRowsChangesNothing) {
  testApp();
  ScheduleGrid grid("grdTest");
  fill(grid, 5);
  grid.setTwipsSize(6000, 3000);  // room below the last row and right of the last column
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  const QPoint row2 = pointOfRow(grid, 2);
  const int right = 3 * twipsToPixels(1500);
  const int belowLast = pointOfRow(grid, 4).y() + twipsToPixels(grid.rowHeight(4));
  ASSERT_LT(right + 5, grid.viewport()->width());
  ASSERT_LT(belowLast, grid.viewport()->height());
  struct Click {
    const char* where;
    QPoint at;
    int current;
  };
  for (const Click& click : {Click{"the header row", {row2.x(), 3}, 2},
                             Click{"below the last row", {row2.x(), belowLast + 2}, 2},
                             Click{"right of the last column", {right + 5, row2.y()}, 2},
                             Click{"the row's fixed cell", {10, pointOfRow(grid, 3).y()}, 3}}) {
    SCOPED_TRACE(click.where);
    clickAt(grid, row2);
    ASSERT_EQ(grid.currentRow(), 2);
    clickAt(grid, click.at);
    EXPECT_EQ(grid.currentRow(), click.current);
    EXPECT_EQ(grid.topRow(), 1);
  }
}

}  // namespace
