/*
 * Runs the Loans window, which works out whichever of principal (Num1), term in months (Num2),
 * yearly rate (Num3) and monthly repayment (Num4) the Heading field names. It works on the current
 * record rather than on the boxes and copies each answer back with setBox. Calculate goes through
 * LoanCalc, which picks one of the four formulas by modeOf(Heading). The schedule buttons, the
 * graph and printing each recalculate first; monthlySplit or CalcAnnAmort then write the schedule
 * arrays into the record, and the grid, chart and report read them back from there. The
 * LoanDirection field, UP or DOWN, keeps the finance-charge panel's state between openings.
 */
#include "calculators/loans/frmLoans.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "calculators/common/PrintTables.h"
#include "calculators/common/ScheduleParts.h"
#include "calculators/loanformulas/LoanFormulas.h"
#include "calculators/loanformulas/LoanSchedule.h"
#include "core/value/Mask.h"
#include "output/graph/frmGraph.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"

namespace calc {

namespace {

// Shown in Text1_ over the rate box when a solved rate exceeds kMaxShownRate; the leading blanks
// are part of the text.
constexpr const char* kErrorText = "   Error";
constexpr double kMaxShownRate = 50;  // a rate above it is flagged with kErrorText
// Yellow marks the box holding the current mode's answer; the other three are white (see
// showMode).
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// The window, about 9 345 by 5 925 twips.
constexpr int kWindowWidth = 9345;
constexpr int kWindowHeight = 5925;

// The schedule grid, twips.
constexpr int kGridLeft = 120;
constexpr int kGridTop = 120;
constexpr int kFrameHeight = 5335;
constexpr int kFrameWidth = 5295;
constexpr int kGridHeight = 4550;
constexpr int kCloseTop = 4640;
constexpr int kCloseWidth = 975;
constexpr int kCloseHeight = 375;
constexpr ScheduleFrameSize kScheduleFrame{kGridTop,    kGridHeight,  kFrameHeight, kCloseTop,
                                           kCloseWidth, kCloseHeight, 700,          630};
// Added to the grid's width when the vertical scroll bar is shown.
constexpr int kScrollBarWidth = 280;
// Up to this many body rows, sizeSchedule passes the row count to placeScheduleFrame; with more it
// passes -1, and the schedules turn on the vertical scroll bar.
constexpr int kRowsWithoutScrollBar = 10;
constexpr const char* kAmountMask = "# ### ### ###.00";

// The header texts keep their blanks.
constexpr Column kMonthColumns[] = {{" Month   ", 1000},
                                    {"Capital payment ", 2000},
                                    {"Interest payment", 2000},
                                    {"    Balance    ", 1800}};
constexpr Column kYearColumns[] = {{" Year ", 800},
                                   {"Capital payments", 2000},
                                   {"Interest payment", 2000},
                                   {"    Balance      ", 1800}};

// The report pair for one calculate mode: the template without a schedule, the one with a
// schedule, and the titles given to the latter for a yearly or monthly schedule.
struct Template {
  const char* plain;
  const char* withSchedule;
  const char* annualTitle;
  const char* monthlyTitle;
};
// Indexed by modeOf, so the rows follow the order of kLoanModes.
constexpr Template kTemplates[] = {
    {"Lonrepa.rpt", "LonrepaA.rpt", "Annual repayment of Loan with Amortisation",
     "Annual repayment of Loan with Monthly Amortisation"},
    {"LonPrAm.rpt", "LonPrAmA.rpt", "Principal calculation of Loan with Annual Amortisation",
     "Principal calculation of Loan with Monthly Amortisation"},
    {"LonRPer.rpt", "LonRPerA.rpt", "Repayment period calculation of Loan with Annual Amortisation",
     "Repayment period calculation of Loan with Monthly Amortisation"},
    {"LonInRt.rpt", "LonInRtA.rpt", "Interest rate calculation of Loan with Annual Amortisation",
     "Interest rate calculation of Loan with Monthly Amortisation"},
};

WindowStyle loansStyle() {
  WindowStyle s;
  s.name = "frmLoans";
  s.caption = "Loans";
  s.changedFlag = "LoansChanged";
  s.fillOn = FillOn::Activation;
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnChoice;
  s.printFrameTopTwips = 600;
  // "Mo&nthly Amort." beside the frame keeps the N.
  s.controls.printCancelCaption = "Canc&el";
  return s;
}

using ui::label;

// Position of the heading among kLoanModes, or -1 when it matches none; callers then skip the
// solve, the box filling and the template choice.
int modeOf(const std::string& heading) {
  for (int i = 0; i < 4; ++i)
    if (heading == kLoanModes[i]) return i;
  return -1;
}

// All formulas read and write the current record through these, not the boxes; the boxes are
// updated afterwards with setBox.
double num(const char* field) {
  return record::currentRecord().num(field);
}

void setNum(const char* field, double value) {
  record::currentRecord().set(field, tv::Variant(value));
}

// A term the schedules can show: at most 600 months (only a damaged file holds more).
bool termShown() {
  return num("Num2") <= kMaxLoanMonths;
}

}  // namespace

// Builds the form, the mode frame, the button rows and the hidden schedule frame, binds the four
// input boxes to Num1 to Num4 and wires the buttons. It ends with the panel closed, mode 0 shown
// and the size fixed.
frmLoans::frmLoans(ui::WindowRegistry& windows, QWidget* parent)
    : CalcWindow(loansStyle(), parent), windows_(windows) {
  using Kind = ui::NumberBox::Kind;

  numPrinAmount_ = numberBox("numPrinAmount", Kind::Decimal, 2, 99999999.99, 8);
  numPeriod_ = numberBox("numPeriod", Kind::Whole, 0, 600, 3);
  numIntRate_ = numberBox("numIntRate", Kind::Decimal, 3, 50, 2);
  numMonRePay_ = numberBox("numMonRePay", Kind::Decimal, 2, 9999999.99, 7);
  numAns1_ = numberBox("numAns1", Kind::Decimal, 2);
  numAns2_ = numberBox("numAns2", Kind::Decimal, 2);
  // The two answer boxes only show what fillTotals writes, so they take neither typing nor focus.
  for (auto* answer : {numAns1_, numAns2_}) {
    answer->setReadOnly(true);
    answer->setFocusPolicy(Qt::NoFocus);
  }

  Label12_1_ = label(ui::indexed("Label12", 1), "", this);
  auto* modeRow = new QHBoxLayout;
  modeRow->addWidget(label(ui::indexed("Label12", 0), "Calculate mode", this));
  modeRow->addWidget(label(ui::indexed("Label12", 2), ":", this));
  modeRow->addWidget(Label12_1_, 1);

  // Captions first, then their colons. setFinancePanel shows and hides all four with the answer
  // boxes, and printRoutine reads the panel's state from the first colon.
  finLabels_ = {label(ui::indexed("Label11", 4), "Total Interest", this),
                label(ui::indexed("Label11", 5), "Total Repayments", this),
                label(ui::indexed("Label11", 11), ":", this),
                label(ui::indexed("Label11", 12), ":", this)};
  auto* form = new QGridLayout;
  form->addWidget(label(ui::indexed("Label11", 0), "Principal amount", this), 0, 0);
  form->addWidget(numPrinAmount_, 0, 2);
  form->addWidget(label(ui::indexed("Label11", 1), "Period", this), 1, 0);
  form->addWidget(numPeriod_, 1, 2);
  form->addWidget(label(ui::indexed("Label11", 6), "months.", this), 1, 3);
  form->addWidget(label(ui::indexed("Label11", 2), "Interest rate", this), 2, 0);
  form->addWidget(numIntRate_, 2, 2);
  form->addWidget(label(ui::indexed("Label11", 7), "% p.a.", this), 2, 3);
  form->addWidget(label(ui::indexed("Label11", 3), "Monthly repayment", this), 3, 0);
  form->addWidget(numMonRePay_, 3, 2);
  form->addWidget(finLabels_[0], 4, 0);
  form->addWidget(finLabels_[2], 4, 1);
  form->addWidget(numAns1_, 4, 2);
  form->addWidget(finLabels_[1], 5, 0);
  form->addWidget(finLabels_[3], 5, 1);
  form->addWidget(numAns2_, 5, 2);
  // The empty column 4 takes the spare width, so the boxes keep their size.
  form->setColumnStretch(4, 1);
  // The panel opens into room kept for it.
  for (QWidget* w : {static_cast<QWidget*>(numAns1_), static_cast<QWidget*>(numAns2_),
                     static_cast<QWidget*>(finLabels_[0]), static_cast<QWidget*>(finLabels_[1]),
                     static_cast<QWidget*>(finLabels_[2]), static_cast<QWidget*>(finLabels_[3])}) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
  }

