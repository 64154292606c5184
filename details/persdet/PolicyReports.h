#pragma once

// The two reports of the policy list: the list of every field of every policy
// ("PolInvestDetails.rpt") and the schedule of totals and summaries ("PolInvestSchedule.rpt").
// The Policies & Investments window offers them through its print frame; the death, disability
// and retirement analyses print the schedule after their own report. Both read the destination
// from PolInvPrintDest (0 preview window, 1 printer; any other value fills the tables and runs
// nothing) and change nothing in the record.

#include <cstdint>
#include <string>
#include <vector>

#include "core/record/ClientRecord.h"

namespace persdet {

inline constexpr const char* kPolicyListTemplate = "PolInvestDetails.rpt";
inline constexpr const char* kPolicyListTitle = "Policies & Investments Details";
inline constexpr const char* kScheduleTemplate = "PolInvestSchedule.rpt";
inline constexpr const char* kScheduleTitle = "Policies & Investments Schedule";

// The template's path as the report object is given it: the program folder, "\" and the name.
std::string templatePath(const std::string& templateFile);

// Sets the preview title and the template and, for destination 0 or 1, runs the report.
void runReport(const std::string& title, const std::string& templateFile, int destination);

// A failure to write the print database, told to the user in one critical message.
void reportPrintFailure(const std::string& description);

// PrintPolInvList. includeNotes is PolInvIncNotesChosen. False when the print tables could not
// be written (the user has been told; the report did not run).
bool PrintPolInvList(const record::ClientRecord& rec, int includeNotes);

// PrintPolInvSchedule. invBensMatValueFwdAmount holds the investment maturity values of the
// last CalculatePolInv, indexed by record number. False as above.
bool PrintPolInvSchedule(const record::ClientRecord& rec,
                         const std::vector<double>& invBensMatValueFwdAmount);

// The print frame's destination buttons: sets PolInvPrintDest, then prints the list and then the
// schedule as chosen. The schedule is not started when the list failed; false when a report's
// tables could not be written.
struct PolicyPrintChoice {
  int destination = 0;    // 1 "P&rint directly to printer", 0 "&View/Export report"
  bool list = false;      // PolInvListChosen
  bool schedule = false;  // PolInvScheduleChosen
  int includeNotes = 0;   // PolInvIncNotesChosen
};
bool printPolicyReports(record::ClientRecord& rec, const PolicyPrintChoice& choice,
                        const std::vector<double>& invBensMatValueFwdAmount);

}  // namespace persdet
