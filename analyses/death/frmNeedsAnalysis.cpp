/*
 * Builds the death or the disability needs-analysis window from one twin table. The constructor
 * lays out the four tabs, binds the input boxes to the record fields the twin names and wires the
 * totals, range messages, calculation and graph. fillBoxes copies the record into the boxes on
 * activation. showTotals sums the asset and liability fields from the record. runCalculation
 * clamps the stored rates, runs naCalcRecord into form_ and shows the result. The graph and the
 * print read form_ and the record fields that the projection leaves.
 */
#include "analyses/death/frmNeedsAnalysis.h"
#include "analyses/common/AnswerLine.h"
#include "analyses/common/NARecord.h"
#include "analyses/common/WindowParts.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "analyses/death/NAItemise.h"
#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"

namespace analyses {

namespace {

using Kind = ui::NumberBox::Kind;

// Widths in twips, turned into pixels by twipsToPixels.
constexpr int kAmountTwips = 1455;  // an amount box
constexpr int kRateTwips = 975;     // a rate or period box
constexpr int kAnswerTwips = 6600;  // an answer line

// Positional aggregate: the values must follow NAWindowTwin's member order; the true is
// groupRealEstate.
const NAWindowTwin kDeathWindow{
    "frmNADeath",
    "Death Needs Analysis ",
    "Death Capital ",
    "Death Liabilities",
    "Capital available at Death",
    "Capital liabilities at Death",
    "Monthly income required(at death)",
    "Monthly income available(at death)",
    "Monthly income available at death",
    "Monthly income required at death",
    "Investments",
    "Estate duty/fees etc.",
    "dtDTHLastReview",
    "dtDTHNextReview",
    "DTHLastReview",
    "DTHNextReview",
    "DeathNotes",
    true,
    "Needs Analysis for Death",
    &frmGraph::NADAmortGraph,
    deathTwin(),
};

// The same order as kDeathWindow; here "Real estate sale" shows no digit groups.
const NAWindowTwin kDisabilityWindow{
    "frmNADisability",
    "Disability Needs Analysis ",
    "Disability Capital ",
    "Disability Liabilities",
    "Capital available at Disability ",
    "Liabilities at Disability ",
    "Monthly income required(at disability)",
    "Monthly income available(at disability)",
    "Monthly income available at disability",
    "Monthly income required at disability",
    "Disability Cover",
    "Conversion costs etc.",
    "dtDISALastReview",
    "dtDISANextReview",
    "DISALastReview",
    "DISANextReview",
    "DISANotes",
    false,
    "Needs Analysis for Disability",
    &frmGraph::NADISAmortGraph,
    disabilityTwin(),
};

// The window's changed flag is the record field named by the twin's fields, so both windows share
// the style code.
calc::WindowStyle styleOf(const NAWindowTwin& twin) {
  calc::WindowStyle s;
  s.name = twin.name;
  s.caption = twin.caption;
  s.changedFlag = twin.fields.changedFlag;
  s.fillOn = calc::FillOn::Activation;
  s.flagAfterFill = calc::FlagAfterFill::Restore;
  return s;
}

using ui::label;

using ui::heading;

// An amount box's width, its figures to the right.
ui::NumberBox* amount(ui::NumberBox* box) {
  // Returns the same box so it can wrap numberBox or resultBox in one expression.
  box->setFixedWidth(ui::twipsToPixels(kAmountTwips));
  box->setAlignment(Qt::AlignRight);
  return box;
}

}  // namespace

const NAWindowTwin& deathWindowTwin() {
  return kDeathWindow;
}

const NAWindowTwin& disabilityWindowTwin() {
  return kDisabilityWindow;
}

frmNeedsAnalysis::frmNeedsAnalysis(const NAWindowTwin& twin, ui::WindowRegistry& windows,
                                   QWidget* parent)
    : calc::CalcWindow(styleOf(twin), parent), twin_(twin), windows_(windows) {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSIndexTab1");
  // Every tab's caption shows whole: the window grows to the tab bar.
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideNone);
  tabs_->addTab(requirementsTab(), "Personal Requirements");
  tabs_->addTab(capitalTab(), twin_.capitalTab);
  tabs_->addTab(liabilitiesTab(), twin_.liabilitiesTab);
  tabs_->addTab(netWorthTab(), "Net Worth Analysis");

