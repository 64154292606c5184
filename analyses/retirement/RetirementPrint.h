#pragma once

// What the retirement analysis prints: the one row of NARA (with its premium block), the year
// rows of Amort (Year holds the client's age), and the groups of the itemised schedule. Plain
// C++, no Qt.

#include <string>
#include <vector>

#include "analyses/common/ItemiseSchedule.h"
#include "analyses/retirement/RetirementRecord.h"
#include "core/record/ClientRecord.h"
#include "platform/report/PrintDatabase.h"

namespace analyses {

inline constexpr const char* kRetirementTemplate = "Retirem.rpt";
inline constexpr const char* kRetirementAmortTemplate = "RetiremA.rpt";
inline constexpr const char* kRetirementTitle = "Needs Analysis for Retirement ";
inline constexpr const char* kRetirementAmortTitle =
    "Needs Analysis for Retirement Including Amortisation";

// The print options of the retirement window, 0 or 1.
struct NARAPrintOptions {
  int IncludeAmortisation = 0;
  int IncludePremium = 0;
  int IncludeNotes = 0;
  int IncludeItemised = 0;
  int IncludePolSchedule = 0;
};

// What the window shows that the report prints.
struct NARAShown {
  double monthlyAvailable = 0;  // numMonIncAvail
  double monthlyRequired = 0;   // numIncReqFV
  double incomePD = 0;          // numMonIncPD
  std::string answer1;          // txtAns1
  std::string answer2;          // txtAns2
};

// Whether the premium calculator's state still belongs to this analysis: last opened from its
// Show Premium with the shortfall and years to retirement it now has, a growth rate above 0, and
// PremAnswer found for those values.
bool naraPremiumCurrent(const record::ClientRecord& rec);

// The fields of NARA, in the order they are written.
report::PrintRow naraRow(const record::ClientRecord& rec, const NARAShown& shown,
                         const NARAPrintOptions& options);

// The number of Amort rows after a projection that covered `yearsCovered` years: the years and
// the one the funds run out in, or, when they outlast the projection, the cover period and one
// more; 1 to 50.
int naraAmortRowCount(int yearsCovered, double coverYears);

// Amort rows 1 to `count`: Year the age in that year, the projection tables and IncomeAvailable.
std::vector<report::PrintRow> naraAmortRows(const record::ClientRecord& rec,
                                            const NARAFormValues& form, int count);

// Whether a print brings the itemised schedule: an itemised income or expense list, or the box
// ticked.
bool naraItemiseWanted(const record::ClientRecord& rec, bool includeItemised);

// The schedule's heading line and its groups in print order; the capital lists only with the box
// ticked.
std::string naraItemiseHeading(const record::ClientRecord& rec);
std::vector<ItemiseGroup> naraItemiseGroups(const record::ClientRecord& rec, bool includeItemised);
inline const ItemiseHeadings kNARAItemiseHeadings{"From Age.", "To Age.", "At Age."};

}  // namespace analyses
