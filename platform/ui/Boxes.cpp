#include "platform/ui/Boxes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/value/Dates.h"
#include "core/value/Mask.h"
#include "core/value/NumberText.h"
#include "core/value/Variant.h"
#include "platform/services/Services.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/SpinButton.h"

namespace ui {

namespace {

// The box holding a typed entry not yet checked.
QPointer<EditBox>& pendingBox() {
  static QPointer<EditBox> box;
  return box;
}

// A click on another control refused the entry as the focus left the box: that click must not
// act (a button pressed with the mouse would otherwise run its command on a refused value).
bool refusedByClick = false;

// Finishes a pending entry before any command reaches the program: a mouse press on another
// control of the same window (a button, a toolbar button, a menu, a window's close box) or a
// shortcut (an access key, a menu's key). A refused entry swallows the press or the shortcut.
class EntryGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target) return false;
        if (refusedByClick) {
          refusedByClick = false;
          eatRelease_ = true;
          return true;
        }
        eatRelease_ = false;
        EditBox* box = pendingBox();
        if (!box || !box->hasPendingEntry() || box == target || box->isAncestorOf(target) ||
            qobject_cast<QMenu*>(target) || target->window() != box->window())
          return false;
        if (box->finishEntry()) return false;
        eatRelease_ = true;
        return true;
      }
      case QEvent::MouseButtonRelease:
        if (!eatRelease_ || !qobject_cast<QWidget*>(watched)) return false;
        eatRelease_ = false;
        return true;
      case QEvent::Shortcut:
        return !EditBox::finishPendingEntry();
      default:
        return false;
    }
  }

 private:
  bool eatRelease_ = false;
};

void installEntryGuard() {
  static QPointer<EntryGuard> guard;
  if (guard || !qApp) return;
  guard = new EntryGuard(qApp);
  qApp->installEventFilter(guard);
}

}  // namespace

