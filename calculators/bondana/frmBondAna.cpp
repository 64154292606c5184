/*
 * A window for one bond over six terms. The constructor lays out the amount and rate boxes, bound
 * to BCMBP2 and BCMBP4, above a grid that starts empty. Calculate and printing both run
 * BondAnaTerms, which fills terms_ through bondAnalysis, keeps the 30-year term in term_ and
 * repayment_, and redraws the grid from terms_. The print routine writes all six terms to the
 * BondComp row and picks BondAna.rpt. Amount and rate are read from the current record, so the
 * boxes must already have stored their values.
 */
#include "calculators/bondana/frmBondAna.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "calculators/common/PrintTables.h"
#include "calculators/common/ScheduleParts.h"
#include "calculators/loanformulas/LoanFormulas.h"
#include "core/value/Mask.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScheduleGrid.h"

namespace calc {

namespace {

constexpr const char* kMask = "# ### ### ##0.00 ";

// The headings keep their blanks.
constexpr Column kColumns[] = {{" Period ", 800},
                               {"Monthly repayment", 2300},
                               {"   Total Interest   ", 2000},
                               {"  Total Paid    ", 2000}};
constexpr int kHeadRowHeight = 375;  // rows 0 and 1

// Filled on each activation, with the changed flag put back afterwards so a fill marks nothing;
// with FillOnPrint the print routine runs at Print, before the choice frame shows 795 twips from
// the top.
WindowStyle bondAnaStyle() {
  WindowStyle s;
  s.name = "frmBondAna";
  s.caption = "Bond Analysis";
  s.changedFlag = "BondAnaChanged";
  s.fillOn = FillOn::Activation;
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnPrint;
  s.printFrameTopTwips = 795;
  return s;
}

using ui::label;

// The mask keeps its blanks after a minus sign; the cell shows the sign against the digits.
QString cell(double value) {
  return signedCell(value, kMask);
}

double num(const char* field) {
  return record::currentRecord().num(field);
}

// Narrowed to float so the rate matches the single-precision value that bondAnalysis and the
// BondComp row take.
float rate() {
  return static_cast<float>(num("BCMBP4"));
}

}  // namespace

frmBondAna::frmBondAna(QWidget* parent) : CalcWindow(bondAnaStyle(), parent) {
  using Kind = ui::NumberBox::Kind;
  numBAmt_ = numberBox("numBAmt", Kind::Decimal, 2);
  numBAmt_->setRange(0, 99999999.99);
  numBAmt_->setDigits(8);
  numIntRate_ = numberBox("numIntRate", Kind::Decimal, 3);
  numIntRate_->setRange(0, 50);
  numIntRate_->setDigits(2);

  grdPayments_ = new ui::ScheduleGrid("grdPayments", this);
  grdPayments_->setFixedRows(1);
  grdPayments_->setFixedCols(1);
  // Drawn now, while every entry of terms_ has 0 months, so only the headings show until the first
  // calculation.
  BondAnaGrid();

  auto* form = new QGridLayout;
  form->addWidget(label("Label1", "Bond amount", this), 0, 0);
  form->addWidget(numBAmt_, 0, 1);
  form->addWidget(label("Label2", "Interest rate", this), 1, 0);
  form->addWidget(numIntRate_, 1, 1);
  form->addWidget(label("Label3", "%p.a.", this), 1, 2);
  form->setColumnStretch(3, 1);

  auto* page = new QVBoxLayout(this);
  page->addLayout(form);
  page->addWidget(grdPayments_);
  page->addLayout(buttonRow());

  bind(numBAmt_, "BCMBP2");
  bind(numIntRate_, "BCMBP4");
  normaliseOnLeave(numBAmt_);
  normaliseOnLeave(numIntRate_);
  rangeMessage(numIntRate_, "The maximum interest rate allowed is 50%", "Incorrect Interest Rate!");
  setFixedSize(sizeHint());
}

// term_ is 0 until BondAnaTerms has run, and 360 months after that.
void frmBondAna::BCPayCalc() {
  repayment_ = loanRepayment(num("BCMBP2"), term_, rate());
}

void frmBondAna::BondAnaTerms() {
  terms_ = bondAnalysis(num("BCMBP2"), rate());
  // The last term, 360 months, becomes the working term and repayment.
  term_ = terms_.back().months;
  repayment_ = terms_.back().repayment;
  BondAnaGrid();
}

void frmBondAna::BondAnaGrid() {
  WaitCursor wait;
  grdPayments_->setRows(7);
  // The width is 20 more than setColumns returns; the height below likewise adds 40 to the seven
  // row heights.
  const int width = 20 + grdPayments_->setColumns(kColumns);
  grdPayments_->setRowHeight(0, kHeadRowHeight);
  grdPayments_->setRowHeight(1, kHeadRowHeight);
  for (int k = 1; k <= 6; ++k) {
    const BondTerm& t = terms_[k - 1];
    if (t.months == 0) continue;  // before the first calculation
    grdPayments_->setText(k, 0, QString::fromStdString(t.label));
    for (int c = 1; c <= 3; ++c) {
      // Column 1 shows the repayment, column 2 the total interest and column 3 the total paid.
      const double v = c == 1 ? t.repayment : c == 2 ? t.totalInterest : t.totalPaid;
      grdPayments_->setText(k, c, cell(v));
    }
  }
  int height = 40;
  for (int r = 0; r < 7; ++r) height += grdPayments_->rowHeight(r);
  grdPayments_->setTwipsSize(width, height);
  // The layout keeps the grid at the size its columns and rows make.
  grdPayments_->setFixedSize(grdPayments_->size());
}

void frmBondAna::calculate() {
  BondAnaTerms();
}

bool frmBondAna::printRoutine() {
  // The printed figures belong to the amount and rate on screen.
  BondAnaTerms();
  // An amount or rate that is zero, negative or not a number prints nothing; returning false keeps
  // CalcWindow from showing the print frame.
  if (!(num("BCMBP2") > 0 && num("BCMBP4") > 0)) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return false;
  }
  FieldValues row = {{"PAmt", tv::Variant(num("BCMBP2"))}, {"IntRate", tv::Variant(rate())}};
  for (int k = 1; k <= 6; ++k) {
    const BondTerm& t = terms_[k - 1];
    const std::string n = std::to_string(k);
    // The field names carry the term's index: k = 3 writes MonRep3, IntPaid3 and Total3 for the
    // 15-year term.
    row.push_back({"MonRep" + n, tv::Variant(t.repayment)});
    row.push_back({"IntPaid" + n, tv::Variant(t.totalInterest)});
    row.push_back({"Total" + n, tv::Variant(t.totalPaid)});
  }
  PrintDatabase print;
  print.editRow("BondComp", row);
  print.close();
  chooseTemplate("BondAna.rpt", std::string("Bond Analysis"));
  return true;
}

ui::ChildWindow* newBondAnaWindow() {
  return new frmBondAna;
}

}  // namespace calc
