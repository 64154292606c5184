#pragma once

// A read-only grid for the year-by-year schedules (amortisation, retirement, education, loans):
// rows of text cells with fixed header rows and fixed first columns drawn in the header style,
// column widths and row heights in twips, an alignment per column, and the scroll bars its
// owner asks for when its rows need them. Nothing in it can be edited; a vertical scroll moves
// whole rows under the fixed ones.
//
// Keyboard and pointer: the grid has a current row, from the first row under the fixed ones,
// shown highlighted while the grid has the focus; a click on a row makes it current (a click on
// the fixed rows or off the rows changes nothing), Up, Down, PageUp, PageDown, Home and End move
// it on from where it is, and the rows scroll to keep it in view, also after the scroll bar has
// moved them away from it. A fresh size keeps it where that row still is.

#include <QAbstractScrollArea>
#include <QString>
#include <iterator>
#include <vector>

namespace ui {

class ScheduleGrid : public QAbstractScrollArea {
  Q_OBJECT
 public:
  enum class ScrollBars { None, Horizontal, Vertical, Both };

  explicit ScheduleGrid(const QString& name, QWidget* parent = nullptr);

  // A fresh size: new cells are empty, cells inside both sizes keep their text.
  void setRows(int rows);
  void setCols(int cols);
  int rows() const { return static_cast<int>(rowHeights_.size()); }
  int cols() const { return static_cast<int>(colWidths_.size()); }

  void setFixedRows(int n) {
    fixedRows_ = n;
    updateScrollRange();
  }
  void setFixedCols(int n) {
    fixedCols_ = n;
    viewport()->update();
  }
  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }

  void setText(int row, int col, const QString& text);
  QString text(int row, int col) const;

  // Twips. A row keeps the default height of the grid's font until given its own. A column is
  // never narrower than its headings (the texts of the fixed rows) need to show whole, with a
  // blank either side, in the grid's font: colWidth gives the width it has.
  void setColWidth(int col, int twips);
  int colWidth(int col) const;
  void setRowHeight(int row, int twips);
  int rowHeight(int row) const;
  int defaultRowHeight() const;

  void setColAlignment(int col, Qt::Alignment alignment);
  Qt::Alignment colAlignment(int col) const { return alignments_.at(col); }

  // A schedule's columns, as every schedule lays them out: centred, `twips` wide, the heading
  // (blanks included) in row 0.
  void setColumn(int col, const QString& heading, int twips);
  // All the columns from a list of {header, width}; returns their total width in twips, each
  // column as wide as its heading needs.
  template <typename Columns>
  int setColumns(const Columns& columns) {
    setCols(static_cast<int>(std::size(columns)));
    int col = 0;
    int total = 0;
    for (const auto& column : columns) {
      setColumn(col, column.header, column.width);
      total += colWidth(col++);
    }
    return total;
  }

  void setScrollBars(ScrollBars bars);
  ScrollBars scrollBars() const { return scrollBars_; }

  // The first scrollable row shown below the fixed ones.
  int topRow() const;
  // The current row; -1 while there is no row under the fixed ones.
  int currentRow() const;

  // Width and height in twips.
  void setTwipsSize(int width, int height);
  int twipsWidth() const { return twipsWidth_; }
  int twipsHeight() const { return twipsHeight_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void updateScrollRange();
  int rowPixels(int row) const;
  std::vector<int> colEdges() const;  // pixels from the left of column 0, cols() + 1 of them
  int headingPixels(int col) const;
  // Makes `row` (kept among the scrollable rows) current and scrolls it into view.
  void moveCurrentTo(int row);
  // The rows and the columns on show, in the order they show: the fixed ones, then the
  // scrolled ones from the first shown.
  std::vector<int> shownRows() const;
  std::vector<int> shownCols() const;

  std::vector<int> colWidths_;   // twips
  std::vector<int> rowHeights_;  // twips, 0: the default height
  std::vector<Qt::Alignment> alignments_;
  std::vector<std::vector<QString>> cells_;  // [row][col]
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  int current_ = 1;  // the current row; every change of size keeps it off the fixed ones
  ScrollBars scrollBars_ = ScrollBars::None;
  int twipsWidth_ = 0;
  int twipsHeight_ = 0;
};

}  // namespace ui
