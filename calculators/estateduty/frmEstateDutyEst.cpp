/*
 * Builds the Estate Duty Estimator window: a header, a grid of seven rows with an estate and an
 * executor column, and two panels laid over the window, one for the five settings and one for the
 * information text. The settings are read from a defaults row of EstateDutyEst on load and written
 * back there when the settings panel is accepted. calculate reads inputs and settings from the
 * current record, runs estateDutyEstimate, stores the four totals and shows all six results;
 * printRoutine recalculates and writes the same figures to the print table. Every number box sits
 * in boxes_ and is found by object name through box().
 */
#include "calculators/estateduty/frmEstateDutyEst.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "calculators/common/PrintTables.h"
#include "core/record/DefaultsRow.h"
#include "core/value/AppError.h"
#include "platform/db/Database.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Twips.h"

namespace calc {

namespace {

// One name serves both the defaults row and the print table row.
constexpr const char* kTable = "EstateDutyEst";
// Panel tops in twips; openSettings and showInfo move their panels back to these before showing
// them.
constexpr int kSettingsTopTwips = 2115;
constexpr int kInfoTopTwips = 1680;
// The panels' left edge, also used as the margin on each side of them and below them.
constexpr int kPanelLeftTwips = 120;

WindowStyle estateStyle() {
  WindowStyle s;
  s.name = "frmEstateDutyEst";
  s.caption = "Estate Duty Estimator ";
  s.changedFlag = "EstateDutyEstChanged";
  s.fillOn = FillOn::Loading;
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnChoice;
  s.printFrameTopTwips = 2400;
  return s;
}

// One grid row: its caption, the field of each column, and whether it takes typing. Rows with
// input false show results and are read-only.
struct Row {
  const char* caption;
  const char* estate;
  const char* executor;
  bool input;
};
// Boxes are named "num" plus the field, and captions "lbl" plus the estate field, so box() finds
// numTotalEstate, numEstateDuty and the rest.
constexpr Row kRows[] = {
    {"Properties", "PropEstate", "PropExecutor", true},
    {"Policies, investments etc     ", "PolInvEstate", "PolInvExecutor", true},
    {"Other", "OtherEstate", "OtherExecutor", true},
    {"Total ", "TotalEstate", "TotalExecutor", false},
    {"Less accrual amount", "LessAccEstate", "LessAccExecutor", true},
    {"Dutiable/leviable amount    ", "DutEstate", "DutExecutor", false},
    {"Tax/duty/fees", "EstateDuty", "ExecutorsFees", false},
};

// One setting: decimals 0 makes a whole-number box, top is the box's highest value, and unit is an
// optional label after the box.
struct Setting {
  const char* caption;
  const char* field;
  const char* unit;
  int decimals;
  int digits;
  double top;
};
// In the order the defaults row holds them.
constexpr Setting kSettings[] = {
    {"Estate duty rebate", "EstateDutyRebate", "", 0, 10, 2147483647.0},
    {"Rate of tax", "RateofTax", "%", 2, 2, 30},
    {"2nd Tier Value", "SndBracket", "", 0, 8, 99999999},
    {"2nd Rate of tax", "RateofTax2", "%", 2, 2, 30},
    {"Executor's fees", "ExecFeesRate", "% ", 2, 2, 99},
};
// The order the defaults table stores them, and the order Cancel puts them back.
const char* const kStoredOrder[] = {"EstateDutyRebate", "RateofTax", "ExecFeesRate", "RateofTax2",
                                    "SndBracket"};

// Joined with newlines into the information text; the empty strings give the blank lines between
// paragraphs.
const char* const kInfoLines[] = {
    "The value of any asset or benefit that is bequeathed to a spouse or to a ",
    "registered charity is generally exempt from Estate duty and from Executor's ",
    "fees. ",
    "",
    "All values you enter for Estate Duty must be \"net\" amounts which means the ",
    "full value of the asset less any amount owing on the asset. Values that you ",
    "enter for Executor's Fees must be the full value of the asset (before any ",
    "amount owing on the asset is subtracted).  Deemed assets are liable for ",
    "Estate duty but not for Executor's fees.  If married in CoP then enter half the ",
    "amount where applicable - for example, the CoP split does not apply to ",
    "deemed assets etc.",
    "",
    "The accrual amount may only apply to cases when married Antenuptial ",
    "Contract and may reflect the accrual value of the spouse's contribution to ",
    "the value of the estate.",
    "",
    "The normal rebate for Estate Duty on the net estate is R3.5m with the balance taxed at 20%.  "
    "If a person dies and leaves everything in their estate to their surviving spouse then the "
    "surviving spouse's estate may effectively qualify for a rebate of up to R7m.",
    "",
    "Executors fees are normally 3.5% (before VAT) of the amount they administer.  Executor's "
    "fees may be negotiable.",
};

// A boxed frame that paints its own background, so it covers whatever lies under it.
QFrame* panel(const QString& name, QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setFrameShape(QFrame::Box);
  f->setAutoFillBackground(true);
  return f;
}

// Recolours a label's text through its palette.
void setColour(QLabel* l, const QColor& colour) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
}

using ui::label;

}  // namespace

