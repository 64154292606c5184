/*
 * Builds the Default Rates frame of frmDezoZuzuzo and runs it. The constructor lays out three
 * group boxes in a hidden frame; each row pairs a user box bound to a record field with a
 * read-only factory box, and the frame also holds the growth-rate step and two buttons. cmdDefault
 * opens the frame. loadRates fills the record from the user table and factory_ from the factory
 * table. open saves the record's rates in backup_, fills the boxes and locks the page; undo writes
 * backup_ back, and accept hides the frame, recalculates and stores the rates. A row's position in
 * kRows indexes the boxes, while fieldIndex maps its field to the RateSet index.
 */
#include "quotes/DefaultRates.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/value/AppError.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Twips.h"
#include "quotes/frmDezoZuzuzo.h"

namespace quotes {

namespace {

using Kind = ui::NumberBox::Kind;
using record::currentRecord;

constexpr int kFrameLeftTwips = 120;
constexpr int kFrameTopTwips = 15;
constexpr int kBoxTwips = 975;

const QColor kLightGreen(0x80, 0xFF, 0x80);   // &H0080FF80&
const QColor kLightYellow(0xFF, 0xFF, 0x80);  // &H0080FFFF&

const char* const kGroups[] = {"Endowment ", "Retirement Annuity", "Unit Trusts"};

// The order fixes each row's box index and its grid row within its group. `maximum` bounds the
// box, and `wholeRand` makes a whole-number box with no % sign.
const std::array<DefaultRates::Row, kShownRates> kRows = {{
    {"ESPremCom", 0, "Single premium commission", "numESPremCom", "numESPremComDEF", 100, false},
    {"EAPremCom", 0, "Comm on regular premiums", "numEAPremCom", "numEAPremComDEF", 99.999, false},
    {"EAComPortVal", 0, "Trail comm. on portfolio value", "numEAComPortVal", "numEAComPortValDEF",
     100, false},
    {"EIAF", 0, "Initial admin fees", "numEIAF", "numEIAFDEF", 1000, true},
    {"EAMFee", 0, "Annual management fees", "numEAMFee", "numEAMFeeDEF", 99.999, false},
    {"EADivBo", 0, "Annual dividend/bonus", "numEADivBo", "numEADivBoDEF", 99.999, false},
    {"ETaxRate", 0, "Effective tax rate on annual profits", "numETaxRate", "numETaxRateDEF", 99.999,
     false},
    {"RSPremCom", 1, "Single premium commission", "numRSPreCom", "numRSPreComDEF", 100, false},
    {"RAPremCom", 1, "Comm on regular premiums", "numRAPremCom", "numRAPremComDEF", 99.999, false},
    {"RAComPortVal", 1, "Trail comm. on portfolio value", "numRAComPortVal", "numRAComPortValDEF",
     100, false},
    {"RIAF", 1, "Initial admin fees", "numRIAF", "numRIAFDEF", 1000, true},
    {"RAMFee", 1, "Annual management fees", "numRAMFee", "numRAMFeeDEF", 99.999, false},
    {"RAADivBo", 1, "Annual dividend/bonus", "numRAADivBo", "numRAADivBoDef", 99.999, false},
    {"LumpSumPort", 1, "Lump sum portion", "numLumpSumPort", "numLumpSumPortDef", 99.999, false},
    {"AllocationPer", 1, "Allocation Percentage", "numRAAllocPerc", "numRAAllocPercDef", 100,
     false},
    {"AnnuityPer", 1, "Annuity Percentage", "numRAAnnuityPerc", "numRAAnnuityPercDef", 99.999,
     false},
    {"UTCOM", 2, "Commision", "numUTComm", "numUTCommDEF", 99.999, false},
    {"UTDiv", 2, "Annual Dividend", "numUTDiv", "numUTDivDEF", 99.999, false},
    {"UTAMFee", 2, "Annual management fees", "numUTAMFee", "numUTAMFeeDEF", 99.999, false},
    {"UTAComPortVal", 2, "Trail comm. on portfolio value", "numUTAComPortVal",
     "numUTAComPortValDEF", 100, false},
}};

// Linear search for a field among the shown rows, giving -1 when it is absent. The constructor
// passes only UTCOM, UTDiv and RSPremCom, which are all in kRows.
int rowIndex(const char* field) {
  for (int i = 0; i < kShownRates; ++i)
    if (std::string_view(kRows[i].field) == field) return i;
  return -1;
}

// open and undo use the result directly as a RateSet index, so each kRows field has to appear in
// kRateFields.
int fieldIndex(const char* field) {
  for (int i = 0; i < kRateCount; ++i)
    if (std::string_view(kRateFields[i]) == field) return i;
  return -1;
}

using ui::label;

// For example, EIAF (1000, whole) gets a Whole box with 0 decimals and 4 digits. ESPremCom (100)
// gets a Decimal box with 3 decimals and 3 digits, and EAMFee (99.999) gets 3 decimals and 2
// digits.
ui::NumberBox* rateBox(const QString& name, const DefaultRates::Row& row, QWidget* parent) {
  auto* box = new ui::NumberBox(name, row.wholeRand ? Kind::Whole : Kind::Decimal, parent);
  box->setDecimals(row.wholeRand ? 0 : 3);
  box->setRange(0, row.maximum);
  box->setDigits(row.wholeRand ? 4 : (row.maximum >= 100 ? 3 : 2));
  box->setGrouping(false);
  box->setFixedWidth(ui::twipsToPixels(kBoxTwips));
  box->setAlignment(Qt::AlignRight);
  return box;
}

}  // namespace

const std::array<DefaultRates::Row, kShownRates>& DefaultRates::rows() {
  return kRows;
}

// The object is a child of the window, so it is deleted with it.
DefaultRates::DefaultRates(frmDezoZuzuzo& window) : QObject(&window), window_(window) {
  fraDefaults_ = new QFrame(&window);
  fraDefaults_->setObjectName("fraDefaults");
  fraDefaults_->setFrameShape(QFrame::Box);
  fraDefaults_->setAutoFillBackground(true);
  // The frame fills its background because of setAutoFillBackground, which makes the Window colour
  // show as green.
  QPalette green = fraDefaults_->palette();
  green.setColor(QPalette::Window, kLightGreen);
  fraDefaults_->setPalette(green);

  auto* title = label("lblDefaults", "Default Rates", fraDefaults_);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);

