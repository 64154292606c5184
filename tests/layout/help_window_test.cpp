// The help window beside the main window under a real window manager, on a virtual screen that
// under-window-manager.sh starts before it runs this program, once for each fresh start: xfwm4,
// which keeps a tool window above the window it belongs to, and openbox, which does not. The
// adviser opens the help window by the keyboard, brings the main window in front of it (by a
// click on the main window beside it, and through the window manager's request, as Alt+Tab, a
// pager or a task bar sends it) and the help window back by Help > Contents: each time the window
// in front is the active one and the keys go to it. Closed, the main window leaves the help window
// open, and the program ends once that is closed too. What the window manager shows is read from
// the X server, as another program sees it; the clicks and keys are the X server's own, as a hand
// makes them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xtest.h>

#include "shell/info/frmBrowser.h"
#include "tests/program/ProgramFixture.h"

namespace {

// Time bounds: each step takes a fraction of a second when it goes right.
constexpr int kStartMs = 8000;
constexpr int kStepMs = 3000;
// How long a hand takes between two keys, or rests the pointer on a spot before it clicks.
constexpr int kHandMs = 100;

std::string hex(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", id);
  return text;
}

// The X server from a connection of its own: what the window manager tells every client by the
// desktop hints, what it is asked by them, and the input a hand gives.
class XServer {
 public:
  XServer() : ewmh_{} {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    hinted_ = xcb_connection_has_error(c) == 0 &&
              xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(c, &ewmh_), nullptr);
    if (!hinted_) xcb_disconnect(c);
  }
  ~XServer() {
    if (!hinted_) return;
    xcb_disconnect(ewmh_.connection);
    xcb_ewmh_connection_wipe(&ewmh_);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool ready() const {
    if (!hinted_) return false;
    const xcb_query_extension_reply_t* test =
        xcb_get_extension_data(ewmh_.connection, &xcb_test_id);
    return test != nullptr && test->present;
  }

  // A window manager runs and has set itself up: it names its check window, then tells the
  // screen's free part. A window mapped before that may never be managed.
  bool managed() {
    xcb_window_t check = XCB_NONE;
    xcb_ewmh_get_workarea_reply_t area{};
    const bool told =
        xcb_ewmh_get_supporting_wm_check_reply(
            &ewmh_, xcb_ewmh_get_supporting_wm_check(&ewmh_, root()), &check, nullptr) &&
        xcb_ewmh_get_workarea_reply(&ewmh_, xcb_ewmh_get_workarea(&ewmh_, 0), &area, nullptr);
    if (told) xcb_ewmh_get_workarea_reply_wipe(&area);
    return told;
  }

  // The window the window manager shows in front of the others it manages.
  xcb_window_t front() {
    xcb_ewmh_get_windows_reply_t stacking{};
    if (!xcb_ewmh_get_client_list_stacking_reply(
            &ewmh_, xcb_ewmh_get_client_list_stacking(&ewmh_, 0), &stacking, nullptr))
      return XCB_NONE;
    const xcb_window_t top =
        stacking.windows_len > 0 ? stacking.windows[stacking.windows_len - 1] : XCB_NONE;
    xcb_ewmh_get_windows_reply_wipe(&stacking);
    return top;
  }

  xcb_window_t active() {
    xcb_window_t w = XCB_NONE;
    xcb_ewmh_get_active_window_reply(&ewmh_, xcb_ewmh_get_active_window(&ewmh_, 0), &w, nullptr);
    return w;
  }

  bool offTaskbar(xcb_window_t w) {
    xcb_ewmh_get_atoms_reply_t states{};
    if (!xcb_ewmh_get_wm_state_reply(&ewmh_, xcb_ewmh_get_wm_state(&ewmh_, w), &states, nullptr))
      return false;
    xcb_atom_t* end = states.atoms + states.atoms_len;
    const bool off = std::find(states.atoms, end, ewmh_._NET_WM_STATE_SKIP_TASKBAR) != end;
    xcb_ewmh_get_atoms_reply_wipe(&states);
    return off;
  }

  bool shown(xcb_window_t w) {
    const auto attributes = owned(xcb_get_window_attributes_reply(
        ewmh_.connection, xcb_get_window_attributes(ewmh_.connection, w), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  }

  // As Alt+Tab, a pager or a task bar asks it.
  void activate(xcb_window_t w) {
    xcb_ewmh_request_change_active_window(&ewmh_, 0, w, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                          XCB_CURRENT_TIME, XCB_NONE);
    xcb_flush(ewmh_.connection);
  }
  // As the window's close box does.
  void close(xcb_window_t w) {
    xcb_ewmh_request_close_window(&ewmh_, 0, w, XCB_CURRENT_TIME,
                                  XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    xcb_flush(ewmh_.connection);
  }

  // A left click at `at` on the screen, the pointer resting there a moment first, as a hand's.
  void click(const QPoint& at) {
    fake(XCB_MOTION_NOTIFY, 0, at);
    settle(kHandMs);
    fake(XCB_BUTTON_PRESS, 1, at);
    fake(XCB_BUTTON_RELEASE, 1, at);
    settle(kHandMs);
  }

  // Presses the keys one after the other, holding each down until the last is let go.
  void keys(std::initializer_list<xcb_keysym_t> chord) {
    std::vector<xcb_keycode_t> held;
    for (const xcb_keysym_t key : chord) {
      held.push_back(keycode(key));
      fake(XCB_KEY_PRESS, held.back());
      settle(kHandMs / 4);
    }
    for (auto key = held.rbegin(); key != held.rend(); ++key) fake(XCB_KEY_RELEASE, *key);
    settle(kHandMs);
  }

 private:
  xcb_window_t root() const { return ewmh_.screens[0]->root; }

  // A reply of the server's, freed with it.
  template <class T>
  static std::unique_ptr<T, void (*)(void*)> owned(T* reply) {
    return {reply, &std::free};
  }

  // The key that gives `key` unshifted, as the server's keyboard map has it.
  xcb_keycode_t keycode(xcb_keysym_t key) const {
    const xcb_setup_t* setup = xcb_get_setup(ewmh_.connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto map = owned(xcb_get_keyboard_mapping_reply(
        ewmh_.connection, xcb_get_keyboard_mapping(ewmh_.connection, setup->min_keycode, count),
        nullptr));
    if (!map) return 0;
    const xcb_keysym_t* keys = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int i = 0; i < count; ++i)
      if (keys[i * map->keysyms_per_keycode] == key) return setup->min_keycode + i;
    return 0;
  }

  void fake(uint8_t type, uint8_t detail, const QPoint& at = {}) {
    xcb_test_fake_input(ewmh_.connection, type, detail, XCB_CURRENT_TIME, root(),
                        static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()), 0);
  }

  // Waits until the server has taken what was sent, then `ms` more.
  void settle(int ms) {
    std::free(xcb_get_input_focus_reply(ewmh_.connection, xcb_get_input_focus(ewmh_.connection),
                                        nullptr));
    QThread::msleep(ms);
  }

  xcb_ewmh_connection_t ewmh_;
  bool hinted_ = false;
};

// Which of the program's windows the keys went to, as the program heard them.
class KeysHeard : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && receiver->isWindowType()) {
      window = static_cast<xcb_window_t>(static_cast<QWindow*>(receiver)->winId());
      ++count;
    }
    return false;
  }
  std::atomic<xcb_window_t> window{XCB_NONE};
  std::atomic<int> count{0};
};

