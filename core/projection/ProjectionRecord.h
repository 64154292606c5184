#pragma once

// The projection engine run on the current client record: inputs, rates, previous results and
// series are read from the members of the same names and the results written back.

#include "core/projection/Projection.h"
#include "core/record/ClientRecord.h"

namespace projection {

ProjectionInputs inputsFrom(const record::ClientRecord& rec);
ProjectionResults resultsFrom(const record::ClientRecord& rec);
void writeResults(const ProjectionResults& results, record::ClientRecord& rec);

void EMVProjection(record::ClientRecord& rec);
void InvestProjection(record::ClientRecord& rec);

}  // namespace projection
