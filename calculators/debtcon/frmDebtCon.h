#pragma once

// frmDebtCon ("Debt Consolidation"): up to five loans (Loan1Amt..Loan5Amt at Loan1Int..Loan5Int)
// against one consolidated loan of their total at ConInt, all over ConPeriod months; the monthly
// saving when there is one; the consolidated loan's monthly and yearly schedules, its yearly
// graph, and "DebtCons.rpt" or, with a schedule, "DCMonAnn.rpt".

#include <QString>
#include <array>

#include "calculators/common/CalcWindow.h"
#include "calculators/common/ScheduleParts.h"
#include "calculators/debtcon/DebtCon.h"
#include "calculators/loanformulas/LoanSchedule.h"

class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;

namespace ui {
class ScheduleGrid;
class WindowRegistry;
}  // namespace ui

namespace calc {

class frmDebtCon : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmDebtCon(ui::WindowRegistry& windows, QWidget* parent = nullptr);

  // The comparison, shown; the focus goes to cmdOK.
  void DDCCalc();
  void calculate() override;
  // The consolidated loan's yearly schedule over the record's ConPeriod.
  void DCAnnAmortCalc();

  ui::NumberBox* numLoanAmt(int i) const { return numLoanAmt_[i - 1]; }
  ui::NumberBox* numLoanInt(int i) const { return numLoanInt_[i - 1]; }
  ui::NumberBox* numLoanAmtTot() const { return numLoanAmtTot_; }
  ui::NumberBox* numLoanIntTot() const { return numLoanIntTot_; }
  ui::NumberBox* numPeriod() const { return numPeriod_; }
  ui::NumberBox* numAns(int i) const { return numAns_[i - 1]; }
  QLabel* savingLabel() const { return savingLabels_[0]; }
  QPushButton* cmdMonAmort() const { return cmdMonAmort_; }
  QPushButton* cmdAnnAmort() const { return cmdAnnAmort_; }
  QPushButton* cmdDCGraph() const { return cmdDCGraph_; }
  QPushButton* cmdGridClose() const { return cmdGridClose_; }
  QFrame* fraGridDC() const { return fraGridDC_; }
  ui::ScheduleGrid* grdPaymentsDC() const { return grdPaymentsDC_; }
  QCheckBox* Check1() const { return amortPrint_.check; }
  QFrame* fraIncAmort() const { return amortPrint_.kinds; }
  QRadioButton* Option1(int i) const { return amortPrint_.options[i]; }
  const DebtComparison& comparison() const { return last_; }
  const LoanYears& years() const { return years_; }

 protected:
  bool printRoutine() override;
  bool printFrameGuard() override;

 private:
  // Calculate again, then test the consolidated loan and the period a button needs.
  bool ready(int leastPeriod);
  int period() const;
  void refreshTotal();
  void monthlySchedule();
  void annualSchedule();
  void sizeSchedule(int bodyRows);
  void closeSchedule();
  void graph();

  ui::WindowRegistry& windows_;
  std::array<ui::NumberBox*, 5> numLoanAmt_{};
  std::array<ui::NumberBox*, 5> numLoanInt_{};
  ui::NumberBox* numLoanAmtTot_;
  ui::NumberBox* numLoanIntTot_;
  ui::NumberBox* numPeriod_;
  std::array<ui::NumberBox*, 3> numAns_{};
  std::array<QLabel*, 2> savingLabels_{};  // the caption and its ":"
  QPushButton* cmdMonAmort_;
  QPushButton* cmdAnnAmort_;
  QPushButton* cmdDCGraph_;
  QFrame* fraGridDC_;
  ui::ScheduleGrid* grdPaymentsDC_;
  QPushButton* cmdGridClose_;
  AmortPrintChoice amortPrint_;
  DebtComparison last_;
  LoanYears years_;
};

// What mnuDebtCon and mnuDebtCon1 register under "frmDebtCon".
ui::ChildWindow* makeDebtConWindow(ui::WindowRegistry& windows);

}  // namespace calc