  cmdESTGraph_ = new QPushButton("&Graph", this);
  cmdESTGraph_->setObjectName("cmdESTGraph");
  cmdESTGraph_->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdOK());
  buttons->addWidget(cmdCalculate());
  buttons->addWidget(cmdESTGraph_);
  // Added before the stretch, so Amortization and Print sit beside Graph on the left.
  addReportParts(buttons);
  buttons->addStretch();

  auto* page = new QVBoxLayout(this);
  page->addWidget(tabs_);
  page->addLayout(buttons);

  // Over the tabs while a calculation runs.
  Frame1_ = processingFrame("lblProcessing", this);

  // The record's fields; filling writes them in the activation's own order (fillBoxes).
  const NATwin& f = twin_.fields;
  bind(txtName_, "Name");
  bind(numIncome_, f.income);
  bind(numCoverPeriod_, f.period);
  bind(numMonIncAval_, f.monthlyAvailable);
  bind(numInflaGuard_, f.inflation);
  bind(numInvestRate_, f.rate);
  bind(dtLastReview_, twin_.lastReviewField);
  bind(dtNextReview_, twin_.nextReviewField);
  bind(dtBirth_, "BirthDate");
  bind(txtIDNum_, "IDNumber");
  const int assetLine[] = {0, 1, 3, 4, 5};
  for (int k = 0; k < 5; ++k) bind(numASS_[assetLine[k]], f.assets[k]);
  for (int k = 0; k < 5; ++k) bind(numLIB_[k], f.liabilities[k]);

  connect(dtBirth_, &ui::EditBox::changed, this, [this] {
    // Also kept as a number under BirthDateNum, the field fillBoxes resets.
    record::currentRecord().set("BirthDateNum", static_cast<double>(dtBirth_->value()));
  });
  connect(txtNote_, &QPlainTextEdit::textChanged, this, [this] {
    // The notes box is not bound, so it writes its field and sets the changed flag itself.
    record::currentRecord().set(twin_.notesField, txtNote_->toPlainText().toStdString());
    setChangedFlag(1);
  });
  for (int k : assetLine)
    connect(numASS_[k], &ui::EditBox::changed, this, [this] { showTotals(); });
  for (int k = 0; k < 5; ++k)
    connect(numLIB_[k], &ui::EditBox::changed, this, [this] { showTotals(); });

  rangeMessage(numCoverPeriod_, "The Maximum Period is 50 years", "Incorrect Period!");
  rangeMessage(numInflaGuard_, "The range for the Inflation Rate is between -5% and 30%",
               "Incorrect Inflation Rate!");
  rangeMessage(numInvestRate_, "The maximum Bank Interest Rate allowed is 50%",
               "Incorrect Bank Interest Rate!");
  normaliseOnLeave(numInflaGuard_);
  normaliseOnLeave(numInvestRate_);

  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    // Index 3 is the fourth tab added, the net worth analysis.
    if (index == 3) runCalculation();
  });
  connect(cmdESTGraph_, &QPushButton::clicked, this, [this] { graph(); });

  // addReportParts raised the minimum size to hold both frames, so the fixed size is never below
  // it.
  setFixedSize(sizeHint().expandedTo(minimumSize()));
  // Built last: its constructor expects the lines and tabs to exist, and its controls do not
  // change the fixed size set above.
  itemise_ = new NAItemise(*this, twin_.fields.kind, tabs_, windows_);
}

