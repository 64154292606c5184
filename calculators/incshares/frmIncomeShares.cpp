/*
 * Runs the income-from-shares calculator window: five input boxes and an income mode, a seven-row
 * summary grid, a schedule panel, a default-rates panel and two help panels. Every box writes its
 * value to the current record as it changes. IncomeSharesCalc gathers the inputs from the record
 * (and the converted growth rate from nomRate_), runs the projection into results_, copies its
 * four month arrays back to the record and refreshes the summary. The schedule, the graph and
 * printing each rerun that calculation first, so they never show stale figures. The print-choice
 * buttons write the commission statements and then start the report that printRoutine prepared.
 */
#include "calculators/incshares/frmIncomeShares.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "calculators/common/PrintTables.h"
#include "calculators/common/ScheduleParts.h"
#include "calculators/effnom/EffNom.h"
#include "core/record/DefaultsRow.h"
#include "core/value/AppError.h"
#include "core/value/Mask.h"
#include "core/value/NumberText.h"
#include "output/graph/frmGraph.h"
#include "platform/db/Database.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/CoveringFrames.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"

namespace calc {

namespace {

// Used as the window caption, the chart caption and the preview window's title.
constexpr const char* kCaption = "Income From Shares";
// The defaults table whose row holds the five rates; the print database row written by
// printRoutine and runReport has the same name, spelled out there.
constexpr const char* kRatesTable = "IncFromShares";
constexpr const char* kTemplate = "IncFromshares.rpt";
constexpr const char* kReportErrorTitle = "Report Error !";

// The window and its panels, twips.
constexpr int kWindowWidth = 9405;
constexpr int kWindowHeight = 7785;
constexpr int kGridLeft = 1080;
constexpr int kGridFrameTop = 560;
// The schedule frame is the grid's height plus room below it for the close button: 4640 + 375 =
// 5015 ends inside 5335.
constexpr int kGridFrameHeight = 5335;
constexpr int kGridHeight = 4550;
constexpr int kGridCloseTop = 4640;
constexpr int kGridCloseWidth = 1215;
constexpr int kCloseHeight = 375;
// Added to the schedule grid's column widths because that grid keeps a vertical scroll bar.
constexpr int kScrollBarWidth = 240;
// Used for the heading row of both grids and the first data row of the summary.
constexpr int kHeaderHeight = 375;

// Panel backgrounds: yellow for the schedule, green for the default rates, pink for the interest
// help and salmon for the tax help.
const QColor kLightYellow(255, 255, 128);
const QColor kLightGreen(128, 255, 128);
const QColor kPink(255, 192, 255);
const QColor kSalmon(255, 192, 192);

// The summary mask has one more digit group than the schedule mask.
constexpr const char* kSummaryMask = "# ### ### ##0";
constexpr const char* kScheduleMask = "### ### ##0";

// The headings keep their blanks.
constexpr Column kSummaryColumns[] = {{"  Year  ", 800},
                                      {"Capital", 2200},
                                      {"   Income Drawn   ", 2200},
                                      {"  Tax due on income   ", 2200}};

// Record members of the five default rates and their columns in "Default.Mdb".
struct Rate {
  // The record member the rate box writes through watch.
  const char* member;
  // The defaults-table column; only the trail commission's column differs from its member's name.
  const char* column;
};
// readDefaultRates matches these by position with its five read values, so the order must stay the
// same in both places.
constexpr Rate kRates[] = {{"InitCom", "InitCom"},
                           {"InitAdminFee", "InitAdminFee"},
                           {"AnnDivBonus", "AnnDivBonus"},
                           {"AnnManFee", "AnnManFee"},
                           {"IncSharesTrailComm", "TrailComm"}};

// Each string becomes one displayed line of an unwrapped text box, so the line breaks and trailing
// blanks are kept as written; an empty string gives a blank line.
constexpr const char* kTaxHelpLines[] = {
    "Income from the disposal or sale of units/shares is treated as Capital Gain ",
    "income.  The first R40,000 of the PROFIT on the disposal of units/shares is ",
    "exempt from tax and 40% of the balance is added to normal taxable ",
    "income to be taxed at normal rates.  The maximum effective rate of tax on ",
    "the profit is 16.4% depending on the total of taxable income.  Only the ",
    "difference between the costs of purchasing the units/shares and the amount ",
    "you received from selling the units/shares (the profit) is deemed to be a ",
    "capital gain.  If you bought shares for R1m today and sold them later for ",
    "R1.3m then your gain is calculated on the R300,000 profit you made and not ",
    "on the R1.3m selling price.  The first R40,000 of your gain (or profit) is ",
    "exempt from CGT and only 40% of the balance of R260,000 will be taxed ",
    "as a capital gain.  40% of R260,000 is R104,000 and this amount of ",
    "R104,000 will be added to your income and taxed at normal rates.  If this ",
    "was your only income then the tax due on a taxable income of R104,000 will",
    "be R4,653 which is an effective tax rate of 1.6% on the R300,000 profit you ",
    "made from selling the units/shares.  The calculator can work out the ",
    "profit/gain on the income drawn from the capital and will work out the tax ",
    "due, if any, on the income drawn using the effective rate you enter.",
    "",
    "The value you need to enter into the calculator for the effective rate is ",
    "somewhere between zero and 16.4% depending on the investor's taxable ",
    "income combined with the income from the sale of units/shares.  You would ",
    "need to do a complete tax analysis to arrive at an accurate figure and, for ",
    "this we recommend Qorvel software, but the following examples should help ",
    "you select a reasonably accurate figure.  [Based on the 2019 tax year].",
    "",
    "Some examples of effective rates are...",
    "1) With a normal taxable income of R100,000 plus R100,000 profit on ",
    "     income from sale of units/shares the effective rate of tax on the ",
    "     R100,000 profit income from units/shares is only 4.3%",
    "2) With a normal taxable income of R100,000 plus R1m profit on income ",
    "    from sale of units/shares the effective rate of tax on the R1m ",
    "    profit income from units/shares is only 10.4%",
    "3) With a normal taxable income of R1m plus R1m profit on income ",
    "     from sale of units/shares the effective rate of tax on the R1m ",
    "     units/shares is only 15.7%",
};
// One paragraph, word-wrapped by its label to the help panel's width.
constexpr const char* kInterestHelp =
    "In addition to the income you choose to receive from the disposal of shares/units, income may "
    "accrue to you consisting of interest which is taxable in the same way as normal interest "
    "accruing from bank accounts.  The size of the interest portion will depend on how much of the "
    "particular fund's capital is invested in interest-bearing investments.  If you have "
    "R1,000,000 invested in a fund which has 40% of its capital in bank investments paying 5%p.a. "
    "then interest income of R20,000p.a. will accrue to you.  For taxpayer not yet 65, the first "
    "R23,800 of total interest earned annually is exempt from tax and, for taxpayers of 65 or "
    "older, the first R34,500 of total interest earned annually is exempt from tax.  Unless you "
    "have millions invested in a fund which is heavily exposed to bank investment accounts then "
    "this interest income can be ignored. [Based on 2017 tax year]";

// The settings CalcWindow is built with: the window's name, caption, changed-flag member and how
// it fills, restores its flag and prints.
WindowStyle incomeSharesStyle() {
  WindowStyle s;
  s.name = "frmIncomeShares";
  s.caption = kCaption;
  s.changedFlag = "IncomeSharesChanged";
  s.fillOn = FillOn::Loading;
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnPrint;
  s.printFrameTopTwips = 1440;
  return s;
}

using ui::label;

// A boxed frame filled with its colour; the caller sets its layout and geometry.
QFrame* panel(const char* name, const QColor& colour, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameShape(QFrame::Box);
  frame->setAutoFillBackground(true);
  QPalette p = frame->palette();
  p.setColor(QPalette::Window, colour);
  frame->setPalette(p);
  return frame;
}

// Both help panels are fixed to this width so that their heights can follow their wrapped text.
constexpr int kHelpWidth = 8655;  // twips

// Places a panel at its twips and lets it grow to hold its contents on this platform's fonts.
void placePanel(QFrame* frame, int left, int top, int width, int height) {
  // The hint is read before the geometry is set; each side takes the larger of the twips size and
  // the hint.
  const QSize hint = frame->sizeHint();
  frame->setGeometry(ui::twipsToPixels(left), ui::twipsToPixels(top),
                     std::max(ui::twipsToPixels(width), hint.width()),
                     std::max(ui::twipsToPixels(height), hint.height()));
}

}  // namespace

// The summary grid is built and filled before the rest of the page, while results_ is still empty,
// so every summary row starts at 0.
frmIncomeShares::frmIncomeShares(ui::WindowRegistry& windows, QWidget* parent)
    : CalcWindow(incomeSharesStyle(), parent), windows_(windows) {
  using Kind = ui::NumberBox::Kind;
  // Every box accepts 0 up to `top`, with the given number of decimals and digits.
  auto box = [this](const char* name, Kind kind, int decimals, double top, int digits,
                    QWidget* parent) {
    auto* b = new ui::NumberBox(name, kind, parent);
    b->setDecimals(decimals);
    b->setRange(0, top);
    b->setDigits(digits);
    return b;
  };

  QLabel* title = label("lblHeading", "Income from shares/units capital investment", this);
  QFont underlined = title->font();
  underlined.setUnderline(true);
  title->setFont(underlined);

  numInvestAmount_ = box("numInvestAmount", Kind::Whole, 0, 99999999, 8, this);
  numGrowthRate_ = box("numGrowthRate", Kind::Decimal, 2, 99, 2, this);
  // The income amount is a decimal box with no decimals.
  numInitPercRequire_ = box("numInitPercRequire", Kind::Decimal, 0, 99999999, 8, this);
  numAnnIncEsca_ = box("numAnnIncEsca", Kind::Decimal, 2, 99.99, 2, this);
  numEffTaxRate_ = box("numEffTaxRate", Kind::Decimal, 2, 99.99, 2, this);
  // The radio buttons are captioned with the mode strings themselves, which incomeModeClicked
  // stores in the record.
  optAnnually_ = new QRadioButton(kIncomeAnnually, this);
  optAnnually_->setObjectName("optAnnually");
  optMonthly_ = new QRadioButton(kIncomeMonthly, this);
  optMonthly_->setObjectName("optMonthly");

  // Columns: caption, box and unit; column 3 stretches so that the first three keep their widths.
  auto* form = new QGridLayout;
  struct Line {
    const char* caption;
    ui::NumberBox* box;
    const char* unit;
  };
  const Line lines[] = {
      {"Investment amount", numInvestAmount_, ""},
      {"Growth on investment capital (effective rate)", numGrowthRate_, "% p.a. "},
      {"Initial amount required as income", numInitPercRequire_, ""},
      {"Escalate income annually at", numAnnIncEsca_, "% p.a. "},
      {"Effective tax rate levied on profit from disposals", numEffTaxRate_, "% (0% - 18%)"},
  };
  int row = 0;
  for (const Line& l : lines) {
    // The label's name drops the box name's first three characters: numInvestAmount gives
    // lblInvestAmount.
    form->addWidget(label(QString("lbl") + l.box->objectName().mid(3), l.caption, this), row, 0);
    form->addWidget(l.box, row, 1);
    // An empty unit string adds no unit label.
    if (*l.unit)
      form->addWidget(label(QString("lblUnit") + l.box->objectName().mid(3), l.unit, this), row, 2);
    ++row;
    // The options take the next grid row, so every row after this shifts down by one.
    if (l.box == numInitPercRequire_) {
      // The income mode stands under the amount it qualifies.
      auto* options = new QHBoxLayout;
      options->addWidget(optAnnually_);
      options->addWidget(optMonthly_);
      options->addStretch();
      form->addWidget(label("lblIncomePaid", "Income paid", this), row, 0);
      form->addLayout(options, row, 1, 1, 2);
      ++row;
    }
  }
  form->setColumnStretch(3, 1);

  cmdHelpTaxRates_ = namedButton("cmdHelpTaxRates", "&Help on effective tax rates ", this);
  cmdHelpIntPort_ = namedButton("cmdHelpIntPort", "Help on the &interest portion of income ", this);
  auto* helpRow = new QHBoxLayout;
  helpRow->addWidget(cmdHelpTaxRates_);
  helpRow->addWidget(cmdHelpIntPort_);
  helpRow->addStretch();

  // One fixed row and column and no scroll bars: ShowIncomeSummary sizes the grid to all eight
  // rows.
  grdPayments_ = new ui::ScheduleGrid("grdPayments", this);
  grdPayments_->setFixedRows(1);
  grdPayments_->setFixedCols(1);
  grdPayments_->setScrollBars(ui::ScheduleGrid::ScrollBars::None);
  ShowIncomeSummary();

  cmdAmort_ = namedButton("cmdAmort", "Amortisation", this);
  cmdGraph_ = namedButton("cmdGraph", "&Graph", this);
  cmdDefaultRates_ = namedButton("cmdDefaultRates", "&Default rates", this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b :
       {cmdOK(), cmdCalculate(), cmdAmort_, cmdGraph_, cmdPrint(), cmdDefaultRates_})
    buttons->addWidget(b);

  auto* page = new QVBoxLayout(this);
  page->addWidget(title, 0, Qt::AlignHCenter);
  page->addLayout(form);
  page->addLayout(helpRow);
  page->addWidget(grdPayments_, 0, Qt::AlignHCenter);
  page->addStretch();
  page->addLayout(buttons);

  // The print-choice frame offers the commission statements above Cancel.
  chkIncComms_ = new QCheckBox("Include Commissions", fraPrint());
  chkIncComms_->setObjectName("chkIncComms");
  // Inserted at Cancel's index, which puts it just above Cancel.
  printFrameLayout()->insertWidget(printFrameLayout()->indexOf(cmdPrintCancel()), chkIncComms_);
  // The choice writes the commission statements before the report runs.
  QObject::disconnect(cmdPD(), &QPushButton::clicked, this, nullptr);
  QObject::disconnect(cmdVR(), &QPushButton::clicked, this, nullptr);
  connect(cmdPD(), &QPushButton::clicked, this, [this] { runReport(report::ToPrinter); });
  connect(cmdVR(), &QPushButton::clicked, this, [this] { runReport(report::ToPreview); });

  // The schedule.
  fraGrid_ = panel("fraGrid", kLightYellow, this);
  fraGrid_->setFrameShape(QFrame::NoFrame);
  grdIncShares_ = new ui::ScheduleGrid("grdIncShares", fraGrid_);
  grdIncShares_->setFixedRows(1);
  grdIncShares_->setFixedCols(1);
  grdIncShares_->setScrollBars(ui::ScheduleGrid::ScrollBars::Vertical);
  grdIncShares_->move(0, 0);
  cmdGridClose_ = namedButton("cmdGridClose", "O&K", fraGrid_);
  grdIncShares_->setTwipsSize(6840, kGridHeight);
  ui::setTwipsGeometry(fraGrid_, kGridLeft, kGridFrameTop, 6840, kGridFrameHeight);
  // The button's left edge is 488 twips left of the frame's middle: 6840 / 2 − 488 = 2932.
  ui::setTwipsGeometry(cmdGridClose_, 6840 / 2 - 488, kGridCloseTop, kGridCloseWidth, kCloseHeight);
  fraGrid_->hide();
  setKeyButtons(fraGrid_, cmdGridClose_, cmdGridClose_);

  // The default rates.
  fraDefaultRates_ = panel("fraDefaultRates", kLightGreen, this);
  // Rate boxes allow three decimals; the admin fee is a whole amount up to 1000.
  numInitCom_ = box("numInitCom", Kind::Decimal, 3, 100, 3, fraDefaultRates_);
  numInitAdminFee_ = box("numInitAdminFee", Kind::Whole, 0, 1000, 4, fraDefaultRates_);
  numAnnDivBonus_ = box("numAnnDivBonus", Kind::Decimal, 3, 99.999, 2, fraDefaultRates_);
  numAnnManFee_ = box("numAnnManFee", Kind::Decimal, 3, 99.999, 2, fraDefaultRates_);
  numTrailComm_ = box("numTrailComm", Kind::Decimal, 3, 100, 3, fraDefaultRates_);
  {
    auto* layout = new QVBoxLayout(fraDefaultRates_);
    layout->addWidget(ui::heading("lblDefaultRates", "Default Rates", fraDefaultRates_));
    auto* grid = new QGridLayout;
    struct RateLine {
      const char* caption;
      ui::NumberBox* box;
      bool percent;
    };
    const RateLine rateLines[] = {{"Initial commission", numInitCom_, true},
                                  {"Initial admin fees", numInitAdminFee_, false},
                                  {"Annual dividend", numAnnDivBonus_, true},
                                  {"Annual management fees", numAnnManFee_, true},
                                  {"Trail comm. on portfolio value", numTrailComm_, true}};
    int r = 0;
    for (const RateLine& l : rateLines) {
      // The box name without "num" names the row's labels: numInitCom gives lblInitCom,
      // lblColonInitCom and lblPercentInitCom.
      const QString stem = l.box->objectName().mid(3);
      grid->addWidget(label("lbl" + stem, l.caption, fraDefaultRates_), r, 0);
      grid->addWidget(label("lblColon" + stem, ":", fraDefaultRates_), r, 1);
      grid->addWidget(l.box, r, 2);
      // The admin fee is a rand amount and gets no "%" label.
      if (l.percent) grid->addWidget(label("lblPercent" + stem, "%", fraDefaultRates_), r, 3);
      ++r;
    }
    layout->addLayout(grid);
    cmdOKDefault_ = namedButton("cmdOKDefault", "O&K", fraDefaultRates_);
    layout->addWidget(cmdOKDefault_, 0, Qt::AlignHCenter);
  }
  // showPanel moves the panel back to this top each time it opens.
  placePanel(fraDefaultRates_, 1200, 960, 6375, 3615);
  fraDefaultRates_->hide();
  // No cancel button is passed here, unlike the other panels.
  setKeyButtons(fraDefaultRates_, cmdOKDefault_, nullptr);

  // The help panels: as wide as their text, hidden until asked for, closed by OK or Esc.
  const auto placeHelp = [this](QFrame* frame, QPushButton* ok, int top, int height) {
    // The width is fixed before placePanel so that the size hint's height is worked out for that
    // width.
    frame->setFixedWidth(ui::twipsToPixels(kHelpWidth));
    placePanel(frame, 240, top, kHelpWidth, height);
    frame->hide();
    setKeyButtons(frame, ok, ok);
  };
  fraHelpIntPortion_ = panel("fraHelpIntPortion", kPink, this);
  {
    auto* layout = new QVBoxLayout(fraHelpIntPortion_);
    layout->addWidget(ui::heading("lblHelpIntPortion", "Help on the interest portion of income ",
                                  fraHelpIntPortion_));
    // The label takes the panel's spare height, keeping OK at the bottom.
    Label2_ = label("Label2", kInterestHelp, fraHelpIntPortion_);
    Label2_->setWordWrap(true);
    Label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(Label2_, 1);
    cmdOkHelpIntPortInc_ = namedButton("cmdOkHelpIntPortInc", "O&K", fraHelpIntPortion_);
    layout->addWidget(cmdOkHelpIntPortInc_, 0, Qt::AlignHCenter);
  }
  placeHelp(fraHelpIntPortion_, cmdOkHelpIntPortInc_, 720, 4695);

  fraHelpTax_ = panel("fraHelpTax", kSalmon, this);
  {
    auto* layout = new QVBoxLayout(fraHelpTax_);
    layout->addWidget(ui::heading("lblHelpTax", "Help on effective tax rates ", fraHelpTax_));
    Text1_ = new QPlainTextEdit(fraHelpTax_);
    Text1_->setObjectName("Text1");
    QString text;
    for (const char* line : kTaxHelpLines) text += QString(line) + "\n";
    Text1_->setPlainText(text);
    Text1_->setReadOnly(true);
    Text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines are not wrapped; a horizontal scroll bar shows only when a line is wider than the box.
    Text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(Text1_, 1);
    cmdOKHelpTax_ = namedButton("cmdOKHelpTax", "O&K", fraHelpTax_);
    layout->addWidget(cmdOKHelpTax_, 0, Qt::AlignHCenter);
  }
  placeHelp(fraHelpTax_, cmdOKHelpTax_, 520, 4815);

  // Change events: every box stores its value at once and marks the window changed.
  watch(numInvestAmount_, "InvestAmount");
  connect(numGrowthRate_, &ui::EditBox::changed, this, [this] { growthChanged(); });
  // The range error comes when a value above 99 is left in the box.
  connect(numGrowthRate_, &ui::NumberBox::rangeError, this, [this] {
    // A rate above 99 is refused without a message: the box and the rate become 0.
    setBox(numGrowthRate_, 0);
    numGrowthRate_->setFocus(Qt::OtherFocusReason);
  });
  watch(numInitPercRequire_, "InitPercRequire");
  watch(numAnnIncEsca_, "AnnIncEsca");
  watch(numEffTaxRate_, "EffTaxRate");
  watch(numInitCom_, "InitCom");
  watch(numInitAdminFee_, "InitAdminFee");
  watch(numAnnDivBonus_, "AnnDivBonus");
  watch(numAnnManFee_, "AnnManFee");
  watch(numTrailComm_, "IncSharesTrailComm");
  // Switching options toggles both buttons; only the one turned on acts, so one switch runs the
  // calculation once.
  connect(optAnnually_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) incomeModeClicked(kIncomeAnnually);
  });
  connect(optMonthly_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) incomeModeClicked(kIncomeMonthly);
  });

  connect(cmdAmort_, &QPushButton::clicked, this, [this] { schedule(); });
  connect(cmdGridClose_, &QPushButton::clicked, this, [this] { closeSchedule(); });
  connect(cmdGraph_, &QPushButton::clicked, this, [this] { graph(); });
  connect(cmdDefaultRates_, &QPushButton::clicked, this,
          [this] { showPanel(fraDefaultRates_, 960); });
  connect(cmdOKDefault_, &QPushButton::clicked, this, [this] { storeDefaultRates(); });
  connect(cmdHelpIntPort_, &QPushButton::clicked, this,
          [this] { showPanel(fraHelpIntPortion_, 720); });
  // OK only hides the help panel; nothing is recalculated.
  connect(cmdOkHelpIntPortInc_, &QPushButton::clicked, fraHelpIntPortion_, &QFrame::hide);
  connect(cmdHelpTaxRates_, &QPushButton::clicked, this, [this] { showPanel(fraHelpTax_, 520); });
  connect(cmdOKHelpTax_, &QPushButton::clicked, fraHelpTax_, &QFrame::hide);

  // The window keeps the larger of its laid-out size and its twips size, and cannot be resized.
  const QSize hint = sizeHint();
  setFixedSize(std::max(hint.width(), ui::twipsToPixels(kWindowWidth)),
               std::max(hint.height(), ui::twipsToPixels(kWindowHeight)));
}

