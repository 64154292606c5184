/*
 * Turns the text of a report template into a Template and tells which tables and fields that
 * template reads. parseTemplate splits the text into lines and tokenize splits each line into
 * words and quoted texts. A LineReader then hands these to readStatement and readItems, which
 * throw a TemplateError carrying the line's number at the first thing they cannot read.
 * parseTemplate keeps at most one open rows block and adds statements to it until end. tableNeeds
 * then walks the parsed body so the data loader fetches only the named fields, with tables matched
 * without regard to case.
 */
#include "platform/report/Template.h"

#include "core/value/Names.h"

#include <cctype>
#include <charconv>

namespace report {

namespace {

// quoted keeps a quoted text apart from a word, so a quoted "line" is text and never a keyword.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and "quoted texts"; a doubled quote inside a quoted text stands for
// one quote.
std::vector<Token> tokenize(std::string_view line, int lineNo) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // Spaces, tabs and carriage returns separate tokens, so a line ending in CR LF reads like one
    // ending in LF.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '"') {
      Token t{"", true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          // A doubled quote stands for one quote: "say ""hi""" gives the text say "hi".
          if (i + 1 < line.size() && line[i + 1] == '"') {
            t.text += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        t.text += line[i++];
      }
      // Quoted texts never span lines, so an opening quote with no closing quote on the same line
      // is an error.
      if (!closed) throw TemplateError(lineNo, "a quoted text is not closed");
      tokens.push_back(std::move(t));
    } else {
      size_t start = i;
      // A word also ends at a quote, so abc"d" gives the word abc and then the quoted text d.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '"')
        ++i;
      tokens.push_back({std::string(line.substr(start, i - start)), false});
    }
  }
  return tokens;
}

class LineReader {
 public:
  LineReader(std::vector<Token> tokens, int lineNo) : tokens_(std::move(tokens)), lineNo_(lineNo) {}

  bool atEnd() const { return pos_ >= tokens_.size(); }
  // Callers check atEnd() first, because peek does no bounds check.
  const Token& peek() const { return tokens_[pos_]; }
  Token next(const char* what) {
    if (atEnd()) fail(std::string("expected ") + what);
    return tokens_[pos_++];
  }
  // A word is passed through tv::lowerName before keywords and options are compared with it;
  // quoted texts are never passed through it, and a quoted token is refused where a word is
  // expected.
  std::string word(const char* what) {
    Token t = next(what);
    if (t.quoted) fail(std::string("expected ") + what + ", found \"" + t.text + "\"");
    return tv::lowerName(t.text);
  }
  double number(const char* what, double min, double max) {
    Token t = next(what);
    double v = 0;
    // from_chars must use up the whole token, so "12mm" and "" both fail. The limits are
    // inclusive, so a size of 72 is accepted and 72.5 is not.
    auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
    if (t.quoted || ec != std::errc() || end != t.text.data() + t.text.size())
      fail(std::string("expected ") + what + ", found \"" + t.text + "\"");
    if (v < min || v > max) fail(std::string(what) + " out of range: " + t.text);
    return v;
  }
  void expectEnd() {
    if (!atEnd()) fail("unexpected \"" + peek().text + "\"");
  }
  // Every parse error leaves through here, tagged with the reader's line.
  [[noreturn]] void fail(const std::string& message) const {
    throw TemplateError(lineNo_, message);
  }
  int lineNo() const { return lineNo_; }

 private:
  std::vector<Token> tokens_;
  size_t pos_ = 0;
  int lineNo_;
};

FieldRef fieldRef(const std::string& name, LineReader& r) {
  FieldRef f;
  // The name splits at its first dot: "Client.Name" gives table Client and field Name, "A.B.C"
  // gives table A and field "B.C", and a name with no dot has an empty table.
  auto dot = name.find('.');
  if (dot == std::string::npos) {
    f.field = name;
  } else {
    f.table = name.substr(0, dot);
    f.field = name.substr(dot + 1);
    if (f.table.empty()) r.fail("a field name is missing its table before \".\"");
  }
  if (f.field.empty()) r.fail("a field name is empty");
  return f;
}