void frmNeedsAnalysis::load() {
  // The base load runs first; only then is the focus set.
  calc::CalcWindow::load();
  // The window opens with the focus in its first input box.
  txtName_->setFocus(Qt::OtherFocusReason);
}

QWidget* frmNeedsAnalysis::requirementsTab() {
  auto* tab = new QWidget;
  tab->setObjectName("tabPersonalRequirements");
  txtName_ = new ui::TextBox("txtName", 80, tab);  // the Name field's size
  numIncome_ = amount(numberBox("numIncome", Kind::Whole, 0, 999999, 6));
  // Whole years from 0 to 50, two digits.
  numCoverPeriod_ = numberBox("numCoverPeriod", Kind::Whole, 0);
  numCoverPeriod_->setRange(0, 50);
  numCoverPeriod_->setDigits(2);
  numMonIncAval_ = amount(numberBox("numMonIncAval", Kind::Whole, 0, 999999, 6));
  numInflaGuard_ = numberBox("numInflaGuard", Kind::Decimal, 3);
  numInflaGuard_->setRange(-5, 30);
  numInflaGuard_->setDigits(2);
  numInvestRate_ = numberBox("numInvestRate", Kind::Decimal, 3);
  numInvestRate_->setRange(0, 50);
  numInvestRate_->setDigits(2);
  // The period and the two rates share one width, right-aligned.
  for (auto* box : {numCoverPeriod_, numInflaGuard_, numInvestRate_}) {
    box->setFixedWidth(ui::twipsToPixels(kRateTwips));
    box->setAlignment(Qt::AlignRight);
  }

  auto* form = new QGridLayout;
  form->addWidget(label("lblName", "Name :", tab), 0, 0);
  form->addWidget(txtName_, 0, 1, 1, 3);
  form->addWidget(label("lblIncome", twin_.incomeRequiredCaption, tab), 1, 0);
  form->addWidget(numIncome_, 1, 1);
  form->addWidget(label("lblCoverPeriod", "Income required for", tab), 2, 0);
  form->addWidget(numCoverPeriod_, 2, 1);
  form->addWidget(label("lblYears", "years.", tab), 2, 2);
  form->addWidget(label("lblMonIncAval", twin_.incomeAvailableCaption, tab), 3, 0);
  form->addWidget(numMonIncAval_, 3, 1);
  form->addWidget(label("lblInflaGuard", "Inflation rate", tab), 4, 0);
  form->addWidget(numInflaGuard_, 4, 1);
  form->addWidget(label("lblInflaPercent", "% p.a.", tab), 4, 2);
  form->addWidget(label("lblInvestRate", "Investment rate of return", tab), 5, 0);
  form->addWidget(numInvestRate_, 5, 1);
  QLabel* ratePercent = label("lblInvestPercent", "% p.a.", tab);
  // Built and placed, but hidden.
  ratePercent->hide();
  form->addWidget(ratePercent, 5, 2);
  form->setColumnStretch(3, 1);

  // The review dates stand in a small frame on the right.
  const ReviewDates reviews =
      reviewDates("fraReview", twin_.lastReviewBox, twin_.nextReviewBox, tab);
  dtLastReview_ = reviews.last;
  dtNextReview_ = reviews.next;
  txtNote_ = notesBox(tab);

  // Filled and written back like the others, but never seen.
  dtBirth_ = new ui::DateBox("dtBirth", tab);
  txtIDNum_ = new ui::TextBox("txtIDNum", 40, tab);  // the IDNumber field's size
  auto* birthLabel = label("lblBirth", "Date of birth :", tab);
  auto* idLabel = label("lblIDNum", "ID No. :", tab);
  // A typed list is needed because the four pointers are of different classes.
  for (QWidget* w : std::initializer_list<QWidget*>{dtBirth_, txtIDNum_, birthLabel, idLabel})
    w->hide();

  layRequirementsTab(tab, form, reviews.frame, txtNote_);
  return tab;
}

