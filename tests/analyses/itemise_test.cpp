// The itemised-list editor's row store, its answers to the grid's requests and the check of a
// typed cell, on values alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyses/common/ItemiseEditor.h"
#include "platform/services/ScriptedServices.h"

namespace {

using analyses::ItemiseEditor;
using analyses::ListShape;
using ui::Bookmark;
using ui::RowBuffer;

// Builds the five-column layout of the monthly income list: a description, an amount, an
// escalation checked against 0 to 30 with the escalation message, and a from-year and a to-year
// each checked against 0 to 999 with the year message. Every call returns a fresh shape, so a test
// may change one of its columns without touching the others.
ListShape incomeShape() {
  ListShape s;
  s.columns = {analyses::descriptionColumn("Monthly Income Required", 6000),
               analyses::amountColumn(),
               analyses::rangeColumn("Escl.", 700, "##.##",
                                     analyses::rangeRule(0, 30, analyses::kEscalationRange)),
               analyses::rangeColumn("From Year", 640, "###",
                                     analyses::rangeRule(0, 999, analyses::kYearRange)),
               analyses::rangeColumn("To Year", 640, "###",
                                     analyses::rangeRule(0, 999, analyses::kYearRange))};
  // The column captions take two header lines.
  s.headLines = 2;
  return s;
}

// Builds the three-column layout of a capital list: a description, an amount and one year checked
// against 0 to 999. headLines keeps its default value.
ListShape capitalShape() {
  ListShape s;
  s.columns = {analyses::descriptionColumn("Real Estate", 7340), analyses::amountColumn(),
               analyses::rangeColumn("At Year", 690, "###",
                                     analyses::rangeRule(0, 999, analyses::kYearRange))};
  return s;
}

// A store of `rows` capital rows: row r is ("Item r", r * 100, r).
ItemiseEditor storeOf(int rows) {
  // Column 0 holds text and columns 1 and 2 hold numbers, so the store mixes both kinds of cell.
  // For example, storeOf(4) gives rows 0 to 3, and row 2 is ("Item 2", 200, 2).
  record::ItemList list;
  list.redim(3, rows);
  for (int r = 0; r < rows; ++r) {
    list.at(0, r) = "Item " + std::to_string(r);
    list.at(1, r) = r * 100.0;
    list.at(2, r) = r;
  }
  ItemiseEditor e;
  // The final true says the list is itemised, so open copies its rows.
  // OpensTheClientsListOnlyWhenItemised shows that false opens the editor empty.
  e.open(2, capitalShape(), list, true);
  return e;
}

// Reads only the first ItemGridRows rows. ItemGridData can keep a slot past the live row count, as
// the deletion test shows.
std::vector<std::string> descriptions(const ItemiseEditor& e) {
  std::vector<std::string> out;
  for (int r = 0; r < e.ItemGridRows; ++r) out.push_back(e.ItemGridData.at(0, r).toText());
  return out;
}

// One cell check: `before` is the cell's text before typing, `refused` is the cancel flag the
// check should set, and a null `message` means no message box may appear. `shape` is a function,
// so each case builds its own layout.
struct CheckCase {
  const char* what;
  ListShape (*shape)();
  int column;
  std::string typed;
  std::string before;
  bool refused;
  std::string shown;  // the cell's text after the check
  const char* message;
};

TEST(ItemiseCellCheck, AcceptsOrRefusesEachColumnWithItsMessage) {
  const std::string sixty(60, 'x');
  // The cases show how a refusal is handled. A description that is too long stays as typed, so it
  // can be corrected, while a refused number puts `before` back. An amount with a .5 rounds to the
  // even whole number (1234.5 gives 1234, 1235.5 gives 1236). An empty amount becomes "0", but an
  // empty escalation stays empty.
  const CheckCase cases[] = {
      {"60 characters", incomeShape, 0, sixty, "old", false, sixty, nullptr},
      {"61 characters stay for correction", incomeShape, 0, sixty + "y", "old", true, sixty + "y",
       analyses::kTooManyCharacters},
      {"an empty description", capitalShape, 0, "", "old", false, "", nullptr},
      {"the largest amount", incomeShape, 1, "99999999", "5", false, "99999999", nullptr},
      {"an amount typed in groups", capitalShape, 1, "1 500 000", "5", false, "1500000", nullptr},
      {"100 000 000", incomeShape, 1, "100000000", "5", true, "5", analyses::kAmountRange},
      {"-1", capitalShape, 1, "-1", "5", true, "5", analyses::kAmountRange},
      {"abc", incomeShape, 1, "abc", "5", true, "5", analyses::kAmountRange},
      {"12abc is no number", incomeShape, 1, "12abc", "5", true, "5", analyses::kAmountRange},
      {"a comma is no point", incomeShape, 1, "12,5", "5", true, "5", analyses::kAmountRange},
      {"1234.5 to even", incomeShape, 1, "1234.5", "", false, "1234", nullptr},
      {"1235.5 to even", incomeShape, 1, "1235.5", "", false, "1236", nullptr},
      {"an empty amount", capitalShape, 1, "", "7", false, "0", nullptr},
      {"escalation 30", incomeShape, 2, "30", "", false, "30", nullptr},
      {"escalation 2.5 as typed", incomeShape, 2, "2.5", "", false, "2.5", nullptr},
      {"escalation 30.01", incomeShape, 2, "30.01", "3", true, "3", analyses::kEscalationRange},
      {"an empty escalation", incomeShape, 2, "", "3", false, "", nullptr},
      {"from year 0", incomeShape, 3, "0", "1", false, "0", nullptr},
      {"to year 999", incomeShape, 4, "999", "1", false, "999", nullptr},
      {"to year 1000", incomeShape, 4, "1000", "1", true, "1", analyses::kYearRange},
      {"from year -1", incomeShape, 3, "-1", "1", true, "1", analyses::kYearRange},
      {"at year 999", capitalShape, 2, "999", "1", false, "999", nullptr},
      {"at year 1000", capitalShape, 2, "1000", "1", true, "1", analyses::kYearRange},
      {"at year -1", capitalShape, 2, "-1", "1", true, "1", analyses::kYearRange},
  };
  // Each case has its own scripted services and a new editor opened empty and not itemised. A
  // message from one case therefore cannot be counted in the next.
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    svc::ScopedScriptedServices services;
    ItemiseEditor e;
    e.open(0, c.shape(), record::ItemList(), false);
    std::string text = c.typed;
    bool cancel = false;
    // checkCell can rewrite `text` in place, for example to drop group blanks or restore `before`,
    // and it reports a refusal through `cancel`.
    e.checkCell(c.column, text, c.before, cancel);
    EXPECT_EQ(cancel, c.refused);
    EXPECT_EQ(text, c.shown);
    // A refusal must raise exactly one message, in style 0 and under the application's title.
    if (c.message) {
      ASSERT_EQ(services.scripted.messages.size(), 1u);
      EXPECT_EQ(services.scripted.messages[0].text, c.message);
      EXPECT_EQ(services.scripted.messages[0].style, 0);
      EXPECT_EQ(services.scripted.messages[0].title, "Torvane");
    } else {
      EXPECT_TRUE(services.scripted.messages.empty());
    }
  }
}

