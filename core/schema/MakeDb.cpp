#include "core/schema/MakeDb.h"

#include <filesystem>
#include <system_error>

namespace schema {

namespace {

// The tables into MdbDatabase in one transaction: the same result as step by step, without a
// disk flush per step. A step the engine refuses is undone on its own and the build goes on.
void buildTables(const std::vector<const Table*>& tables) {
  db::Database* database = MdbDatabase();
  if (database) database->beginTrans();
  try {
    for (const Table* table : tables) BuildTable(*table);
  } catch (...) {
    if (database && database->inTransaction()) database->rollback();
    throw;
  }
  if (database) database->commitTrans();
}

}  // namespace

void BuildTable(const Table& table) {
  AddTable(table.name, table.fields);
  for (const Index& index : table.indexes) AddIndex(index.name, index.fields, 0, 0);
}

MdbStatus BuildDb(const std::string& DbPath, const std::vector<const Table*>& tables) {
  bool built = false;
  std::error_code ec;
  if (std::filesystem::symlink_status(DbPath, ec).type() == std::filesystem::file_type::not_found) {
    try {
      db::Database::createComplete(DbPath, [&](const std::string& buildPath) {
        OpenOrCreateMdb(buildPath, kSecureNone);
        try {
          buildTables(tables);
        } catch (...) {
          CloseMdbWorkspace();
          throw;
        }
        CloseMdbWorkspace();
      });
      built = true;
    } catch (const tv::AppError&) {
      // Another build put its file there first, or none could be made here: the steps below
      // open what is there, or report why nothing was built.
    }
  }
  MdbStatus status = OpenOrCreateMdb(DbPath, kSecureNone);
  if (built && status.outcome == MdbStatus::Outcome::Opened) {
    status.outcome = MdbStatus::Outcome::Created;
    return status;
  }
  buildTables(tables);
  return status;
}

MdbStatus MakeNewDb(const std::string& DataDbPath) {
  std::vector<const Table*> tables;
  for (const Table& table : clientTables()) tables.push_back(&table);
  return BuildDb(DataDbPath, tables);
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
