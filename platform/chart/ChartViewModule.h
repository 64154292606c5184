#pragma once

// The table of the chart view module (libtorvane_chartview.so), which holds everything that
// uses Qt Charts, so that the program loads Qt Charts only when it first draws a chart. The
// program reaches it through ChartDrawing.h; only that file and the module include this one.
//
// The module holds Qt, Qt Charts and the chart description, nothing of the program's own state.

#include <QImage>
#include <QSize>

#include "platform/chart/ChartDescription.h"

class QPrinter;
class QWidget;

namespace chart {

inline constexpr const char* kChartViewModule = "torvane_chartview";

struct ChartViewTable {
  unsigned size;  // sizeof(ChartViewTable), checked by the loader
  // A new, empty chart view (a QChartView) under the parent.
  QWidget* (*createView)(QWidget* parent);
  // Replaces everything on a view made by createView with the description; no effect on any
  // other widget.
  void (*draw)(QWidget& view, const ChartDescription& description);
  QImage (*render)(const ChartDescription& description, QSize size);
  bool (*print)(const ChartDescription& description, QPrinter& printer);
};

}  // namespace chart
