/*
 * Implements the policy list operations on the record's parallel lists through ClientRecord's
 * policy, setPolicy and resizePolicyLists calls. The count and the two indexes come from
 * PolInvCount, PolInvIndex and PolInvShown. Add and delete first rebuild the lists and then move
 * both indexes together. Back and Forward read PolInvShown and write both indexes. The sums and
 * the conflict test only read amounts; clearLoanAndCeded writes zeros.
 */
#include "details/policies/PolicyList.h"

#include <algorithm>
#include <vector>

#include "core/value/Dates.h"

namespace policies {

using tv::Variant;

namespace {

// Both indexes are stored as 16-bit values. addPolicy, deletePolicy and both steps go through
// here, so after any of them the edited record is the one the caption names.
void setIndexAndShown(ClientRecord& rec, int n) {
  rec.set("PolInvIndex", static_cast<int16_t>(n));
  rec.set("PolInvShown", static_cast<int16_t>(n));
}

double amount(const ClientRecord& rec, const char* field, int index) {
  return rec.policy(field, index).toDouble();
}

}  // namespace

int policyCount(const ClientRecord& rec) {
  return rec.get("PolInvCount").toInt32();
}
int policyIndex(const ClientRecord& rec) {
  return rec.get("PolInvIndex").toInt32();
}
int policyShown(const ClientRecord& rec) {
  return rec.get("PolInvShown").toInt32();
}

std::string policyCaption(const ClientRecord& rec) {
  return "Policies & Investments. : Num. " + std::to_string(policyShown(rec)) + " of " +
         std::to_string(policyCount(rec));
}

void ensurePolicyLists(ClientRecord& rec) {
  // Only grows: lists already longer than the count are left as they are.
  if (rec.policyUpper() < policyCount(rec)) rec.resizePolicyLists(policyCount(rec), true);
}

int addPolicy(ClientRecord& rec) {
  const int n = policyCount(rec) + 1;
  // The lists never shrink here. With a count of 3 and lists of 5, n is 4 and the size stays 5, so
  // the loop below must overwrite whatever record 4 still holds.
  rec.resizePolicyLists(std::max(n, rec.policyUpper()), true);
  // Lists longer than the count may hold an old record there: the new one starts empty.
  for (const auto& name : record::policyListNames())
    rec.setPolicy(name, n, ClientRecord::emptyValue(record::memberInfo(name).type));
  // Set after the loop, so it replaces the empty value just written for InceptionDate.
  rec.setPolicy("InceptionDate", n, static_cast<double>(tv::kEmptyDateBox));
  rec.set("PolInvCount", static_cast<int16_t>(n));
  setIndexAndShown(rec, n);
  return n;
}

void deletePolicy(ClientRecord& rec) {
  const int d = policyIndex(rec);
  const int n = policyCount(rec);
  const std::vector<std::string> names = record::policyListNames();

  // Records 1..n without record d, each field copied in its own type.
  std::vector<std::vector<Variant>> kept(names.size());
  for (size_t f = 0; f < names.size(); ++f)
    for (int k = 1; k <= n; ++k)
      if (k != d) kept[f].push_back(rec.policy(names[f], k));

  // With n = 3 and d = 2, kept holds old records 1 and 3, count is 2, and they become records 1
  // and 2. With n = 1, kept is empty and count stays 1, so the copy loop writes nothing.
  const int count = std::max(1, n - 1);
  rec.resizePolicyLists(count, false);
  for (size_t f = 0; f < names.size(); ++f)
    for (int k = 1; k <= count && k <= static_cast<int>(kept[f].size()); ++k)
      rec.setPolicy(names[f], k, kept[f][k - 1]);
  // The one remaining record gets the same empty inception date that addPolicy gives a new record.
  if (n == 1) rec.setPolicy("InceptionDate", 1, static_cast<double>(tv::kEmptyDateBox));

  rec.set("PolInvCount", static_cast<int16_t>(count));
  setIndexAndShown(rec, 1);
  rec.set("PolInvestChanged", int16_t{1});
}

bool stepBack(ClientRecord& rec) {
  // PolInvIndex is set to the shown record first, so a refused step still edits the record the
  // caption names. With 3 records and record 1 shown, the decrement reaches 0 and wraps to 3.
  int i = policyShown(rec);
  rec.set("PolInvIndex", static_cast<int16_t>(i));
  if (i <= 0) return false;
  if (--i == 0) i = policyCount(rec);
  setIndexAndShown(rec, i);
  return true;
}

bool stepForward(ClientRecord& rec) {
  int i = policyShown(rec);
  rec.set("PolInvIndex", static_cast<int16_t>(i));
  // A shown number past the count refuses the step. At the count itself the increment wraps, so 3
  // of 3 goes to 1.
  if (i > policyCount(rec)) return false;
  if (++i > policyCount(rec)) i = 1;
  setIndexAndShown(rec, i);
  return true;
}

double policyBenefitSum(const ClientRecord& rec, int index) {
  double sum = 0;
  // Any positive total of these fourteen amounts makes the record a policy. EnablePolInvSections
  // then disables the investment controls.
  for (const char* f :
       {"DeathBen", "DeathBenMonthly", "DeathBenAmtCeded", "DeathBenCashVal", "DisabilLumpSum",
        "DisabilMonthly", "TraumlLumpSum", "TraumMonthly", "IncProMonthly", "RBEMV", "RBPenLump",
        "RBProvFLump", "RBMonAvaible", "EndowEMV"})
    sum += amount(rec, f, index);
  return sum;
}

double investmentSum(const ClientRecord& rec, int index) {
  return amount(rec, "InvBensCurVal", index) + amount(rec, "InvBensMatValLS", index);
}

bool loanAndCededConflict(const ClientRecord& rec, int index) {
  // Both amounts must be strictly positive. A zero on either side is no conflict.
  return amount(rec, "DeathBenLoanAgainst", index) > 0 &&
         amount(rec, "DeathBenAmtCeded", index) > 0;
}

void clearLoanAndCeded(ClientRecord& rec, int index) {
  rec.setPolicy("DeathBenLoanAgainst", index, 0.0);
  rec.setPolicy("DeathBenAmtCeded", index, 0.0);
}

}  // namespace policies
