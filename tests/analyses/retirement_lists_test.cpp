// The retirement window's itemised lists and what its report prints, on values: the columns and
// checks of each list, what OK makes of a list's rows, the NARA row with its premium block, the
// Amort rows and the groups of the itemised schedule.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analyses/common/NAPrintRows.h"
#include "analyses/common/PremiumFound.h"
#include "analyses/retirement/NARAItemise.h"
#include "analyses/retirement/RetirementPrint.h"
#include "core/record/ClientRecord.h"
#include "core/value/Mask.h"
#include "tests/analyses/NARecordSupport.h"

namespace {

using namespace analyses;
using tv::Variant;

// Builds an item list from row-major cells. The column count comes from the first row alone, and
// an empty outer vector throws from at(). The list is indexed as at(column, row), the reverse of
// the nested vectors' order.
record::ItemList rows(std::vector<std::vector<Variant>> cells) {
  record::ItemList l;
  l.redim(static_cast<int>(cells.at(0).size()), static_cast<int>(cells.size()));
  for (size_t r = 0; r < cells.size(); ++r)
    for (size_t c = 0; c < cells[r].size(); ++c)
      l.at(static_cast<int>(c), static_cast<int>(r)) = cells[r][c];
  return l;
}

// Flattens a print row into a map keyed by field name, so expectations can look fields up by name;
// if a name repeats, the last value wins.
std::map<std::string, Variant> asMap(const report::PrintRow& row) {
  std::map<std::string, Variant> m;
  for (const auto& f : row) m[f.name] = f.value;
  return m;
}

// One case per Itemise button, holding its expected columns, head-line count, and the box and
// record field that its total drives. Button 4 is left out of the table and is checked only at the
// end.
TEST(RetirementLists, EachButtonHasItsShapeCaptionAndDrivenFigure) {
  struct Case {
    int button;
    std::vector<std::string> captions;
    std::vector<int> widths;
    int headLines;
    // For button 0 this is built from nullptr, meaning no driven box. For button 11 it is built
    // from a bare name with no index.
    DrivenBox box;
    // Null for button 0, whose list drives no record field.
    const char* field;
  };
  const Case cases[] = {
      {0,
       {"Source of monthly income available", "Amount", "Escl.", "From Age", "To Age"},
       {6000, 1300, 700, 640, 640},
       2,
       nullptr,
       nullptr},
      {1, {"Real Estate", "Amount"}, {8030, 1300}, 1, DrivenBox("numAss", 0), "AnsLAss1"},
      {2, {"Stocks & cash etc.", "Amount"}, {8030, 1300}, 1, DrivenBox("numAss", 1), "AnsLAss2"},
      {3, {"Business Sale", "Amount"}, {8030, 1300}, 1, DrivenBox("numAss", 2), "AnsLAss3"},
      {5, {"Other Capital", "Amount"}, {8030, 1300}, 1, DrivenBox("numAss", 4), "AnsLAss5"},
      {6, {"Mortgages", "Amount"}, {8030, 1300}, 1, DrivenBox("numLib", 0), "AnsLLib1"},
      {7, {"Retirement Properties", "Amount"}, {8030, 1300}, 1, DrivenBox("numLib", 1), "AnsLLib2"},
      {8, {"New Car/RV", "Amount"}, {8030, 1300}, 1, DrivenBox("numLib", 2), "AnsLLib3"},
      {9, {"Travel Plans", "Amount"}, {8030, 1300}, 1, DrivenBox("numLib", 3), "AnsLLib4"},
      {10,
       {"Other Expenses", "Amount", "At Age"},
       {7340, 1300, 690},
       2,
       DrivenBox("numLib", 4),
       "AnsLLib5"},
      {11,
       {"Monthly Income Required", "Amount", "Escl.", "From Age", "To Age"},
       {6000, 1300, 700, 640, 640},
       2,
       "numMonIncPD",
       "IncomePD"},
  };
  // The loop fails with the button number attached, so a mismatch names the list it came from.
  for (const Case& c : cases) {
    const ListShape shape = naraItemiseShape(c.button);
    // ASSERT rather than EXPECT, so the column loop below never indexes past a shorter shape; a
    // mismatch ends the whole test.
    ASSERT_EQ(shape.columns.size(), c.captions.size()) << c.button;
    for (size_t k = 0; k < c.captions.size(); ++k) {
      EXPECT_EQ(shape.columns[k].caption, c.captions[k]) << c.button;
      EXPECT_EQ(shape.columns[k].widthTwips, c.widths[k]) << c.button;
    }
    EXPECT_EQ(shape.headLines, c.headLines) << c.button;
    // naraLists() is indexed by button number, so its order must follow the buttons.
    const NARAList& l = naraLists()[static_cast<size_t>(c.button)];
    // EXPECT_STREQ treats two null pointers as equal, which is what button 0's case relies on.
    EXPECT_STREQ(l.box.name, c.box.name) << c.button;
    EXPECT_EQ(l.box.index, c.box.index) << c.button;
    EXPECT_STREQ(l.field, c.field) << c.button;
  }
  // The policies button opens no itemised list of its own; only its flag name is held in the list
  // table.
  EXPECT_TRUE(naraItemiseShape(kNARAPoliciesButton).columns.empty());
  EXPECT_STREQ(naraLists()[4].flag, "RNAPoliciesItemise");
}

// Each case types text into one column of one list, with "before" as the cell's previous text. A
// refusal puts that text back and gives the column rule's message.
TEST(RetirementLists, TypedCellsAreCheckedByTheirListsRules) {
  // Sixty characters is the longest description accepted; the cases add one more to get a refusal.
  const std::string sixty(60, 'x');
  struct Case {
    int button, column;
    std::string typed;
    bool refused;
    std::string shown;  // what the cell then shows
    const char* message;
  };
  // Amounts are rounded half to even: 1234.5 becomes 1234 and 1235.5 becomes 1236. An empty amount
  // becomes 0. Negative, non-numeric and too-large amounts share one message. List 0's Escl.
  // column refuses a fraction. In list 11 column 2 and in list 10's At Age column, 999 or 500 are
  // accepted and 1000 is refused with the year message.
  const Case cases[] = {
      {1, 0, sixty, false, sixty, ""},
      // A refused description goes back to its previous text in these lists.
      {1, 0, sixty + "y", true, "before", kTooManyCharacters},
      {11, 0, sixty + "y", true, "before", kTooManyCharacters},
      {1, 1, "1234.5", false, "1234", ""},
      {1, 1, "1235.5", false, "1236", ""},
      {1, 1, "", false, "0", ""},
      {1, 1, "100000000", true, "before", kAmountRange},
      {1, 1, "-1", true, "before", kAmountRange},
      {1, 1, "abc", true, "before", kAmountRange},
      {0, 2, "30", false, "30", ""},
      {0, 2, "30.5", true, "before", kEscalationRange},
      {11, 2, "500", false, "500", ""},
      {11, 2, "1000", true, "before", kYearRange},
      {10, 2, "999", false, "999", ""},
      {10, 2, "1000", true, "before", kYearRange},
      {0, 3, "1000", true, "before", kYearRange},
      {11, 4, "85", false, "85", ""},
  };
  for (const Case& c : cases) {
    const ListShape shape = naraItemiseShape(c.button);
    // The verdict depends only on the column's rule, so lists built with the same rule accept and
    // refuse alike.
    const CellVerdict v =
        checkItemCell(shape.columns.at(static_cast<size_t>(c.column)).rule, c.typed, "before");
    EXPECT_EQ(v.refused, c.refused) << c.button << " " << c.typed;
    EXPECT_EQ(v.text, c.shown) << c.button << " " << c.typed;
    // The message is compared only for refusals; it is not checked for accepted text.
    if (c.refused) EXPECT_EQ(v.message, c.message) << c.button << " " << c.typed;
  }
}

// OK turns a list's rows into three values: the figure written to the driven field, the itemise
// flag, and the cover period.
TEST(RetirementLists, OkDerivesTheFlagFigureAndCoverFromTheRows) {
  struct Case {
    const char* what;
    int button;
    record::ItemList list;
    double ageRetirement;
    double figure;
    int flag;
    double cover;
  };
  // For list 11, cover runs from the lowest From Age to the highest To Age: 65 to 85 gives 20. It
  // is capped at 50 and can go negative (70 to 65 gives -5). Ages are rounded half to even, so
  // 64.5 to 75.5 gives 64 to 76, which is 12. The flag is 0 only when every row ends before
  // retirement. In list 10, an expense at or before retirement, or with an empty age, counts
  // toward the figure. Capital lists sum their amounts, and a zero total leaves the flag 0.
  const Case cases[] = {
      {"income required from retirement", 11,
       rows({{"a", 5000, 0, 65, 75}, {"b", 3000, 0, 75, 85}}), 65, 5000, 1, 20},
      {"income required, retirement earlier", 11,
       rows({{"a", 5000, 0, 65, 75}, {"b", 3000, 0, 75, 85}}), 60, 0, 1, 20},
      {"income required before retirement only", 11, rows({{"a", 4000, 0, 50, 60}}), 65, 0, 0, 10},
      {"cover at most 50", 11, rows({{"a", 4000, 0, 60, 120}}), 60, 4000, 1, 50},
      {"cover with no lower limit", 11, rows({{"a", 4000, 0, 70, 65}}), 70, 4000, 1, -5},
      {"ages as whole numbers", 11, rows({{"a", 100, 0, 64.5, 75.5}}), 64.5, 100, 1, 12},
      {"other expenses at and after retirement", 10, rows({{"a", 10000, 60}, {"b", 20000, 70}}), 65,
       10000, 1, 0},
      {"other expenses after retirement only", 10, rows({{"b", 20000, 70}}), 65, 0, 1, 0},
      {"other expense at an empty age", 10, rows({{"b", 20000, ""}}), 65, 20000, 1, 0},
      {"capital", 1, rows({{"a", 100}, {"b", 250}}), 65, 350, 1, 0},
      {"capital of zero", 6, rows({{"a", 0}}), 65, 0, 0, 0},
      {"future income", 0, rows({{"a", 1000, 6, 65, 80}}), 65, 1000, 1, 0},
  };
  for (const Case& c : cases) {
    // The row count is passed apart from the list, so the callee reads only that many rows.
    const NARAItemiseTotals t = naraItemiseTotals(c.button, c.list, c.list.rows(), c.ageRetirement);
    EXPECT_EQ(t.figure, c.figure) << c.what;
    EXPECT_EQ(t.flag, c.flag) << c.what;
    EXPECT_EQ(t.cover, c.cover) << c.what;
  }
  // No rows at all: nothing itemised and no cover.
  const NARAItemiseTotals none = naraItemiseTotals(11, rows({{"", "", "", "", ""}}), 0, 65);
  EXPECT_EQ(none.flag, 0);
  EXPECT_EQ(none.cover, 0);
}

// The income at retirement comes from the row whose From Age to To Age span holds the given age,
// counting the start but not the end. At 75, row a (65 to 75) is out and row b (75 to 85) gives
// 3000. At 60, no row applies and the result is 0.
TEST(RetirementLists, TheIncomeRequiredAgainAtAnotherRetirementAge) {
  const record::ItemList l = rows({{"a", 5000, 0, 65, 75}, {"b", 3000, 0, 75, 85}});
  EXPECT_EQ(naraIncomeAtRetirement(l, l.rows(), 65), 5000);
  EXPECT_EQ(naraIncomeAtRetirement(l, l.rows(), 60), 0);
  EXPECT_EQ(naraIncomeAtRetirement(l, l.rows(), 75), 3000);
  // 85 minus 65 is 20, the same cover that OK derives from these rows.
  EXPECT_EQ(naraCoverPeriod(l, l.rows()), 20);
}

// With the first argument up to 49, the count is that number plus one (30 gives 31, 49 gives 50),
// and 50 also gives 50. At 51, the cover period plus one decides instead (20 gives 21), capped at
// 50 and never below 1.
TEST(RetirementPrint, AmortRowCountIsOneToFifty) {
  struct Case {
    int years;
    double cover;
    int rows;
  } cases[] = {{1, 20, 2},
               {30, 20, 31},
               {48, 20, 49},
               {49, 20, 50},
               {50, 20, 50},
               {51, 20, 21},
               {51, 49.5, 50},
               {51, 50, 50},
               {51, 60, 50},
               {51, 0, 1},
               // A negative cover period counts as none: one row, never fewer.
               {51, -5, 1}};
  // Each failure prints both inputs, so a boundary case can be told apart.
  for (const Case& c : cases)
    EXPECT_EQ(naraAmortRowCount(c.years, c.cover), c.rows) << c.years << " " << c.cover;
}

// Amortisation rows read record slots 1 to n and form slots 1 to n. Each row's Year is the
// retirement age plus the row's offset, so the third row shows 65 + 2 = 67.
TEST(RetirementPrint, AmortYearIsTheAge) {
  record::ClientRecord rec;
  rec.set("AgeRetiment", 65);
  NARAFormValues form;
  for (int r = 1; r <= 3; ++r) {
    rec.set("NAAmortCapital", r, 1000.0 * r);
    rec.set("NAAmortInterest", r, 10.0 * r);
    rec.set("NAAmortRequired", r, 5.0 * r);
    // IncomeAvailable is indexed from 1 like the record slots, so form slot r feeds output row r -
    // 1.
    form.IncomeAvailable[static_cast<size_t>(r)] = 2.0 * r;
  }
  const auto out = naraAmortRows(rec, form, 3);
  ASSERT_EQ(out.size(), 3u);
  const auto last = asMap(out[2]);
  // Each value below is the third slot's: 1000, 10, 2 and 5 times 3.
  EXPECT_EQ(last.at("Year").toDouble(), 67);
  EXPECT_EQ(last.at("Capital").toDouble(), 3000);
  EXPECT_EQ(last.at("Interest").toDouble(), 30);
  EXPECT_EQ(last.at("Available").toDouble(), 6);
  EXPECT_EQ(last.at("Required").toDouble(), 15);
}

// Holds the example client's record (current age 55, retiring at 65, net capital 1 800 000), the
// answers the window showed, and the print ticks. premiumFound() is shared, so it is reset before
// and after each test and a found premium cannot carry into another test.
class NARARow : public ::testing::Test {
 protected:
  void SetUp() override {
    premiumFound().reset();
    rec_.set("Name", "A Client");
    rec_.set("BirthDateNum", -36521.0);
    rec_.set("CurrAge", 55);
    rec_.set("AgeRetiment", 65);
    rec_.set("YearsToRet", 10);
    rec_.set("NANetCapital", 1800000);
    shown_.monthlyRequired = 19547;
    shown_.answer2 = "1 570 000 additional cover required.";
  }
  void TearDown() override { premiumFound().reset(); }
  // Builds the row again on each call, so changes to rec_, shown_ or options_ made between calls
  // are seen.
  std::map<std::string, Variant> row() const { return asMap(naraRow(rec_, shown_, options_)); }
  // The premium calculator opened from Show Premium and its answer found.
  void premium(double answer = 7747) {
    rec_.set("NAPremiumCapital", 1570000);
    // Caller mode 2 marks the calculator as opened from this analysis; the spoiler test uses 1 for
    // the education window.
    rec_.set("PremCallerMode", Variant(static_cast<int16_t>(2)));
    rec_.set("PremEMVRequired", 1570000);
    rec_.set("PremTermLength", Variant(static_cast<int16_t>(10)));
    rec_.set("PremGrowthRate", 10);
    rec_.set("PremEscalation", 0);
    rec_.set("PremAnswer", answer);
    premiumFound() = PremiumFound{1570000, 10, 10, 0};
  }