QWidget* frmNeedsAnalysis::capitalTab() {
  auto* tab = new QWidget;
  tab->setObjectName("tabCapital");
  auto* grid = new QGridLayout(tab);
  grid->addWidget(heading("lblCapitalHeading", twin_.capitalHeading, tab), 0, 0, 1, 2);
  const char* captions[] = {"Real estate sale", "Stocks && Cash ",     twin_.hiddenCapitalLine,
                            "Cars etc",         "Policy/Investments ", "Other capital"};
  for (int i = 0; i < 6; ++i) {
    numASS_[i] = amount(numberBox(ui::indexed("numASS", i), Kind::Whole, 0, 99999999, 8));
    // "&&" becomes "&", so the caption reads "Stocks & Cash".
    QLabel* caption = label(ui::indexed("lblASS", i), QString(captions[i]).replace("&&", "&"), tab);
    grid->addWidget(caption, i + 1, 0);
    grid->addWidget(numASS_[i], i + 1, 1);
    if (i == 2) {
      caption->hide();
      numASS_[i]->hide();
    }
  }
  numASS_[0]->setGrouping(twin_.groupRealEstate);
  // A result box in row 7, under the six lines.
  numASS_[6] = amount(resultBox(ui::indexed("numASS", 6), Kind::Whole, 0));
  grid->addWidget(heading(ui::indexed("lblASS", 6), "TOTAL ASSETS", tab), 7, 0);
  grid->addWidget(numASS_[6], 7, 1);
  grid->setRowStretch(8, 1);
  grid->setColumnStretch(2, 1);
  return tab;
}

QWidget* frmNeedsAnalysis::liabilitiesTab() {
  auto* tab = new QWidget;
  tab->setObjectName("tabLiabilities");
  auto* grid = new QGridLayout(tab);
  grid->addWidget(heading("lblLiabilitiesHeading", twin_.liabilitiesHeading, tab), 0, 0, 1, 2);
  // The lines from the top; the fourth box is numLIB(4), the fifth numLIB(3).
  const int order[] = {0, 1, 2, 4, 3};
  const char* captions[] = {"Mortgage", "Other loans", "Credit cards", twin_.liabilityLine4,
                            "Other expenses"};
  // All five boxes are built in index order first, then placed by `order`: row 3 gets numLIB(4)
  // with the twin's liabilityLine4, row 4 gets numLIB(3) with "Other expenses". Label names follow
  // the box index and captions follow the row.
  for (int k = 0; k < 5; ++k)
    numLIB_[k] = amount(numberBox(ui::indexed("numLIB", k), Kind::Whole, 0, 99999999, 8));
  for (int row = 0; row < 5; ++row) {
    const int i = order[row];
    grid->addWidget(label(ui::indexed("lblLIB", i), captions[row], tab), row + 1, 0);
    grid->addWidget(numLIB_[i], row + 1, 1);
  }
  numLIB_[5] = amount(resultBox(ui::indexed("numLIB", 5), Kind::Whole, 0));
  grid->addWidget(heading(ui::indexed("lblLIB", 5), "TOTAL LIABILITIES", tab), 6, 0);
  grid->addWidget(numLIB_[5], 6, 1);
  grid->setRowStretch(7, 1);
  grid->setColumnStretch(2, 1);
  return tab;
}

