#include "platform/ui/ChildWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <set>
#include <utility>

#include "platform/ui/Boxes.h"
#include "platform/ui/CoveringFrames.h"
#include "platform/ui/ProgramStyle.h"

namespace ui {

namespace {

// The option buttons chosen one of which is chosen at a time: a button group's, else the
// auto-exclusive ones beside the button. Empty for a button that stands alone.
QList<QAbstractButton*> optionGroupOf(const QWidget* w) {
  auto* option = qobject_cast<const QRadioButton*>(w);
  if (!option) return {};
  if (QButtonGroup* group = option->group())
    return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{};
  if (!option->autoExclusive() || !option->parentWidget()) return {};
  QList<QAbstractButton*> group;
  for (auto* b : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
    if (b->autoExclusive() && !b->group()) group << b;
  return group;
}

// Whether the focus is on a control of `window` that a frame shown over it covers.
bool focusCoveredIn(const QWidget* window) {
  const QWidget* focus = QApplication::focusWidget();
  return focus && window->isAncestorOf(focus) && coveredByFrame(focus);
}

// The option of `from`'s group that an arrow key goes to: of the others that are reachable, the
// nearest in the key's direction, measured as the toolkit measures it (first those level with
// `from` across that direction, by distance along it, then the rest by distance); null where
// there is none.
QAbstractButton* optionToward(const QAbstractButton* from, int key) {
  const QRect target(from->mapToGlobal(QPoint(0, 0)), from->size());
  const QPoint goal = target.center();
  const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
  QAbstractButton* best = nullptr;
  qint64 bestScore = 0;
  for (QAbstractButton* b : optionGroupOf(from)) {
    if (b == from || b->window() != from->window() || !reachable(b)) continue;
    const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
    const QPoint p = r.center();
    const bool ahead = key == Qt::Key_Up     ? p.y() < goal.y()
                       : key == Qt::Key_Down ? p.y() > goal.y()
                       : key == Qt::Key_Left ? p.x() < goal.x()
                                             : p.x() > goal.x();
    if (!ahead) continue;
    const qint64 dx = std::abs(p.x() - goal.x());
    const qint64 dy = std::abs(p.y() - goal.y());
    const bool level = vertical ? r.left() < target.right() && target.left() < r.right()
                                : r.top() < target.bottom() && target.top() < r.bottom();
    const qint64 score = level ? (vertical ? (dy << 16) + dx : (dx << 16) + dy)
                               : (qint64{1} << 40) + dx * dx + dy * dy;
    if (!best || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  return best;
}

// The arrow keys of the option buttons in the child windows. The toolkit's own choose the next
// option of the group even where a frame shown over the window hides it, and pass the key on to
// what holds the group where there is none, which scrolls the main window's area; here the keys
// go only to an option the adviser sees and can use, and stop at the group either way.
class OptionArrows : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* press = static_cast<QKeyEvent*>(event);
    const int key = press->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)
      return false;
    auto* option = qobject_cast<QRadioButton*>(watched);
    if (!option || optionGroupOf(option).isEmpty()) return false;
    const QWidget* holder = option->parentWidget();
    while (holder && !qobject_cast<const ChildWindow*>(holder)) holder = holder->parentWidget();
    if (!holder) return false;
    if (QAbstractButton* to = optionToward(option, key)) {
      // As the toolkit does: the choice moves with the focus only from the chosen option.
      if (option->isChecked()) to->click();
      to->setFocus(key == Qt::Key_Up || key == Qt::Key_Left ? Qt::BacktabFocusReason
                                                            : Qt::TabFocusReason);
    }
    press->accept();
    return true;
  }
};

void installOptionArrows() {
  static QPointer<OptionArrows> arrows;
  if (arrows || !qApp) return;
  arrows = new OptionArrows(qApp);
  qApp->installEventFilter(arrows);
}

bool isInputBox(const QWidget* w) {
  if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w)) return true;
  if (auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
  if (auto* rich = qobject_cast<const QTextEdit*>(w)) return !rich->isReadOnly();
  return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w);
}

// A control whose inner widgets are its own business.
bool isLeafControl(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w);
}

