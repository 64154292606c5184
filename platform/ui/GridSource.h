#pragma once

// What an unbound grid (ui::ItemGrid) asks of whoever holds its rows. The grid keeps no rows of
// its own: it reads them, writes changed rows, adds and deletes rows and has every edited cell
// checked through these requests, answered at once. Rows are named by bookmarks, texts the
// source makes; no bookmark stands for the place before the first row when reading forwards and
// after the last when reading backwards. Plain C++, so a source needs no Qt.

#include <optional>
#include <string>
#include <vector>

#include "core/value/Variant.h"

namespace ui {

using Bookmark = std::optional<std::string>;

// Rows handed between the grid and its source: a value for each row and column and a bookmark
// for each row. A source answering with fewer rows (or none, to refuse) lowers rowCount.
struct RowBuffer {
  RowBuffer(int rows, int columns)
      : rowCount(rows),
        columnCount(columns),
        values(static_cast<size_t>(rows), std::vector<tv::Variant>(static_cast<size_t>(columns))),
        bookmarks(static_cast<size_t>(rows)) {}
  int rowCount;
  int columnCount;
  std::vector<std::vector<tv::Variant>> values;  // [row][column]
  std::vector<Bookmark> bookmarks;
};

class GridSource {
 public:
  virtual ~GridSource() = default;

  // Before a typed cell is accepted: `text` is what was typed and may be replaced by what the
  // cell is to show; `before` the cell's text before the edit. Setting `cancel` refuses the
  // entry: the cell stays in editing, showing `text`.
  virtual void checkCell(int column, std::string& text, const std::string& before,
                         bool& cancel) = 0;
  // Up to buffer.rowCount rows after `start` (before it when `backwards`, nearest first).
  virtual void readRows(RowBuffer& buffer, const Bookmark& start, bool backwards) = 0;
  // The row `offset` rows away from `start`, and its zero-based position; no bookmark when there
  // is none (the position is then left as it was).
  virtual Bookmark relativePosition(const Bookmark& start, int offset,
                                    int& approximatePosition) = 0;
  // A changed row: changed cells hold their new values, unchanged ones are Empty. rowCount 0
  // on return: the row was not written.
  virtual void writeRow(RowBuffer& buffer, const Bookmark& bookmark) = 0;
  // The new-row line was typed in: returns the new row's bookmark; rowCount 0: none was added.
  virtual Bookmark addRow(RowBuffer& buffer) = 0;
  // Deletes the row; sets `bookmark` to no bookmark when it was not deleted.
  virtual void deleteRow(Bookmark& bookmark) = 0;
};

}  // namespace ui
