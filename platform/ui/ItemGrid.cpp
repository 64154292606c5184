/*
 * Puts an unbound grid on a QTableView whose rows all come from a GridSource: a model shows the
 * source's rows with the typed but unwritten cells of one row laid over them, and a delegate opens
 * a line edit whose keys and text the grid handles itself. A typed cell goes to the source's check
 * when its edit ends (finishCell), is kept in pendingCells_ for its row, and the whole row goes to
 * writeRow or addRow when the current cell leaves the row or Enter is pressed (commitRow). After
 * every write or delete, refresh reads all rows again, so row indices and markers must be looked
 * up anew after it.
 */
#include "platform/ui/ItemGrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>
#include <set>

#include "core/value/Mask.h"
#include "core/value/NumberText.h"
#include "platform/ui/Twips.h"

namespace ui {

namespace {

// refresh asks for rows this many at a time; a chunk coming back shorter ends the reading.
constexpr int kReadChunk = 64;  // rows asked for at a time

// A value as text is a number when it is wholly one: digits, one point, a sign, blanks.
bool readsAsNumber(const std::string& text, double& value) {
  // Only digits, '.', '+', '-' and blanks pass, so "+ 12" is read by tv::readNumber while "-"
  // alone or "" has no digit and stays text.
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '.' && c != '-' && c != '+' && c != ' ')
      return false;
  }
  if (!digit) return false;
  value = tv::readNumber(text);
  return true;
}

// A cell under its column's mask. A value without a significant digit shows "0" and no
// trailing point, so a zero or whole escalation never shows a bare ".".
QString masked(const tv::Variant& v, const std::string& mask) {
  // Empty and Null cells show nothing, whatever the mask.
  if (v.isEmpty() || v.isNull()) return {};
  const std::string text = v.toText();
  double value = 0;
  // The mask applies only to a number: a numeric variant gives its double, a text variant only
  // when readsAsNumber takes it whole; with no mask, or for other text, the text shows as it is.
  if (mask.empty() || !(v.isNumeric() ? (value = v.toDouble(), true) : readsAsNumber(text, value)))
    return QString::fromStdString(text);
  QString shown = QString::fromStdString(tv::formatMask(value, mask)).trimmed();
  // A mask result such as "12." loses its point and shows "12".
  if (shown.endsWith('.')) shown.chop(1);
  if (!std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); })) return "0";
  return shown;
}

}  // namespace

// The rows as the view sees them: the source's rows, the typed cells of the row being changed
// over them, and the new-row line.
class ItemGrid::Model : public QAbstractTableModel {
 public:
  // Owned by the grid as its QObject child; every answer is read live from the grid's fields, so
  // the model holds no copy of rows or columns.
  explicit Model(ItemGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    // Counts lines, not source rows: the new-row line is the last one when adding is allowed.
    return parent.isValid() ? 0 : grid_.lineCount();
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : grid_.columnCount();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    switch (role) {
      case Qt::DisplayRole:
        return grid_.shownText(index.row(), index.column());
      case Qt::EditRole:
        // The editor opens on the raw text (a typed pending value, else the stored value without
        // its mask), while the view shows the masked text.
        return grid_.rawText(index.row(), index.column());
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(grid_.columns_[static_cast<size_t>(index.column())].alignment |
                                   Qt::AlignVCenter);
      default:
        return {};
    }
  }
  // Editing never writes through the model: the delegate's setModelData does nothing and the grid
  // keeps typed text in pendingCells_ until the source has it.
  bool setData(const QModelIndex&, const QVariant&, int) override { return false; }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // flags() reads the editable field at each request, so setColumnEditable needs no signal.
    if (index.isValid() && grid_.columns_[static_cast<size_t>(index.column())].editable)
      f |= Qt::ItemIsEditable;
    return f;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
      return section < grid_.columnCount() ? grid_.columns_[static_cast<size_t>(section)].caption
                                           : QString();
    // The record selector: the row being changed, the current row, the new-row line.
    if (section == grid_.pendingRow_ || section == grid_.editRow_) return QString::fromUtf8("✎");
    if (section == grid_.rowsShown()) return QString("*");
    if (section == grid_.currentRow()) return QString::fromUtf8("►");
    return QString();
  }
  void reset(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
  }
  // Every selector is repainted along with the row's cells, because the pencil or arrow may have
  // moved to another row.
  void changed(int row) {
    emit dataChanged(index(row, 0), index(row, std::max(0, grid_.columnCount() - 1)));
    emit headerDataChanged(Qt::Vertical, 0, std::max(0, rowCount() - 1));
  }

 private:
  ItemGrid& grid_;
};