frmEstateDutyEst::frmEstateDutyEst(QWidget* parent) : CalcWindow(estateStyle(), parent) {
  using Kind = ui::NumberBox::Kind;

  // The header frame holds the title in bold at 1.3 times its font size, the wrapped note, and the
  // blue words the note refers to.
  fraHelpIntPortion_ = new QFrame(this);
  fraHelpIntPortion_->setObjectName("fraHelpIntPortion");
  auto* header = new QVBoxLayout(fraHelpIntPortion_);
  QLabel* title = label("lblTitle", "Estate Duty Estimator ", fraHelpIntPortion_);
  QFont big = title->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.3);
  title->setFont(big);
  header->addWidget(title);
  QLabel* note = label(
      "lblNote",
      "Please note that this Estate Duty Estimator       is only a guide and is designed to "
      "produce an \"estimate\" of taxes and fees payable.  For a more accurate calculation you "
      "should not hesitate to use a professional specialist executor.  Please click on the blue "
      "\"i for info\" button for more information.",
      fraHelpIntPortion_);
  note->setWordWrap(true);
  header->addWidget(note);
  QLabel* blue = label("lblInfoWords", "\"i for info\"", fraHelpIntPortion_);
  setColour(blue, Qt::blue);
  header->addWidget(blue);

  auto* grid = new QGridLayout;
  grid->addWidget(ui::heading("lblNetValues", "Net asset values", this), 0, 0);
  grid->addWidget(label("lblForEstate", "For Estate duty", this), 0, 1, Qt::AlignHCenter);
  grid->addWidget(label("lblForExecutor", "For Executor fees", this), 0, 2, Qt::AlignHCenter);
  int r = 1;
  // Each row adds its estate box and then its executor box, so boxes_ holds the grid in reading
  // order, with the settings following it.
  for (const Row& row : kRows) {
    grid->addWidget(label(QString("lbl") + row.estate, row.caption, this), r, 0);
    int c = 1;
    for (const char* field : {row.estate, row.executor}) {
      ui::NumberBox* b = numberBox(QString("num") + field, Kind::Whole, 0);
      b->setDigits(10);
      // Every grid box takes whole numbers from 0 to 2 147 483 647 in ten digits.
      b->setRange(0, 2147483647.0);
      if (!row.input) {
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
      }
      grid->addWidget(b, r, c++);
      boxes_.push_back(b);
    }
    ++r;
  }

  cmdSettings_ = namedButton("cmdSettings", "&Settings", this);
  cmdInfo_ = namedButton("cmdInfo", "i", this);
  QFont infoFont = cmdInfo_->font();
  infoFont.setBold(true);
  infoFont.setItalic(true);
  cmdInfo_->setFont(infoFont);
  QPalette infoColour = cmdInfo_->palette();
  infoColour.setColor(QPalette::ButtonText, Qt::blue);
  cmdInfo_->setPalette(infoColour);
  cmdInfo_->setFixedWidth(cmdInfo_->fontMetrics().horizontalAdvance("iii") + 16);
  QHBoxLayout* buttons = buttonRow();
  buttons->insertWidget(2, cmdSettings_);
  buttons->addWidget(cmdInfo_);

  auto* page = new QVBoxLayout(this);
  page->addWidget(fraHelpIntPortion_);
  page->addLayout(grid);
  page->addLayout(buttons);

  // The settings panel.
  fraSettings_ = panel("fraSettings", this);
  auto* settings = new QGridLayout(fraSettings_);
  settings->addWidget(ui::heading("lblSettings", "Settings", fraSettings_), 0, 0, 1, 3);
  int s = 1;
  for (const Setting& setting : kSettings) {
    settings->addWidget(label(QString("lbl") + setting.field, setting.caption, fraSettings_), s, 0);
    // The settings boxes are parented to the panel rather than the window, so they hide with it;
    // they still join boxes_ so box() can find them.
    auto* b = new ui::NumberBox(QString("num") + setting.field,
                                setting.decimals ? Kind::Decimal : Kind::Whole, fraSettings_);
    b->setDecimals(setting.decimals);
    b->setDigits(setting.digits);
    b->setRange(0, setting.top);
    settings->addWidget(b, s, 1);
    // An empty unit gets no label, as for the rebate and the tier value.
    if (*setting.unit)
      settings->addWidget(label(QString("lblUnit") + setting.field, setting.unit, fraSettings_), s,
                          2);
    boxes_.push_back(b);
    ++s;
  }
  cmdOKCosts_ = namedButton("cmdOKCosts", "O&K", fraSettings_);
  cmdCancelCosts_ = namedButton("cmdCancelCosts", "Ca&ncel", fraSettings_);
  auto* settingButtons = new QHBoxLayout;
  settingButtons->addWidget(cmdOKCosts_);
  settingButtons->addWidget(cmdCancelCosts_);
  settings->addLayout(settingButtons, s, 0, 1, 3);
  fraSettings_->hide();
  setKeyButtons(fraSettings_, cmdOKCosts_, cmdCancelCosts_);

  // The information panel.
  fraEDEHelp_ = panel("fraEDEHelp", this);
  text1_ = new QPlainTextEdit(fraEDEHelp_);
  text1_->setObjectName("Text1");
  text1_->setReadOnly(true);
  // The scroll bar always shows, and the width worked out below allows for it.
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QString info;
  for (const char* line : kInfoLines) info += QString(line) + "\n";
  text1_->setPlainText(info);
  cmdEDEHelp_ = namedButton("cmdEDEHelp", "O&K", fraEDEHelp_);
  auto* infoPage = new QVBoxLayout(fraEDEHelp_);
  infoPage->addWidget(text1_);
  infoPage->addWidget(cmdEDEHelp_, 0, Qt::AlignHCenter);
  fraEDEHelp_->hide();
  setKeyButtons(fraEDEHelp_, cmdEDEHelp_, cmdEDEHelp_);

  // Filling writes the settings first, then the client's values in this order.
  for (const Setting& setting : kSettings) bind(box(QString("num") + setting.field), setting.field);
  // Only the eight inputs are bound; calculate sets the result boxes.
  for (const char* field : {"PropEstate", "PropExecutor", "PolInvEstate", "PolInvExecutor",
                            "OtherEstate", "OtherExecutor", "LessAccEstate", "LessAccExecutor"})
    bind(box(QString("num") + field), field);
  setPreviewTitleOnView("Estate Duty Estimator");

  connect(cmdSettings_, &QPushButton::clicked, this, [this] { openSettings(); });
  connect(cmdOKCosts_, &QPushButton::clicked, this, [this] { acceptSettings(); });
  connect(cmdCancelCosts_, &QPushButton::clicked, this, [this] { cancelSettings(); });
  connect(cmdInfo_, &QPushButton::clicked, this, [this] { showInfo(); });
  // The information OK button only hides its panel.
  connect(cmdEDEHelp_, &QPushButton::clicked, fraEDEHelp_, &QFrame::hide);

  // The window holds each panel where its button puts it, the information wide enough for its
  // short lines to keep their own breaks (the two long ones wrap).
  const QSize hint = sizeHint();
  const int left = ui::twipsToPixels(kPanelLeftTwips);
  int longest = 0;
  // Only lines under 90 characters set the width, since the two long paragraphs wrap instead. The
  // widest short line, plus the scroll bar and 40 pixels of margin, decides the panel's width.
  for (const char* line : kInfoLines)
    if (std::string_view(line).size() < 90)
      longest = std::max(longest, text1_->fontMetrics().horizontalAdvance(line));
  const int infoWidth = longest + text1_->verticalScrollBar()->sizeHint().width() + 40;
  // The window is as wide as its layout asks, or as the panel plus a margin on each side,
  // whichever is more. The panels use the inner width.
  const int windowWidth = std::max(hint.width(), infoWidth + 2 * left);
  const int width = windowWidth - 2 * left;
  fraSettings_->adjustSize();
  // The settings panel is half the inner width or its own hint, whichever is more, and takes its
  // hint height.
  fraSettings_->setGeometry(left, ui::twipsToPixels(kSettingsTopTwips),
                            std::max(width / 2, fraSettings_->sizeHint().width()),
                            fraSettings_->sizeHint().height());
  const int infoHeight = ui::twipsToPixels(3600);
  fraEDEHelp_->setGeometry(left, ui::twipsToPixels(kInfoTopTwips), width, infoHeight);
  // Tall enough for the layout and for each panel's bottom plus the margin.
  const int height =
      std::max({hint.height(), fraSettings_->geometry().bottom() + left,
                fraEDEHelp_->geometry().bottom() + left, ui::twipsToPixels(2400) + 140});
  setFixedSize(windowWidth, height);
}

