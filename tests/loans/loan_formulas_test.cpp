/*
 * Checks the loan formulas in calc: the closed-form repayment and principal, the term and rate
 * searches, and the monthly and yearly schedules built from them. Each test calls the functions
 * with a principal, a number of months, an annual rate in percent and a monthly repayment, and
 * compares the results to the cent through cents(). Several checks go round trip, feeding one
 * function's answer into another, so the functions must agree with one another as well as with
 * fixed numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "calculators/loanformulas/LoanFormulas.h"
#include "calculators/loanformulas/LoanSchedule.h"

namespace {

using calc::loanPrincipal;
using calc::loanRate;
using calc::loanRepayment;
using calc::loanTerm;

// Rounds to whole cents in the current rounding mode, which is round-to-nearest by default:
// 1101.0861 becomes 110108.61, then 110109, then 1101.09. Comparing with EXPECT_EQ relies on both
// sides being rounded this same way.
double cents(double v) {
  return std::nearbyint(v * 100) / 100;
}

TEST(LoanFormulas, RepaymentAndPrincipalAreInverse) {
  EXPECT_NEAR(loanRepayment(100000, 240, 12), 1101.0861, 1e-4);
  // The unrounded repayment gives back the principal to within 1e-7. The cent-rounded 1101.09 is
  // 0.0039 higher, and over 240 months that adds 0.35 to the principal.
  EXPECT_NEAR(loanPrincipal(240, 12, loanRepayment(100000, 240, 12)), 100000, 1e-7);
  // The repayment as a box shows it, to the cent.
  EXPECT_EQ(cents(loanPrincipal(240, 12, 1101.09)), 100000.35);
}

// Any zero input gives zero from all four functions: loanTerm and loanRate report zero months and
// a zero rate rather than an error value.
TEST(LoanFormulas, AZeroInputAnswersZero) {
  // A rate of 0 gives no repayment, not principal / months.
  EXPECT_EQ(loanRepayment(0, 240, 12), 0);
  EXPECT_EQ(loanRepayment(100000, 0, 12), 0);
  EXPECT_EQ(loanRepayment(100000, 240, 0), 0);
  EXPECT_EQ(loanPrincipal(0, 12, 1000), 0);
  EXPECT_EQ(loanPrincipal(240, 0, 1000), 0);
  EXPECT_EQ(loanPrincipal(240, 12, 0), 0);
  EXPECT_EQ(loanTerm(0, 12, 1000).months, 0);
  EXPECT_EQ(loanTerm(100000, 0, 1000).months, 0);
  EXPECT_EQ(loanRate(0, 240, 1000).ratePercent, 0);
  EXPECT_EQ(loanRate(100000, 0, 1000).ratePercent, 0);
  EXPECT_EQ(loanRate(100000, 240, 0).ratePercent, 0);
}

// The window passes the entered repayment less a cent, so its own repayment is tried first.
TEST(LoanFormulas, TermSearchAndItsAdjustment) {
  // months and repayment are the expected outputs; adjusted says whether loanTerm raised the tried
  // repayment to a whole-cent amount that clears the loan.
  struct Case {
    double principal, rate, entered;
    double months, repayment;
    bool adjusted;
  };
  // At 12% a year the monthly interest on 100000 is 1000. A tried 999.99 therefore never reduces
  // the balance and finds no term, and 101000 is the principal plus one month's interest.
  const Case cases[] = {
      {100000, 12, 1500, 110, 1503.07, true},
      {100000, 12, 1101.09, 240, 1101.09, true},
      // Never more than a month's interest: no term, the repayment as it was tried.
      {100000, 12, 1000, 0, 999.99, false},
      {100000, 12, 500, 0, 499.99, false},
      // Month 1 already overshoots: one month, lowered to the principal plus its interest.
      {100000, 12, 101010.01, 1, 101000.00, true},
      {100000, 12, 9999999.99, 1, 101000.00, true},
      {99999999.99, 30, 9999999.99, 11, 10510595.58, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.principal << " " << c.rate << " " << c.entered);
    // An entered 1500 is tried as 1499.99. That needs 110 months and leaves a remainder, so the
    // repayment is raised to 1503.07.
    const calc::LoanTerm t = loanTerm(c.principal, c.rate, c.entered - 0.01);
    EXPECT_EQ(t.months, c.months);
    EXPECT_EQ(cents(t.repayment), c.repayment);
    EXPECT_EQ(t.adjusted, c.adjusted);
    if (t.adjusted) {
      // Whole cents; it pays the loan off in the term, a cent less would not.
      EXPECT_NEAR(t.repayment * 100, std::nearbyint(t.repayment * 100), 1e-6);
      // The 1e-13 relative slack absorbs floating-point error in loanPrincipal. The next check
      // shows that a cent less falls short, so the raised repayment is the smallest cent amount
      // that works.
      EXPECT_GE(loanPrincipal(t.months, c.rate, t.repayment), c.principal * (1 - 1e-13));
      EXPECT_LT(loanPrincipal(t.months, c.rate, t.repayment - 0.01), c.principal);
    }
  }
}

TEST(LoanFormulas, TheAdjustmentMatchesCentByCentSearching) {
  // The repayment found directly is the one stepping cent by cent finds.
  for (double entered : {1150.0, 1234.56, 1499.99, 2000.0, 5000.0, 33333.33}) {
    SCOPED_TRACE(entered);
    const calc::LoanTerm t = loanTerm(100000, 12, entered - 0.01);
    ASSERT_GT(t.months, 1);
    // Starts a cent below so the first step tests the entered amount itself. Each step is rounded
    // through cents so that repeated additions of 0.01 cannot drift.
    double stepped = entered - 0.01;
    do {
      stepped = cents(stepped + 0.01);
    } while (loanPrincipal(t.months, 12, stepped) < 100000);
    EXPECT_EQ(cents(t.repayment), stepped);
  }
}

TEST(LoanFormulas, AnExactMatchKeepsTheRepayment) {
  // A principal that is exactly the present value of 24 repayments of 1000.
  const double principal = loanPrincipal(24, 12, 1000);
  const calc::LoanTerm t = loanTerm(principal, 12, 1000);
  EXPECT_EQ(t.months, 24);
  EXPECT_EQ(t.repayment, 1000);
  EXPECT_FALSE(t.adjusted);
}

TEST(LoanFormulas, RateSearchOnTheHundredthsGrid) {
  struct Case {
    double principal, months, repayment;
    double rate;
    bool atLimit;
  };
  // 416.66 lies below 100000 / 240 = 416.666..., so no positive rate can be paid with it.
  const Case cases[] = {
      {100000, 240, 1101.09, 12.00, false},
      {100000, 240, 1101.08, 11.99, false},
      {100000, 240, 1200, 13.39, false},
      {100000, 240, 416.66, 0, false},  // below principal / months
      {100000, 240, 416.67, 0, false},
      {100000, 240, 5000, 59.99, false},
      // Bounded: 100 % a year repays no more than the target.
      {1, 12, 9999999.99, 100, true},
      {100000, 240, 9999999.99, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.principal << " " << c.months << " " << c.repayment);
    const calc::LoanRate r = loanRate(c.principal, c.months, c.repayment);
    EXPECT_EQ(r.ratePercent, c.rate);
    EXPECT_EQ(r.atLimit, c.atLimit);
    if (!c.atLimit) {
      // The rate found is the highest hundredth whose repayment does not exceed the target. A zero
      // rate skips the second check because loanRepayment answers 0 at a zero rate.
      EXPECT_GT(loanRepayment(c.principal, c.months, r.ratePercent + 0.01), c.repayment);
      if (r.ratePercent > 0)
        EXPECT_LE(loanRepayment(c.principal, c.months, r.ratePercent), c.repayment);
    }
  }
}

TEST(LoanSchedule, MonthsAddUpToThePrincipal) {
  for (double months : {1.0, 10.0, 13.0, 240.0, 600.0}) {
    SCOPED_TRACE(months);
    const calc::LoanMonths m = calc::loanMonths(100000, months, 12);
    ASSERT_EQ(m.capital.size(), static_cast<size_t>(months));
    EXPECT_NEAR(std::accumulate(m.capital.begin(), m.capital.end(), 0.0), 100000, 1e-6);
    EXPECT_NEAR(m.balance.back(), 0, 1e-6);
    EXPECT_NEAR(m.capital[0] + m.interest[0], loanRepayment(100000, months, 12), 1e-9);
  }
  // In month 1 the interest is 1% of 100000 = 1000.00, so the capital is 1101.09 - 1000 = 101.09
  // and the balance is 99898.91.
  const calc::LoanMonths m = calc::loanMonths(100000, 240, 12);
  EXPECT_EQ(cents(m.capital[0]), 101.09);
  EXPECT_EQ(cents(m.interest[0]), 1000.00);
  EXPECT_EQ(cents(m.balance[0]), 99898.91);
}

TEST(LoanSchedule, NoMonthsForAMissingInputOrATermBeyond600) {
  EXPECT_TRUE(calc::loanMonths(0, 12, 12).capital.empty());
  EXPECT_TRUE(calc::loanMonths(1000, 0, 12).capital.empty());
  EXPECT_TRUE(calc::loanMonths(1000, 12, 0).capital.empty());
  EXPECT_EQ(calc::loanMonths(1000, 600, 12).capital.size(), 600u);
  // 600 is the longest term scheduled: 601 gives no months, and loanYears reports kind 0.
  EXPECT_TRUE(calc::loanMonths(1000, 601, 12).capital.empty());
  EXPECT_EQ(calc::loanYears(1000, 601, 12, 10).kind, 0);
}

TEST(LoanSchedule, YearsWithAndWithoutAPartialYear) {
  struct Row {
    double capital, interest, balance;
  };
  struct Case {
    double principal, months, rate;
    // kind 2 adds a partial-year row after wholeYears full ones, as the rows() check below counts;
    // kind 1 has whole years only.
    int kind, whole;
    std::vector<Row> rows;
  };
  // 13 months is one whole year plus one month. 6 months has no whole year, so its single partial
  // row carries all 10000 of capital.
  const Case cases[] = {
      {100000, 13, 12, 2, 1, {{91840.12, 7057.67, 8159.88}, {8159.88, 81.57, 0}}},
      {15000,
       30,
       12,
       2,
       2,
       {{5468.97, 1505.69, 9531.03}, {6162.57, 812.09, 3368.46}, {3368.46, 118.82, 0}}},
      {10000, 6, 12, 2, 0, {{10000, 352.88, 0}}},
      {12000, 24, 12, 1, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.principal << " " << c.months);
    // The repayment as the box holds it, to the cent.
    const double repayment = cents(loanRepayment(c.principal, c.months, c.rate));
    const calc::LoanYears y = calc::loanYears(c.principal, c.months, c.rate, repayment);
    EXPECT_EQ(y.kind, c.kind);
    EXPECT_EQ(y.wholeYears, c.whole);
    EXPECT_EQ(y.rows(), c.whole + (c.kind == 2 ? 1 : 0));
    for (size_t i = 0; i < c.rows.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(cents(y.capital[i]), c.rows[i].capital);
      EXPECT_EQ(cents(y.interest[i]), c.rows[i].interest);
      EXPECT_EQ(cents(y.balance[i]), c.rows[i].balance);
    }
    EXPECT_NEAR(std::accumulate(y.capital.begin(), y.capital.end(), 0.0), c.principal, 1e-6);
  }
  const calc::LoanYears y = calc::loanYears(100000, 240, 12, 1101.09);
  // 240 months is exactly 20 years, so there is no partial row.
  EXPECT_EQ(y.rows(), 20);
  EXPECT_EQ(y.kind, 1);
  EXPECT_NEAR(y.balance.back(), 0, 1e-6);
}

}  // namespace
