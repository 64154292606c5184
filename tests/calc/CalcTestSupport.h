#pragma once

// What the calculator and shell-information tests share: the application object, a fresh
// program folder holding copies of the build's supplied files, scripted services and a main
// window area with its registry.

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Variant.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/WindowRegistry.h"

namespace calc_test {

QApplication& testApp();

// A temporary program folder with copies of the named files of the build's program folder
// ($TORVANE_PROGRAM_DIR), made the program's folder: settings, PrintDbPath and the report
// object's print database point into it. The current record is reset to its starting state.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::vector<std::string>& files = {"Print.mdb", "Inflatin.rpt",
                                                                  "Torvane.ini"});
  ~ProgramFolder();
  std::string path() const { return tmp_.path().toStdString(); }
  std::string file(const std::string& name) const;
  // Rewrites "Torvane.ini" with these lines and reads the settings again.
  void writeSettings(const std::string& lines);

 private:
  QTemporaryDir tmp_;
};

// The main window as the windows see it: a frame with the area of child windows, shown and
// active, and the registry over that area.
struct MainWindow {
  QMainWindow frame;
  QMdiArea* area;
  std::unique_ptr<ui::WindowRegistry> registry;
  MainWindow();
  ~MainWindow();
};

// The first row of a table of a database file.
tv::Variant firstField(const std::string& database, const std::string& table,
                       const std::string& field);

// The text of every page of a PDF file.
std::string pdfText(const std::string& pdf);

}  // namespace calc_test
