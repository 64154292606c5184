#pragma once

// frmNAEd ("Needs Analysis for Education"): the capital that, invested today at a bank rate,
// pays for a number of years of education starting in some years' time. Every edit goes
// straight into the client record and marks NAEdChanged; activation fills the boxes and
// recalculates without marking the client changed. Amortization lists the projection of the
// capital found year by year, Graph draws it, Print writes the NAED row (and the schedule) and
// runs the report, Show Premium hands the capital to the unit-trust premium calculator.

#include "analyses/education/EducationRecord.h"
#include "calculators/common/CalcWindow.h"

class QCheckBox;
class QFrame;

namespace ui {
class ScheduleGrid;
class WindowRegistry;
}  // namespace ui

namespace analyses {

class frmNAEd : public calc::CalcWindow {
  Q_OBJECT
 public:
  explicit frmNAEd(ui::WindowRegistry& windows, QWidget* parent = nullptr);

  void calculate() override { NAEdCalc(); }
  void NAEdCalc();

  void showSchedule();   // cmdAmort
  void closeSchedule();  // cmdGridClose
  void graph();          // cmdNAEDGraph
  void showPremium();    // cmdPremium

  // The print options Check1 and Check2 set; 0 when the window loads.
  int IncludeAmortisation = 0;
  int IncludePremium = 0;

  QFrame* fraGrid() const { return fraGrid_; }
  ui::ScheduleGrid* grdNAED() const { return grdNAED_; }

 protected:
  void fillBoxes() override;
  bool printRoutine() override;
  bool printFrameGuard() override;

 private:
  void setGridControlsEnabled(bool enabled);

  ui::WindowRegistry& windows_;

  ui::TextBox* txtName_ = nullptr;
  ui::NumberBox* numFundsPres_ = nullptr;
  ui::NumberBox* numFundsFut_ = nullptr;
  ui::NumberBox* numInflaRate_ = nullptr;
  ui::NumberBox* numYears_ = nullptr;
  ui::NumberBox* numPerRequired_ = nullptr;
  ui::NumberBox* numInvestRate_ = nullptr;
  ui::DateBox* dtEducLastReview_ = nullptr;
  ui::DateBox* dtEducNextReview_ = nullptr;
  ui::DateBox* dtBirthDate_ = nullptr;
  ui::TextBox* txtAns_ = nullptr;

  QPushButton* cmdPremium_ = nullptr;
  QPushButton* cmdAmort_ = nullptr;
  QPushButton* cmdNAEDGraph_ = nullptr;
  QPushButton* cmdInflation_ = nullptr;
  QCheckBox* Check1_ = nullptr;
  QCheckBox* Check2_ = nullptr;

  QFrame* fraGrid_ = nullptr;
  ui::ScheduleGrid* grdNAED_ = nullptr;
  QPushButton* cmdGridClose_ = nullptr;
};

// What the menu item and toolbar buttons register under "frmNAEd"; the window draws its graph
// and opens the premium and inflation calculators through `windows`.
ui::ChildWindow* makeNAEdWindow(ui::WindowRegistry& windows);

}  // namespace analyses
