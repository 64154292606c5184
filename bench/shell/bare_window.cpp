// The bare window as a program of its own, started as the program is: it links Qt Widgets
// alone. With --text-less it shows the window without its menu and status bar.

#include <QApplication>
#include <cstdlib>
#include <cstring>

#include "bench/shell/BareWindow.h"

int main(int argc, char** argv) {
  const bool textLess = argc > 1 && std::strcmp(argv[1], "--text-less") == 0;
  QApplication app(argc, argv);
  QMainWindow window;
  showBareWindow(window, !textLess);
  std::_Exit(0);
}
