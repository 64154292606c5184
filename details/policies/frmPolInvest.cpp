/*
 * Builds and runs the Policies & Investments child window. It has three tabs of boxes generated
 * from a table of 60 field descriptions, a CPI frame, a row of buttons and a hidden print frame.
 * Each box writes straight into the current record's policy lists at PolInvIndex and marks
 * PolInvestChanged. showRecord fills the boxes back with filling_ raised, so those handlers stay
 * silent. Back, Forward, Add and Delete go through the policies list operations, and the Calculate
 * path runs the projection and shows its forward values. OK hands control back to the analysis
 * windows that opened this one, and the CPI frame saves the default rate to the client database.
 */
#include "details/policies/frmPolInvest.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/record/ClientRecord.h"
#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "details/persdet/PolicyReports.h"
#include "details/policies/CpiDefault.h"
#include "details/policies/PolicyList.h"
#include "details/policies/PolicyProjection.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/CoveringFrames.h"
#include "platform/ui/OptionGroup.h"
#include "platform/ui/TitleButtons.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"

using record::ClientRecord;
using record::currentRecord;

namespace {

const char* const kDesignCaption = "Policies & Investments";
const char* const kEscalationMessage = "Please enter a value between -30.0% & 30.0%";
const char* const kOutOfRange = "Out of Range!";

// Heights of the CPI frame, closed and open, in twips. onCpi and closeCpiFrame switch between
// them.
constexpr int kCpiClosedTwips = 975;
constexpr int kCpiOpenTwips = 1335;
// Top edge of the print frame when onPrint places it, in twips.
constexpr int kPrintFrameTopTwips = 1763;

// The controls that EnablePolInvSections switches.
const char* const kInvestmentControls[] = {"numInvBensCurVal",       "numInvBensCurValLoanAgainst",
                                           "chkInvBensTakeAtDisa",   "chkInvBensTakeFinValAtRet",
                                           "numInvBensMatValLS",     "numInvBensMatValLSAtAge",
                                           "numInvBensMatValLSEscAt"};
// Disabled while the record has an investment amount. Each name must be a control that
// buildControls files in controls_, because EnablePolInvSections calls setEnabled on whatever
// controls_ returns for it.
const char* const kPolicyControls[] = {"numDeathBen",
                                       "numDeathBenSurrVal",
                                       "numDeathBenLoanAgainst",
                                       "numDeathBenMonthly",
                                       "numDeathBenMonEsc",
                                       "numDeathBenYears",
                                       "txtDeathBenLifeAssured",
                                       "txtDeathBenOther",
                                       "numDeathBenAmtCeded",
                                       "txtDeathBenCededTo",
                                       "numDeathBenCashVal",
                                       "numDeathBenCashValAge",
                                       "chkDeathBenUseCashAtRet",
                                       "numDeathBenCashValEscFor",
                                       "numDisabilLumpSum",
                                       "numDisabilMonthly",
                                       "numDisabilMonEscAt",
                                       "numTraumlLumpSum",
                                       "numTraumMonthly",
                                       "numTraumMonEscAt",
                                       "numIncProYears",
                                       "numIncProMonthly",
                                       "numIncProMonEscAt",
                                       "numRBEMV",
                                       "numRBEMVAge",
                                       "numRBEMVEscFor",
                                       "numRBPenLump",
                                       "numRBPenLumpAge",
                                       "numRBPenLumpEscFor",
                                       "numRBProvFLump",
                                       "numRBProvFLumpAge",
                                       "numRBProvFLumpEscFor",
                                       "numRBMonAvaible",
                                       "numRBMonAvaibleEscFor",
                                       "numEndowEMV",
                                       "numEndowEMVAge",
                                       "chkUseEndowEMVAtRet",
                                       "numEndowEMVEscFwd"};
// The regular-premium controls that "Paid Up" switches off.
const char* const kPremiumControls[] = {"numPremInvAmtMonthly",      "numPremInvAmtMonthlyAnnEsc",
                                        "chkPremInvAmtMonthlyCPI",   "numPremInvAmtAnnual",
                                        "numPremInvAmtAnnualAnnEsc", "chkPremInvAmtAnnualCPI"};

// The analyses that open this window from their policies line, with the controls they disable
// until OK hands control back.
struct Analysis {
  const char* kind;
  const char* window;
  std::vector<const char*> controls;
};
// In onOk, kind is compared with the record's PolBenefitKind text, and window with the object name
// of a loaded window in the main area. The controls are looked up by name inside that analysis
// window.
const Analysis kAnalyses[] = {
    {"Death",
     "frmNADeath",
     {"cmdOK", "cmdCalculate", "cmdAmort", "cmdESTGraph", "cmdPrint", "SSIndexTab1"}},
    {"Disable",
     "frmNADisability",
     {"cmdOK", "cmdCalculate", "cmdAmort", "cmdESTGraph", "cmdPrint", "SSIndexTab1"}},
    {"Retire",
     "frmNARA",
     {"cmdOK", "cmdCalculate", "cmdPremium", "cmdAmort", "cmdNARAGraph", "cmdPrint",
      "SSIndexTab1"}},
};

// Counts the digits of the whole part written as decimal text: 99999999 gives 8 and 99 gives 2.
// The result becomes the number box's digit limit.
int digitsOf(double maximum) {
  return static_cast<int>(std::to_string(static_cast<long long>(maximum)).size());
}

}  // namespace

// One editing control and the field it writes.
struct frmPolInvest::Field {
  enum class Kind { Text, Memo, Check, Whole, Escalation, Date, Option };
  const char* field;
  Kind kind;
  const char* caption;
  int limit = 0;                       // Text, Memo: characters accepted as typed (0: none)
  double minimum = 0, maximum = 0;     // Whole
  bool reruns = false;                 // Whole: EnablePolInvSections after a change
  const char* overDeathBen = nullptr;  // Whole: message when the amount exceeds DeathBen

