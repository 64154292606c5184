/*
 * Builds the Draw Down Annuity window from the shared LivAnnWindow framework: a lump-sum row with
 * a Video Help button, a two-row phase table (From Year, To Year, monthly income, escalation,
 * growth rate) and the allocation row, each box bound to a client-record field. The costs panel,
 * schedule, chart and printing come from LivAnnWindow, which calls back into ready, runProjection,
 * writePrintTables and anyInputGiven. The projection reads the record through inputsOf and costsOf
 * and hands both to DDLivAnnProject. Leaving a To Year box narrows the second phase's From Year to
 * ToYear0 + 1. Leaving the lump sum or an income box checks the first phase's income against the
 * minimum and maximum income allowed.
 */
#include "calculators/livann/frmDDLivAnn.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "calculators/common/PrintTables.h"
#include "calculators/livann/LivAnnPrint.h"
#include "core/settings/Settings.h"
#include "core/value/Mask.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Twips.h"

namespace calc {

// The second phase's From Year: once a To Year box has been left it takes only the year after
// the first phase's last, or 0, which leaves the second phase out.
class FromYearBox : public ui::NumberBox {
 public:
  FromYearBox(const QString& name, QWidget* parent) : NumberBox(name, Kind::Whole, parent) {}

 protected:
  // After limitFromYear the range is a single year, for example 11 to 11 when ToYear0 is 10, so 0
  // would fail the base check; this override lets 0 through first and sends any other value to
  // NumberBox's own range check.
  bool commitTyped() override {
    // 0 is always taken, without a message.
    if (value() == 0) {
      setValue(0);
      return true;
    }
    return NumberBox::commitTyped();
  }
};

namespace {

constexpr const char* kIncomeTitle = "Initial Monthly Income Drawn";

WindowStyle ddLivAnnStyle() {
  WindowStyle s;
  s.name = "frmDDLivAnn";
  s.caption = "Draw Down Annuity";
  s.changedFlag = "DDLivAnnChanged";
  s.fillOn = FillOn::Loading;
  s.flagAfterFill = FlagAfterFill::Leave;
  s.printVariant = PrintVariant::FillOnChoice;
  s.printFrameTopTwips = 1508;
  // "&Video Help" beside the frame keeps the V.
  s.controls.viewCaption = "View/&Export report";
  return s;
}

// Adds the minimum and maximum income allowed to the shared cost boxes, each 2.5 to 17.5 %pa with
// two decimals, and resetsToLimit puts an out-of-range entry back to 2.5. These are the two
// settings checkInitialIncome bounds the first phase's income by.
LivAnnTwin ddLivAnnTwin() {
  constexpr const char* kMin = "The Minimum income allowed cannot be below 2.5% or exceed 17.5%";
  constexpr const char* kMax = "The Maximum income allowed cannot be below 2.5% or exceed 17.5%";
  LivAnnTwin twin;
  twin.style = ddLivAnnStyle();
  twin.costs = sharedCostBoxes();
  twin.costs.push_back({"numMinIncAllowed", "Minimum income allowed", "%pa", "MinIncAllowed", 2,
                        2.5, 17.5, kMin, "Incorrect Minimum income allowed!", true});
  twin.costs.push_back({"numMaxIncAllowed", "Maximum income allowed", "%pa", "MaxIncAllowed", 2,
                        2.5, 17.5, kMax, "Incorrect Maximum income allowed!", true});
  twin.plainTemplate = "ddann.rpt";
  twin.amortTemplate = "ddannA.rpt";
  twin.plainTitle = "Draw Down Annuities";
  twin.amortTitle = "Draw Down Annuities With Amortisation";
  return twin;
}

// Record fields carry the phase index as a suffix, so phase 0 reads FromYear0, ToYear0,
// LAInitDraw0, Esc0 and GRLA0, and phase 1 the same names ending in 1; the braces follow the phase
// struct's member order.
DDLivAnnInputs inputsOf(const record::ClientRecord& rec) {
  DDLivAnnInputs in;
  in.lsAmt = rec.num("LsAmt");
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    in.phase[i] = {rec.num("FromYear" + n), rec.num("ToYear" + n), rec.num("LAInitDraw" + n),
                   rec.num("Esc" + n), rec.num("GRLA" + n)};
  }
  return in;
}

// Fills LivAnnCosts in member order; the last member gets MinIncAllowed here, where frmLivAnn
// passes 0.
LivAnnCosts costsOf(const record::ClientRecord& rec) {
  return {rec.num("BrokerCom"),    rec.num("SetupCosts"), rec.num("AnnPortFee"),
          rec.num("AnnualDiv"),    rec.num("TrailComm"),  rec.num("MaxIncAllowed"),
          rec.num("MinIncAllowed")};
}

}  // namespace

