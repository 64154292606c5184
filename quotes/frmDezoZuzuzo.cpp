/*
 * Builds and runs the quotation window with two tabs: a maturity-value tab whose six boxes are
 * bound to record members, and a premium-finder tab whose boxes write the window's own
 * FinderInputs. On the first tab, a product choice, a spin step or Calculate runs InvestProCalc.
 * It projects the current record and fills the answer rows the product's TypeLook leaves visible.
 * Calculate on the second tab runs the premium finder instead, chosen by the tab number kept in
 * the record. Graph, Amortization and Print act from the quotation tab, and lockPage disables the
 * page while the schedule frame shows.
 */
#include "quotes/frmDezoZuzuzo.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "core/projection/ProjectionRecord.h"
#include "core/value/NumberText.h"
#include "output/graph/frmGraph.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Labels.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/SpinRule.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "quotes/DefaultRates.h"
#include "quotes/MonthlySchedule.h"
#include "quotes/QuotePrint.h"

namespace quotes {

namespace {

using Kind = ui::NumberBox::Kind;
using record::currentRecord;

// Box widths in twips for amounts, for rates and the term, and for the read-only answers.
constexpr int kAmountTwips = 1455;
constexpr int kRateTwips = 975;
constexpr int kAnswerTwips = 1935;
// Longest quotation term in months: the top of the term box's range and of the period spin.
constexpr int kLongestTerm = 480;
// Highest rate the rate spin steps to; a typed rate may go up to 99.999.
constexpr double kHighestSpinRate = 50;

// What each investment type shows (the option's caption, the heading, the rate and value
// labels, and which of the third and fourth answer rows it uses).
struct TypeLook {
  const char* letter;
  const char* option;
  const char* caption;
  const char* heading;
  const char* rateLabel;
  const char* valueLabel;
  const char* thirdLabel;  // null: the third row is hidden
  bool fourthRow;
};
// Only the annuity shows the fourth row; the bank's third row is hidden here, but InvestProCalc
// reuses its label for kTaxNote when the bank's value is positive.
constexpr TypeLook kTypes[] = {
    {"E", "optEndow", "&Endowment", "Endowment type", "Growth rate", "Estimated maturity value",
     nullptr, false},
    {"R", "optRA", "&Retirement Annuity/Superannuation", "Retirement Annuity/Superannuation type",
     "Growth rate", "Estimated maturity value", "Lump sum taken at maturity", true},
    {"U", "optUnitTrust", "&Unit Trust/Mutual Fund type", "Unit Trust/Mutual Fund type",
     "Growth rate ", "EMV - capital growth only", "EMV - with dividends re-invested", false},
    {"B", "optBankInvest", "&Bank Investments", "Bank Investment", "Interest rate",
     "Estimated maturity value", nullptr, false},
};
constexpr const char* kTaxNote = "(Tax implications ignored)";

// Settings the CalcWindow base takes: the window's name, caption, changed-flag member, when the
// boxes fill and how printing runs.
calc::WindowStyle quoteStyle() {
  calc::WindowStyle s;
  s.name = "frmDezoZuzuzo";
  s.caption = "Dezo-Zuzuzo";
  s.changedFlag = "DezoZuzuzoChanged";
  s.fillOn = calc::FillOn::Activation;
  // Filling the boxes runs their change events, which mark the client changed.
  s.flagAfterFill = calc::FlagAfterFill::Leave;
  s.printVariant = calc::PrintVariant::FillOnChoice;
  s.printFrameTopTwips = 1440;
  return s;
}

using ui::label;

// autoDefault is off, so a button with focus does not become the window's default button.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

// Position of a TYPEINVEST letter in kTypes, or -1 for any other text; callers then leave the
// options and answers as they are.
int typeIndex(const std::string& letter) {
  for (int i = 0; i < 4; ++i)
    if (letter == kTypes[i].letter) return i;
  return -1;
}

}  // namespace

// Builds both tabs and the button and spin rows, binds the six quotation boxes to record members
// and wires the handlers. DefaultRates and MonthlySchedule come last because they use widgets
// built above, such as cmdAmort and numLumpsum.
frmDezoZuzuzo::frmDezoZuzuzo(ui::WindowRegistry& windows, QWidget* parent)
    : calc::CalcWindow(quoteStyle(), parent), windows_(windows) {
  cmdOK()->setObjectName("cmdOk");

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSIndexTab1");
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideNone);
  tabs_->addTab(quotationTab(), "Find Maturity Values");
  tabs_->addTab(premiumTab(), "Find Premium");