  // The error text lies over the rate box, in the window's colour.
  Text1_ = label("Text1", kErrorText, this);
  Text1_->setAlignment(Qt::AlignCenter);
  // A filled background lets the label hide the rate beneath it.
  Text1_->setAutoFillBackground(true);
  // Only LoanCalc in rate mode shows it, for a rate above kMaxShownRate.
  Text1_->hide();
  // The rate box taking the focus, however it comes, shows: the text steps aside.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now == numIntRate_) Text1_->hide();
  });

  auto* fraMode = new QGroupBox("Calculate Mode", this);
  fraMode->setObjectName("fraMode");
  auto* modes = new QVBoxLayout(fraMode);
  for (int i = 0; i < 4; ++i) {
    optLoanCalc_[i] = new QRadioButton(kLoanModes[i], fraMode);
    optLoanCalc_[i]->setObjectName(ui::indexed("optLoanCalc", i));
    modes->addWidget(optLoanCalc_[i]);
    // Only clicks reach modeClicked through this connection: a radio checked from code, as in
    // fillBoxes, sends no click.
    connect(optLoanCalc_[i], &QRadioButton::clicked, this, [this, i] { modeClicked(i); });
  }
  optLoanCalc_[0]->setChecked(true);

  cmdFinCharge_ = namedButton("cmdFinCharge", "&Fin. charges", this);
  cmdMonAmort_ = namedButton("cmdMonAmort", "Mo&nthly Amort.", this);
  cmdAnnAmort_ = namedButton("cmdAnnAmort", "&Annual Amort.", this);
  cmdLoanGraph_ = namedButton("cmdLoanGraph", "Annual &Graph", this);

  auto* inputs = new QVBoxLayout;
  inputs->addLayout(modeRow);
  inputs->addLayout(form);
  inputs->addStretch();
  auto* top = new QHBoxLayout;
  top->addLayout(inputs, 1);
  top->addWidget(fraMode, 0, Qt::AlignTop);

  QHBoxLayout* row1 = buttonRow();
  row1->addWidget(cmdFinCharge_);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(cmdMonAmort_);
  row2->addWidget(cmdAnnAmort_);
  row2->addWidget(cmdLoanGraph_);
  auto* page = new QVBoxLayout(this);
  page->addLayout(top, 1);
  page->addLayout(row1);
  page->addLayout(row2);

  // The schedule frame over the window, hidden until a schedule is shown.
  fraGrid_ = new QFrame(this);
  fraGrid_->setObjectName("fraGrid");
  fraGrid_->setFrameShape(QFrame::NoFrame);
  fraGrid_->setAutoFillBackground(true);
  grdPayments_ = new ui::ScheduleGrid("grdPayments", fraGrid_);
  // One fixed row for the column titles headGrid writes, and no fixed column.
  grdPayments_->setFixedRows(1);
  grdPayments_->setFixedCols(0);
  grdPayments_->move(0, 0);
  cmdGridClose_ = namedButton("cmdGridClose", "&OK", fraGrid_);
  // With 0 rows the frame takes kFrameWidth and no fitted height, so it has a size before any
  // schedule is shown.
  sizeSchedule(0, 0, false);
  fraGrid_->hide();
  setKeyButtons(fraGrid_, cmdGridClose_, cmdGridClose_);

  // The print frame gets the schedule choice. printRoutine reads include (1 = with schedule) and
  // kind (1 monthly, 2 yearly) from it.
  amortPrint_.build(fraPrint(), printFrameLayout(), 0, Qt::Horizontal);

  bind(numPrinAmount_, "Num1");
  bind(numPeriod_, "Num2");
  bind(numIntRate_, "Num3");
  bind(numMonRePay_, "Num4");
  for (auto* box : {numPrinAmount_, numIntRate_, numMonRePay_}) normaliseOnLeave(box);
  // The messages restate the maxima given to these boxes above: 50 for the rate, 600 for the
  // period.
  rangeMessage(numIntRate_, "The maximum interest rate allowed is 50%", "Incorrect Interest Rate!");
  rangeMessage(numPeriod_, "The maximum period  allowed is 600 months", "Incorrect Period!");

  connect(cmdFinCharge_, &QPushButton::clicked, this, [this] { finChargeClicked(); });
  connect(cmdMonAmort_, &QPushButton::clicked, this, [this] { monthlySchedule(); });
  connect(cmdAnnAmort_, &QPushButton::clicked, this, [this] { annualSchedule(); });
  connect(cmdGridClose_, &QPushButton::clicked, this, [this] { closeSchedule(); });
  connect(cmdLoanGraph_, &QPushButton::clicked, this, [this] { graph(); });

  // Down the column of boxes before the mode frame beside them, then the buttons row by row.
  QWidget* tabs[] = {numPrinAmount_,  numPeriod_,      numIntRate_,     numMonRePay_,
                     optLoanCalc_[0], optLoanCalc_[1], optLoanCalc_[2], optLoanCalc_[3],
                     cmdOK(),         cmdCalculate(),  cmdPrint(),      cmdFinCharge_,
                     cmdMonAmort_,    cmdAnnAmort_,    cmdLoanGraph_};
  // Chains each widget to the next, so Tab follows the array order.
  for (size_t i = 1; i < std::size(tabs); ++i) setTabOrder(tabs[i - 1], tabs[i]);
  keepOwnTabOrder();

  // Closed at first; fillBoxes opens it again when the record's LoanDirection is DOWN.
  setFinancePanel(false);
  showMode(0);
  const QSize hint = sizeHint();
  // At least the window's size in twips, and larger when the layout needs more.
  setFixedSize(std::max(hint.width(), ui::twipsToPixels(kWindowWidth)),
               std::max(hint.height(), ui::twipsToPixels(kWindowHeight)));
}

