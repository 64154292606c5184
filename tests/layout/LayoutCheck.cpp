#include "tests/layout/LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>
#include <QtMath>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/ui/ChildWindow.h"
#include "platform/ui/Fit.h"

namespace layout_test {

namespace {

bool isInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// Widgets whose own children are the toolkit's parts of them, not controls of the window.
bool whole(const QWidget* w) {
  return isInput(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
         qobject_cast<const QTabBar*>(w);
}

bool markedOutside(const QWidget* w) {
  return w->property(ui::kLiesOutside).toBool();
}

// The controls under a widget that show now; a tab control counts with its current page's.
void collect(QWidget* parent, std::vector<QWidget*>& out) {
  if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
    if (QWidget* page = tabs->currentWidget()) collect(page, out);
    return;
  }
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || w->isHidden() || markedOutside(w)) continue;
    out.push_back(w);
    if (!whole(w)) collect(w, out);
  }
}

QString describe(const QWidget* w) {
  QString text;
  if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
  QString name =
      w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
  if (!text.isEmpty()) name += " \"" + text.left(40) + "\"";
  return name;
}

// The widget's rectangle in the window's coordinates.
QRect inWindow(const QWidget* w, const QWidget* window) {
  return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// What of the window shows: its own rectangle within the client area of its frame.
QRect windowArea(QWidget* window) {
  QRect area = window->rect();
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
    area &= QRect(window->mapFrom(frame, frame->contentsRect().topLeft()),
                  frame->contentsRect().size());
  return area;
}

// What the parents of the widget show of it, in the window's coordinates.
QRect shownByParents(const QWidget* w, QWidget* window) {
  QRect area = windowArea(window);
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    area &= inWindow(p, window);
  return area;
}

// The room a caption needs against the room its control gives it; empty when it fits.
QString captionShortfall(const QWidget* w) {
  const QFontMetrics fm(w->font());
  QSize need;
  QSize room;
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
    const int m = l->margin();
    room = l->contentsRect().adjusted(m, m, -m, -m).size();
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (rich) {
      QTextDocument doc;
      doc.setDefaultFont(l->font());
      doc.setDocumentMargin(0);
      doc.setHtml(l->text());
      if (l->wordWrap()) doc.setTextWidth(room.width());
      need = QSize(qCeil(l->wordWrap() ? doc.idealWidth() : doc.size().width()),
                   qCeil(doc.size().height()));
    } else if (l->wordWrap()) {
      int widest = 0;
      for (const QString& word : l->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        widest = std::max(widest, fm.horizontalAdvance(word));
      const QRect wrapped =
          fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, l->text());
      need = QSize(widest, wrapped.height());
    } else {
      need = fm.size(0, l->text());
    }
  } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    if (b->text().isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(b)) contents = QStyle::SE_RadioButtonContents;
    if (auto* p = qobject_cast<const QPushButton*>(b))
      if (p->autoDefault() || p->isDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    room = b->style()->subElementRect(contents, &opt, b).size();
    need = fm.size(Qt::TextShowMnemonic, b->text());
  } else {
    return {};
  }
  if (need.width() <= room.width() && need.height() <= room.height()) return {};
  return QString("needs %1 x %2 px, has %3 x %4")
      .arg(need.width())
      .arg(need.height())
      .arg(room.width())
      .arg(room.height());
}

QStringList faultsOf(QWidget* window, QWidget* root) {
  QStringList faults;
  std::vector<QWidget*> controls;
  collect(root, controls);
  if (root != window) controls.insert(controls.begin(), root);
  std::vector<std::pair<QWidget*, QRect>> inputs;
  for (QWidget* w : controls) {
    const QRect r = inWindow(w, window);
    const QRect shown = shownByParents(w, window);
    if (!shown.contains(r))
      faults << QString("%1 lies %2 outside %3 (%4,%5 %6x%7 in %8,%9 %10x%11)")
                    .arg(describe(w), shown.intersects(r) ? "partly" : "wholly",
                         describe(w->parentWidget()))
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .arg(shown.x())
                    .arg(shown.y())
                    .arg(shown.width())
                    .arg(shown.height());
    const QString cut = captionShortfall(w);
    if (!cut.isEmpty()) faults << QString("%1 cuts its caption: %2").arg(describe(w), cut);
    if (isInput(w) && !qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) &&
        !qobject_cast<const QComboBox*>(w->parentWidget())) {
      for (const auto& [other, rect] : inputs)
        if (rect.intersects(r))
          faults << QString("%1 lies over %2").arg(describe(w), describe(other));
      inputs.emplace_back(w, r);
    }
  }
  return faults;
}

// The hidden frames of a window whose parents show.
std::vector<QWidget*> hiddenFrames(QWidget* window) {
  std::vector<QWidget*> frames;
  for (QFrame* f : window->findChildren<QFrame*>()) {
    if (!f->isHidden() || markedOutside(f) || f->objectName().isEmpty() || whole(f)) continue;
    if (f->parentWidget() && f->parentWidget()->isVisible()) frames.push_back(f);
  }
  return frames;
}

