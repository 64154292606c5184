/*
 * Shared helpers for the shell tests. They provide one process-wide application object and a
 * per-test program folder filled with copies of the supplied files. They also read and write whole
 * files and run small row and column operations on a db::Database. ProgramFolder makes sure the
 * application exists before anything else. It then copies into its own temporary directory each
 * supplied file that is not in leaveOut.
 */
#include "tests/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/ui/CommandGuard.h"
#include "tests/support/SuppliedFiles.h"

namespace shell_test {

// The statics make the application on the first call only; argc and argv stay static because a
// QApplication keeps using them for its whole lifetime.
QApplication& testApp() {
  static int argc = 1;
  static char name[] = "shell_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's own globals go first at exit.
  static QApplication* app = new ui::Application(argc, argv);
  return *app;
}

ProgramFolder::ProgramFolder(const std::vector<std::string>& leaveOut) {
  // The application has to exist before any Qt object the test goes on to create.
  testApp();
  const char* built = std::getenv("TORVANE_PROGRAM_DIR");
  // An unset variable is reported as a test failure, but the loop below still runs.
  if (built == nullptr) ADD_FAILURE() << "TORVANE_PROGRAM_DIR is not set";
  for (const char* name : {"Default.Mdb", "Print.mdb", "Torvane.ini"}) {
    if (std::find(leaveOut.begin(), leaveOut.end(), name) != leaveOut.end()) continue;
    // copy_file throws if the source is missing or the target already exists; the folder is new
    // for each test, so the targets are too.
    std::filesystem::copy_file(test_support::suppliedFile(name), file(name));
  }
}

std::string readFile(const std::string& path) {
  // Binary mode keeps bytes unchanged; a path that cannot be opened gives an empty string, because
  // the iterators start at end.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& content) {
  // Truncating first means the file holds exactly the given content afterwards.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

void editFirst(db::Database& database, const std::string& table,
               const std::vector<std::pair<std::string, Variant>>& fields) {
  auto rs = database.openTable(table);
  // Requires at least one row; the fields are set on whichever row moveFirst lands on.
  rs->moveFirst();
  rs->edit();
  for (const auto& [name, value] : fields) rs->setField(name, value);
  rs->update();
  rs->close();
}

std::vector<Variant> column(db::Database& database, const std::string& table,
                            const std::string& field) {
  std::vector<Variant> values;
  auto rs = database.openTable(table);
  // An empty table returns no values without moving the recordset at all.
  if (rs->noRows()) return values;
  for (rs->moveFirst(); !rs->eof(); rs->moveNext()) values.push_back(rs->field(field));
  return values;
}

void deleteAllRows(db::Database& database, const std::string& table) {
  // The table name goes into the statement as written, so it must be a plain name the database
  // accepts.
  database.execute("DELETE FROM " + table);
}

}  // namespace shell_test
