#pragma once

// A window manager played on a virtual screen without one (under-window-manager.sh none), on a
// connection (a Desk) and a thread of its own: what it puts on the root window, how it answers the
// request for the frame it will draw, and, where asked, how it frames, maximises and restores a
// window, step by step in openbox's order, slowed down as a busy machine slows openbox.

#include <QMargins>
#include <QRect>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

#include "tests/layout/Desk.h"

namespace layout_test {

struct Played {
  // Answers the request for the frame to come.
  bool answers = true;
  // Its check window names itself, as a running window manager's does.
  bool checkNamesItself = true;
  // Takes the windows shown over: frames them, maximises and restores them as asked
  // (_NET_WM_STATE), and moves them as asked (_NET_MOVERESIZE_WINDOW).
  bool frames = false;
  // In a restore, how long the window is left outside its frame: openbox tells the new state,
  // sets the frame, and only then moves the window into it and tells the frame's margins.
  int restorePauseMs = 0;
};

class PlayedManager {
 public:
  // The frame's margins it tells, in the normal state and maximised.
  static constexpr QMargins kFrame{1, 20, 1, 5};
  static constexpr QMargins kMaximisedFrame{0, 19, 0, 0};

  explicit PlayedManager(const Played& played) : played_(played) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    screen_ = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    check_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, check_, root_, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t checkAtom = atom("_NET_SUPPORTING_WM_CHECK");
    setWindow(root_, checkAtom, check_);
    setWindow(check_, checkAtom, played.checkNamesItself ? check_ : root_);
    // A long list, the request last: a window manager may support a hundred hints.
    std::vector<uint32_t> supported;
    for (int i = 0; i < 100; ++i)
      supported.push_back(atom(("_TORVANE_HINT_" + std::to_string(i)).c_str()));
    for (const char* hint :
         {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
          "_NET_FRAME_EXTENTS", "_NET_MOVERESIZE_WINDOW", "_NET_REQUEST_FRAME_EXTENTS"})
      supported.push_back(atom(hint));
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                        supported.size(), supported.data());
    const uint32_t events =
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY |
        (played.frames ? static_cast<uint32_t>(XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) : 0u);
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &events);
    xcb_flush(c_);
    listening_ = std::thread([this] { listen(); });
  }

  ~PlayedManager() {
    stop_ = true;
    listening_.join();
    xcb_delete_property(c_, root_, atom("_NET_SUPPORTING_WM_CHECK"));
    xcb_delete_property(c_, root_, atom("_NET_SUPPORTED"));
    xcb_destroy_window(c_, check_);
    xcb_flush(c_);
  }
  PlayedManager(const PlayedManager&) = delete;
  PlayedManager& operator=(const PlayedManager&) = delete;

  int requests() const { return requests_; }

 private:
  // A window it has taken over: its frame, and where it stands in its normal state (the place a
  // restore returns it to).
  struct Framed {
    xcb_window_t frame = 0;
    QRect normal;
    bool maximised = false;
  };

  xcb_atom_t atom(const char* name) const { return x_.atom(name); }

  void setWindow(xcb_window_t on, xcb_atom_t name, xcb_window_t value) {
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, on, name, XCB_ATOM_WINDOW, 32, 1, &value);
  }

  void listen() {
    while (!stop_) {
      Reply<xcb_generic_event_t> e(xcb_poll_for_event(c_), &std::free);
      if (!e) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      switch (e->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE:
          told(*reinterpret_cast<const xcb_client_message_event_t*>(e.get()));
          break;
        case XCB_MAP_REQUEST:
          frame(reinterpret_cast<const xcb_map_request_event_t*>(e.get())->window);
          break;
        case XCB_CONFIGURE_REQUEST:
          asked(*reinterpret_cast<const xcb_configure_request_event_t*>(e.get()));
          break;
        default:
          break;
      }
      xcb_flush(c_);
    }
  }

  void told(const xcb_client_message_event_t& m) {
    if (m.type == atom("_NET_REQUEST_FRAME_EXTENTS")) {
      ++requests_;
      if (played_.answers) setFrame(m.window, kFrame);
      return;
    }
    const auto found = framed_.find(m.window);
    if (found == framed_.end()) return;
    Framed& w = found->second;
    const std::set<uint32_t> ways{m.data.data32[1], m.data.data32[2]};
    if (m.type == atom("_NET_WM_STATE") &&
        ways == std::set<uint32_t>{atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                   atom("_NET_WM_STATE_MAXIMIZED_HORZ")}) {
      const uint32_t action = m.data.data32[0];  // remove, add, toggle
      const bool maximise = action == 1 || (action == 2 && !w.maximised);
      if (maximise == w.maximised) return;
      w.maximised = maximise;
      if (maximise) return place(m.window, w);
      restore(m.window, w);
    } else if (m.type == atom("_NET_MOVERESIZE_WINDOW")) {
      // The window's own rectangle (static gravity), all four given.
      w.normal = QRect(static_cast<int>(m.data.data32[1]), static_cast<int>(m.data.data32[2]),
                       static_cast<int>(m.data.data32[3]), static_cast<int>(m.data.data32[4]));
      if (!w.maximised) place(m.window, w);
    }
  }

  // Frames a window as it is shown, maximised where it asks to be.
  void frame(xcb_window_t window) {
    Reply<xcb_get_geometry_reply_t> g(
        xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr), &std::free);
    if (!g) return;
    Framed w;
    w.normal = QRect(g->x, g->y, g->width, g->height);
    w.maximised = x_.maximised(window) == kBoth;
    w.frame = xcb_generate_id(c_);
    const QRect outer = w.normal.marginsAdded(kFrame);
    // The window's own requests to move or size it come here, as they did on the root.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w.frame, root_, outer.x(), outer.y(), outer.width(),
                      outer.height(), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &events);
    xcb_reparent_window(c_, window, w.frame, kFrame.left(), kFrame.top());
    framed_[window] = w;
    place(window, w);
    xcb_map_window(c_, w.frame);
    xcb_map_window(c_, window);
  }

  // A window's own request to move or size it: kept in its normal state, passed on as asked
  // where the window is not taken over yet.
  void asked(const xcb_configure_request_event_t& e) {
    const auto found = framed_.find(e.window);
    if (found == framed_.end()) {
      std::vector<uint32_t> values;
      for (const auto& [bit, value] :
           {std::pair<uint16_t, uint32_t>{XCB_CONFIG_WINDOW_X, static_cast<uint32_t>(e.x)},
            {XCB_CONFIG_WINDOW_Y, static_cast<uint32_t>(e.y)},
            {XCB_CONFIG_WINDOW_WIDTH, e.width},
            {XCB_CONFIG_WINDOW_HEIGHT, e.height}})
        if (e.value_mask & bit) values.push_back(value);
      xcb_configure_window(c_, e.window,
                           e.value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                           XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT),
                           values.data());
      return;
    }
    Framed& w = found->second;
    if (!w.maximised) {
      if (e.value_mask & XCB_CONFIG_WINDOW_X) w.normal.moveLeft(e.x);
      if (e.value_mask & XCB_CONFIG_WINDOW_Y) w.normal.moveTop(e.y);
      if (e.value_mask & XCB_CONFIG_WINDOW_WIDTH) w.normal.setWidth(e.width);
      if (e.value_mask & XCB_CONFIG_WINDOW_HEIGHT) w.normal.setHeight(e.height);
    }
    place(e.window, w);
  }

  // Sets the frame and the window where the state puts them, and tells it.
  void place(xcb_window_t window, const Framed& w) {
    const QMargins margins = w.maximised ? kMaximisedFrame : kFrame;
    const QRect inner = w.maximised ? screen_.marginsRemoved(margins) : w.normal;
    setState(window, w.maximised);
    configure(w.frame, inner.marginsAdded(margins));
    configure(window, QRect(QPoint(margins.left(), margins.top()), inner.size()));
    setFrame(window, margins);
    tell(window, inner);
  }

  // openbox's order: the state, the frame, and, once the pause is over, the window moved into
  // the frame and the frame's margins.
  void restore(xcb_window_t window, const Framed& w) {
    setState(window, false);
    configure(w.frame, w.normal.marginsAdded(kFrame));
    xcb_flush(c_);
    std::this_thread::sleep_for(std::chrono::milliseconds(played_.restorePauseMs));
    configure(window, QRect(QPoint(kFrame.left(), kFrame.top()), w.normal.size()));
    setFrame(window, kFrame);
    tell(window, w.normal);
  }

  void setState(xcb_window_t window, bool maximised) {
    const uint32_t states[] = {atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                               atom("_NET_WM_STATE_MAXIMIZED_HORZ")};
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        maximised ? 2 : 0, states);
  }

  void setFrame(xcb_window_t window, const QMargins& m) {
    const uint32_t frame[4] = {static_cast<uint32_t>(m.left()), static_cast<uint32_t>(m.right()),
                               static_cast<uint32_t>(m.top()), static_cast<uint32_t>(m.bottom())};
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom("_NET_FRAME_EXTENTS"),
                        XCB_ATOM_CARDINAL, 32, 4, frame);
  }

  void configure(xcb_window_t window, const QRect& r) {
    const uint32_t values[] = {static_cast<uint32_t>(r.x()), static_cast<uint32_t>(r.y()),
                               static_cast<uint32_t>(r.width()), static_cast<uint32_t>(r.height())};
    xcb_configure_window(c_, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
  }

  // Where the window now stands on the screen, as a window manager tells a window it has framed.
  void tell(xcb_window_t window, const QRect& inner) {
    xcb_configure_notify_event_t e{};
    e.response_type = XCB_CONFIGURE_NOTIFY;
    e.event = window;
    e.window = window;
    e.x = static_cast<int16_t>(inner.x());
    e.y = static_cast<int16_t>(inner.y());
    e.width = static_cast<uint16_t>(inner.width());
    e.height = static_cast<uint16_t>(inner.height());
    xcb_send_event(c_, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
  }

  Desk x_;
  xcb_connection_t* const c_ = x_.connection();
  const xcb_window_t root_ = x_.root();
  Played played_;
  QRect screen_;
  xcb_window_t check_ = 0;
  std::map<xcb_window_t, Framed> framed_;
  std::atomic<int> requests_ = 0;
  std::atomic<bool> stop_ = false;
  std::thread listening_;
};

}  // namespace layout_test