// ---- The formulas on the record ----

void frmLoans::RPAYMENT() {
  setNum("Num4", loanRepayment(num("Num1"), num("Num2"), num("Num3")));
}

void frmLoans::PAMOUNT() {
  setNum("Num1", loanPrincipal(num("Num2"), num("Num3"), num("Num4")));
}

bool frmLoans::PER() {
  const double principal = num("Num1");
  // The principal is kept in SavedNum1 before the term is solved. The repayment loanTerm returns
  // replaces Num4 whatever its adjusted flag says.
  setNum("SavedNum1", principal);
  const LoanTerm t = loanTerm(principal, num("Num3"), num("Num4"));
  setNum("Num2", t.months);
  setNum("Num4", t.repayment);
  return t.adjusted;
}

void frmLoans::Rate() {
  // The repayment is read before the rate is solved and written back after it, so Num4 ends as it
  // was entered.
  const double target = num("Num4");
  setNum("Num3", loanRate(num("Num1"), num("Num2"), target).ratePercent);
  setNum("Num4", target);
}

void frmLoans::LoanCalc() {
  // Hidden first, so the error text shows only for a rate this call finds above the limit.
  Text1_->hide();
  switch (modeOf(record::currentRecord().text("Heading"))) {
    case 0:
      RPAYMENT();
      setBox(numMonRePay_, num("Num4"));
      break;
    case 1:
      PAMOUNT();
      setBox(numPrinAmount_, num("Num1"));
      break;
    case 2: {
      // The entered repayment is tried first: the search adds a cent before each test.
      const double entered = num("Num4");
      setNum("Num2", 0);
      // Example: 100.00 entered is stored as 99.99, so the first test is 100.00. When PER reports
      // no change to the repayment, the typed 100.00 goes back into Num4. Num2 is cleared before
      // the search.
      setNum("Num4", entered - 0.01);
      if (!PER()) setNum("Num4", entered);
      const double repayment = num("Num4");
      setBox(numPeriod_, num("Num2"));
      setBox(numMonRePay_, repayment);
      break;
    }
    case 3:
      // The rate is cleared before Rate solves it.
      setNum("Num3", 0);
      Rate();
      // Above kMaxShownRate the rate still goes into its box, but the error text is laid over it.
      if (num("Num3") > kMaxShownRate) {
        placeText1();
        Text1_->show();
        Text1_->raise();
        // Left in the box the text now covers, the focus would not show: it goes on as Tab would
        // take it.
        if (numIntRate_->hasFocus()) focusNextChild();
      }
      setBox(numIntRate_, num("Num3"));
      break;
    default:
      break;
  }
  // The totals follow each solve only while the panel is open.
  if (record::currentRecord().text("LoanDirection") == "DOWN") fillTotals();
}

