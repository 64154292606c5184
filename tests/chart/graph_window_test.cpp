#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPdfDocument>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "clientfile/FileCommands.h"
#include "core/record/ClientRecord.h"
#include "output/graph/frmGraph.h"
#include "platform/report/Printing.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/chart/TestApp.h"
#include "tests/support/TestDatabases.h"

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
  // The chart fills the client area under the print row.
  EXPECT_EQ(g.chartView()->geometry().bottomRight(), g.rect().bottomRight());
  // Printing is a button in plain sight, over neither the chart's title nor the options.
  g.show();
  auto* print = g.findChild<QPushButton*>("cmdPrint");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->text(), "Print");
  EXPECT_TRUE(print->isVisible());
  EXPECT_TRUE(g.rect().contains(print->geometry()));
  EXPECT_FALSE(print->geometry().intersects(g.findChild<QFrame*>("Frame1")->geometry()));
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
  auto* view = qobject_cast<QChartView*>(g.chartView());
  ASSERT_NE(view, nullptr);
  QChart* c = view->chart();
  EXPECT_EQ(c->title(), "Illustration of Life of Capital");
  ASSERT_EQ(c->series().size(), 4);
  EXPECT_EQ(g.description().pointCount(), 51);
}

// The main window's area with its registry, which makes the chart window by its name as the
// program does.
struct GraphArea {
  GraphArea() : registry(&area) {
    area.resize(1200, 900);
    area.show();
    registry.add("frmGraph", makeGraphWindow);
  }
  ~GraphArea() {
    registry.unloadAll();
    destroyClosed();
  }
  // Makes the area the active window, as the program's main window is while the user works.
  bool activate() {
    area.activateWindow();
    return QTest::qWaitForWindowActive(&area);
  }
  // Closed windows are destroyed once control is back in the event loop; a test has none.
  static void destroyClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The chart window is closed for good: out of the registry and the area, and destroyed.
  void expectClosed(const QPointer<frmGraph>& graph) {
    EXPECT_FALSE(registry.isLoaded("frmGraph"));
    EXPECT_EQ(graphWindows(area), 0);
    destroyClosed();
    EXPECT_TRUE(graph.isNull());
  }

  QApplication& app = testApp();  // before any widget
  QMdiArea area;
  ui::WindowRegistry registry;
};

TEST(frmGraph, ReloadReplacesTheOpenChartAndStartsInPortrait) {
  const auto a = years(60);
  GraphArea main;

  frmGraph* first = reloadGraph(
      main.registry, [&](frmGraph& g) { g.NADAmortGraph(a, a, a, a, 20); },
      "Needs Analysis for Death");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->windowTitle(), "Needs Analysis for Death");
  EXPECT_EQ(main.area.activeSubWindow()->windowTitle(), "Needs Analysis for Death");
  option(*first, 1)->click();
  ASSERT_EQ(first->printOrientation(), PrintOrientation::Landscape);
  QPointer<frmGraph> old(first);

  frmGraph* second =
      reloadGraph(main.registry, [&](frmGraph& g) { g.LoanAmortGraph(a, a, a, 1, 10, 11); });
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, old.data());
  EXPECT_EQ(main.registry.loaded(), QStringList{"frmGraph"});
  EXPECT_EQ(main.registry.find("frmGraph"), second);
  EXPECT_EQ(graphWindows(main.area), 1);
  EXPECT_EQ(second->windowTitle(), "Graph");
  EXPECT_EQ(second->printOrientation(), PrintOrientation::Portrait);
  EXPECT_TRUE(option(*second, 0)->isChecked());
  EXPECT_EQ(second->description().topTitle, "Illustration of Loan Repayment");
  ASSERT_EQ(main.area.activeSubWindow()->widget(), second);
  EXPECT_EQ(main.area.activeSubWindow()->pos(), QPoint(0, 0));
  // Fixed single border: a close box and nothing to resize it with.
  const Qt::WindowFlags flags = main.area.activeSubWindow()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  GraphArea::destroyClosed();
  EXPECT_TRUE(old.isNull());
}

