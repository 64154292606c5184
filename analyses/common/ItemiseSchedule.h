#pragma once

// The schedule of itemised details ("ItPrint.rpt"): a heading line in ItemisePrintName and, in
// ItemisePrint, one group per itemised list: its title row, its heading row and one row per
// item. The needs analyses of death, disability and retirement write it with their own heading
// line, groups and column headings. Plain C++, no Qt.

#include <string>
#include <vector>

#include "core/record/ClientRecord.h"
#include "platform/report/PrintDatabase.h"

namespace analyses {

inline constexpr const char* kItemiseTemplate = "ItPrint.rpt";
inline constexpr const char* kItemiseTitle =
    "Itemised Details - To export printout click on the suitcase button or goto Torvane Help";

enum class ItemiseKind {
  Income,  // description, monthly amount, escalation %, from, to
  Dated,   // a capital or liability: description, amount, at
  Amount,  // description and amount only
};

struct ItemiseGroup {
  int number = 0;  // NewGrid
  std::string title;
  ItemiseKind kind = ItemiseKind::Income;
  const record::ItemList* list = nullptr;
};

// The words over the year columns.
struct ItemiseHeadings {
  std::string from = "From Year";
  std::string to = "To Year";
  std::string at = "At Year";
};

// The rows of ItemisePrint for the groups, in order. Every row of a list is an item, blank ones
// too. Fields a row does not name keep the value a new row takes.
std::vector<report::PrintRow> itemiseRows(const std::vector<ItemiseGroup>& groups,
                                          const ItemiseHeadings& headings = {});

// Rewrites ItemisePrintName's row with the heading line and ItemisePrint with the groups' rows,
// in the one print's transaction; the caller closes it. A tv::AppError names the table that
// could not be written.
void writeItemiseSchedule(report::PrintDatabase& db, const std::string& heading,
                          const std::vector<ItemiseGroup>& groups,
                          const ItemiseHeadings& headings = {});

}  // namespace analyses