  record::ClientRecord rec_;
  NARAShown shown_;
  NARAPrintOptions options_;
};

// The fields printed from the record and from the shown answers, each varied once to show the text
// it chooses.
TEST_F(NARARow, TheAnalysisFields) {
  const auto r = row();
  EXPECT_EQ(r.at("IncomeRA").toDouble(), 19547);
  EXPECT_EQ(r.at("IncomeShortText").toText(),
            "Initial Future-value Monthly Shortfall (at retirement date)");
  EXPECT_EQ(r.at("IncomeShort").toDouble(), 19547);
  EXPECT_EQ(r.at("ShoRTFall").toText(), "Net worth for investment : 1 800 000");
  EXPECT_EQ(r.at("BottLine2").toText(), "1 570 000 additional cover required.");
  EXPECT_EQ(r.at("Limitedto50").toText(), "");
  // The default birth-date number set in SetUp prints as a single space, not as a date.
  EXPECT_EQ(r.at("BirthDate").toText(), " ");
  EXPECT_EQ(r.at("NotesHeading").toText(), "");

  // Equal incomes: the shortfall text and 0; more available: the excess.
  shown_.monthlyAvailable = 19547;
  EXPECT_EQ(row().at("IncomeShort").toDouble(), 0);
  EXPECT_EQ(row().at("IncomeShortText").toText(),
            "Initial Future-value Monthly Shortfall (at retirement date)");
  shown_.monthlyAvailable = 20000;
  EXPECT_EQ(row().at("IncomeShortText").toText(), "Initial Monthly Excess (at retirement date)");
  // 20000 available minus 19547 required gives an excess of 453.
  EXPECT_EQ(row().at("IncomeShort").toDouble(), 453);

  rec_.set("NANetCapital", -50000);
  // A negative net capital switches the label to a shortfall and prints the magnitude.
  EXPECT_EQ(row().at("ShoRTFall").toText(), "Capital Shortfall :  50 000");
  rec_.set("NANetCapital", 0);
  // The expected text uses the same mask the code formats with, so the test does not depend on how
  // the mask renders 0.
  EXPECT_EQ(row().at("ShoRTFall").toText(),
            "Net worth for investment : " + tv::formatMask(0, "### ### ###"));

  // Retiring at 65 from age 14 is 51 years, which is over 50 and adds the note. From age 15 it is
  // exactly 50, which does not.
  rec_.set("CurrAge", 14);
  EXPECT_EQ(row().at("Limitedto50").toText(), "(limited to 50 years)");
  rec_.set("CurrAge", 15);
  EXPECT_EQ(row().at("Limitedto50").toText(), "");

  rec_.set("BirthDateNum", 0.0);
  // Day number 0 prints as 30/12/1899.
  EXPECT_EQ(row().at("BirthDate").toText(), "30/12/1899");

  rec_.set("RANotes", "Bond paid off");
  // The three notes fields stay blank until IncludeNotes is set.
  options_.IncludeNotes = 1;
  EXPECT_EQ(row().at("NotesHeading").toText(), "Notes");
  EXPECT_EQ(row().at("NotesColon").toText(), ":");
  EXPECT_EQ(row().at("Notes").toText(), "Bond paid off");
}

// The premium block prints only when the tick is on and the saved premium state matches the
// analysis as it now stands.
TEST_F(NARARow, ThePremiumBlockOnlyWhileItBelongsToThisAnalysis) {
  options_.IncludePremium = 1;
  premium();
  auto r = row();
  EXPECT_EQ(r.at("PremHeading").toText(), "Premium Calculation (Using Unit Trust)");
  EXPECT_EQ(r.at("PremGR").toDouble(), 1570000);
  EXPECT_EQ(r.at("PremPEsc").toDouble(), 10);
  EXPECT_EQ(r.at("ALTEMV").toDouble(), 10);
  EXPECT_EQ(r.at("PremPeriod").toDouble(), 0);
  EXPECT_EQ(r.at("PremAns").toDouble(), 7747);
  EXPECT_EQ(r.at("PremPEscText").toText(), "Investment period ");
  EXPECT_EQ(r.at("PremYears").toText(), "year/s");

  // Anything that says the state is not this analysis's blanks the block.
  const std::vector<std::pair<const char*, std::function<void()>>> spoilers = {
      {"not ticked", [&] { options_.IncludePremium = 0; }},
      {"from the education window",
       [&] { rec_.set("PremCallerMode", Variant(static_cast<int16_t>(1))); }},
      {"another term", [&] { rec_.set("YearsToRet", 11); }},
      {"another shortfall", [&] { rec_.set("NAPremiumCapital", 1560000); }},
      {"growth 0", [&] { rec_.set("PremGrowthRate", 0); }},
      {"never used", [&] { rec_.set("PremEMVRequired", Variant()); }},
      // The answer was found for another growth rate than the one now held.
      {"growth changed after the search", [&] { rec_.set("PremGrowthRate", 12); }},
      {"no premium found", [&] { premiumFound().reset(); }},
  };
  // Each pass restores the full premium state and the tick before its spoiler, so every spoiler
  // blanks the block on its own.
  for (const auto& [what, spoil] : spoilers) {
    premium();
    options_.IncludePremium = 1;
    spoil();
    r = row();
    EXPECT_EQ(r.at("PremHeading").toText(), "") << what;
    EXPECT_EQ(r.at("PremPEscText").toText(), "") << what;
    EXPECT_EQ(r.at("PremGR").toDouble(), 0) << what;
    EXPECT_EQ(r.at("PremAns").toDouble(), 0) << what;
    // The blanked answer is a 16-bit integer 0, not a double 0, so its kind is checked as well as
    // its value.
    EXPECT_EQ(r.at("PremAns").kind(), Variant(static_cast<int16_t>(0)).kind()) << what;
  }

  // 51 years to go: the period reads as reduced.
  premium();
  // The term stays at 10, so the block still belongs to this analysis; only the current age
  // changes, stretching the period to 51 years.
  rec_.set("CurrAge", 14);
  rec_.set("YearsToRet", 10);
  EXPECT_EQ(row().at("PremPEscText").toText(), "Investment period (reduced to 50 years)");
}

// Which lists go into the printed schedule, in what order, and how their headings and items print.
TEST(RetirementSchedule, GroupsInOrderWithTheCapitalListsOnlyWhenTicked) {
  record::ClientRecord rec;
  rec.set("Name", "A Client");
  na_test::itemise(rec, "RNARealEst", {{"Farm", 100}});
  na_test::itemise(rec, "RNAMortgage", {{"Bond", 50}});
  // With only real estate and mortgages itemised, the schedule is wanted only when the capital
  // lists are ticked in.
  EXPECT_FALSE(naraItemiseWanted(rec, false));
  EXPECT_TRUE(naraItemiseWanted(rec, true));
  // Other expenses is not a capital list, so it asks for the schedule with or without the capital
  // tick.
  na_test::itemise(rec, "RNAOtherExp", {{"Roof", 20, 70}});
  EXPECT_TRUE(naraItemiseWanted(rec, false));
  rec.list("RNAFutureMonIncItems") = rows({{"Pension", 1000, 6, "65", "80"}});
  // The future-income list is set directly with its flag, bypassing the helper; the travel list,
  // added with the extra 0 argument, appears in neither group list below.
  rec.set("RNAFutMonIncItemise", Variant(static_cast<int16_t>(1)));
  na_test::itemise(rec, "RNATravel", {{"Cruise", 10}}, 0);

  auto numbers = [](const std::vector<ItemiseGroup>& g) {
    std::vector<int> n;
    for (const auto& x : g) n.push_back(x.number);
    return n;
  };
  // Without the capital tick only groups 1 and 4 remain; with it, 5 and 9 follow in that order.
  EXPECT_EQ(numbers(naraItemiseGroups(rec, false)), (std::vector<int>{1, 4}));
  EXPECT_EQ(numbers(naraItemiseGroups(rec, true)), (std::vector<int>{1, 4, 5, 9}));
  EXPECT_EQ(naraItemiseHeading(rec), "Schedule of Itemised Details for A Client");

  // Each group prints three rows, a title, a heading and its single item, so four groups give
  // twelve rows.
  const auto out = itemiseRows(naraItemiseGroups(rec, true), kNARAItemiseHeadings);
  ASSERT_EQ(out.size(), 12u);  // four sections of title, heading and one item
  const auto head1 = asMap(out[1]);
  EXPECT_EQ(head1.at("Escalation").toText(), "Escl.  ");
  EXPECT_EQ(head1.at("FromAge").toText(), "From Age.");
  EXPECT_EQ(head1.at("ToAge").toText(), "To Age.");
  const auto item1 = asMap(out[2]);
  // The amount is printed through a padded mask and the escalation with two decimals and a percent
  // sign.
  EXPECT_EQ(item1.at("Amount").toText(), "  1 000");
  EXPECT_EQ(item1.at("Escalation").toText(), "6.00 %");
  // Out[4] is the other-expenses heading; its one age column is captioned At Age. in the From Age
  // field.
  EXPECT_EQ(asMap(out[4]).at("FromAge").toText(), "At Age.");
  EXPECT_EQ(asMap(out[5]).at("FromAge").toText(), "70");
  // A capital list has only a source and an amount.
  const auto head5 = asMap(out[7]);
  // The real-estate heading at out[7] and its item at out[8] carry no age or escalation fields at
  // all.
  EXPECT_EQ(head5.count("FromAge"), 0u);
  EXPECT_EQ(head5.count("Escalation"), 0u);
  EXPECT_EQ(asMap(out[8]).count("FromAge"), 0u);
  EXPECT_EQ(asMap(out[6]).at("IncomeSource").toText(), "Real Estate");
}

}  // namespace