// What the adviser does, from a thread of its own while the program waits for events in its own
// loop, as it does when it runs. Failures are told as found.
class Adviser {
 public:
  Adviser(xcb_window_t main, const KeysHeard& keys, const std::atomic<bool>& ended)
      : main_(main), keys_(keys), ended_(ended) {}

  void run() {
    if (!x_.ready()) return fail("no connection to the X server, or no test extension on it");
    if (!QTest::qWaitFor([&] { return x_.active() == main_; }, kStartMs))
      return fail("the main window is not active once started");

    step_ = "Help > Contents";
    helpContents();
    if (!QTest::qWaitFor([&] { return (help_ = helpWindow()) != XCB_NONE && x_.shown(help_); },
                         kStepMs))
      return fail("no help window shown");
    if (!x_.offTaskbar(help_)) fail("the help window does not ask to be kept off the taskbar");
    inFront(help_);

    struct Way {
      const char* name;
      void (Adviser::*bringMain)();
    };
    for (const Way& way :
         {Way{"a click on the main window beside the help window", &Adviser::clickMain},
          Way{"the window manager asked for the main window, as Alt+Tab or a task bar asks it",
              &Adviser::activateMain}}) {
      step_ = way.name;
      (this->*way.bringMain)();
      inFront(main_);
      step_ = std::string("Help > Contents after ") + way.name;
      helpContents();
      inFront(help_);
    }

    // The adviser's answer to "Are you sure you want to exit ?" is scripted.
    step_ = "the main window closed by its close box";
    x_.close(main_);
    if (!QTest::qWaitFor([&] { return ended_ || !x_.shown(main_); }, kStepMs))
      return fail("the main window is still open");
    QThread::msleep(300);
    if (ended_) return fail("the program ended, the help window with it");
    if (!x_.shown(help_)) return fail("the help window closed");

    step_ = "the help window closed by its close box";
    x_.close(help_);
    if (!QTest::qWaitFor([&] { return ended_.load(); }, kStepMs)) fail("the program runs on");
  }

