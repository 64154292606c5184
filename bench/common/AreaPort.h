#pragma once

// What the client file windows need of the main window, for the benchmarks: an area of child
// windows and its registry, with no client panel and no menu to change.

#include <QMdiArea>

#include "clientfile/FileCommands.h"
#include "platform/ui/WindowRegistry.h"

namespace bench_support {

class AreaPort : public clientfile::MainWindowPort {
 public:
  AreaPort() : registry(&area) {}
  ui::WindowRegistry& windows() override { return registry; }
  void hideClientPanel() override {}
  void setFileMenuEnabled(bool) override {}
  QMdiArea area;
  ui::WindowRegistry registry;
};

}  // namespace bench_support