  std::array<QGroupBox*, 3> groups{};
  std::array<QGridLayout*, 3> grids{};
  // Group 0 starts at grid row 1 because row 0 holds its User and Default headings. The other
  // groups have no headings.
  std::array<int, 3> nextRow{1, 0, 0};
  for (int g = 0; g < 3; ++g) {
    groups[g] = new QGroupBox(kGroups[g], fraDefaults_);
    groups[g]->setObjectName(ui::indexed("Frame2", g));
    grids[g] = new QGridLayout(groups[g]);
  }
  grids[0]->addWidget(label("lblUser", "  User ", groups[0]), 0, 2, Qt::AlignCenter);
  grids[0]->addWidget(label("lblDefault", "Default", groups[0]), 0, 3, Qt::AlignCenter);

  for (int i = 0; i < kShownRates; ++i) {
    const Row& row = kRows[i];
    QGroupBox* group = groups[row.group];
    QGridLayout* grid = grids[row.group];
    // This takes the group's next free row. For example, the first Endowment row gets 1 and the
    // first Retirement Annuity row (i = 7) gets 0.
    const int r = nextRow[row.group]++;
    user_[i] = rateBox(row.userBox, row, group);
    factoryBox_[i] = rateBox(row.defaultBox, row, group);
    factoryBox_[i]->setReadOnly(true);
    // The factory box cannot be edited and takes no focus, so the keyboard moves through the user
    // boxes only.
    factoryBox_[i]->setFocusPolicy(Qt::NoFocus);
    QPalette yellow = factoryBox_[i]->palette();
    yellow.setColor(QPalette::Base, kLightYellow);
    yellow.setColor(QPalette::Text, Qt::black);
    factoryBox_[i]->setPalette(yellow);
    grid->addWidget(label(ui::indexed("lblRate", i), row.caption, group), r, 0);
    grid->addWidget(label(ui::indexed("lblColon", i), ":", group), r, 1);
    grid->addWidget(user_[i], r, 2);
    grid->addWidget(factoryBox_[i], r, 3);
    // Whole-rand rows, the initial admin fees, leave column 4 empty.
    if (!row.wholeRand) grid->addWidget(label(ui::indexed("lblPercent", i), "%", group), r, 4);
  }

  // The step is built like a 99.999 decimal rate, but by hand, because it is not a row of kRows.
  numGrowRateStep_ = new ui::NumberBox("numGrowRateStep", Kind::Decimal, fraDefaults_);
  numGrowRateStep_->setDecimals(3);
  numGrowRateStep_->setRange(0, 99.999);
  numGrowRateStep_->setDigits(2);
  numGrowRateStep_->setGrouping(false);
  numGrowRateStep_->setFixedWidth(ui::twipsToPixels(kBoxTwips));
  numGrowRateStep_->setAlignment(Qt::AlignRight);
  auto* step = new QHBoxLayout;
  step->addWidget(label("lblGrowRateStep", "Growth rate step", fraDefaults_));
  step->addWidget(label("lblGrowRateColon", ":", fraDefaults_));
  step->addWidget(numGrowRateStep_);
  step->addWidget(label("lblGrowRatePercent", "%", fraDefaults_));
  step->addStretch();

