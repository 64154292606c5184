/*
 * Runs the Real Rate of Return window: it builds the input and result boxes, binds the inputs to
 * record fields, and fills them from the record when loading. Calculate and print both go through
 * RRRNewCalc. RRRNewCalc reads its inputs from the current record, not from the boxes, passes them
 * to realRate, keeps the answer in last_, and writes the result boxes. printRoutine recalculates,
 * stops when there is nothing invested or no rate was found, and otherwise writes one row of
 * record values and results to the "RRR" print table before choosing the report template.
 */
#include "calculators/realrate/frmRRRNEW.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "calculators/common/PrintTables.h"
#include "core/record/ClientRecord.h"
#include "platform/ui/Fit.h"
#include "platform/ui/Labels.h"

namespace calc {

namespace {

constexpr const char* kTitle = "Real Rate of Return";
constexpr int kAmountWidth = 130;
constexpr int kRateWidth = 60;

WindowStyle realRateStyle() {
  WindowStyle s;
  s.name = "frmRRRNEW";
  s.caption = kTitle;
  s.changedFlag = "RRRChanged";
  s.fillOn = FillOn::Loading;
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnPrint;
  s.printFrameTopTwips = 1905;
  return s;
}

using ui::label;

// Joins a field name and a number, so ("RegMpay", 3) gives "RegMpay3"; every per-stream record
// field is named this way.
std::string field(const char* name, int n) {
  return name + std::to_string(n);
}

}  // namespace

frmRRRNEW::frmRRRNEW(QWidget* parent) : CalcWindow(realRateStyle(), parent) {
  using Kind = ui::NumberBox::Kind;
  cmdOK()->setObjectName("cmdOk");

  auto amountBox = [this](const QString& name, double max, int digits) {
    ui::NumberBox* b = numberBox(name, Kind::Decimal, 2);
    b->setRange(0, max);
    b->setDigits(digits);
    b->setAlignment(Qt::AlignRight);
    // The width follows the maximum, so escalation boxes (max 99.99) get the narrow rate width and
    // money boxes get the amount width.
    b->setFixedWidth(max < 100 ? kRateWidth : kAmountWidth);
    return b;
  };
  auto resultBox = [this](const QString& name, int decimals) {
    ui::NumberBox* b = numberBox(name, Kind::Decimal, decimals);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAlignment(Qt::AlignRight);
    b->setFixedWidth(kAmountWidth);
    return b;
  };

  numSingLump_ = amountBox("numSingLump", 999999999.99, 9);
  for (int i = 0; i < 4; ++i) {
    txtRegMpay_[i] = new ui::TextBox(QString("txtRegMpay%1").arg(i + 1), 50, this);
    numRegMpay_[i] = amountBox(QString("numRegMpay%1").arg(i + 1), 999999999999.99, 12);
    numPayEsc_[i] = amountBox(QString("numPayEsc%1").arg(i + 1), 99.99, 2);
    txtRegMinc_[i] = new ui::TextBox(QString("txtRegMinc%1").arg(i + 1), 50, this);
    numRegMinc_[i] = amountBox(QString("numRegMinc%1").arg(i + 1), 999999999999.99, 12);
    numIncEsc_[i] = amountBox(QString("numIncEsc%1").arg(i + 1), 99.99, 2);
  }
  // Whole months only, up to 600; realRateMonths rounds the stored period again before the month
  // loop.
  numPeriod_ = numberBox("numPeriod", Kind::Whole, 0);
  numPeriod_->setRange(0, 600);
  numPeriod_->setDigits(3);
  numPeriod_->setAlignment(Qt::AlignRight);
  numMatValue_ = amountBox("numMatValue", 999999999999.99, 12);
  numTotInvMon_ = resultBox("numTotInvMon", 2);
  numTotMonIncDrawn_ = resultBox("numTotMonIncDrawn", 2);
  numTotPremPaid_ = resultBox("numTotPremPaid", 2);
  numRRR_ = resultBox("numRRR", 3);
  // Three decimals match the search's 0.001 fine steps, for example 7.125; grouping is turned off
  // so a rate never gets thousands separators.
  numRRR_->setGrouping(false);
  numMonPrem_ = amountBox("numMonPrem", 9999999.99, 7);
  numAnnEsc_ = amountBox("numAnnEsc", 99.99, 2);

  lblNoRate_ = label("lblNoRate", "No rate found", this);
  QSizePolicy keep = lblNoRate_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  // Keeps the label's space in the row while hidden, so showing "No rate found" does not move the
  // boxes beside it.
  lblNoRate_->setSizePolicy(keep);
  lblNoRate_->hide();

  auto* top = new QGridLayout;
  top->addWidget(label("lblSingLump", "Initial lump sum invested", this), 0, 0);
  top->addWidget(label("lblColon0", ":", this), 0, 1);
  top->addWidget(numSingLump_, 0, 2);
  top->setColumnStretch(3, 1);

  // Each group box takes over the four text, amount and escalation boxes already created and lays
  // out one stream per row. The label names carry the frame's name, such as fraInvestPm1, so the
  // two frames never repeat a name.
  auto streams = [this](const QString& name, const QString& caption, ui::TextBox** text,
                        ui::NumberBox** amount, ui::NumberBox** esc) {
    auto* frame = new QGroupBox(caption, this);
    frame->setObjectName(name);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < 4; ++i) {
      text[i]->setParent(frame);
      amount[i]->setParent(frame);
      esc[i]->setParent(frame);
      text[i]->setMinimumWidth(220);
      grid->addWidget(text[i], i, 0);
      grid->addWidget(amount[i], i, 1);
      grid->addWidget(label(QString("%1Pm%2").arg(name).arg(i + 1), "p.m. Esc @ ", frame), i, 2);
      grid->addWidget(esc[i], i, 3);
      grid->addWidget(label(QString("%1Pa%2").arg(name).arg(i + 1), "% p.a.", frame), i, 4);
    }
    return frame;
  };
  QGroupBox* investments = streams("fraInvest", "Regular monthly investments/expense", txtRegMpay_,
                                   numRegMpay_, numPayEsc_);
  QGroupBox* incomes =
      streams("fraIncome", "Regular monthly income drawn", txtRegMinc_, numRegMinc_, numIncEsc_);

