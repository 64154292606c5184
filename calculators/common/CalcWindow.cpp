/*
 * Behaviour shared by the calculator windows. The constructor builds the OK, Calculate and Print
 * buttons and a hidden cyan print-choice frame. Derived windows bind edit boxes to record fields,
 * so each change event stores the box's value and can raise the window's changed flag. A fill, run
 * on loading or on activation as the style says, writes every bound field back into its box, calls
 * calculate, then restores or leaves the flag. Printing runs printRoutine either at Print or at
 * the printer or view choice, and only a successful run leads on to the frame or the report.
 */
#include "calculators/common/CalcWindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/settings/Settings.h"
#include "core/value/AppError.h"
#include "core/value/NumberText.h"
#include "platform/report/ReportObject.h"
#include "platform/services/Services.h"
#include "platform/ui/CoveringFrames.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/Twips.h"

namespace calc {

namespace {

constexpr const char* kReportErrorTitle = "Report Error !";

}  // namespace

QPushButton* namedButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // With auto-default off, a button that takes focus does not become the one Enter presses;
  // setKeyButtons below picks the Enter and Esc buttons instead.
  b->setAutoDefault(false);
  return b;
}

std::string templatePath(const std::string& templateFile) {
  // The template is looked up in the program folder, joined with a backslash.
  return settings::programDir() + "\\" + templateFile;
}

CalcWindow::CalcWindow(const WindowStyle& style, QWidget* parent)
    : ui::ChildWindow(style.name, parent),
      style_(style),
      flag_(record::memberId(style.changedFlag)) {
  setWindowTitle(style_.caption);

  const ControlNames& names = style_.controls;
  cmdOK_ = namedButton(names.ok, "&OK", this);
  cmdCalculate_ = namedButton(names.calculate, "&Calculate", this);
  cmdPrint_ = namedButton(names.print, "&Print", this);

  // The print-choice frame lies over the window where cmdPrint puts it; hidden until then.
  fraPrint_ = new QFrame(this);
  fraPrint_->setObjectName(names.printFrame);
  fraPrint_->setFrameShape(QFrame::Box);
  fraPrint_->setAutoFillBackground(true);
  // Every calculator's print frame is cyan.
  QPalette cyan = fraPrint_->palette();
  cyan.setColor(QPalette::Window, Qt::cyan);
  fraPrint_->setPalette(cyan);
  printFrameLayout_ = new QVBoxLayout(fraPrint_);
  cmdPD_ = namedButton(names.printer, names.printerCaption, fraPrint_);
  cmdVR_ = namedButton(names.view, names.viewCaption, fraPrint_);
  cmdPrintCancel_ = namedButton(names.printCancel, names.printCancelCaption, fraPrint_);
  for (auto* b : {cmdPD_, cmdVR_, cmdPrintCancel_}) printFrameLayout_->addWidget(b);
  fraPrint_->hide();

  connect(cmdOK_, &QPushButton::clicked, this, [this] { unloadWindow(); });
  connect(cmdCalculate_, &QPushButton::clicked, this, [this] { calculate(); });
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { printClicked(); });
  connect(cmdPD_, &QPushButton::clicked, this, [this] { choiceClicked(report::ToPrinter); });
  connect(cmdVR_, &QPushButton::clicked, this, [this] { choiceClicked(report::ToPreview); });
  connect(cmdPrintCancel_, &QPushButton::clicked, fraPrint_, &QFrame::hide);
  // Enter in a box (a button keeps its own Enter) finishes the entry and calculates.
  setKeyButtons(this, cmdCalculate_, nullptr);
  // Esc in the print frame is its Cancel.
  // Shown, the print frame takes the keyboard on View, so that a stray Enter previews rather than
  // prints.
  setKeyButtons(fraPrint_, cmdVR_, cmdPrintCancel_);
}

CalcWindow::~CalcWindow() = default;

QHBoxLayout* CalcWindow::buttonRow() {
  auto* row = new QHBoxLayout;
  row->addWidget(cmdOK_);
  row->addWidget(cmdCalculate_);
  row->addWidget(cmdPrint_);
  return row;
}

int CalcWindow::changedFlag() const {
  // The stored value is read as a double and truncated to int.
  return static_cast<int>(record::currentRecord().get(flag_).toDouble());
}

void CalcWindow::setChangedFlag(int value) {
  record::currentRecord().set(flag_, tv::Variant(static_cast<int16_t>(value)));
}

ui::NumberBox* CalcWindow::numberBox(const QString& name, ui::NumberBox::Kind kind, int decimals) {
  auto* box = new ui::NumberBox(name, kind, this);
  box->setDecimals(decimals);
  return box;
}

ui::NumberBox* CalcWindow::numberBox(const QString& name, ui::NumberBox::Kind kind, int decimals,
                                     double maximum, int digits) {
  ui::NumberBox* box = numberBox(name, kind, decimals);
  // The lower limit is always 0.
  box->setRange(0, maximum);
  box->setDigits(digits);
  return box;
}