// The items of a `line`: an item begins at `at` or at a second text or field; its options may
// come before or after its text.
std::vector<Item> readItems(LineReader& r, bool insideRows) {
  std::vector<Item> items;
  // cur is the item being built. curStarted records that an option or content has begun it, and
  // curHasContent that it has a text or field.
  Item cur;
  bool curHasContent = false;
  bool curStarted = false;
  // finish adds the current item if anything began it; an item with only options, as in line bold,
  // is an error.
  auto finish = [&]() {
    if (curStarted) {
      if (!curHasContent) r.fail("an item has no text or field");
      items.push_back(cur);
    }
    cur = Item{};
    curHasContent = false;
    curStarted = false;
  };
  while (!r.atEnd()) {
    const Token& t = r.peek();
    if (t.quoted) {
      // A second text or field starts a new item, so line "A" "B" gives two items, while options
      // given before the text stay with it.
      if (curHasContent) finish();
      cur.text = r.next("text").text;
      curHasContent = true;
      curStarted = true;
      continue;
    }
    std::string w = r.word("an item");
    if (w == "at") {
      // at always starts a new item: line at 10 "Name" bold at 40 field Client.Name gives two
      // items, the first one bold at 10 mm.
      finish();
      cur.at = r.number("a position in millimetres", 0, 1000);
    } else if (w == "field") {
      if (curHasContent) finish();
      cur.field = fieldRef(r.next("a field name").text, r);
      // Outside a rows block there is no current row, so an unqualified field would have nothing
      // to read from.
      if (!insideRows && cur.field->table.empty())
        r.fail("the field \"" + cur.field->field +
               "\" is outside a rows block and must name its table (Table.Field)");
      curHasContent = true;
    } else if (w == "mask") {
      Token m = r.next("a mask");
      // The mask is kept as written, quoted or not, and is not lower-cased.
      cur.mask = m.text;
    } else if (w == "width") {
      cur.width = r.number("a width in millimetres", 0.1, 1000);
    } else if (w == "size") {
      cur.size = r.number("a font size in points", 4, 72);
    } else if (w == "left") {
      cur.align = Align::Left;
    } else if (w == "right") {
      cur.align = Align::Right;
    } else if (w == "centre" || w == "center") {
      cur.align = Align::Centre;
    } else if (w == "bold") {
      cur.bold = true;
    } else if (w == "italic") {
      cur.italic = true;
    } else if (w == "wrap") {
      cur.wrap = true;
    } else {
      r.fail("unknown item option \"" + w + "\"");
    }
    // Any option marks the item as begun, so a trailing option with no text makes finish fail.
    curStarted = true;
  }
  finish();
  if (items.empty()) r.fail("a line holds no item");
  return items;
}

// Reads line, blank, rule or newpage; nothing when the keyword is none of them.
std::optional<Statement> readStatement(const std::string& keyword, LineReader& r, bool insideRows) {
  Statement s;
  if (keyword == "line") {
    s.kind = Statement::Kind::Line;
    s.items = readItems(r, insideRows);
  } else if (keyword == "blank") {
    s.kind = Statement::Kind::Blank;
    // A blank without a number keeps the default of one line. The number is truncated to an int
    // after the range check, so 2.5 gives 2.
    if (!r.atEnd()) s.count = static_cast<int>(r.number("a number of lines", 1, 100));
  } else if (keyword == "rule") {
    s.kind = Statement::Kind::Rule;
  } else if (keyword == "newpage") {
    s.kind = Statement::Kind::NewPage;
  } else {
    // Unknown keywords are left to the caller, which words the error differently inside and
    // outside a rows block.
    return std::nullopt;
  }
  // Catches leftovers such as rule 3 or newpage x.
  r.expectEnd();
  return s;
}

}  // namespace

