#pragma once

// frmDezoZuzuzo ("Dezo-Zuzuzo"): quotes the estimated maturity value of an endowment, a
// retirement annuity, a unit trust or a bank investment from the client record's quotation
// members, through the projection engine. Tab 0 "Find Maturity Values" holds the quotation; tab 1
// "Find Premium" is the premium finder's. Every edit goes straight into the record and marks the
// window changed; activation fills the boxes the same way, so opening the window marks the client
// changed. The default-rates frame (DefaultRates.h) keeps the product rates, the schedule
// (MonthlySchedule.h) lists the quotation month by month.

#include <array>

#include "calculators/common/CalcWindow.h"
#include "core/record/ClientRecord.h"
#include "quotes/PremiumFinder.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace ui {
class SpinButton;
class WindowRegistry;
}  // namespace ui

namespace quotes {

class DefaultRates;
class MonthlySchedule;

class frmDezoZuzuzo : public calc::CalcWindow {
  Q_OBJECT
 public:
  frmDezoZuzuzo(ui::WindowRegistry& windows, QWidget* parent = nullptr);
  ~frmDezoZuzuzo() override;

  // Runs the projection on the record and shows the answers of the investment type.
  void InvestProCalc();
  void calculate() override { InvestProCalc(); }

  // cmdGraph: the maturity-value chart of the quotation in the chart window.
  void graph();

  QTabWidget* SSIndexTab1() const { return tabs_; }
  QGroupBox* Frame1() const { return Frame1_; }
  QPushButton* cmdOk() const { return cmdOK(); }
  QPushButton* cmdGraph() const { return cmdGraph_; }
  QPushButton* cmdDefault() const { return cmdDefault_; }
  QPushButton* cmdAmort() const { return cmdAmort_; }
  ui::NumberBox* numLumpsum() const { return numLumpsum_; }
  ui::NumberBox* numAnnPay() const { return numAnnPay_; }
  ui::NumberBox* numMonPay() const { return numMonPay_; }
  ui::NumberBox* numTerm() const { return numTerm_; }
  ui::NumberBox* numIntRate() const { return numIntRate_; }
  ui::NumberBox* numPremEsc() const { return numPremEsc_; }
  ui::NumberBox* numAns(int i) const { return numAns_[i - 1]; }
  ui::NumberBox* numPremEmv() const { return numPremEmv_; }
  ui::NumberBox* numPremPeriod() const { return numPremPeriod_; }
  ui::NumberBox* numPremGR() const { return numPremGR_; }
  ui::NumberBox* numPremPEsc() const { return numPremPEsc_; }
  ui::NumberBox* numPremAnsEndow() const { return numPremAnsEndow_; }
  ui::NumberBox* numPremAnsRA() const { return numPremAnsRA_; }
  ui::NumberBox* numPremAnsUT() const { return numPremAnsUT_; }
  // The finder's own inputs, as its boxes last wrote them.
  const FinderInputs& finderInputs() const { return finder_; }
  ui::SpinButton* spRate() const { return spRate_; }
  ui::SpinButton* spPeriod() const { return spPeriod_; }
  QListWidget* sivbLB1() const { return sivbLB1_; }
  QCheckBox* chkIncComms() const { return chkIncComms_; }
  QCheckBox* chkIncAmort() const { return chkIncAmort_; }
  DefaultRates* defaults() const { return defaults_; }
  MonthlySchedule* schedule() const { return schedule_; }

 protected:
  void load() override;
  void activate() override;
  // The six quotation boxes in their order, then the option of TYPEINVEST.
  void fillBoxes() override;
  // PrintDezoZuzuzo, after calculating the quotation of the inputs shown.
  bool printRoutine() override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class DefaultRates;
  friend class MonthlySchedule;

  enum Type { Endowment, Annuity, UnitTrust, Bank };
  QWidget* quotationTab();
  QWidget* premiumTab();
  // cmdCalculate on tab 1: the three searches, answers in their boxes.
  void PremiumFinderCalc();
  // Writes InvestmentPro (and, with the schedule, Amort) and chooses the title and template.
  void PrintDezoZuzuzo();
  void optionClicked(Type type);
  void ShowAnswerBoxes();
  void tabChanged(int index);
  void calculateClicked();
  void spinStep(ui::NumberBox* box, bool up);
  // What the default-rates frame and the schedule do to the page while they are open.
  void lockPage(bool locked);

  ui::WindowRegistry& windows_;
  double QuoteSpinRate = 0;

  QTabWidget* tabs_ = nullptr;
  QGroupBox* Frame1_ = nullptr;
  std::array<QRadioButton*, 4> options_{};
  QLabel* Label4_0_ = nullptr;
  QLabel* Label1_4_ = nullptr;
  QLabel* Label1_7_ = nullptr;
  QLabel* Label1_12_ = nullptr;
  QLabel* Label1_13_ = nullptr;
  std::array<QLabel*, 2> Label3_{};
  ui::NumberBox* numLumpsum_ = nullptr;
  ui::NumberBox* numAnnPay_ = nullptr;
  ui::NumberBox* numMonPay_ = nullptr;
  ui::NumberBox* numTerm_ = nullptr;
  ui::NumberBox* numIntRate_ = nullptr;
  ui::NumberBox* numPremEsc_ = nullptr;
  ui::NumberBox* numPremEmv_ = nullptr;
  ui::NumberBox* numPremPeriod_ = nullptr;
  ui::NumberBox* numPremGR_ = nullptr;
  ui::NumberBox* numPremPEsc_ = nullptr;
  ui::NumberBox* numPremAnsEndow_ = nullptr;
  ui::NumberBox* numPremAnsRA_ = nullptr;
  ui::NumberBox* numPremAnsUT_ = nullptr;
  // Not the program-wide premium values: the unit-trust calculator writes those, in years.
  FinderInputs finder_;
  QCheckBox* chkIncComms_ = nullptr;
  QCheckBox* chkIncAmort_ = nullptr;
  int16_t IncAmortFlag = 0;
  std::array<ui::NumberBox*, 4> numAns_{};
  QPushButton* cmdGraph_ = nullptr;
  QPushButton* cmdDefault_ = nullptr;
  QPushButton* cmdAmort_ = nullptr;
  ui::SpinButton* spRate_ = nullptr;
  ui::SpinButton* spPeriod_ = nullptr;
  QListWidget* sivbLB1_ = nullptr;
  bool selecting_ = false;
  bool tabsOrdered_ = false;  // an option selected by code runs its handler once

  DefaultRates* defaults_ = nullptr;
  MonthlySchedule* schedule_ = nullptr;
};

// What the menu item mnuDezoZuzuzo and toolbar button 6 register under "frmDezoZuzuzo"; the
// window draws its chart through `windows`.
ui::ChildWindow* makeDezoZuzuzoWindow(ui::WindowRegistry& windows);

}  // namespace quotes
