/*
 * Builds the Living Annuities window: a single-phase projection over a lump sum, a growth rate, an
 * initial monthly income and its escalation. The four boxes come from one table of lines in a form
 * with the allocation row beneath, and each is bound to its record field. LivAnnWindow supplies
 * the costs panel, schedule, chart and printing, calling back into ready, runProjection,
 * writePrintTables, inputsLockedByCosts and anyInputGiven. The income is checked only against the
 * maximum income allowed.
 */
#include "calculators/livann/frmLivAnn.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "calculators/common/PrintTables.h"
#include "calculators/livann/LivAnnPrint.h"
#include "core/value/Mask.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Twips.h"

namespace calc {

namespace {

WindowStyle livAnnStyle() {
  WindowStyle s;
  s.name = "frmLivAnn";
  s.caption = "Living Annuities";
  s.changedFlag = "LivAnnChanged";
  s.fillOn = FillOn::Loading;
  s.flagAfterFill = FlagAfterFill::Leave;
  s.printVariant = PrintVariant::FillOnChoice;
  s.printFrameTopTwips = 1508;
  return s;
}

// The single extra cost box is the maximum income allowed, 0 to 30 %pa with two decimals. It has
// no range message and no reset, so the CostBox defaults apply.
LivAnnTwin livAnnTwin() {
  LivAnnTwin twin;
  twin.style = livAnnStyle();
  twin.costs = sharedCostBoxes();
  twin.costs.push_back(
      {"numMaxIncAllowed", "Maximum income allowed", "%pa", "MaxIncAllowed", 2, 0, 30});
  twin.plainTemplate = "LivAnn.rpt";
  twin.amortTemplate = "LivAnnA.rpt";
  twin.plainTitle = "Living Annuities";
  twin.amortTitle = "Living Annuities With Amortisation";
  return twin;
}

// The braces follow LivAnnInputs' member order: lump sum, growth rate, income, escalation.
LivAnnInputs inputsOf(const record::ClientRecord& rec) {
  return {rec.num("LsAmt"), rec.num("GRLA"), rec.num("MidP"), rec.num("Esc")};
}

}  // namespace

frmLivAnn::frmLivAnn(ui::WindowRegistry& windows, QWidget* parent)
    : LivAnnWindow(livAnnTwin(), windows, parent) {
  using Kind = ui::NumberBox::Kind;
  struct Line {
    const char* name;
    const char* caption;
    const char* unit;
    const char* field;
    int decimals;
    int digits;
    double maximum;
  };
  // boxes_ is filled in this order, which the header's accessors and inputsLockedByCosts rely on.
  // A decimals value of 0 gives a whole-number box.
  const Line lines[4] = {
      {"numLumpInv", "Amount invested  ", "", "LsAmt", 0, 8, 2147483647},
      {"numGrowRate", "Growth rate", "% p.a.", "GRLA", 3, 2, 99.999},
      {"numInitDraw", "Initial monthly income", "pm", "MidP", 0, 9, 999999999},
      {"numAnnIncEsc", "Annual income escalation", "% p.a.", "Esc", 2, 2, 99.99},
  };
  auto* form = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    const Line& l = lines[i];
    boxes_[i] = numberBox(l.name, l.decimals == 0 ? Kind::Whole : Kind::Decimal, l.decimals);
    boxes_[i]->setDigits(l.digits);
    boxes_[i]->setRange(0, l.maximum);
    boxes_[i]->setFixedWidth(ui::twipsToPixels(1500));
    form->addWidget(ui::label(QString("lblInput%1").arg(i), l.caption, this), i, 0);
    form->addWidget(boxes_[i], i, 1);
    // The lump sum has an empty unit, so its row has no label in column 2.
    if (*l.unit) form->addWidget(ui::label(QString("lblUnit%1").arg(i), l.unit, this), i, 2);
    bind(boxes_[i], l.field);
  }
  // The allocation takes row 4, just below the four inputs, and column 3 absorbs the spare width.
  placeAllocation(form, 4);
  form->setColumnStretch(3, 1);

  auto* page = new QVBoxLayout(this);
  page->addLayout(form);
  page->addStretch();
  page->addLayout(buttonRows());

  // Only leaving the income box triggers the check; changing the lump sum alone does not recheck
  // it, unlike frmDDLivAnn.
  connect(numInitDraw(), &ui::EditBox::lostFocus, this, [this] { checkInitialIncome(); });

  const QSize hint = sizeHint();
  setFixedSize(std::max(hint.width(), ui::twipsToPixels(kWidth)),
               std::max(hint.height(), ui::twipsToPixels(kHeight)));
}

void frmLivAnn::EffNomCalc() {
  convertGrowthRate(record::currentRecord().num("GRLA"));
}

// The lump sum, growth rate and income must be nonzero; the escalation may be 0.
bool frmLivAnn::ready() const {
  const auto& rec = record::currentRecord();
  return rec.num("LsAmt") != 0 && rec.num("GRLA") != 0 && rec.num("MidP") != 0;
}

bool frmLivAnn::runProjection(LivAnnResults& results, double& nomGrowthRate) {
  const auto& rec = record::currentRecord();
  // The last member is 0 because this window has no minimum income allowed.
  const LivAnnCosts costs{rec.num("BrokerCom"),
                          rec.num("SetupCosts"),
                          rec.num("AnnPortFee"),
                          rec.num("AnnualDiv"),
                          rec.num("TrailComm"),
                          rec.num("MaxIncAllowed"),
                          0};
  return calc::LivAnnProject(inputsOf(rec), costs, nomGrowthRate, results);
}

// All four inputs are disabled while the costs panel is open.
std::vector<QWidget*> frmLivAnn::inputsLockedByCosts() const {
  return {boxes_[0], boxes_[1], boxes_[2], boxes_[3]};
}

// The escalation is not counted, so a record with only an escalation counts as having no input.
bool frmLivAnn::anyInputGiven() const {
  const auto& rec = record::currentRecord();
  return rec.num("LsAmt") > 0 || rec.num("GRLA") > 0 || rec.num("MidP") > 0;
}

// The amortisation rows always run to kLivAnnMaxYears.
void frmLivAnn::writePrintTables(PrintDatabase& print) {
  const auto& rec = record::currentRecord();
  const LivAnnRowInputs row{rec.get("Name").toText(), inputsOf(rec)};
  print.editRow("LivAnn", livAnnPrintRow(row, results()));
  print.replaceRows("Amort", livAnnAmortRows(results(), kLivAnnMaxYears));
}

// Returns silently unless both the lump sum and the income are above 0 and the income exceeds the
// limit. After the message, focus goes back to the income box.
void frmLivAnn::checkInitialIncome() {
  const auto& rec = record::currentRecord();
  const double lump = rec.num("LsAmt");
  const double income = rec.num("MidP");
  if (!(lump > 0 && income > 0)) return;
  const double most = monthlyIncomeLimit(rec.num("MaxIncAllowed"), lump);
  if (!(most < income)) return;
  svc::services().msgBox(
      "The Initial Monthly Income can only be maximum of " + tv::formatMask(most, "### ### ##0"),
      svc::style::Critical, "Initial Monthly Income Drawn");
  numInitDraw()->setFocus(Qt::OtherFocusReason);
}

ui::ChildWindow* makeLivAnnWindow(ui::WindowRegistry& windows) {
  return new frmLivAnn(windows);
}

}  // namespace calc
