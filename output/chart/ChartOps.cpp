/*
 * Fills a ChartDescription for each of the ten chart operations. Each public operation first calls
 * start, which resets the titles, legends and point labels and leaves no point drawn. It then
 * copies the caller's series into seriesBuffer and sets lastPointIndex to the number of points
 * minus one. Four of the operations then call labelPoints, which relies on lastPointIndex already
 * being set. Point counts pass through fitOneBased, so a count larger than the buffer or than any
 * array draws only the points the data covers.
 */
#include "output/chart/ChartOps.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <string>

namespace chart {

namespace {

constexpr int kNeedsAnalysisMaxYears = 50;

// Elements 1 to size - 1 of a one-based caller array hold figures.
int oneBasedElements(Values a) {
  // A one-element span holds no figures because index 0 is never read; an empty span gives 0
  // rather than -1.
  return a.empty() ? 0 : static_cast<int>(a.size()) - 1;
}

// The points actually drawn: the count asked for, but never past the buffer nor past the
// elements any of the arrays holds (the callers' counts are not checked elsewhere).
int fitOneBased(int wanted, std::initializer_list<Values> arrays) {
  // For example, wanted 60 with arrays of sizes 51 and 41 gives min(60, 50, 40) = 40 points, if
  // kBufferPoints is at least 40.
  int n = std::clamp(wanted, 0, kBufferPoints);
  for (Values a : arrays) n = std::min(n, oneBasedElements(a));
  return n;
}

// Resets what an operation sets, keeping the caption and the print orientation of the window.
void start(ChartDescription& c, std::initializer_list<const char*> legends, const char* yTitle,
           const char* xTitle, const char* topTitle) {
  c.legends.assign(legends.begin(), legends.end());
  c.yTitle = yTitle;
  c.xTitle = xTitle;
  c.topTitle = topTitle;
  c.pointLabels.clear();
  // A lastPointIndex of -1 means no points; every operation sets it after copying.
  c.lastPointIndex = -1;
}

// Copies elements 1 to count of a one-based array into points 0 to count - 1 of a series.
void copyOneBased(ChartDescription& c, int series, Values from, int count, double factor = 1.0) {
  // The count is clamped again here, so a direct call such as LivAnnGraph's stays within the array
  // and kBufferPoints.
  count = std::min({count, oneBasedElements(from), kBufferPoints});
  for (int k = 1; k <= count; ++k) c.seriesBuffer[series][k - 1] = from[k] * factor;
}

void copySeries(ChartDescription& c, std::initializer_list<Values> arrays, int count) {
  // Series numbers follow the list order: the first array fills series 0, the second series 1, and
  // so on.
  int s = 0;
  for (Values a : arrays) copyOneBased(c, s++, a, count);
}

std::string plainNumber(double v) {
  char buf[40];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  // A number to_chars cannot write gets an empty label.
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// Every point is labelled while the last point index is at most allUpTo; past that only the
// odd points are, so long charts stay legible.
void labelPoints(ChartDescription& c, int allUpTo, double first) {
  const int last = c.lastPointIndex;
  // There is one label per point, and a point that is skipped keeps an empty label.
  c.pointLabels.assign(static_cast<size_t>(last + 1), std::string());
  for (int p = 0; p <= last; ++p) {
    // For example, with last 25 and allUpTo 20, point 0 stays blank and point 1 gets the label
    // first + 1.
    if (last <= allUpTo || p % 2 == 1) c.pointLabels[p] = plainNumber(first + p);
  }
}

int needsAnalysisGraph(ChartDescription& c, Values INTRL, Values DRAWL, Values CAPL, Values MARVA,
                       int n, const char* xTitle, const char* topTitle) {
  start(c, {"Interest on Capital", "Income Available", "Income Required", "Capital Growth"}, "",
        xTitle, topTitle);
  // For example, n 70 is clipped to 50 years, so 51 points are asked for (years 0 to 50). The
  // clipped count is returned even when the arrays hold fewer points.
  const int clipped = std::min(n, kNeedsAnalysisMaxYears);
  const int count = fitOneBased(clipped + 1, {INTRL, MARVA, DRAWL, CAPL});
  copySeries(c, {INTRL, MARVA, DRAWL, CAPL}, count);
  c.lastPointIndex = count - 1;
  return clipped;
}

// Loans and debt consolidation: Xp points for yearly figures (AFLAG 1), yp for AFLAG 2.
void repaymentGraph(ChartDescription& c, Values ACP, Values AIP, Values BL, int AFLAG, int Xp,
                    int yp, const char* topTitle) {
  start(c, {"Capital Payments", "Interest Payments", "Balance"}, "CAPITAL, INTEREST, INCOME",
        "REPAYMENT PERIOD (years)", topTitle);
  // Any other AFLAG asks for 0 points, so only the titles and legends are drawn.
  const int wanted = AFLAG == 1 ? Xp : AFLAG == 2 ? yp : 0;
  const int count = fitOneBased(wanted, {ACP, AIP, BL});
  copySeries(c, {ACP, AIP, BL}, count);
  c.lastPointIndex = count - 1;
}

}  // namespace

void NAEDUAmortGraph(ChartDescription& c, Values INTRL, Values DRAWL, Values CAPL, int n) {
  start(c, {"Interest on Capital", "Income Required", "Capital Growth"},
        "CAPITAL, INTEREST, INCOME", "TERM OF INVESTMENT (years)",
        "Illustration of Education Needs ");
  // Asking for n + 1 points covers year 0 as well as n years. The test keeps n + 1 from going past
  // kBufferPoints, and from overflowing when n is very large.
  const int count = fitOneBased(n < kBufferPoints ? n + 1 : kBufferPoints, {INTRL, DRAWL, CAPL});
  copySeries(c, {INTRL, DRAWL, CAPL}, count);
  c.lastPointIndex = count - 1;
}

void LivAnnGraph(ChartDescription& c, Values T2, Values T1, int livAnnYears) {
  start(c, {"Annual Income", "Capital"}, "CAPITAL / ANNUAL INCOME", "PERIOD (years)",
        "Illustration of Living Annuity");
  // The count is the number of years itself, with no extra year-0 point.
  const int count = fitOneBased(livAnnYears, {T2, T1});
  copyOneBased(c, 0, T2, count, 12.0);  // monthly income shown as a yearly figure
  copyOneBased(c, 1, T1, count);
  c.lastPointIndex = count - 1;
}

int EMVGraph(ChartDescription& c, std::string_view typeInvest, int term, Values paidSeries,
             Values valueSeries, Values value2Series) {
  // For example, term 24 gives 24 monthly points, and term 36 gives 3 yearly points; the remainder
  // months are dropped by integer division.
  const bool monthly = term <= 24;
  const int points = monthly ? term : term / 12;
  const char* xTitle = monthly ? "TERM OF INVESTMENT (months)" : "TERM OF INVESTMENT (years)";
  const char* y = "RETURNS ON INVESTMENT";

  // Only the first c.seriesCount() sources are read, as that count stands after start has set the
  // legends.
  const std::array<Values, 3> sources = {paidSeries, valueSeries, value2Series};
  const char* top = "";
  bool known = true;
  if (typeInvest == "U") {
    start(c, {"Total Investment", "Capital Growth", "+Re-invested Div."}, y, xTitle,
          "Illustration of a Unit Trust/Mutual Fund type");
  } else {
    if (typeInvest == "E") {
      top = "Illustration of Endowment Type";
    } else if (typeInvest == "R") {
      top = "Illustration of a Retirement Annuity/Superannuation type";
    } else if (typeInvest == "B") {
      top = "Illustration of a Bank Investment";
    } else {
      known = false;  // the projection computed nothing for it
    }
    start(c, {"Total Investment", "Estimated Mat. Value"}, y, xTitle, top);
  }

  // The projection series are zero-based: element p is point p.
  const int seriesCount = c.seriesCount();
  // An unknown type draws no points but keeps its titles and legends.
  int count = known ? std::clamp(points, 0, kBufferPoints) : 0;
  for (int s = 0; s < seriesCount; ++s)
    count = std::min(count, static_cast<int>(sources[s].size()));
  for (int s = 0; s < seriesCount; ++s) {
    std::copy_n(sources[s].begin(), count, c.seriesBuffer[s].begin());
  }
  c.lastPointIndex = count - 1;
  // This returns points even when fewer points were copied or the type is unknown.
  return points;
}

int EMVGraph(ChartDescription& c, const std::function<void()>& runProjection,
             std::string_view typeInvest, int term, Values paidSeries, Values valueSeries,
             Values value2Series) {
  // The callback runs before any series is read, and an empty callback is skipped.
  if (runProjection) runProjection();
  return EMVGraph(c, typeInvest, term, paidSeries, valueSeries, value2Series);
}

int NADAmortGraph(ChartDescription& c, Values INTRL, Values DRAWL, Values CAPL, Values MARVA,
                  int n) {
  const int clipped = needsAnalysisGraph(c, INTRL, DRAWL, CAPL, MARVA, n, "TERM OF COVER (years)",
                                         "Illustration of Life of Capital");
  // Labels start at 1, so point 0 reads "1".
  labelPoints(c, 20, 1);
  return clipped;
}

int NADISAmortGraph(ChartDescription& c, Values INTRL, Values DRAWL, Values CAPL, Values MARVA,
                    int n) {
  // This draws exactly the same chart as NADAmortGraph.
  return NADAmortGraph(c, INTRL, DRAWL, CAPL, MARVA, n);
}

int NARAAmortGraph(ChartDescription& c, Values INTRL, Values DRAWL, Values CAPL, Values MARVA,
                   int n, double ageRetiment) {
  const int clipped =
      needsAnalysisGraph(c, INTRL, DRAWL, CAPL, MARVA, n, "TERM OF Retirement (years)",
                         "Illustration of Life of Capital for Retirement");
  // Point p is labelled ageRetiment + p; for example, 65 labels point 3 as "68".
  labelPoints(c, 20, ageRetiment);
  return clipped;
}

void LoanAmortGraph(ChartDescription& c, Values ACP, Values AIP, Values BL, int AFLAG, int Xp,
                    int yp) {
  repaymentGraph(c, ACP, AIP, BL, AFLAG, Xp, yp, "Illustration of Loan Repayment");
}

void IncFromSharesAmortGraph(ChartDescription& c, Values GIS1, Values GIS2, Values GIS3,
                             int /*AFLAG*/, int Xp, int /*yp*/) {
  constexpr int kYears = 20;
  start(c, {"Tax Due on Income", "Income Drawn", "Capital"}, "CAPITAL, INTEREST, INCOME",
        "REPAYMENT PERIOD (years)", "Illustration of Income From Shares");
  // All twenty years are copied whatever is shown.
  copySeries(c, {GIS3, GIS2, GIS1}, kYears);
  // For example, Xp 30 is capped at 20 years, which gives lastPointIndex 19, provided the arrays
  // hold 20 figures.
  const int count = fitOneBased(std::min(Xp, kYears), {GIS3, GIS2, GIS1});
  c.lastPointIndex = count - 1;
}

void EMVAmortGraph(ChartDescription& c, Values INTR, Values NEEDS, Values CAPX, int q) {
  start(c, {"Interest on Capital", "Income Required", "Capital"}, "CAPITAL, INTEREST, INCOME",
        "LIFE OF CAPITAL (years)", "Illustration of Life of Capital");
  const int count = fitOneBased(q, {INTR, NEEDS, CAPX});
  copySeries(c, {INTR, NEEDS, CAPX}, count);
  c.lastPointIndex = count - 1;
  labelPoints(c, 18, 1);  // every point while there are 19 or fewer
}

void DCAmortGraph(ChartDescription& c, Values ACP, Values AIP, Values BL, int Xp, int yp,
                  int AFLAG) {
  // The argument order differs from LoanAmortGraph, and the arguments are passed on in
  // repaymentGraph's order.
  repaymentGraph(c, ACP, AIP, BL, AFLAG, Xp, yp, "Illustration of Debt Consolidation");
}

}  // namespace chart