void frmLoans::calculate() {
  WaitCursor wait;
  LoanCalc();
}

void frmLoans::recalculate() {
  static constexpr const char* kFields[] = {"Num1", "Num2", "Num3", "Num4"};
  double before[4];
  for (int i = 0; i < 4; ++i) before[i] = num(kFields[i]);
  const int flag = changedFlag();
  calculate();
  bool same = true;
  // The comparison is exact. A difference of one cent in any of the four fields leaves the changed
  // flag as calculating left it; with all four equal, the flag saved before is put back.
  for (int i = 0; i < 4; ++i) same = same && num(kFields[i]) == before[i];
  if (same) setChangedFlag(flag);
}

// ---- Modes and activation ----

ui::NumberBox* frmLoans::resultBox(int mode) const {
  // Mode 3 and any other value give the rate box.
  switch (mode) {
    case 0:
      return numMonRePay_;
    case 1:
      return numPrinAmount_;
    case 2:
      return numPeriod_;
    default:
      return numIntRate_;
  }
}

void frmLoans::showMode(int mode) {
  Label12_1_->setText(kLoanModes[mode]);
  // A rate to be typed again shows in its box.
  if (resultBox(mode) != numIntRate_) Text1_->hide();
  // The answer box is yellow, read-only and takes focus only by click, so Tab passes over it. The
  // three inputs are white, editable and reached by Tab.
  for (int i = 0; i < 4; ++i) {
    ui::NumberBox* box = resultBox(i);
    const bool result = i == mode;
    QPalette p = box->palette();
    p.setColor(QPalette::Base, result ? kYellow : kWhite);
    box->setPalette(p);
    box->setReadOnly(result);
    box->setFocusPolicy(result ? Qt::ClickFocus : Qt::StrongFocus);
  }
}

