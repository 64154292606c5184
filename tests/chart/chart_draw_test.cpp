/*
 * Checks that chart descriptions filled by the chart operations become Qt charts, PNG images and
 * printed PDF pages. Each test first calls testApp() so an application object exists before any
 * widget, image or printer is made. Input arrays come from rising and falling, which leave element
 * 0 at zero and fill elements 1 to `elements`. Images are checked by counting inked pixels and by
 * comparing a rendering with and without its points. Views come from createChartView, and
 * drawChart fills them so the resulting QChart's titles, legends, series and axes can be
 * inspected.
 */
#include <gtest/gtest.h>

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QImage>
#include <QLegendMarker>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <QValueAxis>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "output/chart/ChartOps.h"
#include "platform/chart/ChartDrawing.h"
#include "tests/chart/TestApp.h"

namespace {

using chart::ChartDescription;

// Element k holds step * k and element 0 stays 0; for example rising(3, 10) gives {0, 10, 20, 30},
// and a step of 0 gives an all-zero (flat) array.
std::vector<double> rising(int elements, double step) {
  std::vector<double> v(elements + 1);
  for (int k = 1; k <= elements; ++k) v[k] = step * k;
  return v;
}

// Element k holds from - from * k / (elements + 1), falling evenly towards zero; for example
// falling(3, 400) gives {0, 300, 200, 100}.
std::vector<double> falling(int elements, double from) {
  std::vector<double> v(elements + 1);
  for (int k = 1; k <= elements; ++k) v[k] = from - from * k / (elements + 1);
  return v;
}

// Pixels drawn in something other than the white (or transparent) background.
int inkedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb px = image.pixel(x, y);
      // A pixel counts when it is not fully transparent and differs from opaque white, so any
      // background drawn in another colour also counts.
      if (qAlpha(px) > 0 && px != qRgb(255, 255, 255)) ++n;
    }
  }
  return n;
}

// A view made by the chart module, and the chart it shows.
struct View {
  // The view is owned here and destroyed with the View; chart() fails with logic_error rather than
  // dereference a null cast.
  std::unique_ptr<QWidget> widget{chart::createChartView()};
  QChart& chart() const {
    auto* view = qobject_cast<QChartView*>(widget.get());
    if (!view) throw std::logic_error("the chart view is no QChartView");
    return *view->chart();
  }
};

struct DrawCase {
  const char* name;
  std::function<void(ChartDescription&)> run;
};

TEST(ChartDrawing, EveryOperationRendersItsSeriesToAPng) {
  testApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto up = rising(60, 1000), down = falling(60, 500000), flat = rising(60, 0.0);
  // The investment projection arrays hold 602 elements with values from index 0, unlike the
  // one-based yearly arrays.
  std::vector<double> paid(602), value(602), value2(602);
  for (int p = 0; p < 602; ++p) {
    paid[p] = 1000.0 * (p + 1);
    value[p] = 1300.0 * (p + 1);
    value2[p] = 1500.0 * (p + 1);
  }
  // Each case fills a fresh description through one chart operation, so every operation is
  // rendered once.
  const std::vector<DrawCase> cases = {
      {"NAEDUAmortGraph", [&](auto& c) { chart::NAEDUAmortGraph(c, up, up, down, 12); }},
      {"LivAnnGraph", [&](auto& c) { chart::LivAnnGraph(c, up, down, 20); }},
      {"EMVGraph", [&](auto& c) { chart::EMVGraph(c, "U", 120, paid, value, value2); }},
      {"NADAmortGraph", [&](auto& c) { chart::NADAmortGraph(c, up, up, down, up, 51); }},
      {"NADISAmortGraph", [&](auto& c) { chart::NADISAmortGraph(c, up, up, down, up, 15); }},
      {"NARAAmortGraph", [&](auto& c) { chart::NARAAmortGraph(c, up, up, down, up, 25, 60); }},
      {"LoanAmortGraph", [&](auto& c) { chart::LoanAmortGraph(c, up, up, down, 1, 20, 21); }},
      {"IncFromSharesAmortGraph",
       [&](auto& c) { chart::IncFromSharesAmortGraph(c, down, up, flat, 2, 20, 21); }},
      {"EMVAmortGraph", [&](auto& c) { chart::EMVAmortGraph(c, up, up, down, 19); }},
      {"DCAmortGraph", [&](auto& c) { chart::DCAmortGraph(c, up, up, down, 10, 11, 2); }},
  };
  const QSize size(640, 480);
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    ChartDescription c;
    tc.run(c);
    // A case that produced no points would pass the pixel check on titles alone, so points are
    // required first.
    ASSERT_GT(c.pointCount(), 0);
    const QString path = dir.filePath(QString(tc.name) + ".png");
    ASSERT_TRUE(chart::saveChartPng(c, path, size));
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), size);
    // More than 1000 inked pixels out of 640 x 480 rules out a blank or background-only image.
    EXPECT_GT(inkedPixels(image), 1000);

    // The same chart without its points: the series must account for a visible difference.
    ChartDescription empty = c;
    // A last index of -1 and no labels leaves the titles, legends and series definitions but no
    // points to draw.
    empty.lastPointIndex = -1;
    empty.pointLabels.clear();
    // The saved PNG is converted so both images are compared in one pixel format; a difference
    // then comes from the drawn points.
    EXPECT_NE(chart::renderChart(empty, size),
              image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
}