  cmdGraph_ = button("cmdGraph", "&Graph", this);
  cmdDefault_ = button("cmdDefault", "&Default Rates", this);
  cmdAmort_ = button("cmdAmort", "Amorti&zation", this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdOK(), cmdCalculate(), cmdGraph_, cmdDefault_, cmdPrint(), cmdAmort_})
    buttons->addWidget(b);
  buttons->addStretch();

  spRate_ = new ui::SpinButton("spRate", this);
  spPeriod_ = new ui::SpinButton("spPeriod", this);
  Label3_[0] = label(ui::indexed("Label3", 0), "Rate", this);
  Label3_[1] = label(ui::indexed("Label3", 1), "Period", this);
  auto* spins = new QHBoxLayout;
  spins->addWidget(spRate_);
  spins->addWidget(Label3_[0]);
  spins->addSpacing(24);
  spins->addWidget(spPeriod_);
  spins->addWidget(Label3_[1]);
  spins->addStretch();

  // Never shown: the projection hides it after every quote.
  sivbLB1_ = new QListWidget(this);
  sivbLB1_->setObjectName("sivbLB1");
  sivbLB1_->hide();
  // The hook holds a QPointer, so it does nothing once the list is gone; the destructor also
  // clears it.
  projection::setHideDezoZuzuzoListHook([list = QPointer<QListWidget>(sivbLB1_)] {
    if (list) list->setVisible(false);
  });

  auto* page = new QVBoxLayout(this);
  page->addWidget(tabs_);
  page->addLayout(buttons);
  page->addLayout(spins);

  bind(numLumpsum_, "LUMPSUM");
  bind(numAnnPay_, "ANNUALPAYMENT");
  bind(numMonPay_, "REGULARPAYMENT");
  bind(numTerm_, "TERM");
  bind(numIntRate_, "GROWTHRATE");
  bind(numPremEsc_, "PAYMENTESCALATION");
  normaliseOnLeave(numIntRate_);
  // This sets the term box's range message; the range itself, 0 to 480, is set in quotationTab.
  rangeMessage(numTerm_, "The maximum period allowed is 480 months", "Incorrect Period!");

  // Only the option turned on acts; the one turned off also emits toggled, with false.
  for (int i = 0; i < 4; ++i)
    connect(options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) optionClicked(static_cast<Type>(i));
    });
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { tabChanged(index); });
  // Calculate works on the tab shown.
  disconnect(cmdCalculate(), nullptr, this, nullptr);
  connect(cmdCalculate(), &QPushButton::clicked, this, [this] { calculateClicked(); });
  connect(cmdGraph_, &QPushButton::clicked, this, [this] { graph(); });
  // The spin buttons stand under the window's buttons, apart from their boxes.
  spRate_->pairWith(numIntRate_);
  spPeriod_->pairWith(numTerm_);
  connect(spRate_, &ui::SpinButton::up, this, [this] { spinStep(numIntRate_, true); });
  connect(spRate_, &ui::SpinButton::down, this, [this] { spinStep(numIntRate_, false); });
  connect(spPeriod_, &ui::SpinButton::up, this, [this] { spinStep(numTerm_, true); });
  connect(spPeriod_, &ui::SpinButton::down, this, [this] { spinStep(numTerm_, false); });

  // The option the window is created with; no quote runs before the first filling.
  selecting_ = true;
  // selecting_ makes optionClicked return at once, so creation neither writes TYPEINVEST nor runs
  // a projection.
  options_[Endowment]->setChecked(true);
  selecting_ = false;

  // The print options, between the two choices and Cancel; both live as long as the window.
  chkIncComms_ = new QCheckBox("Include Commissions", fraPrint());
  chkIncComms_->setObjectName("chkIncComms");
  chkIncAmort_ = new QCheckBox("Include Amortization", fraPrint());
  chkIncAmort_->setObjectName("chkIncAmort");
  // Both go in at Cancel's old index, Amortization first, so the order ends Commissions,
  // Amortization, Cancel.
  const int cancelAt = printFrameLayout()->indexOf(cmdPrintCancel());
  printFrameLayout()->insertWidget(cancelAt, chkIncAmort_);
  printFrameLayout()->insertWidget(cancelAt, chkIncComms_);
  // clicked fires only for the user's click, not setChecked, so IncAmortFlag follows the last
  // click.
  connect(chkIncAmort_, &QCheckBox::clicked, this,
          [this] { IncAmortFlag = chkIncAmort_->isChecked() ? 1 : 0; });

  defaults_ = new DefaultRates(*this);
  schedule_ = new MonthlySchedule(*this);

  // Room for the quotation page, the default-rates frame and the widest schedule.
  setFixedSize(sizeHint()
                   .expandedTo(minimumSize())
                   .expandedTo(defaults_->neededSize())
                   .expandedTo(schedule_->neededSize()));
}