// A linear search by object name that gives nullptr for an unknown name. Each name this file
// passes is one the constructor created.
ui::NumberBox* frmEstateDutyEst::box(const QString& name) const {
  for (auto* b : boxes_)
    if (b->objectName() == name) return b;
  return nullptr;
}

// Values are gathered into a local array first, so a failed read leaves the record as it was; a
// null field reads as 0. Returns whether the defaults row was reached.
bool frmEstateDutyEst::readSettings() {
  constexpr auto n = std::size(kStoredOrder);
  double values[n]{};
  if (!record::onDefaultsRow(kTable, record::DefaultsAccess::Read, "Estate Duty Estimator",
                             [&](db::Recordset& table) {
                               for (size_t i = 0; i < n; ++i) {
                                 const tv::Variant v = table.field(kStoredOrder[i]);
                                 values[i] = v.isNull() ? 0.0 : v.toDouble();
                               }
                             }))
    return false;
  auto& rec = record::currentRecord();
  for (size_t i = 0; i < n; ++i) rec.set(kStoredOrder[i], values[i]);
  return true;
}

// Stores the record's five settings on the defaults row in kStoredOrder, between edit and update.
bool frmEstateDutyEst::writeSettings() {
  return record::onDefaultsRow(kTable, record::DefaultsAccess::Store, "Estate Duty Estimator",
                               [](db::Recordset& table) {
                                 const auto& rec = record::currentRecord();
                                 table.edit();
                                 for (const char* field : kStoredOrder)
                                   table.setField(field, rec.num(field));
                                 table.update();
                               });
}

