/*
 * Builds the education needs window and binds its boxes to the current record's fields, which
 * fillBoxes writes on activation. NAEdCalc is the core step: it runs naEdCalcRecord, copies any
 * clamped rate or period back into its box, and shows the future funds and the answer line. The
 * schedule, graph, premium and print paths each call NAEdCalc first, so they work from freshly
 * stored results. The schedule and graph paths then re-project NANetCapital into the record tables
 * they read. The two print check boxes set IncludeAmortisation and IncludePremium, which
 * printRoutine reads to pick the report rows and template.
 */
#include "analyses/education/frmNAEd.h"
#include "analyses/common/AmortSchedule.h"
#include "analyses/common/AnswerLine.h"
#include "analyses/common/NARecord.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "core/value/Mask.h"
#include "output/graph/frmGraph.h"
#include "platform/report/PrintDatabase.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"

namespace analyses {

namespace {

using Kind = ui::NumberBox::Kind;

constexpr int kAmountTwips = 1455;
constexpr int kRateTwips = 975;
constexpr int kAnswerTwips = 8055;

// The schedule grid: its frame's place and largest size, its columns and sizing rules.
constexpr int kGridFrameLeft = 1440, kGridFrameTop = 60;
constexpr int kGridFrameHeight = 4495, kGridFrameWidth = 4180;
constexpr int kGridHeight = 3880, kGridCloseTop = 3930;
// Applied to rows 0 and 1 of the schedule grid.
constexpr int kHeaderHeight = 375;  // rows 0 and 1
constexpr int kScrollBarWidth = 280;
// 800 + 3 × 2200 + 280 = 7680 twips: the columns' full width plus a vertical scroll bar. The
// window is sized to fit this.
constexpr int kMaxGridWidth = 800 + 3 * 2200 + kScrollBarWidth;

struct Column {
  const char* header;  // the blanks are part of the heading
  int width;           // twips
};
// The widths add up to 7400 twips; setColumns returns the total it applied.
constexpr Column kColumns[] = {
    {" Year ", 800},
    {"       Capital       ", 2200},
    {"      Interest       ", 2200},
    {"   Income Required      ", 2200},
};

calc::WindowStyle naedStyle() {
  calc::WindowStyle s;
  s.name = "frmNAEd";
  s.caption = "Needs Analysis for Education";
  s.changedFlag = "NAEdChanged";
  s.fillOn = calc::FillOn::Activation;
  s.flagAfterFill = calc::FlagAfterFill::Restore;
  s.printVariant = calc::PrintVariant::FillOnChoice;
  s.printFrameTopTwips = 840;
  return s;
}

using ui::label;

// Formats through tv::formatMask and converts the result for Qt widgets.
QString masked(double value, const char* mask) {
  return QString::fromStdString(tv::formatMask(value, mask));
}

}  // namespace

frmNAEd::frmNAEd(ui::WindowRegistry& windows, QWidget* parent)
    : calc::CalcWindow(naedStyle(), parent), windows_(windows) {
  txtName_ = new ui::TextBox("txtName", 80, this);
  txtName_->setReadOnly(true);
  txtName_->setFocusPolicy(Qt::ClickFocus);

  numFundsPres_ = numberBox("numFundsPres", Kind::Whole, 0);
  numFundsPres_->setDigits(6);
  numFundsPres_->setFixedWidth(ui::twipsToPixels(kAmountTwips));
  // Not bound to a field. Only NAEdCalc sets it, from the computed FundsFV.
  numFundsFut_ = numberBox("numFundsFut", Kind::Whole, 0);
  numFundsFut_->setReadOnly(true);
  numFundsFut_->setFocusPolicy(Qt::NoFocus);
  numFundsFut_->setFixedWidth(ui::twipsToPixels(kAmountTwips));
  numInflaRate_ = numberBox("numInflaRate", Kind::Decimal, 3);
  // These ranges match the calculation's maxima of 30% inflation, 50% rate and 10 years. A larger
  // stored value still reaches NAEdCalc, which brings it down.
  numInflaRate_->setRange(-5, 30);
  numInflaRate_->setDigits(2);
  numYears_ = numberBox("numYears", Kind::Whole, 0);
  numYears_->setRange(0, 25);
  numYears_->setDigits(2);
  numPerRequired_ = numberBox("numPerRequired", Kind::Whole, 0);
  numPerRequired_->setRange(0, 10);
  numPerRequired_->setDigits(2);
  numInvestRate_ = numberBox("numInvestRate", Kind::Decimal, 3);
  numInvestRate_->setRange(0, 50);
  numInvestRate_->setDigits(2);
  for (auto* box : {numInflaRate_, numYears_, numPerRequired_, numInvestRate_})
    box->setFixedWidth(ui::twipsToPixels(kRateTwips));
  for (auto* box :
       {numFundsPres_, numFundsFut_, numInflaRate_, numYears_, numPerRequired_, numInvestRate_})
    box->setAlignment(Qt::AlignRight);

  auto* reviews = new QFrame(this);
  reviews->setObjectName("Frame1");
  reviews->setFrameShape(QFrame::StyledPanel);
  dtEducLastReview_ = new ui::DateBox("dtEducLastReview", reviews);
  dtEducNextReview_ = new ui::DateBox("dtEducNextReview", reviews);
  auto* reviewLayout = new QHBoxLayout(reviews);
  const auto bold = [](QLabel* l) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
  };
  reviewLayout->addWidget(label("lblLastReview", "Date of last review ", reviews));
  reviewLayout->addWidget(bold(label("lblLastColon", " :", reviews)));
  reviewLayout->addWidget(dtEducLastReview_);
  reviewLayout->addSpacing(ui::twipsToPixels(240));
  reviewLayout->addWidget(label("lblNextReview", "Date of next review ", reviews));
  reviewLayout->addWidget(bold(label("lblNextColon", " :", reviews)));
  reviewLayout->addWidget(dtEducNextReview_);
  reviewLayout->addStretch();
  // Both review dates take the same width as the amount boxes.
  for (auto* d : {dtEducLastReview_, dtEducNextReview_}) d->setFixedWidth(ui::twipsToPixels(1455));

