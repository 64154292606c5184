#pragma once

// frmZavazIve ("ZavazIve"): the income tax on one yearly taxable income for a taxpayer of one
// age, with the rebates, what is left to pay and the average rates, printed as a one-page report.

#include "calculators/common/CalcWindow.h"
#include "calculators/zavazive/ZavazIve.h"

class QRadioButton;

namespace calc {

class frmZavazIve : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmZavazIve(QWidget* parent = nullptr);

  // The table on Salary: sets the band values and TaxBeforeRebates; no rebate. Both years use
  // the same table.
  void TABLEVIEW2025();
  void TABLEVIEW2026();
  // The window values from Salary, Age and the tax year chosen.
  void ZavazIveCalc();
  // Clears the focus marker, calculates and writes the ten boxes.
  void ZavazIveShow();
  void calculate() override { ZavazIveShow(); }

  const ZavazIveValues& values() const { return values_; }
  int focusMarker() const { return focusMarker_; }
  ui::NumberBox* sidbEdit1(int i) const { return boxes_[i]; }
  QRadioButton* Option1() const { return option1_; }
  QRadioButton* Option2() const { return option2_; }
  ui::TextBox* Text1() const { return text1_; }

 protected:
  void fillBoxes() override;
  bool printRoutine() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void tableView(TaxYear year);
  void chooseYear(int year);

  ui::NumberBox* boxes_[10]{};
  QRadioButton* option1_;
  QRadioButton* option2_;
  ui::TextBox* text1_;
  ZavazIveValues values_;
  double incomeShown_ = 0;
  int focusMarker_ = 0;
};

// What mnuZavazIve and toolbar button 23 register under "frmZavazIve".
ui::ChildWindow* newZavazIveWindow();

}  // namespace calc