  // The object name under which addControl files the control and showRecord and
  // EnablePolInvSections find it again. Whole and Escalation both take the num prefix. The one
  // Option field, DeathBenPerson, maps to the name of the optDeathBen group.
  QString controlName() const {
    switch (kind) {
      case Kind::Text:
      case Kind::Memo:
        return QStringLiteral("txt") + field;
      case Kind::Check:
        return QStringLiteral("chk") + field;
      case Kind::Date:
        return QStringLiteral("dt") + field;
      case Kind::Option:
        return QStringLiteral("optDeathBen");
      default:
        return QStringLiteral("num") + field;
    }
  }
};

// The 60 fields in the order of the record display.
static const std::vector<frmPolInvest::Field>& fields() {
  using Fd = frmPolInvest::Field;
  using K = Fd::Kind;
  // The helpers use positional aggregate initialisation: they fill field, kind and caption, then
  // limit, range, reruns and message in member order. The order of Field's members must therefore
  // stay as declared.
  auto text = [](const char* f, const char* c, int limit) { return Fd{f, K::Text, c, limit}; };
  auto memo = [](const char* f, const char* c, int limit) { return Fd{f, K::Memo, c, limit}; };
  auto check = [](const char* f, const char* c) { return Fd{f, K::Check, c}; };
  auto whole = [](const char* f, const char* c, double lo, double hi, bool reruns = false,
                  const char* over = nullptr) {
    return Fd{f, K::Whole, c, 0, lo, hi, reruns, over};
  };
  auto esc = [](const char* f, const char* c) { return Fd{f, K::Escalation, c}; };
  // A function-local static built on first use. The Whole handlers in makeFieldControl capture
  // references to its elements, and those stay valid because the const vector is never changed.
  static const std::vector<Fd> list = {
      // Type details.
      text("PolInvType", "Policy/Investment Type", 50),
      text("UnderInst", "Underwriter/Institution", 50),
      text("PolRefNum", "Policy/Ref number", 17),
      text("PolOwner", "Owner", 50),
      Fd{"InceptionDate", K::Date, "Inception date"},
      check("WoP", "WoP"),
      check("PaidUp", "Paid Up"),
      whole("PremInvAmtMonthly", "Monthly", 0, 99999),
      esc("PremInvAmtMonthlyAnnEsc", "Annual escalation"),
      check("PremInvAmtMonthlyCPI", "CPI used? "),
      whole("PremInvAmtAnnual", "Annual", 0, 999999),
      whole("PremInvAmtSingle", "Single", 0, 99999999),
      memo("PolIncNote", "Notes", 0),
      memo("PolIncAddNote", "Additional Notes", 100),
      // Death benefit.
      whole("DeathBen", "Death benefit", 0, 99999999, true),
      whole("DeathBenSurrVal", "Surrender value", 0, 99999999, false,
            "The'Surrender value' amount cannot be greater than the 'Death benefit'"),
      whole("DeathBenLoanAgainst", "Loan against", 0, 99999999, false,
            "The'Loan against' amount cannot be greater than the 'Death benefit'"),
      whole("DeathBenMonthly", "Monthly", 0, 99999, true),
      esc("DeathBenMonEsc", "Escalation"),
      whole("DeathBenYears", "For", 0, 99),
      text("DeathBenLifeAssured", "Lives assured", 50),
      Fd{"DeathBenPerson", K::Option, "Beneficiary"},
      text("DeathBenOther", "", 50),
      whole("DeathBenAmtCeded", "Amount ceded", 0, 99999999, true,
            "The 'Amount ceded' amount cannot be greater than the 'Death benefit'"),
      text("DeathBenCededTo", "Ceded to", 50),
      whole("DeathBenCashVal", "Cash value", 0, 99999999, true,
            "The'Cash value' amount cannot be greater than the 'Death benefit'"),
      whole("DeathBenCashValAge", "at age ", 0, 99),
      check("DeathBenUseCashAtRet", "Use cash value at retirement?"),
      esc("DeathBenCashValEscFor", "Escalate fwd at "),
      // Disability/Dread Disease.
      whole("DisabilLumpSum", "Disability lump sum", 0, 99999999, true),
      whole("DisabilMonthly", "Monthly", 0, 999999, true),
      esc("DisabilMonEscAt", "esc at "),
      whole("TraumlLumpSum", "Trauma/Dread disease Lump sum", 0, 99999999, true),
      whole("TraumMonthly", "Monthly", 0, 999999, true),
      esc("TraumMonEscAt", "esc at "),
      whole("IncProYears", "Term", 0, 99),
      whole("IncProMonthly", "Monthly", 0, 999999, true),
      esc("IncProMonEscAt", "esc at "),
      // Retirement benefit.
      whole("RBEMV", "R/A maturity value", 0, 99999999, true),
      whole("RBEMVAge", "at age ", 55, 99),
      esc("RBEMVEscFor", "Escalate fwd at "),
      whole("RBPenLump", "Pension Lump Sum", 0, 99999999, true),
      whole("RBPenLumpAge", "at age ", 55, 99),
      esc("RBPenLumpEscFor", "Escalate fwd at "),
      whole("RBProvFLump", "Provident Lump Sum ", 0, 99999999, true),
      whole("RBProvFLumpAge", "at age ", 55, 99),
      esc("RBProvFLumpEscFor", "Escalate fwd at "),
      whole("RBMonAvaible", "Monthly", 0, 99999999, true),
      esc("RBMonAvaibleEscFor", "Escalate at "),
      // Endowment type/investment policy.
      whole("EndowEMV", "Estimated maturity value", 0, 99999999, true),
      whole("EndowEMVAge", "at age ", 0, 99),
      check("UseEndowEMVAtRet", "Use maturity value at retirement?  "),
      esc("EndowEMVEscFwd", "Escalate fwd at "),
      // Investment benefits.
      whole("InvBensCurVal", "Current value of investment", 0, 99999999, true),
      whole("InvBensCurValLoanAgainst", "Loan against", 0, 99999999),
      check("InvBensTakeAtDisa", "Take current value at disability?"),
      check("InvBensTakeFinValAtRet", "Take final value at retirement ?"),
      whole("InvBensMatValLS", "Maturity value L/Sum", 0, 99999999, true),
      whole("InvBensMatValLSAtAge", "at age ", 0, 99),
      esc("InvBensMatValLSEscAt", "Escalating at   "),
  };
  return list;
}

