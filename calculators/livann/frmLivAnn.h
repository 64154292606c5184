#pragma once

// frmLivAnn ("Living Annuities"): a single-phase living annuity for the current client, with
// its costs, yearly schedule, chart and report.

#include "calculators/livann/LivAnnWindow.h"

namespace calc {

class frmLivAnn : public LivAnnWindow {
  Q_OBJECT
 public:
  explicit frmLivAnn(ui::WindowRegistry& windows, QWidget* parent = nullptr);

  // Sets NomGrowthRate from the record's GRLA; a rate of 0 leaves it as last set.
  void EffNomCalc();
  // The projection on the record's four inputs.
  void LivAnnProject() { project(); }

  ui::NumberBox* numLumpInv() const { return boxes_[0]; }
  ui::NumberBox* numGrowRate() const { return boxes_[1]; }
  ui::NumberBox* numInitDraw() const { return boxes_[2]; }
  ui::NumberBox* numAnnIncEsc() const { return boxes_[3]; }

 protected:
  bool ready() const override;
  bool runProjection(LivAnnResults& results, double& nomGrowthRate) override;
  void writePrintTables(PrintDatabase& print) override;
  std::vector<QWidget*> inputsLockedByCosts() const override;
  bool anyInputGiven() const override;

 private:
  void checkInitialIncome();

  ui::NumberBox* boxes_[4];
};

// What mnuLivAnnSingle registers under "frmLivAnn".
ui::ChildWindow* makeLivAnnWindow(ui::WindowRegistry& windows);

}  // namespace calc
