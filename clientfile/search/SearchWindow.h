#pragma once

// What the review-date and birthday search windows share: the fixed border, the buttons "&OK",
// "&Search" and "&Print", the read-only grid DBGrid1 showing the window's own last search, and
// the cyan print frame Frame3 that prints the schedule Print read.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "clientfile/search/Searches.h"
#include "platform/ui/ChildWindow.h"

class QFrame;
class QPushButton;

namespace ui {
class ScheduleGrid;
}

namespace search {

struct GridColumn {
  QString header;
  int width;  // twips
};

class SearchWindow : public ui::ChildWindow {
  Q_OBJECT
 public:
  // Writes the print tables from the schedule the last Print read and runs the report to
  // SearchPrintDest. Nothing happens before a Print has read rows.
  void FindSARSPrint();

  int SearchPrintDest() const { return SearchPrintDest_; }
  int SearchPrintCount() const { return schedule_ ? static_cast<int>(schedule_->rows.size()) : 0; }
  const std::optional<Schedule>& printSchedule() const { return schedule_; }
  // The rows the grid shows.
  const std::vector<SearchRow>& gridRows() const { return gridRows_; }

 protected:
  SearchWindow(const QString& name, const QString& caption, QWidget* parent);

  void load() override;

  // Search, by the window's options; false when a check refused (its message shown).
  virtual bool search() = 0;
  // The schedule of DBSearch's rows as the options stand, read for printing.
  virtual Schedule readSchedule() = 0;

  // Places the buttons, the grid and the print frame; the window's own controls lie above
  // `gridTop` (twips). Sets the window's fixed size, and the Tab order: `criteria` in the order
  // given, then the buttons, the grid and the print frame's buttons.
  void placeShared(int width, int gridTop, int gridHeight, const std::vector<QWidget*>& criteria);
  // Shows rows under the columns; the grid keeps its own copy.
  void showRows(const std::vector<GridColumn>& columns, std::vector<SearchRow> rows);

  // The client database's path; a failure to open it or run a search is reported here.
  std::string clientDbPath() const;
  void reportFailure(const std::string& what, const std::string& description) const;

  // Print: search again, read the schedule; "No Data found to Print !" when it is empty,
  // otherwise the print frame shows.
  void Print();

  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdSearch_ = nullptr;
  QPushButton* cmdPrint_ = nullptr;
  ui::ScheduleGrid* DBGrid1_ = nullptr;
  QFrame* Frame3_ = nullptr;
  QPushButton* cmdPD_ = nullptr;
  QPushButton* cmdVR_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;

 private:
  void RunSearchReport();
  void hidePrintFrame();

  std::optional<Schedule> schedule_;
  std::vector<SearchRow> gridRows_;
  int SearchPrintDest_ = 0;
};

// The text of a date cell: dd/mm/yyyy, empty for no date or the empty-date value.
QString dateCell(const tv::Variant& day);

}  // namespace search
