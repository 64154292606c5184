#include "output/graph/frmGraph.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPoint>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/value/AppError.h"
#include "platform/chart/ChartDrawing.h"
#include "platform/report/Printing.h"
#include "platform/services/Services.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/TitleButtons.h"
#include "platform/ui/WindowRegistry.h"

namespace {

// The chart at 15 twips a pixel: 9600 x 7200 twips, under the row of print controls.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

}  // namespace

frmGraph::frmGraph(QWidget* parent) : ui::ChildWindow("frmGraph", parent) {
  setWindowTitle("Graph");

  ChartFX1_ = chart::createChartView(this);
  ChartFX1_->setObjectName("ChartFX1");
  // The chart shows nothing of a focus: the keyboard works Print and the orientation instead.
  ChartFX1_->setFocusPolicy(Qt::NoFocus);
  ChartFX1_->setContextMenuPolicy(Qt::ActionsContextMenu);
  printAction_ = new QAction("Print", ChartFX1_);
  printAction_->setObjectName("actPrint");
  ChartFX1_->addAction(printAction_);
  connect(printAction_, &QAction::triggered, this, [this] { print(); });

  // Print in plain sight as well as in the chart's menu, and the orientation beside it, in a row
  // of their own above the chart, which keeps its whole size under them.
  cmdPrint_ = new QPushButton("Print", this);
  cmdPrint_->setObjectName("cmdPrint");
  cmdPrint_->setAutoDefault(false);
  cmdPrint_->adjustSize();
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { print(); });

  Frame1_ = new QFrame(this);
  Frame1_->setObjectName("Frame1");
  Frame1_->setFrameShape(QFrame::NoFrame);
  auto* row = new QHBoxLayout(Frame1_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  Label1_ = new QLabel("Print :", Frame1_);
  Label1_->setObjectName("Label1");
  row->addWidget(Label1_);
  const char* captions[2] = {"Portrait", "Landscape"};
  for (int i = 0; i < 2; ++i) {
    Option1_[i] = new QRadioButton(captions[i], Frame1_);
    Option1_[i]->setObjectName(ui::indexed("Option1", i));
    row->addWidget(Option1_[i]);
  }
  Frame1_->adjustSize();

  constexpr int kMargin = 4;
  const int rowHeight = std::max(cmdPrint_->height(), Frame1_->height()) + 2 * kMargin;
  cmdPrint_->move(12, (rowHeight - cmdPrint_->height()) / 2);
  Frame1_->move(kWidth / 2 + 40, (rowHeight - Frame1_->height()) / 2);
  ChartFX1_->setGeometry(0, rowHeight, kWidth, kHeight);
  setFixedSize(kWidth, rowHeight + kHeight);

  // Tab reads the row as it lies, Print before the orientation beside it, rather than the
  // options first as buttons otherwise come last.
  QWidget::setTabOrder(cmdPrint_, Option1_[0]);
  QWidget::setTabOrder(Option1_[0], Option1_[1]);
  keepOwnTabOrder();
  // Esc closes the chart as the report preview closes.
  setEscapeCloses(true);

  Option1_[0]->setChecked(true);
  connect(Option1_[0], &QRadioButton::toggled, this, [this](bool on) {
    if (on) setOrientation(chart::PrintOrientation::Portrait);
  });
  connect(Option1_[1], &QRadioButton::toggled, this, [this](bool on) {
    if (on) setOrientation(chart::PrintOrientation::Landscape);
  });

  redraw();
}

frmGraph::~frmGraph() = default;

void frmGraph::load() {
  // Fixed single border: a close box, no minimise or maximise button.
  ui::setTitleButtons(this, ui::TitleButton::Close);
}

void frmGraph::redraw() {
  chart::drawChart(*ChartFX1_, description_);
}

void frmGraph::setOrientation(chart::PrintOrientation orientation) {
  description_.printOrientation = orientation;
}

void frmGraph::setCaption(const QString& caption) {
  description_.caption = caption.toStdString();
  setWindowTitle(caption);
}

void frmGraph::NAEDUAmortGraph(Values INTRL, Values DRAWL, Values CAPL, int n) {
  chart::NAEDUAmortGraph(description_, INTRL, DRAWL, CAPL, n);
  redraw();
}

