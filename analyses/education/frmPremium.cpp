/*
 * Builds the unit-trust premium window and moves its figures through the client record. The four
 * input boxes are bound to Prem fields without a changed flag, and the answer box is read-only.
 * Loading fetches the unit-trust rates and zeroes growth and escalation. Each activation copies
 * the caller's capital and years into both boxes and record, chosen by PremCallerMode. Calculate
 * reads its inputs back from the record, so the bindings must have stored them, then shows the
 * premium found or leaves the answer empty.
 */
#include "analyses/education/frmPremium.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/education/EducationRecord.h"
#include "core/value/AppError.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Twips.h"

namespace analyses {

namespace {

using Kind = ui::NumberBox::Kind;

calc::WindowStyle premiumStyle() {
  calc::WindowStyle s;
  s.name = "frmPremium";
  s.caption = "Premium Calculation (Using Unit Trust)";
  // The boxes set no changed flag (bound without one) and the window never fills from the
  // record: this flag is never written.
  s.changedFlag = "SpareChanged";
  s.fillOn = calc::FillOn::Activation;
  s.titleButtons = ui::TitleButton::Close;
  return s;
}

using ui::label;

}  // namespace

frmPremium::frmPremium(QWidget* parent) : calc::CalcWindow(premiumStyle(), parent) {
  // The adviser starts at the growth rate (the caller proposes the other two): it comes first.
  numPremGR_ = numberBox("numPremGR", Kind::Decimal, 3);
  numPremGR_->setDigits(2);
  numPremPEsc_ = numberBox("numPremPEsc", Kind::Decimal, 3);
  numPremPEsc_->setDigits(2);
  numPremEmv_ = numberBox("numPremEmv", Kind::Whole, 0);
  // Twelve digits for the maturity value. It and the answer box both take the 2055-twip width.
  numPremEmv_->setDigits(12);
  numPremEmv_->setFixedWidth(ui::twipsToPixels(2055));
  numPremPeriod_ = numberBox("numPremPeriod", Kind::Whole, 0);
  // The 0 to 50 limit pairs with the rangeMessage set below, which names the 50-year maximum.
  numPremPeriod_->setRange(0, 50);
  numPremPeriod_->setDigits(2);
  numPremAns_ = numberBox("numPremAns", Kind::Whole, 0);
  // Only calculate writes the answer, so the adviser can neither type nor tab into it.
  numPremAns_->setReadOnly(true);
  numPremAns_->setFocusPolicy(Qt::NoFocus);
  numPremAns_->setFixedWidth(ui::twipsToPixels(2055));
  for (auto* box : {numPremPeriod_, numPremGR_, numPremPEsc_})
    box->setFixedWidth(ui::twipsToPixels(975));
  for (auto* box : {numPremEmv_, numPremPeriod_, numPremGR_, numPremPEsc_, numPremAns_})
    box->setAlignment(Qt::AlignRight);

  Label1_1_ = label(ui::indexed("Label1", 1), "Investment period", this);
  auto* form = new QGridLayout;
  form->addWidget(label(ui::indexed("Label1", 0), "Maturity value required", this), 0, 0);
  form->addWidget(numPremEmv_, 0, 2);
  form->addWidget(Label1_1_, 1, 0);
  form->addWidget(numPremPeriod_, 1, 2);
  form->addWidget(label("lblYears", "year/s.", this), 1, 3);
  form->addWidget(label(ui::indexed("Label1", 2), "Growth rate", this), 2, 0);
  form->addWidget(numPremGR_, 2, 2);
  form->addWidget(label("lblGRPercent", "% p.a.", this), 2, 3);
  form->addWidget(label(ui::indexed("Label1", 3), "Investment escalation", this), 3, 0);
  form->addWidget(numPremPEsc_, 3, 2);
  form->addWidget(label("lblPEscPercent", "% p.a.", this), 3, 3);
  form->addWidget(label(ui::indexed("Label1", 4), "Approximate monthly investment", this), 4, 0);
  form->addWidget(label("lblPlusMinus", QString::fromUtf8("\u00b1"), this), 4, 1);
  form->addWidget(numPremAns_, 4, 2);
  // Wide enough for the longer caption the retirement analysis may give the period.
  form->setColumnMinimumWidth(
      0, Label1_1_->fontMetrics().horizontalAdvance("Investment period (reduced to 50 years)") + 8);

  // printRoutine returns false for this window, so the print button is hidden and only OK and
  // Calculate show.
  cmdPrint()->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK());
  buttons->addWidget(cmdCalculate());
  buttons->addStretch();
  auto* page = new QVBoxLayout(this);
  page->addLayout(form);
  page->addLayout(buttons);