// Lets through what code sets and asks the box about what is typed. QLineEdit undoes a typed
// edit the validator calls invalid, before any change signal.
class EditValidator : public QValidator {
 public:
  explicit EditValidator(EditBox* box) : QValidator(box), box_(box) {}
  State validate(QString& input, int&) const override {
    if (input == box_->codeText_) return Acceptable;
    if (box_->acceptsTyped(input, box_->lastText_)) return Acceptable;
    // A keystroke or a paste the box cannot take: refused whole, with a beep.
    svc::services().beep();
    return Invalid;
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
  connect(this, &QLineEdit::textEdited, this, [this] {
    typed_ = true;
    typedSinceIn_ = true;
    pendingBox() = this;
  });
  installEntryGuard();
}

bool EditBox::finishPendingEntry() {
  EditBox* box = pendingBox();
  if (!box) return true;
  const bool accepted = box->finishEntry();
  // A box no longer shown (its window went away) cannot hold a command up.
  return accepted || !box->isVisible();
}

void EditBox::setText(const QString& text) {
  const QString before = QLineEdit::text();
  // Another value in a number or date box that holds the focus with no entry under way (the next
  // policy shown by Add or Forward) is come afresh, as if the focus had just arrived.
  if (hasFocus() && selectsOnClick() && !typed_ && !sameValue(before, text)) {
    typedSinceIn_ = false;
    caretPlaced_ = false;
  }
  // A value the window fills in while the box holds the focus selected (its window brought to
  // the front, a spin button's step), or in a number or date box the user has neither typed in
  // nor placed the caret in since the focus came (a box filled after the window gave it the
  // focus), is still replaced by what is typed next.
  const bool selected =
      hasFocus() && ((!before.isEmpty() && selectedText() == before) ||
                     (selectsOnClick() && !typedSinceIn_ && !caretPlaced_));
  codeText_ = text;
  // Where the user works in the box (an accepted entry shown under the mask as a menu opens),
  // the caret stays after the same characters; the same text again moves nothing.
  const bool keepCaret = hasFocus() && !selected && (typedSinceIn_ || caretPlaced_);
  // The characters the value is made of: not the blanks of a number's groups nor a date's slashes.
  const auto counts = [](QChar ch) { return ch != QLatin1Char(' ') && ch != QLatin1Char('/'); };
  const auto valueChars = [&](const QString& t, int end) {
    int n = 0;
    for (int i = 0; i < end && i < t.size(); ++i) n += counts(t.at(i));
    return n;
  };
  const int kept = valueChars(before, cursorPosition());
  const bool atEnd = cursorPosition() == before.size();
  if (text == before) {
    // As a new text would be: what is shown now was set, not typed.
    setModified(false);
  } else {
    QLineEdit::setText(text);
    // At the end of an entry the caret stays at the end ("6" shown as "6.000").
    if (keepCaret && !atEnd) {
      int at = 0;
      for (int n = 0; at < text.size() && n < kept; ++at) n += counts(text.at(at));
      setCursorPosition(at);
    }
  }
  typed_ = false;
  if (selected) selectAll();
  // Set while away in a menu, the value is new: the menu's closing selects it as an arrival does.
  caretBeforeMenu_.reset();
}

bool EditBox::acceptsTyped(const QString&, const QString&) const {
  return true;
}

bool EditBox::sameValue(const QString& a, const QString& b) const {
  return a == b;
}

bool EditBox::finishEntry() {
  if (!typed_ || committing_) return true;
  committing_ = true;
  const bool accepted = commitTyped();
  typed_ = false;
  committing_ = false;
  if (pendingBox() == this) pendingBox() = nullptr;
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

namespace {
// The focus going to, or coming back from, a menu of the bar or a pop-up menu.
bool menuReason(Qt::FocusReason reason) {
  return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}
}  // namespace

void EditBox::focusInEvent(QFocusEvent* event) {
  const std::optional<Caret> before = std::exchange(caretBeforeMenu_, std::nullopt);
  QLineEdit::focusInEvent(event);
  // A menu closing over the box is no arrival: the box is as the user left it.
  if (menuReason(event->reason()) && before) {
    if (before->length > 0 && before->position == before->start)
      setSelection(before->start + before->length, -before->length);
    else if (before->length > 0)
      setSelection(before->start, before->length);
    else
      setCursorPosition(before->position);
    return;
  }
  clickedIn_ = event->reason() == Qt::MouseFocusReason;
  typedSinceIn_ = false;
  caretPlaced_ = false;
  // However the focus comes back to a number or a date (its window brought to the front by the
  // keyboard or a click on its title bar, a window closed over it), what is typed next replaces
  // it, as after Tab.
  if (selectsOnClick()) selectAll();
}

// The child window that holds the box; null for a box of no child window.
static const ChildWindow* ownerWindow(const QWidget* box) {
  for (const QWidget* w = box->parentWidget(); w; w = w->parentWidget())
    if (const auto* window = qobject_cast<const ChildWindow*>(w)) return window;
  return nullptr;
}

// A window closing for good checks nothing more as its boxes lose the focus: a check's message
// and its focus would land in a window that is going.
static bool closingWindowHolds(const QWidget* box) {
  const ChildWindow* window = ownerWindow(box);
  return window && window->isClosing();
}

void EditBox::focusOutEvent(QFocusEvent* event) {
  // The menu bar taking the keyboard clears the selection; the menu's closing gives it back.
  if (menuReason(event->reason()))
    caretBeforeMenu_ = Caret{cursorPosition(), selectionStart(), selectionLength()};
  QLineEdit::focusOutEvent(event);
  // A spin button pressed from the box sends the focus on for a moment; the box is not left.
  if (steppingByKey_) return;
  // A menu or a message box taking the focus for a moment is not leaving the box.
  if (menuReason(event->reason()) || !isActiveWindow()) return;
  if (finishEntry()) {
    // A leave check that sends the focus back moves it out of the box the user had reached: that
    // box was only passed through, and its own check must not answer over the first one.
    static bool checking = false;
    if (checking || closingWindowHolds(this)) return;
    checking = true;
    struct Done {
      ~Done() { checking = false; }
    } done;
    emit lostFocus();
  } else if (event->reason() == Qt::MouseFocusReason) {
    refusedByClick = true;
  }
}

void EditBox::keyPressEvent(QKeyEvent* event) {
  // Alt with a letter reaches the box only when no access key took it: it types nothing (this
  // platform's line edit would type the letter over what the box holds) and goes on to the
  // window. Ctrl+Alt is left alone, as some keyboards type characters with it.
  const Qt::KeyboardModifiers mods = event->modifiers();
  if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !event->text().isEmpty()) {
    event->ignore();
    return;
  }
  // A blank is a number's only between its digits: typed over the selection or into an empty box
  // it would wipe the value out while looking like nothing (a Space slipped in). Enter's "\r" is
  // no blank: it goes on to the window's default button.
  const QString typed = event->text();
  const bool blank = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar ch) {
    return ch.isSpace() && ch.isPrint();
  });
  if (selectsOnClick() && blank && (hasSelectedText() || QLineEdit::text().trimmed().isEmpty())) {
    svc::services().beep();
    event->accept();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A refused entry keeps Enter from pressing the window's default button.
      if (!finishEntry()) {
        event->accept();
        return;
      }
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // The box's spin button steps it, after the entry is checked, as a click on its arrow
      // checks it first.
      if ((mods & ~Qt::KeypadModifier) == Qt::NoModifier) {
        SpinButton* spin = SpinButton::of(this);
        if (spin && spin->pressable() && finishEntry()) stepByKey(spin, event->key() == Qt::Key_Up);
      }
      [[fallthrough]];
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // A box has no lines or pages to move through; passed on, the keys would scroll the
      // window's area away under the adviser.
      event->accept();
      return;
    default:
      break;
  }
  const QString textBefore = QLineEdit::text();
  const int caretBefore = cursorPosition();
  const int selectedBefore = selectionLength();
  QLineEdit::keyPressEvent(event);
  // A key that moves the caret or the selection without typing (an arrow, Home, Shift+End) is
  // the user placing it.
  if (QLineEdit::text() == textBefore &&
      (cursorPosition() != caretBefore || selectionLength() != selectedBefore))
    caretPlaced_ = true;
}