  auto* bottom = new QGridLayout;
  int row = 0;
  auto line = [&](const QString& name, const QString& caption, QWidget* box,
                  QWidget* after = nullptr) {
    bottom->addWidget(label(name, caption, this), row, 0);
    bottom->addWidget(label(name + "Colon", ":", this), row, 1);
    bottom->addWidget(box, row, 2);
    if (after) bottom->addWidget(after, row, 3);
    ++row;
  };
  line("lblPeriod", "Period", numPeriod_, label("lblMonths", "months.", this));
  line("lblMatValue", "Proceeds (maturity value)", numMatValue_);
  line("lblTotInvMon", "Total invested monthly", numTotInvMon_);
  line("lblTotMonIncDrawn", "Total monthly income drawn", numTotMonIncDrawn_);
  line("lblTotPremPaid", "Total return", numTotPremPaid_);
  auto* rate = new QHBoxLayout;
  rate->addWidget(label("lblPercent", "% p.a.", this));
  rate->addWidget(lblNoRate_);
  rate->addStretch();
  bottom->addWidget(label("lblRRR", "Real rate of return (nominal rate)", this), row, 0);
  bottom->addWidget(label("lblRRRColon", ":", this), row, 1);
  bottom->addWidget(numRRR_, row, 2);
  bottom->addLayout(rate, row, 3);
  bottom->setColumnStretch(4, 1);

  auto* page = new QVBoxLayout(this);
  page->addLayout(top);
  page->addWidget(investments);
  page->addWidget(incomes);
  page->addLayout(bottom);
  page->addLayout(buttonRow());

  // Kept below the window's bottom edge: values the record keeps, never shown.
  for (QWidget* w :
       std::initializer_list<QWidget*>{label("lblMonPrem", "Monthly premium", this), numMonPrem_,
                                       label("lblAnnEsc", "Annual escalation", this), numAnnEsc_,
                                       label("lblAnnEscPa", "% p.a.", this)}) {
    w->setProperty(ui::kLiesOutside, true);
    w->hide();
  }

  // The record field names here are the same ones RRRNewCalc and printRoutine read back, so a
  // rename has to be made in all three places.
  bind(numSingLump_, "RRRNEWIntLumpInv");
  bind(numMonPrem_, "MonPrem");
  for (int i = 0; i < 4; ++i) {
    bind(txtRegMpay_[i], field("RegMpayDet", i + 1));
    bind(numRegMpay_[i], field("RegMpay", i + 1));
    bind(numPayEsc_[i], field("PayEsc", i + 1));
  }
  for (int i = 0; i < 4; ++i) {
    bind(txtRegMinc_[i], field("RegMincDet", i + 1));
    bind(numRegMinc_[i], field("RegMinc", i + 1));
    bind(numIncEsc_[i], field("IncEsc", i + 1));
  }
  bind(numPeriod_, "RRRNEWPeriod");
  bind(numMatValue_, "RRRNEWMaturityVal");
  bind(numAnnEsc_, "AnnEsc");
  for (ui::NumberBox* b : {numSingLump_, numMatValue_, numMonPrem_, numAnnEsc_})
    normaliseOnLeave(b);

  setPreviewTitleOnView(kTitle);
  // The window is fixed at the size its layout asks for, so it cannot be resized.
  setFixedSize(sizeHint());
}

void frmRRRNEW::fillBoxes() {
  // Every bound box but the annual escalation, which the record does not fill.
  const auto& rec = record::currentRecord();
  setBox(numSingLump_, rec.num("RRRNEWIntLumpInv"));
  // The monthly premium is filled like the visible inputs even though its box stays hidden.
  setBox(numMonPrem_, rec.num("MonPrem"));
  for (int i = 0; i < 4; ++i) {
    setBox(txtRegMpay_[i], rec.text(field("RegMpayDet", i + 1)));
    setBox(numRegMpay_[i], rec.num(field("RegMpay", i + 1)));
    setBox(numPayEsc_[i], rec.num(field("PayEsc", i + 1)));
  }
  for (int i = 0; i < 4; ++i) {
    setBox(txtRegMinc_[i], rec.text(field("RegMincDet", i + 1)));
    setBox(numRegMinc_[i], rec.num(field("RegMinc", i + 1)));
    setBox(numIncEsc_[i], rec.num(field("IncEsc", i + 1)));
  }
  setBox(numPeriod_, rec.num("RRRNEWPeriod"));
  setBox(numMatValue_, rec.num("RRRNEWMaturityVal"));
}

