/*
 * Builds the Inflation window and runs its calculation. The constructor lays out three input boxes
 * bound to PresCostInflation, PeriodInflation and IntRateInflation, two read-only answer boxes, a
 * notice that can take the first answer's place, and two spin buttons that step the period and
 * rate boxes. LTLINFL reads the inputs from the record, not from the boxes, calls inflation(), and
 * writes both answers to the record and to the answer boxes. It shows the notice instead of an
 * oversized future cost. printRoutine copies the inputs and the stored answers from the record
 * into one print row and picks the report template.
 */
#include "calculators/inflation/frmInflation.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "calculators/common/PrintTables.h"
#include "calculators/inflation/Inflation.h"
#include "platform/ui/Labels.h"
#include "platform/ui/SpinButton.h"

namespace calc {

namespace {

// Passed by printRoutine as the title of the report's preview.
constexpr const char* kPreviewTitle =
    "Inflation - To export printout click on the suitcase button or goto Torvane Help";

// The answer boxes show up to 15 whole digits: anything that rounds to more needs the notice.
constexpr double kLargestShown = 999999999999999.5;

// The form fills from the record when it becomes active, and 720 twips puts the print frame's top
// half an inch down.
WindowStyle inflationStyle() {
  WindowStyle s;
  s.name = "frmInflation";
  s.caption = "Inflation";
  s.changedFlag = "InflationChanged";
  s.fillOn = FillOn::Activation;
  // Filling marks nothing, yet an edit made before another window was active stays unsaved.
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnPrint;
  s.printFrameTopTwips = 720;
  return s;
}

using ui::label;

}  // namespace

// Only the three inputs are bound to record fields; the answer boxes are written solely by
// LTLINFL.
frmInflation::frmInflation(QWidget* parent) : CalcWindow(inflationStyle(), parent) {
  using Kind = ui::NumberBox::Kind;

  numPresCost_ = numberBox("numPresCost", Kind::Decimal, 0);
  numPresCost_->setRange(0, 9999999999.0);
  numPresCost_->setDigits(10);
  numPeriod_ = numberBox("numPeriod", Kind::Whole, 0);
  numPeriod_->setRange(0, 40);
  numPeriod_->setDigits(2);
  numInflaRate_ = numberBox("numInflaRate", Kind::Decimal, 3);
  numInflaRate_->setRange(-5, 40);
  numInflaRate_->setDigits(2);
  numAns1_ = numberBox("numAns1", Kind::Decimal, 0);
  numAns2_ = numberBox("numAns2", Kind::Decimal, 0);
  // Read-only and unfocusable, so tabbing skips the answers and no typing can change them.
  for (auto* answer : {numAns1_, numAns2_}) {
    answer->setReadOnly(true);
    answer->setFocusPolicy(Qt::NoFocus);
  }
  // Hidden until LTLINFL finds a future cost too large for the box.
  lblTooLarge_ = label("lblTooLarge", "Amount too large to display", this);
  lblTooLarge_->hide();

  auto* form = new QGridLayout;
  form->addWidget(label("lblPresCost", "Present cost", this), 0, 0);
  form->addWidget(numPresCost_, 0, 1);
  form->addWidget(label("lblPeriod", "Period", this), 1, 0);
  form->addWidget(numPeriod_, 1, 1);
  form->addWidget(label("lblYears", "year/s.", this), 1, 2);
  form->addWidget(label("lblInflaRate", "Inflation rate", this), 2, 0);
  form->addWidget(numInflaRate_, 2, 1);
  form->addWidget(label("lblPercent", "% p.a.", this), 2, 2);
  form->addWidget(label("lblAns1", "Future value/cost", this), 3, 0);
  form->addWidget(numAns1_, 3, 1);
  // The notice is wider than the box it stands in for.
  form->addWidget(lblTooLarge_, 3, 1, 1, 2);
  form->addWidget(label("lblAns2", "Buying power", this), 4, 0);
  form->addWidget(numAns2_, 4, 1);

  spPeriod_ = new ui::SpinButton("spPeriod", this);
  spInflation_ = new ui::SpinButton("spInflation", this);
  auto* spins = new QHBoxLayout;
  spins->addWidget(spPeriod_);
  spins->addWidget(label("lblSpPeriod", "Period", this));
  spins->addSpacing(24);
  spins->addWidget(spInflation_);
  spins->addWidget(label("lblSpInflation", "Inflation rate", this));
  spins->addStretch();

  auto* page = new QVBoxLayout(this);
  page->addLayout(form);
  page->addLayout(buttonRow());
  page->addLayout(spins);

  bind(numPresCost_, "PresCostInflation");
  bind(numPeriod_, "PeriodInflation");
  bind(numInflaRate_, "IntRateInflation");
  normaliseOnLeave(numInflaRate_);
  rangeMessage(numInflaRate_, "The range of the Inflation Rate is between -5% and 40%",
               "Incorrect Inflation Rate!");
  rangeMessage(numPeriod_, "The maximum period allowed 40 years", "Incorrect Period!");

  // Rate: cycles within -5 to 30 in steps of 0.25; reaching 0 going up beeps.
  ui::SpinRule rate;
  rate.step = 0.25;
  rate.top = 30;
  rate.wrapUpTo = 0.25;
  rate.zeroWrapsDown = false;
  rate.bottom = -5;
  spin(spInflation_, numInflaRate_, rate);
  // Period: 1 to 40 years; down from 1 beeps and gives 40; a box holding 0 is left alone.
  ui::SpinRule period;
  period.step = 1;
  period.top = 40;
  period.wrapUpTo = 1;
  period.idleAtZero = true;
  spin(spPeriod_, numPeriod_, period);

  // Comes after every widget and layout is added, since the fixed size is taken from the finished
  // layout's hint.
  setFixedSize(sizeHint());
}

void frmInflation::LTLINFL() {
  WaitCursor wait;
  auto& rec = record::currentRecord();
  // The box and the notice are reset first, so a smaller result after an oversized one shows in
  // the box again.
  lblTooLarge_->hide();
  numAns1_->show();
  // The cast truncates the period to whole years, so 12.9 becomes 12.
  const InflationResult r =
      inflation(rec.num("PresCostInflation"), static_cast<int>(rec.num("PeriodInflation")),
                rec.num("IntRateInflation"));
  // Stored in the record before display, so the report, which reads only the record, carries these
  // answers.
  rec.set("InflationFutureCost", r.futureCost);
  rec.set("InflationBuyingPower", r.buyingPower);
  numAns1_->setValue(r.futureCost);
  numAns2_->setValue(r.buyingPower);
  // Near the upper limits of all three inputs the future cost outgrows the box; the box still
  // holds it, the notice stands in its place.
  if (r.futureCost >= kLargestShown) {
    numAns1_->hide();
    lblTooLarge_->show();
  }
}

bool frmInflation::printRoutine() {
  const auto& rec = record::currentRecord();
  PrintDatabase print;
  print.editRow("Inflation", {{"PresCost", rec.get("PresCostInflation")},
                              {"Period", rec.get("PeriodInflation")},
                              {"InflaRate", rec.get("IntRateInflation")},
                              {"Ans1", rec.get("InflationFutureCost")},
                              {"ANS2", rec.get("InflationBuyingPower")}});
  print.close();
  // chooseTemplate picks the report file and titles its preview; this routine returns true in
  // every case.
  chooseTemplate("Inflatin.rpt", std::string(kPreviewTitle));
  return true;
}

// Creates the window without a parent; the caller takes it.
ui::ChildWindow* newInflationWindow() {
  return new frmInflation;
}

}  // namespace calc
