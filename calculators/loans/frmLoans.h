#pragma once

// frmLoans ("Loans"): the four-way loan calculator. Of principal (Num1), term in months (Num2),
// yearly rate (Num3) and monthly repayment (Num4) the calculate mode (Heading) names the answer;
// the window solves it from the other three, shows the total interest and repayments in its
// finance-charge panel, the monthly and yearly schedules in a grid, the yearly figures in the
// chart window, and prints one of eight reports with or without a schedule.

#include <QString>
#include <array>
#include <string>

#include "calculators/common/CalcWindow.h"
#include "calculators/common/ScheduleParts.h"

class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;

namespace ui {
class ScheduleGrid;
class WindowRegistry;
}  // namespace ui

namespace calc {

class frmLoans : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmLoans(ui::WindowRegistry& windows, QWidget* parent = nullptr);

  // The loan formulas on the record: each reads three of Num1 to Num4 and writes the fourth
  // (PER also SavedNum1, and Num4 when it raised the repayment; Rate also the Num4 it kept).
  void RPAYMENT();
  void PAMOUNT();
  // Returns true when the repayment was changed to fit the term.
  bool PER();
  void Rate();
  // Solves the quantity Heading names and shows it; with the finance-charge panel open, also the
  // totals.
  void LoanCalc();
  void calculate() override;

  // The monthly split and the yearly summing of the current loan into the record's schedule
  // arrays and counters. False (nothing written) for a missing input or a term beyond 600.
  bool monthlySplit();
  bool CalcAnnAmort();

  ui::NumberBox* numPrinAmount() const { return numPrinAmount_; }
  ui::NumberBox* numPeriod() const { return numPeriod_; }
  ui::NumberBox* numIntRate() const { return numIntRate_; }
  ui::NumberBox* numMonRePay() const { return numMonRePay_; }
  ui::NumberBox* numAns1() const { return numAns1_; }
  ui::NumberBox* numAns2() const { return numAns2_; }
  QLabel* Text1() const { return Text1_; }
  QLabel* Label12() const { return Label12_1_; }
  QRadioButton* optLoanCalc(int i) const { return optLoanCalc_[i]; }
  QPushButton* cmdFinCharge() const { return cmdFinCharge_; }
  QPushButton* cmdMonAmort() const { return cmdMonAmort_; }
  QPushButton* cmdAnnAmort() const { return cmdAnnAmort_; }
  QPushButton* cmdLoanGraph() const { return cmdLoanGraph_; }
  QPushButton* cmdGridClose() const { return cmdGridClose_; }
  QFrame* fraGrid() const { return fraGrid_; }
  ui::ScheduleGrid* grdPayments() const { return grdPayments_; }
  QCheckBox* Check1() const { return amortPrint_.check; }
  QFrame* fraIncAmort() const { return amortPrint_.kinds; }
  QRadioButton* Option1(int i) const { return amortPrint_.options[i]; }
  int IncludeAmort() const { return amortPrint_.include; }
  int AmortPrintKind() const { return amortPrint_.kind; }

 protected:
  void fillBoxes() override;
  bool printRoutine() override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ui::NumberBox* resultBox(int mode) const;
  void showMode(int mode);
  void modeClicked(int mode);
  void setFinancePanel(bool shown);
  void finChargeClicked();
  void fillTotals();
  // Calculate as the button does, before a schedule or a print; marks the window only when the
  // answer changed.
  void recalculate();
  void monthlySchedule();
  void annualSchedule();
  void closeSchedule();
  // Rows with the header, and the body rows the height counts.
  void sizeSchedule(int rows, int bodyRows, bool scrollBar);
  void graph();
  void placeText1();

  ui::WindowRegistry& windows_;
  ui::NumberBox* numPrinAmount_;
  ui::NumberBox* numPeriod_;
  ui::NumberBox* numIntRate_;
  ui::NumberBox* numMonRePay_;
  ui::NumberBox* numAns1_;
  ui::NumberBox* numAns2_;
  QLabel* Text1_;
  QLabel* Label12_1_;
  std::array<QRadioButton*, 4> optLoanCalc_{};
  std::array<QLabel*, 4> finLabels_{};  // Label11(4), (5), (11), (12)
  QPushButton* cmdFinCharge_;
  QPushButton* cmdMonAmort_;
  QPushButton* cmdAnnAmort_;
  QPushButton* cmdLoanGraph_;
  QFrame* fraGrid_;
  ui::ScheduleGrid* grdPayments_;
  QPushButton* cmdGridClose_;
  AmortPrintChoice amortPrint_;
  int yearRows_ = 0;  // of the last yearly summing, the partial year included
};

// The four mode texts, in the order of optLoanCalc.
inline constexpr std::array<const char*, 4> kLoanModes = {"Monthly repayment", "Principal amount",
                                                          "Repayment period", "Interest rate"};

// What mnuLoansCalc and mnuLoansCalcTB register under "frmLoans".
ui::ChildWindow* makeLoansWindow(ui::WindowRegistry& windows);

}  // namespace calc
