#pragma once

// frmInvestComp ("Investment Comparison"): an annuity's monthly income after tax beside a fixed
// deposit's monthly interest after tax, with the deposit rate that would beat the annuity.

#include "calculators/common/CalcWindow.h"
#include "calculators/investcomp/InvestComp.h"

class QLabel;

namespace calc {

class frmInvestComp : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmInvestComp(QWidget* parent = nullptr);

  // Calculates from the record's inputs, writes the results into the record and the boxes, and
  // sets the markers and the message.
  void InvestCompCalc();
  void calculate() override { InvestCompCalc(); }

  const InvestCompResult& lastResult() const { return last_; }
  int interestExemption() const { return interestExemption_; }

  ui::TextBox* sitxEdit(int n) const { return sitxEdit_[n - 1]; }
  ui::NumberBox* silgEdit(int n) const { return silgEdit_[n - 1]; }
  ui::NumberBox* sidbEdit(int n) const { return sidbEdit_[n - 1]; }
  QLabel* Label2() const { return Label2_; }
  QLabel* Image1(int i) const { return Image1_[i]; }
  // Whether the marker stands in Image1(i).
  bool markerAt(int i) const;

 protected:
  bool printRoutine() override;

 private:
  void ageLeft();
  void taxFreeLeft();

  ui::TextBox* sitxEdit_[3];
  ui::NumberBox* silgEdit_[5];
  ui::NumberBox* sidbEdit_[9];
  QLabel* Label2_;
  QLabel* Image1_[3];
  QLabel* ageCaption_;
  QLabel* tablesCaption_;
  InvestCompResult last_;
  int interestExemption_ = 23800;
};

// What the menu item mnuInvestComp and toolbar button 19 register under "frmInvestComp".
ui::ChildWindow* newInvestCompWindow();

}  // namespace calc