frmDezoZuzuzo::~frmDezoZuzuzo() {
  // Cleared so the projection no longer calls into this window once it is gone.
  projection::setHideDezoZuzuzoListHook(nullptr);
}

QWidget* frmDezoZuzuzo::quotationTab() {
  auto* tab = new QWidget;
  tab->setObjectName("tabFindMaturityValues");

  // Whole-number amount boxes: 9 digits allow 0 to 999 999 999, 8 allow 99 999 999 and 7 allow 9
  // 999 999.
  auto money = [this, tab](const QString& name, int digits) {
    auto* box = new ui::NumberBox(name, Kind::Whole, tab);
    box->setRange(0, std::pow(10.0, digits) - 1);
    box->setDigits(digits);
    box->setFixedWidth(ui::twipsToPixels(kAmountTwips));
    box->setAlignment(Qt::AlignRight);
    return box;
  };
  // Rate boxes keep three decimals up to 99.999; escalation may fall to -99.999, while growth
  // stops at 0.
  auto rate = [tab](const QString& name, double minimum) {
    auto* box = new ui::NumberBox(name, Kind::Decimal, tab);
    box->setDecimals(3);
    box->setRange(minimum, 99.999);
    box->setDigits(2);
    box->setFixedWidth(ui::twipsToPixels(kRateTwips));
    box->setAlignment(Qt::AlignRight);
    return box;
  };
  numLumpsum_ = money("numLumpsum", 9);
  numAnnPay_ = money("numAnnPay", 8);
  numMonPay_ = money("numMonPay", 7);
  numTerm_ = new ui::NumberBox("numTerm", Kind::Whole, tab);
  numTerm_->setRange(0, kLongestTerm);
  numTerm_->setDigits(3);
  numTerm_->setFixedWidth(ui::twipsToPixels(kRateTwips));
  numTerm_->setAlignment(Qt::AlignRight);
  numIntRate_ = rate("numIntRate", 0);
  numPremEsc_ = rate("numPremEsc", -99.999);

  auto* inputs = new QGridLayout;
  inputs->addWidget(label(ui::indexed("Label1", 0), "Single investment", tab), 0, 0);
  inputs->addWidget(numLumpsum_, 0, 1);
  inputs->addWidget(label(ui::indexed("Label1", 1), "Regular annual investment ", tab), 1, 0);
  inputs->addWidget(numAnnPay_, 1, 1);
  inputs->addWidget(label(ui::indexed("Label1", 2), "Regular monthly investment", tab), 2, 0);
  inputs->addWidget(numMonPay_, 2, 1);
  inputs->addWidget(label(ui::indexed("Label1", 3), "Term of investment", tab), 3, 0);
  inputs->addWidget(numTerm_, 3, 1);
  inputs->addWidget(label(ui::indexed("Label2", 0), "Months.", tab), 3, 2);
  Label1_4_ = label(ui::indexed("Label1", 4), "Growth rate", tab);
  inputs->addWidget(Label1_4_, 4, 0);
  inputs->addWidget(numIntRate_, 4, 1);
  inputs->addWidget(label(ui::indexed("Label2", 1), "% p.a.", tab), 4, 2);
  inputs->addWidget(label(ui::indexed("Label1", 5), "Premium investment escalation", tab), 5, 0);
  inputs->addWidget(numPremEsc_, 5, 1);
  inputs->addWidget(label(ui::indexed("Label2", 2), "% p.a.", tab), 5, 2);

  Frame1_ = new QGroupBox("Type of Investment", tab);
  Frame1_->setObjectName("Frame1");
  auto* types = new QVBoxLayout(Frame1_);
  for (int i = 0; i < 4; ++i) {
    options_[i] = new QRadioButton(kTypes[i].caption, Frame1_);
    options_[i]->setObjectName(kTypes[i].option);
    types->addWidget(options_[i]);
  }

  Label4_0_ = label(ui::indexed("Label4", 0), kTypes[Endowment].heading, tab);
  QFont bold = Label4_0_->font();
  bold.setBold(true);
  Label4_0_->setFont(bold);
  QPalette red = Label4_0_->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  Label4_0_->setPalette(red);

  auto* answers = new QGridLayout;
  answers->addWidget(label(ui::indexed("Label1", 6), "Total investment made", tab), 0, 0);
  Label1_7_ = label(ui::indexed("Label1", 7), kTypes[Endowment].valueLabel, tab);
  answers->addWidget(Label1_7_, 1, 0);
  Label1_12_ = label(ui::indexed("Label1", 12), "Lump sum taken at maturity", tab);
  answers->addWidget(Label1_12_, 2, 0);
  Label1_13_ = label(ui::indexed("Label1", 13), "Approximate monthly payout", tab);
  answers->addWidget(Label1_13_, 3, 0);
  // The answer boxes, named numAns1 to numAns4, are read-only and out of the focus chain;
  // InvestProCalc fills them.
  for (int i = 0; i < 4; ++i) {
    auto* box = new ui::NumberBox(QString("numAns%1").arg(i + 1), Kind::Whole, tab);
    box->setDigits(14);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedWidth(ui::twipsToPixels(kAnswerTwips));
    box->setAlignment(Qt::AlignRight);
    numAns_[i] = box;
    answers->addWidget(box, i, 1);
  }
  // The window starts on the endowment look, which uses only the first two answer rows.
  for (QWidget* w : std::initializer_list<QWidget*>{Label1_12_, numAns_[2], Label1_13_, numAns_[3]})
    w->hide();
  answers->setColumnStretch(2, 1);

  auto* top = new QHBoxLayout;
  top->addLayout(inputs);
  top->addSpacing(24);
  top->addWidget(Frame1_, 0, Qt::AlignTop);
  top->addStretch();
  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(top);
  layout->addSpacing(12);
  layout->addWidget(Label4_0_);
  layout->addLayout(answers);
  layout->addStretch();
  return tab;
}

