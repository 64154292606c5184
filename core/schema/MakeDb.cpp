#include "core/schema/MakeDb.h"

#include <filesystem>
#include <system_error>

namespace schema {

void BuildTable(const Table& table) {
  AddTable(table.name);
  for (const Field& f : table.fields)
    AddField(f.name, static_cast<int>(f.type), static_cast<int16_t>(f.size),
             static_cast<int16_t>(f.attr));
  for (const Index& index : table.indexes) AddIndex(index.name, index.fields, 0, 0);
}

MdbStatus MakeNewDb(const std::string& DataDbPath) {
  MdbStatus status = OpenOrCreateMdb(DataDbPath, kSecureNone);
  // One transaction for the whole build: the same result, without a disk flush per field. A
  // step the engine refuses is undone on its own and the build goes on.
  db::Database* database = MdbDatabase();
  if (database) database->beginTrans();
  try {
    for (const Table& table : clientTables()) BuildTable(table);
  } catch (...) {
    if (database && database->inTransaction()) database->rollback();
    throw;
  }
  if (database) database->commitTrans();
  return status;
}

MdbStatus MakeNewDefaultDb(const std::string& DefaultDbPath) {
  std::error_code ec;
  if (!std::filesystem::exists(DefaultDbPath, ec)) {
    return {MdbStatus::Outcome::NotBuilt, tv::err::FileNotFound,
            "Could not find file '" + DefaultDbPath + "'."};
  }
  MdbStatus status = OpenOrCreateMdb(DefaultDbPath, kSecurePassword);
  const auto dbl = static_cast<int>(db::FieldType::Double);
  AddTable("DataSetup");
  AddField("UpDateDEFAULT", dbl, 0, kAttrNone);
  AddTable("LivAnn");
  AddField("MinIncAllowed", dbl, 0, kAttrNone);
  AddTable("EstateDutyEst");
  AddField("RateofTax2", dbl, 0, kAttrDefaultBlank);
  AddField("SndBracket", dbl, 0, kAttrDefaultBlank);
  CloseMdbWorkspace();
  return status;
}

}  // namespace schema
