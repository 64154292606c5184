#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "calculators/bondana/BondAnalysis.h"
#include "calculators/bondbuster/BondBuster.h"

namespace {

using calc::bondBuster;
using calc::BondBusterInput;
using calc::BondBusterResult;

double cents(double v) {
  return std::nearbyint(v * 100) / 100;
}

struct Case {
  const char* name;
  BondBusterInput in;
  double repayment, totalInterest, totalRepaid;
  double extra;
  int newMonths;
  double newRepayment, newTotalInterest, newTotalRepaid, saving;
};

TEST(BondBuster, BothColumnsAndTheSaving) {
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
    EXPECT_EQ(t.totalInterest, -500000);
  }
  // The rate is worked as the record holds it, in single precision.
  EXPECT_EQ(calc::bondAnalysis(100000, 10.1f)[0].repayment,
            calc::bondAnalysis(100000, static_cast<float>(10.1))[0].repayment);
}

}  // namespace
