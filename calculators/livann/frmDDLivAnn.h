#pragma once

// frmDDLivAnn ("Draw Down Annuity"): a living annuity drawn in up to two phases for the current
// client, with its costs, yearly schedule, chart and report.

#include "calculators/livann/LivAnnWindow.h"

namespace calc {

class FromYearBox;

class frmDDLivAnn : public LivAnnWindow {
  Q_OBJECT
 public:
  explicit frmDDLivAnn(ui::WindowRegistry& windows, QWidget* parent = nullptr);

  // Sets NomGrowthRate from an effective growth rate; a rate of 0 leaves it as last set.
  void EffNomCalc(double rate);
  // The projection on the record's two phases.
  void DDLivAnnProject() { project(); }

  ui::NumberBox* numLumpInv() const { return numLumpInv_; }
  ui::NumberBox* numFY(int i) const;
  ui::NumberBox* numTY(int i) const { return numTY_[i]; }
  ui::NumberBox* numInitDraw(int i) const { return numInitDraw_[i]; }
  ui::NumberBox* numAnnIncEsc(int i) const { return numAnnIncEsc_[i]; }
  ui::NumberBox* numGrowRate(int i) const { return numGrowRate_[i]; }
  QPushButton* cmdVideo() const { return cmdVideo_; }

 protected:
  bool ready() const override;
  bool runProjection(LivAnnResults& results, double& nomGrowthRate) override;
  void writePrintTables(PrintDatabase& print) override;
  bool anyInputGiven() const override;

 private:
  void checkInitialIncome();
  void limitFromYear();

  ui::NumberBox* numLumpInv_;
  ui::NumberBox* numFY0_;
  FromYearBox* numFY1_;
  ui::NumberBox* numTY_[2];
  ui::NumberBox* numInitDraw_[2];
  ui::NumberBox* numAnnIncEsc_[2];
  ui::NumberBox* numGrowRate_[2];
  QPushButton* cmdVideo_;
};

// What mnuLivAnn and toolbar button 21 register under "frmDDLivAnn".
ui::ChildWindow* makeDDLivAnnWindow(ui::WindowRegistry& windows);

}  // namespace calc
