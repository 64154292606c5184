#pragma once

// The thirteen Itemise buttons of the death and disability windows: for each, the client list it
// opens with its flag, the title and layout of its columns, and the box and field the list
// drives; and what OK derives from a list's rows (the amount due now, the amount due later, the
// flag and, for the income required, the cover period). Plain C++, no Qt.

#include <array>
#include <cstdint>

#include "analyses/common/ItemiseEditor.h"
#include "analyses/common/NACalculation.h"

namespace analyses {

enum class ItemiseLayout {
  None,      // the hidden line: opens nothing
  Income,    // description, amount, escalation, from year, to year
  Capital,   // description, amount, at year
  Policies,  // opens the policies window
};

struct ItemiseButton {
  ItemiseLayout layout = ItemiseLayout::None;
  const char* list = nullptr;       // the client list, "DTHMonIncReqItems"
  const char* flag = nullptr;       // its flag; the policy flag on the policies line
  const char* title = nullptr;      // the caption of column 0
  DrivenBox box;                    // the box the list drives, "numIncome"
  const char* field = nullptr;      // the record field it drives
  const char* periodBox = nullptr;  // the income required also drives the cover period
  const char* periodField = nullptr;
};

inline constexpr int kItemiseButtons = 13;

// What differs between the twins' editors, beyond the lists.
struct ItemiseTwin {
  std::array<ItemiseButton, kItemiseButtons> buttons;
  const char* polBenefitKind;  // "Death" or "Disable"
  int frameLeftTwips, frameTopTwips;
  int okLeftTwips, okTopTwips;
};

const ItemiseTwin& itemiseTwin(NAKind kind);

// The columns a button's list is edited in (none for the hidden and the policies line).
ListShape itemiseShape(const ItemiseButton& button);

// What OK makes of a list's rows. An income list counts a row whose From Year is 1 as due now
// and a later one as due later; a capital list counts a row whose At Year is at most 1 as now
// and a later one as later. The list is itemised when either sum is above 0.
struct ItemiseTotals {
  double now = 0;
  double later = 0;
  int16_t flag = 0;
  double period = 0;  // the income required only: from the first From Year to the last To Year
};
ItemiseTotals itemiseTotals(const ItemiseButton& button, const record::ItemList& rows,
                            int rowCount);

}  // namespace analyses
