#pragma once

// What the needs-analysis window tests share: finding and clicking controls, and a window area
// with both analysis windows and the chart window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTest>

#include "analyses/death/frmNeedsAnalysis.h"
#include "output/graph/frmGraph.h"
#include "platform/services/ScriptedServices.h"
#include "tests/analyses/NARecordSupport.h"
#include "tests/support/WindowTests.h"

namespace na_test {

template <typename T = QWidget>
T* find(QWidget* w, const QString& name) {
  return window_test::child<T>(w, name);
}

inline void click(QWidget* w, const QString& name) {
  QTest::mouseClick(find<QAbstractButton>(w, name), Qt::LeftButton);
}

// A window area of `size` with frmNADeath, frmNADisability and frmGraph registered. The client
// record is left to the test (a fixture's program folder may have set its paths).
class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(QSize size = QSize(1200, 900)) : size_(size) {}

  void SetUp() override {
    area_.registry.add("frmNADeath",
                       [this] { return analyses::makeNADeathWindow(area_.registry); });
    area_.registry.add("frmNADisability",
                       [this] { return analyses::makeNADisabilityWindow(area_.registry); });
    area_.registry.add("frmGraph", makeGraphWindow);
    ASSERT_TRUE(area_.show(size_.width(), size_.height()));
  }

  analyses::frmNeedsAnalysis* open(const char* name = "frmNADeath", QPoint at = QPoint(10, 10)) {
    auto* w = qobject_cast<analyses::frmNeedsAnalysis*>(area_.registry.open(name, at));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  svc::ScopedScriptedServices services_;
  window_test::WindowArea area_;

 private:
  QSize size_;
};

}  // namespace na_test
