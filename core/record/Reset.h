#pragma once

// Putting the client record back to a new, empty client, and folding the windows' changed flags.

#include "core/record/ClientRecord.h"

namespace record {

// Resets the record in five steps: (1) every member to its empty or reset value, but those kept
// and those of step 5; (2) every itemised list to one empty cell; (3) GRINC from table Setup of
// the defaults database at DefaultDbPath; (4) CPI from table CPIDefault of the client database at
// DataDbPath; (5) the policy list to one empty record and the members cleared after the reads.
// Failures of steps 3 and 4 other than a missing or empty CPI go to the caller, leaving the
// members of the later steps as they were.
void ResetClientVariables(ClientRecord& rec);
inline void ResetClientVariables() {
  ResetClientVariables(currentRecord());
}

// Sets DataChanged to 1 when any window's changed flag holds exactly 1; never clears it.
void SetDataChanged(ClientRecord& rec);
inline void SetDataChanged() {
  SetDataChanged(currentRecord());
}

}  // namespace record
