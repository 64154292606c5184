/*
 * Runs one living-annuity calculator window, built from a LivAnnTwin that supplies its style, cost
 * boxes, print templates and titles. Calculate, schedule, graph and print each check ready first,
 * then call project, which refills results_ and nomGrowthRate_, shows the allocation and stores
 * LivAnnYears in the current record. The costs panel edits program-wide settings held in the
 * record: it backs them up on opening, restores them on Cancel and writes them through the
 * defaults row on OK. While the panel is open, the main inputs and buttons are disabled. The
 * schedule frame lays results_ out year by year over the form.
 */
#include "calculators/livann/LivAnnWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "calculators/common/PrintTables.h"
#include "calculators/common/ScheduleParts.h"
#include "core/record/DefaultsRow.h"
#include "core/value/AppError.h"
#include "core/value/Mask.h"
#include "output/graph/frmGraph.h"
#include "platform/db/Database.h"
#include "platform/ui/CoveringFrames.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"

namespace calc {

namespace {

// The costs panel, twips.
constexpr int kCostsTop = 915;
const QColor kCostsColour(192, 255, 192);
const QColor kGridColour(192, 192, 192);

// The schedule frame and grid, twips.
constexpr int kGridLeft = 60;
constexpr int kGridTop = 120;
constexpr int kFrameHeight = 5335;
constexpr int kFrameWidth = 5295;
constexpr int kGridHeight = 4550;
constexpr int kCloseTop = 4640;
constexpr int kCloseWidth = 975;
constexpr int kCloseHeight = 375;
// The first six fields repeat the constants above, so the frame placed by schedule matches the one
// built by buildSchedule.
constexpr ScheduleFrameSize kScheduleFrame{kGridTop,    kGridHeight,  kFrameHeight, kCloseTop,
                                           kCloseWidth, kCloseHeight, 500,          480};
constexpr int kFirstRowsHeight = 375;
constexpr int kScrollBarWidth = 280;
// Up to 10 year rows show without a scroll bar. An 11-year projection gets the vertical bar, and
// the grid widens by kScrollBarWidth.
constexpr int kRowsWithoutScrollBar = 10;

// The headings keep their blanks.
constexpr Column kColumns[] = {{" Years ", 800},
                               {"Portfolio value ", 1800},
                               {"Monthly income", 1800},
                               {"    % Change    ", 1800}};

// Without autoFillBackground, a plain widget does not paint its palette's Window colour.
void colour(QWidget* w, const QColor& c) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
}

}  // namespace

// Each entry gives, in order, the box name, caption, unit, record setting, decimals, minimum,
// maximum, then an optional range message and its title. Decimals of -1 makes Setup costs a
// whole-number box. Setup costs and Trail commission have no message.
std::vector<CostBox> sharedCostBoxes() {
  return {
      {"numInitCom", "Initial up-front commission", "% ", "BrokerCom", 2, 0, 99,
       "The Initial up-front commission cannot exceed 99%",
       "Incorrect Initial up-front commission!"},
      {"numSetupCosts", "Setup costs", "", "SetupCosts", -1, 0, 99999},
      {"numAnnPortFee", "Annual management fee", "%pa", "AnnPortFee", 2, 0, 30,
       "The Annual management fee cannot exceed 30%", "Incorrect Annual management fee!"},
      {"numAnnDiv", "Annual dividend", "%pa", "AnnualDiv", 2, 0, 50,
       "The Annual Dividend cannot exceed 50%", "Incorrect Annual Dividend!"},
      {"numTrailComm", "Trail commission on portfolio value", "%pa", "TrailComm", 2, 0, 10},
  };
}

// numAns_ only displays the allocation: it is read-only and takes no focus. The Include
// Amortization box goes into the print frame's layout at position 2, and printRoutine reads it to
// pick the template.
LivAnnWindow::LivAnnWindow(const LivAnnTwin& twin, ui::WindowRegistry& windows, QWidget* parent)
    : CalcWindow(twin.style, parent), twin_(twin), windows_(windows) {
  numAns_ = numberBox("numAns", ui::NumberBox::Kind::Decimal, 2);
  numAns_->setReadOnly(true);
  numAns_->setFocusPolicy(Qt::NoFocus);
  numAns_->setFixedWidth(ui::twipsToPixels(1500));
  cmdGraph_ = namedButton("cmdGraph", "&Graph", this);
  cmdCosts_ = namedButton("cmdCosts", "Co&sts", this);
  cmdAmort_ = namedButton("cmdAmort", "&Amortisation", this);

  Check1_ = new QCheckBox("Include Amortization", fraPrint());
  Check1_->setObjectName("Check1");
  printFrameLayout()->insertWidget(2, Check1_);

  buildCosts();
  buildSchedule();

  connect(cmdGraph_, &QPushButton::clicked, this, [this] { graph(); });
  connect(cmdCosts_, &QPushButton::clicked, this, [this] { openCosts(); });
  connect(cmdAmort_, &QPushButton::clicked, this, [this] { schedule(); });
}

