// The amortisation table of the death and disability windows, driven by mouse clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <string>

#include "analyses/death/frmNeedsAnalysis.h"
#include "core/record/ClientRecord.h"
#include "output/graph/frmGraph.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/CoveringFrames.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"
#include "tests/analyses/NAWindowTests.h"
#include "tests/support/WindowTests.h"

namespace {

using analyses::frmNeedsAnalysis;
using na_test::click;
using na_test::find;
using record::currentRecord;
using ui::twipsToPixels;

// The columns' total width: the designed widths, grown where the platform's font needs more for
// a heading.
int columnsWidth(const ui::ScheduleGrid* grid) {
  // Widths are in twips: the sum is compared directly with the grid's twips width, to which 280 is
  // added when the vertical scroll bar shows.
  int width = 0;
  for (int c = 0; c < grid->cols(); ++c) width += grid->colWidth(c);
  return width;
}

// How far the frame's own controls moved as the frame grew over the window's controls it cut.
QPoint grownBy(const QWidget* frame) {
  // The difference between where the frame was placed and where it now sits. Positions of the
  // frame's own controls are corrected by it before they are compared with the design.
  return ui::placedGeometry(frame).topLeft() - frame->pos();
}

class AmortTable : public na_test::WindowTest {
 protected:
  void SetUp() override {
    // Starts each test from an empty client record, so no earlier test's figures feed the
    // amortisation.
    currentRecord() = record::ClientRecord();
    WindowTest::SetUp();
  }

  // "Real estate sale" `capital`, income 1 000, rate 10, inflation 0.
  static void client(double capital, double period, bool death = true) {
    na_test::exampleClient(period, death, capital);
  }
  // Row r's cell texts in column order, leading and trailing spaces kept, since the grid pads its
  // figures.
  static std::vector<std::string> row(ui::ScheduleGrid* grid, int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < grid->cols(); ++c) cells.push_back(grid->text(r, c).toStdString());
    return cells;
  }
};

TEST_F(AmortTable, ShowsTheYearsTheFundsLastWithAScrollBarAndLocksTheWindow) {
  // 100 000 at 10 % with 12 000 a year required lasts 19 years. That gives 20 rows with the
  // header: year 1 earns 10 000 interest, and year 19 starts at 8 802 and earns 880.
  client(100000, 20);
  frmNeedsAnalysis* w = open();
  click(w, "cmdAmort");

  auto* frame = find<QFrame>(w, "fraGrid");
  auto* grid = find<ui::ScheduleGrid>(w, "grdNADeath");
  auto* close = find<QPushButton>(w, "cmdGridClose");
  ASSERT_TRUE(frame->isVisible());
  EXPECT_EQ(ui::placedGeometry(frame).topLeft(), QPoint(twipsToPixels(720), twipsToPixels(360)));
  EXPECT_EQ(grid->rows(), 20);
  EXPECT_EQ(grid->cols(), 5);
  EXPECT_EQ(row(grid, 0),
            (std::vector<std::string>{" Year ", "       Capital       ", "      Interest       ",
                                      "   Income Available       ", "   Income Required      "}));
  EXPECT_EQ(row(grid, 1), (std::vector<std::string>{"1", " 100 000", " 10 000", "  ", " 12 000"}));
  EXPECT_EQ(row(grid, 19), (std::vector<std::string>{"19", " 8 802", "  880", "  ", " 12 000"}));
  EXPECT_EQ(currentRecord().num("AmortRowCount"), 19);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(grid->colAlignment(c), Qt::AlignCenter);
  EXPECT_EQ(grid->colWidth(0), 800);
  EXPECT_GE(grid->colWidth(4), 2200);
  EXPECT_EQ(grid->rowHeight(0), 375);
  EXPECT_EQ(grid->rowHeight(1), 375);
  EXPECT_EQ(grid->fixedRows(), 1);
  EXPECT_EQ(grid->fixedCols(), 1);

  EXPECT_EQ(grid->scrollBars(), ui::ScheduleGrid::ScrollBars::Vertical);
  EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
  // The designed columns total 9600, and the scroll bar adds 280.
  const int width = columnsWidth(grid) + 280;  // 9880 at the designed widths
  EXPECT_EQ(grid->twipsWidth(), width);
  EXPECT_EQ(grid->twipsHeight(), 3880);
  // The frame is 220 twips wider than the grid, with a fixed height of 4695 whenever the grid
  // keeps its 3880 height.
  EXPECT_EQ(ui::placedGeometry(frame).size(),
            QSize(twipsToPixels(width + 220), twipsToPixels(4695)));
  EXPECT_EQ(close->pos() - grownBy(frame),
            QPoint(twipsToPixels((width + 220) / 2 - 488), twipsToPixels(4130)));
  EXPECT_EQ(close->size(), QSize(twipsToPixels(1215), twipsToPixels(495)));
  // The frame and the button lie wholly inside the window.
  EXPECT_TRUE(w->rect().contains(frame->geometry()));

  // Scrolling moves the years under the fixed header.
  QTest::keyClick(grid, Qt::Key_End);
  EXPECT_GT(grid->topRow(), 1);

  // While the table shows, the window's own commands and tabs are locked, but the graph button
  // stays usable.
  for (const char* name : {"cmdOK", "cmdCalculate", "cmdPrint", "cmdAmort"})
    EXPECT_FALSE(find<QPushButton>(w, name)->isEnabled()) << name;
  EXPECT_FALSE(w->SSIndexTab1()->isEnabled());
  EXPECT_TRUE(find<QPushButton>(w, "cmdESTGraph")->isEnabled());

  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(frame->isVisible());
  for (const char* name : {"cmdOK", "cmdCalculate", "cmdPrint", "cmdAmort"})
    EXPECT_TRUE(find<QPushButton>(w, name)->isEnabled()) << name;
  EXPECT_TRUE(w->SSIndexTab1()->isEnabled());
  // Closing the table unlocks everything and returns focus to OK.
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  EXPECT_TRUE(services_.scripted.messages.empty());
}

