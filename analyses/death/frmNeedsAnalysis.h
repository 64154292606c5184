#pragma once

// frmNADeath ("Death Needs Analysis ") and frmNADisability ("Disability Needs Analysis "): one
// window class for both twins, driven by a table of what differs between them. Four tabs show
// the client's requirements, capital, liabilities and the net worth analysis; every edit goes
// straight into the client record and marks the window's changed flag; activation fills the
// boxes and recalculates without marking the client changed. The calculation itself is
// analyses::naCalcRecord; the window only shows what it returns.

#include <QString>
#include <array>

#include "analyses/common/NARecord.h"
#include "calculators/common/CalcWindow.h"
#include "output/graph/frmGraph.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace ui {
class WindowRegistry;
}

namespace analyses {

class NAItemise;

// What differs between the death and the disability window.
struct NAWindowTwin {
  const char* name;
  const char* caption;
  const char* capitalTab;
  const char* liabilitiesTab;
  const char* capitalHeading;
  const char* liabilitiesHeading;
  const char* incomeRequiredCaption;   // tab 0
  const char* incomeAvailableCaption;  // tab 0
  const char* monIncAvailCaption;      // tab 3
  const char* incReqFVCaption;         // tab 3
  const char* hiddenCapitalLine;       // the caption of numASS(2)
  const char* liabilityLine4;          // the caption of numLIB(4)
  const char* lastReviewBox;
  const char* nextReviewBox;
  const char* lastReviewField;
  const char* nextReviewField;
  const char* notesField;
  bool groupRealEstate;  // "Real estate sale" shows its digits in groups
  const char* graphCaption;
  int (frmGraph::*graph)(chart::Values, chart::Values, chart::Values, chart::Values, int);
  const NATwin& fields;
};

const NAWindowTwin& deathWindowTwin();
const NAWindowTwin& disabilityWindowTwin();

class frmNeedsAnalysis : public calc::CalcWindow {
  Q_OBJECT
 public:
  frmNeedsAnalysis(const NAWindowTwin& twin, ui::WindowRegistry& windows,
                   QWidget* parent = nullptr);

  const NAWindowTwin& twin() const { return twin_; }

  // NADeathCalc or NADisabilityCalc, as the twin is: what cmdCalculate, activation, the change
  // to the results tab and the Graph button run.
  void calculate() override { runCalculation(); }

  // The Graph button.
  void graph();

  // What the projection kept for this window.
  const NAFormValues& formValues() const { return form_; }

  QTabWidget* SSIndexTab1() const { return tabs_; }
  QFrame* Frame1() const { return Frame1_; }
  ui::NumberBox* numASS(int i) const { return numASS_[i]; }
  ui::NumberBox* numLIB(int i) const { return numLIB_[i]; }

  // The itemised-list editor and its Itemise buttons; the window refuses to close while it is
  // open, and activation refreshes the lines' ticks and crosses.
  NAItemise* itemise() const { return itemise_; }
  bool hasOpenEditor() const override;

 protected:
  void afterFill() override;
  void load() override;
  void fillBoxes() override;
  // The print frame's buttons run NAPrint's routine (NAPrint.h), not the calculators' one.
  bool printRoutine() override { return false; }

 private:
  void runCalculation();
  void showResult(const NACalcResult& r);
  void showTotals();
  QWidget* requirementsTab();
  QWidget* capitalTab();
  QWidget* liabilitiesTab();
  QWidget* netWorthTab();

  const NAWindowTwin& twin_;
  ui::WindowRegistry& windows_;
  NAFormValues form_;

  QTabWidget* tabs_ = nullptr;
  QFrame* Frame1_ = nullptr;
  QPushButton* cmdESTGraph_ = nullptr;

  ui::TextBox* txtName_ = nullptr;
  ui::NumberBox* numIncome_ = nullptr;
  ui::NumberBox* numCoverPeriod_ = nullptr;
  ui::NumberBox* numMonIncAval_ = nullptr;
  ui::NumberBox* numInflaGuard_ = nullptr;
  ui::NumberBox* numInvestRate_ = nullptr;
  ui::DateBox* dtLastReview_ = nullptr;
  ui::DateBox* dtNextReview_ = nullptr;
  QPlainTextEdit* txtNote_ = nullptr;
  ui::DateBox* dtBirth_ = nullptr;
  ui::TextBox* txtIDNum_ = nullptr;
  std::array<ui::NumberBox*, 7> numASS_{};
  std::array<ui::NumberBox*, 6> numLIB_{};

  ui::NumberBox* numMonIncAvail_ = nullptr;
  ui::NumberBox* numIncReqFV_ = nullptr;
  ui::NumberBox* numMonShortFall_ = nullptr;
  QLabel* lblMonShortFall_ = nullptr;
  ui::NumberBox* numTotAss_ = nullptr;
  ui::NumberBox* numTotLib_ = nullptr;
  ui::NumberBox* numNetCap_ = nullptr;
  QLabel* lblShortfall_ = nullptr;
  ui::TextBox* txtAns1_ = nullptr;
  ui::TextBox* txtAns2_ = nullptr;

  // The amortisation table (AmortGrid.h) and the printed analysis (NAPrint.h).
  friend class AmortTable;
  friend class NAPrint;
  void addReportParts(QHBoxLayout* buttons);
  QPushButton* cmdAmort_ = nullptr;
  class AmortTable* amort_ = nullptr;
  class NAPrint* print_ = nullptr;

  // The itemised-list editor (NAItemise.h).
  NAItemise* itemise_ = nullptr;
};

// What the menu items and toolbar buttons register under "frmNADeath" and "frmNADisability";
// the windows draw their graphs through `windows`.
ui::ChildWindow* makeNADeathWindow(ui::WindowRegistry& windows);
ui::ChildWindow* makeNADisabilityWindow(ui::WindowRegistry& windows);

}  // namespace analyses
