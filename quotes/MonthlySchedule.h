#pragma once

// The schedule behind "Amorti&zation" of frmDezoZuzuzo: the quotation projected again on the
// current inputs and listed month by month in grdPayments on the frame fraGrid, the total
// invested and the value (for a unit trust also the value with dividends re-invested). While it
// shows, the rest of the window is locked; cmdGridClose closes it.

#include <QObject>
#include <QSize>

class QFrame;
class QPushButton;

namespace ui {
class ScheduleGrid;
}

namespace quotes {

class frmDezoZuzuzo;

// Places and sizes, twips.
inline constexpr int kScheduleLeft = 360;
inline constexpr int kScheduleTop = 600;
inline constexpr int kScheduleHeight = 5300;
inline constexpr int kScheduleWidth = 5295;
inline constexpr int kScheduleGridHeight = 4620;
inline constexpr int kScheduleCloseTop = 4650;
inline constexpr int kScheduleScrollBar = 280;

class MonthlySchedule : public QObject {
  Q_OBJECT
 public:
  explicit MonthlySchedule(frmDezoZuzuzo& window);

  // cmdAmort and cmdGridClose.
  void showSchedule();
  void closeSchedule();

  bool isOpen() const;
  // The room the widest schedule needs in the window.
  QSize neededSize() const;

  QFrame* fraGrid() const { return fraGrid_; }
  ui::ScheduleGrid* grdPayments() const { return grid_; }
  QPushButton* cmdGridClose() const { return cmdGridClose_; }
  // The frame's width and height in twips, as last set.
  int frameTwipsWidth() const { return frameWidth_; }
  int frameTwipsHeight() const { return frameHeight_; }
  // cmdGridClose's left and top in twips, as last set.
  int closeTwipsLeft() const { return closeLeft_; }
  int closeTwipsTop() const { return closeTop_; }

 private:
  void place(int frameWidth, int frameHeight, int gridWidth, int gridHeight, int closeLeft,
             int closeTop);

  frmDezoZuzuzo& window_;
  QFrame* fraGrid_;
  ui::ScheduleGrid* grid_;
  QPushButton* cmdGridClose_;
  int frameWidth_ = 0, frameHeight_ = 0, closeLeft_ = 0, closeTop_ = 0;
};

}  // namespace quotes