QString prefixed(const QString& where, const QString& fault) {
  return where.isEmpty() ? fault : where + ": " + fault;
}

// Adds each of `found` once, under where it was found.
void addOnce(QStringList& faults, const QString& where, const QStringList& found) {
  for (const QString& f : found)
    if (!faults.contains(prefixed(where, f))) faults << prefixed(where, f);
}

// The tab page a control lies on, or the window.
QWidget* pageOf(QWidget* w, QWidget* window) {
  for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<QStackedWidget*>(p->parentWidget())) return p;
  return window;
}

bool isBox(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w);
}

// A box, a notes box or an editable grid; not a read-only schedule.
bool takesTyping(const QWidget* w) {
  if (auto* notes = qobject_cast<const QPlainTextEdit*>(w)) return !notes->isReadOnly();
  if (auto* rich = qobject_cast<const QTextEdit*>(w)) return !rich->isReadOnly();
  return isBox(w) || qobject_cast<const QAbstractItemView*>(w);
}

// An option button or a check box.
bool isOption(const QWidget* w) {
  return qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w);
}

// What a user fills in: a box, a notes box, an editable grid, an option group, a check box.
bool takesInput(const QWidget* w) {
  return takesTyping(w) || isOption(w);
}

// The radio button's group: its button group's, else the auto-exclusive ones beside it.
QList<QAbstractButton*> optionGroup(QRadioButton* option) {
  QList<QAbstractButton*> group;
  if (option->group())
    group = option->group()->buttons();
  else if (option->autoExclusive())
    for (auto* b : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
      if (b->autoExclusive()) group << b;
  return group;
}

// The checked option of the radio button's group, if any.
QAbstractButton* chosenOption(QRadioButton* option) {
  for (QAbstractButton* b : optionGroup(option))
    if (b->isChecked() && b->isVisible() && b->isEnabled()) return b;
  return nullptr;
}

// What a control takes up on its row: an option group's options level with it count as one.
QRect onItsRow(QWidget* w, QWidget* window) {
  QRect r = inWindow(w, window);
  if (auto* option = qobject_cast<QRadioButton*>(w))
    for (QAbstractButton* b : optionGroup(option)) {
      const QRect o = inWindow(b, window);
      if (b->isVisible() && std::abs(o.top() - r.top()) <= 3) r |= o;
    }
  return r;
}

// Whether nothing but captions (labels) lies between two controls of a row (an option group
// counting as one control); of `within` alone where given (a frame shown over the window).
bool onlyCaptionsBetween(QWidget* left, QWidget* right, QWidget* window,
                         QWidget* within = nullptr) {
  const QRect a = onItsRow(left, window);
  const QRect b = onItsRow(right, window);
  const QRect gap(QPoint(a.right() + 1, std::min(a.top(), b.top())),
                  QPoint(b.left() - 1, std::max(a.bottom(), b.bottom())));
  if (gap.width() <= 0) return true;
  for (QWidget* w : (within ? within : window)->findChildren<QWidget*>()) {
    if (!w->isVisible() || !whole(w) || qobject_cast<QLabel*>(w) || w == left || w == right)
      continue;
    if (inWindow(w, window).intersected(shownByParents(w, window)).intersects(gap)) return false;
  }
  return true;
}

// Whether `other` stands level with `first` on its row: its top within a quarter of `first`'s
// height of `first`'s top.
bool levelWith(const QRect& first, const QRect& other) {
  return std::abs(other.top() - first.top()) <= std::max(3, first.height() / 4);
}

// Push buttons side by side on a row, a grid of them row by row, are read along the row: Tab
// goes from each to the next on its right (of its page, nothing of `within` between). `order`
// is the order Tab reaches them, round to its start where `round`.
QStringList buttonRowFaults(const std::vector<QWidget*>& order, bool round, QWidget* within,
                            QWidget* window) {
  std::vector<QWidget*> buttons;
  for (QWidget* w : order)
    if (qobject_cast<QPushButton*>(w)) buttons.push_back(w);
  QStringList faults;
  for (QWidget* left : buttons) {
    const QRect a = inWindow(left, window);
    QWidget* right = nullptr;
    for (QWidget* b : buttons) {
      const QRect r = inWindow(b, window);
      if (b == left || r.left() <= a.right() || pageOf(b, window) != pageOf(left, window) ||
          !levelWith(a, r))
        continue;
      if (!right || r.left() < inWindow(right, window).left()) right = b;
    }
    if (!right || !onlyCaptionsBetween(left, right, window, within)) continue;
    const size_t next = static_cast<size_t>(std::find(order.begin(), order.end(), left) -
                                            order.begin()) + 1;
    QWidget* reached = next < order.size() ? order[next] : round ? order.front() : nullptr;
    if (reached != right)
      faults << QString("Tab leaves the row of %1 for %2 before %3")
                    .arg(describe(left), reached ? describe(reached) : QString("the first box"),
                         describe(right));
  }
  return faults;
}

// Whether a caption stands at the left of the box, on its row.
bool captionedLeft(QWidget* box, QWidget* window) {
  const QRect b = inWindow(box, window);
  for (QLabel* l : window->findChildren<QLabel*>()) {
    const QRect r = inWindow(l, window);
    if (l->isVisible() && !l->text().isEmpty() && r.right() < b.left() && r.bottom() >= b.top() &&
        r.top() <= b.bottom() && onlyCaptionsBetween(l, box, window))
      return true;
  }
  return false;
}

// Whether a caption heads the box from just above it.
bool headedAbove(QWidget* box, QWidget* window) {
  const QRect b = inWindow(box, window);
  for (QLabel* l : window->findChildren<QLabel*>()) {
    const QRect r = inWindow(l, window);
    if (l->isVisible() && !l->text().isEmpty() && r.bottom() < b.top() &&
        b.top() - r.bottom() <= 2 * b.height() && r.right() >= b.left() && r.left() <= b.right())
      return true;
  }
  return false;
}

// Whether `lower` stands in line just under `upper`: one left edge, no room for a row between.
bool inLineUnder(const QRect& upper, const QRect& lower) {
  return lower.left() == upper.left() && lower.top() > upper.bottom() &&
         lower.top() - upper.bottom() - 1 < upper.height();
}

// Whether a box (a read-only one too) stands in line just over or under the control.
bool standsInColumn(QWidget* w, QWidget* window) {
  const QRect a = inWindow(w, window);
  for (QWidget* b : window->findChildren<QWidget*>()) {
    if (b == w || !b->isVisible() || !isBox(b) || pageOf(b, window) != pageOf(w, window)) continue;
    const QRect r = inWindow(b, window);
    if (inLineUnder(a, r) || inLineUnder(r, a)) return true;
  }
  return false;
}

// The control Tab reached that stands just under a push button, or under the row of push buttons
// side by side that it stands in, where a box or a grid reached stands just over them too: the
// button stands among the boxes of its column (a Copy between the addresses it copies from and
// to, help buttons between the inputs and the summary under them). Null where it does not.
QWidget* underButtonAmongBoxes(QWidget* button, const std::vector<QWidget*>& walk,
                               QWidget* window) {
  QRect row = inWindow(button, window);
  for (QWidget* w : walk) {
    const QRect r = inWindow(w, window);
    if (qobject_cast<QPushButton*>(w) && pageOf(w, window) == pageOf(button, window) &&
        levelWith(row, r))
      row |= r;
  }
  bool over = false;
  QWidget* under = nullptr;
  for (QWidget* w : walk) {
    if (!isBox(w) && !qobject_cast<QAbstractScrollArea*>(w)) continue;
    const QRect r = inWindow(w, window);
    if (r.right() < row.left() || r.left() > row.right()) continue;
    over = over || (r.bottom() < row.top() && row.top() - r.bottom() <= row.height());
    if (r.top() > row.bottom() && r.top() - row.bottom() <= row.height()) under = w;
  }
  return over ? under : nullptr;
}

QStringList tabWalkFaults(QWidget* window) {
  QStringList faults;
  auto* child = qobject_cast<ui::ChildWindow*>(window);
  QWidget* first = child ? child->firstInputBox() : nullptr;
  if (!first) return faults;
  first->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> walk;
  QWidget* at = QApplication::focusWidget();
  if (at != first) return {QString("%1 does not take the focus").arg(describe(first))};
  for (int step = 0; step < 400; ++step) {
    walk.push_back(at);
    QTest::keyClick(at, Qt::Key_Tab);
    if (QApplication::focusWidget() == at && qobject_cast<QAbstractScrollArea*>(at)) {
      // A grid keeps Tab for its cells; Ctrl+Tab leaves it for the next control.
      QWidget* next = at->nextInFocusChain();
      while (next != at && !(next->isVisible() && next->isEnabled() &&
                             (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy()))
        next = next->nextInFocusChain();
      next->setFocus(Qt::TabFocusReason);
    }
    at = QApplication::focusWidget();
    if (!at) {
      faults << QString("Tab after %1 leaves nothing focused").arg(describe(walk.back()));
      break;
    }
    if (at == first) break;
    if (at == window || !window->isAncestorOf(at)) {
      faults << QString("Tab after %1 goes to %2, where nothing shows the focus")
                    .arg(describe(walk.back()), describe(at));
      break;
    }
    if (std::find(walk.begin(), walk.end(), at) != walk.end()) {
      faults << QString("Tab after %1 goes back to %2, not to the first box %3")
                    .arg(describe(walk.back()), describe(at), describe(first));
      break;
    }
  }
  const auto position = [&walk](QWidget* w) {
    return std::find(walk.begin(), walk.end(), w) - walk.begin();
  };
  const auto rect = [window](QWidget* w) { return inWindow(w, window); };
  const auto samePage = [window](QWidget* a, QWidget* b) {
    return pageOf(a, window) == pageOf(b, window);
  };
  // What Tab reaches after `w`, for a fault's words.
  const auto after = [&](QWidget* w) {
    const long next = position(w) + 1;
    return next < static_cast<long>(walk.size()) ? describe(walk[next]) : QString("the first box");
  };
  // The first input reached stands at the top of its page: none reached lies wholly above it.
  for (QWidget* w : walk)
    if (takesInput(w) && w != first && samePage(w, first) && rect(w).bottom() < rect(first).top())
      faults << QString("Tab starts at %1, below %2").arg(describe(first), describe(w));
  // A radio button reached is its group's chosen option, where one is chosen.
  for (QWidget* w : walk)
    if (auto* option = qobject_cast<QRadioButton*>(w))
      if (!option->isChecked() && chosenOption(option))
        faults << QString("Tab lands on %1, not on the chosen %2")
                      .arg(describe(option), describe(chosenOption(option)));
  // An input only after a push button of its page, unless the button stands among the boxes of
  // its column (a Copy button between the addresses it copies from and to).
  std::map<QWidget*, QWidget*> buttonSeen;  // page -> its first push button reached
  for (QWidget* w : walk) {
    QWidget* page = pageOf(w, window);
    if (qobject_cast<QPushButton*>(w)) {
      if (!buttonSeen.count(page) && !underButtonAmongBoxes(w, walk, window)) buttonSeen[page] = w;
    } else if (takesInput(w) && buttonSeen.count(page)) {
      faults << QString("%1 is reached only after the button %2")
                    .arg(describe(w), describe(buttonSeen[page]));
    }
  }
  // A tab page's controls before the window's own buttons, never only after them.
  QWidget* windowButton = nullptr;
  for (QWidget* w : walk) {
    QWidget* page = pageOf(w, window);
    if (page == window && qobject_cast<QPushButton*>(w) && !windowButton)
      windowButton = w;
    else if (page != window && windowButton)
      faults << QString("%1 on its page is reached only after the window's button %2")
                    .arg(describe(w), describe(windowButton));
  }
  // Down a column Tab never goes back up: no input lies wholly above one reached before it in
  // its column (the two overlapping across), as the review dates after the notes under them.
  for (size_t later = 1; later < walk.size(); ++later) {
    const QRect up = rect(walk[later]);
    for (size_t earlier = 0; earlier < later && takesInput(walk[later]); ++earlier) {
      const QRect down = rect(walk[earlier]);
      if (takesInput(walk[earlier]) && up.bottom() < down.top() && up.left() <= down.right() &&
          down.left() <= up.right()) {
        faults << QString("Tab goes back up to %1 after passing it for %2")
                      .arg(describe(walk[later]), describe(walk[earlier]));
        break;
      }
    }
  }
  // Nor back up to a push button standing among the boxes of its column: it comes before the
  // box or grid under it, as Copy before the address it copies to.
  for (QWidget* w : walk) {
    if (!qobject_cast<QPushButton*>(w)) continue;
    QWidget* under = underButtonAmongBoxes(w, walk, window);
    if (under && position(under) < position(w))
      faults << QString("Tab goes back up to the button %1 after passing %2 under it")
                    .arg(describe(w), describe(under));
  }
  faults += buttonRowFaults(walk, false, window, window);
  std::vector<QWidget*> boxes;
  for (QWidget* w : walk)
    if (isBox(w) || isOption(w)) boxes.push_back(w);
  // The input standing next to the right of `w` on its row with nothing but captions between.
  const auto rightOf = [&](QWidget* w) -> QWidget* {
    QWidget* nearest = nullptr;
    const QRect a = onItsRow(w, window);
    for (QWidget* b : boxes) {
      const QRect r = rect(b);
      if (b == w || !samePage(b, w) || r.left() <= a.right() || !levelWith(a, r)) continue;
      if (!nearest || r.left() < rect(nearest).left()) nearest = b;
    }
    if (!nearest || !onlyCaptionsBetween(w, nearest, window)) return nullptr;
    return nearest;
  };
  // The box in line under `w`: one left edge, no room for a row between.
  const auto under = [&](QWidget* w) -> QWidget* {
    const QRect u = rect(w);
    QWidget* found = nullptr;
    for (QWidget* b : boxes) {
      const QRect l = rect(b);
      if (b == w || !isBox(b) || !isBox(w) || !inLineUnder(u, l) || !samePage(b, w)) continue;
      if (!found || l.top() < rect(found).top()) found = b;
    }
    return found;
  };
  // The box from which `next` (under, rightOf) goes to `w`.
  const auto preceding = [&](const auto& next, QWidget* w) -> QWidget* {
    for (QWidget* b : boxes)
      if (next(b) == w) return b;
    return nullptr;
  };
  // The whole column of boxes in line that `w` stands in, top to bottom.
  const auto columnOf = [&](QWidget* w) {
    while (QWidget* up = preceding(under, w)) w = up;
    std::vector<QWidget*> column{w};
    while (QWidget* down = under(column.back())) column.push_back(down);
    return column;
  };
  // A table of records: `w` stands in a column of boxes whose every box has one beside it in
  // the next column, box for box. A table whose rows are captioned at their left and whose
  // columns are headed above holds its records in the columns instead.
  const auto inTable = [&](QWidget* w) {
    if (!rightOf(w)) {
      w = preceding(rightOf, w);
      if (!w) return false;
    }
    const std::vector<QWidget*> left = columnOf(w);
    const std::vector<QWidget*> right = columnOf(rightOf(w));
    if (left.size() < 2 || left.size() != right.size()) return false;
    for (size_t i = 0; i < left.size(); ++i)
      if (rightOf(left[i]) != right[i]) return false;
    QWidget* first = left.front();
    while (QWidget* before = preceding(rightOf, first)) first = before;
    return !(captionedLeft(first, window) && headedAbove(left.front(), window) &&
             headedAbove(right.front(), window));
  };
  // Rows: inputs side by side with nothing but captions between are read along the row, where
  // they form a table or stand in no column; columns: boxes in line, one under the other, are
  // read down the column, unless they are rows of a table.
  for (QWidget* left : boxes) {
    QWidget* right = rightOf(left);
    if (!right) continue;
    if (!inTable(left) && (standsInColumn(left, window) || standsInColumn(right, window))) continue;
    if (position(right) != position(left) + 1)
      faults << QString("Tab leaves the row of %1 for %2 before %3")
                    .arg(describe(left), after(left), describe(right));
  }
  for (QWidget* upper : boxes) {
    QWidget* lower = under(upper);
    if (!lower || inTable(upper)) continue;
    // A box beside `upper` on its row that `lower` reaches under (a rate after its amount, over
    // the details) is read first: down the column first, Tab would go back up to it.
    QWidget* next = lower;
    if (QWidget* beside = rightOf(upper))
      if (rect(lower).right() >= rect(beside).left()) next = beside;
    if (position(next) != position(upper) + 1)
      faults << QString("Tab leaves the %1 of %2 for %3 before %4")
                    .arg(next == lower ? "column" : "row", describe(upper), after(upper),
                         describe(next));
  }
  return faults;
}

// Controls shown, usable and not covered by a frame that share an access key.
QStringList sharedAccessKeys(QWidget* window) {
  std::map<QString, QStringList> byKey;
  const auto note = [&byKey](const QString& caption, const QString& who) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (!key.isEmpty()) byKey[key.toString()] << who;
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled() || ui::coveredByFrame(w)) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) note(b->text(), describe(b));
    if (auto* l = qobject_cast<QLabel*>(w))
      if (l->buddy()) note(l->text(), describe(l));
    if (auto* bar = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabEnabled(i) && bar->isTabVisible(i))
          note(bar->tabText(i), "tab \"" + bar->tabText(i) + "\"");
  }
  QStringList faults;
  for (const auto& [key, who] : byKey)
    if (who.size() > 1) faults << QString("%1 is shared by %2").arg(key, who.join(" and "));
  return faults;
}

}  // namespace

