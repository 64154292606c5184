#include "platform/ui/Fit.h"

#include "platform/ui/WindowFrame.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <optional>

namespace ui {

namespace {

// Room left between a grown control and its neighbour, and inside a container's edges.
constexpr int kGap = 2;
constexpr int kEdge = 6;

bool liesOutside(const QWidget* w) {
  return w->property(kLiesOutside).toBool();
}

// Widgets whose children are the toolkit's own parts of them.
bool whole(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
         qobject_cast<const QTabBar*>(w);
}

bool fixedSize(const QWidget* w) {
  return w->minimumSize() == w->maximumSize();
}

bool inLayout(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  return parent && parent->layout() && parent->layout()->indexOf(const_cast<QWidget*>(w)) >= 0;
}

// The children that take part in the layout of their parent: those not hidden by their window,
// and the frames it hides until a button shows them.
QList<QWidget*> placedChildren(const QWidget* parent) {
  QList<QWidget*> placed;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || liesOutside(w)) continue;
    if (w->isHidden() && !qobject_cast<QFrame*>(w)) continue;
    if (w->isHidden() && whole(w)) continue;
    placed << w;
  }
  return placed;
}

void growTo(QWidget* w, QSize need) {
  const QSize grown = w->size().expandedTo(need);
  if (grown == w->size()) return;
  if (fixedSize(w)) {
    w->setFixedSize(grown);
  } else {
    w->setMinimumSize(w->minimumSize().expandedTo(need.boundedTo(w->maximumSize())));
    w->resize(grown);
  }
}

// How far right a control may grow before it meets a neighbour on its line. The parent's edge is
// no limit: the parent grows with it.
int roomToRight(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  int limit = std::numeric_limits<int>::max();
  const QRect r = w->geometry();
  for (const QWidget* other : placedChildren(parent)) {
    if (other == w || other->isHidden()) continue;
    const QRect o = other->geometry();
    if (o.left() < r.right() || o.bottom() < r.top() || o.top() > r.bottom()) continue;
    // A frame the control lies on is not beside it.
    if (o.contains(r)) continue;
    limit = std::min(limit, o.left() - kGap);
  }
  return limit;
}

void fitLabel(QLabel* l) {
  if (l->text().isEmpty() || !l->pixmap().isNull()) return;
  if (!l->wordWrap()) {
    const QSize hint = l->sizeHint();
    if (hint.width() > l->width()) {
      const int room = roomToRight(l) == std::numeric_limits<int>::max() ? hint.width()
                                                                         : roomToRight(l) - l->x();
      if (hint.width() <= room) {
        l->resize(hint.width(), l->height());
      } else {
        // No room on its line: everything of its parent that lies right of it moves right by
        // what the caption lacks, so a short caption ("Last name :") stays on one line, keeps
        // its designed gap, and the boxes of the rows above and below stay in their column. The
        // window grows to hold it.
        const int shortfall = hint.width() - l->width();
        const int edge = l->geometry().right();
        for (QWidget* other : placedChildren(l->parentWidget())) {
          if (other == l || other->isHidden() || other->x() <= edge) continue;
          other->move(other->x() + shortfall, other->y());
        }
        l->resize(hint.width(), l->height());
      }
    }
    if (!l->wordWrap() && hint.height() > l->height()) l->resize(l->width(), hint.height());
  }
  if (l->wordWrap()) {
    const int height = l->heightForWidth(l->width());
    if (height > l->height()) l->resize(l->width(), height);
  }
}

void fitButton(QAbstractButton* b) {
  if (b->text().isEmpty()) return;
  QSize need = b->sizeHint();
  if (auto* push = qobject_cast<QPushButton*>(b)) {
    // The style's least width for a button is no need of its caption.
    QStyleOptionButton opt;
    opt.initFrom(push);
    opt.text = push->text();
    if (push->autoDefault() || push->isDefault())
      opt.features |= QStyleOptionButton::AutoDefaultButton;
    const QSize contents =
        push->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, push).size();
    const QSize text = push->fontMetrics().size(Qt::TextShowMnemonic, push->text());
    need = text + (push->size() - contents) + QSize(2 * kGap, 0);
  }
  b->resize(b->size().expandedTo(need));
}

// What a container needs to hold its children whole, from its own top-left.
QSize neededFor(const QWidget* container) {
  QSize need;
  if (container->layout()) need = container->layout()->totalMinimumSize();
  for (const QWidget* w : placedChildren(container)) {
    if (inLayout(w)) continue;
    need = need.expandedTo(
        QSize(w->geometry().right() + 1 + kEdge, w->geometry().bottom() + 1 + kEdge));
  }
  return need;
}

void fitChildren(QWidget* parent);

