/*
 * Tests the client reset and the changed-flag roll-up against real client and defaults databases
 * in a temporary folder. Each fixture test starts from a record dirtied by dirty, so any member
 * the reset leaves alone still shows its dirty value. The tests check which members return to
 * fixed defaults, which come from the databases (GRINC from the defaults database, CPI from
 * CPIDefault) and which are kept. The failure cases check that database errors reach the caller
 * after the early steps only. The SetDataChanged tests use plain records without files.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Fixtures.h"
#include "core/record/Reset.h"
#include "core/schema/Schema.h"
#include "core/value/AppError.h"

using record::ClientRecord;
using record_test::TempFolder;
using tv::Variant;

namespace {

// Rates the reset leaves as they were; KeepsWhatItDoesNotOwn compares them with a copy taken
// before the reset.
const char* const kKeptRates[] = {"EMPremCom", "EAComPortVal", "RAComPortVal", "UTAComPortVal"};
// Rates the reset sets to 0.0, whatever dirty put in them.
const char* const kClearedRates[] = {
    "ESPremCom",   "EAPremCom",     "EComEscPr",  "EIAF",      "EAMFee", "EADivBo", "ETaxRate",
    "RSPremCom",   "RAPremCom",     "RMPremCom",  "RComEscPr", "RIAF",   "RAMFee",  "RAADivBo",
    "LumpSumPort", "AllocationPer", "AnnuityPer", "UTCOM",     "UTDiv",  "UTAMFee"};

// Every scalar and array member holding something other than its reset value, every list and
// the policy list grown and filled: the state of a client in the middle of the work.
void dirty(ClientRecord& rec) {
  const auto& members = record::allMembers();
  for (int i = 0; i < static_cast<int>(members.size()); ++i) {
    const record::MemberInfo& m = members[i];
    // Text members get "junk" and every other type 7.0, so PolInvCount reads 7 until a reset sets
    // it to 1; the failure test relies on that 7.
    const Variant v = m.type == record::ValueType::Text ? Variant("junk") : Variant(7.0);
    if (m.shape == record::Shape::Scalar) rec.set(record::MemberId{i}, v);
    // For an array, only the cell at its last index, m.upper, is written.
    if (m.shape == record::Shape::Array) rec.set(record::MemberId{i}, m.upper, v);
    if (m.shape == record::Shape::ItemList) {
      // Each list grows to 3 by 4 with its last cell filled, so a reset that left it alone would
      // fail the one-row, one-column empty check.
      rec.list(m.name).redim(3, 4);
      rec.list(m.name).at(2, 3) = "junk";
    }
  }
  // Four policies, each list holding 7.0 at index 1; a policyUpper of 4 later shows the reset's
  // policy step has not run.
  rec.resizePolicyLists(4, false);
  for (const std::string& n : record::policyListNames()) rec.setPolicy(n, 1, 7.0);
}

class ResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both databases are built fresh for each test; the 0.5 is the GRINC a reset reads, as
    // GivesANewEmptyClient checks.
    record_test::makeClientDb(folder.file("Data.Mdb"));
    record_test::makeDefaultsDb(folder.file("Default.Mdb"), 0.5);
    // A CPI of 6.0 is what a complete reset copies into the record.
    setCpiRow({{"CPI", 6.0}});
    dirty(rec);
    // The paths are set after dirty, which writes every scalar; set before it, they would be left
    // with dirty's values.
    rec.set("DataDbPath", folder.file("Data.Mdb"));
    rec.set("DefaultDbPath", folder.file("Default.Mdb"));
    rec.set("PrintDbPath", folder.file("Print.mdb"));
  }

  // CPIDefault is emptied first, so an empty fields list leaves the table without any row.
  void setCpiRow(const std::vector<std::pair<std::string, Variant>>& fields) {
    auto data = db::Database::open(folder.file("Data.Mdb"));
    data->execute("DELETE FROM CPIDefault");
    if (!fields.empty()) record_test::addRow(*data, "CPIDefault", fields);
  }

  TempFolder folder;
  ClientRecord rec;
};

}  // namespace

TEST_F(ResetTest, GivesANewEmptyClient) {
  record::ResetClientVariables(rec);

  struct Case {
    const char* name;
    Variant value;
  };
  const Case cases[] = {
      {"TYPEINVEST", "E"},
      {"INTCOMP", Variant(int16_t{12})},
      {"YR9798", Variant(int16_t{1})},
      {"Heading", "Monthly repayment"},
      {"LoanDirection", "UP"},
      {"AgeRetiment", 55.0},
      {"AnnMonIncShare", "annually"},
      {"SetupCosts", 500.0},
      {"AnnPortFee", 0.5},
      {"AnnualDiv", 1.0},
      {"TrailComm", 1.0},
      {"MaxIncAllowed", 17.5},
      {"BrokerCom", 0.0},
      {"Name", ""},
      {"AnnDet", ""},
      {"CLName", ""},
      {"DCLNO", 0.0},
      {"TERM", Variant(int16_t{0})},
      {"DataChanged", Variant(int16_t{0})},
      {"ClientOpen", Variant(int16_t{0})},
      {"UnloadAfterSave", Variant(int16_t{0})},
      {"DTHCarsItemise", Variant(int16_t{0})},
      {"RNAPoliciesItemise", Variant(int16_t{0})},
      {"PolInvCount", Variant(int16_t{1})},
      {"PolInvIndex", Variant(int16_t{1})},
      {"PolInvShown", Variant(int16_t{1})},
      {"RBMonAvaiTotal", 0.0},
      {"PolBenefitKind", ""},
      {"DezoZuzuzoTab", Variant(int16_t{0})},
      {"InitCom", 0.0},
      {"IncSharesTrailComm", 0.0},
      {"TotalEstate", 0.0},
      {"EstateDutyRebate", 0.0},
      {"CommOnLump", 0.0},
      {"ProjFundValue", 0.0},
      {"GRINC", 0.5},
      {"CPI", 6.0},
  };
  // The expected values mix fixed defaults with GRINC 0.5 from Default.Mdb and CPI 6.0 from
  // CPIDefault.
  for (const Case& c : cases) EXPECT_EQ(rec.get(c.name), c.value) << c.name;

  for (const char* table : {"Data", "PersDetails"}) {
    // Every DateTime field of the Data and PersDetails client tables must hold the same 32-bit
    // value after a reset.
    for (const schema::Field& f : schema::clientTable(table)->fields) {
      if (f.type == db::FieldType::DateTime) {
        EXPECT_EQ(rec.get(f.name), Variant(int32_t{-36522})) << f.name;
      }
    }
  }

  // Every changed flag returns to 0.
  for (const std::string& flag : record::changedFlagNames())
    EXPECT_EQ(rec.get(flag), Variant(int16_t{0})) << flag;

  for (const record::MemberInfo& m : record::allMembers()) {
    if (m.shape != record::Shape::ItemList) continue;
    const record::ItemList& list = rec.list(m.name);
    // Every item list shrinks to one row and one column holding an empty cell.
    EXPECT_EQ(list.columns(), 1) << m.name;
    EXPECT_EQ(list.rows(), 1) << m.name;
    EXPECT_TRUE(list.at(0, 0).isEmpty()) << m.name;
  }

  // The policy lists shrink to a single policy at index 1, each field holding an empty value of
  // its own type.
  EXPECT_EQ(rec.policyUpper(), 1);
  EXPECT_EQ(rec.policy("InceptionDate", 1), Variant(-693959.0));
  EXPECT_EQ(rec.policy("PolInvType", 1), Variant(""));
  EXPECT_EQ(rec.policy("DeathBenPerson", 1), Variant(int16_t{0}));
  EXPECT_EQ(rec.policy("DeathBenMonEsc", 1), Variant(0.0f));
}

TEST_F(ResetTest, KeepsWhatItDoesNotOwn) {
  // A full copy taken before the reset; the kept members must equal it, a check that means
  // something only because dirty gave them non-default values.
  const ClientRecord before = rec;
  record::ResetClientVariables(rec);

  for (const char* name : kKeptRates) EXPECT_EQ(rec.get(name), before.get(name)) << name;
  for (const char* name : kClearedRates) EXPECT_EQ(rec.get(name), Variant(0.0)) << name;
  for (const char* name : {"DataDbPath", "DefaultDbPath", "PrintDbPath", "DataDbVersion", "MsgText",
                           "MsgResponse", "BirthDateNum", "PolInvPrintDest", "ProjFinalValue",
                           "ProjTotalPaid", "ProjNoInput", "MinIncAllowed", "LivAnnYears",
                           "TaxBeforeRebates", "InflationFutureCost", "SetupCostsBackup"})
    EXPECT_EQ(rec.get(name), before.get(name)) << name;
  struct Array {
    const char* name;
    int index;
  };
  // Each array is checked at one index against the copy.
  for (Array a :
       {Array{"HeaderLines", 3}, Array{"FooterLines", 3}, Array{"ProjValueSeries", 601},
        Array{"NAAmortCapital", 60}, Array{"LoanBalance", 1000}, Array{"IncSharesCapital", 600}})
    EXPECT_EQ(rec.get(a.name, a.index), before.get(a.name, a.index)) << a.name;
}

TEST_F(ResetTest, CpiWithoutAValueIsZero) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, Variant>> row;  // empty: no row at all
    bool emptyTable;
    double cpi;
  };
  const Case cases[] = {
      {"no row", {}, true, 0},
      {"empty CPI", {{"CPI", Variant::null()}}, false, 0},
      {"a rate", {{"CPI", 5.5}}, false, 5.5},
  };
  // The cases share rec. Each sets CPI to 9.0 first, so a reset that kept the old value fails. A
  // PolInvCount of 1 shows the reset ran to its end despite the missing row or null field.
  for (const Case& c : cases) {
    setCpiRow(c.row);
    rec.set("CPI", 9.0);
    record::ResetClientVariables(rec);
    EXPECT_EQ(rec.num("CPI"), c.cpi) << c.what;
    EXPECT_EQ(rec.num("PolInvCount"), 1) << c.what << ": the reset completes";
  }
}

TEST_F(ResetTest, CpiKeepsItsValueWhenTheReadFailsOtherwise) {
  // A CPIDefault table without the CPI field: the read fails with another error than "no value".
  {
    // This CPIDefault table has no CPI field. The reset keeps the record's CPI and still
    // completes, unlike the no-value cases, where CPI becomes 0.
    auto data = db::Database::create(folder.file("Other.Mdb"));
    data->createTable("CPIDefault", {record_test::doubleField("Other")});
    record_test::addRow(*data, "CPIDefault", {{"Other", 1.0}});
  }
  // Only the client database moves to Other.Mdb; the defaults database stays as SetUp made it.
  rec.set("DataDbPath", folder.file("Other.Mdb"));
  rec.set("CPI", 4.25);
  record::ResetClientVariables(rec);
  EXPECT_EQ(rec.num("CPI"), 4.25);
  EXPECT_EQ(rec.num("PolInvCount"), 1);
}

TEST_F(ResetTest, DatabaseFailuresGoToTheCallerAfterSteps1And2) {
  struct Case {
    const char* what;
    std::function<void(TempFolder&, ClientRecord&)> arrange;
    int error;
  };
  const Case cases[] = {
      {"defaults database missing",
       [](TempFolder& f, ClientRecord& r) { r.set("DefaultDbPath", f.file("None.Mdb")); },
       tv::err::FileNotFound},
      {"Setup without a row",
       [](TempFolder& f, ClientRecord& r) {
         // An empty Variant builds a Setup table without a row; the null Variant at the next case
         // builds a row whose GRINC is null.
         record_test::makeDefaultsDb(f.file("Empty.Mdb"), Variant());
         r.set("DefaultDbPath", f.file("Empty.Mdb"));
       },
       tv::err::NoCurrentRecord},
      {"empty GRINC",
       [](TempFolder& f, ClientRecord& r) {
         record_test::makeDefaultsDb(f.file("Null.Mdb"), Variant::null());
         r.set("DefaultDbPath", f.file("Null.Mdb"));
       },
       tv::err::InvalidUseOfNull},
      {"client database missing",
       [](TempFolder& f, ClientRecord& r) { r.set("DataDbPath", f.file("None.Mdb")); },
       tv::err::FileNotFound},
  };
  for (const Case& c : cases) {
    // Each case works on its own copy of the dirty record, so no case affects another.
    ClientRecord r = rec;
    r.set("CPI", 3.0);
    c.arrange(folder, r);
    try {
      record::ResetClientVariables(r);
      // Reaching this line means the reset returned normally, which every case counts as a
      // failure.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const tv::AppError& e) {
      EXPECT_EQ(e.number(), c.error) << c.what;
    }
    // Steps 1 and 2 are done; step 5 has not run.
    EXPECT_EQ(r.text("TYPEINVEST"), "E") << c.what;
    EXPECT_EQ(r.list("DTHCarsItems").rows(), 1) << c.what;
    EXPECT_EQ(r.num("PolInvCount"), 7) << c.what;
    EXPECT_EQ(r.policyUpper(), 4) << c.what;
    EXPECT_EQ(r.num("CPI"), 3) << c.what;
  }
}

TEST(SetDataChanged, AnyFlagAtOneSetsDataChanged) {
  const std::vector<std::string> flags = {
      "DezoZuzuzoChanged",   "DayBalChanged",        "NomEffecChanged",   "NADeathChanged",
      "NARAChanged",         "NAEdChanged",          "InflationChanged",  "SpareChanged",
      "LoansChanged",        "ZavazIveChanged",      "InvestCompChanged", "LivAnnChanged",
      "OffShoreChanged",     "RRRChanged",           "BondAnaChanged",    "BondBusterChanged",
      "NADisabilityChanged", "LifeOfCapChanged",     "PersDetChanged",    "IncomeSharesChanged",
      "PolInvestChanged",    "EstateDutyEstChanged", "RATaxAdvChanged",   "DDLivAnnChanged"};
  // The list must match changedFlagNames in content and in order.
  EXPECT_EQ(record::changedFlagNames(), flags);
  for (const std::string& flag : flags) {
    // A fresh record per flag, with DataChanged cleared, so only this flag can set it.
    ClientRecord rec;
    rec.set("DataChanged", int16_t{0});
    rec.set(flag, int16_t{1});
    record::SetDataChanged(rec);
    EXPECT_EQ(rec.get("DataChanged"), Variant(int16_t{1})) << flag;
  }
}

TEST(SetDataChanged, NeverClearsAndCountsOnlyOne) {
  struct Case {
    int16_t flag;
    int16_t before;
    int16_t after;
  };
  // Only a flag equal to 1 sets DataChanged; 2 and -1 leave it at 0. A DataChanged already at 1
  // stays 1 when the flag is 0, so SetDataChanged never clears it.
  for (Case c : {Case{0, 0, 0}, Case{0, 1, 1}, Case{2, 0, 0}, Case{-1, 0, 0}, Case{1, 1, 1}}) {
    ClientRecord rec;
    rec.set("DataChanged", c.before);
    rec.set("LoansChanged", c.flag);
    record::SetDataChanged(rec);
    EXPECT_EQ(rec.get("DataChanged"), Variant(c.after)) << c.flag << " " << c.before;
  }
}
