#pragma once

// frmRATaxAdv ("R/F Advantage calculator"): the income tax a year's retirement-fund
// contributions save, and the contribution split into the part the saving pays and the part the
// taxpayer pays, with a one-page report, a page of explanations and a page of videos.

#include "calculators/common/CalcWindow.h"
#include "calculators/rataxadv/RATaxAdv.h"

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace calc {

class frmRATaxAdv : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmRATaxAdv(QWidget* parent = nullptr);

  // The tax after rebates of an income for the window's taxpayer; sets TaxBeforeRebates and
  // leaves Salary alone. Not floored at 0.
  double RANEWCALC(double income);
  // The Calculate action.
  void RAdvCalculate();
  void calculate() override { RAdvCalculate(); }
  // Fills RATaxAdvantage after a fresh calculation and names the template.
  void PrintRATaxAdvantage();

  const RFAdvantage& result() const { return result_; }
  ui::TextBox* txtLastName() const { return txtLastName_; }
  ui::NumberBox* numTaxPayerAge() const { return numTaxPayerAge_; }
  ui::NumberBox* numRemuneration() const { return numRemuneration_; }
  ui::NumberBox* numTaxableInc() const { return numTaxableInc_; }
  ui::NumberBox* numTaxCGT() const { return numTaxCGT_; }
  ui::NumberBox* numMaxBen() const { return numMaxBen_; }
  ui::NumberBox* numProposedRF() const { return numProposedRF_; }
  ui::NumberBox* numTaxSave() const { return numTaxSave_; }
  ui::NumberBox* numPropRFPaidSARS() const { return numPropRFPaidSARS_; }
  ui::NumberBox* numPropRFPaidTaxPayer() const { return numPropRFPaidTaxPayer_; }
  QLabel* Label1_6() const { return label1_6_; }
  QLabel* lblPerAns() const { return lblPerAns_; }
  QPushButton* cmdInfo() const { return cmdInfo_; }
  QPushButton* cmdVideo() const { return cmdVideo_; }
  QFrame* fraInfo_One() const { return fraInfo_One_; }
  QPlainTextEdit* txtInfo() const { return txtInfo_; }
  QPushButton* cmdOK_Info_One() const { return cmdOK_Info_One_; }

 protected:
  void fillBoxes() override;
  bool printRoutine() override;

 private:
  void showInfo();
  void showVideos();

  ui::TextBox* txtLastName_;
  ui::NumberBox* numTaxPayerAge_;
  ui::NumberBox* numRemuneration_;
  ui::NumberBox* numTaxableInc_;
  ui::NumberBox* numTaxCGT_;
  ui::NumberBox* numMaxBen_;
  ui::NumberBox* numProposedRF_;
  ui::NumberBox* numTaxSave_;
  ui::NumberBox* numPropRFPaidSARS_;
  ui::NumberBox* numPropRFPaidTaxPayer_;
  QLabel* label1_6_;
  QLabel* lblPerAns_;
  QPushButton* cmdInfo_;
  QPushButton* cmdVideo_;
  QFrame* fraInfo_One_;
  QPlainTextEdit* txtInfo_;
  QPushButton* cmdOK_Info_One_;
  RFAdvantage result_;
};

// What mnuRATaxAdv and toolbar button 12 register under "frmRATaxAdv".
ui::ChildWindow* newRATaxAdvWindow();

}  // namespace calc