void frmLoans::modeClicked(int mode) {
  // Heading is the field from which LoanCalc, fillBoxes and printRoutine read the mode.
  record::currentRecord().set("Heading", tv::Variant(std::string(kLoanModes[mode])));
  showMode(mode);
  // Focus goes to the first input box: the period in mode 1, where the principal is the answer,
  // and the principal otherwise.
  static constexpr int kFocusAfter[] = {0, 1, 0, 0};  // numPrinAmount or numPeriod
  (kFocusAfter[mode] == 1 ? numPeriod_ : numPrinAmount_)->setFocus(Qt::OtherFocusReason);
  setChangedFlag(1);
}

void frmLoans::fillBoxes() {
  const int mode = modeOf(record::currentRecord().text("Heading"));
  if (mode >= 0) {
    showMode(mode);
    // Checking the radio from code sends no click, so modeClicked is called here. It also rewrites
    // Heading, moves the focus and marks the window changed.
    if (!optLoanCalc_[mode]->isChecked()) {
      optLoanCalc_[mode]->setChecked(true);
      modeClicked(mode);
    }
    // The three inputs of each mode, with the answer's field left out: mode 0 (repayment) fills
    // Num1, Num2 and Num3, and mode 2 (period) fills Num1, Num3 and Num4. The answer box is not
    // filled here.
    static constexpr int kInputs[4][3] = {{1, 2, 3}, {2, 3, 4}, {1, 3, 4}, {1, 2, 4}};
    for (int field : kInputs[mode]) {
      const double value = num(("Num" + std::to_string(field)).c_str());
      switch (field) {
        case 1:
          setBox(numPrinAmount_, value);
          break;
        case 2:
          setBox(numPeriod_, value);
          break;
        case 3:
          setBox(numIntRate_, value);
          break;
        default:
          setBox(numMonRePay_, value);
          break;
      }
    }
  }
  // The panel stays open from one opening to the next; the calculation fills it.
  if (record::currentRecord().text("LoanDirection") == "DOWN") setFinancePanel(true);
}

// ---- The finance-charge panel ----

