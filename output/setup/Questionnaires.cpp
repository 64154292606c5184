/*
 * Holds the rules behind the questionnaire window with no widgets involved: the table of four
 * questionnaires, the wrapping step of the copies spin button, the check on copies before a direct
 * print, and how a template's path is joined.
 */
#include "output/setup/Questionnaires.h"

#include "core/value/Variant.h"

namespace setup {

const std::array<Questionnaire, 4> kQuestionnaires = {{
    {"chkPersonalDetails", "Personal Details", "Blank Personal Detail.rpt",
     "Blank Personal Detail"},
    {"chkDeathDisa", "Death/Disability", "Blank Death Disability.rpt", "Blank Death/Disability"},
    {"chkRetirement", "Retirement", "Blank Retirement.rpt", "Blank Retirement"},
    {"chkPoliciesInvestments", "Policies && Investments", "Blank Policy Investments.rpt",
     "Policy Investments"},
}};

CopiesStep stepCopies(double boxValue, bool up) {
  // Rounding is half-even, so 98.6 becomes 99 and stepping up gives 100, which wraps to 1 with a
  // beep; 2.5 becomes 2.
  const double whole = tv::roundHalfEven(boxValue);
  if (whole == 0) return {false, 0, false};
  const double v = whole + (up ? 1 : -1);
  if (up && v > kMaxCopies) return {true, kMinCopies, true};
  if (!up && v == 0) return {true, kMaxCopies, true};
  // Only a value the box would refuse lies outside 1 to 99 here; it steps on as it is.
  return {true, v, false};
}

std::optional<int> copiesToPrint(double boxValue, bool boxEmpty) {
  if (boxEmpty) return kMinCopies;
  const double whole = tv::roundHalfEven(boxValue);
  // 0.4 rounds to 0 and 99.5 rounds to 100, so both refuse the print.
  if (whole < kMinCopies || whole > kMaxCopies) return std::nullopt;
  return static_cast<int>(whole);
}

std::string templatePath(const std::string& programDir, const std::string& templateFile) {
  return programDir + "\\" + templateFile;
}

}  // namespace setup
