#pragma once

// frmGraph: the one chart window, a child window of the main window kept by its window
// registry, so that New File and loading close it with the other working windows. A caller
// draws a graph through reloadGraph, which replaces any open chart window with a new one and
// runs exactly one of the ten chart operations on it. The window offers the print orientation
// above the chart, and Print as a button in the window and in the chart's context menu. The
// keyboard goes between Print and the orientation, never to the chart; Esc closes the window.

#include <functional>
#include <string_view>

#include "output/chart/ChartOps.h"
#include "platform/chart/ChartDescription.h"
#include "platform/ui/ChildWindow.h"

class QAction;
class QFrame;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace ui {
class WindowRegistry;
}

class frmGraph : public ui::ChildWindow {
  Q_OBJECT

 public:
  using Values = chart::Values;

  // Throws tv::AppError (tv::err::DllLoad) when the chart module cannot be loaded.
  explicit frmGraph(QWidget* parent = nullptr);
  ~frmGraph() override;

  // The ten chart operations (see output/chart/ChartOps.h); each draws the chart at once.
  void NAEDUAmortGraph(Values INTRL, Values DRAWL, Values CAPL, int n);
  void LivAnnGraph(Values T2, Values T1, int livAnnYears);
  int EMVGraph(std::string_view typeInvest, int term, Values paidSeries, Values valueSeries,
               Values value2Series);
  int EMVGraph(const std::function<void()>& runProjection, std::string_view typeInvest, int term,
               Values paidSeries, Values valueSeries, Values value2Series);
  int NADAmortGraph(Values INTRL, Values DRAWL, Values CAPL, Values MARVA, int n);
  int NADISAmortGraph(Values INTRL, Values DRAWL, Values CAPL, Values MARVA, int n);
  int NARAAmortGraph(Values INTRL, Values DRAWL, Values CAPL, Values MARVA, int n,
                     double ageRetiment);
  void LoanAmortGraph(Values ACP, Values AIP, Values BL, int AFLAG, int Xp, int yp);
  void IncFromSharesAmortGraph(Values GIS1, Values GIS2, Values GIS3, int AFLAG, int Xp, int yp);
  void EMVAmortGraph(Values INTR, Values NEEDS, Values CAPX, int q);
  void DCAmortGraph(Values ACP, Values AIP, Values BL, int Xp, int yp, int AFLAG);

  // The window caption ("Graph" until a caller sets another).
  void setCaption(const QString& caption);

  const chart::ChartDescription& description() const { return description_; }
  chart::PrintOrientation printOrientation() const { return description_.printOrientation; }
  // The chart view (a QChartView, see platform/chart/ChartDrawing.h).
  QWidget* chartView() const { return ChartFX1_; }

  // Prints the chart on the printer in the chosen orientation.
  bool printChart(QPrinter& printer);
  // The Print command: the print dialog, then the chart on the printer or file chosen there.
  // A failure is told, naming the chart by its caption.
  void print();

 protected:
  void load() override;

 private:
  void redraw();
  void setOrientation(chart::PrintOrientation orientation);

  chart::ChartDescription description_;
  QWidget* ChartFX1_ = nullptr;
  QFrame* Frame1_ = nullptr;
  QLabel* Label1_ = nullptr;
  QRadioButton* Option1_[2] = {nullptr, nullptr};
  QAction* printAction_ = nullptr;
  QPushButton* cmdPrint_ = nullptr;
};

// The window the registry makes under the name "frmGraph".
ui::ChildWindow* makeGraphWindow();

// The calling protocol of every graph button: closes any open chart window, loads a new one
// (Portrait selected), runs the one chart operation `draw`, sets the caption when one is given,
// moves the window to 0,0 and brings it to the front. Returns the new window; null when the
// registry has no "frmGraph", or when the chart module cannot be loaded, which the user is told
// in a critical message.
frmGraph* reloadGraph(ui::WindowRegistry& windows, const std::function<void(frmGraph&)>& draw,
                      const QString& caption = QString());
