#pragma once

// What the death and disability analyses print: the one row of NADeath, the year rows of Amort
// and the groups of the itemised schedule, all read from the client record and what the window
// shows. Plain C++, no Qt.

#include <string>
#include <vector>

#include "analyses/common/ItemiseSchedule.h"
#include "analyses/common/NARecord.h"
#include "core/record/ClientRecord.h"
#include "platform/report/PrintDatabase.h"

namespace analyses {

// The printed schedule holds at most this many years (the grid shows up to 51).
inline constexpr int kMaxPrintedYears = 50;

// The number of year rows of the amortisation table and schedule: the years covered and the
// year the funds run out, or, when they outlast the projection, the cover period and one more
// (at most 51). A negative period counts as 0.
int amortRowCount(int yearsCovered, double period);

// The report's texts and templates of one analysis.
struct NAReportTexts {
  const char* excess;     // "Initial Monthly Excess (at death)"
  const char* shortfall;  // "Initial Monthly Shortfall (at death)"
  const char* title;
  const char* templateFile;
  const char* amortTitle;
  const char* amortTemplateFile;
  const char* itemiseSuffix;  // after the client's name in the schedule's heading line
  const char* notesField;
  const char* group12Title;  // the estate-duty or conversion-costs list
};
const NAReportTexts& reportTexts(NAKind kind);

// What the window shows that the report prints.
struct NAShown {
  double monthlyAvailable = 0;  // numMonIncAvail
  double monthlyRequired = 0;   // numIncReqFV
  std::string answer1;          // txtAns1
  std::string answer2;          // txtAns2
  bool includeNotes = false;
};

// The fields of NADeath, in the order they are written.
report::PrintRow naDeathRow(const record::ClientRecord& rec, const NATwin& twin,
                            const NAShown& shown);

// Amort rows 1 to the smaller of `count` and 50 from the projection tables and the window's
// IncomeAvailable.
std::vector<report::PrintRow> amortRows(const record::ClientRecord& rec, const NAFormValues& form,
                                        int count);

// Whether a print brings the itemised schedule: an itemised income list, or the box ticked.
bool itemiseWanted(const record::ClientRecord& rec, const NATwin& twin, bool includeItemised);
// The heading line: "Schedule of Itemised Details for ", the name and the analysis's suffix.
std::string itemiseHeading(const record::ClientRecord& rec, NAKind kind);
// The itemised lists in print order: the two income lists, then, with the box ticked, the
// capital and liability lists.
std::vector<ItemiseGroup> itemiseGroups(const record::ClientRecord& rec, const NATwin& twin,
                                        bool includeItemised);

}  // namespace analyses