 private:
  void fail(const std::string& what) {
    ADD_FAILURE() << (step_.empty() ? "" : step_ + ": ") << what;
  }

  std::string name(xcb_window_t w) const {
    if (w == main_) return "the main window";
    if (w != XCB_NONE && w == help_) return "the help window";
    return "window " + hex(w);
  }

  // Asks the program, in its own thread, while it runs.
  template <class F>
  static void inProgram(F ask) {
    QMetaObject::invokeMethod(qApp, ask, Qt::BlockingQueuedConnection);
  }

  // The open help window, as the program tells it.
  static xcb_window_t helpWindow() {
    xcb_window_t id = XCB_NONE;
    inProgram([&id] {
      if (const info::frmBrowser* help = info::helpWindow())
        id = static_cast<xcb_window_t>(help->winId());
    });
    return id;
  }

  // Help > Contents by the keyboard.
  void helpContents() {
    x_.keys({XK_Alt_L, XK_h});
    x_.keys({XK_c});
  }

  // Clicks the main window left of the help window, low down, where neither shows a control.
  void clickMain() {
    QRect main, help;
    inProgram([&] {
      for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (w->objectName() == "frmBrowser")
          help = w->frameGeometry();
        else if (w->internalWinId() == main_)
          main = w->frameGeometry();
      }
    });
    const QPoint beside((main.left() + help.left()) / 2, main.top() + main.height() * 9 / 10);
    if (!main.contains(beside) || help.contains(beside))
      return fail("no room beside the help window to click");
    x_.click(beside);
  }

  void activateMain() { x_.activate(main_); }

  // `w` is in front of the other windows and active, and a key goes to it: Shift, which does
  // nothing in either window.
  void inFront(xcb_window_t w) {
    const auto standing = [&] { return x_.front() == w && x_.active() == w; };
    // The window manager may restack the windows a moment after it activates one: they are
    // looked at again a little later.
    const bool stood = QTest::qWaitFor(standing, kStepMs);
    QThread::msleep(200);
    if (!stood || !standing())
      return fail(name(w) + " is not in front and active: " + name(x_.front()) + " is in front, " +
                  name(x_.active()) + " is active");
    const int heard = keys_.count;
    x_.keys({XK_Shift_L});
    if (!QTest::qWaitFor([&] { return keys_.count > heard; }, kStepMs))
      return fail("a key went to no window of the program");
    if (keys_.window != w) fail("a key went to " + name(keys_.window) + ", not " + name(w));
  }

  XServer x_;
  xcb_window_t main_;
  xcb_window_t help_ = XCB_NONE;
  const KeysHeard& keys_;
  const std::atomic<bool>& ended_;
  std::string step_;
};

TEST(HelpWindow, TheMainWindowAndTheHelpWindowComeInFrontInTurn) {
  shell_test::testApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb")
      << "run by under-window-manager.sh, on a virtual screen with a window manager";
  // The window manager may still be starting: a window shown before it runs is not its own.
  {
    XServer x;
    ASSERT_TRUE(x.ready()) << "no connection to the X server, or no test extension on it";
    ASSERT_TRUE(QTest::qWaitFor([&] { return x.managed(); }, kStartMs)) << "no window manager runs";
  }
  program_test::StartedProgram started;
  ASSERT_EQ(started.result.outcome, shell::StartupResult::Outcome::Ready)
      << started.services.scripted.lastMessage().text;
  started.services.scripted.answers.push_back(svc::answer::Yes);

  KeysHeard keys;
  qApp->installEventFilter(&keys);
  std::atomic<bool> ended = false;
  Adviser adviser(static_cast<xcb_window_t>(started.window->winId()), keys, ended);
  std::thread driving([&] {
    adviser.run();
    if (!ended) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  });
  // The program's own loop, which ends once its last window is closed.
  QApplication::exec();
  ended = true;
  driving.join();
  qApp->removeEventFilter(&keys);
  if (info::frmBrowser* help = info::helpWindow()) help->close();
}

}  // namespace
