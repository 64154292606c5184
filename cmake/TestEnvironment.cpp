// Linked into every test program: gives the tests the folders they look for and headless Qt,
// whether they run under CTest or by hand. Values already set in the environment win.
#include <cstdlib>

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TORVANE_PROGRAM_DIR", TORVANE_TEST_PROGRAM_DIR, 0);
    setenv("TORVANE_SUPPLIED_DIR", TORVANE_TEST_SUPPLIED_DIR, 0);
    setenv("TORVANE_SOURCE_DIR", TORVANE_TEST_SOURCE_DIR, 0);
  }
};
const TestEnvironment testEnvironment;
}  // namespace
