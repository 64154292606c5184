/*
 * Checks the report template parser, the table needs derived from a parsed template, and value
 * formatting. Each parse check feeds template text to parseTemplate and inspects the title,
 * orientation, font size and body of line statements and rows blocks. Faulty texts must throw
 * TemplateError carrying the line number and a phrase of its message. tableNeeds is checked to
 * list tables in order of first use, with the fields a rows block reads. The example block in the
 * documentation file is pulled out and parsed, and formatValue is run over each kind of Variant
 * with and without masks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/value/Dates.h"
#include "platform/report/ReportData.h"
#include "platform/report/Template.h"

namespace {

using report::parseTemplate;
using report::TemplateError;

// The text covers a comment, a blank line, each setting, doubled quotes inside a quoted string, a
// quoted dotted field name holding a space, and every rows section (head, first, row, foot).
TEST(TemplateParse, ReadsSettingsLinesAndRowsBlocks) {
  const auto t = parseTemplate(
      "# a comment\n"
      "title \"Death Needs Analysis \"\n"
      "page landscape\n"
      "font 11\n"
      "\n"
      "line at 0 \"Name :\" at 40 field NADeath.Name bold\n"
      "line \"Say \"\"hi\"\"\" field NADeath.Income mask \"### ###\" width 30 right\n"
      "rows ItemisePrint group NewGrid\n"
      "  head line field NewGrid\n"
      "  first line bold field IncomeSource\n"
      "  line at 10 field \"ItemisePrint.Income Source\" wrap\n"
      "  foot blank 2\n"
      "end\n");
  // The trailing space inside the quotes is kept, so the title is taken exactly as written between
  // them.
  EXPECT_EQ(t.title, "Death Needs Analysis ");
  EXPECT_EQ(t.orientation, report::Orientation::Landscape);
  EXPECT_EQ(t.fontSize, 11);
  // Comments and blank lines add no body entry, so two line statements and one rows block give
  // three entries.
  ASSERT_EQ(t.body.size(), 3u);

  const auto& first = t.body[0].statement->items;
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].text, "Name :");
  EXPECT_FALSE(first[0].bold);
  // Each at sets the position of the item after it, so 40 belongs to the field, while the text
  // keeps the earlier at 0.
  EXPECT_EQ(*first[1].at, 40);
  EXPECT_EQ(first[1].field->table, "NADeath");
  EXPECT_TRUE(first[1].bold);  // an option after the field belongs to it

  const auto& second = t.body[1].statement->items;
  ASSERT_EQ(second.size(), 2u);
  // A doubled quote inside a quoted string reads as one quote character.
  EXPECT_EQ(second[0].text, "Say \"hi\"");
  EXPECT_EQ(second[1].mask, "### ###");
  EXPECT_EQ(second[1].align, report::Align::Right);

  const auto& rows = *t.body[2].rows;
  EXPECT_EQ(rows.groupField, "NewGrid");
  // group takes a field name and leaves eachRow false; the block below, written with EACH in
  // capitals, sets eachRow and has no group field, so the keyword is matched whatever its case.
  EXPECT_FALSE(rows.eachRow);
  const auto each = parseTemplate("rows PolsInvestsAmorts EACH\n  line field PolInvType\nend\n");
  EXPECT_TRUE(each.body[0].rows->eachRow);
  EXPECT_TRUE(each.body[0].rows->groupField.empty());
  EXPECT_EQ(rows.head.size(), 1u);
  EXPECT_EQ(rows.first.size(), 1u);
  ASSERT_EQ(rows.row.size(), 1u);
  // The quoted dotted form splits at the dot and keeps the space in the field name.
  EXPECT_EQ(rows.row[0].items[0].field->field, "Income Source");
  EXPECT_EQ(rows.foot[0].count, 2);

  // NADeath comes from a line statement and so needs a row, while the rows block's table does not;
  // NewGrid, named both as group and in head, is listed once, followed by the first and row fields
  // in order of appearance.
  const auto needs = report::tableNeeds(t);
  ASSERT_EQ(needs.size(), 2u);
  EXPECT_EQ(needs[0].table, "NADeath");
  EXPECT_TRUE(needs[0].needsRow);
  EXPECT_EQ(needs[1].table, "ItemisePrint");
  EXPECT_FALSE(needs[1].needsRow);  // an empty schedule still prints
  EXPECT_EQ(needs[1].fields,
            (std::vector<std::string>{"NewGrid", "IncomeSource", "Income Source"}));
}

// Each case pairs a faulty text with the one-based line the error must name and a phrase its
// message must contain.
TEST(TemplateParse, RefusesFaultyTemplatesNamingTheLine) {
  struct Case {
    const char* text;
    int line;
    const char* words;
  };
  // An unclosed rows block is reported at the line that opened it, and an unknown keyword inside a
  // block at its own line.
  const Case cases[] = {
      {"title \"A\"\nheading \"x\"\n", 2, "unknown keyword"},
      {"end\n", 1, "end without rows"},
      {"line \"a\"\nrows Amort\n  line field Year\n", 2, "without end"},
      {"line field Name\n", 1, "must name its table"},
      {"line at x \"a\"\n", 1, "position"},
      {"line \"open\n", 1, "not closed"},
      {"line at 5\n", 1, "no text or field"},
      {"line\n", 1, "no item"},
      {"page sideways\n", 1, "portrait or landscape"},
      {"rows Amort\n  middle line field Year\nend\n", 2, "unknown keyword"},
      {"line \"a\" shiny\n", 1, "unknown item option"},
      {"blank 2 3\n", 1, "unexpected"},
      {"rows Amort sorted\nend\n", 1, "group or each"},
      {"rows Amort each Year\nend\n", 1, "unexpected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parseTemplate(c.text);
      // Reached only when parseTemplate returns instead of throwing.
      ADD_FAILURE() << "accepted";
    } catch (const TemplateError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
}

// The example in the template format's documentation is one a window's author may copy.
TEST(TemplateParse, TheDocumentedExampleIsAValidTemplate) {
  // The path of the documentation file comes from a build-time macro.
  std::ifstream in(TORVANE_REPORT_README);
  ASSERT_TRUE(in) << TORVANE_REPORT_README;
  std::stringstream readme;
  readme << in.rdbuf();
  const std::string text = readme.str();
  const size_t heading = text.find("## Example");
  ASSERT_NE(heading, std::string::npos);
  // The example is the first fenced block after the heading; adding 4 skips the opening fence and
  // its newline, and the next fence ends the text handed to the parser.
  const size_t start = text.find("```\n", heading) + 4;
  const size_t end = text.find("```", start);
  const auto t = parseTemplate(text.substr(start, end - start));
  EXPECT_EQ(t.title, "Death Needs Analysis ");
  const auto needs = report::tableNeeds(t);
  ASSERT_EQ(needs.size(), 2u);
  EXPECT_EQ(needs[0].table, "NADeath");
  EXPECT_EQ(needs[1].table, "Amort");
}

TEST(FormatValue, PrintsEachKindOfValue) {
  using tv::Variant;
  struct Case {
    Variant value;
    const char* mask;
    const char* expected;
  };
  // A date is held as a day number: the same number prints as a date when the Variant is a date,
  // or when a plain double meets a date mask.
  const double day = tv::dayNumber(1970, 3, 15);
  // A digit mask groups by its spaces and pads on the left, so 820000 under the nine-digit mask
  // gets a leading space, and .00 rounds 1234567.891 to two places; dates ignore a digit mask, and
  // null and empty both print nothing.
  const Case cases[] = {
      {Variant("  as typed "), "### ###", "  as typed "},  // text is never masked
      {Variant::date(day), "", "15/03/1970"},
      {Variant::date(day), "### ###", "15/03/1970"},
      {Variant(day), "dd/mm/yyyy", "15/03/1970"},
      {Variant::null(), "### ###", ""},
      {Variant(), "", ""},
      {Variant(int16_t{42}), "", "42"},
      {Variant(12.5), "", "12.5"},
      {Variant(1234567.891), "### ### ###.00", "1 234 567.89"},
      {Variant(820000.0), "### ### ###", " 820 000"},
      {Variant(true), "", "True"},
      {Variant(false), "### ###", "False"},  // a Yes/No field is never masked
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.expected) + " under \"" + c.mask + "\"");
    EXPECT_EQ(report::formatValue(c.value, c.mask), c.expected);
  }
}

}  // namespace
