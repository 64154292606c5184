/*
 * Turns compact tables into the full description of the client database. Each Group is a run of
 * comma-separated field names that share one type, size and attribute code. A TableDesc pairs a
 * table name with either its own groups or one of four shared list shapes, plus an index string.
 * buildTable expands one TableDesc into a Table, keeping the listed order of fields and indexes.
 * clientTables builds every Table once, on its first call, and keeps them for the rest of the run.
 * listTables depends on that vector having one entry per kTables entry, in the same order.
 */
#include "core/schema/Schema.h"

#include "core/value/Names.h"

#include <algorithm>
#include <cctype>

namespace schema {

namespace {

using T = db::FieldType;

// A run of consecutive fields that share type, size and attribute code; names separated by
// commas (a name may hold a blank).
struct Group {
  // Split only at commas by split(), so a name may contain a blank but never a comma; a trailing
  // comma would add a field with an empty name.
  const char* names;
  db::FieldType type;
  // The maximum length for Text, kMemo for Memo, and 0 for the other types, copied as-is into each
  // Field of the group.
  int size;
  int attr;
};

// The size given to every Memo field in these tables.
constexpr int kMemo = 2000;

// clang-format off
const Group kData[] = {
    {"DCLNO", T::Double, 0, kAttrDefaultZero},
    {"Name", T::Text, 80, kAttrNone},
    {"BirthDate", T::DateTime, 0, kAttrNone},
    {"CapAmount", T::Double, 0, kAttrNone},
    {"StartDateDB,EndDateDB", T::DateTime, 0, kAttrNone},
    {"IntRate", T::Double, 0, kAttrNone},
    {"Loan1Amt,Loan2Amt,Loan3Amt,Loan4Amt,Loan5Amt,Loan1Int,Loan2Int,Loan3Int,Loan4Int,Loan5Int,"
     "ConInt,ConPeriod", T::Double, 0, kAttrNone},
    {"TYPEINVEST", T::Text, 50, kAttrNone},
    {"LUMPSUM,ANNUALPAYMENT,REGULARPAYMENT,TERM,GROWTHRATE,PAYMENTESCALATION", T::Double, 0,
     kAttrNone},
    {"Heading", T::Text, 50, kAttrNone},
    {"Num1,Num2,Num3,Num4,Income,Inflation,PeriodDeath,InvestRate,AnsAss1,AnsAss2,AnsAss3,"
     "AnsAss4,AnsAss5,AnsAss6,AnsLib1,AnsLib2,AnsLib3,AnsLib4,FundsPD,InflationEdu,YearsToEdu,"
     "FundsForYears,BankRate,IncomePD,IncomeRA,InflationRA,YearsToRet,CoverYears,"
     "BankInvestRate,AnsLAss1,AnsLAss2,AnsLAss3,AnsLAss4,AnsLAss5,AnsLLib1,AnsLLib2,AnsLLib3,"
     "AnsLLib4,AnsLLib5,AMOUNT,PERIODNomEff,NOMRATE,INTCOMP,PresCostInflation,PeriodInflation,"
     "IntRateInflation,Salary,Age,YR9798,CTaxFreeI,CTaxInc,AnnAmount", T::Double, 0, kAttrNone},
    {"AnnDet", T::Text, 80, kAttrNone},
    {"MonTFAnn,MonTAnn,FDAmount,FXInt", T::Double, 0, kAttrNone},
    {"FXDet", T::Text, 80, kAttrNone},
    {"LsAmt,GRLA,MidP,Esc,InvAmount", T::Double, 0, kAttrNone},
    {"OSPeriod", T::Integer, 0, kAttrNone},
    {"OFInvRate,LInvRate", T::Double, 0, kAttrNone},
    {"OFTaxRate,LTaxRate,LCurrChange", T::Integer, 0, kAttrNone},
    {"SingPremLump,MonPrem,Period,AnnEsc,MatVal,TotPremPaid,RRR,RRRNEWIntLumpInv,RRRNEWPeriod,"
     "RRRNEWMaturityVal,RegMpay1,RegMpay2,RegMpay3,RegMpay4,PayEsc1,PayEsc2,PayEsc3,PayEsc4,"
     "RegMinc1,RegMinc2,RegMinc3,RegMinc4,IncEsc1,IncEsc2,IncEsc3,IncEsc4", T::Double, 0,
     kAttrNone},
    {"RegMpayDet1,RegMpayDet2,RegMpayDet3,RegMpayDet4,RegMincDet1,RegMincDet2,RegMincDet3,"
     "RegMincDet4", T::Text, 50, kAttrNone},
    {"BMBP2", T::Double, 0, kAttrNone},
    {"OMBP3", T::Integer, 0, kAttrNone},
    {"BMBP4", T::Single, 0, kAttrNone},
    {"VOLUN,BCMBP2", T::Double, 0, kAttrNone},
    {"BCMBP4", T::Single, 0, kAttrNone},
    {"RNAFutMonIncItemise,RNARealEstItemise,RNAStocksItemise,RNABussSaleItemise,"
     "RNAPoliciesItemise,RNAOtherCapItemise,RNAMortgageItemise,RNARetPropItemise,"
     "RNANewCarItemise,RNATravelItemise,RNAOtherExpItemise,RNAMonIncReqItemise,AgeRetiment,"
     "CurrAge", T::Double, 0, kAttrDefaultZero},
    {"IDNumber", T::Text, 40, kAttrNone},
    {"RANotes", T::Memo, kMemo, kAttrNone},
    {"NaraLastReview,NaraNextReview", T::DateTime, 0, kAttrNone},
    {"DeathMIAvail", T::Double, 0, kAttrDefaultZero},
    {"DeathNotes", T::Memo, kMemo, kAttrNone},
    {"lib5,DTHMonIncReqItemise,DTHFutMonIncItemise,DTHRealEstItemise,DTHStocksItemise,"
     "DTHInvestmentsItemise,DTHCarsItemise,DTHLifeAssItemise,DTHOtherCapItemise,"
     "DTHMortgageItemise,DTHOtherLoansItemise,DTHCreditCardItemise,DTHEstateDutyItemise,"
     "DTHOtherExpItemise", T::Double, 0, kAttrDefaultZero},
    {"DTHLastReview,DTHNextReview", T::DateTime, 0, kAttrNone},
    {"MDisaDTS5,MDisaDTS6,DISAMIAvail,MDisaDTS7,MDisaDTS15", T::Double, 0, kAttrDefaultZero},
    {"DISANotes", T::Memo, kMemo, kAttrNone},
    {"DisaASS1,DisaASS2,DisaASS3,DisaASS4,DisaASS5,DisaASS6,Disalib1,Disalib2,Disalib3,"
     "Disalib4,DISAlib5,DISAMonIncReqItemise,DISAFutMonIncItemise,DISARealEstItemise,"
     "DISAStocksItemise,DISAInvestmentsItemise,DISACarsItemise,DISALifeAssItemise,"
     "DISAOtherCapItemise,DISAMortgageItemise,DISAOtherLoansItemise,DISACreditCardItemise,"
     "DISAEstateDutyItemise,DISAOtherExpItemise", T::Double, 0, kAttrDefaultZero},
    {"DISALastReview,DISANextReview", T::DateTime, 0, kAttrNone},
    {"CAPI,MINC,GRTE,TXRTE,EXCLife", T::Double, 0, kAttrNone},
    {"EducLastReview,EducNextReview", T::DateTime, 0, kAttrNone},
    {"InvestAmount,ISGrowthRate,InitPercRequire,AnnIncEsca,EffTaxRate", T::Double, 0, kAttrNone},
    {"AnnMonIncShare", T::Text, 20, kAttrNone},
    {"PropEstate,PolInvEstate,OtherEstate,LessAccEstate,PropExecutor,PolInvExecutor,"
     "OtherExecutor,LessAccExecutor,RARemuneration,RATaxableInc,ProposedRF", T::Double, 0,
     kAttrDefaultZero},
    {"RATaxPayerAge", T::Integer, 0, kAttrDefaultZero},
    {"RASurname", T::Text, 200, kAttrNone},
    {"FromYear0,FromYear1,ToYear0,ToYear1,LAInitDraw0,LAInitDraw1,Esc0,Esc1,GRLA0,GRLA1,TaxCGT",
     T::Double, 0, kAttrDefaultZero},
};

const Group kPersDetails[] = {
    {"DCLNO", T::Double, 0, kAttrDefaultZero},
    {"Name", T::Text, 80, kAttrNone},
    {"BirthDate", T::DateTime, 0, kAttrNone},
    {"CTitle", T::Text, 10, kAttrNone},
    {"CFName", T::Text, 50, kAttrNone},
    {"CInit", T::Text, 10, kAttrNone},
    {"CLName", T::Text, 50, kAttrNone},
    {"IDNumber", T::Text, 40, kAttrNone},
    {"PAdd1,PAdd2,PAdd3", T::Text, 50, kAttrNone},
    {"PAddZip", T::Text, 10, kAttrNone},
    {"ResAdd1,ResAdd2,ResAdd3,COccupation,CEmployer", T::Text, 50, kAttrNone},
    {"CTelWork,CTelHome,CFaxWork,CFaxHome,CCell", T::Text, 20, kAttrNone},
    {"CEMail,CEducation", T::Text, 50, kAttrNone},
    {"CExecutors,CBank,CBranch,CAccNo", T::Text, 80, kAttrNone},
    {"ReviewDate,NextApp", T::DateTime, 0, kAttrNone},
    {"CMaritalStat,CSmoker", T::Double, 0, kAttrNone},
    {"Comments", T::Memo, kMemo, kAttrNone},
    {"STitle", T::Text, 10, kAttrNone},
    {"SFName", T::Text, 50, kAttrNone},
    {"SInit", T::Text, 10, kAttrNone},
    {"SLName", T::Text, 50, kAttrNone},
    {"SDOB", T::DateTime, 0, kAttrNone},
    {"SOccupation,SEmployer,SSinNum0,SEducation", T::Text, 50, kAttrNone},
    {"STelWork,STelHome,SFaxWork,SFaxHome,SCell", T::Text, 20, kAttrNone},
    {"SEMail", T::Text, 50, kAttrNone},
    {"SMaritalStat,SSmoker", T::Double, 0, kAttrNone},
    {"DEP1,DEP2,DEP3,DEP4,DEP5,DEP6,DEP7,DEP8", T::Text, 50, kAttrNone},
    {"DEPDOB1,DEPDOB2,DEPDOB3,DEPDOB4,DEPDOB5,DEPDOB6,DEPDOB7,DEPDOB8", T::DateTime, 0,
     kAttrNone},
    {"Deceased", T::Double, 0, kAttrNone},
    {"Description", T::Text, 60, kAttrNone},
};

const Group kPolsInvests[] = {
    {"DCLNO", T::Double, 0, kAttrNone},
    {"MaxNum", T::Integer, 0, kAttrNone},
    {"PolInvType,UnderInst,PolRefNum,PolOwner", T::Text, 70, kAttrNone},
    {"InceptionDate", T::Double, 0, kAttrNone},
    {"WoP,PaidUp", T::Integer, 0, kAttrNone},
    {"PremInvAmtMonthly", T::Double, 0, kAttrNone},
    {"PremInvAmtMonthlyAnnEsc", T::Integer, 0, kAttrNone},
    {"PremInvAmtMonthlyCPI,PremInvAmtAnnual,PremInvAmtSingle", T::Double, 0, kAttrNone},
    {"PolIncNote", T::Memo, kMemo, kAttrNone},
    {"PolIncAddNote", T::Text, 120, kAttrNone},
    {"DeathBen,DeathBenSurrVal,DeathBenLoanAgainst,DeathBenMonthly,DeathBenMonEsc,DeathBenYears",
     T::Double, 0, kAttrNone},
    {"DeathBenLifeAssured", T::Text, 70, kAttrNone},
    {"DeathBenPerson", T::Integer, 0, kAttrNone},
    {"DeathBenOther", T::Text, 70, kAttrNone},
    {"DeathBenAmtCeded", T::Double, 0, kAttrNone},
    {"DeathBenCededTo", T::Text, 70, kAttrNone},
    {"DeathBenCashVal", T::Double, 0, kAttrNone},
    {"DeathBenCashValAge,DeathBenUseCashAtRet", T::Integer, 0, kAttrNone},
    {"DeathBenCashValEscFor,DisabilLumpSum,DisabilMonthly,DisabilMonEscAt,TraumlLumpSum,"
     "TraumMonthly,TraumMonEscAt", T::Double, 0, kAttrNone},
    {"IncProYears", T::Integer, 0, kAttrNone},
    {"IncProMonthly,IncProMonEscAt,RBEMV", T::Double, 0, kAttrNone},
    {"RBEMVAge", T::Integer, 0, kAttrNone},
    {"RBEMVEscFor,RBPenLump", T::Double, 0, kAttrNone},
    {"RBPenLumpAge", T::Integer, 0, kAttrNone},
    {"RBPenLumpEscFor,RBProvFLump", T::Double, 0, kAttrNone},
    {"RBProvFLumpAge", T::Integer, 0, kAttrNone},
    {"RBProvFLumpEscFor,EndowEMV", T::Double, 0, kAttrNone},
    {"EndowEMVAge,UseEndowEMVAtRet", T::Integer, 0, kAttrNone},
    {"EndowEMVEscFwd,InvBensCurVal,InvBensCurValLoanAgainst", T::Double, 0, kAttrNone},
    {"InvBensTakeAtDisa,InvBensTakeFinValAtRet", T::Integer, 0, kAttrNone},
    {"InvBensMatValLS", T::Double, 0, kAttrNone},
    {"InvBensMatValLSAtAge", T::Integer, 0, kAttrNone},
    {"InvBensMatValLSEscAt,RBMonAvaible,RBMonAvaibleEscFor", T::Double, 0, kAttrNone},
};

const Group kDataSetup[] = {{"UpDateDB", T::Double, 0, kAttrNone}};
const Group kHeadFoot[] = {
    {"HEADERV0,HEADERV1,HEADERV2,HEADERV3,footv0,footv1,footv2,footv3", T::Text, 80, kAttrNone}};
// "Client Name" keeps its blank because split cuts only at commas, so the table gets a field of
// exactly that name.
const Group kDBSearch[] = {
    {"Client Name,Spouse,Dependant,NameOrder", T::Text, 80, kAttrNone},
    {"BirthDate", T::DateTime, 0, kAttrNone},
    {"IDNumber", T::Text, 40, kAttrNone},
    {"ReviewDate", T::DateTime, 0, kAttrNone},
};
const Group kCPIDefault[] = {{"CPI", T::Double, 0, kAttrNone}};

// The four shapes of the itemised-list tables; the numbers are Double with default 0 and the
// description defaults to a blank.
const Group kIncomeShape[] = {
    {"DCLNO,MaxNum", T::Double, 0, kAttrDefaultZero},
    {"IncomeSource", T::Text, 60, kAttrDefaultBlank},
    {"Amount,Escalation,FromAge,ToAge", T::Double, 0, kAttrDefaultZero},
};
// Income shape without Escalation, FromAge and ToAge; the next two shapes add one age field after
// Amount.
const Group kAmountShape[] = {
    {"DCLNO,MaxNum", T::Double, 0, kAttrDefaultZero},
    {"IncomeSource", T::Text, 60, kAttrDefaultBlank},
    {"Amount", T::Double, 0, kAttrDefaultZero},
};
const Group kExpenseByAgeShape[] = {
    {"DCLNO,MaxNum", T::Double, 0, kAttrDefaultZero},
    {"IncomeSource", T::Text, 60, kAttrDefaultBlank},
    {"Amount,OccurAge", T::Double, 0, kAttrDefaultZero},
};
const Group kItemByAgeShape[] = {
    {"DCLNO,MaxNum", T::Double, 0, kAttrDefaultZero},
    {"IncomeSource", T::Text, 60, kAttrDefaultBlank},
    {"Amount,MatAtAge", T::Double, 0, kAttrDefaultZero},
};
// clang-format on

enum class Shape { None, Income, Amount, ExpenseByAge, ItemByAge };

// A plain table sets groups and groupCount and uses Shape::None; a list table has null groups and
// a count of 0, and buildTable takes its fields from the shape instead.
struct TableDesc {
  const char* name;
  const Group* groups;
  size_t groupCount;
  // Parsed by buildTable: each entry must contain "(" and end with ")", and the text between them
  // is the field list.
  const char* indexes;  // "Name(Field);Name(Field)"; empty for none
  Shape listShape;
};

// N is deduced from the array, so the group count always matches the array it describes.
template <size_t N>
constexpr TableDesc plain(const char* name, const Group (&groups)[N], const char* indexes) {
  return {name, groups, N, indexes, Shape::None};
}
// Every list table gets the same single index, DCLNOIndex on DCLNO.
constexpr TableDesc list(const char* name, Shape shape) {
  return {name, nullptr, 0, "DCLNOIndex(DCLNO)", shape};
}

// The client database in build order.
const TableDesc kTables[] = {
    plain("Data", kData, "Name(Name);DCLNOIndex(DCLNO)"),
    plain("PersDetails", kPersDetails, "Name(Name);DCLNOIndex(DCLNO);CLName(CLName)"),
    plain("DataSetup", kDataSetup, ""),
    plain("HeadFoot", kHeadFoot, ""),
    list("RNAFutureMonInc", Shape::Income),
    list("RNARealEst", Shape::Amount),
    list("RNAStocks", Shape::Amount),
    list("RNABussSale", Shape::Amount),
    list("RNAOtherCap", Shape::Amount),
    list("RNAMortgage", Shape::Amount),
    list("RNARetProp", Shape::Amount),
    list("RNANewCar", Shape::Amount),
    list("RNATravel", Shape::Amount),
    list("RNAOtherExp", Shape::ExpenseByAge),
    list("RNAMonIncReq", Shape::Income),
    list("DTHMonIncReq", Shape::Income),
    list("DTHFutMonInc", Shape::Income),
    list("DTHRealEst", Shape::ItemByAge),
    list("DTHStocks", Shape::ItemByAge),
    list("DTHInvestments", Shape::ItemByAge),
    list("DTHCars", Shape::ItemByAge),
    list("DTHOtherCap", Shape::ItemByAge),
    list("DTHMortgage", Shape::ItemByAge),
    list("DTHOtherLoans", Shape::ItemByAge),
    list("DTHCreditCard", Shape::ItemByAge),
    list("DTHEstateDuty", Shape::ItemByAge),
    list("DTHOtherExp", Shape::ItemByAge),
    list("DISAMonIncReq", Shape::Income),
    list("DISAFutMonInc", Shape::Income),
    list("DISARealEst", Shape::ItemByAge),
    list("DISAStocks", Shape::ItemByAge),
    list("DISAInvestments", Shape::ItemByAge),
    list("DISACars", Shape::ItemByAge),
    list("DISAOtherCap", Shape::ItemByAge),
    list("DISAMortgage", Shape::ItemByAge),
    list("DISAOtherLoans", Shape::ItemByAge),
    list("DISACreditCard", Shape::ItemByAge),
    list("DISAEstateDuty", Shape::ItemByAge),
    list("DISAOtherExp", Shape::ItemByAge),
    plain("DBSearch", kDBSearch, ""),
    plain("PolsInvests", kPolsInvests, "DCLNOIndex(DCLNO)"),
    plain("CPIDefault", kCPIDefault, ""),
};

// Splits at every separator and keeps empty pieces: "a,,b" gives "a", "", "b", and a trailing
// separator gives a trailing "". Only empty text gives no pieces at all, which is why an index
// string of "" yields no indexes.
std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(sep, start);
    // On the last piece end is npos, so end - start wraps to a huge count, and substr clamps it to
    // the rest of the text.
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// Walks the groups in order and each group's names from left to right, so the field order is
// exactly the order written in the tables.
void appendGroups(std::vector<Field>& fields, const Group* groups, size_t count) {
  for (size_t g = 0; g < count; ++g) {
    for (auto& name : split(groups[g].names, ','))
      fields.push_back({name, groups[g].type, groups[g].size, groups[g].attr});
  }
}

template <size_t N>
void appendShape(std::vector<Field>& fields, const Group (&groups)[N]) {
  appendGroups(fields, groups, N);
}

// The switch fills the fields, either from the descriptor's own groups or from the shape array;
// the index string is then parsed the same way for both kinds.
Table buildTable(const TableDesc& desc) {
  Table table;
  table.name = desc.name;
  switch (desc.listShape) {
    case Shape::None:
      appendGroups(table.fields, desc.groups, desc.groupCount);
      break;
    case Shape::Income:
      appendShape(table.fields, kIncomeShape);
      break;
    case Shape::Amount:
      appendShape(table.fields, kAmountShape);
      break;
    case Shape::ExpenseByAge:
      appendShape(table.fields, kExpenseByAgeShape);
      break;
    case Shape::ItemByAge:
      appendShape(table.fields, kItemByAgeShape);
      break;
  }
  // For "DCLNOIndex(DCLNO)" (17 characters), open is 10, so the name is the first 10 characters
  // and the fields are 17 - 10 - 2 = 5 characters from position 11; the -2 drops the "(" and the
  // closing ")".
  for (auto& entry : split(desc.indexes, ';')) {
    size_t open = entry.find('(');
    table.indexes.push_back(
        {entry.substr(0, open), entry.substr(open + 1, entry.size() - open - 2)});
  }
  return table;
}

}  // namespace

// Linear search that returns the first field whose name matches without regard to case; "In Use"
// is not in fields, so asking for it returns null.
const Field* Table::field(std::string_view fieldName) const {
  for (auto& f : fields)
    if (tv::sameName(f.name, fieldName)) return &f;
  return nullptr;
}

// The lambda runs once, on the first call, because the table is a function-local static; every
// later call returns the same vector, so references and pointers into it stay valid for the rest
// of the run.
const std::vector<Table>& clientTables() {
  static const std::vector<Table> tables = [] {
    std::vector<Table> all;
    for (auto& desc : kTables) all.push_back(buildTable(desc));
    return all;
  }();
  return tables;
}

// Linear search that returns the first table whose name matches without regard to case.
const Table* clientTable(std::string_view name) {
  for (auto& t : clientTables())
    if (tv::sameName(t.name, name)) return &t;
  return nullptr;
}

// tables[i] was built from kTables[i], so checking the descriptor's shape at the same index picks
// out the list tables in build order.
std::vector<const Table*> listTables() {
  std::vector<const Table*> lists;
  const auto& tables = clientTables();
  for (size_t i = 0; i < tables.size(); ++i)
    if (kTables[i].listShape != Shape::None) lists.push_back(&tables[i]);
  return lists;
}

}  // namespace schema