namespace {

// Linear search by field name. A layout entry that names no field throws std::invalid_argument
// while the window is being built.
const frmPolInvest::Field& fieldNamed(const char* name) {
  for (const auto& f : fields())
    if (std::string(f.field) == name) return f;
  throw std::invalid_argument(std::string("no policy field ") + name);
}

QLabel* label(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  return l;
}

// A row of controls, left-aligned.
QHBoxLayout* line(QVBoxLayout* column) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  column->addLayout(row);
  return row;
}

QVBoxLayout* compactColumn(QWidget* parent) {
  auto* column = new QVBoxLayout(parent);
  column->setContentsMargins(4, 2, 4, 2);
  column->setSpacing(1);
  return column;
}

}  // namespace

frmPolInvest::frmPolInvest(QWidget* parent) : ui::ChildWindow("frmPolInvest", parent) {
  setWindowTitle(kDesignCaption);
  // Four sections of benefits share one tab of a fixed-size window: a small font and boxes of
  // one height keep every line readable.
  QFont small = font();
  small.setPointSizeF(8);
  setFont(small);
  buildControls();
  // Runs after buildControls, so every QLineEdit descendant created there gets the same height.
  for (auto* box : findChildren<QLineEdit*>()) box->setFixedHeight(19);
  // The window has a fixed size, in twips converted to pixels. load leaves only the minimise title
  // button.
  setFixedSize(ui::twipsToPixels(8655), ui::twipsToPixels(6750));
}

QWidget* frmPolInvest::addControl(QWidget* w) {
  // Controls are found later only by object name. A second control with the same name takes the
  // first one's place in the map.
  controls_.insert(w->objectName(), w);
  return w;
}

// Read-only and unfocusable. These boxes show the forward values that showForwardValues writes and
// the retirement age that activate writes; nobody types into them.
QWidget* frmPolInvest::makeDisplayBox(const QString& name, QWidget* parent) {
  auto* box = new ui::NumberBox(name, ui::NumberBox::Kind::Whole, parent);
  box->setDigits(14);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  // Boxes whose names end in Age show the retirement age and get the narrow width.
  box->setFixedWidth(name.endsWith("Age") ? 30 : 65);
  return addControl(box);
}

QWidget* frmPolInvest::makeFieldControl(const Field& f, QWidget* parent) {
  const QString name = f.controlName();
  const char* field = f.field;
  switch (f.kind) {
    case Field::Kind::Text: {
      auto* box = new ui::TextBox(name, f.limit, parent);
      // Each handler checks filling_. When showRecord loads the boxes, nothing is written back and
      // PolInvestChanged is left alone.
      connect(box, &ui::TextBox::changed, this, [this, box, field] {
        if (!filling_) writeField(field, box->text().toStdString());
      });
      return addControl(box);
    }
    case Field::Kind::Memo: {
      auto* box = new QPlainTextEdit(parent);
      box->setObjectName(name);
      box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      // A note with a limit gets the shorter box: PolIncAddNote is 40 high and PolIncNote, which
      // has no limit, is 60.
      box->setFixedHeight(f.limit > 0 ? 40 : 60);
      const int limit = f.limit;
      connect(box, &QPlainTextEdit::textChanged, this, [this, box, field, limit] {
        if (filling_) return;
        QString t = box->toPlainText();
        // Typing past the limit is refused; a longer stored note is never cut by showing it.
        const QString before = QString::fromStdString(
            currentRecord().policy(field, policies::policyIndex(currentRecord())).toText());
        // Text is refused only when it grew past the limit. With a limit of 100 and a stored note
        // of 120 characters, deleting down to 110 is accepted, while typing up to 121 restores the
        // stored text.
        if (limit > 0 && t.size() > limit && t.size() > before.size()) {
          // filling_ stops setPlainText from running this handler again and writing the restored
          // text.
          filling_ = true;
          box->setPlainText(before);
          box->moveCursor(QTextCursor::End);
          filling_ = false;
          return;
        }
        writeField(field, t.toStdString());
      });
      return addControl(box);
    }
    case Field::Kind::Check: {
      auto* box = new QCheckBox(f.caption, parent);
      box->setObjectName(name);
      const bool paidUp = std::string(field) == "PaidUp";
      connect(box, &QCheckBox::toggled, this, [this, field, paidUp](bool on) {
        if (filling_) return;
        writeField(field, static_cast<int16_t>(on ? 1 : 0));
        // switchPremiums reads PaidUp from the record, so it must run after writeField has stored
        // the tick.
        if (paidUp) switchPremiums();
      });
      return addControl(box);
    }
    case Field::Kind::Whole: {
      auto* box = new ui::NumberBox(name, ui::NumberBox::Kind::Whole, parent);
      box->setRange(f.minimum, f.maximum);
      box->setDigits(digitsOf(f.maximum));
      // Widths follow the maximum: 68 for eight-digit amounts, 58 for four to seven digits, 30 for
      // ages and years.
      box->setFixedWidth(f.maximum >= 1000000 ? 68 : f.maximum >= 1000 ? 58 : 30);
      // Captures the Field by reference; fields() is a static list, so the reference outlives the
      // box.
      connect(box, &ui::NumberBox::changed, this, [this, &f, box] {
        if (!filling_) amountChanged(f, box);
      });
      // RBEMVAge's minimum is 55. Its range message appears only while the record's R/A maturity
      // value is positive.
      if (std::string(field) == "RBEMVAge") {
        connect(box, &ui::NumberBox::rangeError, this, [] {
          const ClientRecord& rec = currentRecord();
          if (rec.policy("RBEMV", policies::policyIndex(rec)).toDouble() > 0)
            svc::services().msgBox("Please enter a value of at least 55", svc::style::Critical,
                                   kOutOfRange);
        });
      }
      return addControl(box);
    }
    case Field::Kind::Escalation: {
      auto* box = new ui::NumberBox(name, ui::NumberBox::Kind::Decimal, parent);
      box->setDecimals(1);
      box->setDigits(2);
      // The same -30 to 30 range as the CPI box, with one decimal.
      box->setRange(-30.0, 30.0);
      box->setFixedWidth(40);
      connect(box, &ui::NumberBox::changed, this, [this, box, field] {
        if (!filling_) writeField(field, box->value());
      });
      connect(box, &ui::NumberBox::rangeError, this, [] {
        svc::services().msgBox(kEscalationMessage, svc::style::Critical, kOutOfRange);
      });
      return addControl(box);
    }
    case Field::Kind::Date: {
      auto* box = new ui::DateBox(name, parent);
      box->setFixedWidth(80);
      connect(box, &ui::DateBox::changed, this, [this, box, field] {
        if (!filling_) writeField(field, static_cast<double>(box->value()));
      });
      return addControl(box);
    }
    case Field::Kind::Option: {
      // The group's index is the stored DeathBenPerson code: 0 Estate, 1 Spouse, 2 Charity, 3
      // Other. projectPolicies counts the death benefit only for codes 0 and 1.
      optDeathBen_ = new ui::OptionGroup(name, this);
      auto* holder = new QWidget(parent);
      auto* row = new QHBoxLayout(holder);
      row->setContentsMargins(0, 0, 0, 0);
      const char* captions[] = {"Estate", "Spouse", "Charity ", "Other"};
      for (int i = 0; i < 4; ++i)
        row->addWidget(addControl(optDeathBen_->add(i, captions[i], holder)));
      connect(optDeathBen_, &ui::OptionGroup::clicked, this, [this, field](int index) {
        if (!filling_) writeField(field, static_cast<int16_t>(index));
      });
      // Returns the holder rather than the group, so the four buttons sit together in the caller's
      // row.
      return holder;
    }
  }
  return nullptr;
}

