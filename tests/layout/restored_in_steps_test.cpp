// A window restored in steps, on a virtual screen without a window manager
// (under-window-manager.sh none): the window manager is played here (PlayedManager) in openbox's
// order, slowed down as a busy machine slows openbox, so that the window stands outside its frame
// for a while in every restore. What the window manager shows is read from the X server, as
// another program sees it.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "platform/ui/Fit.h"
#include "tests/layout/Desk.h"
#include "tests/layout/PlayedManager.h"
#include "tests/support/WindowTests.h"

namespace {

using namespace layout_test;

constexpr int kStepMs = 5000;
// Longer than the window is given to settle after the window manager's last word.
constexpr int kAfterMs = 400;

// A window opened maximised, restored, moved by the adviser, then maximised and restored again:
// where the window manager returns it, the place is weighed as it ends up, not halfway there.
// The adviser's place, whole on the screen, is kept; one partly off the screen is made whole,
// at the designed size, centred.
TEST(WindowFrame, AWindowRestoredInStepsIsWeighedWhereItEndsUp) {
  ASSERT_EQ(window_test::application().platformName(), "xcb")
      << "run by under-window-manager.sh none, on a virtual screen without a window manager";
  const PlayedManager manager(Played{.frames = true, .restorePauseMs = 500});
  Desk desk;
  ASSERT_TRUE(desk.connected());
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize designed(600, 400);
  const QRect centred = ui::centredWithin(designed, PlayedManager::kFrame, area);

  struct Case {
    const char* name;
    QRect own;
    QRect restored;
  };
  const Case cases[] = {
      {"the adviser's place, whole on the screen", QRect(40, 60, 300, 200),
       QRect(40, 60, 300, 200)},
      {"a place partly off the screen", QRect(area.right() - 300, area.bottom() - 200, 600, 400),
       centred},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    ui::openOnScreen(window, designed, nullptr, ui::ShowAs::Maximised);
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto maximised = [&] { return desk.maximised(id) == kBoth && desk.frame(id) == area; };
    const auto restoredTo = [&](const QRect& inner) {
      return desk.maximised(id) == kNone && desk.shown(id) == inner;
    };
    ASSERT_TRUE(QTest::qWaitFor(maximised, kStepMs)) << describe(desk.frame(id));
    desk.setMaximised(id, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return restoredTo(centred); }, kStepMs))
        << "the first restore: " << describe(desk.shown(id));
    desk.moveResize(id, c.own);
    ASSERT_TRUE(QTest::qWaitFor([&] { return restoredTo(c.own); }, kStepMs))
        << "moved: " << describe(desk.shown(id));
    desk.setMaximised(id, true);
    ASSERT_TRUE(QTest::qWaitFor(maximised, kStepMs)) << describe(desk.frame(id));
    desk.setMaximised(id, false);
    // The window manager may pass the place on its way: it is looked at again a moment later.
    const bool reached = QTest::qWaitFor([&] { return restoredTo(c.restored); }, kStepMs);
    QTest::qWait(kAfterMs);
    EXPECT_TRUE(reached && restoredTo(c.restored))
        << "restored to " << describe(desk.shown(id)) << ", not " << describe(c.restored);
  }
}

}  // namespace
