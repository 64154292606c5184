/*
 * Keeps one QApplication for the whole gtest run: a global environment creates it before any test
 * and destroys it after all tests, and testApp creates it on first call.
 */
#include "TestApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<QApplication> app;

class AppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { testApp(); }
  void TearDown() override { app.reset(); }
};

[[maybe_unused]] auto* environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace

QApplication& testApp() {
  // Static, because QApplication keeps argc and argv by reference and they must outlive it.
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  if (!app) app = std::make_unique<QApplication>(argc, argv);
  return *app;
}
