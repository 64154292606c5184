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
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include "shell/info/frmBrowser.h"
#include "tests/layout/Desk.h"
#include "tests/program/ProgramFixture.h"

namespace {

using namespace layout_test;

// Time bounds: each step takes a fraction of a second when it goes right.
constexpr int kStartMs = 8000;
constexpr int kStepMs = 3000;

std::string hex(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", id);
  return text;
}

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
    if (!x_.connected() || !x_.canClick())
      return fail("no connection to the X server, or no test extension on it");
    if (!QTest::qWaitFor([&] { return x_.active() == main_; }, kStartMs))
      return fail("the main window is not active once started");

    step_ = "Help > Contents";
    helpContents();
    if (!QTest::qWaitFor(
            [&] { return (help_ = helpWindow()) != XCB_NONE && !x_.shown(help_).isEmpty(); },
            kStepMs))
      return fail("no help window shown");
    if (!x_.inState(help_, "_NET_WM_STATE_SKIP_TASKBAR"))
      fail("the help window does not ask to be kept off the taskbar");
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
    if (!QTest::qWaitFor([&] { return ended_ || x_.shown(main_).isEmpty(); }, kStepMs))
      return fail("the main window is still open");
    QThread::msleep(300);
    if (ended_) return fail("the program ended, the help window with it");
    if (x_.shown(help_).isEmpty()) return fail("the help window closed");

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
    x_.click(beside, kLeft);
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

  Desk x_;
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
    Desk x;
    ASSERT_TRUE(x.connected() && x.canClick())
        << "no connection to the X server, or no test extension on it";
    ASSERT_TRUE(QTest::qWaitFor([&] { return x.managed(true); }, kStartMs))
        << "no window manager runs";
    ASSERT_TRUE(x.framesWithin(kStartMs)) << "the window manager frames no window";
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
