/*
 * Runs the ZavazIve tax window: ten number boxes, where the income and age are bound to the
 * record's Salary and Age and the other eight show results. Two radio buttons pick the tax year
 * and store it in the record field YR9798 as 0 or 1. ZavazIveShow recomputes through ZavazIveCalc,
 * which calls zavazIve for the chosen year and writes the figures to the result boxes. An event
 * filter tracks which input last had focus, so that Esc can empty it. Printing recomputes and
 * writes one row to the "zavazive" table.
 */
#include "calculators/zavazive/frmZavazIve.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "calculators/common/PrintTables.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Labels.h"

namespace calc {

namespace {

WindowStyle zavazIveStyle() {
  WindowStyle s;
  s.name = "frmZavazIve";
  s.caption = "ZavazIve";
  s.changedFlag = "ZavazIveChanged";
  s.fillOn = FillOn::Activation;
  s.flagAfterFill = FlagAfterFill::Restore;
  s.printVariant = PrintVariant::FillOnPrint;
  s.printFrameTopTwips = 1200;
  s.controls.printer = "cmdPrintDir";
  s.controls.view = "cmdViewScreen";
  s.controls.printCancel = "cmdCancel";
  s.controls.printCancelCaption = "Ca&ncel";
  return s;
}

// The year the record names: 0 February 2025, 1 February 2026, -1 anything else.
int recordYear() {
  const tv::Variant y = record::currentRecord().get("YR9798");
  // An empty or null field is treated like any value other than 0 or 1.
  if (y.isEmpty() || y.isNull()) return -1;
  const double v = y.toDouble();
  if (v == 0) return 0;
  if (v == 1) return 1;
  return -1;
}

QFrame* rule(const QString& name, int thickness, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setObjectName(name);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setLineWidth(thickness);
  return line;
}

using ui::label;

}  // namespace

frmZavazIve::frmZavazIve(QWidget* parent) : CalcWindow(zavazIveStyle(), parent) {
  using Kind = ui::NumberBox::Kind;
  // Box order: income, age, base tax, marginal rate, portion, total tax, rebates, commitment, and
  // the two averages. Only the two averages (indexes 8 and 9) get one decimal, with a maximum of
  // 99.9; the age and rate boxes stop at 99.
  const int digits[10] = {8, 2, 8, 2, 8, 8, 8, 8, 2, 2};
  for (int i = 0; i < 10; ++i) {
    boxes_[i] = numberBox(ui::indexed("sidbEdit1", i), Kind::Decimal, i >= 8 ? 1 : 0);
    boxes_[i]->setDigits(digits[i]);
    boxes_[i]->setRange(0, i == 1 || i == 3 ? 99 : (i >= 8 ? 99.9 : 99999999));
    if (i >= 2) {
      // Results: written by the calculation, never typed.
      boxes_[i]->setReadOnly(true);
      boxes_[i]->setFocusPolicy(Qt::NoFocus);
    }
  }

  auto* form = new QGridLayout;
  int row = 0;
  auto line = [&](const char* name, const char* caption, int box, const char* unit = nullptr) {
    form->addWidget(label(name, caption, this), row, 0);
    form->addWidget(boxes_[box], row, 2);
    if (unit) form->addWidget(label(QString(name) + "Unit", unit, this), row, 3);
    ++row;
  };
  line("lblIncome", "Taxable Income", 0);
  line("lblAge", "Age", 1);
  line("lblTaxOn", "Tax on taxable income", 2);
  {
    auto* portion = new QHBoxLayout;
    portion->addWidget(label("lblPortion", "+ Portion @ M/Rate (", this));
    portion->addWidget(boxes_[3]);
    portion->addWidget(label("lblPortionEnd", "%) ", this));
    portion->addStretch();
    // Narrowed to the width of three digits plus 16 pixels, since the rate sits inside the
    // caption's brackets.
    boxes_[3]->setMaximumWidth(boxes_[3]->fontMetrics().horizontalAdvance("000") + 16);
    form->addLayout(portion, row, 0, 1, 2);
    form->addWidget(boxes_[4], row, 2);
    ++row;
  }
  // The money column reads as a sum.
  form->addWidget(rule("linTotal", 1, this), row++, 2);
  line("lblTotal", "Total tax", 5);
  line("lblRebates", "Less rebates", 6);
  // A thicker rule sets off the commitment, the final figure.
  form->addWidget(rule("linCommitment", 3, this), row++, 2);
  line("lblCommitment", "Tax commitment", 7);
  line("lblAvBefore", "Average rate before rebates    ", 8, "%");
  line("lblAvAfter", "Average rate after rebates       ", 9, "%");

  auto* years = new QGroupBox(this);
  years->setObjectName("fraYear");
  option1_ = new QRadioButton("Tax Calc for Feb 2025", years);
  option1_->setObjectName("Option1");
  option2_ = new QRadioButton("Tax Calc for Feb 2026", years);
  option2_->setObjectName("Option2");
  auto* yearRow = new QHBoxLayout(years);
  yearRow->addWidget(option1_);
  yearRow->addWidget(option2_);

  // A 2x2 box with no frame, painted in the window colour, so it is all but invisible.
  // keyPressEvent briefly moves the focus to it so that an input box can take the focus again.
  text1_ = new ui::TextBox("Text1", 0, this);
  text1_->setFrame(false);
  text1_->setFocusPolicy(Qt::NoFocus);
  text1_->setFixedSize(2, 2);
  QPalette dialog = text1_->palette();
  dialog.setColor(QPalette::Base, dialog.color(QPalette::Window));
  text1_->setPalette(dialog);

  auto* page = new QVBoxLayout(this);
  page->addLayout(form);
  page->addWidget(years);
  page->addLayout(buttonRow());
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(text1_);
  page->addLayout(bottom);

  bind(boxes_[0], "Salary");
  bind(boxes_[1], "Age");
  // Whenever the income box changes, incomeShown_ is refreshed from the record's Salary;
  // printRoutine reports this value as TAXINCOME.
  connect(boxes_[0], &ui::EditBox::changed, this,
          [this] { incomeShown_ = record::currentRecord().num("Salary"); });

  // A click stores the year in the record and recomputes straight away.
  connect(option1_, &QRadioButton::clicked, this, [this] { chooseYear(0); });
  connect(option2_, &QRadioButton::clicked, this, [this] { chooseYear(1); });

  // Only these widgets are watched; focus reaching any of the four buttons other than Calculate
  // clears focusMarker_.
  for (QWidget* w : {static_cast<QWidget*>(boxes_[0]), static_cast<QWidget*>(boxes_[1]),
                     static_cast<QWidget*>(cmdOK()), static_cast<QWidget*>(cmdCalculate()),
                     static_cast<QWidget*>(cmdPrint()), static_cast<QWidget*>(cmdPrintCancel())})
    w->installEventFilter(this);

  setFixedSize(sizeHint());
}

// Stores the band figures in values_ and writes TaxBeforeRebates to the record. ZavazIveCalc then
// replaces values_ whole, so the record field is what lasts from this call.
void frmZavazIve::tableView(TaxYear year) {
  auto& rec = record::currentRecord();
  const ZavazIveValues v = zavazIve(rec.num("Salary"), rec.num("Age"), year);
  values_.bandBase = v.bandBase;
  values_.bandRate = v.bandRate;
  values_.portion = v.portion;
  values_.beforeRebates = v.beforeRebates;
  rec.set("TaxBeforeRebates", v.beforeRebates);
}

void frmZavazIve::TABLEVIEW2025() {
  tableView(TaxYear::Feb2025);
}

void frmZavazIve::TABLEVIEW2026() {
  tableView(TaxYear::Feb2026);
}

void frmZavazIve::ZavazIveCalc() {
  // When neither option is checked, this is false and the February 2026 tables are used.
  const bool feb2025 = option1_->isChecked();
  if (feb2025)
    TABLEVIEW2025();
  else
    TABLEVIEW2026();
  auto& rec = record::currentRecord();
  values_ =
      zavazIve(rec.num("Salary"), rec.num("Age"), feb2025 ? TaxYear::Feb2025 : TaxYear::Feb2026);
}

void frmZavazIve::ZavazIveShow() {
  // Reset so that Esc empties nothing until an input box takes the focus again.
  focusMarker_ = 0;
  auto& rec = record::currentRecord();
  incomeShown_ = rec.num("Salary");
  ZavazIveCalc();
  // The inputs already hold their values; showing them again marks nothing.
  boxes_[0]->setValue(rec.num("Salary"));
  boxes_[1]->setValue(rec.num("Age"));
  // Listed in box order 2 to 9, so bandBase goes to box 2 and averageAfter to box 9.
  const double results[8] = {values_.bandBase,      values_.bandRate,    values_.portion,
                             values_.totalTax,      values_.totalRebate, values_.commitment,
                             values_.averageBefore, values_.averageAfter};
  for (int i = 0; i < 8; ++i) boxes_[i + 2]->setValue(results[i]);
}

void frmZavazIve::chooseYear(int year) {
  // The year is stored as a number, 0 or 1, which recordYear reads back.
  record::currentRecord().set("YR9798", tv::Variant(static_cast<double>(year)));
  ZavazIveShow();
}

void frmZavazIve::fillBoxes() {
  const auto& rec = record::currentRecord();
  setBox(boxes_[0], rec.num("Salary"));
  setBox(boxes_[1], rec.num("Age"));
  const int year = recordYear();
  if (year == 0) {
    option1_->setChecked(true);
    // chooseYear writes back the same year and recomputes, so the result boxes match the record
    // once filled.
    chooseYear(0);
  } else if (year == 1) {
    option2_->setChecked(true);
    chooseYear(1);
  } else {
    // Neither option: the February 2026 routine runs.
    option1_->setAutoExclusive(false);
    option2_->setAutoExclusive(false);
    option1_->setChecked(false);
    option2_->setChecked(false);
    option1_->setAutoExclusive(true);
    option2_->setAutoExclusive(true);
  }
}

bool frmZavazIve::printRoutine() {
  // The report shows the inputs as they stand and their results.
  ZavazIveShow();
  const auto& rec = record::currentRecord();
  FieldValues row = {{"AGE", rec.get("Age")},
                     {"TAXINCOME", tv::Variant(incomeShown_)},
                     {"TAXTOPAY", tv::Variant(values_.bandBase)},
                     {"MARGRATE", tv::Variant(values_.bandRate)},
                     {"PORTION", tv::Variant(values_.portion)},
                     {"TOTTAX", tv::Variant(values_.totalTax)},
                     {"REBATE", tv::Variant(values_.totalRebate)},
                     {"TAXCOM4", tv::Variant(values_.commitment)},
                     {"AVRATE", tv::Variant(values_.averageBefore)},
                     {"AVRATEAFT", tv::Variant(values_.averageAfter)},
                     {"TAXCOM4/2", tv::Variant(values_.commitment / 12)}};
  const int year = recordYear();
  // The year line is added only for a stored 0 or 1; otherwise the report gets no YR9798 field.
  if (year >= 0)
    row.push_back(
        {"YR9798",
         tv::Variant(std::string("Tax calculation used for the tax year ending February ") +
                     (year == 0 ? "2025" : "2026"))});
  PrintDatabase print;
  print.editRow("zavazive", row);
  print.close();
  chooseTemplate("zavazive.rpt");
  // Always returns true; there is no input check before printing.
  return true;
}

bool frmZavazIve::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == boxes_[0])
      focusMarker_ = 1;
    else if (watched == boxes_[1])
      focusMarker_ = 2;
    else if (watched == cmdCalculate())
      ZavazIveShow();
    else
      focusMarker_ = 0;
  }
  // The event is always passed on, never consumed here.
  return CalcWindow::eventFilter(watched, event);
}