QString rectText(const QRect& r) {
  return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString shownCaption(const QString& text) {
  QString shown = text;
  shown.replace("&&", QChar(0x1));
  shown.remove('&');
  shown.replace(QChar(0x1), '&');
  return shown;
}

QStringList faultsShown(QWidget* window) {
  return faultsOf(window, window);
}

QStringList partlyCovered(QWidget* window, QWidget* frame) {
  QStringList faults;
  const QRect over = inWindow(frame, window);
  std::vector<QWidget*> controls;
  collect(window, controls);
  for (QWidget* w : controls) {
    if (!whole(w) || w == frame || frame->isAncestorOf(w) || w->isAncestorOf(frame)) continue;
    const QRect r = inWindow(w, window).intersected(shownByParents(w, window));
    if (r.isEmpty() || !r.intersects(over) || over.contains(r)) continue;
    const QRect under = r.intersected(over);
    faults << QString("%1 lies partly under %2 (%3 of %4 x %5 px covered)")
                  .arg(describe(w), frame->objectName())
                  .arg(under.width() * under.height())
                  .arg(r.width())
                  .arg(r.height());
  }
  return faults;
}

QStringList faultsEverywhere(QWidget* window) {
  QStringList faults;
  const auto add = [&faults](const QString& where, const QStringList& found) {
    addOnce(faults, where, found);
  };
  add({}, faultsShown(window));
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    if (!tabs->isVisible()) continue;
    const int was = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      add("tab \"" + tabs->tabText(i) + "\"", faultsShown(window));
    }
    tabs->setCurrentIndex(was);
  }
  for (QWidget* frame : hiddenFrames(window)) {
    frame->show();
    frame->raise();
    add("frame " + frame->objectName(), faultsOf(window, frame));
    frame->hide();
  }
  return faults;
}

