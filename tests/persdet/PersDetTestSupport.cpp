/*
 * Builds a temporary program folder holding the supplied print database and report files, and
 * points the settings and the report layer at it. Free functions then make a client record in its
 * reset state, resize its policy lists with empty inception dates, and extract a PDF's text
 * through pdftotext.
 */
#include "tests/persdet/PersDetTestSupport.h"

#include <QFile>
#include <QProcess>
#include <cstdlib>
#include <stdexcept>

#include "core/settings/Settings.h"
#include "core/value/Dates.h"
#include "platform/report/ReportObject.h"
#include "tests/support/SuppliedFiles.h"

ProgramFolder::ProgramFolder() {
  for (const char* name :
       {"Print.mdb", "PersDetl.rpt", "PolInvestDetails.rpt", "PolInvestSchedule.rpt"}) {
    // A copy that fails throws, so no test runs against a folder that lacks a report or the print
    // database.
    if (!QFile::copy(QString::fromStdString(test_support::suppliedFile(name).string()),
                     QString::fromStdString(file(name))))
      throw std::runtime_error(std::string("cannot copy the supplied ") + name);
  }
  settings::setProgramDir(dir_.path().toStdString());
  report::setPrintDatabasePath(printDb());
}

std::string ProgramFolder::file(const std::string& name) const {
  return dir_.filePath(QString::fromStdString(name)).toStdString();
}

// Only scalar members that have a non-empty reset value and are not marked Kept are set. After
// that come the print path and a single policy whose inception date is empty.
record::ClientRecord freshRecord(const std::string& printDbPath) {
  record::ClientRecord rec;
  for (const auto& m : record::allMembers())
    if (m.shape == record::Shape::Scalar && !m.resetValue.isEmpty() &&
        m.reset != record::ResetStep::Kept)
      rec.set(m.name, m.resetValue);
  rec.set("PrintDbPath", printDbPath);
  rec.set("PolInvCount", int16_t{1});
  rec.setPolicy("InceptionDate", 1, static_cast<double>(tv::kEmptyDateBox));
  return rec;
}

void setPolicyCount(record::ClientRecord& rec, int count) {
  // The lists are resized first; then every policy from 1 to count gets the empty inception date.
  rec.resizePolicyLists(count, false);
  rec.set("PolInvCount", static_cast<int16_t>(count));
  for (int k = 1; k <= count; ++k)
    rec.setPolicy("InceptionDate", k, static_cast<double>(tv::kEmptyDateBox));
}

std::string pdfText(const std::string& pdf) {
  QProcess p;
  // -layout keeps the page's column layout, and "-" sends the text to standard output. The call
  // waits up to 30 seconds and returns whatever output was produced by then.
  p.start(QStringLiteral("pdftotext"),
          {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}
