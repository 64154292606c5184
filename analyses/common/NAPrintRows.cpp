/*
 * Builds the print rows of the death and disability reports from the client record and from the
 * values the window shows. reportTexts picks the captions and templates for the kind. naDeathRow
 * assembles the single NADeath row, and amortRows reads the year tables the projection stored in
 * the record. The itemise functions decide whether the itemised schedule prints and which lists
 * become its groups. Their numbers become NewGrid in ItemiseSchedule.
 */
#include "analyses/common/NAPrintRows.h"

#include <algorithm>
#include <cmath>

#include "core/value/Dates.h"
#include "core/value/Mask.h"

namespace analyses {

namespace {

using report::PrintRow;
using tv::Variant;

// The initialisers follow NAReportTexts' member order: excess, shortfall, title, template,
// amortisation title, amortisation template, itemise suffix, notes field, group 12 title.
const NAReportTexts kDeathTexts{
    "Initial Monthly Excess (at death)",
    "Initial Monthly Shortfall (at death)",
    "Death Needs Analysis ",
    "EstateAn.rpt",
    "Death Needs Analysis Including Amortisation",
    "EstatAnA.rpt",
    "   (year 1 is year of actual death)",
    "DeathNotes",
    "Estate duty/fees etc.",
};

const NAReportTexts kDisabilityTexts{
    "Initial Monthly Excess (at disability)",
    "Initial Monthly Shortfall (at disability)",
    "Disability Needs Analysis ",
    "DisabAn.rpt",
    "Disability Needs Analysis Including Amortisation",
    "DisabAnA.rpt",
    "   (year 1 is year of actual disability)",
    "DISANotes",
    "Conversion costs etc.",
};

// The capital and liability lists of the schedule with their group numbers: the capital lines
// are groups 3, 4, 6 and 8, the liabilities 9 to 13 (5 and 7 are not used).
constexpr int kCapitalGroups[] = {3, 4, 6, 8};
constexpr int kLiabilityGroups[] = {9, 10, 11, 12, 13};
// These titles match kCapitalGroups and twin.capitalLists by index.
const char* const kCapitalTitles[] = {"Real Estate", "Stocks & cash", "Cars etc.", "Other Capital"};

// A list counts as itemised only when its flag reads exactly 1.
bool itemised(const record::ClientRecord& rec, const std::string& table) {
  return rec.num(table + "Itemise") == 1;
}

}  // namespace

// When the funds fail within the projection, the row after the last covered year is included: 12
// years covered gives 13 rows. Covering all 51 years means the funds outlasted the projection, and
// the count then comes from the period. A period of 20 gives 21 rows, more than 50 gives 51, and
// 0, a negative value or NaN gives 1.
int amortRowCount(int yearsCovered, double period) {
  if (yearsCovered <= kMaxProjectionYears - 1) return yearsCovered + 1;
  if (!(period > 0)) return 1;
  if (period > kMaxProjectionYears - 1) return kMaxProjectionYears;
  return static_cast<int>(std::nearbyint(period + 1));
}

const NAReportTexts& reportTexts(NAKind kind) {
  return kind == NAKind::Death ? kDeathTexts : kDisabilityTexts;
}

PrintRow naDeathRow(const record::ClientRecord& rec, const NATwin& twin, const NAShown& shown) {
  const NAReportTexts& texts = reportTexts(twin.kind);
  const double fv = shown.monthlyAvailable;
  const double ra = shown.monthlyRequired;
  // Equal values count as a shortfall. The max then prints 0 rather than a negative amount.
  const bool excess = fv - ra > 0;
  const double birth = rec.num("BirthDateNum");
  const double net = rec.num("NANetCapital");
  // The sign of the stored net capital picks the caption, and the amount prints without its sign.
  const std::string worth =
      net >= 0 ? "Net capital worth for investment : " + tv::formatMask(net, "### ### ###")
               : "Capital Shortfall : " + tv::formatMask(-net, "### ### ###");
  // With notes off, the notes text and both notes labels print empty.
  const std::string notes = shown.includeNotes ? rec.text(texts.notesField) : std::string();

  PrintRow row{
      {"Name", Variant(rec.text("Name"))},
      {"Income", Variant(rec.num(twin.income))},
      {"IDNumber", Variant(rec.text("IDNumber"))},
      {"Inflation", Variant(rec.num(twin.inflation))},
      {"InvestRate", Variant(rec.num(twin.rate))},
      {"Period", Variant(rec.num(twin.period))},
      {"IncomeFV", Variant(fv)},
      {"IncomeRA", Variant(ra)},
      {"IncomeShortText", Variant(excess ? texts.excess : texts.shortfall)},
      {"IncomeShort", Variant(excess ? fv - ra : std::max(ra - fv, 0.0))},
      {"BirthDate", Variant(birth > -36521 ? tv::formatDate(static_cast<int>(birth)) : " ")},
  };
  // The printed field names skip ANSAss3. Fields map to twin.assets by position.
  const char* assetFields[] = {"ANSAss1", "ANSAss2", "ANSAss4", "ANSAss5", "ANSAss6"};
  for (int k = 0; k < 5; ++k) row.push_back({assetFields[k], Variant(rec.num(twin.assets[k]))});
  const char* liabilityFields[] = {"ANSLib1", "ANSLib2", "ANSLib3", "ANSLib4", "ANSLib5"};
  for (int k = 0; k < 5; ++k)
    row.push_back({liabilityFields[k], Variant(rec.num(twin.liabilities[k]))});
  // The totals come from the record, as the calculation last stored them, not from the window.
  row.push_back({"TotLib", Variant(rec.num("NARATotLib"))});
  row.push_back({"TotAss", Variant(rec.num("NARATotAss"))});
  row.push_back({"ShoRTFall", Variant(worth)});
  row.push_back({"BottLine1", Variant(shown.answer1)});
  row.push_back({"BottLine2", Variant(shown.answer2)});
  row.push_back({"NotesHeading", Variant(shown.includeNotes ? "Notes" : "")});
  row.push_back({"NotesColon", Variant(shown.includeNotes ? ":" : "")});
  row.push_back({"Notes", Variant(notes)});
  return row;
}

std::vector<PrintRow> amortRows(const record::ClientRecord& rec, const NAFormValues& form,
                                int count) {
  std::vector<PrintRow> rows;
  // The print stops at 50 years even when amortRowCount gives 51.
  const int last = std::min(count, kMaxPrintedYears);
  for (int r = 1; r <= last; ++r) {
    // The rows run from year 1, as the tables are indexed by year. Available comes from the
    // window's IncomeAvailable, the other columns from the stored projection tables.
    rows.push_back({{"Year", Variant(static_cast<int16_t>(r))},
                    {"Capital", Variant(rec.get("NAAmortCapital", r).toDouble())},
                    {"Interest", Variant(rec.get("NAAmortInterest", r).toDouble())},
                    {"Available", Variant(form.IncomeAvailable[r])},
                    {"Required", Variant(rec.get("NAAmortRequired", r).toDouble())}});
  }
  return rows;
}

bool itemiseWanted(const record::ClientRecord& rec, const NATwin& twin, bool includeItemised) {
  return itemised(rec, twin.requiredList) || itemised(rec, twin.availableList) || includeItemised;
}

std::string itemiseHeading(const record::ClientRecord& rec, NAKind kind) {
  return "Schedule of Itemised Details for " + rec.text("Name") + reportTexts(kind).itemiseSuffix;
}

std::vector<ItemiseGroup> itemiseGroups(const record::ClientRecord& rec, const NATwin& twin,
                                        bool includeItemised) {
  std::vector<ItemiseGroup> groups;
  // Lists that are not itemised are skipped. Each group points into the record's list, so the
  // record must outlive the returned groups.
  auto add = [&](int number, const char* title, ItemiseKind kind, const std::string& table) {
    if (!itemised(rec, table)) return;
    groups.push_back({number, title, kind, &rec.list(table + "Items")});
  };
  add(1, "Future-value Monthly Income Available", ItemiseKind::Income, twin.availableList);
  add(2, "Future-value Monthly Income Required", ItemiseKind::Income, twin.requiredList);
  // Without the box ticked, only the two income lists can appear.
  if (!includeItemised) return groups;
  for (int k = 0; k < 4; ++k)
    add(kCapitalGroups[k], kCapitalTitles[k], ItemiseKind::Dated, twin.capitalLists[k]);
  // Only the fourth liability title depends on the analysis.
  const char* liabilityTitles[] = {"Mortgage", "Other loans", "Credit cards",
                                   reportTexts(twin.kind).group12Title, "Other Expenses"};
  for (int k = 0; k < 5; ++k)
    add(kLiabilityGroups[k], liabilityTitles[k], ItemiseKind::Dated, twin.liabilityLists[k]);
  return groups;
}

}  // namespace analyses
