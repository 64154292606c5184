/*
 * Opens the print database at the path in the record's PrintDbPath.
 */
#include "calculators/common/PrintTables.h"

#include "core/record/ClientRecord.h"

namespace calc {

PrintDatabase::PrintDatabase()
    : report::PrintDatabase(record::currentRecord().text("PrintDbPath")) {}

}  // namespace calc
