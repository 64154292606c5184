#pragma once

// The schedules the analysis windows show over their page: the frame and OK button each stands
// in, and the death, disability and retirement amortisation table, a year a row under two header
// rows with the capital, interest, income available and income required of the projection left
// in the record.

#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <array>

#include "analyses/common/NAProjection.h"
#include "core/record/ClientRecord.h"
#include "core/value/Mask.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"

namespace analyses {

// The frame a schedule stands in, filled with `colour`, and its OK button.
inline QFrame* scheduleFrame(QWidget* parent, const QColor& colour) {
  auto* frame = new QFrame(parent);
  frame->setObjectName("fraGrid");
  frame->setFrameShape(QFrame::NoFrame);
  frame->setAutoFillBackground(true);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, colour);
  frame->setPalette(palette);
  return frame;
}

inline QPushButton* scheduleCloseButton(QFrame* frame) {
  auto* close = new QPushButton("O&K", frame);
  close->setObjectName("cmdGridClose");
  close->setAutoDefault(false);
  return close;
}

struct AmortScheduleParts {
  ui::ScheduleGrid* grid;
  QFrame* frame;  // holds the grid and the close button
  QPushButton* close;
  int frameLeft, frameTop;  // the frame's place on the window, twips
};

// The table while the projection runs: one empty line, no scroll bars.
inline void clearAmortSchedule(ui::ScheduleGrid& grid) {
  grid.setRows(2);
  grid.setCols(5);
  for (int c = 0; c < 5; ++c) grid.setText(1, c, QString());
  grid.setScrollBars(ui::ScheduleGrid::ScrollBars::None);
}

// Shows years 1 to n. The first column, headed `firstHeader`, reads firstBase + the year. More
// than 10 rows scroll; fewer than 10 shrink the grid and its frame to fit.
inline void fillAmortSchedule(const AmortScheduleParts& t, const char* firstHeader, int n,
                              double firstBase, const record::ClientRecord& rec,
                              const std::array<double, kIncomeAvailableUpper + 1>& available) {
  struct Column {
    const char* header;  // the blanks are part of the heading
    int width;           // twips
  };
  const Column columns[] = {
      {firstHeader, 800},
      {"       Capital       ", 2200},
      {"      Interest       ", 2200},
      {"   Income Available       ", 2200},
      {"   Income Required      ", 2200},
  };
  constexpr int kHeaderHeight = 375;  // rows 0 and 1
  constexpr int kScrollBarWidth = 280;
  constexpr int kRowsWithoutScrollBar = 10;
  constexpr const char* kAmountMask = "### ### ###";
  const auto masked = [](double value, const char* mask) {
    return QString::fromStdString(tv::formatMask(value, mask));
  };

  ui::ScheduleGrid& grid = *t.grid;
  grid.setRows(n + 1);
  const int columnsWidth = grid.setColumns(columns);
  grid.setRowHeight(0, kHeaderHeight);
  grid.setRowHeight(1, kHeaderHeight);

  const bool scrolls = n > kRowsWithoutScrollBar;
  grid.setScrollBars(scrolls ? ui::ScheduleGrid::ScrollBars::Vertical
                             : ui::ScheduleGrid::ScrollBars::None);
  const int gridWidth = columnsWidth + (scrolls ? kScrollBarWidth : 0);
  const int frameWidth = gridWidth + 220;
  int gridHeight = 3880, frameHeight = 4695, closeTop = 4130;
  if (n < kRowsWithoutScrollBar) {
    gridHeight = 445;
    for (int r = 1; r <= n; ++r) gridHeight += grid.rowHeight(r);
    frameHeight = gridHeight + 900;
    closeTop = frameHeight - 580;
  }
  grid.setTwipsSize(gridWidth, gridHeight);
  ui::setTwipsGeometry(t.frame, t.frameLeft, t.frameTop, frameWidth, frameHeight);
  t.close->move(ui::twipsToPixels(frameWidth / 2 - 488), ui::twipsToPixels(closeTop));

  for (int r = 1; r <= n; ++r) {
    grid.setText(r, 0, masked(firstBase + r, "##"));
    grid.setText(r, 1, masked(rec.get("NAAmortCapital", r).toDouble(), kAmountMask));
    grid.setText(r, 2, masked(rec.get("NAAmortInterest", r).toDouble(), kAmountMask));
    grid.setText(r, 3, masked(available.at(r), kAmountMask));
    grid.setText(r, 4, masked(rec.get("NAAmortRequired", r).toDouble(), kAmountMask));
  }
}

}  // namespace analyses
