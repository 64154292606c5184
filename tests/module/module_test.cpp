// Loading the program's modules: found beside the executable, loaded once, and refused with a
// message naming the file when missing, unloadable or from another build.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>

#include "core/value/AppError.h"
#include "platform/module/Module.h"
#include "tests/module/TestModule.h"

namespace {

std::string testsFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

TEST(Module, LoadsTheTableOnceFromBesideTheExecutable) {
  EXPECT_EQ(module::modulePath("torvane_testmodule"),
            testsFolder() + "/libtorvane_testmodule.so");
  const TestModuleTable& first = module::table<TestModuleTable>("torvane_testmodule");
  EXPECT_EQ(first.answer(), 42);
  EXPECT_EQ(&module::table<TestModuleTable>("torvane_testmodule"), &first);
}

// What each refusal says: the error number, the file and why.
TEST(Module, RefusesWhatItCannotUseNamingTheFile) {
  const std::string garbage = testsFolder() + "/libtorvane_notalibrary.so";
  std::ofstream(garbage) << "not a library";
  struct Case {
    const char* name;
    const char* reason;
  };
  for (const Case& c : {Case{"torvane_nosuchmodule", "is missing"},
                        Case{"torvane_notalibrary", "could not be loaded"},
                        Case{"torvane_otherbuildmodule", "does not belong to this version"}}) {
    SCOPED_TRACE(c.name);
    try {
      module::table<TestModuleTable>(c.name);
      ADD_FAILURE() << "loaded";
    } catch (const tv::AppError& e) {
      EXPECT_EQ(e.number(), tv::err::DllLoad);
      EXPECT_NE(e.description().find(module::modulePath(c.name)), std::string::npos)
          << e.description();
      EXPECT_NE(e.description().find(c.reason), std::string::npos) << e.description();
    }
  }
  std::filesystem::remove(garbage);
}

}  // namespace