void frmPolInvest::buildControls() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(4);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSIndexTab1");
  addControl(tabs_);
  outer->addWidget(tabs_);

  // Items of a line: "=Field" caption and box, "#Field" box alone, "'text" a label, "@name" a
  // display box of a forward value or of the retirement age.
  auto build = [this](QWidget* page, QVBoxLayout* column,
                      std::initializer_list<std::initializer_list<const char*>> lines) {
    for (const auto& items : lines) {
      QHBoxLayout* row = line(column);
      for (const char* item : items) {
        const char* rest = item + 1;
        switch (item[0]) {
          case '=':
          case '#': {
            const Field& f = fieldNamed(rest);
            const bool ownCaption = f.kind == Field::Kind::Check;
            // A check box carries its own caption. A field with an empty caption, such as
            // DeathBenOther, gets no label even with the = prefix.
            if (item[0] == '=' && !ownCaption && *f.caption) row->addWidget(label(f.caption, page));
            row->addWidget(makeFieldControl(f, page));
            break;
          }
          case '\'':
            row->addWidget(label(rest, page));
            break;
          case '@':
            row->addWidget(makeDisplayBox(rest, page));
            break;
        }
      }
      // The stretch after the items keeps each row left-aligned at the fixed window width.
      row->addStretch(1);
    }
  };

  // Type details, with the CPI frame at the right.
  {
    auto* page = new QWidget;
    auto* split = new QHBoxLayout(page);
    split->setContentsMargins(0, 0, 0, 0);
    auto* left = new QWidget(page);
    auto* column = compactColumn(left);
    build(left, column,
          {{"=PolInvType"},
           {"=UnderInst"},
           {"=PolRefNum"},
           {"=PolOwner"},
           {"=InceptionDate", "#WoP", "#PaidUp"},
           {"'Premium/Investment amount"},
           {"=PremInvAmtMonthly", "=PremInvAmtMonthlyAnnEsc", "#PremInvAmtMonthlyCPI"},
           {"=PremInvAmtAnnual"},
           {"=PremInvAmtSingle"},
           {"=PolIncNote"},
           {"=PolIncAddNote"}});
    column->addStretch(1);
    split->addWidget(left, 1);

    // The annual premium's escalation is not a field of the record: shown nowhere, it does
    // nothing but follow "Paid Up".
    auto* annualEsc =
        new ui::NumberBox("numPremInvAmtAnnualAnnEsc", ui::NumberBox::Kind::Decimal, left);
    annualEsc->setDecimals(1);
    annualEsc->setDigits(2);
    annualEsc->setRange(-30.0, 30.0);
    annualEsc->hide();
    addControl(annualEsc);
    auto* annualCpi = new QCheckBox("CPI used? ", left);
    annualCpi->setObjectName("chkPremInvAmtAnnualCPI");
    annualCpi->setEnabled(false);
    annualCpi->hide();
    addControl(annualCpi);

    fraCPI_ = new QGroupBox("  CurrentCPI", page);
    fraCPI_->setObjectName("fraCPI");
    addControl(fraCPI_);
    auto* cpi = new QVBoxLayout(fraCPI_);
    cpi->setContentsMargins(4, 2, 4, 2);
    cpi->setSpacing(2);
    numCPI_ = new ui::NumberBox("numCPI", ui::NumberBox::Kind::Decimal, fraCPI_);
    numCPI_->setDecimals(1);
    numCPI_->setDigits(2);
    numCPI_->setRange(-30.0, 30.0);
    numCPI_->setEnabled(false);
    addControl(numCPI_);
    cmdCPI_ = new QPushButton("Change", fraCPI_);
    cmdCPI_->setObjectName("cmdCPI");
    addControl(cmdCPI_);
    cmdSave_ = new QPushButton("Save", fraCPI_);
    cmdSave_->setObjectName("cmdSave");
    cmdSave_->setVisible(false);
    addControl(cmdSave_);
    cpi->addWidget(numCPI_);
    cpi->addWidget(cmdCPI_);
    cpi->addWidget(cmdSave_);
    cpi->addStretch(1);
    // Starts at the closed height; onCpi enlarges it to make room for Save.
    fraCPI_->setFixedSize(ui::twipsToPixels(1455), ui::twipsToPixels(kCpiClosedTwips));
    auto* right = new QVBoxLayout;
    right->addWidget(fraCPI_);
    right->addStretch(1);
    split->addLayout(right);

    // Showing a rate rounds it to the box's one decimal; only an entry changes the rate.
    connect(numCPI_, &ui::NumberBox::changed, this, [this] {
      if (!filling_) currentRecord().set("CPI", numCPI_->value());
    });
    connect(cmdCPI_, &QPushButton::clicked, this, &frmPolInvest::onCpi);
    connect(cmdSave_, &QPushButton::clicked, this, &frmPolInvest::onCpiSave);
    tabs_->addTab(page, "Type details");
  }

  // Policy benefits, in four sections.
  {
    auto* page = new QWidget;
    auto* column = compactColumn(page);
    auto section = [&](const char* title,
                       std::initializer_list<std::initializer_list<const char*>> lines) {
      auto* box = new QGroupBox(title, page);
      auto* inner = compactColumn(box);
      build(box, inner, lines);
      column->addWidget(box);
      return box;
    };
    section("Death benefit", {{"=DeathBen", "=DeathBenSurrVal", "=DeathBenLoanAgainst"},
                              {"=DeathBenMonthly", "=DeathBenMonEsc", "=DeathBenYears", "'years",
                               "=DeathBenLifeAssured"},
                              {"'Beneficiary", "#DeathBenPerson", "#DeathBenOther"},
                              {"=DeathBenAmtCeded", "=DeathBenCededTo"},
                              {"=DeathBenCashVal", "=DeathBenCashValAge", "#DeathBenUseCashAtRet"},
                              {"=DeathBenCashValEscFor", "@numDeathBenForwardCashVal", "'at age ",
                               "@numDeathBenForwardCashValAge"}});
    section("Disability/Dread Disease", {{"=DisabilLumpSum", "=DisabilMonthly", "=DisabilMonEscAt"},
                                         {"=TraumlLumpSum", "=TraumMonthly", "=TraumMonEscAt"},
                                         {"'Income Protection", "=IncProYears", "'years",
                                          "=IncProMonthly", "=IncProMonEscAt"}});
    QGroupBox* retirement = section(
        "Retirement benefit",
        {{"=RBEMV", "=RBEMVAge", "=RBEMVEscFor", "@numRBEMVFwdAmt", "'at age ", "@numRBEMVFwdAge"},
         {"=RBPenLump", "=RBPenLumpAge", "=RBPenLumpEscFor", "@numRBPenLumpFwdAmt", "'at age ",
          "@numRBPenLumpFwdAge"},
         {"=RBProvFLump", "=RBProvFLumpAge", "=RBProvFLumpEscFor", "@numRBProvFLumpFwdAmt",
          "'at age ", "@numRBProvFLumpFwdAge"},
         {"=RBMonAvaible", "=RBMonAvaibleEscFor"}});
    section("Endowment type/investment policy",
            {{"=EndowEMV", "=EndowEMVAge", "#UseEndowEMVAtRet"},
             {"=EndowEMVEscFwd", "@numEndowEMVFwdAmount", "'at age ", "@numEndowEMVFwdAge"}});
    column->addStretch(1);

    // The monthly pension carries no age and is not carried forward: these stay hidden.
    for (const char* name : {"numRBMonAvaiFwdAmt", "numRBMonAvaibleFwdAge"})
      makeDisplayBox(name, retirement)->hide();
    auto* pensionAge =
        new ui::NumberBox("numRBMonAvaibleAge", ui::NumberBox::Kind::Whole, retirement);
    pensionAge->setRange(55, 99);
    pensionAge->setDigits(2);
    pensionAge->hide();
    addControl(pensionAge);
    auto* pensionAgeLabel = label("at age ", retirement);
    pensionAgeLabel->setObjectName("lblRBMonAvaibleAge");
    pensionAgeLabel->hide();
    tabs_->addTab(page, "Policy benefits");
  }

  // Investment benefits.
  {
    auto* page = new QWidget;
    auto* column = compactColumn(page);
    build(page, column,
          {{"=InvBensCurVal"},
           {"=InvBensCurValLoanAgainst"},
           {"#InvBensTakeAtDisa"},
           {"#InvBensTakeFinValAtRet"},
           {"=InvBensMatValLS", "=InvBensMatValLSAtAge"},
           {"=InvBensMatValLSEscAt", "@numInvBensMatValueFwdAmount", "'at age ",
            "@numInvBensMatValueAtAge"}});
    column->addStretch(1);
    auto* atDeath = new QCheckBox("Take current value at death?", page);
    atDeath->setObjectName("chkInvBensTakeAtDeath");
    atDeath->hide();
    addControl(atDeath);
    tabs_->addTab(page, "Investment benefits");
  }
  // The window opens on the Policy benefits tab, index 1.
  tabs_->setCurrentIndex(1);

  // The row of buttons.
  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  struct Button {
    const char* name;
    const char* caption;
    void (frmPolInvest::*action)();
  };
  const Button list[] = {
      {"cmdOk", "&Ok", &frmPolInvest::onOk},
      {"cmdBack", "&Back", &frmPolInvest::onBack},
      {"cmdAdd", "&Add", &frmPolInvest::onAdd},
      {"cmdDelete", "&Delete", &frmPolInvest::onDelete},
      {"cmdForward", "&Forward", &frmPolInvest::onForward},
      {"cmdCalculatePolInv", "&Calculate", &frmPolInvest::calculateAction},
      {"cmdPrint", "&Print", &frmPolInvest::onPrint},
  };
  for (const Button& b : list) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(b.name);
    addControl(button);
    buttons->addWidget(button);
    // Each button calls its member function directly through a pointer to member.
    connect(button, &QPushButton::clicked, this, b.action);
  }

  // Built last, so the frame, as a later child of the window, is stacked above the tabs and
  // buttons it covers.
  buildPrintFrame();
}

