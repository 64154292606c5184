#pragma once

// The itemised-list editor's rows, shared by every analysis window that itemises a line: the row
// store (ItemGridData with ItemGridRows rows of ItemGridCols columns), its seven routines, the
// answers to the grid's requests and the check of each typed cell. What a list looks like (its
// columns' captions, widths, alignments, masks and checks, and its header lines) is data, a
// ListShape, so the same editor serves lists of any number of columns. Plain C++, no Qt; a
// refused cell's message goes through the services.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/ClientRecord.h"
#include "platform/ui/GridSource.h"

namespace analyses {

inline constexpr const char* kTooManyCharacters =
    "A maximum of only 60 characters can be accepted !";
inline constexpr const char* kAmountRange = "Only a value between 0 and 99 999 999 can be entered!";
inline constexpr const char* kEscalationRange = "Only a value between 0% and 30% can be entered!";
inline constexpr const char* kYearRange = "Only a value between 0 and 999 can be entered!";

// What a typed cell must be.
struct CellRule {
  bool isText = false;          // a description: at most maxChars characters
  int maxChars = 60;            //
  bool keepRefusedText = true;  // a refused description stays for correction (else: old text)
  double minimum = 0;           // a number: both ends included
  double maximum = 0;
  bool roundWhole = false;  // an accepted number is shown rounded to a whole number
  std::string message;      // shown when refused
};

enum class CellAlign { Left, Right, Centre };

struct ItemColumn {
  std::string caption;
  int widthTwips = 0;
  CellAlign align = CellAlign::Left;
  std::string mask;  // display mask; "" for none
  CellRule rule;
};

struct ListShape {
  std::vector<ItemColumn> columns;
  int headLines = 1;
};

// The box a line's list drives: a box of its own ("numIncome") or member `index` of a box array
// (DrivenBox("numASS", 0)); none when `name` is null.
struct DrivenBox {
  constexpr DrivenBox(const char* name = nullptr, int index = -1) : name(name), index(index) {}
  const char* name;
  int index;  // -1: not an array member
};

// The usual columns: a description titled with the list's name, an amount, and a column with a
// range (escalation, a year or an age).
CellRule descriptionRule(bool keepRefusedText = true);
CellRule amountRule();
CellRule rangeRule(double minimum, double maximum, std::string message);
ItemColumn descriptionColumn(std::string title, int widthTwips, bool keepRefusedText = true);
ItemColumn amountColumn();
ItemColumn rangeColumn(std::string caption, int widthTwips, std::string mask, CellRule rule);

// A cell's text as a number: only when the whole text, blanks aside, reads as one with "." as
// the point ("12abc" does not). Empty text is no number.
std::optional<double> cellNumber(std::string_view text);

// The check of a typed cell: refused or not, the text the cell then shows, and the message.
struct CellVerdict {
  bool refused = false;
  std::string text;
  std::string message;
};
CellVerdict checkItemCell(const CellRule& rule, const std::string& typed,
                          const std::string& before);

class ItemiseEditor : public ui::GridSource {
 public:
  ItemiseEditor();

  // The editor's state, as the window keeps it.
  int16_t ItemiseListKind = 0;  // the number of the list open
  int16_t ItemGridCols = 0;
  int32_t ItemGridRows = 0;
  record::ItemList ItemGridData;  // (column, row); always at least one row slot

  const ListShape& shape() const { return shape_; }

  // Told the row count whenever rows are added or deleted (the grid's row count).
  std::function<void(int)> onRowCount;

  // Opens a list: its shape and number, and the rows of the client's list when it is itemised
  // (none otherwise). Cells are copied as they are; a cell beyond the stored table reads empty.
  void open(int16_t kind, const ListShape& shape, const record::ItemList& list, bool itemised);
  // The rows as a client list: ItemGridCols columns and ItemGridRows rows (one empty row slot
  // when there is none).
  void copyTo(record::ItemList& list) const;
  // The closed editor: one cell holding 0 and no rows.
  void reset();

  // The row routines. Row indices count from 0; a bookmark is the index as decimal text.
  std::string ItemGridMakeBookmark(int32_t row) const;
  int32_t ItemGridRowIndex(const ui::Bookmark& bookmark, bool fromEnd) const;
  ui::Bookmark ItemGridRelativeBookmark(const ui::Bookmark& bookmark, int32_t offset) const;
  tv::Variant ItemGridGetCell(const ui::Bookmark& bookmark, int16_t column) const;
  bool ItemGridStoreCell(const ui::Bookmark& bookmark, int16_t column, const tv::Variant& value);
  std::string ItemGridAddRow();
  bool ItemGridDeleteRow(const ui::Bookmark& bookmark);

  // The grid's requests.
  void checkCell(int column, std::string& text, const std::string& before, bool& cancel) override;
  void readRows(ui::RowBuffer& buffer, const ui::Bookmark& start, bool backwards) override;
  ui::Bookmark relativePosition(const ui::Bookmark& start, int offset,
                                int& approximatePosition) override;
  void writeRow(ui::RowBuffer& buffer, const ui::Bookmark& bookmark) override;
  ui::Bookmark addRow(ui::RowBuffer& buffer) override;
  void deleteRow(ui::Bookmark& bookmark) override;

 private:
  void tellRowCount() const {
    if (onRowCount) onRowCount(ItemGridRows);
  }
  ListShape shape_;
};

}  // namespace analyses
