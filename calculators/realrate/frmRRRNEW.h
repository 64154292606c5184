#pragma once

// frmRRRNEW ("Real Rate of Return"): the yearly rate at which a lump sum with four monthly
// investments and four monthly incomes, each escalating yearly, grows to the proceeds.

#include "calculators/common/CalcWindow.h"
#include "calculators/realrate/RealRate.h"

class QLabel;

namespace calc {

class frmRRRNEW : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmRRRNEW(QWidget* parent = nullptr);

  // What cmdCalculate does: zeroes the rate and the total return, repaints once, then runs
  // RRRNewCalc under the wait cursor.
  void calculate() override;
  // The totals, the total return and the search; writes the result boxes.
  void RRRNewCalc();

  const RealRateResult& lastResult() const { return last_; }

  ui::NumberBox* numSingLump() const { return numSingLump_; }
  ui::TextBox* txtRegMpay(int n) const { return txtRegMpay_[n - 1]; }
  ui::NumberBox* numRegMpay(int n) const { return numRegMpay_[n - 1]; }
  ui::NumberBox* numPayEsc(int n) const { return numPayEsc_[n - 1]; }
  ui::TextBox* txtRegMinc(int n) const { return txtRegMinc_[n - 1]; }
  ui::NumberBox* numRegMinc(int n) const { return numRegMinc_[n - 1]; }
  ui::NumberBox* numIncEsc(int n) const { return numIncEsc_[n - 1]; }
  ui::NumberBox* numPeriod() const { return numPeriod_; }
  ui::NumberBox* numMatValue() const { return numMatValue_; }
  ui::NumberBox* numTotInvMon() const { return numTotInvMon_; }
  ui::NumberBox* numTotMonIncDrawn() const { return numTotMonIncDrawn_; }
  ui::NumberBox* numTotPremPaid() const { return numTotPremPaid_; }
  ui::NumberBox* numRRR() const { return numRRR_; }
  ui::NumberBox* numMonPrem() const { return numMonPrem_; }
  ui::NumberBox* numAnnEsc() const { return numAnnEsc_; }
  QLabel* lblNoRate() const { return lblNoRate_; }

 protected:
  void fillBoxes() override;
  bool printRoutine() override;

 private:
  ui::NumberBox* numSingLump_;
  ui::TextBox* txtRegMpay_[4];
  ui::NumberBox* numRegMpay_[4];
  ui::NumberBox* numPayEsc_[4];
  ui::TextBox* txtRegMinc_[4];
  ui::NumberBox* numRegMinc_[4];
  ui::NumberBox* numIncEsc_[4];
  ui::NumberBox* numPeriod_;
  ui::NumberBox* numMatValue_;
  ui::NumberBox* numTotInvMon_;
  ui::NumberBox* numTotMonIncDrawn_;
  ui::NumberBox* numTotPremPaid_;
  ui::NumberBox* numRRR_;
  ui::NumberBox* numMonPrem_;
  ui::NumberBox* numAnnEsc_;
  QLabel* lblNoRate_;
  RealRateResult last_;
};

// What the menu item mnuRealRate and toolbar button 22 register under "frmRRRNEW".
ui::ChildWindow* newRealRateWindow();

}  // namespace calc