void LivAnnWindow::buildCosts() {
  fraCosts_ = new QFrame(this);
  fraCosts_->setObjectName("fraCosts");
  fraCosts_->setFrameShape(QFrame::Box);
  colour(fraCosts_, kCostsColour);
  auto* grid = new QGridLayout;
  int row = 0;
  for (const CostBox& c : twin_.costs) {
    // A negative decimals count marks a whole-number box, with 0 decimals and 5 digits; the
    // percentage boxes get 2 digits.
    const bool whole = c.decimals < 0;
    auto* box = new ui::NumberBox(
        c.name, whole ? ui::NumberBox::Kind::Whole : ui::NumberBox::Kind::Decimal, fraCosts_);
    box->setDecimals(whole ? 0 : c.decimals);
    box->setDigits(whole ? 5 : 2);
    box->setRange(c.minimum, c.maximum);
    grid->addWidget(ui::label(QString("lblCost%1").arg(row), c.caption, fraCosts_), row, 0);
    grid->addWidget(ui::label(QString("lblCostColon%1").arg(row), ":", fraCosts_), row, 1);
    grid->addWidget(box, row, 2);
    // An empty unit string, as Setup costs has, gets no unit label.
    if (*c.unit)
      grid->addWidget(ui::label(QString("lblCostUnit%1").arg(row), c.unit, fraCosts_), row, 3);
    // The settings are every client's: an edit marks no client changed.
    bind(box, c.setting, false);
    if (c.message) {
      // With resetsToLimit, an out-of-range entry shows the message, sets the box back to its
      // minimum and returns the focus to it; otherwise rangeMessage handles the error.
      if (c.resetsToLimit) {
        const std::string text = c.message, title = c.title;
        const double limit = c.minimum;
        connect(box, &ui::NumberBox::rangeError, this, [this, box, text, title, limit] {
          svc::services().msgBox(text, svc::style::Critical, title);
          setBox(box, limit);
          box->setFocus(Qt::OtherFocusReason);
        });
      } else {
        rangeMessage(box, c.message, c.title);
      }
    }
    costBoxes_.push_back(box);
    ++row;
  }
  cmdOKCosts_ = namedButton("cmdOKCosts", "O&K", fraCosts_);
  cmdCancelCosts_ = namedButton("cmdCancelCosts", "Ca&ncel", fraCosts_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOKCosts_);
  buttons->addWidget(cmdCancelCosts_);
  buttons->addStretch();
  auto* page = new QVBoxLayout(fraCosts_);
  page->addLayout(grid);
  page->addLayout(buttons);
  fraCosts_->hide();
  setKeyButtons(fraCosts_, cmdOKCosts_, cmdCancelCosts_);
  connect(cmdOKCosts_, &QPushButton::clicked, this, [this] { acceptCosts(); });
  connect(cmdCancelCosts_, &QPushButton::clicked, this, [this] { cancelCosts(); });
}

void LivAnnWindow::buildSchedule() {
  fraGrid_ = new QFrame(this);
  fraGrid_->setObjectName("fraGrid");
  colour(fraGrid_, kGridColour);
  grdPayments_ = new ui::ScheduleGrid("grdPayments", fraGrid_);
  // Row 0 is the fixed heading row; there is no fixed column.
  grdPayments_->setFixedRows(1);
  grdPayments_->setFixedCols(0);
  grdPayments_->move(0, 0);
  grdPayments_->setColumns(kColumns);
  cmdAmortClose_ = namedButton("cmdAmortClose", "&OK", fraGrid_);
  grdPayments_->setTwipsSize(kFrameWidth, kGridHeight);
  ui::setTwipsGeometry(fraGrid_, kGridLeft, kGridTop, kFrameWidth, kFrameHeight);
  // kFrameWidth / 2 - 488 = 2647 - 488 = 2159 twips. This leaves the 975-twip button 2159 twips
  // from the left and 2161 from the right of the 5295-twip frame.
  ui::setTwipsGeometry(cmdAmortClose_, kFrameWidth / 2 - 488, kCloseTop, kCloseWidth, kCloseHeight);
  fraGrid_->hide();
  setKeyButtons(fraGrid_, cmdAmortClose_, cmdAmortClose_);
  connect(cmdAmortClose_, &QPushButton::clicked, this, [this] { closeSchedule(); });
}

