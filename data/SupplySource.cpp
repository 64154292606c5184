/*
 * Turns the line-based source text into TableSource values and writes them into a database. A
 * fresh LineReader for each line splits it into tokens and tags any error with the origin and that
 * line number. The first word then decides whether the line opens a table, declares a field,
 * starts a row or assigns a value. Each line acts on the last table and, for an assignment, on its
 * last row, so the order table, fields, rows is enforced as the lines arrive.
 */
#include "data/SupplySource.h"

#include "core/value/Names.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <stdexcept>

namespace supply {

namespace {

// quoted records whether the text came from double quotes, so a quoted "null" or "true" stays text
// and a quoted number is refused.
struct Token {
  std::string text;
  bool quoted = false;
};

class LineReader {
 public:
  LineReader(std::string origin, int line) : origin_(std::move(origin)), line_(line) {}

  [[noreturn]] void fail(const std::string& message) const {
    throw std::runtime_error(origin_ + ":" + std::to_string(line_) + ": " + message);
  }

  std::vector<Token> tokens(const std::string& text) const {
    std::vector<Token> out;
    size_t i = 0;
    while (i < text.size()) {
      char c = text[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        Token token{"", true};
        ++i;
        bool closed = false;
        while (i < text.size()) {
          char d = text[i++];
          if (d == '"') {
            closed = true;
            break;
          }
          // Only backslash-quote and backslash-backslash are escapes, and each stands for its
          // second character.
          if (d == '\\') {
            if (i >= text.size()) fail("a backslash ends the line");
            char e = text[i++];
            if (e != '"' && e != '\\') fail(std::string("unknown escape \\") + e);
            d = e;
          }
          token.text += d;
        }
        if (!closed) fail("a quoted text is not closed");
        out.push_back(std::move(token));
      } else if (c == '=') {
        out.push_back({"=", false});
        ++i;
      } else {
        // A bare word ends at a blank, an equals sign or a quote, so Rate=1.5 gives the three
        // tokens Rate, = and 1.5.
        size_t end = text.find_first_of(" \t\r=\"", i);
        if (end == std::string::npos) end = text.size();
        out.push_back({text.substr(i, end - i), false});
        i = end;
      }
    }
    return out;
  }

  db::FieldType type(const std::string& word) const {
    static const std::pair<const char*, db::FieldType> kTypes[] = {
        {"boolean", db::FieldType::Boolean},   {"integer", db::FieldType::Integer},
        {"single", db::FieldType::Single},     {"double", db::FieldType::Double},
        {"datetime", db::FieldType::DateTime}, {"text", db::FieldType::Text},
        {"memo", db::FieldType::Memo}};
    // Type words match in any case. fail never returns, so no return is needed after the loop.
    for (auto& [name, t] : kTypes)
      if (tv::lowerName(word) == name) return t;
    fail("unknown field type \"" + word + "\"");
  }

  double number(const Token& token) const {
    double value = 0;
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole token must read as a number under from_chars: "1.5x", "+1" and any quoted token
    // fail, while "1e3" reads 1000.
    if (token.quoted || ec != std::errc() || end != last)
      fail("\"" + token.text + "\" is not a number");
    return value;
  }

  // A value for a field of the given type.
  db::Variant value(const Token& token, db::FieldType fieldType) const {
    // An unquoted null, in any case, gives Null for every field type; a quoted "null" in a Text
    // field is those four letters.
    if (!token.quoted && tv::lowerName(token.text) == "null") return db::Variant::null();
    switch (fieldType) {
      case db::FieldType::Text:
      case db::FieldType::Memo:
        if (!token.quoted) fail("text values are written in double quotes");
        return db::Variant(token.text);
      case db::FieldType::Boolean:
        if (!token.quoted && tv::lowerName(token.text) == "true") return db::Variant(true);
        if (!token.quoted && tv::lowerName(token.text) == "false") return db::Variant(false);
        fail("a Boolean value is true or false");
      case db::FieldType::DateTime:
        return db::Variant::date(number(token));
      default:
        return db::Variant(number(token));
    }
  }

