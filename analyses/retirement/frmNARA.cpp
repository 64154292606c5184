/*
 * Implements the retirement needs analysis window. It has four tabs of boxes bound to record
 * fields, a schedule grid frame, an itemise editor frame and print options. calculate
 * (setYearsToRet, then NARACalc) runs before the premium, the schedule, the graph and printing,
 * and whenever the Net Worth tab opens. The schedule, the graph and the Amort print then call
 * ltlcalcRecord again, because the capital search leaves its last trial in the tables. form_ holds
 * IncomeAvailable, FVIncomeRequired and NARequiredCapital between those calls. While the itemise
 * editor or the schedule is open, the other buttons and the tabs are disabled.
 */
#include "analyses/retirement/frmNARA.h"
#include "analyses/common/AnswerLine.h"
#include "analyses/common/WindowParts.h"

#include <QApplication>
#include <QCheckBox>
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
#include <cmath>
#include <vector>

#include "analyses/common/AmortSchedule.h"
#include "analyses/common/ItemiseGrid.h"
#include "analyses/common/NARecord.h"
#include "analyses/retirement/NARAItemise.h"
#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "details/persdet/PolicyReports.h"
#include "details/policies/PolicyProjection.h"
#include "output/graph/frmGraph.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"

namespace analyses {

namespace {

using Kind = ui::NumberBox::Kind;

// Widths in twips, turned into pixels through ui::twipsToPixels wherever they are used.
constexpr int kAmountTwips = 1455;  // an amount box
constexpr int kRateTwips = 975;     // a rate, age or period box
constexpr int kAnswerTwips = 6600;  // an answer line
constexpr int kIndicatorTwips = 240;

// The schedule grid's frame: its place and largest size.
constexpr int kGridFrameLeft = 360, kGridFrameTop = 360;
// showSchedule passes the left and top to fillAmortSchedule as the frame's starting point.
constexpr int kGridFrameWidth = 4180, kGridFrameHeight = 4695;

// An amount box's width, its figures to the right.
ui::NumberBox* amount(ui::NumberBox* box) {
  // Fixed width and right alignment, used for every amount and total box.
  box->setFixedWidth(ui::twipsToPixels(kAmountTwips));
  box->setAlignment(Qt::AlignRight);
  return box;
}

// The settings CalcWindow is built with, such as the name, caption, changed flag field, when it
// fills and how printing starts.
calc::WindowStyle naraStyle() {
  calc::WindowStyle s;
  s.name = "frmNARA";
  s.caption = "Needs Analysis for Retirement";
  s.changedFlag = "NARAChanged";
  s.fillOn = calc::FillOn::Activation;
  s.flagAfterFill = calc::FlagAfterFill::Restore;
  s.printVariant = calc::PrintVariant::FillOnChoice;
  s.printFrameTopTwips = 600;
  return s;
}

using ui::label;

using ui::heading;

}  // namespace

// The tabs are built first because they create the boxes and itemise buttons that bind and connect
// below use. placeItemiseFrame comes last because it reads the indicators the tabs made and fixes
// the window size around the tabs.
frmNARA::frmNARA(ui::WindowRegistry& windows, QWidget* parent)
    : calc::CalcWindow(naraStyle(), parent), windows_(windows) {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSIndexTab1");
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideNone);
  tabs_->addTab(requirementsTab(), "Personal Requirements");
  tabs_->addTab(capitalTab(), "Retirement Capital");
  tabs_->addTab(expensesTab(), "Retirement Expenses");
  tabs_->addTab(netWorthTab(), "Net Worth Analysis");

