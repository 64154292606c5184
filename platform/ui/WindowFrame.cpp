/*
 * Reads the frame, position and state that an X11 window manager gives a top-level window, through
 * xcb on Qt's own connection, and falls back to what Qt tells wherever there is no X11 connection
 * or the window has no native handle yet. Atoms are interned once per connection and cached, and
 * properties are read whole as lists of 32-bit values. frameToCome deletes the window's frame
 * property, asks the manager for it and polls until it appears or time runs out. FrameWatch
 * filters native events for the watched window and posts its callback through the event loop.
 * OneMoment brackets reads with a server grab, so that they see one moment.
 */
#include "platform/ui/WindowFrame.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace ui {

namespace {

// Null for an application that is not a QGuiApplication, or one running on another platform, where
// Qt offers no X11 interface.
xcb_connection_t* x11Connection() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The atom of `name` on the program's connection, 0 where the window system has none.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  // The cache belongs to one connection; a different connection clears it, so that no atom of the
  // old one is handed out.
  static xcb_connection_t* known = nullptr;
  static std::map<std::string, xcb_atom_t> atoms;
  if (c != known) {
    atoms.clear();
    known = c;
  }
  const auto found = atoms.find(name);
  if (found != atoms.end()) return found->second;
  // A failed request caches 0 as well, so the same name is not asked again on this connection.
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
      &std::free);
  return atoms[name] = reply ? reply->atom : 0;
}

// A property of 32-bit values, whole (a window manager may list a hundred hints it supports);
// empty where the window has none (or is gone).
std::vector<uint32_t> property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name,
                               xcb_atom_t type) {
  // A length of 1024 counts 32-bit units, so up to 1024 values are read in one request.
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 1024), nullptr),
      &std::free);
  std::vector<uint32_t> values;
  // A missing property comes back with format 0 and is rejected here along with 8- and 16-bit
  // ones.
  if (!reply || reply->format != 32) return values;
  const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes: 16 bytes give four values.
  values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
  return values;
}

xcb_window_t idOf(const QWindow& window) {
  return static_cast<xcb_window_t>(window.winId());
}

// The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom: [2,
// 2, 24, 2] gives a 24-pixel top.
std::optional<QMargins> frameExtents(xcb_connection_t* c, xcb_window_t w) {
  const std::vector<uint32_t> e =
      property(c, w, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);  // left, right, top, bottom
  // Anything but four values, a deleted property included, counts as no answer.
  if (e.size() != 4) return std::nullopt;
  return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                  static_cast<int>(e[3]));
}

// The root window `w` lies on, 0 where `w` is gone.
xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t w) {
  const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr),
                                           &std::free);
  return tree ? tree->root : 0;
}

// The running window manager's check window, where one runs that follows the desktop hints: the
// root names it and it names itself (a window manager gone leaves the root's name behind).
xcb_window_t managerCheck(xcb_connection_t* c, xcb_window_t root) {
  const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
  const std::vector<uint32_t> named = property(c, root, check, XCB_ATOM_WINDOW);
  if (named.size() != 1) return 0;
  const std::vector<uint32_t> itself = property(c, named[0], check, XCB_ATOM_WINDOW);
  return itself.size() == 1 && itself[0] == named[0] ? named[0] : 0;
}

}  // namespace

QMargins frameNow(const QWindow& window) {
  // Only a frame the window system states is returned from here; a missing property falls through
  // to Qt.
  if (xcb_connection_t* c = x11Connection(); c && window.handle())
    if (const std::optional<QMargins> told = frameExtents(c, idOf(window))) return *told;
  // A window manager that does not tell its frame so: Qt measures it from the window's parents.
  return window.frameMargins();
}

QRect innerNow(const QWindow& window) {
  xcb_connection_t* c = x11Connection();
  if (!c || !window.handle()) return window.geometry();
  const xcb_window_t id = idOf(window);
  const Reply<xcb_get_geometry_reply_t> size(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
  if (!size) return window.geometry();
  // Translating the window's own origin to the root gives its place on screen even while it is
  // reparented into a frame, where the geometry's x and y count from the frame.
  const Reply<xcb_translate_coordinates_reply_t> at(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, size->root, 0, 0),
                                      nullptr),
      &std::free);
  if (!at) return window.geometry();
  return QRect(at->dst_x, at->dst_y, size->width, size->height);
}

OneMoment::OneMoment() {
  // Paired with the ungrab in the destructor; while grabbed, other clients, the window manager
  // included, are held off.
  if (xcb_connection_t* c = x11Connection()) xcb_grab_server(c);
}

OneMoment::~OneMoment() {
  if (xcb_connection_t* c = x11Connection()) {
    xcb_ungrab_server(c);
    // Flushed, so the ungrab leaves at once rather than waiting in the output buffer and holding
    // the server.
    xcb_flush(c);
  }
}

bool insideFrameNow(const QWindow& window, const QRect& inner) {
  xcb_connection_t* c = x11Connection();
  if (!c || !window.handle()) return true;
  // The frame is the window's ancestor that is a child of the root.
  xcb_window_t frame = idOf(window);
  // Stops after 16 steps up and answers true, rather than walking a tree that never reaches the
  // root.
  for (int depth = 0;; ++depth) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr), &std::free);
    if (!tree || depth == 16) return true;
    if (tree->parent == tree->root) break;
    frame = tree->parent;
  }
  // The window is itself a child of the root: nothing frames it.
  if (frame == idOf(window)) return true;
  const Reply<xcb_get_geometry_reply_t> outer(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr), &std::free);
  if (!outer) return true;
  // The frame's x and y count from its parent, the root, as innerNow's position does; the border
  // is added on both sides.
  const QRect framed(outer->x, outer->y, outer->width + 2 * outer->border_width,
                     outer->height + 2 * outer->border_width);
  return framed.contains(inner);
}