// The member id is looked up once, when the connection is made, and not on every change.
void frmIncomeShares::watch(ui::NumberBox* box, const char* field) {
  const record::MemberId id = record::memberId(field);
  connect(box, &ui::EditBox::changed, this, [this, box, id] {
    record::currentRecord().set(id, tv::Variant(box->value()));
    setChangedFlag(1);
  });
}

// The nominal rate is kept in nomRate_ rather than in the record; IncomeSharesCalc reads it from
// there. Nothing is recalculated here.
void frmIncomeShares::growthChanged() {
  const double rate = numGrowthRate_->value();
  // A rate above 99 is ignored while it is typed; leaving the box refuses it.
  if (rate > 99) return;
  record::currentRecord().set("ISGrowthRate", rate);
  // Turns the effective yearly rate into the rate the projection compounds monthly.
  nomRate_ = EffNomConversion(rate);
  setChangedFlag(1);
}

// The mode is stored before the calculation because IncomeSharesCalc reads it from the record.
void frmIncomeShares::incomeModeClicked(const char* mode) {
  record::currentRecord().set("AnnMonIncShare", std::string(mode));
  IncomeSharesCalc();
  setChangedFlag(1);
}

// The rates go to the record only after the whole row was read and onDefaultsRow reported success.
void frmIncomeShares::readDefaultRates() {
  // On a failure the rates stay as they were and the window works on.
  double values[5]{};
  if (!record::onDefaultsRow(kRatesTable, record::DefaultsAccess::Read, "Default Rates !",
                             [&](db::Recordset& rs) {
                               for (int i = 0; i < 5; ++i)
                                 values[i] = rs.field(kRates[i].column).toDouble();
                             }))
    return;
  auto& rec = record::currentRecord();
  for (int i = 0; i < 5; ++i) rec.set(kRates[i].member, values[i]);
}