// The print frame lies hidden over the window, outside its layout, until cmdPrint shows it.
void frmPolInvest::buildPrintFrame() {
  fraPrint_ = new QFrame(this);
  fraPrint_->setObjectName("fraPrint");
  fraPrint_->setFrameShape(QFrame::Box);
  // The filled background hides the controls beneath the frame while it is shown.
  fraPrint_->setAutoFillBackground(true);
  addControl(fraPrint_);
  auto* column = new QVBoxLayout(fraPrint_);

  auto* cmdPD = new QPushButton("P&rint directly to printer", fraPrint_);
  cmdPD->setObjectName("cmdPD");
  auto* cmdVR = new QPushButton("&View/Export report", fraPrint_);
  cmdVR->setObjectName("cmdVR");
  auto* chkList = new QCheckBox("Policies && Investments List", fraPrint_);
  chkList->setObjectName("chkPolInvestList");
  chkIncNotes_ = new QCheckBox("Include \"Notes\"", fraPrint_);
  chkIncNotes_->setObjectName("chkIncNotes");
  auto* chkSchedule = new QCheckBox("Policies && Investments Schedule", fraPrint_);
  chkSchedule->setObjectName("chkPolInvestSchudule");
  auto* cancel = new QPushButton("Ca&ncel", fraPrint_);
  cancel->setObjectName("cmdPrintCancel");

  column->addWidget(cmdPD);
  column->addWidget(cmdVR);
  column->addWidget(chkList);
  auto* notesLine = new QHBoxLayout;
  notesLine->addSpacing(16);  // set in under the list box it belongs to
  notesLine->addWidget(chkIncNotes_);
  column->addLayout(notesLine);
  column->addWidget(chkSchedule);
  column->addWidget(cancel);
  for (QWidget* w :
       std::initializer_list<QWidget*>{cmdPD, cmdVR, chkList, chkIncNotes_, chkSchedule, cancel})
    addControl(w);

  // Disabling the notes box keeps its tick and its choice for when the list is chosen again.
  connect(chkList, &QCheckBox::toggled, this, [this](bool on) {
    PolInvListChosen_ = on ? 1 : 0;
    chkIncNotes_->setEnabled(on);
  });
  connect(chkSchedule, &QCheckBox::toggled, this,
          [this](bool on) { PolInvScheduleChosen_ = on ? 1 : 0; });
  connect(chkIncNotes_, &QCheckBox::toggled, this,
          [this](bool on) { PolInvIncNotesChosen_ = on ? 1 : 0; });
  // The destination code passed to printPolicyReports: 1 prints directly, 0 views or exports.
  connect(cmdPD, &QPushButton::clicked, this, [this] { printChosen(1); });
  connect(cmdVR, &QPushButton::clicked, this, [this] { printChosen(0); });
  connect(cancel, &QPushButton::clicked, fraPrint_, &QWidget::hide);
  setKeyButtons(fraPrint_, nullptr, cancel);

  fraPrint_->adjustSize();
  // At least 3600 twips wide, or wider if its contents need more.
  fraPrint_->setFixedWidth(std::max(fraPrint_->width(), ui::twipsToPixels(3600)));
  fraPrint_->hide();
}

