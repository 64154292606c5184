#include "shell/DatabasePrep.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "core/record/Reset.h"
#include "core/record/Upgrade.h"
#include "core/schema/MakeDb.h"
#include "core/value/AppError.h"
#include "core/value/FaultPoint.h"
#include "platform/db/Database.h"
#include "shell/StartupFiles.h"

namespace shell {

namespace {

using tv::AppError;
using tv::Variant;

// The engine's "cannot open the file", for a supplied file that is no file at all.
constexpr int kNotAFile = 3051;

// A build that could not even start: its status says why.
void requireBuilt(const schema::MdbStatus& status) {
  if (!status.ok()) throw AppError(status.errorNumber, status.description);
}

void buildClientSchema(const std::string& path) {
  const schema::MdbStatus status = schema::MakeNewDb(path);
  schema::CloseMdbWorkspace();
  requireBuilt(status);
}

// Completes a new client database: its header and footer record and the DataSetup row that
// marks it as version 1. Also finishes a creation that was cut short before that row.
void markNewClientDatabase(const std::string& path) {
  record::EnsureHeadFootRecord(path);
  auto database = db::Database::open(path);
  auto setup = database->openTable("DataSetup");
  if (setup->noRows()) {
    setup->addNew();
    setup->setField("UpDateDB", 1.0);
    setup->update();
  }
  setup->close();
  database->close();
}

// The tables that mark a file as a client database, and as a defaults database: those the
// start-up reads and no build of ours adds to a file that lacks them.
const char* const kClientTables[] = {"DataSetup", "Data", "PersDetails"};
const char* const kDefaultsTables[] = {"MutualFunds", "Setup"};

template <class Names>
bool holdsAll(const db::Database::Contents& contents, const Names& names) {
  for (const char* name : names)
    if (!contents.hasTable(name)) return false;
  return true;
}

AppError notOurs(const std::string& path, const char* kind) {
  return AppError(tv::err::UnrecognizedFormat, "The file \"" + path + "\" is not a Torvane " +
                                                   kind + " database. It has been left as it is.");
}

// Builds a new client database whole under a temporary name and puts it at the path only when
// it is complete; replaceEmpty: the file there holds nothing (a creation that stopped). Another
// copy that put its own complete file there first is as good.
void createClientDatabase(const std::string& path, bool replaceEmpty) {
  try {
    db::Database::createComplete(
        path,
        [](const std::string& buildPath) {
          tv::faultPoint("client-db.build-begun");
          buildClientSchema(buildPath);
          tv::faultPoint("client-db.schema-built");
          markNewClientDatabase(buildPath);
          tv::faultPoint("client-db.marked");
        },
        replaceEmpty);
    tv::faultPoint("client-db.in-place");
  } catch (const AppError& e) {
    if (e.number() != tv::err::DatabaseExists) throw;
  }
}

// The version stored in DataSetup, or nothing when the table has no row.
std::optional<Variant> storedClientVersion(db::Database& database) {
  auto setup = database.openTable("DataSetup");
  std::optional<Variant> version;
  if (!setup->noRows()) {
    setup->moveFirst();
    version = setup->field("UpDateDB");
  }
  setup->close();
  return version;
}

bool isZero(const Variant& v) {
  return v.isEmpty() || v.isNull() || v.toDouble() == 0;
}

}  // namespace

void setDatabasePaths(record::ClientRecord& rec, const std::string& programDir,
                      const std::string& dataDbPath) {
  rec.set("DataDbPath", dataDbPath);
  rec.set("DefaultDbPath", programFile(programDir, kDefaultDbFile));
  rec.set("PrintDbPath", programFile(programDir, kPrintDbFile));
}

void requireSuppliedFiles(const record::ClientRecord& rec) {
  for (const char* member : {"DefaultDbPath", "PrintDbPath"}) {
    const std::string path = rec.text(member);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(path), ec))
      throw AppError(tv::err::FileNotFound,
                     "The file \"" + path +
                         "\" is missing. It is supplied with Torvane and must be in the program "
                         "folder.");
    if (!std::filesystem::is_regular_file(std::filesystem::path(path), ec))
      throw AppError(kNotAFile, "The file \"" + path +
                                    "\" is not a regular file (it is a folder, a device or a "
                                    "named pipe). It is supplied with Torvane and must be in the "
                                    "program folder.");
  }
  // Judged read-only before the reset of the record opens it for writing.
  const std::string defaults = rec.text("DefaultDbPath");
  const db::Database::Contents contents = db::Database::inspect(defaults);
  if (contents.readable && !holdsAll(contents, kDefaultsTables))
    throw notOurs(defaults, "defaults");
}

