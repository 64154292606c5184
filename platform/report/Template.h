#pragma once

// A report template: our own line-based text format (documented in data/reports/README.md).
// Reading a template needs no Qt; laying it out and drawing it is the renderer's job.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/value/Names.h"

namespace report {

enum class Align { Left, Right, Centre };
enum class Orientation { Portrait, Landscape };

// A field of the print database. An empty table means the current row of the enclosing
// `rows` block.
struct FieldRef {
  std::string table;
  std::string field;
};

// One part of a printed line: a literal text or a field, placed and styled.
struct Item {
  std::optional<double> at;     // millimetres from the left margin
  std::optional<double> width;  // millimetres
  Align align = Align::Left;
  bool bold = false;
  bool italic = false;
  bool wrap = false;
  double size = 0;  // points; 0 takes the template's font size
  std::string text;
  std::optional<FieldRef> field;
  std::string mask;
};

struct Statement {
  enum class Kind { Line, Blank, Rule, NewPage };
  Kind kind = Kind::Line;
  std::vector<Item> items;  // Line
  int count = 1;            // Blank: number of empty lines
};

// A table's rows repeated in stored order, optionally one section per distinct value of a
// column, sections in the order their values first appear, or one section per row. A section of
// a group (or of one row) is kept on one page when it fits on one.
struct RowsBlock {
  std::string table;
  std::string groupField;        // empty: all rows form one section (unless eachRow)
  bool eachRow = false;          // every row a section of its own
  std::vector<Statement> head;   // at the start of each section and of each continued page
  std::vector<Statement> first;  // for a section's first row, in place of `row`, when given
  std::vector<Statement> row;    // for each row
  std::vector<Statement> foot;   // at the end of each section
};

struct Element {
  std::optional<Statement> statement;
  std::optional<RowsBlock> rows;
};

struct Template {
  std::string title;
  Orientation orientation = Orientation::Portrait;
  double fontSize = 10;
  std::vector<Element> body;
};

// A template that cannot be read; `line` counts from 1.
class TemplateError : public std::runtime_error {
 public:
  TemplateError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const noexcept { return line_; }

 private:
  int line_;
};

Template parseTemplate(std::string_view text);

// Names of tables and fields compare without regard to case, as the database engine's do.
using tv::sameName;

// What a template reads of one table: the fields it names, and whether it needs the table's
// first row (a field of a one-row table) besides, or instead of, walking its rows.
struct TableNeeds {
  std::string table;
  std::vector<std::string> fields;  // as written, without repeats (compared without case)
  bool needsRow = false;
};
std::vector<TableNeeds> tableNeeds(const Template& t);

}  // namespace report