TEST(ChartDrawing, AChartOfNoPointsShowsItsTitlesAndLegends) {
  testApp();
  // A single element (element 0 only) with a term of 0 gives the loan chart no points.
  const std::vector<double> none(1);
  ChartDescription c;
  chart::LoanAmortGraph(c, none, none, none, 1, 0, 0);

  View view;
  chart::drawChart(*view.widget, c);
  QChart& qc = view.chart();
  EXPECT_EQ(qc.title(), "Illustration of Loan Repayment");
  const auto markers = qc.legend()->markers();
  ASSERT_EQ(markers.size(), 3);
  EXPECT_EQ(markers[0]->label(), "Capital Payments");
  EXPECT_EQ(markers[1]->label(), "Interest Payments");
  EXPECT_EQ(markers[2]->label(), "Balance");
  EXPECT_TRUE(qc.legend()->isVisible());
  ASSERT_EQ(qc.axes(Qt::Horizontal).size(), 1);
  ASSERT_EQ(qc.axes(Qt::Vertical).size(), 1);
  EXPECT_EQ(qc.axes(Qt::Horizontal)[0]->titleText(), "REPAYMENT PERIOD (years)");
  EXPECT_EQ(qc.axes(Qt::Vertical)[0]->titleText(), "CAPITAL, INTEREST, INCOME");
  // Titles, legends and axes alone must ink more than 500 pixels in 400 x 300.
  EXPECT_GT(inkedPixels(chart::renderChart(c, QSize(400, 300))), 500);
}

TEST(ChartDrawing, PointLabelsBecomeTheXAxisLabelsAndRedrawingReplacesTheOldChart) {
  testApp();
  const auto a = rising(60, 10);
  View view;
  QChart& qc = view.chart();
  ChartDescription c;

  // With n = 51 the needs-analysis chart has 51 points labelled 2, 4, ... 50, which must appear as
  // a category axis with exactly those labels.
  chart::NADAmortGraph(c, a, a, a, a, 51);
  chart::drawChart(*view.widget, c);
  auto* categories = qobject_cast<QCategoryAxis*>(qc.axes(Qt::Horizontal).value(0));
  ASSERT_NE(categories, nullptr);
  QStringList even;
  for (int v = 2; v <= 50; v += 2) even << QString::number(v);
  EXPECT_EQ(categories->categoriesLabels(), even);
  EXPECT_EQ(qc.series().size(), 4);

  // Redrawing the same view with a loan chart must drop the four old series and the category axis,
  // leaving three series on one value axis.
  chart::LoanAmortGraph(c, a, a, a, 1, 20, 21);
  chart::drawChart(*view.widget, c);
  EXPECT_EQ(qc.series().size(), 3);
  EXPECT_EQ(qc.axes(Qt::Horizontal).size(), 1);
  EXPECT_NE(qobject_cast<QValueAxis*>(qc.axes(Qt::Horizontal).value(0)), nullptr);
}