QWidget* frmNeedsAnalysis::netWorthTab() {
  auto* tab = new QWidget;
  tab->setObjectName("tabNetWorth");
  numMonIncAvail_ = amount(resultBox("numMonIncAvail", Kind::Whole, 0));
  numIncReqFV_ = amount(resultBox("numIncReqFV", Kind::Whole, 0));
  numMonShortFall_ = amount(resultBox("numMonShortFall", Kind::Whole, 0));
  numTotAss_ = amount(resultBox("numTotAss", Kind::Whole, 0));
  numTotLib_ = amount(resultBox("numTotLib", Kind::Whole, 0));
  numNetCap_ = amount(resultBox("numNetCap", Kind::Whole, 0));
  // showResult switches this caption between shortfall and excess.
  lblMonShortFall_ = label("lblMonShortFall", "Monthly shortfall", tab);
  lblShortfall_ = label("lblShortfall", "Shortfall", tab);
  lblShortfall_->hide();

  auto* grid = new QGridLayout;
  grid->addWidget(label("lblMonIncAvail", twin_.monIncAvailCaption, tab), 0, 0);
  grid->addWidget(numMonIncAvail_, 0, 1);
  grid->addWidget(label("lblIncReqFV", twin_.incReqFVCaption, tab), 1, 0);
  grid->addWidget(numIncReqFV_, 1, 1);
  grid->addWidget(lblMonShortFall_, 2, 0);
  grid->addWidget(numMonShortFall_, 2, 1);
  grid->addWidget(label("lblTotAss", "Total capital", tab), 3, 0);
  grid->addWidget(numTotAss_, 3, 1);
  grid->addWidget(label("lblTotLib", "Total expenses", tab), 4, 0);
  grid->addWidget(numTotLib_, 4, 1);
  grid->addWidget(heading("lblNetCap", "NET WORTH", tab), 5, 0);
  grid->addWidget(numNetCap_, 5, 1);
  grid->addWidget(lblShortfall_, 5, 2);
  grid->setColumnStretch(3, 1);

  txtAns1_ = answerLine("txtAns1", kAnswerTwips, tab);
  txtAns2_ = answerLine("txtAns2", kAnswerTwips, tab);

  layNetWorthTab(tab, grid, txtAns1_, txtAns2_);
  return tab;
}

// Sums the five fields of each list from the record, so the hidden capital line, having no field,
// never counts.
void frmNeedsAnalysis::showTotals() {
  const auto& rec = record::currentRecord();
  const NATwin& f = twin_.fields;
  double assets = 0, liabilities = 0;
  for (const char* field : f.assets) assets += rec.num(field);
  for (const char* field : f.liabilities) liabilities += rec.num(field);
  numASS_[6]->setValue(assets);
  numLIB_[5]->setValue(liabilities);
}

void frmNeedsAnalysis::fillBoxes() {
  auto& rec = record::currentRecord();
  const NATwin& f = twin_.fields;
  // BirthDateNum is reset first and replaced only when BirthDate is above -36521. Otherwise
  // BirthDate is set to kEmptyDateBox and the birth box is left unset.
  rec.set("BirthDateNum", -36521.0);
  setBox(txtName_, rec.text("Name"));
  setBox(numIncome_, rec.num(f.income));
  setBox(numInflaGuard_, rec.num(f.inflation));
  const double birth = rec.num("BirthDate");
  if (birth > -36521) {
    rec.set("BirthDateNum", birth);
    setBox(dtBirth_, static_cast<int>(birth));
  } else {
    rec.set("BirthDate", static_cast<double>(tv::kEmptyDateBox));
  }
  setBox(txtIDNum_, rec.text("IDNumber"));
  setBox(numMonIncAval_, rec.num(f.monthlyAvailable));
  setBox(numInvestRate_, rec.num(f.rate));
  setBox(numCoverPeriod_, rec.num(f.period));
  const int assetLine[] = {0, 1, 3, 4, 5};
  for (int k = 0; k < 5; ++k) setBox(numASS_[assetLine[k]], rec.num(f.assets[k]));
  for (int k = 0; k < 5; ++k) setBox(numLIB_[k], rec.num(f.liabilities[k]));
  txtNote_->setPlainText(QString::fromStdString(rec.text(twin_.notesField)));
  const double last = rec.num(twin_.lastReviewField);
  // Each review date is set only when above kNoDate; otherwise its box is left as it is.
  if (last > tv::kNoDate) setBox(dtLastReview_, static_cast<int>(last));
  const double next = rec.num(twin_.nextReviewField);
  if (next > tv::kNoDate) setBox(dtNextReview_, static_cast<int>(next));
  // A box already showing its value raises no change event, so the totals are shown here too.
  showTotals();
}