frmDDLivAnn::frmDDLivAnn(ui::WindowRegistry& windows, QWidget* parent)
    : LivAnnWindow(ddLivAnnTwin(), windows, parent) {
  using Kind = ui::NumberBox::Kind;
  // Whole rands, up to eight digits: 0 to 99999999.
  numLumpInv_ = numberBox("numLumpInv", Kind::Whole, 0);
  numLumpInv_->setDigits(8);
  numLumpInv_->setRange(0, 99999999);
  cmdVideo_ = new QPushButton("&Video Help", this);
  cmdVideo_->setObjectName("cmdVideo");
  cmdVideo_->setAutoDefault(false);
  numLumpInv_->setFixedWidth(ui::twipsToPixels(1500));
  // The lump sum above, the allocation below the phases: their boxes in one column.
  auto* top = new QGridLayout;
  top->addWidget(ui::label("lblLumpInv", "Amount invested  ", this), 0, 0);
  top->addWidget(numLumpInv_, 0, 1);
  // Column 3 takes the spare width, so the Video Help button in column 4 sits at the right edge.
  top->setColumnStretch(3, 1);
  top->addWidget(cmdVideo_, 0, 4);
  auto* allocation = new QGridLayout;
  placeAllocation(allocation, 0);
  allocation->setColumnStretch(3, 1);
  {
    auto* lumpLabel = findChild<QLabel*>("lblLumpInv");
    auto* allocationLabel = findChild<QLabel*>("lblAllocation");
    // The two labels live in separate grids; giving both the wider of their hints lines up the
    // lump-sum box with numAns.
    const int w = std::max(lumpLabel->sizeHint().width(), allocationLabel->sizeHint().width());
    lumpLabel->setMinimumWidth(w);
    allocationLabel->setMinimumWidth(w);
  }

  auto* phases = new QGridLayout;
  const char* headings[5] = {"From Year", "To Year", "Income pm", "Escal @ %pa", "Growth rate %pa"};
  for (int c = 0; c < 5; ++c)
    phases->addWidget(ui::label(QString("lblHeading%1").arg(c), headings[c], this), 0, c,
                      Qt::AlignHCenter);
  // Grid row i + 1 holds phase i. Only phase 1's From Year is a FromYearBox, so phase 0's From
  // Year stays a plain whole-number box.
  for (int i = 0; i < 2; ++i) {
    ui::NumberBox* from;
    if (i == 0) {
      numFY0_ = numberBox(ui::indexed("numFY", i), Kind::Whole, 0);
      from = numFY0_;
    } else {
      numFY1_ = new FromYearBox(ui::indexed("numFY", i), this);
      from = numFY1_;
    }
    // Years run 0 to 50 with two digits, for both From Year and To Year.
    from->setDigits(2);
    from->setRange(0, 50);
    numTY_[i] = numberBox(ui::indexed("numTY", i), Kind::Whole, 0);
    numTY_[i]->setDigits(2);
    numTY_[i]->setRange(0, 50);
    numInitDraw_[i] = numberBox(ui::indexed("numInitDraw", i), Kind::Whole, 0);
    numInitDraw_[i]->setDigits(9);
    numInitDraw_[i]->setRange(0, 999999999);
    numAnnIncEsc_[i] = numberBox(ui::indexed("numAnnIncEsc", i), Kind::Decimal, 2);
    numAnnIncEsc_[i]->setDigits(2);
    numAnnIncEsc_[i]->setRange(0, 99.99);
    numGrowRate_[i] = numberBox(ui::indexed("numGrowRate", i), Kind::Decimal, 3);
    numGrowRate_[i]->setDigits(2);
    numGrowRate_[i]->setRange(0, 99.999);
    // The array order matches the five headings, so box c lands in heading c's column.
    ui::NumberBox* row[5] = {from, numTY_[i], numInitDraw_[i], numAnnIncEsc_[i], numGrowRate_[i]};
    for (int c = 0; c < 5; ++c) {
      row[c]->setFixedWidth(ui::twipsToPixels(1200));
      phases->addWidget(row[c], i + 1, c, Qt::AlignHCenter);
    }
  }

  auto* page = new QVBoxLayout(this);
  page->addLayout(top);
  page->addSpacing(ui::twipsToPixels(120));
  page->addLayout(phases);
  page->addSpacing(ui::twipsToPixels(120));
  page->addLayout(allocation);
  page->addStretch();
  page->addLayout(buttonRows());

  // Each box is tied to its record field, the same names inputsOf and anyInputGiven read.
  bind(numLumpInv_, "LsAmt");
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    bind(i == 0 ? numFY0_ : numFY1_, "FromYear" + n);
    bind(numTY_[i], "ToYear" + n);
    bind(numInitDraw_[i], "LAInitDraw" + n);
    bind(numAnnIncEsc_[i], "Esc" + n);
    bind(numGrowRate_[i], "GRLA" + n);
  }
  rangeMessage(numFY1_, "Only a value of one year more than the Previous 'To Year' Allowed.",
               "From Year!");
  // When a typed From Year fails its one-year range, the box is set from the record instead, for
  // example to 11 after a first phase ending in year 10.
  connect(numFY1_, &ui::NumberBox::rangeError, this,
          [this] { setBox(numFY1_, record::currentRecord().num("ToYear0") + 1); });
  // The lump sum feeds both limits, so leaving it rechecks the income too. Leaving either income
  // box runs the same check, which reads only LAInitDraw0.
  for (ui::NumberBox* b : {numLumpInv_, numInitDraw_[0], numInitDraw_[1]})
    connect(b, &ui::EditBox::lostFocus, this, [this] { checkInitialIncome(); });
  // Leaving either To Year box recomputes the range from ToYear0, whichever box it was.
  for (ui::NumberBox* b : numTY_)
    connect(b, &ui::EditBox::lostFocus, this, [this] { limitFromYear(); });
  connect(cmdVideo_, &QPushButton::clicked, this,
          [] { svc::services().openWebPage(settings::current().drawDownVideoAddress()); });

  // The window is at least kWidth by kHeight twips, and larger when the layout's hint needs more;
  // setFixedSize stops resizing.
  const QSize hint = sizeHint();
  setFixedSize(std::max(hint.width(), ui::twipsToPixels(kWidth)),
               std::max(hint.height(), ui::twipsToPixels(kHeight)));
}

