#pragma once

// Draws a chart description (platform/chart/ChartDescription.h) with Qt Charts. The look (line
// chart, colours, fonts, grid) is ours; the texts, series and point labels come from the
// description.
//
// The drawing lives in the chart view module (ChartViewModule.h), loaded on the first call, so
// that the program does not load Qt Charts until it draws a chart. Every function here except
// pageOrientation throws tv::AppError (tv::err::DllLoad), naming the module's file, when the
// module cannot be loaded.

#include <QImage>
#include <QPageLayout>
#include <QSize>
#include <QString>

#include "platform/chart/ChartDescription.h"

class QPrinter;
class QWidget;

namespace chart {

// A new, empty chart view under the parent (a QChartView, for whoever links Qt Charts).
QWidget* createChartView(QWidget* parent = nullptr);
// Replaces everything on a view made by createChartView with the description's series, axes,
// titles and legends.
void drawChart(QWidget& view, const ChartDescription& description);

// The chart drawn on a white image of the given size in pixels.
QImage renderChart(const ChartDescription& description, QSize size);
// Writes renderChart as a PNG file; false when the file could not be written.
bool saveChartPng(const ChartDescription& description, const QString& path, QSize size);

inline QPageLayout::Orientation pageOrientation(PrintOrientation orientation) {
  return orientation == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                    : QPageLayout::Portrait;
}
// Prints the chart on one page in the description's print orientation, scaled to the page.
// False when the printer could not start.
bool printChart(const ChartDescription& description, QPrinter& printer);

}  // namespace chart
