#include "platform/ui/WindowFrame.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace ui {

namespace {

xcb_connection_t* x11Connection() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The atom of _NET_FRAME_EXTENTS, 0 where the window system has none.
xcb_atom_t frameExtentsAtom(xcb_connection_t* c) {
  static xcb_connection_t* known = nullptr;
  static xcb_atom_t atom = 0;
  if (c != known) {
    static const char kName[] = "_NET_FRAME_EXTENTS";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr),
        &std::free);
    atom = reply ? reply->atom : 0;
    known = c;
  }
  return atom;
}

}  // namespace

QMargins frameNow(const QWindow& window) {
  xcb_connection_t* c = x11Connection();
  const xcb_atom_t atom = c ? frameExtentsAtom(c) : 0;
  if (atom != 0 && window.handle()) {
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, atom, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
      uint32_t e[4];  // left, right, top, bottom
      std::memcpy(e, xcb_get_property_value(reply.get()), sizeof e);
      return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                      static_cast<int>(e[3]));
    }
  }
  // A window manager that does not tell its frame so: Qt measures it from the window's parents.
  return window.frameMargins();
}

FrameWatch::FrameWatch(const QWindow& window, QObject* context, std::function<void()> changed)
    : window_(window), context_(context), changed_(std::move(changed)) {
  if (xcb_connection_t* c = x11Connection()) {
    atom_ = frameExtentsAtom(c);
    if (atom_ != 0) QCoreApplication::instance()->installNativeEventFilter(this);
  }
}

FrameWatch::~FrameWatch() {
  if (atom_ != 0 && QCoreApplication::instance())
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
  if (property->atom == atom_ && window_.handle() &&
      property->window == static_cast<xcb_window_t>(window_.winId()))
    QTimer::singleShot(0, context_, changed_);
  return false;
}

}  // namespace ui
