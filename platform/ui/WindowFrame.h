#pragma once

// The frame a window manager draws round a top-level window, as the window system tells it now.
// Qt keeps the frame it last read until the window is next configured, and a window manager may
// change the frame after that (openbox gives a restored window its border only after moving it),
// so what Qt holds can be the frame of the window's previous state.

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <functional>

class QObject;
class QWindow;

namespace ui {

// What the frame adds round the window's inner rectangle: on X11 read from the window system
// (_NET_FRAME_EXTENTS) at the time of asking, elsewhere what Qt tells. Nothing while the window
// is not framed.
QMargins frameNow(const QWindow& window);

// Calls `changed` each time the window manager tells a new frame for `window` (on X11; elsewhere
// the frame is told with the window's moves and resizes alone, and this calls nothing). The call
// comes from the event loop, after the event that told it, and not once `context` is gone.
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
  unsigned atom_ = 0;
};

}  // namespace ui