void fitTabs(QTabWidget* tabs) {
  // Before the tab control first shows, its pages have no size of their own yet.
  const bool sized = tabs->isVisible();
  // Every page is shown in the current page's room; a page not shown yet still has the size it
  // was made with, which says nothing of that room.
  const QWidget* current = tabs->currentWidget();
  QSize grow;
  for (int i = 0; i < tabs->count(); ++i) {
    QWidget* page = tabs->widget(i);
    fitChildren(page);
    if (!sized || page->layout() || !current) continue;
    const QSize need = neededFor(page);
    const QSize room = current->size();
    grow = grow.expandedTo(QSize(need.width() - room.width(), need.height() - room.height()));
  }
  if (grow.width() > 0 || grow.height() > 0)
    growTo(tabs, tabs->size() + grow.expandedTo(QSize(0, 0)));
}

void fitChildren(QWidget* parent) {
  for (QWidget* w : placedChildren(parent)) {
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      fitTabs(tabs);
      continue;
    }
    if (inLayout(w)) {
      // Its layout sizes it; what it holds may still need fitting.
      if (!whole(w)) fitChildren(w);
      continue;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
      fitLabel(l);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      fitButton(b);
    } else if (!whole(w)) {
      fitChildren(w);
      growTo(w, neededFor(w));
    }
  }
}

}  // namespace

QRect keepWithin(const QRect& wanted, const QRect& area) {
  const QSize size = wanted.size().boundedTo(area.size());
  const int x = std::clamp(wanted.x(), area.left(), area.left() + area.width() - size.width());
  const int y = std::clamp(wanted.y(), area.top(), area.top() + area.height() - size.height());
  return QRect(QPoint(x, y), size);
}

QRect centredWithin(const QSize& inner, const QMargins& frame, const QRect& area) {
  QRect outer(QPoint(), inner.grownBy(frame));
  outer.moveCenter(area.center());
  return keepWithin(outer, area).marginsRemoved(frame);
}