  // Never seen: it carries the birth date for the report.
  dtBirthDate_ = new ui::DateBox("dtBirthDate", this);
  dtBirthDate_->setFocusPolicy(Qt::NoFocus);
  dtBirthDate_->hide();

  txtAns_ = answerLine("txtAns", kAnswerTwips, this);

  auto* form = new QGridLayout;
  form->addWidget(label("lblName", "Name :", this), 0, 0);
  form->addWidget(txtName_, 0, 1, 1, 6);
  form->addWidget(
      label("lblFundsPres", "Funds required annually for education (present-day value)", this), 1,
      0, 1, 4);
  form->addWidget(numFundsPres_, 1, 5);
  form->addWidget(
      label("lblFundsFut", "Funds required annually for education (real future value)", this), 2, 0,
      1, 4);
  form->addWidget(numFundsFut_, 2, 5);
  form->addWidget(label("lblInflaRate", "Inflation rate", this), 3, 0);
  form->addWidget(numInflaRate_, 3, 1);
  form->addWidget(label("lblInflaPercent", "% p.a.", this), 3, 2);
  form->addWidget(label("lblYears", "Years to education", this), 3, 4);
  form->addWidget(numYears_, 3, 5);
  form->addWidget(label("lblPerRequired", "Funds required for", this), 4, 0);
  form->addWidget(numPerRequired_, 4, 1);
  form->addWidget(label("lblPerYears", "years.", this), 4, 2);
  form->addWidget(label("lblInvestRate", "Bank investment rate", this), 4, 4);
  form->addWidget(numInvestRate_, 4, 5);
  form->addWidget(label("lblInvestPercent", "% p.a.", this), 4, 6);
  // Column 3 takes the spare width and pushes the right-hand labels and boxes to the window's
  // edge.
  form->setColumnStretch(3, 1);

