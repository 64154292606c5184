/*
 * Builds a temporary program folder holding copies of the two supplied databases, and runs the
 * database steps of one start against a folder in a fixed order: paths, supplied-file check,
 * client database, defaults database, then product defaults.
 */
#include "tests/faults/FaultsFixture.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "shell/DatabasePrep.h"
#include "shell/StartupFiles.h"
#include "tests/support/SuppliedFiles.h"

namespace faults_test {

ProgramFolder::ProgramFolder() : test_support::TempFolder("faults") {
  // Stops before any copy is made when the folder of supplied files is not configured.
  if (!std::getenv("TORVANE_SUPPLIED_DIR"))
    throw std::runtime_error("TORVANE_SUPPLIED_DIR is not set");
  for (const char* name : {"Default.Mdb", "Print.mdb"})
    std::filesystem::copy_file(test_support::suppliedFile(name), file(name));
}

void startDatabases(const std::string& programDir, record::ClientRecord& rec) {
  shell::setDatabasePaths(rec, programDir, shell::resolveDataDbPath(programDir));
  shell::requireSuppliedFiles(rec);
  shell::prepareClientDatabase(rec);
  shell::prepareDefaultsDatabase(rec);
  shell::loadProductDefaults(rec);
}

}  // namespace faults_test
