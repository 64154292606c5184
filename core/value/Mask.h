#pragma once

#include <string>
#include <string_view>

namespace tv {

// Formats a number under a display mask, the one formatter every box, grid and report uses.
// "#" is a digit shown only when significant, "0" a digit always shown, a blank always prints as
// a blank (820000 under "### ### ###" is " 820 000"), "." the decimal point, "%" multiplies by
// 100 and appends the sign; values round to the mask's decimals, halves to the even neighbour.
// Whole digits beyond the mask's places continue its grouping in threes with its separator, and a
// minus sign stands directly before the first digit (or point) shown.
// A mask with ";" sections is not used by the program.
std::string formatMask(double value, std::string_view mask);

}  // namespace tv
