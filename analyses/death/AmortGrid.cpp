#include "analyses/death/AmortGrid.h"

#include <QFont>
#include <QFrame>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>

#include "analyses/common/NAPrintRows.h"
#include "analyses/death/frmNeedsAnalysis.h"
#include "core/value/AppError.h"
#include "core/value/Mask.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"

namespace analyses {

namespace {

struct Column {
  const char* header;
  int width;  // twips
};
// The header texts keep their blanks.
constexpr Column kColumns[] = {
    {" Year ", 800},
    {"       Capital       ", 2200},
    {"      Interest       ", 2200},
    {"   Income Available       ", 2200},
    {"   Income Required      ", 2200},
};
constexpr int kHeaderHeight = 375;  // rows 0 and 1
constexpr int kScrollBarWidth = 280;
constexpr int kRowsWithoutScrollBar = 10;
constexpr const char* kAmountMask = "### ### ###";

QString cellText(double value, const char* mask) {
  return QString::fromStdString(tv::formatMask(value, mask));
}

}  // namespace

AmortTable::AmortTable(frmNeedsAnalysis& window, QPushButton* cmdAmort)
    : QObject(&window), window_(window), cmdAmort_(cmdAmort) {
  fraGrid_ = new QFrame(&window);
  fraGrid_->setObjectName("fraGrid");
  fraGrid_->setFrameShape(QFrame::NoFrame);
  fraGrid_->setAutoFillBackground(true);
  QPalette blue = fraGrid_->palette();
  blue.setColor(QPalette::Window, QColor(192, 192, 255));
  fraGrid_->setPalette(blue);
  ui::setTwipsGeometry(fraGrid_, kGridFrameLeft, kGridFrameTop, kGridFrameMaxWidth,
                       kGridFrameMaxHeight);

  grid_ = new ui::ScheduleGrid("grdNADeath", fraGrid_);
  grid_->setFont(QFont("MS Sans Serif", 12));
  grid_->setFixedRows(1);
  grid_->setFixedCols(1);
  grid_->move(ui::twipsToPixels(120), ui::twipsToPixels(180));

  cmdGridClose_ = new QPushButton("&OK", fraGrid_);
  cmdGridClose_->setObjectName("cmdGridClose");
  cmdGridClose_->setAutoDefault(false);
  const bool death = window_.twin().fields.kind == NAKind::Death;
  QFont closeFont("MS Sans Serif", death ? 12 : 8);
  closeFont.setBold(death);
  cmdGridClose_->setFont(closeFont);
  cmdGridClose_->resize(ui::twipsToPixels(death ? 1215 : 975),
                        ui::twipsToPixels(death ? 495 : 375));
  fraGrid_->hide();

  connect(cmdAmort_, &QPushButton::clicked, this, [this] { showTable(); });
  connect(cmdGridClose_, &QPushButton::clicked, this, [this] { closeTable(); });
}

void AmortTable::setControlsEnabled(bool enabled) {
  for (QPushButton* b : {window_.cmdOK(), window_.cmdCalculate(), window_.cmdPrint(), cmdAmort_})
    b->setEnabled(enabled);
}

void AmortTable::showTable() {
  window_.calculate();
  svc::WaitCursor wait;
  fraGrid_->raise();
  grid_->setRows(2);
  grid_->setCols(5);
  for (int c = 0; c < 5; ++c) grid_->setText(1, c, QString());
  grid_->setScrollBars(ui::ScheduleGrid::ScrollBars::None);
  setControlsEnabled(false);
  fraGrid_->show();
  window_.SSIndexTab1()->setEnabled(false);

  // The calculation's capital search left its last trial in the tables: project the client's
  // own capital again.
  auto& rec = record::currentRecord();
  const NATwin& fields = window_.twin().fields;
  try {
    naProjectRecord(rec, fields, window_.form_);
  } catch (const tv::AppError& e) {
    svc::services().msgBox("Error " + std::to_string(e.number()) + ": " + e.description(),
                           svc::style::Critical, "");
  }
  fraGrid_->raise();
  const int n = amortRowCount(static_cast<int>(rec.num("NAYearsCovered")), rec.num(fields.period));
  rec.set("AmortRowCount", tv::Variant(static_cast<int16_t>(n)));

  grid_->setRows(n + 1);
  const int columnsWidth = grid_->setColumns(kColumns);
  grid_->setRowHeight(0, kHeaderHeight);
  grid_->setRowHeight(1, kHeaderHeight);

  const bool scrolls = n > kRowsWithoutScrollBar;
  grid_->setScrollBars(scrolls ? ui::ScheduleGrid::ScrollBars::Vertical
                               : ui::ScheduleGrid::ScrollBars::None);

  const int gridWidth = columnsWidth + (scrolls ? kScrollBarWidth : 0);
  const int frameWidth = gridWidth + 220;
  int gridHeight = 3880, frameHeight = 4695, closeTop = 4130;
  if (n < kRowsWithoutScrollBar) {
    gridHeight = 445;
    for (int r = 1; r <= n; ++r) gridHeight += grid_->rowHeight(r);
    frameHeight = gridHeight + 900;
    closeTop = frameHeight - 580;
  }
  grid_->setTwipsSize(gridWidth, gridHeight);
  ui::setTwipsGeometry(fraGrid_, kGridFrameLeft, kGridFrameTop, frameWidth, frameHeight);
  cmdGridClose_->move(ui::twipsToPixels(frameWidth / 2 - 488), ui::twipsToPixels(closeTop));

  for (int r = 1; r <= n; ++r) {
    grid_->setText(r, 0, cellText(r, "##"));
    grid_->setText(r, 1, cellText(rec.get("NAAmortCapital", r).toDouble(), kAmountMask));
    grid_->setText(r, 2, cellText(rec.get("NAAmortInterest", r).toDouble(), kAmountMask));
    grid_->setText(r, 3, cellText(window_.form_.IncomeAvailable.at(r), kAmountMask));
    grid_->setText(r, 4, cellText(rec.get("NAAmortRequired", r).toDouble(), kAmountMask));
  }
}

void AmortTable::closeTable() {
  setControlsEnabled(true);
  window_.SSIndexTab1()->raise();
  window_.SSIndexTab1()->setEnabled(true);
  // A print frame opened beside the table stays in front of the tabs.
  if (window_.fraPrint()->isVisible()) window_.fraPrint()->raise();
  fraGrid_->hide();
  window_.cmdOK()->setFocus(Qt::OtherFocusReason);
}

}  // namespace analyses
