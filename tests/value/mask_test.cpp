#include <gtest/gtest.h>

#include <limits>

#include "core/value/Mask.h"

namespace {

struct MaskCase {
  double value;
  const char* mask;
  const char* text;
};

// The masks the windows and reports use, with the texts they must give.
TEST(Mask, FormatsTheProgramsMasks) {
  const MaskCase cases[] = {
      // Money: blanks between groups always print, "#" before the first digit prints nothing.
      {820000, "### ### ###", " 820 000"},
      {5, "### ### ###", "  5"},
      {0, "### ### ###", "  "},
      {123456789, "### ### ###", "123 456 789"},
      {1234567.891, "### ### ###.00", "1 234 567.89"},
      {1101.085, "### ### ###.00", " 1 101.09"},
      {0.5, "### ### ###.00", "  .50"},
      {0, "### ### ###.00", "  .00"},
      {0, "### ### ##0", "  0"},
      {1234.5, "# ### ### ##0.00 ", "  1 234.50 "},
      // Digits that do not fit go left of the mask (grouping: see below).
      {123, "#", "123"},
      // Percentages: multiplied by 100, the sign where the mask has it.
      {0.125, "#0.00 %", "12.50 %"},
      {0.05, "#0.00 %", "5.00 %"},
      {0, "#0.00 %", "0.00 %"},
      {0.175, "0.0%", "17.5%"},
      {1.15, "#0 %", "115 %"},
      // Years and small counts.
      {25, "##", "25"},
      {0, "##", ""},
      {7, "00", "07"},
      {7, "000", "007"},
      // Optional decimals show only significant digits.
      {12.5, "##.##", "12.5"},
      {12, "##.##", "12."},
      {2.125, "##.###", "2.125"},
      {3, "#.0", "3.0"},
      {3.25, "#0.000", "3.250"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tv::formatMask(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

TEST(Mask, RoundsHalvesToEvenOnlyForWholeNumbers) {
  const MaskCase cases[] = {
      {2.5, "##", "2"},
      {3.5, "##", "4"},
      {0.5, "#0", "0"},
      {1.5, "#0", "2"},
      {2500.5, "### ###", "2 500"},
      {2501.5, "### ###", "2 502"},
      {0.025, "#0 %", "2"},
      {0.035, "#0 %", "4"},
      // Decimal places: halves away from zero, taken from the decimal the user sees (1.005 is
      // not rounded down because its binary value is a hair below).
      {1.005, "0.00", "1.01"},
      {0.125, "0.00", "0.13"},
      {2.675, "0.00", "2.68"},
      {9.995, "0.00", "10.00"},
      {999999.5, "### ###", "1 000 000"},
      {0.4999, "#0", "0"},
  };
  for (const auto& c : cases) {
    std::string text = tv::formatMask(c.value, c.mask);
    // "%" masks in this table end in " %"; compare the digits only.
    if (auto p = text.find(" %"); p != std::string::npos) text.resize(p);
    EXPECT_EQ(text, c.text) << c.value << " " << c.mask;
  }
}

// Whole digits beyond the mask's places continue its grouping in threes; values within its places
// print as they always have.
TEST(Mask, DigitsBeyondTheMaskKeepItsGrouping) {
  const MaskCase cases[] = {
      {30074034700, "### ### ###", "30 074 034 700"},
      {1234567890, "### ### ###", "1 234 567 890"},
      {15602282448, "### ### ##0", "15 602 282 448"},
      {8696705631064366, "### ### ### ##0", "8 696 705 631 064 366"},
      {17695885163355790.0, "# ### ### ##0.00", "17 695 885 163 355 790.00"},
      {123456789012.5, "### ### ### ##0.00", "123 456 789 012.50"},  // exactly full
      {1234567, "## ###", "1 234 567"},     // a short first group fills to three
      {123456789, "##### ##0", "123 456 789"},
      {12345678, "#,##0", "12,345,678"},    // the mask's own separator
      {1234, "#,##0", "1,234"},
      {1e20, "### ### ###", "100 000 000 000 000 000 000"},
      // A mask without grouping has none to continue.
      {12345, "#0.00", "12345.00"},
      {123456, "##", "123456"},
      // Within the mask's places: as before.
      {820000, "### ### ###", " 820 000"},
      {123456789, "### ### ###", "123 456 789"},
      {0, "### ### ###", "  "},
      {0, "### ### ##0", "  0"},
      {0, "# ### ### ###.00", "   .00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tv::formatMask(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

// A minus stands directly before the first digit shown, whatever blanks the mask prints first.
TEST(Mask, NegativeValuesCarryTheSignAgainstTheNumber) {
  const MaskCase cases[] = {
      {-820000, "### ### ###", " -820 000"},
      {-1234.5, "### ### ##0.00", " -1 234.50"},
      {-16.87, "### ##0.00", " -16.87"},
      {-16.87, "##0.00", "-16.87"},
      {-5, "### ### ###", "  -5"},
      {-0.5, "### ### ###.00", "  -.50"},
      {-0.5, "# ### ### ##0.00", "   -0.50"},
      {-0.0015, "#0.00 %", "-0.15 %"},
      {-30074034700, "### ### ###", "-30 074 034 700"},
      {-1234567890, "### ### ###", "-1 234 567 890"},
      {-3, "##", "-3"},
      // A value that rounds to zero shows no sign.
      {-0.001, "#0.00", "0.00"},
      {-0.4, "##", ""},
      {-0.004, "### ### ##0.00", "  0.00"},
      {-0.0, "### ### ###", "  "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tv::formatMask(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

TEST(Mask, LargeAndUnusualValues) {
  EXPECT_EQ(tv::formatMask(1e-9, "#0.00"), "0.00");
  // Without a mask the value shows as plain number text.
  EXPECT_EQ(tv::formatMask(12.5, ""), "12.5");
  // Not a number or infinite: shown as zero, never as garbage.
  EXPECT_EQ(tv::formatMask(std::numeric_limits<double>::quiet_NaN(), "#0.00"), "0.00");
  EXPECT_EQ(tv::formatMask(std::numeric_limits<double>::infinity(), "##"), "");
}

}  // namespace