QWidget* frmDezoZuzuzo::premiumTab() {
  auto* tab = new QWidget;
  tab->setObjectName("tabFindPremium");
  auto box = [tab](const QString& name, Kind kind, int width) {
    auto* b = new ui::NumberBox(name, kind, tab);
    b->setFixedWidth(ui::twipsToPixels(width));
    b->setAlignment(Qt::AlignRight);
    return b;
  };
  numPremEmv_ = box("numPremEmv", Kind::Whole, kAnswerTwips);
  numPremEmv_->setDigits(12);
  numPremPeriod_ = box("numPremPeriod", Kind::Whole, kRateTwips);
  numPremPeriod_->setRange(0, kFinderMaxMonths);
  numPremPeriod_->setDigits(3);
  numPremGR_ = box("numPremGR", Kind::Decimal, kRateTwips);
  numPremPEsc_ = box("numPremPEsc", Kind::Decimal, kRateTwips);
  // The finder's growth and escalation may be negative, down to -99.999; a growth of 0 leaves the
  // finder's answers at 0.
  for (auto* b : {numPremGR_, numPremPEsc_}) {
    b->setDecimals(3);
    b->setRange(-99.999, 99.999);
    b->setDigits(2);
  }

  auto* inputs = new QGridLayout;
  inputs->addWidget(label(ui::indexed("Label5", 0), "Maturity value required", tab), 0, 0);
  inputs->addWidget(numPremEmv_, 0, 1);
  inputs->addWidget(label(ui::indexed("Label5", 1), "Term of investment", tab), 1, 0);
  inputs->addWidget(numPremPeriod_, 1, 1);
  inputs->addWidget(label(ui::indexed("Label6", 0), "months", tab), 1, 2);
  inputs->addWidget(label(ui::indexed("Label5", 2), "Growth rate", tab), 2, 0);
  inputs->addWidget(numPremGR_, 2, 1);
  inputs->addWidget(label(ui::indexed("Label6", 1), "% p.a.", tab), 2, 2);
  inputs->addWidget(label(ui::indexed("Label5", 3), "Annual investment escalation", tab), 3, 0);
  inputs->addWidget(numPremPEsc_, 3, 1);
  inputs->addWidget(label(ui::indexed("Label6", 2), "% p.a.", tab), 3, 2);
  inputs->setColumnStretch(3, 1);

  auto* answers = new QGridLayout;
  auto* typeHead = label(ui::indexed("Label7", 0), "Investment type", tab);
  auto* premHead = label(ui::indexed("Label7", 1), "Initial Monthly Investment", tab);
  QFont head = typeHead->font();
  head.setBold(true);
  head.setUnderline(true);
  typeHead->setFont(head);
  premHead->setFont(head);
  answers->addWidget(typeHead, 0, 0);
  answers->addWidget(premHead, 0, 1);
  const std::pair<const char*, const char*> rows[] = {
      {"Endowment", "numPremAnsEndow"},
      {"Retirement Annuity", "numPremAnsRA"},
      {"Unit Trusts with re-invested dividends", "numPremAnsUT"}};
  ui::NumberBox** boxes[] = {&numPremAnsEndow_, &numPremAnsRA_, &numPremAnsUT_};
  for (int i = 0; i < 3; ++i) {
    answers->addWidget(label(ui::indexed("Label8", i), rows[i].first, tab), i + 1, 0);
    auto* b = box(rows[i].second, Kind::Whole, kAnswerTwips);
    b->setDigits(12);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    answers->addWidget(b, i + 1, 1);
    *boxes[i] = b;
  }
  answers->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(inputs);
  layout->addSpacing(12);
  layout->addLayout(answers);
  layout->addStretch();

  // The boxes write the finder's own inputs; editing them marks the window changed.
  const auto keep = [this](ui::NumberBox* b, auto write) {
    connect(b, &ui::NumberBox::changed, this, [this, b, write] {
      write(b->value());
      setChangedFlag(1);
    });
  };
  // finder_ is read only when Calculate runs on this tab, so edits take effect at the next
  // calculation.
  keep(numPremEmv_, [this](double v) { finder_.emvRequired = v; });
  // Term months round half to even: 12.5 becomes 12, 13.5 becomes 14.
  keep(numPremPeriod_,
       [this](double v) { finder_.termMonths = static_cast<int>(tv::roundHalfEven(v)); });
  keep(numPremGR_, [this](double v) { finder_.growth = v; });
  keep(numPremPEsc_, [this](double v) { finder_.escalation = v; });
  rangeMessage(numPremPeriod_, "The Maximum Period is 600 months", "Incorrect Period!");
  return tab;
}

