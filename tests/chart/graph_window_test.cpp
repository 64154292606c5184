#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPdfDocument>
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <vector>

#include "output/graph/frmGraph.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/ScriptedServices.h"
#include "tests/chart/TestApp.h"

namespace {

using chart::PrintOrientation;

std::vector<double> years(int elements) {
  std::vector<double> v(elements + 1);
  for (int k = 1; k <= elements; ++k) v[k] = 1000.0 * k;
  return v;
}

QRadioButton* option(QWidget& w, int i) {
  return w.findChild<QRadioButton*>(QString("Option1(%1)").arg(i));
}

int graphWindows(QMdiArea& area) {
  int n = 0;
  for (auto* sub : area.subWindowList())
    if (sub->widget() && sub->widget()->objectName() == "frmGraph") ++n;
  return n;
}

TEST(frmGraph, OpensWithItsControlsAndPortraitSelected) {
  testApp();
  frmGraph g;
  EXPECT_EQ(g.objectName(), "frmGraph");
  EXPECT_EQ(g.windowTitle(), "Graph");
  ASSERT_NE(g.findChild<QChartView*>("ChartFX1"), nullptr);
  ASSERT_NE(g.findChild<QFrame*>("Frame1"), nullptr);
  auto* label = g.findChild<QLabel*>("Label1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Print :");
  ASSERT_NE(option(g, 0), nullptr);
  ASSERT_NE(option(g, 1), nullptr);
  EXPECT_EQ(option(g, 0)->text(), "Portrait");
  EXPECT_EQ(option(g, 1)->text(), "Landscape");
  EXPECT_TRUE(option(g, 0)->isChecked());
  EXPECT_FALSE(option(g, 1)->isChecked());
  EXPECT_EQ(g.printOrientation(), PrintOrientation::Portrait);
  // The chart fills the client area.
  EXPECT_EQ(g.chartView()->geometry(), g.rect());
}

TEST(frmGraph, OptionsSetThePrintOrientation) {
  testApp();
  frmGraph g;
  option(g, 1)->click();
  EXPECT_EQ(g.printOrientation(), PrintOrientation::Landscape);
  EXPECT_FALSE(option(g, 0)->isChecked());
  option(g, 0)->click();
  EXPECT_EQ(g.printOrientation(), PrintOrientation::Portrait);
}

TEST(frmGraph, AnOperationDrawsTheChartAndReturnsTheClippedCount) {
  testApp();
  const auto a = years(60);
  frmGraph g;
  EXPECT_EQ(g.NADAmortGraph(a, a, a, a, 51), 50);
  QChart* c = g.chartView()->chart();
  EXPECT_EQ(c->title(), "Illustration of Life of Capital");
  ASSERT_EQ(c->series().size(), 4);
  EXPECT_EQ(g.description().pointCount(), 51);
}

TEST(frmGraph, ReloadInTheMdiAreaReplacesTheOpenChartAndStartsInPortrait) {
  testApp();
  const auto a = years(60);
  QMdiArea area;
  area.resize(1200, 900);
  area.show();

  frmGraph* first = reloadGraph(
      &area, [&](frmGraph& g) { g.NADAmortGraph(a, a, a, a, 20); }, "Needs Analysis for Death");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->windowTitle(), "Needs Analysis for Death");
  EXPECT_EQ(area.activeSubWindow()->windowTitle(), "Needs Analysis for Death");
  option(*first, 1)->click();
  ASSERT_EQ(first->printOrientation(), PrintOrientation::Landscape);
  QPointer<frmGraph> old(first);

  frmGraph* second = reloadGraph(&area, [&](frmGraph& g) { g.LoanAmortGraph(a, a, a, 1, 10, 11); });
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(graphWindows(area), 1);
  EXPECT_EQ(second->windowTitle(), "Graph");
  EXPECT_EQ(second->printOrientation(), PrintOrientation::Portrait);
  EXPECT_TRUE(option(*second, 0)->isChecked());
  EXPECT_EQ(second->description().topTitle, "Illustration of Loan Repayment");
  ASSERT_EQ(area.activeSubWindow()->widget(), second);
  EXPECT_EQ(area.activeSubWindow()->pos(), QPoint(0, 0));
}

TEST(frmGraph, ReloadUnderAPlainParentKeepsOneChartWindow) {
  testApp();
  const auto a = years(20);
  QWidget parent;
  parent.resize(1200, 900);
  QPointer<frmGraph> first = reloadGraph(
      &parent, [&](frmGraph& g) { g.IncFromSharesAmortGraph(a, a, a, 2, 35, 36); },
      "Income From Shares");
  EXPECT_EQ(first->windowTitle(), "Income From Shares");
  EXPECT_EQ(first->description().pointCount(), 20);
  first->move(100, 100);

  frmGraph* second = reloadGraph(&parent, [&](frmGraph& g) { g.EMVAmortGraph(a, a, a, 19); });
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(parent.findChildren<frmGraph*>().size(), 1);
  EXPECT_EQ(second->pos(), QPoint(0, 0));
  EXPECT_EQ(second->windowTitle(), "Graph");
}

TEST(frmGraph, PrintAsksForThePrinterAndPrintsInTheChosenOrientation) {
  testApp();
  ui::ScopedScriptedServices services;
  QTemporaryDir dir;
  const QString path = dir.filePath("chart.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  frmGraph::setPrinterSource([&] { return &printer; });

  const auto a = years(30);
  frmGraph g;
  g.LoanAmortGraph(a, a, a, 1, 30, 31);
  option(g, 1)->click();

  services.scripted.printerDialogResult = false;  // cancelled: nothing printed
  g.print();
  EXPECT_EQ(services.scripted.printerDialogs, 1);
  EXPECT_FALSE(QFileInfo::exists(path));

  services.scripted.printerDialogResult = true;
  g.print();
  EXPECT_EQ(services.scripted.printerDialogs, 2);
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
  const QSizeF page = pdf.pagePointSize(0);
  EXPECT_GT(page.width(), page.height());
  frmGraph::setPrinterSource(nullptr);

  // Without a source of its own the chart goes to the printer the dialog set up for the
  // program, not to one the dialog never saw.
  const QString programs = dir.filePath("program.pdf");
  QPrinter& chosen = report::programPrinter();
  chosen.setOutputFormat(QPrinter::PdfFormat);
  chosen.setOutputFileName(programs);
  g.print();
  EXPECT_EQ(services.scripted.printerDialogs, 3);
  EXPECT_TRUE(QFileInfo::exists(programs));
}

}  // namespace
