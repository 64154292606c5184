// Tab through a column of boxes where another control lies over the middle one: the keyboard
// passes over a box it would hide, never over one a caption merely touches.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/ui/ChildWindow.h"
#include "tests/support/WindowTests.h"

namespace {

// A window with three caption-and-box rows 35 pixels apart, plus one label that each case places
// over, under or beside the middle box.
class Column : public ui::ChildWindow {
 public:
  Column() : ui::ChildWindow("frmColumn") {
    setFixedSize(300, 120);
    // Box i stands at (100, 10 + 35i), so the middle box is 100,45 100x22 and the last one ends at
    // y 102, inside the fixed height of 120.
    for (int i = 0; i < 3; ++i) {
      auto* caption = new QLabel("Box", this);
      caption->setGeometry(10, 10 + 35 * i, 40, 22);
      boxes[i] = new QLineEdit(this);
      boxes[i]->setObjectName(QString("box%1").arg(i));
      boxes[i]->setGeometry(100, 10 + 35 * i, 100, 22);
    }
    // Hidden until a case places and shows it, so the column starts with plain Tab order.
    over = new QLabel("Error", this);
    over->setAlignment(Qt::AlignCenter);
    over->hide();
  }
  QLineEdit* boxes[3];
  QLabel* over;
};

TEST(CoveredBox, TabPassesOverABoxThatAShownControlHides) {
  window_test::WindowArea area;
  ASSERT_TRUE(area.show(800, 600));
  area.registry.add("frmColumn", [] { return new Column; });
  auto* w = static_cast<Column*>(area.registry.show("frmColumn"));
  ASSERT_NE(w, nullptr);
  const QRect middle = w->boxes[1]->geometry();

  struct Case {
    const char* what;
    QRect place;
    bool filled;  // its background in the window's colour
    bool above;   // lying above the box rather than under it
    bool shown;
    bool hides;
  };
  // The touching captions overlap the box by a sliver: 40 + 63 puts the left one's right edge at x
  // 102, three pixels into the box; 37 + 10 puts the top one's bottom at y 46, two rows into it.
  const Case cases[] = {
      {"a text in the window's colour over the box", middle, true, true, true, true},
      {"the same text over most of the box", middle.adjusted(10, 2, -10, -2), true, true, true,
       true},
      {"the same text hidden", middle, true, true, false, false},
      {"the same text lying under the box", middle, true, false, true, false},
      {"a text without a background over the box", middle, false, true, true, false},
      {"a caption touching the box's left edge", QRect(middle.left() - 60, middle.top(), 63, 22),
       true, true, true, false},
      {"a caption touching the box's top", QRect(middle.left(), middle.top() - 8, 100, 10), true,
       true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->over->setGeometry(c.place);
    w->over->setAutoFillBackground(c.filled);
    // Stacking among siblings decides which one is seen; lower() puts the label under the box.
    if (c.above)
      w->over->raise();
    else
      w->over->lower();
    w->over->setVisible(c.shown);
    // A hidden middle box is skipped both ways: Tab from box0 lands on box2 and Shift+Tab from
    // box2 on box0; otherwise both land on box1.
    QWidget* expectedNext = c.hides ? w->boxes[2] : w->boxes[1];
    QWidget* expectedBack = c.hides ? w->boxes[0] : w->boxes[1];

    w->boxes[0]->setFocus();
    QTest::keyClick(w->boxes[0], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expectedNext);
    w->boxes[2]->setFocus();
    QTest::keyClick(w->boxes[2], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), expectedBack);
    // The reachability check must agree with what the keys did.
    EXPECT_EQ(ui::reachable(w->boxes[1]), !c.hides);
  }
}

}  // namespace