// The cell editor: a line edit whose keys the grid handles and whose text the grid commits
// itself, so nothing reaches the rows before the source has checked it.
class ItemGrid::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(ItemGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setObjectName("grdItemiseEditor");
    editor->setFrame(false);
    editor->setAlignment(grid_.columns_[static_cast<size_t>(index.column())].alignment);
    // The grid remembers the open editor, its cell and the text it started with; finishCell
    // compares against editBefore_ to decide whether the source must check anything.
    grid_.editor_ = editor;
    grid_.editRow_ = index.row();
    grid_.editColumn_ = index.column();
    grid_.editBefore_ = grid_.rawText(index.row(), index.column());
    return editor;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      line->setText(grid_.rawText(index.row(), index.column()));
  }
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
  // Returning true swallows the key; keys editorKey leaves (letters, Left, Right) go on to the
  // line edit. Not passing events to QStyledItemDelegate also keeps it from closing the editor
  // when the focus goes out.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && watched == grid_.editor_)
      return grid_.editorKey(static_cast<QKeyEvent*>(event));
    // Leaving the cell for another control keeps the edit open; the grid ends it when asked.
    return false;
  }

 private:
  ItemGrid& grid_;
};

ItemGrid::ItemGrid(const QString& name, QWidget* parent)
    : QTableView(parent), model_(new Model(*this)) {
  setObjectName(name);
  setModel(model_);
  setItemDelegate(new Delegate(*this));
  // Tab is handled in keyPressEvent and editorKey, so it moves between cells and never leaves the
  // grid.
  setTabKeyNavigation(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // AnyKeyPressed starts an edit when a character is typed on a selected cell.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setWordWrap(false);
  horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);  // rows are not sized
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  verticalHeader()->setMinimumWidth(twipsToPixels(300));
  verticalHeader()->setHighlightSections(false);
  // Clicks on the row selectors are caught by ItemGrid::eventFilter, which finishes the edit
  // before selecting the row.
  verticalHeader()->viewport()->installEventFilter(this);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { emit model_->headerDataChanged(Qt::Vertical, 0, lineCount() - 1); });
  // Sets the header's height and the column widths for one line.
  setHeadLines(1);
}

ItemGrid::~ItemGrid() = default;

// ---- Columns ---------------------------------------------------------------------------------

void ItemGrid::addColumn(int position) {
  // A position out of range is clamped: -5 inserts first, a too-large one appends.
  position = std::clamp(position, 0, columnCount());
  model_->reset([&] { columns_.insert(columns_.begin() + position, Column{}); });
  applyColumns();
}

void ItemGrid::removeColumn(int position) {
  if (position < 0 || position >= columnCount()) return;
  // The open editor is closed first, since its column index would no longer name the same column.
  abandonCell();
  model_->reset([&] {
    columns_.erase(columns_.begin() + position);
    // Pending cells are keyed by column index, and the indices after the removed column shift, so
    // the row being changed is dropped.
    pendingCells_.clear();
    pendingRow_ = -1;
  });
  applyColumns();
}

void ItemGrid::setColumnCaption(int column, const QString& caption) {
  if (column < 0 || column >= columnCount()) return;
  columns_[static_cast<size_t>(column)].caption = caption;
  emit model_->headerDataChanged(Qt::Horizontal, column, column);
  applyColumns();
}

QString ItemGrid::columnCaption(int column) const {
  return column >= 0 && column < columnCount() ? columns_[static_cast<size_t>(column)].caption
                                               : QString();
}

void ItemGrid::setColumnWidthTwips(int column, int twips) {
  if (column < 0 || column >= columnCount()) return;
  columns_[static_cast<size_t>(column)].widthTwips = twips;
  applyColumns();
}

