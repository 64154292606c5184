/*
 * Tests three calculators' arithmetic directly, without windows. The income tax tests cover the
 * table: band limits, fixed amounts, age rebates, and the floor on payable tax, which takes both
 * tax years alike. They also cover InvestCompTax, which reads and writes fields of the current
 * client record. The investment comparison is driven through investComp with a TaxPayable built by
 * taxAt; the tests check its monthly figures, the break-even search, its bound, and the sentence
 * that names the rate. The real-rate tests feed RealRateInputs built from lump and check the
 * totals, the rate to three decimals, the bounds on evaluations, and the edge cases with nothing
 * invested or no rate found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculators/incometax/IncomeTax.h"
#include "calculators/investcomp/InvestComp.h"
#include "calculators/realrate/RealRate.h"
#include "core/record/ClientRecord.h"

namespace {

// ---- The income tax table ----

TEST(IncomeTaxTable, TaxBeforeRebatesAndPayableAtEachAge) {
  struct Case {
    double income;
    double before;
    double under65, from65, from75;
  };
  // Worked: 300 000 is in band 2, so 42 678 + 26% of 62 900 = 59 032. Less the 17 235 primary
  // rebate that gives 41 797, less 9 444 from 65 gives 32 353, and less a further 3 145 from 75
  // gives 29 208. At 95 750, 18% is exactly the primary rebate.
  const Case cases[] = {
      {100000, 18000, 765, 0, 0},
      {237100, 42678, 25443, 15999, 12854},
      {300000, 59032, 41797, 32353, 29208},
      {2000000, 726839, 709604, 700160, 697015},
      {95750, 17235, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {-5000, -900, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Both tax years must give identical figures for every case.
    for (calc::TaxYear year : {calc::TaxYear::Feb2025, calc::TaxYear::Feb2026}) {
      SCOPED_TRACE(testing::Message() << c.income << " year " << static_cast<int>(year));
      EXPECT_NEAR(calc::incomeTax(c.income, 40, year).beforeRebates, c.before, 1e-9);
      EXPECT_NEAR(calc::incomeTax(c.income, 64, year).payable, c.under65, 1e-9);
      EXPECT_NEAR(calc::incomeTax(c.income, 65, year).payable, c.from65, 1e-9);
      EXPECT_NEAR(calc::incomeTax(c.income, 75, year).payable, c.from75, 1e-9);
    }
  }
}

TEST(IncomeTaxTable, ALimitBelongsToTheLowerBandAndGivesTheNextFixedAmount) {
  struct Case {
    double limit;
    int band;  // the band the limit itself falls in
    double fixedAbove;
  };
  const Case cases[] = {{237100, 1, 42678},  {370500, 2, 77362},  {512800, 3, 121475},
                        {673000, 4, 179147}, {857900, 5, 251258}, {1817000, 6, 644489}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    // Each limit falls in the lower band, so the tax on the limit equals the fixed amount of the
    // band above.
    const calc::IncomeTax t = calc::incomeTax(c.limit, 0);
    EXPECT_EQ(t.band.number, c.band);
    EXPECT_NEAR(t.beforeRebates, c.fixedAbove, 1e-6);
    // One cent over the limit moves into the next band, whose lower limit is that limit and whose
    // fixed amount is the tax on it.
    const calc::TaxBand above = calc::taxBand(c.limit + 0.01);
    EXPECT_EQ(above.number, c.band + 1);
    EXPECT_DOUBLE_EQ(above.lowerLimit, c.limit);
    EXPECT_DOUBLE_EQ(above.fixedAmount, c.fixedAbove);
    // Continuous across the limit.
    EXPECT_NEAR(calc::incomeTax(c.limit + 0.01, 0).beforeRebates, c.fixedAbove, 0.01);
  }
  // Negative income still maps to band 1, and very large income to the top band at 45%.
  EXPECT_EQ(calc::taxBand(-5000).number, 1);
  EXPECT_EQ(calc::taxBand(5e9).ratePercent, 45);
}

TEST(IncomeTaxTable, BandPartsAgeRebatesAndTheUnflooredDifference) {
  const calc::IncomeTax t = calc::incomeTax(300000, 70);
  EXPECT_EQ(t.band.number, 2);
  EXPECT_DOUBLE_EQ(t.band.lowerLimit, 237100);
  EXPECT_DOUBLE_EQ(t.band.fixedAmount, 42678);
  EXPECT_EQ(t.band.ratePercent, 26);
  // The portion is the band rate on the excess: (300 000 − 237 100) × 26% = 16 354.
  EXPECT_DOUBLE_EQ(t.portion, 16354);
  EXPECT_DOUBLE_EQ(t.totalRebate, 17235 + 9444);
  // Below the rebates the difference stays negative; only the payable tax is floored.
  const calc::IncomeTax low = calc::incomeTax(50000, 30);
  EXPECT_DOUBLE_EQ(low.afterRebatesRaw, 9000 - 17235);
  EXPECT_DOUBLE_EQ(low.payable, 0);

  // ageRebate gives only the amount added by age, stepping at 65 and 75; the primary rebate is not
  // part of it.
  const std::pair<double, double> rebates[] = {{64, 0}, {65, 9444}, {74, 9444}, {75, 12589}};
  for (const auto& [age, rebate] : rebates) EXPECT_DOUBLE_EQ(calc::ageRebate(age), rebate) << age;
}

TEST(IncomeTaxTable, InvestCompTaxWorksThroughTheProgramWideValues) {
  auto& rec = record::currentRecord();
  // The record is reset so that fields left by earlier tests cannot leak in.
  rec = record::ClientRecord();
  rec.set("TaxableIncomeIn", 237100.0);
  rec.set("Age", tv::Variant());  // empty: no age rebate
  calc::InvestCompTax();
  // 237 100 is the band 1 limit, taxed 42 678, and less the primary 17 235 that leaves 25 443.
  EXPECT_DOUBLE_EQ(rec.num("TaxBeforeRebates"), 42678);
  EXPECT_DOUBLE_EQ(rec.num("AgeRebate"), 0);
  EXPECT_DOUBLE_EQ(rec.num("InvestCompTaxResult"), 25443);
  rec.set("Age", 80.0);
  rec.set("TaxableIncomeIn", -5000.0);
  calc::InvestCompTax();
  // Negative income passes through as negative tax before rebates, while the result is floored at
  // 0.
  EXPECT_DOUBLE_EQ(rec.num("TaxBeforeRebates"), -900);
  EXPECT_DOUBLE_EQ(rec.num("AgeRebate"), 12589);
  EXPECT_DOUBLE_EQ(rec.num("InvestCompTaxResult"), 0);
}

// ---- The investment comparison ----

calc::TaxPayable taxAt(double age) {
  // Binds the age, so investComp only has to supply incomes and gets back the payable tax.
  return [age](double income) { return calc::incomeTax(income, age).payable; };
}

// The monthly annuity totals 8 000 (2 000 tax-free and 6 000 taxable). The deposit of 1 000 000 at
// 8% pays 6 666.67 a month.
calc::InvestCompInputs worked(double age) {
  calc::InvestCompInputs in;
  in.age = age;
  in.taxFreeInterest = 10000;
  in.taxableIncome = 300000;
  in.monthlyTaxFree = 2000;
  in.monthlyTaxable = 6000;
  in.depositAmount = 1000000;
  in.depositRate = 8;
  return in;
}

TEST(InvestComp, TheWorkedExampleAndItsBreakEvenRate) {
  // The expected figures agree with these sums. 1 566.25 = (77 827 − 59 032)/12, which is the tax
  // on 372 000 less the tax on 300 000. 1 434.33 = (76 244 − 59 032)/12, where 80 000 of interest
  // less the 13 800 of exemption left after 10 000 of tax-free interest is 66 200 taxable.
  const calc::InvestCompResult r = calc::investComp(worked(60), taxAt(60));
  EXPECT_NEAR(r.lessMonAnn, 1566.25, 0.005);
  EXPECT_NEAR(r.monAfterAnn, 6433.75, 0.005);
  EXPECT_NEAR(r.fxMonInc, 6666.67, 0.005);
  EXPECT_NEAR(r.fxLessTax, 1434.33, 0.005);
  EXPECT_NEAR(r.fxMonAftTax, 5232.33, 0.005);
  EXPECT_EQ(r.interestExemption, 23800);
  ASSERT_TRUE(r.breakEven);
  EXPECT_EQ(calc::breakEvenSentence(r),
            "Only a fixed deposit rate of 10.1 %p.a. would beat the annuity!");

  const calc::InvestCompResult old = calc::investComp(worked(70), taxAt(70));
  // From 65 the interest exemption rises from 23 800 to 34 500, which lowers the break-even rate
  // to 9.6.
  EXPECT_EQ(old.interestExemption, 34500);
  EXPECT_EQ(calc::breakEvenSentence(old),
            "Only a fixed deposit rate of 9.6 %p.a. would beat the annuity!");
}

TEST(InvestComp, TheNamedRateBeatsTheAnnuity) {
  // An older client whose break-even rate falls between two tenths: 10.40 % keeps 9 016.67 a
  // month against the annuity's 9 021.67, 10.45 % keeps 9 056.67.
  calc::InvestCompInputs in;
  in.age = 67;
  in.taxFreeInterest = 20000;
  in.taxableIncome = 450000;
  in.monthlyTaxFree = 3000;
  in.monthlyTaxable = 9000;
  in.depositAmount = 1500000;
  struct Case {
    double entered;
    const char* named;
  };
  // The rate found is named rounded up: 10.45 as 10.5, 10.501 as 10.6.
  const Case cases[] = {{9.25, "10.5"}, {9.251, "10.5"}, {9.3, "10.5"},  {0.05, "10.5"},
                        {10.4, "10.5"}, {10.35, "10.5"}, {9.45, "10.5"}, {10.401, "10.6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered);
    in.depositRate = c.entered;
    const calc::InvestCompResult r = calc::investComp(in, taxAt(67));
    EXPECT_NEAR(r.monAfterAnn, 9021.67, 0.005);
    ASSERT_TRUE(r.breakEven);
    EXPECT_EQ(calc::breakEvenSentence(r), std::string("Only a fixed deposit rate of ") + c.named +
                                              " %p.a. would beat the annuity!");
    // The rate named, entered, leaves the deposit ahead.
    calc::InvestCompInputs at = in;
    at.depositRate = std::stod(c.named);
    // Re-entering the named rate must give a deposit that keeps more each month than the annuity.
    EXPECT_GT(calc::investComp(at, taxAt(67)).fxMonAftTax, r.monAfterAnn);
  }
}

TEST(InvestComp, TheSearchEndsAtTheRateBoxsMaximum) {
  // No deposit, a negative one and one too small for any rate up to 99.999 to help.
  for (double deposit : {0.0, -50000.0, 1000.0}) {
    SCOPED_TRACE(deposit);
    calc::InvestCompInputs in = worked(60);
    in.depositAmount = deposit;
    // No deposit, a negative one or 1 000 can never catch up, so the search runs to the rate box's
    // maximum.
    const calc::InvestCompResult r = calc::investComp(in, taxAt(60));
    EXPECT_TRUE(r.annuityBetter);
    EXPECT_FALSE(r.breakEven);
    EXPECT_EQ(calc::breakEvenSentence(r), calc::kNoBreakEvenRate);
    // Three taxes, then one a step from 8.1 up to 99.9 at most.
    EXPECT_LE(r.taxCalls, 3 + 920);
  }
  calc::InvestCompInputs top = worked(60);
  top.depositAmount = 0;
  top.depositRate = 99.999;
  // An entered rate already at 99.999 leaves nothing to search: only the three taxes are computed.
  EXPECT_EQ(calc::investComp(top, taxAt(60)).taxCalls, 3);
}

TEST(InvestComp, NoSearchWhenTheDepositIsAsGoodAndNegativeDifferencesGiveNoTax) {
  calc::InvestCompInputs in;
  // Default inputs leave the annuity no better, so there is no search and the sentence is empty.
  EXPECT_FALSE(calc::investComp(in, taxAt(0)).annuityBetter);  // nothing entered
  EXPECT_EQ(calc::breakEvenSentence(calc::investComp(in, taxAt(0))), "");

  // Interest below what is left of the exemption: the deposit's taxable income falls below the
  // current income, and no tax is charged for it.
  in.taxableIncome = 300000;
  in.depositAmount = 100000;
  in.depositRate = 5;
  const calc::InvestCompResult r = calc::investComp(in, taxAt(40));
  EXPECT_DOUBLE_EQ(r.fxLessTax, 0);
  EXPECT_NEAR(r.fxMonAftTax, 416.67, 0.005);
  EXPECT_FALSE(r.annuityBetter);
}

// ---- The real rate of return ----

calc::RealRateInputs lump(double amount, double months, double proceeds) {
  // Builds inputs with one lump sum, a period and final proceeds; the monthly arrays stay at their
  // defaults.
  calc::RealRateInputs in;
  in.lumpSum = amount;
  in.periodMonths = months;
  in.proceeds = proceeds;
  return in;
}

TEST(RealRate, TheRatesOfKnownCases) {
  struct Case {
    const char* what;
    calc::RealRateInputs in;
    double invested, drawn, totalReturn, rate;
  };
  calc::RealRateInputs monthly = lump(0, 60, 80000);
  monthly.investments[0] = 1000;
  calc::RealRateInputs escalating = monthly;
  escalating.investmentEsc[0] = 10;
  calc::RealRateInputs drawing = lump(100000, 120, 50000);
  drawing.incomes[0] = 1000;
  calc::RealRateInputs drawnOut = drawing;
  drawnOut.proceeds = 0;
  calc::RealRateInputs mixed = lump(50000, 36, 80000);
  mixed.investments[0] = 500;
  mixed.investmentEsc[0] = 5;
  mixed.incomes[0] = 300;
  mixed.incomeEsc[0] = 3;
  const Case cases[] = {
      {"12 %", lump(10000, 12, 11268.25), 0, 0, 1268.25, 12.000},
      {"11 000", lump(10000, 12, 11000), 0, 0, 1000, 9.569},
      {"paid in", lump(10000, 12, 10000), 0, 0, 0, 0.001},
      // Single-precision steps stop at -10.48979; double steps would give -10.489.
      {"loss", lump(10000, 12, 9000), 0, 0, -1000, -10.490},
      {"nothing back", lump(10000, 12, 0), 0, 0, -10000, -998.999},
      {"monthly", monthly, 60000, 0, 20000, 10.888},
      {"escalating", escalating, 73261.20, 0, 6738.80, 3.688},
      {"drawing", drawing, 0, 120000, 70000, 8.987},
      {"drawn out", drawnOut, 0, 120000, 20000, 3.805},
      {"mixed", mixed, 18915.00, 11127.24, 22212.24, 11.605},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const calc::RealRateResult r = calc::realRate(c.in);
    EXPECT_FALSE(r.nothingInvested);
    EXPECT_NEAR(r.totalInvested, c.invested, 0.005);
    EXPECT_NEAR(r.totalDrawn, c.drawn, 0.005);
    EXPECT_NEAR(r.totalReturn, c.totalReturn, 0.005);
    ASSERT_TRUE(r.found);
    // As the answer box shows it: three decimals.
    EXPECT_NEAR(std::nearbyint(r.rate * 1000.0) / 1000, c.rate, 1e-9);
    // Never more grown values than both searches together allow.
    EXPECT_LE(r.evaluations, 2000 + calc::kMostFineSteps);
  }
}

TEST(RealRate, EscalationFirstChangesTheAmountsInMonthThirteen) {
  calc::RealRateInputs in = lump(0, 12, 0);
  in.investments[0] = 1000;
  in.investmentEsc[0] = 10;
  EXPECT_DOUBLE_EQ(calc::realRate(in).totalInvested, 12000);
  in.periodMonths = 13;
  // Month 13 is the first at the escalated amount: 12 × 1 000 + 1 100 = 13 100.
  EXPECT_DOUBLE_EQ(calc::realRate(in).totalInvested, 13100);
  // At rate 0 the grown value is what was paid in.
  EXPECT_DOUBLE_EQ(calc::realRateGrow(in, 0.0f), 13100);
}

TEST(RealRate, SearchesEndWhereNoRateReachesTheProceeds) {
  calc::RealRateInputs noMonths = lump(10000, 0, 11000);
  calc::RealRateInputs drained = lump(1000, 24, 5000);
  // With the months at zero, or income exhausting the lump sum, no rate is found. The rate stays 0
  // and the evaluations stay bounded.
  drained.incomes[0] = 2000;  // the first month's income exceeds everything paid in
  for (const calc::RealRateInputs& in : {noMonths, drained}) {
    const calc::RealRateResult r = calc::realRate(in);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.rate, 0.0f);
    EXPECT_LE(r.evaluations, 3100);
  }
}

TEST(RealRate, NothingInvestedAnswersWithoutASearchAndTheAnnualEscalationRule) {
  calc::RealRateInputs incomesOnly = lump(0, 24, 1000);
  incomesOnly.incomes[0] = 500;
  const calc::RealRateResult none = calc::realRate(incomesOnly);
  // Only incomes and no investment: the answer comes with no evaluations and rate 0.
  EXPECT_TRUE(none.nothingInvested);
  EXPECT_EQ(none.evaluations, 0);
  EXPECT_EQ(none.rate, 0.0f);
  EXPECT_FALSE(none.clearAnnualEscalation);

  struct Case {
    double lumpSum, months, investment;
    bool clears;
  };
  // The rule clears when there is a lump sum and no investment, or when investments run no longer
  // than 12 months. At 13 months with an investment, it does not clear.
  const Case cases[] = {
      {10000, 24, 0, true}, {0, 12, 100, true}, {0, 13, 100, false}, {5000, 13, 100, false}};
  for (const Case& c : cases) {
    calc::RealRateInputs in = lump(c.lumpSum, c.months, 1);
    in.investments[3] = c.investment;
    EXPECT_EQ(calc::realRate(in).clearAnnualEscalation, c.clears)
        << c.lumpSum << " " << c.months << " " << c.investment;
  }
  // Halves round to the even month count: 12.5 gives 12 and 13.5 gives 14.
  EXPECT_EQ(calc::realRateMonths(12.5), 12);
  EXPECT_EQ(calc::realRateMonths(13.5), 14);
}

}  // namespace
