#pragma once

// Formatted input boxes: text, whole number, decimal and date. Every box raises `changed`
// whenever its value changes, typed or set by code. A typed entry is checked when the user
// leaves the box or presses Enter, and before any command runs (finishPendingEntry); a box that
// refuses it (a number outside the range, a text that is not a date) raises its event, then takes
// the focus back. A value set by code is never refused. Numbers are read with "." as the only
// decimal point, whatever the computer's locale; a number box refuses, with a beep, any keystroke
// or paste that would leave a text it does not read whole, so it always holds what it shows. A
// click into a number or date box selects its text, as Tab does, and it stays wholly selected,
// also as the window sets its value, until the user types, clicks or moves the caret in it (and
// afresh when the window shows another value there); a blank typed over its selection or into it
// empty is refused, as any key it cannot take. A menu opened and closed over any box leaves its
// text, selection and caret as they were. Up and Down press the arrows of the box's spin button
// (SpinButton.h), if it has one; neither they nor the page keys go on from a box to the window
// around it.

#include <QLineEdit>
#include <optional>
#include <string>

namespace ui {

class SpinButton;

class EditBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit EditBox(const QString& name, QWidget* parent = nullptr);

  // Sets the text by code: it is shown whole, whatever the box accepts as typed.
  void setText(const QString& text);

  // True while a typed entry waits to be checked.
  bool hasPendingEntry() const { return typed_; }
  // Checks the typed entry now; false when the box refused it and took the focus back.
  bool finishEntry();
  // Finishes the entry of whichever box holds one, as a command must before it runs (a menu
  // item, a button, closing a window). False when that box refused it: the command does not
  // run.
  static bool finishPendingEntry();

 signals:
  // The value changed, by typing or by code.
  void changed();
  // The focus left the box for another control of the program (not for a message box or a
  // menu), after the entry was accepted.
  void lostFocus();

 protected:
  // Whether a typed edit that turns `before` into `after` is accepted. Text set by code never
  // passes here.
  virtual bool acceptsTyped(const QString& after, const QString& before) const;
  // Whether two texts show one value (a number with and without its groups).
  virtual bool sameValue(const QString& a, const QString& b) const;
  // Runs after every change of the text.
  virtual void textUpdated() = 0;
  // Checks a typed entry; false when the box refused it (the box then takes the focus back).
  virtual bool commitTyped() { return true; }
  // Whether a click into the box selects its whole text.
  virtual bool selectsOnClick() const { return false; }
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  friend class EditValidator;
  // Up or Down: presses the spin button's arrow and keeps the focus in the box.
  void stepByKey(SpinButton* spin, bool up);

  QString codeText_;  // the last text set by code, accepted as it is
  QString lastText_;  // the text before the change under way
  bool typed_ = false;
  bool committing_ = false;
  bool clickedIn_ = false;      // the focus came with a click
  bool typedSinceIn_ = false;   // typed in since the focus came
  bool caretPlaced_ = false;    // the caret or a selection placed by a key or a click since
  bool steppingByKey_ = false;  // its spin button is being pressed from the keyboard
  // The caret and selection as a menu took the focus, given back as it closes.
  struct Caret {
    int position = 0;
    int start = -1;
    int length = 0;
  };
  std::optional<Caret> caretBeforeMenu_;
};

// A text box. Its limit counts the characters accepted as typed (0: no limit of its own); a
// longer text set by code is kept whole, so filling a box never cuts a stored value.
class TextBox : public EditBox {
  Q_OBJECT
 public:
  explicit TextBox(const QString& name, int limit = 0, QWidget* parent = nullptr);
  void setLimit(int limit) { limit_ = limit; }
  int limit() const { return limit_; }

 protected:
  bool acceptsTyped(const QString& after, const QString& before) const override;
  void textUpdated() override { emit changed(); }

 private:
  int limit_;
};

// A whole-number or decimal box. Its value is the number its text reads as; a value set by code
// is shown under the display mask, so it is rounded to the box's decimals (whole-number boxes
// round halves to the even neighbour). Typing is limited to the box's digits before the point
// and its decimals, to digits, blanks (the groups of the display), one point where the box has
// decimals and a leading minus where its range has negatives; a typed value outside the range
// raises `rangeError` when the entry finishes, and the box goes back to its last accepted value.
class NumberBox : public EditBox {
  Q_OBJECT
 public:
  enum class Kind { Whole, Decimal };
  NumberBox(const QString& name, Kind kind, QWidget* parent = nullptr);

