/*
 * Checks typed cells against their column's CellRule and keeps the rows of the open list, which
 * the grid reaches only through bookmarks, each a row index written as decimal text. The ItemGrid
 * routines do the indexing and bounds checks, and the grid's requests (readRows, relativePosition,
 * writeRow, addRow, deleteRow) are built on them. Adding or deleting a row reports the new count
 * through onRowCount. The store always keeps at least one row slot, so an empty list still has a
 * cell to hold.
 */
#include "analyses/common/ItemiseEditor.h"

#include <algorithm>

#include "core/value/NumberText.h"
#include "platform/services/Services.h"

namespace analyses {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Characters, not bytes: a description is limited by what the user sees.
size_t characterCount(std::string_view text) {
  // A UTF-8 continuation byte has the form 10xxxxxx, so counting only the other bytes counts
  // characters: "é" is the two bytes C3 A9 and counts once.
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

CellRule descriptionRule(bool keepRefusedText) {
  CellRule r;
  r.isText = true;
  r.maxChars = 60;
  r.keepRefusedText = keepRefusedText;
  r.message = kTooManyCharacters;
  return r;
}

CellRule amountRule() {
  // A typed fraction is accepted here and then shown rounded to a whole number.
  CellRule r = rangeRule(0, 99999999, kAmountRange);
  r.roundWhole = true;
  return r;
}

CellRule rangeRule(double minimum, double maximum, std::string message) {
  CellRule r;
  r.minimum = minimum;
  r.maximum = maximum;
  r.message = std::move(message);
  return r;
}

ItemColumn descriptionColumn(std::string title, int widthTwips, bool keepRefusedText) {
  return {std::move(title), widthTwips, CellAlign::Left, "", descriptionRule(keepRefusedText)};
}

ItemColumn amountColumn() {
  return {"Amount", 1300, CellAlign::Right, "### ### ###", amountRule()};
}

ItemColumn rangeColumn(std::string caption, int widthTwips, std::string mask, CellRule rule) {
  return {std::move(caption), widthTwips, CellAlign::Centre, std::move(mask), std::move(rule)};
}

// Blanks are dropped everywhere, so "1 000" reads as 1000. What is left must be an optional sign,
// digits with at most one point, and an optional exponent with digits of its own: "-.5" reads, "."
// and "1e" do not, and "1.2.3" stops at the second point and is refused because text is left over.
std::optional<double> cellNumber(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t') s += c;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    if (isDigit(s[i])) {
      digits = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // At least one digit is needed, so a lone sign or point is no number.
  if (!digits) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t first = j;
    while (j < s.size() && isDigit(s[j])) ++j;
    if (j == first) return std::nullopt;
    i = j;
  }
  // Only a fully consumed text, with its blanks already stripped, reaches readNumber.
  if (i != s.size()) return std::nullopt;
  return tv::readNumber(s);
}

CellVerdict checkItemCell(const CellRule& rule, const std::string& typed,
                          const std::string& before) {
  CellVerdict v;
  v.text = typed;
  // A description is checked only for its length and is never read as a number.
  if (rule.isText) {
    if (characterCount(typed) > static_cast<size_t>(rule.maxChars)) {
      v.refused = true;
      v.message = rule.message;
      // With keepRefusedText the refused text stays in the cell for correction; otherwise the cell
      // goes back to `before`.
      if (!rule.keepRefusedText) v.text = before;
    }
    return v;
  }
  // Empty counts as 0; anything that is not wholly a number as -1, below every range.
  bool blank =
      std::all_of(typed.begin(), typed.end(), [](char c) { return c == ' ' || c == '\t'; });
  const double value = blank ? 0 : cellNumber(typed).value_or(-1);
  // A refused number always puts back the old text, whatever keepRefusedText says. For example,
  // "abc" reads as -1, falls below the amount rule's 0, and is refused with kAmountRange.
  if (value < rule.minimum || value > rule.maximum) {
    v.refused = true;
    v.message = rule.message;
    v.text = before;
    return v;
  }
  // Only rules with roundWhole rewrite an accepted number, so a blank amount is rewritten as the
  // text of 0.
  if (rule.roundWhole) v.text = tv::numberText(tv::roundHalfEven(value));
  return v;
}

ItemiseEditor::ItemiseEditor() {
  // A new editor starts as reset leaves it: no rows and a single cell.
  reset();
}

void ItemiseEditor::open(int16_t kind, const ListShape& shape, const record::ItemList& list,
                         bool itemised) {
  shape_ = shape;
  ItemiseListKind = kind;
  ItemGridCols = static_cast<int16_t>(shape.columns.size());
  // A list that is not itemised opens with no rows, whatever the client's list holds.
  ItemGridRows = itemised ? list.rows() : 0;
  ItemGridData.redim(ItemGridCols, std::max<int32_t>(ItemGridRows, 1));
  for (int c = 0; c < ItemGridCols && c < list.columns(); ++c)
    for (int r = 0; r < ItemGridRows; ++r) ItemGridData.at(c, r) = list.at(c, r);
}

void ItemiseEditor::copyTo(record::ItemList& list) const {
  // Zero rows still give the list one slot, which is left as redim leaves it.
  list.redim(ItemGridCols, std::max<int32_t>(ItemGridRows, 1));
  for (int c = 0; c < ItemGridCols; ++c)
    for (int r = 0; r < ItemGridRows; ++r) list.at(c, r) = ItemGridData.at(c, r);
}

void ItemiseEditor::reset() {
  ItemGridData.redim(1, 1);
  ItemGridData.at(0, 0) = tv::Variant(int16_t{0});
  ItemGridRows = 0;
}

std::string ItemiseEditor::ItemGridMakeBookmark(int32_t row) const {
  return std::to_string(row);
}

int32_t ItemiseEditor::ItemGridRowIndex(const ui::Bookmark& bookmark, bool fromEnd) const {
  // A null bookmark stands one place beyond an end: ItemGridRows when counting from the end, -1
  // otherwise. A step of -1 or +1 from it therefore lands on the last or the first row.
  if (!bookmark) return fromEnd ? ItemGridRows : -1;
  const double index = tv::roundHalfEven(tv::readNumber(*bookmark));
  // A bookmark outside the rows, however far, gives -9999, which callers treat as no row.
  if (index < 0 || index >= ItemGridRows) return -9999;
  return static_cast<int32_t>(index);
}

ui::Bookmark ItemiseEditor::ItemGridRelativeBookmark(const ui::Bookmark& bookmark,
                                                     int32_t offset) const {
  const int32_t from = ItemGridRowIndex(bookmark, offset < 0);
  if (from == -9999) return std::nullopt;
  // The sum is taken in 64 bits so a large offset cannot overflow. With 5 rows and a null
  // bookmark, offset -1 starts from 5 and gives bookmark "4", while offset 0 starts from -1 and
  // gives no row.
  const int64_t index = static_cast<int64_t>(from) + offset;
  if (index < 0 || index >= ItemGridRows) return std::nullopt;
  return ItemGridMakeBookmark(static_cast<int32_t>(index));
}

tv::Variant ItemiseEditor::ItemGridGetCell(const ui::Bookmark& bookmark, int16_t column) const {
  const int32_t row = ItemGridRowIndex(bookmark, false);
  // A read outside the rows gives an empty Variant instead of failing.
  if (column < 0 || column >= ItemGridCols || row < 0 || row >= ItemGridRows) return {};
  return ItemGridData.at(column, row);
}

bool ItemiseEditor::ItemGridStoreCell(const ui::Bookmark& bookmark, int16_t column,
                                      const tv::Variant& value) {
  const int32_t row = ItemGridRowIndex(bookmark, false);
  if (column < 0 || column >= ItemGridCols || row < 0 || row >= ItemGridRows) return false;
  // A number column left empty holds 0; the description is kept as given.
  if (column >= 1 && value.isText() && value.toText().empty())
    ItemGridData.at(column, row) = tv::Variant(int16_t{0});
  else
    ItemGridData.at(column, row) = value;
  return true;
}

std::string ItemiseEditor::ItemGridAddRow() {
  ItemGridData.resize(ItemGridCols, ItemGridRows + 1);
  // A slot kept while the list was empty may still hold old cells: the new row starts empty.
  for (int c = 0; c < ItemGridCols; ++c) ItemGridData.at(c, ItemGridRows) = tv::Variant();
  // The new row's index is the old row count; the count is raised and reported only after the
  // bookmark is made.
  const std::string bookmark = ItemGridMakeBookmark(ItemGridRows);
  ++ItemGridRows;
  tellRowCount();
  return bookmark;
}

bool ItemiseEditor::ItemGridDeleteRow(const ui::Bookmark& bookmark) {
  const int32_t row = ItemGridRowIndex(bookmark, false);
  if (row < 0 || row >= ItemGridRows) return false;
  --ItemGridRows;
  // The later rows move up one place, so every bookmark after the deleted row now names the row
  // that followed it.
  for (int32_t r = row; r < ItemGridRows; ++r)
    for (int c = 0; c < ItemGridCols; ++c) ItemGridData.at(c, r) = ItemGridData.at(c, r + 1);
  // The store shrinks with the rows but never below one slot. Deleting the only row leaves its
  // cells in that slot, which ItemGridAddRow then clears.
  ItemGridData.resize(ItemGridCols, std::max<int32_t>(ItemGridRows, 1));
  tellRowCount();
  return true;
}

void ItemiseEditor::checkCell(int column, std::string& text, const std::string& before,
                              bool& cancel) {
  // A column outside the shape is left unchecked, and text and cancel stay as given.
  if (column < 0 || column >= static_cast<int>(shape_.columns.size())) return;
  const CellVerdict v =
      checkItemCell(shape_.columns[static_cast<size_t>(column)].rule, text, before);
  // The verdict's text is written back even when the cell is accepted, so a rounded amount
  // replaces what was typed.
  text = v.text;
  if (!v.refused) return;
  svc::services().msgBox(v.message, svc::style::OkOnly, "");
  cancel = true;
}

void ItemiseEditor::readRows(ui::RowBuffer& buffer, const ui::Bookmark& start, bool backwards) {
  const int step = backwards ? -1 : 1;
  ui::Bookmark at = start;
  int filled = 0;
  // The start row itself is never read, because each pass steps one row first. A null start
  // therefore reads from row 0 forwards, or from the last row backwards. The loop stops early at
  // either end, and rowCount then tells the grid how many rows it got.
  for (; filled < buffer.rowCount; ++filled) {
    at = ItemGridRelativeBookmark(at, step);
    if (!at) break;
    auto& row = buffer.values[static_cast<size_t>(filled)];
    for (int c = 0; c < buffer.columnCount; ++c)
      row[static_cast<size_t>(c)] = ItemGridGetCell(at, static_cast<int16_t>(c));
    buffer.bookmarks[static_cast<size_t>(filled)] = at;
  }
  buffer.rowCount = filled;
}

ui::Bookmark ItemiseEditor::relativePosition(const ui::Bookmark& start, int offset,
                                             int& approximatePosition) {
  double index;
  // With 5 rows and no start, offset -1 gives row 4, offset 1 gives row 0, and offset 0 gives -1,
  // which is no row.
  if (!start)
    index = offset < 0 ? static_cast<double>(ItemGridRows) + offset : offset - 1.0;
  else
    index = tv::roundHalfEven(tv::readNumber(*start) + offset);
  if (index < 0 || index >= ItemGridRows) return std::nullopt;
  // approximatePosition is set only when a row is found.
  approximatePosition = static_cast<int>(index);
  return ItemGridMakeBookmark(static_cast<int32_t>(index));
}

void ItemiseEditor::writeRow(ui::RowBuffer& buffer, const ui::Bookmark& bookmark) {
  // Only the first buffer row is written.
  const auto& row = buffer.values.at(0);
  for (int c = 0; c < buffer.columnCount; ++c) {
    const tv::Variant& v = row[static_cast<size_t>(c)];
    if (v.isEmpty()) continue;  // not changed
    // A failed store stops here with rowCount 0; the columns stored before it stay stored.
    if (!ItemGridStoreCell(bookmark, static_cast<int16_t>(c), v)) {
      buffer.rowCount = 0;
      return;
    }
  }
}

ui::Bookmark ItemiseEditor::addRow(ui::RowBuffer& buffer) {
  const std::string bookmark = ItemGridAddRow();
  const auto& row = buffer.values.at(0);
  for (int c = 0; c < buffer.columnCount; ++c) {
    tv::Variant v = row[static_cast<size_t>(c)];
    // Number columns left empty are stored as "0", while the description in column 0 may stay
    // empty.
    if (c >= 1 && (v.isEmpty() || v.isNull() || (v.isText() && v.toText().empty())))
      v = tv::Variant("0");
    if (!ItemGridStoreCell(bookmark, static_cast<int16_t>(c), v)) {
      // A column the store cannot take removes the half-written row again, and rowCount 0 tells
      // the grid that nothing was added.
      ItemGridDeleteRow(bookmark);
      buffer.rowCount = 0;
      return std::nullopt;
    }
  }
  return bookmark;
}

void ItemiseEditor::deleteRow(ui::Bookmark& bookmark) {
  // A bookmark that names no row is reset to null, which is how the grid learns the delete failed.
  if (!ItemGridDeleteRow(bookmark)) bookmark.reset();
}

}  // namespace analyses