  // autoDefault is off, so Enter in a box never presses one of these buttons.
  const auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  cmdPremium_ = button("cmdPremium", "&Show Premium");
  cmdAmort_ = button("cmdAmort", "&Amortisation");
  cmdNARAGraph_ = button("cmdNARAGraph", "&Graph");

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b :
       {cmdOK(), cmdCalculate(), cmdPremium_, cmdAmort_, cmdNARAGraph_, cmdPrint()})
    buttons->addWidget(b);
  buttons->addStretch();

  auto* page = new QVBoxLayout(this);
  page->addWidget(tabs_);
  page->addLayout(buttons);

  placePrintOptions();

  // Over the tabs while a calculation runs.
  Frame1_ = processingFrame("Label3", this);

  placeGrid();

  // Filling writes the boxes in the activation's own order (fillBoxes).
  bind(txtName_, "Name");
  bind(numMonIncPD_, "IncomePD");
  bind(numCoverReq_, "CoverYears");
  bind(numInflationRate_, "InflationRA");
  bind(numBankInvRate_, "BankInvestRate");
  bind(numCurrentAge_, "CurrAge");
  bind(numAgeOfRetirement_, "AgeRetiment");
  bind(dtNaraLastReview_, "NaraLastReview");
  bind(dtNaraNextReview_, "NaraNextReview");
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    bind(numAss_[i], "AnsLAss" + n);
    bind(numLib_[i], "AnsLLib" + n);
    // showTotals sums the record fields, not the boxes, so the totals follow whatever each change
    // has written to the record.
    connect(numAss_[i], &ui::EditBox::changed, this, [this] { showTotals(); });
    connect(numLib_[i], &ui::EditBox::changed, this, [this] { showTotals(); });
  }
  // The notes go straight to the record on every keystroke and mark the window changed.
  connect(txtNote_, &QPlainTextEdit::textChanged, this, [this] {
    record::currentRecord().set("RANotes", txtNote_->toPlainText().toStdString());
    setChangedFlag(1);
  });

  rangeMessage(numCoverReq_, "The Maximum Period is 50 years", "Incorrect Period!");
  rangeMessage(numInflationRate_, "The range for the Inflation Rate is between -5% and 30%",
               "Incorrect Inflation Rate!");
  rangeMessage(numBankInvRate_, "The maximum Bank Interest Rate allowed is 50%",
               "Incorrect Bank Interest Rate!");
  rangeMessage(numAgeOfRetirement_,
               "The maximum age allowed is 99 and the minimum age must be equal or greater than "
               "the Retirement Age.",
               "Incorrect Retirement Age!");
  normaliseOnLeave(numInflationRate_);
  normaliseOnLeave(numBankInvRate_);
  // The retirement age cannot lie before the current age once that has been entered.
  connect(numCurrentAge_, &ui::EditBox::lostFocus, this, [this] {
    const double age = numCurrentAge_->value();
    // Example: a current age of 70 with AgeRetiment 65 raises the retirement box to 70 and makes
    // 70 its lowest value.
    numAgeOfRetirement_->setRange(age, 99);
    if (age > record::currentRecord().num("AgeRetiment")) setBox(numAgeOfRetirement_, age);
  });

  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    // Index 3 is the fourth tab added, Net Worth Analysis, so opening it always shows fresh
    // results.
    if (index == 3) calculate();
  });
  connect(cmdPremium_, &QPushButton::clicked, this, [this] { showPremium(); });
  connect(cmdAmort_, &QPushButton::clicked, this, [this] { showSchedule(); });
  connect(cmdNARAGraph_, &QPushButton::clicked, this, [this] { graph(); });
  connect(cmdGridClose_, &QPushButton::clicked, this, [this] { closeSchedule(); });
  // On leaving the retirement age, an itemised income-required list refills the income and cover
  // boxes for the new age.
  connect(numAgeOfRetirement_, &ui::EditBox::lostFocus, this,
          [this] { NARARecalcIncomeRequired(); });
  for (int i = 0; i < kNARAItemiseButtons; ++i)
    connect(cmdItemise_[static_cast<size_t>(i)], &QPushButton::clicked, this,
            [this, i] { itemise(i); });

  placeItemiseFrame();
}

void frmNARA::load() {
  calc::CalcWindow::load();
  numMonIncPD_->setFocus(Qt::OtherFocusReason);
}

// Registers both the button and its tick or cross indicator under the same index. Index 11 and 0
// are used on the requirements tab, 1 to 5 on the capital tab and 6 to 10 on the expenses tab.
QPushButton* frmNARA::itemiseButton(int index, QWidget* parent, QLabel** indicator) {
  auto* b = new QPushButton("Itemise", parent);
  b->setObjectName(ui::indexed("cmdItemise", index));
  b->setAutoDefault(false);
  cmdItemise_[index] = b;
  auto* image = new QLabel(parent);
  image->setObjectName(ui::indexed("Image1", index));
  image->setFixedSize(ui::twipsToPixels(kIndicatorTwips), ui::twipsToPixels(kIndicatorTwips));
  Image1_[index] = image;
  *indicator = image;
  return b;
}

