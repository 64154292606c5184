/*
 * Links the retirement calculations to the client record. readLTLInputs and readNARAInputs convert
 * every field with number(), which turns a Null or a text that is not a number into 0 and raises a
 * flag. naraCalcRecord runs NARACalc and writes the totals, rates and projection back.
 * ltlcalcRecord projects the stored NANetCapital again with the window's FVIncomeRequired, so it
 * relies on a prior naraCalcRecord having filled both. NARAFormValues carries what the window
 * keeps between those calls.
 */
#include "analyses/retirement/RetirementRecord.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "analyses/common/NARecord.h"
#include "details/policies/PolicyList.h"
#include "details/policies/PolicyProjection.h"

namespace analyses {

namespace {

using record::ClientRecord;
using record::ItemList;
using tv::Variant;

// A value as a number. Null, and a text that is not wholly a number, count as 0 and set `bad`;
// an empty or blank text is an empty cell and counts as 0.
double number(const Variant& v, bool& bad) {
  // A Null counts as bad, but an empty or blank text below does not.
  if (v.isNull()) {
    bad = true;
    return 0;
  }
  if (!v.isText()) return v.toDouble();
  // Spaces anywhere are dropped before parsing, so "1 000 000" reads as 1000000.
  std::string digits;
  for (char c : v.toText())
    if (c != ' ') digits += c;
  if (digits.empty()) return 0;
  double value = 0;
  const char* end = digits.data() + digits.size();
  // from_chars must consume the whole string: "12a" stops at 'a' and is bad, and a leading '+' is
  // refused as well.
  const auto [at, ec] = std::from_chars(digits.data(), end, value);
  if (ec != std::errc() || at != end) {
    bad = true;
    return 0;
  }
  return value;
}

double field(const ClientRecord& rec, const char* name, bool& bad) {
  return number(rec.get(name), bad);
}

bool itemised(const ClientRecord& rec, const char* flag, bool& bad) {
  return field(rec, flag, bad) == 1;
}

double cell(const ItemList& list, int column, int row, bool& bad) {
  // A column beyond the list's width gives 0 without marking the value bad.
  return column < list.columns() ? number(list.at(column, row), bad) : 0;
}

std::vector<RAIncomeRow> incomeRows(const ClientRecord& rec, const char* name, bool& bad) {
  const ItemList& list = rec.list(name);
  std::vector<RAIncomeRow> rows;
  rows.reserve(list.rows());
  for (int r = 0; r < list.rows(); ++r)
    rows.push_back({cell(list, 1, r, bad), cell(list, 2, r, bad), cell(list, 3, r, bad),
                    cell(list, 4, r, bad)});
  return rows;
}

double policyField(const ClientRecord& rec, const char* name, int i, bool& bad) {
  return number(rec.policy(name, i), bad);
}

void storeProjection(ClientRecord& rec, const LTLResult& r, NARAFormValues& form) {
  // Looked up once, on the first call, and reused after that.
  static const record::MemberId monthly = record::memberId("NARAMonthlyRequired");
  storeYearTables(rec, r, monthly, form.IncomeAvailable);
  rec.set("NAYearsCovered", Variant(static_cast<int16_t>(r.yearsCovered)));
  rec.set("IncomeRA", r.incomeRA);
  rec.set("RBMonAvaiTotal", r.policyPension);
}

}  // namespace

LTLInputs readLTLInputs(const ClientRecord& rec, double fvIncomeRequired, bool& bad) {
  LTLInputs in;
  in.fvIncomeRequired = fvIncomeRequired;
  in.inflation = field(rec, "InflationRA", bad);
  in.rate = field(rec, "BankInvestRate", bad);
  in.ageRetirement = field(rec, "AgeRetiment", bad);
  in.currAge = field(rec, "CurrAge", bad);
  in.policyPension = field(rec, "RBMonAvaiTotal", bad);

  // Policies are numbered from 1, and the count never exceeds the record's policy slots.
  const int count = std::min(policies::policyCount(rec), rec.policyUpper());
  for (int i = 1; i <= count; ++i) {
    in.pensions.push_back(
        {policyField(rec, "RBMonAvaible", i, bad), policyField(rec, "RBMonAvaibleEscFor", i, bad)});
    // Pushes {amount, age} in RAAtAge's order, reading the value field first and the age field
    // second.
    const auto due = [&](const char* age, const char* value) {
      in.lumpSums.push_back({policyField(rec, value, i, bad), policyField(rec, age, i, bad)});
    };
    // The death benefit's cash value counts only when the policy uses it at retirement. The four
    // other lump sums are added for every policy, even at 0.
    if (policyField(rec, "DeathBenUseCashAtRet", i, bad) == 1)
      due("DeathBenCashValAge", "DeathBenCashVal");
    due("RBEMVAge", "RBEMV");
    due("RBPenLumpAge", "RBPenLump");
    due("RBProvFLumpAge", "RBProvFLump");
    due("EndowEMVAge", "EndowEMV");
  }

  if (itemised(rec, "RNAFutMonIncItemise", bad))
    in.futureIncome = incomeRows(rec, "RNAFutureMonIncItems", bad);
  if (itemised(rec, "RNAMonIncReqItemise", bad))
    in.incomeRequired = incomeRows(rec, "RNAMonIncReqItems", bad);
  if (itemised(rec, "RNAOtherExpItemise", bad)) {
    const ItemList& list = rec.list("RNAOtherExpItems");
    std::vector<RAAtAge> rows;
    for (int r = 0; r < list.rows(); ++r)
      rows.push_back({cell(list, 1, r, bad), cell(list, 2, r, bad)});
    in.otherExpenses = std::move(rows);
  }
  return in;
}

NARAInputs readNARAInputs(const ClientRecord& rec, RABadValues& bad) {
  NARAInputs in;
  // FVIncomeRequired is passed as 0 because NARACalc works it out. Bad projection fields are
  // reported under LTLCALC and all the others under NARACalc.
  in.projection = readLTLInputs(rec, 0, bad.inLTLCALC);
  in.incomePD = field(rec, "IncomePD", bad.inNARACalc);
  in.yearsToRet = field(rec, "YearsToRet", bad.inNARACalc);
  in.coverYears = field(rec, "CoverYears", bad.inNARACalc);
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    in.assets[i] = field(rec, ("AnsLAss" + n).c_str(), bad.inNARACalc);
    in.liabilities[i] = field(rec, ("AnsLLib" + n).c_str(), bad.inNARACalc);
  }
  return in;
}