  // These bindings are how the boxes reach the record: calculate reads its inputs through
  // readPremiumInputs(rec), not from the boxes.
  bind(numPremEmv_, "PremEMVRequired", false);
  bind(numPremPeriod_, "PremTermLength", false);
  bind(numPremGR_, "PremGrowthRate", false);
  bind(numPremPEsc_, "PremEscalation", false);
  rangeMessage(numPremPeriod_, "The Maximum Period is 50 years", "Incorrect Period!");
  normaliseOnLeave(numPremGR_);
  normaliseOnLeave(numPremPEsc_);
  setFixedSize(sizeHint());
}

void frmPremium::load() {
  calc::CalcWindow::load();
  auto& rec = record::currentRecord();
  try {
    // A failure to load the rates is shown to the adviser and not passed on, so load carries on.
    loadUTRates(rec);
  } catch (const tv::AppError& e) {
    svc::showError(e);
  }
  // These resets run after the rate load, whether it threw or not, so growth rate and escalation
  // start at 0 on every load.
  rec.set("PremEscalation", 0.0);
  rec.set("PremGrowthRate", 0.0);
}

void frmPremium::activate() {
  auto& rec = record::currentRecord();
  // Mode 1 proposes NANetCapital over YearsToEdu, and mode 2 proposes NAPremiumCapital over
  // YearsToRet. Any other mode leaves boxes and fields as they were.
  const int mode = static_cast<int>(rec.num("PremCallerMode"));
  if (mode == 1 || mode == 2) {
    const double value = rec.num(mode == 1 ? "NANetCapital" : "NAPremiumCapital");
    const double years = rec.num(mode == 1 ? "YearsToEdu" : "YearsToRet");
    // Box and record are set together, so calculate, which reads the record, sees the proposed
    // figures even if nothing is edited.
    setBox(numPremEmv_, value);
    setBox(numPremPeriod_, years);
    rec.set("PremEMVRequired", value);
    // The record rounds to the whole number, halves to the even neighbour.
    rec.set("PremTermLength", years);
    // The caption compares the full span of ages, not YearsToRet: retirement age 70 at current age
    // 15 gives 55, above 50, so the caption says the period is reduced.
    if (mode == 2)
      Label1_1_->setText(rec.num("AgeRetiment") - rec.num("CurrAge") > 50
                             ? "Investment period (reduced to 50 years)"
                             : "Investment period ");
  }
  numPremGR_->setFocus(Qt::OtherFocusReason);
}

void frmPremium::calculate() {
  auto& rec = record::currentRecord();
  // Incomplete inputs return before the answer is cleared, so the last premium found stays shown.
  if (!premiumInputsGiven(readPremiumInputs(rec))) return;
  svc::WaitCursor wait;
  // Every trial empties the answer; a search that finds nothing leaves it empty.
  numPremAns_->clear();
  if (const auto premium = premiumCalculateRecord(rec)) numPremAns_->setValue(*premium);
}

// The window is created without a parent, and the caller takes it.
ui::ChildWindow* makePremiumWindow() {
  return new frmPremium;
}

}  // namespace analyses
