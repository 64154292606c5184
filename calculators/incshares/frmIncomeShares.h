#pragma once

// frmIncomeShares ("Income From Shares"): an income drawn from a capital in shares or unit
// trusts by selling units, projected month by month, with a seven-row summary, the schedule, a
// chart, the default rates kept for every client, two help panels and a report.

#include "calculators/common/CalcWindow.h"
#include "calculators/incshares/IncomeShares.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace ui {
class ScheduleGrid;
class WindowRegistry;
}  // namespace ui

namespace calc {

class frmIncomeShares : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmIncomeShares(ui::WindowRegistry& windows, QWidget* parent = nullptr);

  // Projects from the record, the default rates and IncSharesNomRate into the record's result
  // arrays, IncSharesYear and IncSharesMonth, then refreshes the summary (unless the investment
  // or the income is 0).
  void IncomeSharesCalc();
  void ShowIncomeSummary();
  void calculate() override { IncomeSharesCalc(); }

  double IncSharesNomRate() const { return nomRate_; }
  int IncSharesMonth() const { return results_.month; }
  const IncomeSharesResults& results() const { return results_; }

  ui::NumberBox* numInvestAmount() const { return numInvestAmount_; }
  ui::NumberBox* numGrowthRate() const { return numGrowthRate_; }
  ui::NumberBox* numInitPercRequire() const { return numInitPercRequire_; }
  ui::NumberBox* numAnnIncEsca() const { return numAnnIncEsca_; }
  ui::NumberBox* numEffTaxRate() const { return numEffTaxRate_; }
  ui::NumberBox* numInitCom() const { return numInitCom_; }
  ui::NumberBox* numInitAdminFee() const { return numInitAdminFee_; }
  ui::NumberBox* numAnnDivBonus() const { return numAnnDivBonus_; }
  ui::NumberBox* numAnnManFee() const { return numAnnManFee_; }
  ui::NumberBox* numTrailComm() const { return numTrailComm_; }
  QRadioButton* optAnnually() const { return optAnnually_; }
  QRadioButton* optMonthly() const { return optMonthly_; }
  ui::ScheduleGrid* grdPayments() const { return grdPayments_; }
  QPushButton* cmdAmort() const { return cmdAmort_; }
  QPushButton* cmdGraph() const { return cmdGraph_; }
  QPushButton* cmdDefaultRates() const { return cmdDefaultRates_; }
  QPushButton* cmdHelpTaxRates() const { return cmdHelpTaxRates_; }
  QPushButton* cmdHelpIntPort() const { return cmdHelpIntPort_; }
  QFrame* fraGrid() const { return fraGrid_; }
  ui::ScheduleGrid* grdIncShares() const { return grdIncShares_; }
  QPushButton* cmdGridClose() const { return cmdGridClose_; }
  QFrame* fraDefaultRates() const { return fraDefaultRates_; }
  QPushButton* cmdOKDefault() const { return cmdOKDefault_; }
  QFrame* fraHelpIntPortion() const { return fraHelpIntPortion_; }
  QLabel* Label2() const { return Label2_; }
  QPushButton* cmdOkHelpIntPortInc() const { return cmdOkHelpIntPortInc_; }
  QFrame* fraHelpTax() const { return fraHelpTax_; }
  QPlainTextEdit* Text1() const { return Text1_; }
  QPushButton* cmdOKHelpTax() const { return cmdOKHelpTax_; }
  QCheckBox* chkIncComms() const { return chkIncComms_; }

 protected:
  void fillBoxes() override;
  bool printRoutine() override;

 private:
  void watch(ui::NumberBox* box, const char* field);
  void growthChanged();
  void incomeModeClicked(const char* mode);
  void readDefaultRates();
  void storeDefaultRates();
  void schedule();
  void closeSchedule();
  void graph();
  void runReport(int destination);
  void showPanel(QFrame* frame, int topTwips);
  bool inputsGiven() const;

  ui::WindowRegistry& windows_;
  ui::NumberBox* numInvestAmount_;
  ui::NumberBox* numGrowthRate_;
  ui::NumberBox* numInitPercRequire_;
  ui::NumberBox* numAnnIncEsca_;
  ui::NumberBox* numEffTaxRate_;
  ui::NumberBox* numInitCom_;
  ui::NumberBox* numInitAdminFee_;
  ui::NumberBox* numAnnDivBonus_;
  ui::NumberBox* numAnnManFee_;
  ui::NumberBox* numTrailComm_;
  QRadioButton* optAnnually_;
  QRadioButton* optMonthly_;
  ui::ScheduleGrid* grdPayments_;
  QPushButton* cmdAmort_;
  QPushButton* cmdGraph_;
  QPushButton* cmdDefaultRates_;
  QPushButton* cmdHelpTaxRates_;
  QPushButton* cmdHelpIntPort_;
  QFrame* fraGrid_;
  ui::ScheduleGrid* grdIncShares_;
  QPushButton* cmdGridClose_;
  QFrame* fraDefaultRates_;
  QPushButton* cmdOKDefault_;
  QFrame* fraHelpIntPortion_;
  QLabel* Label2_;
  QPushButton* cmdOkHelpIntPortInc_;
  QFrame* fraHelpTax_;
  QPlainTextEdit* Text1_;
  QPushButton* cmdOKHelpTax_;
  QCheckBox* chkIncComms_;

  double nomRate_ = 0;  // IncSharesNomRate
  IncomeSharesResults results_;
};

// What mnuIncShares and toolbar button 17 register under "frmIncomeShares".
ui::ChildWindow* makeIncomeSharesWindow(ui::WindowRegistry& windows);

}  // namespace calc
