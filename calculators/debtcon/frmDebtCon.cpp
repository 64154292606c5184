/*
 * Builds the Debt Consolidation window and drives it. The five loan rows and the consolidated rate
 * and period are bound to record fields, and every action reads its inputs back from the current
 * record through num(). DDCCalc feeds those values to debtComparison, keeps the result in last_
 * and shows it. ready() runs it first, so the schedules, the graph and the print always use the
 * inputs on screen. DCAnnAmortCalc reads last_ to fill years_, so it must follow ready().
 * Schedules appear in a grey frame laid over the window, outside its layouts.
 */
#include "calculators/debtcon/frmDebtCon.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "calculators/common/PrintTables.h"
#include "calculators/common/ScheduleParts.h"
#include "calculators/loanformulas/LoanFormulas.h"
#include "core/value/Mask.h"
#include "output/graph/frmGraph.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"

namespace calc {

namespace {

// Sizes are in twips and turned into pixels by ui::twipsToPixels. The window is fixed at no less
// than kWindowWidth by kWindowHeight, and larger only when its layout asks for more.
constexpr int kWindowWidth = 8310;  // twips
constexpr int kWindowHeight = 6645;
constexpr int kFrameLeft = 240;
constexpr int kFrameTop = 960;
constexpr int kFrameHeight = 3735;
constexpr int kGridHeight = 3180;
constexpr int kCloseTop = 3240;
constexpr int kCloseWidth = 975;
constexpr int kCloseHeight = 375;
// The frame placement handed to placeScheduleFrame, built from the constants above.
constexpr ScheduleFrameSize kScheduleFrame{kFrameTop,   kGridHeight,  kFrameHeight, kCloseTop,
                                           kCloseWidth, kCloseHeight, 500,          480};
constexpr int kScrollBarWidth = 240;
// Ten body rows fit without a scroll bar. From the eleventh row on, the grid gets a vertical bar
// and grows by kScrollBarWidth.
constexpr int kRowsWithoutScrollBar = 10;
// The mask for every amount cell in the schedule grid.
constexpr const char* kAmountMask = "### ### ###.00";

// The headings keep their blanks.
constexpr Column kMonthColumns[] = {{" Month ", 800},
                                    {"Capital payment ", 2300},
                                    {"Interest payment", 2300},
                                    {"    Balance    ", 2300}};
constexpr Column kYearColumns[] = {{" Year ", 800},
                                   {"Capital payments", 2300},
                                   {"Interest payments", 2300},
                                   {"    Balance      ", 2300}};

// The captions as shown, trailing blanks included; index i labels loan i + 1.
constexpr const char* kCaptions[] = {"1st Loan", "2nd Loan ", "3rd Loan ", "4th Loan",
                                     "5th Loan  "};

// The style CalcWindow is built from; the print frame top is in twips like the other sizes.
WindowStyle debtConStyle() {
  WindowStyle s;
  s.name = "frmDebtCon";
  s.caption = "Debt Consolidation";
  s.changedFlag = "SpareChanged";
  s.fillOn = FillOn::Activation;
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnChoice;
  s.printFrameTopTwips = 2340;
  return s;
}

using ui::label;

// A label whose font is its own with underlining added, used for the two section headings.
QLabel* underlinedCaption(const QString& name, const QString& text, QWidget* parent) {
  QLabel* l = label(name, text, parent);
  QFont f = l->font();
  f.setUnderline(true);
  l->setFont(f);
  return l;
}

// Every input is read from the current record, not from its box; the boxes reach these fields
// through bind() in the constructor.
double num(const std::string& field) {
  return record::currentRecord().num(field);
}

}  // namespace

frmDebtCon::frmDebtCon(ui::WindowRegistry& windows, QWidget* parent)
    : CalcWindow(debtConStyle(), parent), windows_(windows) {
  using Kind = ui::NumberBox::Kind;
  for (int i = 0; i < 5; ++i) {
    // The boxes are named numLoan1Amt..numLoan5Amt and numLoan1Int..numLoan5Int, while array index
    // i holds loan i + 1. The public accessors therefore take 1-based numbers.
    numLoanAmt_[i] = numberBox(QString("numLoan%1Amt").arg(i + 1), Kind::Whole, 0, 99999999, 8);
    numLoanInt_[i] = numberBox(QString("numLoan%1Int").arg(i + 1), Kind::Decimal, 3, 99.999, 2);
  }
  // Ten digits rather than eight, because five amounts at the 99 999 999 limit add to 499 999 995.
  numLoanAmtTot_ = numberBox("numLoanAmtTot", Kind::Whole, 0);
  numLoanAmtTot_->setDigits(10);
  numLoanIntTot_ = numberBox("numLoanIntTot", Kind::Decimal, 3, 99.999, 2);
  numPeriod_ = numberBox("numPeriod", Kind::Whole, 0, 999, 3);
  for (int i = 0; i < 3; ++i)
    numAns_[i] = numberBox(QString("numAns%1").arg(i + 1), Kind::Decimal, 2);
  // The three answers and the total are results the window writes, so they take no typing and no
  // focus.
  std::vector<ui::NumberBox*> results(numAns_.begin(), numAns_.end());
  results.push_back(numLoanAmtTot_);
  for (auto* box : results) {
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
  }

  // Row 0 and row 6 hold the underlined headings, rows 1 to 5 the loans, and row 7 the
  // consolidated loan with its period. The stretch in column 8 keeps everything to the left.
  auto* loans = new QGridLayout;
  loans->addWidget(underlinedCaption("Label1", "Existing loans", this), 0, 0, 1, 2);
  for (int i = 0; i < 5; ++i) {
    loans->addWidget(label(ui::indexed("lblLoan", i), kCaptions[i], this), i + 1, 0);
    loans->addWidget(label(ui::indexed("lblColon", i), ":", this), i + 1, 1);
    loans->addWidget(numLoanAmt_[i], i + 1, 2);
    loans->addWidget(label(ui::indexed("lblAt", i), "at", this), i + 1, 3);
    loans->addWidget(numLoanInt_[i], i + 1, 4);
    loans->addWidget(label(ui::indexed("lblPa", i), "% p.a. ", this), i + 1, 5);
  }
  loans->addWidget(underlinedCaption("Label2", "Consolidated loan", this), 6, 0, 1, 2);
  loans->addWidget(numLoanAmtTot_, 7, 2);
  loans->addWidget(label(ui::indexed("lblAt", 5), "at", this), 7, 3);
  loans->addWidget(numLoanIntTot_, 7, 4);
  loans->addWidget(label(ui::indexed("lblPa", 5), "% p.a. for", this), 7, 5);
  loans->addWidget(numPeriod_, 7, 6);
  loans->addWidget(label("lblMonths", "months.", this), 7, 7);
  loans->setColumnStretch(8, 1);

  auto* answers = new QGridLayout;
  const char* answerCaptions[] = {"Monthly repayments before consolidation",
                                  "Monthly repayments after consolidation",
                                  "Monthly saving after consolidation"};
  for (int i = 0; i < 3; ++i) {
    QLabel* caption = label(ui::indexed("lblAns", i), answerCaptions[i], this);
    QLabel* colon = label(ui::indexed("lblAnsColon", i), ":", this);
    answers->addWidget(caption, i, 0);
    answers->addWidget(colon, i, 1);
    answers->addWidget(numAns_[i], i, 2);
    // The saving row's caption and colon are kept so that DDCCalc can show or hide them together
    // with numAns_[2].
    if (i == 2) savingLabels_ = {caption, colon};
  }
  answers->setColumnStretch(3, 1);
  // Hidden widgets keep their space, so showing or hiding the saving row never shifts the layout.
  // The row starts hidden until DDCCalc finds a saving.
  for (QWidget* w : {static_cast<QWidget*>(savingLabels_[0]),
                     static_cast<QWidget*>(savingLabels_[1]), static_cast<QWidget*>(numAns_[2])}) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
    w->hide();
  }