int ItemGrid::columnWidthTwips(int column) const {
  return column >= 0 && column < columnCount() ? columns_[static_cast<size_t>(column)].widthTwips
                                               : 0;
}

void ItemGrid::setColumnAlignment(int column, Qt::Alignment alignment) {
  if (column < 0 || column >= columnCount()) return;
  columns_[static_cast<size_t>(column)].alignment = alignment;
  // Signals only row 0's cells and all selectors.
  model_->changed(0);
}

Qt::Alignment ItemGrid::columnAlignment(int column) const {
  return column >= 0 && column < columnCount() ? columns_[static_cast<size_t>(column)].alignment
                                               : Qt::AlignLeft;
}

void ItemGrid::setColumnFormat(int column, const std::string& mask) {
  if (column < 0 || column >= columnCount()) return;
  columns_[static_cast<size_t>(column)].mask = mask;
  // The mask changes only what cells show, not column widths, so a repaint is enough.
  viewport()->update();
}

std::string ItemGrid::columnFormat(int column) const {
  return column >= 0 && column < columnCount() ? columns_[static_cast<size_t>(column)].mask
                                               : std::string();
}

void ItemGrid::setColumnVisible(int column, bool visible) {
  if (column < 0 || column >= columnCount()) return;
  columns_[static_cast<size_t>(column)].visible = visible;
  applyColumns();
}

void ItemGrid::setColumnEditable(int column, bool editable) {
  if (column < 0 || column >= columnCount()) return;
  columns_[static_cast<size_t>(column)].editable = editable;
}

void ItemGrid::setHeadLines(int lines) {
  // At least one line; two lines at a line spacing of 16 pixels give a header 40 pixels high.
  headLines_ = std::max(1, lines);
  const QFontMetrics fm(horizontalHeader()->font());
  horizontalHeader()->setFixedHeight(headLines_ * fm.lineSpacing() + 8);
  applyColumns();
}

void ItemGrid::applyColumns() {
  // A column is as wide as its twips, and wider where its caption would not show whole on the
  // header's lines.
  const QFontMetrics fm(horizontalHeader()->font());
  for (int c = 0; c < columnCount(); ++c) {
    const Column& col = columns_[static_cast<size_t>(c)];
    int needed = 0;
    // On one line the whole caption must fit; on more lines the header wraps at blanks, so only
    // the widest word must fit, e.g. "Unit price" with words 30 and 35 pixels wide needs 35.
    if (headLines_ <= 1) {
      needed = fm.horizontalAdvance(col.caption);
    } else {
      for (const QString& word : col.caption.split(' ', Qt::SkipEmptyParts))
        needed = std::max(needed, fm.horizontalAdvance(word));
    }
    // 12 pixels are added for the section's padding; the twip width only sets the least width.
    setColumnWidth(c, std::max(twipsToPixels(col.widthTwips), needed + 12));
    setColumnHidden(c, !col.visible);
  }
}

// ---- Rows ------------------------------------------------------------------------------------

void ItemGrid::setAllowAddNew(bool allow) {
  // A reset, because the line count changes with the new-row line.
  model_->reset([&] { allowAddNew_ = allow; });
}

void ItemGrid::setApproxCount(int rows) {
  approxCount_ = std::max(0, rows);
  // A source that sets the count from inside one of its own requests does not start a read nested
  // inside it.
  if (!busy_) refresh();
}

int ItemGrid::lineCount() const {
  // Without columns not even the new-row line is counted, so the view gets no rows at all.
  if (columnCount() == 0) return 0;  // a grid without columns shows no line
  return rowsShown() + (allowAddNew_ ? 1 : 0);
}

