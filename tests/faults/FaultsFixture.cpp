#include "tests/faults/FaultsFixture.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "shell/DatabasePrep.h"
#include "shell/StartupFiles.h"

namespace faults_test {

ProgramFolder::ProgramFolder() : test_support::TempFolder("faults") {
  const char* supplied = std::getenv("TORVANE_PROGRAM_DIR");
  if (!supplied) throw std::runtime_error("TORVANE_PROGRAM_DIR is not set");
  for (const char* name : {"Default.Mdb", "Print.mdb"})
    std::filesystem::copy_file(std::filesystem::path(supplied) / name, file(name));
}

void startDatabases(const std::string& programDir, record::ClientRecord& rec) {
  shell::setDatabasePaths(rec, programDir, shell::resolveDataDbPath(programDir));
  shell::requireSuppliedFiles(rec);
  shell::prepareClientDatabase(rec);
  shell::prepareDefaultsDatabase(rec);
  shell::loadProductDefaults(rec);
}

}  // namespace faults_test
