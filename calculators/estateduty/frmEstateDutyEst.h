#pragma once

// frmEstateDutyEst ("Estate Duty Estimator "): the estate duty on a client's net estate and the
// executor's fees on the gross assets, with the five rates kept in "Default.Mdb" for every
// client, an information page and a one-page report.

#include "calculators/common/CalcWindow.h"
#include "calculators/estateduty/EstateDuty.h"

class QFrame;
class QPlainTextEdit;

namespace calc {

class frmEstateDutyEst : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmEstateDutyEst(QWidget* parent = nullptr);

  void calculate() override;

  const EstateResult& result() const { return result_; }
  // The boxes by their names: numPropEstate ... numExecFeesRate.
  ui::NumberBox* box(const QString& name) const;
  QPushButton* cmdSettings() const { return cmdSettings_; }
  QPushButton* cmdInfo() const { return cmdInfo_; }
  QFrame* fraSettings() const { return fraSettings_; }
  QPushButton* cmdOKCosts() const { return cmdOKCosts_; }
  QPushButton* cmdCancelCosts() const { return cmdCancelCosts_; }
  QFrame* fraEDEHelp() const { return fraEDEHelp_; }
  QPlainTextEdit* Text1() const { return text1_; }
  QPushButton* cmdEDEHelp() const { return cmdEDEHelp_; }
  QFrame* fraHelpIntPortion() const { return fraHelpIntPortion_; }

 protected:
  void load() override;
  bool printRoutine() override;

 private:
  void openSettings();
  void acceptSettings();
  void cancelSettings();
  void showInfo();
  bool readSettings();
  bool writeSettings();

  std::vector<ui::NumberBox*> boxes_;
  QPushButton* cmdSettings_;
  QPushButton* cmdInfo_;
  QFrame* fraHelpIntPortion_;
  QFrame* fraSettings_;
  QPushButton* cmdOKCosts_;
  QPushButton* cmdCancelCosts_;
  QFrame* fraEDEHelp_;
  QPlainTextEdit* text1_;
  QPushButton* cmdEDEHelp_;
  EstateResult result_;
};

// What mnuEstateDutyEstimator and toolbar button 13 register under "frmEstateDutyEst".
ui::ChildWindow* newEstateDutyEstWindow();

}  // namespace calc
