/*
 * A Qt window that edits an amount, a period in months and a nominal rate held in the current
 * record, stores the chosen compounding count as INTCOMP, and shows the effective yearly rate and
 * the interest earned. Edits to the rate, option clicks and spin steps end in NomEffCalc.
 * NomEffCalc guards against zero inputs, then runs NomEffRates, which calls nomEffRates and writes
 * the period used and IntEarned back to the record. compoundingCheck and optionChosen keep
 * quarterly or half-yearly periods whole by resetting them to 12. printRoutine recalculates before
 * writing its report row.
 */
#include "calculators/nomeffec/frmNomEffec.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "calculators/common/PrintTables.h"
#include "calculators/nomeffec/NomEff.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Labels.h"
#include "platform/ui/SpinButton.h"

namespace calc {

namespace {

// Index i of both tables is option button i. kPerYear[i] is the count stored in INTCOMP when
// button i is chosen, and fillBoxes finds the button to check by searching this table.
constexpr int kPerYear[5] = {12, 365, 24, 4, 2};
const char* const kOptionText[5] = {" Monthly", " Daily", " Bi-Monthly", " 3-Monthly",
                                    "Semi-Annually"};

WindowStyle nomEffStyle() {
  WindowStyle s;
  s.name = "frmNomEffec";
  s.caption = "Nominal/Effective";
  s.changedFlag = "NomEffecChanged";
  s.fillOn = FillOn::Activation;
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnPrint;
  s.printFrameTopTwips = 480;
  return s;
}

using ui::label;

// The stored compounding count, rounded to an int. A value not in kPerYear leaves no option
// checked and gives an empty report wording.
int intcomp() {
  return static_cast<int>(std::lround(record::currentRecord().num("INTCOMP")));
}

}  // namespace

frmNomEffec::frmNomEffec(QWidget* parent) : CalcWindow(nomEffStyle(), parent) {
  using Kind = ui::NumberBox::Kind;
  numAmount_ = numberBox("numAmount", Kind::Decimal, 2);
  numPeriod_ = numberBox("numPeriod", Kind::Whole, 0);
  // The 0 to 600 range matches the message rangeMessage shows further down.
  numPeriod_->setRange(0, 600);
  numPeriod_->setDigits(3);
  numNomRate_ = numberBox("numNomRate", Kind::Decimal, 2);
  numNomRate_->setRange(0, 50);
  numNomRate_->setDigits(2);
  numAns2_ = numberBox("numAns2", Kind::Decimal, 2);
  numAns3_ = numberBox("numAns3", Kind::Decimal, 2);
  // The two answers are outputs only: they are read-only and cannot take the focus.
  for (auto* answer : {numAns2_, numAns3_}) {
    answer->setReadOnly(true);
    answer->setFocusPolicy(Qt::NoFocus);
  }

  auto* form = new QGridLayout;
  form->addWidget(label("lblAmount", "Amount invested", this), 0, 0);
  form->addWidget(numAmount_, 0, 1);
  form->addWidget(label("lblPeriod", "Period in months", this), 1, 0);
  form->addWidget(numPeriod_, 1, 1);
  form->addWidget(label("lblMonths", "month/s.", this), 1, 2);
  form->addWidget(label("lblNomRate", "Nominal rate ", this), 2, 0);
  form->addWidget(numNomRate_, 2, 1);
  form->addWidget(label("lblPercent", "%", this), 2, 2);
  form->addWidget(label("lblAns2", "Effective rate for period", this), 3, 0);
  form->addWidget(numAns2_, 3, 1);
  form->addWidget(label("lblPa", "% pa", this), 3, 2);
  form->addWidget(label("lblAns3", "Interest earned", this), 4, 0);
  form->addWidget(numAns3_, 4, 1);

  fraInterest_ = new QGroupBox("Interest compounded", this);
  fraInterest_->setObjectName("fraInterest");
  auto* options = new QVBoxLayout(fraInterest_);
  for (int i = 0; i < 5; ++i) {
    Option1_[i] = new QRadioButton(kOptionText[i], fraInterest_);
    Option1_[i]->setObjectName(ui::indexed("Option1", i));
    options->addWidget(Option1_[i]);
    // i is captured by value, so each button passes its own index.
    connect(Option1_[i], &QRadioButton::clicked, this, [this, i] { optionChosen(i); });
  }
  // Twice a month cannot be chosen; a stored 24 is still calculated and printed.
  Option1_[2]->hide();
  Option1_[2]->setEnabled(false);

  spRate_ = new ui::SpinButton("spRate", this);
  auto* spins = new QHBoxLayout;
  spins->addWidget(spRate_);
  spins->addWidget(label("lblSpRate", "Interest rate", this));
  spins->addStretch();

  auto* top = new QHBoxLayout;
  top->addLayout(form);
  top->addWidget(fraInterest_);
  auto* page = new QVBoxLayout(this);
  page->addLayout(top);
  page->addLayout(spins);
  page->addLayout(buttonRow());

  bind(numAmount_, "DataAmount");
  bind(numPeriod_, "PERIODNomEff");
  bind(numNomRate_, "NOMRATE");
  normaliseOnLeave(numAmount_);
  normaliseOnLeave(numNomRate_);
  // Leaving the period box re-applies the period rule with the stored compounding, so a typed 8
  // months under half-yearly becomes 12.
  connect(numPeriod_, &ui::EditBox::lostFocus, this, [this] { compoundingCheck(); });
  rangeMessage(numPeriod_, "The Maximum Period is 50 years (600 months)", "Incorrect Period!");
  rangeMessage(numNomRate_, "The maximum Nominal Rate allowed is 50%", "Incorrect Nominal Rate!");

  // The step is GRINC as it is when the button is pressed. The button stands on a row of its own.
  spRate_->pairWith(numNomRate_);
  connect(spRate_, &ui::SpinButton::up, this, [this] { rateStep(true); });
  connect(spRate_, &ui::SpinButton::down, this, [this] { rateStep(false); });

  // The window keeps the size its layouts ask for.
  setFixedSize(sizeHint());
}

// Steps the nominal rate by the current GRINC through ui::spinStep. The new rate is stored and
// recalculated only when spinStep reports that it acted. The focus moves to OK after every press,
// whether or not it acted.
void frmNomEffec::rateStep(bool up) {
  const double grinc = record::currentRecord().num("GRINC");
  ui::SpinRule rule;
  rule.step = grinc;
  rule.top = 50;
  rule.wrapUpTo = grinc;
  rule.zeroWrapsDown = true;
  rule.idleAtZero = true;  // below 0 a down step is used as it is: no bottom
  const ui::SpinResult r = ui::spinStep(numNomRate_->value(), up, rule);
  if (r.beep) svc::services().beep();
  if (r.acted) {
    setBox(numNomRate_, r.value);
    NomEffCalc();
  }
  cmdOK()->setFocus(Qt::OtherFocusReason);
}

// Uses the stored INTCOMP. Monthly and daily counts return the months unchanged, so only quarterly
// or half-yearly can reset the period.
void frmNomEffec::compoundingCheck() {
  auto& rec = record::currentRecord();
  const double n = rec.num("PERIODNomEff");
  if (compoundingPeriod(n, intcomp()) != n) setBox(numPeriod_, 12);
}

// INTCOMP is stored before the period check, so compoundingPeriod tests the new count. The changed
// flag is set even when nothing is recalculated.
void frmNomEffec::optionChosen(int index) {
  auto& rec = record::currentRecord();
  // Recorded also while the rate is 0, so the option shown is the compounding used next.
  rec.set("INTCOMP", tv::Variant(static_cast<int16_t>(kPerYear[index])));
  const double n = rec.num("PERIODNomEff");
  if (compoundingPeriod(n, kPerYear[index]) != n) setBox(numPeriod_, 12);
  setChangedFlag(1);
  // With a zero rate the answers are left as they are and the focus does not move.
  if (rec.num("NOMRATE") == 0) return;
  NomEffCalc();
  cmdOK()->setFocus(Qt::OtherFocusReason);
}

// Writes the period actually used back to PERIODNomEff, so a reset to 12 stays in the record.
// interest_ and effRate_ hold results that the record does not keep.
void frmNomEffec::NomEffRates() {
  auto& rec = record::currentRecord();
  const NomEffResult r =
      nomEffRates(rec.num("DataAmount"), rec.num("PERIODNomEff"), rec.num("NOMRATE"), intcomp());
  rec.set("PERIODNomEff", r.period);
  interest_ = r.interest;
  effRate_ = r.effectiveRate;
  rec.set("IntEarned", r.intEarned);
}

void frmNomEffec::NomEffCalc() {
  auto& rec = record::currentRecord();
  // nomEffRates divides by the period and the amount, so any zero input takes this branch instead.
  if (rec.num("DataAmount") == 0 || rec.num("PERIODNomEff") == 0 || rec.num("NOMRATE") == 0) {
    // The answers belong to inputs no longer shown: clear them, so Print has nothing to print.
    interest_ = 0;
    effRate_ = 0;
    rec.set("IntEarned", 0.0);
    numAns2_->setValue(0);
    numAns3_->setValue(0);
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return;
  }
  WaitCursor wait;
  // The old answers are cleared first, so none from the previous inputs remain in IntEarned.
  interest_ = 0;
  effRate_ = 0;
  rec.set("IntEarned", 0.0);
  NomEffRates();
  // numAns2 shows the yearly effective rate; numAns3 shows the interest earned, read back from the
  // record.
  numAns2_->setValue(effRate_);
  numAns3_->setValue(rec.num("IntEarned"));
}

// Checking the matching option runs optionChosen, which may reset the period, marks the window
// changed and recalculates when the rate is nonzero.
void frmNomEffec::fillBoxes() {
  auto& rec = record::currentRecord();
  const int m = intcomp();
  for (int i = 0; i < 5; ++i) {
    if (kPerYear[i] != m) continue;
    if (!Option1_[i]->isChecked()) {
      Option1_[i]->setChecked(true);
      optionChosen(i);
    }
    // Quarterly and half-yearly also need at least 12 months here: 6 months half-yearly passes
    // compoundingPeriod but still becomes 12.
    if ((m == 4 || m == 2) && rec.num("PERIODNomEff") < 12) setBox(numPeriod_, 12);
  }
  // The boxes are filled from the record last, after any period reset above.
  setBox(numAmount_, rec.num("DataAmount"));
  setBox(numPeriod_, rec.num("PERIODNomEff"));
  setBox(numNomRate_, rec.num("NOMRATE"));
}

void frmNomEffec::afterFill() {
  // Not under the print frame, which keeps the keyboard while it shows.
  if (!ui::coveredByFrame(numAmount_)) numAmount_->setFocus(Qt::OtherFocusReason);
}

// Returns false and prints nothing when the answer is not positive. A NaN IntEarned also fails the
// > 0 test.
bool frmNomEffec::printRoutine() {
  // The report's answer belongs to the inputs shown.
  NomEffCalc();
  auto& rec = record::currentRecord();
  if (!(rec.num("IntEarned") > 0 && rec.num("PERIODNomEff") > 0)) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return false;
  }
  FieldValues row = {{"Amount", rec.get("DataAmount")},
                     {"Period", rec.get("PERIODNomEff")},
                     {"NomRate", rec.get("NOMRATE")},
                     {"EffRate", tv::Variant(effRate_)},
                     {"IntEarned", rec.get("IntEarned")}};
  // The wording is added only for a compounding count that compoundingText knows.
  const std::string text = compoundingText(intcomp());
  if (!text.empty()) row.push_back({"ActualIntText3", tv::Variant(text)});
  PrintDatabase print;
  print.editRow("NomEffect", row);
  print.close();
  // The template is chosen only after the print table has been written and closed.
  chooseTemplate("NomEffec.rpt", std::string("Nominal/Effective"));
  return true;
}

// Makes the window with no parent.
ui::ChildWindow* newNomEffecWindow() {
  return new frmNomEffec;
}

}  // namespace calc