TEST_F(AmortTable, RowsWidthsAndHeightsFollowTheYearsCovered) {
  struct Case {
    double capital;
    double period;
    int years;  // rows below the header
    bool scrolls;
    bool fitted;  // heights fitted to the rows
  };
  // The cases bracket the scroll-bar threshold: 10 years fit without scrolling at the fixed
  // height, while 11 scroll. Only short tables of 1 or 4 years shrink their height to the rows.
  const Case cases[] = {
      {120000, 20, 21, true, false},  // lasts: the cover period and one
      {30000, 20, 4, false, true},    // 3 years
      {70000, 20, 10, false, false},  // 9 years
      {74000, 20, 11, true, false},   // 10 years
      {120000, 0, 1, false, true},    // lasts, no cover period: year 1 alone
  };
  frmNeedsAnalysis* w = open();
  auto* frame = find<QFrame>(w, "fraGrid");
  auto* grid = find<ui::ScheduleGrid>(w, "grdNADeath");
  auto* close = find<QPushButton>(w, "cmdGridClose");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capital);
    client(c.capital, c.period);
    click(w, "cmdAmort");
    // A longer table before leaves no rows behind.
    ASSERT_EQ(grid->rows(), c.years + 1);
    EXPECT_EQ(grid->text(c.years, 0).toStdString(), std::to_string(c.years));
    EXPECT_EQ(currentRecord().num("AmortRowCount"), c.years);
    EXPECT_EQ(grid->verticalScrollBar()->isVisible(), c.scrolls);
    const int width = columnsWidth(grid) + (c.scrolls ? 280 : 0);
    EXPECT_EQ(grid->twipsWidth(), width);
    EXPECT_EQ(ui::placedGeometry(frame).width(), twipsToPixels(width + 220));
    EXPECT_EQ(close->x() - grownBy(frame).x(), twipsToPixels((width + 220) / 2 - 488));
    if (c.fitted) {
      // Heading plus first row plus the rest at the default height. For 1 year this is 445 + 375 +
      // 0 = 820, and the frame is then 1720 high with its close button at 1140.
      const int height = 445 + 375 + (c.years - 1) * grid->defaultRowHeight();
      EXPECT_EQ(grid->twipsHeight(), height);
      EXPECT_EQ(ui::placedGeometry(frame).height(), twipsToPixels(height + 900));
      EXPECT_EQ(close->y() - grownBy(frame).y(), twipsToPixels(height + 900 - 580));
    } else {
      EXPECT_EQ(grid->twipsHeight(), 3880);
      EXPECT_EQ(ui::placedGeometry(frame).height(), twipsToPixels(4695));
      EXPECT_EQ(close->y() - grownBy(frame).y(), twipsToPixels(4130));
    }
    // Every year shows without scrolling in a table without a scroll bar.
    if (!c.scrolls) {
      int rowsHeight = 0;
      for (int r = 0; r < grid->rows(); ++r) rowsHeight += twipsToPixels(grid->rowHeight(r));
      EXPECT_LE(rowsHeight, grid->viewport()->height());
    }
    QTest::mouseClick(close, Qt::LeftButton);
  }
  // The last case, 1 year, leaves the grid at its fitted 820 even after the table is closed.
  EXPECT_EQ(grid->twipsHeight(), 820);
}

TEST_F(AmortTable, TheDisabilityWindowHasItsOwnCloseButtonAndTheSameGrid) {
  client(100000, 20, false);
  frmNeedsAnalysis* w = open("frmNADisability");
  click(w, "cmdAmort");
  // The disability window reuses the death window's grid name and produces the same 19-year table
  // from the disability fields.
  auto* grid = find<ui::ScheduleGrid>(w, "grdNADeath");
  ASSERT_EQ(grid->rows(), 20);
  EXPECT_EQ(row(grid, 19), (std::vector<std::string>{"19", " 8 802", "  880", "  ", " 12 000"}));
  auto* close = find<QPushButton>(w, "cmdGridClose");
  // Only the close button differs here: 975 by 375 and not bold, against 1215 by 495 in the death
  // window.
  EXPECT_EQ(close->size(), QSize(twipsToPixels(975), twipsToPixels(375)));
  EXPECT_FALSE(close->font().bold());
  EXPECT_TRUE(find<QFrame>(w, "fraGrid")->isVisible());
}

}  // namespace
