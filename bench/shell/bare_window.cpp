// The yardstick of the start-up benchmark: a bare Qt main window, built, shown and painted the
// way the program shows its own, and nothing else. It links Qt Widgets alone.

#include <QApplication>
#include <QMainWindow>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(947, 692);
  window.showMaximized();
  window.setWindowTitle("Torvane");
  QCoreApplication::processEvents();
  std::_Exit(0);
}