void showEachFrame(QWidget* window, const FrameCheck& check) {
  const std::vector<QWidget*> frames = hiddenFrames(window);
  if (frames.empty()) return;
  std::vector<QWidget*> shownByCommand;
  // The frames a command places as it shows them, shown by that command (when the window's
  // values let it show them): the print frame by Print, the costs panel by Costs, the schedule by
  // Amortisation.
  for (const char* command : {"cmdPrint", "cmdCosts", "cmdAmort"}) {
    for (auto* button : window->findChildren<QPushButton*>()) {
      const QString name = button->objectName();
      if (!name.startsWith(command) || name == "cmdPrintCancel" || name == "cmdPrintDir" ||
          !button->isVisible() || !button->isEnabled() || ui::coveredByFrame(button))
        continue;
      // Pressed from the keyboard: the button has the focus as it goes.
      button->setFocus(Qt::ShortcutFocusReason);
      button->click();
      QCoreApplication::processEvents();
      for (QWidget* frame : frames) {
        if (!frame->isVisible()) continue;
        shownByCommand.push_back(frame);
        check(frame, "frame " + frame->objectName() + " shown by " + name, button);
        frame->hide();
      }
      break;
    }
  }
  // Every other frame shown where the window keeps it hidden.
  for (QWidget* frame : frames) {
    if (std::find(shownByCommand.begin(), shownByCommand.end(), frame) != shownByCommand.end())
      continue;
    frame->show();
    frame->raise();
    QCoreApplication::processEvents();
    check(frame, "frame " + frame->objectName(), nullptr);
    frame->hide();
  }
}

