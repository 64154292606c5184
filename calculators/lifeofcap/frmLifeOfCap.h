#pragma once

// frmLifeOfCap ("Life Of Capital"): for how many whole years a capital earning taxed interest
// pays a monthly income escalating once a year, with the projection as a schedule, a chart and
// a report.

#include "calculators/common/CalcWindow.h"
#include "calculators/lifeofcap/LifeOfCap.h"

class QCheckBox;
class QFrame;
class QLabel;

namespace ui {
class ScheduleGrid;
class WindowRegistry;
}  // namespace ui

namespace calc {

class frmLifeOfCap : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmLifeOfCap(ui::WindowRegistry& windows, QWidget* parent = nullptr);

  // Runs the projection from CAPI, MINC, GRTE, TXRTE and EXCLife into the four arrays and sets
  // LifeOfCapCount (and LifeOfCapYears to 51 when the projection reaches 50 years).
  void FINDTERMLIFE();
  // FINDTERMLIFE, then the answer: LifeOfCapYears, Label10(5) and sidbEdit18.
  void LCCalculate();
  void calculate() override { LCCalculate(); }

  const LifeOfCapArrays& arrays() const { return rows_; }
  ui::NumberBox* sidbEdit(int i) const { return boxes_[i - 13]; }
  QLabel* Label10_5() const { return label10_5_; }
  QPushButton* cmdAmortLifeCap() const { return cmdAmortLifeCap_; }
  QPushButton* cmdAmortGraph() const { return cmdAmortGraph_; }
  QPushButton* cmdGridClose() const { return cmdGridClose_; }
  QFrame* fraGrid() const { return fraGrid_; }
  ui::ScheduleGrid* grdPayments() const { return grdPayments_; }
  QCheckBox* Check1() const { return Check1_; }
  // The window's heights in twips: normal, and with a long schedule shown.
  static constexpr int kNormalHeight = 4170;
  static constexpr int kScheduleHeight = 6165;

 protected:
  bool printFrameGuard() override;
  bool printRoutine() override;

 private:
  bool inputsGiven() const;
  void schedule();
  void closeSchedule();
  void graph();
  void setWindowHeight(int twips);

  ui::WindowRegistry& windows_;
  ui::NumberBox* boxes_[6]{};
  QLabel* label10_5_;
  QPushButton* cmdAmortLifeCap_;
  QPushButton* cmdAmortGraph_;
  QFrame* fraGrid_;
  ui::ScheduleGrid* grdPayments_;
  QPushButton* cmdGridClose_;
  QCheckBox* Check1_;
  int includeAmortization_ = 0;
  LifeOfCapArrays rows_;
  int normalHeightPx_ = 0;
};

// What mnuLifeOfCap and toolbar button 16 register under "frmLifeOfCap".
ui::ChildWindow* makeLifeOfCapWindow(ui::WindowRegistry& windows);

}  // namespace calc