  cmdMonAmort_ = namedButton("cmdMonAmort", "&Monthly Amort.", this);
  cmdAnnAmort_ = namedButton("cmdAnnAmort", "&Annual Amort.", this);
  cmdDCGraph_ = namedButton("cmdDCGraph", "Annual &Graph", this);
  // Inserting before Print at index 2 makes the row read OK, Calculate, Annual Amort., Annual
  // Graph. Print then moves to a second row beside Monthly Amort.
  QHBoxLayout* row1 = buttonRow();  // OK, Calculate, Print
  row1->insertWidget(2, cmdAnnAmort_);
  row1->insertWidget(3, cmdDCGraph_);
  row1->removeWidget(cmdPrint());
  auto* row2 = new QHBoxLayout;
  row2->addWidget(cmdPrint());
  row2->addWidget(cmdMonAmort_);
  row2->addStretch();

  auto* page = new QVBoxLayout(this);
  page->addLayout(loans);
  page->addLayout(answers);
  page->addStretch();
  page->addLayout(row1);
  page->addLayout(row2);

  // The schedule frame over the window, hidden until a schedule is shown.
  fraGridDC_ = new QFrame(this);
  fraGridDC_->setObjectName("fraGridDC");
  fraGridDC_->setFrameShape(QFrame::NoFrame);
  // The frame paints its own grey background, since it is raised over the input boxes rather than
  // placed in a layout.
  fraGridDC_->setAutoFillBackground(true);
  QPalette grey = fraGridDC_->palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  fraGridDC_->setPalette(grey);
  grdPaymentsDC_ = new ui::ScheduleGrid("grdPaymentsDC", fraGridDC_);
  QFont gridFont = grdPaymentsDC_->font();
  gridFont.setPointSize(12);
  grdPaymentsDC_->setFont(gridFont);
  // One fixed heading row, and one fixed column for the month or year numbers.
  grdPaymentsDC_->setFixedRows(1);
  grdPaymentsDC_->setFixedCols(1);
  grdPaymentsDC_->move(0, 0);
  cmdGridClose_ = namedButton("cmdGridClose", "O&K", fraGridDC_);
  headGrid(grdPaymentsDC_, kMonthColumns, 1);
  // Sizes the empty frame as for ten rows, the most it shows without a scroll bar.
  sizeSchedule(kRowsWithoutScrollBar + 1);
  fraGridDC_->hide();
  setKeyButtons(fraGridDC_, cmdGridClose_, cmdGridClose_);