void ItemGrid::refresh() {
  // The current cell is taken before the reset, which loses it, and is restored clamped
  // afterwards: row 10 with only 5 lines left becomes row 4.
  const int row = currentRow(), column = currentColumn();
  model_->reset([&] {
    rows_.clear();
    if (!source_ || columnCount() == 0) return;
    // No bookmark starts at the first row; each further chunk starts after the last row read.
    Bookmark from;
    for (;;) {
      RowBuffer buffer(kReadChunk, columnCount());
      busy_ = true;
      source_->readRows(buffer, from, false);
      busy_ = false;
      for (int r = 0; r < buffer.rowCount; ++r)
        rows_.push_back({buffer.bookmarks[static_cast<size_t>(r)],
                         std::move(buffer.values[static_cast<size_t>(r)])});
      // 130 rows come as 64, 64 and 2, stopping at the short chunk; 128 rows come as 64, 64 and 0.
      if (buffer.rowCount < kReadChunk || buffer.rowCount == 0) break;
      from = rows_.back().bookmark;
    }
  });
  if (lineCount() > 0 && columnCount() > 0)
    setCurrentIndex(model_->index(std::clamp(row, 0, lineCount() - 1),
                                  std::clamp(column, 0, columnCount() - 1)));
}

QString ItemGrid::rawText(int row, int column) const {
  // The pending cells are consulted before the bounds check because the row being changed may be
  // the new-row line, which has no entry in rows_.
  if (row == pendingRow_) {
    auto it = pendingCells_.find(column);
    if (it != pendingCells_.end()) return it->second;
  }
  if (row < 0 || row >= rowsShown() || column < 0 || column >= columnCount()) return {};
  const auto& values = rows_[static_cast<size_t>(row)].values;
  // A row read before columns were added has fewer values; its extra columns show empty.
  return column < static_cast<int>(values.size())
             ? QString::fromStdString(values[static_cast<size_t>(column)].toText())
             : QString();
}

QString ItemGrid::shownText(int row, int column) const {
  if (column < 0 || column >= columnCount()) return {};
  const std::string& mask = columns_[static_cast<size_t>(column)].mask;
  if (row == pendingRow_ && pendingCells_.count(column))
    return masked(tv::Variant(pendingCells_.at(column).toStdString()), mask);
  if (row < 0 || row >= rowsShown()) return {};
  const auto& values = rows_[static_cast<size_t>(row)].values;
  return column < static_cast<int>(values.size())
             ? masked(values[static_cast<size_t>(column)], mask)
             : QString();
}

QString ItemGrid::cellText(int row, int column) const {
  return shownText(row, column);
}

int ItemGrid::currentRow() const {
  return currentIndex().isValid() ? currentIndex().row() : -1;
}

int ItemGrid::currentColumn() const {
  return currentIndex().isValid() ? currentIndex().column() : -1;
}

void ItemGrid::commitRow() {
  if (pendingRow_ < 0) return;
  // With nothing typed, or no source, the row only loses its pencil.
  if (pendingCells_.empty() || !source_) {
    discardRow();
    return;
  }
  RowBuffer buffer(1, columnCount());
  for (const auto& [column, text] : pendingCells_)
    if (column < columnCount()) buffer.values[0][static_cast<size_t>(column)] = text.toStdString();
  const int row = pendingRow_;
  // The pending state is cleared before the source is called, so the row counts as written
  // whatever the source does.
  pendingRow_ = -1;
  pendingCells_.clear();
  busy_ = true;
  if (row >= rowsShown())
    source_->addRow(buffer);
  else
    source_->writeRow(buffer, rows_[static_cast<size_t>(row)].bookmark);
  busy_ = false;
  // Whatever the source answered, the rows are read again, so a row it did not write shows its
  // stored values once more.
  refresh();
}

void ItemGrid::discardRow() {
  const int row = pendingRow_;
  pendingRow_ = -1;
  pendingCells_.clear();
  if (row >= 0 && row < lineCount()) model_->changed(row);
}

void ItemGrid::moveTo(int row, int column) {
  if (columnCount() == 0 || lineCount() == 0) return;
  // The pending row is written before clamping, as the refresh in commitRow can change the line
  // count.
  if (pendingRow_ >= 0 && row != pendingRow_) commitRow();
  row = std::clamp(row, 0, lineCount() - 1);
  column = std::clamp(column, 0, columnCount() - 1);
  // A row selected earlier does not stay selected after the move.
  clearSelection();
  setCurrentIndex(model_->index(row, column));
}

