#pragma once

// The ten chart operations. Each copies the caller's figures into the description's series
// buffer and sets the titles, legends, point count and (for four of them) point labels.
//
// A caller array is read the way the windows keep their yearly figures: element k (k from 1)
// becomes chart point k - 1, so index 0 of the span is never read. The projection series of
// EMVGraph are the exception: element p is point p.
//
// Counts beyond what the arrays hold, or beyond the 1001-point buffer, draw only the points the
// data covers; a kind (AFLAG, TYPEINVEST) an operation does not know draws no points. A chart
// of no points still carries its titles and legends.

#include <functional>
#include <span>
#include <string_view>

#include "platform/chart/ChartDescription.h"

namespace chart {

using Values = std::span<const double>;

void NAEDUAmortGraph(ChartDescription& c, Values INTRL, Values DRAWL, Values CAPL, int n);

// livAnnYears: the number of whole years of the living-annuity projection.
void LivAnnGraph(ChartDescription& c, Values T2, Values T1, int livAnnYears);

// Draws the maturity-value projection: the caller has run the projection (or passes a callback
// that runs it) and hands over its three series. Returns the number of points P (TERM months
// when TERM is 24 or less, else its whole years), which the caller stores as PRD.
int EMVGraph(ChartDescription& c, std::string_view typeInvest, int term, Values paidSeries,
             Values valueSeries, Values value2Series);
int EMVGraph(ChartDescription& c, const std::function<void()>& runProjection,
             std::string_view typeInvest, int term, Values paidSeries, Values valueSeries,
             Values value2Series);

// The needs-analysis charts show at most 51 years; each returns min(n, 50), which the caller
// stores back into its count.
int NADAmortGraph(ChartDescription& c, Values INTRL, Values DRAWL, Values CAPL, Values MARVA,
                  int n);
int NADISAmortGraph(ChartDescription& c, Values INTRL, Values DRAWL, Values CAPL, Values MARVA,
                    int n);
// Points are labelled with the client's age in that year, starting at ageRetiment.
int NARAAmortGraph(ChartDescription& c, Values INTRL, Values DRAWL, Values CAPL, Values MARVA,
                   int n, double ageRetiment);

void LoanAmortGraph(ChartDescription& c, Values ACP, Values AIP, Values BL, int AFLAG, int Xp,
                    int yp);
// AFLAG and yp are accepted and not used.
void IncFromSharesAmortGraph(ChartDescription& c, Values GIS1, Values GIS2, Values GIS3, int AFLAG,
                             int Xp, int yp);
void EMVAmortGraph(ChartDescription& c, Values INTR, Values NEEDS, Values CAPX, int q);
void DCAmortGraph(ChartDescription& c, Values ACP, Values AIP, Values BL, int Xp, int yp,
                  int AFLAG);

}  // namespace chart
