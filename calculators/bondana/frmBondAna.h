#pragma once

// frmBondAna ("Bond Analysis"): one bond (BCMBP2 at BCMBP4) over terms of 5 to 30 years, its
// monthly repayment, total interest and total paid in the grid grdPayments; prints
// "BondAna.rpt".

#include <array>

#include "calculators/bondana/BondAnalysis.h"
#include "calculators/common/CalcWindow.h"

namespace ui {
class ScheduleGrid;
}

namespace calc {

class frmBondAna : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmBondAna(QWidget* parent = nullptr);

  // The repayment of the bond over the window's term.
  void BCPayCalc();
  // The six terms, then the grid.
  void BondAnaTerms();
  void BondAnaGrid();
  void calculate() override;

  ui::NumberBox* numBAmt() const { return numBAmt_; }
  ui::NumberBox* numIntRate() const { return numIntRate_; }
  ui::ScheduleGrid* grdPayments() const { return grdPayments_; }
  const std::array<BondTerm, 6>& terms() const { return terms_; }

 protected:
  bool printRoutine() override;

 private:
  ui::NumberBox* numBAmt_;
  ui::NumberBox* numIntRate_;
  ui::ScheduleGrid* grdPayments_;
  std::array<BondTerm, 6> terms_{};
  int term_ = 0;
  double repayment_ = 0;
};

// What mnuLoansBondAna and mnuLoansBondAnaTB register under "frmBondAna".
ui::ChildWindow* newBondAnaWindow();

}  // namespace calc
