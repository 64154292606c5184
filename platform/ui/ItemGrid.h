#pragma once

// An editable unbound grid: it keeps no rows of its own but asks a GridSource for them, hands
// every typed cell to the source's check and every changed row back to it. Columns are added
// and removed by position at run time, each with a caption, a width in twips, an alignment, a
// display mask, visibility and whether it may be edited; the header is as many text lines high
// as the window asks. Below the rows a blank line takes a new row when adding is allowed.
//
// Keyboard: Tab and Shift+Tab go from cell to cell, wrapping into the next or previous row, and
// never leave the grid; the arrow keys move the same way when no cell is in editing (in an
// edited cell Left and Right move the caret); typing starts an edit, F2 or a double click opens
// the cell as it is; Esc abandons the cell's edit, and with no cell in editing is left to the
// window (the row being changed stays, for OK or leaving the row to write); Enter ends the
// cell's edit and writes the row. A cell the source refuses stays in editing until it
// holds what the source accepts or the edit is abandoned. A row is written when the current cell
// leaves it (or finishEdit). Shift+Space or a click on the row's selector selects the row;
// Delete then deletes the selected rows when deleting is allowed.

#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/GridSource.h"

namespace ui {

class ItemGrid : public QTableView {
  Q_OBJECT
 public:
  explicit ItemGrid(const QString& name, QWidget* parent = nullptr);
  ~ItemGrid() override;

  void setSource(GridSource* source) { source_ = source; }

  // Columns, by position.
  void addColumn(int position);  // visible and editable, without a caption
  void removeColumn(int position);
  int columnCount() const { return static_cast<int>(columns_.size()); }
  void setColumnCaption(int column, const QString& caption);
  QString columnCaption(int column) const;
  void setColumnWidthTwips(int column, int twips);
  int columnWidthTwips(int column) const;
  void setColumnAlignment(int column, Qt::Alignment alignment);
  Qt::Alignment columnAlignment(int column) const;
  void setColumnFormat(int column, const std::string& mask);
  std::string columnFormat(int column) const;
  void setColumnVisible(int column, bool visible);
  void setColumnEditable(int column, bool editable);
  // The header's height in text lines.
  void setHeadLines(int lines);
  int headLines() const { return headLines_; }

  void setAllowAddNew(bool allow);
  void setAllowDelete(bool allow) { allowDelete_ = allow; }
  bool allowAddNew() const { return allowAddNew_; }
  bool allowDelete() const { return allowDelete_; }

  // The number of rows the source holds, as it tells the grid; the rows are read again.
  void setApproxCount(int rows);
  int approxCount() const { return approxCount_; }
  // Reads the rows afresh from the source.
  void refresh();

  // The rows shown, without the new-row line, and the text a cell shows.
  int rowsShown() const { return static_cast<int>(rows_.size()); }
  QString cellText(int row, int column) const;

  bool isEditing() const { return editor_ != nullptr; }
  QLineEdit* cellEditor() const { return editor_; }
  // Ends the edit of the cell and writes its row, as leaving the row does. False when the source
  // refused the cell: it stays in editing, with the focus.
  bool finishEdit();
  void setCurrentCell(int row, int column);
  int currentRow() const;
  int currentColumn() const;

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Model;
  class Delegate;
  friend class Model;
  friend class Delegate;

  struct Column {
    QString caption;
    int widthTwips = 1000;
    Qt::Alignment alignment = Qt::AlignLeft;
    std::string mask;
    bool visible = true;
    bool editable = true;
  };
  struct Row {
    Bookmark bookmark;
    std::vector<tv::Variant> values;
  };

  // Keys pressed in the cell editor; true when handled.
  bool editorKey(QKeyEvent* event);
  // Ends the cell's edit: the source checks a changed text. False when refused.
  bool finishCell();
  void abandonCell();
  // Writes the row being changed (adds it, from the new-row line).
  void commitRow();
  void discardRow();
  void moveTo(int row, int column);
  void step(int direction);  // to the next (+1) or previous (-1) cell, wrapping into rows
  void deleteSelectedRows();
  void applyColumns();
  int lineCount() const;  // rows shown plus the new-row line
  QString rawText(int row, int column) const;
  QString shownText(int row, int column) const;

  GridSource* source_ = nullptr;
  Model* model_;
  std::vector<Column> columns_;
  std::vector<Row> rows_;
  int headLines_ = 1;
  bool allowAddNew_ = false;
  bool allowDelete_ = false;
  int approxCount_ = 0;
  bool busy_ = false;  // inside a request to the source

  // The row being changed: its line and the cells typed into it.
  int pendingRow_ = -1;
  std::map<int, QString> pendingCells_;
  // The cell in editing.
  QPointer<QLineEdit> editor_;
  int editRow_ = -1;
  int editColumn_ = -1;
  QString editBefore_;
};

}  // namespace ui