  cmdOKDefault_ = new QPushButton("&OK", fraDefaults_);
  cmdOKDefault_->setObjectName("cmdOKDefault");
  cmdCancelDefault_ = new QPushButton("&Cancel/Undo Changes", fraDefaults_);
  cmdCancelDefault_->setObjectName("cmdCancelDefault");
  // Neither button becomes the default button when it takes the focus.
  for (QPushButton* b : {cmdOKDefault_, cmdCancelDefault_}) b->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOKDefault_);
  buttons->addSpacing(24);
  buttons->addWidget(cmdCancelDefault_);
  buttons->addStretch();

  // Endowment and Unit Trusts stack on the left; Retirement Annuity and the step sit on the right.
  auto* right = new QVBoxLayout;
  right->addWidget(groups[1]);
  right->addLayout(step);
  right->addStretch();
  auto* left = new QVBoxLayout;
  left->addWidget(groups[0]);
  left->addWidget(groups[2]);
  left->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  auto* layout = new QVBoxLayout(fraDefaults_);
  layout->addWidget(title);
  layout->addLayout(columns);
  layout->addLayout(buttons);

  // The frame is sized to its hint before it is placed and hidden; it stays hidden until open.
  fraDefaults_->adjustSize();
  fraDefaults_->move(ui::twipsToPixels(kFrameLeftTwips), ui::twipsToPixels(kFrameTopTwips));
  fraDefaults_->hide();

  // Every edit is in force at once; none marks the client changed, as the rates are not part of
  // the client file.
  for (int i = 0; i < kShownRates; ++i) window_.bind(user_[i], kRows[i].field, false);
  window_.bind(numGrowRateStep_, "GRINC", false);
  for (const char* field : {"UTCOM", "UTDiv"}) window_.normaliseOnLeave(user_[rowIndex(field)]);
  window_.normaliseOnLeave(numGrowRateStep_);
  window_.rangeMessage(user_[rowIndex("RSPremCom")],
                       "The range for the Single premium commission is between 0% and 100%",
                       "Incorrect Commission Rate!");

  window_.setKeyButtons(fraDefaults_, cmdOKDefault_, nullptr);
  connect(window_.cmdDefault(), &QPushButton::clicked, this, [this] { open(); });
  connect(cmdCancelDefault_, &QPushButton::clicked, this, [this] { undo(); });
  connect(cmdOKDefault_, &QPushButton::clicked, this, [this] { accept(); });
}

// The frame's offset is doubled to give the same margin on the right and bottom. For example, x =
// 8 with a hint 600 wide needs 616.
QSize DefaultRates::neededSize() const {
  const QSize s = fraDefaults_->sizeHint();
  return QSize(fraDefaults_->x() * 2 + s.width(), fraDefaults_->y() * 2 + s.height());
}

bool DefaultRates::isOpen() const {
  return fraDefaults_->isVisible();
}

// Each table is read in its own try, so a failed user read still loads the factory rates. A read
// that throws leaves the record or factory_ as it was.
void DefaultRates::loadRates() {
  auto& rec = currentRecord();
  const std::string path = rec.text("DefaultDbPath");
  try {
    setRates(rec, readRates(path, kUserRatesTable));
  } catch (const RatesReadError& e) {
    svc::services().msgBox(readFailureText(e), svc::style::Critical, kRatesMessageTitle);
  }
  try {
    factory_ = readRates(path, kFactoryRatesTable);
  } catch (const RatesReadError& e) {
    svc::services().msgBox(readFailureText(e), svc::style::Critical, kRatesMessageTitle);
  }
}

// The frame goes back to its top position, keeping its x, and is raised above its sibling widgets
// before it is filled.
void DefaultRates::open() {
  auto& rec = currentRecord();
  // The copies are the rates as they stand, before the boxes show them at three decimals.
  backup_ = ratesOf(rec);
  fraDefaults_->raise();
  fraDefaults_->move(fraDefaults_->x(), ui::twipsToPixels(kFrameTopTwips));
  for (int i = 0; i < kShownRates; ++i) {
    const int k = fieldIndex(kRows[i].field);
    window_.setBox(user_[i], backup_[k]);
    factoryBox_[i]->setValue(factory_[k]);
  }
  window_.setBox(numGrowRateStep_, rec.num("GRINC"));
  fraDefaults_->show();
  user_[0]->setFocus(Qt::OtherFocusReason);
  // The quotation page stays locked until accept.
  window_.lockPage(true);
}

// The record is given the backup first, and then the boxes are refilled from the same copies.
void DefaultRates::undo() {
  auto& rec = currentRecord();
  setRates(rec, backup_);
  for (int i = 0; i < kShownRates; ++i)
    window_.setBox(user_[i], backup_[fieldIndex(kRows[i].field)]);
  // Showing a rate at three decimals stores what shows: the copies go back exactly.
  setRates(rec, backup_);
}

// The frame is hidden and the page unlocked before the focus moves to numLumpsum. The quotation is
// recalculated before the store, so a store that fails is only reported, and the rates already in
// the record stay in force.
void DefaultRates::accept() {
  fraDefaults_->hide();
  window_.lockPage(false);
  window_.numLumpsum()->setFocus(Qt::OtherFocusReason);
  window_.ShowAnswerBoxes();
  window_.InvestProCalc();
  auto& rec = currentRecord();
  try {
    // This stores the rates as they now stand in the record, together with GRINC, in the file
    // named by DefaultDbPath.
    storeRates(rec.text("DefaultDbPath"), rec.num("GRINC"), ratesOf(rec));
  } catch (const tv::AppError& e) {
    svc::services().msgBox(storeFailureText(rec.text("DefaultDbPath"), e.description()),
                           svc::style::Critical, kRatesMessageTitle);
  }
}

}  // namespace quotes