QWidget* frmNARA::requirementsTab() {
  auto* tab = new QWidget;
  tab->setObjectName("tabPersonalRequirements");
  // Read-only and reached only by click, so Tab skips it.
  txtName_ = new ui::TextBox("txtName", 80, tab);  // the Name field's size
  txtName_->setReadOnly(true);
  txtName_->setFocusPolicy(Qt::ClickFocus);
  numMonIncPD_ = numberBox("numMonIncPD", Kind::Whole, 0);
  // Six digits, up to 999 999 a month.
  numMonIncPD_->setRange(0, 999999);
  numMonIncPD_->setDigits(6);
  numMonIncPD_->setFixedWidth(ui::twipsToPixels(kAmountTwips));
  numMonIncPD_->setAlignment(Qt::AlignRight);
  numCoverReq_ = numberBox("numCoverReq", Kind::Whole, 0);
  numCoverReq_->setRange(0, 50);
  numCoverReq_->setDigits(2);
  numInflationRate_ = numberBox("numInflationRate", Kind::Decimal, 3);
  numInflationRate_->setRange(-5, 30);
  numInflationRate_->setDigits(2);
  numBankInvRate_ = numberBox("numBankInvRate", Kind::Decimal, 3);
  numBankInvRate_->setRange(0, 50);
  numBankInvRate_->setDigits(2);
  numCurrentAge_ = numberBox("numCurrentAge", Kind::Whole, 0);
  numCurrentAge_->setRange(0, 99);
  numCurrentAge_->setDigits(2);
  numAgeOfRetirement_ = numberBox("numAgeOfRetirement", Kind::Whole, 0);
  numAgeOfRetirement_->setRange(0, 99);
  numAgeOfRetirement_->setDigits(2);
  for (auto* box :
       {numCoverReq_, numInflationRate_, numBankInvRate_, numCurrentAge_, numAgeOfRetirement_}) {
    box->setFixedWidth(ui::twipsToPixels(kRateTwips));
    box->setAlignment(Qt::AlignRight);
  }

  QLabel* image = nullptr;
  auto* form = new QGridLayout;
  form->addWidget(label("lblName", "Name :", tab), 0, 0);
  form->addWidget(txtName_, 0, 1, 1, 4);
  form->addWidget(label("lblMonIncPD", "Monthly income required (present-day value)", tab), 1, 0);
  form->addWidget(numMonIncPD_, 1, 1);
  // The itemise button for income required; applyItemiseList writes its list total and cover
  // period into the boxes.
  form->addWidget(itemiseButton(11, tab, &image), 1, 3);
  form->addWidget(image, 1, 4);
  form->addWidget(label("lblCoverReq", "Income required for", tab), 2, 0);
  form->addWidget(numCoverReq_, 2, 1);
  form->addWidget(label("lblCoverYears", "years.", tab), 2, 2);
  form->addWidget(label("lblMonIncAvail0", "Future-value monthly income available ", tab), 3, 0);
  form->addWidget(itemiseButton(0, tab, &image), 3, 3);
  form->addWidget(image, 3, 4);
  form->addWidget(label("lblInflationRate", "Inflation rate", tab), 4, 0);
  form->addWidget(numInflationRate_, 4, 1);
  form->addWidget(label("lblInflationPercent", "% p.a.", tab), 4, 2);
  form->addWidget(label("lblBankInvRate", "Investment rate of return", tab), 5, 0);
  form->addWidget(numBankInvRate_, 5, 1);
  form->addWidget(label("lblBankPercent", "% p.a.", tab), 5, 2);
  form->addWidget(label("lblCurrentAge", "Current Age ", tab), 6, 0);
  form->addWidget(numCurrentAge_, 6, 1);
  form->addWidget(label("lblCurrentYears", "years.", tab), 6, 2);
  form->addWidget(label("lblAgeOfRetirement", "Age at retirement date", tab), 7, 0);
  form->addWidget(numAgeOfRetirement_, 7, 1);
  form->addWidget(label("lblRetirementYears", "years.", tab), 7, 2);
  form->setColumnStretch(5, 1);

  // The review date boxes and their frame come from the shared helper; the pointers are kept for
  // bind and fillBoxes.
  const ReviewDates reviews = reviewDates("Frame2", "dtNaraLastReview", "dtNaraNextReview", tab);
  dtNaraLastReview_ = reviews.last;
  dtNaraNextReview_ = reviews.next;
  txtNote_ = notesBox(tab);

  layRequirementsTab(tab, form, reviews.frame, txtNote_);
  return tab;
}

QWidget* frmNARA::capitalTab() {
  const char* captions[] = {"From real estate sale", "Stocks && cash etc.", "Business sale ",
                            "Policy/Investments", "Other capital"};
  return linesTab("tabRetirementCapital", "Ass", "(Capital) assets at retirement ", captions,
                  numAss_, 1, "Total capital");
}

QWidget* frmNARA::expensesTab() {
  const char* captions[] = {"Existing mortgage", "Retirement property", "New Car/RV",
                            "Travel plans", "Other expenses"};
  return linesTab("tabRetirementExpenses", "Lib", "Retirement (capital) expenses", captions,
                  numLib_, 6, "Total expenses");
}

// Boxes 0 to 4 take the five amounts, from 0 to 99 999 999. Box 5 is the read-only total that
// showTotals fills. Itemise buttons are numbered firstButton to firstButton + 4.
QWidget* frmNARA::linesTab(const char* tabName, const QString& part, const char* headingText,
                           const char* const (&captions)[5], std::array<ui::NumberBox*, 6>& boxes,
                           int firstButton, const char* totalCaption) {
  // "lblAss", "numAss(3)" and so on.
  const auto name = [&part](const char* kind) { return kind + part; };
  const auto nameOf = [&part](const char* kind, int i) {
    return ui::indexed(kind + part, i);
  };
  auto* tab = new QWidget;
  tab->setObjectName(tabName);
  auto* grid = new QGridLayout(tab);
  grid->addWidget(heading(name("lbl") + "Heading", headingText, tab), 0, 0, 1, 4);
  for (int i = 0; i < 5; ++i) {
    QLabel* image = nullptr;
    boxes[i] = amount(numberBox(nameOf("num", i), Kind::Whole, 0, 99999999, 8));
    grid->addWidget(label(nameOf("lbl", i), QString(captions[i]).replace("&&", "&"), tab), i + 1,
                    0);
    grid->addWidget(boxes[i], i + 1, 1);
    grid->addWidget(itemiseButton(firstButton + i, tab, &image), i + 1, 2);
    grid->addWidget(image, i + 1, 3);
  }
  auto* rule = new QFrame(tab);
  rule->setObjectName(name("ln"));
  rule->setFrameShape(QFrame::HLine);
  grid->addWidget(rule, 6, 1);
  // The total is a result box, so nothing typed there reaches the record.
  boxes[5] = amount(resultBox(nameOf("num", 5), Kind::Whole, 0));
  grid->addWidget(heading(nameOf("lbl", 5), totalCaption, tab), 7, 0);
  grid->addWidget(boxes[5], 7, 1);
  grid->setRowStretch(8, 1);
  grid->setColumnStretch(4, 1);
  return tab;
}