QStringList coverFaults(QWidget* window) {
  QStringList faults;
  showEachFrame(window, [&](QWidget* frame, const QString& where, QPushButton* command) {
    addOnce(faults, where, partlyCovered(window, frame));
    // The command again while the frame shows (where the frame leaves its button free).
    if (command && command->isVisible() && command->isEnabled() && !ui::coveredByFrame(command)) {
      const QRect shown = frame->geometry();
      command->click();
      QCoreApplication::processEvents();
      addOnce(faults, where + " again", partlyCovered(window, frame));
      if (frame->geometry() != shown) addOnce(faults, where + " again", {"the frame moved"});
    }
  });
  return faults;
}

QStringList escapeFaults(QWidget* window) {
  QStringList faults;
  QPointer<QWidget> alive(window);
  showEachFrame(window, [&](QWidget* frame, const QString& where, QPushButton*) {
    // A frame without a button (the notice shown while a calculation runs) is no one's to close.
    if (!frame->findChild<QPushButton*>()) return;
    // Where the keyboard sends it: to the focus, else (nothing has it) to the main window.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window->window(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    if (!alive || qobject_cast<ui::ChildWindow*>(window)->isClosing())
      faults << where + ": Esc closed the window, not the frame";
    else if (frame->isVisible())
      faults << where + ": Esc leaves it shown";
  });
  return faults;
}

