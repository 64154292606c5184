/*
 * Shared building blocks for the calculators' schedule windows and their print frames. A schedule
 * window heads its grid, fills it row by row with setAmortRow, whose cells go through the mask
 * helpers, then sizes its frame to the schedule with placeScheduleFrame. clearGrid empties every
 * cell when the schedule closes. On the print side, amortPrintRow gives the field values of one
 * "Amort" table row. AmortPrintChoice adds its own controls to a window's print frame and keeps
 * the user's choice in its include and kind fields for the print routine to read.
 */
#include "calculators/common/ScheduleParts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

#include "core/value/Mask.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Twips.h"

namespace calc {

void placeScheduleFrame(QFrame* frame, ui::ScheduleGrid* grid, QPushButton* close,
                        const ScheduleFrameSize& size, int left, int gridWidth, int fittedRows) {
  int gridHeight = size.gridHeight, frameHeight = size.frameHeight, closeTop = size.closeTop;
  // A fitted grid starts at 445 twips and adds the heights of body rows 1 to fittedRows; row 0 is
  // not summed. With two rows of 255 twips the grid is 955 high, the frame is 955 plus
  // fittedMargin, and the close button stands fittedCloseLift above the frame's foot. With -1 the
  // size's own heights stand.
  if (fittedRows >= 0) {
    gridHeight = 445;
    for (int r = 1; r <= fittedRows; ++r) gridHeight += grid->rowHeight(r);
    frameHeight = gridHeight + size.fittedMargin;
    closeTop = frameHeight - size.fittedCloseLift;
  }
  // Fitting may have given the frame a least size for the tallest schedule; each schedule sizes it
  // afresh.
  frame->setMinimumSize(0, 0);
  grid->setTwipsSize(gridWidth, gridHeight);
  ui::setTwipsGeometry(frame, left, size.top, gridWidth, frameHeight);
  // The close button's left edge is half the grid width less 488 twips, so a 6000-twip grid puts
  // it at 2512.
  ui::setTwipsGeometry(close, gridWidth / 2 - 488, closeTop, size.closeWidth, size.closeHeight);
}

QString maskedCell(double value, const char* mask) {
  // Trimming drops the blanks the mask pads on either side.
  return QString::fromStdString(tv::formatMask(value, mask)).trimmed();
}

QString signedCell(double value, const char* mask) {
  QString text = maskedCell(value, mask);
  // Only a leading minus is handled: the blanks between it and the digits are dropped, so "-
  // 12.50" becomes "-12.50".
  if (text.startsWith('-')) text = "-" + text.mid(1).trimmed();
  return text;
}

void setAmortRow(ui::ScheduleGrid* grid, int row, double capital, double interest, double balance,
                 const char* amountMask) {
  // The row number itself fills the first column, under a two-digit mask.
  grid->setText(row, 0, maskedCell(row, "##"));
  grid->setText(row, 1, maskedCell(capital, amountMask));
  grid->setText(row, 2, maskedCell(interest, amountMask));
  grid->setText(row, 3, maskedCell(balance, amountMask));
}

void clearGrid(ui::ScheduleGrid* grid) {
  // Row 0, the heading, is emptied too.
  for (int r = 0; r < grid->rows(); ++r)
    for (int c = 0; c < grid->cols(); ++c) grid->setText(r, c, QString());
}

FieldValues amortPrintRow(int n, double capital, double interest, double required) {
  // Year goes into the table as a 16-bit integer, whether n counts years or months.
  return {{"Year", tv::Variant(static_cast<int16_t>(n))},
          {"Capital", tv::Variant(capital)},
          {"Interest", tv::Variant(interest)},
          {"Required", tv::Variant(required)}};
}

void AmortPrintChoice::build(QFrame* fraPrint, QVBoxLayout* layout, int at,
                             Qt::Orientation orientation) {
  check = new QCheckBox("Include Amortization", fraPrint);
  check->setObjectName("Check1");
  kinds = new QFrame(fraPrint);
  kinds->setObjectName("fraIncAmort");
  auto* row = new QBoxLayout(
      orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, kinds);
  // The Monthly caption keeps its trailing blank.
  options = {new QRadioButton("Annual", kinds), new QRadioButton("Monthly ", kinds)};
  for (int i = 0; i < 2; ++i) {
    options[i]->setObjectName(ui::indexed("Option1", i));
    row->addWidget(options[i]);
    QObject::connect(options[i], &QRadioButton::clicked, kinds,
                     [this, i] { kind = i == 0 ? 2 : 1; });
  }
  // The choice stays greyed until the box is ticked.
  kinds->setEnabled(false);
  // The check box goes in at `at` and the choice directly below it, at at+1.
  layout->insertWidget(at, check);
  layout->insertWidget(at + 1, kinds);
  QObject::connect(check, &QCheckBox::clicked, kinds, [this] {
    // Each tick resets the choice to Annual, even if Monthly was picked before. Clearing the box
    // keeps kind and the option states as they were.
    if (check->isChecked()) {
      include = 1;
      options[0]->setChecked(true);
      kind = 2;
      kinds->setEnabled(true);
    } else {
      include = 0;
      kinds->setEnabled(false);
    }
  });
}

}  // namespace calc
