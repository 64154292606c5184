#pragma once

// What the two annuity windows share over the calculator framework: the costs panel fraCosts
// over the program-wide cost settings (read from and written to the defaults database's LivAnn
// row), the allocation box, the yearly schedule fraGrid, the chart, and the print frame whose
// "Include Amortization" chooses the template. Each window adds its inputs and its projection.

#include <string>
#include <vector>

#include "calculators/common/CalcWindow.h"
#include "calculators/livann/LivAnn.h"

class QCheckBox;
class QFrame;
class QGridLayout;

namespace calc {
class PrintDatabase;
}

namespace ui {
class ScheduleGrid;
class WindowRegistry;
}  // namespace ui

namespace calc {

// A box of the costs panel.
struct CostBox {
  const char* name;     // "numInitCom"
  const char* caption;  // "Initial up-front commission"
  const char* unit;     // "% "
  const char* setting;  // "BrokerCom"
  int decimals;         // -1: a whole number
  double minimum, maximum;
  const char* message = nullptr;  // the range message and its title; none when null
  const char* title = nullptr;
  bool resetsToLimit = false;  // a range error puts the box back to its minimum
};

// The cost boxes both windows open with, from the commission to the trail commission.
std::vector<CostBox> sharedCostBoxes();

// What differs between the two windows.
struct LivAnnTwin {
  WindowStyle style;
  std::vector<CostBox> costs;
  const char* plainTemplate;  // "ddann.rpt"
  const char* amortTemplate;  // "ddannA.rpt"
  const char* plainTitle;     // "Draw Down Annuities"
  const char* amortTitle;     // "Draw Down Annuities With Amortisation"
};

class LivAnnWindow : public CalcWindow {
  Q_OBJECT
 public:
  LivAnnWindow(const LivAnnTwin& twin, ui::WindowRegistry& windows, QWidget* parent = nullptr);

  // The window's projection on the record's inputs and the settings; sets LivAnnYears and shows
  // the allocation when it ran.
  void project();
  // The last projection's results.
  const LivAnnResults& results() const { return results_; }
  double NomGrowthRate() const { return nomGrowthRate_; }

  ui::NumberBox* numAns() const { return numAns_; }
  QPushButton* cmdGraph() const { return cmdGraph_; }
  QPushButton* cmdCosts() const { return cmdCosts_; }
  QPushButton* cmdAmort() const { return cmdAmort_; }
  QFrame* fraCosts() const { return fraCosts_; }
  ui::NumberBox* costBox(const QString& name) const;
  QPushButton* cmdOKCosts() const { return cmdOKCosts_; }
  QPushButton* cmdCancelCosts() const { return cmdCancelCosts_; }
  QFrame* fraGrid() const { return fraGrid_; }
  ui::ScheduleGrid* grdPayments() const { return grdPayments_; }
  QPushButton* cmdAmortClose() const { return cmdAmortClose_; }
  QCheckBox* Check1() const { return Check1_; }

  // The window's size in twips; the schedule at its widest fits inside it.
  static constexpr int kWidth = 6660;
  static constexpr int kHeight = 5760;

 protected:
  // Whether the commands that show results have what they need; when not, they only move the
  // focus to cmdOK.
  virtual bool ready() const = 0;
  // Runs the projection into results_ with nomGrowthRate_; false when it stopped at its guard.
  virtual bool runProjection(LivAnnResults& results, double& nomGrowthRate) = 0;
  // Writes the window's print row and Amort rows after a projection.
  virtual void writePrintTables(PrintDatabase& print) = 0;
  // The input boxes the costs panel disables while open (none in some windows).
  virtual std::vector<QWidget*> inputsLockedByCosts() const { return {}; }
  // Whether any input is above 0: the changed flag loading leaves.
  virtual bool anyInputGiven() const = 0;

  // EffNomCalc: NomGrowthRate from an effective rate; a rate of 0 leaves it as last set.
  void convertGrowthRate(double rate) { effNomCalc(rate, nomGrowthRate_); }

  // The main buttons below the inputs: cmdOK, cmdCalculate, cmdGraph, cmdCosts, cmdAmort,
  // cmdPrint.
  QLayout* buttonRows();
  // "Allocation", numAns and its unit in a row of a form, the box in the form's box column.
  void placeAllocation(QGridLayout* form, int row);
  // The cost settings the window reads and writes.
  std::vector<std::string> costSettings() const;

  void calculate() override;
  void load() override;
  bool printFrameGuard() override;
  bool printRoutine() override;

 private:
  void buildCosts();
  void buildSchedule();
  void readCosts();
  void writeCosts();
  void openCosts();
  void acceptCosts();
  void cancelCosts();
  void schedule();
  void closeSchedule();
  void graph();
  void lockForCosts(bool locked);

  LivAnnTwin twin_;
  ui::WindowRegistry& windows_;
  LivAnnResults results_;
  double nomGrowthRate_ = 0;
  bool loading_ = false;

  ui::NumberBox* numAns_;
  QPushButton* cmdGraph_;
  QPushButton* cmdCosts_;
  QPushButton* cmdAmort_;
  QFrame* fraCosts_;
  std::vector<ui::NumberBox*> costBoxes_;
  QPushButton* cmdOKCosts_;
  QPushButton* cmdCancelCosts_;
  QFrame* fraGrid_;
  ui::ScheduleGrid* grdPayments_;
  QPushButton* cmdAmortClose_;
  QCheckBox* Check1_;
};

}  // namespace calc