void frmPolInvest::load() {
  // A fixed window left through OK: no maximise button and no close box.
  ui::setTitleButtons(this, ui::TitleButton::Minimise);
}

// ---- Moving values between the record and the boxes -----------------------------------------

void frmPolInvest::writeField(const char* field, const tv::Variant& value) {
  // Writes at PolInvIndex, so that index must name the record shown whenever a handler fires. Each
  // typed change marks the list changed.
  ClientRecord& rec = currentRecord();
  rec.setPolicy(field, policies::policyIndex(rec), value);
  rec.set("PolInvestChanged", int16_t{1});
}

void frmPolInvest::showRecord() {
  const ClientRecord& rec = currentRecord();
  const int n = policies::policyIndex(rec);
  // Raised for the whole loop, so none of the boxes' change handlers write back while they are
  // filled.
  filling_ = true;
  for (const Field& f : fields()) {
    const tv::Variant v = rec.policy(f.field, n);
    // Looked up with the same controlName used when the control was made.
    QWidget* w = controls_.value(f.controlName());
    switch (f.kind) {
      case Field::Kind::Text:
        static_cast<ui::TextBox*>(w)->setText(QString::fromStdString(v.toText()));
        break;
      case Field::Kind::Memo:
        static_cast<QPlainTextEdit*>(w)->setPlainText(QString::fromStdString(v.toText()));
        break;
      case Field::Kind::Check:
        // Only the stored value 1 ticks the box, the same test projectPolicies applies.
        static_cast<QCheckBox*>(w)->setChecked(v.toDouble() == 1);
        break;
      case Field::Kind::Whole:
      case Field::Kind::Escalation:
        static_cast<ui::NumberBox*>(w)->setValue(v.toDouble());
        break;
      case Field::Kind::Date: {
        const double day = v.toDouble();
        // A day that isPresentDate rejects is shown as the empty date box value.
        static_cast<ui::DateBox*>(w)->setValue(tv::isPresentDate(day) ? static_cast<int>(day)
                                                                      : tv::kEmptyDateBox);
        break;
      }
      case Field::Kind::Option: {
        const double code = v.toDouble();
        // A code outside 0 to 3 makes no select call, so the group is left as it was.
        if (code >= 0 && code <= 3) optDeathBen_->select(static_cast<int>(code));
        break;
      }
    }
  }
  filling_ = false;
  // What the controls' own handlers would settle for the record shown.
  switchPremiums();
  EnablePolInvSections();
}

void frmPolInvest::updateCaption() {
  setWindowTitle(QString::fromStdString(policies::policyCaption(currentRecord())));
}

// Reads the lists of the last projection at PolInvIndex. A record the last run did not reach shows
// 0 through ForwardValues::at.
void frmPolInvest::showForwardValues() {
  const auto& fwd = policies::lastForwardValues();
  const int n = policies::policyIndex(currentRecord());
  using policies::ForwardValues;
  const std::pair<const char*, const std::vector<double>*> boxes[] = {
      {"numDeathBenForwardCashVal", &fwd.DeathBenForwardCashVal},
      {"numRBEMVFwdAmt", &fwd.RBEMVFwdAmt},
      {"numRBPenLumpFwdAmt", &fwd.RBPenLumpFwdAmt},
      {"numRBProvFLumpFwdAmt", &fwd.RBProvFLumpFwdAmt},
      {"numRBMonAvaiFwdAmt", &fwd.RBMonAvaiFwdAmt},
      {"numEndowEMVFwdAmount", &fwd.EndowEMVFwdAmount},
      {"numInvBensMatValueFwdAmount", &fwd.InvBensMatValueFwdAmount},
  };
  for (const auto& [name, list] : boxes)
    static_cast<ui::NumberBox*>(controls_.value(name))->setValue(ForwardValues::at(*list, n));
}

