/*
 * Builds the Life Of Capital window: five input boxes bound to CAPI, MINC, GRTE, TXRTE and
 * EXCLife, a read-only answer box, schedule and chart buttons, and an Include Amortization tick in
 * the print frame. LCCalculate runs lifeOfCapitalLoop into the member rows_, stores the row count
 * and the years in the record, and sets the answer and its caption. The schedule, chart and print
 * paths each call LCCalculate first and then read rows 1 to LifeOfCapCount from rows_. The
 * schedule frame is raised over the form and grows the window through setWindowHeight; closing it
 * shrinks the window back.
 */
#include "calculators/lifeofcap/frmLifeOfCap.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "calculators/common/PrintTables.h"
#include "calculators/common/ScheduleParts.h"
#include "core/value/Mask.h"
#include "output/graph/frmGraph.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"

namespace calc {

namespace {

// Same order as boxes_ 0 to 4 and as LifeOfCapInputs.
const char* const kFields[5] = {"CAPI", "MINC", "GRTE", "TXRTE", "EXCLife"};

// The schedule frame and grid, twips.
constexpr int kGridLeft = 120;
constexpr int kGridTop = 120;
constexpr int kFrameHeight = 5300;
constexpr int kFrameWidth = 5295;
constexpr int kGridHeight = 4620;
constexpr int kCloseTop = 4680;
constexpr int kCloseWidth = 975;
constexpr int kCloseHeight = 375;
constexpr ScheduleFrameSize kScheduleFrame{kGridTop,    kGridHeight,  kFrameHeight, kCloseTop,
                                           kCloseWidth, kCloseHeight, 700,          640};
constexpr int kHeaderHeight = 375;
constexpr int kScrollBarWidth = 280;
constexpr const char* kAmountMask = "### ### ###.00";
const QColor kGridColour(255, 192, 255);

// The headings keep their blanks.
constexpr Column kColumns[] = {{" Year ", 700},
                               {"       Capital       ", 2200},
                               {"      Interest       ", 2200},
                               {"     Required        ", 2200}};

// Fills from the record when loaded and leaves the changed flag as it is; the OK, calculate and
// print buttons carry this window's own names.
WindowStyle lifeOfCapStyle() {
  WindowStyle s;
  s.name = "frmLifeOfCap";
  s.caption = "Life Of Capital";
  s.changedFlag = "LifeOfCapChanged";
  s.fillOn = FillOn::Loading;
  s.flagAfterFill = FlagAfterFill::Leave;
  s.printVariant = PrintVariant::FillOnChoice;
  s.printFrameTopTwips = 480;
  s.titleButtons = ui::TitleButton::Close;
  s.controls.ok = "cmdOkLC";
  s.controls.calculate = "cmdLCCalculate";
  s.controls.print = "cmdPrintLOC";
  return s;
}

using ui::label;

}  // namespace

frmLifeOfCap::frmLifeOfCap(ui::WindowRegistry& windows, QWidget* parent)
    : CalcWindow(lifeOfCapStyle(), parent), windows_(windows) {
  using Kind = ui::NumberBox::Kind;
  // A top of 0 leaves the box without a range, as for the two amounts.
  struct Box {
    const char* caption;
    const char* unit;
    int decimals;
    double top;  // 0: no range
  };
  const Box lines[6] = {{"Capital Amount invested", "", 0, 0},
                        {"Monthly income required", "", 0, 0},
                        {"Investment interest rate", "%p.a.", 3, 99.999},
                        {"Tax rate", "%", 0, 53},
                        {"Annual income escalation", "%p.a.", 3, 50},
                        {"Will provide required income for", "years", 0, 50}};
  auto* form = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    // The boxes are named sidbEdit13 to sidbEdit18; the two amounts take 14 digits, the rest 2.
    boxes_[i] = numberBox(QString("sidbEdit%1").arg(13 + i), Kind::Decimal, lines[i].decimals);
    if (lines[i].top > 0) boxes_[i]->setRange(0, lines[i].top);
    boxes_[i]->setDigits(i < 2 ? 14 : 2);
    QLabel* caption = label(ui::indexed("Label10", i), lines[i].caption, this);
    form->addWidget(caption, i, 0);
    form->addWidget(boxes_[i], i, 1);
    // An empty unit string starts with '\0', so those rows get no unit label.
    if (*lines[i].unit)
      form->addWidget(label(QString("lblUnit%1").arg(i), lines[i].unit, this), i, 2);
    if (i == 5) label10_5_ = caption;
  }
  boxes_[5]->setReadOnly(true);
  boxes_[5]->setFocusPolicy(Qt::NoFocus);
  // Wide enough, plus 8 pixels, for the longer caption LCCalculate sets when the projection
  // reaches its limit, so the form is sized for it from the start.
  label10_5_->setMinimumWidth(
      label10_5_->fontMetrics().horizontalAdvance("Will provide required income for more than ") +
      8);