QWidget* frmNARA::netWorthTab() {
  auto* tab = new QWidget;
  tab->setObjectName("tabNetWorth");
  numMonIncAvail_ = amount(resultBox("numMonIncAvail", Kind::Whole, 0));
  numMonShortFall_ = amount(resultBox("numMonShortFall", Kind::Whole, 0));
  numIncReqFV_ = amount(resultBox("numIncReqFV", Kind::Whole, 0));
  numTOTASS_ = amount(resultBox("numTOTASS", Kind::Whole, 0));
  numTOTLIAB_ = amount(resultBox("numTOTLIAB", Kind::Whole, 0));
  numNETCAP_ = amount(resultBox("numNETCAP", Kind::Whole, 0));
  Label1_4_ = label(ui::indexed("Label1", 4), "Initial Monthly shortfall at retirement date", tab);
  Label1_54_ = label(ui::indexed("Label1", 54), "Shortfall", tab);
  // Hidden until showResult finds a shortfall.
  Label1_54_->hide();

  auto* grid = new QGridLayout;
  grid->addWidget(
      label("lblMonIncAvail", "Future-value monthly income available (at retirement date)", tab), 0,
      0);
  grid->addWidget(numMonIncAvail_, 0, 1);
  grid->addWidget(Label1_4_, 1, 0);
  grid->addWidget(numMonShortFall_, 1, 1);
  grid->addWidget(label("lblIncReqFV", "Actual monthly income required (at retirement date)", tab),
                  2, 0);
  grid->addWidget(numIncReqFV_, 2, 1);
  grid->addWidget(label("lblTOTASS", "Total capital (at retirement date)", tab), 3, 0);
  grid->addWidget(numTOTASS_, 3, 1);
  grid->addWidget(label("lblTOTLIAB", "Total expenses (at retirement date)", tab), 4, 0);
  grid->addWidget(numTOTLIAB_, 4, 1);
  grid->addWidget(heading("lblNETCAP", "Net Worth (at retirement date)", tab), 5, 0);
  grid->addWidget(numNETCAP_, 5, 1);
  grid->addWidget(Label1_54_, 5, 2);
  grid->setColumnStretch(3, 1);

  txtAns1_ = answerLine("txtAns1", kAnswerTwips, tab);
  txtAns2_ = answerLine("txtAns2", kAnswerTwips, tab);

  layNetWorthTab(tab, grid, txtAns1_, txtAns2_);
  return tab;
}

void frmNARA::placeGrid() {
  // Built hidden and raised only by showSchedule; its place is set in twips from the kGridFrame
  // constants.
  fraGrid_ = scheduleFrame(this, QColor(192, 192, 255));
  ui::setTwipsGeometry(fraGrid_, kGridFrameLeft, kGridFrameTop, kGridFrameWidth, kGridFrameHeight);
  grdNARA_ = new ui::ScheduleGrid("grdNARA", fraGrid_);
  grdNARA_->setFixedRows(1);
  grdNARA_->setFixedCols(1);
  grdNARA_->move(ui::twipsToPixels(110), ui::twipsToPixels(180));
  cmdGridClose_ = scheduleCloseButton(fraGrid_);
  cmdGridClose_->resize(ui::twipsToPixels(975), ui::twipsToPixels(375));
  fraGrid_->hide();
}

void frmNARA::showTotals() {
  const auto& rec = record::currentRecord();
  // Adds up all five assets and all five liabilities from the record; a missing field counts as
  // whatever rec.num returns for it.
  double assets = 0, liabilities = 0;
  for (int i = 1; i <= 5; ++i) {
    assets += rec.num("AnsLAss" + std::to_string(i));
    liabilities += rec.num("AnsLLib" + std::to_string(i));
  }
  numAss_[5]->setValue(assets);
  numLib_[5]->setValue(liabilities);
}

