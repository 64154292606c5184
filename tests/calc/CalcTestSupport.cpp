/*
 * Provides what the calculator tests share. A QApplication is made once, on first use.
 * ProgramFolder builds a temporary folder from copies of the supplied files and points the
 * settings, the current record's PrintDbPath and the report object's print database at it.
 * MainWindow is a shown, active frame around an MDI area and its window registry; on teardown it
 * unloads every window. Small readers give the rows of a database table and the text of a PDF.
 * ProgramFolder calls testApp before any other work, so Qt exists before files, settings or
 * widgets are touched.
 */
#include "tests/calc/CalcTestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/record/ClientRecord.h"
#include "core/settings/Settings.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "tests/support/SuppliedFiles.h"

namespace calc_test {

QApplication& testApp() {
  // argc and argv are static because QApplication keeps references to them, and they must outlive
  // it.
  static int argc = 1;
  static char name[] = "calc_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's own globals go first at exit.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

ProgramFolder::ProgramFolder(const std::vector<std::string>& files) {
  testApp();
  const char* built = std::getenv("TORVANE_PROGRAM_DIR");
  // A missing variable records a non-fatal failure only; construction carries on.
  if (built == nullptr) ADD_FAILURE() << "TORVANE_PROGRAM_DIR is not set";
  for (const auto& name : files)
    std::filesystem::copy_file(test_support::suppliedFile(name), file(name));
  // The record is replaced by a default one before PrintDbPath is set, so no field from an earlier
  // test survives and the reset cannot wipe the new path.
  record::currentRecord() = record::ClientRecord();
  settings::setProgramDir(path());
  record::currentRecord().set("PrintDbPath", file("Print.mdb"));
  report::setPrintDatabasePath(file("Print.mdb"));
}

ProgramFolder::~ProgramFolder() {
  // Deletes the previews the report object still lists, so none outlive the test that opened them.
  for (auto* preview : report::rptMainPrint().previews()) delete preview;
  // Runs before tmp_ is destroyed, so the settings stop naming the folder before it is removed.
  settings::setProgramDir("");
}

std::string ProgramFolder::file(const std::string& name) const {
  return (std::filesystem::path(path()) / name).string();
}

void ProgramFolder::writeSettings(const std::string& lines) {
  // The temporary stream is flushed and closed at the end of this statement, so the settings are
  // re-read from the whole file.
  std::ofstream(file("Torvane.ini"), std::ios::trunc) << lines;
  settings::setProgramDir(path());
}

MainWindow::MainWindow() : area(new QMdiArea) {
  frame.setCentralWidget(area);
  // 947 x 15 = 14205 and 692 x 15 = 10380, at 15 twips per pixel.
  frame.resize(947, 692);  // 14205 x 10380 twips
  registry = std::make_unique<ui::WindowRegistry>(area);
  frame.show();
  frame.activateWindow();
  // Focus changes and key clicks in the tests need the frame active; a timeout is recorded but
  // does not stop the test.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
}

MainWindow::~MainWindow() {
  registry->unloadAll();
  // Runs deferred deletions now, while the frame and area still exist, because the tests never
  // enter an event loop that would run them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

tv::Variant firstField(const std::string& database, const std::string& table,
                       const std::string& field) {
  auto db = db::Database::open(database);
  auto rs = db->openTable(table);
  rs->moveFirst();
  return rs->field(field);
}

std::vector<std::map<std::string, tv::Variant>> allRows(const std::string& database,
                                                        const std::string& table) {
  auto db = db::Database::open(database);
  std::vector<std::map<std::string, tv::Variant>> rows;
  auto q = db->query("SELECT * FROM " + table);
  while (q.next()) {
    std::map<std::string, tv::Variant> row;
    for (int c = 0; c < q.columnCount(); ++c) row[q.columnName(c)] = q.value(c);
    rows.push_back(row);
  }
  return rows;
}

int tableRows(const std::string& database, const std::string& table) {
  return db::Database::open(database)->openTable(table)->recordCount();
}

std::vector<std::vector<double>> amortTable(const std::string& database) {
  auto db = db::Database::open(database);
  auto rs = db->openTable("Amort");
  std::vector<std::vector<double>> rows;
  // Returns before moveFirst, so an empty table yields no rows.
  if (rs->recordCount() == 0) return rows;
  for (rs->moveFirst(); !rs->eof(); rs->moveNext())
    rows.push_back({rs->field("Year").toDouble(), rs->field("Capital").toDouble(),
                    rs->field("Interest").toDouble(), rs->field("Required").toDouble()});
  return rows;
}

std::string pdfText(const std::string& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
  // Waits at most 30 seconds; output not written by then is not read.
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

}  // namespace calc_test
