/*
 * Turns itemised lists into rows for the itemised-details print. itemiseRows walks the groups in
 * the given order. For each group it emits a title row, then a heading row whose extra columns
 * depend on the group's kind, then one row per list row. Every row of a group carries the group's
 * number as NewGrid. writeItemiseSchedule edits the heading row first and then replaces
 * ItemisePrint with those rows.
 */
#include "analyses/common/ItemiseSchedule.h"

#include "core/value/Mask.h"

namespace analyses {

namespace {

using report::PrintRow;
using tv::Variant;

// A column the list lacks reads as a default Variant, so a short list prints blank cells. The
// Variant is static so the returned reference stays valid after the call.
const Variant& cellOf(const record::ItemList& list, int column, int row) {
  static const Variant empty;
  return column < list.columns() ? list.at(column, row) : empty;
}

Variant text(std::string s) {
  return Variant(std::move(s));
}

}  // namespace

std::vector<PrintRow> itemiseRows(const std::vector<ItemiseGroup>& groups,
                                  const ItemiseHeadings& headings) {
  std::vector<PrintRow> rows;
  for (const ItemiseGroup& g : groups) {
    const Variant grid(static_cast<int16_t>(g.number));
    const bool income = g.kind == ItemiseKind::Income;
    rows.push_back({{"NewGrid", grid}, {"IncomeSource", text(g.title)}});
    PrintRow head{{"NewGrid", grid}, {"IncomeSource", text("Source")}, {"Amount", text("Amount")}};
    if (income) {
      head.push_back({"Escalation", text("Escl.  ")});
      head.push_back({"FromAge", text(headings.from)});
      head.push_back({"ToAge", text(headings.to)});
    } else if (g.kind == ItemiseKind::Dated) {
      head.push_back({"FromAge", text(headings.at)});
    }
    rows.push_back(std::move(head));
    // A group without a list still prints its title and heading rows.
    if (g.list == nullptr) continue;
    const record::ItemList& list = *g.list;
    for (int r = 0; r < list.rows(); ++r) {
      PrintRow item{
          {"NewGrid", grid},
          {"IncomeSource", text(cellOf(list, 0, r).toText())},
          {"Amount", text(tv::formatMask(cellOf(list, 1, r).toDouble(), "### ### ### ###"))}};
      if (income) {
        // The stored percent is divided by 100 before the "#0.00 %" mask is applied.
        item.push_back(
            {"Escalation", text(tv::formatMask(cellOf(list, 2, r).toDouble() / 100, "#0.00 %"))});
        item.push_back({"FromAge", text(cellOf(list, 3, r).toText())});
        item.push_back({"ToAge", text(cellOf(list, 4, r).toText())});
      } else if (g.kind == ItemiseKind::Dated) {
        // Dated lists hold their year in column 2, where income lists hold the escalation.
        item.push_back({"FromAge", text(cellOf(list, 2, r).toText())});
      }
      rows.push_back(std::move(item));
    }
  }
  return rows;
}

void writeItemiseSchedule(report::PrintDatabase& db, const std::string& heading,
                          const std::vector<ItemiseGroup>& groups,
                          const ItemiseHeadings& headings) {
  // The heading line is written before the group rows, in the same print transaction.
  db.editRow("ItemisePrintName", {{"Name", Variant(heading)}});
  db.replaceRows("ItemisePrint", itemiseRows(groups, headings));
}

}  // namespace analyses