// Searches with the record's current rates and shows the three premiums; a 0 means missing inputs
// or no premium found.
void frmDezoZuzuzo::PremiumFinderCalc() {
  calc::WaitCursor wait;
  auto& rec = currentRecord();
  const FinderAnswers a = quotes::PremiumFinderCalc(finder_, ratesOf(rec));
  numPremAnsEndow_->setValue(a.endow);
  numPremAnsRA_->setValue(a.ra);
  numPremAnsUT_->setValue(a.ut);
  // The shared projection results are the last unit-trust trial's, as after any projection.
  if (a.last) {
    rec.set("ProjFundValue", a.last->fundValue);
    rec.set("UTFundValue", a.last->utFundValue);
    rec.set("UTFundValueDiv", a.last->utFundValueDiv);
    // Bounded by both the finder's series and the record's series length; the paid series is
    // zeroed because the unit-trust projection keeps no total paid.
    for (int m = 1; m <= analyses::kPremSeriesUpper && m < projection::kSeriesPoints; ++m) {
      rec.set("ProjPaidSeries", m, tv::Variant(0.0));
      rec.set("ProjValueSeries", m, tv::Variant(a.last->value[m]));
      rec.set("ProjValue2Series", m, tv::Variant(a.last->value2[m]));
    }
  }
}

