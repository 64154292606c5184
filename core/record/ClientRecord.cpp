/*
 * Stores the values of a client record, laid out from the member table allMembers. The constructor
 * gives each member a slot in one of four stores (plain values, fixed arrays, itemised lists and
 * policy lists) in table order, and later access finds the slot from the member's info after
 * checking its shape. Every store goes through convert, so a value always takes its member's
 * declared type, and out-of-range indexes throw error 9. The policy lists share one upper bound,
 * which only resizePolicyLists changes. currentRecord gives the single shared record.
 */
#include "core/record/ClientRecord.h"

#include <cmath>
#include <limits>

#include "core/value/AppError.h"

namespace record {
namespace {

constexpr int kSubscriptOutOfRange = 9;

[[noreturn]] void outOfRange(std::string_view what) {
  throw tv::AppError(kSubscriptOutOfRange, "Subscript out of range (" + std::string(what) + ")");
}

}  // namespace

// ---- ItemList --------------------------------------------------------------------------------

const Variant& ItemList::at(int column, int row) const {
  // Cells are stored row by row: cell (column 2, row 1) of a 3-column list is at index 1 * 3 + 2 =
  // 5.
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) outOfRange("itemised list");
  return cells_[static_cast<size_t>(row) * columns_ + column];
}

Variant& ItemList::at(int column, int row) {
  // The non-const version reuses the const one, so the bounds check lives in one place.
  return const_cast<Variant&>(static_cast<const ItemList&>(*this).at(column, row));
}

void ItemList::redim(int columns, int rows) {
  if (columns < 0 || rows < 0) outOfRange("itemised list size");
  columns_ = columns;
  rows_ = rows;
  // Every cell is cleared to Empty; nothing from before is kept.
  cells_.assign(static_cast<size_t>(columns) * rows, Variant());
}

void ItemList::resize(int columns, int rows) {
  if (columns < 0 || rows < 0) outOfRange("itemised list size");
  std::vector<Variant> cells(static_cast<size_t>(columns) * rows);
  // Only the cells inside both the old and the new size are moved: going from 3 by 2 to 2 by 4
  // keeps columns 0 and 1 of rows 0 and 1, and the rest start Empty.
  for (int r = 0; r < std::min(rows, rows_); ++r)
    for (int c = 0; c < std::min(columns, columns_); ++c)
      cells[static_cast<size_t>(r) * columns + c] =
          std::move(cells_[static_cast<size_t>(r) * columns_ + c]);
  columns_ = columns;
  rows_ = rows;
  cells_ = std::move(cells);
}

// ---- ClientRecord ----------------------------------------------------------------------------

Variant ClientRecord::emptyValue(ValueType type) {
  switch (type) {
    case ValueType::Int16:
      return Variant(int16_t{0});
    case ValueType::Int32:
      return Variant(int32_t{0});
    case ValueType::Single:
      return Variant(0.0f);
    case ValueType::Double:
      return Variant(0.0);
    case ValueType::Text:
      return Variant(std::string());
    case ValueType::Variant:
      // A variant member's empty value is integer 0, so storage reset through here stores 0 rather
      // than Empty.
      return Variant(int16_t{0});
  }
  return Variant();
}

Variant ClientRecord::convert(ValueType type, const Variant& value) {
  switch (type) {
    case ValueType::Int16:
      return Variant(value.toInt16());
    case ValueType::Int32:
      return Variant(value.toInt32());
    case ValueType::Single: {
      const double d = value.toDouble();
      // Only finite values beyond the float range count as overflow; infinities and NaN are
      // narrowed without an error.
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        throw tv::AppError(tv::err::Overflow, "Overflow");
      return Variant(static_cast<float>(d));
    }
    case ValueType::Double:
      return Variant(value.toDouble());
    case ValueType::Text:
      // Null cannot be stored in a text member, but any other value is turned into its text.
      if (value.isNull()) throw tv::AppError(tv::err::InvalidUseOfNull, "Invalid use of Null");
      return Variant(value.toText());
    case ValueType::Variant:
      return value;
  }
  return value;
}