  // Builds the print frame's include check and its schedule kinds; printRoutine reads include and
  // kind from amortPrint_.
  amortPrint_.build(fraPrint(), printFrameLayout(), 2, Qt::Vertical);

  for (int i = 0; i < 5; ++i) {
    bind(numLoanAmt_[i], "Loan" + std::to_string(i + 1) + "Amt");
    // Each amount edit refreshes the total box at once, without waiting for Calculate.
    connect(numLoanAmt_[i], &ui::EditBox::changed, this, [this] { refreshTotal(); });
  }
  for (int i = 0; i < 5; ++i) {
    bind(numLoanInt_[i], "Loan" + std::to_string(i + 1) + "Int");
    normaliseOnLeave(numLoanInt_[i]);
  }
  bind(numLoanIntTot_, "ConInt");
  normaliseOnLeave(numLoanIntTot_);
  bind(numPeriod_, "ConPeriod");

  connect(cmdMonAmort_, &QPushButton::clicked, this, [this] { monthlySchedule(); });
  connect(cmdAnnAmort_, &QPushButton::clicked, this, [this] { annualSchedule(); });
  connect(cmdGridClose_, &QPushButton::clicked, this, [this] { closeSchedule(); });
  connect(cmdDCGraph_, &QPushButton::clicked, this, [this] { graph(); });


  const QSize hint = sizeHint();
  setFixedSize(std::max(hint.width(), ui::twipsToPixels(kWindowWidth)),
               std::max(hint.height(), ui::twipsToPixels(kWindowHeight)));
}

// Adds the five amounts as the record holds them. The total box is bound to no field, so this sum
// is only shown, and DDCCalc adds the amounts again itself.
void frmDebtCon::refreshTotal() {
  double total = 0;
  for (int i = 1; i <= 5; ++i) total += num("Loan" + std::to_string(i) + "Amt");
  numLoanAmtTot_->setValue(total);
}

int frmDebtCon::period() const {
  // The cast truncates a stored fraction, so 24.9 reads as 24.
  return static_cast<int>(num("ConPeriod"));
}

// Reads the amounts, the rates and the consolidated rate and period from the record, keeps the
// comparison in last_ and shows it. The saving box is set only when before exceeds after: 3 000
// before and 2 800 after show 200. Equal or higher repayments hide the whole row, and its old
// value stays unseen.
void frmDebtCon::DDCCalc() {
  WaitCursor wait;
  std::array<double, 5> amounts{}, rates{};
  for (int i = 0; i < 5; ++i) {
    amounts[i] = num("Loan" + std::to_string(i + 1) + "Amt");
    rates[i] = num("Loan" + std::to_string(i + 1) + "Int");
  }
  last_ = debtComparison(amounts, rates, num("ConInt"), period());
  numAns_[0]->setValue(last_.before);
  numAns_[1]->setValue(last_.after);
  const bool saving = last_.saving();
  if (saving) numAns_[2]->setValue(last_.before - last_.after);
  savingLabels_[0]->setVisible(saving);
  savingLabels_[1]->setVisible(saving);
  numAns_[2]->setVisible(saving);
  cmdOK()->setFocus(Qt::OtherFocusReason);
}

