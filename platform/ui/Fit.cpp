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
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <limits>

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

FramedPlacement::FramedPlacement(const QSize& designed, const QRect& area, const QRect& placed,
                                 const QMargins& taken)
    : designed_(designed), area_(area), taken_(taken), chosen_(placed), chosenPlaces_{placed} {}

std::optional<QRect> FramedPlacement::told(bool normal, const QRect& inner, const QMargins& frame) {
  // However the window manager answers, the program asks only so often: it never chases it.
  constexpr int kMostAsks = 8;
  const auto holds = [](const auto& seen, const auto& what) {
    return std::find(seen.begin(), seen.end(), what) != seen.end();
  };
  if (done_) return std::nullopt;
  // Not framed yet: the window manager tells no frame, or one measured against a frame window not
  // yet grown round the window, whose margins fall below zero.
  const bool framed = !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 &&
                      frame.right() >= 0 && frame.bottom() >= 0;
  if (!normal) {
    // Where it stands maximised, and its frame there, as the window manager shows it: its frame
    // filling the screen's free part. Qt tells the state asked for before the window manager has
    // shown it, and a place or frame it tells meanwhile may still be the restored one.
    if (framed && inner.marginsAdded(frame) == area_) {
      if (!holds(chosenPlaces_, inner) && !holds(maximisedPlaces_, inner))
        maximisedPlaces_.push_back(inner);
      if (!holds(maximisedFrames_, frame)) maximisedFrames_.push_back(frame);
    }
    return std::nullopt;
  }
  if (!framed) return std::nullopt;
  // Told restored while it still stands where it was maximised: its restored place is to come.
  if (inner != chosen_ && holds(maximisedPlaces_, inner)) return std::nullopt;
  if (frame == taken_) {
    // The frame its place was chosen by: that place stands, whether the window stands there, the
    // window manager's answer is on its way, or the adviser put it elsewhere. A frame the window
    // had maximised settles nothing: the window manager may not yet have told the restored one,
    // and the window's rectangle shows the place asked for before the window manager grants it.
    // Should that frame be the restored one too, only another frame places the window again.
    if (!holds(maximisedFrames_, frame)) done_ = true;
    return std::nullopt;
  }
  // Another frame (drawn at last, or changed as the window was restored, however late the window
  // manager tells it): placed again by it. By a frame the window never had maximised, for good:
  // the window manager grants the last place asked, and nothing it tells later (a frame read as
  // the window is next maximised, before the window manager has changed it) is the program's
  // to act on.
  taken_ = frame;
  chosen_ = centredWithin(designed_, frame, area_);
  if (!holds(chosenPlaces_, chosen_)) chosenPlaces_.push_back(chosen_);
  if (!holds(maximisedFrames_, frame)) done_ = true;
  if (chosen_ == inner) return std::nullopt;
  if (++asks_ > kMostAsks) {
    done_ = true;
    return std::nullopt;
  }
  return chosen_;
}

namespace {

// Places a window again as the window system tells its state, its place and its frame, until
// FramedPlacement has nothing more to do.
class PlaceWhenFramed : public QObject {
 public:
  PlaceWhenFramed(QWidget& window, const QSize& designed, const QRect& area, const QMargins& taken)
      : QObject(&window),
        window_(window),
        placement_(designed, area, window.geometry(), taken),
        frameWatch_(*window.windowHandle(), this, [this] { weigh(); }) {
    window.windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Expose:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::FocusIn:
      case QEvent::WindowStateChange:
        weigh();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void weigh() {
    // The platform window's own state and place: the widget hears of a change only after this
    // filter.
    QWindow* shown = window_.windowHandle();
    if (!shown || !shown->isExposed() || placement_.done()) return;
    const bool normal = !(shown->windowStates() &
                          (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    if (const std::optional<QRect> place =
            placement_.told(normal, shown->geometry(), frameNow(*shown)))
      window_.setGeometry(*place);
    if (placement_.done()) {
      shown->removeEventFilter(this);
      deleteLater();
    }
  }

  QWidget& window_;
  FramedPlacement placement_;
  FrameWatch frameWatch_;
};

}  // namespace

void openOnScreen(QWidget& window, const QSize& designed, const QWidget* beside) {
  QScreen* screen = beside && beside->screen() ? beside->screen() : window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) {
    window.resize(designed);
    return;
  }
  // The platform window, and with it the frame where the platform knows it before showing;
  // else the frame of a window already shown stands for it until the window shows.
  window.winId();
  QMargins frame = frameNow(*window.windowHandle());
  if (frame.isNull() && beside && beside->windowHandle() &&
      !(window.windowFlags() & Qt::FramelessWindowHint))
    frame = frameNow(*beside->windowHandle());
  const QRect area = screen->availableGeometry();
  // Placed by its inner rectangle, which the window manager keeps where it is asked to be.
  window.setGeometry(centredWithin(designed, frame, area));
  // A window without a frame has nothing to wait for.
  if (!(window.windowFlags() & Qt::FramelessWindowHint))
    new PlaceWhenFramed(window, designed, area, frame);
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