namespace {

// Whether the frame lies over the control: what its parents show of it meets the frame.
bool underFrame(QWidget* w, QWidget* frame, QWidget* window) {
  if (!window->isAncestorOf(w) || w == frame || frame->isAncestorOf(w) || w->isAncestorOf(frame))
    return false;
  const QRect r = inWindow(w, window).intersected(shownByParents(w, window));
  return r.intersects(inWindow(frame, window));
}

// Moves the focus on as Tab does from a control that keeps Tab for itself (a grid's cells).
struct FocusMover : QWidget {
  using QWidget::focusNextPrevChild;
};

// One Tab (or Shift+Tab) as the keyboard sends it to the focus.
void tabOnce(bool forward) {
  QWidget* at = QApplication::focusWidget();
  if (!at) return;
  QTest::keyClick(at, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
  if (QApplication::focusWidget() == at && qobject_cast<QAbstractItemView*>(at))
    (at->parentWidget()->*(&FocusMover::focusNextPrevChild))(forward);
}

// The mnemonic of a control the user can press or focus by it: a button's, or a label's that
// hands the focus to its box.
QKeySequence accessKeyOf(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return QKeySequence::mnemonic(b->text());
  if (auto* l = qobject_cast<const QLabel*>(w))
    if (l->buddy()) return QKeySequence::mnemonic(l->text());
  return {};
}

// Whether a key press reaches the watched widget (a key passed on by the control it was sent to).
struct KeyReached : QObject {
  bool reached = false;
  bool eventFilter(QObject*, QEvent* event) override {
    reached = reached || event->type() == QEvent::KeyPress;
    return false;
  }
};

// From each option the frame leaves to show (the frame's own too), chosen as a click chooses it,
// each arrow key: faults where it chooses or focuses an option under the frame, or where the group
// passes it on to what holds it (which would scroll the window away).
QStringList optionArrowFaults(QWidget* window, QWidget* frame,
                              const std::function<bool(QWidget*)>& under) {
  QStringList faults;
  QPointer<QWidget> alive(window);
  const QList<QRadioButton*> options = window->findChildren<QRadioButton*>();
  std::vector<QPointer<QRadioButton>> chosenFirst;
  for (QRadioButton* o : options)
    if (o->isChecked()) chosenFirst.emplace_back(o);
  const auto stillShown = [&] {
    return alive && frame->isVisible() && !qobject_cast<ui::ChildWindow*>(window)->isClosing();
  };
  for (QPointer<QRadioButton> from : options) {
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
      if (!stillShown() || !from || !from->isVisible() || !from->isEnabled() || under(from)) break;
      if (!from->isChecked()) from->click();
      from->setFocus(Qt::OtherFocusReason);
      QCoreApplication::processEvents();
      if (!stillShown() || QApplication::focusWidget() != from) break;
      std::set<QRadioButton*> chosen;
      for (QRadioButton* o : options)
        if (o->isChecked()) chosen.insert(o);
      KeyReached onward;
      QWidget* holder = from->parentWidget();
      holder->installEventFilter(&onward);
      QTest::keyClick(from, key);
      QCoreApplication::processEvents();
      if (alive) holder->removeEventFilter(&onward);
      if (!alive) break;
      const QString name = QKeySequence(key).toString() + " from " + describe(from);
      for (QRadioButton* o : options)
        if (o->isChecked() && !chosen.count(o) && under(o))
          faults << name + " chooses " + describe(o) + " under it";
      QWidget* focus = QApplication::focusWidget();
      if (focus && under(focus))
        faults << name + " gives the focus to " + describe(focus) + " under it";
      if (onward.reached) faults << name + " passes the key on to " + describe(holder);
    }
  }
  // The window's choices as they were.
  for (const QPointer<QRadioButton>& o : chosenFirst)
    if (stillShown() && o && !o->isChecked()) o->click();
  return faults;
}

// Leaves the menus as they were before an access key may have opened one.
void closeMenus(QWidget* window) {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  for (QMenuBar* bar : window->window()->findChildren<QMenuBar*>()) bar->setActiveAction(nullptr);
}

}  // namespace

