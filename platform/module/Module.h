#pragma once

// Parts of the program that need one of the large Qt libraries (Charts, PDF, Network) are built
// as modules beside the executable and loaded the first time they are used, so that starting
// the program does not load those libraries.
//
// A module exports one C function, torvane_module_entry, returning its table of functions: a
// struct whose first member is its own size, so that a module from another build is refused
// rather than called wrongly.

#include <string>

#include "core/value/AppError.h"

namespace module {

// The file of a module: "lib<name>.so" beside the executable or, failing that, in the program
// folder named by TORVANE_PROGRAM_DIR (where the tests find the build's modules).
std::string modulePath(const std::string& name);

// The table the module's entry returns. Loads the module on first use; later calls return the
// same table. Throws tv::AppError (tv::err::DllLoad) naming the file and the reason when the
// module is missing, cannot be loaded or is not the one this program was built with.
const void* entryTable(const std::string& name, unsigned tableSize);

template <class Table>
const Table& table(const std::string& name) {
  return *static_cast<const Table*>(entryTable(name, sizeof(Table)));
}

}  // namespace module

// In a module: the entry function, returning its table.
#define TORVANE_MODULE_ENTRY(tableObject)                        \
  extern "C" __attribute__((visibility("default"))) const void* \
  torvane_module_entry() {                                       \
    return &(tableObject);                                       \
  }
