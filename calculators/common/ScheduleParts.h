#pragma once

// What the calculators' schedules share: the grid's columns and heading rows, the cells of an
// amortisation row, emptying the grid, the rows of a report's "Amort" table, and the print
// frame's choice of a schedule.

#include <QString>
#include <array>
#include <cstddef>

#include "calculators/common/PrintTables.h"
#include "platform/ui/ScheduleGrid.h"

class QCheckBox;
class QFrame;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace calc {

struct Column {
  const char* header;  // blanks kept
  int width;           // twips
};

// The heading row and the first body row of a loan schedule, twips.
inline constexpr int kScheduleHeaderHeight = 375;

// The grid emptied and given `rows` rows, the heading row included, under `columns`.
template <std::size_t N>
void headGrid(ui::ScheduleGrid* grid, const Column (&columns)[N], int rows) {
  grid->setRows(0);
  grid->setRows(rows);
  grid->setColumns(columns);
  grid->setRowHeight(0, kScheduleHeaderHeight);
  if (rows > 1) grid->setRowHeight(1, kScheduleHeaderHeight);
}

// A schedule frame's place and sizes, twips: a long schedule scrolls in a grid of the full
// height; a short one's grid holds its rows and the frame shrinks round it.
struct ScheduleFrameSize {
  int top;
  int gridHeight;
  int frameHeight;
  int closeTop;
  int closeWidth;
  int closeHeight;
  int fittedMargin;     // a shrunk frame is this much taller than its grid
  int fittedCloseLift;  // and its close button stands this far above the frame's foot
};

// The frame at `left`, as wide as the grid, the close button centred under the grid. With
// `fittedRows` of 0 or more the grid holds the heading and that many rows; -1: the full height.
void placeScheduleFrame(QFrame* frame, ui::ScheduleGrid* grid, QPushButton* close,
                        const ScheduleFrameSize& size, int left, int gridWidth, int fittedRows);

// A value under a mask, without the blanks the mask pads it with.
QString maskedCell(double value, const char* mask);

// The same, a minus sign standing against the digits rather than at the mask's far left.
QString signedCell(double value, const char* mask);

// Row `row` of an amortisation schedule: its number, then capital, interest and balance.
void setAmortRow(ui::ScheduleGrid* grid, int row, double capital, double interest, double balance,
                 const char* amountMask);

// Every cell emptied, the heading included, so a closed schedule shows nothing stale.
void clearGrid(ui::ScheduleGrid* grid);

// A row of a report's "Amort" table: year or month `n` and its figures.
FieldValues amortPrintRow(int n, double capital, double interest, double required);

// The print frame's "Include Amortization" box over its Annual / Monthly choice. Ticking the box
// picks Annual; clearing it greys the choice.
struct AmortPrintChoice {
  QCheckBox* check = nullptr;
  QFrame* kinds = nullptr;
  std::array<QRadioButton*, 2> options{};  // Annual, Monthly
  int include = 0;                         // 1 while the box is ticked
  int kind = 0;                            // 2 annual, 1 monthly; 0 until first chosen

  // Made in the print frame at `at` of its layout, the options side by side or stacked.
  void build(QFrame* fraPrint, QVBoxLayout* layout, int at, Qt::Orientation options);
};

}  // namespace calc