void frmRRRNEW::calculate() {
  // The wait cursor lasts for the whole of calculate, including the search in RRRNewCalc.
  WaitCursor wait;
  numTotPremPaid_->setValue(0);
  numRRR_->setValue(0);
  // One paint before the search; no input is handled until it ends.
  repaint();
  RRRNewCalc();
}

void frmRRRNEW::RRRNewCalc() {
  const auto& rec = record::currentRecord();
  RealRateInputs in;
  in.lumpSum = rec.num("RRRNEWIntLumpInv");
  for (int i = 0; i < 4; ++i) {
    in.investments[i] = rec.num(field("RegMpay", i + 1));
    in.investmentEsc[i] = rec.num(field("PayEsc", i + 1));
    in.incomes[i] = rec.num(field("RegMinc", i + 1));
    in.incomeEsc[i] = rec.num(field("IncEsc", i + 1));
  }
  in.periodMonths = rec.num("RRRNEWPeriod");
  in.proceeds = rec.num("RRRNEWMaturityVal");
  // The result is kept so printRoutine and lastResult can see the flags and the net amount paid in
  // without searching again.
  last_ = realRate(in);

  // Hidden first so that an earlier "No rate found" does not stay on screen when this run returns
  // early for nothing invested.
  lblNoRate_->hide();
  if (last_.nothingInvested) {
    // The totals invested and drawn keep what they showed.
    numRRR_->setValue(0);
    numTotPremPaid_->setValue(0);
    return;
  }
  // Set when the period is under 13 months or no monthly investment is entered. For example, a
  // 12-month period never reaches month 13, where escalation starts, so the hidden annual
  // escalation box is set to 0.
  if (last_.clearAnnualEscalation) setBox(numAnnEsc_, 0);
  numTotInvMon_->setValue(last_.totalInvested);
  numTotMonIncDrawn_->setValue(last_.totalDrawn);
  numTotPremPaid_->setValue(last_.totalReturn);
  // When no rate in range brings the value up to the proceeds, the box shows 0 and the label
  // beside it says so.
  numRRR_->setValue(last_.found ? static_cast<double>(last_.rate) : 0.0);
  lblNoRate_->setVisible(!last_.found);
}

bool frmRRRNEW::printRoutine() {
  // Recalculated from the record so the report matches the inputs as they stand now, not the last
  // Calculate.
  RRRNewCalc();
  if (last_.nothingInvested || !last_.found) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    // Returns false, leaving nothing written to the print table, and moves the focus to OK.
    return false;
  }
  const auto& rec = record::currentRecord();
  // TotPremPaid takes the net amount paid in without interest, while TotPremPaid1 further down
  // takes the total-return box. For example, a lump sum of 1000 plus 100 a month for 12 months
  // with no income gives TotPremPaid 2200.
  FieldValues row = {
      {"SingPremLump", rec.get("RRRNEWIntLumpInv")},
      {"MonPrem", rec.get("MonPrem")},
      {"Period", rec.get("RRRNEWPeriod")},
      {"AnnEsc", rec.get("AnnEsc")},
      {"MatVal", rec.get("RRRNEWMaturityVal")},
      {"TotPremPaid", tv::Variant(last_.netPaidIn)},
      {"RRR", tv::Variant(numRRR_->value())},
      {"RRRNEWIntLumpInv", rec.get("RRRNEWIntLumpInv")},
      {"RRRNEWPeriod", rec.get("RRRNEWPeriod")},
      {"RRRNEWMaturityVal", rec.get("RRRNEWMaturityVal")},
  };
  // Adds the 24 per-stream fields, RegMpay1..4 through RegMincDet1..4, taken straight from the
  // record.
  for (const char* name : {"RegMpay", "PayEsc", "RegMinc", "IncEsc", "RegMpayDet", "RegMincDet"})
    for (int i = 1; i <= 4; ++i) row.push_back({field(name, i), rec.get(field(name, i))});
  row.push_back({"TotInvMon", tv::Variant(numTotInvMon_->value())});
  row.push_back({"TotMonIncDrawn", tv::Variant(numTotMonIncDrawn_->value())});
  row.push_back({"TotPremPaid1", tv::Variant(numTotPremPaid_->value())});
  PrintDatabase print;
  print.editRow("RRR", row);
  // The print table is closed before the template is chosen.
  print.close();
  chooseTemplate("rrrN.rpt");
  return true;
}

ui::ChildWindow* newRealRateWindow() {
  return new frmRRRNEW;
}

}  // namespace calc
