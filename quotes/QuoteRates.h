#pragma once

// The 24 product rates of the quotations as "Default.Mdb" keeps them: the user's set in
// MutualFunds (read when the quotation window loads, written by its default-rates frame), the
// factory set in DelvorinDefault (read only) and the rate step GRINC in Setup.

#include <array>
#include <string>

#include "core/record/ClientRecord.h"

namespace quotes {

inline constexpr int kRateCount = 24;

// The fields of MutualFunds and DelvorinDefault, each also the record's member of that name.
extern const std::array<const char*, kRateCount> kRateFields;

using RateSet = std::array<double, kRateCount>;

inline constexpr const char* kUserRatesTable = "MutualFunds";
inline constexpr const char* kFactoryRatesTable = "DelvorinDefault";
inline constexpr const char* kSetupTable = "Setup";

// Why a set could not be read: the file, the table and the engine's reason.
struct RatesReadError {
  std::string path;
  std::string table;
  std::string reason;
};

// Reads the 24 fields of the table's first record, each by its name. Throws RatesReadError when
// the file, the table, its first record or a field is missing or holds no number: nothing of a
// half-read set is handed back.
RateSet readRates(const std::string& defaultDbPath, const std::string& table);

// The message a failed read shows: it names "Default.Mdb" and the table.
std::string readFailureText(const RatesReadError& e);

// The record's current rates, and a set put into the record.
RateSet ratesOf(const record::ClientRecord& rec);
void setRates(record::ClientRecord& rec, const RateSet& rates);

// Stores GRINC into Setup and the 24 rates into MutualFunds in one transaction: both change or
// neither does. Throws tv::AppError with the engine's reason when the store failed.
void storeRates(const std::string& defaultDbPath, double grinc, const RateSet& rates);

// The message a failed store shows: it names "Default.Mdb" and says nothing was changed.
std::string storeFailureText(const std::string& defaultDbPath, const std::string& reason);

inline constexpr const char* kRatesMessageTitle = "Default Rates !";

}  // namespace quotes
