#pragma once

// frmDayBal ("Daily Balance"): the simple interest a capital earns at a yearly rate between two
// dates, counted in days on a year of 365.

#include "calculators/common/CalcWindow.h"

namespace ui {
class SpinButton;
}

namespace calc {

// A date box whose limits the window sets afresh as it takes the focus, from the other date.
class RangedDateBox : public ui::DateBox {
  Q_OBJECT
 public:
  using ui::DateBox::DateBox;

 signals:
  // Raised as the box takes the focus, before anything is typed.
  void focusGained();

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

class frmDayBal : public CalcWindow {
  Q_OBJECT
 public:
  explicit frmDayBal(QWidget* parent = nullptr);

  void calculate() override { DayBalCalc(); }

  ui::NumberBox* numCapAmount() const { return numCapAmount_; }
  RangedDateBox* dtStartDate() const { return dtStartDate_; }
  RangedDateBox* dtEndDate() const { return dtEndDate_; }
  ui::NumberBox* numIntRate() const { return numIntRate_; }
  ui::NumberBox* numAnsDB1() const { return numAnsDB1_; }
  ui::NumberBox* numAnsDB2() const { return numAnsDB2_; }
  ui::SpinButton* spDate() const { return spDate_; }
  ui::SpinButton* spRate() const { return spRate_; }
  double interest() const { return interest_; }
  int days() const { return days_; }

 protected:
  void fillBoxes() override;
  bool printRoutine() override;

 private:
  void DayBalCalc();
  bool bothDates() const;
  void dateStep(bool up);
  void rateStep(bool up);
  void dateMessage(const std::string& text, RangedDateBox* box);

  ui::NumberBox* numCapAmount_;
  RangedDateBox* dtStartDate_;
  RangedDateBox* dtEndDate_;
  ui::NumberBox* numIntRate_;
  ui::NumberBox* numAnsDB1_;
  ui::NumberBox* numAnsDB2_;
  ui::SpinButton* spDate_;
  ui::SpinButton* spRate_;
  int days_ = 0;
  double interest_ = 0;
};

// What mnuDayBal and mnuDayBal1 register under "frmDayBal".
ui::ChildWindow* newDayBalWindow();

}  // namespace calc
