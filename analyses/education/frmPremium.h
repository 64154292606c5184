#pragma once

// frmPremium ("Premium Calculation (Using Unit Trust)"): the smallest whole monthly investment
// into a unit trust whose value, dividends re-invested, exceeds a maturity value at the end of a
// period. The education and retirement analyses open it and propose their figure and period on
// every activation; Calculate leaves the premium found in PremAnswer for their reports. Nothing
// of this window is saved with the client.

#include "calculators/common/CalcWindow.h"

class QLabel;

namespace analyses {

class frmPremium : public calc::CalcWindow {
  Q_OBJECT
 public:
  explicit frmPremium(QWidget* parent = nullptr);

  // cmdCalculate: PremiumStepSearch over PremProjectUT.
  void calculate() override;

 protected:
  void load() override;
  void activate() override;
  bool printRoutine() override { return false; }

 private:
  ui::NumberBox* numPremEmv_ = nullptr;
  ui::NumberBox* numPremPeriod_ = nullptr;
  ui::NumberBox* numPremGR_ = nullptr;
  ui::NumberBox* numPremPEsc_ = nullptr;
  ui::NumberBox* numPremAns_ = nullptr;
  QLabel* Label1_1_ = nullptr;
};

ui::ChildWindow* makePremiumWindow();

}  // namespace analyses
