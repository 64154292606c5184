#pragma once

// The frame a window manager draws round a top-level window, as the window system tells it:
// Qt knows none before the window shows, and keeps the frame it last read until the window is
// next configured, while a window manager may set it later.

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QRect>
#include <functional>
#include <optional>

class QObject;
class QWindow;

namespace ui {

// What the frame adds round the window's inner rectangle: on X11 read from the window system
// (_NET_FRAME_EXTENTS) at the time of asking, elsewhere what Qt tells. Nothing while the window
// is not framed.
QMargins frameNow(const QWindow& window);

// The window's inner rectangle where the window system shows it now: on X11 read from the X
// server, as the window manager has just left it, elsewhere what Qt tells.
QRect innerNow(const QWindow& window);

// Whether the window, standing at `inner` (as innerNow reads it), lies inside the frame the window
// manager has put round it: not while the window manager is midway through moving the two, as
// openbox is when it restores a window (it sets the frame first and moves the window into it
// after). True for a window not framed, and where the window system tells nothing of frames (on
// X11 a window whose parent is the root).
bool insideFrameNow(const QWindow& window, const QRect& inner);

// While it lives, the window system serves this program alone (on X11 the server is grabbed;
// elsewhere nothing): what is read under it is of one moment, not a window manager's restore seen
// at two of its steps. Only for a few quick reads.
class OneMoment {
 public:
  OneMoment();
  ~OneMoment();
  OneMoment(const OneMoment&) = delete;
  OneMoment& operator=(const OneMoment&) = delete;
};

// The ways the window manager holds the window's size and place: maximised across
// (Qt::Horizontal), up and down (Qt::Vertical), or both; both for a window full-screen, minimised
// or shaded as well. None in the window's normal state. On X11 the window manager tells it
// (_NET_WM_STATE); under one that does not follow the desktop hints, or none, nothing maximises
// the window whatever the program asked, and it holds none.
Qt::Orientations heldNow(const QWindow& window);

// What the window manager says of the frame it will draw round a window not shown yet.
struct FrameToCome {
  // A window manager runs that follows the desktop hints (on X11): it frames the window as it
  // shows it, whether or not it answered.
  bool managed = false;
  // The frame it will draw, where it answered the request for it in time.
  std::optional<QMargins> frame;
};

// Asks the window manager the frame it will draw round `window`, a window not shown yet
// (_NET_REQUEST_FRAME_EXTENTS), waiting at most `waitMs` for the answer. A window manager that
// once left the program unanswered is not asked again, so that only the first window waits.
FrameToCome frameToCome(const QWindow& window, int waitMs);

// Keeps `window`, a top-level window not shown yet, off the taskbar by a state of its own, which
// ties it to no other window (on X11 _NET_WM_STATE_SKIP_TASKBAR; elsewhere nothing).
void keepOffTaskbar(const QWindow& window);

// Calls `changed` each time the window manager frames `window` anew or tells a new frame or state
// for it: as it first shows the window, as it restores it, and as a window manager started later
// takes it over (on X11; elsewhere the frame is told with the window's moves and resizes alone, and
// this calls nothing). The call comes from the event loop, after the event that told it, and not
// once `context` is gone.
class FrameWatch : public QAbstractNativeEventFilter {
 public:
  FrameWatch(const QWindow& window, QObject* context, std::function<void()> changed);
  ~FrameWatch() override;
  FrameWatch(const FrameWatch&) = delete;
  FrameWatch& operator=(const FrameWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  const QWindow& window_;
  QObject* context_;
  std::function<void()> changed_;
  unsigned frameAtom_ = 0;
  unsigned stateAtom_ = 0;
};

}  // namespace ui
