#pragma once

// The X server seen from a connection of its own, as the window manager's other clients see it,
// for the tests that run the program under a real window manager (under-window-manager.sh): what
// the window manager tells by the desktop hints, what it is asked by them, and the input a hand
// gives, through the server's test extension.

#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xtest.h>

namespace layout_test {

// How long the window manager is given to see the pointer over a button before it is pressed:
// openbox takes a click on a title bar button only once it has seen the pointer come onto it.
constexpr int kPointerMs = 100;
// How long a hand rests after pressing a key, and after letting a chord go.
constexpr int kKeyMs = 25;
constexpr int kChordMs = 100;

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

enum Maximised { kNone = 0, kAcross = 1, kUpDown = 2, kBoth = kAcross | kUpDown };

// The mouse buttons as the X server numbers them.
constexpr uint8_t kLeft = 1, kMiddle = 2, kRight = 3;

// A rectangle as a failure tells it: "x,y widthxheight".
inline std::string describe(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

class Desk {
 public:
  Desk() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_) == 0)
      root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  }
  ~Desk() { xcb_disconnect(c_); }
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  bool connected() const { return root_ != 0; }
  xcb_connection_t* connection() const { return c_; }
  xcb_window_t root() const { return root_; }

  xcb_atom_t atom(const char* name) const {
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::strlen(name), name), nullptr),
        &std::free);
    return r ? r->atom : 0;
  }

  std::vector<uint32_t> property(xcb_window_t w, const char* name, xcb_atom_t type) const {
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, atom(name), type, 0, 64), nullptr),
        &std::free);
    std::vector<uint32_t> values;
    if (!r || r->format != 32) return values;
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    values.assign(data, data + xcb_get_property_value_length(r.get()) / 4);
    return values;
  }

  // A window manager runs and has set itself up: it redirects the root's windows to itself, and
  // one that follows the desktop hints names its check window on the root, and then the screen's
  // work area. A window mapped before that may never be managed.
  bool managed(bool hinted) const {
    Reply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, root_), nullptr),
        &std::free);
    if (!a || !(a->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT)) return false;
    return !hinted || (!property(root_, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty() &&
                       !property(root_, "_NET_WORKAREA", XCB_ATOM_CARDINAL).empty());
  }

  // The window manager frames a window shown now, within `ms` milliseconds. One that has set
  // itself up on the root may still be starting, for seconds on a busy machine, and openbox never
  // frames a window shown while it starts: the window is shown again whenever no frame comes in
  // time, each time waited for longer than the time before. It gives its place, so that no window
  // manager asks for one, and it is destroyed only once framed: twm, coming late to a window
  // already destroyed, cannot read that place, and places the window by hand, holding the X server
  // until a click. A window never framed is left to the screen, past this connection's end.
  bool framesWithin(int ms) {
    const xcb_window_t probe = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, probe, root_, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    // WM_NORMAL_HINTS: the place and size the user gave (USPosition | USSize), then x, y, w, h.
    uint32_t hints[18] = {1u | 2u, 0, 0, 10, 10};
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, probe, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    bool framed = false;
    for (int waited = 0, patience = 250; !framed && waited < ms; patience *= 2) {
      // Unframed, the window is still unmapped, so the window manager is asked again.
      xcb_map_window(c_, probe);
      xcb_flush(c_);
      for (int mine = 0;
           !(framed = frameWindow(probe) != XCB_NONE) && mine < patience && waited < ms;
           mine += 10, waited += 10)
        QThread::msleep(10);
    }
    if (framed)
      xcb_destroy_window(c_, probe);
    else
      xcb_set_close_down_mode(c_, XCB_CLOSE_DOWN_RETAIN_PERMANENT);
    xcb_flush(c_);
    return framed;
  }

  // The X server answers within `ms` milliseconds: a client that grabs it leaves every other
  // client waiting (twm placing a window by hand grabs it until a click).
  bool answersWithin(int ms) const {
    const xcb_get_input_focus_cookie_t asked = xcb_get_input_focus(c_);
    xcb_flush(c_);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      void* reply = nullptr;
      xcb_generic_error_t* error = nullptr;
      if (xcb_poll_for_reply(c_, asked.sequence, &reply, &error) != 0) {
        std::free(reply);
        std::free(error);
        return true;
      }
      const qint64 left = ms - clock.elapsed();
      if (left <= 0 || xcb_connection_has_error(c_) != 0) return false;
      pollfd socket{xcb_get_file_descriptor(c_), POLLIN, 0};
      poll(&socket, 1, static_cast<int>(std::min<qint64>(left, 10)));
    }
  }

  // The running window manager's name, as it gives it on its check window ("Openbox").
  std::string windowManager() const {
    const std::vector<uint32_t> check =
        property(root_, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (check.empty()) return {};
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, check[0], atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 64),
            nullptr),
        &std::free);
    if (!r || r->format != 8) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                       xcb_get_property_value_length(r.get()));
  }

  // Which ways the window manager tells the window maximised.
  int maximised(xcb_window_t w) const {
    return (inState(w, "_NET_WM_STATE_MAXIMIZED_HORZ") ? kAcross : kNone) |
           (inState(w, "_NET_WM_STATE_MAXIMIZED_VERT") ? kUpDown : kNone);
  }

  // The window manager's frame round `w`: the window's ancestor that is a child of the root.
  // None while the window is not framed.
  xcb_window_t frameWindow(xcb_window_t w) const {
    xcb_window_t at = w;
    for (int depth = 0; depth < 16; ++depth) {
      Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c_, xcb_query_tree(c_, at), nullptr),
                                         &std::free);
      if (!tree) return XCB_NONE;
      if (tree->parent == root_) break;
      at = tree->parent;
    }
    return at == w ? XCB_NONE : at;
  }

  // The outer rectangle of the frame round `w`, border included. Empty while it is not framed.
  QRect frame(xcb_window_t w) const {
    const xcb_window_t at = frameWindow(w);
    if (at == XCB_NONE) return {};
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, at), nullptr),
                                      &std::free);
    if (!g) return {};
    return QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
  }

  // Where `w` is shown on the screen, border left out. Empty for a window not shown.
  QRect shown(xcb_window_t w) const {
    Reply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr), &std::free);
    if (!a || a->map_state != XCB_MAP_STATE_VIEWABLE) return {};
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr),
                                      &std::free);
    Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr),
        &std::free);
    if (!g || !at) return {};
    return QRect(at->dst_x, at->dst_y, g->width, g->height);
  }

  // The title bar's buttons over `w`, left to right, where they are on the screen: the window
  // managers draw each button as a square window of its own in the frame, above the window, or
  // nearly square.
  // Their hidden buttons (those the title bar's layout leaves out) are unmapped.
  std::vector<QRect> titleButtons(xcb_window_t w) const {
    const QRect inside = shown(w);
    std::vector<QRect> buttons;
    const std::function<void(xcb_window_t, int)> look = [&](xcb_window_t parent, int depth) {
      Reply<xcb_query_tree_reply_t> tree(
          xcb_query_tree_reply(c_, xcb_query_tree(c_, parent), nullptr), &std::free);
      if (!tree) return;
      const xcb_window_t* children = xcb_query_tree_children(tree.get());
      for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (children[i] == w) continue;
        const QRect r = shown(children[i]);
        if (r.isEmpty() || r.top() >= inside.top()) continue;
        // icewm's are a pixel wider than high.
        if (std::abs(r.width() - r.height()) <= 2 && r.width() >= 6 && r.width() <= 48)
          buttons.push_back(r);
        if (depth < 3) look(children[i], depth + 1);
      }
    };
    const xcb_window_t top = frameWindow(w);
    if (top == XCB_NONE || inside.isEmpty()) return {};
    look(top, 0);
    std::sort(buttons.begin(), buttons.end(),
              [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    return buttons;
  }

  bool canClick() const {
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(c_, &xcb_test_id);
    return test != nullptr && test->present;
  }

  // Clicks `button` at `at` on the screen `times` times over, through the X server's test
  // extension: to every client it is a hand's click. The pointer comes onto the spot first and
  // stays there a moment, as a hand's does.
  void click(const QPoint& at, uint8_t button, int times = 1) {
    fake(XCB_MOTION_NOTIFY, 0, at + QPoint(1, 1));
    fake(XCB_MOTION_NOTIFY, 0, at);
    QThread::msleep(kPointerMs);
    for (int i = 0; i < times; ++i) {
      if (i > 0) QThread::msleep(60);
      fake(XCB_BUTTON_PRESS, button, at);
      QThread::msleep(20);
      fake(XCB_BUTTON_RELEASE, button, at);
    }
  }

  // Asks the window manager, as a pager or the adviser's own action does.
  void setMaximised(xcb_window_t w, bool on) {
    send(w, "_NET_WM_STATE",
         {on ? 1u : 0u, atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ"),
          2u, 0u});
  }
  // Moves and sizes the window's inner rectangle, as the adviser's drag does.
  void moveResize(xcb_window_t w, const QRect& inner) {
    // Static gravity (10): the rectangle is the window's own, not its frame's; the source is the
    // user (2 << 12); x, y, width and height are given (0xf << 8).
    send(w, "_NET_MOVERESIZE_WINDOW",
         {10u | (0xfu << 8) | (2u << 12), static_cast<uint32_t>(inner.x()),
          static_cast<uint32_t>(inner.y()), static_cast<uint32_t>(inner.width()),
          static_cast<uint32_t>(inner.height())});
  }

  // The window the window manager shows in front of the others it manages.
  xcb_window_t front() const {
    const std::vector<uint32_t> stacking =
        property(root_, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    return stacking.empty() ? XCB_NONE : stacking.back();
  }

  // The window the window manager tells active.
  xcb_window_t active() const {
    const std::vector<uint32_t> active = property(root_, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return active.empty() ? XCB_NONE : active[0];
  }

  // The window manager tells `w` in the state `name` ("_NET_WM_STATE_SKIP_TASKBAR").
  bool inState(xcb_window_t w, const char* name) const {
    const std::vector<uint32_t> states = property(w, "_NET_WM_STATE", XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), atom(name)) != states.end();
  }

  // Asks the window manager for `w` in front and active, as Alt+Tab, a pager or a task bar asks it
  // (the source 2).
  void activate(xcb_window_t w) { send(w, "_NET_ACTIVE_WINDOW", {2u, XCB_CURRENT_TIME, XCB_NONE}); }
  // Asks the window manager to close `w`, as its close box does.
  void close(xcb_window_t w) { send(w, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2u}); }

  // Presses the keys one after the other, holding each down until the last is let go, as a hand
  // does, resting a moment after each press and after the chord.
  void keys(std::initializer_list<xcb_keysym_t> chord) {
    std::vector<xcb_keycode_t> held;
    for (const xcb_keysym_t key : chord) {
      held.push_back(keycode(key));
      fake(XCB_KEY_PRESS, held.back(), {});
      QThread::msleep(kKeyMs);
    }
    for (auto key = held.rbegin(); key != held.rend(); ++key) fake(XCB_KEY_RELEASE, *key, {});
    QThread::msleep(kChordMs);
  }

 private:
  // The key that gives `key` unshifted, as the server's keyboard map has it; 0 for none.
  xcb_keycode_t keycode(xcb_keysym_t key) const {
    const xcb_setup_t* setup = xcb_get_setup(c_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> map(
        xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, count),
                                       nullptr),
        &std::free);
    if (!map) return 0;
    const xcb_keysym_t* keys = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int i = 0; i < count; ++i)
      if (keys[i * map->keysyms_per_keycode] == key) return setup->min_keycode + i;
    return 0;
  }

  void send(xcb_window_t w, const char* type, std::vector<uint32_t> data) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = atom(type);
    for (size_t i = 0; i < data.size() && i < 5; ++i) e.data.data32[i] = data[i];
    xcb_send_event(c_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c_);
  }

  // One input event, taken by the server before this returns.
  void fake(uint8_t type, uint8_t detail, const QPoint& at) {
    xcb_test_fake_input(c_, type, detail, XCB_CURRENT_TIME, root_, static_cast<int16_t>(at.x()),
                        static_cast<int16_t>(at.y()), 0);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
};

}  // namespace layout_test
