#pragma once

// What the calculator and shell-information tests share: the application object, a fresh
// program folder holding copies of the build's supplied files, scripted services and a main
// window area with its registry.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Variant.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/support/WindowTests.h"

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

// Every row of a table of a database file, each by its field names.
std::vector<std::map<std::string, tv::Variant>> allRows(const std::string& database,
                                                        const std::string& table);

// How many rows a table of a database file holds.
int tableRows(const std::string& database, const std::string& table);

// The rows of the amortisation table Amort of a print database: year, capital, interest,
// required.
std::vector<std::vector<double>> amortTable(const std::string& database);

// The text of every page of a PDF file.
std::string pdfText(const std::string& pdf);

// An entry out of range for a number box of window W, and the message it brings.
template <typename W>
struct RangeEntry {
  ui::NumberBox* (W::*box)() const;
  const char* typed;
  const char* text;
  const char* title;
};

// Types each entry into its box and leaves the box for OK: each shows its one error message and
// the focus stays in the box.
template <typename W, std::size_t N>
void expectRangeMessages(svc::ScriptedServices& scripted, W* w, const RangeEntry<W> (&entries)[N]) {
  for (const RangeEntry<W>& c : entries) {
    SCOPED_TRACE(c.typed);
    scripted.messages.clear();
    ui::NumberBox* box = (w->*c.box)();
    window_test::retype(box, c.typed);
    w->cmdOK()->setFocus();
    ASSERT_EQ(scripted.messages.size(), 1u);
    window_test::expectMessage(scripted.lastMessage(), c.text, 16, c.title);
    EXPECT_EQ(QApplication::focusWidget(), box);
  }
}

}  // namespace calc_test