void frmGraph::LivAnnGraph(Values T2, Values T1, int livAnnYears) {
  chart::LivAnnGraph(description_, T2, T1, livAnnYears);
  redraw();
}

int frmGraph::EMVGraph(std::string_view typeInvest, int term, Values paidSeries, Values valueSeries,
                       Values value2Series) {
  const int points =
      chart::EMVGraph(description_, typeInvest, term, paidSeries, valueSeries, value2Series);
  redraw();
  return points;
}

int frmGraph::EMVGraph(const std::function<void()>& runProjection, std::string_view typeInvest,
                       int term, Values paidSeries, Values valueSeries, Values value2Series) {
  const int points = chart::EMVGraph(description_, runProjection, typeInvest, term, paidSeries,
                                     valueSeries, value2Series);
  redraw();
  return points;
}

int frmGraph::NADAmortGraph(Values INTRL, Values DRAWL, Values CAPL, Values MARVA, int n) {
  const int clipped = chart::NADAmortGraph(description_, INTRL, DRAWL, CAPL, MARVA, n);
  redraw();
  return clipped;
}

int frmGraph::NADISAmortGraph(Values INTRL, Values DRAWL, Values CAPL, Values MARVA, int n) {
  const int clipped = chart::NADISAmortGraph(description_, INTRL, DRAWL, CAPL, MARVA, n);
  redraw();
  return clipped;
}

int frmGraph::NARAAmortGraph(Values INTRL, Values DRAWL, Values CAPL, Values MARVA, int n,
                             double ageRetiment) {
  const int clipped =
      chart::NARAAmortGraph(description_, INTRL, DRAWL, CAPL, MARVA, n, ageRetiment);
  redraw();
  return clipped;
}

void frmGraph::LoanAmortGraph(Values ACP, Values AIP, Values BL, int AFLAG, int Xp, int yp) {
  chart::LoanAmortGraph(description_, ACP, AIP, BL, AFLAG, Xp, yp);
  redraw();
}

void frmGraph::IncFromSharesAmortGraph(Values GIS1, Values GIS2, Values GIS3, int AFLAG, int Xp,
                                       int yp) {
  chart::IncFromSharesAmortGraph(description_, GIS1, GIS2, GIS3, AFLAG, Xp, yp);
  redraw();
}

void frmGraph::EMVAmortGraph(Values INTR, Values NEEDS, Values CAPX, int q) {
  chart::EMVAmortGraph(description_, INTR, NEEDS, CAPX, q);
  redraw();
}

void frmGraph::DCAmortGraph(Values ACP, Values AIP, Values BL, int Xp, int yp, int AFLAG) {
  chart::DCAmortGraph(description_, ACP, AIP, BL, Xp, yp, AFLAG);
  redraw();
}

bool frmGraph::printChart(QPrinter& printer) {
  return chart::printChart(description_, printer);
}

void frmGraph::print() {
  report::PrintJob job;
  job.kind = report::PrintKind::Chart;
  job.title = windowTitle();
  // No load failure to catch here: the window exists, so the chart module is loaded for good.
  job.paint = [this](QPrinter& printer, int) { return printChart(printer); };
  report::printAfterDialog(job);
}

ui::ChildWindow* makeGraphWindow() {
  return new frmGraph;
}

frmGraph* reloadGraph(ui::WindowRegistry& windows, const std::function<void(frmGraph&)>& draw,
                      const QString& caption) {
  // Never the old window again: a new one starts in Portrait with nothing drawn.
  windows.unload("frmGraph");
  frmGraph* graph = nullptr;
  try {
    graph = qobject_cast<frmGraph*>(windows.load("frmGraph"));
  } catch (const tv::AppError& e) {
    // The chart module could not be loaded: there is no chart to show.
    svc::services().msgBox(e.description(), svc::style::Critical, "Graph");
    return nullptr;
  }
  if (!graph) return nullptr;
  if (draw) draw(*graph);
  if (!caption.isEmpty()) graph->setCaption(caption);
  windows.open("frmGraph", QPoint(0, 0), false);
  return graph;
}