ClientRecord::ClientRecord() {
  for (const MemberInfo& m : allMembers()) {
    // A variant starts Empty; every other member starts at its type's empty value. A member the
    // reset never touches starts at the value it names, if any (no birth date, for instance).
    Variant start = m.type == ValueType::Variant ? Variant() : emptyValue(m.type);
    if (m.reset == ResetStep::Kept && !m.resetValue.isEmpty())
      start = convert(m.type, m.resetValue);
    // The stores are filled in table order, so each member's slot must equal the number of earlier
    // members with the same shape.
    switch (m.shape) {
      case Shape::Scalar:
        scalars_.push_back(start);
        break;
      case Shape::Array:
        // An array holds indexes 0 to upper, hence one more element than its upper bound.
        arrays_.emplace_back(static_cast<size_t>(m.upper) + 1, start);
        break;
      case Shape::ItemList:
        lists_.emplace_back();
        break;
      case Shape::PolicyList:
        // Policy lists are sized from the shared bound as it stands when the record is built.
        policies_.emplace_back(static_cast<size_t>(policyUpper_) + 1, start);
        break;
    }
  }
}

const MemberInfo& ClientRecord::checked(MemberId id, Shape shape) const {
  const MemberInfo& m = memberInfo(id);
  // A member used with the wrong kind of access throws UnknownMember rather than reading another
  // store.
  if (m.shape != shape) throw UnknownMember(m.name + " is not used that way (wrong shape)");
  return m;
}

Variant ClientRecord::get(MemberId id) const {
  return scalars_[checked(id, Shape::Scalar).slot];
}

void ClientRecord::set(MemberId id, const Variant& value) {
  const MemberInfo& m = checked(id, Shape::Scalar);
  scalars_[m.slot] = convert(m.type, value);
}

Variant ClientRecord::get(MemberId id, int index) const {
  const MemberInfo& m = checked(id, Shape::Array);
  // Both ends of the range are inclusive: index upper is allowed, and upper + 1 throws.
  if (index < 0 || index > m.upper) outOfRange(m.name);
  return arrays_[m.slot][index];
}

void ClientRecord::set(MemberId id, int index, const Variant& value) {
  const MemberInfo& m = checked(id, Shape::Array);
  if (index < 0 || index > m.upper) outOfRange(m.name);
  arrays_[m.slot][index] = convert(m.type, value);
}

ItemList& ClientRecord::list(std::string_view name) {
  return lists_[checked(memberId(name), Shape::ItemList).slot];
}

const ItemList& ClientRecord::list(std::string_view name) const {
  return lists_[checked(memberId(name), Shape::ItemList).slot];
}

Variant ClientRecord::policy(std::string_view name, int index) const {
  const MemberInfo& m = checked(memberId(name), Shape::PolicyList);
  if (index < 0 || index > policyUpper_) outOfRange(m.name);
  return policies_[m.slot][index];
}

void ClientRecord::setPolicy(std::string_view name, int index, const Variant& value) {
  const MemberInfo& m = checked(memberId(name), Shape::PolicyList);
  if (index < 0 || index > policyUpper_) outOfRange(m.name);
  policies_[m.slot][index] = convert(m.type, value);
}

void ClientRecord::resizePolicyLists(int upper, bool keep) {
  if (upper < 0) outOfRange("policy list size");
  for (const MemberInfo& m : allMembers()) {
    if (m.shape != Shape::PolicyList) continue;
    std::vector<Variant>& list = policies_[m.slot];
    // Without keep every element is thrown away first, so the resize below fills the whole list
    // with empty values; with keep, existing elements below the new size survive.
    if (!keep) list.clear();
    list.resize(static_cast<size_t>(upper) + 1, emptyValue(m.type));
  }
  policyUpper_ = upper;
}

ClientRecord& currentRecord() {
  // A function-local static, built on first use and shared by every caller that takes the default
  // record.
  static ClientRecord record;
  return record;
}

}  // namespace record
