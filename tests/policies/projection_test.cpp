/*
 * Tests CalculatePolInv, which carries each policy record's benefits to the retirement age and
 * writes totals and itemise flags back into the record. Each test builds a record in memory with
 * policies(), fills the fields of one or more policy records with setFields, runs the calculation,
 * and then reads record totals such as AnsAss5, DisaASS5, AnsLAss4 and RBMonAvaiTotal. It also
 * reads the per-record forward amounts that lastForwardValues holds from the last run. Flags are
 * often set beforehand to show that a run overwrites what an earlier client or run left.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/record/ClientRecord.h"
#include "details/policies/PolicyProjection.h"

namespace {

using record::ClientRecord;
using tv::Variant;

// A record with `count` empty policies and the retirement age given.
ClientRecord policies(int count, double ageRetiment = 55) {
  ClientRecord rec;
  rec.resizePolicyLists(count, false);
  rec.set("PolInvCount", static_cast<int16_t>(count));
  rec.set("PolInvIndex", int16_t{1});
  rec.set("AgeRetiment", ageRetiment);
  return rec;
}

// Writes each name and value pair into policy record i, in the order given.
void setFields(ClientRecord& rec, int i, const std::vector<std::pair<const char*, Variant>>& f) {
  for (const auto& [name, value] : f) rec.setPolicy(name, i, value);
}

// The field names are passed in, so one test covers the RBEMV, RBPenLump and RBProvFLump lump
// sums.
struct LumpCase {
  const char *value, *age, *rate;  // the record's fields of one retirement lump sum
  double ageRetiment;
  int dueAge;
  double expected;  // carried to the retirement age, in whole units
};

// Lets gtest name a failing case by its value field and ages instead of its raw bytes.
void PrintTo(const LumpCase& c, std::ostream* os) {
  *os << c.value << " at " << c.dueAge << ", retiring at " << c.ageRetiment;
}

class RetirementLump : public ::testing::TestWithParam<LumpCase> {};

TEST_P(RetirementLump, IsCarriedToTheRetirementAge) {
  const LumpCase& c = GetParam();
  ClientRecord rec = policies(1, c.ageRetiment);
  setFields(rec, 1, {{c.value, 100000.0}, {c.age, int16_t(c.dueAge)}, {c.rate, 10.0f}});

  policies::CalculatePolInv(rec);

  const auto& fwd = policies::lastForwardValues();
  const std::string v = c.value;
  // Picks the forward array that matches the case's value field; index 1 is the only record.
  const double forward = v == "RBEMV"       ? fwd.RBEMVFwdAmt[1]
                         : v == "RBPenLump" ? fwd.RBPenLumpFwdAmt[1]
                                            : fwd.RBProvFLumpFwdAmt[1];
  // The forward amount may keep a fraction, so it only has to be within 0.5; the AnsLAss4 total is
  // cut to whole units and must match exactly.
  EXPECT_NEAR(forward, c.expected, 0.5);
  EXPECT_EQ(rec.num("AnsLAss4"), c.expected);
  // Due after retirement it counts nothing, yet the client has a retirement benefit.
  EXPECT_EQ(rec.get("RNAPoliciesItemise").toInt32(), 1);
}

// Each case stores 100 000 at 10 %. Due at 55 it grows five times to 100 000 × 1.1⁵ = 161 051. Due
// at 59 it grows once to 110 000. Due at 65, after retirement, it counts 0.
INSTANTIATE_TEST_SUITE_P(
    Policies, RetirementLump,
    ::testing::Values(
        // Grown once a year from 55 up to 59.
        LumpCase{"RBEMV", "RBEMVAge", "RBEMVEscFor", 60, 55, 161051},
        // Due at the retirement age: not grown.
        LumpCase{"RBEMV", "RBEMVAge", "RBEMVEscFor", 60, 60, 100000},
        LumpCase{"RBEMV", "RBEMVAge", "RBEMVEscFor", 60, 65, 0},
        // 60.5 - 1 rounds to 60 (halves to even): one more year of growth, cut to whole units.
        LumpCase{"RBEMV", "RBEMVAge", "RBEMVEscFor", 60.5, 55, 177156},
        LumpCase{"RBPenLump", "RBPenLumpAge", "RBPenLumpEscFor", 60, 55, 161051},
        LumpCase{"RBProvFLump", "RBProvFLumpAge", "RBProvFLumpEscFor", 60, 59, 110000},
        // An age below 1 is no age.
        LumpCase{"RBProvFLump", "RBProvFLumpAge", "RBProvFLumpEscFor", 60, 0, 0}));

TEST(CalculatePolInv, DeathLumpSumCountsOnlyWhatGoesToTheEstateOrSpouse) {
  struct Case {
    int16_t beneficiary;
    double investment;  // the record's current investment value
    double expected;
    int flag;
  };
  // Death benefit 500 000 less 100 000 ceded gives 400 000 for beneficiary 1 or 0. Beneficiaries 2
  // and 3 count nothing and clear the flag, unless there is an investment value, in which case
  // only the 50 000 investment counts.
  for (const Case& c : {Case{1, 0, 400000, 1}, Case{0, 0, 400000, 1}, Case{2, 0, 0, 0},
                        Case{3, 0, 0, 0}, Case{2, 50000, 50000, 1}}) {
    ClientRecord rec = policies(1);
    rec.set("DTHLifeAssItemise", int16_t{1});  // left by an earlier run
    setFields(rec, 1,
              {{"DeathBen", 500000.0},
               {"DeathBenAmtCeded", 100000.0},
               {"DeathBenPerson", c.beneficiary},
               {"InvBensCurVal", c.investment}});
    policies::CalculatePolInv(rec);
    EXPECT_EQ(rec.num("AnsAss5"), c.expected) << "beneficiary " << c.beneficiary;
    EXPECT_EQ(rec.get("DTHLifeAssItemise").toInt32(), c.flag) << "beneficiary " << c.beneficiary;
  }
}

TEST(CalculatePolInv, LumpSumsAreCutToWholeUnits) {
  ClientRecord rec = policies(1);
  // The results 1 234 567.8 → 1 234 567 and 12 345.99 → 12 345 show truncation; rounding would
  // give 1 234 568 and 12 346.
  setFields(rec, 1, {{"DeathBen", 1234567.8}, {"DisabilLumpSum", 12345.99}});
  policies::CalculatePolInv(rec);
  EXPECT_EQ(rec.num("AnsAss5"), 1234567);
  EXPECT_EQ(rec.num("DisaASS5"), 12345);
}

TEST(CalculatePolInv, AMonthlyIncomeInAnyRecordSetsTheFlags) {
  ClientRecord rec = policies(2);
  rec.set("PolInvIndex", int16_t{1});
  // The benefits are in record 2 while the index is 1, so the flags come from scanning every
  // record, not just the current one.
  setFields(rec, 2, {{"DeathBenMonthly", 3000.0}, {"IncProMonthly", 2000.0}});
  policies::CalculatePolInv(rec);
  // Monthly amounts do not enter the death lump sum total.
  EXPECT_EQ(rec.num("AnsAss5"), 0);
  EXPECT_EQ(rec.get("DTHLifeAssItemise").toInt32(), 1);
  EXPECT_EQ(rec.get("DISALifeAssItemise").toInt32(), 1);

  // Once the benefits are gone the next run clears the flags.
  setFields(rec, 2, {{"DeathBenMonthly", 0.0}, {"IncProMonthly", 0.0}});
  policies::CalculatePolInv(rec);
  EXPECT_EQ(rec.get("DTHLifeAssItemise").toInt32(), 0);
  EXPECT_EQ(rec.get("DISALifeAssItemise").toInt32(), 0);
}

TEST(CalculatePolInv, ALoanLargerThanTheInvestmentGivesNoDisabilityFlag) {
  ClientRecord rec = policies(1);
  rec.set("DISALifeAssItemise", int16_t{1});  // left by an earlier client or run
  setFields(rec, 1,
            {{"InvBensCurVal", 100.0},
             {"InvBensCurValLoanAgainst", 200.0},
             {"InvBensTakeAtDisa", int16_t{1}}});
  policies::CalculatePolInv(rec);
  // The investment of 100 less a loan of 200 gives a disability total of −100, and this negative
  // total clears the flag.
  EXPECT_EQ(rec.num("DisaASS5"), -100);
  EXPECT_EQ(rec.get("DISALifeAssItemise").toInt32(), 0);
}

TEST(CalculatePolInv, ANegativeDeathTotalKeepsTheDeathFlag) {
  // Only stored negative amounts make the death total negative; the flag then stays as it was,
  // while a zero total clears it.
  struct Case {
    double investment;
    int16_t before;
    int expected;
  };
  // −100 with the flag before at 1 keeps 1, −100 with 0 keeps 0, and a zero total clears a 1.
  for (const Case& c : {Case{-100, 1, 1}, Case{-100, 0, 0}, Case{0, 1, 0}}) {
    ClientRecord rec = policies(1);
    rec.set("DTHLifeAssItemise", c.before);
    setFields(rec, 1, {{"InvBensCurVal", c.investment}});
    policies::CalculatePolInv(rec);
    EXPECT_EQ(rec.num("AnsAss5"), c.investment);
    EXPECT_EQ(rec.get("DTHLifeAssItemise").toInt32(), c.expected)
        << "total " << c.investment << ", flag before " << c.before;
  }
}

TEST(CalculatePolInv, CashValueCountsOnlyBelowTheDeathBenefit) {
  struct Case {
    double deathBen, cashVal;
    double expected;
  };
  // A cash value equal to the death benefit counts 0. A cash value of 100 000 due at 58 grows
  // twice at 10 % to 121 000 at retirement age 60.
  for (const Case& c : {Case{200000, 200000, 0}, Case{200000, 100000, 121000}}) {
    ClientRecord rec = policies(1, 60);
    setFields(rec, 1,
              {{"DeathBen", c.deathBen},
               {"DeathBenCashVal", c.cashVal},
               {"DeathBenCashValAge", int16_t{58}},
               {"DeathBenCashValEscFor", 10.0f},
               {"DeathBenUseCashAtRet", int16_t{1}}});
    policies::CalculatePolInv(rec);
    EXPECT_DOUBLE_EQ(policies::lastForwardValues().DeathBenForwardCashVal[1], c.expected);
    EXPECT_EQ(rec.num("AnsLAss4"), c.expected);
    EXPECT_EQ(rec.get("RNAPoliciesItemise").toInt32(), 1);
  }
}

TEST(CalculatePolInv, InvestmentMaturityIsGrownOrDiscountedToRetirement) {
  struct Case {
    int16_t age;
    float rate;
    double expected;
  };
  for (const Case& c : {Case{61, 10, 100000},    // one year of discount
                        Case{60, 10, 110000},    // due at retirement
                        Case{59, 10, 121000},    // one year of growth
                        Case{62, -100, 110000},  // no discount at -100 % or below
                        Case{62, -150, 110000}}) {
    // Retirement age 60 throughout, so the case's due age alone decides between discounting,
    // growth or neither.
    ClientRecord rec = policies(1, 60);
    setFields(rec, 1,
              {{"InvBensMatValLS", 110000.0},
               {"InvBensMatValLSAtAge", c.age},
               {"InvBensMatValLSEscAt", c.rate},
               {"InvBensTakeFinValAtRet", int16_t{1}}});
    policies::CalculatePolInv(rec);
    EXPECT_NEAR(policies::lastForwardValues().InvBensMatValueFwdAmount[1], c.expected, 1e-6)
        << "age " << c.age << " rate " << c.rate;
    EXPECT_EQ(rec.num("AnsLAss4"), c.expected) << "age " << c.age << " rate " << c.rate;
  }
}

// RBMonAvaiFwdAmt is a running total over the records: 1000, then 1500, then 1500 after the empty
// third record. The endowment is due at 60 in record 2 only, so 50 000 reaches AnsLAss4.
TEST(CalculatePolInv, PensionsAndEndowmentsAddUpAcrossRecords) {
  ClientRecord rec = policies(3, 60);
  setFields(rec, 1, {{"RBMonAvaible", 1000.0}});
  setFields(rec, 2,
            {{"EndowEMV", 50000.0},
             {"EndowEMVAge", int16_t{60}},
             {"UseEndowEMVAtRet", int16_t{1}},
             {"RBMonAvaible", 500.0}});
  policies::CalculatePolInv(rec);
  const auto& fwd = policies::lastForwardValues();
  EXPECT_EQ(rec.num("RBMonAvaiTotal"), 1500);
  EXPECT_EQ(fwd.RBMonAvaiFwdAmt[1], 1000);
  EXPECT_EQ(fwd.RBMonAvaiFwdAmt[2], 1500);
  EXPECT_EQ(fwd.RBMonAvaiFwdAmt[3], 1500);
  EXPECT_EQ(fwd.EndowEMVFwdAmount[2], 50000);
  EXPECT_EQ(fwd.EndowEMVFwdAmount[1], 0);
  EXPECT_EQ(rec.num("AnsLAss4"), 50000);
  EXPECT_EQ(rec.get("RNAPoliciesItemise").toInt32(), 1);

  // Without any retirement benefit the flag goes back to 0.
  ClientRecord none = policies(2, 60);
  // Two empty records with the flag preset to 1; the run must set it back to 0.
  none.set("RNAPoliciesItemise", int16_t{1});
  policies::CalculatePolInv(none);
  EXPECT_EQ(none.get("RNAPoliciesItemise").toInt32(), 0);
}

}  // namespace