 private:
  std::string origin_;
  int line_;
};

// The returned pointer points into table.fields. It is used before any further field can be added,
// and fields stop growing once a row exists.
const db::FieldDef* findField(const TableSource& table, const std::string& name) {
  for (auto& f : table.fields)
    if (tv::sameName(f.name, name)) return &f;
  return nullptr;
}

}  // namespace

std::vector<TableSource> parse(const std::string& text, const std::string& origin) {
  std::vector<TableSource> tables;
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    LineReader reader(origin, lineNumber);
    std::vector<Token> tokens = reader.tokens(line);
    if (tokens.empty()) continue;
    // A quoted first token gives no keyword, so a quoted word can only name a field in a value
    // line.
    const std::string keyword = tokens[0].quoted ? std::string() : tv::lowerName(tokens[0].text);

    if (keyword == "table") {
      if (tokens.size() != 2) reader.fail("expected: table <name>");
      // Table names are checked only within this one source; the build tool compares them across
      // sources.
      for (auto& t : tables)
        if (tv::sameName(t.name, tokens[1].text)) reader.fail("table " + t.name + " given twice");
      tables.push_back({tokens[1].text, {}, {}});
      continue;
    }
    if (tables.empty()) reader.fail("a \"table\" line must come first");
    TableSource& table = tables.back();

    if (keyword == "field") {
      if (!table.rows.empty()) reader.fail("fields come before the first row");
      if (tokens.size() < 3) reader.fail("expected: field <name> <type> [size] [default <value>]");
      db::FieldDef field;
      field.name = tokens[1].text;
      // A value line naming "In Use" also fails, because findField never sees that field.
      if (tv::sameName(field.name, "In Use")) reader.fail("\"In Use\" is added to every table");
      if (findField(table, field.name)) reader.fail("field " + field.name + " given twice");
      field.type = reader.type(tokens[2].text);
      size_t next = 3;
      if (field.type == db::FieldType::Text) {
        if (tokens.size() < 4) reader.fail("a Text field needs its size");
        double size = reader.number(tokens[3]);
        if (size < 1 || size > 255 || size != static_cast<int>(size))
          reader.fail("a Text size is a whole number from 1 to 255");
        field.size = static_cast<int>(size);
        next = 4;
      }
      if (next < tokens.size()) {
        // The default clause must be exactly the last two tokens. For example, field Name text 40
        // default "x" has six tokens with next at 4, while a stray size on a non-Text field, as in
        // field N integer 4, fails here.
        if (tv::lowerName(tokens[next].text) != "default" || next + 2 != tokens.size())
          reader.fail("expected: default <value> at the end of the field line");
        field.defaultValue = reader.value(tokens[next + 1], field.type);
      }
      field.allowZeroLength =
          field.type == db::FieldType::Text || field.type == db::FieldType::Memo;
      table.fields.push_back(std::move(field));
      continue;
    }
    if (keyword == "row") {
      if (tokens.size() != 1) reader.fail("a \"row\" line holds nothing else");
      if (table.fields.empty()) reader.fail("a row needs fields");
      table.rows.emplace_back();
      continue;
    }
    // A value of the current row: <field> = <value>
    if (table.rows.empty()) reader.fail("expected: table, field or row");
    // A value line is exactly a field, an unquoted "=" and a value; a quoted "=" does not count.
    if (tokens.size() != 3 || tokens[1].quoted || tokens[1].text != "=")
      reader.fail("expected: <field> = <value>");
    const db::FieldDef* field = findField(table, tokens[0].text);
    if (!field) reader.fail("table " + table.name + " has no field " + tokens[0].text);
    Row& row = table.rows.back();
    // Each field may be assigned once per row. The stored name is the declared spelling, whatever
    // case the line used.
    for (auto& a : row.values)
      if (tv::sameName(a.field, field->name)) reader.fail("field " + field->name + " given twice");
    db::Variant value = reader.value(tokens[2], field->type);
    // The length check counts the bytes of the string and is skipped for Null.
    if (field->type == db::FieldType::Text && value.isText() &&
        static_cast<int>(value.toText().size()) > field->size)
      reader.fail("the text is longer than " + std::to_string(field->size) + " characters");
    row.values.push_back({field->name, std::move(value)});
  }
  return tables;
}

void write(db::Database& database, const std::vector<TableSource>& tables) {
  for (const TableSource& table : tables) {
    // "In Use" is always field 0, ahead of the declared fields in their source order.
    std::vector<db::FieldDef> fields(1);
    fields[0].name = "In Use";
    fields[0].type = db::FieldType::Boolean;
    fields.insert(fields.end(), table.fields.begin(), table.fields.end());
    database.createTable(table.name, fields);
    if (table.rows.empty()) continue;
    auto rs = database.openTable(table.name);
    for (const Row& row : table.rows) {
      rs->addNew();
      for (const Assignment& a : row.values) rs->setField(a.field, a.value);
      rs->update();
    }
    rs->close();
  }
}

}  // namespace supply
