// Without the chart module the program goes on: a graph button tells the user which file is
// missing and opens no window. A program of its own, so that no other test has loaded the module.

#include <gtest/gtest.h>

#include <QMdiArea>

#include "output/graph/frmGraph.h"
#include "platform/chart/ChartViewModule.h"
#include "platform/module/Module.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/chart/TestApp.h"
#include "tests/support/ModuleTests.h"

namespace {

TEST(frmGraph, WithoutTheChartModuleReloadTellsTheUserAndOpensNothing) {
  testApp();
  test_support::WithoutModules withoutModules;
  svc::ScopedScriptedServices services;
  QMdiArea area;
  ui::WindowRegistry registry(&area);
  registry.add("frmGraph", makeGraphWindow);

  bool drawn = false;
  frmGraph* graph = nullptr;
  EXPECT_NO_THROW(graph = reloadGraph(
                      registry, [&](frmGraph&) { drawn = true; }, "Graph"));
  EXPECT_EQ(graph, nullptr);
  EXPECT_FALSE(drawn);
  EXPECT_FALSE(registry.isLoaded("frmGraph"));
  EXPECT_TRUE(area.subWindowList().isEmpty());

  ASSERT_EQ(services.scripted.messages.size(), 1u);
  const svc::ShownMessage& shown = services.scripted.messages[0];
  EXPECT_EQ(shown.style, svc::style::Critical);
  EXPECT_EQ(shown.title, "Graph");
  EXPECT_NE(shown.text.find(module::modulePath(chart::kChartViewModule)), std::string::npos)
      << shown.text;
}

}  // namespace
