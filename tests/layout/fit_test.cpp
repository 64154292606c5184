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

}  // namespace