QStringList hiddenKeyboardFaults(QWidget* window) {
  QStringList faults;
  QPointer<QWidget> alive(window);
  auto* child = qobject_cast<ui::ChildWindow*>(window);
  showEachFrame(window, [&](QWidget* frame, const QString& where, QPushButton*) {
    const auto under = [&](QWidget* w) { return w && underFrame(w, frame, window); };
    const auto note = [&](const QString& fault) { addOnce(faults, where, {fault}); };
    QWidget* focus = QApplication::focusWidget();
    if (under(focus)) note(QString("the focus stays on %1 under it").arg(describe(focus)));
    // Tab and Shift+Tab once round, from where the focus is.
    for (const bool forward : {true, false}) {
      std::vector<QWidget*> seen;
      for (int step = 0; step < 200 && frame->isVisible(); ++step) {
        tabOnce(forward);
        QWidget* at = QApplication::focusWidget();
        if (!at || std::find(seen.begin(), seen.end(), at) != seen.end()) break;
        seen.push_back(at);
        if (under(at))
          note(QString("%1 reaches %2 under it").arg(forward ? "Tab" : "Shift+Tab", describe(at)));
      }
    }
    addOnce(faults, where, optionArrowFaults(window, frame, under));
    // The access keys of the controls under the frame that nothing else shown uses.
    std::map<QString, QWidget*> covered;
    std::set<QString> free;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      const QKeySequence key = accessKeyOf(w);
      if (key.isEmpty() || !w->isVisible() || !w->isEnabled()) continue;
      if (under(w))
        covered.emplace(key.toString(), w);
      else
        free.insert(key.toString());
    }
    for (const auto& [key, w] : covered) {
      if (free.count(key) || !alive || !frame->isVisible() || child->isClosing()) continue;
      QPointer<QWidget> before = QApplication::focusWidget();
      bool pressed = false;
      QMetaObject::Connection spy;
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        spy = QObject::connect(b, &QAbstractButton::pressed, [&pressed] { pressed = true; });
      QTest::keyClick(before ? before.data() : window, QKeySequence(key)[0].key(), Qt::AltModifier);
      QCoreApplication::processEvents();
      QObject::disconnect(spy);
      QWidget* now = QApplication::focusWidget();
      if (pressed || under(now))
        note(
            QString("%1 %2 %3 under it")
                .arg(key, pressed ? "presses" : "gives the focus to", describe(pressed ? w : now)));
      if (alive) closeMenus(window);
      if (before) before->setFocus(Qt::OtherFocusReason);
    }
  });
  return faults;
}

