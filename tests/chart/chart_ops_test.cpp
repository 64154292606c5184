/*
 * Checks the chart operations that fill a ChartDescription from caller arrays, without drawing
 * anything. Caller arrays are one-based: yearly leaves element 0 at -1 so copying it would show,
 * and needs-analysis point p holds element p + 1. The tests cover the count each operation writes
 * back, how point counts are clipped to the shortest array and to a buffer limit, which points
 * carry labels, series order, value copying, and the titles and legends set even when there are no
 * points. Each case runs on a fresh description and reads it back through pointCount, seriesCount,
 * value, pointLabels and the title fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "output/chart/ChartOps.h"

namespace {

using chart::ChartDescription;
using Op = std::function<void(ChartDescription&)>;

// A caller array of `elements` used elements (1..elements), element k holding base + k.
std::vector<double> yearly(int elements, double base) {
  // A value of -1 at element 0 makes any read of the unused element visible in the copied figures.
  std::vector<double> v(elements + 1, -1.0);  // element 0 is never drawn
  for (int k = 1; k <= elements; ++k) v[k] = base + k;
  return v;
}

// The needs-analysis arrays are kept with elements 0 to 60.
const std::vector<double> kIntrl = yearly(60, 1000);
// Distinct bases (1000, 2000, 3000, 4000) let a test tell from a copied value which array it came
// from.
const std::vector<double> kDrawl = yearly(60, 2000);
const std::vector<double> kCapl = yearly(60, 3000);
const std::vector<double> kMarva = yearly(60, 4000);

// Decimal strings from `from` to `to` in steps of `step`; numbers(2, 10, 2) gives "2", "4", "6",
// "8", "10".
std::vector<std::string> numbers(int from, int to, int step) {
  std::vector<std::string> out;
  for (int v = from; v <= to; v += step) out.push_back(std::to_string(v));
  return out;
}

// Blank labels are dropped so a case lists only the labelled points' texts, whether every point or
// only odd points carry one.
std::vector<std::string> nonEmpty(const std::vector<std::string>& labels) {
  std::vector<std::string> out;
  for (const auto& l : labels)
    if (!l.empty()) out.push_back(l);
  return out;
}

struct LabelCase {
  const char* name;
  // Operations that return nothing have their wrapper return -999, so wantWrittenBack must be -999
  // for them.
  std::function<int(ChartDescription&)> run;  // returns the count written back (or -999)
  int wantWrittenBack;
  int wantPoints;
  std::vector<std::string> wantLabels;  // the labelled points' texts, in order
  bool everyPoint;                      // false: only odd points carry a label
};

TEST(ChartOps, CountsWriteBackAndPointLabels) {
  // Each factory captures its arguments by value, so the returned operation can run after the
  // factory call ends.
  const auto nad = [](int n) {
    return [n](ChartDescription& c) {
      return chart::NADAmortGraph(c, kIntrl, kDrawl, kCapl, kMarva, n);
    };
  };
  const auto nara = [](int n, double age) {
    return [n, age](ChartDescription& c) {
      return chart::NARAAmortGraph(c, kIntrl, kDrawl, kCapl, kMarva, n, age);
    };
  };
  const auto emvAmort = [](int q) {
    return [q](ChartDescription& c) {
      chart::EMVAmortGraph(c, kIntrl, kDrawl, kCapl, q);
      return -999;
    };
  };
  // Needs analysis with n gives n + 1 points, clipped to 51: n 51 writes back 50 and gives 51
  // points labelled 2..50; n 20 gives 21 points labelled 1..21; n 21 gives 22 points labelled only
  // on odd points, 2..22; n -3 is written back unchanged with no points.
  const std::vector<LabelCase> cases = {
      {"NAD n 51 clips to 50", nad(51), 50, 51, numbers(2, 50, 2), false},
      {"NAD n 20 labels all", nad(20), 20, 21, numbers(1, 21, 1), true},
      {"NAD n 21 labels odd", nad(21), 21, 22, numbers(2, 22, 2), false},
      {"NAD n 0 one point", nad(0), 0, 1, {"1"}, true},
      {"NAD n -3 no points", nad(-3), -3, 0, {}, true},
      {"NADIS n 51 as NAD",
       [](ChartDescription& c) {
         return chart::NADISAmortGraph(c, kIntrl, kDrawl, kCapl, kMarva, 51);
       },
       50, 51, numbers(2, 50, 2), false},
      {"NARA age 60 n 10", nara(10, 60), 10, 11, numbers(60, 70, 1), true},
      {"NARA age 55 n 30", nara(30, 55), 30, 31, numbers(56, 84, 2), false},
      {"NARA age 60.5", nara(2, 60.5), 2, 3, {"60.5", "61.5", "62.5"}, true},
      {"NARA n 80 clips to 50", nara(80, 40), 50, 51, numbers(41, 89, 2), false},
      {"EMVAmort q 19 labels all", emvAmort(19), -999, 19, numbers(1, 19, 1), true},
      {"EMVAmort q 20 labels odd", emvAmort(20), -999, 20, numbers(2, 20, 2), false},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    ChartDescription c;
    EXPECT_EQ(tc.run(c), tc.wantWrittenBack);
    EXPECT_EQ(c.pointCount(), tc.wantPoints);
    EXPECT_EQ(nonEmpty(c.pointLabels), tc.wantLabels);
    if (tc.wantPoints > 0) {
      // The label list holds one entry per point, blank or not.
      ASSERT_EQ(static_cast<int>(c.pointLabels.size()), tc.wantPoints);
      // Odd-only labelling leaves the first and every even point blank.
      EXPECT_EQ(c.pointLabels[0].empty(), !tc.everyPoint);
    }
  }
}

TEST(ChartOps, NeedsAnalysisSeriesComeFromTheirArraysInDrawingOrder) {
  ChartDescription c;
  // With n 60 the result is clipped to 51 points, enough to read point 50.
  chart::NADAmortGraph(c, kIntrl, kDrawl, kCapl, kMarva, 60);
  ASSERT_EQ(c.seriesCount(), 4);
  // Point p holds element p + 1; series order is interest, available, required, capital.
  EXPECT_EQ(c.value(0, 0), kIntrl[1]);
  EXPECT_EQ(c.value(1, 0), kMarva[1]);
  EXPECT_EQ(c.value(2, 25), kDrawl[26]);
  EXPECT_EQ(c.value(3, 50), kCapl[51]);
}

struct EmvCase {
  const char* type;
  int term;
  int wantP;
  int wantPoints;
  const char* wantX;
  int wantSeries;
  const char* wantTop;
};

// Projection element p holds 10p, 20p and 30p, so a value read back shows both its source array
// and its index.
TEST(ChartOps, EMVGraphPointsTitlesAndSeries) {
  std::vector<double> paid(602), value(602), value2(602);
  for (int p = 0; p < 602; ++p) {
    paid[p] = 10.0 * p;
    value[p] = 20.0 * p;
    value2[p] = 30.0 * p;
  }
  const char* months = "TERM OF INVESTMENT (months)";
  const char* years = "TERM OF INVESTMENT (years)";
  // The returned count follows the term and type: U 24 and B 12 stay in months, E 25 gives 2 and R
  // 600 gives 50 in years; an unknown type X with 60 returns 5 but draws no points, has two series
  // and an empty top title.
  const EmvCase cases[] = {
      {"U", 24, 24, 24, months, 3, "Illustration of a Unit Trust/Mutual Fund type"},
      {"E", 25, 2, 2, years, 2, "Illustration of Endowment Type"},
      {"R", 600, 50, 50, years, 2, "Illustration of a Retirement Annuity/Superannuation type"},
      {"B", 12, 12, 12, months, 2, "Illustration of a Bank Investment"},
      {"E", 0, 0, 0, months, 2, "Illustration of Endowment Type"},
      // A type the projection does not know leaves no figures to draw.
      {"X", 60, 5, 0, years, 2, ""},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::string(tc.type) + " " + std::to_string(tc.term));
    ChartDescription c;
    EXPECT_EQ(chart::EMVGraph(c, tc.type, tc.term, paid, value, value2), tc.wantP);
    EXPECT_EQ(c.pointCount(), tc.wantPoints);
    EXPECT_EQ(c.xTitle, tc.wantX);
    EXPECT_EQ(c.yTitle, "RETURNS ON INVESTMENT");
    EXPECT_EQ(c.topTitle, tc.wantTop);
    EXPECT_EQ(c.seriesCount(), tc.wantSeries);
    // Investment charts set no point labels.
    EXPECT_TRUE(c.pointLabels.empty());
    if (tc.wantPoints > 0) {
      // Projection point p is chart point p.
      const int last = tc.wantPoints - 1;
      // Here projection point p is chart point p, not element p + 1 as in the needs analysis.
      EXPECT_EQ(c.value(0, last), paid[last]);
      EXPECT_EQ(c.value(1, last), value[last]);
      if (tc.wantSeries == 3) {
        EXPECT_EQ(c.value(2, last), value2[last]);
      }
    }
  }
}

TEST(ChartOps, EMVGraphRunsTheProjectionFirstAndReadsNoFurtherThanItsSeries) {
  std::vector<double> paid(602), value(602), value2(602);
  int runs = 0;
  ChartDescription c;
  // This overload takes the projection to run before copying; the values written at element 11
  // appear at chart point 11, so the arrays are read only after it has run.
  const int p = chart::EMVGraph(
      c,
      [&] {
        ++runs;
        paid[11] = 1200;
        value[11] = 1500;
      },
      "E", 12, paid, value, value2);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(p, 12);
  EXPECT_EQ(c.value(0, 11), 1200);
  EXPECT_EQ(c.value(1, 11), 1500);

  // Series shorter than the term: the term is still written back, only the data is drawn.
  const std::vector<double> shortSeries(10, 5.0);
  // Three series of 10 elements with a term of 24 months return 24, but only the 10 available
  // points are drawn.
  EXPECT_EQ(chart::EMVGraph(c, "U", 24, shortSeries, shortSeries, shortSeries), 24);
  EXPECT_EQ(c.pointCount(), 10);
}

struct CountCase {
  const char* name;
  Op run;
  int wantPoints;
};

TEST(ChartOps, PointCountsStayWithinTheDataAndTheBuffer) {
  const auto a20 = yearly(20, 0);
  const auto a35 = yearly(35, 0);
  const auto a10 = yearly(10, 0);
  const auto a4 = yearly(4, 0);
  const auto big = yearly(6000, 0);
  const std::vector<double> none;
  // The loan chart takes its point count from the first count when its flag is 1 and from the
  // second when it is 2, and gives none when it is 3; the debt chart does the same with 1 and 2 in
  // its last argument and gives none for 0.
  const std::vector<CountCase> cases = {
      {"loan yearly", [&](auto& c) { chart::LoanAmortGraph(c, a35, a35, a35, 1, 10, 11); }, 10},
      {"loan AFLAG 2", [&](auto& c) { chart::LoanAmortGraph(c, a35, a35, a35, 2, 10, 11); }, 11},
      {"loan AFLAG 3", [&](auto& c) { chart::LoanAmortGraph(c, a35, a35, a35, 3, 10, 11); }, 0},
      {"debt yearly", [&](auto& c) { chart::DCAmortGraph(c, a35, a35, a35, 10, 11, 1); }, 10},
      {"debt AFLAG 2", [&](auto& c) { chart::DCAmortGraph(c, a35, a35, a35, 10, 11, 2); }, 11},
      {"debt AFLAG 0", [&](auto& c) { chart::DCAmortGraph(c, a35, a35, a35, 10, 11, 0); }, 0},
      {"loan past its arrays", [&](auto& c) { chart::LoanAmortGraph(c, a35, a20, a35, 1, 40, 0); },
       20},
      {"loan past the buffer",
       [&](auto& c) { chart::LoanAmortGraph(c, big, big, big, 1, 5000, 0); }, 1001},
      {"shares Xp 35",
       [&](auto& c) { chart::IncFromSharesAmortGraph(c, a20, a20, a20, 2, 35, 36); }, 20},
      {"shares Xp 7", [&](auto& c) { chart::IncFromSharesAmortGraph(c, a20, a20, a20, 2, 7, 8); },
       7},
      {"shares short arrays",
       [&](auto& c) { chart::IncFromSharesAmortGraph(c, a4, a20, a20, 2, 35, 36); }, 4},
      {"education n 9", [&](auto& c) { chart::NAEDUAmortGraph(c, a35, a35, a35, 9); }, 10},
      {"education past its arrays", [&](auto& c) { chart::NAEDUAmortGraph(c, a10, a10, a10, 100); },
       10},
      {"living annuity", [&](auto& c) { chart::LivAnnGraph(c, a35, a35, 30); }, 30},
      {"living annuity short capital", [&](auto& c) { chart::LivAnnGraph(c, a35, a4, 30); }, 4},
      {"life of capital q 0", [&](auto& c) { chart::EMVAmortGraph(c, a35, a35, a35, 0); }, 0},
      {"empty arrays", [&](auto& c) { chart::EMVAmortGraph(c, none, none, none, 12); }, 0},
      {"needs analysis past its arrays",
       [&](auto& c) { chart::NADAmortGraph(c, a10, a10, a10, a10, 30); }, 10},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    ChartDescription c;
    tc.run(c);
    EXPECT_EQ(c.pointCount(), tc.wantPoints);
  }
}

TEST(ChartOps, IncomeFromSharesCopiesTwentyYearsInTaxIncomeCapitalOrder) {
  const auto capital = yearly(20, 100), drawn = yearly(20, 200), tax = yearly(20, 300);
  ChartDescription c;
  // Series order is tax, income drawn, capital; only 7 points are shown but all 20 years are
  // copied, so value(2, 19) can be read beyond pointCount.
  chart::IncFromSharesAmortGraph(c, capital, drawn, tax, 2, 7, 8);
  EXPECT_EQ(c.pointCount(), 7);
  EXPECT_EQ(c.value(0, 0), tax[1]);
  EXPECT_EQ(c.value(1, 6), drawn[7]);
  EXPECT_EQ(c.value(2, 19), capital[20]);  // copied although not shown
}

TEST(ChartOps, LivingAnnuityShowsMonthlyIncomeAsAYearlyFigure) {
  // Monthly income of 1000 appears as 12000 a year, while capital is copied unchanged.
  const std::vector<double> monthly(16, 1000.0), capital(16, 250000.0);
  ChartDescription c;
  chart::LivAnnGraph(c, monthly, capital, 15);
  ASSERT_EQ(c.pointCount(), 15);
  for (int p = 0; p < 15; ++p) {
    EXPECT_EQ(c.value(0, p), 12000.0);
    EXPECT_EQ(c.value(1, p), 250000.0);
  }
}

TEST(ChartOps, FiguresAreCopiedSoLaterChangesToTheCallerDoNotShow) {
  auto acp = yearly(10, 0), aip = yearly(10, 0), bl = yearly(10, 0);
  ChartDescription c;
  chart::LoanAmortGraph(c, acp, aip, bl, 1, 10, 11);
  // Changing the caller's array after the call must leave the description's value, element 1 =
  // 1.0, untouched.
  acp[1] = 999999;
  EXPECT_EQ(c.value(0, 0), 1.0);
}

struct TextCase {
  const char* name;
  Op runWithNoPoints;
  const char* top;
  const char* y;
  const char* x;
  std::vector<std::string> legends;
};

// Run with no points at all: the texts must still be there.
TEST(ChartOps, TitlesAndLegendsAreSetEvenForAChartOfNoPoints) {
  // A single element (element 0 only) with a zero or negative term gives every operation no
  // points.
  const std::vector<double> e(1);
  const std::vector<std::string> needs = {"Interest on Capital", "Income Available",
                                          "Income Required", "Capital Growth"};
  const std::vector<std::string> repay = {"Capital Payments", "Interest Payments", "Balance"};
  const char* cii = "CAPITAL, INTEREST, INCOME";
  const std::vector<TextCase> cases = {
      {"NAEDUAmortGraph",
       [&](auto& c) { chart::NAEDUAmortGraph(c, e, e, e, -1); },
       "Illustration of Education Needs ",
       cii,
       "TERM OF INVESTMENT (years)",
       {"Interest on Capital", "Income Required", "Capital Growth"}},
      {"LivAnnGraph",
       [&](auto& c) { chart::LivAnnGraph(c, e, e, 0); },
       "Illustration of Living Annuity",
       "CAPITAL / ANNUAL INCOME",
       "PERIOD (years)",
       {"Annual Income", "Capital"}},
      {"EMVGraph",
       [&](auto& c) { chart::EMVGraph(c, "U", 0, e, e, e); },
       "Illustration of a Unit Trust/Mutual Fund type",
       "RETURNS ON INVESTMENT",
       "TERM OF INVESTMENT (months)",
       {"Total Investment", "Capital Growth", "+Re-invested Div."}},
      {"EMVGraph E",
       [&](auto& c) { chart::EMVGraph(c, "E", 0, e, e, e); },
       "Illustration of Endowment Type",
       "RETURNS ON INVESTMENT",
       "TERM OF INVESTMENT (months)",
       {"Total Investment", "Estimated Mat. Value"}},
      {"NADAmortGraph", [&](auto& c) { chart::NADAmortGraph(c, e, e, e, e, -1); },
       "Illustration of Life of Capital", "", "TERM OF COVER (years)", needs},
      {"NADISAmortGraph", [&](auto& c) { chart::NADISAmortGraph(c, e, e, e, e, -1); },
       "Illustration of Life of Capital", "", "TERM OF COVER (years)", needs},
      {"NARAAmortGraph", [&](auto& c) { chart::NARAAmortGraph(c, e, e, e, e, -1, 60); },
       "Illustration of Life of Capital for Retirement", "", "TERM OF Retirement (years)", needs},
      {"LoanAmortGraph", [&](auto& c) { chart::LoanAmortGraph(c, e, e, e, 1, 0, 0); },
       "Illustration of Loan Repayment", cii, "REPAYMENT PERIOD (years)", repay},
      {"IncFromSharesAmortGraph",
       [&](auto& c) { chart::IncFromSharesAmortGraph(c, e, e, e, 2, 0, 0); },
       "Illustration of Income From Shares",
       cii,
       "REPAYMENT PERIOD (years)",
       {"Tax Due on Income", "Income Drawn", "Capital"}},
      {"EMVAmortGraph",
       [&](auto& c) { chart::EMVAmortGraph(c, e, e, e, 0); },
       "Illustration of Life of Capital",
       cii,
       "LIFE OF CAPITAL (years)",
       {"Interest on Capital", "Income Required", "Capital"}},
      {"DCAmortGraph", [&](auto& c) { chart::DCAmortGraph(c, e, e, e, 0, 0, 1); },
       "Illustration of Debt Consolidation", cii, "REPAYMENT PERIOD (years)", repay},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    ChartDescription c;
    // A stale label from an earlier chart must be cleared by each operation even when it draws
    // nothing.
    c.pointLabels = {"stale"};  // from an earlier chart in the same description
    tc.runWithNoPoints(c);
    EXPECT_EQ(c.pointCount(), 0);
    EXPECT_EQ(c.topTitle, tc.top);
    EXPECT_EQ(c.yTitle, tc.y);
    EXPECT_EQ(c.xTitle, tc.x);
    // Needs-analysis charts list four legends with an empty value-axis title; investment, loan and
    // other charts list two or three legends.
    EXPECT_EQ(c.legends, tc.legends);
    EXPECT_TRUE(c.pointLabels.empty());
    // Every operation sets the caption to "Graph".
    EXPECT_EQ(c.caption, "Graph");
  }
}

}  // namespace