  cmdAmortLifeCap_ = new QPushButton("Amorti&zation", this);
  cmdAmortLifeCap_->setObjectName("cmdAmortLifeCap");
  cmdAmortGraph_ = new QPushButton("&Graph", this);
  cmdAmortGraph_->setObjectName("cmdAmortGraph");
  auto* row2 = new QHBoxLayout;
  row2->addWidget(cmdAmortLifeCap_);
  row2->addWidget(cmdAmortGraph_);

  auto* page = new QVBoxLayout(this);
  page->addLayout(form);
  page->addLayout(buttonRow());
  page->addLayout(row2);
  page->addStretch();

  // Placed first in the print frame. Its state is kept in includeAmortization_, which printRoutine
  // reads to add the rows and choose the template.
  Check1_ = new QCheckBox("Include Amortization", fraPrint());
  Check1_->setObjectName("Check1");
  printFrameLayout()->insertWidget(0, Check1_);
  connect(Check1_, &QCheckBox::toggled, this,
          [this](bool on) { includeAmortization_ = on ? 1 : 0; });

  fraGrid_ = new QFrame(this);
  fraGrid_->setObjectName("fraGrid");
  fraGrid_->setAutoFillBackground(true);
  QPalette pink = fraGrid_->palette();
  pink.setColor(QPalette::Window, kGridColour);
  fraGrid_->setPalette(pink);
  grdPayments_ = new ui::ScheduleGrid("grdPayments", fraGrid_);
  grdPayments_->setFixedRows(1);
  grdPayments_->setFixedCols(0);
  grdPayments_->move(0, 0);
  cmdGridClose_ = new QPushButton("&OK", fraGrid_);
  cmdGridClose_->setObjectName("cmdGridClose");
  // Until a schedule sizes it, the frame keeps within the window's normal height.
  grdPayments_->setTwipsSize(kFrameWidth, 2300);
  ui::setTwipsGeometry(fraGrid_, kGridLeft, kGridTop, kFrameWidth, 3000);
  // Centres the close button: 5295 / 2 is 2647 in integer division, and less 488 (about half its
  // 975 width) gives 2159.
  ui::setTwipsGeometry(cmdGridClose_, kFrameWidth / 2 - 488, 2360, kCloseWidth, kCloseHeight);
  fraGrid_->hide();
  setKeyButtons(fraGrid_, cmdGridClose_, cmdGridClose_);

  for (int i = 0; i < 5; ++i) bind(boxes_[i], kFields[i]);

  connect(cmdAmortLifeCap_, &QPushButton::clicked, this, [this] { schedule(); });
  connect(cmdGridClose_, &QPushButton::clicked, this, [this] { closeSchedule(); });
  connect(cmdAmortGraph_, &QPushButton::clicked, this, [this] { graph(); });

  const QSize hint = sizeHint();
  // The taller of the form's hint and kNormalHeight twips; setWindowHeight returns to exactly
  // this.
  normalHeightPx_ = std::max(hint.height(), ui::twipsToPixels(kNormalHeight));
  // Wide enough for the schedule with its scroll bar and a margin on each side.
  const int scheduleWidth = kGridLeft * 2 + 7300 + kScrollBarWidth;
  // scheduleWidth is 120 × 2 + 7300 + 280 = 7820 twips, where 7300 is the four column widths, 700
  // + 3 × 2200. The window takes the wider of that and the form's hint plus 40 pixels.
  setFixedSize(std::max(hint.width() + 40, ui::twipsToPixels(scheduleWidth)), normalHeightPx_);
}