bool frmDezoZuzuzo::printRoutine() {
  // The report is the quotation of what the screen shows, not of the last projection of any
  // kind (an uncalculated edit, the chart's, or a premium search's last trial).
  InvestProCalc();
  PrintDezoZuzuzo();
  return true;
}

// Writes the InvestmentPro row with or without commission statements and refills Amort only when
// Include Amortization was last clicked on. It then hands the type's template and title to the
// window's template choice.
void frmDezoZuzuzo::PrintDezoZuzuzo() {
  auto& rec = currentRecord();
  report::PrintDatabase db(rec.text("PrintDbPath"));
  db.editRow("InvestmentPro", investmentProRow(rec, chkIncComms_->isChecked()));
  if (IncAmortFlag == 1) db.replaceRows("Amort", quoteAmortRows(rec));
  db.close();
  const QuoteTemplate t = quoteTemplate(rec.text("TYPEINVEST"), IncAmortFlag == 1);
  chooseTemplate(t.file, t.title);
}

// Tab order is set once, on the first show, when the widgets are in place; later shows leave it
// alone.
void frmDezoZuzuzo::showEvent(QShowEvent* event) {
  calc::CalcWindow::showEvent(event);
  if (!tabsOrdered_) {
    tabsOrdered_ = true;
    // The six boxes are read down their column before the type options beside them.
    QWidget* column[] = {numLumpsum_, numAnnPay_,  numMonPay_,  numTerm_,    numIntRate_,
                         numPremEsc_, options_[0], options_[1], options_[2], options_[3]};
    for (size_t i = 0; i + 1 < std::size(column); ++i) setTabOrder(column[i], column[i + 1]);
  }
}

void frmDezoZuzuzo::load() {
  calc::CalcWindow::load();
  // The window opens on the quotation tab, whatever tab it was closed on.
  currentRecord().set("DezoZuzuzoTab", tv::Variant(int16_t{0}));
  defaults_->loadRates();
}

// Focus goes to the lump sum unless the default-rates frame or the schedule is open, so an open
// frame keeps its own focus.
void frmDezoZuzuzo::activate() {
  calc::CalcWindow::activate();
  if (!defaults_->isOpen() && !schedule_->isOpen()) numLumpsum_->setFocus(Qt::OtherFocusReason);
}

void frmDezoZuzuzo::fillBoxes() {
  const auto& rec = currentRecord();
  setBox(numLumpsum_, rec.num("LUMPSUM"));
  setBox(numAnnPay_, rec.num("ANNUALPAYMENT"));
  setBox(numMonPay_, rec.num("REGULARPAYMENT"));
  setBox(numTerm_, rec.num("TERM"));
  setBox(numIntRate_, rec.num("GROWTHRATE"));
  setBox(numPremEsc_, rec.num("PAYMENTESCALATION"));
  // Selecting another option runs its click handling; the same option runs nothing.
  const int type = typeIndex(rec.text("TYPEINVEST"));
  if (type >= 0 && !options_[type]->isChecked()) options_[type]->setChecked(true);
}

