#pragma once

// frmNomEffec ("Nominal/Effective"): the interest an amount earns over a number of months at a
// nominal rate compounded monthly, daily, three-monthly or half-yearly, and the yearly simple
// rate that earns the same.

#include <array>

#include "calculators/common/CalcWindow.h"

class QGroupBox;
class QRadioButton;

namespace ui {
class SpinButton;
}

namespace calc {

class frmNomEffec : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmNomEffec(QWidget* parent = nullptr);

  // Calculates from DataAmount, PERIODNomEff, NOMRATE and INTCOMP and shows the answers. An
  // input of 0 clears the answers and IntEarned, so nothing stale is printed.
  void NomEffCalc();
  void calculate() override { NomEffCalc(); }
  // The calculation proper: the period rule, then the interest, the rate and IntEarned.
  void NomEffRates();

  ui::NumberBox* numAmount() const { return numAmount_; }
  ui::NumberBox* numPeriod() const { return numPeriod_; }
  ui::NumberBox* numNomRate() const { return numNomRate_; }
  ui::NumberBox* numAns2() const { return numAns2_; }
  ui::NumberBox* numAns3() const { return numAns3_; }
  ui::SpinButton* spRate() const { return spRate_; }
  QGroupBox* fraInterest() const { return fraInterest_; }
  QRadioButton* Option1(int i) const { return Option1_[i]; }
  double effectiveRate() const { return effRate_; }
  double interestForPeriod() const { return interest_; }

 protected:
  void fillBoxes() override;
  // Every activation ends with the focus in the amount, whatever the calculation did with it.
  void afterFill() override;
  bool printRoutine() override;

 private:
  void optionChosen(int index);
  void compoundingCheck();
  void rateStep(bool up);

  ui::NumberBox* numAmount_;
  ui::NumberBox* numPeriod_;
  ui::NumberBox* numNomRate_;
  ui::NumberBox* numAns2_;
  ui::NumberBox* numAns3_;
  ui::SpinButton* spRate_;
  QGroupBox* fraInterest_;
  std::array<QRadioButton*, 5> Option1_{};
  double interest_ = 0;
  double effRate_ = 0;
};

// What mnuNomEffec and mnuNomEffec1 register under "frmNomEffec".
ui::ChildWindow* newNomEffecWindow();

}  // namespace calc
