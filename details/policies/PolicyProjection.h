#pragma once

// CalculatePolInv: turns the client's policy list into the figures the death, disability and
// retirement analyses use (the death, disability and retirement lump sums, the monthly policy
// pension and the three Itemise flags), and keeps per record the value of each retirement lump
// sum carried to the retirement age. It runs on the record alone, whether or not the
// Policies & Investments window is open; the window and the policy schedule read the forward
// values of the last run.

#include <cstdint>
#include <vector>

#include "core/record/ClientRecord.h"

namespace policies {

// One value per record, index 0 unused; 0 where the item does not apply to the record.
struct ForwardValues {
  std::vector<double> DeathBenForwardCashVal;
  std::vector<double> RBEMVFwdAmt;
  std::vector<double> RBPenLumpFwdAmt;
  std::vector<double> RBProvFLumpFwdAmt;
  std::vector<double> RBMonAvaiFwdAmt;  // running total of the monthly pensions up to the record
  std::vector<double> EndowEMVFwdAmount;
  std::vector<double> InvBensMatValueFwdAmount;

  void reset(int count);
  // The record's value of a list; 0 for a record the last run did not reach.
  static double at(const std::vector<double>& list, int index);
};

struct PolicyProjection {
  double AnsAss5 = 0;         // death lump sum, whole
  double DisaASS5 = 0;        // disability lump sum, whole
  double AnsLAss4 = 0;        // retirement lump sums at the retirement age, whole
  double RBMonAvaiTotal = 0;  // monthly pension, not escalated
  int16_t DTHLifeAssItemise = 0;
  int16_t DISALifeAssItemise = 0;
  int16_t RNAPoliciesItemise = 0;
  ForwardValues forward;
};

// A value grown once a year at `rate` % from `startAge` up to the year before the retirement
// age; a value due at the retirement age itself is not grown.
double growToRetirement(double value, int startAge, double rate, double ageRetiment);
// A value due at `maturityAge` after the retirement age, discounted once a year at `rate` % back
// to the retirement age. A rate of -100 % or below has no meaning as a discount and leaves the
// value as it is.
double discountToRetirement(double value, int maturityAge, double rate, double ageRetiment);

// The projection of records 1 to PolInvCount at the record's AgeRetiment. A negative death
// total keeps the record's DTHLifeAssItemise as it is.
PolicyProjection projectPolicies(const record::ClientRecord& rec);

// Runs the projection and writes AnsAss5, DisaASS5, AnsLAss4, RBMonAvaiTotal and the three
// flags into the record; the forward values go to lastForwardValues().
void CalculatePolInv(record::ClientRecord& rec);
inline void CalculatePolInv() {
  CalculatePolInv(record::currentRecord());
}

// The forward values of the last run.
const ForwardValues& lastForwardValues();

}  // namespace policies