// The panel closes before the store, so a failure message does not appear over it. The boxes have
// already written their rates to the record through watch; this writes those values to the
// defaults row.
void frmIncomeShares::storeDefaultRates() {
  fraDefaultRates_->hide();
  // On a failure the rates are used until the program ends.
  record::onDefaultsRow(kRatesTable, record::DefaultsAccess::Store, "Default Rates !",
                        [](db::Recordset& rs) {
                          const auto& rec = record::currentRecord();
                          rs.edit();
                          for (const Rate& r : kRates) rs.setField(r.column, rec.get(r.member));
                          rs.update();
                        });
  // Recalculated whether or not the store succeeded.
  IncomeSharesCalc();
}

// The defaults are read first so that the rate boxes show the stored rates rather than the
// record's old ones.
void frmIncomeShares::fillBoxes() {
  readDefaultRates();
  const auto& rec = record::currentRecord();
  setBox(numInitCom_, rec.num("InitCom"));
  setBox(numInitAdminFee_, rec.num("InitAdminFee"));
  setBox(numAnnDivBonus_, rec.num("AnnDivBonus"));
  setBox(numAnnManFee_, rec.num("AnnManFee"));
  setBox(numTrailComm_, rec.num("IncSharesTrailComm"));
  setBox(numInvestAmount_, rec.num("InvestAmount"));
  setBox(numGrowthRate_, rec.num("ISGrowthRate"));
  // A box that already showed the rate raised no change event: the conversion still runs.
  growthChanged();
  setBox(numInitPercRequire_, rec.num("InitPercRequire"));
  setBox(numAnnIncEsca_, rec.num("AnnIncEsca"));
  setBox(numEffTaxRate_, rec.num("EffTaxRate"));
  // A mode other than the two leaves both options as they were.
  const std::string mode = rec.text("AnnMonIncShare");
  if (mode == kIncomeAnnually) {
    optAnnually_->setChecked(true);
  } else if (mode == kIncomeMonthly) {
    optMonthly_->setChecked(true);
  }
  // The filling's calculation then refreshes the summary once more.
}