void frmPolInvest::switchPremiums() {
  const ClientRecord& rec = currentRecord();
  const double paidUp = rec.policy("PaidUp", policies::policyIndex(rec)).toDouble();
  // A PaidUp value other than 0 or 1 leaves the premium controls as they are.
  if (paidUp != 0 && paidUp != 1) return;
  // Paid up (1) disables all six premium controls, and 0 enables them.
  for (const char* name : kPremiumControls) controls_.value(name)->setEnabled(paidUp == 0);
}

void frmPolInvest::EnablePolInvSections() {
  const ClientRecord& rec = currentRecord();
  const int n = policies::policyIndex(rec);
  // With both sums positive, both groups are disabled; with neither, both are enabled.
  const bool policy = policies::policyBenefitSum(rec, n) > 0;
  const bool investment = policies::investmentSum(rec, n) > 0;
  for (const char* name : kInvestmentControls) controls_.value(name)->setEnabled(!policy);
  for (const char* name : kPolicyControls) controls_.value(name)->setEnabled(!investment);
}

// ---- Field handlers --------------------------------------------------------------------------

void frmPolInvest::amountChanged(const Field& f, ui::NumberBox* box) {
  ClientRecord& rec = currentRecord();
  const int n = policies::policyIndex(rec);
  // The box value is cut to a whole int32 before it is stored: 1234.7 is stored as 1234.
  rec.setPolicy(f.field, n, static_cast<double>(static_cast<int32_t>(box->value())));
  // Checked after storing. For example, with a death benefit of 100000, a surrender value of
  // 120000 brings the message, then both the stored amount and the box go back to 0.
  if (f.overDeathBen && rec.policy(f.field, n).toDouble() > rec.policy("DeathBen", n).toDouble()) {
    svc::services().msgBox(f.overDeathBen, svc::style::Critical, "");
    rec.setPolicy(f.field, n, 0.0);
    filling_ = true;
    box->setValue(0);
    filling_ = false;
  }
  // Marked even when the amount was reset to 0.
  rec.set("PolInvestChanged", int16_t{1});
  // reruns is set on exactly the amounts the two sums in EnablePolInvSections add up, so only
  // those fields can change which group is enabled.
  if (f.reruns) EnablePolInvSections();
}

// ---- Buttons ---------------------------------------------------------------------------------

void frmPolInvest::activate() {
  ClientRecord& rec = currentRecord();
  // Kept so the restore below undoes every mark made while the window is shown, including a loan
  // or ceded amount cleared by the calculation.
  const tv::Variant kept = rec.get("PolInvestChanged");
  // Makes sure each record up to PolInvCount has an entry before showRecord reads record
  // PolInvIndex.
  policies::ensurePolicyLists(rec);
  showRecord();
  updateCaption();
  filling_ = true;
  // filling_ keeps this load from running numCPI_'s handler, which would write the rounded rate
  // back into CPI.
  numCPI_->setValue(rec.num("CPI"));
  filling_ = false;
  // Every forward value is carried to AgeRetiment, so each 'at age' box shows the retirement age,
  // including the hidden pension box.
  for (const char* name : {"numDeathBenForwardCashValAge", "numRBEMVFwdAge", "numRBPenLumpFwdAge",
                           "numRBProvFLumpFwdAge", "numEndowEMVFwdAge", "numRBMonAvaibleFwdAge",
                           "numInvBensMatValueAtAge"})
    static_cast<ui::NumberBox*>(controls_.value(name))->setValue(rec.num("AgeRetiment"));
  // Runs the projection so the forward boxes match the current list. A loan and ceded conflict
  // found here shows its message and clears both amounts.
  calculateAction();
  // Showing the window never marks the client as changed.
  rec.set("PolInvestChanged", kept);
  EnablePolInvSections();
}

void frmPolInvest::CalculatePolInv() {
  policies::CalculatePolInv(currentRecord());
}

void frmPolInvest::calculateAction() {
  ClientRecord& rec = currentRecord();
  const int n = policies::policyIndex(rec);
  // A conflict stops the calculation. Both amounts are cleared in the record and in the boxes, and
  // the forward boxes keep the values of the previous run.
  if (policies::loanAndCededConflict(rec, n)) {
    svc::services().msgBox(
        "There cannot be a Value for both 'Loan against' and 'Amount ceded'\r\nin the same policy!",
        svc::style::Critical, "");
    policies::clearLoanAndCeded(rec, n);
    rec.set("PolInvestChanged", int16_t{1});
    filling_ = true;
    static_cast<ui::NumberBox*>(controls_.value("numDeathBenLoanAgainst"))->setValue(0);
    static_cast<ui::NumberBox*>(controls_.value("numDeathBenAmtCeded"))->setValue(0);
    filling_ = false;
    EnablePolInvSections();
    return;
  }
  CalculatePolInv();
  showForwardValues();
  EnablePolInvSections();
}

void frmPolInvest::onBack() {
  // Only a step that returns true reloads the boxes; the caption and the calculation run either
  // way.
  if (policies::stepBack(currentRecord())) showRecord();
  updateCaption();
  calculateAction();
}

void frmPolInvest::onForward() {
  if (policies::stepForward(currentRecord())) showRecord();
  updateCaption();
  calculateAction();
}

void frmPolInvest::onAdd() {
  // No calculation follows, so the forward boxes keep what they showed until the next Calculate,
  // Back, Forward or Delete.
  policies::addPolicy(currentRecord());
  showRecord();
  updateCaption();
}

void frmPolInvest::onDelete() {
  // deletePolicy has already moved to record 1 and cut the count. The caption, the boxes and the
  // projection then follow the shorter list.
  policies::deletePolicy(currentRecord());
  updateCaption();
  showRecord();
  calculateAction();
}

