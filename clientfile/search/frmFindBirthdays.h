#pragma once

// frmFindBirthdays, "Search For Birthdays": the clients, spouses or dependants born in a chosen
// month, shown in a grid when their age lies in a range, and the month's whole list printed as a
// schedule ("FndBirth.rpt"). Reads the stored client files only; the current client record, its
// changed flags and DataChanged are never touched. "Today" is the clock service's.

#include "clientfile/search/SearchWindow.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace ui {
class NumberBox;
}

namespace search {

class frmFindBirthdays : public SearchWindow {
  Q_OBJECT
 public:
  explicit frmFindBirthdays(QWidget* parent = nullptr);

 protected:
  bool search() override;
  Schedule readSchedule() override;

 private:
  Kind kind() const;
  BirthdayOrder order() const;

  QGroupBox* Frame4_ = nullptr;
  QGroupBox* Frame2_ = nullptr;
  QRadioButton* Option_[10] = {};
  ui::NumberBox* numStartAge_ = nullptr;
  ui::NumberBox* numEndAge_ = nullptr;
  QComboBox* Combo1_ = nullptr;
};

ui::ChildWindow* makeFindBirthdaysWindow();

}  // namespace search
