// The chart view module: everything that uses Qt Charts. See ChartViewModule.h.

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "core/value/Mask.h"
#include "platform/chart/ChartDrawing.h"
#include "platform/chart/ChartViewModule.h"
#include "platform/module/Module.h"

namespace chart {

namespace {

// The points are placed at x = p + 1: point p shows year (or month) p + 1. A lone point is
// centred, half a step from each edge, so that its marker is not cut by the plot's border.
QAbstractAxis* makeXAxis(const ChartDescription& d) {
  const int points = d.pointCount();
  const double lo = points == 1 ? 0.5 : 1;
  const double hi = points == 1 ? 1.5 : std::max(points, 2);
  if (!d.pointLabels.empty()) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(lo);
    axis->setRange(lo, hi);
    int shown = 0;
    for (int p = 0; p < points && p < static_cast<int>(d.pointLabels.size()); ++p) {
      const auto& label = d.pointLabels[p];
      if (label.empty()) continue;
      axis->append(QString::fromStdString(label), p + 1);
      ++shown;
    }
    // Short year numbers read better whole than cut to "..." by the category width.
    axis->setTruncateLabels(false);
    if (shown > 30) axis->setLabelsAngle(-90);
    return axis;
  }
  auto* axis = new QValueAxis;
  axis->setRange(lo, hi);
  axis->setLabelFormat("%.0f");
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(1);
  axis->setTickInterval(std::max(1, static_cast<int>(std::ceil(points / 10.0))));
  return axis;
}

// An axis number as money is shown everywhere else: through the program's display-mask
// formatter, in groups of three ("3 000 000"), with as many decimals as the ticks need.
QString axisNumber(double value, int decimals) {
  std::string mask = "### ### ### ##0";
  if (decimals > 0) mask += "." + std::string(static_cast<size_t>(decimals), '0');
  std::string text = tv::formatMask(std::fabs(value), mask);
  text.erase(0, text.find_first_not_of(' '));
  const bool zero = text.find_first_not_of("0. ") == std::string::npos;
  return QString::fromStdString(value < 0 && !zero ? "-" + text : text);
}

// The value axis: nice round ticks, each labelled by axisNumber. Qt's value axis labels only
// through a printf format, which cannot group digits, so the ticks are categories whose labels
// stand on their values.
QAbstractAxis* makeYAxis(const ChartDescription& d) {
  double lo = 0, hi = 0;
  for (int s = 0; s < d.seriesCount(); ++s) {
    for (int p = 0; p < d.pointCount(); ++p) {
      const double v = d.value(s, p);
      if (!std::isfinite(v)) continue;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  QValueAxis nice;
  if (hi <= lo) {
    nice.setRange(lo, lo + 1);
    nice.setTickCount(2);
  } else {
    nice.setRange(lo, hi);
    nice.applyNiceNumbers();
    // A figure on the top edge (or a negative one on the bottom edge) gets one more tick of
    // room, so that its point is not cut off by the plot's border.
    const double step = (nice.max() - nice.min()) / std::max(1, nice.tickCount() - 1);
    if (hi > 0 && hi >= nice.max() - step * 0.02) {
      nice.setMax(nice.max() + step);
      nice.setTickCount(nice.tickCount() + 1);
    }
    if (lo < 0 && lo <= nice.min() + step * 0.02) {
      nice.setMin(nice.min() - step);
      nice.setTickCount(nice.tickCount() + 1);
    }
  }
  const int ticks = std::max(2, nice.tickCount());
  const double step = (nice.max() - nice.min()) / (ticks - 1);
  // As many decimals as the tick step needs, so no two ticks read alike.
  const int decimals = step >= 1 ? 0 : std::min(6, static_cast<int>(std::ceil(-std::log10(step))));

  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setStartValue(nice.min());
  axis->setRange(nice.min(), nice.max());
  for (int i = 0; i < ticks; ++i) {
    const double v = i == ticks - 1 ? nice.max() : nice.min() + i * step;
    axis->append(axisNumber(v, decimals), v);
  }
  axis->setTruncateLabels(false);
  return axis;
}

void drawOn(QChart& chart, const ChartDescription& d);

// A chart in a scene of its own, laid out at the given size, ready to be rendered.
struct SceneChart {
  QGraphicsScene scene;
  QChart* chart = new QChart;  // owned by the scene

  SceneChart(const ChartDescription& d, QSizeF size) {
    scene.addItem(chart);
    chart->setAnimationOptions(QChart::NoAnimation);
    drawOn(*chart, d);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    if (chart->layout()) chart->layout()->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
  void render(QPainter& painter, const QRectF& target) {
    scene.render(&painter, target, chart->geometry(), Qt::IgnoreAspectRatio);
  }
};

// Replaces everything on the chart with the description's series, axes, titles and legends.
void drawOn(QChart& chart, const ChartDescription& d) {
  chart.removeAllSeries();
  for (QAbstractAxis* axis : chart.axes()) {
    chart.removeAxis(axis);
    delete axis;
  }

  chart.setTitle(QString::fromStdString(d.topTitle));
  QFont titleFont = chart.titleFont();
  titleFont.setBold(true);
  titleFont.setPointSizeF(std::max(titleFont.pointSizeF(), 11.0));
  chart.setTitleFont(titleFont);
  chart.legend()->setVisible(true);
  chart.legend()->setAlignment(Qt::AlignBottom);

  QAbstractAxis* xAxis = makeXAxis(d);
  QAbstractAxis* yAxis = makeYAxis(d);
  xAxis->setTitleText(QString::fromStdString(d.xTitle));
  yAxis->setTitleText(QString::fromStdString(d.yTitle));
  chart.addAxis(xAxis, Qt::AlignBottom);
  chart.addAxis(yAxis, Qt::AlignLeft);

  const int points = std::min(d.pointCount(), kBufferPoints);
  for (int s = 0; s < d.seriesCount() && s < kSeriesCapacity; ++s) {
    auto* series = new QLineSeries;
    series->setName(QString::fromStdString(d.legends[s]));
    QList<QPointF> data;
    data.reserve(points);
    for (int p = 0; p < points; ++p) data.append(QPointF(p + 1, d.value(s, p)));
    series->replace(data);
    if (points == 1) series->setPointsVisible(true);  // a lone point draws no line
    chart.addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
  }
}

QWidget* createView(QWidget* parent) {
  auto* view = new QChartView(parent);
  view->setRenderHint(QPainter::Antialiasing);
  return view;
}

void drawView(QWidget& view, const ChartDescription& d) {
  if (auto* chartView = qobject_cast<QChartView*>(&view)) drawOn(*chartView->chart(), d);
}

QImage renderImage(const ChartDescription& d, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  SceneChart sc(d, size);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  sc.render(painter, QRectF(QPointF(0, 0), size));
  return image;
}

bool printPage(const ChartDescription& d, QPrinter& printer) {
  printer.setPageOrientation(pageOrientation(d.printOrientation));
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  if (page.width() <= 0 || page.height() <= 0) return false;
  // Laid out at a screen-like width so fonts keep their proportions, then scaled onto the page.
  const double width = 1000;
  SceneChart sc(d, QSizeF(width, width * page.height() / page.width()));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  sc.render(painter, QRectF(QPointF(0, 0), page.size()));
  return painter.end();
}

const ChartViewTable table{sizeof(ChartViewTable), createView, drawView, renderImage, printPage};

}  // namespace

}  // namespace chart

TORVANE_MODULE_ENTRY(chart::table)
