/*
 * Thin forwarders: each function fetches the chart view module's function table through
 * module::table and calls the matching entry. saveChartPng renders first and then saves the image.
 */
#include "platform/chart/ChartDrawing.h"

#include "platform/chart/ChartViewModule.h"
#include "platform/module/Module.h"

namespace chart {

namespace {

// The table is looked up by kChartViewModule on every call.
const ChartViewTable& viewModule() {
  return module::table<ChartViewTable>(kChartViewModule);
}

}  // namespace

QWidget* createChartView(QWidget* parent) {
  return viewModule().createView(parent);
}

void drawChart(QWidget& view, const ChartDescription& description) {
  viewModule().draw(view, description);
}

QImage renderChart(const ChartDescription& description, QSize size) {
  return viewModule().render(description, size);
}

bool saveChartPng(const ChartDescription& description, const QString& path, QSize size) {
  // False when QImage::save cannot write the file.
  return renderChart(description, size).save(path, "PNG");
}

bool printChart(const ChartDescription& description, QPrinter& printer) {
  return viewModule().print(description, printer);
}

}  // namespace chart