void frmDebtCon::calculate() {
  DDCCalc();
}

bool frmDebtCon::ready(int leastPeriod) {
  // Every output belongs to the inputs on screen.
  DDCCalc();
  const int n = period();
  // A 12-month period passes ready(1) but fails ready(13), so it gets a monthly schedule but no
  // yearly schedule or graph. A zero total, rate or repayment fails both.
  return last_.amount != 0 && last_.rate != 0 && last_.repayment != 0 && n >= leastPeriod &&
         n <= kMaxConPeriod;
}

// Uses last_, so a call must come after ready() or DDCCalc. The repayment is worked out again from
// the same amount, period and rate, so it matches last_.repayment.
void frmDebtCon::DCAnnAmortCalc() {
  const int n = period();
  years_ = loanYears(last_.amount, n, last_.rate, loanRepayment(last_.amount, n, last_.rate),
                     kMaxConPeriod);
}

void frmDebtCon::sizeSchedule(int bodyRows) {
  // Example: 24 months needs the scroll bar, so the frame gets -1 and keeps its full height. 8
  // months passes 8, and the frame shrinks to those rows.
  const bool scrollBar = bodyRows > kRowsWithoutScrollBar;
  int gridWidth = 0;
  for (int c = 0; c < grdPaymentsDC_->cols(); ++c) gridWidth += grdPaymentsDC_->colWidth(c);
  if (scrollBar) gridWidth += kScrollBarWidth;
  grdPaymentsDC_->setScrollBars(scrollBar ? ui::ScheduleGrid::ScrollBars::Vertical
                                          : ui::ScheduleGrid::ScrollBars::None);
  // Short schedules shrink to their rows; every row shown counts, a partial year included.
  placeScheduleFrame(fraGridDC_, grdPaymentsDC_, cmdGridClose_, kScheduleFrame, kFrameLeft,
                     gridWidth, scrollBar ? -1 : bodyRows);
}

// Month k fills grid row k from element k - 1 of the schedule, and the n + 1 rows leave row 0 for
// the headings. A failed ready() leaves the frame closed and puts the focus on OK.
void frmDebtCon::monthlySchedule() {
  WaitCursor wait;
  if (!ready(1)) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return;
  }
  const int n = period();
  const LoanMonths m = loanMonths(last_.amount, n, last_.rate, kMaxConPeriod);
  headGrid(grdPaymentsDC_, kMonthColumns, n + 1);
  for (int k = 1; k <= n; ++k)
    setAmortRow(grdPaymentsDC_, k, m.capital[k - 1], m.interest[k - 1], m.balance[k - 1],
                kAmountMask);
  sizeSchedule(n);
  // The frame is raised above the input boxes before it is shown, since it overlaps them.
  fraGridDC_->raise();
  fraGridDC_->show();
  cmdGridClose_->setFocus(Qt::OtherFocusReason);
}

void frmDebtCon::annualSchedule() {
  WaitCursor wait;
  // The yearly views need at least 13 months, which is more than one full year.
  if (!ready(13)) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return;
  }
  DCAnnAmortCalc();
  const int rows = years_.rows();
  headGrid(grdPaymentsDC_, kYearColumns, rows + 1);
  for (int y = 1; y <= rows; ++y)
    setAmortRow(grdPaymentsDC_, y, years_.capital[y - 1], years_.interest[y - 1],
                years_.balance[y - 1], kAmountMask);
  sizeSchedule(rows);
  fraGridDC_->raise();
  fraGridDC_->show();
  cmdGridClose_->setFocus(Qt::OtherFocusReason);
}

void frmDebtCon::closeSchedule() {
  // The grid is emptied before the frame hides, so the next schedule starts from a blank grid.
  clearGrid(grdPaymentsDC_);
  fraGridDC_->hide();
  cmdOK()->setFocus(Qt::OtherFocusReason);
}

