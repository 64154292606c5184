/*
 * Builds and runs the amortisation table. The constructor makes the hidden frame, its grid and its
 * close button, then wires both clicks. showTable runs the window's calculation and projects the
 * client's own capital again into the record and the window's form_, then fills the grid.
 * closeTable gives the buttons and tabs back. The two calls toggle the same controls, so they are
 * meant to alternate.
 */
#include "analyses/death/AmortGrid.h"

#include <QFont>
#include <QFrame>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>

#include "analyses/common/AmortSchedule.h"
#include "analyses/common/NAPrintRows.h"
#include "analyses/death/frmNeedsAnalysis.h"
#include "core/value/AppError.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"

namespace analyses {

AmortTable::AmortTable(frmNeedsAnalysis& window, QPushButton* cmdAmort)
    : QObject(&window), window_(window), cmdAmort_(cmdAmort) {
  fraGrid_ = scheduleFrame(&window, QColor(192, 192, 255));
  ui::setTwipsGeometry(fraGrid_, kGridFrameLeft, kGridFrameTop, kGridFrameMaxWidth,
                       kGridFrameMaxHeight);

  grid_ = new ui::ScheduleGrid("grdNADeath", fraGrid_);
  grid_->setFont(QFont("MS Sans Serif", 12));
  grid_->setFixedRows(1);
  grid_->setFixedCols(1);
  grid_->move(ui::twipsToPixels(120), ui::twipsToPixels(180));

  cmdGridClose_ = scheduleCloseButton(fraGrid_);
  // The close button follows the twin: bold 12-point at 1215 by 495 twips for death, plain 8-point
  // at 975 by 375 twips for disability.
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
  clearAmortSchedule(*grid_);
  setControlsEnabled(false);
  window_.SSIndexTab1()->setEnabled(false);

  // The calculation's capital search left its last trial in the tables: project the client's
  // own capital again.
  auto& rec = record::currentRecord();
  const NATwin& fields = window_.twin().fields;
  // A failed projection only shows its error; the grid is still filled from whatever the tables
  // then hold.
  try {
    naProjectRecord(rec, fields, window_.form_);
  } catch (const tv::AppError& e) {
    svc::showError(e);
  }
  fraGrid_->raise();
  // The row count comes from the years covered and the cover period and is kept in the record as a
  // 16-bit AmortRowCount.
  const int n = amortRowCount(static_cast<int>(rec.num("NAYearsCovered")), rec.num(fields.period));
  rec.set("AmortRowCount", tv::Variant(static_cast<int16_t>(n)));

  fillAmortSchedule({grid_, fraGrid_, cmdGridClose_, kGridFrameLeft, kGridFrameTop}, " Year ", n, 0,
                    rec, window_.form_.IncomeAvailable);
  // Shown once placed for its rows: it grows from there over any control it would cut.
  fraGrid_->show();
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
