/*
 * Shows a quotation's month-by-month schedule in a grid on a hidden frame over the quotation
 * window, and hides it again. The constructor builds the frame, grid and close button, then wires
 * cmdAmort to showSchedule and the close button to closeSchedule. showSchedule projects the
 * current record again and sizes grid and frame to the month count and product columns through
 * place. It then locks the window's page and fills the rows from QuoteSchedule's texts.
 * closeSchedule blanks the cells, hides the frame and unlocks the page. place keeps the last frame
 * and close-button twips that the getters return.
 */
#include "quotes/MonthlySchedule.h"

#include <QFont>
#include <QFrame>
#include <QPalette>
#include <QPushButton>

#include "core/projection/ProjectionRecord.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"
#include "quotes/QuoteSchedule.h"
#include "quotes/frmDezoZuzuzo.h"

namespace quotes {

namespace {

using record::currentRecord;

// showSchedule sets these twips on rows 0 and 1; because row 1 is also the first month, a fitted
// grid's height counts it at this value.
constexpr int kHeaderHeight = 375;  // rows 0 and 1
constexpr int kRowsWithoutScrollBar = 10;
constexpr int kRowsFitted = 12;  // below this many months the grid fits its rows
constexpr int kWidestColumns = 8000;
const QColor kFixedColour(0xFF, 0xC0, 0xFF);  // &HFFC0FF

}  // namespace

// The widgets are parented to the window or the frame, so Qt deletes them with the window; the
// frame starts hidden at the default size.
MonthlySchedule::MonthlySchedule(frmDezoZuzuzo& window) : QObject(&window), window_(window) {
  fraGrid_ = new QFrame(&window);
  fraGrid_->setObjectName("fraGrid");
  fraGrid_->setFrameShape(QFrame::NoFrame);
  fraGrid_->setAutoFillBackground(true);

  grid_ = new ui::ScheduleGrid("grdPayments", fraGrid_);
  grid_->setFont(QFont("MS Sans Serif", 12));
  grid_->setFixedRows(1);
  grid_->setFixedCols(1);
  QPalette pink = grid_->palette();
  pink.setColor(QPalette::Button, kFixedColour);
  grid_->setPalette(pink);
  grid_->move(0, 0);

  cmdGridClose_ = new QPushButton("O&K", fraGrid_);
  cmdGridClose_->setObjectName("cmdGridClose");
  cmdGridClose_->setAutoDefault(false);
  cmdGridClose_->resize(ui::twipsToPixels(1215), ui::twipsToPixels(495));

  // Default placement: frame and grid are kScheduleWidth wide, and the close button's left is 5295
  // / 2 - 488 = 2159 twips.
  place(kScheduleWidth, kScheduleHeight, kScheduleWidth, kScheduleGridHeight,
        kScheduleWidth / 2 - 488, kScheduleCloseTop);
  fraGrid_->hide();

  window_.setKeyButtons(fraGrid_, cmdGridClose_, cmdGridClose_);
  connect(window_.cmdAmort(), &QPushButton::clicked, this, [this] { showSchedule(); });
  connect(cmdGridClose_, &QPushButton::clicked, this, [this] { closeSchedule(); });
}

// The widest schedule plus half a left margin: 360 + 8000 + 280 + 180 = 8820 twips across and 600
// + 5300 + 180 = 6080 twips down, then converted to pixels.
QSize MonthlySchedule::neededSize() const {
  const int right = kScheduleLeft + kWidestColumns + kScheduleScrollBar + kScheduleLeft / 2;
  const int bottom = kScheduleTop + kScheduleHeight + kScheduleLeft / 2;
  return QSize(ui::twipsToPixels(right), ui::twipsToPixels(bottom));
}

bool MonthlySchedule::isOpen() const {
  return fraGrid_->isVisible();
}

void MonthlySchedule::place(int frameWidth, int frameHeight, int gridWidth, int gridHeight,
                            int closeLeft, int closeTop) {
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;
  closeLeft_ = closeLeft;
  closeTop_ = closeTop;
  // Each schedule sizes the frame to its rows; what fitting the window first held it to gives way.
  fraGrid_->setMinimumSize(0, 0);
  ui::setTwipsGeometry(fraGrid_, kScheduleLeft, kScheduleTop, frameWidth, frameHeight);
  grid_->setTwipsSize(gridWidth, gridHeight);
  cmdGridClose_->move(ui::twipsToPixels(closeLeft), ui::twipsToPixels(closeTop));
}

// Nothing shows, and focus returns to the lump sum, when the fresh projection leaves no positive
// ProjFundValue or the term gives no month; a term of 700 still lists only 601 months.
void MonthlySchedule::showSchedule() {
  svc::WaitCursor wait;
  auto& rec = currentRecord();
  projection::InvestProjection(rec);
  const int months = scheduleMonths(rec.get("TERM").toInt16());
  if (rec.num("ProjFundValue") <= 0 || months < 1) {
    window_.numLumpsum()->setFocus(Qt::OtherFocusReason);
    return;
  }

  // Back to the default size with no scroll bar before the rows change, so each schedule starts
  // from the same state whatever the previous one was.
  grid_->setScrollBars(ui::ScheduleGrid::ScrollBars::None);
  place(kScheduleWidth, kScheduleHeight, kScheduleWidth, kScheduleGridHeight,
        kScheduleWidth / 2 - 488, kScheduleCloseTop);
  window_.lockPage(true);

  rec.set("AmortRowCount", tv::Variant(static_cast<int16_t>(months)));
  const std::string type = rec.text("TYPEINVEST");
  const std::vector<ScheduleColumn> columns = scheduleColumns(type);
  grid_->setRows(months + 1);
  const int columnsWidth = grid_->setColumns(columns);
  grid_->setRowHeight(0, kHeaderHeight);
  grid_->setRowHeight(1, kHeaderHeight);

  const bool scrolls = months > kRowsWithoutScrollBar;
  grid_->setScrollBars(scrolls ? ui::ScheduleGrid::ScrollBars::Vertical
                               : ui::ScheduleGrid::ScrollBars::None);
  const int gridWidth = columnsWidth + (scrolls ? kScheduleScrollBar : 0);
  int gridHeight = kScheduleGridHeight, frameHeight = kScheduleHeight, closeTop = kScheduleCloseTop;
  // Short schedules shrink to their rows: with 5 months the grid is 445 twips plus rows 1 to 5,
  // the frame 700 more, and the close top (frameHeight - 630) lands 70 twips below the grid.
  if (months < kRowsFitted) {
    gridHeight = 445;
    for (int r = 1; r <= months; ++r) gridHeight += grid_->rowHeight(r);
    frameHeight = gridHeight + 700;
    closeTop = frameHeight - 630;
  }
  place(gridWidth, frameHeight, gridWidth, gridHeight, gridWidth / 2 - 488, closeTop);
  // Shown once placed: it grows from there over any control it would cut.
  fraGrid_->show();
  fraGrid_->raise();

  for (int m = 1; m <= months; ++m) {
    const std::vector<std::string> row = scheduleRow(rec, type, m);
    for (int c = 0; c < static_cast<int>(row.size()); ++c)
      grid_->setText(m, c, QString::fromStdString(row[c]));
  }
  // The keys scroll the months; Enter and Esc close the schedule.
  grid_->setFocus(Qt::OtherFocusReason);
}

// Every cell is blanked, header row included, before the frame hides; focus then goes to the lump
// sum, as when nothing could be shown.
void MonthlySchedule::closeSchedule() {
  for (int r = 0; r < grid_->rows(); ++r)
    for (int c = 0; c < grid_->cols(); ++c) grid_->setText(r, c, QString());
  fraGrid_->hide();
  window_.lockPage(false);
  window_.numLumpsum()->setFocus(Qt::OtherFocusReason);
}

}  // namespace quotes