ui::NumberBox* CalcWindow::resultBox(const QString& name, ui::NumberBox::Kind kind, int decimals) {
  ui::NumberBox* box = numberBox(name, kind, decimals);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

CalcWindow::Binding& CalcWindow::addBinding(ui::EditBox* box, BoxKind kind, std::string_view field,
                                            bool setsFlag) {
  // The lambda holds a reference to the stored binding, so each change event of the box runs store
  // on it.
  Binding& b = bindings_.emplace_back(Binding{box, kind, record::memberId(field), setsFlag});
  connect(box, &ui::EditBox::changed, this, [this, &b] { store(b); });
  return b;
}

void CalcWindow::bind(ui::NumberBox* box, std::string_view field, bool setsFlag) {
  addBinding(box, BoxKind::Number, field, setsFlag);
}

void CalcWindow::bind(ui::TextBox* box, std::string_view field, bool setsFlag) {
  addBinding(box, BoxKind::Text, field, setsFlag);
}

void CalcWindow::bind(ui::DateBox* box, std::string_view field, bool setsFlag) {
  addBinding(box, BoxKind::Date, field, setsFlag);
}

CalcWindow::Binding* CalcWindow::bindingOf(const ui::EditBox* box) {
  // Returns the first binding that holds the box, or nullptr for a box never bound, which
  // writeBound then writes without storing.
  for (auto& b : bindings_)
    if (b.box == box) return &b;
  return nullptr;
}

void CalcWindow::store(Binding& b) {
  // Counted before the write, so writeBound sees an event even when the record refuses the value.
  ++b.events;
  auto& rec = record::currentRecord();
  try {
    switch (b.kind) {
      case BoxKind::Number:
        // The text, read with "." as the decimal point; the record converts to the field's type
        // (a whole-number field rounds halves to the even neighbour).
        rec.set(b.field, tv::Variant(tv::readNumber(b.box->text().toStdString())));
        break;
      case BoxKind::Text:
        rec.set(b.field, tv::Variant(b.box->text().toStdString()));
        break;
      case BoxKind::Date:
        rec.set(b.field,
                tv::Variant(static_cast<int32_t>(static_cast<ui::DateBox*>(b.box)->value())));
        break;
    }
  } catch (const tv::AppError& e) {
    // A value the field cannot hold is refused with the reason, not carried on as a crash.
    svc::showError(e);
    return;
  }
  // The flag is raised only after a value has been stored, and only for bindings made with
  // setsFlag.
  if (b.setsFlag) setChangedFlag(1);
}

template <typename Write>
void CalcWindow::writeBound(ui::EditBox* box, Write write) {
  Binding* b = bindingOf(box);
  // Example: a bound box showing 5 is set to 5; no change event comes, events stays at before, and
  // store runs here. Setting it to 6 raises the event instead, events grows, and store does not
  // run a second time.
  const int before = b ? b->events : 0;
  write();
  // The box raises its change event only for a new value; a write of the same value still
  // stores it and marks the window, as typing it would.
  if (b && b->events == before) store(*b);
}

void CalcWindow::setBox(ui::NumberBox* box, double value) {
  writeBound(box, [&] { box->setValue(value); });
}

void CalcWindow::setBox(ui::TextBox* box, const std::string& text) {
  writeBound(box, [&] { box->setText(QString::fromStdString(text)); });
}

void CalcWindow::setBox(ui::DateBox* box, int day) {
  writeBound(box, [&] { box->setValue(day); });
}

void CalcWindow::normaliseOnLeave(ui::NumberBox* box) {
  // When focus leaves, the text is read again and rewritten through setBox, so a typed value is
  // stored through the binding.
  connect(box, &ui::EditBox::lostFocus, this, [this, box] {
    const double v = tv::readNumber(box->text().toStdString());
    // Passing through a box untouched changes nothing, so it marks nothing changed either.
    if (!box->isModified() && v == box->value()) return;
    box->selectAll();
    // -0 compares equal to 0, so it is written back as plain 0.0.
    setBox(box, v != 0 ? v : 0.0);
    box->deselect();
  });
}

void CalcWindow::rangeMessage(ui::NumberBox* box, std::string text, std::string title) {
  connect(box, &ui::NumberBox::rangeError, this, [box, text, title] {
    auto& rec = record::currentRecord();
    // The message passes through the record's MsgText and MsgTitle fields before the message box
    // shows it; focus then returns to the box that was out of range.
    rec.set("MsgText", text);
    rec.set("MsgTitle", title);
    svc::services().msgBox(rec.text("MsgText"), svc::style::Critical, rec.get("MsgTitle").toText());
    box->setFocus(Qt::OtherFocusReason);
  });
}

void CalcWindow::spin(ui::SpinButton* button, ui::NumberBox* box, const ui::SpinRule& rule) {
  auto step = [this, box, rule](bool up) {
    // spinStep decides the new value and whether to beep; only a step that acted writes the box
    // and recalculates. Focus goes to OK after every click, whether the step acted or not.
    const ui::SpinResult r = ui::spinStep(box->value(), up, rule);
    if (r.beep) svc::services().beep();
    if (r.acted) {
      setBox(box, r.value);
      calculate();
    }
    cmdOK_->setFocus(Qt::OtherFocusReason);
  };
  button->pairWith(box);
  connect(button, &ui::SpinButton::up, this, [step] { step(true); });
  connect(button, &ui::SpinButton::down, this, [step] { step(false); });
}

void CalcWindow::fillBoxes() {
  const auto& rec = record::currentRecord();
  // Walks the bindings in order and writes each through setBox, so every bound field is stored
  // back and may raise the changed flag; fill restores the flag when the style asks.
  for (auto& b : bindings_) {
    switch (b.kind) {
      case BoxKind::Number:
        setBox(static_cast<ui::NumberBox*>(b.box), rec.get(b.field).toDouble());
        break;
      case BoxKind::Text:
        setBox(static_cast<ui::TextBox*>(b.box), rec.get(b.field).toText());
        break;
      case BoxKind::Date:
        setBox(static_cast<ui::DateBox*>(b.box), static_cast<int>(rec.get(b.field).toDouble()));
        break;
    }
  }
}

void CalcWindow::fill() {
  // Remembered before the boxes are written, because their stores can set the flag.
  const int remembered = changedFlag();
  try {
    fillBoxes();
    calculate();
  } catch (const tv::AppError& e) {
    // A failed fill or calculation is shown, and afterFill and the flag handling still run.
    svc::showError(e);
  }
  afterFill();
  switch (style_.flagAfterFill) {
    case FlagAfterFill::Restore:
      setChangedFlag(remembered);
      break;
    case FlagAfterFill::Leave:
      break;
  }
}

void CalcWindow::load() {
  // Fixed border, with the title buttons the window's style names.
  ui::setTitleButtons(this, style_.titleButtons);
  // Inside an MDI frame, the frame is sized to its content once and then fixed at that size.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    frame->adjustSize();
    frame->setFixedSize(frame->size());
  }
  if (style_.fillOn == FillOn::Loading) fill();
}