void frmNARA::fillBoxes() {
  auto& rec = record::currentRecord();
  // Reset on every fill, so a record without a birth date after -36521 keeps -36521, which the
  // print reads as no date.
  rec.set("BirthDateNum", -36521.0);
  setBox(txtName_, rec.text("Name"));
  const tv::Variant birth = rec.get("BirthDate");
  if (!birth.isNull() && birth.toDouble() > -36521) {
    const double day = std::floor(birth.toDouble());
    rec.set("BirthDateNum", birth.toDouble());
    const double today = svc::services().today();
    // The whole years since birth, e.g. 36 524 days / 365.25 = 99.99, which gives 99. A birth date
    // overrides the stored CurrAge.
    rec.set("CurrAge", std::floor((today - day) / 365.25));
  }
  txtNote_->setPlainText(QString::fromStdString(rec.text("RANotes")));
  setBox(numCurrentAge_, rec.num("CurrAge"));
  setBox(numAgeOfRetirement_, rec.num("AgeRetiment"));
  setBox(numMonIncPD_, rec.num("IncomePD"));
  setBox(numInflationRate_, rec.num("InflationRA"));
  setBox(numCoverReq_, rec.num("CoverYears"));
  setBox(numBankInvRate_, rec.num("BankInvestRate"));
  for (int i = 0; i < 5; ++i) setBox(numAss_[i], rec.num("AnsLAss" + std::to_string(i + 1)));
  for (int i = 0; i < 5; ++i) setBox(numLib_[i], rec.num("AnsLLib" + std::to_string(i + 1)));
  const double last = rec.num("NaraLastReview");
  // A review date at or below kNoDate leaves its box as it was.
  if (last > tv::kNoDate) setBox(dtNaraLastReview_, static_cast<int>(last));
  const double next = rec.num("NaraNextReview");
  if (next > tv::kNoDate) setBox(dtNaraNextReview_, static_cast<int>(next));
  // A box already showing its value raises no change event, so the totals are shown here too.
  showTotals();
}

void frmNARA::afterFill() {
  NARAItemiseIcons();
}

void frmNARA::calculate() {
  // YearsToRet is written before NARACalc reads it.
  setYearsToRet(record::currentRecord());
  NARACalc();
}

void frmNARA::NARACalc() {
  auto& rec = record::currentRecord();
  svc::WaitCursor wait;
  // The processing frame covers exactly the tab area.
  Frame1_->setGeometry(tabs_->geometry());
  Frame1_->raise();
  Frame1_->show();
  // Only the frame is painted: no click or key reaches the window inside a calculation.
  Frame1_->repaint();
  RABadValues bad;
  try {
    // The result reaches the boxes only when the whole calculation finished.
    showResult(naraCalcRecord(rec, form_, bad));
  } catch (const tv::AppError&) {
    // Anything but a value that is not a number ends the calculation where it stands.
  }
  // The frame is hidden and the bad-value messages come in every case, including after an
  // AppError.
  Frame1_->hide();
  reportBadValues(bad);
}

void frmNARA::reportBadValues(const RABadValues& bad) {
  // At most one message per routine, however many of its values were bad.
  if (bad.inNARACalc) svc::services().msgBox("Error occurred In NARACalc", svc::style::OkOnly, "");
  if (bad.inLTLCALC) svc::services().msgBox("Error occurred In LTLCALC", svc::style::OkOnly, "");
}

void frmNARA::showResult(const NARAResult& r) {
  // Only a rate that was brought down is written back into its box.
  if (r.inflationClamped) setBox(numInflationRate_, r.inflation);
  if (r.rateClamped) setBox(numBankInvRate_, r.rate);
  txtAns1_->setText(QString());
  txtAns2_->setText(QString());
  numIncReqFV_->setValue(r.fvIncomeRequired);
  numMonIncAvail_->setValue(r.own.monthlyAvailable);
  // With MonthlyLabel::Unchanged the caption keeps whatever text it showed before.
  if (r.own.monthlyLabel == MonthlyLabel::Shortfall) Label1_4_->setText("Monthly shortfall");
  if (r.own.monthlyLabel == MonthlyLabel::Excess) Label1_4_->setText("Monthly excess");
  numMonShortFall_->setValue(r.own.monthlyDifference);
  numTOTLIAB_->setValue(r.totalLiabilities);
  numTOTASS_->setValue(r.totalAssets);
  numNETCAP_->setValue(r.netWorth);
  Label1_54_->setVisible(r.shortfall);
  // The answer lines were cleared above, so an empty answer leaves them blank.
  txtAns1_->setText(QString::fromStdString(r.answer1));
  txtAns2_->setText(QString::fromStdString(r.answer2));
}

bool frmNARA::printFrameGuard() {
  // Always allows the print frame, after bringing the figures up to date.
  calculate();
  return true;
}

void frmNARA::showPremium() {
  calculate();
  auto& rec = record::currentRecord();
  // The capital still needed beyond the net capital, e.g. 1 200 000 required less 900 000 net
  // gives 300 000. naraPremiumCurrent compares this value and mode 2 with the premium state.
  rec.set("NAPremiumCapital", form_.NARequiredCapital - rec.num("NANetCapital"));
  rec.set("PremCallerMode", tv::Variant(static_cast<int16_t>(2)));
  // The values are written even when no premium window is registered.
  if (!windows_.registered().contains("frmPremium")) return;
  windows_.show("frmPremium");
  windows_.bringToFront("frmPremium");
}

