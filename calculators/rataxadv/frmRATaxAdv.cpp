/*
 * A Qt window for the retirement-fund tax advantage. The taxpayer's name, age, incomes and
 * proposed contribution are bound to record fields. RAdvCalculate feeds them to rfAdvantage and
 * shows the limit, the saving and the split; a red note appears when the income is below the tax
 * threshold. fillBoxes takes a missing name and age from the client before the base fill. An
 * information panel outside the layouts stays hidden until Help Info is pressed, and Video Info
 * opens an address taken from settings. Printing always recalculates first and writes the results
 * shown.
 */
#include "calculators/rataxadv/frmRATaxAdv.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "calculators/common/PrintTables.h"
#include "calculators/incometax/IncomeTax.h"
#include "core/settings/Settings.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Twips.h"

namespace calc {

namespace {

// Given to setPreviewTitleOnView as the preview's title.
constexpr const char* kPreviewTitle =
    "R/A Advantage - To export printout click on the suitcase button or goto Qorvel Help";
// The information panel's top edge, used both when the constructor places it and when showInfo
// shows it again.
constexpr int kInfoTopTwips = 120;

WindowStyle raTaxAdvStyle() {
  WindowStyle s;
  s.name = "frmRATaxAdv";
  s.caption = "R/F Advantage calculator";
  s.changedFlag = "RATaxAdvChanged";
  s.fillOn = FillOn::Activation;
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnChoice;
  s.printFrameTopTwips = 1440;
  s.controls.ok = "cmdOkLC";
  s.controls.calculate = "cmdRAdvCalculate";
  s.controls.printFrame = "Frame1";
  s.controls.printCancel = "cmdCancel";
  s.controls.printCancelCaption = "Ca&ncel";
  return s;
}

// The four help paragraphs, which showInfo joins with a blank line between each.
const char* const kInfo[4] = {
    "Remuneration income includes all salary, fringe benefits amounts used in determining PAYE "
    "at salary source.  Remuneration does not include any withdrawal or "
    "retrenchment or retirement lump sums and also does not include any portion of any capital "
    "gains.",
    "Taxable income including capital gains includes the portion of any capital gains profit "
    "added to taxable income for tax.  This is 40% of the balance of any "
    "profit from capital gains after subtracting the R40K annual exclusion.  Taxable income "
    "utilizes all allowable deductions excluding RF deduction.",
    "The program will select the greater between the amounts you enter for Remuneration "
    "(excluding capital gains) and for Taxable income for the 27.5% rule.",
    "The program will work out the difference in tax due on taxable income, without RF "
    "contributions and with RF contributions, to calculate your tax saving."};

using ui::label;

}  // namespace

frmRATaxAdv::frmRATaxAdv(QWidget* parent) : CalcWindow(raTaxAdvStyle(), parent) {
  using Kind = ui::NumberBox::Kind;
  txtLastName_ = new ui::TextBox("txtLastName", 35, this);
  numTaxPayerAge_ = numberBox("numTaxPayerAge", Kind::Whole, 0);
  numTaxPayerAge_->setDigits(3);
  // Each money box takes whole amounts of up to 11 digits, from 0 to 99 999 999 999.
  auto money = [this](const char* name) {
    ui::NumberBox* box = numberBox(name, Kind::Whole, 0);
    box->setDigits(11);
    box->setRange(0, 99999999999.0);
    return box;
  };
  numRemuneration_ = money("numRemuneration");
  numTaxableInc_ = money("numTaxableInc");
  numTaxCGT_ = money("numTaxCGT");
  numMaxBen_ = money("numMaxBen");
  numProposedRF_ = money("numProposedRF");
  numTaxSave_ = money("numTaxSave");
  numPropRFPaidSARS_ = money("numPropRFPaidSARS");
  numPropRFPaidTaxPayer_ = money("numPropRFPaidTaxPayer");
  // Results are read-only and cannot take the focus.
  for (auto* result : {numMaxBen_, numTaxSave_, numPropRFPaidSARS_, numPropRFPaidTaxPayer_}) {
    result->setReadOnly(true);
    result->setFocusPolicy(Qt::NoFocus);
  }

  auto* form = new QGridLayout;
  int row = 0;
  // Adds one grid row and advances row, which is captured by reference. When rand is true an "R"
  // label goes in column 1; a unit label goes in column 3 only when after is non-empty.
  auto line = [&](const char* name, const char* caption, QWidget* box, const char* after,
                  bool rand = true) {
    form->addWidget(label(name, caption, this), row, 0);
    if (rand) form->addWidget(label(QString(name) + "R", "R", this), row, 1);
    form->addWidget(box, row, 2);
    if (after && *after) form->addWidget(label(QString(name) + "Unit", after, this), row, 3);
    ++row;
  };
  line("lblLastName", "Taxpayer's name", txtLastName_, nullptr, false);
  line("lblAge", "Taxpayer's age", numTaxPayerAge_, nullptr, false);
  line("lblRemuneration", "Remuneration income excluding capital gains", numRemuneration_,
       "(annual)");
  line("lblTaxableInc", "Taxable income excluding taxable capital gains", numTaxableInc_,
       "(annual)");
  line("lblTaxCGT", "Taxable capital gains", numTaxCGT_, "(annual)");
  line("lblMaxBen", "Maximum allowable RF contributions (27.5%)", numMaxBen_,
       "(capped at R350,000 annually)");
  line("lblProposedRF", "Proposed total R/F contributions", numProposedRF_, nullptr);

  auto* summary = new QHBoxLayout;
  summary->addWidget(ui::heading("lblSummary", "Summary of savings", this));
  // A red, word-wrapped note that RAdvCalculate shows only while the income is below the
  // threshold. Its minimum width is half its one-line width.
  label1_6_ =
      label(ui::indexed("Label1", 6),
            "Income is below the tax threshold therefore no tax saving can be calculated.", this);
  label1_6_->setWordWrap(true);
  QPalette red = label1_6_->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  label1_6_->setPalette(red);
  label1_6_->setMinimumWidth(label1_6_->fontMetrics().horizontalAdvance(label1_6_->text()) / 2);
  summary->addWidget(label1_6_, 1);
  form->addLayout(summary, row++, 0, 1, 4);

  // Rows keep counting after the summary row, which was added above with row++.
  line("lblTaxSave", "Tax savings", numTaxSave_, "pa. ");
  // The percentage stands after the SARS portion's unit.
  form->addWidget(label("lblPaidSARS", "Portion of R/F investment effectively paid by SARS", this),
                  row, 0);
  form->addWidget(label("lblPaidSARSR", "R", this), row, 1);
  form->addWidget(numPropRFPaidSARS_, row, 2);
  // Starts with the same "(0.0%)" as a fresh RFAdvantage; RAdvCalculate replaces it with
  // percentText.
  lblPerAns_ = label("lblPerAns", "(0.0%)", this);
  auto* sarsUnit = new QHBoxLayout;
  sarsUnit->addWidget(label("lblPaidSARSUnit", "pa. ", this));
  sarsUnit->addWidget(lblPerAns_);
  sarsUnit->addStretch();
  form->addLayout(sarsUnit, row++, 3);
  line("lblPaidTaxPayer", "Portion of R/F investment paid by taxpayer", numPropRFPaidTaxPayer_,
       "pa. ");

  auto* note = label("lblNote",
                     "This calculator shows the annual amounts including allowable deduction for "
                     "R/F investment contributions as per the taxpayer's annual ITR12 assessment "
                     "calculation.  ",
                     this);
  note->setWordWrap(true);

  cmdInfo_ = new QPushButton("Help Info", this);
  cmdInfo_->setObjectName("cmdInfo");
  cmdVideo_ = new QPushButton("Video Info", this);
  cmdVideo_->setObjectName("cmdVideo");
  // Neither extra button becomes the default button when it takes the focus.
  for (auto* b : {cmdInfo_, cmdVideo_}) b->setAutoDefault(false);
  QHBoxLayout* buttons = buttonRow();
  buttons->addWidget(cmdInfo_);
  buttons->addWidget(cmdVideo_);

  auto* page = new QVBoxLayout(this);
  page->addLayout(form);
  page->addWidget(note);
  page->addLayout(buttons);

  // The panel is a child of the window but belongs to no layout, so setGeometry places it and
  // raise lifts it over the page when it is shown.
  fraInfo_One_ = new QFrame(this);
  fraInfo_One_->setObjectName("fraInfo_One");
  fraInfo_One_->setFrameShape(QFrame::Box);
  fraInfo_One_->setAutoFillBackground(true);
  txtInfo_ = new QPlainTextEdit(fraInfo_One_);
  txtInfo_->setObjectName("txtInfo");
  txtInfo_->setReadOnly(true);
  txtInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  cmdOK_Info_One_ = new QPushButton("&OK", fraInfo_One_);
  cmdOK_Info_One_->setObjectName("cmdOK_Info_One");
  cmdOK_Info_One_->setAutoDefault(false);
  auto* info = new QVBoxLayout(fraInfo_One_);
  info->addWidget(ui::heading("lblGeneralInfo", "General Information", fraInfo_One_));
  info->addWidget(txtInfo_);
  info->addWidget(cmdOK_Info_One_, 0, Qt::AlignHCenter);
  fraInfo_One_->hide();
  setKeyButtons(fraInfo_One_, cmdOK_Info_One_, cmdOK_Info_One_);

  bind(txtLastName_, "RASurname");
  bind(numTaxPayerAge_, "RATaxPayerAge");
  bind(numRemuneration_, "RARemuneration");
  bind(numTaxableInc_, "RATaxableInc");
  bind(numTaxCGT_, "TaxCGT");
  bind(numProposedRF_, "ProposedRF");
  setPreviewTitleOnView(kPreviewTitle);

  connect(cmdInfo_, &QPushButton::clicked, this, [this] { showInfo(); });
  // OK on the panel only hides it.
  connect(cmdOK_Info_One_, &QPushButton::clicked, fraInfo_One_, &QFrame::hide);
  connect(cmdVideo_, &QPushButton::clicked, this, [this] { showVideos(); });

  // The note starts hidden, and the fixed size is taken after it is hidden.
  label1_6_->hide();
  const QSize hint = sizeHint();
  setFixedSize(hint);
  // The information covers the window below its top edge.
  const int margin = ui::twipsToPixels(120);
  // With a 120-twip margin, the panel spans the window's width less both margins, and the height
  // below its top less the bottom margin.
  fraInfo_One_->setGeometry(margin, ui::twipsToPixels(kInfoTopTwips), hint.width() - 2 * margin,
                            hint.height() - ui::twipsToPixels(kInfoTopTwips) - margin);
}

// Taxes an income at the record's age, stores the tax before rebates in TaxBeforeRebates and
// returns the tax after rebates.
double frmRATaxAdv::RANEWCALC(double income) {
  auto& rec = record::currentRecord();
  const IncomeTax t = incomeTax(income, rec.num("RATaxPayerAge"));
  rec.set("TaxBeforeRebates", t.beforeRebates);
  return t.afterRebatesRaw;
}

// Fills RFInputs from the record, keeps the result in result_ for printing and shows it. The
// percentage label takes percentText as built.
void frmRATaxAdv::RAdvCalculate() {
  auto& rec = record::currentRecord();
  RFInputs in;
  // The age is cut to an int.
  in.age = static_cast<int>(rec.num("RATaxPayerAge"));
  in.remuneration = rec.num("RARemuneration");
  in.taxableIncome = rec.num("RATaxableInc");
  in.capitalGains = rec.num("TaxCGT");
  in.proposed = rec.num("ProposedRF");
  result_ = rfAdvantage(in);
  // TaxBeforeRebates is written only when rfAdvantage taxed an income; otherwise the record keeps
  // its previous value.
  if (result_.taxed) rec.set("TaxBeforeRebates", result_.lastTaxBeforeRebates);
  label1_6_->setVisible(result_.belowThreshold);
  numMaxBen_->setValue(result_.maxDeduction);
  numTaxSave_->setValue(result_.saving);
  numPropRFPaidSARS_->setValue(result_.paidBySars);
  numPropRFPaidTaxPayer_->setValue(result_.paidByTaxpayer);
  lblPerAns_->setText(QString::fromStdString(result_.percentText));
}

void frmRATaxAdv::fillBoxes() {
  auto& rec = record::currentRecord();
  // The client's name and age stand in for a taxpayer not yet named.
  if (rec.text("RASurname").empty()) rec.set("RASurname", rec.get("Name").toText());
  // A zero age takes CurrAge rounded half to even, so 42.5 becomes 42. Both defaults are written
  // to the record before the base fill, so the boxes show them.
  if (rec.num("RATaxPayerAge") == 0)
    rec.set("RATaxPayerAge", tv::Variant(tv::roundHalfEven(rec.num("CurrAge"))));
  CalcWindow::fillBoxes();
}

void frmRATaxAdv::PrintRATaxAdvantage() {
  // The report pairs the inputs shown with their own results.
  RAdvCalculate();
  const auto& rec = record::currentRecord();
  PrintDatabase print;
  // The report fields take these values: PortInvestPaySarsPA holds the capital gains, TaxSavingPM
  // the proposed contribution, NewRA the saving, and TaxComitCur and TaxComitRA the two portions.
  print.editRow("RATaxAdvantage", {{"Heading", rec.get("RASurname")},
                                   {"TaxPayerAge", rec.get("RATaxPayerAge")},
                                   {"TaxIncCur", rec.get("RARemuneration")},
                                   {"TaxIncRA", rec.get("RATaxableInc")},
                                   {"PortInvestPaySarsPA", rec.get("TaxCGT")},
                                   {"RaCont", tv::Variant(result_.maxDeduction)},
                                   {"TaxSavingPM", rec.get("ProposedRF")},
                                   {"NewRA", tv::Variant(result_.saving)},
                                   {"TaxComitCur", tv::Variant(result_.paidBySars)},
                                   {"TaxComitRA", tv::Variant(result_.paidByTaxpayer)},
                                   {"PerAns", tv::Variant(lblPerAns_->text().toStdString())}});
  print.close();
  chooseTemplate("RATaxAdvantage.rpt");
}

// Always returns true, so zero inputs still print, with the zero results from rfAdvantage.
bool frmRATaxAdv::printRoutine() {
  PrintRATaxAdvantage();
  return true;
}

// Rebuilds the text each time, moves the panel back to its top while keeping its left edge, raises
// it above the page's widgets and gives its OK button the focus.
void frmRATaxAdv::showInfo() {
  QString text;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) text += "\n\n";
    text += kInfo[i];
  }
  txtInfo_->setPlainText(text);
  fraInfo_One_->move(fraInfo_One_->x(), ui::twipsToPixels(kInfoTopTwips));
  fraInfo_One_->raise();
  fraInfo_One_->show();
  cmdOK_Info_One_->setFocus(Qt::OtherFocusReason);
}

// The address is read from settings each time the button is pressed.
void frmRATaxAdv::showVideos() {
  const std::string address = settings::current().value(settings::key::RFAdvantageVideoAddress);
  // Without an address there is no page to open.
  if (!address.empty()) svc::services().openWebPage(address);
}

// Makes the window with no parent.
ui::ChildWindow* newRATaxAdvWindow() {
  return new frmRATaxAdv;
}

}  // namespace calc
