// The bare window as a program of its own, started as the program is: it links Qt Widgets
// alone.

#include <QApplication>
#include <cstdlib>

#include "bench/shell/BareWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  showBareWindow(window);
  std::_Exit(0);
}
