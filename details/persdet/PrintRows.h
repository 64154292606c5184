#pragma once

// The rows the personal details report and the two policy reports write into "Print.mdb",
// worked out from the client record. Plain C++: the windows only hand the rows to the print
// database and run the report.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/ClientRecord.h"
#include "core/value/Variant.h"

namespace persdet {

// One field of a print row. A field the rules leave unwritten is simply not in the row, so it
// keeps what a new row holds. An optional field is dropped when the print table lacks it.
struct PrintField {
  std::string name;
  tv::Variant value;
  bool optional = false;
};
using PrintRow = std::vector<PrintField>;

// The value a row gives a field; nothing when the row leaves it unwritten.
std::optional<tv::Variant> fieldOf(const PrintRow& row, std::string_view name);

// Leading and trailing blanks removed (blanks only, as the composed names need).
std::string trimBlanks(std::string_view text);
// Title, initials and surname trimmed and joined by one blank each; both blanks are always
// there, so empty parts leave doubled, leading or trailing blanks.
std::string composeName(std::string_view title, std::string_view initials,
                        std::string_view surname);

// A date as a report prints it: dd/mm/yyyy when the day number is greater than -36521,
// otherwise one blank. An empty or null value (a date not loaded) prints as the blank too, and
// so does a day after 31/12/9999.
inline constexpr int kLastPrintableDay = 2958465;  // 31/12/9999
std::string printDate(const tv::Variant& day);

// The option lists of the Personal Details window, in index order.
enum class Options { MaritalStatus, SmokerStatus, Deceased };
const std::vector<std::string>& optionCaptions(Options list);
// The caption of option `index`; the empty text outside the list.
std::string optionCaption(Options list, int index);

// The one row of the print table PersDetails, in the order its fields are written.
PrintRow persDetailsRow(const record::ClientRecord& rec, bool includeNotes);

// The beneficiary texts of DeathBenPerson 0 to 3.
std::optional<std::string> beneficiaryText(int code);

// Header row of the print table PolsInvests for the policy list: Name, BirthDate, IDNumber.
PrintRow policyHeaderRow(const record::ClientRecord& rec);
// One PolsInvestsAmorts row per policy record 1 to PolInvCount. includeNotes is
// PolInvIncNotesChosen: 1 puts each record's note in PolIncNote, 0 the empty text, any other
// value leaves PolIncNote unwritten.
std::vector<PrintRow> policyListRows(const record::ClientRecord& rec, int includeNotes);

// How many numbered note fields ("PolIncAddNote1" ...) the supplied PolsInvests table holds.
inline constexpr int kScheduleNoteFields = 20;

// The schedule's header row: identity, the twelve totals, the CPI note, the beneficiary totals,
// the spouse-income sentence and the numbered notes. matValueFwd is InvBensMatValueFwdAmount of
// the last projection, indexed by record number; a record it does not reach counts 0.
PrintRow scheduleHeaderRow(const record::ClientRecord& rec, const std::vector<double>& matValueFwd);
// One summary row per policy record.
std::vector<PrintRow> scheduleRows(const record::ClientRecord& rec,
                                   const std::vector<double>& matValueFwd);

}  // namespace persdet