void frmNARA::setGridControlsEnabled(bool enabled) {
  // Premium and Graph stay enabled while the grid is open.
  for (QPushButton* b : {cmdOK(), cmdCalculate(), cmdPrint(), cmdAmort_}) b->setEnabled(enabled);
}

void frmNARA::showSchedule() {
  calculate();
  svc::WaitCursor wait;
  fraGrid_->raise();
  clearAmortSchedule(*grdNARA_);
  setGridControlsEnabled(false);
  tabs_->setEnabled(false);

  // The capital search left its last trial in the tables: project the client's own capital.
  auto& rec = record::currentRecord();
  // The calculation just read the same values and has said what it found in them.
  RABadValues bad;
  ltlcalcRecord(rec, form_, bad);
  // The row count is stored in AmortRowCount as a 16-bit integer.
  const int n = raScheduleRows(static_cast<int>(rec.num("NAYearsCovered")), rec.num("CoverYears"));
  rec.set("AmortRowCount", tv::Variant(static_cast<int16_t>(n)));

  fillAmortSchedule({grdNARA_, fraGrid_, cmdGridClose_, kGridFrameLeft, kGridFrameTop}, "   Age   ",
                    n, rec.num("AgeRetiment") - 1, rec, form_.IncomeAvailable);
  // Shown once placed for its rows: it grows from there over any control it would cut.
  fraGrid_->show();
}

void frmNARA::closeSchedule() {
  // Undoes showSchedule's locks and returns focus to OK.
  setGridControlsEnabled(true);
  tabs_->raise();
  tabs_->setEnabled(true);
  fraGrid_->hide();
  cmdOK()->setFocus(Qt::OtherFocusReason);
}

void frmNARA::graph() {
  calculate();
  auto& rec = record::currentRecord();
  // A net capital of exactly 0 draws nothing, although the calculation has already run.
  if (rec.num("NANetCapital") == 0) return;
  RABadValues bad;  // reported by the calculation just run
  ltlcalcRecord(rec, form_, bad);
  const int count =
      raGraphCount(static_cast<int>(rec.num("NAYearsCovered")), rec.num("CoverYears"));
  // The three tables are read after ltlcalcRecord has written the client's own projection.
  const std::vector<double> interest = yearTable(rec, "NAAmortInterest");
  const std::vector<double> required = yearTable(rec, "NAAmortRequired");
  const std::vector<double> capital = yearTable(rec, "NAAmortCapital");
  const double ageRetirement = rec.num("AgeRetiment");
  reloadGraph(windows_, [&](frmGraph& g) {
    g.NARAAmortGraph(interest, required, capital, form_.IncomeAvailable, count, ageRetirement);
  });
}

// ---- The itemised lists ----

namespace {

// Slots 12 and 13 of Image1_ hold the pictures; the button indicators use slots 0 to 11.
constexpr int kItemiseTick = 12;
constexpr int kItemiseCross = 13;
constexpr int kItemiseLeft = 240, kItemiseTop = 480;

}  // namespace

void frmNARA::placeItemiseFrame() {
  // The two pictures the indicators copy, kept out of sight.
  for (int n : {kItemiseTick, kItemiseCross}) {
    auto* picture = new QLabel(this);
    picture->setObjectName(ui::indexed("Image1", n));
    // The pictures are made once and stay hidden; the indicators copy their pixmaps.
    picture->setPixmap(itemisePicture(n == kItemiseTick));
    picture->hide();
    Image1_[static_cast<size_t>(n)] = picture;
  }
  for (int i = 0; i < kNARAItemiseButtons; ++i) {
    QLabel* image = Image1_[static_cast<size_t>(i)];
    image->setScaledContents(true);
    // Every indicator starts as a cross until NARAItemiseIcons reads the flags.
    image->setPixmap(Image1_[kItemiseCross]->pixmap());
  }

  // The grid and the button keep the usual colours inside the green frame.
  const ItemiseFrame parts = makeItemiseFrame(this, {kItemiseLeft, kItemiseTop}, {5160, 3960},
                                              QApplication::palette(), editor_);
  fraItemise_ = parts.frame;
  grdItemise_ = parts.grid;
  cmdOKItemise_ = parts.ok;
  connect(cmdOKItemise_, &QPushButton::clicked, this, [this] { applyItemiseList(); });

  // The frame covers the tab area: the tabs reach at least to its edges.
  layout()->activate();
  stretchTabsOver(*tabs_, *fraItemise_);
  layout()->invalidate();
  setFixedSize(sizeHint());
}

bool frmNARA::hasOpenEditor() const {
  // The editor counts as open only while its frame is visible.
  return fraItemise_ && !fraItemise_->isHidden();
}

