/*
 * Checks the plain calculations behind the bond and debt windows, with no window involved:
 * bondBuster, bondAnalysis, debtComparison, consolidatedText and loanMonths. Results are rounded
 * to cents by cents before being compared exactly with tables of known figures. Drift below half a
 * cent therefore never fails a case. The BondBuster cases also bound each call to one second.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>

#include "calculators/bondana/BondAnalysis.h"
#include "calculators/bondbuster/BondBuster.h"
#include "calculators/debtcon/DebtCon.h"
#include "calculators/loanformulas/LoanSchedule.h"

namespace {

using calc::bondBuster;
using calc::BondBusterInput;
using calc::BondBusterResult;

// Rounds to the nearest cent in the current rounding mode, which by default sends halves to the
// even neighbour; 738626.074 becomes 738626.07.
double cents(double v) {
  return std::nearbyint(v * 100) / 100;
}

// One BondBuster case: the plain bond's figures, then the fitted extra, the new term in months,
// the new figures and the saving.
struct Case {
  const char* name;
  BondBusterInput in;
  double repayment, totalInterest, totalRepaid;
  double extra;
  int newMonths;
  double newRepayment, newTotalInterest, newTotalRepaid, saving;
};

TEST(BondBuster, BothColumnsAndTheSaving) {
  // In "extra 500" the interest is the total repaid less the bond, 1238626.07 − 500000 =
  // 738626.07. The extra rises to 509.69, so 5160.94 + 509.69 = 5670.63 a month clears the bond in
  // 181 months. The saving is the old total less the new, about 212241.69.
  const Case cases[] = {
      {"extra 500",
       {500000, 240, 11, 500},
       5160.94,
       738626.07,
       1238626.07,
       509.69,
       181,
       5670.63,
       526384.39,
       1026384.39,
       212241.69},
      {"two cents",
       {100000, 240, 10, 0.02},
       965.02,
       131605.19,
       231605.19,
       1.28,
       239,
       966.30,
       130946.09,
       230946.09,
       659.10},
      // No extra: the right column repeats the left, also where no term up to 600 is found.
      {"no extra, 600 months",
       {100000, 600, 10, 0},
       839.11,
       403463.33,
       503463.33,
       0,
       600,
       839.11,
       403463.33,
       503463.33,
       0},
      {"no extra",
       {100000, 240, 10, 0},
       965.02,
       131605.19,
       231605.19,
       0,
       240,
       965.02,
       131605.19,
       231605.19,
       0},
      {"zero period", {100000, 0, 10, 0}, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"zero rate", {100000, 240, 0, 0}, 0, 0, 0, 0, 240, 0, 0, 0, 0},
      // The first month already pays more than the bond: one month, the least repayment on the
      // tried cent grid that pays the bond and its month's interest.
      {"first month overshoots",
       {100000, 6, 12, 100000},
       17254.84,
       3529.02,
       103529.02,
       83745.17,
       1,
       101000.01,
       1000.01,
       101000.01,
       2529.01},
      {"largest bond",
       {99999999.99, 2, 50, 25000000},
       53146258.50,
       6292517.01,
       106292517.00,
       51020408.16,
       1,
       104166666.66,
       4166666.67,
       104166666.66,
       2125850.34},
      // Above ten times the plain repayment nothing new is worked out and the extra stays.
      {"extra above ten times",
       {100000, 240, 10, 10000},
       965.02,
       131605.19,
       231605.19,
       10000,
       0,
       0,
       0,
       0,
       0},
      {"extra with no plain repayment", {100000, 240, 0, 5}, 0, 0, 0, 5, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Timing each call guards against a slow search for the new term, the 600-month and
    // largest-bond cases included.
    const auto start = std::chrono::steady_clock::now();
    const BondBusterResult r = bondBuster(c.in);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(cents(r.repayment), c.repayment);
    EXPECT_EQ(cents(r.totalInterest), c.totalInterest);
    EXPECT_EQ(cents(r.totalRepaid), c.totalRepaid);
    EXPECT_EQ(cents(r.extra), c.extra);
    EXPECT_EQ(r.newMonths, c.newMonths);
    EXPECT_EQ(cents(r.newRepayment), c.newRepayment);
    EXPECT_EQ(cents(r.newTotalInterest), c.newTotalInterest);
    EXPECT_EQ(cents(r.newTotalRepaid), c.newTotalRepaid);
    EXPECT_EQ(cents(r.saving), c.saving);
  }
}

TEST(BondBuster, TheWorkingRepaymentIsTheNewOneOnlyWhenTheRightColumnWasWorkedOut) {
  // When the right column is worked out, num4 is the new repayment 5670.63. With no extra, or with
  // an extra above ten times 965.02, num4 stays at the plain repayment.
  EXPECT_EQ(cents(bondBuster({500000, 240, 11, 500}).num4), 5670.63);
  EXPECT_EQ(cents(bondBuster({500000, 240, 11, 0}).num4), 5160.94);
  EXPECT_EQ(cents(bondBuster({100000, 240, 10, 10000}).num4), 965.02);
}

TEST(BondAnalysis, SixTermsOfOneBond) {
  struct Row {
    const char* label;
    double repayment, interest, paid;
  };
  const Row rows[] = {
      {"5 yrs.", 10871.21, 152272.69, 652272.69},  {"10 yrs.", 6887.50, 326500.07, 826500.07},
      {"15 yrs.", 5682.98, 522937.24, 1022937.24}, {"20 yrs.", 5160.94, 738626.07, 1238626.07},
      {"25 yrs.", 4900.57, 970169.62, 1470169.62}, {"30 yrs.", 4761.62, 1214182.11, 1714182.11}};
  // The six terms step by 60 months from 5 to 30 years. Down the rows the repayment falls while
  // the total interest rises.
  const auto terms = calc::bondAnalysis(500000, 11);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(rows[k].label);
    EXPECT_EQ(terms[k].months, 60 * (k + 1));
    EXPECT_EQ(terms[k].label, rows[k].label);
    EXPECT_EQ(cents(terms[k].repayment), rows[k].repayment);
    EXPECT_EQ(cents(terms[k].totalInterest), rows[k].interest);
    EXPECT_EQ(cents(terms[k].totalPaid), rows[k].paid);
  }
  // No rate: no repayment, and the interest is the amount with a minus sign.
  for (const auto& t : calc::bondAnalysis(500000, 0)) {
    EXPECT_EQ(t.repayment, 0);
    EXPECT_EQ(t.totalPaid, 0);
    // Total interest is worked as total paid less the amount, here 0 − 500000.
    EXPECT_EQ(t.totalInterest, -500000);
  }
  // The rate is worked as the record holds it, in single precision.
  EXPECT_EQ(calc::bondAnalysis(100000, 10.1f)[0].repayment,
            calc::bondAnalysis(100000, static_cast<float>(10.1))[0].repayment);
}

TEST(DebtConsolidation, BeforeAndAfterWithAmountsAsDoubles) {
  struct Case {
    const char* name;
    std::array<double, 5> amounts, rates;
    double conRate;
    int period;
    double before, after;
    bool saving;
  };
  // before sums each loan's monthly repayment at its own rate over the period. after is one
  // repayment on the summed amount at the consolidated rate. saving() holds in the rows where
  // before exceeds after, as 758.63 > 706.10.
  const Case cases[] = {
      {"saving", {10000, 5000}, {18, 22}, 12, 24, 758.63, 706.10, true},
      {"no saving", {10000, 5000}, {12, 18}, 15, 24, 720.36, 727.30, false},
      // A loan without a rate adds nothing before, yet its amount is consolidated.
      {"loan at 0 %", {10000, 5000}, {18, 0}, 12, 24, 499.24, 706.10, false},
      {"no period", {10000, 5000}, {18, 22}, 12, 0, 0, 0, false},
      {"no consolidated rate", {10000, 5000}, {18, 22}, 0, 24, 758.63, 0, true},
      // Rounded to single precision these gave 2 937 028.40 and 2 746 228.15.
      {"large amounts", {99999999, 23456790}, {15, 15}, 12, 60, 2937028.38, 2746228.08, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const calc::DebtComparison d = calc::debtComparison(c.amounts, c.rates, c.conRate, c.period);
    EXPECT_EQ(cents(d.before), c.before);
    EXPECT_EQ(cents(d.after), c.after);
    EXPECT_EQ(d.saving(), c.saving);
    // amount is the plain sum of the amounts, worked in doubles.
    EXPECT_EQ(d.amount, c.amounts[0] + c.amounts[1]);
  }
  // The difference of the unrounded figures is 190800.29. That is one cent below the difference of
  // the rounded ones, 2937028.38 − 2746228.08 = 190800.30.
  EXPECT_EQ(cents(calc::debtComparison({99999999, 23456790}, {15, 15}, 12, 60).before -
                  calc::debtComparison({99999999, 23456790}, {15, 15}, 12, 60).after),
            190800.29);
  // 123456789 comes back exact; a float would hold 123456792.
  EXPECT_EQ(calc::debtComparison({123456789}, {0}, 12, 12).amount, 123456789);
}

TEST(DebtConsolidation, TheConsolidatedLoanAsText) {
  // The mask groups the whole amount in threes with spaces. Its final 0 still prints a zero amount
  // as 0.
  const char* mask = "### ### ### ### ##0";
  EXPECT_EQ(calc::consolidatedText(15000, mask, 12, 24), "15 000 at 12 %p.a. for 24 months.");
  // The rate keeps only the decimals it has: 12, 12.5, 9.875.
  EXPECT_EQ(calc::consolidatedText(185000, mask, 12.5, 24), "185 000 at 12.5 %p.a. for 24 months.");
  EXPECT_EQ(calc::consolidatedText(123456789, mask, 9.875, 999),
            "123 456 789 at 9.875 %p.a. for 999 months.");
  EXPECT_EQ(calc::consolidatedText(0, mask, 0, 0), "0 at 0 %p.a. for 0 months.");
}

TEST(DebtConsolidation, SchedulesBeyondSixHundredMonths) {
  // The consolidated loan may run up to 999 months; a loan's schedule stops at 600.
  EXPECT_EQ(calc::loanMonths(15000, 999, 12, calc::kMaxConPeriod).capital.size(), 999u);
  EXPECT_TRUE(calc::loanMonths(15000, 1000, 12, calc::kMaxConPeriod).capital.empty());
  EXPECT_TRUE(calc::loanMonths(15000, 601, 12).capital.empty());
}

}  // namespace
