// The main window under a real window manager on a virtual screen, which under-window-manager.sh
// starts before it runs this program, once for each fresh start: openbox, fluxbox or icewm; openbox
// started only once the window shows, as when a session's window manager comes up late or is
// replaced; or twm, which follows none of the desktop hints and cannot maximise. The window is
// started as start-up shows it, maximised, then restored as the adviser restores it: through the
// window manager's request (as a pager or a task bar sends it), by clicks on the title bar's
// maximise button (a left click restores it whole, under openbox and fluxbox a middle or right
// click one way only), and by a double-click on the title bar. Whatever order the window manager
// tells the restore's place, frame and state in, and wherever it would put the window of its own
// accord, the restored window lies whole on the screen's free part, its title bar included; under
// twm it fills the free part from its first show. What the window manager shows is read from the
// X server, as another program sees it, and the clicks are the X server's own, as a hand makes
// them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTest>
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
#include <xcb/xtest.h>

#include "tests/program/ProgramFixture.h"

namespace {

// Time bounds: a start's steps take a fraction of a second each when they go right.
constexpr int kShowMs = 8000;
constexpr int kSettleMs = 2000;
// How long the window manager is given to see the pointer over a button before it is pressed:
// openbox takes a click on a title bar button only once it has seen the pointer come onto it.
constexpr int kPointerMs = 100;

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

enum Maximised { kNone = 0, kAcross = 1, kUpDown = 2, kBoth = kAcross | kUpDown };

// The mouse buttons as the X server numbers them.
constexpr uint8_t kLeft = 1, kMiddle = 2, kRight = 3;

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
    const std::vector<uint32_t> states = property(w, "_NET_WM_STATE", XCB_ATOM_ATOM);
    const auto has = [&](const char* name) {
      const xcb_atom_t a = atom(name);
      return std::find(states.begin(), states.end(), a) != states.end();
    };
    return (has("_NET_WM_STATE_MAXIMIZED_HORZ") ? kAcross : kNone) |
           (has("_NET_WM_STATE_MAXIMIZED_VERT") ? kUpDown : kNone);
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

