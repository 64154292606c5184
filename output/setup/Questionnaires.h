#pragma once

// The blank questionnaires and the number of copies they print: plain C++, so the window holds
// no rule of its own.

#include <array>
#include <optional>
#include <string>

namespace setup {

struct Questionnaire {
  const char* checkBox;      // the window's check box
  const char* caption;       // its caption ("&&" shows one ampersand)
  const char* templateFile;  // in the program folder
  const char* previewTitle;
};

// In the order in which they are run.
extern const std::array<Questionnaire, 4> kQuestionnaires;

inline constexpr int kMinCopies = 1;
inline constexpr int kMaxCopies = 99;

struct CopiesStep {
  bool acted;  // false: the box is left as it is
  double value;
  bool beep;
};

// A step of the copies spin button. The box's value is rounded to a whole number; 0 (an empty
// box reads as 0) does nothing. Up past 99 gives 1, down to 0 gives 99, each with a beep.
CopiesStep stepCopies(double boxValue, bool up);

// The copies a direct print uses: the box's whole number when it lies in 1 to 99, one copy for
// an empty box, and nothing (the print is refused) for any other value.
std::optional<int> copiesToPrint(double boxValue, bool boxEmpty);

// The template's path as the report object is given it: the folder, "\" and the file name.
std::string templatePath(const std::string& programDir, const std::string& templateFile);

}  // namespace setup
