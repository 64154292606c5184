/*
 * Builds the Investment Comparison window and connects it to the record and to investComp. The
 * constructor binds eleven input boxes to record fields. It also hooks the age and tax-free boxes'
 * lost-focus rules, which cap tax-free interest at the exemption for the age. InvestCompCalc reads
 * the inputs from the record, and investComp asks for each tax through the record fields
 * TaxableIncomeIn and InvestCompTaxResult. InvestCompCalc then writes the five results back, fills
 * the read-only boxes, gives the arrow marker to the larger after-tax income and shows the
 * break-even sentence. printRoutine recalculates before copying the record into one report row.
 */
#include "calculators/investcomp/frmInvestComp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "calculators/common/PrintTables.h"
#include "calculators/incometax/IncomeTax.h"
#include "core/record/ClientRecord.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Labels.h"

namespace calc {

namespace {

// Both captions are shown on the form and are also copied from their labels into the report's
// AgeAt and TaxTablesUsed, so the printed text is the text shown.
constexpr const char* kAgeAt = "Age at 28th February 2025";
constexpr const char* kTablesUsed = "[2024/2025 tax tables used in all calculations]";
// Side in pixels of the marker picture and of each label that can hold it.
constexpr int kMarkerSize = 20;

WindowStyle investCompStyle() {
  WindowStyle s;
  s.name = "frmInvestComp";
  s.caption = "Investment Comparison";
  s.changedFlag = "InvestCompChanged";
  s.fillOn = FillOn::Activation;
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnPrint;
  s.printFrameTopTwips = 2640;
  return s;
}

using ui::label;

// The marker: a green arrow pointing at the better income.
QPixmap markerPicture() {
  // The arrow's tip is at (2, 10) on the left, its head runs back to x 11, and its shaft spans y 7
  // to 13 out to x 18. It stands in the column right of an after-tax box, so it points back at
  // that box.
  QPixmap p(kMarkerSize, kMarkerSize);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0, 150, 0));
  painter.setPen(Qt::NoPen);
  const QPointF arrow[] = {{2, 10}, {11, 2}, {11, 7}, {18, 7}, {18, 13}, {11, 13}, {11, 18}};
  painter.drawPolygon(arrow, 7);
  return p;
}

}  // namespace

