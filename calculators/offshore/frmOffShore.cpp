/*
 * A Qt window comparing one amount invested offshore with the same amount invested locally. The
 * constructor builds the input and answer boxes and binds the inputs to record fields.
 * OffShoreCalc reads those fields, runs offShore, keeps the result in shown_ and shows it.
 * printRoutine recalculates before writing the report row, so the report carries exactly the
 * values the window shows.
 */
#include "calculators/offshore/frmOffShore.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "calculators/common/PrintTables.h"
#include "platform/ui/Labels.h"

namespace calc {

namespace {

WindowStyle offShoreStyle() {
  WindowStyle s;
  s.name = "frmOffShore";
  s.caption = "Offshore Investments";
  s.changedFlag = "OffShoreChanged";
  s.fillOn = FillOn::Activation;
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnPrint;
  s.printFrameTopTwips = 1560;
  return s;
}

using ui::label;

// A plain horizontal rule of the given thickness. The table puts a rule of 1 above the real
// maturity row and a rule of 3 below it.
QFrame* line(QWidget* parent, int thickness) {
  auto* l = new QFrame(parent);
  l->setFrameShape(QFrame::HLine);
  l->setLineWidth(thickness);
  l->setFrameShadow(QFrame::Plain);
  return l;
}

}  // namespace

frmOffShore::frmOffShore(QWidget* parent) : CalcWindow(offShoreStyle(), parent) {
  using Kind = ui::NumberBox::Kind;
  numInvAmount_ = numberBox("numInvAmount", Kind::Whole, 0);
  // The range reaches the largest 32-bit signed int, while setDigits limits typing to 8 digits.
  numInvAmount_->setRange(0, 2147483647);
  numInvAmount_->setDigits(8);
  numPeriod_ = numberBox("numPeriod", Kind::Whole, 0);
  numPeriod_->setRange(0, 40);
  numPeriod_->setDigits(2);
  numOFInvRate_ = numberBox("numOFInvRate", Kind::Decimal, 3);
  numLInvRate_ = numberBox("numLInvRate", Kind::Decimal, 3);
  for (auto* rate : {numOFInvRate_, numLInvRate_}) {
    // Interest rates may go down to -5 %; taxes are whole percents from 0 to 40.
    rate->setRange(-5, 40);
    rate->setDigits(2);
  }
  numOFTaxRate_ = numberBox("numOFTaxRate", Kind::Whole, 0);
  numLTaxRate_ = numberBox("numLTaxRate", Kind::Whole, 0);
  for (auto* tax : {numOFTaxRate_, numLTaxRate_}) {
    tax->setRange(0, 40);
    tax->setDigits(2);
  }
  numLCurrChange_ = numberBox("numLCurrChange", Kind::Whole, 0);
  // The currency change may be negative, which makes offShore raise the real offshore value.
  numLCurrChange_->setRange(-999, 999);
  numLCurrChange_->setDigits(2);
  numOFMatVal_ = numberBox("numOFMatVal", Kind::Whole, 0);
  numLMatVal_ = numberBox("numLMatVal", Kind::Whole, 0);
  numOFRealMatVal_ = numberBox("numOFRealMatVal", Kind::Whole, 0);
  numLRealMatVal_ = numberBox("numLRealMatVal", Kind::Whole, 0);
  // Eight digits is a limit for typing: a larger result is still shown whole.
  for (auto* answer : {numOFMatVal_, numLMatVal_, numOFRealMatVal_, numLRealMatVal_}) {
    answer->setReadOnly(true);
    answer->setFocusPolicy(Qt::NoFocus);
  }

  auto* head = new QGridLayout;
  head->addWidget(label("lblInvAmount", "Amount to be invested :", this), 0, 0);
  head->addWidget(numInvAmount_, 0, 1);
  head->addWidget(label("lblPeriod", "Period of investment :", this), 1, 0);
  head->addWidget(numPeriod_, 1, 1);
  head->addWidget(label("lblYears", "year/s.", this), 1, 2);
  head->setColumnStretch(3, 1);

  // Captions and both sides in one grid, so each row lines up across the three columns.
  auto* table = new QGridLayout;
  table->addWidget(label("fraOffshore", "Offshore", this), 0, 1);
  table->addWidget(label("fraLocal", "Local", this), 0, 3);
  // Caption k labels grid row k+1. Row 5 has no caption because it holds only the thin rules.
  const char* const captions[] = {"Interest rate :",         "Tax rate :", "Maturity value :",
                                  "Local currency change :", nullptr,      "Real maturity value :"};
  for (int row = 0; row < 6; ++row)
    if (captions[row]) table->addWidget(new QLabel(captions[row], this), row + 1, 0);
  // Places one side's column: boxes go at column and units at column+1, so offshore uses columns 1
  // and 2 and local uses 3 and 4. Only the local side has a currency-change box, hence the null
  // check.
  auto side = [&](int column, ui::NumberBox* rate, ui::NumberBox* tax, ui::NumberBox* mat,
                  ui::NumberBox* change, ui::NumberBox* real) {
    table->addWidget(rate, 1, column);
    table->addWidget(new QLabel("% p.a.", this), 1, column + 1);
    table->addWidget(tax, 2, column);
    table->addWidget(new QLabel("%", this), 2, column + 1);
    table->addWidget(mat, 3, column);
    if (change) {
      table->addWidget(change, 4, column);
      table->addWidget(new QLabel("% p.a.", this), 4, column + 1);
    }
    table->addWidget(line(this, 1), 5, column);
    table->addWidget(real, 6, column);
    table->addWidget(line(this, 3), 7, column);
  };
  side(1, numOFInvRate_, numOFTaxRate_, numOFMatVal_, nullptr, numOFRealMatVal_);
  side(3, numLInvRate_, numLTaxRate_, numLMatVal_, numLCurrChange_, numLRealMatVal_);
  table->setRowMinimumHeight(4, numLCurrChange_->sizeHint().height());
  // Column 2 holds the offshore units and keeps at least 40 pixels before the local column.
  table->setColumnMinimumWidth(2, 40);

  auto* page = new QVBoxLayout(this);
  page->addLayout(head);
  page->addLayout(table);
  page->addLayout(buttonRow());

  // Bound in the order activation fills them.
  bind(numInvAmount_, "InvAmount");
  bind(numPeriod_, "OSPeriod");
  bind(numOFInvRate_, "OFInvRate");
  bind(numLInvRate_, "LInvRate");
  bind(numOFTaxRate_, "OFTaxRate");
  bind(numLTaxRate_, "LTaxRate");
  bind(numLCurrChange_, "LCurrChange");
  // Only the two decimal rate boxes are normalised when the user leaves them.
  normaliseOnLeave(numOFInvRate_);
  normaliseOnLeave(numLInvRate_);
  setPreviewTitleOnView("Offshore Investments");

  setFixedSize(sizeHint());
}

// Years, taxes and the currency change are cut to ints, so a stored 2.9 years counts as 2. The
// result stays in shown_ so that printing reuses the same values.
void frmOffShore::OffShoreCalc() {
  const auto& rec = record::currentRecord();
  OffShoreInputs in;
  in.amount = rec.num("InvAmount");
  in.years = static_cast<int>(rec.num("OSPeriod"));
  in.offshoreRate = rec.num("OFInvRate");
  in.offshoreTax = static_cast<int>(rec.num("OFTaxRate"));
  in.localRate = rec.num("LInvRate");
  in.localTax = static_cast<int>(rec.num("LTaxRate"));
  in.currencyChange = static_cast<int>(rec.num("LCurrChange"));
  shown_ = offShore(in);
  numOFMatVal_->setValue(shown_.offshore);
  numLMatVal_->setValue(shown_.local);
  numLRealMatVal_->setValue(shown_.localReal);
  numOFRealMatVal_->setValue(shown_.offshoreReal);
}

bool frmOffShore::printRoutine() {
  const auto& rec = record::currentRecord();
  // An amount of 0 prints nothing and returns false with the focus on OK.
  if (rec.num("InvAmount") == 0) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Recalculated here so that shown_ matches the record's current inputs before both are written.
  OffShoreCalc();
  PrintDatabase print;
  // The answers take report names of their own: OSMatVal holds the offshore maturity value and
  // OSRealMatVal the real one.
  print.editRow("OffShore", {{"InvAmount", rec.get("InvAmount")},
                             {"OSPeriod", rec.get("OSPeriod")},
                             {"OFInvRate", rec.get("OFInvRate")},
                             {"LInvRate", rec.get("LInvRate")},
                             {"OFTaxRate", rec.get("OFTaxRate")},
                             {"LTaxRate", rec.get("LTaxRate")},
                             {"LCurrChange", rec.get("LCurrChange")},
                             {"OSMatVal", tv::Variant(shown_.offshore)},
                             {"LMatVal", tv::Variant(shown_.local)},
                             {"OSRealMatVal", tv::Variant(shown_.offshoreReal)},
                             {"LRealMatVal", tv::Variant(shown_.localReal)}});
  print.close();
  chooseTemplate("OffShore.rpt");
  return true;
}

// Makes the window with no parent.
ui::ChildWindow* newOffShoreWindow() {
  return new frmOffShore;
}

}  // namespace calc
