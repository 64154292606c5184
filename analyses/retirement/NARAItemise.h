#pragma once

// The retirement window's itemised lists: for each of its twelve Itemise buttons the client list
// it opens with its flag, the caption and shape of its columns, and the box and field the list
// drives; what OK makes of a list's rows; and the income required and cover period worked out
// again from the income-required list when the retirement age changes. Plain C++, no Qt.

#include <array>
#include <cstdint>

#include "analyses/common/ItemiseEditor.h"

namespace analyses {

inline constexpr int kNARAItemiseButtons = 12;
inline constexpr int kNARAPoliciesButton = 4;
inline constexpr int kNARAFutureIncomeButton = 0;
inline constexpr int kNARAOtherExpensesButton = 10;
inline constexpr int kNARAIncomeRequiredButton = 11;

enum class NARAShape {
  Income,       // description, amount, escalation, from age, to age
  Amount,       // description, amount
  DatedAmount,  // description, amount, at age
  Policies,     // opens the policies window
};

struct NARAList {
  NARAShape shape = NARAShape::Amount;
  const char* list = nullptr;   // the client list, "RNARealEstItems"; none for the policies
  const char* flag = nullptr;   // its flag
  const char* title = nullptr;  // the caption of column 0
  DrivenBox box;                // the box the list drives, ("numAss", 0)
  const char* field = nullptr;  // the record field it drives, "AnsLAss1"
};

const std::array<NARAList, kNARAItemiseButtons>& naraLists();

// The columns a button's list is edited in (none for the policies button).
ListShape naraItemiseShape(int button);

// What OK makes of a list's first `rowCount` rows.
struct NARAItemiseTotals {
  double figure = 0;  // the amount the list's box and field receive
  int16_t flag = 0;
  double cover = 0;  // the income required only: CoverYears
};
NARAItemiseTotals naraItemiseTotals(int button, const record::ItemList& rows, int rowCount,
                                    double ageRetirement);

// The income-required list's cover period: the largest To Age less the smallest From Age, each a
// whole number, at most 50 but with no lower limit; 0 with no rows.
double naraCoverPeriod(const record::ItemList& rows, int rowCount);

// The income required at the retirement age: the amounts of the rows starting at that age.
double naraIncomeAtRetirement(const record::ItemList& rows, int rowCount, double ageRetirement);

}  // namespace analyses