frmInvestComp::frmInvestComp(QWidget* parent) : CalcWindow(investCompStyle(), parent) {
  using Kind = ui::NumberBox::Kind;

  // The arrays are zero-based while the names count from 1, e.g. sidbEdit_[5] is sidbEdit6, the
  // deposit rate.
  for (int i = 0; i < 3; ++i)
    sitxEdit_[i] = new ui::TextBox(QString("sitxEdit%1").arg(i + 1), 80, this);
  for (int i = 0; i < 5; ++i)
    silgEdit_[i] = numberBox(QString("silgEdit%1").arg(i + 1), Kind::Whole, 0);
  for (int i = 0; i < 9; ++i)
    sidbEdit_[i] = numberBox(QString("sidbEdit%1").arg(i + 1), Kind::Decimal, 2);
  sidbEdit_[5]->setDecimals(3);

  silgEdit_[0]->setRange(0, 999);
  silgEdit_[0]->setDigits(3);
  // Up to the exemption from 65, which its own lost-focus rule caps it to.
  silgEdit_[1]->setRange(0, 34500);
  silgEdit_[1]->setDigits(5);
  silgEdit_[2]->setRange(0, 99999999);
  silgEdit_[2]->setDigits(8);
  silgEdit_[3]->setRange(0, 999999999);
  silgEdit_[3]->setDigits(8);
  // The deposit: at most 8 digits, negative amounts allowed.
  silgEdit_[4]->setRange(-99999999, 99999999);
  silgEdit_[4]->setDigits(8);
  for (int i : {0, 1}) {
    sidbEdit_[i]->setRange(0, 999999);
    sidbEdit_[i]->setDigits(6);
  }
  // The top equals kHighestDepositRate, and the three decimals match the thousandths the
  // break-even search counts in. The search therefore tries no rate the box could not hold.
  sidbEdit_[5]->setRange(0, 99.999);
  sidbEdit_[5]->setDigits(2);
  // These are the computed boxes: total, tax and after-tax for the annuity (2 to 4), and income,
  // tax and after-tax for the deposit (6 to 8).
  for (int i : {2, 3, 4, 6, 7, 8}) {
    sidbEdit_[i]->setReadOnly(true);
    sidbEdit_[i]->setFocusPolicy(Qt::NoFocus);
  }

  // Image1_[0] only holds the picture and stays hidden; 1 and 2 stand beside the two after-tax
  // boxes and receive a copy of it from InvestCompCalc.
  for (int i = 0; i < 3; ++i) {
    Image1_[i] = label(ui::indexed("Image1", i), "", this);
    Image1_[i]->setFixedSize(kMarkerSize, kMarkerSize);
  }
  Image1_[0]->setPixmap(markerPicture());
  Image1_[0]->hide();

  Label2_ = label("Label2", "", this);
  Label2_->setFrameShape(QFrame::Box);
  Label2_->setAutoFillBackground(true);
  Label2_->setAlignment(Qt::AlignCenter);
  Label2_->setWordWrap(true);
  QPalette green = Label2_->palette();
  green.setColor(QPalette::Window, QColor(128, 255, 128));
  Label2_->setPalette(green);
  // The message's room stays when it is hidden, so showing it moves nothing.
  QSizePolicy keep = Label2_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  Label2_->setSizePolicy(keep);
  Label2_->hide();

  ageCaption_ = label(ui::indexed("Label1", 1), kAgeAt, this);
  tablesCaption_ = label(ui::indexed("Label1", 8), kTablesUsed, this);

  auto* form = new QGridLayout;
  int row = 0;
  // Puts a caption in column 0 and the box in column 1 over span columns, with an optional widget
  // just after the span, then moves to the next row. The name box spans columns 1 to 3.
  auto line = [&](const QString& name, const QString& caption, QWidget* box,
                  QWidget* after = nullptr, int span = 1) {
    form->addWidget(label(name, caption, this), row, 0);
    form->addWidget(box, row, 1, 1, span);
    if (after) form->addWidget(after, row, 1 + span);
    ++row;
  };
  line("lblName", "Name :", sitxEdit_[0], nullptr, 3);
  form->addWidget(ageCaption_, row, 0);
  form->addWidget(silgEdit_[0], row, 1);
  ++row;
  line("lblTaxFree", "Current tax-free interest earned", silgEdit_[1]);
  line("lblTaxInc", "Current taxable income", silgEdit_[2]);
  line("lblAnnAmount", "Annuity investment", silgEdit_[3]);
  line("lblAnnDet", "Annuity details :", sitxEdit_[1], nullptr, 3);
  line("lblMonTF", "Monthly tax-free income from annuity", sidbEdit_[0]);
  line("lblMonT", "Monthly taxable income from annuity", sidbEdit_[1]);
  line("lblTotMon", "Total monthly income from annuity", sidbEdit_[2]);
  line("lblLessMon", "Less tax on monthly annuity income", sidbEdit_[3]);
  line("lblMonAfter", "Monthly after-tax income from annuity", sidbEdit_[4], Image1_[1]);
  {
    form->addWidget(label("lblFD", "Fixed Deposit investment @", this), row, 0);
    auto* rate = new QHBoxLayout;
    rate->addWidget(sidbEdit_[5]);
    rate->addWidget(label("lblPercent", "% p.a.", this));
    form->addWidget(silgEdit_[4], row, 1);
    form->addLayout(rate, row, 2);
    ++row;
  }
  line("lblFXDet", "Fixed Deposit details :", sitxEdit_[2], nullptr, 3);
  line("lblFXMonInc", "Monthly income from fixed deposit", sidbEdit_[6]);
  line("lblFXLessTax", "Less tax on monthly fixed deposit interest", sidbEdit_[7]);
  line("lblFXAftTax", "Monthly after-tax interest from fixed deposit", sidbEdit_[8], Image1_[2]);

  auto* page = new QVBoxLayout(this);
  page->addLayout(form);
  page->addWidget(Label2_);
  page->addWidget(tablesCaption_, 0, Qt::AlignHCenter);
  page->addLayout(buttonRow());

  // Filling order; every box, the name and age among them, marks the client as changed.
  bind(sitxEdit_[0], "Name");
  bind(silgEdit_[0], "Age");
  bind(silgEdit_[1], "CTaxFreeI");
  bind(silgEdit_[2], "CTaxInc");
  bind(silgEdit_[3], "AnnAmount");
  bind(sitxEdit_[1], "AnnDet");
  bind(sidbEdit_[0], "MonTFAnn");
  bind(sidbEdit_[1], "MonTAnn");
  bind(silgEdit_[4], "FDAmount");
  bind(sidbEdit_[5], "FXInt");
  bind(sitxEdit_[2], "FXDet");

  connect(silgEdit_[0], &ui::EditBox::lostFocus, this, [this] { ageLeft(); });
  connect(silgEdit_[1], &ui::EditBox::lostFocus, this, [this] { taxFreeLeft(); });

  // Two text lines high, set before setFixedSize so the window keeps room for a wrapped message.
  Label2_->setMinimumHeight(Label2_->fontMetrics().height() * 2);
  setFixedSize(sizeHint());
}

bool frmInvestComp::markerAt(int i) const {
  // A cleared label has a null pixmap, so only the label given the marker's copy answers true.
  return !Image1_[i]->pixmap().isNull();
}

// Reads the age from the record. Under 65 it also lowers a larger tax-free amount: at age 60, 30
// 000 becomes 23 800. From 65 only the exemption changes.
void frmInvestComp::ageLeft() {
  const double age = record::currentRecord().num("Age");
  if (age < 65) {
    interestExemption_ = 23800;
    if (silgEdit_[1]->value() > 23800) setBox(silgEdit_[1], 23800);
  } else {
    interestExemption_ = 34500;
  }
}