void frmNARA::lockForItemise(bool locked) {
  for (QPushButton* b :
       {cmdOK(), cmdCalculate(), cmdPremium_, cmdAmort_, cmdNARAGraph_, cmdPrint()})
    b->setEnabled(!locked);
  tabs_->setEnabled(!locked);
}

void frmNARA::itemise(int n) {
  // A second itemise while one list is open does nothing.
  if (n < 0 || n >= kNARAItemiseButtons || hasOpenEditor()) return;
  auto& rec = record::currentRecord();
  fraItemise_->raise();
  lockForItemise(true);

  if (n == kNARAPoliciesButton) {
    // The policies window opens a little below and right of this one; its OK gives this window
    // its buttons and tabs back.
    if (!showPoliciesBeside(windows_, objectName(), "Retire")) lockForItemise(false);
    return;
  }

  const NARAList& l = naraLists()[static_cast<size_t>(n)];
  const ListShape shape = naraItemiseShape(n);
  // The editor opens on the record's list for button n, in the shape that list needs, with its
  // current itemise flag.
  openItemiseList(*grdItemise_, *fraItemise_, editor_, n, shape, rec.list(l.list),
                  rec.num(l.flag) == 1);
}

bool frmNARA::applyItemiseList() {
  if (!hasOpenEditor()) return true;
  // The cell and row being typed reach the rows first; a refused cell keeps the editor open.
  if (!grdItemise_->finishEdit()) return false;
  // The current cell is moved to 0,0 before the frame is hidden.
  grdItemise_->setCurrentCell(0, 0);
  fraItemise_->hide();

  const int n = editor_.ItemiseListKind;
  const NARAList& l = naraLists()[static_cast<size_t>(n)];
  auto& rec = record::currentRecord();
  record::ItemList& list = rec.list(l.list);
  // The edited rows replace the record's list before the totals are taken from it.
  editor_.copyTo(list);
  const NARAItemiseTotals t =
      naraItemiseTotals(n, list, editor_.ItemGridRows, rec.num("AgeRetiment"));
  rec.set(l.flag, tv::Variant(t.flag));
  // Giving a box its value runs its change handling; the field then holds the exact total.
  if (l.box.name) {
    // Setting the box first runs its change handling; the record field is then overwritten with
    // the exact total.
    if (auto* box = findChild<ui::NumberBox*>(drivenBoxName(l.box))) setBox(box, t.figure);
    rec.set(l.field, t.figure);
  }
  if (n == kNARAIncomeRequiredButton) {
    // Only the income-required list sets the cover period, both in its box and in CoverYears.
    setBox(numCoverReq_, t.cover);
    rec.set("CoverYears", t.cover);
  }
  if (n == kNARAFutureIncomeButton || n == kNARAOtherExpensesButton ||
      n == kNARAIncomeRequiredButton)
    setChangedFlag(1);

  clearItemiseGrid(*grdItemise_, editor_);
  lockForItemise(false);
  tabs_->raise();
  NARAItemiseIcons();
  cmdItemise_[static_cast<size_t>(n)]->setFocus(Qt::OtherFocusReason);
  return true;
}

void frmNARA::NARAItemiseIcons() {
  const auto& rec = record::currentRecord();
  for (int i = 0; i < kNARAItemiseButtons; ++i) {
    const NARAList& l = naraLists()[static_cast<size_t>(i)];
    // Only a flag of exactly 1 counts as itemised.
    const bool itemised = rec.get(l.flag).toDouble() == 1;
    Image1_[static_cast<size_t>(i)]->setPixmap(
        Image1_[itemised ? kItemiseTick : kItemiseCross]->pixmap());
    if (l.box.name)
      if (auto* box = findChild<ui::NumberBox*>(drivenBoxName(l.box))) box->setEnabled(!itemised);
    if (i == kNARAIncomeRequiredButton) numCoverReq_->setEnabled(!itemised);
  }
}

void frmNARA::NARARecalcIncomeRequired() {
  auto& rec = record::currentRecord();
  // Only a flag of exactly 1 counts; otherwise the typed income and cover stay as they are.
  if (rec.get("RNAMonIncReqItemise").toDouble() != 1) return;
  const record::ItemList& list = rec.list("RNAMonIncReqItems");
  const double income = naraIncomeAtRetirement(list, list.rows(), rec.num("AgeRetiment"));
  const double cover = naraCoverPeriod(list, list.rows());
  setBox(numMonIncPD_, income);
  setBox(numCoverReq_, cover);
}

// ---- The report ----