void ItemGrid::setCurrentCell(int row, int column) {
  // A cell the source refuses keeps the editor open and the current cell where it is.
  if (!finishCell()) return;
  moveTo(row, column);
}

void ItemGrid::step(int direction) {
  int row = currentRow(), column = currentColumn() + direction;
  if (column >= columnCount()) {
    if (row + 1 >= lineCount() && !(row == pendingRow_ && row >= rowsShown())) return;
    ++row;
    column = 0;
  } else if (column < 0) {
    // Going back from the first column of row 0 does nothing.
    if (row == 0) return;
    --row;
    column = columnCount() - 1;
  }
  moveTo(row, column);
}

// ---- Editing ---------------------------------------------------------------------------------

bool ItemGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // An edit started on another cell while one is open first ends the open one; if the source
  // refuses it, the new edit does not start.
  if (editor_ && index.isValid() && (index.row() != editRow_ || index.column() != editColumn_)) {
    if (!finishCell()) return false;
  }
  return QTableView::edit(index, trigger, event);
}

bool ItemGrid::finishCell() {
  if (!editor_) return true;
  std::string text = editor_->text().toStdString();
  // Unchanged text skips the source's check and adds nothing to the row being changed.
  if (QString::fromStdString(text) != editBefore_ && source_) {
    bool cancel = false;
    busy_ = true;
    source_->checkCell(editColumn_, text, editBefore_.toStdString(), cancel);
    busy_ = false;
    if (cancel) {
      // Refused: the cell stays in editing, showing what the source put back.
      if (editor_) {
        // The source may have replaced the text, so the editor shows what it put back, and the
        // focus returns to it.
        editor_->setText(QString::fromStdString(text));
        editor_->setFocus(Qt::OtherFocusReason);
      }
      return false;
    }
    // Editing a cell of another row first writes the row that was being changed, then this row
    // becomes the one being changed.
    if (editRow_ != pendingRow_) {
      if (pendingRow_ >= 0) commitRow();
      pendingRow_ = editRow_;
    }
    pendingCells_[editColumn_] = QString::fromStdString(text);
  }
  const int row = editRow_;
  QWidget* editor = editor_;
  // The editor fields are cleared before closeEditor, so anything closeEditor sets off finds no
  // cell in editing and does not end it twice.
  editor_ = nullptr;
  editRow_ = editColumn_ = -1;
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  // The editor had the focus; it goes back to the grid so its key handling applies again.
  setFocus(Qt::OtherFocusReason);
  model_->changed(row);
  return true;
}

void ItemGrid::abandonCell() {
  if (!editor_) return;
  QWidget* editor = editor_;
  const int row = editRow_;
  editor_ = nullptr;
  editRow_ = editColumn_ = -1;
  // Only this cell's typing is dropped; cells typed into the row earlier stay pending.
  closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  setFocus(Qt::OtherFocusReason);
  model_->changed(row);
}

bool ItemGrid::finishEdit() {
  if (!finishCell()) return false;
  commitRow();
  return true;
}

bool ItemGrid::editorKey(QKeyEvent* event) {
  // The cell is taken before finishCell clears editRow_ and editColumn_.
  const int row = editRow_, column = editColumn_;
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (finishCell()) {
        // The current cell is set back to the edited cell, which the refresh in finishCell may
        // have moved, so the step starts from there.
        setCurrentIndex(model_->index(row, column));
        // Shift+Tab arrives as Backtab or as Tab with Shift held, and both step back.
        step(event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier) ? -1 : 1);
      }
      // The key is swallowed even when the cell was refused, so it never reaches the line edit.
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (finishCell()) moveTo(row + (event->key() == Qt::Key_Up ? -1 : 1), column);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (finishCell()) commitRow();
      return true;
    case Qt::Key_Escape:
      abandonCell();
      return true;
    default:
      return false;
  }
}