  // One input event, taken by the server before this returns.
  void fake(uint8_t type, uint8_t detail, const QPoint& at) {
    xcb_test_fake_input(c_, type, detail, XCB_CURRENT_TIME, root_, static_cast<int16_t>(at.x()),
                        static_cast<int16_t>(at.y()), 0);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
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

std::string describe(int maximised) {
  switch (maximised) {
    case kNone:
      return "restored";
    case kAcross:
      return "maximised across only";
    case kUpDown:
      return "maximised up and down only";
    default:
      return "maximised";
  }
}

// The window's designed inner size (its twips at 15 a pixel), which its restored frame keeps
// where the screen's free part has room for it and the frame round it.
const QSize kDesigned(14205 / 15, 10380 / 15);

std::string placing(const QRect& frame, const QRect& inner, const QRect& area) {
  return "frame " + describe(frame) + ", inside it " + describe(inner) + ", free part " +
         describe(area);
}

// Where the window manager shows the restored window: its frame whole on the free part `area`,
// centred, at the designed size where that fits and else filling the free part that way.
std::string restoredWhole(const QRect& frame, const QRect& inner, const QRect& area) {
  const auto fail = [&](const char* why) {
    return std::string(why) + ": " + placing(frame, inner, area);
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

// What the adviser does to the window, from a thread of its own while the program waits for
// events in its own loop, as it does when it runs: how soon the program hears of each change
// decides the order it sees them in. Failures are told as found.
class Adviser {
 public:
  Adviser(xcb_window_t id, const QRect& area, const QRect& screen, int start)
      : id_(id), area_(area), screen_(screen), start_(start) {}

  void run() {
    if (!desk_.connected()) return fail("no connection to the X server");
    if (!desk_.canClick()) return fail("the X server has no test extension to click with");
    if (!waitFor([&] { return maximisedWhole(); }, kShowMs))
      return fail("not shown maximised: " + describe(desk_.frame(id_)));
    const std::string manager = desk_.windowManager();

    // Each way of restoring comes first in some start, on a window never restored before: a
    // window manager returns the window to the place it kept at that first restore.
    struct Way {
      const char* name;
      void (Adviser::*restore)();
    };
    std::vector<Way> ways = {
        {"through the window manager's request", &Adviser::byRequest},
        {"by a left click on the maximise button", &Adviser::byButton},
    };
    // icewm's other buttons maximise the window rather than restore it one way.
    if (manager.rfind("IceWM", 0) != 0) {
      ways.push_back({"by the maximise button across, then up and down", &Adviser::acrossThenUpDown});
      ways.push_back({"by the maximise button up and down, then across", &Adviser::upDownThenAcross});
    }
    // A double-click on fluxbox's title bar shades the window instead.
    if (manager != "Fluxbox")
      ways.push_back({"by a double-click on the title bar", &Adviser::byDoubleClick});
    std::rotate(ways.begin(), ways.begin() + (start_ - 1) % ways.size(), ways.end());
    for (size_t i = 0; i < ways.size(); ++i) {
      if (i > 0 && !maximise()) return;
      step_ = "restore " + std::to_string(i + 1) + " of " + std::to_string(ways.size()) + ", " +
              ways[i].name;
      (this->*ways[i].restore)();
    }

    // The adviser's own place, kept as the window is maximised and restored.
    step_ = "the adviser's place";
    const QRect own(area_.x() + 40, area_.y() + 60, area_.width() / 2, area_.height() / 2);
    if (desk_.maximised(id_) != kNone) {
      desk_.setMaximised(id_, false);
      if (!waitFor([&] { return desk_.maximised(id_) == kNone; }, kSettleMs))
        return fail("not restored: " + describe(desk_.maximised(id_)));
    }
    desk_.moveResize(id_, own);
    if (!waitFor([&] { return inner() == own; }, kSettleMs))
      return fail("not moved to the adviser's place: " + describe(inner()));
    if (!maximise()) return;
    desk_.setMaximised(id_, false);
    waitFor([&] { return desk_.maximised(id_) == kNone && inner() == own; }, kSettleMs);
    QThread::msleep(300);
    if (desk_.maximised(id_) != kNone || inner() != own)
      fail("the adviser's place " + describe(own) + " not kept: " + describe(inner()));
  }

  // Under a window manager that cannot maximise the window: framed whole from its first show,
  // filling the free part where its designed size and frame do not fit (restoredWhole).
  void runUnmaximisable() {
    step_ = "the first show";
    if (!waitFor([&] { return !desk_.frame(id_).isEmpty(); }, kShowMs))
      return fail("not framed: " + describe(desk_.shown(id_)));
    const auto wrong = [&] { return restoredWhole(desk_.frame(id_), inner(), area_); };
    waitFor([&] { return wrong().empty(); }, kSettleMs);
    QThread::msleep(300);
    if (const std::string error = wrong(); !error.empty()) fail("framed: " + error);
  }

 private:
  void fail(const std::string& what) {
    ADD_FAILURE() << "start " << start_ << ", " << (step_.empty() ? "" : step_ + ": ") << what;
  }

  // The window's inner rectangle as the X server holds it: its frame less the margins the window
  // manager tells (left, right, top, bottom), else where the window shows inside its frame.
  QRect inner() const {
    const QRect frame = desk_.frame(id_);
    const std::vector<uint32_t> e = desk_.property(id_, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (e.size() != 4) return desk_.shown(id_);
    return frame.adjusted(static_cast<int>(e[0]), static_cast<int>(e[2]), -static_cast<int>(e[1]),
                          -static_cast<int>(e[3]));
  }

  // Maximised, the frame covering the free part; icewm lays the frame's borders past its edges.
  bool maximisedWhole() const {
    return desk_.maximised(id_) == kBoth && desk_.frame(id_).contains(area_) &&
           area_.contains(inner());
  }

  // What is wrong with the window as it stands after a restore that should leave it `expected`:
  // restored whole (see restoredWhole), or, maximised one way only, its frame whole on the
  // free part.
  std::string wrong(int expected) const {
    const int state = desk_.maximised(id_);
    if (state != expected) return describe(state) + ", not " + describe(expected);
    const QRect frame = desk_.frame(id_);
    if (expected == kNone) return restoredWhole(frame, inner(), area_);
    if (!area_.contains(frame)) return "not whole on the screen: " + placing(frame, inner(), area_);
    return {};
  }

  // Checks the window once it stands as `expected` and whole, or once the time for it has
  // passed. On its way the window manager may show it whole for a moment, so it is looked at
  // again a little later.
  bool settled(int expected, const std::string& what) {
    waitFor([&] { return wrong(expected).empty(); }, kSettleMs);
    QThread::msleep(300);
    const std::string error = wrong(expected);
    if (!error.empty()) fail(what + ": " + error);
    return error.empty();
  }

  bool maximise() {
    desk_.setMaximised(id_, true);
    if (waitFor([&] { return maximisedWhole(); }, kSettleMs)) {
      // The title bar's buttons are looked for next: the frame is let settle first.
      QThread::msleep(100);
      return true;
    }
    fail("not maximised again: " + describe(desk_.frame(id_)));
    return false;
  }

  void byRequest() {
    desk_.setMaximised(id_, false);
    settled(kNone, "restored");
    if (!maximise()) return;
    desk_.setMaximised(id_, false);
    settled(kNone, "restored again");
  }

  // Clicks the title bar's maximise button with `button`: the second button from the right in
  // the window managers' title bars (iconify, maximise, close).
  bool clickMaximiseButton(uint8_t button) {
    // A window manager that has just taken the window over may not have drawn its buttons yet.
    std::vector<QRect> buttons;
    waitFor([&] { return (buttons = desk_.titleButtons(id_)).size() >= 3; }, kSettleMs);
    if (buttons.size() < 3) {
      fail("fewer than three title bar buttons, frame " + describe(desk_.frame(id_)));
      return false;
    }
    const QRect maximise = buttons[buttons.size() - 2];
    if (!screen_.contains(maximise)) {
      fail("the maximise button " + describe(maximise) + " is off the screen, frame " +
           describe(desk_.frame(id_)));
      return false;
    }
    desk_.click(maximise.center(), button);
    return true;
  }

  void byButton() {
    if (clickMaximiseButton(kLeft)) settled(kNone, "after the left click");
  }

  // A middle click on the maximise button toggles the window's maximising up and down, a right
  // click across, under openbox and fluxbox.
  void acrossThenUpDown() {
    if (clickMaximiseButton(kRight) && settled(kUpDown, "after the right click") &&
        clickMaximiseButton(kMiddle))
      settled(kNone, "after the middle click");
  }
  void upDownThenAcross() {
    if (clickMaximiseButton(kMiddle) && settled(kAcross, "after the middle click") &&
        clickMaximiseButton(kRight))
      settled(kNone, "after the right click");
  }

  // Double-clicks the title bar midway across, clear of its buttons.
  void byDoubleClick() {
    const QRect frame = desk_.frame(id_);
    const QPoint at(frame.center().x(), (frame.top() + inner().top()) / 2);
    for (const QRect& button : desk_.titleButtons(id_))
      if (button.contains(at)) return fail("a button lies midway across the title bar");
    desk_.click(at, kLeft, 2);
    settled(kNone, "after the double-click");
  }

  Desk desk_;
  xcb_window_t id_;
  QRect area_;
  QRect screen_;
  int start_;
  std::string step_;
};

// A fresh start, shown maximised as start-up shows it, restored in each of the adviser's ways,
// maximised again between them: each restore lies whole on the screen. Once the adviser has moved
// and sized it, that place is kept, restore after restore. Under twm, framed whole from the start.
TEST(WindowManager, TheRestoredMainWindowLiesWholeOnTheScreen) {
  const char* wm = std::getenv("UNDER_WINDOW_MANAGER");
  const bool unhinted = wm != nullptr && std::string(wm) == "twm";
  // The window manager started once the window shows, where the run asks for one started late.
  const char* late = std::getenv("UNDER_WINDOW_MANAGER_LATE");
  // The window manager may still be starting: a window shown before it runs is not its own, and
  // the screen's free part is told once it runs.
  const Desk desk;
  ASSERT_TRUE(desk.connected());
  if (late == nullptr) {
    ASSERT_TRUE(waitFor([&] { return desk.managed(!unhinted); }, kShowMs))
        << "no window manager runs";
  }
  shell_test::testApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb")
      << "run by under-window-manager.sh, on a virtual screen with a window manager";
  program_test::StartedProgram started;
  ASSERT_EQ(started.result.outcome, shell::StartupResult::Outcome::Ready)
      << started.services.scripted.lastMessage().text;
  const auto id = static_cast<xcb_window_t>(started.window->winId());

  QProcess lateManager;
  if (late != nullptr) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desk.shown(id).isEmpty(); }, kShowMs))
        << "the window did not show";
    lateManager.start(late, {});
    ASSERT_TRUE(lateManager.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.managed(true); }, kShowMs))
        << "the window manager started late did not come up";
  }

  const char* start = std::getenv("UNDER_WINDOW_MANAGER_START");
  const QScreen* screen = QGuiApplication::primaryScreen();
  Adviser adviser(id, screen->availableGeometry(), screen->geometry(),
                  start != nullptr ? std::max(1, std::atoi(start)) : 1);
  QEventLoop loop;
  std::thread driving([&] {
    if (unhinted)
      adviser.runUnmaximisable();
    else
      adviser.run();
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  driving.join();
  if (late != nullptr) {
    lateManager.terminate();
    lateManager.waitForFinished(5000);
  }
}

}  // namespace
