#pragma once

// The one description of the client database: every table, field and index in build order.
// The builder, the save, the load and the transfer copy all read it, so no other list of field
// names is kept by hand.

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Database.h"

namespace schema {

// Attribute codes of a field as the builder passes them.
inline constexpr int kAttrNone = 0;
inline constexpr int kAttrDefaultZero = 10;
inline constexpr int kAttrDefaultBlank = 11;

struct Field {
  std::string name;
  db::FieldType type;
  int size;  // Text: maximum length; Memo: 2000; other types: 0
  int attr;  // kAttrNone, kAttrDefaultZero or kAttrDefaultBlank
};

struct Index {
  std::string name;
  std::string fields;  // field names separated by commas, without blanks
};

struct Table {
  std::string name;
  std::vector<Field> fields;  // without "In Use"
  std::vector<Index> indexes;

  const Field* field(std::string_view name) const;  // case-insensitive; null when missing
};

// The 42 tables of the client database in build order.
const std::vector<Table>& clientTables();
// The table of that name (case-insensitive); null when there is none.
const Table* clientTable(std::string_view name);

// The 35 itemised-list tables in build order.
std::vector<const Table*> listTables();

// The field "In Use" that every table the builder creates starts with.
inline constexpr const char* kInUse = "In Use";

}  // namespace schema
