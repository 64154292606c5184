// The product rates in the defaults database: read by name from the first record, a failed read
// naming the table and handing back nothing, and the store of the step and the rates as one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/value/AppError.h"
#include "platform/db/Database.h"
#include "quotes/QuoteRates.h"

namespace {

using quotes::kRateCount;
using quotes::kRateFields;
using quotes::RateSet;

class DefaultsFile : public ::testing::Test {
 protected:
  DefaultsFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quotes_rates_XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~DefaultsFile() override { std::filesystem::remove_all(dir_); }
  std::string path() const { return dir_ + "/Default.Mdb"; }

  // Setup with GRINC 0.5 and MutualFunds with the rates 1, 2, ... 24, in field order, less the
  // field `without` (none when empty); `rows` rows of it.
  void make(const std::string& without = "", int rows = 1) {
    auto database = db::Database::create(path());
    database->createTable("Setup", {{"GRINC", db::FieldType::Double, 0, {}}});
    database->execute("INSERT INTO Setup (GRINC) VALUES (?)", {tv::Variant(0.5)});
    std::vector<db::FieldDef> fields;
    std::string names, marks;
    std::vector<tv::Variant> values;
    for (int i = 0; i < kRateCount; ++i) {
      if (without == kRateFields[i]) continue;
      fields.push_back({kRateFields[i], db::FieldType::Double, 0, {}});
      names += std::string(names.empty() ? "" : ", ") + kRateFields[i];
      marks += marks.empty() ? "?" : ", ?";
      values.emplace_back(static_cast<double>(i + 1));
    }
    for (const char* table : {"MutualFunds", "DelvorinDefault"}) {
      database->createTable(table, fields);
      for (int r = 0; r < rows; ++r)
        database->execute(
            std::string("INSERT INTO ") + table + " (" + names + ") VALUES (" + marks + ")",
            values);
    }
    database->close();
  }

  double stored(const std::string& table, const std::string& field) {
    auto database = db::Database::open(path());
    auto rs = database->openTable(table);
    rs->moveFirst();
    return rs->field(field).toDouble();
  }

  std::string dir_;
};

TEST_F(DefaultsFile, TheRatesAreReadByNameFromTheFirstRecord) {
  make();
  const RateSet rates = quotes::readRates(path(), "mutualfunds");
  for (int i = 0; i < kRateCount; ++i) EXPECT_EQ(rates[i], i + 1) << kRateFields[i];
}

TEST_F(DefaultsFile, AFailedReadNamesTheFileAndTheTable) {
  struct Case {
    const char* what;
    std::string without;
    int rows;
    const char* table;
  };
  const Case cases[] = {
      {"missing table", "", 1, "NoSuchTable"},
      {"no first record", "", 0, "DelvorinDefault"},
      {"missing field", "UTDiv", 1, "MutualFunds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path());
    make(c.without, c.rows);
    try {
      quotes::readRates(path(), c.table);
      ADD_FAILURE() << "read";
    } catch (const quotes::RatesReadError& e) {
      EXPECT_EQ(e.table, c.table);
      const std::string text = quotes::readFailureText(e);
      EXPECT_NE(text.find("Default.Mdb"), std::string::npos) << text;
      EXPECT_NE(text.find(c.table), std::string::npos) << text;
    }
  }
  // A Null in a field is no number either.
  std::filesystem::remove(path());
  make();
  db::Database::open(path())->execute("UPDATE MutualFunds SET EIAF = NULL");
  EXPECT_THROW(quotes::readRates(path(), "MutualFunds"), quotes::RatesReadError);
  // A missing file.
  EXPECT_THROW(quotes::readRates(path() + "x", "MutualFunds"), quotes::RatesReadError);
}

TEST_F(DefaultsFile, TheStepAndTheRatesAreStoredTogether) {
  make();
  RateSet rates{};
  for (int i = 0; i < kRateCount; ++i) rates[i] = 100 - i;
  quotes::storeRates(path(), 0.25, rates);
  EXPECT_EQ(stored("Setup", "GRINC"), 0.25);
  for (int i = 0; i < kRateCount; ++i) EXPECT_EQ(stored("MutualFunds", kRateFields[i]), 100 - i);
  // The factory set is never written.
  EXPECT_EQ(stored("DelvorinDefault", "ESPremCom"), 1);
}

TEST_F(DefaultsFile, AStoreThatFailsHalfWayChangesNothing) {
  // The step is written first; the rates then fail on a missing field, or on no record at all.
  struct Case {
    const char* what;
    std::string without;
    int rows;
  };
  for (const Case& c : {Case{"missing field", "UTAMFee", 1}, Case{"no record", "", 0}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path());
    make(c.without, c.rows);
    RateSet rates{};
    rates.fill(7);
    EXPECT_THROW(quotes::storeRates(path(), 3, rates), tv::AppError);
    EXPECT_EQ(stored("Setup", "GRINC"), 0.5);
    if (c.rows > 0) {
      EXPECT_EQ(stored("MutualFunds", "ESPremCom"), 1);
    }
  }
  // A file another program holds alone is not written.
  std::filesystem::remove(path());
  make();
  {
    auto held = db::Database::open(path(), true);
    RateSet rates{};
    EXPECT_THROW(quotes::storeRates(path(), 3, rates), tv::AppError);
  }
  EXPECT_EQ(stored("Setup", "GRINC"), 0.5);
  const std::string text = quotes::storeFailureText(path(), "the reason");
  EXPECT_NE(text.find("Default.Mdb"), std::string::npos);
  EXPECT_NE(text.find("the reason"), std::string::npos);
}

}  // namespace