// kNormalHeight restores the form height; any other height is converted and never goes below it.
// Inside a QMdiSubWindow, the frame's limits are lifted, the frame is fitted to the new content
// and then fixed again.
void frmLifeOfCap::setWindowHeight(int twips) {
  const int h = twips == kNormalHeight ? normalHeightPx_
                                       : std::max(normalHeightPx_, ui::twipsToPixels(twips));
  setFixedHeight(h);
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    frame->setMinimumSize(0, 0);
    frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    frame->adjustSize();
    frame->setFixedSize(frame->size());
  }
}

// The same three zero tests that make lifeOfCapitalLoop skip its run; tax and escalation may be 0.
bool frmLifeOfCap::inputsGiven() const {
  const auto& rec = record::currentRecord();
  return rec.num("CAPI") != 0 && rec.num("MINC") != 0 && rec.num("GRTE") != 0;
}

// Runs the projection without touching the boxes; LifeOfCapYears is written only when the limit
// was reached.
void frmLifeOfCap::FINDTERMLIFE() {
  auto& rec = record::currentRecord();
  const LifeOfCapInputs in{rec.num("CAPI"), rec.num("MINC"), rec.num("GRTE"), rec.num("TXRTE"),
                           rec.num("EXCLife")};
  const LifeOfCapRun run = lifeOfCapitalLoop(in, rows_);
  rec.set("LifeOfCapCount", tv::Variant(static_cast<int16_t>(run.count)));
  if (run.reachedLimit) rec.set("LifeOfCapYears", lifeOfCapYears(run));
}

// Recomputes rows_ from the record and stores both the row count and the years, so every caller
// then reads one consistent run.
void frmLifeOfCap::LCCalculate() {
  auto& rec = record::currentRecord();
  const LifeOfCapInputs in{rec.num("CAPI"), rec.num("MINC"), rec.num("GRTE"), rec.num("TXRTE"),
                           rec.num("EXCLife")};
  const LifeOfCapRun run = lifeOfCapitalLoop(in, rows_);
  rec.set("LifeOfCapCount", tv::Variant(static_cast<int16_t>(run.count)));
  const double years = lifeOfCapYears(run);
  rec.set("LifeOfCapYears", years);
  // "More than" only when the projection ran into its limit: a capital whose first short year
  // is year 50 lasts 49 years.
  if (run.reachedLimit) {
    label10_5_->setText("Will provide required income for more than ");
    boxes_[5]->setValue(kLifeOfCapRows);
  } else {
    label10_5_->setText("Will provide required income for");
    boxes_[5]->setValue(years);
  }
}

void frmLifeOfCap::schedule() {
  auto& rec = record::currentRecord();
  // Without the three inputs nothing runs: the count is zeroed and focus returns to OK.
  if (!inputsGiven()) {
    rec.set("LifeOfCapCount", tv::Variant(int16_t{0}));
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return;
  }
  WaitCursor wait;
  // The schedule, like the answer beside it, belongs to the inputs shown.
  LCCalculate();
  const int n = static_cast<int>(rec.num("LifeOfCapCount"));
  rec.set("AmortRowCount", tv::Variant(static_cast<int16_t>(n)));
  // More than 6 rows need the taller window. With 12 rows, for example, the scroll bar also comes
  // on (over 10) and the grid widens by 280 twips.
  if (n > 6) setWindowHeight(kScheduleHeight);

  // Dropped to no rows first, then set to one heading row plus one row per year.
  grdPayments_->setRows(0);
  grdPayments_->setRows(n + 1);
  const int columnsWidth = grdPayments_->setColumns(kColumns);
  grdPayments_->setRowHeight(0, kHeaderHeight);
  const bool scrollBar = n > 10;
  grdPayments_->setScrollBars(scrollBar ? ui::ScheduleGrid::ScrollBars::Vertical
                                        : ui::ScheduleGrid::ScrollBars::None);
  const int gridWidth = columnsWidth + (scrollBar ? kScrollBarWidth : 0);
  placeScheduleFrame(fraGrid_, grdPayments_, cmdGridClose_, kScheduleFrame, kGridLeft, gridWidth,
                     n < 10 ? n : -1);
  // Grid row y is year y of rows_, whose index 0 goes unused just as the grid's row 0 holds the
  // headings.
  for (int y = 1; y <= n; ++y) {
    grdPayments_->setText(y, 0, signedCell(y, "##"));
    grdPayments_->setText(y, 1, signedCell(rows_.capital[y], kAmountMask));
    grdPayments_->setText(y, 2, signedCell(rows_.interest[y], kAmountMask));
    grdPayments_->setText(y, 3, signedCell(rows_.required[y], kAmountMask));
  }
  fraGrid_->raise();
  fraGrid_->show();
  cmdGridClose_->setFocus(Qt::OtherFocusReason);
}