// A chart of one year (a needs analysis of n = 0, a term of one year) shows its point whole:
// inside the plot, not on its border where half the marker is cut away.
TEST(ChartDrawing, ALonePointAndTheHighestFigureLieInsideThePlot) {
  testApp();
  // Element 1 holds 1000, so the single point sits at x 1, value 1000.
  const std::vector<double> one = {0, 1000};
  const std::vector<ChartDescription> charts = [&] {
    std::vector<ChartDescription> all(2);
    chart::NADAmortGraph(all[0], one, one, one, one, 0);
    chart::LoanAmortGraph(all[1], one, one, one, 1, 1, 1);
    return all;
  }();
  for (const auto& c : charts) {
    SCOPED_TRACE(c.topTitle);
    ASSERT_EQ(c.pointCount(), 1);
    View view;
    view.widget->resize(640, 480);
    chart::drawChart(*view.widget, c);
    // The view is shown and events processed so the plot area has its final geometry before
    // positions are mapped.
    view.widget->show();
    QCoreApplication::processEvents();
    QChart* qc = &view.chart();
    // Shrinking the plot area by 3 pixels on each side makes a point drawn on the border fail the
    // check.
    const QRectF inner = qc->plotArea().adjusted(3, 3, -3, -3);
    for (QAbstractSeries* s : qc->series()) {
      const QPointF at = qc->mapToPosition(QPointF(1, 1000), s);
      EXPECT_TRUE(inner.contains(at)) << at.x() << "," << at.y();
    }
  }
}

// The value axis reads as money does everywhere else: digits in groups of three.
TEST(ChartDrawing, ValueAxisNumbersAreGroupedAsMoney) {
  testApp();
  struct Case {
    double top;     // the largest figure
    double bottom;  // the smallest (0 unless negative)
    std::vector<QString> shown;
    std::vector<QString> notShown;
  };
  const std::vector<Case> cases = {
      {2900000, 0, {"0", "3 000 000"}, {"3000000"}},
      {1500, -1500, {"-1 000", "0", "1 000"}, {"1000", "-0"}},
      {0.45, 0, {"0.0", "0.1", "0.5"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top);
    std::vector<double> a(21), b(21);
    for (int k = 1; k <= 20; ++k) {
      // Element 20 reaches exactly top, and b reaches bottom; with bottom -1500 the interest
      // series is negative.
      a[k] = c.top * k / 20;
      b[k] = c.bottom * k / 20;
    }
    ChartDescription d;
    chart::LoanAmortGraph(d, a, b, a, 1, 20, 21);
    View view;
    chart::drawChart(*view.widget, d);
    auto* axis = qobject_cast<QCategoryAxis*>(view.chart().axes(Qt::Vertical).value(0));
    ASSERT_NE(axis, nullptr);
    const QStringList labels = axis->categoriesLabels();
    for (const auto& label : c.shown)
      EXPECT_TRUE(labels.contains(label))
          << label.toStdString() << " in " << labels.join('|').toStdString();
    for (const auto& label : c.notShown)
      EXPECT_FALSE(labels.contains(label)) << label.toStdString();
    EXPECT_EQ(axis->titleText(), "CAPITAL, INTEREST, INCOME");
    // The axis range must cover both extremes, so its ends may be rounded outward to a labelled
    // step.
    EXPECT_LE(axis->min(), c.bottom);
    EXPECT_GE(axis->max(), c.top);
  }
}

TEST(ChartDrawing, PrintsOnePageInTheChosenOrientation) {
  testApp();
  QTemporaryDir dir;
  const auto a = rising(20, 100);
  ChartDescription c;
  chart::EMVAmortGraph(c, a, a, a, 20);
  for (auto orientation : {chart::PrintOrientation::Portrait, chart::PrintOrientation::Landscape}) {
    const bool landscape = orientation == chart::PrintOrientation::Landscape;
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    // The same description is printed twice, only its orientation field changed between runs.
    c.printOrientation = orientation;
    const QString path = dir.filePath(landscape ? "landscape.pdf" : "portrait.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ASSERT_TRUE(chart::printChart(c, printer));

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QSizeF page = pdf.pagePointSize(0);
    // A landscape page is wider than tall, a portrait page taller than wide.
    EXPECT_EQ(page.width() > page.height(), landscape);
    // The single page is rasterised at 200 x 200 to show it carries the drawn chart, not an empty
    // sheet.
    EXPECT_GT(inkedPixels(pdf.render(0, QSize(200, 200))), 100);
  }
}

}  // namespace