void setYearsToRet(ClientRecord& rec) {
  // Anything unreadable here counts as 0 without a report. Only an upper cap applies, so a current
  // age above the retirement age stores a negative value.
  bool bad = false;
  const double years = field(rec, "AgeRetiment", bad) - field(rec, "CurrAge", bad);
  rec.set("YearsToRet", std::min(years, 50.0));
}

NARAResult naraCalcRecord(ClientRecord& rec, NARAFormValues& form, RABadValues& bad) {
  // The policy figures are brought up to date before readNARAInputs reads RBMonAvaible, RBEMV and
  // the rest.
  policies::CalculatePolInv(rec);
  // Cleared first, so an AppError thrown inside NARACalc leaves the required capital at 0.
  form.NARequiredCapital = 0;
  const NARAInputs in = readNARAInputs(rec, bad);
  const NARAResult r = NARACalc(in);
  if (r.inflationClamped) rec.set("InflationRA", r.inflation);
  if (r.rateClamped) rec.set("BankInvestRate", r.rate);
  form.FVIncomeRequired = r.fvIncomeRequired;
  rec.set("NATotalAssets", r.totalAssets);
  rec.set("NATotalLiabilities", r.totalLiabilities);
  rec.set("NANetCapital", r.netCapital);
  rec.set("NARATotLib", r.totalLiabilities);
  rec.set("NARATotAss", r.totalAssets);
  storeProjection(rec, r.own, form);
  form.NARequiredCapital = r.search.capital;
  return r;
}

LTLResult ltlcalcRecord(ClientRecord& rec, NARAFormValues& form, RABadValues& bad) {
  const LTLInputs in = readLTLInputs(rec, form.FVIncomeRequired, bad.inLTLCALC);
  const LTLResult r = LTLCALC(in, field(rec, "NANetCapital", bad.inLTLCALC));
  storeProjection(rec, r, form);
  return r;
}

}  // namespace analyses