// Returns at once while selecting_ is set. Otherwise it stores the letter, relabels the answers
// from the type's TypeLook, marks the client changed and quotes again.
void frmDezoZuzuzo::optionClicked(Type type) {
  if (selecting_) return;
  const TypeLook& look = kTypes[type];
  currentRecord().set("TYPEINVEST", std::string(look.letter));
  Label4_0_->setText(look.heading);
  Label1_4_->setText(look.rateLabel);
  Label1_7_->setText(look.valueLabel);
  if (look.thirdLabel) Label1_12_->setText(look.thirdLabel);
  Label1_12_->setVisible(look.thirdLabel != nullptr);
  numAns_[2]->setVisible(look.thirdLabel != nullptr);
  Label1_13_->setVisible(look.fourthRow);
  numAns_[3]->setVisible(look.fourthRow);
  ShowAnswerBoxes();
  setChangedFlag(1);
  InvestProCalc();
}

// Brings the answer boxes above any sibling that overlaps them.
void frmDezoZuzuzo::ShowAnswerBoxes() {
  for (auto* box : numAns_) box->raise();
}

// ProjNoInput is cleared before the projection and read after it: 1 means nothing could be
// projected, so each shown answer goes to 0 and the flag is cleared again.
void frmDezoZuzuzo::InvestProCalc() {
  calc::WaitCursor wait;
  auto& rec = currentRecord();
  rec.set("ProjNoInput", tv::Variant(int16_t{0}));
  projection::InvestProjection(rec);
  // With neither regular payment there is nothing to escalate, so the escalation box is set to 0.
  if (rec.num("REGULARPAYMENT") == 0 && rec.num("ANNUALPAYMENT") == 0) setBox(numPremEsc_, 0);

  const int type = typeIndex(rec.text("TYPEINVEST"));
  if (type < 0) return;
  const bool nothing = rec.get("ProjNoInput").toInt16() == 1;
  auto show = [&](int answer, const char* member) {
    numAns_[answer - 1]->setValue(nothing ? 0 : rec.num(member));
  };
  switch (type) {
    case Endowment:
      show(1, "ProjTotalInvested");
      show(2, "ProjFinalValue");
      break;
    case Annuity:
      show(1, "ProjTotalInvested");
      show(2, "ProjFinalValue");
      show(3, "RALumpSumPortion");
      show(4, "RAMonthlyAnnuity");
      break;
    case UnitTrust:
      show(1, "ProjTotalPaid");
      show(2, "UTFundValue");
      show(3, "UTFundValueDiv");
      break;
    // The bank's third label carries the tax note, shown only when a value above 0 was projected;
    // its answer box stays hidden by the TypeLook.
    case Bank:
      show(1, "ProjTotalPaid");
      show(2, "ProjFinalValue");
      if (!nothing && rec.num("ProjFinalValue") > 0) {
        Label1_12_->setText(kTaxNote);
        Label1_12_->setVisible(true);
      } else {
        Label1_12_->setVisible(false);
      }
      break;
  }
  if (nothing) rec.set("ProjNoInput", tv::Variant(int16_t{0}));
}

// The tab number is kept in the record, where calculateClicked reads it; Graph, Amortization and
// Print work only on the quotation tab, index 0.
void frmDezoZuzuzo::tabChanged(int index) {
  currentRecord().set("DezoZuzuzoTab", tv::Variant(static_cast<int16_t>(index)));
  for (QPushButton* b : {cmdGraph_, cmdAmort_, cmdPrint()}) b->setEnabled(index == 0);
}

// Tab 0 quotes again; any other number runs the premium finder.
void frmDezoZuzuzo::calculateClicked() {
  if (currentRecord().get("DezoZuzuzoTab").toInt16() == 0)
    InvestProCalc();
  else
    PremiumFinderCalc();
}

