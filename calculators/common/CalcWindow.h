#pragma once

// The behaviour every calculator window shares. A calculator derives from CalcWindow, makes its
// boxes, binds each input box to its field of the client record, names its range messages, its
// lost-focus boxes and its spin buttons, and writes calculate() and printRoutine(). The base:
//
// - fills the boxes from the record when the window becomes active (or once, when it loads),
//   calculates, and settles the changed flag as the window's style says (Restore: the flag is
//   what it was before the filling, so activation never throws an edit away);
// - stores every change of a bound box into its field (the box's text read with "." as the
//   decimal point, converted to the field's type) and sets the changed flag;
// - answers a range error with the window's message (style 16) and gives the box the focus back;
// - steps the spin buttons by their rules, recalculates and moves the focus to cmdOK;
// - runs the print-choice frame fraPrint (cmdPD, cmdVR, cmdPrintCancel) in either variant, and
//   hands the report to rptMainPrint.
//
// cmdOK, cmdCalculate, cmdPrint and the print frame with its buttons carry these names unless
// the window's style names them otherwise (ControlNames).

#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "core/record/ClientRecord.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/SpinRule.h"
#include "platform/ui/TitleButtons.h"

class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace ui {
class SpinButton;
}

namespace calc {

// When the boxes are filled from the record.
enum class FillOn {
  Activation,  // each time the window becomes the active child window
  Loading,     // once, when the window is loaded
};

// What filling leaves in the window's changed flag.
enum class FlagAfterFill {
  Restore,  // the value it had before: opening a window marks no change
  Leave,    // as the change events of the filling left it
};

// Who fills the print tables.
enum class PrintVariant {
  FillOnPrint,   // cmdPrint runs the print routine, then shows the frame; the choice only runs
  FillOnChoice,  // cmdPrint shows the frame; cmdPD and cmdVR run the print routine, then report
};

// The names of the buttons and the print frame the base makes. Most calculators use these; a
// window whose controls carry other names gives its own.
struct ControlNames {
  QString ok = "cmdOK";
  QString calculate = "cmdCalculate";
  QString print = "cmdPrint";
  QString printFrame = "fraPrint";
  QString printer = "cmdPD";
  QString view = "cmdVR";
  QString printCancel = "cmdPrintCancel";
  QString printerCaption = "P&rint directly to printer";
  QString viewCaption = "&View/Export report";
  QString printCancelCaption = "Ca&ncel";
};

struct WindowStyle {
  QString name;             // "frmInflation"
  QString caption;          // "Inflation"
  std::string changedFlag;  // the record's flag of this window, "InflationChanged"
  FillOn fillOn = FillOn::Activation;
  FlagAfterFill flagAfterFill = FlagAfterFill::Restore;
  PrintVariant printVariant = PrintVariant::FillOnPrint;
  int printFrameTopTwips = 0;  // where cmdPrint shows fraPrint
  ControlNames controls;
  ui::TitleButtons titleButtons = ui::TitleButton::Minimise | ui::TitleButton::Close;
};

using svc::WaitCursor;

// A button found by its name; Enter presses it only while it has the focus.
QPushButton* namedButton(const QString& name, const QString& caption, QWidget* parent);

// The report file name of a template in the program folder: the folder, "\" and the name.
std::string templatePath(const std::string& templateFile);

class CalcWindow : public ui::ChildWindow {
  Q_OBJECT
 public:
  explicit CalcWindow(const WindowStyle& style, QWidget* parent = nullptr);
  ~CalcWindow() override;

  const WindowStyle& style() const { return style_; }

  // The window's calculation: cmdCalculate (and Enter in a box), the filling and the spin
  // buttons run it.
  virtual void calculate() = 0;

  // Fills the boxes from the record, calculates and settles the changed flag: what activation
  // (or loading) runs.
  void fill();

  // Writes a value into a box as the program does: the box's change event runs and stores it,
  // also when the box showed that value already.
  void setBox(ui::NumberBox* box, double value);
  void setBox(ui::TextBox* box, const std::string& text);
  void setBox(ui::DateBox* box, int day);

  int changedFlag() const;
  void setChangedFlag(int value);

  QPushButton* cmdOK() const { return cmdOK_; }
  QPushButton* cmdCalculate() const { return cmdCalculate_; }
  QPushButton* cmdPrint() const { return cmdPrint_; }
  QFrame* fraPrint() const { return fraPrint_; }
  QPushButton* cmdPD() const { return cmdPD_; }
  QPushButton* cmdVR() const { return cmdVR_; }
  QPushButton* cmdPrintCancel() const { return cmdPrintCancel_; }

