/*
 * Runs the Daily Balance window, which works out simple interest on a capital between a start date
 * and an end date. The capital, both dates and the rate are bound to the record fields CapAmount,
 * StartDateDB, EndDateDB and IntRate, so every edit reaches the record before DayBalCalc reads it.
 * DayBalCalc takes its inputs from the record, not from the boxes, and writes the interest and the
 * day count into two read-only answer boxes. Each date box narrows its own range from the other
 * date as it takes the focus. The spin buttons step the end date and the rate, and the print
 * routine writes one DailyBal row for DayBal.rpt.
 */
#include "calculators/daybal/frmDayBal.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "calculators/common/PrintTables.h"
#include "calculators/daybal/DayBal.h"
#include "core/value/Dates.h"
#include "platform/ui/Labels.h"
#include "platform/ui/SpinButton.h"

namespace calc {

namespace {

// Dates on or before 2 January 1800 are the record's mark for no date.
constexpr int kNoDateField = -36521;
// The most days typed between the two dates: 30 years.
constexpr int kMostDays = 10960;

// The boxes are filled on every activation, and cmdPrint runs the print routine before it shows
// fraPrint at 810 twips.
WindowStyle dayBalStyle() {
  WindowStyle s;
  s.name = "frmDayBal";
  s.caption = "Daily Balance";
  s.changedFlag = "DayBalChanged";
  s.fillOn = FillOn::Activation;
  // Coming back to the window keeps an edit made before leaving it unsaved.
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnPrint;
  s.printFrameTopTwips = 810;
  return s;
}

using ui::label;

// A date counts only when the box is not empty and the date lies after kNoDateField, so -36521 is
// no date while -36520 is one.
bool holdsDate(const ui::DateBox* box) {
  return !box->isEmpty() && box->value() > kNoDateField;
}

}  // namespace

// The signal is emitted before the base handles the focus, so the range set in its slot is in
// place as the box gains the focus.
void RangedDateBox::focusInEvent(QFocusEvent* event) {
  emit focusGained();
  ui::DateBox::focusInEvent(event);
}

frmDayBal::frmDayBal(QWidget* parent) : CalcWindow(dayBalStyle(), parent) {
  using Kind = ui::NumberBox::Kind;
  // The capital takes two decimals and at most nine whole digits.
  numCapAmount_ = numberBox("numCapAmount", Kind::Decimal, 2);
  numCapAmount_->setDigits(9);
  dtStartDate_ = new RangedDateBox("dtStartDate", this);
  dtEndDate_ = new RangedDateBox("dtEndDate", this);
  for (RangedDateBox* box : {dtStartDate_, dtEndDate_})
    box->setWrongDateMessage("The date entered is invalid please enter a valid date.",
                             "INVALID DATE", svc::style::Critical);
  numIntRate_ = numberBox("numIntRate", Kind::Decimal, 3);
  // The rate runs from 0 to 40, with at most two whole digits and three decimals.
  numIntRate_->setRange(0, 40);
  numIntRate_->setDigits(2);
  numAnsDB1_ = numberBox("numAnsDB1", Kind::Decimal, 2);
  numAnsDB2_ = numberBox("numAnsDB2", Kind::Whole, 0);
  // The answer boxes are not bound, so writing them never touches the record or the changed flag.
  for (auto* answer : {numAnsDB1_, numAnsDB2_}) {
    answer->setReadOnly(true);
    answer->setFocusPolicy(Qt::NoFocus);
    answer->setValue(0);
  }
  spDate_ = new ui::SpinButton("spDate", this);
  spRate_ = new ui::SpinButton("spRate", this);

  auto* form = new QGridLayout;
  form->addWidget(label("lblCapAmount", "Capital amount", this), 0, 0);
  form->addWidget(numCapAmount_, 0, 1);
  form->addWidget(label("lblStartDate", "Start date", this), 1, 0);
  form->addWidget(dtStartDate_, 1, 1);
  form->addWidget(label("lblEndDate", "End date", this), 2, 0);
  form->addWidget(dtEndDate_, 2, 1);
  form->addWidget(spDate_, 2, 3);
  form->addWidget(label("lblSpDate", "Date", this), 2, 4);
  form->addWidget(label("lblIntRate", "Interest rate", this), 3, 0);
  form->addWidget(numIntRate_, 3, 1);
  form->addWidget(label("lblPercent", "% p.a.", this), 3, 2);
  form->addWidget(spRate_, 3, 3);
  form->addWidget(label("lblSpRate", "Interest rate", this), 3, 4);
  form->addWidget(label("lblAnsDB1", "Interest accrued", this), 4, 0);
  form->addWidget(numAnsDB1_, 4, 1);
  form->addWidget(label("lblAnsDB2", "Number of days", this), 5, 0);
  form->addWidget(numAnsDB2_, 5, 1);

  auto* page = new QVBoxLayout(this);
  page->addLayout(form);
  page->addLayout(buttonRow());

  // Each bound box stores its changes in the record and sets DayBalChanged; frmDayBal overrides
  // fillBoxes, so the binding order here does not set the filling order.
  bind(numCapAmount_, "CapAmount");
  bind(dtStartDate_, "StartDateDB");
  bind(dtEndDate_, "EndDateDB");
  bind(numIntRate_, "IntRate");
  normaliseOnLeave(numCapAmount_);
  normaliseOnLeave(numIntRate_);
  rangeMessage(numIntRate_, "The maximum Interest Rate allowed is 40%", "Incorrect Interest Rate!");

  // Each date box's range follows the other date, set afresh as it takes the focus, and only
  // from a date that is there (after 30/12/1899): a date emptied or taken back leaves no range
  // behind it.
  const auto follow = [](RangedDateBox* box, const ui::DateBox* other, int fromOther, int toOther) {
    // With a start of 40000 the end box takes 40000 to 50960; with an end of 40000 the start box
    // takes 29040 to 39999, so a typed start stays before the end.
    const bool dated = other->value() > 0;
    box->setMinDate(dated ? other->value() + fromOther : tv::kEmptyDateBox);
    box->setMaxDate(dated ? other->value() + toOther : tv::kEmptyDateBox);
  };
  connect(dtStartDate_, &RangedDateBox::focusGained, this,
          [this, follow] { follow(dtStartDate_, dtEndDate_, -kMostDays, -1); });
  connect(dtEndDate_, &RangedDateBox::focusGained, this,
          [this, follow] { follow(dtEndDate_, dtStartDate_, 0, kMostDays); });
  // Each message names the other box's date as it is shown.
  connect(dtEndDate_, &ui::DateBox::outOfLimits, this, [this] {
    dateMessage("The date entered is more than 30 years(360 months) after " +
                    dtStartDate_->text().toStdString() + ".",
                dtEndDate_);
  });
  connect(dtStartDate_, &ui::DateBox::outOfLimits, this, [this] {
    dateMessage("The date entered is more than 30 years(360 months) before " +
                    dtEndDate_->text().toStdString() + ".",
                dtStartDate_);
  });

  connect(spDate_, &ui::SpinButton::up, this, [this] { dateStep(true); });
  connect(spDate_, &ui::SpinButton::down, this, [this] { dateStep(false); });
  connect(spRate_, &ui::SpinButton::up, this, [this] { rateStep(true); });
  connect(spRate_, &ui::SpinButton::down, this, [this] { rateStep(false); });

  setFixedSize(sizeHint());
}

// The text and title pass through the record's MsgText and MsgTitle before the message shows, and
// the box then takes the focus back.
void frmDayBal::dateMessage(const std::string& text, RangedDateBox* box) {
  auto& rec = record::currentRecord();
  rec.set("MsgText", text);
  rec.set("MsgTitle", std::string("DATE OUT OF RANGE"));
  svc::services().msgBox(rec.text("MsgText"), svc::style::Critical, rec.get("MsgTitle").toText());
  box->setFocus(Qt::OtherFocusReason);
}

bool frmDayBal::bothDates() const {
  return holdsDate(dtStartDate_) && holdsDate(dtEndDate_);
}

// Does nothing while either date is missing, so the answer boxes and interest_ and days_ keep
// their last values. With a capital of 10000 at 5% over 73 days the interest is 10000 × 5 / 100 ×
// 73 / 365 = 100.
void frmDayBal::DayBalCalc() {
  if (!bothDates()) return;
  WaitCursor wait;
  const auto& rec = record::currentRecord();
  days_ = static_cast<int>(rec.num("EndDateDB") - rec.num("StartDateDB"));
  interest_ = dayBalInterest(rec.num("CapAmount"), rec.num("IntRate"), days_);
  numAnsDB1_->setValue(interest_);
  numAnsDB2_->setValue(days_);
}

// Stepping down never goes below the start date, so the day count stays at 0 or more; when the end
// equals the start it stays there. setBox stores the date even when it is unchanged.
void frmDayBal::dateStep(bool up) {
  if (!bothDates()) return;
  const auto& rec = record::currentRecord();
  int end = static_cast<int>(rec.num("EndDateDB"));
  const int start = static_cast<int>(rec.num("StartDateDB"));
  // Up has no limit: the button may pass the range a typed date keeps to.
  end = up ? end + 1 : std::max(end - 1, start);
  setBox(dtEndDate_, end);
  DayBalCalc();
}

void frmDayBal::rateStep(bool up) {
  // The step and the top of 40 come from this rule, with the step taken from the record's GRINC.
  // The box is written and the answer recalculated only when spinStep acts; the focus goes to
  // cmdOK either way.
  const double grinc = record::currentRecord().num("GRINC");
  ui::SpinRule rule;
  rule.step = grinc;
  rule.top = 40;
  rule.wrapUpTo = grinc;
  rule.zeroWrapsDown = true;
  rule.idleAtZero = true;
  const ui::SpinResult r = ui::spinStep(numIntRate_->value(), up, rule);
  if (r.beep) svc::services().beep();
  if (r.acted) {
    setBox(numIntRate_, r.value);
    DayBalCalc();
  }
  cmdOK()->setFocus(Qt::OtherFocusReason);
}

// The capital and the rate are always written, but a date is written only when the record holds
// one, so an empty date box stays empty.
void frmDayBal::fillBoxes() {
  const auto& rec = record::currentRecord();
  setBox(numCapAmount_, rec.num("CapAmount"));
  const int start = static_cast<int>(rec.num("StartDateDB"));
  const int end = static_cast<int>(rec.num("EndDateDB"));
  if (start > kNoDateField) setBox(dtStartDate_, start);
  if (end > kNoDateField) setBox(dtEndDate_, end);
  setBox(numIntRate_, rec.num("IntRate"));
}

// Nothing is printed unless both the interest and the day count are above 0; a rate of 0 or equal
// dates stop it here.
bool frmDayBal::printRoutine() {
  // The report's answer belongs to the inputs shown.
  DayBalCalc();
  if (!(interest_ > 0 && days_ > 0)) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const auto& rec = record::currentRecord();
  PrintDatabase print;
  // The inputs come straight from the record and the answers from the last calculation, the day
  // count as a 32-bit integer.
  print.editRow("DailyBal", {{"CapAmount", rec.get("CapAmount")},
                             {"StartDate", rec.get("StartDateDB")},
                             {"EndDate", rec.get("EndDateDB")},
                             {"IntRate", rec.get("IntRate")},
                             {"ANS1", tv::Variant(interest_)},
                             {"ANS2", tv::Variant(static_cast<int32_t>(days_))}});
  // The table is closed before the template is chosen, so the rows are landed before the report
  // runs.
  print.close();
  // No preview title of its own: the preview keeps the last report's.
  chooseTemplate("DayBal.rpt");
  return true;
}

// The window is created without a parent.
ui::ChildWindow* newDayBalWindow() {
  return new frmDayBal;
}

}  // namespace calc
