// Asking the window manager the frame it will draw, before a window is shown, on a virtual screen
// without a window manager (under-window-manager.sh none): the window manager is played here, on
// a connection of its own, by what it puts on the root window and how it answers the request.

#include <gtest/gtest.h>

#include <QWindow>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

#include "platform/ui/WindowFrame.h"
#include "tests/support/WindowTests.h"

namespace {

constexpr int kWaitMs = 200;

// A window manager as a program sees it: its check window named on the root and naming itself,
// the hints it supports listed on the root, and, where it answers, the frame it will draw set on
// the window a request names.
class PlayedManager {
 public:
  PlayedManager(bool answers, bool checkNamesItself = true)
      : c_(xcb_connect(nullptr, nullptr)), answers_(answers) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    check_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, check_, root_, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t checkAtom = atom("_NET_SUPPORTING_WM_CHECK");
    setWindow(root_, checkAtom, check_);
    setWindow(check_, checkAtom, checkNamesItself ? check_ : root_);
    // A long list, the request last: a window manager may support a hundred hints.
    std::vector<uint32_t> supported;
    for (int i = 0; i < 100; ++i)
      supported.push_back(atom(("_TORVANE_HINT_" + std::to_string(i)).c_str()));
    supported.push_back(atom("_NET_REQUEST_FRAME_EXTENTS"));
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                        supported.size(), supported.data());
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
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
    xcb_disconnect(c_);
  }
  PlayedManager(const PlayedManager&) = delete;
  PlayedManager& operator=(const PlayedManager&) = delete;

  int requests() const { return requests_; }

 private:
  xcb_atom_t atom(const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::strlen(name), name), nullptr),
        &std::free);
    return r ? r->atom : 0;
  }

  void setWindow(xcb_window_t on, xcb_atom_t name, xcb_window_t value) {
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, on, name, XCB_ATOM_WINDOW, 32, 1, &value);
  }

  void listen() {
    const xcb_atom_t request = atom("_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
    while (!stop_) {
      std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> e(xcb_poll_for_event(c_),
                                                                   &std::free);
      if (!e) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) continue;
      const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e.get());
      if (m->type != request) continue;
      ++requests_;
      if (!answers_) continue;
      const uint32_t frame[4] = {1, 1, 20, 5};  // left, right, top, bottom
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, m->window, extents, XCB_ATOM_CARDINAL, 32, 4,
                          frame);
      xcb_flush(c_);
    }
  }

  xcb_connection_t* c_;
  bool answers_;
  xcb_window_t root_ = 0;
  xcb_window_t check_ = 0;
  std::atomic<int> requests_ = 0;
  std::atomic<bool> stop_ = false;
  std::thread listening_;
};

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
    const PlayedManager manager(true, false);
    QWindow window;
    const ui::FrameToCome told = askedFor(window);
    EXPECT_FALSE(told.managed);
    EXPECT_EQ(manager.requests(), 0);
  }
  {
    SCOPED_TRACE("a window manager that answers");
    const PlayedManager manager(true);
    QWindow window;
    const ui::FrameToCome told = askedFor(window);
    EXPECT_TRUE(told.managed);
    ASSERT_TRUE(told.frame);
    EXPECT_EQ(*told.frame, QMargins(1, 20, 1, 5));
  }
  {
    SCOPED_TRACE("a window manager that does not answer");
    const PlayedManager manager(false);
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