void frmZavazIve::keyPressEvent(QKeyEvent* event) {
  // The keypad modifier is ignored, so Enter on the keypad counts as a plain Enter.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // The print frame keeps its own Enter and Esc; so does a focused button its Enter.
  if (!plain || fraPrint()->isVisible() || (!enter && key != Qt::Key_Escape) ||
      (enter && qobject_cast<QPushButton*>(QApplication::focusWidget()))) {
    CalcWindow::keyPressEvent(event);
    return;
  }
  if (enter) {
    // Recomputes only when finishPendingEntry returns true; Enter is taken here either way.
    if (ui::EditBox::finishPendingEntry()) ZavazIveShow();
    return;
  }
  // Esc empties the input box last entered and gives it the focus again.
  if (focusMarker_ == 1 || focusMarker_ == 2) {
    // focusMarker_ 1 gives the income box, 2 the age box.
    ui::NumberBox* box = boxes_[focusMarker_ - 1];
    // Sending the focus to text1_ and back makes the box take the focus anew after it is emptied.
    text1_->setFocus(Qt::OtherFocusReason);
    box->setText(QString());
    box->setFocus(Qt::OtherFocusReason);
  }
}

ui::ChildWindow* newZavazIveWindow() {
  return new frmZavazIve;
}

}  // namespace calc