  const auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // With auto-default off, no button becomes the default when it gets focus, so Enter does not
    // press it.
    b->setAutoDefault(false);
    return b;
  };
  cmdPremium_ = button("cmdPremium", "&Show Premium");
  cmdAmort_ = button("cmdAmort", "&Amortization");
  cmdNAEDGraph_ = button("cmdNAEDGraph", "&Graph");
  cmdInflation_ = button("cmdInflation", "&Inflation");
  auto* buttons = new QHBoxLayout;
  // The order here is the order in which the buttons appear, left to right.
  for (QPushButton* b :
       {cmdOK(), cmdCalculate(), cmdPremium_, cmdAmort_, cmdNAEDGraph_, cmdInflation_, cmdPrint()})
    buttons->addWidget(b);

  auto* page = new QVBoxLayout(this);
  page->addLayout(form);
  page->addWidget(reviews);
  page->addStretch();
  page->addWidget(txtAns_);
  page->addLayout(buttons);

  // The print options, between the two choices and Cancel.
  Check1_ = new QCheckBox("Include Amortisation", fraPrint());
  Check1_->setObjectName("Check1");
  Check2_ = new QCheckBox("Include Show Premium", fraPrint());
  Check2_->setObjectName("Check2");
  // Both boxes are inserted at Cancel's index. Check1 goes in last, so the order becomes Check1,
  // Check2, Cancel.
  const int cancelAt = printFrameLayout()->indexOf(cmdPrintCancel());
  printFrameLayout()->insertWidget(cancelAt, Check2_);
  printFrameLayout()->insertWidget(cancelAt, Check1_);
  // The flags follow each click and are read only when printRoutine runs.
  connect(Check1_, &QCheckBox::clicked, this,
          [this] { IncludeAmortisation = Check1_->isChecked(); });
  connect(Check2_, &QCheckBox::clicked, this, [this] { IncludePremium = Check2_->isChecked(); });

  fraGrid_ = scheduleFrame(this, QColor(192, 192, 192));
  grdNAED_ = new ui::ScheduleGrid("grdNAED", fraGrid_);
  grdNAED_->setFixedRows(1);
  grdNAED_->setFixedCols(1);
  grdNAED_->move(0, 0);
  cmdGridClose_ = scheduleCloseButton(fraGrid_);
  cmdGridClose_->resize(ui::twipsToPixels(975), ui::twipsToPixels(375));
  // The same geometry is restored at the start of each showSchedule before the frame is fitted to
  // its rows.
  ui::setTwipsGeometry(fraGrid_, kGridFrameLeft, kGridFrameTop, kGridFrameWidth, kGridFrameHeight);
  grdNAED_->setTwipsSize(kGridFrameWidth, kGridHeight);
  // Centres the close button: 4180 / 2 − 488 = 1602 twips from the frame's left edge.
  cmdGridClose_->move(ui::twipsToPixels(kGridFrameWidth / 2 - 488),
                      ui::twipsToPixels(kGridCloseTop));
  fraGrid_->hide();

  // Filling writes the boxes in the activation's own order (fillBoxes).
  bind(txtName_, "Name");
  bind(numFundsPres_, "FundsPD");
  bind(numInflaRate_, "InflationEdu");
  bind(numYears_, "YearsToEdu");
  bind(numPerRequired_, "FundsForYears");
  bind(numInvestRate_, "BankRate");
  bind(dtEducLastReview_, "EducLastReview");
  bind(dtEducNextReview_, "EducNextReview");
  bind(dtBirthDate_, "BirthDate");
  // Mirrors every change of the hidden date into BirthDateNum, which naedRow prints.
  connect(dtBirthDate_, &ui::EditBox::changed, this, [this] {
    record::currentRecord().set("BirthDateNum", static_cast<double>(dtBirthDate_->value()));
  });
  rangeMessage(numInflaRate_, "The range for the Inflation Rate is between -5% and 30%",
               "Incorrect Inflation Rate!");
  rangeMessage(numInvestRate_, "The maximum Bank Interest Rate allowed is 50%",
               "Incorrect Bank Interest Rate!");
  rangeMessage(numPerRequired_, "The Maximum Period is 10 years", "Incorrect Period!");
  rangeMessage(numYears_, "The Maximum Period is 25 years", "Incorrect Period!");
  normaliseOnLeave(numInflaRate_);
  normaliseOnLeave(numInvestRate_);

  connect(cmdPremium_, &QPushButton::clicked, this, [this] { showPremium(); });
  connect(cmdAmort_, &QPushButton::clicked, this, [this] { showSchedule(); });
  connect(cmdNAEDGraph_, &QPushButton::clicked, this, [this] { graph(); });
  connect(cmdGridClose_, &QPushButton::clicked, this, [this] { closeSchedule(); });
  connect(cmdInflation_, &QPushButton::clicked, this, [this] {
    if (!windows_.registered().contains("frmInflation")) return;
    windows_.show("frmInflation");
    windows_.bringToFront("frmInflation");
  });

  // The grid frame at its widest and the print frame lie wholly inside the window.
  const QSize hint = sizeHint();
  // The window takes whichever is larger, its layout's hint or the grid frame's far corner plus 8
  // pixels.
  setFixedSize(std::max(hint.width(), ui::twipsToPixels(kGridFrameLeft + kMaxGridWidth) + 8),
               std::max(hint.height(), ui::twipsToPixels(kGridFrameTop + kGridFrameHeight) + 8));
}

