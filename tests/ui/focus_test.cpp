// The focus shows plainly on every control that takes it, on every background the windows use:
// a control with the focus differs from the same control without it by a mark at least two
// pixels wide that stands out from what it covers.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <string>

#include "TestApp.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/ProgramStyle.h"
#include "platform/ui/ScheduleGrid.h"

namespace {

// The backgrounds the windows give their frames and panels, and the windows' own.
struct Background {
  const char* where;
  QColor colour;  // invalid: the window's own
};
const Background kBackgrounds[] = {
    {"a window", QColor()},
    {"a print frame, the search panel", Qt::cyan},
    {"the default rates, the income rates", QColor(128, 255, 128)},
    {"the income-from-shares grid panel", QColor(255, 255, 128)},
    {"the life-of-capital grid, a help panel", QColor(255, 192, 255)},
    {"the tax help panel", QColor(255, 192, 192)},
    {"the itemised list", QColor(0, 160, 80)},
    {"the debt consolidation grid", QColor(128, 128, 128)},
    {"the living annuity grid, the education schedule", QColor(192, 192, 192)},
    {"the amortisation schedules", QColor(192, 192, 255)},
    {"the living annuity costs", QColor(192, 255, 192)},
    {"the regional settings window", Qt::red},
    {"the update notice", Qt::white},
};

// Every kind of control that takes the focus, made in the frame.
struct Control {
  const char* kind;
  std::function<QWidget*(QWidget*)> make;
};
const Control kControls[] = {
    {"button", [](QWidget* f) { return new QPushButton("P&rint directly to printer", f); }},
    {"option", [](QWidget* f) { return new QRadioButton("Endowment", f); }},
    {"check box", [](QWidget* f) { return new QCheckBox("Include Commissions", f); }},
    // Empty, so that no selected text stands in for the mark.
    {"box", [](QWidget* f) { return new ui::TextBox("txtBox", 0, f); }},
    {"list",
     [](QWidget* f) {
       auto* list = new QListWidget(f);
       list->addItems({"Smith, J", "Jones, A"});
       list->setCurrentRow(0);
       list->setFixedHeight(80);
       return list;
     }},
    {"notes", [](QWidget* f) { return new QPlainTextEdit("Notes", f); }},
    {"grid",
     [](QWidget* f) {
       auto* grid = new ui::ScheduleGrid("grdTest", f);
       grid->setRows(3);
       grid->setCols(2);
       grid->setFixedRows(1);
       for (int r = 0; r < 3; ++r)
         for (int c = 0; c < 2; ++c) grid->setText(r, c, QString("%1").arg(r * 100 + c));
       grid->setTwipsSize(3000, 1200);
       return grid;
     }},
    {"tabs",
     [](QWidget* f) {
       auto* tabs = new QTabBar(f);
       tabs->addTab("Find Maturity Values");
       tabs->addTab("Find Premium");
       tabs->setFocusPolicy(Qt::StrongFocus);
       return tabs;
     }},
    {"drop-down list",
     [](QWidget* f) {
       auto* combo = new QComboBox(f);
       combo->addItems({"January", "February"});
       return combo;
     }},
};

// The pixels that changed to a colour standing out from the one they had (3:1, what a mark the
// eye must find needs), as a mask.
std::vector<std::vector<bool>> markOf(const QImage& without, const QImage& with) {
  std::vector<std::vector<bool>> mark(static_cast<size_t>(with.height()),
                                      std::vector<bool>(static_cast<size_t>(with.width())));
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x)
      mark[y][x] = ui::contrastRatio(without.pixelColor(x, y), with.pixelColor(x, y)) >= 3;
  return mark;
}

// How many 2 x 2 squares lie wholly in the mark: none where it is a one-pixel line.
int thickPart(const std::vector<std::vector<bool>>& mark) {
  int squares = 0;
  for (size_t y = 0; y + 1 < mark.size(); ++y)
    for (size_t x = 0; x + 1 < mark[y].size(); ++x)
      if (mark[y][x] && mark[y][x + 1] && mark[y + 1][x] && mark[y + 1][x + 1]) ++squares;
  return squares;
}

TEST(Focus, ShowsAsAThickContrastingMarkOnEveryControlOnEveryBackground) {
  testApp();
  svc::ScopedScriptedServices services;
  for (const Background& bg : kBackgrounds) {
    for (const Control& control : kControls) {
      const std::string what = std::string(control.kind) + " on " + bg.where;
      // A child window installs the program's style; a window made of it shows the frame.
      ui::ChildWindow window("frmFocus");
      auto* layout = new QVBoxLayout(&window);
      auto* elsewhere = new QPushButton("&OK", &window);
      layout->addWidget(elsewhere);
      auto* frame = new QFrame(&window);
      frame->setFrameShape(QFrame::Box);
      if (bg.colour.isValid()) {
        frame->setAutoFillBackground(true);
        QPalette p = frame->palette();
        p.setColor(QPalette::Window, bg.colour);
        frame->setPalette(p);
      }
      auto* inFrame = new QVBoxLayout(frame);
      QWidget* c = control.make(frame);
      inFrame->addWidget(c);
      layout->addWidget(frame);
      window.show();
      window.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << what;

      // Moved by the program, as a window moves it after a step or a message: no Tab involved.
      elsewhere->setFocus(Qt::OtherFocusReason);
      QApplication::processEvents();
      const QImage without = c->grab().toImage();
      c->setFocus(Qt::OtherFocusReason);
      QApplication::processEvents();
      ASSERT_TRUE(c->hasFocus()) << what;
      const QImage with = c->grab().toImage();

      // At least a stroke two pixels wide and ten long.
      EXPECT_GE(thickPart(markOf(without, with)), 9) << what;
    }
  }
}

}  // namespace
