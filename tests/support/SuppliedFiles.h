#pragma once

// Where a test copies a supplied file from. The program writes to "Default.Mdb", "Print.mdb"
// and "Torvane.ini" in its folder (settings, the rows of the last print), so those come from the
// build's own copy as written; templates and the rest come from the program folder.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

inline std::filesystem::path suppliedFile(const std::string& name) {
  const bool written = name == "Default.Mdb" || name == "Print.mdb" || name == "Torvane.ini";
  const char* dir = std::getenv(written ? "TORVANE_SUPPLIED_DIR" : "TORVANE_PROGRAM_DIR");
  return std::filesystem::path(dir ? dir : "") / name;
}

}  // namespace test_support