// BirthDateNum is first reset to a fixed value and replaced only by a present birth date. A
// missing or non-present birth date is overwritten in the record by a fixed value.
void frmNAEd::fillBoxes() {
  auto& rec = record::currentRecord();
  rec.set("BirthDateNum", -36521.0);
  setBox(txtName_, rec.text("Name"));
  setBox(numFundsPres_, rec.num("FundsPD"));
  setBox(numInflaRate_, rec.num("InflationEdu"));
  const tv::Variant birth = rec.get("BirthDate");
  if (!birth.isNull() && tv::isPresentDate(birth.toDouble())) {
    // The stored date is floored to a whole number before it goes into the record and the box.
    rec.set("BirthDateNum", std::floor(birth.toDouble()));
    setBox(dtBirthDate_, static_cast<int>(std::floor(birth.toDouble())));
  } else {
    rec.set("BirthDate", tv::Variant(int32_t{-693959}));
  }
  const double last = rec.num("EducLastReview");
  // A review date not above tv::kNoDate is not written, and its box keeps its previous contents.
  if (last > tv::kNoDate) setBox(dtEducLastReview_, static_cast<int>(last));
  const double next = rec.num("EducNextReview");
  if (next > tv::kNoDate) setBox(dtEducNextReview_, static_cast<int>(next));
  setBox(numYears_, rec.num("YearsToEdu"));
  setBox(numPerRequired_, rec.num("FundsForYears"));
  setBox(numInvestRate_, rec.num("BankRate"));
}

// The record is written first. The boxes are then updated only for clamped values, so what is
// shown matches what was used.
void frmNAEd::NAEdCalc() {
  svc::WaitCursor wait;
  const NAEdResult r = naEdCalcRecord(record::currentRecord());
  if (r.inflationClamped) setBox(numInflaRate_, r.inflation);
  if (r.rateClamped) setBox(numInvestRate_, r.rate);
  if (r.fundsForYearsClamped) setBox(numPerRequired_, r.fundsForYears);
  numFundsFut_->setValue(r.fundsFV);
  txtAns_->setText(QString::fromStdString(r.answer));
}

void frmNAEd::showPremium() {
  // Set before the calculator opens. naedRow prints the premium block only when this is 1.
  record::currentRecord().set("PremCallerMode", tv::Variant(int16_t{1}));
  NAEdCalc();
  if (!windows_.registered().contains("frmPremium")) return;
  windows_.show("frmPremium");
  windows_.bringToFront("frmPremium");
}

void frmNAEd::setGridControlsEnabled(bool enabled) {
  // The premium and graph buttons are not in this list and stay enabled while the grid is shown.
  for (QPushButton* b : {cmdOK(), cmdCalculate(), cmdPrint(), cmdAmort_, cmdInflation_})
    b->setEnabled(enabled);
}