// The child widgets of `parent` in reading order: sorted by top, grouped into rows (a widget
// whose top lies above the middle of the row's first widget joins that row), each row left to
// right. What cannot be cut into columns or rows is read this way.
std::vector<QWidget*> readingOrder(std::vector<QWidget*> kids) {
  std::stable_sort(kids.begin(), kids.end(),
                   [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
  std::vector<QWidget*> ordered;
  for (size_t i = 0; i < kids.size();) {
    const int middle = kids[i]->y() + std::max(1, kids[i]->height() / 2);
    size_t end = i + 1;
    while (end < kids.size() && kids[end]->y() < middle) ++end;
    std::stable_sort(kids.begin() + static_cast<long>(i), kids.begin() + static_cast<long>(end),
                     [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    ordered.insert(ordered.end(), kids.begin() + static_cast<long>(i),
                   kids.begin() + static_cast<long>(end));
    i = end;
  }
  return ordered;
}

// How close beside a box a caption binds to it, in pixels.
constexpr int kCaptionReach = 6;

// Splits the widgets where a gap runs clear across them and the captions among them (`marks`,
// which only keep a gap from being one): between columns (`across` false: a gap from top to
// bottom) or between bands of rows (`across` true). One group when there is none.
std::vector<std::vector<QWidget*>> cut(std::vector<QWidget*> kids, bool across,
                                       const std::vector<QWidget*>& marks) {
  // A caption between two boxes of a row ("p.m. Esc @", "Ceded to") binds them: no column
  // runs through it, nor between it and the box it stands close beside. Only the captions that
  // lie among the widgets count.
  const std::set<QWidget*> captions(marks.begin(), marks.end());
  const auto reach = [&](QWidget* w) { return !across && captions.count(w) ? kCaptionReach : 0; };
  const auto start = [&](QWidget* w) { return across ? w->y() : w->x() - reach(w); };
  const auto end = [&](QWidget* w) {
    return across ? w->y() + w->height() : w->x() + w->width() + reach(w);
  };
  QRect among;
  for (QWidget* w : kids) among |= w->geometry();
  std::vector<std::pair<QWidget*, bool>> items;  // a widget, and whether it is one of `kids`
  for (QWidget* w : kids) items.emplace_back(w, true);
  for (QWidget* m : marks)
    if (m->geometry().intersects(among)) items.emplace_back(m, false);
  std::stable_sort(items.begin(), items.end(),
                   [&](const auto& a, const auto& b) { return start(a.first) < start(b.first); });
  std::vector<std::vector<QWidget*>> groups(1);
  bool fresh = true;
  int far = 0;
  for (const auto& [w, kid] : items) {
    if (!fresh && start(w) >= far) {
      if (!groups.back().empty()) groups.emplace_back();
      fresh = true;
    }
    if (kid) groups.back().push_back(w);
    far = fresh ? end(w) : std::max(far, end(w));
    fresh = false;
  }
  if (groups.back().empty()) groups.pop_back();
  return groups;
}

// Whether `other` stands level with `first` on its row: its top within a quarter of `first`'s
// height of `first`'s top.
bool levelWith(const QRect& first, const QRect& other) {
  return std::abs(other.top() - first.top()) <= std::max(3, first.height() / 4);
}

// Boxes standing side by side in rows of one record (a table: the same number of boxes in each
// column, each row's boxes level with one another) are read along each row: the phases of an
// annuity, the dependants, the loans to consolidate. A table whose rows are captioned at their
// left and whose columns are headed above (figures for estate duty beside those for executor
// fees) holds a record in each column, and is read down its columns.
bool isTableOfRecords(const std::vector<std::vector<QWidget*>>& columns,
                      const std::vector<QWidget*>& captions) {
  if (columns.size() < 2) return false;
  std::vector<std::vector<QWidget*>> sorted = columns;
  for (auto& column : sorted) {
    if (column.size() < 2 || column.size() != sorted.front().size()) return false;
    for (QWidget* w : column)
      if (!isInputBox(w) || qobject_cast<QAbstractButton*>(w)) return false;
    std::stable_sort(column.begin(), column.end(),
                     [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
  }
  for (size_t row = 0; row < sorted.front().size(); ++row)
    for (const auto& column : sorted) {
      const QWidget* first = sorted.front()[row];
      if (!levelWith(first->geometry(), column[row]->geometry())) return false;
    }
  const auto headed = [&captions](const QWidget* box) {
    return std::any_of(captions.begin(), captions.end(), [box](const QWidget* c) {
      const QRect r = c->geometry();
      return r.bottom() < box->y() && box->y() - r.bottom() <= 2 * box->height() &&
             r.right() >= box->x() && r.left() <= box->x() + box->width();
    });
  };
  const auto captioned = [&captions](const QWidget* box) {
    return std::any_of(captions.begin(), captions.end(), [box](const QWidget* c) {
      const QRect r = c->geometry();
      return r.right() < box->x() && r.bottom() >= box->y() && r.top() <= box->y() + box->height();
    });
  };
  const bool columnsHeaded = std::all_of(
      sorted.begin(), sorted.end(), [&](const auto& column) { return headed(column.front()); });
  const bool rowsCaptioned = std::all_of(sorted.front().begin(), sorted.front().end(), captioned);
  return !(columnsHeaded && rowsCaptioned);
}

bool allPushButtons(const std::vector<QWidget*>& widgets) {
  return std::all_of(widgets.begin(), widgets.end(),
                     [](const QWidget* w) { return qobject_cast<const QPushButton*>(w); });
}

// The widgets in the order Tab reads them: a column of boxes is read down to its last box before
// the column beside it, a table of records along its rows, a grid of push buttons (columns of
// them side by side) row by row. The widgets are cut into columns where a gap runs from top to
// bottom, else into bands where a gap runs across; a band of as many columns as the block above,
// lying within them, joins it. Each part is read the same way; what cannot be cut is read row by
// row.
void columnOrder(const std::vector<QWidget*>& kids, const std::vector<QWidget*>& marks,
                 std::vector<QWidget*>& out) {
  if (kids.size() <= 1 || allPushButtons(kids)) {
    const auto rows = readingOrder(kids);
    out.insert(out.end(), rows.begin(), rows.end());
    return;
  }
  // Columns of push buttons side by side are one grid, read as the rows of buttons they make.
  std::vector<std::vector<QWidget*>> columns;
  for (auto& column : cut(kids, false, marks)) {
    if (!columns.empty() && allPushButtons(columns.back()) && allPushButtons(column))
      columns.back().insert(columns.back().end(), column.begin(), column.end());
    else
      columns.push_back(std::move(column));
  }
  if (isTableOfRecords(columns, marks)) {
    const auto rows = readingOrder(kids);
    out.insert(out.end(), rows.begin(), rows.end());
    return;
  }
  // A lone control level with one row of a column beside it ends that row (a check box after
  // the row's boxes): it makes no column of its own.
  const auto endsARow = [&](const std::vector<QWidget*>& column) {
    if (column.size() != 1) return false;
    const QWidget* w = column.front();
    for (const auto& other : columns) {
      if (&other == &column) continue;
      const auto bands = cut(other, true, marks);
      if (bands.size() < 2) continue;
      for (const auto& band : bands) {
        int top = band.front()->y(), bottom = top;
        for (const QWidget* b : band) {
          top = std::min(top, b->y());
          bottom = std::max(bottom, b->y() + b->height());
        }
        if (w->y() < bottom && w->y() + w->height() > top && w->y() >= top - w->height() / 4 &&
            w->y() + w->height() <= bottom + w->height() / 4)
          return true;
      }
    }
    return false;
  };
  if (columns.size() >= 2 && std::none_of(columns.begin(), columns.end(), endsARow)) {
    for (const auto& column : columns) columnOrder(column, marks, out);
    return;
  }
  const auto bands = cut(kids, true, marks);
  if (bands.size() < 2) {
    const auto rows = readingOrder(kids);
    out.insert(out.end(), rows.begin(), rows.end());
    return;
  }
  std::vector<std::vector<QWidget*>> blocks;
  size_t blockColumns = 0;
  for (const auto& band : bands) {
    const size_t bandColumns = cut(band, false, marks).size();
    if (!blocks.empty() && blockColumns >= 2) {
      std::vector<QWidget*> joined = blocks.back();
      joined.insert(joined.end(), band.begin(), band.end());
      const auto joinedColumns = cut(joined, false, marks);
      // A band of several columns joins only as many columns and reaching into each of them
      // (ragged rows of captions and boxes make no columns); a band of one column joins only a
      // column of several rows, which it continues.
      const auto holdsBand = [&band](const std::vector<QWidget*>& column) {
        return std::any_of(column.begin(), column.end(), [&band](QWidget* w) {
          return std::find(band.begin(), band.end(), w) != band.end();
        });
      };
      bool continues = bandColumns >= 2 && bandColumns == blockColumns &&
                       std::all_of(joinedColumns.begin(), joinedColumns.end(), holdsBand);
      for (const auto& column : joinedColumns)
        if (std::find(column.begin(), column.end(), band.front()) != column.end())
          continues = continues || cut(column, true, marks).size() > 2;
      if (joinedColumns.size() == blockColumns && continues) {
        blocks.back() = std::move(joined);
        continue;
      }
    }
    blocks.push_back(band);
    blockColumns = bandColumns;
  }
  for (const auto& block : blocks) columnOrder(block, marks, out);
}

bool takesTab(const QWidget* w) {
  return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// Whether any widget under `w` (itself included) takes Tab.
bool holdsTabStop(const QWidget* w) {
  if (takesTab(w)) return true;
  for (const QWidget* c : w->findChildren<QWidget*>())
    if (takesTab(c)) return true;
  return false;
}

// A frame kept hidden over the window until a button shows it (the print frame): it has its own
// Tab order, read after the window's.
bool isHiddenFrame(const QWidget* w) {
  return w->isHidden() && !isLeafControl(w) && !qobject_cast<const QStackedWidget*>(w);
}

// A button, or a row of buttons side by side, standing in a column of boxes, with a box or a
// grid just over it and one just under it, is read in its place: Personal Details' Copy between
// the postal and the residential address, Income From Shares' help buttons between its inputs
// and the summary under them.
bool standsAmongBoxes(const QWidget* button) {
  const QObjectList& siblings = button->parentWidget()->children();
  QRect row = button->geometry();
  for (QObject* o : siblings) {
    auto* other = qobject_cast<QPushButton*>(o);
    if (!other || other->isHidden()) continue;
    if (levelWith(row, other->geometry())) row |= other->geometry();
  }
  bool over = false;
  bool under = false;
  for (QObject* o : siblings) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isHidden() || qobject_cast<QAbstractButton*>(w) || !takesTab(w) ||
        !(isInputBox(w) || qobject_cast<QAbstractScrollArea*>(w)))
      continue;
    const QRect r = w->geometry();
    if (r.right() < row.left() || r.left() > row.right()) continue;
    over = over || (r.bottom() < row.top() && row.top() - r.bottom() <= row.height());
    under = under || (r.top() > row.bottom() && r.top() - row.bottom() <= row.height());
  }
  return over && under;
}

// A page scope reads its input boxes before its push buttons; a tab page and a frame kept
// hidden over the window each make one. A frame shown over the window reads its controls as they
// lie, buttons and tick boxes alike (its print choices above its options): `buttonsLast` false.
void collectTabStops(QWidget* parent, std::vector<QWidget*>& stops,
                     std::vector<QWidget*>& hiddenFrames);

void collectPage(QWidget* page, std::vector<QWidget*>& stops, bool buttonsLast = true) {
  std::vector<QWidget*> own;
  std::vector<QWidget*> frames;
  collectTabStops(page, own, frames);
  std::vector<QWidget*> buttons;
  for (QWidget* w : own) {
    auto* push = qobject_cast<QPushButton*>(w);
    // A button of a page within this one was already put after that page's boxes.
    QWidget* scope = w->parentWidget();
    while (scope && scope != page && !isHiddenFrame(scope) &&
           !qobject_cast<QStackedWidget*>(scope->parentWidget()))
      scope = scope->parentWidget();
    if (buttonsLast && push && scope == page && !standsAmongBoxes(push))
      buttons.push_back(w);
    else
      stops.push_back(w);
  }
  stops.insert(stops.end(), buttons.begin(), buttons.end());
  for (QWidget* frame : frames) collectPage(frame, stops, false);
}

void collectTabStops(QWidget* parent, std::vector<QWidget*>& stops,
                     std::vector<QWidget*>& hiddenFrames) {
  // Pages of a stacked widget (a tab control's) one after the other, in their own order.
  if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
    for (int i = 0; i < stack->count(); ++i) collectPage(stack->widget(i), stops);
    return;
  }
  std::vector<QWidget*> placed;
  std::vector<QWidget*> captions;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow()) continue;
    if (!holdsTabStop(w)) {
      if (qobject_cast<QLabel*>(w) && !w->isHidden()) captions.push_back(w);
      continue;
    }
    if (isHiddenFrame(w))
      hiddenFrames.push_back(w);
    else
      placed.push_back(w);
  }
  std::vector<QWidget*> ordered;
  columnOrder(placed, captions, ordered);
  for (QWidget* w : ordered) {
    if (takesTab(w)) stops.push_back(w);
    if (!isLeafControl(w)) collectTabStops(w, stops, hiddenFrames);
  }
}

// Tab goes through the page's controls one after another, in the order collectPage reads them.
void orderPage(QWidget* page, bool buttonsLast) {
  std::vector<QWidget*> stops;
  collectPage(page, stops, buttonsLast);
  for (size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

// "Cancel", with or without an access key.
bool isCancelCaption(QString caption) {
  caption.remove('&');
  return caption.trimmed().compare("Cancel", Qt::CaseInsensitive) == 0;
}

bool usable(const QAbstractButton* b) {
  return b && b->isVisible() && b->isEnabled();
}

// The first control within `within` that Tab reaches from `window`, of its inputs alone where
// `inputs`; null where there is none.
QWidget* firstStopIn(const QWidget* window, const QWidget* within, bool inputs) {
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    if (within->isAncestorOf(w) && (!inputs || isInputBox(w)) && isTabStop(window, w)) return w;
  return nullptr;
}

// A frame holding controls; a line or a box drawn round others holds none.
bool isFrameOfControls(const QWidget* w) {
  return qobject_cast<const QFrame*>(w) && !w->isWindow() && !isLeafControl(w) &&
         !qobject_cast<const QLabel*>(w) &&
         w->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

bool isCoveringFrame(const QWidget* w) {
  return !w->isHidden() && isFrameOfControls(w);
}

bool isTabStop(const QWidget* window, const QWidget* w, const QWidget* from) {
  if (!window->isAncestorOf(w) || w->focusProxy() || w->focusPolicy() == Qt::NoFocus ||
      !reachable(w))
    return false;
  const QList<QAbstractButton*> group = optionGroupOf(w);
  if (group.size() > 1) {
    // One stop for the group, at its chosen option; the toolkit takes Tab from the others once
    // one of them has had the focus, so the chosen one need only take the focus at all.
    if (from && group.contains(const_cast<QWidget*>(from))) return false;
    const auto chosen = std::find_if(group.begin(), group.end(), [](QAbstractButton* b) {
      return b->isChecked() && usable(b);
    });
    if (chosen != group.end()) return *chosen == w;
  }
  return w->focusPolicy() & Qt::TabFocus;
}

namespace {

// Whether a shown widget lying above `control` hides it: a frame of controls over any part of it,
// and where `byControls` also a control filling its background over its middle (a text put over a
// box), where the caret and the typing would not show. A caption merely touching a box, or one
// without a background of its own, hides nothing.
bool liesUnder(const QWidget* control, bool byControls) {
  QRect r(QPoint(0, 0), control->size());
  for (const QWidget* w = control; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
    QWidget* parent = w->parentWidget();
    r.translate(w->pos());
    const QObjectList& siblings = parent->children();
    // Later siblings (of the control or of what holds it, up to its window) lie above.
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
      auto* s = qobject_cast<QWidget*>(siblings[i]);
      if (!s || s->isWindow() || s->isHidden()) continue;
      if (isCoveringFrame(s) && s->geometry().intersects(r)) return true;
      const bool opaque = s->autoFillBackground() || s->testAttribute(Qt::WA_OpaquePaintEvent);
      if (byControls && opaque && s->geometry().contains(r.center())) return true;
    }
    if (qobject_cast<const ChildWindow*>(parent)) break;
  }
  return false;
}

}  // namespace

bool reachable(const QWidget* w) {
  return w->isVisible() && w->isEnabled() && !liesUnder(w, true);
}

bool coveredByFrame(const QWidget* control) {
  return liesUnder(control, false);
}

ChildWindow::ChildWindow(const QString& name, QWidget* parent) : QWidget(parent) {
  installProgramStyle();
  setObjectName(name);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // Minimised, the window shows none of its controls, so none may hold the keyboard: a key
    // would work a control unseen (Space pressing a hidden OK). The focus stays on the minimised
    // title, where Enter and Ctrl+F5 restore the window, and the control the window's own
    // handling chose (its activation, a calculation) takes it as the window comes back.
    if (now && (now == this || isAncestorOf(now)) && minimised_ && areaFrame() &&
        areaFrame()->isMinimized()) {
      if (now != this) focusOnRestore_ = now;
      areaFrame()->setFocus(Qt::OtherFocusReason);
      return;
    }
    // Remembered so that the window can give the keyboard back to it when it returns, whatever
    // disabled or hid that control meanwhile.
    if (now && now != this && isAncestorOf(now)) lastFocus_ = now;
    // Given to a control that does not show (on a page turned away), the keyboard would be lost:
    // once the command that gave it is done, it goes to what shows.
    if (now && isAncestorOf(now) && !now->isVisible() && isVisible()) {
      QTimer::singleShot(0, this, [this, hidden = QPointer<QWidget>(now)] {
        if (hidden && window()->focusWidget() == hidden && !hidden->isVisible() && isVisible() &&
            !closing_)
          focusOffHidden(hidden);
      });
    }
    // Hiding a frame that holds the focus moves it on before the frame hears of its hiding; only
    // then is the focus given back, so that code choosing the focus itself keeps its choice.
    for (KeyButtons& frame : keyButtons_)
      if (frame.scope && frame.scope != this && old && frame.scope->isAncestorOf(old) &&
          frame.scope->isHidden())
        frame.focusHiddenAway = true;
  });
  for (const bool forward : {true, false}) {
    auto* turn =
        new QShortcut(QKeySequence(Qt::CTRL | (forward ? Qt::Key_PageDown : Qt::Key_PageUp)), this,
                      [this, forward] { turnPage(forward); });
    turn->setContext(Qt::WidgetWithChildrenShortcut);
  }
}

bool ChildWindow::unloadWindow() {
  // Closing the frame closes the window inside it and lets the main window's area let go.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) return frame->close();
  return close();
}

void ChildWindow::orderTabsVisually() {
  orderPage(this, true);
}

QWidget* ChildWindow::firstInputBox() const {
  return firstStopIn(this, this, true);
}

void ChildWindow::setKeyButtons(QWidget* scope, QAbstractButton* defaultButton,
                                QAbstractButton* cancelButton) {
  keyButtons_.push_back({scope ? scope : this, defaultButton, cancelButton, nullptr, nullptr});
  if (!scope || scope == this) return;
  scope->installEventFilter(this);
}

void ChildWindow::watchCoveringFrames() {
  if (framesWatched_) return;
  framesWatched_ = true;
  // The frames kept hidden over the window as it first shows, each until a command shows it.
  for (QFrame* frame : findChildren<QFrame*>()) {
    if (!frame->isHidden() || !isFrameOfControls(frame) || qobject_cast<QStackedWidget*>(frame))
      continue;
    coveringFrames_.emplace_back(frame);
    frame->installEventFilter(this);
    // A frame with one button, its OK (a schedule, an itemised list), that names no keys of its
    // own takes them from that button: shown, it takes the focus (the command that showed it may
    // have disabled the button that had it), Enter and Esc press its OK, and hidden it gives the
    // focus back.
    // Any other frame takes the focus when it is shown over controls, so that what is typed
    // next does not go to a box it hides.
    const bool named = std::any_of(keyButtons_.begin(), keyButtons_.end(),
                                   [frame](const KeyButtons& k) { return k.scope == frame; });
    if (named) continue;
    QPushButton* lone = nullptr;
    int buttons = 0;
    for (auto* b : frame->findChildren<QPushButton*>())
      if (!b->isHidden()) {
        lone = b;
        ++buttons;
      }
    if (buttons == 1) {
      setKeyButtons(frame, lone, lone);
    } else {
      setKeyButtons(frame, nullptr, nullptr);
      keyButtons_.back().whenCovering = true;
    }
  }
}

bool ChildWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A page turned by this click on its tab takes the focus as one turned by the keyboard.
  if (type == QEvent::MouseButtonPress && qobject_cast<QTabBar*>(watched)) {
    clickedTabBar_ = static_cast<QTabBar*>(watched);
    QTimer::singleShot(0, this, [this] { clickedTabBar_ = nullptr; });
    return QWidget::eventFilter(watched, event);
  }
  // Only a frame's own show() and hide() count, not the window's showing it along.
  if (type == QEvent::ShowToParent || type == QEvent::HideToParent) {
    // Shown where its command placed it, the frame grows over the controls it would cut.
    for (const QPointer<QWidget>& frame : coveringFrames_) {
      if (frame != watched) continue;
      if (type == QEvent::ShowToParent) {
        coverWholeControls(this, frame);
        // Ordered as it shows, as it lies: kept hidden, a frame laid out by its layout has no
        // places to read yet.
        orderPage(frame, false);
      } else
        uncoverControls(frame);
    }
    // The keys a window names for a frame, added after those it has of its own, go first.
    for (auto it = keyButtons_.rbegin(); it != keyButtons_.rend(); ++it) {
      if (it->scope != watched || it->scope == this) continue;
      if (type == QEvent::ShowToParent)
        keyFrameShown(*it);
      else
        keyFrameHidden(*it);
    }
    // A frame with nothing to take the focus (a "Processing" notice) leaves none on a control it
    // covers; hidden again, it gives the focus back there unless something moved it meanwhile.
    // Taken for a moment, as a pop-up takes it: the box given it back is as the adviser left it.
    if (type == QEvent::ShowToParent && focusCoveredIn(this)) {
      QWidget* covered = QApplication::focusWidget();
      if (QWidget* stop = tabStopFrom(covered, true))
        stop->setFocus(Qt::PopupFocusReason);
      else
        setFocus(Qt::PopupFocusReason);
      for (KeyButtons& frame : keyButtons_)
        if (frame.scope == watched) {
          frame.focusBefore = covered;
          frame.focusMovedTo = window()->focusWidget();
        }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ChildWindow::keyFrameShown(KeyButtons& frame) {
  if (!isVisible()) return;
  QWidget* focus = QApplication::focusWidget();
  if (focus && frame.scope->isAncestorOf(focus)) return;
  if (frame.whenCovering && !coversAnyControl(this, frame.scope) && !focusCoveredIn(this)) return;
  QWidget* target = usable(frame.defaultButton) ? frame.defaultButton.data() : nullptr;
  for (QWidget* w = frame.scope->nextInFocusChain(); !target && w && w != frame.scope;
       w = w->nextInFocusChain()) {
    if (frame.scope->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus))
      target = w;
  }
  if (!target) return;
  frame.focusBefore = focus;
  frame.focusHiddenAway = false;
  target->setFocus(Qt::OtherFocusReason);
}

void ChildWindow::keyFrameHidden(KeyButtons& frame) {
  QPointer<QWidget> before = frame.focusBefore;
  if (QPointer<QWidget> movedTo = std::exchange(frame.focusMovedTo, nullptr)) {
    frame.focusBefore = nullptr;
    if (window()->focusWidget() == movedTo && before && reachable(before) && isAncestorOf(before))
      before->setFocus(Qt::PopupFocusReason);
    return;
  }
  // Hidden while a dialog of its command holds the keyboard (a print's message or save dialog),
  // the frame still holds the control the main window gives the focus to when the window system
  // makes it active again: that is given back too. (With nothing to give back to, the registry
  // puts the focus in this window as the main window comes back.)
  const QWidget* kept = window()->focusWidget();
  const bool heldAway = !isActiveWindow() && kept && frame.scope->isAncestorOf(kept);
  const bool giveBack = frame.focusHiddenAway || heldAway;
  frame.focusBefore = nullptr;
  frame.focusHiddenAway = false;
  if (giveBack && before && before->isVisible() && before->isEnabled() && isAncestorOf(before))
    before->setFocus(Qt::OtherFocusReason);
}

void ChildWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if ((!enter && key != Qt::Key_Escape) ||
      (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  // Enter on a focused button presses that button.
  if (enter) {
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (usable(focused) && isAncestorOf(focused)) {
      focused->click();
      return;
    }
  }
  // The keys go to the shown scope that holds the focus, else to the frame shown on top of the
  // others (a print frame over a schedule), else to the window; of equals, the one named last.
  QWidget* focus = QApplication::focusWidget();
  const auto rank = [this, focus](const QWidget* scope) {
    if (scope == this) return 0;
    if (focus && scope->isAncestorOf(focus)) return 1 << 20;
    const QWidget* parent = scope->parentWidget();
    return 1 + static_cast<int>(parent ? parent->children().indexOf(scope) : 0);
  };
  QAbstractButton* pressed = nullptr;
  int best = -1;
  for (auto it = keyButtons_.rbegin(); it != keyButtons_.rend(); ++it) {
    if (!it->scope || !(it->scope == this || it->scope->isVisible())) continue;
    QAbstractButton* button = enter ? it->defaultButton : it->cancelButton;
    if (!usable(button) || rank(it->scope) <= best) continue;
    best = rank(it->scope);
    pressed = button;
  }
  if (pressed) {
    if (EditBox::finishPendingEntry()) pressed->click();
    return;
  }
  // Esc presses the window's Cancel button where it names none: the shown one, of the frame
  // lying over the window before the window's own.
  if (!enter) {
    QAbstractButton* cancel = nullptr;
    for (auto* b : findChildren<QPushButton*>())
      if (usable(b) && isCancelCaption(b->text()) && !coveredByFrame(b) &&
          (!cancel || cancel->parentWidget() == this))
        cancel = b;
    if (cancel) {
      if (EditBox::finishPendingEntry()) cancel->click();
      return;
    }
  }
  if (!enter && escapeCloses_) {
    unloadWindow();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ChildWindow::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Tab past the last control (or Shift+Tab before the first) goes on to a control, never to
  // the window itself, where nothing would show the focus.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return;
  if (QWidget* stop = tabStopFrom(this, reason == Qt::TabFocusReason)) stop->setFocus(reason);
}

bool ChildWindow::focusNextPrevChild(bool next) {
  QWidget* from = QApplication::focusWidget();
  if (!from || !isAncestorOf(from)) from = this;
  // A control on the page of a tab control (or any stack of pages) being hidden: the stack gives
  // the focus to the page shown next, and passing it on here would first send it to the window's
  // buttons, which the work area would then scroll to. Only the page itself hiding is a page
  // turning: a control hidden on a page that stays must pass the focus on.
  if (from != this && !from->isVisible()) {
    for (QWidget* page = from; page && page != this; page = page->parentWidget())
      if (page->isHidden() && qobject_cast<QStackedWidget*>(page->parentWidget())) return true;
  }
  // The control holding the focus hides or is disabled (Save once it has saved).
  if (from != this && (!from->isVisible() || !from->isEnabled())) {
    if (QWidget* stop = stopAfterLosing(from)) {
      stop->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  if (QWidget* stop = tabStopFrom(from, next)) {
    stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  // Nothing else to go to: the focus stays where it is.
  return from != this || QWidget::focusNextPrevChild(next);
}

QWidget* ChildWindow::stopAfterLosing(QWidget* lost) const {
  // The nearest control before it in its own frame (Change, beside Save), so that the keyboard
  // stays where the adviser was working; else the next one Tab reaches.
  QWidget* before = tabStopFrom(lost, false);
  if (before && before->parentWidget() == lost->parentWidget()) return before;
  QWidget* next = tabStopFrom(lost, true);
  // On a tab page it stays with the page: where nothing after it on the page can take it (a
  // page disabled box by box for a policy it does not suit), the page's tab row does, rather
  // than the window's buttons.
  for (QWidget* w = lost->parentWidget(); w && w != this; w = w->parentWidget()) {
    auto* tabs = qobject_cast<QTabWidget*>(w);
    if (!tabs) continue;
    QWidget* page = tabs->currentWidget();
    if (page && page->isAncestorOf(lost) && (!next || !page->isAncestorOf(next)) &&
        reachable(tabs->tabBar()))
      return tabs->tabBar();
    break;
  }
  return next;
}

void ChildWindow::focusOffHidden(QWidget* hidden) {
  // On a page turned away: the page shown, as turning to it gives it.
  for (QWidget* w = hidden->parentWidget(); w && w != this; w = w->parentWidget()) {
    auto* tabs = qobject_cast<QTabWidget*>(w);
    if (!tabs || !tabs->isVisible() || !tabs->currentWidget() ||
        tabs->currentWidget()->isAncestorOf(hidden))
      continue;
    focusPage(tabs);
    return;
  }
  if (QWidget* stop = stopAfterLosing(hidden))
    stop->setFocus(Qt::OtherFocusReason);
  else
    focusOnReturn(Qt::OtherFocusReason);
}

void ChildWindow::focusOnReturn(Qt::FocusReason reason) {
  QWidget* focus = window()->focusWidget();
  if (focus && focus != this && isAncestorOf(focus) && reachable(focus)) return;
  QWidget* to = nullptr;
  if (lastFocus_ && reachable(lastFocus_) && lastFocus_->focusPolicy() != Qt::NoFocus &&
      isAncestorOf(lastFocus_))
    to = lastFocus_;
  if (!to) to = firstControl();
  if (!to && focus == this) return;
  (to ? to : this)->setFocus(reason);
}

void ChildWindow::pageTurned(QTabWidget* tabs) {
  QWidget* focus = window()->focusWidget();
  QWidget* page = tabs->currentWidget();
  if (!page || !focus) return;
  // A click on a tab: wherever the click left the focus (the frame round the window gives it to
  // the control it remembers from before the window last went to the back), the page takes it,
  // unless the window's own handling of the page put it there.
  if (clickedTabBar_ && clickedTabBar_ == tabs->tabBar() && isAncestorOf(focus)) {
    if (focus == page || !page->isAncestorOf(focus) || !reachable(focus)) focusPage(tabs);
    return;
  }
  if (!tabs->isAncestorOf(focus) || tabs->tabBar() == focus) return;
  if (focus != page && reachable(focus)) return;
  focusPage(tabs);
}

void ChildWindow::focusPage(QTabWidget* tabs) {
  // The page's first control, as the keyboard would reach it. A page with nothing to take the
  // keyboard (an analysis's answers) leaves it on the tab row, where the arrows and
  // Ctrl+PageDown turn on, never on a button that Enter would press.
  QWidget* shown = tabs->currentWidget();
  QWidget* first = shown ? firstStopIn(this, shown, true) : nullptr;
  if (shown && !first) first = firstStopIn(this, shown, false);
  (first ? first : tabs->tabBar())->setFocus(Qt::TabFocusReason);
}

QWidget* ChildWindow::tabStopFrom(QWidget* from, bool forward) const {
  const auto next = [forward](QWidget* w) {
    return forward ? w->nextInFocusChain() : w->previousInFocusChain();
  };
  for (QWidget* w = next(from); w && w != from; w = next(w))
    if (isTabStop(this, w, from)) return w;
  return nullptr;
}

void ChildWindow::turnPage(bool forward) {
  QWidget* focus = QApplication::focusWidget();
  QTabWidget* tabs = nullptr;
  for (QWidget* w = focus; w && w != this && !tabs; w = w->parentWidget())
    tabs = qobject_cast<QTabWidget*>(w);
  if (!tabs) {
    for (auto* t : findChildren<QTabWidget*>())
      if (t->isVisible()) {
        tabs = t;
        break;
      }
  }
  if (!tabs || !tabs->isEnabled() || coveredByFrame(tabs->tabBar()) || tabs->count() < 2) return;
  // Turning the page is a command: the box being typed in finishes its entry first.
  if (!EditBox::finishPendingEntry()) return;
  const int count = tabs->count();
  for (int step = 1; step < count; ++step) {
    const int page = (tabs->currentIndex() + (forward ? step : count - step)) % count;
    if (!tabs->isTabEnabled(page) || !tabs->isTabVisible(page)) continue;
    tabs->setCurrentIndex(page);
    focusPage(tabs);
    return;
  }
}

QMdiSubWindow* ChildWindow::areaFrame() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void ChildWindow::frameStateChanged(Qt::WindowStates before, Qt::WindowStates now) {
  // Told once the frame has finished the change, the toolkit's own moves of the focus done.
  minimised_ = now & Qt::WindowMinimized;
  if (minimised_ || !(before & Qt::WindowMinimized)) return;
  QPointer<QWidget> chosen = std::exchange(focusOnRestore_, nullptr);
  QMdiSubWindow* frame = areaFrame();
  if (!frame || !frame->mdiArea() || frame->mdiArea()->activeSubWindow() != frame) return;
  if (chosen && reachable(chosen) && isAncestorOf(chosen) && chosen->focusPolicy() != Qt::NoFocus)
    chosen->setFocus(Qt::OtherFocusReason);
  else
    focusOnReturn(Qt::OtherFocusReason);
}

void ChildWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (QMdiSubWindow* shownIn = areaFrame())
    connect(shownIn, &QMdiSubWindow::windowStateChanged, this, &ChildWindow::frameStateChanged,
            Qt::UniqueConnection);
  installOptionArrows();
  watchCoveringFrames();
  for (QTabWidget* tabs : findChildren<QTabWidget*>()) {
    if (tabs->property("torvanePagesWatched").toBool()) continue;
    tabs->setProperty("torvanePagesWatched", true);
    // After the window's own handling of the new page, which may work under a notice first.
    connect(tabs, &QTabWidget::currentChanged, this, [this, tabs] { pageTurned(tabs); });
    tabs->tabBar()->installEventFilter(this);
  }
  for (QRadioButton* option : findChildren<QRadioButton*>()) {
    if (option->property("torvaneChoiceWatched").toBool()) continue;
    option->setProperty("torvaneChoiceWatched", true);
    // The window choosing another option of the group whose option has the focus (the next
    // policy's beneficiary): the focus goes with the choice, so that Space cannot choose the
    // other one again unseen.
    connect(option, &QAbstractButton::toggled, this, [option](bool on) {
      QWidget* focus = QApplication::focusWidget();
      if (!on || !focus || focus == option || !reachable(option) ||
          !optionGroupOf(option).contains(qobject_cast<QAbstractButton*>(focus)))
        return;
      option->setFocus(Qt::OtherFocusReason);
    });
  }
  if (tabsOrdered_) return;
  tabsOrdered_ = true;
  orderTabsVisually();
  // Tab in a notes box moves on rather than typing a tab character.
  for (auto* notes : findChildren<QPlainTextEdit*>()) notes->setTabChangesFocus(true);
  for (auto* notes : findChildren<QTextEdit*>()) notes->setTabChangesFocus(true);
}

void ChildWindow::closeEvent(QCloseEvent* event) {
  // Closing is a command: the box being typed in finishes its entry first.
  if (!EditBox::finishPendingEntry() || !queryUnload()) {
    event->ignore();
    return;
  }
  closing_ = true;
  unload();
  event->accept();
  emit unloaded();
}

}  // namespace ui
