#pragma once

// A fresh program folder for each test, holding copies of the supplied files of the build, and
// the small database helpers the start-up tests use.

#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Variant.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

namespace shell_test {

using tv::Variant;

// The one application object of the test program, created on first use.
QApplication& testApp();

class ProgramFolder {
 public:
  // Copies "Default.Mdb", "Print.mdb" and "Torvane.ini" from the build's program folder
  // ($TORVANE_PROGRAM_DIR), leaving out the names given.
  explicit ProgramFolder(const std::vector<std::string>& leaveOut = {});

  QString dir() const { return tmp_.path(); }
  std::string path() const { return tmp_.path().toStdString(); }
  std::string file(const std::string& name) const {
    return (std::filesystem::path(path()) / name).string();
  }

 private:
  QTemporaryDir tmp_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

using test_support::addRow;
using test_support::firstField;
// Sets fields of the first row.
void editFirst(db::Database& database, const std::string& table,
               const std::vector<std::pair<std::string, Variant>>& fields);
std::vector<Variant> column(db::Database& database, const std::string& table,
                            const std::string& field);
void deleteAllRows(db::Database& database, const std::string& table);

}  // namespace shell_test
