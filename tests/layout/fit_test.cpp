// The fitting of a window to this platform, on a small window of its own: what grows, in which
// direction, and what is left alone.

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVariant>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/ui/ChildWindow.h"
#include "platform/ui/Fit.h"
#include "tests/support/WindowTests.h"

namespace {

// A window of a fixed inner size whose captions are far too long for their twip sizes.
class Crowded : public ui::ChildWindow {
 public:
  Crowded() : ui::ChildWindow("frmCrowded") {
    setFixedSize(200, 100);
    alone = new QLabel("A caption much longer than its box", this);
    alone->setGeometry(10, 10, 40, 17);
    beside = new QLabel("Another long caption :", this);
    beside->setGeometry(10, 40, 40, 17);
    box = new QLineEdit(this);
    box->setGeometry(60, 40, 100, 22);
    button = new QPushButton("A button with a long caption", this);
    button->setGeometry(10, 90, 30, 24);
    frame = new QFrame(this);
    frame->setGeometry(170, 70, 40, 20);
    inFrame = new QLabel("Held by the frame", frame);
    inFrame->setGeometry(5, 2, 20, 17);
    hiddenRow = new QLabel("Shown when enlarged", this);
    hiddenRow->setGeometry(10, 300, 100, 17);
    hiddenRow->setProperty(ui::kLiesOutside, true);
  }
  QLabel* alone;
  QLabel* beside;
  QLineEdit* box;
  QPushButton* button;
  QFrame* frame;
  QLabel* inFrame;
  QLabel* hiddenRow;
};

TEST(Fit, CaptionsGrowTheirControlsAndTheWindowHoldsThem) {
  window_test::WindowArea area;
  ASSERT_TRUE(area.show(1000, 800));
  area.registry.add("frmCrowded", [] { return new Crowded; });
  auto* w = static_cast<Crowded*>(area.registry.show("frmCrowded"));
  ASSERT_NE(w, nullptr);
  const auto text = [](QWidget* c) {
    return QFontMetrics(c->font()).horizontalAdvance(static_cast<QLabel*>(c)->text());
  };

  // Room to its right: the label grows to the right, its left and top as designed.
  EXPECT_EQ(w->alone->pos(), QPoint(10, 10));
  EXPECT_GE(w->alone->width(), text(w->alone));
  EXPECT_FALSE(w->alone->wordWrap());
  // A box beside it: the caption stays on one line and the box moves right by what it lacks,
  // keeping its top, its size and its gap.
  EXPECT_EQ(w->beside->pos(), QPoint(10, 40));
  EXPECT_FALSE(w->beside->wordWrap());
  EXPECT_GE(w->beside->width(), text(w->beside));
  EXPECT_LT(w->beside->geometry().right(), w->box->x());
  EXPECT_EQ(w->box->x() - w->beside->geometry().right(), 60 - (10 + 40 - 1));
  EXPECT_EQ(w->box->y(), 40);
  EXPECT_EQ(w->box->size(), QSize(100, 22));
  EXPECT_TRUE(w->rect().contains(w->box->geometry()));
  // A button grows to its caption; the window grows to hold it and the frame that grew with its
  // label.
  EXPECT_EQ(w->button->pos(), QPoint(10, 90));
  EXPECT_GE(w->button->width(),
            QFontMetrics(w->button->font()).horizontalAdvance(w->button->text()));
  EXPECT_TRUE(w->frame->rect().contains(w->inFrame->geometry()));
  for (QWidget* c : {static_cast<QWidget*>(w->alone), static_cast<QWidget*>(w->beside),
                     static_cast<QWidget*>(w->button), static_cast<QWidget*>(w->frame)})
    EXPECT_TRUE(w->rect().contains(c->geometry())) << c->metaObject()->className();
  QMdiSubWindow* outer = area.registry.subWindow("frmCrowded");
  EXPECT_TRUE(outer->contentsRect().contains(QRect(w->mapTo(outer, QPoint(0, 0)), w->size())));
  // The row below the window on purpose stays there and does not stretch the window.
  EXPECT_LT(w->height(), 300);

  // Fitting again changes nothing.
  const QSize fitted = outer->size();
  ui::fitWindow(w);
  EXPECT_EQ(outer->size(), fitted);
}

// A tab control whose pages fit its room: the page not shown yet, which still has the size it was
// made with, does not make the window grow.
class Paged : public ui::ChildWindow {
 public:
  Paged() : ui::ChildWindow("frmPaged") {
    setFixedSize(900, 300);
    tabs = new QTabWidget(this);
    tabs->setGeometry(5, 5, 880, 250);
    for (const char* name : {"First", "Second"}) {
      auto* page = new QWidget;
      auto* box = new QLineEdit(page);
      box->setGeometry(700, 10, 150, 22);
      tabs->addTab(page, name);
    }
  }
  QTabWidget* tabs;
};

TEST(Fit, APageNotShownYetGrowsNothingThatHoldsIt) {
  window_test::WindowArea area;
  ASSERT_TRUE(area.show(1200, 800));
  area.registry.add("frmPaged", [] { return new Paged; });
  auto* w = static_cast<Paged*>(area.registry.show("frmPaged"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->tabs->size(), QSize(880, 250));
  EXPECT_EQ(w->size(), QSize(900, 300));
}

// A place on the screen kept within its free part: as it is where it fits, else moved in and,
// where it is larger, shrunk to it.
TEST(Fit, APlaceIsKeptWithinTheScreen) {
  struct Case {
    QRect wanted;
    QRect area;
    QRect kept;
  };
  const Case cases[] = {
      // The main window's designed size centred on a large screen and on an 800 x 600 one.
      {{166, 166, 947, 692}, {0, 0, 1280, 1024}, {166, 166, 947, 692}},
      {{-73, -46, 947, 692}, {0, 0, 800, 600}, {0, 0, 800, 600}},
      // A screen's free part below a panel, and a second screen to the right of the first.
      {{-73, -46, 947, 692}, {0, 24, 800, 576}, {0, 24, 800, 576}},
      {{2000, 700, 500, 300}, {1280, 0, 1024, 768}, {1804, 468, 500, 300}},
      {{-50, -20, 300, 200}, {0, 0, 800, 600}, {0, 0, 300, 200}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::keepWithin(c.wanted, c.area), c.kept)
        << c.wanted.x() << "," << c.wanted.y() << " in " << c.area.x() << "," << c.area.y();
}

// A top-level window centred on a screen's free part, its frame round it (here a title bar 20
// pixels high, as a window manager draws it): wholly within the free part, title bar included, at
// its own size where that fits, else shrunk to what the free part leaves inside the frame.
TEST(Fit, AWindowOpensCentredWhollyOnTheScreen) {
  const QMargins frame(1, 20, 1, 5);
  struct Case {
    const char* what;
    QSize inner;
    QRect area;
  };
  const Case cases[] = {
      {"too tall for the screen", {652, 862}, {0, 0, 1024, 768}},
      {"on a large screen", {652, 862}, {0, 0, 1920, 1080}},
      {"below a panel", {652, 862}, {0, 24, 1024, 744}},
      {"on a second screen", {652, 862}, {1280, 0, 1024, 768}},
      {"too large both ways", {652, 862}, {0, 0, 640, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect inner = ui::centredWithin(c.inner, frame, c.area);
    const QRect outer = inner.marginsAdded(frame);
    EXPECT_TRUE(c.area.contains(outer));
    EXPECT_EQ(inner.width(), std::min(c.inner.width(), c.area.width() - 2));
    EXPECT_EQ(inner.height(), std::min(c.inner.height(), c.area.height() - 25));
    EXPECT_LE(std::abs((outer.left() - c.area.left()) - (c.area.right() - outer.right())), 1);
    EXPECT_LE(std::abs((outer.top() - c.area.top()) - (c.area.bottom() - outer.bottom())), 1);
  }
}

// What the window system tells a window that openOnScreen placed, replayed as openbox tells it
// on an 800 x 600 screen, in each order it was seen to: the window's state, its inner rectangle
// and the frame round it, each telling changing one of them. The tellings come in bursts, as the
// window manager sends them for one thing it does (a restore); a place the program asks for
// shows at once as the window's rectangle (Qt's own) and is granted after the burst, which tells
// nothing where the window already stands there. The window ends where the last telling leaves
// it.
struct Telling {
  // Again: something else happened (the window took the focus, was resized to the size it has),
  // and the window's state, rectangle and frame are told as they stand.
  enum What { Normal, Maximised, Inner, Frame, Again } what = Inner;
  QRect inner = {};
  QMargins frame = {};
};
using Burst = std::vector<Telling>;

struct Shown {
  Shown(bool normal, const QRect& inner) : normal(normal), inner(inner) {}
  bool normal;
  QRect inner;
  QMargins frame;
  int asks = 0;  // the places the program asked for
};

Shown replay(ui::FramedPlacement& placement, Shown shown, const std::vector<Burst>& bursts) {
  std::vector<QRect> granted;
  const auto tell = [&](const Telling& t) {
    if (t.what == Telling::Normal || t.what == Telling::Maximised)
      shown.normal = t.what == Telling::Normal;
    if (t.what == Telling::Inner) shown.inner = t.inner;
    if (t.what == Telling::Frame) shown.frame = t.frame;
    if (const std::optional<QRect> place = placement.told(shown.normal, shown.inner, shown.frame)) {
      shown.inner = *place;
      granted.push_back(*place);
      ++shown.asks;
    }
  };
  for (const Burst& burst : bursts) {
    for (const Telling& t : burst) tell(t);
    while (!granted.empty()) {
      const QRect place = granted.front();
      granted.erase(granted.begin());
      if (place != shown.inner) tell({Telling::Inner, place});
    }
  }
  return shown;
}

// The main window, placed at its start before it was framed and shown maximised, restored by the
// window manager: however the restore's state, place and frame come, it ends whole on the screen.
// openbox's frame maximised has no border and a title bar 19 pixels high, restored a border of 1
// and a title bar of 20; before the mend the window stayed at its place of the start, frame above
// the screen, when the restore's move came before its frame.
TEST(Fit, TheRestoredMainWindowEndsWholeOnTheScreenWhateverOrderItIsToldIn) {
  const QSize designed(947, 692);
  const QRect area(0, 0, 800, 600);
  const QRect start = ui::centredWithin(designed, {}, area);  // 0,0 800 x 600
  const QMargins maximisedFrame(0, 19, 0, 0), restoredFrame(1, 20, 1, 5);
  const QRect maximised(0, 19, 800, 581);
  using T = Telling;
  // Shown maximised: what every start tells before the restore.
  const Burst shownMaximised = {
      {T::Frame, {}, {0, 0, -799, -599}}, {T::Frame, {}, maximisedFrame}, {T::Inner, maximised}};
  struct Case {
    const char* what;
    Burst restore;
  };
  const Case cases[] = {
      {"the restored frame before the move",
       {{T::Normal}, {T::Frame, {}, restoredFrame}, {T::Inner, start}}},
      {"the move before the restored frame",
       {{T::Normal}, {T::Inner, start}, {T::Frame, {}, restoredFrame}}},
      {"the move through a place between, then the frame",
       {{T::Normal},
        {T::Inner, {1, 20, 800, 600}},
        {T::Frame, {}, restoredFrame},
        {T::Inner, start}}},
      {"the move and the frame before the state",
       {{T::Inner, start}, {T::Frame, {}, restoredFrame}, {T::Normal}}},
      {"the state between the move and the frame",
       {{T::Inner, start}, {T::Normal}, {T::Frame, {}, restoredFrame}}},
      {"the move, told again before the frame",
       {{T::Normal}, {T::Inner, start}, {T::Again}, {T::Frame, {}, restoredFrame}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::FramedPlacement placement(designed, area, start, {});
    const Shown shown = replay(placement, {false, start}, {shownMaximised, c.restore});
    EXPECT_EQ(shown.frame, restoredFrame);
    EXPECT_EQ(shown.inner.marginsAdded(shown.frame), area);
  }
}

// Where the program stops: a window placed once its frame is drawn and granted that place is
// left where the adviser moves it, maximised and restored again; a window manager whose frame is
// the same maximised and restored gets it placed once; a window never framed is not placed; a
// window opened with the frame it gets is not moved.
TEST(Fit, OnlyThePlaceTheProgramChoseIsPlacedAgain) {
  const QSize designed(947, 692);
  const QRect area(0, 0, 800, 600);
  const QRect start = ui::centredWithin(designed, {}, area);
  const QMargins maximisedFrame(0, 19, 0, 0), frame(1, 20, 1, 5);
  const QRect maximised(0, 19, 800, 581), own(40, 60, 400, 300);
  using T = Telling;
  {
    SCOPED_TRACE("moved by the adviser once placed");
    ui::FramedPlacement placement(designed, area, start, {});
    Shown shown = replay(placement, {false, start},
                         {{{T::Frame, {}, maximisedFrame}, {T::Inner, maximised}},
                          {{T::Normal}, {T::Inner, start}, {T::Frame, {}, frame}}});
    ASSERT_EQ(shown.inner.marginsAdded(shown.frame), area);
    shown.asks = 0;
    shown = replay(placement, shown,
                   {{{T::Inner, own}},
                    {{T::Maximised}, {T::Frame, {}, maximisedFrame}, {T::Inner, maximised}},
                    {{T::Normal}, {T::Inner, own}, {T::Frame, {}, frame}}});
    EXPECT_EQ(shown.inner, own);
    EXPECT_EQ(shown.asks, 0);
  }
  {
    // The window manager had not yet changed the frame as the program heard the window
    // maximised; once the adviser has moved it, the frame it had maximised, told first as it is
    // restored, moves it nowhere.
    SCOPED_TRACE("the restored frame told as the window is maximised again");
    ui::FramedPlacement placement(designed, area, start, {});
    Shown shown = replay(placement, {false, start},
                         {{{T::Frame, {}, maximisedFrame}, {T::Inner, maximised}},
                          {{T::Normal}, {T::Frame, {}, frame}, {T::Inner, start}}});
    ASSERT_EQ(shown.inner.marginsAdded(shown.frame), area);
    const QRect whole = shown.inner;
    shown.asks = 0;
    shown =
        replay(placement, shown,
               {{{T::Maximised}, {T::Again}, {T::Frame, {}, maximisedFrame}, {T::Inner, maximised}},
                {{T::Normal}, {T::Inner, whole}, {T::Frame, {}, frame}},
                {{T::Inner, own}},
                {{T::Maximised}, {T::Frame, {}, maximisedFrame}, {T::Inner, maximised}},
                {{T::Normal}, {T::Inner, own}, {T::Again}, {T::Frame, {}, frame}}});
    EXPECT_EQ(shown.inner, own);
    EXPECT_EQ(shown.asks, 0);
  }
  {
    // Slow to maximise it, the window manager shows the window framed as restored while Qt
    // already tells it maximised: that frame is no frame it had maximised.
    SCOPED_TRACE("framed as restored before it is maximised");
    ui::FramedPlacement placement(designed, area, start, {});
    Shown shown = replay(placement, {false, start},
                         {{{T::Frame, {}, frame}, {T::Again}},
                          {{T::Frame, {}, maximisedFrame}, {T::Inner, maximised}},
                          {{T::Normal}, {T::Frame, {}, frame}, {T::Inner, start}}});
    ASSERT_EQ(shown.inner.marginsAdded(shown.frame), area);
    shown.asks = 0;
    shown = replay(placement, shown, {{{T::Inner, own}}});
    // Maximised again, with nothing of it heard before it is restored.
    shown.normal = false;
    shown.inner = maximised;
    shown.frame = maximisedFrame;
    shown = replay(placement, shown,
                   {{{T::Normal}, {T::Inner, own}, {T::Again}, {T::Frame, {}, frame}}});
    EXPECT_EQ(shown.inner, own);
    EXPECT_EQ(shown.asks, 0);
  }
  {
    SCOPED_TRACE("a frame the same maximised and restored");
    ui::FramedPlacement placement(designed, area, start, {});
    const Shown shown = replay(placement, {false, start},
                               {{{T::Frame, {}, frame}, {T::Inner, maximised}},
                                {{T::Normal}, {T::Inner, start}},
                                {{T::Inner, own}}});
    EXPECT_EQ(shown.inner, own);
    EXPECT_EQ(shown.asks, 1);
  }
  {
    SCOPED_TRACE("never framed");
    ui::FramedPlacement placement(designed, area, start, {});
    const Shown shown =
        replay(placement, {true, start}, {{{T::Frame, {}, {0, 0, -651, -580}}, {T::Inner, start}}});
    EXPECT_EQ(shown.asks, 0);
  }
  {
    SCOPED_TRACE("opened with the frame it gets");
    const QRect placed = ui::centredWithin(designed, frame, area);
    ui::FramedPlacement placement(designed, area, placed, frame);
    const Shown shown = replay(placement, {true, placed},
                               {{{T::Frame, {}, {0, 0, -651, -580}}, {T::Frame, {}, frame}}});
    EXPECT_EQ(shown.asks, 0);
    EXPECT_EQ(shown.inner, placed);
  }
}

}  // namespace
