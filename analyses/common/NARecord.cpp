/*
 * Connects the needs-analysis calculation to the client record. The two NATwin tables name each
 * analysis's record fields, so one set of functions serves both death and disability.
 * readProjectionInputs gathers the plain values, the itemised lists and the policy benefits.
 * naCalcRecord recalculates the policies, clamps the stored rates, runs the calculation, then
 * writes the totals and projection tables back. naProjectRecord reruns only the projection,
 * starting from the stored NANetCapital.
 */
#include "analyses/common/NARecord.h"

#include <string>

#include "details/policies/PolicyList.h"
#include "details/policies/PolicyProjection.h"

namespace analyses {

namespace {

using record::ClientRecord;
using record::ItemList;

// The positional values follow NATwin's member order, as aggregate initialisation requires.
const NATwin kDeath{
    NAKind::Death,
    "Income",
    "Inflation",
    "InvestRate",
    "PeriodDeath",
    "DeathMIAvail",
    {"AnsAss1", "AnsAss2", "AnsAss4", "AnsAss5", "AnsAss6"},
    {"AnsLib1", "AnsLib2", "AnsLib3", "AnsLib4", "lib5"},
    "DTHMonIncReq",
    "DTHFutMonInc",
    {"DTHRealEst", "DTHStocks", "DTHCars", "DTHOtherCap"},
    {"DTHMortgage", "DTHOtherLoans", "DTHCreditCard", "DTHEstateDuty", "DTHOtherExp"},
    "DTHLifeAssItemise",
    "NADeathChanged",
};

const NATwin kDisability{
    NAKind::Disability,
    "MDisaDTS5",
    "MDisaDTS6",
    "MDisaDTS7",
    "MDisaDTS15",
    "DISAMIAvail",
    {"DisaASS1", "DisaASS2", "DisaASS4", "DisaASS5", "DisaASS6"},
    {"Disalib1", "Disalib2", "Disalib3", "Disalib4", "DISAlib5"},
    "DISAMonIncReq",
    "DISAFutMonInc",
    {"DISARealEst", "DISAStocks", "DISACars", "DISAOtherCap"},
    {"DISAMortgage", "DISAOtherLoans", "DISACreditCard", "DISAEstateDuty", "DISAOtherExp"},
    "DISALifeAssItemise",
    "NADisabilityChanged",
};

// A list counts as itemised only when its flag is exactly 1.
bool itemised(const ClientRecord& rec, const std::string& table) {
  return rec.num(table + "Itemise") == 1;
}

// A cell as a number (a text holding a number counts as it); a column the list lacks reads 0.
double cell(const ItemList& list, int column, int row) {
  // A column the list lacks reads 0.
  return column < list.columns() ? list.at(column, row).toDouble() : 0;
}

// Columns 1 to 4 become amount, escalation, first year and last year, and column 0 is not read.
// Blank rows become items with a first year of 0. The income-available projection pays nothing for
// a first year below 1.
std::vector<IncomeItem> incomeItems(const ClientRecord& rec, const std::string& table) {
  const ItemList& list = rec.list(table + "Items");
  std::vector<IncomeItem> rows;
  rows.reserve(list.rows());
  for (int r = 0; r < list.rows(); ++r)
    rows.push_back({cell(list, 1, r), cell(list, 2, r), cell(list, 3, r), cell(list, 4, r)});
  return rows;
}

// Rows are appended, so every itemised list of a kind lands in one vector. A list that is not
// itemised adds nothing.
void addDatedItems(const ClientRecord& rec, const std::string& table, std::vector<DatedItem>& to) {
  if (!itemised(rec, table)) return;
  const ItemList& list = rec.list(table + "Items");
  for (int r = 0; r < list.rows(); ++r) to.push_back({cell(list, 1, r), cell(list, 2, r)});
}

double policyField(const ClientRecord& rec, const char* field, int i) {
  return rec.policy(field, i).toDouble();
}

void writeTotals(ClientRecord& rec, const NACalcResult& r) {
  rec.set("NATotalAssets", r.totalAssets);
  rec.set("NATotalLiabilities", r.totalLiabilities);
  rec.set("NANetCapital", r.netCapital);
  rec.set("NARATotLib", r.totalLiabilities);
  rec.set("NARATotAss", r.totalAssets);
}

}  // namespace

const NATwin& deathTwin() {
  return kDeath;
}

const NATwin& disabilityTwin() {
  return kDisability;
}

const NATwin& twinOf(NAKind kind) {
  return kind == NAKind::Death ? kDeath : kDisability;
}

NAProjectionInputs readProjectionInputs(const ClientRecord& rec, const NATwin& twin) {
  NAProjectionInputs in;
  in.netCapital = rec.num("NANetCapital");
  in.income = rec.num(twin.income);
  in.inflation = rec.num(twin.inflation);
  in.rate = rec.num(twin.rate);
  in.monthlyAvailable = rec.num(twin.monthlyAvailable);
  if (itemised(rec, twin.requiredList)) in.requiredItems = incomeItems(rec, twin.requiredList);
  if (itemised(rec, twin.availableList)) in.availableItems = incomeItems(rec, twin.availableList);
  for (const char* table : twin.capitalLists) addDatedItems(rec, table, in.capitalItems);
  for (const char* table : twin.liabilityLists) addDatedItems(rec, table, in.liabilityItems);

  const int count = policies::policyCount(rec);
  // The loop stops at the policy count or the record's policy bound, whichever is smaller.
  for (int i = 1; i <= count && i <= rec.policyUpper(); ++i) {
    // Death adds one stream per policy. Disability adds two: the disability benefit, whose years
    // stay at the default infinity so it pays every year, and the income protection for its stated
    // years.
    if (twin.kind == NAKind::Death) {
      in.policies.push_back({policyField(rec, "DeathBenMonthly", i),
                             policyField(rec, "DeathBenMonEsc", i),
                             policyField(rec, "DeathBenYears", i)});
    } else {
      // The disability benefit is paid without end, the income protection for its years.
      in.policies.push_back(
          {policyField(rec, "DisabilMonthly", i), policyField(rec, "DisabilMonEscAt", i)});
      in.policies.push_back({policyField(rec, "IncProMonthly", i),
                             policyField(rec, "IncProMonEscAt", i),
                             policyField(rec, "IncProYears", i)});
    }
  }
  // Year 1 counts every benefit whatever this flag says; later years pay only when it is exactly
  // 1.
  in.policyIncomeOn = rec.num(twin.policyFlag) == 1;
  return in;
}

void storeProjection(ClientRecord& rec, const NAProjectionResult& r, NAFormValues& form) {
  // The member id is looked up once and reused on later calls.
  static const record::MemberId monthly = record::memberId("NAMonthlyRequired");
  storeYearTables(rec, r, monthly, form.IncomeAvailable);
  form.PolicyIncomeYear1 = r.policyIncomeYear1;
  // The years covered are stored as a 16-bit integer.
  rec.set("NAYearsCovered", tv::Variant(static_cast<int16_t>(r.yearsCovered)));
}

std::vector<double> yearTable(const ClientRecord& rec, const char* name) {
  // Every index from 0 to 60 is read, not just the covered years.
  std::vector<double> t(kTableUpper + 1);
  const record::MemberId id = record::memberId(name);
  for (int y = 0; y <= kTableUpper; ++y) t[y] = rec.get(id, y).toDouble();
  return t;
}

void naProjectRecord(ClientRecord& rec, const NATwin& twin, NAFormValues& form) {
  // The net capital read here is whatever the last calculation stored.
  storeProjection(rec, NAProjection(readProjectionInputs(rec, twin)), form);
}

void NADeathProject(ClientRecord& rec, NAFormValues& form) {
  naProjectRecord(rec, kDeath, form);
}

void NADisabilityProject(ClientRecord& rec, NAFormValues& form) {
  naProjectRecord(rec, kDisability, form);
}

RateClamp clampStoredRates(ClientRecord& rec, const NATwin& twin) {
  const RateClamp c = clampRates(rec.num(twin.inflation), rec.num(twin.rate));
  // Only a rate that moved is written back.
  if (c.inflationChanged) rec.set(twin.inflation, c.inflation);
  if (c.rateChanged) rec.set(twin.rate, c.rate);
  return c;
}

NACalcResult naCalcRecord(ClientRecord& rec, const NATwin& twin, NAFormValues& form) {
  // The policy calculation runs first, so the policy fields read below reflect it.
  policies::CalculatePolInv(rec);
  // Clamping before reading makes the stored rates match the ones the calculation uses.
  clampStoredRates(rec, twin);

  NACalcInputs in;
  in.kind = twin.kind;
  in.projection = readProjectionInputs(rec, twin);
  for (size_t i = 0; i < in.assets.size(); ++i) in.assets[i] = rec.num(twin.assets[i]);
  for (size_t i = 0; i < in.liabilities.size(); ++i)
    in.liabilities[i] = rec.num(twin.liabilities[i]);
  in.period = rec.num(twin.period);

  const NACalcResult r = naCalculate(in);
  // The totals must be stored before later projections and prints read NANetCapital and NARATot*.
  writeTotals(rec, r);
  storeProjection(rec, r.own, form);
  return r;
}

NACalcResult NADeathCalc(ClientRecord& rec, NAFormValues& form) {
  return naCalcRecord(rec, kDeath, form);
}

NACalcResult NADisabilityCalc(ClientRecord& rec, NAFormValues& form) {
  return naCalcRecord(rec, kDisability, form);
}

int graphYears(const ClientRecord& rec, const NATwin& twin) {
  const int years = static_cast<int>(rec.num("NAYearsCovered"));
  // 51 means the funds outlasted the projection, so the graph uses the rounded cover period
  // instead.
  return years == kMaxProjectionYears ? coverPeriod(rec.num(twin.period)) : years;
}

}  // namespace analyses