 protected:
  // A number box of this window, named as the window names it.
  ui::NumberBox* numberBox(const QString& name, ui::NumberBox::Kind kind, int decimals);
  // The same, taking 0 to `maximum` with at most `digits` digits typed before the point.
  ui::NumberBox* numberBox(const QString& name, ui::NumberBox::Kind kind, int decimals,
                           double maximum, int digits);
  // A number box that shows a result: read-only, and neither Tab nor a click gives it the focus.
  ui::NumberBox* resultBox(const QString& name, ui::NumberBox::Kind kind, int decimals);

  // Binds an input box to a record field. Every change of the box stores into the field and,
  // unless `setsFlag` is false, sets the changed flag. Filling writes the bound boxes in the
  // order they were bound.
  void bind(ui::NumberBox* box, std::string_view field, bool setsFlag = true);
  void bind(ui::TextBox* box, std::string_view field, bool setsFlag = true);
  void bind(ui::DateBox* box, std::string_view field, bool setsFlag = true);

  // A decimal box whose text is normalised when it loses the focus: a text that reads as a
  // number other than 0 is shown again under the box's mask, anything else becomes 0.
  void normaliseOnLeave(ui::NumberBox* box);

  // The message a range error of the box shows (critical, OK only) before the box takes the
  // focus back.
  void rangeMessage(ui::NumberBox* box, std::string text, std::string title);

  // A spin button stepping a bound box by its rule; after a step the window recalculates. Either
  // way the focus then goes to cmdOK. Up and Down in the box press its arrows.
  void spin(ui::SpinButton* button, ui::NumberBox* box, const ui::SpinRule& rule);

  // Writes the record's values into the boxes. By default every bound box in binding order;
  // a window with option buttons or boxes filled in another order writes its own.
  virtual void fillBoxes();
  // Runs after the filling and its calculation, before the changed flag is settled, so that
  // what it changes too (boxes locked, which moves the focus) marks nothing.
  virtual void afterFill() {}

  // The print routine: the window's guard, its print tables and its template (chooseTemplate).
  // False when the guard stopped it or no template was chosen; nothing is reported then. A
  // tv::AppError (print database, table or row missing) is shown by the base.
  virtual bool printRoutine() = 0;
  // FillOnChoice only: the test cmdPrint makes before showing the frame.
  virtual bool printFrameGuard() { return true; }

  // Sets the report object's template (the program folder, "\" and the file) and, when given,
  // the preview's window title.
  void chooseTemplate(const std::string& templateFile,
                      const std::optional<std::string>& previewTitle = std::nullopt);
  // A preview title cmdVR sets just before the destination (windows that set it on the choice).
  void setPreviewTitleOnView(std::string title) { previewTitleOnView_ = std::move(title); }

  // cmdOK, cmdCalculate and cmdPrint in one row, in that order.
  QHBoxLayout* buttonRow();
  // The frame's buttons stand in this layout; a window may add its own options to it.
  QVBoxLayout* printFrameLayout() const { return printFrameLayout_; }

  void load() override;
  void activate() override;
  void showEvent(QShowEvent* event) override;

 private:
  enum class BoxKind { Number, Text, Date };
  struct Binding {
    ui::EditBox* box;
    BoxKind kind;
    record::MemberId field;
    bool setsFlag;
    int events = 0;  // change events handled, so a write that changes nothing can run one
  };
  Binding& addBinding(ui::EditBox* box, BoxKind kind, std::string_view field, bool setsFlag);
  Binding* bindingOf(const ui::EditBox* box);
  void store(Binding& binding);
  template <typename Write>
  void writeBound(ui::EditBox* box, Write write);

  void printClicked();
  void choiceClicked(int destination);
  void placePrintFrame();
  void showPrintFrame();
  bool runPrintRoutine();
  void reportFailure(const std::exception& e, const char* title);

  WindowStyle style_;
  record::MemberId flag_;
  std::deque<Binding> bindings_;  // references stay valid as bindings are added
  std::optional<std::string> previewTitleOnView_;

  QPushButton* cmdOK_;
  QPushButton* cmdCalculate_;
  QPushButton* cmdPrint_;
  QFrame* fraPrint_;
  QVBoxLayout* printFrameLayout_;
  QPushButton* cmdPD_;
  QPushButton* cmdVR_;
  QPushButton* cmdPrintCancel_;
};

}  // namespace calc
