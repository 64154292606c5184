// The monthly schedule worked by mouse and keyboard: its size and rows by product and term, the
// locked window, closing, and the terms it does not show.

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTest>

#include "platform/ui/CoveringFrames.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"
#include "quotes/MonthlySchedule.h"
#include "tests/quotes/QuoteWindowFixture.h"

namespace {

using quote_test::QuoteWindow;
using ui::twipsToPixels;
using window_test::retype;

// Gives each schedule test short routes to the schedule window, its payments grid and a cell's
// text as a std::string. Every route is read through the window that the QuoteWindow fixture
// opens.
class Schedule : public QuoteWindow {
 protected:
  quotes::MonthlySchedule* schedule() { return window_->schedule(); }
  ui::ScheduleGrid* grid() { return schedule()->grdPayments(); }
  std::string cell(int r, int c) { return grid()->text(r, c).toStdString(); }
  // The columns' total width: the designed widths, grown where the font needs more for a
  // heading.
  int columnsWidth() {
    int width = 0;
    for (int c = 0; c < grid()->cols(); ++c) width += grid()->colWidth(c);
    return width;
  }
};

// The quote is a 6-month endowment of 1000 a month at 12%. The grid has one heading row plus one
// row per month. Every size check is in twips, derived from the summed column widths and row
// heights.
TEST_F(Schedule, ASixMonthEndowment) {
  ASSERT_NE(open(), nullptr);
  typeQuote("0", "0", "1000", "6", "12");
  click("cmdAmort");
  ASSERT_TRUE(schedule()->isOpen());
  EXPECT_EQ(grid()->rows(), 7);
  EXPECT_EQ(grid()->cols(), 3);
  EXPECT_EQ(field("AmortRowCount"), 6);
  // The width is read back from the grid, so a heading font that widens a column does not break
  // the test; only the lower bound of 5800 is fixed.
  const int width = columnsWidth();
  EXPECT_GE(width, 5800);
  EXPECT_EQ(grid()->twipsWidth(), width);
  EXPECT_EQ(schedule()->frameTwipsWidth(), width);
  EXPECT_EQ(ui::placedGeometry(schedule()->fraGrid()),
            ui::twipsRect(360, 600, width, schedule()->frameTwipsHeight()));
  // The close button is compared in pixels with half the width less 488 twips, corrected by the
  // gap between the frame's live x and its placed geometry. At the least width of 5800 that is
  // twipsToPixels(2412).
  EXPECT_EQ(schedule()->cmdGridClose()->x() + schedule()->fraGrid()->x() -
                ui::placedGeometry(schedule()->fraGrid()).x(), twipsToPixels(width / 2 - 488));
  EXPECT_EQ(grid()->scrollBars(), ui::ScheduleGrid::ScrollBars::None);
  // The expected grid height starts at 445 and adds rows 1 to 6 only. If each month row is 375
  // like row 1, that is 445 + 2250 = 2695, so the frame is 3395 and the close button's top 2765.
  int rows = 445;
  for (int r = 1; r <= 6; ++r) rows += grid()->rowHeight(r);
  EXPECT_EQ(grid()->twipsHeight(), rows);
  EXPECT_EQ(schedule()->frameTwipsHeight(), rows + 700);
  EXPECT_EQ(schedule()->closeTwipsTop(), rows + 70);
  EXPECT_EQ(grid()->rowHeight(0), 375);
  EXPECT_EQ(grid()->rowHeight(1), 375);
  EXPECT_EQ(grid()->palette().color(QPalette::Button), QColor(255, 192, 255));
  EXPECT_EQ(cell(0, 0), " Month ");
  EXPECT_EQ(cell(0, 2), "           EMV               ");
  EXPECT_EQ(cell(1, 0), "1");
  // Amounts keep their padding and use a space between thousands; column 1 grows by 1 000.00 each
  // month, so row 6 reads 6 000.00.
  EXPECT_EQ(cell(1, 1), "   1 000.00");
  EXPECT_EQ(cell(1, 2), "    545.17");
  EXPECT_EQ(cell(6, 1), "   6 000.00");
  EXPECT_EQ(cell(6, 2), "   5 717.33");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(grid()->colAlignment(c), Qt::AlignCenter);

  // The window is locked while the schedule shows.
  for (const char* name :
       {"Frame1", "cmdAmort", "cmdCalculate", "cmdGraph", "cmdDefault", "SSIndexTab1", "cmdOk",
        "spRate", "spPeriod", "Label3(0)", "Label3(1)", "cmdPrint"})
    EXPECT_FALSE(find(name)->isEnabled()) << name;
  // The term box also leaves the Tab order while the schedule shows, and gets it back on close.
  EXPECT_FALSE(num("numTerm")->focusPolicy() & Qt::TabFocus);

  click(schedule()->cmdGridClose());
  EXPECT_FALSE(schedule()->isOpen());
  // Closing empties the grid, while AmortRowCount keeps the row count of the last schedule.
  EXPECT_EQ(cell(1, 1), "");
  EXPECT_EQ(QApplication::focusWidget(), num("numLumpsum"));
  EXPECT_TRUE(num("numTerm")->focusPolicy() & Qt::TabFocus);
  for (const char* name : {"Frame1", "cmdAmort", "cmdOk", "SSIndexTab1", "spRate"})
    EXPECT_TRUE(find(name)->isEnabled()) << name;
  EXPECT_EQ(field("AmortRowCount"), 6);
}

TEST_F(Schedule, SizesByProductAndTerm) {
  // Each case gives the product, the term typed in months, the column count, the least total
  // width, whether a vertical scroll bar shows, and whether the frame height differs from 5300.
  struct Case {
    const char* option;
    const char* term;
    int columns;
    int width;
    bool scrolls;
    bool fitted;
  };
  const Case cases[] = {
      {"optUnitTrust", "240", 4, 8280, true, false},
      {"optEndow", "11", 3, 6080, true, true},
      {"optRA", "12", 3, 6080, true, false},
      {"optBankInvest", "10", 3, 5800, false, true},
  };
  ASSERT_NE(open(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.term);
    click(c.option);
    typeQuote("5000", "0", "1000", c.term, "12");
    click("cmdAmort");
    ASSERT_TRUE(schedule()->isOpen());
    const int months = QString(c.term).toInt();
    EXPECT_EQ(grid()->rows(), months + 1);
    EXPECT_EQ(grid()->cols(), c.columns);
    // With a scroll bar the grid and frame are 280 twips wider than the columns alone; 240 months
    // of unit trust must then reach at least 8280.
    const int width = columnsWidth() + (c.scrolls ? 280 : 0);
    EXPECT_GE(width, c.width);
    EXPECT_EQ(grid()->twipsWidth(), width);
    EXPECT_EQ(schedule()->frameTwipsWidth(), width);
    EXPECT_EQ(grid()->scrollBars() == ui::ScheduleGrid::ScrollBars::Vertical, c.scrolls);
    // A frame of exactly 5300 is the capped size. In that case the grid is held at 4620 and the
    // close button at 4650, whatever the term.
    EXPECT_EQ(schedule()->frameTwipsHeight() != 5300, c.fitted);
    if (!c.fitted) {
      EXPECT_EQ(grid()->twipsHeight(), 4620);
      EXPECT_EQ(schedule()->closeTwipsTop(), 4650);
    }
    // The last row's first cell, trimmed, is its month number.
    EXPECT_EQ(QString::fromStdString(cell(months, 0)).trimmed().toInt(), months);
    // Enter closes it.
    QTest::keyClick(schedule()->cmdGridClose(), Qt::Key_Return);
    EXPECT_FALSE(schedule()->isOpen());
  }
  // The unit trust's own columns.
  click("optUnitTrust");
  click("cmdAmort");
  EXPECT_EQ(cell(0, 3), "   +Re-invested Divs.  ");
  EXPECT_NE(cell(1, 3), "");
}

// Each case leaves one input at 0. Amortization then opens nothing, moves the focus from the term
// box to the single investment, and leaves the window unlocked. The wait cursor ends at depth 0.
TEST_F(Schedule, NothingToListShowsNoSchedule) {
  ASSERT_NE(open(), nullptr);
  struct Case {
    const char* what;
    const char* single;
    const char* term;
    const char* rate;
  };
  for (const Case& c : {Case{"rate 0", "10000", "12", "0"}, Case{"term 0", "10000", "0", "12"},
                        Case{"nothing invested", "0", "12", "12"}}) {
    SCOPED_TRACE(c.what);
    typeQuote(c.single, "0", "0", c.term, c.rate);
    num("numTerm")->setFocus();
    click("cmdAmort");
    EXPECT_FALSE(schedule()->isOpen());
    EXPECT_EQ(QApplication::focusWidget(), num("numLumpsum"));
    EXPECT_TRUE(find("cmdOk")->isEnabled());
  }
  EXPECT_EQ(scripted.waitCursorDepth, 0);
}

TEST_F(Schedule, AStoredTermIsHeldToTheSeries) {
  // A term read from a client file is not held to the term box's range.
  ASSERT_NE(open(), nullptr);
  click("optBankInvest");
  typeQuote("10000", "0", "0", "12", "6");
  // TERM is set on the record directly, so the term box's limit of 480 does not apply. 700 is
  // clipped to 601 months, and -3 gives no schedule at all.
  for (auto [term, months] : {std::pair{700, 601}, std::pair{-3, 0}}) {
    SCOPED_TRACE(term);
    set("TERM", term);
    click("cmdAmort");
    EXPECT_EQ(schedule()->isOpen(), months > 0);
    if (months > 0) {
      EXPECT_EQ(grid()->rows(), months + 1);
      EXPECT_EQ(field("AmortRowCount"), months);
      // Row 601 is read only in the clipped case, since the negative term never opens the
      // schedule.
      EXPECT_EQ(cell(601, 0), "601");
      click(schedule()->cmdGridClose());
    }
  }
}

}  // namespace