// The same condition under which the projection returns false; the graph and printing do nothing
// without it.
bool frmIncomeShares::inputsGiven() const {
  const auto& rec = record::currentRecord();
  return rec.num("InvestAmount") != 0 && rec.num("InitPercRequire") != 0;
}

// The member shares its name with the calculation, which is why that call is qualified with
// calc::.
void frmIncomeShares::IncomeSharesCalc() {
  auto& rec = record::currentRecord();
  IncomeSharesInputs in;
  in.investAmount = rec.num("InvestAmount");
  in.growthRate = rec.num("ISGrowthRate");
  in.nominalRate = nomRate_;
  in.initialIncome = rec.num("InitPercRequire");
  in.escalation = rec.num("AnnIncEsca");
  in.taxRate = rec.num("EffTaxRate");
  in.mode = rec.text("AnnMonIncShare");
  in.initCom = rec.num("InitCom");
  in.initAdminFee = rec.num("InitAdminFee");
  in.annDivBonus = rec.num("AnnDivBonus");
  in.annManFee = rec.num("AnnManFee");
  in.trailComm = rec.num("IncSharesTrailComm");
  // The results are cleared and then overwritten, even when nothing was projected.
  const bool projected = calc::IncomeSharesCalc(in, results_);
  const record::MemberId arrays[4] = {
      record::memberId("IncSharesCapital"), record::memberId("IncSharesIncome"),
      record::memberId("IncSharesEscalation"), record::memberId("IncSharesTax")};
  // All 601 elements are copied, zeros included, so values left in the record from an earlier,
  // longer run are overwritten.
  for (int m = 0; m <= kIncSharesMonths; ++m) {
    rec.set(arrays[0], m, tv::Variant(results_.capital[m]));
    rec.set(arrays[1], m, tv::Variant(results_.income[m]));
    rec.set(arrays[2], m, tv::Variant(results_.escalation[m]));
    rec.set(arrays[3], m, tv::Variant(results_.tax[m]));
  }
  // When nothing was projected, the summary keeps what it showed before.
  if (projected) ShowIncomeSummary();
}

