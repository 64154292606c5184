#pragma once

// The Policies & Investments window in a program folder of its own, with scripted services, and
// the ways its tests reach its controls.

#include <gtest/gtest.h>

#include <QPushButton>
#include <optional>
#include <vector>

#include "details/policies/frmPolInvest.h"
#include "platform/services/ScriptedServices.h"
#include "tests/policies/PolicyFixture.h"
#include "tests/support/WindowTests.h"

namespace policies_test {

class PolInvestWindowTest : public ::testing::Test {
 protected:
  // A test's own windows and record come first; this shows the area they open in.
  void SetUp() override {
    windows.registry.add("frmPolInvest", makePolInvestWindow);
    ASSERT_TRUE(windows.show(1000, 800));
  }

  frmPolInvest* open() {
    return static_cast<frmPolInvest*>(windows.registry.open("frmPolInvest", std::nullopt, false));
  }
  template <class T>
  T* find(frmPolInvest* w, const char* name) {
    T* c = qobject_cast<T*>(w->control(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  void click(frmPolInvest* w, const char* button) { find<QPushButton>(w, button)->click(); }
  std::vector<svc::ShownMessage>& messages() { return services.scripted.messages; }

  svc::ScopedScriptedServices services;
  ProgramFolder folder;
  window_test::WindowArea windows;
};

}  // namespace policies_test