void frmDebtCon::graph() {
  if (!ready(13)) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return;
  }
  DCAnnAmortCalc();
  const int rows = years_.rows();
  // Element 0 stays unused: the chart reads years from 1.
  std::vector<double> capital(rows + 1), interest(rows + 1), balance(rows + 1);
  for (int y = 1; y <= rows; ++y) {
    capital[y] = years_.capital[y - 1];
    interest[y] = years_.interest[y - 1];
    balance[y] = years_.balance[y - 1];
  }
  const int whole = years_.wholeYears;
  // whole counts full years only. When years_.kind is 2, the partial last year is passed as well;
  // otherwise both counts equal the whole years.
  const int withPartial = years_.kind == 2 ? rows : whole;
  const int kind = years_.kind;
  // The three yearly series, each read from index 1, and the counts are handed to the graph's
  // DCAmortGraph.
  reloadGraph(windows_, [&](frmGraph& g) {
    g.DCAmortGraph(capital, interest, balance, whole, withPartial, kind);
  });
}

bool frmDebtCon::printFrameGuard() {
  // Printing needs only a non-zero consolidated loan and a period from 1 to kMaxConPeriod.
  if (ready(1)) return true;
  cmdOK()->setFocus(Qt::OtherFocusReason);
  return false;
}

bool frmDebtCon::printRoutine() {
  // Recalculated at the choice too: a box edited while the frame was open prints its own result.
  if (!printFrameGuard()) return false;
  const int n = period();
  // A schedule is printed only when the include box is 1 and the kind is not 0. Kind 2 means
  // yearly, and any other non-zero kind means monthly.
  const bool schedule = amortPrint_.include == 1 && amortPrint_.kind != 0;
  const bool annual = amortPrint_.kind == 2;
  // The total for the text is added up from the record again: the same five values debtComparison
  // summed.
  double total = 0;
  FieldValues row;
  for (int i = 1; i <= 5; ++i) {
    const std::string field = "Loan" + std::to_string(i) + "Amt";
    row.push_back({field, tv::Variant(num(field))});
    total += num(field);
  }
  for (int i = 1; i <= 5; ++i) {
    const std::string field = "Loan" + std::to_string(i) + "Int";
    row.push_back({field, tv::Variant(num(field))});
  }
  const bool saving = last_.saving();
  // The text uses the total box's own display mask, so the print shows the amount as the box does.
  row.push_back({"LoanAmtTot", tv::Variant(consolidatedText(total, numLoanAmtTot_->displayMask(), num("ConInt"), n))});
  row.push_back({"ANS1", tv::Variant(last_.before)});
  row.push_back({"ANS2", tv::Variant(last_.after)});
  // Without a saving, the two captions are empty strings and ANS3 is 0.
  row.push_back(
      {"ANS3Text1", tv::Variant(std::string(saving ? "Monthly saving after consolidation" : ""))});
  row.push_back({"ANS3Text2", tv::Variant(std::string(saving ? ": " : ""))});
  row.push_back({"ANS3", tv::Variant(saving ? last_.before - last_.after : 0.0)});
  // YearMon goes into the row only when a schedule is printed, and names its unit.
  if (schedule) row.push_back({"YearMon", tv::Variant(std::string(annual ? "Year" : "Month"))});

  PrintDatabase print;
  print.editRow("DebtCon", row);
  if (schedule) {
    std::vector<FieldValues> rows;
    // The yearly rows are recomputed here because years_ may belong to earlier inputs; the monthly
    // rows come straight from loanMonths.
    if (annual) {
      DCAnnAmortCalc();
      for (int y = 1; y <= years_.rows(); ++y)
        rows.push_back(
            amortPrintRow(y, years_.capital[y - 1], years_.interest[y - 1], years_.balance[y - 1]));
    } else {
      const LoanMonths m = loanMonths(last_.amount, n, last_.rate, kMaxConPeriod);
      // The loop is bounded by the schedule's own length rather than by n.
      for (int k = 1; k <= static_cast<int>(m.capital.size()); ++k)
        rows.push_back(amortPrintRow(k, m.capital[k - 1], m.interest[k - 1], m.balance[k - 1]));
    }
    // The schedule rows replace whatever the Amort table held.
    print.replaceRows("Amort", rows);
  }
  print.close();

  // Both schedule reports share one template and differ only in their title.
  if (!schedule)
    chooseTemplate("DebtCons.rpt", std::string("Debt Consolidation"));
  else if (annual)
    chooseTemplate("DCMonAnn.rpt", std::string("Debt Consolidation With Annual Amortisation"));
  else
    chooseTemplate("DCMonAnn.rpt", std::string("Debt Consolidation With Monthly Amortisation"));
  return true;
}

ui::ChildWindow* makeDebtConWindow(ui::WindowRegistry& windows) {
  return new frmDebtCon(windows);
}

}  // namespace calc