void frmNeedsAnalysis::runCalculation() {
  auto& rec = record::currentRecord();
  // WaitCursor lasts until the method returns, whether it returns normally or from the catch.
  svc::WaitCursor wait;
  // The processing frame covers the tab area exactly and is raised above it.
  Frame1_->setGeometry(tabs_->geometry());
  Frame1_->raise();
  Frame1_->show();
  try {
    const RateClamp clamped = clampStoredRates(rec, twin_.fields);
    // Only a rate that clampStoredRates changed is written back to its box.
    if (clamped.inflationChanged) setBox(numInflaGuard_, clamped.inflation);
    if (clamped.rateChanged) setBox(numInvestRate_, clamped.rate);
    // Only the frame is painted: no click or close can run inside a calculation.
    Frame1_->repaint();
    showResult(naCalcRecord(rec, twin_.fields, form_));
  } catch (const tv::AppError& e) {
    Frame1_->hide();
    svc::showError(e);
    return;
  }
  Frame1_->hide();
}

void frmNeedsAnalysis::showResult(const NACalcResult& r) {
  numMonIncAvail_->setValue(r.monthlyAvailable);
  numIncReqFV_->setValue(r.monthlyRequired);
  // Only Shortfall and Excess change the caption; any other label value leaves the earlier text.
  if (r.monthlyLabel == MonthlyLabel::Shortfall) lblMonShortFall_->setText("Monthly shortfall");
  if (r.monthlyLabel == MonthlyLabel::Excess) lblMonShortFall_->setText("Monthly excess");
  numMonShortFall_->setValue(r.monthlyDifference);
  txtAns1_->setText(QString());
  txtAns2_->setText(QString());
  numTotLib_->setValue(r.totalLiabilities);
  numTotAss_->setValue(r.totalAssets);
  numNetCap_->setValue(r.netWorth);
  lblShortfall_->setVisible(r.shortfall);
  txtAns1_->setText(QString::fromStdString(r.answer1));
  txtAns2_->setText(QString::fromStdString(r.answer2));
}

// Recalculates, then draws nothing when NANetCapital is exactly 0.
void frmNeedsAnalysis::graph() {
  runCalculation();
  auto& rec = record::currentRecord();
  if (rec.num("NANetCapital") == 0) return;
  try {
    // Projects into form_ and the record; the three year tables below read what it leaves.
    naProjectRecord(rec, twin_.fields, form_);
  } catch (const tv::AppError& e) {
    svc::showError(e);
    return;
  }
  const int years = graphYears(rec, twin_.fields);
  const std::vector<double> interest = yearTable(rec, "NAAmortInterest");
  const std::vector<double> required = yearTable(rec, "NAAmortRequired");
  const std::vector<double> capital = yearTable(rec, "NAAmortCapital");
  reloadGraph(
      windows_,
      [&](frmGraph& g) {
        (g.*twin_.graph)(interest, required, capital, form_.IncomeAvailable, years);
      },
      twin_.graphCaption);
}

// After each fill the itemise icons are refreshed to match the lists now in the record.
void frmNeedsAnalysis::afterFill() {
  itemise_->itemiseIcons();
}

bool frmNeedsAnalysis::hasOpenEditor() const {
  // The window refuses to close while this returns true.
  return itemise_->isOpen();
}

ui::ChildWindow* makeNADeathWindow(ui::WindowRegistry& windows) {
  // Created without a parent; the registry receives the window.
  return new frmNeedsAnalysis(kDeathWindow, windows);
}

ui::ChildWindow* makeNADisabilityWindow(ui::WindowRegistry& windows) {
  return new frmNeedsAnalysis(kDisabilityWindow, windows);
}

}  // namespace analyses
