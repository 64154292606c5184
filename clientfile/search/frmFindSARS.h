#pragma once

// frmFindSARS, "Search For Review Dates": every stored client, or those whose last or next
// review of one needs analysis falls between two dates, in a grid and as a printed schedule
// ("FindCust.rpt"). It reads the stored client files only: the current client record, its
// changed flags and DataChanged are never touched.

#include "clientfile/search/SearchWindow.h"

class QGroupBox;
class QLabel;
class QRadioButton;

namespace ui {
class DateBox;
}

namespace search {

class frmFindSARS : public SearchWindow {
  Q_OBJECT
 public:
  explicit frmFindSARS(QWidget* parent = nullptr);

  // The four range dates as day numbers, -693959 while a box is empty.
  int LastRevDateStart() const { return LastRevDateStart_; }
  int LastRevDateEnd() const { return LastRevDateEnd_; }
  int NextRevDateStart() const { return NextRevDateStart_; }
  int NextRevDateEnd() const { return NextRevDateEnd_; }

 protected:
  void activate() override;
  bool search() override;
  Schedule readSchedule() override;

 private:
  Listing listing() const;
  Analysis analysis() const;
  ReviewOrder order() const;
  void optionChosen(Listing listing);
  void columnsFor(Listing listing, std::vector<SearchRow> rows);
  // The range boxes: the end box's lower limit follows the start box and the start box's upper
  // limit the end box; a typed date outside them is answered here.
  void wireRange(ui::DateBox* start, ui::DateBox* end, int& startDate, int& endDate);

  bool opened_ = false;
  int LastRevDateStart_;
  int LastRevDateEnd_;
  int NextRevDateStart_;
  int NextRevDateEnd_;

  QRadioButton* Option_[10] = {};
  ui::DateBox* dtLastRevDateStart_ = nullptr;
  ui::DateBox* dtLastRevDateEnd_ = nullptr;
  ui::DateBox* dtNextRevDateStart_ = nullptr;
  ui::DateBox* dtNextRevDateEnd_ = nullptr;
  QGroupBox* Frame1_ = nullptr;
  QGroupBox* Frame2_ = nullptr;
};

ui::ChildWindow* makeFindSARSWindow();

}  // namespace search