void frmIncomeShares::ShowIncomeSummary() {
  WaitCursor wait;
  const std::string mode = record::currentRecord().text("AnnMonIncShare");
  // One heading row and seven year rows.
  grdPayments_->setRows(8);
  const int width = grdPayments_->setColumns(kSummaryColumns);
  grdPayments_->setRowHeight(0, kHeaderHeight);
  grdPayments_->setRowHeight(1, kHeaderHeight);
  int height = 0;
  for (int k = 0; k < 7; ++k) {
    const IncomeSharesYearRow row = incomeSharesSummaryRow(results_, mode, k);
    // Years 1, 2, 3 and 5 get five leading blanks and years 10, 15 and 20 get four, which lines up
    // one- and two-digit years.
    const QString pad(k < 4 ? 5 : 4, ' ');
    grdPayments_->setText(k + 1, 0,
                          pad + QString::fromStdString(tv::numberText(row.year)) + "    ");
    grdPayments_->setText(k + 1, 1, maskedCell(row.capital, kSummaryMask));
    grdPayments_->setText(k + 1, 2, maskedCell(row.drawn, kSummaryMask));
    grdPayments_->setText(k + 1, 3, maskedCell(row.tax, kSummaryMask));
  }
  for (int r = 0; r < 8; ++r) height += grdPayments_->rowHeight(r);
  // The grid is fixed at the sum of its row heights and its column widths plus a small border.
  grdPayments_->setTwipsSize(width + 20, height + 60);
  grdPayments_->setFixedSize(grdPayments_->size());
}