void frmEstateDutyEst::load() {
  // Without its defaults the window works with the settings the record holds.
  readSettings();
  // The record holds the stored settings before the base load runs.
  CalcWindow::load();
}

// Example: 4 000 000 in properties, 1 500 000 in policies and 500 000 other make a total of 6 000
// 000. Less an accrual of 1 000 000, the dutiable amount is 5 000 000. Executor fees at 3.5% on an
// executor's dutiable amount of 6 000 000 come to 210 000.
void frmEstateDutyEst::calculate() {
  auto& rec = record::currentRecord();
  const EstateColumn estate{rec.num("PropEstate"), rec.num("PolInvEstate"), rec.num("OtherEstate"),
                            rec.num("LessAccEstate")};
  const EstateColumn executor{rec.num("PropExecutor"), rec.num("PolInvExecutor"),
                              rec.num("OtherExecutor"), rec.num("LessAccExecutor")};
  const EstateSettings settings{rec.num("EstateDutyRebate"), rec.num("RateofTax"),
                                rec.num("SndBracket"), rec.num("RateofTax2"),
                                rec.num("ExecFeesRate")};
  result_ = estateDutyEstimate(estate, executor, settings);
  // The four totals go to the record. The duty and fees stay only in result_, which is where
  // printRoutine takes them from.
  rec.set("TotalEstate", result_.totalEstate);
  rec.set("DutEstate", result_.dutEstate);
  rec.set("TotalExecutor", result_.totalExecutor);
  rec.set("DutExecutor", result_.dutExecutor);
  // The whole-number boxes show the unrounded duty and fees rounded halves to even.
  box("numTotalEstate")->setValue(result_.totalEstate);
  box("numDutEstate")->setValue(result_.dutEstate);
  box("numEstateDuty")->setValue(result_.duty);
  box("numTotalExecutor")->setValue(result_.totalExecutor);
  box("numDutExecutor")->setValue(result_.dutExecutor);
  box("numExecutorsFees")->setValue(result_.fees);
}

