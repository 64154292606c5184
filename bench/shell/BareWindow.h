#pragma once

// The yardstick of the start-up benchmark: a bare main window shown as the program shows its
// own (restored size, maximised, captioned) and painted once.

#include <QCoreApplication>
#include <QMainWindow>

inline void showBareWindow(QMainWindow& window) {
  window.resize(947, 692);
  window.showMaximized();
  window.setWindowTitle("Torvane");
  QCoreApplication::processEvents();
}