void frmNARA::placePrintOptions() {
  // Each check box writes 1 or 0 straight into its own field of options_ through the pointer.
  const struct {
    const char* name;
    const char* caption;
    int* option;
  } boxes[] = {
      {"Check4", "Include Itemised Particulars", &options_.IncludeItemised},
      {"chkPolInvestSchudule", "Policies && Investments Schedule", &options_.IncludePolSchedule},
      {"Check1", "Include Amortisation", &options_.IncludeAmortisation},
      {"Check2", "Include Show Premium", &options_.IncludePremium},
      {"Check3", "Include Notes", &options_.IncludeNotes},
  };
  QVBoxLayout* frame = printFrameLayout();
  const int at = frame->indexOf(cmdPrintCancel());
  int k = 0;
  for (const auto& b : boxes) {
    auto* check = new QCheckBox(b.caption, fraPrint());
    check->setObjectName(b.name);
    int* option = b.option;
    connect(check, &QCheckBox::toggled, this, [option](bool on) { *option = on ? 1 : 0; });
    // The boxes go in table order just before the Cancel button, or at the end when that button is
    // not in the frame.
    frame->insertWidget(at < 0 ? frame->count() : at + k, check);
    ++k;
  }
  // The frame's choice buttons run this window's print, not the calculators' one.
  QObject::disconnect(cmdPD(), &QPushButton::clicked, this, nullptr);
  QObject::disconnect(cmdVR(), &QPushButton::clicked, this, nullptr);
  connect(cmdPD(), &QPushButton::clicked, this, [this] {
    NARAPrint(report::ToPrinter);
    fraPrint()->hide();
  });
  connect(cmdVR(), &QPushButton::clicked, this, [this] {
    NARAPrint(report::ToPreview);
    fraPrint()->hide();
  });
}

namespace {

// False when the report could not be run (the report object has said why).
bool runReport(const std::string& title, const std::string& templateFile, int destination) {
  // The single shared report object: title, template, destination, then action 1 runs it.
  report::ReportObject& rpt = report::rptMainPrint();
  rpt.setWindowTitle(title);
  rpt.setReportFileName(calc::templatePath(templateFile));
  rpt.setDestination(destination);
  rpt.setAction(1);
  return !rpt.lastRunFailed();
}

}  // namespace

bool frmNARA::NARAPrint(int destination) {
  // PrintDestination is kept for the itemised and policy reports that follow.
  PrintDestination = destination;
  auto& rec = record::currentRecord();
  NARAShown shown;
  // The figures come from the boxes as shown, which printFrameGuard's calculation has just
  // refreshed.
  shown.monthlyAvailable = numMonIncAvail_->value();
  shown.monthlyRequired = numIncReqFV_->value();
  shown.incomePD = numMonIncPD_->value();
  shown.answer1 = txtAns1_->text().toStdString();
  shown.answer2 = txtAns2_->text().toStdString();
  const bool amortisation = options_.IncludeAmortisation == 1;
  try {
    // Any AppError while writing the database reports the failure and prints nothing.
    report::PrintDatabase db(rec.text("PrintDbPath"));
    db.editRow("NARA", naraRow(rec, shown, options_));
    if (amortisation) {
      // The capital search left its last trial in the tables: project the client's own capital.
      RABadValues bad;  // reported by the calculation the Print button ran
      ltlcalcRecord(rec, form_, bad);
      const int n =
          naraAmortRowCount(static_cast<int>(rec.num("NAYearsCovered")), rec.num("CoverYears"));
      // AmortRowCount is stored here too, as showSchedule does.
      rec.set("AmortRowCount", tv::Variant(static_cast<int16_t>(n)));
      db.replaceRows("Amort", naraAmortRows(rec, form_, n));
    }
    db.close();
  } catch (const tv::AppError& e) {
    persdet::reportPrintFailure(e.description());
    return false;
  }
  // The template depends on whether Amort rows were written.
  const bool ran =
      amortisation ? runReport(kRetirementAmortTitle, kRetirementAmortTemplate, PrintDestination)
                   : runReport(kRetirementTitle, kRetirementTemplate, PrintDestination);
  if (!ran) return false;

  // Each later report runs only if the ones before it succeeded.
  if (naraItemiseWanted(rec, options_.IncludeItemised == 1) && !NARAItemisePrint()) return false;

  if (options_.IncludePolSchedule == 1) {
    rec.set("PolInvPrintDest", tv::Variant(static_cast<int16_t>(PrintDestination)));
    // The policy figures are brought up to date before the schedule prints with the latest forward
    // values.
    policies::CalculatePolInv(rec);
    if (!persdet::PrintPolInvSchedule(rec, policies::lastForwardValues().InvBensMatValueFwdAmount))
      return false;
  }
  return true;
}

// Writes the schedule in its own database session, then runs the shared itemise template to the
// same destination.
bool frmNARA::NARAItemisePrint() {
  const auto& rec = record::currentRecord();
  try {
    report::PrintDatabase db(rec.text("PrintDbPath"));
    writeItemiseSchedule(db, naraItemiseHeading(rec),
                         naraItemiseGroups(rec, options_.IncludeItemised == 1),
                         kNARAItemiseHeadings);
    db.close();
  } catch (const tv::AppError& e) {
    persdet::reportPrintFailure(e.description());
    return false;
  }
  return runReport(kItemiseTitle, kItemiseTemplate, PrintDestination);
}

// The registry gets a new window each time this is called.
ui::ChildWindow* makeNARAWindow(ui::WindowRegistry& windows) {
  return new frmNARA(windows);
}

}  // namespace analyses
