#pragma once

// Draws a chart description (output/chart/ChartDescription.h) with Qt Charts. The look (line
// chart, colours, fonts, grid) is ours; the texts, series and point labels come from the
// description.

#include <QImage>
#include <QPageLayout>
#include <QSize>
#include <QString>

#include "output/chart/ChartDescription.h"

class QChart;
class QPrinter;

namespace chart {

// Replaces everything on the chart with the description's series, axes, titles and legends.
void drawChart(QChart& chart, const ChartDescription& description);

// The chart drawn on a white image of the given size in pixels.
QImage renderChart(const ChartDescription& description, QSize size);
// Writes renderChart as a PNG file; false when the file could not be written.
bool saveChartPng(const ChartDescription& description, const QString& path, QSize size);

QPageLayout::Orientation pageOrientation(PrintOrientation orientation);
// Prints the chart on one page in the description's print orientation, scaled to the page.
// False when the printer could not start.
bool printChart(const ChartDescription& description, QPrinter& printer);

}  // namespace chart
