/*
 * Builds the data the retirement report prints from the client record and the window's figures.
 * naraRow gives the single NARA row. Its premium block is filled only when naraPremiumCurrent
 * matches the stored premium inputs both to this analysis and to premiumFound, and its notes block
 * only when notes are wanted; otherwise those fields are blanked. naraAmortRowCount and
 * naraAmortRows turn the stored projection tables and the window's IncomeAvailable into year rows.
 * naraItemiseWanted and naraItemiseGroups choose the itemised lists from a fixed section table, in
 * its order.
 */
#include "analyses/retirement/RetirementPrint.h"

#include <algorithm>

#include "analyses/common/NAPrintRows.h"
#include "analyses/common/PremiumFound.h"
#include "core/value/Dates.h"
#include "core/value/Mask.h"

namespace analyses {

namespace {

using report::PrintRow;
using tv::Variant;

// The caption goes with IncomeShort: excess when available is strictly above required, shortfall
// otherwise, so equal figures print the shortfall caption with 0.
constexpr const char* kExcess = "Initial Monthly Excess (at retirement date)";
constexpr const char* kShortfall = "Initial Future-value Monthly Shortfall (at retirement date)";

// Only a flag of exactly 1 counts; 0, 2 or any other number leaves the list out.
bool itemised(const record::ClientRecord& rec, const char* flag) {
  return rec.get(flag).toDouble() == 1;
}

// A value of the premium state; an empty one is none.
std::optional<double> premiumValue(const record::ClientRecord& rec, const char* name) {
  // Null and an empty text both mean the premium calculator never stored the value, which makes
  // naraPremiumCurrent false.
  const Variant v = rec.get(name);
  if (v.isNull() || (v.isText() && v.toText().empty())) return std::nullopt;
  return v.toDouble();
}

// One itemised list of the schedule: its printed group number and title, how its rows are laid
// out, and the record names of its rows and its itemise flag.
struct Section {
  int number;
  const char* title;
  ItemiseKind kind;
  const char* list;
  const char* flag;
  bool capital;  // printed only with the box ticked
};

// The order here is the order the groups print in. The capital sections 5 to 12 need the Include
// Itemised box as well as their own flag.
const Section kSections[] = {
    {1, "Future-value Monthly Income Available", ItemiseKind::Income, "RNAFutureMonIncItems",
     "RNAFutMonIncItemise", false},
    {2, "Future-value Monthly Income Required", ItemiseKind::Income, "RNAMonIncReqItems",
     "RNAMonIncReqItemise", false},
    {4, "Other Expenses", ItemiseKind::Dated, "RNAOtherExpItems", "RNAOtherExpItemise", false},
    {5, "Real Estate", ItemiseKind::Amount, "RNARealEstItems", "RNARealEstItemise", true},
    {6, "Stocks & cash etc.", ItemiseKind::Amount, "RNAStocksItems", "RNAStocksItemise", true},
    {7, "Business Sale", ItemiseKind::Amount, "RNABussSaleItems", "RNABussSaleItemise", true},
    {8, "Other Capital", ItemiseKind::Amount, "RNAOtherCapItems", "RNAOtherCapItemise", true},
    {9, "Mortgages", ItemiseKind::Amount, "RNAMortgageItems", "RNAMortgageItemise", true},
    {10, "Retirement Properties", ItemiseKind::Amount, "RNARetPropItems", "RNARetPropItemise",
     true},
    {11, "New Car/RV", ItemiseKind::Amount, "RNANewCarItems", "RNANewCarItemise", true},
    {12, "Travel Plans", ItemiseKind::Amount, "RNATravelItems", "RNATravelItemise", true},
};

}  // namespace

// All six values must be stored. The term must equal YearsToRet, the maturity value must equal
// NAPremiumCapital, and the caller mode must be 2 (frmNARA's showPremium writes those two). The
// growth must be above 0. Only then is the remembered premium result compared with these inputs
// plus the escalation, e.g. a stored term of 19 against YearsToRet 20 gives false at once.
bool naraPremiumCurrent(const record::ClientRecord& rec) {
  const auto emv = premiumValue(rec, "PremEMVRequired");
  const auto term = premiumValue(rec, "PremTermLength");
  const auto growth = premiumValue(rec, "PremGrowthRate");
  const auto capital = premiumValue(rec, "NAPremiumCapital");
  const auto mode = premiumValue(rec, "PremCallerMode");
  const auto years = premiumValue(rec, "YearsToRet");
  if (!emv || !term || !growth || !capital || !mode || !years) return false;
  if (!(*term == *years && *emv == *capital && *mode == 2 && *growth > 0)) return false;
  const auto& found = premiumFound();
  const PremiumFound now{*emv, *term, *growth, rec.get("PremEscalation").toDouble()};
  return found.has_value() && found->sameInputs(now);
}

PrintRow naraRow(const record::ClientRecord& rec, const NARAShown& shown,
                 const NARAPrintOptions& options) {
  // The figures come from the window's boxes, not the record, so the report prints what was last
  // shown.
  const double fv = shown.monthlyAvailable;
  const double ra = shown.monthlyRequired;
  const bool excess = fv > ra;
  const double birth = rec.num("BirthDateNum");
  const double net = rec.num("NANetCapital");
  // The sign picks the caption and the figure is printed without it, e.g. NANetCapital -250 000
  // prints "Capital Shortfall :" and 250 000 through the "### ### ###" mask.
  const std::string worth = net >= 0
                                ? "Net worth for investment : " + tv::formatMask(net, "### ### ###")
                                : "Capital Shortfall : " + tv::formatMask(-net, "### ### ###");
  // True when the real gap to retirement exceeds the 50 years that setYearsToRet caps YearsToRet
  // at; it adds the "(limited to 50 years)" notes.
  const bool over50 = rec.num("AgeRetiment") - rec.num("CurrAge") > 50;
  const bool notes = options.IncludeNotes == 1;

  PrintRow row{
      {"Name", Variant(rec.text("Name"))},
      {"IDNumber", Variant(rec.text("IDNumber"))},
      {"IncomeFV", Variant(fv)},
      {"IncomeRA", Variant(ra)},
      {"IncomeShortText", Variant(excess ? kExcess : kShortfall)},
      {"IncomeShort", Variant(excess ? fv - ra : std::max(ra - fv, 0.0))},
      {"PDV", Variant(shown.incomePD)},
      {"CurrentAge", Variant(rec.num("CurrAge"))},
      {"AgeRetiment", Variant(rec.num("AgeRetiment"))},
      {"Inflation", Variant(rec.num("InflationRA"))},
      {"YearsToRet", Variant(rec.num("YearsToRet"))},
      {"CoverYears", Variant(rec.num("CoverYears"))},
      {"BankInvestRate", Variant(rec.num("BankInvestRate"))},
      {"BirthDate", Variant(birth > -36521 ? tv::formatDate(static_cast<int>(birth)) : " ")},
  };
  // The report's field names are spelled ANSLAss and ANSLLib, the record's AnsLAss and AnsLLib;
  // both run 1 to 5.
  for (int k = 1; k <= 5; ++k)
    row.push_back({"ANSLAss" + std::to_string(k), Variant(rec.num("AnsLAss" + std::to_string(k)))});
  for (int k = 1; k <= 5; ++k)
    row.push_back({"ANSLLib" + std::to_string(k), Variant(rec.num("AnsLLib" + std::to_string(k)))});
  row.push_back({"TotLib", Variant(rec.num("NARATotLib"))});
  row.push_back({"TotAss", Variant(rec.num("NARATotAss"))});
  row.push_back({"ShoRTFall", Variant(worth)});
  row.push_back({"BottLine1", Variant(shown.answer1)});
  row.push_back({"BottLine2", Variant(shown.answer2)});
  row.push_back({"Limitedto50", Variant(over50 ? "(limited to 50 years)" : "")});

  // Without the option ticked and a current premium state, every text field of the block is empty
  // and every figure is a 16-bit zero.
  const bool premium = options.IncludePremium == 1 && naraPremiumCurrent(rec);
  const auto text = [premium](const char* filled) { return Variant(premium ? filled : ""); };
  const Variant zero(static_cast<int16_t>(0));
  const auto number = [&](Variant filled) { return premium ? filled : zero; };
  row.push_back({"PremHeading", text("Premium Calculation (Using Unit Trust)")});
  row.push_back({"PremGRText", text("Maturity value required")});
  row.push_back({"PremGR", number(Variant(rec.num("PremEMVRequired")))});
  row.push_back({"PremPEscText",
                 text(over50 ? "Investment period (reduced to 50 years)" : "Investment period ")});
  row.push_back({"PremPEsc", number(Variant(static_cast<int16_t>(rec.num("PremTermLength"))))});
  row.push_back({"ALTEMVText", text("Growth rate")});
  row.push_back({"ALTEMV", number(Variant(rec.num("PremGrowthRate")))});
  row.push_back({"PremPeriodText", text("Investment escalation")});
  row.push_back({"PremPeriod", number(Variant(rec.num("PremEscalation")))});
  row.push_back({"PremAnsText", text("Approximate monthly investment")});
  row.push_back({"PremAns", number(Variant(rec.num("PremAnswer")))});
  row.push_back({"PremColonText", text(":")});
  row.push_back({"PremPAText", text("% p.a.")});
  row.push_back({"PremYears", text("year/s")});

  row.push_back({"NotesHeading", Variant(notes ? "Notes" : "")});
  row.push_back({"NotesColon", Variant(notes ? ":" : "")});
  row.push_back({"Notes", Variant(notes ? rec.text("RANotes") : std::string())});
  return row;
}

// At least one row is always printed, even when the projection covered no year.
int naraAmortRowCount(int yearsCovered, double coverYears) {
  // The shared count already lowers a negative period to none and a long one to the projection.
  return std::clamp(amortRowCount(yearsCovered, coverYears), 1, kMaxPrintedYears);
}

std::vector<PrintRow> naraAmortRows(const record::ClientRecord& rec, const NARAFormValues& form,
                                    int count) {
  std::vector<PrintRow> rows;
  const double ageRetirement = rec.num("AgeRetiment");
  // Capped again here so a caller's larger count cannot print more than kMaxPrintedYears rows.
  const int last = std::min(count, kMaxPrintedYears);
  for (int r = 1; r <= last; ++r) {
    // Year is the client's age in that year of retirement, e.g. retirement age 65 gives 65 in row
    // 1 and 66 in row 2. The tables are read by the same index r.
    rows.push_back({{"Year", Variant(ageRetirement - 1 + r)},
                    {"Capital", Variant(rec.get("NAAmortCapital", r).toDouble())},
                    {"Interest", Variant(rec.get("NAAmortInterest", r).toDouble())},
                    {"Available", Variant(form.IncomeAvailable.at(static_cast<size_t>(r)))},
                    {"Required", Variant(rec.get("NAAmortRequired", r).toDouble())}});
  }
  return rows;
}

// The three income and expense lists bring the schedule on their flag alone; the capital lists
// need the box.
bool naraItemiseWanted(const record::ClientRecord& rec, bool includeItemised) {
  return itemised(rec, "RNAFutMonIncItemise") || itemised(rec, "RNAMonIncReqItemise") ||
         itemised(rec, "RNAOtherExpItemise") || includeItemised;
}

std::string naraItemiseHeading(const record::ClientRecord& rec) {
  return "Schedule of Itemised Details for " + rec.text("Name");
}

// Each group points at the record's own list, so the record must outlive the returned groups.
std::vector<ItemiseGroup> naraItemiseGroups(const record::ClientRecord& rec, bool includeItemised) {
  std::vector<ItemiseGroup> groups;
  for (const Section& s : kSections) {
    if (s.capital && !includeItemised) continue;
    if (!itemised(rec, s.flag)) continue;
    groups.push_back({s.number, s.title, s.kind, &rec.list(s.list)});
  }
  return groups;
}

}  // namespace analyses
