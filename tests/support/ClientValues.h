#pragma once

// Values for a whole client record, for tests and benchmarks that save, load or compare one.

#include "core/record/ClientRecord.h"

namespace test_support {

// Gives every scalar member of the Data and PersDetails rows a value of its own kind that no
// other member holds, so that a value landing in the wrong field or kind shows. The Itemise
// flags are 0 (a caller sets those of the lists it fills) and DCLNO is 0, a client not yet
// saved.
void fillClientScalars(record::ClientRecord& rec);

}  // namespace test_support
