// What the death and disability analyses print, on values: the row count of the amortisation
// table and schedule, the NADeath row, the Amort rows and the itemised schedule's rows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "analyses/common/ItemiseSchedule.h"
#include "analyses/common/NAPrintRows.h"
#include "core/record/ClientRecord.h"
#include "core/value/Dates.h"

namespace {

using analyses::ItemiseGroup;
using analyses::ItemiseKind;
using record::ClientRecord;
using report::PrintRow;

// Returns the value of the first field in the row with this name, or nullopt when the row has no
// such field. Tests rely on the nullopt to check that a field is left out of a row, not merely
// empty.
std::optional<tv::Variant> fieldOf(const PrintRow& row, const std::string& name) {
  for (const auto& f : row)
    if (f.name == name) return f.value;
  return std::nullopt;
}

// A missing field counts as a test failure that names the field. It still returns an empty string,
// so the caller's comparison runs and the test goes on.
std::string textOf(const PrintRow& row, const std::string& name) {
  const auto v = fieldOf(row, name);
  EXPECT_TRUE(v.has_value()) << name;
  return v ? v->toText() : std::string();
}

// Fills the list named table + "Items" and sets table + "Itemise" to the flag, which defaults to
// 1. The column count comes from the first row, so rows must not be empty. For example,
// "DTHRealEst" with {{"Farm", 900000, 5}} gives a 3-column, 1-row "DTHRealEstItems" and sets
// "DTHRealEstItemise" to 1.
void itemise(ClientRecord& rec, const std::string& table,
             std::initializer_list<std::initializer_list<tv::Variant>> rows, int16_t flag = 1) {
  record::ItemList& list = rec.list(table + "Items");
  // redim takes columns first, then rows, which matches at(column, row) below.
  list.redim(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
  int r = 0;
  for (const auto& row : rows) {
    int c = 0;
    for (const tv::Variant& v : row) list.at(c++, r) = v;
    ++r;
  }
  rec.set(table + "Itemise", tv::Variant(flag));
}

// The cases pin the count rule. Below 51 years covered, the count is the years covered + 1,
// whatever the period. At 51 it is the period + 1, rounded half to even and held between 1 and 51:
// 19.5 gives 20, 20.5 gives 22, and 60 gives 51. The rows printed stop at 50.
TEST(AmortRows, CountFollowsTheYearsCoveredOrTheCoverPeriodAndPrintsAtMostFifty) {
  // covered is the years the funds cover, period is the cover period, count is the expected
  // amortRowCount, and printed is the expected number of rows from amortRows.
  struct Case {
    int covered;
    double period;
    int count;
    size_t printed;
  };
  const Case cases[] = {
      {3, 20, 4, 4},
      {9, 20, 10, 10},
      {10, 0, 11, 11},
      {10, 50, 11, 11},
      {48, 20, 49, 49},
      {49, 20, 50, 50},
      {50, 5, 51, 50},
      {51, 20, 21, 21},
      {51, 49, 50, 50},
      {51, 50, 51, 50},
      {51, 0, 1, 1},
      {51, 60, 51, 50},
      {51, 19.5, 20, 20},
      {51, 20.5, 22, 22},
      // A negative cover period counts as 0.
      {51, -3, 1, 1},
  };
  // Each year y from 1 to 51 gets capital 1000·y and income available y. The last printed row's
  // values then show which year it is: 50 printed rows end with Capital 50 000 and Available 50.
  ClientRecord rec;
  analyses::NAFormValues form;
  for (int y = 1; y <= 51; ++y) {
    rec.set("NAAmortCapital", y, 1000.0 * y);
    form.IncomeAvailable[y] = y;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.covered) + " years, period " + std::to_string(c.period));
    // n can be 51, so the cases at 51 also check that amortRows cuts the table at 50 rows.
    const int n = analyses::amortRowCount(c.covered, c.period);
    EXPECT_EQ(n, c.count);
    const auto rows = analyses::amortRows(rec, form, n);
    ASSERT_EQ(rows.size(), c.printed);
    EXPECT_EQ(fieldOf(rows.back(), "Year")->toDouble(), static_cast<double>(c.printed));
    EXPECT_EQ(fieldOf(rows.back(), "Capital")->toDouble(), 1000.0 * c.printed);
    EXPECT_EQ(fieldOf(rows.back(), "Available")->toDouble(), static_cast<double>(c.printed));
  }
}

