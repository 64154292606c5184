// The main window under a real window manager: openbox on a virtual screen, which
// under-window-manager.sh starts before it runs this program, once for each fresh start. The
// window is started as start-up shows it, maximised, then restored through the window manager as
// the adviser's double-click or the window menu asks it: whatever order the window manager tells
// the restore's place, frame and state in, the restored window lies whole on the screen's free
// part, its title bar included. What the window manager shows is read from the X server, as
// another program sees it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

#include "tests/program/ProgramFixture.h"

namespace {

// Time bounds: a start's steps take a fraction of a second each when they go right.
constexpr int kShowMs = 8000;
constexpr int kSettleMs = 3000;

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The X server seen from a connection of its own, as the window manager's other clients see it.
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

  // A window manager runs and has set itself up: it names its check window on the root, and
  // then the screen's work area. A window mapped before that may never be managed.
  bool managed() const {
    return !property(root_, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty() &&
           !property(root_, "_NET_WORKAREA", XCB_ATOM_CARDINAL).empty();
  }

  bool maximised(xcb_window_t w) const {
    const std::vector<uint32_t> states = property(w, "_NET_WM_STATE", XCB_ATOM_ATOM);
    const auto has = [&](const char* name) {
      const xcb_atom_t a = atom(name);
      return std::find(states.begin(), states.end(), a) != states.end();
    };
    return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
  }

  // The outer rectangle of the window manager's frame round `w`: the window's ancestor that is a
  // child of the root, border included. Empty while the window is not framed.
  QRect frame(xcb_window_t w) const {
    xcb_window_t at = w;
    for (int depth = 0; depth < 16; ++depth) {
      Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c_, xcb_query_tree(c_, at), nullptr),
                                         &std::free);
      if (!tree) return {};
      if (tree->parent == root_) break;
      at = tree->parent;
    }
    if (at == w) return {};
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, at), nullptr),
                                      &std::free);
    if (!g) return {};
    return QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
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

 private:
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

  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
};

// Waits until `done` holds or `ms` milliseconds pass; whether it held.
bool waitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QThread::msleep(5);
  }
  return true;
}

std::string describe(const QRect& r) {
  std::ostringstream s;
  s << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  return s.str();
}

// The window's designed inner size (its twips at 15 a pixel), which its restored frame keeps
// where the screen's free part has room for it and the frame round it.
const QSize kDesigned(14205 / 15, 10380 / 15);

// Where the window manager shows the restored window: its frame whole on the free part `area`,
// centred, at the designed size where that fits and else filling the free part that way.
std::string restoredWhole(const QRect& frame, const QRect& inner, const QRect& area) {
  const auto fail = [&](const char* why) {
    return std::string(why) + ": frame " + describe(frame) + ", inside it " + describe(inner) +
           ", free part " + describe(area);
  };
  if (!area.contains(frame)) return fail("not whole on the screen");
  const QSize decoration = frame.size() - inner.size();
  const auto keeps = [](int designed, int decoration, int room, int outer) {
    return outer == std::min(designed + decoration, room);
  };
  if (!keeps(kDesigned.width(), decoration.width(), area.width(), frame.width()) ||
      !keeps(kDesigned.height(), decoration.height(), area.height(), frame.height()))
    return fail("not at its designed size, nor filling the screen");
  if (std::abs((frame.left() - area.left()) - (area.right() - frame.right())) > 1 ||
      std::abs((frame.top() - area.top()) - (area.bottom() - frame.bottom())) > 1)
    return fail("not centred");
  return {};
}

// What the adviser does to the window through the window manager, from a thread of its own while
// the program waits for events in its own loop, as it does when it runs: how soon the program
// hears of each change decides the order it sees them in. Failures are told as found.
class Adviser {
 public:
  Adviser(xcb_window_t id, const QRect& area) : id_(id), area_(area) {}

  std::vector<std::string> failures;

  void run() {
    if (!desk_.connected()) return fail("no connection to the X server");
    if (!waitFor([&] { return desk_.maximised(id_) && desk_.frame(id_) == area_; }, kShowMs))
      return fail("not shown maximised: " + describe(desk_.frame(id_)));

    restoreAndCheck("first restore");
    if (!maximise()) return;
    restoreAndCheck("restored again");

    // The adviser's own place, kept as the window is maximised and restored.
    const QRect own(area_.x() + 40, area_.y() + 60, area_.width() / 2, area_.height() / 2);
    desk_.moveResize(id_, own);
    if (!waitFor([&] { return inner() == own; }, kSettleMs))
      return fail("not moved to the adviser's place: " + describe(inner()));
    if (!maximise()) return;
    desk_.setMaximised(id_, false);
    waitFor([&] { return !desk_.maximised(id_) && inner() == own; }, kSettleMs);
    QThread::msleep(300);
    if (desk_.maximised(id_) || inner() != own)
      fail("the adviser's place " + describe(own) + " not kept: " + describe(inner()));
  }

 private:
  void fail(const std::string& what) { failures.push_back(what); }

  // The window's inner rectangle as the X server holds it: its frame less the margins the window
  // manager tells (left, right, top, bottom).
  QRect inner() const {
    const QRect frame = desk_.frame(id_);
    const std::vector<uint32_t> e = desk_.property(id_, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (e.size() != 4) return {};
    return frame.adjusted(static_cast<int>(e[0]), static_cast<int>(e[2]), -static_cast<int>(e[1]),
                          -static_cast<int>(e[3]));
  }

  // What is wrong with the restored window, if anything.
  std::string restored() const {
    if (desk_.maximised(id_)) return "still maximised";
    return restoredWhole(desk_.frame(id_), inner(), area_);
  }

  // Restores the window and checks it once it shows restored whole, or once the time for it has
  // passed. On its way the window manager may show it whole for a moment, so it is looked at
  // again a little later.
  void restoreAndCheck(const std::string& what) {
    desk_.setMaximised(id_, false);
    waitFor([&] { return restored().empty(); }, kSettleMs);
    QThread::msleep(300);
    const std::string wrong = restored();
    if (!wrong.empty()) fail(what + ": " + wrong);
  }

  bool maximise() {
    desk_.setMaximised(id_, true);
    if (waitFor([&] { return desk_.maximised(id_) && desk_.frame(id_) == area_; }, kSettleMs))
      return true;
    fail("not maximised again: " + describe(desk_.frame(id_)));
    return false;
  }

  Desk desk_;
  xcb_window_t id_;
  QRect area_;
};

// A fresh start, shown maximised as start-up shows it, restored through the window manager, then
// maximised and restored again: each restore lies whole on the screen. Once the adviser has moved
// and sized it, that place is kept, restore after restore.
TEST(WindowManager, TheRestoredMainWindowLiesWholeOnTheScreen) {
  shell_test::testApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb")
      << "run by under-window-manager.sh, on a virtual screen with a window manager";
  // The window manager may still be starting: a window shown before it runs is not its own.
  {
    const Desk desk;
    ASSERT_TRUE(desk.connected());
    ASSERT_TRUE(waitFor([&] { return desk.managed(); }, kShowMs)) << "no window manager runs";
  }
  program_test::StartedProgram started;
  ASSERT_EQ(started.result.outcome, shell::StartupResult::Outcome::Ready)
      << started.services.scripted.lastMessage().text;

  Adviser adviser(static_cast<xcb_window_t>(started.window->winId()),
                  QGuiApplication::primaryScreen()->availableGeometry());
  QEventLoop loop;
  std::thread driving([&] {
    adviser.run();
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  driving.join();
  for (const std::string& failure : adviser.failures) ADD_FAILURE() << failure;
}

}  // namespace
