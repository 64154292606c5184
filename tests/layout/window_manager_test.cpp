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
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>
#include <xcb/xcb.h>

#include "tests/layout/Desk.h"
#include "tests/program/ProgramFixture.h"

namespace {

using namespace layout_test;
using layout_test::describe;

// Time bounds: a start's steps take a fraction of a second each when they go right.
constexpr int kShowMs = 8000;
constexpr int kSettleMs = 2000;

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

// The window manager held still from now for `ms` milliseconds, as a machine busy starting up or
// building holds it: it moves again once the time is up, whatever the test is doing then.
class HeldWindowManager {
 public:
  HeldWindowManager(pid_t pid, int ms) {
    if (kill(pid, SIGSTOP) == 0)
      resume_ = std::thread([pid, ms] {
        QThread::msleep(ms);
        kill(pid, SIGCONT);
      });
  }
  ~HeldWindowManager() {
    if (resume_.joinable()) resume_.join();
  }
  HeldWindowManager(const HeldWindowManager&) = delete;
  HeldWindowManager& operator=(const HeldWindowManager&) = delete;

  bool held() const { return resume_.joinable(); }

 private:
  std::thread resume_;
};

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
      ways.push_back(
          {"by the maximise button across, then up and down", &Adviser::acrossThenUpDown});
      ways.push_back(
          {"by the maximise button up and down, then across", &Adviser::upDownThenAcross});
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
// Where the run asks for it, the window manager is held still for a moment once it has set itself
// up, as a busy machine holds it: the test waits for it, and the screen still answers at the end.
TEST(WindowManager, TheRestoredMainWindowLiesWholeOnTheScreen) {
  const char* wm = std::getenv("UNDER_WINDOW_MANAGER");
  const bool unhinted = wm != nullptr && std::string(wm) == "twm";
  // The window manager started once the window shows, where the run asks for one started late.
  const char* late = std::getenv("UNDER_WINDOW_MANAGER_LATE");
  const char* hold = std::getenv("UNDER_WINDOW_MANAGER_HOLD_MS");
  const int holdMs = hold != nullptr ? std::atoi(hold) : 0;
  // The window manager may still be starting: a window shown before it runs is not its own, and
  // the screen's free part is told once it runs.
  Desk desk;
  ASSERT_TRUE(desk.connected());
  std::optional<HeldWindowManager> held;
  if (late == nullptr) {
    ASSERT_TRUE(waitFor([&] { return desk.managed(!unhinted); }, kShowMs))
        << "no window manager runs";
    if (holdMs > 0) {
      const char* pid = std::getenv("UNDER_WINDOW_MANAGER_PID");
      ASSERT_NE(pid, nullptr) << "the run names no window manager's process to hold";
      held.emplace(static_cast<pid_t>(std::atoi(pid)), holdMs);
      ASSERT_TRUE(held->held()) << "the window manager's process " << pid << " cannot be held";
    }
    ASSERT_TRUE(desk.framesWithin(kShowMs)) << "the window manager frames no window";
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
  if (held) {
    held.reset();
    EXPECT_TRUE(desk.answersWithin(kSettleMs))
        << "the screen no longer answers: a client holds the X server";
  }
}

}  // namespace
