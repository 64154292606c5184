/*
 * Holds both twins' tables of Itemise buttons and derives from them what the editor and OK need.
 * itemiseTwin picks a table by kind, and itemiseShape turns a button's layout into its columns.
 * itemiseTotals sums a list's rows into the amounts due now and later, the flag and, for a button
 * with a period field, the cover period.
 */
#include "analyses/death/ItemiseButtons.h"

#include <algorithm>

namespace analyses {

namespace {

using L = ItemiseLayout;

// The longest cover period itemiseTotals reports, in years.
constexpr int kMaxPeriod = 50;

// Entry n is button n. Entry 4 is empty, so its layout is None. Entry 6 opens the policies window
// and has no list or title. Only entry 0 names a period box and field.
const ItemiseTwin kDeath{
    {{
        {L::Income, "DTHMonIncReqItems", "DTHMonIncReqItemise", "Monthly Income Required",
         "numIncome", "Income", "numCoverPeriod", "PeriodDeath"},
        {L::Income, "DTHFutMonIncItems", "DTHFutMonIncItemise",
         "Source of monthly income available(future value)", "numMonIncAval", "DeathMIAvail"},
        {L::Capital, "DTHRealEstItems", "DTHRealEstItemise", "Real Estate", DrivenBox("numASS", 0),
         "AnsAss1"},
        {L::Capital, "DTHStocksItems", "DTHStocksItemise", "Stocks & cash", DrivenBox("numASS", 1),
         "AnsAss2"},
        {},
        {L::Capital, "DTHCarsItems", "DTHCarsItemise", "Cars etc.", DrivenBox("numASS", 3),
         "AnsAss4"},
        {L::Policies, nullptr, "DTHLifeAssItemise", nullptr, DrivenBox("numASS", 4), "AnsAss5"},
        {L::Capital, "DTHOtherCapItems", "DTHOtherCapItemise", "Other Capital",
         DrivenBox("numASS", 5), "AnsAss6"},
        {L::Capital, "DTHMortgageItems", "DTHMortgageItemise", "Mortgage", DrivenBox("numLIB", 0),
         "AnsLib1"},
        {L::Capital, "DTHOtherLoansItems", "DTHOtherLoansItemise", "Other loans",
         DrivenBox("numLIB", 1), "AnsLib2"},
        {L::Capital, "DTHCreditCardItems", "DTHCreditCardItemise", "Credit cards",
         DrivenBox("numLIB", 2), "AnsLib3"},
        // Lists 11 and 12 cross over: the estate-duty line holds box 4, other expenses box 3.
        {L::Capital, "DTHEstateDutyItems", "DTHEstateDutyItemise", "Estate duty/fees etc.",
         DrivenBox("numLIB", 4), "lib5"},
        {L::Capital, "DTHOtherExpItems", "DTHOtherExpItemise", "Other Expenses",
         DrivenBox("numLIB", 3), "AnsLib4"},
    }},
    "Death",
    240,
    480,
    4560,
    3960,
};

// The same lines for disability, with the benefit kind "Disable", the frame 120 twips higher and
// its OK 240 twips further right.
const ItemiseTwin kDisability{
    {{
        {L::Income, "DISAMonIncReqItems", "DISAMonIncReqItemise", "Monthly Income Required",
         "numIncome", "MDisaDTS5", "numCoverPeriod", "MDisaDTS15"},
        {L::Income, "DISAFutMonIncItems", "DISAFutMonIncItemise",
         "Source of monthly income available", "numMonIncAval", "DISAMIAvail"},
        {L::Capital, "DISARealEstItems", "DISARealEstItemise", "Real Estate",
         DrivenBox("numASS", 0), "DisaASS1"},
        {L::Capital, "DISAStocksItems", "DISAStocksItemise", "Stocks & cash",
         DrivenBox("numASS", 1), "DisaASS2"},
        {},
        {L::Capital, "DISACarsItems", "DISACarsItemise", "Cars etc.", DrivenBox("numASS", 3),
         "DisaASS4"},
        {L::Policies, nullptr, "DISALifeAssItemise", nullptr, DrivenBox("numASS", 4), "DisaASS5"},
        {L::Capital, "DISAOtherCapItems", "DISAOtherCapItemise", "Other Capital",
         DrivenBox("numASS", 5), "DisaASS6"},
        {L::Capital, "DISAMortgageItems", "DISAMortgageItemise", "Mortgage", DrivenBox("numLIB", 0),
         "Disalib1"},
        {L::Capital, "DISAOtherLoansItems", "DISAOtherLoansItemise", "Other loans",
         DrivenBox("numLIB", 1), "Disalib2"},
        {L::Capital, "DISACreditCardItems", "DISACreditCardItemise", "Credit cards",
         DrivenBox("numLIB", 2), "Disalib3"},
        {L::Capital, "DISAEstateDutyItems", "DISAEstateDutyItemise", "Conversion costs etc.",
         DrivenBox("numLIB", 4), "DISAlib5"},
        {L::Capital, "DISAOtherExpItems", "DISAOtherExpItemise", "Other Expenses",
         DrivenBox("numLIB", 3), "Disalib4"},
    }},
    "Disable",
    240,
    360,
    4800,
    3960,
};

// A cell outside the list's columns or rows reads as 0, so a rowCount beyond the list adds
// nothing.
double number(const record::ItemList& rows, int column, int row) {
  return column < rows.columns() && row < rows.rows() ? rows.at(column, row).toDouble() : 0;
}

}  // namespace

const ItemiseTwin& itemiseTwin(NAKind kind) {
  return kind == NAKind::Death ? kDeath : kDisability;
}

ListShape itemiseShape(const ItemiseButton& button) {
  ListShape shape;
  switch (button.layout) {
    case ItemiseLayout::Income:
      shape.columns = {
          descriptionColumn(button.title, 6000),
          amountColumn(),
          rangeColumn("Escl.", 700, "##.##", rangeRule(0, 30, kEscalationRange)),
          rangeColumn("From Year", 640, "###", rangeRule(0, 999, kYearRange)),
          rangeColumn("To Year", 640, "###", rangeRule(0, 999, kYearRange)),
      };
      shape.headLines = 2;
      break;
    case ItemiseLayout::Capital:
      shape.columns = {
          descriptionColumn(button.title, 7340),
          amountColumn(),
          rangeColumn("At Year", 690, "###", rangeRule(0, 999, kYearRange)),
      };
      shape.headLines = 1;
      break;
    case ItemiseLayout::None:
    case ItemiseLayout::Policies:
      break;
  }
  return shape;
}

ItemiseTotals itemiseTotals(const ItemiseButton& button, const record::ItemList& rows,
                            int rowCount) {
  ItemiseTotals t;
  const bool income = button.layout == ItemiseLayout::Income;
  for (int r = 0; r < rowCount; ++r) {
    const double amount = number(rows, 1, r);
    if (income) {
      const double from = number(rows, 3, r);
      // A From Year of exactly 1 is due now and one above 1 is due later; one below 1, such as 0,
      // counts in neither sum.
      if (from == 1) t.now += amount;
      if (from > 1) t.later += amount;
    } else {
      const double at = number(rows, 2, r);
      // A capital row with an At Year of 1 or less, 0 included, is due now.
      if (at <= 1) t.now += amount;
      if (at > 1) t.later += amount;
    }
  }
  // The flag is 1 only when a sum is positive.
  t.flag = t.now > 0 || t.later > 0 ? 1 : 0;
  // The period runs from the smallest rounded From Year to the largest rounded To Year. For
  // example, From 1 To 20 on one row and To 25 on another give 25 - 1 + 1 = 25 years, and anything
  // over 50 is cut to 50.
  if (button.periodField && rowCount > 0) {
    double first = tv::roundHalfEven(number(rows, 3, 0));
    double last = tv::roundHalfEven(number(rows, 4, 0));
    for (int r = 1; r < rowCount; ++r) {
      first = std::min(first, tv::roundHalfEven(number(rows, 3, r)));
      last = std::max(last, tv::roundHalfEven(number(rows, 4, r)));
    }
    // When both extremes are 0 the period stays 0.
    if (!(first == 0 && last == 0)) t.period = std::min<double>(last - first + 1, kMaxPeriod);
  }
  return t;
}

}  // namespace analyses