void ItemGrid::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  switch (event->key()) {
    case Qt::Key_Tab:
      step(shift ? -1 : 1);
      break;
    case Qt::Key_Backtab:
      step(-1);
      break;
    case Qt::Key_Right:
      step(1);
      break;
    case Qt::Key_Left:
      step(-1);
      break;
    case Qt::Key_Up:
      moveTo(currentRow() - 1, currentColumn());
      break;
    case Qt::Key_Down:
      moveTo(currentRow() + 1, currentColumn());
      break;
    case Qt::Key_Home:
      moveTo(currentRow(), 0);
      break;
    case Qt::Key_End:
      moveTo(currentRow(), columnCount() - 1);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // With no editor open, Enter only writes the row being changed.
      commitRow();
      break;
    case Qt::Key_Escape:
      if (editor_) {
        abandonCell();
        break;
      }
      // With no cell in editing Esc is not the grid's: it goes on to the window, where an
      // itemised list's frame closes by its OK, which writes the row being changed as OK does.
      event->ignore();
      return;
    case Qt::Key_Delete:
      deleteSelectedRows();
      break;
    case Qt::Key_Space:
      if (shift) {
        // Shift+Space selects the whole row, which Delete needs; a plain Space goes to QTableView
        // and may start an edit.
        selectRow(currentRow());
        break;
      }
      QTableView::keyPressEvent(event);
      return;
    default:
      QTableView::keyPressEvent(event);
      return;
  }
  event->accept();
}

void ItemGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex target = indexAt(event->position().toPoint());
  // A click elsewhere ends the open edit first; a refused cell swallows the click.
  if (editor_ && !(target.row() == editRow_ && target.column() == editColumn_) && !finishCell())
    return;
  if (target.isValid() && pendingRow_ >= 0 && target.row() != pendingRow_) {
    const QPoint at = event->position().toPoint();
    commitRow();
    // Writing the row refreshes all rows, so the cell under the click is looked up again before it
    // is made current.
    const QModelIndex again = indexAt(at);
    if (again.isValid()) setCurrentIndex(again);
  }
  QTableView::mousePressEvent(event);
}

void ItemGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click on any cell ends the open edit first, and a refused cell swallows the double
  // click.
  if (editor_ && !finishCell()) return;
  QTableView::mouseDoubleClickEvent(event);
}

bool ItemGrid::eventFilter(QObject* watched, QEvent* event) {
  // A click on a row's selector selects the row, once the cell and row being edited are done.
  if (watched == verticalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int y = mouse->position().toPoint().y();
    if (!finishCell()) return true;
    int row = verticalHeader()->logicalIndexAt(y);
    if (row < 0) return true;
    if (pendingRow_ >= 0 && row != pendingRow_) {
      commitRow();
      // The refresh after writing can shift rows, so the row under the click is found again from
      // the saved height.
      row = verticalHeader()->logicalIndexAt(y);
      if (row < 0) return true;
    }
    setFocus(Qt::MouseFocusReason);
    selectRow(row);
    // The header's own handling is skipped, so the selection is only the one made here.
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

void ItemGrid::deleteSelectedRows() {
  if (!allowDelete_ || !source_) return;
  std::set<int> chosen;
  // selectedRows gives only rows selected in every column, as by Shift+Space or the selector; the
  // new-row line is left out.
  for (const QModelIndex& index : selectionModel()->selectedRows())
    if (index.row() < rowsShown()) chosen.insert(index.row());
  if (chosen.empty()) return;
  // A row being changed is written first, unless it is one of those going.
  if (pendingRow_ >= 0 && chosen.count(pendingRow_))
    discardRow();
  else
    commitRow();
  const int first = *chosen.begin();
  // The last first, so the bookmarks of the others still name their rows.
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
    // Checked again because writing the pending row refreshed the rows and may have left fewer.
    if (*it >= rowsShown()) continue;
    Bookmark bookmark = rows_[static_cast<size_t>(*it)].bookmark;
    busy_ = true;
    // A row the source keeps is shown again by the refresh below.
    source_->deleteRow(bookmark);
    busy_ = false;
  }
  clearSelection();
  refresh();
  // The current cell goes to where the first deleted row was, clamped: deleting rows 2 to 4 of 6
  // with the new-row line leaves 4 lines, and row 2 is chosen.
  moveTo(std::min(first, std::max(0, lineCount() - 1)), std::max(0, currentColumn()));
}

}  // namespace ui
