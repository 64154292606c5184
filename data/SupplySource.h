#pragma once

// The text sources of the supplied database files ("Default.Mdb", "Print.mdb"): each source
// file describes tables with their fields and rows (format in data/README.md). The build tool
// reads them and writes the database files into the program folder.

#include <string>
#include <vector>

#include "platform/db/Database.h"

namespace supply {

struct Assignment {
  std::string field;
  db::Variant value;
};

struct Row {
  std::vector<Assignment> values;  // fields not named take their default, else Null
};

struct TableSource {
  std::string name;
  std::vector<db::FieldDef> fields;  // without "In Use", which every table gets first
  std::vector<Row> rows;
};

// Reads the tables of one source text; `origin` names it in error messages. A malformed source
// throws std::runtime_error naming the origin and the line.
std::vector<TableSource> parse(const std::string& text, const std::string& origin);

// Creates the tables and rows in an open database, in the order given. Every table starts with
// the Boolean field "In Use".
void write(db::Database& database, const std::vector<TableSource>& tables);

}  // namespace supply