QStringList frameTabFaults(QWidget* window) {
  QStringList faults;
  showEachFrame(window, [&](QWidget* frame, const QString& where, QPushButton*) {
    // Tab once round from where the focus is.
    std::vector<QWidget*> walk;
    for (QWidget* at = QApplication::focusWidget(); at && walk.size() < 400;
         at = QApplication::focusWidget()) {
      if (std::find(walk.begin(), walk.end(), at) != walk.end()) break;
      walk.push_back(at);
      tabOnce(true);
    }
    // Round the walk from the first of the frame's controls after one of the window's.
    const auto inFrame = [frame](QWidget* w) { return frame->isAncestorOf(w); };
    const auto out = std::find_if_not(walk.begin(), walk.end(), inFrame);
    // Where the frame holds every control Tab reaches, the round has no start: it goes up once,
    // from its last control back to its first.
    const bool round = out == walk.end();
    if (!round) std::rotate(walk.begin(), std::find_if(out, walk.end(), inFrame), walk.end());
    std::vector<QWidget*> run;
    for (QWidget* w : walk)
      if (inFrame(w)) run.push_back(w);
    // The frame's controls one after another, then on.
    const auto end = std::find_if_not(walk.begin(), walk.end(), inFrame);
    if (std::any_of(end, walk.end(), inFrame)) {
      QStringList names;
      for (QWidget* w : walk) names << w->objectName();
      addOnce(faults, where, {"Tab leaves the frame and comes back to it: " + names.join(", ")});
    }
    // As they lie: none lies wholly above the one before it, but at the head of a column beside it.
    QStringList up;
    for (size_t i = round ? 0 : 1; i < run.size(); ++i) {
      QWidget* before = run[(i + run.size() - 1) % run.size()];
      const QRect was = inWindow(before, window);
      const QRect now = inWindow(run[i], window);
      if (now.bottom() < was.top() && now.left() <= was.right())
        up << QString("Tab goes up from %1 to %2").arg(describe(before), describe(run[i]));
    }
    if (up.size() > (round ? 1 : 0)) addOnce(faults, where, up);
    addOnce(faults, where, buttonRowFaults(run, round, frame, window));
  });
  return faults;
}

// Each page of each tab control shown in turn (the window as it is first), then put back.
template <typename Check>
void forEachPage(QWidget* window, Check check) {
  check(QString());
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    if (!tabs->isVisible()) continue;
    const int was = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      if (i == was) continue;
      tabs->setCurrentIndex(i);
      check("tab \"" + tabs->tabText(i) + "\"");
    }
    tabs->setCurrentIndex(was);
  }
}

QStringList tabFaults(QWidget* window) {
  QStringList faults;
  forEachPage(window, [&](const QString& where) { addOnce(faults, where, tabWalkFaults(window)); });
  return faults;
}

QStringList accessKeyFaults(QWidget* window) {
  QStringList faults;
  const auto add = [&faults](const QString& where, const QStringList& found) {
    addOnce(faults, where, found);
  };
  forEachPage(window, [&](const QString& where) { add(where, sharedAccessKeys(window)); });
  for (QWidget* frame : hiddenFrames(window)) {
    frame->show();
    frame->raise();
    add("frame " + frame->objectName(), sharedAccessKeys(window));
    frame->hide();
  }
  return faults;
}

QStringList outOfReach(QWidget* window) {
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  QMdiArea* area = frame ? frame->mdiArea() : nullptr;
  if (!area) return {"not in a main window's area"};
  QStringList faults;
  forEachPage(window, [&](const QString& where) {
    QCoreApplication::processEvents();
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    across->setValue(across->minimum());
    down->setValue(down->minimum());
    QWidget* view = area->viewport();
    // Each scroll bar brings into view as much again as its range, pixel for pixel.
    const QRect reach(0, 0, view->width() + across->maximum() - across->minimum(),
                      view->height() + down->maximum() - down->minimum());
    std::vector<QWidget*> controls;
    collect(window, controls);
    for (QWidget* w : controls) {
      if (!whole(w)) continue;
      // What the window itself cuts of a control is the other checks' to find.
      const QRect shown = inWindow(w, window).intersected(shownByParents(w, window));
      if (shown.isEmpty()) continue;
      const QRect r(window->mapTo(view, shown.topLeft()), shown.size());
      if (reach.contains(r)) continue;
      const QString fault = QString(
                                "%1 lies beyond what the area shows or scrolls to (%2 against "
                                "%3x%4)")
                                .arg(describe(w), rectText(r))
                                .arg(reach.width())
                                .arg(reach.height());
      addOnce(faults, where, {fault});
    }
  });
  return faults;
}

}  // namespace layout_test
