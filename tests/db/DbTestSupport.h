#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/value/AppError.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

namespace dbtest {

using db::Database;
using db::FieldType;
using test_support::field;
using test_support::makeIncomeList;
using tv::Variant;

// A fresh folder per test, removed afterwards.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tvdb-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

// The engine number an action fails with; 0 when it does not fail.
inline int errorOf(const std::function<void()>& action, std::string* description = nullptr) {
  try {
    action();
  } catch (const tv::AppError& e) {
    if (description) *description = e.description();
    return e.number();
  }
  return 0;
}

}  // namespace dbtest
