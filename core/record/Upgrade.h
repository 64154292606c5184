#pragma once

// The row work that an older or new client database needs after the schema build: the header and
// footer record, the values older rows lack, the change of meaning of InitPercRequire, and the
// copy of the header and footer lines into the record and the print database.

#include <string>

#include "core/record/ClientRecord.h"
#include "core/value/Variant.h"
#include "platform/db/Database.h"

namespace record {

// The schema version the upgrade brings a client database to.
inline constexpr int kCurrentDataVersion = 13;

// Adds the one HeadFoot record (empty header lines, the two footer sentences) when the table has
// none. A table with a record, even an empty one, is left as it is.
void EnsureHeadFootRecord(db::Database& clientDb);
void EnsureHeadFootRecord(const std::string& dataDbPath);

// Gives the income-from-shares fields of Data rows whose InvestAmount is empty their starting
// values (0, and AnnMonIncShare "annually").
void FillIncomeSharesFields(db::Database& clientDb);

// Gives an empty Escalation of RNAMonIncReq the value 0.
void FillRNAMonIncReqEscalation(db::Database& clientDb);

// The yearly or monthly amount that an old percentage of InitPercRequire stands for, before the
// rounding to a whole number: the percentage / 100 rounded to 6 decimals times the amount
// invested, divided by 12 for "monthly"; any other mode keeps the value.
double initIncomeAmount(double initPercRequire, double investAmount, const std::string& mode);

// Turns InitPercRequire of every Data row from a percentage into a whole amount. Each row may be
// converted only once: run it through RunClientUpgradeSteps, whose transaction also raises the
// version. A row whose InitPercRequire or InvestAmount is empty has nothing to convert and is
// left alone.
void ConvertInitPercRequire(db::Database& clientDb);

// Runs, on the open client database and in one transaction, the row steps for a file whose stored
// version (UpDateDB as read at start-up) is below 13: EnsureHeadFootRecord,
// FillRNAMonIncReqEscalation, FillIncomeSharesFields, ConvertInitPercRequire for version 3 or
// lower, and UpDateDB set to 13. A Null version or one of 13 or more runs nothing. A failure
// rolls everything back and goes to the caller, so no row is ever converted twice. Returns true
// when the steps ran (the caller then runs LoadHeadFoot).
bool RunClientUpgradeSteps(db::Database& clientDb, const tv::Variant& storedVersion);

// Reads the HeadFoot lines of the client database into HeaderLines and FooterLines and writes them
// into the first HeadFoot record of the print database. Nothing is trapped.
void LoadHeadFoot(ClientRecord& rec, db::Database& clientDb, db::Database& printDb);
// The same on the databases at DataDbPath and PrintDbPath.
void LoadHeadFoot(ClientRecord& rec);

// The client database's part of the start-up upgrade, after the schema build, for a version
// below 13: the header/footer record and LoadHeadFoot, then the row steps and the version in one
// transaction on the database at DataDbPath. Uses the version the record holds in
// DataDbVersion; returns true when it upgraded.
bool UpgradeClientDatabase(ClientRecord& rec);

}  // namespace record