void EditBox::stepByKey(SpinButton* spin, bool up) {
  // The click's own step, beep and recalculation; but the keyboard stays in the box, selected,
  // where the click sends the focus on (to OK): a held key steps this box again rather than
  // pressing that control and then stepping the next box.
  QPointer<EditBox> self(this);
  steppingByKey_ = true;
  spin->press(up);
  if (!self) return;
  steppingByKey_ = false;
  // Only within the box's window: a step that closed it, or put the focus in another, wins.
  const ChildWindow* holder = ownerWindow(this);
  const QWidget* now = QApplication::focusWidget();
  if (now && now != this && (!holder || !holder->isAncestorOf(now))) return;
  if (!isVisible() || !isEnabled() || (holder && holder->isClosing())) return;
  if (now != this) setFocus(Qt::OtherFocusReason);
  selectAll();
}

void EditBox::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  // A click selects the whole number or date, as Tab does, so that typing replaces it; once the
  // user has typed in the box, a click places the caret for a correction.
  if (selectsOnClick() && event->button() == Qt::LeftButton && (clickedIn_ || !typedSinceIn_))
    selectAll();
  else
    caretPlaced_ = true;
  clickedIn_ = false;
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
  // Only what the reader takes whole: blanks, a leading minus where the range has negatives,
  // digits and one point where the box has decimals.
  const bool minus = !hasRange_ || min_ < 0;
  const bool point = kind_ == Kind::Decimal && decimals_ > 0;
  bool sign = false, digitOrPoint = false, pointSeen = false;
  for (QChar ch : after) {
    if (ch == ' ') continue;
    if (ch >= '0' && ch <= '9') {
      digitOrPoint = true;
    } else if (ch == '-' && minus && !sign && !digitOrPoint) {
      sign = true;
    } else if (ch == '.' && point && !pointSeen) {
      pointSeen = digitOrPoint = true;
    } else {
      return false;
    }
  }
  const DigitCount a = countDigits(after), b = countDigits(before);
  if (digits_ > 0 && a.whole > std::max(digits_, b.whole)) return false;
  return a.fraction <= std::max(decimals_, b.fraction);
}

bool NumberBox::sameValue(const QString& a, const QString& b) const {
  return tv::readNumber(a.toStdString()) == tv::readNumber(b.toStdString());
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
  // The accepted entry is shown as a value set by code is, under the display mask.
  setValue(value_);
  return true;
}

