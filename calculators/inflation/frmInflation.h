#pragma once

// frmInflation ("Inflation"): the future cost of a present cost after whole years of inflation,
// and what the amount will still buy then. Its calculation LTLINFL works from the record's
// fields, whether the window is shown or only loaded, which is how the start-up's
// regional-settings test uses it.

#include "calculators/common/CalcWindow.h"

class QLabel;

namespace ui {
class SpinButton;
}

namespace calc {

class frmInflation : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmInflation(QWidget* parent = nullptr);

  // Calculates from PresCostInflation, PeriodInflation and IntRateInflation, stores the answers
  // in InflationFutureCost and InflationBuyingPower and shows them in numAns1 and numAns2.
  void LTLINFL();
  void calculate() override { LTLINFL(); }

  ui::NumberBox* numPresCost() const { return numPresCost_; }
  ui::NumberBox* numPeriod() const { return numPeriod_; }
  ui::NumberBox* numInflaRate() const { return numInflaRate_; }
  ui::NumberBox* numAns1() const { return numAns1_; }
  ui::NumberBox* numAns2() const { return numAns2_; }
  ui::SpinButton* spPeriod() const { return spPeriod_; }
  ui::SpinButton* spInflation() const { return spInflation_; }
  QLabel* lblTooLarge() const { return lblTooLarge_; }

 protected:
  bool printRoutine() override;

 private:
  ui::NumberBox* numPresCost_;
  ui::NumberBox* numPeriod_;
  ui::NumberBox* numInflaRate_;
  ui::NumberBox* numAns1_;
  ui::NumberBox* numAns2_;
  ui::SpinButton* spPeriod_;
  ui::SpinButton* spInflation_;
  QLabel* lblTooLarge_;
};

// What the menu item mnuInflation and toolbar button 14 register under "frmInflation".
ui::ChildWindow* newInflationWindow();

}  // namespace calc
