#pragma once

// frmNARA ("Needs Analysis for Retirement"): four tabs show the client's retirement
// requirements, capital and expenses at retirement and the net worth analysis; every edit goes
// straight into the client record and marks NARAChanged; activation fills the boxes and
// recalculates without marking the client changed. Calculate runs NARACalc (RetirementCalc.h);
// Amortisation lists the projection of the client's own capital year by year, Graph draws it,
// Show Premium hands the cover required to the premium calculator. Twelve Itemise buttons replace
// figures by itemised lists; Print writes the analysis with its schedules.

#include <QString>
#include <array>

#include "analyses/common/ItemiseEditor.h"
#include "analyses/retirement/RetirementPrint.h"
#include "analyses/retirement/RetirementRecord.h"
#include "calculators/common/CalcWindow.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace ui {
class ItemGrid;
class ScheduleGrid;
class WindowRegistry;
}  // namespace ui

namespace analyses {

class frmNARA : public calc::CalcWindow {
  Q_OBJECT
 public:
  explicit frmNARA(ui::WindowRegistry& windows, QWidget* parent = nullptr);

  // The Calculate handler: YearsToRet from the two ages, then NARACalc.
  void calculate() override;
  // The whole calculation, with the YearsToRet the record holds (what activation runs).
  void NARACalc();

  void showSchedule();   // cmdAmort
  void closeSchedule();  // cmdGridClose
  void graph();          // cmdNARAGraph
  void showPremium();    // cmdPremium

  const NARAFormValues& formValues() const { return form_; }

  // The itemised lists: a click of cmdItemise(n) opens list n in fraItemise (n = 4 the policies
  // window); cmdOKItemise writes the rows back, sets the list's flag and figure and closes the
  // editor (false when a refused cell kept it open).
  void itemise(int n);
  bool applyItemiseList();
  // Each list's tick or cross, and the boxes a list drives locked while it is itemised.
  void NARAItemiseIcons();
  // The income required and cover period again from the itemised list after the retirement
  // age changed.
  void NARARecalcIncomeRequired();
  bool hasOpenEditor() const override;

  // cmdPD (1) and cmdVR (0): the analysis, then the schedules chosen. False when a print table
  // could not be written; nothing after it runs.
  bool NARAPrint(int destination);
  const NARAPrintOptions& printOptions() const { return options_; }
  int PrintDestination = 0;

  ItemiseEditor& itemiseEditor() { return editor_; }
  QFrame* fraItemise() const { return fraItemise_; }
  ui::ItemGrid* grdItemise() const { return grdItemise_; }
  QPushButton* cmdOKItemise() const { return cmdOKItemise_; }
  QPushButton* cmdItemise(int i) const { return cmdItemise_[static_cast<size_t>(i)]; }
  QLabel* Image1(int i) const { return Image1_[static_cast<size_t>(i)]; }

  QTabWidget* SSIndexTab1() const { return tabs_; }
  QFrame* Frame1() const { return Frame1_; }
  QFrame* fraGrid() const { return fraGrid_; }
  ui::ScheduleGrid* grdNARA() const { return grdNARA_; }
  ui::NumberBox* numAss(int i) const { return numAss_[i]; }
  ui::NumberBox* numLib(int i) const { return numLib_[i]; }

 protected:
  void load() override;
  void afterFill() override;
  void fillBoxes() override;
  // cmdPD and cmdVR run NARAPrint themselves.
  bool printRoutine() override { return false; }
  bool printFrameGuard() override;

 private:
  QWidget* requirementsTab();
  QWidget* capitalTab();
  QWidget* expensesTab();
  // A tab of five amount lines, each with its Itemise button (from `firstButton`) and indicator,
  // over a rule and the read-only total; its controls are named after `part`.
  QWidget* linesTab(const char* tabName, const QString& part, const char* headingText,
                    const char* const (&captions)[5], std::array<ui::NumberBox*, 6>& boxes,
                    int firstButton, const char* totalCaption);
  QWidget* netWorthTab();
  void placeGrid();
  QPushButton* itemiseButton(int index, QWidget* parent, QLabel** indicator);
  void showTotals();
  void showResult(const NARAResult& r);
  void reportBadValues(const RABadValues& bad);
  void setGridControlsEnabled(bool enabled);
  void placeItemiseFrame();
  void placePrintOptions();
  void lockForItemise(bool locked);
  bool NARAItemisePrint();

  ui::WindowRegistry& windows_;
  NARAFormValues form_;

  QTabWidget* tabs_ = nullptr;
  QFrame* Frame1_ = nullptr;
  QPushButton* cmdPremium_ = nullptr;
  QPushButton* cmdAmort_ = nullptr;
  QPushButton* cmdNARAGraph_ = nullptr;
  std::array<QPushButton*, 12> cmdItemise_{};
  std::array<QLabel*, 14> Image1_{};  // 12 the tick, 13 the cross

  ItemiseEditor editor_;
  QFrame* fraItemise_ = nullptr;
  ui::ItemGrid* grdItemise_ = nullptr;
  QPushButton* cmdOKItemise_ = nullptr;
  NARAPrintOptions options_;

  ui::TextBox* txtName_ = nullptr;
  ui::NumberBox* numMonIncPD_ = nullptr;
  ui::NumberBox* numCoverReq_ = nullptr;
  ui::NumberBox* numInflationRate_ = nullptr;
  ui::NumberBox* numBankInvRate_ = nullptr;
  ui::NumberBox* numCurrentAge_ = nullptr;
  ui::NumberBox* numAgeOfRetirement_ = nullptr;
  ui::DateBox* dtNaraLastReview_ = nullptr;
  ui::DateBox* dtNaraNextReview_ = nullptr;
  QPlainTextEdit* txtNote_ = nullptr;
  std::array<ui::NumberBox*, 6> numAss_{};
  std::array<ui::NumberBox*, 6> numLib_{};

  ui::NumberBox* numMonIncAvail_ = nullptr;
  ui::NumberBox* numMonShortFall_ = nullptr;
  QLabel* Label1_4_ = nullptr;
  ui::NumberBox* numIncReqFV_ = nullptr;
  ui::NumberBox* numTOTASS_ = nullptr;
  ui::NumberBox* numTOTLIAB_ = nullptr;
  ui::NumberBox* numNETCAP_ = nullptr;
  QLabel* Label1_54_ = nullptr;
  ui::TextBox* txtAns1_ = nullptr;
  ui::TextBox* txtAns2_ = nullptr;

  QFrame* fraGrid_ = nullptr;
  ui::ScheduleGrid* grdNARA_ = nullptr;
  QPushButton* cmdGridClose_ = nullptr;
};

// What the menu items and toolbar buttons register under "frmNARA"; the window draws its graph
// and opens the premium calculator through `windows`.
ui::ChildWindow* makeNARAWindow(ui::WindowRegistry& windows);

}  // namespace analyses