void frmInvestComp::taxFreeLeft() {
  // Below 23 800 is allowed at any age. Under 65, anything from 23 800 up becomes 23 800. From 65
  // only a recorded 34 500 or more is set to 34 500, so 30 000 at age 70 stays.
  if (silgEdit_[1]->value() < 23800) return;
  const auto& rec = record::currentRecord();
  if (rec.num("Age") < 65)
    setBox(silgEdit_[1], 23800);
  else if (rec.num("CTaxFreeI") >= 34500)
    setBox(silgEdit_[1], 34500);
}

void frmInvestComp::InvestCompCalc() {
  auto& rec = record::currentRecord();
  InvestCompInputs in;
  in.age = rec.num("Age");
  in.taxFreeInterest = rec.num("CTaxFreeI");
  in.taxableIncome = rec.num("CTaxInc");
  in.monthlyTaxFree = rec.num("MonTFAnn");
  in.monthlyTaxable = rec.num("MonTAnn");
  in.depositAmount = rec.num("FDAmount");
  in.depositRate = rec.num("FXInt");
  // Every tax goes through the program-wide values, as the other tax users read them.
  last_ = investComp(in, [&rec](double income) {
    rec.set("TaxableIncomeIn", income);
    InvestCompTax();
    return rec.num("InvestCompTaxResult");
  });
  // Replaces the value ageLeft set with the exemption for the record's age at calculation time.
  interestExemption_ = static_cast<int>(last_.interestExemption);

  rec.set("LessMonAnn", last_.lessMonAnn);
  rec.set("MonAfterAnn", last_.monAfterAnn);
  rec.set("FXMonInc", last_.fxMonInc);
  rec.set("FXLessTax", last_.fxLessTax);
  rec.set("FXMonAftTax", last_.fxMonAftTax);

  // The total is only shown, not stored; printRoutine adds the two monthly incomes again for its
  // TotMon.
  sidbEdit_[2]->setValue(in.monthlyTaxFree + in.monthlyTaxable);
  sidbEdit_[3]->setValue(last_.lessMonAnn);
  sidbEdit_[4]->setValue(last_.monAfterAnn);
  sidbEdit_[6]->setValue(last_.fxMonInc);
  sidbEdit_[7]->setValue(last_.fxLessTax);
  sidbEdit_[8]->setValue(last_.fxMonAftTax);

  // When neither income is positive, the markers stay as they were. On a tie the deposit gets the
  // marker, since the annuity needs the strictly larger income.
  if (last_.monAfterAnn > 0 || last_.fxMonAftTax > 0) {
    const bool annuity = last_.monAfterAnn > last_.fxMonAftTax;
    Image1_[annuity ? 1 : 2]->setPixmap(Image1_[0]->pixmap());
    Image1_[annuity ? 2 : 1]->clear();
  }

  // The sentence is empty when the deposit already does at least as well, which hides the message;
  // its room is kept, so nothing moves.
  const std::string sentence = breakEvenSentence(last_);
  Label2_->setText(QString::fromStdString(sentence));
  Label2_->setVisible(!sentence.empty());
}

bool frmInvestComp::printRoutine() {
  // The report carries what the inputs give now, not what the boxes showed before an edit.
  InvestCompCalc();
  const auto& rec = record::currentRecord();
  // Without a positive annuity amount and deposit amount there is no report: focus goes to OK and
  // false is returned.
  if (rec.num("AnnAmount") <= 0 || rec.num("FDAmount") <= 0) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return false;
  }
  PrintDatabase print;
  print.editRow("InvComp", {{"Name", rec.get("Name")},
                            {"Age", rec.get("Age")},
                            {"CTaxFreeI", rec.get("CTaxFreeI")},
                            {"CTaxInc", rec.get("CTaxInc")},
                            {"AnnAmount", rec.get("AnnAmount")},
                            {"AnnDet", rec.get("AnnDet")},
                            {"MonTFAnn", rec.get("MonTFAnn")},
                            {"MonTAnn", rec.get("MonTAnn")},
                            {"TotMon", tv::Variant(rec.num("MonTFAnn") + rec.num("MonTAnn"))},
                            {"LessMonAnn", rec.get("LessMonAnn")},
                            {"MonAfterAnn", rec.get("MonAfterAnn")},
                            {"FDAmount", rec.get("FDAmount")},
                            {"FXInt", rec.get("FXInt")},
                            {"FXDet", rec.get("FXDet")},
                            {"FXMonInc", rec.get("FXMonInc")},
                            {"FXLessTax", rec.get("FXLessTax")},
                            {"FXMonAftTax", rec.get("FXMonAftTax")},
                            {"RATE", tv::Variant(breakEvenSentence(last_))},
                            {"AgeAt", tv::Variant(ageCaption_->text().toStdString())},
                            {"TaxTablesUsed", tv::Variant(tablesCaption_->text().toStdString())}});
  print.close();
  chooseTemplate("InvComp.rpt");
  return true;
}

ui::ChildWindow* newInvestCompWindow() {
  return new frmInvestComp;
}

}  // namespace calc