// The term steps by 1 month up to 480; the rate steps by the stored GRINC up to 50. The box text
// is read as it stands, with the term rounded half to even. Only a step that acted sets the box
// and quotes again, and a rate step also keeps its value in QuoteSpinRate.
void frmDezoZuzuzo::spinStep(ui::NumberBox* box, bool up) {
  auto& rec = currentRecord();
  const bool term = box == numTerm_;
  ui::SpinRule rule;
  rule.idleAtZero = true;
  if (term) {
    rule.step = 1;
    rule.top = kLongestTerm;
    rule.wrapUpTo = 1;
  } else {
    rule.step = rec.num("GRINC");
    rule.top = kHighestSpinRate;
    rule.wrapUpTo = rule.step;
  }
  double value = tv::readNumber(box->text().toStdString());
  if (term) value = tv::roundHalfEven(value);
  const ui::SpinResult r = ui::spinStep(value, up, rule);
  if (r.beep) svc::services().beep();
  if (r.acted) {
    if (!term) QuoteSpinRate = r.value;
    setBox(box, r.value);
    InvestProCalc();
  }
  // Focus leaves the box for the OK button after each press, whether or not the step acted.
  cmdOk()->setFocus(Qt::OtherFocusReason);
}

// Needs a positive ProjFundValue from an earlier quote; otherwise focus goes to the lump sum and
// no chart opens.
void frmDezoZuzuzo::graph() {
  auto& rec = currentRecord();
  if (rec.num("ProjFundValue") <= 0) {
    numLumpsum_->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The chart window projects the quotation again; its series are read once it has.
  std::vector<double> paid(projection::kSeriesPoints), value(projection::kSeriesPoints),
      value2(projection::kSeriesPoints);
  // Passed to EMVGraph, which decides when to run it; each run refills the three vectors from
  // points 0 to kSeriesPoints - 1 of the record's series.
  const auto runProjection = [&] {
    projection::EMVProjection(rec);
    for (int p = 0; p < projection::kSeriesPoints; ++p) {
      paid[p] = rec.get("ProjPaidSeries", p).toDouble();
      value[p] = rec.get("ProjValueSeries", p).toDouble();
      value2[p] = rec.get("ProjValue2Series", p).toDouble();
    }
  };
  const std::string type = rec.text("TYPEINVEST");
  const int term = rec.get("TERM").toInt16();
  reloadGraph(windows_, [&](frmGraph& g) {
    const int points = g.EMVGraph(runProjection, type, term, paid, value, value2);
    // The chart's point count replaces AmortRowCount, as showSchedule's month count does.
    rec.set("AmortRowCount", tv::Variant(static_cast<int16_t>(points)));
  });
}

// While locked, the six quotation boxes drop out of the tab chain but still take a click. The type
// options, Calculate, Default Rates, the tabs, OK and the spins are disabled.
void frmDezoZuzuzo::lockPage(bool locked) {
  for (ui::NumberBox* box :
       {numLumpsum_, numAnnPay_, numMonPay_, numTerm_, numIntRate_, numPremEsc_})
    box->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
  for (QWidget* w :
       std::initializer_list<QWidget*>{Frame1_, cmdCalculate(), cmdDefault_, tabs_, cmdOk(),
                                       spRate_, spPeriod_, Label3_[0], Label3_[1]})
    w->setEnabled(!locked);
  // Graph, Amortization and Print follow the tab shown.
  const bool quotationTab = tabs_->currentIndex() == 0;
  // Unlocking re-enables Graph, Amortization and Print only on the quotation tab, matching
  // tabChanged.
  for (QPushButton* b : {cmdGraph_, cmdAmort_, cmdPrint()}) b->setEnabled(!locked && quotationTab);
}

// Creates the window with no parent, for the window registry.
ui::ChildWindow* makeDezoZuzuzoWindow(ui::WindowRegistry& windows) {
  return new frmDezoZuzuzo(windows);
}

}  // namespace quotes
