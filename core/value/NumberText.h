#pragma once

#include <string>
#include <string_view>

namespace tv {

// Reads the number at the start of a text the way every box of the program does: "." is the
// only decimal point, blanks are skipped, reading stops at the first character that cannot
// continue the number, and no number reads as 0. The computer's regional settings play no part.
double readNumber(std::string_view text);

// The shortest decimal text that reads back as the same double ("12.5", "-3", "1E+21" never:
// plain digits for every value the program shows). Uses "." whatever the locale.
std::string numberText(double value);
// The same for a single-precision value: the shortest text that reads back as that single.
std::string numberText(float value);

}  // namespace tv
