#include "platform/ui/CoveringFrames.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

// Kept on the frame while it is grown: where it was placed and what the growth added.
constexpr const char* kPlacedAt = "torvaneCoverPlaced";
constexpr const char* kGrownBy = "torvaneCoverGrownBy";
constexpr const char* kMaximum = "torvaneCoverMaximum";

// What of `w` shows, in `to`'s coordinates: its rectangle cut by each parent's up to `to`.
QRect shownPart(const QWidget* w, const QWidget* to) {
  if (w == to) return to->rect();
  QRect r(w->mapTo(to, QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p && p != to; p = p->parentWidget())
    r &= QRect(p->mapTo(to, QPoint(0, 0)), p->size());
  return r & to->rect();
}

// The frame's own controls, those it places by hand and those its layout places.
void shiftContents(QWidget* frame, const QMargins& by, int sign) {
  if (QLayout* layout = frame->layout()) {
    const QMargins m = layout->contentsMargins();
    layout->setContentsMargins(m.left() + sign * by.left(), m.top() + sign * by.top(),
                               m.right() + sign * by.right(), m.bottom() + sign * by.bottom());
  }
  const QPoint shift(sign * by.left(), sign * by.top());
  for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isWindow() || (frame->layout() && frame->layout()->indexOf(w) >= 0)) continue;
    w->move(w->pos() + shift);
  }
}

// Calls `fn` with each shown control of the window that the frame could lie over (not its own,
// not one holding it, not a tab control's tabs, not a part of another control) and what of it
// shows, in the coordinates of the frame's parent; `fn` returns false to stop.
template <typename Fn>
void forEachControlBeside(QWidget* window, QWidget* frame, Fn fn) {
  QWidget* parent = frame->parentWidget();
  const QPoint origin = parent->mapTo(window, QPoint(0, 0));
  // Only what the frame's parent shows can lie under the frame.
  const QRect room = shownPart(parent, window).translated(-origin);
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!isWholeControl(w) || !w->isVisible() || w == frame || frame->isAncestorOf(w) ||
        w->isAncestorOf(frame))
      continue;
    // A tab control's tabs head the window: a frame over its pages leaves them to show.
    if (qobject_cast<QTabBar*>(w) && qobject_cast<QTabWidget*>(w->parentWidget())) continue;
    // A control inside another control (a box's own button) goes with that control.
    bool inner = false;
    for (QWidget* p = w->parentWidget(); p && p != window && !inner; p = p->parentWidget())
      inner = isWholeControl(p);
    if (inner) continue;
    if (!fn(shownPart(w, window).translated(-origin) & room)) return;
  }
}

}  // namespace

bool isWholeControl(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const QTabBar*>(w);
}

bool coversAnyControl(QWidget* window, QWidget* frame) {
  if (!frame->parentWidget() || !frame->isVisible()) return false;
  bool covers = false;
  forEachControlBeside(window, frame, [&](const QRect& r) {
    covers = r.intersects(frame->geometry());
    return !covers;
  });
  return covers;
}

void coverWholeControls(QWidget* window, QWidget* frame) {
  if (!frame->parentWidget() || !frame->isVisible()) return;
  const QRect placed = frame->geometry();
  QRect over = placed;
  for (bool grown = true; grown;) {
    grown = false;
    forEachControlBeside(window, frame, [&](const QRect& r) {
      if (r.intersects(over) && !over.contains(r)) {
        over |= r;
        grown = true;
      }
      return true;
    });
  }
  if (over == placed) return;
  const QMargins by(placed.left() - over.left(), placed.top() - over.top(),
                    over.right() - placed.right(), over.bottom() - placed.bottom());
  // Grown again over what an earlier growth placed: the first placement is the one to give back.
  if (!frame->property(kPlacedAt).isValid()) {
    frame->setProperty(kPlacedAt, placed);
    frame->setProperty(kMaximum, frame->maximumSize());
  }
  // A frame of a fixed size grows all the same.
  frame->setMaximumSize(frame->maximumSize().expandedTo(over.size()));
  const QMargins before = frame->property(kGrownBy).value<QMargins>();
  frame->setProperty(kGrownBy, QVariant::fromValue(before + by));
  shiftContents(frame, by, 1);
  frame->setGeometry(over);
}

void showFramePlaced(QWidget* window, QWidget* frame, const std::function<void()>& place) {
  uncoverControls(frame);
  place();
  frame->raise();
  // Hidden, showing it grows it (ui::ChildWindow watches it); shown already, it grows here.
  if (frame->isHidden())
    frame->show();
  else
    coverWholeControls(window, frame);
}

QRect placedGeometry(const QWidget* frame) {
  const QVariant placed = frame->property(kPlacedAt);
  return placed.isValid() ? placed.toRect() : frame->geometry();
}

void uncoverControls(QWidget* frame) {
  const QVariant placed = frame->property(kPlacedAt);
  if (!placed.isValid()) return;
  shiftContents(frame, frame->property(kGrownBy).value<QMargins>(), -1);
  frame->setMaximumSize(frame->property(kMaximum).toSize());
  for (const char* name : {kPlacedAt, kGrownBy, kMaximum}) frame->setProperty(name, QVariant());
  frame->setGeometry(placed.toRect());
}

}  // namespace ui