void frmLoans::setFinancePanel(bool shown) {
  for (QLabel* l : finLabels_) l->setVisible(shown);
  numAns1_->setVisible(shown);
  numAns2_->setVisible(shown);
}

void frmLoans::fillTotals() {
  // Total repayments are the monthly repayment times the term, and the interest is what they
  // exceed the principal by: 250 × 48 = 12 000, less a 10 000 principal, gives 2 000.
  const double repayments = num("Num4") * num("Num2");
  numAns1_->setValue(repayments - num("Num1"));
  numAns2_->setValue(repayments);
}

void frmLoans::finChargeClicked() {
  // LoanDirection toggles between UP (panel closed) and DOWN (panel open); any other value leaves
  // the panel and the field as they are.
  auto& rec = record::currentRecord();
  const std::string direction = rec.text("LoanDirection");
  if (direction == "UP") {
    setFinancePanel(true);
    fillTotals();
    rec.set("LoanDirection", tv::Variant(std::string("DOWN")));
  } else if (direction == "DOWN") {
    setFinancePanel(false);
    rec.set("LoanDirection", tv::Variant(std::string("UP")));
  }
}

void frmLoans::placeText1() {
  // The label takes the rate box's rectangle, mapped into window coordinates, so it covers the box
  // exactly.
  Text1_->setGeometry(QRect(numIntRate_->mapTo(this, QPoint(0, 0)), numIntRate_->size()));
}

void frmLoans::showEvent(QShowEvent* event) {
  CalcWindow::showEvent(event);
  // Showing and resizing can move the rate box through the layout, so the label is placed again
  // each time.
  placeText1();
}

void frmLoans::resizeEvent(QResizeEvent* event) {
  CalcWindow::resizeEvent(event);
  placeText1();
}

// ---- Schedules and graph ----

bool frmLoans::monthlySplit() {
  if (!termShown()) return false;
  const LoanMonths m = loanMonths(num("Num1"), num("Num2"), num("Num3"));
  if (m.capital.empty()) return false;
  auto& rec = record::currentRecord();
  // The record's arrays count from 1: vector element i goes to index i + 1.
  for (size_t i = 0; i < m.capital.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    rec.set("LoanMonCapital", k, tv::Variant(m.capital[i]));
    rec.set("LoanMonInterest", k, tv::Variant(m.interest[i]));
    rec.set("LoanBalance", k, tv::Variant(m.balance[i]));
  }
  return true;
}

bool frmLoans::CalcAnnAmort() {
  // The monthly arrays are written first and stay in the record; when the split fails, nothing
  // yearly is written.
  if (!monthlySplit()) return false;
  const LoanYears y = loanYears(num("Num1"), num("Num2"), num("Num3"), num("Num4"));
  auto& rec = record::currentRecord();
  // Kept for the yearly grid and report, which show this many rows.
  yearRows_ = y.rows();
  for (int i = 0; i < y.rows(); ++i) {
    rec.set("LoanYearCapital", i + 1, tv::Variant(y.capital[i]));
    rec.set("LoanYearInterest", i + 1, tv::Variant(y.interest[i]));
    // LoanBalance is shared with the monthly split: the yearly balances overwrite its first rows,
    // so each reader takes it right after the split it shows.
    rec.set("LoanBalance", i + 1, tv::Variant(y.balance[i]));
  }
  const auto int16 = [](int v) { return tv::Variant(static_cast<int16_t>(v)); };
  // Example: 30 months give kind 2 and 2 whole years, so AmortYears and AmortGraphYears are 2 and
  // AmortGraphYearsPlus1 is 3. 24 months give kind 1 and leave AmortGraphYearsPlus1 as it was.
  rec.set("AmortGraphKind", int16(y.kind));
  if (y.wholeYears > 0) {
    rec.set("AmortYears", int16(y.wholeYears));
    rec.set("AmortGraphYears", int16(y.wholeYears));
  }
  if (y.kind == 2) rec.set("AmortGraphYearsPlus1", int16(y.wholeYears + 1));
  return true;
}

