/*
 * Exports a table larger than TestModuleTable, which the loader refuses as another build's.
 */
#include "tests/module/TestModule.h"

#include "platform/module/Module.h"

namespace {
const OtherBuildTable table{sizeof(OtherBuildTable), [] { return 7; }, [] { return 8; }};
}  // namespace

TORVANE_MODULE_ENTRY(table)