void frmIncomeShares::schedule() {
  // Recalculated first so that the schedule matches the current boxes.
  IncomeSharesCalc();
  WaitCursor wait;
  const std::string mode = record::currentRecord().text("AnnMonIncShare");
  const bool monthly = mode == kIncomeMonthly;
  const int rows = incomeSharesScheduleRows(results_, mode);
  const Column columns[] = {{monthly ? " Month " : "  Year  ", 800},
                            {"     Capital      ", 1800},
                            {"   Income Drawn   ", 1800},
                            {"Tax due on income", 2200}};
  // Setting 0 rows first empties every cell left from the last schedule.
  grdIncShares_->setRows(0);
  grdIncShares_->setRows(rows + 1);
  const int gridWidth = grdIncShares_->setColumns(columns) + kScrollBarWidth;
  grdIncShares_->setRowHeight(0, kHeaderHeight);
  int gridHeight = kGridHeight, frameHeight = kGridFrameHeight, closeTop = kGridCloseTop;
  // Fewer than 12 recorded months: in annual mode that leaves no rows, since no year end was
  // reached.
  if (results_.month < 12) {
    // A short schedule: the grid shrinks to its rows.
    gridHeight = 445;
    for (int r = 1; r <= rows; ++r) gridHeight += grdIncShares_->rowHeight(r);
    frameHeight = gridHeight + 500;
    closeTop = frameHeight - 480;
  }
  grdIncShares_->setTwipsSize(gridWidth, gridHeight);
  for (int i = 1; i <= rows; ++i) {
    // In annual mode row i reads month 12i: row 3 shows month 36.
    const int m = incomeSharesScheduleMonth(mode, i);
    // The first column holds the row's month or year number.
    grdIncShares_->setText(i, 0, maskedCell(i, "##"));
    grdIncShares_->setText(i, 1, maskedCell(results_.capital[m], kScheduleMask));
    grdIncShares_->setText(i, 2, maskedCell(results_.income[m], kScheduleMask));
    grdIncShares_->setText(i, 3, maskedCell(results_.tax[m], kScheduleMask));
  }
  // Placed for its rows, again while it shows when Amortisation is pressed once more.
  ui::showFramePlaced(this, fraGrid_, [&] {
    ui::setTwipsGeometry(fraGrid_, kGridLeft, kGridFrameTop, gridWidth, frameHeight);
    ui::setTwipsGeometry(cmdGridClose_, gridWidth / 2 - 488, closeTop, kGridCloseWidth,
                         kCloseHeight);
  });
  cmdGridClose_->setFocus(Qt::OtherFocusReason);
}

