/*
 * Moves the 24 quotation rates between the defaults database, RateSet arrays and the client
 * record, by the names in kRateFields. readRates and storeRates touch the database and turn engine
 * errors into exceptions or pass them on. The two failure-text helpers word the messages, and
 * ratesOf and setRates copy between record and array.
 */
#include "quotes/QuoteRates.h"

#include "core/record/DefaultsRow.h"
#include "core/value/AppError.h"
#include "platform/db/Database.h"

namespace quotes {

// This order is the RateSet index: rates[i] is the member named kRateFields[i], and endowRates and
// the others look names up here.
const std::array<const char*, kRateCount> kRateFields = {
    "ESPremCom",     "EAPremCom",  "EMPremCom", "EAComPortVal", "EComEscPr", "EIAF",
    "EAMFee",        "EADivBo",    "ETaxRate",  "RSPremCom",    "RAPremCom", "RMPremCom",
    "RAComPortVal",  "RComEscPr",  "RIAF",      "RAMFee",       "RAADivBo",  "LumpSumPort",
    "AllocationPer", "AnnuityPer", "UTCOM",     "UTDiv",        "UTAMFee",   "UTAComPortVal"};

RateSet readRates(const std::string& defaultDbPath, const std::string& table) {
  // Zero-filled, but on a failure the throw hands back no part of it.
  RateSet rates{};
  try {
    // A Null or a text that is no number stops the read (error 94 / 13), as does a missing field.
    record::withDefaultsRow(defaultDbPath, table, [&](db::Recordset& rs) {
      for (int i = 0; i < kRateCount; ++i) rates[i] = rs.field(kRateFields[i]).toDouble();
    });
  } catch (const tv::AppError& e) {
    // The engine's AppError becomes a RatesReadError that carries the file, the table and the
    // reason.
    throw RatesReadError{defaultDbPath, table, e.description()};
  }
  return rates;
}

std::string readFailureText(const RatesReadError& e) {
  return record::defaultsRowFailureText(e.path, e.table, record::DefaultsAccess::Read, e.reason) +
         " The rates stay as they were.";
}

RateSet ratesOf(const record::ClientRecord& rec) {
  RateSet rates{};
  for (int i = 0; i < kRateCount; ++i) rates[i] = rec.num(kRateFields[i]);
  return rates;
}

void setRates(record::ClientRecord& rec, const RateSet& rates) {
  for (int i = 0; i < kRateCount; ++i) rec.set(kRateFields[i], rates[i]);
}

void storeRates(const std::string& defaultDbPath, double grinc, const RateSet& rates) {
  auto database = db::Database::open(defaultDbPath);
  // GRINC and the rates go into the first records of Setup and MutualFunds inside one transaction;
  // any exception rolls both back and is thrown on to the caller.
  database->beginTrans();
  try {
    auto setup = database->openTable(kSetupTable);
    setup->moveFirst();
    setup->edit();
    setup->setField("GRINC", grinc);
    setup->update();
    setup->close();

    auto funds = database->openTable(kUserRatesTable);
    funds->moveFirst();
    funds->edit();
    for (int i = 0; i < kRateCount; ++i) funds->setField(kRateFields[i], rates[i]);
    funds->update();
    funds->close();
    database->commitTrans();
  } catch (...) {
    database->rollback();
    throw;
  }
  database->close();
}

std::string storeFailureText(const std::string& defaultDbPath, const std::string& reason) {
  return record::defaultsRowFailureText(defaultDbPath, kUserRatesTable,
                                        record::DefaultsAccess::Store, reason) +
         " The stored rates and growth rate step are unchanged.";
}

}  // namespace quotes