Qt::Orientations heldNow(const QWindow& window) {
  const Qt::Orientations both = Qt::Horizontal | Qt::Vertical;
  xcb_connection_t* c = x11Connection();
  // Without X11 no axis is told apart: maximised, minimised or full-screen all hold both.
  if (!c || !window.handle()) {
    const Qt::WindowStates states = window.windowStates();
    return states & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)
               ? both
               : Qt::Orientations();
  }
  const xcb_window_t id = idOf(window);
  const xcb_window_t root = rootOf(c, id);
  // A state property left behind by a manager no longer running is not read.
  if (root == 0 || managerCheck(c, root) == 0) return {};
  const std::vector<uint32_t> states = property(c, id, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM);
  const auto has = [&](const char* name) {
    return std::find(states.begin(), states.end(), atom(c, name)) != states.end();
  };
  if (has("_NET_WM_STATE_FULLSCREEN") || has("_NET_WM_STATE_HIDDEN") ||
      has("_NET_WM_STATE_SHADED"))
    return both;
  Qt::Orientations held;
  if (has("_NET_WM_STATE_MAXIMIZED_HORZ")) held |= Qt::Horizontal;
  if (has("_NET_WM_STATE_MAXIMIZED_VERT")) held |= Qt::Vertical;
  return held;
}

FrameToCome frameToCome(const QWindow& window, int waitMs) {
  xcb_connection_t* c = x11Connection();
  if (!c || !window.handle()) return {};
  const xcb_window_t id = idOf(window);
  const xcb_window_t root = rootOf(c, id);
  if (root == 0) return {};
  const xcb_window_t manager = managerCheck(c, root);
  if (manager == 0) return {};
  // Keyed by the manager's check window, so a manager started later, with a new check window, is
  // asked again.
  static xcb_window_t unanswering = 0;
  const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  const std::vector<uint32_t> supported =
      property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  // An unsupported request means the window is still framed, but there is nothing to wait for.
  if (manager == unanswering || request == 0 ||
      std::find(supported.begin(), supported.end(), request) == supported.end())
    return {true, std::nullopt};

  // Only the answer to this request counts, not a frame the window was given before.
  xcb_delete_property(c, id, atom(c, "_NET_FRAME_EXTENTS"));
  // The message carries no data; sent to the root with the substructure masks, it reaches the
  // window manager.
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  // The delete and the request must reach the server before polling, or the poll could read the
  // old frame.
  xcb_flush(c);
  QElapsedTimer clock;
  clock.start();
  // Checks at least once, even with waitMs 0, sleeping half a millisecond between reads and
  // blocking the calling thread throughout.
  do {
    if (const std::optional<QMargins> answer = frameExtents(c, id)) return {true, answer};
    QThread::usleep(500);
  } while (clock.elapsed() < waitMs);
  unanswering = manager;
  return {true, std::nullopt};
}

void keepOffTaskbar(const QWindow& window) {
  xcb_connection_t* c = x11Connection();
  if (!c || !window.handle()) return;
  const xcb_window_t id = idOf(window);
  const xcb_atom_t state = atom(c, "_NET_WM_STATE");
  const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
  if (state == 0 || skip == 0) return;
  // A state already there is not appended a second time.
  const std::vector<uint32_t> states = property(c, id, state, XCB_ATOM_ATOM);
  if (std::find(states.begin(), states.end(), skip) != states.end()) return;
  // Qt adds its own states to those it finds on the window as it shows it.
  xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
  xcb_flush(c);
}

FrameWatch::FrameWatch(const QWindow& window, QObject* context, std::function<void()> changed)
    : window_(window), context_(context), changed_(std::move(changed)) {
  // Off X11 no filter is installed and the atoms stay 0, so changed is never called.
  if (xcb_connection_t* c = x11Connection()) {
    frameAtom_ = atom(c, "_NET_FRAME_EXTENTS");
    stateAtom_ = atom(c, "_NET_WM_STATE");
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
}

FrameWatch::~FrameWatch() {
  // At shutdown the application may already be gone.
  if (QCoreApplication::instance())
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  if (!window_.handle()) return false;
  const xcb_window_t id = idOf(window_);
  bool told = false;
  // The mask clears the bit set on events sent by another client, so those count as well.
  switch (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
      const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
      // fluxbox restores a window by deleting its state, which Qt does not hear as a change.
      told = property->window == id &&
             (property->atom == frameAtom_ || property->atom == stateAtom_);
      break;
    }
    case XCB_REPARENT_NOTIFY:
      // A window manager that tells no frame (twm) still frames the window by reparenting it.
      told = static_cast<const xcb_reparent_notify_event_t*>(message)->window == id;
      break;
    default:
      break;
  }
  // Posted with context, so Qt drops the call once context is destroyed; returning false lets Qt
  // go on handling the event.
  if (told) QTimer::singleShot(0, context_, changed_);
  return false;
}

}  // namespace ui