// The grid is cleared and hidden before the window shrinks back, and focus returns to OK.
void frmLifeOfCap::closeSchedule() {
  clearGrid(grdPayments_);
  fraGrid_->hide();
  cmdOK()->setFocus(Qt::OtherFocusReason);
  setWindowHeight(kNormalHeight);
}

void frmLifeOfCap::graph() {
  auto& rec = record::currentRecord();
  if (!inputsGiven()) {
    rec.set("LifeOfCapCount", tv::Variant(int16_t{0}));
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The chart, like the answer beside it, belongs to the inputs shown, not to an earlier run.
  LCCalculate();
  const int n = static_cast<int>(rec.num("LifeOfCapCount"));
  // Copies indices 0 to n, so index 0, which the loop never writes, comes along; n is at most 50,
  // well inside the 482 entries.
  std::vector<double> interest(rows_.interest.begin(), rows_.interest.begin() + n + 1);
  std::vector<double> required(rows_.required.begin(), rows_.required.begin() + n + 1);
  std::vector<double> capital(rows_.capital.begin(), rows_.capital.begin() + n + 1);
  reloadGraph(windows_,
              [&](frmGraph& graph) { graph.EMVAmortGraph(interest, required, capital, n); });
}

// Declines printing without the three inputs; otherwise it recalculates so the print choices apply
// to current answers.
bool frmLifeOfCap::printFrameGuard() {
  if (!inputsGiven()) return false;
  // The report's answer belongs to the inputs shown.
  LCCalculate();
  return true;
}

bool frmLifeOfCap::printRoutine() {
  LCCalculate();
  const auto& rec = record::currentRecord();
  PrintDatabase print;
  print.editRow("LOcap", {{"LUMPSUM", rec.get("CAPI")},
                          {"ANNpayment", rec.get("MINC")},
                          {"regularpayment", rec.get("GRTE")},
                          {"term", rec.get("TXRTE")},
                          {"growthrate", rec.get("EXCLife")},
                          {"LOA", tv::Variant(lifeOfCapSentence(rec.num("LifeOfCapYears")))}});
  if (includeAmortization_ == 1) {
    const int n = static_cast<int>(rec.num("LifeOfCapCount"));
    // One amortisation row per year, 1 to the count, replaces the Amort table's rows.
    std::vector<FieldValues> rows;
    for (int y = 1; y <= n; ++y)
      rows.push_back(amortPrintRow(y, rows_.capital[y], rows_.interest[y], rows_.required[y]));
    print.replaceRows("Amort", rows);
  }
  print.close();
  if (includeAmortization_ == 1)
    chooseTemplate("LOCA.rpt", std::string("Life Of Capital Including Amortisation"));
  else
    chooseTemplate("LOC.rpt", std::string("Life Of Capital"));
  Check1_->setEnabled(true);
  return true;
}

// Creates the window without a parent, keeping the registry for the graph.
ui::ChildWindow* makeLifeOfCapWindow(ui::WindowRegistry& windows) {
  return new frmLifeOfCap(windows);
}

}  // namespace calc
