#pragma once

// What a chart shows, with no drawing in it: the chart window draws it with Qt Charts and
// prints it. The chart operations (ChartOps.h) fill it from the callers' arrays.

#include <array>
#include <string>
#include <vector>

namespace chart {

// Four series of 1001 points each, point indexes 0 to 1000.
inline constexpr int kSeriesCapacity = 4;
inline constexpr int kBufferPoints = 1001;

enum class PrintOrientation { Portrait, Landscape };

struct ChartDescription {
  std::string caption = "Graph";
  std::string topTitle;
  std::string yTitle;  // empty when the operation sets none
  std::string xTitle;
  // One legend per series, in drawing order; series s is drawn from seriesBuffer[s].
  std::vector<std::string> legends;
  // The figures are copied in, so the chart does not change when the caller's arrays do.
  std::array<std::array<double, kBufferPoints>, kSeriesCapacity> seriesBuffer{};
  // The chart holds points 0 to lastPointIndex; -1 when it holds none.
  int lastPointIndex = -1;
  // Empty when the operation labels no points; otherwise one text per point, "" for a point
  // that carries no label.
  std::vector<std::string> pointLabels;
  PrintOrientation printOrientation = PrintOrientation::Portrait;

  int seriesCount() const { return static_cast<int>(legends.size()); }
  int pointCount() const { return lastPointIndex + 1; }
  double value(int series, int point) const { return seriesBuffer[series][point]; }
};

}  // namespace chart