void frmLoans::sizeSchedule(int rows, int bodyRows, bool scrollBar) {
  int columnsWidth = 0;
  for (int c = 0; c < grdPayments_->cols(); ++c) columnsWidth += grdPayments_->colWidth(c);
  // With rows, the grid is as wide as its columns plus the scroll bar when it is shown; without
  // rows it takes the frame's width.
  const int gridWidth = rows == 0 ? kFrameWidth : columnsWidth + (scrollBar ? kScrollBarWidth : 0);
  grdPayments_->setScrollBars(scrollBar ? ui::ScheduleGrid::ScrollBars::Vertical
                                        : ui::ScheduleGrid::ScrollBars::None);
  // Example: 8 months give 8 body rows and a fitted height; 24 months pass -1 instead.
  const bool fitted = rows > 0 && bodyRows <= kRowsWithoutScrollBar;
  placeScheduleFrame(fraGrid_, grdPayments_, cmdGridClose_, kScheduleFrame, kGridLeft, gridWidth,
                     fitted ? bodyRows : -1);
}

void frmLoans::monthlySchedule() {
  // Solving first keeps the grid in step with the current inputs.
  recalculate();
  WaitCursor wait;
  // Any zero field or a failed split shows nothing and sends the focus back to the principal.
  if (num("Num1") == 0 || num("Num2") == 0 || num("Num3") == 0 || num("Num4") == 0 ||
      !monthlySplit()) {
    numPrinAmount_->setFocus(Qt::OtherFocusReason);
    return;
  }
  const auto& rec = record::currentRecord();
  // Rounded as loanMonths rounds the term, so n matches the months it wrote.
  const int n = static_cast<int>(std::nearbyint(num("Num2")));
  headGrid(grdPayments_, kMonthColumns, n + 1);
  sizeSchedule(n + 1, n, num("Num2") > kRowsWithoutScrollBar);
  for (int k = 1; k <= n; ++k)
    setAmortRow(grdPayments_, k, rec.get("LoanMonCapital", k).toDouble(),
                rec.get("LoanMonInterest", k).toDouble(), rec.get("LoanBalance", k).toDouble(),
                kAmountMask);
  record::currentRecord().set("AmortRowCount", tv::Variant(static_cast<int16_t>(n)));
  // Raised before showing, so the frame covers the form beneath it.
  fraGrid_->raise();
  fraGrid_->show();
  cmdGridClose_->setFocus(Qt::OtherFocusReason);
}

void frmLoans::annualSchedule() {
  recalculate();
  WaitCursor wait;
  // A yearly schedule needs at least 13 months, more than one whole year.
  if (num("Num1") == 0 || num("Num3") == 0 || num("Num4") == 0 || num("Num2") < 13 ||
      !CalcAnnAmort()) {
    numPrinAmount_->setFocus(Qt::OtherFocusReason);
    return;
  }
  const auto& rec = record::currentRecord();
  const int years = yearRows_;  // the partial year included
  headGrid(grdPayments_, kYearColumns, years + 1);
  const bool scrollBar = years > kRowsWithoutScrollBar;
  // The partial year counts among the rows the grid is as tall as, so that it shows.
  sizeSchedule(years + 1, years, scrollBar);
  for (int y = 1; y <= years; ++y)
    setAmortRow(grdPayments_, y, rec.get("LoanYearCapital", y).toDouble(),
                rec.get("LoanYearInterest", y).toDouble(), rec.get("LoanBalance", y).toDouble(),
                kAmountMask);
  record::currentRecord().set("AmortRowCount", tv::Variant(static_cast<int16_t>(years)));
  fraGrid_->raise();
  fraGrid_->show();
  cmdGridClose_->setFocus(Qt::OtherFocusReason);
}

void frmLoans::closeSchedule() {
  clearGrid(grdPayments_);
  fraGrid_->hide();
  cmdOK()->setFocus(Qt::OtherFocusReason);
}

