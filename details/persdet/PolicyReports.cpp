/*
 * Fills the print database for a policy report, then sets the shared report object to its template
 * and destination. Each Print function writes its header and rows first and runs the report only
 * if that write succeeded. A failed write shows a message and returns false.
 */
#include "details/persdet/PolicyReports.h"

#include "core/settings/Settings.h"
#include "core/value/AppError.h"
#include "details/persdet/PrintRows.h"
#include "details/persdet/PrintTables.h"
#include "platform/report/ReportObject.h"
#include "platform/services/Services.h"

namespace persdet {

std::string templatePath(const std::string& templateFile) {
  return settings::programDir() + "\\" + templateFile;
}

void runReport(const std::string& title, const std::string& templateFile, int destination) {
  report::ReportObject& rpt = report::rptMainPrint();
  rpt.setWindowTitle(title);
  rpt.setReportFileName(templatePath(templateFile));
  // Only destinations 0 and 1 go on to set the destination and action; any other value leaves just
  // the title and template set.
  if (destination != 0 && destination != 1) return;
  rpt.setDestination(destination);
  rpt.setAction(1);
}

void reportPrintFailure(const std::string& description) {
  svc::services().msgBox("The report could not be written into \"Print.mdb\".\r\n" + description,
                         svc::style::Critical, "Print !");
}

namespace {

int destinationOf(const record::ClientRecord& rec) {
  // A Null or out-of-range PolInvPrintDest raises from toInt16.
  return rec.get("PolInvPrintDest").toInt16();
}

bool fill(const std::string& printDbPath, const PrintRow& header,
          const std::vector<PrintRow>& rows) {
  try {
    writePolicyTables(printDbPath, header, rows);
    return true;
  } catch (const tv::AppError& e) {
    reportPrintFailure(e.description());
    return false;
  }
}

}  // namespace

bool PrintPolInvList(const record::ClientRecord& rec, int includeNotes) {
  if (!fill(rec.text("PrintDbPath"), policyHeaderRow(rec), policyListRows(rec, includeNotes)))
    return false;
  runReport(kPolicyListTitle, kPolicyListTemplate, destinationOf(rec));
  return true;
}

bool PrintPolInvSchedule(const record::ClientRecord& rec,
                         const std::vector<double>& invBensMatValueFwdAmount) {
  if (!fill(rec.text("PrintDbPath"), scheduleHeaderRow(rec, invBensMatValueFwdAmount),
            scheduleRows(rec, invBensMatValueFwdAmount)))
    return false;
  runReport(kScheduleTitle, kScheduleTemplate, destinationOf(rec));
  return true;
}

bool printPolicyReports(record::ClientRecord& rec, const PolicyPrintChoice& choice,
                        const std::vector<double>& invBensMatValueFwdAmount) {
  // The destination is stored first because each Print function reads it back from the record. A
  // failed list stops the run before the schedule.
  rec.set("PolInvPrintDest", static_cast<int16_t>(choice.destination));
  if (choice.list && !PrintPolInvList(rec, choice.includeNotes)) return false;
  if (choice.schedule && !PrintPolInvSchedule(rec, invBensMatValueFwdAmount)) return false;
  return true;
}

}  // namespace persdet
