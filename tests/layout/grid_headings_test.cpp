// The schedule grids as a user sees them after a calculation fills them: every heading of the
// fixed rows shows whole, with room either side of it, inside what the grid shows; and the
// window with its schedule open has nothing cut or outside.

#include <QAbstractButton>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "platform/ui/Boxes.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;

// Each heading of the grid's fixed rows: cut, touching its cell's edges, or beyond what the
// grid shows.
QStringList headingFaults(const ui::ScheduleGrid& grid) {
  QStringList faults;
  const QFontMetrics metrics = grid.viewport()->fontMetrics();
  const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
  const bool scrollsAcross = grid.horizontalScrollBar()->isVisible();
  int twips = 0;
  for (int c = 0; c < grid.cols(); ++c) {
    const int left = ui::twipsToPixels(twips);
    twips += grid.colWidth(c);
    const int width = ui::twipsToPixels(twips) - left;
    for (int r = 0; r < std::min(grid.fixedRows(), grid.rows()); ++r) {
      const QString heading = grid.text(r, c).trimmed();
      if (heading.isEmpty()) continue;
      const QString where =
          QString("%1 heading \"%2\" (column %3)").arg(grid.objectName(), grid.text(r, c)).arg(c);
      // Two pixels inside each edge of a cell stay clear; a blank either side sets it apart.
      if (metrics.horizontalAdvance(heading) + 2 * blank > width - 4)
        faults << where + QString(" needs %1 pixels with a blank either side, has %2")
                              .arg(metrics.horizontalAdvance(heading) + 2 * blank + 4)
                              .arg(width);
      if (!scrollsAcross && left + width > grid.viewport()->width())
        faults << where + " lies beyond what the grid shows";
    }
  }
  return faults;
}

// A schedule as the user brings it up: boxes typed ("name=text"), then buttons pressed.
struct Schedule {
  const char* window;
  std::vector<const char*> steps;
};

class GridHeadings : public ProgramTest {
 protected:
  void run(ui::ChildWindow* window, const char* step) {
    const QString s = QString::fromLatin1(step);
    const int equals = s.indexOf('=');
    if (equals > 0) {
      auto* box = window->findChild<ui::EditBox*>(s.left(equals));
      ASSERT_NE(box, nullptr) << step;
      program_test::retype(box, s.mid(equals + 1));
      return;
    }
    auto* button = window->findChild<QAbstractButton*>(s);
    ASSERT_NE(button, nullptr) << step;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << step;
    QTest::mouseClick(button, Qt::LeftButton);
  }
};

TEST_F(GridHeadings, EveryHeadingShowsWholeAfterTheScheduleIsFilled) {
  main().resize(1280, 1024);
  const Schedule schedules[] = {
      {"frmDezoZuzuzo",
       {"numLumpsum=0", "numAnnPay=0", "numMonPay=1000", "numTerm=240", "numIntRate=12",
        "numPremEsc=0", "optUnitTrust", "cmdAmort"}},
      {"frmDebtCon",
       {"numLoan1Amt=10000", "numLoan1Int=18", "numLoan2Amt=5000", "numLoan2Int=22",
        "numLoanIntTot=12", "numPeriod=30", "cmdMonAmort"}},
      {"frmDebtCon",
       {"numLoan1Amt=10000", "numLoan1Int=18", "numLoan2Amt=5000", "numLoan2Int=22",
        "numLoanIntTot=12", "numPeriod=30", "cmdAnnAmort"}},
      {"frmLifeOfCap",
       {"sidbEdit13=500000", "sidbEdit14=5000", "sidbEdit15=8", "sidbEdit16=25", "sidbEdit17=6",
        "cmdAmortLifeCap"}},
  };
  QStringList faults;
  for (const Schedule& s : schedules) {
    const QString name = QString::fromLatin1(s.window);
    SCOPED_TRACE(s.window);
    ui::ChildWindow* window = windows().open(name);
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    for (const char* step : s.steps) run(window, step);
    QCoreApplication::processEvents();
    int filled = 0;
    QStringList covering;  // a schedule lies over the window's boxes by design
    for (ui::ScheduleGrid* grid : window->findChildren<ui::ScheduleGrid*>()) {
      if (!grid->isVisible() || grid->rows() <= grid->fixedRows()) continue;
      ++filled;
      covering << grid->objectName() + " lies over ";
      for (const QString& fault : headingFaults(*grid)) faults << name + ": " + fault;
    }
    EXPECT_GT(filled, 0) << "no schedule shown";
    for (const QString& fault : layout_test::faultsShown(window)) {
      const bool covers = std::any_of(covering.begin(), covering.end(),
                                      [&](const QString& c) { return fault.startsWith(c); });
      if (!covers) faults << name + ": " + fault;
    }
    windows().unload(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  takeMessages();
}

}  // namespace