DateBox::DateBox(const QString& name, QWidget* parent)
    : EditBox(name, parent),
      value_(tv::kEmptyDateBox),
      accepted_(tv::kEmptyDateBox),
      minDate_(tv::kEmptyDateBox),
      maxDate_(tv::kEmptyDateBox) {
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
  accepted_ = day;
  // A day whose text does not read back (a year outside 1 to 9999) is still the value.
  if (value_ == day) return;
  value_ = day;
  emit changed();
}

namespace {
bool isDigit(QChar ch) {
  return ch >= '0' && ch <= '9';
}

// The eight digits of a date typed alone (ddmmyyyy) with the slashes put in; any other text as
// it is. Fewer digits are not guessed: 010170 could be more than one date.
QString withSlashes(const QString& text) {
  const QString t = text.trimmed();
  if (t.size() != 8 || !std::all_of(t.begin(), t.end(), isDigit)) return text;
  return t.left(2) + '/' + t.mid(2, 2) + '/' + t.mid(4);
}

// The day of a text the box takes as a date: a valid dd/mm/yyyy from 02/01/1800 on.
std::optional<int> boxDate(const QString& text) {
  const auto day = tv::parseDate(withSlashes(text).trimmed().toStdString());
  if (!day || *day <= tv::kNoDate) return std::nullopt;
  return day;
}

// Where the caret stands in `shown` after the same digits as at `caret` in `typed`, both dates
// with their slashes: at the start of its day, month or year where it was, else as far before its
// end as it was, so that a zero put before a day or month of one digit comes before it.
int caretAfterSameDigits(const QString& typed, int caret, const QString& shown) {
  const int part = static_cast<int>(typed.left(caret).count('/'));
  qsizetype start = 0;
  for (int i = 0; i < part; ++i) start = shown.indexOf('/', start) + 1;
  if (caret == 0 || typed.at(caret - 1) == '/') return static_cast<int>(start);
  const qsizetype typedEnd = typed.indexOf('/', caret);
  const qsizetype afterCaret = (typedEnd < 0 ? typed.size() : typedEnd) - caret;
  const qsizetype end = shown.indexOf('/', start);
  return static_cast<int>((end < 0 ? shown.size() : end) - afterCaret);
}
}  // namespace

bool DateBox::acceptsTyped(const QString& after, const QString&) const {
  // A date's digits and slashes only: anything else typed over the selection would empty the
  // date, and the box would then hold a text that is no date.
  return std::all_of(after.begin(), after.end(), [](QChar ch) { return isDigit(ch) || ch == '/'; });
}

bool DateBox::sameValue(const QString& a, const QString& b) const {
  return boxDate(a) == boxDate(b) && a.trimmed().isEmpty() == b.trimmed().isEmpty();
}

void DateBox::textUpdated() {
  const QString t = text().trimmed();
  int v = tv::kEmptyDateBox;
  if (!t.isEmpty()) {
    const auto parsed = boxDate(t);
    if (!parsed) return;  // not a date (yet): the value stays
    v = *parsed;
  }
  if (v == value_) return;
  value_ = v;
  emit changed();
}

bool DateBox::commitTyped() {
  const QString t = text().trimmed();
  if (t.isEmpty()) {
    accepted_ = tv::kEmptyDateBox;
    return true;
  }
  if (const auto day = boxDate(t)) {
    const bool belowMin = minDate_ != tv::kEmptyDateBox && *day < minDate_;
    const bool aboveMax = maxDate_ != tv::kEmptyDateBox && *day > maxDate_;
    if (!belowMin && !aboveMax) {
      accepted_ = *day;
      // However it was typed (eight digits alone, a day or month of one digit), the date is shown
      // as dd/mm/yyyy, as a number is under its mask.
      const QString typed = text();
      const int caret = cursorPosition();
      const QString shown = dateText(*day);
      setText(shown);
      // Where the caret stays inside the date, it stays after the digits it followed: counting
      // the date's digits from its start would put it before a zero added in front of them.
      if (typed.contains('/') && !hasSelectedText() && cursorPosition() < shown.size())
        setCursorPosition(caretAfterSameDigits(typed, caret, shown));
      return true;
    }
    setValue(accepted_);
    emit outOfLimits(*day);
    return false;
  }
  // Whatever the box held before: the box empties, the user is told, the focus stays.
  setValue(tv::kEmptyDateBox);
  emit invalid();
  svc::services().msgBox(wrongDateText_, wrongDateStyle_, wrongDateTitle_);
  return false;
}

}  // namespace ui
