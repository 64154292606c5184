#include "tests/support/WindowTests.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"

namespace window_test {

QApplication& application() {
  static int argc = 1;
  static char name[] = "torvane_tests";
  static char* argv[] = {name, nullptr};
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  return *new QApplication(argc, argv);
}

WindowArea::~WindowArea() {
  registry.unloadAll();
  for (auto* preview : report::rptMainPrint().previews()) delete preview;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool WindowArea::show(int width, int height) {
  area.resize(width, height);
  area.show();
  area.activateWindow();
  return QTest::qWaitForWindowActive(&area);
}

bool WindowArea::unload(const QString& name) {
  const bool unloaded = registry.unload(name);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return unloaded;
}

void retype(QLineEdit* box, const QString& text) {
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->selectAll();
  if (text.isEmpty())
    QTest::keyClick(box, Qt::Key_Backspace);
  else
    QTest::keyClicks(box, text);
}

void type(QLineEdit* box, const QString& text) {
  ASSERT_NO_FATAL_FAILURE(retype(box, text));
  QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace window_test