TEST(frmGraph, ReloadPutsTheNewChartBackAtTheTopLeft) {
  const auto a = years(20);
  GraphArea main;
  QPointer<frmGraph> first = reloadGraph(
      main.registry, [&](frmGraph& g) { g.IncFromSharesAmortGraph(a, a, a, 2, 35, 36); },
      "Income From Shares");
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first->windowTitle(), "Income From Shares");
  EXPECT_EQ(first->description().pointCount(), 20);
  main.registry.subWindow("frmGraph")->move(100, 100);

  frmGraph* second = reloadGraph(main.registry, [&](frmGraph& g) { g.EMVAmortGraph(a, a, a, 19); });
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(main.registry.subWindow("frmGraph")->pos(), QPoint(0, 0));
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->windowTitle(), "Graph");
  EXPECT_EQ(second->description().pointCount(), 19);
}

// New File (which resets the record) and loading a client (which keeps it) close the chart
// window with the other working windows, so no chart of one client stays over the next.
TEST(frmGraph, NewFileAndLoadingCloseTheChartWindow) {
  svc::ScopedScriptedServices services;
  test_support::TempFolder folder("chart");
  record::ClientRecord rec;
  test_support::makeClientDb(folder.file("Data.Mdb"));
  test_support::makeDefaultsDb(folder.file("Default.Mdb"));
  rec.set("DataDbPath", folder.file("Data.Mdb"));
  rec.set("DefaultDbPath", folder.file("Default.Mdb"));

  const auto a = years(30);
  for (const bool resetRecord : {true, false}) {
    SCOPED_TRACE(resetRecord ? "New File" : "loading");
    GraphArea main;
    QPointer<frmGraph> graph =
        reloadGraph(main.registry, [&](frmGraph& g) { g.LoanAmortGraph(a, a, a, 1, 30, 31); });
    ASSERT_FALSE(graph.isNull());

    clientfile::unloadWorkingWindows(main.registry, rec, resetRecord);
    main.expectClosed(graph);
  }
}

TEST(frmGraph, OpensOnItsOrientationAndEscClosesIt) {
  const auto a = years(30);
  GraphArea main;
  ASSERT_TRUE(main.activate());
  QPointer<frmGraph> graph =
      reloadGraph(main.registry, [&](frmGraph& g) { g.LoanAmortGraph(a, a, a, 1, 30, 31); });
  ASSERT_FALSE(graph.isNull());
  // It opens with the focus where it shows, on its first input, the chosen orientation: not on
  // the chart nor on the window itself.
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->objectName().toStdString(), "Option1(0)");

  QTest::keyClick(focus, Qt::Key_Escape);
  main.expectClosed(graph);
}

// Tab goes from Print to the orientation and round to Print again, never to the chart, which
// shows no focus, nor to the window itself; a click on the chart leaves the focus where it is.
TEST(frmGraph, TabGoesBetweenPrintAndTheOrientationNeverToTheChart) {
  const auto a = years(30);
  GraphArea main;
  ASSERT_TRUE(main.activate());
  frmGraph* graph =
      reloadGraph(main.registry, [&](frmGraph& g) { g.LoanAmortGraph(a, a, a, 1, 30, 31); });
  ASSERT_NE(graph, nullptr);
  auto* print = graph->findChild<QPushButton*>("cmdPrint");
  print->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), print);

  QStringList walk;
  for (int i = 0; i < 4 && QApplication::focusWidget(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* at = QApplication::focusWidget();
    walk << (at ? at->objectName() : "(nothing)");
    if (at == print) break;
  }
  ASSERT_GE(walk.size(), 2) << walk.join(" ").toStdString();
  EXPECT_EQ(walk.front(), "Option1(0)") << walk.join(" ").toStdString();
  EXPECT_EQ(walk.back(), "cmdPrint") << walk.join(" ").toStdString();
  for (const QString& stop : walk)
    EXPECT_TRUE(stop == "cmdPrint" || stop.startsWith("Option1(")) << walk.join(" ").toStdString();

  option(*graph, 0)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(option(*graph, 0), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), print);

  auto* view = qobject_cast<QChartView*>(graph->chartView());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->rect().center());
  EXPECT_EQ(QApplication::focusWidget(), print);
}