// The record holds separate notes for death and disability, so each twin's notes field can be told
// apart. The birth date number set here prints as a single space, as
// BirthDateNotesAndTheTwinsFields checks first.
class NADeathRow : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.set("Name", "J Botha");
    rec.set("Income", 1000);
    rec.set("PeriodDeath", 20);
    rec.set("BirthDateNum", -36521.0);
    rec.set("DeathNotes", "Bond to settle");
    rec.set("DISANotes", "Adapt the house");
  }
  // Every call builds a fresh row from rec and the fixture's shown. A test sets shown's monthly
  // figures or includeNotes before calling.
  PrintRow row(analyses::NAKind kind = analyses::NAKind::Death) {
    return analyses::naDeathRow(rec, analyses::twinOf(kind), shown);
  }
  ClientRecord rec;
  analyses::NAShown shown;
};

// The cases show that the difference is |available − required|. The text says Excess only when
// available is above required; equal figures count as a Shortfall of 0. For example, 1001 against
// 1000 gives "Excess" and 1.
TEST_F(NADeathRow, MonthlyDifferenceIsNamedByItsDirectionAndNeverNegative) {
  struct Case {
    analyses::NAKind kind;
    double available, required;
    const char* text;
    double difference;
  };
  using analyses::NAKind;
  const Case cases[] = {
      {NAKind::Death, 1000, 1000, "Initial Monthly Shortfall (at death)", 0},
      {NAKind::Death, 1001, 1000, "Initial Monthly Excess (at death)", 1},
      {NAKind::Death, 0, 1000, "Initial Monthly Shortfall (at death)", 1000},
      {NAKind::Disability, 1000, 1000, "Initial Monthly Shortfall (at disability)", 0},
      {NAKind::Disability, 1001, 1000, "Initial Monthly Excess (at disability)", 1},
  };
  for (const Case& c : cases) {
    shown.monthlyAvailable = c.available;
    shown.monthlyRequired = c.required;
    const PrintRow r = row(c.kind);
    EXPECT_EQ(textOf(r, "IncomeShortText"), c.text);
    EXPECT_EQ(fieldOf(r, "IncomeShort")->toDouble(), c.difference) << c.text;
  }
}

TEST_F(NADeathRow, NetCapitalPrintsAsWorthOrShortfallUnderTheMask) {
  // A negative net prints its size after "Capital Shortfall". Numbers group thousands with spaces
  // and are padded to one width: 100000 prints as " 100 000", but 1234567 fills the width with no
  // pad.
  const std::pair<double, const char*> cases[] = {
      {-250000, "Capital Shortfall :  250 000"},
      {1234567, "Net capital worth for investment : 1 234 567"},
      {100000, "Net capital worth for investment :  100 000"},
  };
  for (const auto& [net, text] : cases) {
    rec.set("NANetCapital", net);
    EXPECT_EQ(textOf(row(), "ShoRTFall"), text);
  }
  // Zero is not negative.
  rec.set("NANetCapital", 0.0);
  // rfind with position 0 only matches at the start, so this is a prefix check that does not
  // depend on how zero is padded.
  EXPECT_EQ(textOf(row(), "ShoRTFall").rfind("Net capital worth for investment : ", 0), 0u);
}

