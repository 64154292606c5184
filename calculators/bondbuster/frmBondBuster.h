#pragma once

// frmBondBuster ("Bond Buster"): what an extra voluntary monthly payment does to a bond. The
// left column is the plain bond (BMBP2, OMBP3, BMBP4), the right one the bond with the extra
// payment (VOLUN) moved to a whole number of months; prints "BondBust.rpt".

#include <array>

#include "calculators/bondbuster/BondBuster.h"
#include "calculators/common/CalcWindow.h"

namespace calc {

class frmBondBuster : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmBondBuster(QWidget* parent = nullptr);

  // The loan formulas on the window's operands: the working month count, BMBP2, BMBP4 and Num4.
  void BRPAYMENT();
  void BPAMOUNT();
  void BPER();
  // Both columns and the saving, shown; rewrites VOLUN and Num4.
  void BBCalc();
  void calculate() override;

  ui::NumberBox* numPrinAmount() const { return numPrinAmount_; }
  ui::NumberBox* numPeriod() const { return numPeriod_; }
  ui::NumberBox* numIntRate() const { return numIntRate_; }
  ui::NumberBox* numXtraPay() const { return numXtraPay_; }
  ui::NumberBox* numMonRePay() const { return numMonRePay_; }
  ui::NumberBox* numAns2() const { return numAns2_; }
  // numAns1(0) to numAns1(7).
  ui::NumberBox* numAns1(int i) const { return numAns1_[i]; }
  const BondBusterResult& result() const { return result_; }
  int workingMonths() const { return months_; }

 protected:
  bool printRoutine() override;

 private:
  BondBusterResult result_;
  int16_t months_ = 0;
  ui::NumberBox* numPrinAmount_;
  ui::NumberBox* numPeriod_;
  ui::NumberBox* numIntRate_;
  ui::NumberBox* numXtraPay_;
  ui::NumberBox* numMonRePay_;
  ui::NumberBox* numAns2_;
  std::array<ui::NumberBox*, 8> numAns1_{};
};

// What mnuLoansBondBust and mnuLoansBondBustTB register under "frmBondBuster".
ui::ChildWindow* newBondBusterWindow();

}  // namespace calc