// The standard button row comes first, then Graph, Costs and Amortisation on a second row.
QLayout* LivAnnWindow::buttonRows() {
  auto* rows = new QVBoxLayout;
  rows->addLayout(buttonRow());
  auto* second = new QHBoxLayout;
  for (QPushButton* b : {cmdGraph_, cmdCosts_, cmdAmort_}) second->addWidget(b);
  rows->addLayout(second);
  return rows;
}

void LivAnnWindow::placeAllocation(QGridLayout* form, int row) {
  form->addWidget(ui::label("lblAllocation", "Allocation", this), row, 0);
  form->addWidget(numAns_, row, 1);
  form->addWidget(ui::label("lblAllocationUnit", "% ", this), row, 2);
}

// Matches on the CostBox name given as the box's object name; gives nullptr when none matches.
ui::NumberBox* LivAnnWindow::costBox(const QString& name) const {
  for (ui::NumberBox* b : costBoxes_)
    if (b->objectName() == name) return b;
  return nullptr;
}

// The names come in twin_.costs order, and readCosts and writeCosts pair each name with its value
// by that index.
std::vector<std::string> LivAnnWindow::costSettings() const {
  std::vector<std::string> names;
  for (const CostBox& c : twin_.costs) names.emplace_back(c.setting);
  return names;
}

// Only a successful run updates the allocation box. LivAnnYears is written either way, from
// whatever results_.years then holds.
void LivAnnWindow::project() {
  auto& rec = record::currentRecord();
  if (runProjection(results_, nomGrowthRate_)) numAns_->setValue(results_.allocationPct);
  rec.set("LivAnnYears", tv::Variant(static_cast<int16_t>(results_.years)));
}

void LivAnnWindow::calculate() {
  WaitCursor wait;
  if (!ready()) {
    // Opening leaves the focus where every window puts it, in the first input box.
    if (!loading_) cmdOK()->setFocus(Qt::OtherFocusReason);
    return;
  }
  project();
}

// The costs are read into the record before the base load. loading_ is set only for the span of
// that load, so calculate can tell a run made during opening.
void LivAnnWindow::load() {
  readCosts();
  loading_ = true;
  CalcWindow::load();
  loading_ = false;
  // A client who has an annuity counts as changed as soon as the window opens.
  setChangedFlag(anyInputGiven() ? 1 : 0);
}

void LivAnnWindow::readCosts() {
  // On a failure the settings stay as they were; the adviser is told why they may not be the
  // stored ones.
  const std::vector<std::string> settings = costSettings();
  std::vector<double> values;
  // Values are gathered into a local vector first. They are copied into the record only after
  // onDefaultsRow reports success, so a failed read changes no setting.
  if (!record::onDefaultsRow("livann", record::DefaultsAccess::Read, "Costs Not Read",
                             [&](db::Recordset& table) {
                               for (const std::string& s : settings)
                                 values.push_back(table.field(s).toDouble());
                             }))
    return;
  auto& rec = record::currentRecord();
  for (size_t i = 0; i < settings.size(); ++i) rec.set(settings[i], values[i]);
}

// Writes every cost setting from the current record in one edit/update of the defaults row. The
// result of onDefaultsRow is not checked here.
void LivAnnWindow::writeCosts() {
  const std::vector<std::string> settings = costSettings();
  record::onDefaultsRow("LivAnn", record::DefaultsAccess::Store, "Costs Not Saved",
                        [&](db::Recordset& table) {
                          const auto& rec = record::currentRecord();
                          table.edit();
                          for (const std::string& s : settings) table.setField(s, rec.num(s));
                          table.update();
                        });
}

// Only the main buttons are locked; the panel's own OK and Cancel stay enabled.
void LivAnnWindow::lockForCosts(bool locked) {
  for (QWidget* w : inputsLockedByCosts()) w->setEnabled(!locked);
  for (QPushButton* b : {cmdOK(), cmdAmort_, cmdCalculate(), cmdGraph_, cmdCosts_, cmdPrint()})
    b->setEnabled(!locked);
}

// Each setting is copied to a "<setting>Backup" entry in the record before editing; cancelCosts
// restores from these. The callback given to showFramePlaced sizes the panel and centres it
// horizontally at kCostsTop.
void LivAnnWindow::openCosts() {
  auto& rec = record::currentRecord();
  fraCosts_->raise();
  for (size_t i = 0; i < costBoxes_.size(); ++i) {
    const std::string& s = twin_.costs[i].setting;
    setBox(costBoxes_[i], rec.num(s));
    rec.set(s + "Backup", rec.num(s));
  }
  ui::showFramePlaced(this, fraCosts_, [this] {
    fraCosts_->adjustSize();
    fraCosts_->move((width() - fraCosts_->width()) / 2, ui::twipsToPixels(kCostsTop));
  });
  costBoxes_.front()->setFocus(Qt::OtherFocusReason);
  lockForCosts(true);
}