TEST_F(NADeathRow, BirthDateNotesAndTheTwinsFields) {
  // dayNumber(1970, 3, 9) prints day first, as dd/mm/yyyy.
  EXPECT_EQ(textOf(row(), "BirthDate"), " ");
  rec.set("BirthDateNum", static_cast<double>(tv::dayNumber(1970, 3, 9)));
  EXPECT_EQ(textOf(row(), "BirthDate"), "09/03/1970");

  // Without includeNotes, the heading, colon and notes are all empty strings but still present in
  // the row.
  for (const char* f : {"NotesHeading", "NotesColon", "Notes"}) EXPECT_EQ(textOf(row(), f), "");
  shown.includeNotes = true;
  EXPECT_EQ(textOf(row(), "NotesHeading"), "Notes");
  EXPECT_EQ(textOf(row(), "NotesColon"), ":");
  EXPECT_EQ(textOf(row(), "Notes"), "Bond to settle");
  EXPECT_EQ(textOf(row(analyses::NAKind::Disability), "Notes"), "Adapt the house");

  // The death twin reads lib5 and the disability twin reads DISAlib5. The disability twin takes
  // its Period from MDisaDTS15.
  rec.set("lib5", 7000);
  rec.set("DISAlib5", 9000);
  rec.set("MDisaDTS15", 12);
  EXPECT_EQ(fieldOf(row(), "ANSLib5")->toDouble(), 7000);
  EXPECT_EQ(fieldOf(row(analyses::NAKind::Disability), "ANSLib5")->toDouble(), 9000);
  EXPECT_EQ(fieldOf(row(analyses::NAKind::Disability), "Period")->toDouble(), 12);
}

// An itemised income list is wanted even with the box clear. It gives a title row, a heading row
// and one row per item: 1 + 1 + 3 = 5. The real-estate list is itemised too but adds nothing
// without the box. Amounts print grouped and padded like "  1 500", and escalations print with two
// decimals and " %".
TEST(ItemisedSchedule, AnItemisedIncomeListComesWithoutTheBoxAndTheCapitalListsDoNot) {
  ClientRecord rec;
  rec.set("Name", "J Botha");
  itemise(rec, "DTHFutMonInc",
          {{"Rent", 1500.0, 12.0, 1.0, 10.0},
           {"Royalties", 250.0, 6.5, 2.0, 4.0},
           {"Pension", 3000.0, 0.0, 1.0, 50.0}});
  itemise(rec, "DTHRealEst", {{"Farm", 900000.0, 5.0}});
  const auto& twin = analyses::deathTwin();

  EXPECT_TRUE(analyses::itemiseWanted(rec, twin, false));
  EXPECT_EQ(analyses::itemiseHeading(rec, analyses::NAKind::Death),
            "Schedule of Itemised Details for J Botha   (year 1 is year of actual death)");
  const auto rows = analyses::itemiseRows(analyses::itemiseGroups(rec, twin, false));
  ASSERT_EQ(rows.size(), 5u);
  // NewGrid carries the group number on every row of the group, the title row included.
  for (const auto& r : rows) EXPECT_EQ(fieldOf(r, "NewGrid")->toDouble(), 1);
  EXPECT_EQ(textOf(rows[0], "IncomeSource"), "Future-value Monthly Income Available");
  EXPECT_FALSE(fieldOf(rows[0], "Amount"));
  const char* heading[] = {"Source", "Amount", "Escl.  ", "From Year", "To Year"};
  const char* rent[] = {"Rent", "  1 500", "12.00 %", "1", "10"};
  const char* fields[] = {"IncomeSource", "Amount", "Escalation", "FromAge", "ToAge"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(textOf(rows[1], fields[i]), heading[i]);
    EXPECT_EQ(textOf(rows[2], fields[i]), rent[i]);
  }
  EXPECT_EQ(textOf(rows[3], "Escalation"), "6.50 %");
  EXPECT_EQ(textOf(rows[4], "Escalation"), "0.00 %");
}

