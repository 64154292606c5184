#include "core/record/Upgrade.h"

#include <cmath>

#include "core/value/AppError.h"

namespace record {
namespace {

const char* const kHeaderFields[] = {"HEADERV0", "HEADERV1", "HEADERV2", "HEADERV3"};
const char* const kFooterFields[] = {"footv0", "footv1", "footv2", "footv3"};

// Rounds to the given number of decimals, halves to the even neighbour.
double roundDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return tv::roundHalfEven(value * scale) / scale;
}

// Makes the first row current when there is one; without rows, reading a field then fails with
// 3021 (no current record).
void toFirstRow(db::Recordset& rs) {
  if (!rs.noRows()) rs.moveFirst();
}

// Walks every row of a table in stored order; an empty table is nothing to do.
template <typename Fn>
void eachRow(db::Database& database, const char* table, Fn fn) {
  auto rs = database.openTable(table);
  if (rs->noRows()) return;
  for (rs->moveFirst(); !rs->eof(); rs->moveNext()) fn(*rs);
  rs->close();
}

}  // namespace

void EnsureHeadFootRecord(db::Database& clientDb) {
  auto rs = clientDb.openTable("HeadFoot");
  try {
    toFirstRow(*rs);
    rs->field("HEADERV0");
    return;  // the record is there
  } catch (const tv::AppError& e) {
    if (e.number() != tv::err::NoCurrentRecord) return;
  }
  rs->addNew();
  for (const char* f : kHeaderFields) rs->setField(f, std::string());
  rs->setField("footv0", "This income needs analysis was prepared in accordance with ");
  rs->setField("footv1", "information supplied by the undersigned client.");
  rs->setField("footv2", std::string());
  rs->setField("footv3", std::string());
  rs->update();
  rs->close();
}

void EnsureHeadFootRecord(const std::string& dataDbPath) {
  auto clientDb = db::Database::open(dataDbPath);
  EnsureHeadFootRecord(*clientDb);
  clientDb->close();
}

void FillIncomeSharesFields(db::Database& clientDb) {
  eachRow(clientDb, "Data", [](db::Recordset& rs) {
    if (!rs.field("InvestAmount").isNull()) return;
    rs.edit();
    for (const char* f :
         {"InvestAmount", "ISGrowthRate", "InitPercRequire", "AnnIncEsca", "EffTaxRate"})
      rs.setField(f, 0.0);
    rs.setField("AnnMonIncShare", "annually");
    rs.update();
  });
}

void FillRNAMonIncReqEscalation(db::Database& clientDb) {
  eachRow(clientDb, "RNAMonIncReq", [](db::Recordset& rs) {
    if (!rs.field("Escalation").isNull()) return;
    rs.edit();
    rs.setField("Escalation", 0.0);
    rs.update();
  });
}

double initIncomeAmount(double initPercRequire, double investAmount, const std::string& mode) {
  if (mode == "annually") return roundDecimals(initPercRequire / 100, 6) * investAmount;
  if (mode == "monthly") return roundDecimals(initPercRequire / 100, 6) * investAmount / 12;
  return initPercRequire;
}

void ConvertInitPercRequire(db::Database& clientDb) {
  eachRow(clientDb, "Data", [](db::Recordset& rs) {
    const Variant perc = rs.field("InitPercRequire");
    const Variant amount = rs.field("InvestAmount");
    // An empty percentage or amount has nothing to convert; reading it as a number would stop
    // the upgrade at every start.
    if (perc.isNull() || amount.isNull()) return;
    const std::string mode = rs.field("AnnMonIncShare").toText();
    const double value = initIncomeAmount(perc.toDouble(), amount.toDouble(), mode);
    rs.edit();
    rs.setField("InitPercRequire", tv::roundHalfEven(value));
    rs.update();
  });
}

bool RunClientUpgradeSteps(db::Database& clientDb, const tv::Variant& storedVersion) {
  if (storedVersion.isNull()) return false;
  const double version = storedVersion.toDouble();
  if (!(version < kCurrentDataVersion)) return false;

  clientDb.beginTrans();
  try {
    EnsureHeadFootRecord(clientDb);
    FillRNAMonIncReqEscalation(clientDb);
    FillIncomeSharesFields(clientDb);
    if (version <= 3) ConvertInitPercRequire(clientDb);
    auto setup = clientDb.openTable("DataSetup");
    toFirstRow(*setup);
    setup->edit();
    setup->setField("UpDateDB", static_cast<double>(kCurrentDataVersion));
    setup->update();
    setup->close();
    clientDb.commitTrans();
  } catch (...) {
    if (clientDb.inTransaction()) clientDb.rollback();
    throw;
  }
  return true;
}

namespace {

// Step 1: the client database's lines into the record.
void readHeadFoot(ClientRecord& rec, db::Database& clientDb) {
  auto rs = clientDb.openTable("HeadFoot");
  toFirstRow(*rs);
  for (int i = 0; i < 4; ++i) rec.set("HeaderLines", i, rs->field(kHeaderFields[i]));
  for (int i = 0; i < 4; ++i) rec.set("FooterLines", i, rs->field(kFooterFields[i]));
  rs->close();
}

// Step 2: the record's lines into the print database's first record.
void writeHeadFoot(const ClientRecord& rec, db::Database& printDb) {
  auto rs = printDb.openTable("HeadFoot");
  toFirstRow(*rs);
  rs->edit();
  for (int i = 0; i < 4; ++i) rs->setField(kHeaderFields[i], rec.get("HeaderLines", i));
  for (int i = 0; i < 4; ++i) rs->setField(kFooterFields[i], rec.get("FooterLines", i));
  rs->update();
  rs->close();
}

}  // namespace

void LoadHeadFoot(ClientRecord& rec, db::Database& clientDb, db::Database& printDb) {
  readHeadFoot(rec, clientDb);
  writeHeadFoot(rec, printDb);
}

void LoadHeadFoot(ClientRecord& rec) {
  // The lines are read and the client database closed before the print database is opened, so
  // a missing print database still leaves the lines read in the record.
  {
    auto clientDb = db::Database::open(rec.text("DataDbPath"));
    readHeadFoot(rec, *clientDb);
    clientDb->close();
  }
  auto printDb = db::Database::open(rec.text("PrintDbPath"));
  writeHeadFoot(rec, *printDb);
  printDb->close();
}

bool UpgradeClientDatabase(ClientRecord& rec) {
  const Variant version = rec.get("DataDbVersion");
  if (version.isNull() || !(version.toDouble() < kCurrentDataVersion)) return false;
  // The header and footer lines reach the print database first, so the version is raised only
  // after every step has returned: a failure anywhere leaves the file below 13 with no row
  // converted, and the next start upgrades it again.
  EnsureHeadFootRecord(rec.text("DataDbPath"));
  LoadHeadFoot(rec);
  auto clientDb = db::Database::open(rec.text("DataDbPath"));
  const bool upgraded = RunClientUpgradeSteps(*clientDb, version);
  clientDb->close();
  return upgraded;
}

}  // namespace record