namespace {

// A frame the window manager tells, rather than none, or one measured against a frame window not
// yet grown round the window, whose margins fall below zero.
bool drawn(const QMargins& frame) {
  return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
         frame.bottom() >= 0;
}

// Keeps a window opened on the screen whole on it wherever the window manager sets a place of its
// own: a window in its normal state whose frame the window manager has just drawn or changed (as
// it first shows it, restores it, or takes it over when started after the program) and which does
// not lie whole is placed whole, at its designed size, centred and shrunk to fit the free part;
// one maximised one way only, so the other way. A place that lies whole, the adviser's own among
// them, is kept. icewm restores a window shown maximised at its maximised size, a window manager
// started later restores it to where it stood before, and twm frames it without moving it; none
// of them can be told the place beforehand.
//
// A window shown before its frame was known (a window manager that did not answer) is first
// placed by the frame drawn as it shows, and only then maximised where it is to be, so that the
// window manager keeps that place to restore it to.
class KeepWhole : public QObject {
 public:
  KeepWhole(QWidget& window, const QSize& designed, bool placeWhenShown, bool maximise)
      : QObject(&window),
        window_(window),
        designed_(designed),
        placeWhenShown_(placeWhenShown),
        maximise_(maximise),
        frameWatch_(*window.windowHandle(), this, [this] { weigh(true); }) {
    settling_.setSingleShot(true);
    settling_.setInterval(kFrameSettlesMs);
    connect(&settling_, &QTimer::timeout, this, &KeepWhole::settle);
    window.windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Expose:
      case QEvent::Move:
      case QEvent::Resize:
        weigh(false);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  struct Seen {
    QMargins frame;
    Qt::Orientations held;
    bool operator==(const Seen&) const = default;
  };

  // A window manager may set the frame in steps as it builds it (fluxbox does), and may tell the
  // state, frame and place of a restore in any order: the window is weighed once they have stood a
  // moment. `told` is the window manager's word of a new frame or state; moves and resizes only
  // put off the weighing of one told.
  void weigh(bool told) {
    QWindow* shown = window_.windowHandle();
    if (!shown) return;
    if (placeWhenShown_) {
      if (!shown->isExposed()) return;
      // Under one that draws no frame, the window is shown as asked once the wait is over.
      if (!bounded_) {
        bounded_ = true;
        QTimer::singleShot(kFrameLateMs, this, &KeepWhole::settle);
      }
      if (drawn(frameNow(*shown))) settling_.start();
      return;
    }
    if (told) {
      // Some window managers tell the same frame again with every move: only a change counts, or
      // the adviser's own drag would be undone.
      const Seen now{frameNow(*shown), heldNow(*shown)};
      if (now != seen_) {
        armed_ = true;
        unframedLooks_ = 0;
      }
      seen_ = now;
    }
    if (armed_) settling_.start();
  }

  void settle() {
    settling_.stop();
    QWindow* shown = window_.windowHandle();
    if (!shown || !shown->screen()) return;
    const QRect area = shown->screen()->availableGeometry();
    if (placeWhenShown_) {
      placeWhenShown_ = false;
      const QMargins frame = frameNow(*shown);
      const QRect place = centredWithin(designed_, frame, area);
      if (drawn(frame) && place != shown->geometry()) window_.setGeometry(place);
      if (maximise_) window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
      return;
    }
    if (!armed_) return;
    // What the window manager shows, read at one moment: it may be midway through a restore.
    Qt::Orientations held;
    bool inside;
    QMargins frame;
    QRect inner;
    {
      const OneMoment moment;
      held = heldNow(*shown);
      frame = frameNow(*shown);
      inner = innerNow(*shown);
      inside = insideFrameNow(*shown, inner);
    }
    if (!shown->isVisible() || held == (Qt::Horizontal | Qt::Vertical)) {
      armed_ = false;
      return;
    }
    // openbox restores a window by telling its state, setting its frame, and only then moving the
    // window into it; slowed down, it leaves the window outside its frame long enough to be
    // weighed there and placed over the place it restores to. Such a window is weighed again
    // once it moves, or a little later, for a while; no longer, as a place half set is no ground
    // to move the window on.
    if (!inside) {
      if (++unframedLooks_ < kUnframedLooks)
        settling_.start();
      else
        armed_ = false;
      return;
    }
    armed_ = false;
    // The window manager lays a maximised window's borders where it will, past the free part's
    // edges among them (icewm): only the ways it does not hold count.
    const QRect outer = inner.marginsAdded(frame);
    const bool wholeAcross = held & Qt::Horizontal ||
                             (outer.left() >= area.left() && outer.right() <= area.right());
    const bool wholeUpDown = held & Qt::Vertical ||
                             (outer.top() >= area.top() && outer.bottom() <= area.bottom());
    if (wholeAcross && wholeUpDown) return;
    QRect place = centredWithin(designed_, frame, area);
    if (held & Qt::Horizontal) place.setRect(inner.x(), place.y(), inner.width(), place.height());
    if (held & Qt::Vertical) place.setRect(place.x(), inner.y(), place.width(), inner.height());
    window_.setGeometry(place);
  }

  static constexpr int kFrameSettlesMs = 50;
  static constexpr int kFrameLateMs = 500;
  // Two seconds of looks at a window outside its frame.
  static constexpr int kUnframedLooks = 2000 / kFrameSettlesMs;
  QWidget& window_;
  QSize designed_;
  bool placeWhenShown_;
  bool maximise_;
  FrameWatch frameWatch_;
  QTimer settling_;
  bool bounded_ = false;
  bool armed_ = false;
  int unframedLooks_ = 0;
  std::optional<Seen> seen_;
};

}  // namespace

void openOnScreen(QWidget& window, const QSize& designed, const QWidget* beside, ShowAs as) {
  // Long enough for a window manager to answer (openbox takes a few milliseconds), short enough
  // that one which never does delays the start-up little.
  constexpr int kFrameAnswerMs = 200;
  const auto show = [&] {
    if (as == ShowAs::Maximised)
      window.showMaximized();
    else
      window.show();
  };
  QScreen* screen = beside && beside->screen() ? beside->screen() : window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) {
    window.resize(designed);
    show();
    return;
  }
  const QRect area = screen->availableGeometry();
  const bool framed = !(window.windowFlags() & Qt::FramelessWindowHint);
  // The platform window, so that the window manager can be asked the frame it will draw.
  window.winId();
  const FrameToCome told =
      framed ? frameToCome(*window.windowHandle(), kFrameAnswerMs) : FrameToCome{};
  QMargins frame;
  if (told.frame) {
    frame = *told.frame;
  } else {
    // Unanswered, the frame where the platform knows it before showing, else the frame of a
    // window already shown stands for it until the window shows.
    frame = frameNow(*window.windowHandle());
    if (frame.isNull() && framed && beside && beside->windowHandle())
      frame = frameNow(*beside->windowHandle());
  }
  // Placed by its inner rectangle, which the window manager keeps where it is asked to be and
  // keeps as the place to restore a window shown maximised to.
  window.setGeometry(centredWithin(designed, frame, area));
  const bool placeWhenShown = told.managed && !told.frame;
  if (framed) new KeepWhole(window, designed, placeWhenShown, as == ShowAs::Maximised);
  if (placeWhenShown) {
    window.show();
    return;
  }
  show();
}

void fitWindow(QWidget* window) {
  window->ensurePolished();
  for (QWidget* w : window->findChildren<QWidget*>()) w->ensurePolished();
  fitChildren(window);
  const QSize need = neededFor(window);
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  if (!frame) {
    growTo(window, need);
    return;
  }
  // The window's client area is what its frame leaves inside the title bar and the border.
  const QSize decoration = frame->size() - frame->contentsRect().size();
  if (fixedSize(window)) {
    // A window of a fixed inner size: the frame holds that size.
    growTo(window, need);
    growTo(frame, window->size() + decoration);
  } else {
    // A frame of a fixed outer size: the window fills what it leaves.
    growTo(frame, need + decoration);
    window->resize(frame->contentsRect().size());
  }
  // The area places a frame larger than itself with its left or top before what it shows,
  // cutting off the window's first controls: it starts where the area's view starts, and what
  // it has beyond the far edges is scrolled to.
  if (frame->mdiArea() && (frame->x() < 0 || frame->y() < 0))
    frame->move(std::max(frame->x(), 0), std::max(frame->y(), 0));
}

}  // namespace ui
