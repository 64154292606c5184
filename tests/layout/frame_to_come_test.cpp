// Asking the window manager the frame it will draw, before a window is shown, on a virtual screen
// without a window manager (under-window-manager.sh none): the window manager is played here
// (PlayedManager), by what it puts on the root window and how it answers the request.

#include <gtest/gtest.h>

#include <QWindow>

#include "platform/ui/WindowFrame.h"
#include "tests/layout/PlayedManager.h"
#include "tests/support/WindowTests.h"

namespace {

using layout_test::Played;
using layout_test::PlayedManager;

constexpr int kWaitMs = 200;

ui::FrameToCome askedFor(QWindow& window) {
  window.create();
  return ui::frameToCome(window, kWaitMs);
}

// Without a window manager nothing is asked and nothing waited for; one that answers gives the
// frame it will draw, whatever the length of the hints it lists; one that does not answer is
// asked once only, for the first window; one whose check window is gone is none.
TEST(WindowFrame, TheFrameToComeIsAskedOfTheWindowManager) {
  ASSERT_EQ(window_test::application().platformName(), "xcb")
      << "run by under-window-manager.sh none, on a virtual "
         "screen without a window manager";
  {
    SCOPED_TRACE("no window manager");
    QWindow window;
    const ui::FrameToCome told = askedFor(window);
    EXPECT_FALSE(told.managed);
    EXPECT_FALSE(told.frame);
  }
  {
    SCOPED_TRACE("a window manager whose check window is gone");
    const PlayedManager manager(Played{.checkNamesItself = false});
    QWindow window;
    const ui::FrameToCome told = askedFor(window);
    EXPECT_FALSE(told.managed);
    EXPECT_EQ(manager.requests(), 0);
  }
  {
    SCOPED_TRACE("a window manager that answers");
    const PlayedManager manager(Played{});
    QWindow window;
    const ui::FrameToCome told = askedFor(window);
    EXPECT_TRUE(told.managed);
    ASSERT_TRUE(told.frame);
    EXPECT_EQ(*told.frame, PlayedManager::kFrame);
  }
  {
    SCOPED_TRACE("a window manager that does not answer");
    const PlayedManager manager(Played{.answers = false});
    QWindow first, second;
    const ui::FrameToCome told = askedFor(first);
    EXPECT_TRUE(told.managed);
    EXPECT_FALSE(told.frame);
    const ui::FrameToCome again = askedFor(second);
    EXPECT_TRUE(again.managed);
    EXPECT_FALSE(again.frame);
    EXPECT_EQ(manager.requests(), 1);
  }
}

}  // namespace
