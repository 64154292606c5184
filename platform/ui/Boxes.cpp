#include "platform/ui/Boxes.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <cmath>

#include "core/value/Dates.h"
#include "core/value/Mask.h"
#include "core/value/NumberText.h"
#include "core/value/Variant.h"

namespace ui {

// Lets through what code sets and asks the box about what is typed. QLineEdit undoes a typed
// edit the validator calls invalid, before any change signal.
class EditValidator : public QValidator {
 public:
  explicit EditValidator(EditBox* box) : QValidator(box), box_(box) {}
  State validate(QString& input, int&) const override {
    if (input == box_->codeText_) return Acceptable;
    return box_->acceptsTyped(input, box_->lastText_) ? Acceptable : Invalid;
  }

 private:
  EditBox* box_;
};

EditBox::EditBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
  setObjectName(name);
  setValidator(new EditValidator(this));
  connect(this, &QLineEdit::textChanged, this, [this] {
    lastText_ = text();
    textUpdated();
  });
  connect(this, &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

void EditBox::setText(const QString& text) {
  codeText_ = text;
  QLineEdit::setText(text);
  typed_ = false;
}

bool EditBox::acceptsTyped(const QString&, const QString&) const {
  return true;
}

bool EditBox::finishEntry() {
  if (!typed_ || committing_) return true;
  committing_ = true;
  const bool accepted = commitTyped();
  typed_ = false;
  committing_ = false;
  if (!accepted) {
    setFocus(Qt::OtherFocusReason);
    selectAll();
    // Leaving for another child window finishes that window's activation after this, taking the
    // focus with it; take it back once that is done.
    QTimer::singleShot(0, this, [this] {
      if (!isVisible() || hasFocus()) return;
      setFocus(Qt::OtherFocusReason);
      selectAll();
    });
  }
  return accepted;
}

void EditBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A menu or a message box taking the focus for a moment is not leaving the box.
  if (event->reason() == Qt::PopupFocusReason || !isActiveWindow()) return;
  if (finishEntry()) emit lostFocus();
}

void EditBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) finishEntry();
  QLineEdit::keyPressEvent(event);
}

TextBox::TextBox(const QString& name, int limit, QWidget* parent)
    : EditBox(name, parent), limit_(limit) {}

bool TextBox::acceptsTyped(const QString& after, const QString& before) const {
  // Shortening a longer text set by code is allowed; growing past the limit is not.
  return limit_ <= 0 || after.size() <= limit_ || after.size() <= before.size();
}

namespace {

// Digits before the point of the number a text reads as, and digits typed after its point.
struct DigitCount {
  int whole = 0;
  int fraction = 0;
};

DigitCount countDigits(const QString& text) {
  DigitCount c;
  const std::string s = text.toStdString();
  const double whole = std::floor(std::fabs(tv::readNumber(s)));
  if (whole >= 1) c.whole = static_cast<int>(tv::numberText(whole).size());
  // Digits after the first point of the leading number, as the reader takes them.
  bool point = false, digit = false;
  for (char ch : s) {
    if (ch == ' ' || ch == '\t') continue;
    if (ch >= '0' && ch <= '9') {
      digit = true;
      if (point) ++c.fraction;
    } else if (ch == '.' && !point) {
      point = true;
    } else if ((ch == '-' || ch == '+') && !digit && !point) {
      continue;
    } else {
      break;
    }
  }
  return c;
}

}  // namespace

NumberBox::NumberBox(const QString& name, Kind kind, QWidget* parent)
    : EditBox(name, parent), kind_(kind) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void NumberBox::setDecimals(int decimals) {
  decimals_ = kind_ == Kind::Whole ? 0 : std::max(0, decimals);
}

void NumberBox::setRange(double minimum, double maximum) {
  hasRange_ = true;
  min_ = minimum;
  max_ = maximum;
}

std::string NumberBox::displayMask() const {
  if (!mask_.empty()) return mask_;
  std::string mask = grouping_ ? "### ### ### ### ##0" : "0";
  if (decimals_ > 0) mask += "." + std::string(static_cast<size_t>(decimals_), '0');
  return mask;
}

void NumberBox::setValue(double value) {
  // A box is right-aligned: the mask's leading blanks carry nothing here.
  QString text = QString::fromStdString(tv::formatMask(value, displayMask()));
  const bool negative = text.startsWith('-');
  text = text.mid(negative ? 1 : 0).trimmed();
  if (negative) text.prepend('-');
  setText(text);
  accepted_ = value_;
}

bool NumberBox::acceptsTyped(const QString& after, const QString& before) const {
  const DigitCount a = countDigits(after), b = countDigits(before);
  if (digits_ > 0 && a.whole > std::max(digits_, b.whole)) return false;
  return a.fraction <= std::max(decimals_, b.fraction);
}

void NumberBox::textUpdated() {
  double v = tv::readNumber(text().toStdString());
  if (kind_ == Kind::Whole) v = tv::roundHalfEven(v);
  if (v == value_) return;
  value_ = v;
  emit changed();
}

bool NumberBox::commitTyped() {
  if (hasRange_ && (value_ < min_ || value_ > max_)) {
    setValue(accepted_);
    emit rangeError();
    return false;
  }
  accepted_ = value_;
  return true;
}

DateBox::DateBox(const QString& name, QWidget* parent)
    : EditBox(name, parent), value_(tv::kEmptyDateBox) {
  setPlaceholderText("dd/mm/yyyy");
}

bool DateBox::isEmpty() const {
  return value_ == tv::kEmptyDateBox;
}

namespace {
QString dateText(int day) {
  return day == tv::kEmptyDateBox ? QString() : QString::fromStdString(tv::formatDate(day));
}
}  // namespace

void DateBox::setValue(int day) {
  setText(dateText(day));
  // A day whose text does not read back (a year outside 1 to 9999) is still the value.
  if (value_ == day) return;
  value_ = day;
  emit changed();
}

void DateBox::textUpdated() {
  const QString t = text().trimmed();
  int v = tv::kEmptyDateBox;
  if (!t.isEmpty()) {
    const auto parsed = tv::parseDate(t.toStdString());
    if (!parsed) return;  // not a date (yet): the value stays
    v = *parsed;
  }
  if (v == value_) return;
  value_ = v;
  emit changed();
}

bool DateBox::commitTyped() {
  const QString t = text().trimmed();
  if (t.isEmpty() || tv::parseDate(t.toStdString())) return true;
  emit invalid();
  // Show the value the box holds, whatever the handler left in the text.
  setText(dateText(value_));
  return false;
}

}  // namespace ui