// The projection reruns on the edited costs before they are written to the defaults row.
void LivAnnWindow::acceptCosts() {
  fraCosts_->hide();
  lockForCosts(false);
  cmdOK()->setFocus(Qt::OtherFocusReason);
  project();
  writeCosts();
}

void LivAnnWindow::cancelCosts() {
  const auto& rec = record::currentRecord();
  // The boxes' change events put the copies back into the settings.
  for (size_t i = 0; i < costBoxes_.size(); ++i)
    setBox(costBoxes_[i], rec.num(std::string(twin_.costs[i].setting) + "Backup"));
}

// The grid is emptied to 0 rows, then given the heading plus one row a year. For n = 12 it gets 13
// rows and a scroll bar, since 12 > 10.
void LivAnnWindow::schedule() {
  WaitCursor wait;
  if (!ready()) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return;
  }
  project();
  const int n = results_.years;
  grdPayments_->setRows(0);
  grdPayments_->setRows(n + 1);
  const int columnsWidth = grdPayments_->setColumns(kColumns);
  grdPayments_->setRowHeight(0, kFirstRowsHeight);
  if (n >= 1) grdPayments_->setRowHeight(1, kFirstRowsHeight);
  const bool scrollBar = n > kRowsWithoutScrollBar;
  grdPayments_->setScrollBars(scrollBar ? ui::ScheduleGrid::ScrollBars::Vertical
                                        : ui::ScheduleGrid::ScrollBars::None);
  const int gridWidth = columnsWidth + (scrollBar ? kScrollBarWidth : 0);
  // Centred: the window may have grown wider than designed for this platform's fonts. Fitted to
  // its rows when they need no scroll bar.
  const int left = std::max(kGridLeft, (ui::pixelsToTwips(width()) - gridWidth) / 2);
  grdPayments_->move(0, 0);
  placeScheduleFrame(fraGrid_, grdPayments_, cmdAmortClose_, kScheduleFrame, left, gridWidth,
                     scrollBar ? -1 : n);
  // Column 0 holds the year with mask "##". Capital and income are whole amounts in groups of
  // three, and the change has two decimals.
  for (int y = 1; y <= n; ++y) {
    grdPayments_->setText(y, 0, signedCell(y, "##"));
    grdPayments_->setText(y, 1, signedCell(results_.yearCapital[y], "### ### ###"));
    grdPayments_->setText(y, 2, signedCell(results_.yearIncome[y], "### ### ###"));
    grdPayments_->setText(y, 3, signedCell(results_.yearIncChange[y], "### ### ###.00"));
  }
  fraGrid_->raise();
  fraGrid_->show();
  // The frame's own OK: the main one lies under the frame, where Enter would close the window.
  cmdAmortClose_->setFocus(Qt::OtherFocusReason);
}

// Shrinks the grid to its heading row and blanks that row too. schedule writes the headings again
// through setColumns before the next show.
void LivAnnWindow::closeSchedule() {
  grdPayments_->setRows(1);
  for (int c = 0; c < grdPayments_->cols(); ++c) grdPayments_->setText(0, c, QString());
  fraGrid_->hide();
  cmdOK()->setFocus(Qt::OtherFocusReason);
}

// Plots the yearly income and capital tables of this run, with n as the number of years.
void LivAnnWindow::graph() {
  if (!ready()) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return;
  }
  project();
  const int n = results_.years;
  reloadGraph(windows_, [&](frmGraph& graph) {
    graph.LivAnnGraph(results_.yearIncome, results_.yearCapital, n);
  });
}

// A false result stops the print: either the inputs are not ready or writing the print database
// threw.
bool LivAnnWindow::printFrameGuard() {
  if (!ready()) {
    cmdOK()->setFocus(Qt::OtherFocusReason);
    return false;
  }
  project();
  try {
    PrintDatabase print;
    writePrintTables(print);
    print.close();
  } catch (const std::exception& e) {
    // The print database, a table or its row is missing: say which, print nothing.
    const auto* app = dynamic_cast<const tv::AppError*>(&e);
    // An AppError gives its own description; any other exception gives its what() text.
    svc::services().msgBox(app ? app->description() : std::string(e.what()), svc::style::Critical,
                           "Report Error !");
    return false;
  }
  return true;
}

bool LivAnnWindow::printRoutine() {
  // The choice made in the frame: printing directly leaves the preview's title alone.
  const bool amort = Check1_->isChecked();
  chooseTemplate(amort ? twin_.amortTemplate : twin_.plainTemplate);
  setPreviewTitleOnView(amort ? twin_.amortTitle : twin_.plainTitle);
  return true;
}

}  // namespace calc
