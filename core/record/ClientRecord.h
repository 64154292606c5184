#pragma once

// The current client record: every value of the open client file (one member per field of the
// client's Data and PersDetails rows, the itemised lists and the policy list) and the values the
// windows share beside it (paths, message-box values, rates, report lines, projection results,
// changed flags and the calculators' working values).
//
// Members are reached by name, as the rest of the program names them, or through a MemberId
// looked up once. A value stored into a member is converted to the member's type: whole-number
// members round halves to the even neighbour, single members keep single precision. Unknown
// names throw UnknownMember; nothing creates a member on the fly.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/value/Variant.h"

namespace record {

using tv::Variant;

// The type of a member, or of each element of a list or array member.
enum class ValueType { Int16, Int32, Single, Double, Text, Variant };

enum class Shape {
  Scalar,      // one value
  Array,       // a fixed array indexed 0 to upper
  ItemList,    // an itemised list: a table of variants by (column, row)
  PolicyList,  // one of the 60 parallel policy lists, indexed by record number 0 to count
};

// When ResetClientVariables gives the member its value.
enum class ResetStep {
  Step1,  // set in step 1 (its empty value, or the reset value given)
  Step4,  // read from the client database in step 4 (CPI)
  Step5,  // set in step 5, after the two database reads
  Kept,   // not touched by the reset
};

struct MemberInfo {
  std::string name;
  ValueType type = ValueType::Double;
  Shape shape = Shape::Scalar;
  int upper = 0;  // Array: highest index
  ResetStep reset = ResetStep::Step1;
  Variant resetValue;        // Empty: the type's empty value (0, "", or the 16-bit 0 for variants)
  bool changedFlag = false;  // one of the windows' changed flags folded by SetDataChanged
  std::string table;         // the client-database table the member mirrors ("" for none)
  std::string field;         // its field there (Scalar, PolicyList) ; the list table (ItemList)
  int slot = 0;              // index into the storage of its shape
};

// A member that does not exist, or is used with the wrong shape: a programming error.
class UnknownMember : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A handle to a member, looked up once by name for code that touches a member often.
struct MemberId {
  int index = -1;
};

// Every member, in the order: Data fields, PersDetails fields, the other members, the itemised
// lists, the policy lists.
const std::vector<MemberInfo>& allMembers();
MemberId memberId(std::string_view name);  // case-insensitive; throws UnknownMember
const MemberInfo& memberInfo(std::string_view name);
const MemberInfo& memberInfo(MemberId id);
bool hasMember(std::string_view name);
ValueType memberType(std::string_view name);

// For save and load: the member that holds a client-database field, or null when the field has
// no member (AnsAss3, TotPremPaid, ...; DCLNO and MaxNum of PolsInvests and of the list tables).
// Data and PersDetails fields map to scalar members (AMOUNT to DataAmount), PolsInvests fields to
// their policy lists. Throws UnknownMember for a table or field the schema does not have.
const MemberInfo* memberForField(std::string_view table, std::string_view field);
// The itemised list of a list table (e.g. "DTHCars" -> DTHCarsItems); null for DTHInvestments and
// DISAInvestments, which have none.
const MemberInfo* listForTable(std::string_view table);
// The list's columns by first index: the list table's fields after DCLNO and MaxNum.
std::vector<std::string> listColumns(std::string_view listName);
// The flag member of a list: DTHCarsItems -> DTHCarsItemise, RNAFutureMonIncItems ->
// RNAFutMonIncItemise.
std::string listFlagName(std::string_view listName);
// The 24 windows' changed flags in the order SetDataChanged tests them.
std::vector<std::string> changedFlagNames();
// The 60 policy lists in PolsInvests column order.
std::vector<std::string> policyListNames();

// An itemised list: a table of variants, first index the column, second the row, both from 0.
class ItemList {
 public:
  ItemList() { redim(1, 1); }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // Error 9 (subscript out of range) outside the table.
  const Variant& at(int column, int row) const;
  Variant& at(int column, int row);
  // A fresh table of empty cells.
  void redim(int columns, int rows);
  // New size keeping the cells that remain inside it; new cells are empty.
  void resize(int columns, int rows);

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Variant> cells_;  // row-major
};

class ClientRecord {
 public:
  // The starting state of the run: numbers 0, texts "", variants Empty, every list one empty
  // cell and the policy lists elements 0 and 1. ResetClientVariables gives the reset values.
  ClientRecord();

  // Scalar members.
  Variant get(std::string_view name) const { return get(memberId(name)); }
  Variant get(MemberId id) const;
  void set(std::string_view name, const Variant& value) { set(memberId(name), value); }
  void set(MemberId id, const Variant& value);
  double num(std::string_view name) const { return get(name).toDouble(); }
  std::string text(std::string_view name) const { return get(name).toText(); }

  // Array members (HeaderLines, ProjValueSeries, ...). Error 9 outside 0..upper.
  Variant get(std::string_view name, int index) const { return get(memberId(name), index); }
  Variant get(MemberId id, int index) const;
  void set(std::string_view name, int index, const Variant& value) {
    set(memberId(name), index, value);
  }
  void set(MemberId id, int index, const Variant& value);

  // Itemised lists by name ("DTHCarsItems").
  ItemList& list(std::string_view name);
  const ItemList& list(std::string_view name) const;

  // Policy lists by name and record number; error 9 outside 0..policyUpper().
  Variant policy(std::string_view name, int index) const;
  void setPolicy(std::string_view name, int index, const Variant& value);
  int policyUpper() const { return policyUpper_; }
  // Sizes all 60 lists to elements 0 to upper together; keep = false empties every element.
  // PolInvCount is the caller's to set.
  void resizePolicyLists(int upper, bool keep);

  // A value converted to a member type, as a store into such a member converts it: 16-bit and
  // 32-bit whole numbers round halves to even (error 6 out of range), a single keeps single
  // precision, a text refuses Null (error 94).
  static Variant convert(ValueType type, const Variant& value);
  // The value a reset gives a member of that type when it names none.
  static Variant emptyValue(ValueType type);

 private:
  const MemberInfo& checked(MemberId id, Shape shape) const;

  std::vector<Variant> scalars_;
  std::vector<std::vector<Variant>> arrays_;
  std::vector<ItemList> lists_;
  std::vector<std::vector<Variant>> policies_;
  int policyUpper_ = 1;
};

// The program-wide current client record.
ClientRecord& currentRecord();

}  // namespace record
