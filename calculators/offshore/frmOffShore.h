#pragma once

// frmOffShore ("Offshore Investments"): one amount invested for whole years offshore against
// locally, each side's interest taxed yearly, the offshore value also after the local currency
// change.

#include "calculators/common/CalcWindow.h"
#include "calculators/offshore/OffShore.h"

namespace calc {

class frmOffShore : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmOffShore(QWidget* parent = nullptr);

  void calculate() override { OffShoreCalc(); }

  ui::NumberBox* numInvAmount() const { return numInvAmount_; }
  ui::NumberBox* numPeriod() const { return numPeriod_; }
  ui::NumberBox* numOFInvRate() const { return numOFInvRate_; }
  ui::NumberBox* numOFTaxRate() const { return numOFTaxRate_; }
  ui::NumberBox* numLInvRate() const { return numLInvRate_; }
  ui::NumberBox* numLTaxRate() const { return numLTaxRate_; }
  ui::NumberBox* numLCurrChange() const { return numLCurrChange_; }
  ui::NumberBox* numOFMatVal() const { return numOFMatVal_; }
  ui::NumberBox* numLMatVal() const { return numLMatVal_; }
  ui::NumberBox* numOFRealMatVal() const { return numOFRealMatVal_; }
  ui::NumberBox* numLRealMatVal() const { return numLRealMatVal_; }

 protected:
  bool printRoutine() override;

 private:
  void OffShoreCalc();

  ui::NumberBox* numInvAmount_;
  ui::NumberBox* numPeriod_;
  ui::NumberBox* numOFInvRate_;
  ui::NumberBox* numOFTaxRate_;
  ui::NumberBox* numLInvRate_;
  ui::NumberBox* numLTaxRate_;
  ui::NumberBox* numLCurrChange_;
  ui::NumberBox* numOFMatVal_;
  ui::NumberBox* numLMatVal_;
  ui::NumberBox* numOFRealMatVal_;
  ui::NumberBox* numLRealMatVal_;
  OffShoreResult shown_{};
};

// What mnuOffShore and toolbar button 20 register under "frmOffShore".
ui::ChildWindow* newOffShoreWindow();

}  // namespace calc
