/*
 * Checks the record-level needs analyses. NADeathCalc and NADisabilityCalc read a ClientRecord,
 * clamp and refresh some of its fields, write totals, years covered and the amortisation tables
 * back, and fill an NAFormValues; the Project functions run only the projection part. Each test
 * builds its record by hand, with onePolicy adding policy 1 and itemise filling an itemised list,
 * so each expected figure can be traced from the fields set. graphYears turns the stored years
 * covered and the death period into the graph's length.
 */
#include <gtest/gtest.h>

#include <string>

#include "analyses/common/NARecord.h"
#include "core/record/ClientRecord.h"
#include "tests/analyses/NARecordSupport.h"

namespace {

using na_test::itemise;

using analyses::NAFormValues;
using record::ClientRecord;

// One policy, record 1 of the list.
void onePolicy(ClientRecord& rec, std::initializer_list<std::pair<const char*, double>> fields) {
  // The count is set before the lists grow, and a record that already has room for policy 1 keeps
  // its size.
  rec.set("PolInvCount", tv::Variant(int16_t{1}));
  if (rec.policyUpper() < 1) rec.resizePolicyLists(1, true);
  for (const auto& [name, value] : fields) rec.setPolicy(name, 1, value);
}

TEST(NARecord, DeathCalcLeavesTheClientsOwnFiguresInTheRecord) {
  ClientRecord rec;
  rec.set("AnsAss1", 100000);
  rec.set("Income", 1000);
  rec.set("InvestRate", 10);
  rec.set("PeriodDeath", 20);
  // Year 30 is filled in advance: this run stops at year 19, so the value must survive untouched.
  rec.set("NAAmortCapital", 30, 777.0);  // past the years this run computes
  NAFormValues form;
  const analyses::NACalcResult r = analyses::NADeathCalc(rec, form);
  EXPECT_EQ(r.answer2, " 10 000 additional cover required.");
  EXPECT_EQ(rec.num("NANetCapital"), 100000);
  EXPECT_EQ(rec.num("NATotalAssets"), 100000);
  EXPECT_EQ(rec.num("NARATotAss"), 100000);
  // As in the plain projection, 100 000 at 10 % paying 12 000 a year lasts 18 years, and year 19,
  // holding 8 801.65, is the first to fail.
  EXPECT_EQ(rec.num("NAYearsCovered"), 18);
  EXPECT_EQ(rec.get("NAAmortCapital", 1).toDouble(), 100000);
  EXPECT_NEAR(rec.get("NAAmortCapital", 19).toDouble(), 8801.65, 0.005);
  EXPECT_EQ(rec.get("NAAmortCapital", 30).toDouble(), 777);
  EXPECT_EQ(form.IncomeAvailable[1], 0);
  EXPECT_EQ(analyses::graphYears(rec, analyses::deathTwin()), 18);
}

TEST(NARecord, PoliciesListsAndClampsComeFromTheRightTwin) {
  ClientRecord rec;
  rec.set("DeathMIAvail", 500);
  rec.set("Income", 2000);
  rec.set("Inflation", 35);
  // Inflation 35, rate -2 and MDisaDTS7 51 are out of range; the checks below expect them written
  // back as 30, 0 and 50.
  rec.set("InvestRate", -2);
  rec.set("DISAMIAvail", 100);
  rec.set("MDisaDTS5", 3000);
  rec.set("MDisaDTS7", 51);
  onePolicy(rec, {{"DeathBenMonthly", 1000},
                  {"DeathBenMonEsc", 10},
                  {"DeathBenYears", 5},
                  {"DeathBen", 40000},
                  {"DisabilMonthly", 300},
                  {"IncProMonthly", 200},
                  {"IncProYears", 2},
                  {"DisabilLumpSum", 25000}});
  NAFormValues death, disability;
  const analyses::NACalcResult d = analyses::NADeathCalc(rec, death);
  // 1 500 is DeathMIAvail 500 plus the policy's 1 000 a month, and 2 000 less 1 500 gives the 500
  // shortfall.
  EXPECT_EQ(d.monthlyAvailable, 1500);
  EXPECT_EQ(d.monthlyRequired, 2000);
  EXPECT_EQ(d.monthlyLabel, analyses::MonthlyLabel::Shortfall);
  EXPECT_EQ(d.monthlyDifference, 500);
  EXPECT_EQ(rec.num("AnsAss5"), 40000);  // the policies' lump sum, refreshed
  EXPECT_EQ(rec.num("NATotalAssets"), 40000);
  EXPECT_EQ(rec.num("Inflation"), 30);
  EXPECT_EQ(rec.num("InvestRate"), 0);
  EXPECT_EQ(death.PolicyIncomeYear1, 1000);
  EXPECT_NEAR(death.IncomeAvailable[2], (500 + 1100) * 12, 1e-6);  // the flag is on now

  const analyses::NACalcResult s = analyses::NADisabilityCalc(rec, disability);
  // The disability twin totals the policy's 300 and 200 into 500 and adds DISAMIAvail 100 for 600.
  EXPECT_EQ(s.policyTotal, 500);
  EXPECT_EQ(s.monthlyAvailable, 600);
  EXPECT_EQ(s.monthlyRequired, 3000);
  EXPECT_EQ(rec.num("DisaASS5"), 25000);
  EXPECT_EQ(rec.num("NANetCapital"), 25000);
  EXPECT_EQ(rec.num("MDisaDTS7"), 50);
  EXPECT_EQ(rec.num("Inflation"), 30);  // the death field is left alone
  // Disability pays on, income protection stops after its years.
  rec.set("NANetCapital", 1e8);
  analyses::NADisabilityProject(rec, disability);
  EXPECT_EQ(disability.IncomeAvailable[1], (100 + 500) * 12);
  EXPECT_EQ(disability.IncomeAvailable[2], (100 + 500) * 12);
  EXPECT_EQ(disability.IncomeAvailable[3], (100 + 300) * 12);
}

TEST(NARecord, ItemisedListsDriveTheProjectionOnlyWithTheirFlag) {
  ClientRecord rec;
  rec.set("NANetCapital", 100000);
  rec.set("Income", 1000);
  rec.set("InvestRate", 10);
  itemise(rec, "DTHRealEst", {{"House", "50000", 3}});  // a number held as text counts
  itemise(rec, "DTHMortgage", {{"Bond", 90000, 5}});
  NAFormValues form;
  analyses::NADeathProject(rec, form);
  // The house's 50 000 joins year 3's capital, 95 800 + 50 000, and the bond's 90 000 adds to year
  // 5's 12 000.
  EXPECT_EQ(rec.get("NAAmortCapital", 3).toDouble(), 145800);
  EXPECT_EQ(rec.get("NAAmortRequired", 5).toDouble(), 102000);

  rec.set("DTHMortgageItemise", tv::Variant(int16_t{0}));
  rec.list("DISARealEstItems") = rec.list("DTHRealEstItems");  // no flag: not read
  analyses::NADeathProject(rec, form);
  // With the mortgage flag cleared, year 5 needs only the 12 000 of income again.
  EXPECT_EQ(rec.get("NAAmortRequired", 5).toDouble(), 12000);
  analyses::NADisabilityProject(rec, form);
  EXPECT_EQ(rec.get("NAAmortCapital", 3).toDouble(), 100000);  // nothing required, rate 0
}

// The stored 75 is used as 50, which raises the answer from 10 000 at a 20-year period to 20 000,
// but the field itself is not rewritten.
TEST(NARecord, AStoredPeriodBeyondTheBoxIsBoundedButKept) {
  ClientRecord rec;
  rec.set("AnsAss1", 100000);
  rec.set("Income", 1000);
  rec.set("InvestRate", 10);
  rec.set("PeriodDeath", 75);
  NAFormValues form;
  EXPECT_EQ(analyses::NADeathCalc(rec, form).answer2, " 20 000 additional cover required.");
  EXPECT_EQ(rec.num("PeriodDeath"), 75);
}

TEST(NARecord, TheGraphCountsThePeriodWhenTheFundsOutlastTheProjection) {
  ClientRecord rec;
  rec.set("NAYearsCovered", tv::Variant(int16_t{51}));
  struct Case {
    double period;
    int years;
  };
  // With 51 years covered the graph takes the period instead, dropping its fraction and bounding
  // it to 0..50.
  for (const Case& c : {Case{20, 20}, Case{20.5, 20}, Case{75, 50}, Case{-3, 0}}) {
    rec.set("PeriodDeath", c.period);
    EXPECT_EQ(analyses::graphYears(rec, analyses::deathTwin()), c.years) << c.period;
  }
}

}  // namespace
