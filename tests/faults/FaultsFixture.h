#pragma once

// A program folder holding copies of the supplied databases, and the database work of one start
// in it, as the start-up's helper thread does it, for tests that run starts in child processes.

#include <string>

#include "core/record/ClientRecord.h"
#include "tests/support/TestDatabases.h"

namespace faults_test {

struct ProgramFolder : test_support::TempFolder {
  ProgramFolder();
};

// "DataPath.txt", the paths, the client database, the defaults database and the product
// defaults, into the record; errors are thrown.
void startDatabases(const std::string& programDir, record::ClientRecord& rec);

}  // namespace faults_test
