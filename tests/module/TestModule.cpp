/*
 * Exports the table loaded by the loader tests, whose answer returns 42.
 */
#include "tests/module/TestModule.h"

#include "platform/module/Module.h"

namespace {
const TestModuleTable table{sizeof(TestModuleTable), [] { return 42; }};
}  // namespace

TORVANE_MODULE_ENTRY(table)