void CalcWindow::activate() {
  if (style_.fillOn == FillOn::Activation) fill();
}

void CalcWindow::chooseTemplate(const std::string& templateFile,
                                const std::optional<std::string>& previewTitle) {
  report::ReportObject& rpt = report::rptMainPrint();
  rpt.setReportFileName(templatePath(templateFile));
  // Without a title, the report's window title is left untouched.
  if (previewTitle) rpt.setWindowTitle(*previewTitle);
}

void CalcWindow::reportFailure(const std::exception& e, const char* title) {
  // An AppError contributes its description, and any other exception its what() text.
  const auto* app = dynamic_cast<const tv::AppError*>(&e);
  svc::services().msgBox(app ? app->description() : std::string(e.what()), svc::style::Critical,
                         title);
}

bool CalcWindow::runPrintRoutine() {
  try {
    // Any std::exception from printRoutine ends in a message and a return of false, so it never
    // reaches the caller.
    return printRoutine();
  } catch (const std::exception& e) {
    // The print database, a table or its row is missing: say which, print nothing.
    reportFailure(e, kReportErrorTitle);
    return false;
  }
}

void CalcWindow::placePrintFrame() {
  fraPrint_->adjustSize();
  // Centred across the window, with its top at the style's twips offset converted to pixels.
  fraPrint_->move((width() - fraPrint_->width()) / 2, ui::twipsToPixels(style_.printFrameTopTwips));
}

void CalcWindow::showPrintFrame() {
  ui::showFramePlaced(this, fraPrint_, [this] { placePrintFrame(); });
}

void CalcWindow::showEvent(QShowEvent* event) {
  ChildWindow::showEvent(event);
  // Hidden, the frame already lies where Print will show it.
  if (fraPrint_->isHidden()) placePrintFrame();
}

void CalcWindow::printClicked() {
  // FillOnPrint runs printRoutine now, while other variants only pass printFrameGuard; if either
  // fails, the frame stays hidden.
  if (style_.printVariant == PrintVariant::FillOnPrint) {
    if (!runPrintRoutine()) return;
  } else if (!printFrameGuard()) {
    return;
  }
  showPrintFrame();
}

void CalcWindow::choiceClicked(int destination) {
  // FillOnChoice runs printRoutine at the choice; on failure the frame closes and the report is
  // not touched.
  if (style_.printVariant == PrintVariant::FillOnChoice && !runPrintRoutine()) {
    fraPrint_->hide();
    return;
  }
  report::ReportObject& rpt = report::rptMainPrint();
  // For previews only, the window's view title replaces the one chooseTemplate set.
  if (destination == report::ToPreview && previewTitleOnView_)
    rpt.setWindowTitle(*previewTitleOnView_);
  rpt.setDestination(destination);
  rpt.setAction(1);
  // The frame closes after any choice.
  fraPrint_->hide();
}

}  // namespace calc