void frmIncomeShares::closeSchedule() {
  fraGrid_->hide();
  // The grid is emptied when it closes; the next Amortisation fills it again.
  clearGrid(grdIncShares_);
  cmdOK()->setFocus(Qt::OtherFocusReason);
}

void frmIncomeShares::graph() {
  // Without an investment and an income no chart opens and nothing is recalculated.
  if (!inputsGiven()) return;
  IncomeSharesCalc();
  auto& rec = record::currentRecord();
  const IncomeSharesGraph g = incomeSharesGraph(results_, rec.text("AnnMonIncShare"));
  // The number of whole years the capital paid, 20 at most, goes to the record as a 16-bit
  // integer.
  rec.set("AmortGraphYears", tv::Variant(static_cast<int16_t>(g.years)));
  rec.set("AmortGraphKind", tv::Variant(int16_t{2}));
  // The kind is read back from the record after it has been set to 2.
  const int kind = static_cast<int>(rec.num("AmortGraphKind"));
  // Read as the record holds it; this window does not set it.
  const int yearsPlus1 = static_cast<int>(rec.num("AmortGraphYearsPlus1"));
  // The chart reads the years from 1.
  reloadGraph(
      windows_,
      [&](frmGraph& chart) {
        chart.IncFromSharesAmortGraph(g.capital, g.drawn, g.tax, kind, g.years, yearsPlus1);
      },
      kCaption);
}

