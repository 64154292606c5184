#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/value/AppError.h"
#include "platform/db/Database.h"

namespace dbtest {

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

inline db::FieldDef field(std::string name, db::FieldType type, int size = 0,
                          tv::Variant dflt = {}) {
  db::FieldDef f;
  f.name = std::move(name);
  f.type = type;
  f.size = size;
  f.defaultValue = std::move(dflt);
  f.allowZeroLength = type == db::FieldType::Text || type == db::FieldType::Memo;
  return f;
}

// The shape of an income list table, with "In Use" first and the index on DCLNO.
inline void makeIncomeList(db::Database& d, const std::string& table) {
  using db::FieldType;
  const tv::Variant zero(0.0);
  d.createTable(
      table,
      {field("In Use", FieldType::Boolean), field("DCLNO", FieldType::Double, 0, zero),
       field("MaxNum", FieldType::Double, 0, zero),
       field("IncomeSource", FieldType::Text, 60, tv::Variant(" ")),
       field("Amount", FieldType::Double, 0, zero), field("Escalation", FieldType::Double, 0, zero),
       field("FromAge", FieldType::Double, 0, zero), field("ToAge", FieldType::Double, 0, zero)});
  d.createIndex(table, {"DCLNOIndex", {"DCLNO"}, false, false});
}

}  // namespace dbtest
