/*
 * A window that compares a plain bond with the same bond when an extra amount is paid each month.
 * The constructor builds input boxes bound to BMBP2, OMBP3, BMBP4 and VOLUN, and read-only answer
 * boxes in two columns. BBCalc reads the record, runs bondBuster, writes Num4 and VOLUN back and
 * shows every answer. BRPAYMENT, BPAMOUNT and BPER apply single loan formulas to the working month
 * count months_ and to Num4, and BBCalc leaves months_ at the new term. The print routine
 * recalculates and then writes the BondBust row.
 */
#include "calculators/bondbuster/frmBondBuster.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "calculators/common/PrintTables.h"
#include "calculators/loanformulas/LoanFormulas.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Labels.h"

namespace calc {

namespace {

// Filled on activation with the changed flag restored; printing fills at Print, and the frame is
// placed 1275 twips down.
WindowStyle bondBusterStyle() {
  WindowStyle s;
  s.name = "frmBondBuster";
  s.caption = "Bond Buster";
  s.changedFlag = "BondBusterChanged";
  s.fillOn = FillOn::Activation;
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnPrint;
  s.printFrameTopTwips = 1275;
  return s;
}

using ui::label;

// A plain horizontal line; the layout uses thickness 1 above the saving and thickness 3 below it.
QFrame* rule(const QString& name, int thickness, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setObjectName(name);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setLineWidth(thickness);
  return line;
}

double num(const char* field) {
  return record::currentRecord().num(field);
}

float rate() {
  return static_cast<float>(num("BMBP4"));
}

}  // namespace

frmBondBuster::frmBondBuster(QWidget* parent) : CalcWindow(bondBusterStyle(), parent) {
  using Kind = ui::NumberBox::Kind;
  // Every input starts at 0: the principal goes up to 99999999.99, the period up to 600 whole
  // months and the rate up to 50 with 3 decimals.
  numPrinAmount_ = numberBox("numPrinAmount", Kind::Decimal, 2, 99999999.99, 8);
  numPeriod_ = numberBox("numPeriod", Kind::Whole, 0, 600, 3);
  numIntRate_ = numberBox("numIntRate", Kind::Decimal, 3, 50, 2);
  numXtraPay_ = numberBox("numXtraPay", Kind::Decimal, 2, 99999999.99, 8);
  numMonRePay_ = numberBox("numMonRePay", Kind::Decimal, 2);
  numAns2_ = numberBox("numAns2", Kind::Whole, 0);
  // Index 3 holds the rate, so it alone shows three decimals.
  for (int i = 0; i < 8; ++i)
    numAns1_[i] = numberBox(ui::indexed("numAns1", i), Kind::Decimal, i == 3 ? 3 : 2);
  std::vector<ui::NumberBox*> answers(numAns1_.begin(), numAns1_.end());
  answers.push_back(numMonRePay_);
  answers.push_back(numAns2_);
  // The answers are read-only and take no focus, so tabbing skips them.
  for (auto* answer : answers) {
    answer->setReadOnly(true);
    answer->setFocusPolicy(Qt::NoFocus);
  }

  auto* form = new QGridLayout;
  struct Row {  // row r holds Label1(r)
    const char* text;
    QWidget* plain;
    QWidget* extra;
    const char* unit;
  };
  // Each entry fills one grid row: the label, a colon, the plain value in column 2, the
  // extra-payment value in column 3 and a unit in column 4.
  const Row rows[] = {
      {"Principal amount", numPrinAmount_, numAns1_[2], nullptr},
      {"Period", numPeriod_, numAns2_, "months"},
      {"Interest rate", numIntRate_, numAns1_[3], "% p.a."},
      {"Monthly repayment", numMonRePay_, numAns1_[4], nullptr},
      {"Total interest", numAns1_[0], numAns1_[5], nullptr},
      {"Total repayments", numAns1_[1], numAns1_[6], nullptr},
      {"Extra voluntary payments", numXtraPay_, nullptr, nullptr},
  };
  int r = 0;
  for (const Row& row : rows) {
    form->addWidget(label(ui::indexed("Label1", r), row.text, this), r, 0);
    form->addWidget(label(ui::indexed("Label2", r), ":", this), r, 1);
    form->addWidget(row.plain, r, 2);
    if (row.extra) form->addWidget(row.extra, r, 3);
    if (row.unit) form->addWidget(label(ui::indexed("Label3", r), row.unit, this), r, 4);
    ++r;
  }
  // After the seven rows r is 7: Line1 goes in row 7, the saving with Label1(7) in row 8 and Line2
  // in row 9.
  form->addWidget(rule("Line1", 1, this), r++, 2);
  form->addWidget(label(ui::indexed("Label1", 7), "Total saving", this), r, 0);
  form->addWidget(label(ui::indexed("Label2", 7), ":", this), r, 1);
  form->addWidget(numAns1_[7], r++, 2);
  form->addWidget(rule("Line2", 3, this), r++, 2);

  auto* page = new QVBoxLayout(this);
  page->addLayout(form);
  page->addLayout(buttonRow());

  bind(numPrinAmount_, "BMBP2");
  bind(numPeriod_, "OMBP3");
  bind(numIntRate_, "BMBP4");
  bind(numXtraPay_, "VOLUN");
  // Only these three boxes are normalised on leaving; the period box is not.
  for (auto* box : {numPrinAmount_, numIntRate_, numXtraPay_}) normaliseOnLeave(box);
  rangeMessage(numPeriod_, "The maximum period  allowed is 600 months", "Incorrect Period!");
  rangeMessage(numIntRate_, "The maximum interest rate allowed is 50%", "Incorrect Interest Rate!");
  setFixedSize(sizeHint());
}

void frmBondBuster::BRPAYMENT() {
  // The repayment of BMBP2 over months_ at the float rate, kept in Num4.
  record::currentRecord().set("Num4", tv::Variant(loanRepayment(num("BMBP2"), months_, rate())));
}

void frmBondBuster::BPAMOUNT() {
  // The inverse of BRPAYMENT: the principal that Num4 repays over months_.
  record::currentRecord().set("BMBP2", tv::Variant(loanPrincipal(months_, rate(), num("Num4"))));
}

void frmBondBuster::BPER() {
  auto& rec = record::currentRecord();
  // The principal is kept in SavedNum1 before months_ and Num4 are replaced by loanTerm's result.
  rec.set("SavedNum1", tv::Variant(num("BMBP2")));
  const LoanTerm term = loanTerm(num("BMBP2"), rate(), num("Num4"));
  months_ = static_cast<int16_t>(term.months);
  rec.set("Num4", tv::Variant(term.repayment));
}

void frmBondBuster::BBCalc() {
  auto& rec = record::currentRecord();
  BondBusterInput in;
  in.principal = num("BMBP2");
  in.months = static_cast<int16_t>(num("OMBP3"));
  in.ratePercent = rate();
  in.extra = num("VOLUN");
  result_ = bondBuster(in);
  // months_ takes the new term, which is 0 when the extra exceeds ten times the repayment.
  months_ = result_.newMonths;
  rec.set("Num4", tv::Variant(result_.num4));
  rec.set("VOLUN", tv::Variant(result_.extra));

  numMonRePay_->setValue(result_.repayment);
  numAns1_[0]->setValue(result_.totalInterest);
  numAns1_[1]->setValue(result_.totalRepaid);
  // Written through setBox because the box is bound to VOLUN, so the adjusted extra is stored even
  // when the box already shows it.
  setBox(numXtraPay_, result_.extra);
  // The remaining answers are unbound, so setValue only changes what they show.
  numAns1_[2]->setValue(in.principal);
  numAns2_->setValue(result_.newMonths);
  numAns1_[3]->setValue(in.ratePercent);
  numAns1_[4]->setValue(result_.newRepayment);
  numAns1_[5]->setValue(result_.newTotalInterest);
  numAns1_[6]->setValue(result_.newTotalRepaid);
  numAns1_[7]->setValue(result_.saving);
}

void frmBondBuster::calculate() {
  WaitCursor wait;
  BBCalc();
}

bool frmBondBuster::printRoutine() {
  // Every printed figure belongs to the inputs on screen; a recalculation that changes no
  // stored value marks nothing.
  const double extraBefore = num("VOLUN");
  const int flag = changedFlag();
  BBCalc();
  if (num("VOLUN") == extraBefore) setChangedFlag(flag);
  // Without a positive principal nothing is printed and focus goes to OK.
  if (!(num("BMBP2") > 0)) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const auto& rec = record::currentRecord();
  PrintDatabase print;
  // Period goes out as a 16-bit whole number, and XtraPay as the record holds VOLUN after BBCalc.
  print.editRow("BondBust", {{"PAmt", tv::Variant(num("BMBP2"))},
                             {"Period", tv::Variant(static_cast<int16_t>(num("OMBP3")))},
                             {"IntRate", tv::Variant(rate())},
                             {"MonRep", tv::Variant(result_.repayment)},
                             {"TotIntPaid", tv::Variant(result_.totalInterest)},
                             {"TotRep", tv::Variant(result_.totalRepaid)},
                             {"XtraPay", rec.get("VOLUN")},
                             {"Xper", tv::Variant(result_.newMonths)},
                             {"XMonRep", tv::Variant(result_.newRepayment)},
                             {"XTotIntPaid", tv::Variant(result_.newTotalInterest)},
                             {"XTotRep", tv::Variant(result_.newTotalRepaid)},
                             {"XTotSavings", tv::Variant(result_.saving)}});
  print.close();
  chooseTemplate("BondBust.rpt", std::string("Bond Buster"));
  return true;
}

ui::ChildWindow* newBondBusterWindow() {
  return new frmBondBuster;
}

}  // namespace calc