// The chart's Print with scripted dialogs, through Qt's own printers on a machine with no
// printer installed.
class GraphPrint : public ::testing::Test {
 protected:
  GraphPrint() {
    report::printSettings() = {};  // as the program starts
    const auto a = years(30);
    g.LoanAmortGraph(a, a, a, 1, 30, 31);
  }
  ~GraphPrint() override { report::printSettings() = {}; }

  std::string file(const char* name) const { return dir.filePath(name).toStdString(); }
  static svc::PrintAnswer toFile(const std::string& file) {
    return svc::PrintAnswer{.printer = {.toFile = true}, .file = file};
  }

  QApplication& app = testApp();  // before the window
  svc::ScopedScriptedServices services;
  svc::ScriptedServices& scripted = services.scripted;
  QTemporaryDir dir;
  frmGraph g;
};

TEST_F(GraphPrint, AsksForThePrinterAndPrintsInTheChosenOrientation) {
  g.setCaption("Income From Shares");
  option(g, 1)->click();
  const std::string path = file("chart.pdf");

  g.print();  // the dialog cancelled: nothing printed, nothing said
  ASSERT_EQ(scripted.printDialogs.size(), 1u);
  EXPECT_EQ(scripted.printDialogs[0].title, "Income From Shares");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));

  scripted.printDialogResults = {toFile(path)};
  QTest::mouseClick(g.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
  EXPECT_EQ(scripted.printDialogs.size(), 2u);
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(QString::fromStdString(path)), QPdfDocument::Error::None);
  const QSizeF page = pdf.pagePointSize(0);
  EXPECT_GT(page.width(), page.height());
  EXPECT_TRUE(scripted.messages.empty());

  // The next print starts from the printer chosen, proposing the chart's own file in the folder
  // just used, never the file named for the print before.
  g.print();
  ASSERT_EQ(scripted.printDialogs.size(), 3u);
  EXPECT_TRUE(scripted.printDialogs[2].printer.toFile);
  EXPECT_EQ(scripted.printDialogs[2].file, file("Income From Shares.pdf"));
}

TEST_F(GraphPrint, AFailedPrintSaysSoNamingTheChartAndTheNextOneWorks) {
  const std::string unwritable = file("no such folder/chart.pdf");
  const std::string written = file("chart.pdf");
  scripted.printDialogResults = {svc::PrintAnswer{},  // the default printer: none installed
                                 toFile(unwritable), toFile(written)};
  const std::vector<std::string> told = {"no printer is installed",
                                         "could not be written to \"" + unwritable + "\""};
  for (const auto& part : told) {
    SCOPED_TRACE(part);
    scripted.messages.clear();
    g.print();
    ASSERT_EQ(scripted.messages.size(), 1u);
    EXPECT_EQ(scripted.messages[0].style, svc::style::Critical);
    EXPECT_NE(scripted.messages[0].text.find("The chart \"Graph\""), std::string::npos)
        << scripted.messages[0].text;
    EXPECT_NE(scripted.messages[0].text.find(part), std::string::npos) << scripted.messages[0].text;
  }
  scripted.messages.clear();
  g.print();
  EXPECT_TRUE(scripted.messages.empty());
  QPdfDocument pdf;
  EXPECT_EQ(pdf.load(QString::fromStdString(written)), QPdfDocument::Error::None);
}

}  // namespace