void frmLoans::graph() {
  recalculate();
  // The same checks as the yearly schedule, but a failure sends the focus to OK.
  if (num("Num1") == 0 || num("Num3") == 0 || num("Num4") == 0 || num("Num2") < 13 ||
      !CalcAnnAmort()) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return;
  }
  const auto& rec = record::currentRecord();
  const int kind = static_cast<int>(rec.num("AmortGraphKind"));
  const int whole = static_cast<int>(rec.num("AmortGraphYears"));
  const int plus1 = static_cast<int>(rec.num("AmortGraphYearsPlus1"));
  // One year past the whole years is read; when kind is 2, that is the partial year's row.
  const int years = whole + 1;
  // Element 0 stays unused: the chart reads years from 1.
  std::vector<double> capital(years + 1), interest(years + 1), balance(years + 1);
  for (int y = 1; y <= years; ++y) {
    capital[y] = rec.get("LoanYearCapital", y).toDouble();
    interest[y] = rec.get("LoanYearInterest", y).toDouble();
    balance[y] = rec.get("LoanBalance", y).toDouble();
  }
  // The chart gets the vectors indexed from 1, with the kind and year counts CalcAnnAmort stored.
  reloadGraph(windows_, [&](frmGraph& g) {
    g.LoanAmortGraph(capital, interest, balance, kind, whole, plus1);
  });
}

// ---- Printing ----

bool frmLoans::printRoutine() {
  // Never a new input printed beside an old answer.
  recalculate();
  // An include of 1 asks for a schedule after the loan's figures.
  const bool schedule = amortPrint_.include == 1;
  // A schedule also needs a term the schedules can show; any zero field stops the print.
  if (num("Num1") == 0 || num("Num2") == 0 || num("Num3") == 0 || num("Num4") == 0 ||
      (schedule && !termShown())) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const auto& rec = record::currentRecord();
  const int mode = modeOf(rec.text("Heading"));
  // The panel's state is read from its first colon label, which is hidden exactly when the panel
  // is closed.
  const bool panel = !finLabels_[2]->isHidden();
  const double repayments = num("Num4") * num("Num2");
  PrintDatabase print;
  FieldValues row;
  if (mode >= 0) row.push_back({"Heading", tv::Variant(std::string(kLoanModes[mode]))});
  for (const char* field : {"Num1", "Num2", "Num3", "Num4"})
    row.push_back({field, tv::Variant(num(field))});
  const auto text = [](const char* t) { return tv::Variant(std::string(t)); };
  // With the panel closed, its five fields still go into the row, as empty texts and zeros.
  row.push_back({"FinText1", text(panel ? "Total Interest" : "")});
  row.push_back({"FinText1A", text(panel ? ": " : "")});
  row.push_back({"FinNum1", tv::Variant(panel ? repayments - num("Num1") : 0.0)});
  row.push_back({"FinText2", text(panel ? "Total Repayments" : "")});
  row.push_back({"FinNum2", tv::Variant(panel ? repayments : 0.0)});
  // The schedule's first column heading: Year for kind 2, Month otherwise.
  if (schedule) row.push_back({"YearMon", text(amortPrint_.kind == 2 ? "Year" : "Month")});
  print.editRow("Loans", row);

  if (schedule) {
    std::vector<FieldValues> rows;
    // A yearly or monthly schedule, as kind says. When the split fails, or kind is neither 1 nor
    // 2, an empty row list goes to replaceRows.
    if (amortPrint_.kind == 2 && CalcAnnAmort()) {
      for (int y = 1; y <= yearRows_; ++y)
        rows.push_back(amortPrintRow(y, rec.get("LoanYearCapital", y).toDouble(),
                                     rec.get("LoanYearInterest", y).toDouble(),
                                     rec.get("LoanBalance", y).toDouble()));
    } else if (amortPrint_.kind == 1 && monthlySplit()) {
      const int n = static_cast<int>(std::nearbyint(num("Num2")));
      for (int k = 1; k <= n; ++k)
        rows.push_back(amortPrintRow(k, rec.get("LoanMonCapital", k).toDouble(),
                                     rec.get("LoanMonInterest", k).toDouble(),
                                     rec.get("LoanBalance", k).toDouble()));
    }
    print.replaceRows("Amort", rows);
  }
  print.close();

  // An unknown heading still writes the data, but picks no template and returns false.
  if (mode < 0) return false;
  const Template& t = kTemplates[mode];
  // With a schedule, the title follows its kind: annual for kind 2, monthly otherwise.
  if (schedule)
    chooseTemplate(t.withSchedule,
                   std::string(amortPrint_.kind == 2 ? t.annualTitle : t.monthlyTitle));
  else
    chooseTemplate(t.plain);
  return true;
}

ui::ChildWindow* makeLoansWindow(ui::WindowRegistry& windows) {
  return new frmLoans(windows);
}

}  // namespace calc