namespace {

// The loaded window of that name in the main window's area: through the window registry that
// manages the area, or among the area's windows when there is none.
QWidget* loadedWindow(QMdiArea* area, const QString& name) {
  if (!area) return nullptr;
  // Only the first registry that manages this area is asked, and its answer, found or null, ends
  // the search.
  for (auto* registry : area->window()->findChildren<ui::WindowRegistry*>())
    if (registry->area() == area) return registry->find(name);
  // Without a registry, the area's sub-windows are searched by the object name of the widget they
  // hold.
  for (QMdiSubWindow* frame : area->subWindowList())
    if (frame->widget() && frame->widget()->objectName() == name) return frame->widget();
  return nullptr;
}

bool frameShown(QWidget* window, const char* frame) {
  // A frame counts as shown when it exists and has not been hidden itself; a hidden ancestor is
  // not considered.
  auto* w = window->findChild<QWidget*>(frame);
  return w && !w->isHidden();
}

}  // namespace

void frmPolInvest::onOk() {
  calculateAction();

  // Every analysis still open and waiting for this window gets its controls back: the one that
  // opened it last (PolBenefitKind) and any other whose controls are still locked, so none stays
  // disabled because another analysis opened the window after it. An analysis showing its own
  // list editor or schedule keeps what that disabled.
  QMdiArea* area = nullptr;
  // Outside an MDI sub-window, area stays null and no analysis is found.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) area = frame->mdiArea();
  const std::string kind = currentRecord().text("PolBenefitKind");
  // QPointer turns any window destroyed before the loop below into null, and that window is then
  // skipped.
  std::vector<std::pair<QPointer<QWidget>, const Analysis*>> waiting;
  for (const Analysis& a : kAnalyses) {
    QWidget* w = loadedWindow(area, a.window);
    if (!w || frameShown(w, "fraItemise") || frameShown(w, "fraGrid")) continue;
    auto* tab = w->findChild<QWidget*>("SSIndexTab1");
    // An analysis qualifies if it is the one named in PolBenefitKind or if its tab control is
    // still disabled.
    if (kind == a.kind || (tab && !tab->isEnabled())) waiting.emplace_back(w, &a);
  }

  // Called only after the waiting analyses have been gathered, since the gathering starts from
  // this window's own sub-window frame.
  unloadWindow();

  for (const auto& [w, a] : waiting) {
    if (!w) continue;
    for (const char* name : a->controls)
      if (auto* c = w->findChild<QWidget*>(name)) c->setEnabled(true);
  }
}

// ---- The print frame ------------------------------------------------------------------------

void frmPolInvest::onPrint() {
  // The reports print what the projection made of the list, so it runs first; a refused
  // loan and ceded amount still lets the adviser print.
  calculateAction();
  // showFramePlaced shows the frame, and the callback centres it across the window at the fixed
  // top.
  ui::showFramePlaced(this, fraPrint_, [this] {
    fraPrint_->move((width() - fraPrint_->width()) / 2, ui::twipsToPixels(kPrintFrameTopTwips));
  });
}

bool frmPolInvest::PrintPolInvList() {
  // The list report follows the notes box's last toggle, which keeps its value while the box is
  // disabled.
  return persdet::PrintPolInvList(currentRecord(), PolInvIncNotesChosen_);
}

bool frmPolInvest::PrintPolInvSchedule() {
  // The schedule reads the maturity values carried forward by the last projection run.
  return persdet::PrintPolInvSchedule(currentRecord(),
                                      policies::lastForwardValues().InvBensMatValueFwdAmount);
}

void frmPolInvest::printChosen(int16_t destination) {
  // List and schedule count as chosen only at exactly 1; the notes choice is passed on as its int.
  const persdet::PolicyPrintChoice choice{.destination = destination,
                                          .list = PolInvListChosen_ == 1,
                                          .schedule = PolInvScheduleChosen_ == 1,
                                          .includeNotes = PolInvIncNotesChosen_};
  // A report whose tables could not be written leaves the frame open, so the adviser can try
  // again or cancel.
  if (!persdet::printPolicyReports(currentRecord(), choice,
                                   policies::lastForwardValues().InvBensMatValueFwdAmount))
    return;
  // Hidden only after printPolicyReports returns true.
  fraPrint_->hide();
}

// ---- The CPI default -------------------------------------------------------------------------

void frmPolInvest::onCpi() {
  ClientRecord& rec = currentRecord();
  // cpiOpen_ makes the one button serve as both Change and Cancel. The first press stores the rate
  // to restore and opens the frame; the second press restores that rate.
  if (!cpiOpen_) {
    // Remembered because each entry in numCPI_ writes the rate into the record at once, so Cancel
    // has to put the old value back.
    CPIBeforeChange_ = rec.num("CPI");
    numCPI_->setEnabled(true);
    cmdCPI_->setText("Cancel");
    fraCPI_->setFixedHeight(ui::twipsToPixels(kCpiOpenTwips));
    cmdSave_->setVisible(true);
    cpiOpen_ = true;
    numCPI_->setFocus();
  } else {
    rec.set("CPI", CPIBeforeChange_);
    filling_ = true;
    // filling_ stops the restored value from being written again through the box handler.
    numCPI_->setValue(CPIBeforeChange_);
    filling_ = false;
    closeCpiFrame();
  }
}

void frmPolInvest::closeCpiFrame() {
  numCPI_->setEnabled(false);
  fraCPI_->setFixedHeight(ui::twipsToPixels(kCpiClosedTwips));
  cmdSave_->setVisible(false);
  cmdCPI_->setText("Change");
  cpiOpen_ = false;
}

void frmPolInvest::onCpiSave() {
  const ClientRecord& rec = currentRecord();
  const std::string path = rec.text("DataDbPath");
  try {
    // Saves the record's CPI, which numCPI_'s handler keeps equal to what was typed.
    policies::saveDefaultCPI(path, rec.num("CPI"));
  } catch (const tv::AppError& e) {
    // The rate stays as typed and the frame open, so the adviser can try again or cancel.
    svc::services().msgBox("The CPI rate could not be saved in " + path + ".\r\n" + e.description(),
                           svc::style::Critical, "Save CPI !");
    return;
  }
  // The frame closes only after a save that did not throw.
  closeCpiFrame();
}

ui::ChildWindow* makePolInvestWindow() {
  return new frmPolInvest;
}