  // Layout of the box; set before values are shown.
  void setDecimals(int decimals);
  int decimals() const { return decimals_; }
  // The most digits before the point accepted as typed; 0: no limit.
  void setDigits(int digits) { digits_ = digits; }
  int digits() const { return digits_; }
  void setRange(double minimum, double maximum);
  void clearRange() { hasRange_ = false; }
  bool hasRange() const { return hasRange_; }
  double minimum() const { return min_; }
  double maximum() const { return max_; }
  // Blanks between groups of three digits in the display (on unless switched off).
  void setGrouping(bool grouping) { grouping_ = grouping; }
  // A display mask of its own ("### ### ###.00"); empty: made from the decimals and grouping.
  void setDisplayMask(const std::string& mask) { mask_ = mask; }
  std::string displayMask() const;

  double value() const { return value_; }
  // Sets the value by code: shown under the display mask, never a range event.
  void setValue(double value);

 signals:
  // A typed value outside the range; the box has already gone back to its last accepted value.
  void rangeError();

 protected:
  bool acceptsTyped(const QString& after, const QString& before) const override;
  bool sameValue(const QString& a, const QString& b) const override;
  void textUpdated() override;
  bool commitTyped() override;
  bool selectsOnClick() const override { return true; }

 private:
  Kind kind_;
  int decimals_ = 0;
  int digits_ = 0;
  bool hasRange_ = false;
  double min_ = 0, max_ = 0;
  bool grouping_ = true;
  std::string mask_;
  double value_ = 0;
  double accepted_ = 0;  // the last value set by code or accepted on leaving the box
};

// The message of a date box whose entry is not a date.
inline constexpr const char* kWrongDateFormat =
    "The date entered is in the wrong format\r\nPlease use the dd/mm/yyyy format.";

// A date box: entry as dd/mm/yyyy, value a day number, -693959 when the box is empty. Typing
// (and pasting) takes digits and slashes only: any other key is refused with a beep, as a number
// box refuses it. A date typed with a day or month of one digit (1/6/1970), or as its eight digits
// alone (ddmmyyyy), is that date, shown as dd/mm/yyyy as the entry finishes. The earliest date it
// takes is 02/01/1800: the day before is the stored "no date" and earlier ones could not be shown
// back. A typed text that is not such a date, whatever the box held before, empties the box (its
// change event stores that), raises `invalid`, shows kWrongDateFormat (OK only, no title of its
// own) and keeps the focus; an emptied box says nothing.
class DateBox : public EditBox {
  Q_OBJECT
 public:
  explicit DateBox(const QString& name, QWidget* parent = nullptr);

  int value() const { return value_; }
  bool isEmpty() const;
  // Sets the value by code; -693959 empties the box.
  void setValue(int day);
  // The message (its title and style) for an entry that is not a date, where a window gives its
  // own; the box still empties and keeps the focus.
  void setWrongDateMessage(std::string text, std::string title, int style) {
    wrongDateText_ = std::move(text);
    wrongDateTitle_ = std::move(title);
    wrongDateStyle_ = style;
  }
  // Limits for a typed date, which code may change at any time; -693959 (the empty-date value)
  // is no limit, and both start so. A typed date before the lower or after the upper limit is
  // refused: the box goes back to the value it held before, raises `outOfLimits` with the date
  // typed and keeps the focus; the window says why. A value set by code is never refused.
  void setMinDate(int day) { minDate_ = day; }
  void setMaxDate(int day) { maxDate_ = day; }
  int minDate() const { return minDate_; }
  int maxDate() const { return maxDate_; }

 signals:
  void invalid();
  void outOfLimits(int typedDay);

 protected:
  bool acceptsTyped(const QString& after, const QString& before) const override;
  bool sameValue(const QString& a, const QString& b) const override;
  void textUpdated() override;
  bool commitTyped() override;
  bool selectsOnClick() const override { return true; }

 private:
  int value_;
  int accepted_;  // the value set by code or accepted on leaving the box
  int minDate_;
  int maxDate_;
  std::string wrongDateText_ = kWrongDateFormat;
  std::string wrongDateTitle_;
  int wrongDateStyle_ = 0;  // OK only
};

}  // namespace ui