Template parseTemplate(std::string_view text) {
  Template t;
  std::optional<RowsBlock> rows;
  int rowsLine = 0;
  int lineNo = 0;
  size_t pos = 0;
  // Using <= means a last line without a newline is still read. Text ending in a newline adds one
  // empty line, which is skipped below, and empty text gives the default Template.
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view raw = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNo;
    if (lineNo == 1 && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);

    size_t firstChar = raw.find_first_not_of(" \t\r");
    // Blank lines and lines whose first non-blank character is # are skipped but still counted, so
    // error numbers match the file's lines; a # later in a line does not start a comment.
    if (firstChar == std::string_view::npos || raw[firstChar] == '#') continue;

    LineReader r(tokenize(raw, lineNo), lineNo);
    std::string keyword = r.word("a keyword");

    // Inside a rows block only end, the head/first/foot prefixes and the four statements are
    // accepted; title, page, font and a nested rows are rejected as unknown.
    if (rows) {
      if (keyword == "end") {
        r.expectEnd();
        t.body.push_back(Element{std::nullopt, std::move(rows)});
        rows.reset();
        continue;
      }
      // Statements without a prefix go to row; "head line ..." adds a line to head.
      std::vector<Statement>* target = &rows->row;
      if (keyword == "head" || keyword == "first" || keyword == "foot") {
        target = keyword == "head" ? &rows->head : keyword == "first" ? &rows->first : &rows->foot;
        keyword = r.word("line, blank, rule or newpage");
      }
      auto s = readStatement(keyword, r, true);
      if (!s) r.fail("unknown keyword in a rows block \"" + keyword + "\"");
      target->push_back(std::move(*s));
      continue;
    }

    // These settings may appear anywhere outside a rows block, and a later one replaces an earlier
    // one.
    if (keyword == "title") {
      t.title = r.next("the report's title").text;
      r.expectEnd();
    } else if (keyword == "page") {
      std::string o = r.word("portrait or landscape");
      if (o == "portrait")
        t.orientation = Orientation::Portrait;
      else if (o == "landscape")
        t.orientation = Orientation::Landscape;
      else
        r.fail("expected portrait or landscape, found \"" + o + "\"");
      r.expectEnd();
    } else if (keyword == "font") {
      t.fontSize = r.number("a font size in points", 4, 72);
      r.expectEnd();
    } else if (keyword == "rows") {
      rows = RowsBlock{};
      rowsLine = lineNo;
      // The table name is kept as written, quoted or not; it is matched later without regard to
      // case.
      rows->table = r.next("a table name").text;
      if (!r.atEnd()) {
        const std::string how = r.word("group or each");
        if (how == "group")
          rows->groupField = r.next("a field name").text;
        else if (how == "each")
          rows->eachRow = true;
        else
          r.fail("expected group or each, found \"" + how + "\"");
      }
      r.expectEnd();
    } else if (keyword == "end") {
      r.fail("end without rows");
    } else if (auto s = readStatement(keyword, r, false)) {
      t.body.push_back(Element{std::move(*s), std::nullopt});
    } else {
      r.fail("unknown keyword \"" + keyword + "\"");
    }
  }
  // An unclosed block is reported at the line that opened it, not at the end of the text.
  if (rows) throw TemplateError(rowsLine, "rows block without end");
  return t;
}

namespace {

// Returns a reference into all. A later needsOf that adds a table can move the elements, so the
// reference may be used only until then.
TableNeeds& needsOf(std::vector<TableNeeds>& all, const std::string& table) {
  for (auto& n : all)
    if (sameName(n.table, table)) return n;
  // Tables are listed in the order they are first met.
  all.push_back(TableNeeds{table, {}, false});
  return all.back();
}

void addField(TableNeeds& n, const std::string& field) {
  for (const auto& f : n.fields)
    if (sameName(f, field)) return;
  n.fields.push_back(field);
}

void collect(std::vector<TableNeeds>& all, const std::vector<Statement>& statements,
             const std::string& rowsTable) {
  for (const auto& s : statements) {
    for (const auto& item : s.items) {
      if (!item.field) continue;
      const FieldRef& f = *item.field;
      // An unqualified field, or one naming the walked table in any case, is a column of that
      // table's rows. Any other table is read through its first row. Outside rows the parser has
      // already required a table, so top-level fields always take the second branch.
      if (f.table.empty() || (!rowsTable.empty() && sameName(f.table, rowsTable))) {
        addField(needsOf(all, rowsTable), f.field);
      } else {
        TableNeeds& n = needsOf(all, f.table);
        n.needsRow = true;
        addField(n, f.field);
      }
    }
  }
}

}  // namespace

std::vector<TableNeeds> tableNeeds(const Template& t) {
  std::vector<TableNeeds> all;
  for (const auto& e : t.body) {
    // A top-level statement is wrapped in a one-element vector so that collect handles it like a
    // block's statements.
    if (e.statement) collect(all, {*e.statement}, "");
    if (e.rows) {
      // The walked table is listed even when no field names it, and it comes before the other
      // tables its statements name.
      TableNeeds& n = needsOf(all, e.rows->table);
      if (!e.rows->groupField.empty()) addField(n, e.rows->groupField);
      for (const auto* part : {&e.rows->head, &e.rows->first, &e.rows->row, &e.rows->foot})
        collect(all, *part, e.rows->table);
    }
  }
  return all;
}

}  // namespace report
