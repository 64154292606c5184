/*
 * Computes the death, disability and retirement totals in one pass over records 1 to PolInvCount.
 * The pass adds into local sums and fills the per-record forward lists, then floors the totals
 * into a PolicyProjection. CalculatePolInv copies that result into the record and moves the
 * forward lists into a function-local static store. lastForwardValues returns that store until the
 * next run replaces it. The two growth helpers apply one compound step per year between an age and
 * the retirement age.
 */
#include "details/policies/PolicyProjection.h"

#include <cmath>

#include "core/value/Variant.h"
#include "details/policies/PolicyList.h"

namespace policies {

using record::ClientRecord;

void ForwardValues::reset(int count) {
  for (auto* list : {&DeathBenForwardCashVal, &RBEMVFwdAmt, &RBPenLumpFwdAmt, &RBProvFLumpFwdAmt,
                     &RBMonAvaiFwdAmt, &EndowEMVFwdAmount, &InvBensMatValueFwdAmount})
    list->assign(static_cast<size_t>(std::max(count, 0)) + 1, 0.0);
}

double ForwardValues::at(const std::vector<double>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : 0.0;
}

double growToRetirement(double value, int startAge, double rate, double ageRetiment) {
  // One growth step per year, from startAge up to the rounded year before retirement. For example,
  // 1000 at age 63, rate 10 and retirement 65 grows in years 63 and 64 to 1210. A startAge at or
  // past that year leaves the value unchanged.
  const double last = tv::roundHalfEven(ageRetiment - 1);
  for (double y = startAge; y <= last; ++y) value += (rate / 100) * value;
  return value;
}

double discountToRetirement(double value, int maturityAge, double rate, double ageRetiment) {
  if (rate <= -100) return value;
  const double first = tv::roundHalfEven(ageRetiment + 1);
  // Each step removes rate/(100+rate) of the value, which undoes one growth step. For example,
  // 1210 due at 67, with retirement 65 and rate 10, is taken back over years 66 and 67 to 1000.
  for (double y = first; y <= maturityAge; ++y) value -= value * (rate / (rate + 100));
  return value;
}

namespace {

// Reads one record's fields by name.
struct Policy {
  const ClientRecord& rec;
  int i;
  double num(const char* field) const { return rec.policy(field, i).toDouble(); }
  int age(const char* field) const { return rec.policy(field, i).toInt32(); }
  // Only the exact stored value 1 counts as ticked.
  bool ticked(const char* field) const { return num(field) == 1; }
};

// A retirement lump sum due at an age from 1 up to the retirement age, grown to it; 0 outside.
double lumpAtRetirement(double value, int age, double rate, double ageRetiment) {
  if (age > ageRetiment || age < 1) return 0;
  return growToRetirement(value, age, rate, ageRetiment);
}

}  // namespace

PolicyProjection projectPolicies(const ClientRecord& rec) {
  PolicyProjection out;
  const int count = policyCount(rec);
  const double ageRet = rec.num("AgeRetiment");
  out.forward.reset(count);
  ForwardValues& fwd = out.forward;

  // D and M decide the death flag, L and N the disability flag, and R is the retirement lump
  // total.
  double D = 0, M = 0, L = 0, N = 0, R = 0;
  for (int i = 1; i <= count; ++i) {
    const Policy p{rec, i};

    // At death: the benefit less what is ceded or borrowed, for the estate or the spouse only;
    // an investment's current value whoever the beneficiary.
    const int person = p.age("DeathBenPerson");
    const double net =
        p.num("DeathBen") - (p.num("DeathBenAmtCeded") + p.num("DeathBenLoanAgainst"));
    if ((person == 0 || person == 1) && net > 0) D += net;
    D += p.num("InvBensCurVal");
    M += p.num("DeathBenMonthly");

    // At disability.
    L += p.num("DisabilLumpSum");
    if (p.ticked("InvBensTakeAtDisa"))
      L += p.num("InvBensCurVal") - p.num("InvBensCurValLoanAgainst");
    N += p.num("DisabilMonthly") + p.num("IncProMonthly");

    // At retirement.
    if (p.ticked("DeathBenUseCashAtRet")) {
      out.RNAPoliciesItemise = 1;
      double v = 0;
      const int age = p.age("DeathBenCashValAge");
      // The cash value counts only when its age lies between 1 and the retirement age and it is
      // below the death benefit. Otherwise v stays 0, but the record is still itemised and its
      // forward entry is written as 0.
      if (!(age > ageRet || age < 1) && p.num("DeathBen") - p.num("DeathBenCashVal") > 0)
        v = growToRetirement(p.num("DeathBenCashVal"), age, p.num("DeathBenCashValEscFor"), ageRet);
      R += v;
      fwd.DeathBenForwardCashVal[i] = v;
    }

    struct Lump {
      const char *value, *age, *rate;
      std::vector<double>& list;
    };
    for (const Lump& l :
         {Lump{"RBEMV", "RBEMVAge", "RBEMVEscFor", fwd.RBEMVFwdAmt},
          Lump{"RBPenLump", "RBPenLumpAge", "RBPenLumpEscFor", fwd.RBPenLumpFwdAmt},
          Lump{"RBProvFLump", "RBProvFLumpAge", "RBProvFLumpEscFor", fwd.RBProvFLumpFwdAmt}}) {
      // A lump of zero or less neither itemises nor writes its forward entry, which keeps the 0
      // from reset.
      if (!(p.num(l.value) > 0)) continue;
      out.RNAPoliciesItemise = 1;
      const double v = lumpAtRetirement(p.num(l.value), p.age(l.age), p.num(l.rate), ageRet);
      R += v;
      l.list[i] = v;
    }

    if (p.num("RBMonAvaible") > 0) {
      out.RNAPoliciesItemise = 1;
      out.RBMonAvaiTotal += p.num("RBMonAvaible");
    }
    // Written for every record, so each entry holds the running pension total up to that record,
    // even for a record without a pension.
    fwd.RBMonAvaiFwdAmt[i] = out.RBMonAvaiTotal;

    if (p.ticked("UseEndowEMVAtRet")) {
      out.RNAPoliciesItemise = 1;
      const double v = lumpAtRetirement(p.num("EndowEMV"), p.age("EndowEMVAge"),
                                        p.num("EndowEMVEscFwd"), ageRet);
      R += v;
      fwd.EndowEMVFwdAmount[i] = v;
    }

    if (p.ticked("InvBensTakeFinValAtRet")) {
      out.RNAPoliciesItemise = 1;
      const int age = p.age("InvBensMatValLSAtAge");
      const double rate = p.num("InvBensMatValLSEscAt");
      double v = p.num("InvBensMatValLS");
      // Due before retirement, the value is grown; due after it, the value is discounted. Due at
      // the retirement age itself, it is kept as entered.
      if (age < ageRet)
        v = growToRetirement(v, age, rate, ageRet);
      else if (age > ageRet)
        v = discountToRetirement(v, age, rate, ageRet);
      R += v;
      fwd.InvBensMatValueFwdAmount[i] = v;
    }
  }

  // A negative death total needs negative stored amounts, which the boxes never take: the flag
  // then stays as it was.
  if (D > 0 || M > 0)
    out.DTHLifeAssItemise = 1;
  else if (D == 0 && M == 0)
    out.DTHLifeAssItemise = 0;
  else
    out.DTHLifeAssItemise = rec.get("DTHLifeAssItemise").toInt16();
  // A negative disability total (an investment's loan larger than its value) gives nothing, so
  // it must not leave the flag of an earlier client or run.
  out.DISALifeAssItemise = (L > 0 || N > 0) ? 1 : 0;
  // Floor drops the fraction: a total of 1234.99 is stored as 1234.
  out.AnsAss5 = std::floor(D);
  out.DisaASS5 = std::floor(L);
  out.AnsLAss4 = std::floor(R);
  return out;
}

namespace {
ForwardValues& forwardStore() {
  // One store for the process. Each CalculatePolInv replaces it whole, so its lists are sized to
  // the count of the last run.
  static ForwardValues values;
  return values;
}
}  // namespace

void CalculatePolInv(ClientRecord& rec) {
  PolicyProjection p = projectPolicies(rec);
  rec.set("RBMonAvaiTotal", p.RBMonAvaiTotal);
  rec.set("RNAPoliciesItemise", p.RNAPoliciesItemise);
  rec.set("DTHLifeAssItemise", p.DTHLifeAssItemise);
  rec.set("DISALifeAssItemise", p.DISALifeAssItemise);
  rec.set("AnsAss5", p.AnsAss5);
  rec.set("DisaASS5", p.DisaASS5);
  rec.set("AnsLAss4", p.AnsLAss4);
  forwardStore() = std::move(p.forward);
}

const ForwardValues& lastForwardValues() {
  return forwardStore();
}

}  // namespace policies