TEST(ItemiseCellCheck, OtherShapesBringTheirOwnRules) {
  // Lists that keep a refused description for correction put the old text back instead, and a
  // column may allow an escalation up to 999; two columns are a whole list.
  ListShape twoColumns;
  // This description column is built with false as its third argument. With it, a 61-character
  // text is refused and replaced by the previous text "Flat", not kept for correction.
  twoColumns.columns = {analyses::descriptionColumn("Real Estate", 8030, false),
                        analyses::amountColumn()};
  ListShape escalation = incomeShape();
  // Only the escalation column's rule changes here, to 0 to 999 with the year message, so "500"
  // must pass.
  escalation.columns[2].rule = analyses::rangeRule(0, 999, analyses::kYearRange);
  svc::ScopedScriptedServices services;
  ItemiseEditor e;
  e.open(1, twoColumns, record::ItemList(), false);
  EXPECT_EQ(e.ItemGridCols, 2);
  std::string text(61, 'z');
  bool cancel = false;
  e.checkCell(0, text, "Flat", cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(text, "Flat");
  e.open(11, escalation, record::ItemList(), false);
  text = "500";
  cancel = false;
  e.checkCell(2, text, "", cancel);
  EXPECT_FALSE(cancel);
  // The single message is the one from the refused description. The accepted escalation adds none.
  EXPECT_EQ(services.scripted.messages.size(), 1u);
}

TEST(ItemiseCellCheck, ANumberIsTheWholeTextBlanksAside) {
  // Blanks are dropped wherever they stand, so " 12 500.25 " reads as 12500.25. A comma, a second
  // point, a sign alone or trailing letters make the whole text no number.
  EXPECT_EQ(analyses::cellNumber(" 12 500.25 "), 12500.25);
  EXPECT_EQ(analyses::cellNumber("-3"), -3);
  for (const char* text : {"", " ", "12abc", "abc", "1.2.3", "12,5", "-", "."})
    EXPECT_FALSE(analyses::cellNumber(text).has_value()) << text;
}

TEST(ItemiseRowStore, BookmarksAndRelativeRows) {
  ItemiseEditor e = storeOf(4);
  // A bookmark is the row index written as text. With no bookmark, ItemGridRowIndex gives the row
  // count (4) in one mode and -1 in the other, and a bookmark naming no row gives -9999.
  EXPECT_EQ(e.ItemGridMakeBookmark(3), "3");
  EXPECT_EQ(e.ItemGridRowIndex(std::nullopt, true), 4);
  EXPECT_EQ(e.ItemGridRowIndex(std::nullopt, false), -1);
  EXPECT_EQ(e.ItemGridRowIndex("2", false), 2);
  EXPECT_EQ(e.ItemGridRowIndex("2.5", false), 2);  // halves to the even neighbour
  EXPECT_EQ(e.ItemGridRowIndex("4", false), -9999);
  EXPECT_EQ(e.ItemGridRowIndex("-1", false), -9999);
  // With no start bookmark, +1 moves to the first row and -1 to the last. A move past either end,
  // or from a bookmark naming no row, gives no bookmark.
  EXPECT_EQ(e.ItemGridRelativeBookmark(std::nullopt, 1), Bookmark("0"));
  EXPECT_EQ(e.ItemGridRelativeBookmark(std::nullopt, -1), Bookmark("3"));
  EXPECT_EQ(e.ItemGridRelativeBookmark("1", 2), Bookmark("3"));
  EXPECT_EQ(e.ItemGridRelativeBookmark("3", 1), std::nullopt);
  EXPECT_EQ(e.ItemGridRelativeBookmark("9", -1), std::nullopt);  // names no row

  // Reading past the last row or column, or with no bookmark, gives an empty value and not an
  // error. A store out of range returns false and changes nothing.
  EXPECT_EQ(e.ItemGridGetCell("1", 0).toText(), "Item 1");
  EXPECT_TRUE(e.ItemGridGetCell("1", 3).isEmpty());
  EXPECT_TRUE(e.ItemGridGetCell("4", 0).isEmpty());
  EXPECT_TRUE(e.ItemGridGetCell(std::nullopt, 0).isEmpty());
  EXPECT_FALSE(e.ItemGridStoreCell("4", 1, "5"));
  EXPECT_FALSE(e.ItemGridStoreCell("1", 3, "5"));
  // An empty text stored in a number column becomes the number 0. In the description column it
  // stays an empty text, which differs from an empty value.
  EXPECT_TRUE(e.ItemGridStoreCell("1", 2, ""));
  EXPECT_EQ(e.ItemGridGetCell("1", 2).toDouble(), 0);
  EXPECT_FALSE(e.ItemGridGetCell("1", 2).isText());
  EXPECT_TRUE(e.ItemGridStoreCell("1", 0, ""));
  EXPECT_EQ(e.ItemGridGetCell("1", 0), tv::Variant(""));
}

TEST(ItemiseRowStore, ReadsRowsForwardsAndBackwards) {
  ItemiseEditor e = storeOf(9);
  RowBuffer back(5, 3);
  // Reading backwards from "3" fills only three of the five slots, nearest row first: 2, 1, then
  // 0.
  e.readRows(back, "3", true);
  ASSERT_EQ(back.rowCount, 3);
  EXPECT_EQ(back.bookmarks[0], Bookmark("2"));
  EXPECT_EQ(back.bookmarks[1], Bookmark("1"));
  EXPECT_EQ(back.bookmarks[2], Bookmark("0"));
  EXPECT_EQ(back.values[0][0].toText(), "Item 2");

  RowBuffer forward(10, 3);
  // From "7" forwards only row 8 remains, so one slot is filled, with the amount 8 × 100 = 800.
  e.readRows(forward, "7", false);
  ASSERT_EQ(forward.rowCount, 1);
  EXPECT_EQ(forward.bookmarks[0], Bookmark("8"));
  EXPECT_EQ(forward.values[0][1].toDouble(), 800);

  RowBuffer last(2, 3);
  // Reading backwards with no start begins at the last row (8), and the buffer's two slots stop
  // the read.
  e.readRows(last, std::nullopt, true);
  ASSERT_EQ(last.rowCount, 2);
  EXPECT_EQ(last.bookmarks[0], Bookmark("8"));

  ItemiseEditor empty;
  empty.open(2, capitalShape(), record::ItemList(), false);
  RowBuffer none(4, 3);
  // An editor opened without rows fills nothing, whatever the buffer's size.
  empty.readRows(none, std::nullopt, false);
  EXPECT_EQ(none.rowCount, 0);
}

TEST(ItemiseRowStore, RelativePositionRequests) {
  // Every case starts with position at -7. A request that finds no row must leave it at -7, and
  // one that finds a row must set it to that row's index.
  ItemiseEditor e = storeOf(4);
  struct Case {
    Bookmark start;
    int offset;
    Bookmark expected;
    int position;
  } cases[] = {
      {std::nullopt, -1, "3", 3}, {std::nullopt, 1, "0", 0},  {std::nullopt, 0, std::nullopt, -7},
      {"1", 2, "3", 3},           {"1", 3, std::nullopt, -7}, {"2", -2, "0", 0},
  };
  for (const Case& c : cases) {
    int position = -7;
    EXPECT_EQ(e.relativePosition(c.start, c.offset, position), c.expected)
        << c.start.value_or("none") << " " << c.offset;
    EXPECT_EQ(position, c.position);
  }
}

TEST(ItemiseRowStore, DeletingMovesTheLaterRowsUp) {
  ItemiseEditor e = storeOf(4);
  std::vector<int> told;
  e.onRowCount = [&](int rows) { told.push_back(rows); };
  Bookmark b = "1";
  // The bookmark still reads "1", but it now names the row that was "Item 2", because the later
  // rows moved up.
  e.deleteRow(b);
  EXPECT_EQ(b, Bookmark("1"));
  EXPECT_EQ(descriptions(e), (std::vector<std::string>{"Item 0", "Item 2", "Item 3"}));
  EXPECT_EQ(e.ItemGridData.rows(), 3);
  // After the first deletion only rows 0 to 2 exist. "3" names no row, so deleteRow clears the
  // bookmark and does not report a new count.
  Bookmark gone = "3";
  e.deleteRow(gone);
  EXPECT_EQ(gone, std::nullopt);  // not deleted
  EXPECT_EQ(told, std::vector<int>{3});

  ItemiseEditor one = storeOf(1);
  // Deleting the only row drops the row count to 0, but the store keeps one slot and does not
  // shrink to none.
  EXPECT_TRUE(one.ItemGridDeleteRow("0"));
  EXPECT_EQ(one.ItemGridRows, 0);
  EXPECT_EQ(one.ItemGridData.rows(), 1);  // the slot stays
  // A row added next starts empty, whatever the kept slot held.
  RowBuffer row(1, 3);
  row.values[0][0] = "New";
  // The new row takes the kept slot, and its unfilled amount reads back as "0".
  ASSERT_TRUE(one.addRow(row).has_value());
  EXPECT_EQ(one.ItemGridData.at(1, 0).toText(), "0");
}

TEST(ItemiseRowStore, AddingAndWritingRows) {
  ItemiseEditor e;
  // Opened empty and not itemised, the editor starts at bookmark 0 for its first added row.
  e.open(0, incomeShape(), record::ItemList(), false);
  RowBuffer onlyDescription(1, 5);
  onlyDescription.values[0][0] = "Rent";
  EXPECT_EQ(e.addRow(onlyDescription), Bookmark("0"));
  ASSERT_EQ(e.ItemGridRows, 1);
  EXPECT_EQ(e.ItemGridData.at(0, 0).toText(), "Rent");
  // Number columns the buffer leaves unset are filled with 0 and never left empty. The unset
  // description of the next row, by contrast, stays empty.
  for (int c = 1; c < 5; ++c) {
    EXPECT_EQ(e.ItemGridData.at(c, 0).toDouble(), 0) << c;
    EXPECT_FALSE(e.ItemGridData.at(c, 0).isEmpty()) << c;
  }
  RowBuffer nothing(1, 5);
  EXPECT_EQ(e.addRow(nothing), Bookmark("1"));
  EXPECT_TRUE(e.ItemGridData.at(0, 1).isEmpty());

  // A write stores the changed cells and leaves the others.
  RowBuffer change(1, 5);
  change.values[0][1] = "5000";
  change.values[0][0] = "";
  // The empty description is stored as an empty text. The to-year set to 0 by addRow is untouched,
  // because the write leaves it unset.
  e.writeRow(change, "0");
  EXPECT_EQ(change.rowCount, 1);
  EXPECT_EQ(e.ItemGridData.at(0, 0), tv::Variant(""));
  EXPECT_EQ(e.ItemGridData.at(1, 0).toDouble(), 5000);
  EXPECT_EQ(e.ItemGridData.at(3, 0).toText(), "0");
  RowBuffer stray(1, 5);
  stray.values[0][1] = "1";
  // No row 7 exists, so the write stores nothing and reports zero rows written through rowCount.
  e.writeRow(stray, "7");
  EXPECT_EQ(stray.rowCount, 0);
}

TEST(ItemiseRowStore, OpensTheClientsListOnlyWhenItemised) {
  record::ItemList list;
  list.redim(2, 2);  // narrower than its shape: the missing column reads empty
  list.at(0, 0) = "Flat";
  list.at(1, 0) = 100000.0;
  list.at(0, 1) = "";
  list.at(1, 1) = 0.0;
  ItemiseEditor e;
  e.open(2, capitalShape(), list, true);
  EXPECT_EQ(e.ItemiseListKind, 2);
  EXPECT_EQ(e.ItemGridCols, 3);
  ASSERT_EQ(e.ItemGridRows, 2);
  // Cells keep the type they were stored with, so the amount stays the double 100000.0.
  EXPECT_EQ(e.ItemGridData.at(1, 0), tv::Variant(100000.0));  // as stored
  EXPECT_TRUE(e.ItemGridData.at(2, 0).isEmpty());
  EXPECT_EQ(e.ItemGridData.at(0, 1), tv::Variant(""));

  // Opened as not itemised, the editor has no rows even though the same list holds two.
  e.open(3, capitalShape(), list, false);
  EXPECT_EQ(e.ItemGridRows, 0);
  EXPECT_EQ(e.ItemGridData.rows(), 1);

  record::ItemList back;
  // copyTo writes the editor's kept one-row slot, at the shape's width of 3 columns.
  e.copyTo(back);
  EXPECT_EQ(back.columns(), 3);
  EXPECT_EQ(back.rows(), 1);
  EXPECT_TRUE(back.at(0, 0).isEmpty());
  e.reset();
  EXPECT_EQ(e.ItemGridRows, 0);
  // reset leaves the slot holding an int16_t 0, not an empty value.
  EXPECT_EQ(e.ItemGridData.at(0, 0), tv::Variant(int16_t{0}));
}

}  // namespace