// Moves the panel back to its top and raises it over the grid. Each setting is saved into a field
// named with "Backup" added, for Cancel to restore.
void frmEstateDutyEst::openSettings() {
  auto& rec = record::currentRecord();
  fraSettings_->move(fraSettings_->x(), ui::twipsToPixels(kSettingsTopTwips));
  fraSettings_->raise();
  // The boxes hold the settings already; showing them again marks nothing.
  for (const Setting& setting : kSettings) {
    box(QString("num") + setting.field)->setValue(rec.num(setting.field));
    rec.set(std::string(setting.field) + "Backup", rec.num(setting.field));
  }
  fraSettings_->show();
  box("numEstateDutyRebate")->setFocus(Qt::OtherFocusReason);
}

void frmEstateDutyEst::acceptSettings() {
  fraSettings_->hide();
  // Recalculates with the accepted settings before storing them as defaults; a failed store is not
  // reported here.
  calculate();
  cmdOK()->setFocus(Qt::OtherFocusReason);
  writeSettings();
}

void frmEstateDutyEst::cancelSettings() {
  const auto& rec = record::currentRecord();
  // Puts back, in stored order, the values openSettings saved.
  for (const char* field : kStoredOrder)
    setBox(box(QString("num") + field), rec.num(std::string(field) + "Backup"));
}

void frmEstateDutyEst::showInfo() {
  // The panel moves back to its top and is raised over the grid before it shows.
  fraEDEHelp_->move(fraEDEHelp_->x(), ui::twipsToPixels(kInfoTopTwips));
  fraEDEHelp_->raise();
  fraEDEHelp_->show();
  cmdEDEHelp_->setFocus(Qt::OtherFocusReason);
}

bool frmEstateDutyEst::printRoutine() {
  // The report pairs the values shown with their own results.
  calculate();
  const auto& rec = record::currentRecord();
  // The client's name heads the row, as text.
  FieldValues row = {{"Name", tv::Variant(rec.get("Name").toText())}};
  // nullptr marks where the estate duty goes; it is taken from result_ because the record holds no
  // duty. The fees follow last.
  const char* const fields[] = {
      "PropEstate",    "PolInvEstate",    "OtherEstate",  "TotalEstate",    "LessAccEstate",
      "DutEstate",     nullptr,           "PropExecutor", "PolInvExecutor", "OtherExecutor",
      "TotalExecutor", "LessAccExecutor", "DutExecutor"};
  for (const char* field : fields) {
    if (field)
      row.push_back({field, tv::Variant(rec.num(field))});
    else
      row.push_back({"EstateDuty", tv::Variant(result_.duty)});
  }
  row.push_back({"ExecutorsFees", tv::Variant(result_.fees)});
  PrintDatabase print;
  print.editRow(kTable, row);
  print.close();
  chooseTemplate("estatedutyest.rpt");
  return true;
}

ui::ChildWindow* newEstateDutyEstWindow() {
  return new frmEstateDutyEst;
}

}  // namespace calc
