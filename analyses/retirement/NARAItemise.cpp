/*
 * Holds the retirement window's twelve itemised lists in button order. From a button index it
 * derives the columns the editor shows and what OK makes of the rows. Every cell is read through
 * number, which gives 0 for any column or row past the list, so a row count the list does not
 * reach is harmless. naraItemiseTotals chooses its rule by button: other expenses split by age,
 * income required by starting age with a cover period, and every other list a plain sum.
 */
#include "analyses/retirement/NARAItemise.h"

#include <algorithm>

#include "analyses/common/NACalculation.h"
#include "core/value/Variant.h"

namespace analyses {

namespace {

using S = NARAShape;

// The index is the button. Entry 4 is the policies button and has no list; entries 0, 10 and 11
// are the ones the button constants name. The asset boxes driven are numAss 0, 1, 2 and 4, and no
// entry drives index 3.
const std::array<NARAList, kNARAItemiseButtons> kLists = {{
    {S::Income, "RNAFutureMonIncItems", "RNAFutMonIncItemise", "Source of monthly income available",
     nullptr, nullptr},
    {S::Amount, "RNARealEstItems", "RNARealEstItemise", "Real Estate", DrivenBox("numAss", 0),
     "AnsLAss1"},
    {S::Amount, "RNAStocksItems", "RNAStocksItemise", "Stocks & cash etc.", DrivenBox("numAss", 1),
     "AnsLAss2"},
    {S::Amount, "RNABussSaleItems", "RNABussSaleItemise", "Business Sale", DrivenBox("numAss", 2),
     "AnsLAss3"},
    {S::Policies, nullptr, "RNAPoliciesItemise", nullptr, nullptr, nullptr},
    {S::Amount, "RNAOtherCapItems", "RNAOtherCapItemise", "Other Capital", DrivenBox("numAss", 4),
     "AnsLAss5"},
    {S::Amount, "RNAMortgageItems", "RNAMortgageItemise", "Mortgages", DrivenBox("numLib", 0),
     "AnsLLib1"},
    {S::Amount, "RNARetPropItems", "RNARetPropItemise", "Retirement Properties",
     DrivenBox("numLib", 1), "AnsLLib2"},
    {S::Amount, "RNANewCarItems", "RNANewCarItemise", "New Car/RV", DrivenBox("numLib", 2),
     "AnsLLib3"},
    {S::Amount, "RNATravelItems", "RNATravelItemise", "Travel Plans", DrivenBox("numLib", 3),
     "AnsLLib4"},
    {S::DatedAmount, "RNAOtherExpItems", "RNAOtherExpItemise", "Other Expenses",
     DrivenBox("numLib", 4), "AnsLLib5"},
    {S::Income, "RNAMonIncReqItems", "RNAMonIncReqItemise", "Monthly Income Required",
     "numMonIncPD", "IncomePD"},
}};

double number(const record::ItemList& rows, int column, int row) {
  return column < rows.columns() && row < rows.rows() ? rows.at(column, row).toDouble() : 0;
}

}  // namespace

const std::array<NARAList, kNARAItemiseButtons>& naraLists() {
  return kLists;
}

ListShape naraItemiseShape(int button) {
  ListShape shape;
  // A button outside 0 to 11 gets an empty shape with no columns, as the policies button does
  // below.
  if (button < 0 || button >= kNARAItemiseButtons) return shape;
  const NARAList& l = kLists[static_cast<size_t>(button)];
  // A refused description goes back to what it was, as every refused cell of these lists does.
  constexpr bool keepRefused = false;
  switch (l.shape) {
    case S::Income: {
      // The escalation of the income required is a percentage up to 999, not 30.
      const bool required = button == kNARAIncomeRequiredButton;
      shape.columns = {
          descriptionColumn(l.title, 6000, keepRefused),
          amountColumn(),
          rangeColumn(
              "Escl.", 700, "##.##",
              required ? rangeRule(0, 999, kYearRange) : rangeRule(0, 30, kEscalationRange)),
          rangeColumn("From Age", 640, "###", rangeRule(0, 999, kYearRange)),
          rangeColumn("To Age", 640, "###", rangeRule(0, 999, kYearRange)),
      };
      shape.headLines = 2;
      break;
    }
    case S::Amount:
      // Leaving the amount column aside, the Amount and DatedAmount rows each span 8030 units
      // (7340 + 690), and the Income row spans 7980 (6000 + 700 + 640 + 640).
      shape.columns = {descriptionColumn(l.title, 8030, keepRefused), amountColumn()};
      shape.headLines = 1;
      break;
    case S::DatedAmount:
      shape.columns = {
          descriptionColumn(l.title, 7340, keepRefused),
          amountColumn(),
          rangeColumn("At Age", 690, "###", rangeRule(0, 999, kYearRange)),
      };
      shape.headLines = 2;
      break;
    case S::Policies:
      break;
  }
  return shape;
}

double naraCoverPeriod(const record::ItemList& rows, int rowCount) {
  // The minimum and maximum start from row 0, which the guard above ensures exists. Ages are
  // rounded half to even first: From Ages 60 and 65 with To Ages 80 and 90 give 90 - 60 = 30.
  if (rowCount <= 0) return 0;
  double first = tv::roundHalfEven(number(rows, 3, 0));
  double last = tv::roundHalfEven(number(rows, 4, 0));
  for (int r = 1; r < rowCount; ++r) {
    first = std::min(first, tv::roundHalfEven(number(rows, 3, r)));
    last = std::max(last, tv::roundHalfEven(number(rows, 4, r)));
  }
  return std::min<double>(last - first, kMaxCoverPeriod);
}

double naraIncomeAtRetirement(const record::ItemList& rows, int rowCount, double ageRetirement) {
  double total = 0;
  // The From Age is compared exactly, unrounded: a row from 65 counts at retirement age 65, but a
  // row from 64 or 66 does not.
  for (int r = 0; r < rowCount; ++r)
    if (number(rows, 3, r) == ageRetirement) total += number(rows, 1, r);
  return total;
}

NARAItemiseTotals naraItemiseTotals(int button, const record::ItemList& rows, int rowCount,
                                    double ageRetirement) {
  NARAItemiseTotals t;
  double now = 0, later = 0;
  for (int r = 0; r < rowCount; ++r) {
    const double amount = number(rows, 1, r);
    switch (button) {
      // An At Age at or before retirement adds to the figure, while a later one only sets the
      // flag.
      case kNARAOtherExpensesButton:
        (number(rows, 2, r) <= ageRetirement ? now : later) += amount;
        break;
      case kNARAIncomeRequiredButton: {
        const double from = number(rows, 3, r);
        // A row starting before retirement counts nowhere. With rows from 65 (10000) and from 70
        // (5000), retirement age 65 gives figure 10000 and flag 1. Retirement age 66 gives figure
        // 0 but still flag 1, from the 5000.
        if (from == ageRetirement) now += amount;
        if (from > ageRetirement) later += amount;
        break;
      }
      default:
        now += amount;
        break;
    }
  }
  // The flag needs a positive total, so a list summing to 0 or less leaves it 0.
  t.flag = now > 0 || later > 0 ? 1 : 0;
  t.figure = now;
  // Only the income-required list has a cover period; every other list leaves cover at 0.
  if (button == kNARAIncomeRequiredButton) t.cover = naraCoverPeriod(rows, rowCount);
  return t;
}

}  // namespace analyses
