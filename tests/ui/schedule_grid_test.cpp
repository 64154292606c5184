// The read-only schedule grid: sizes in twips, fixed header row and column, scroll bars only
// when asked for, and scrolling that keeps the fixed rows in place.
#include <gtest/gtest.h>

#include <QImage>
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
  QTest::keyClick(&grid, Qt::Key_Down);  // no further than the end
  const int end = grid.topRow();
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.topRow(), end - 1);
  QTest::keyClick(&grid, Qt::Key_Home);
  EXPECT_EQ(grid.topRow(), 1);

  // Scrolled, the header row and the first column keep the header colour; the cells do not.
  QTest::keyClick(&grid, Qt::Key_PageDown);
  EXPECT_GT(grid.topRow(), 1);
  const QImage image = grid.viewport()->grab().toImage();
  const QColor header = grid.palette().color(QPalette::Button);
  const QColor cell = grid.palette().color(QPalette::Base);
  // Points right of the left-aligned texts: row 0 of column 1, column 0, a cell.
  const int col0 = twipsToPixels(1500) - 6, col1 = 2 * twipsToPixels(1500) - 6;
  const int row1 = twipsToPixels(375) + 3;
  EXPECT_EQ(image.pixelColor(col1, 3), header);
  EXPECT_EQ(image.pixelColor(col0, row1), header);
  EXPECT_EQ(image.pixelColor(col1, row1), cell);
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

}  // namespace