ui::NumberBox* frmDDLivAnn::numFY(int i) const {
  return i == 0 ? numFY0_ : numFY1_;
}

void frmDDLivAnn::EffNomCalc(double rate) {
  convertGrowthRate(rate);
}

// Only the lump sum has to be given here; frmLivAnn also needs a growth rate and an income.
bool frmDDLivAnn::ready() const {
  return record::currentRecord().num("LsAmt") != 0;
}

bool frmDDLivAnn::runProjection(LivAnnResults& results, double& nomGrowthRate) {
  const auto& rec = record::currentRecord();
  return calc::DDLivAnnProject(inputsOf(rec), costsOf(rec), nomGrowthRate, results);
}

// Checks every bound field of both phases, including escalation and growth rates.
bool frmDDLivAnn::anyInputGiven() const {
  const auto& rec = record::currentRecord();
  for (const char* f : {"LsAmt", "FromYear0", "FromYear1", "ToYear0", "ToYear1", "LAInitDraw0",
                        "LAInitDraw1", "Esc0", "Esc1", "GRLA0", "GRLA1"})
    if (rec.num(f) > 0) return true;
  return false;
}

// The print row reads the unsuffixed GRLA, MidP and Esc fields alongside both phases' inputs. The
// amortisation rows stop at the projection's own year count, where frmLivAnn always writes
// kLivAnnMaxYears.
void frmDDLivAnn::writePrintTables(PrintDatabase& print) {
  const auto& rec = record::currentRecord();
  const LivAnnRowInputs row{rec.get("Name").toText(),
                            {rec.num("LsAmt"), rec.num("GRLA"), rec.num("MidP"), rec.num("Esc")}};
  print.editRow("LivAnn", ddLivAnnPrintRow(row, inputsOf(rec), results()));
  print.replaceRows("Amort", livAnnAmortRows(results(), results().years));
}

// Runs silently unless both the lump sum and phase 0's income are above 0. Both limits come from
// monthlyIncomeLimit on a yearly percentage setting and the lump sum. Exceeding the maximum is
// reported before falling below the minimum, and an income between the two returns without a
// message.
void frmDDLivAnn::checkInitialIncome() {
  const auto& rec = record::currentRecord();
  const double lump = rec.num("LsAmt");
  const double income = rec.num("LAInitDraw0");
  if (!(lump > 0 && income > 0)) return;
  const double most = monthlyIncomeLimit(rec.num("MaxIncAllowed"), lump);
  const double least = monthlyIncomeLimit(rec.num("MinIncAllowed"), lump);
  std::string text;
  if (income > most)
    text =
        "The Initial Monthly Income can only be maximum of " + tv::formatMask(most, "### ### ##0");
  else if (income < least)
    text = "The Initial Monthly Income can only be a minimum of " +
           tv::formatMask(least, "### ### ##0");
  else
    return;
  svc::services().msgBox(text, svc::style::Critical, kIncomeTitle);
  // Focus returns to phase 0's income box even when the check came from the lump sum or phase 1's
  // income.
  numInitDraw_[0]->setFocus(Qt::OtherFocusReason);
}

// A one-value range, for example 11 to 11 when ToYear0 is 10; FromYearBox still accepts 0 to drop
// the second phase.
void frmDDLivAnn::limitFromYear() {
  const double next = record::currentRecord().num("ToYear0") + 1;
  numFY1_->setRange(next, next);
}

// The window is created without a parent.
ui::ChildWindow* makeDDLivAnnWindow(ui::WindowRegistry& windows) {
  return new frmDDLivAnn(windows);
}

}  // namespace calc