void prepareClientDatabase(record::ClientRecord& rec) {
  const std::string path = rec.text("DataDbPath");

  // The file is judged read-only first: one that is not a client database is refused before
  // anything in it changes. A missing file, or one a creation left holding nothing, is built.
  db::Database::Contents contents;
  bool missing = false;
  try {
    contents = db::Database::inspect(path);
  } catch (const AppError& e) {
    if (e.number() != tv::err::FileNotFound) throw;
    missing = true;
  }
  if (missing || contents.empty()) {
    createClientDatabase(path, !missing);
  } else if (contents.readable && !holdsAll(contents, kClientTables)) {
    throw notOurs(path, "client");
  }
  auto database = db::Database::open(path);
  if (!contents.readable) {
    // An interrupted change was undone by the open; the file can be judged now.
    for (const char* table : kClientTables)
      if (!database->hasTable(table)) throw notOurs(path, "client");
  }

  std::optional<Variant> version = storedClientVersion(*database);
  database->close();
  database.reset();
  if (!version) {
    // A DataSetup without its row: the creation stopped before it finished. Finish it, and
    // let the upgrade fill in what a new file gets.
    markNewClientDatabase(path);
    version = Variant(1.0);
  }
  rec.set("DataDbVersion", *version);

  // A Null version is left as it is: comparing it with 13 is not true.
  if (!version->isNull() && version->toDouble() < kCurrentDataDbVersion) {
    buildClientSchema(path);
    record::UpgradeClientDatabase(rec);
  }

  record::ResetClientVariables(rec);
}

void prepareDefaultsDatabase(record::ClientRecord& rec) {
  const std::string path = rec.text("DefaultDbPath");
  requireBuilt(schema::MakeNewDefaultDb(path));

  auto database = db::Database::open(path);
  // The defaults database's own version: an empty DataSetup gets its row; below 2 becomes 2.
  {
    auto setup = database->openTable("DataSetup");
    Variant read;
    try {
      if (setup->noRows()) {
        setup->addNew();
        setup->setField("UpDateDEFAULT", 1.0);
        setup->update();
      } else {
        setup->moveFirst();
        read = setup->field("UpDateDEFAULT");
      }
    } catch (const AppError&) {
      // Passed over: a value that could not be read counts as below 2.
    }
    if (!read.isNull() && read.toDouble() < 2) {
      setup->moveFirst();
      setup->edit();
      setup->setField("UpDateDEFAULT", 2.0);
      setup->update();
    }
    setup->close();
  }

  // Two defaults that older files hold as 0 or nothing. Failures after the table is opened are
  // passed over, as they were in the file's first versions.
  {
    auto livAnn = database->openTable("LivAnn");
    try {
      livAnn->moveFirst();
      if (isZero(livAnn->field("MinIncAllowed"))) {
        livAnn->edit();
        livAnn->setField("MinIncAllowed", 2.5);
        livAnn->update();
      }
    } catch (const AppError&) {
    }
    livAnn->close();
  }
  try {
    auto estate = database->openTable("EstateDutyEst");
    estate->moveFirst();
    const Variant rebate = estate->field("EstateDutyRebate");
    if (!rebate.isNull()) rec.set("EstateDutyRebate", rebate);
    Variant rate;
    try {
      rate = estate->field("RateofTax2");
    } catch (const AppError&) {
    }
    if (isZero(rate)) {
      estate->edit();
      estate->setField("RateofTax2", 25.0);
      estate->setField("SndBracket", 30000000.0);
      estate->update();
    }
    estate->close();
  } catch (const AppError&) {
  }
  database->close();
}

const char* const kProductDefaultFields[24] = {
    "ESPremCom",     "EAPremCom",  "EMPremCom", "EAComPortVal", "EComEscPr", "EIAF",
    "EAMFee",        "EADivBo",    "ETaxRate",  "RSPremCom",    "RAPremCom", "RMPremCom",
    "RAComPortVal",  "RComEscPr",  "RIAF",      "RAMFee",       "RAADivBo",  "LumpSumPort",
    "AllocationPer", "AnnuityPer", "UTCOM",     "UTDiv",        "UTAMFee",   "UTAComPortVal"};

void loadProductDefaults(record::ClientRecord& rec) {
  auto database = db::Database::open(rec.text("DefaultDbPath"));
  auto funds = database->openTable("MutualFunds");
  funds->moveFirst();
  // Each is read as a number: a Null stops the start-up with error 94.
  for (const char* field : kProductDefaultFields) rec.set(field, funds->field(field).toDouble());
  funds->close();
  database->close();
}

}  // namespace shell