void frmNAEd::showSchedule() {
  NAEdCalc();
  auto& rec = record::currentRecord();
  // Below this the projection writes no year, so no grid is shown. The frame stays as it was.
  if (!(rec.num("NANetCapital") > rec.num("FundsFV"))) return;
  svc::WaitCursor wait;
  // The frame and grid are reset to full size before being fitted, so a short earlier schedule
  // does not shrink this one.
  ui::setTwipsGeometry(fraGrid_, kGridFrameLeft, kGridFrameTop, kGridFrameWidth, kGridFrameHeight);
  grdNAED_->setTwipsSize(kGridFrameWidth, kGridHeight);
  cmdGridClose_->move(ui::twipsToPixels(kGridFrameWidth / 2 - 488),
                      ui::twipsToPixels(kGridCloseTop));
  grdNAED_->setScrollBars(ui::ScheduleGrid::ScrollBars::None);
  setGridControlsEnabled(false);
  // Re-projects the stored NANetCapital so the tables read below belong to it.
  naEdProjectRecord(rec);

  const int n = edScheduleRows(static_cast<int>(rec.num("NAYearsCovered")));
  rec.set("AmortRowCount", tv::Variant(static_cast<int16_t>(n)));
  // The extra row is the fixed header row 0.
  grdNAED_->setRows(n + 1);
  const int columnsWidth = grdNAED_->setColumns(kColumns);
  grdNAED_->setRowHeight(0, kHeaderHeight);
  grdNAED_->setRowHeight(1, kHeaderHeight);
  // Exactly 10 rows keep the full height without a scroll bar. More than 10 scroll and widen the
  // grid by 280 twips.
  const bool scrolls = n > 10;
  grdNAED_->setScrollBars(scrolls ? ui::ScheduleGrid::ScrollBars::Vertical
                                  : ui::ScheduleGrid::ScrollBars::None);
  const int gridWidth = columnsWidth + (scrolls ? kScrollBarWidth : 0);
  int gridHeight = kGridHeight, frameHeight = kGridFrameHeight, closeTop = kGridCloseTop;
  // A short schedule is sized to its rows: 445 twips plus each row's height. The frame is 600
  // twips taller, with the close button 580 twips above the frame's bottom.
  if (n < 10) {
    gridHeight = 445;
    for (int r = 1; r <= n; ++r) gridHeight += grdNAED_->rowHeight(r);
    frameHeight = gridHeight + 600;
    closeTop = frameHeight - 580;
  }
  grdNAED_->setTwipsSize(gridWidth, gridHeight);
  // Fitting the window to its fonts may have given the frame a least size; it now takes the
  // grid's.
  fraGrid_->setMinimumSize(0, 0);
  ui::setTwipsGeometry(fraGrid_, kGridFrameLeft, kGridFrameTop, gridWidth, frameHeight);
  cmdGridClose_->move(ui::twipsToPixels(gridWidth / 2 - 488), ui::twipsToPixels(closeTop));
  // Shown once placed for its rows: it grows from there over any control it would cut.
  fraGrid_->raise();
  fraGrid_->show();
  // Row r shows year r. Column 0 holds the year number and columns 1 to 3 hold the stored capital,
  // interest and requirement.
  for (int r = 1; r <= n; ++r) {
    grdNAED_->setText(r, 0, masked(r, "##"));
    grdNAED_->setText(r, 1, masked(rec.get("NAAmortCapital", r).toDouble(), kEdAmountMask));
    grdNAED_->setText(r, 2, masked(rec.get("NAAmortInterest", r).toDouble(), kEdAmountMask));
    grdNAED_->setText(r, 3, masked(rec.get("NAAmortRequired", r).toDouble(), kEdAmountMask));
  }
}

void frmNAEd::closeSchedule() {
  // Re-enables the buttons that showSchedule disabled and gives focus back to OK.
  setGridControlsEnabled(true);
  fraGrid_->hide();
  cmdOK()->setFocus(Qt::OtherFocusReason);
}

void frmNAEd::graph() {
  NAEdCalc();
  auto& rec = record::currentRecord();
  // A short projection never shows an earlier one's figures in the first slots.
  for (const char* table : {"NAAmortCapital", "NAAmortInterest", "NAAmortRequired"})
    for (int y = 0; y <= 12; ++y) rec.set(table, y, 0.0);
  // Writes years 1 to lastYear over the cleared slots and sets NAYearsCovered, which becomes the
  // graph's count.
  naEdProjectRecord(rec);
  const int count = static_cast<int>(rec.num("NAYearsCovered"));
  const std::vector<double> interest = yearTable(rec, "NAAmortInterest");
  const std::vector<double> required = yearTable(rec, "NAAmortRequired");
  const std::vector<double> capital = yearTable(rec, "NAAmortCapital");
  // The three tables and the count are handed to frmGraph's education graph.
  reloadGraph(windows_,
              [&](frmGraph& g) { g.NAEDUAmortGraph(interest, required, capital, count); });
}

bool frmNAEd::printFrameGuard() {
  // Recalculates before the print frame opens and never refuses it.
  NAEdCalc();
  return true;
}

bool frmNAEd::printRoutine() {
  auto& rec = record::currentRecord();
  report::PrintDatabase db(rec.text("PrintDbPath"));
  // The premium block is included only when the check box set IncludePremium to 1 and naedRow's
  // own conditions hold.
  db.editRow("NAED", naedRow(rec, IncludePremium == 1));
  if (IncludeAmortisation == 1) {
    naEdProjectRecord(rec);
    const std::vector<report::PrintRow> rows = edAmortRows(rec);
    // The row count comes from the rows actually built: at most 50, or 1 when no year was covered.
    rec.set("AmortRowCount", tv::Variant(static_cast<int16_t>(rows.size())));
    db.replaceRows("Amort", rows);
  }
  // The print database is closed before the template is chosen.
  db.close();
  if (IncludeAmortisation == 1)
    chooseTemplate("EducatnA.rpt", "Needs Analysis for Education Including Amortisation");
  else
    chooseTemplate("Educatin.rpt", "Needs Analysis for Education");
  return true;
}

// Creates the window for the registry, which receives the pointer.
ui::ChildWindow* makeNAEdWindow(ui::WindowRegistry& windows) {
  return new frmNAEd(windows);
}

}  // namespace analyses
