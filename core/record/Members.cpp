// The member list of the client record. The members that mirror client-database fields come from
// the schema description, with the departures below; every other member is declared once, in
// kOtherMembers.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "core/record/ClientRecord.h"
#include "core/schema/Schema.h"
#include "core/value/Names.h"

namespace record {
namespace {

using VT = ValueType;
using RS = ResetStep;

// Marks an OtherMember as a scalar. Any other upper, 0 included, makes an Array of upper + 1
// elements, so -1 is the one value that cannot mean an array.
constexpr int kScalar = -1;

// A reset value: a text, or a number, or nothing (the type's empty value).
struct ResetValue {
  // Non-null only for a text reset value; makeValue tests it before number.
  const char* text = nullptr;
  double number = 0;
  // False means no value was named, so the member gets its type's empty value. This keeps num(0)
  // and txt("") apart from kEmpty.
  bool given = false;
};
constexpr ResetValue kEmpty{};
// num(1) gives a given value with number 1, which makeValue turns into a 16-bit 1.
constexpr ResetValue num(double v) {
  return ResetValue{nullptr, v, true};
}
// A given text, even when empty: txt("") on the Variant member Name stores "", where kEmpty would
// leave Empty, which the reset reads as the variant's 16-bit 0.
constexpr ResetValue txt(const char* v) {
  return ResetValue{v, 0, true};
}

// One row of kOtherMembers. Registry turns it into a MemberInfo with no table or field, and no
// byField entry points at it, so memberForField never returns it.
struct OtherMember {
  const char* name;
  VT type;
  int upper;  // kScalar, or the highest index of an array counted from 0
  RS reset;
  ResetValue value;
  // True for the windows' flags; changedFlagNames collects these in this table's order.
  bool changedFlag;
};

// Members that are not client-database fields: name, type, array bound, what the reset does.
// The windows' changed flags are marked; they are listed in the order SetDataChanged tests them.
// Loop counters are local variables of the routines that loop, so none is kept here; the shared
// database and record-set handles are likewise opened and closed by each operation.
const OtherMember kOtherMembers[] = {
    // Database paths and the schema version read at start-up.
    {"DataDbPath", VT::Text, kScalar, RS::Kept, kEmpty, false},
    {"DefaultDbPath", VT::Text, kScalar, RS::Kept, kEmpty, false},
    {"PrintDbPath", VT::Text, kScalar, RS::Kept, kEmpty, false},
    {"DataDbVersion", VT::Variant, kScalar, RS::Kept, kEmpty, false},
    // Message-box values.
    {"MsgText", VT::Text, kScalar, RS::Kept, kEmpty, false},
    {"MsgStyle", VT::Variant, kScalar, RS::Kept, kEmpty, false},
    {"MsgTitle", VT::Variant, kScalar, RS::Kept, kEmpty, false},
    {"MsgHelp", VT::Variant, kScalar, RS::Kept, kEmpty, false},
    {"MsgContext", VT::Variant, kScalar, RS::Kept, kEmpty, false},
    {"MsgResponse", VT::Variant, kScalar, RS::Kept, kEmpty, false},
    {"MsgAnswer", VT::Variant, kScalar, RS::Kept, kEmpty, false},
    // Client state.
    {"DataChanged", VT::Variant, kScalar, RS::Step1, kEmpty, false},
    {"ClientOpen", VT::Variant, kScalar, RS::Step1, kEmpty, false},
    {"UnloadAfterSave", VT::Variant, kScalar, RS::Step1, kEmpty, false},
    // The windows' changed flags. Step 5 clears those of the income-from-shares, estate-duty and
    // retirement-fund advantage windows with their members.
    {"DezoZuzuzoChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"DayBalChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"NomEffecChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"NADeathChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"NARAChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"NAEdChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"InflationChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"SpareChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"LoansChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"ZavazIveChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"InvestCompChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"LivAnnChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"OffShoreChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"RRRChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"BondAnaChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"BondBusterChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"NADisabilityChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"LifeOfCapChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"PersDetChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"IncomeSharesChanged", VT::Int16, kScalar, RS::Step5, kEmpty, true},
    {"PolInvestChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    {"EstateDutyEstChanged", VT::Int16, kScalar, RS::Step5, kEmpty, true},
    {"RATaxAdvChanged", VT::Int16, kScalar, RS::Step5, kEmpty, true},
    {"DDLivAnnChanged", VT::Int16, kScalar, RS::Step1, kEmpty, true},
    // Policy list state.
    {"PolInvCount", VT::Int16, kScalar, RS::Step5, num(1), false},
    {"PolInvIndex", VT::Int16, kScalar, RS::Step5, num(1), false},
    {"PolInvShown", VT::Int16, kScalar, RS::Step5, num(1), false},
    {"RBMonAvaiTotal", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"PolBenefitKind", VT::Text, kScalar, RS::Step1, kEmpty, false},
    {"PolInvPrintDest", VT::Int16, kScalar, RS::Kept, kEmpty, false},
    // Starts the run as "no birth date" so a report printed before any birth-date box was shown
    // prints none.
    {"BirthDateNum", VT::Double, kScalar, RS::Kept, num(-36521), false},
    // Rates read from the databases. GRINC is cleared in step 1 and read in step 3; CPI is read
    // in step 4 and keeps its value when that read fails for another reason than no value.
    {"GRINC", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"CPI", VT::Double, kScalar, RS::Step4, kEmpty, false},
    {"ESPremCom", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"EAPremCom", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"EMPremCom", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"EAComPortVal", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"EComEscPr", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"EIAF", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"EAMFee", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"EADivBo", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"ETaxRate", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"RSPremCom", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"RAPremCom", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"RMPremCom", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"RAComPortVal", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"RComEscPr", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"RIAF", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"RAMFee", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"RAADivBo", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"LumpSumPort", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"AllocationPer", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"AnnuityPer", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"UTCOM", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"UTDiv", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"UTAMFee", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"UTAComPortVal", VT::Double, kScalar, RS::Kept, kEmpty, false},
    // Report header and footer lines.
    {"HeaderLines", VT::Variant, 3, RS::Kept, kEmpty, false},
    {"FooterLines", VT::Variant, 3, RS::Kept, kEmpty, false},
    // Projection engine results and series.
    {"CommOnLump", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"CommOnAnnual", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"CommOnMonthly", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"QuotePortCom", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"ProjFundValue", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"ProjFinalValue", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"RALumpSumPortion", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"RAMonthlyAnnuity", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"ProjNoInput", VT::Int16, kScalar, RS::Kept, kEmpty, false},
    {"UTFundValue", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"UTFundValueDiv", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"ProjTotalPaid", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"ProjTotalInvested", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"ProjPaidSeries", VT::Variant, 601, RS::Kept, kEmpty, false},
    {"ProjValueSeries", VT::Variant, 601, RS::Kept, kEmpty, false},
    {"ProjValue2Series", VT::Variant, 601, RS::Kept, kEmpty, false},
    // Dezo-Zuzuzo and the premium calculation.
    {"DezoZuzuzoTab", VT::Int16, kScalar, RS::Step1, kEmpty, false},
    {"PremEMVRequired", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"PremTermLength", VT::Int16, kScalar, RS::Step1, kEmpty, false},
    {"PremGrowthRate", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"PremEscalation", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"PremAnswer", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"PremCallerMode", VT::Int16, kScalar, RS::Step1, kEmpty, false},
    // Needs analyses: projection tables (kept) and totals.
    {"NAAmortYear", VT::Double, 60, RS::Kept, kEmpty, false},
    {"NAAmortCapital", VT::Double, 60, RS::Kept, kEmpty, false},
    {"NAAmortInterest", VT::Double, 60, RS::Kept, kEmpty, false},
    {"NAAmortRequired", VT::Double, 60, RS::Kept, kEmpty, false},
    {"NAMonthlyRequired", VT::Double, 60, RS::Kept, kEmpty, false},
    {"NARAMonthlyRequired", VT::Double, 60, RS::Kept, kEmpty, false},
    {"NAYearsCovered", VT::Int16, kScalar, RS::Step1, kEmpty, false},
    {"NATotalAssets", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"NATotalLiabilities", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"NANetCapital", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"NARATotAss", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"NARATotLib", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"NAPremiumCapital", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"FundsFV", VT::Double, kScalar, RS::Step1, kEmpty, false},
    // Loans: schedules (kept), direction and counters.
    {"LoanMonCapital", VT::Double, 1000, RS::Kept, kEmpty, false},
    {"LoanMonInterest", VT::Double, 1000, RS::Kept, kEmpty, false},
    {"LoanBalance", VT::Double, 1000, RS::Kept, kEmpty, false},
    {"LoanYearCapital", VT::Double, 1000, RS::Kept, kEmpty, false},
    {"LoanYearInterest", VT::Double, 1000, RS::Kept, kEmpty, false},
    {"LoanDirection", VT::Text, kScalar, RS::Step1, txt("UP"), false},
    {"SavedNum1", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"AmortGraphKind", VT::Int16, kScalar, RS::Step1, kEmpty, false},
    {"AmortGraphYears", VT::Int16, kScalar, RS::Step1, kEmpty, false},
    {"AmortGraphYearsPlus1", VT::Int16, kScalar, RS::Step1, kEmpty, false},
    {"AmortYears", VT::Int16, kScalar, RS::Step1, kEmpty, false},
    {"AmortRowCount", VT::Int16, kScalar, RS::Step1, kEmpty, false},
    {"AmortLoopVar3", VT::Variant, kScalar, RS::Kept, kEmpty, false},
    {"IntEarned", VT::Double, kScalar, RS::Step1, kEmpty, false},
    // Investment calculators.
    {"LifeOfCapYears", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"LifeOfCapCount", VT::Int16, kScalar, RS::Step1, kEmpty, false},
    {"InitCom", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"InitAdminFee", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"AnnDivBonus", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"AnnManFee", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"IncSharesTrailComm", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"IncSharesCapital", VT::Double, 600, RS::Kept, kEmpty, false},
    {"IncSharesIncome", VT::Double, 600, RS::Kept, kEmpty, false},
    {"IncSharesEscalation", VT::Double, 600, RS::Kept, kEmpty, false},
    {"IncSharesTax", VT::Double, 600, RS::Kept, kEmpty, false},
    {"LessMonAnn", VT::Variant, kScalar, RS::Step1, kEmpty, false},
    {"MonAfterAnn", VT::Variant, kScalar, RS::Step1, kEmpty, false},
    {"FXMonInc", VT::Variant, kScalar, RS::Step1, kEmpty, false},
    {"FXLessTax", VT::Variant, kScalar, RS::Step1, kEmpty, false},
    {"FXMonAftTax", VT::Variant, kScalar, RS::Step1, kEmpty, false},
    {"TaxableIncomeIn", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"TaxBeforeRebates", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"AgeRebate", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"InvestCompTaxResult", VT::Variant, kScalar, RS::Step1, kEmpty, false},
    {"InflationFutureCost", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"InflationBuyingPower", VT::Double, kScalar, RS::Kept, kEmpty, false},
    // Annuities: cost settings, their copies while the costs panel is open, the projection years.
    {"BrokerCom", VT::Double, kScalar, RS::Step1, kEmpty, false},
    {"SetupCosts", VT::Double, kScalar, RS::Step1, num(500), false},
    {"AnnPortFee", VT::Double, kScalar, RS::Step1, num(0.5), false},
    {"AnnualDiv", VT::Double, kScalar, RS::Step1, num(1), false},
    {"TrailComm", VT::Double, kScalar, RS::Step1, num(1), false},
    {"MaxIncAllowed", VT::Double, kScalar, RS::Step1, num(17.5), false},
    {"MinIncAllowed", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"BrokerComBackup", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"SetupCostsBackup", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"AnnPortFeeBackup", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"AnnualDivBackup", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"TrailCommBackup", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"MaxIncAllowedBackup", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"MinIncAllowedBackup", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"LivAnnYears", VT::Int16, kScalar, RS::Kept, kEmpty, false},
    // Estate duty: results and settings (step 5, with the window's fields), copies of settings.
    {"TotalEstate", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"DutEstate", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"TotalExecutor", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"DutExecutor", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"EstateDutyRebate", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"RateofTax", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"ExecFeesRate", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"RateofTax2", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"SndBracket", VT::Double, kScalar, RS::Step5, kEmpty, false},
    {"EstateDutyRebateBackup", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"RateofTaxBackup", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"SndBracketBackup", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"RateofTax2Backup", VT::Double, kScalar, RS::Kept, kEmpty, false},
    {"ExecFeesRateBackup", VT::Double, kScalar, RS::Kept, kEmpty, false},
};

// Data and PersDetails fields: the ones without a member, the one renamed, and those whose member
// type is not the one their field type gives.
const char* const kFieldsWithoutMember[] = {
    "AnsAss3", "TotPremPaid", "RRR", "DTHInvestmentsItemise", "DisaASS3", "DISAInvestmentsItemise"};
// A field whose member has another name; the member still records the field's own table and field
// for save and load.
struct Renamed {
  const char* field;
  const char* member;
};
const Renamed kRenamedFields[] = {{"AMOUNT", "DataAmount"}};

// A member type that replaces the one typeOfField gives; it is looked up by field name, ignoring
// case.
struct TypeDeparture {
  const char* field;
  VT type;
};
const TypeDeparture kTypeDepartures[] = {
    {"Name", VT::Variant},          {"AnnDet", VT::Variant},     {"FXDet", VT::Variant},
    {"INTCOMP", VT::Variant},       {"Age", VT::Variant},        {"YR9798", VT::Variant},
    {"CTaxFreeI", VT::Variant},     {"CTaxInc", VT::Variant},    {"AnnAmount", VT::Variant},
    {"MonTFAnn", VT::Variant},      {"MonTAnn", VT::Variant},    {"FDAmount", VT::Variant},
    {"FXInt", VT::Variant},         {"IntRate", VT::Single},     {"Period", VT::Single},
    {"RRRNEWPeriod", VT::Single},   {"InvAmount", VT::Int32},    {"StartDateDB", VT::Int32},
    {"EndDateDB", VT::Int32},       {"ConPeriod", VT::Int16},    {"TERM", VT::Int16},
    {"PeriodInflation", VT::Int16}, {"CMaritalStat", VT::Int16}, {"CSmoker", VT::Int16},
    {"SMaritalStat", VT::Int16},    {"SSmoker", VT::Int16},      {"Deceased", VT::Int16},
};

// Field members whose reset is not step 1's empty value. Every date field also resets to -36522
// in step 1 (by its type, below).
struct FieldReset {
  // A reset step and value for one field member. A value left kEmpty keeps what addFieldMembers
  // set before, such as a date field's -36522.
  const char* field;
  RS reset;
  ResetValue value;
};
const FieldReset kFieldResets[] = {
    {"Name", RS::Step1, txt("")},
    {"AnnDet", RS::Step1, txt("")},
    {"FXDet", RS::Step1, txt("")},
    {"INTCOMP", RS::Step1, num(12)},
    {"YR9798", RS::Step1, num(1)},
    {"Heading", RS::Step1, txt("Monthly repayment")},
    {"TYPEINVEST", RS::Step1, txt("E")},
    {"AgeRetiment", RS::Step1, num(55)},
    // Income-from-shares, estate-duty and retirement-fund advantage windows, and the living
    // annuity's year members: cleared after the two database reads.
    {"InvestAmount", RS::Step5, kEmpty},
    {"ISGrowthRate", RS::Step5, kEmpty},
    {"InitPercRequire", RS::Step5, kEmpty},
    {"AnnIncEsca", RS::Step5, kEmpty},
    {"EffTaxRate", RS::Step5, kEmpty},
    {"AnnMonIncShare", RS::Step5, txt("annually")},
    {"PropEstate", RS::Step5, kEmpty},
    {"PolInvEstate", RS::Step5, kEmpty},
    {"OtherEstate", RS::Step5, kEmpty},
    {"LessAccEstate", RS::Step5, kEmpty},
    {"PropExecutor", RS::Step5, kEmpty},
    {"PolInvExecutor", RS::Step5, kEmpty},
    {"OtherExecutor", RS::Step5, kEmpty},
    {"LessAccExecutor", RS::Step5, kEmpty},
    {"RARemuneration", RS::Step5, kEmpty},
    {"RATaxableInc", RS::Step5, kEmpty},
    {"ProposedRF", RS::Step5, kEmpty},
    {"RATaxPayerAge", RS::Step5, kEmpty},
    {"RASurname", RS::Step5, kEmpty},
    {"TaxCGT", RS::Step5, kEmpty},
    {"FromYear0", RS::Step5, kEmpty},
    {"FromYear1", RS::Step5, kEmpty},
    {"ToYear0", RS::Step5, kEmpty},
    {"ToYear1", RS::Step5, kEmpty},
    {"LAInitDraw0", RS::Step5, kEmpty},
    {"LAInitDraw1", RS::Step5, kEmpty},
    {"Esc0", RS::Step5, kEmpty},
    {"Esc1", RS::Step5, kEmpty},
    {"GRLA0", RS::Step5, kEmpty},
    {"GRLA1", RS::Step5, kEmpty},
};

// Policy lists whose element type is not the one their column type gives.
const TypeDeparture kPolicyTypeDepartures[] = {
    {"PremInvAmtMonthlyAnnEsc", VT::Single}, {"PremInvAmtMonthlyCPI", VT::Int16},
    {"DeathBenMonEsc", VT::Single},          {"DeathBenCashValEscFor", VT::Single},
    {"DisabilMonEscAt", VT::Single},         {"TraumMonEscAt", VT::Single},
    {"IncProMonEscAt", VT::Single},          {"RBEMVEscFor", VT::Single},
    {"RBPenLumpEscFor", VT::Single},         {"RBProvFLumpEscFor", VT::Single},
    {"RBMonAvaibleEscFor", VT::Single},      {"EndowEMVEscFwd", VT::Single},
    {"InvBensMatValLSEscAt", VT::Single},
};

// The list tables that have no list in the record.
const char* const kTablesWithoutList[] = {"DTHInvestments", "DISAInvestments"};

// Linear search, ignoring case, on the field member of each row; it gives a pointer to the first
// match or null. It fits any of the tables above whose rows have a field name.
template <typename Table>
auto findIn(const Table& table, std::string_view field) -> decltype(&table[0]) {
  for (const auto& row : table)
    if (tv::sameName(row.field, field)) return &row;
  return nullptr;
}

// Ignores case, as every name lookup here does.
bool isWithoutMember(std::string_view field) {
  for (const char* f : kFieldsWithoutMember)
    if (tv::sameName(f, field)) return true;
  return false;
}

// The member type a field's database type gives before any departure: Integer gives 16-bit, Single
// gives single, Text and Memo give text, DateTime gives a variant, and any other type gives
// Double.
VT typeOfField(const schema::Field& f) {
  switch (f.type) {
    case db::FieldType::Integer:
      return VT::Int16;
    case db::FieldType::Single:
      return VT::Single;
    case db::FieldType::Text:
    case db::FieldType::Memo:
      return VT::Text;
    case db::FieldType::DateTime:
      return VT::Variant;
    default:
      return VT::Double;
  }
}

// Compares exactly, case included, unlike the sameName lookups; only fields spelled with "Itemise"
// match.
bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// A numeric reset value in the kind a literal of that size has: a 16-bit whole number when it
// fits, else a 32-bit one, else a double.
Variant numberValue(double v) {
  // Whole values take the smallest kind that holds them. 55 and 500 become 16-bit; -36521 is below
  // -32768 and becomes 32-bit; 0.5 and 17.5 stay double.
  if (v == std::floor(v)) {
    if (v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max())
      return Variant(static_cast<int16_t>(v));
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
      return Variant(static_cast<int32_t>(v));
  }
  return Variant(v);
}

// When no value is named it gives an Empty variant, which stands for the type's empty value.
// Otherwise it gives a text, or a number in the kind numberValue picks.
Variant makeValue(const ResetValue& r) {
  if (!r.given) return Variant();
  if (r.text != nullptr) return Variant(std::string(r.text));
  return numberValue(r.number);
}

// Every member with its lookup maps, built once. All maps are keyed by lower-case names, so
// lookups ignore case.
struct Registry {
  std::vector<MemberInfo> members;
  std::unordered_map<std::string, int> byName;  // lower-case name -> index
  // (lower-case table, lower-case field) -> member index, or -1 for a field without a member
  std::unordered_map<std::string, int> byField;
  std::unordered_map<std::string, int> listByTable;  // lower-case table -> list member index
  // Each shape numbers its own members from 0 in declaration order. That number is the slot into
  // ClientRecord's storage for the shape.
  int scalarCount = 0, arrayCount = 0, listCount = 0, policyCount = 0;

  void add(MemberInfo info) {
    switch (info.shape) {
      case Shape::Scalar:
        info.slot = scalarCount++;
        break;
      case Shape::Array:
        info.slot = arrayCount++;
        break;
      case Shape::ItemList:
        info.slot = listCount++;
        break;
      case Shape::PolicyList:
        info.slot = policyCount++;
        break;
    }
    // The key is lower-cased, so names differing only in case count as the same member.
    const std::string key = tv::lowerName(info.name);
    // A second member of the same name, ignoring case, throws logic_error and the registry is
    // never built.
    if (!byName.emplace(key, static_cast<int>(members.size())).second)
      throw std::logic_error("record member declared twice: " + info.name);
    members.push_back(std::move(info));
  }

  // A newline between table and field keeps ("ab","c") apart from ("a","bc"), as long as no name
  // holds one.
  static std::string fieldKey(std::string_view table, std::string_view field) {
    return tv::lowerName(table) + '\n' + tv::lowerName(field);
  }

  // Makes one scalar member per field of a client table and records in byField where each field
  // goes. A field whose name already has a member is joined to that member.
  void addFieldMembers(const schema::Table& table) {
    for (const schema::Field& f : table.fields) {
      const std::string key = fieldKey(table.name, f.name);
      // Recorded as -1 rather than left out, so memberForField answers null for it instead of
      // throwing.
      if (isWithoutMember(f.name)) {
        byField[key] = -1;
        continue;
      }
      std::string name = f.name;
      // Only AMOUNT is renamed, to DataAmount; the existing-member test below then uses the new
      // name.
      if (const Renamed* r = findIn(kRenamedFields, f.name)) name = r->member;
      // DCLNO, Name, BirthDate and IDNumber are fields of both tables and have one member.
      if (auto it = byName.find(tv::lowerName(name)); it != byName.end()) {
        // The later table's field points at the member the first table made, which keeps that
        // member's type and reset.
        byField[key] = it->second;
        continue;
      }
      MemberInfo m;
      m.name = name;
      m.type = typeOfField(f);
      // Data's Itemise flags become 16-bit. This is set before the departures, so an entry there
      // would still win.
      if (tv::sameName(table.name, "Data") && endsWith(f.name, "Itemise")) m.type = VT::Int16;
      if (const TypeDeparture* d = findIn(kTypeDepartures, f.name)) m.type = d->type;
      // Every date field first gets the 32-bit -36522. A FieldReset with a given value replaces
      // it; one with kEmpty keeps it.
      if (f.type == db::FieldType::DateTime) m.resetValue = Variant(int32_t{-36522});
      if (const FieldReset* r = findIn(kFieldResets, f.name)) {
        m.reset = r->reset;
        if (r->value.given) m.resetValue = makeValue(r->value);
      }
      m.table = table.name;
      m.field = f.name;
      // The index is taken before add, because add appends at members.size().
      byField[key] = static_cast<int>(members.size());
      add(std::move(m));
    }
  }

  // The order here is the order allMembers promises: Data, PersDetails, kOtherMembers, list
  // members, policy lists. A kOtherMembers name that repeats a field member's name throws in add.
  Registry() {
    addFieldMembers(*schema::clientTable("Data"));
    addFieldMembers(*schema::clientTable("PersDetails"));

    // Each row becomes a scalar or array member with no table or field; its reset value goes
    // through makeValue.
    for (const OtherMember& o : kOtherMembers) {
      MemberInfo m;
      m.name = o.name;
      m.type = o.type;
      m.shape = o.upper == kScalar ? Shape::Scalar : Shape::Array;
      // Scalars get upper 0, so upper is meaningful only for arrays.
      m.upper = o.upper == kScalar ? 0 : o.upper;
      m.reset = o.reset;
      m.resetValue = makeValue(o.value);
      m.changedFlag = o.changedFlag;
      add(std::move(m));
    }

    // Every field of a list table maps to -1. List values live in the list's cells, with columns
    // from listColumns, not in scalar members.
    for (const schema::Table* t : schema::listTables()) {
      for (const schema::Field& f : t->fields) byField[fieldKey(t->name, f.name)] = -1;
      bool withoutList = false;
      // Checks every entry without stopping. Either named table gets field entries only, with no
      // list member and no listByTable entry.
      for (const char* n : kTablesWithoutList)
        withoutList = withoutList || tv::sameName(n, t->name);
      if (withoutList) continue;
      MemberInfo m;
      // For example, table DTHCars gives member DTHCarsItems, whose field also holds the table
      // name.
      m.name = t->name + "Items";
      m.type = VT::Variant;
      m.shape = Shape::ItemList;
      m.table = t->name;
      m.field = t->name;
      listByTable[tv::lowerName(t->name)] = static_cast<int>(members.size());
      add(std::move(m));
    }

    // PolsInvests fields become parallel policy lists. They are added last, so their slots follow
    // PolsInvests column order.
    const schema::Table& pol = *schema::clientTable("PolsInvests");
    for (const schema::Field& f : pol.fields) {
      const std::string key = fieldKey(pol.name, f.name);
      // These are record keys, not policy values, so they get no list and memberForField gives
      // null for them.
      if (tv::sameName(f.name, "DCLNO") || tv::sameName(f.name, "MaxNum")) {
        byField[key] = -1;
        continue;
      }
      MemberInfo m;
      m.name = f.name;
      m.type = typeOfField(f);
      // Some lists hold single or 16-bit values in place of their column's type; a store into the
      // list converts to this type.
      if (const TypeDeparture* d = findIn(kPolicyTypeDepartures, f.name)) m.type = d->type;
      m.shape = Shape::PolicyList;
      // Every policy list is set in reset step 5. InceptionDate alone has a given value, -693959.0
      // as a double; the rest take their type's empty value.
      m.reset = RS::Step5;
      if (tv::sameName(f.name, "InceptionDate")) m.resetValue = Variant(-693959.0);
      m.table = pol.name;
      m.field = f.name;
      byField[key] = static_cast<int>(members.size());
      add(std::move(m));
    }
  }
};

// Built once, on first use by any function below, as a function-local static. The schema must
// answer clientTable and listTables by then. If construction throws, the next call tries again.
const Registry& registry() {
  static const Registry r;
  return r;
}

}  // namespace

const std::vector<MemberInfo>& allMembers() {
  return registry().members;
}

// Lower-cases the name and throws UnknownMember when it is absent. The handle is the member's
// position in allMembers.
MemberId memberId(std::string_view name) {
  const Registry& r = registry();
  auto it = r.byName.find(tv::lowerName(name));
  if (it == r.byName.end())
    throw UnknownMember("no member of the client record named " + std::string(name));
  return MemberId{it->second};
}

const MemberInfo& memberInfo(std::string_view name) {
  return memberInfo(memberId(name));
}

// Range-checked, so a default MemberId, index -1, throws UnknownMember instead of reading outside
// the list.
const MemberInfo& memberInfo(MemberId id) {
  const auto& m = registry().members;
  if (id.index < 0 || id.index >= static_cast<int>(m.size()))
    throw UnknownMember("invalid member handle");
  return m[id.index];
}

bool hasMember(std::string_view name) {
  return registry().byName.count(tv::lowerName(name)) != 0;
}

ValueType memberType(std::string_view name) {
  return memberInfo(name).type;
}

// Three answers: the member; null for a known field without one (marked -1); or UnknownMember for
// a pair the registry never saw.
const MemberInfo* memberForField(std::string_view table, std::string_view field) {
  const Registry& r = registry();
  auto it = r.byField.find(Registry::fieldKey(table, field));
  if (it == r.byField.end())
    throw UnknownMember("no client-database field " + std::string(table) + "." +
                        std::string(field));
  return it->second < 0 ? nullptr : &r.members[it->second];
}

// Null for DTHInvestments, for DISAInvestments and for any name that is not a list table; it never
// throws.
const MemberInfo* listForTable(std::string_view table) {
  const Registry& r = registry();
  auto it = r.listByTable.find(tv::lowerName(table));
  return it == r.listByTable.end() ? nullptr : &r.members[it->second];
}

// Columns follow the table's field order with DCLNO and MaxNum dropped, so column 0 of the list is
// the first other field.
std::vector<std::string> listColumns(std::string_view listName) {
  const MemberInfo& m = memberInfo(listName);
  // Only itemised lists have columns; a scalar, array or policy-list name throws UnknownMember, as
  // an unknown name does in memberInfo.
  if (m.shape != Shape::ItemList) throw UnknownMember(std::string(listName) + " is not a list");
  std::vector<std::string> cols;
  for (const schema::Field& f : schema::clientTable(m.table)->fields)
    if (!tv::sameName(f.name, "DCLNO") && !tv::sameName(f.name, "MaxNum")) cols.push_back(f.name);
  return cols;
}

// Derives the name from the list's table, not from the list name: DTHCars gives DTHCarsItemise.
std::string listFlagName(std::string_view listName) {
  const MemberInfo& m = memberInfo(listName);
  if (m.shape != Shape::ItemList) throw UnknownMember(std::string(listName) + " is not a list");
  // The one flag not spelled after its table.
  if (tv::sameName(m.table, "RNAFutureMonInc")) return "RNAFutMonIncItemise";
  return m.table + "Itemise";
}

// The flags appear only in kOtherMembers, so this walk yields them in that table's order, which is
// the order SetDataChanged tests them.
std::vector<std::string> changedFlagNames() {
  std::vector<std::string> names;
  for (const MemberInfo& m : allMembers())
    if (m.changedFlag) names.push_back(m.name);
  return names;
}

// Policy lists were appended last in PolsInvests field order, so the names come out in column
// order.
std::vector<std::string> policyListNames() {
  std::vector<std::string> names;
  for (const MemberInfo& m : allMembers())
    if (m.shape == Shape::PolicyList) names.push_back(m.name);
  return names;
}

}  // namespace record
