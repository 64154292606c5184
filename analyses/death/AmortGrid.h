#pragma once

// The amortisation table of the death and disability windows: cmdAmort calculates, then shows
// the year-by-year projection of the client's own capital in the grid grdNADeath on the frame
// fraGrid over the tabs; cmdGridClose puts the window back. While the table shows, OK,
// Calculate, Print, Amortization and the tabs are disabled; Graph stays in use.

#include <QObject>

class QFrame;
class QPushButton;

namespace ui {
class ScheduleGrid;
}

namespace analyses {

class frmNeedsAnalysis;

// fraGrid's place on the window, twips.
inline constexpr int kGridFrameLeft = 720;
inline constexpr int kGridFrameTop = 360;
// The widest and tallest the frame gets.
inline constexpr int kGridFrameMaxWidth = 10100;
inline constexpr int kGridFrameMaxHeight = 4695;

class AmortTable : public QObject {
  Q_OBJECT
 public:
  AmortTable(frmNeedsAnalysis& window, QPushButton* cmdAmort);

  // The Amortization click.
  void showTable();
  // The close click.
  void closeTable();

  QFrame* fraGrid() const { return fraGrid_; }
  ui::ScheduleGrid* grid() const { return grid_; }
  QPushButton* cmdGridClose() const { return cmdGridClose_; }

 private:
  void setControlsEnabled(bool enabled);

  frmNeedsAnalysis& window_;
  QPushButton* cmdAmort_;
  QFrame* fraGrid_;
  ui::ScheduleGrid* grid_;
  QPushButton* cmdGridClose_;
};

}  // namespace analyses
