#include "tests/chart/TestApp.h"

QApplication& testApp() {
  static int argc = 1;
  static char name[] = "chart_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's own devices outlive any static application object at exit.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