TEST(ItemisedSchedule, TheBoxBringsEveryItemisedListInGroupOrder) {
  ClientRecord rec;
  const auto& twin = analyses::deathTwin();
  EXPECT_FALSE(analyses::itemiseWanted(rec, twin, false));
  // The box alone: a schedule of the heading line.
  EXPECT_TRUE(analyses::itemiseWanted(rec, twin, true));
  EXPECT_TRUE(analyses::itemiseGroups(rec, twin, true).empty());
  EXPECT_EQ(analyses::itemiseHeading(rec, analyses::NAKind::Death),
            "Schedule of Itemised Details for    (year 1 is year of actual death)");

  for (const char* t : {"DTHFutMonInc", "DTHMonIncReq"})
    itemise(rec, t, {{"x", 1.0, 0.0, 1.0, 2.0}});
  for (const char* t : {"DTHRealEst", "DTHStocks", "DTHCars", "DTHOtherCap", "DTHMortgage",
                        "DTHOtherLoans", "DTHCreditCard", "DTHEstateDuty", "DTHOtherExp"})
    itemise(rec, t, {{"Item", 2000.0, 5.0}, {"", 0.0, 1.0}});
  // With the box, the nine capital and liability lists join the two income lists. No group 5 or 7
  // comes from the lists set here, so the numbers skip them.
  const auto groups = analyses::itemiseGroups(rec, twin, true);
  std::vector<int> numbers;
  for (const auto& g : groups) numbers.push_back(g.number);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13}));
  // The tenth group in the list is group 12.
  EXPECT_EQ(groups[9].title, "Estate duty/fees etc.");

  const auto rows = analyses::itemiseRows(groups);
  // Every list of n + 1 rows gives n + 3, blank rows included.
  EXPECT_EQ(rows.size(), 2 * 3 + 9 * 4u);
  // Rows 0–5 belong to groups 1 and 2, row 6 is group 3's title and row 7 its heading. A dated
  // group's heading says "At Year" and has no Escalation field.
  const PrintRow& head = rows[7];  // group 3's heading row
  EXPECT_EQ(textOf(head, "FromAge"), "At Year");
  EXPECT_FALSE(fieldOf(head, "Escalation"));
  const PrintRow& capital = rows[8];
  EXPECT_EQ(textOf(capital, "IncomeSource"), "Item");
  EXPECT_EQ(textOf(capital, "Amount"), "  2 000");
  EXPECT_EQ(textOf(capital, "FromAge"), "5");
  EXPECT_FALSE(fieldOf(capital, "Escalation"));
  EXPECT_FALSE(fieldOf(capital, "ToAge"));

  // A flag other than 1 leaves its list out, rows and all.
  rec.set("DTHCarsItemise", tv::Variant(int16_t{0}));
  rec.set("DTHMortgageItemise", tv::Variant(int16_t{2}));
  // Two of the eleven lists are flagged off, leaving 9.
  EXPECT_EQ(analyses::itemiseGroups(rec, twin, true).size(), 9u);
  // Without the box the capital and liability lists are passed over.
  EXPECT_EQ(analyses::itemiseGroups(rec, twin, false).size(), 2u);
}

// The disability twin reads only the DISA lists, so the DTHEstateDuty list is ignored. A capital
// list alone is not wanted without the box. Group 12 keeps its number here but takes a different
// title.
TEST(ItemisedSchedule, TheDisabilityTwinAndOtherAnalysesHeadingsAndTitles) {
  ClientRecord rec;
  rec.set("Name", "J Botha");
  itemise(rec, "DISAEstateDuty", {{"Ramp", 30000.0, 1.0}});
  itemise(rec, "DTHEstateDuty", {{"Fees", 1.0, 1.0}});
  const auto& twin = analyses::disabilityTwin();
  EXPECT_FALSE(analyses::itemiseWanted(rec, twin, false));
  const auto groups = analyses::itemiseGroups(rec, twin, true);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].number, 12);
  EXPECT_EQ(groups[0].title, "Conversion costs etc.");
  EXPECT_EQ(analyses::itemiseHeading(rec, analyses::NAKind::Disability),
            "Schedule of Itemised Details for J Botha   (year 1 is year of actual disability)");

  // The retirement schedule: its own groups and year headings.
  const record::ItemList& income = rec.list("DISAEstateDutyItems");
  // ItemiseHeadings gives the from, to and at headings in that order. They replace the "From
  // Year", "To Year" and "At Year" headings.
  const analyses::ItemiseHeadings ages{"From Age.", "To Age.", "At Age."};
  // The same list feeds both groups. Group 1 takes rows 0–2 (title, heading, item), so row 4 is
  // group 5's heading, with NewGrid 5.
  const auto rows = analyses::itemiseRows({{1, "Pensions", ItemiseKind::Income, &income},
                                           {5, "Lump sums", ItemiseKind::Dated, &income}},
                                          ages);
  EXPECT_EQ(textOf(rows[1], "FromAge"), "From Age.");
  EXPECT_EQ(textOf(rows[1], "ToAge"), "To Age.");
  EXPECT_EQ(textOf(rows[4], "FromAge"), "At Age.");
  EXPECT_EQ(fieldOf(rows[4], "NewGrid")->toDouble(), 5);
}

}  // namespace
