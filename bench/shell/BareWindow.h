#pragma once

// The yardsticks of the start-up benchmark: a bare main window shown as the program shows its own
// (restored size, maximised, captioned) and painted once. The yardstick proper has one menu and a
// status bar holding one text label: any window with a caption pays for loading the fonts, and
// a yardstick without text would leave that cost to the program alone. The text-less window is
// kept to show what the fonts cost.

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

inline void showBareWindow(QMainWindow& window, bool withText = true) {
  if (withText) {
    window.menuBar()->addMenu("&File")->addAction("E&xit");
    window.statusBar()->addWidget(new QLabel("Ready"));
  }
  window.resize(947, 692);
  window.showMaximized();
  window.setWindowTitle("Torvane");
  QCoreApplication::processEvents();
}