// Keeps the panel's left edge, moves it to the given top and raises it above its sibling widgets.
void frmIncomeShares::showPanel(QFrame* frame, int topTwips) {
  frame->move(frame->x(), ui::twipsToPixels(topTwips));
  frame->raise();
  frame->show();
}

// Returning false when an input is 0 leaves no report row written and no template chosen.
bool frmIncomeShares::printRoutine() {
  if (!inputsGiven()) return false;
  IncomeSharesCalc();
  const auto& rec = record::currentRecord();
  const std::string mode = rec.text("AnnMonIncShare");
  // The inputs are copied from the record as they are stored, and the mode as text.
  FieldValues row = {
      {"InvestAmount", rec.get("InvestAmount")},       {"ISGrowthRate", rec.get("ISGrowthRate")},
      {"InitPercRequire", rec.get("InitPercRequire")}, {"AnnIncEsca", rec.get("AnnIncEsca")},
      {"EffTaxRate", rec.get("EffTaxRate")},           {"AnnMonIncShare", tv::Variant(mode)}};
  for (int k = 0; k < 7; ++k) {
    const IncomeSharesYearRow r = incomeSharesSummaryRow(results_, mode, k);
    const std::string n = std::to_string(k + 1);
    // The field names are used as they stand: MonRepN holds the capital, TotalN the tax and
    // IncDrawnN the income drawn in summary year N.
    row.push_back({"MonRep" + n, tv::Variant(r.capital)});
    // The escalation as a fraction, printed under a "%" mask; monthly mode records none, so its
    // column stays empty rather than showing 0 % beside a rising income.
    row.push_back({"IntPaid" + n, mode == kIncomeMonthly ? tv::Variant::null()
                                                         : tv::Variant(r.escalation / 100)});
    row.push_back({"Total" + n, tv::Variant(r.tax)});
    row.push_back({"IncDrawn" + n, tv::Variant(r.drawn)});
  }
  PrintDatabase print;
  print.editRow("IncFromShares", row);
  print.close();
  chooseTemplate(kTemplate);
  return true;
}

// The commission statements are written to the same print row just before the report runs, using
// the check box as it is at that moment.
void frmIncomeShares::runReport(int destination) {
  const auto& rec = record::currentRecord();
  const auto statements = incomeSharesCommissions(chkIncComms_->isChecked(), rec.num("InitCom"),
                                                  rec.num("IncSharesTrailComm"));
  try {
    PrintDatabase print;
    print.editRow("IncFromShares", {{"ComStatement_1", tv::Variant(statements[0])},
                                    {"ComStatement_2", tv::Variant(statements[1])},
                                    {"ComStatement_3", tv::Variant(statements[2])}});
    print.close();
  } catch (const std::exception& e) {
    // An application error's own description is preferred over the plain exception text.
    const auto* app = dynamic_cast<const tv::AppError*>(&e);
    svc::services().msgBox(app ? app->description() : std::string(e.what()), svc::style::Critical,
                           kReportErrorTitle);
    fraPrint()->hide();
    // On a failure the print-choice frame closes and no report is started.
    return;
  }
  report::ReportObject& rpt = report::rptMainPrint();
  if (destination == report::ToPreview) rpt.setWindowTitle(kCaption);
  rpt.setDestination(destination);
  // The report is started with action 1 after its destination is set; the preview also takes the
  // window's caption as its title.
  rpt.setAction(1);
  fraPrint()->hide();
}

// Builds the window on the given registry, which the graph button later uses to open the chart.
ui::ChildWindow* makeIncomeSharesWindow(ui::WindowRegistry& windows) {
  return new frmIncomeShares(windows);
}

}  // namespace calc
