/*
 * Checks the value conversions: Variant rounding to a 16-bit integer, reading null and default
 * values, and number and date text. It also checks readNumber on box text and the day-number and
 * date-text helpers.
 */
#include <gtest/gtest.h>

#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "core/value/NumberText.h"
#include "core/value/Variant.h"

using tv::Variant;

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and 119.5 gives 120.
// 40000 exceeds the int16 range and throws AppError.
TEST(Variant, WholeNumbersRoundHalvesToEven) {
  struct Case {
    double in;
    int16_t out;
  };
  for (auto c :
       {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{7.5, 8}, Case{6.5, 6}, Case{119.5, 120}})
    EXPECT_EQ(Variant(c.in).toInt16(), c.out) << c.in;
  EXPECT_THROW(Variant(40000.0).toInt16(), tv::AppError);
}

// An explicit null read as a number throws error 94, while a default Variant reads as 0. Null read
// as text gives an empty string.
TEST(Variant, NullReadAsNumberIsError94) {
  try {
    Variant::null().toDouble();
    FAIL();
  } catch (const tv::AppError& e) {
    EXPECT_EQ(e.number(), 94);
  }
  EXPECT_EQ(Variant().toDouble(), 0);
  EXPECT_EQ(Variant::null().toText(), "");
}

TEST(Variant, TextOfNumbersAndDates) {
  EXPECT_EQ(Variant(12.5).toText(), "12.5");
  EXPECT_EQ(Variant(-3.0).toText(), "-3");
  EXPECT_EQ(Variant(1.1f).toText(), "1.1");
  EXPECT_EQ(Variant::date(tv::dayNumber(1970, 3, 15)).toText(), "15/03/1970");
}

// readNumber keeps the leading number and ignores the rest. Blanks between groups are skipped, so
// " 1 234.5" gives 1234.5. "12,5" stops at the comma to give 12, and "3e" drops the bare exponent
// to give 3. Text with no number gives 0.
TEST(NumberText, ReadsLikeTheBoxes) {
  struct Case {
    const char* text;
    double value;
  };
  for (auto c :
       {Case{"12.5", 12.5}, Case{" 1 234.5", 1234.5}, Case{"12,5", 12}, Case{"abc", 0}, Case{"", 0},
        Case{"-7.25x", -7.25}, Case{"1e3", 1000}, Case{"3e", 3}, Case{".5", 0.5}})
    EXPECT_DOUBLE_EQ(tv::readNumber(c.text), c.value) << c.text;
}

// Day 0 is 30/12/1899, and 1800 lies outside the range, so it gives kNoDate. Parsing accepts
// one-digit days and months but rejects impossible dates, dashes and empty text.
TEST(Dates, DayNumbersAndText) {
  EXPECT_EQ(tv::dayNumber(1899, 12, 30), 0);
  EXPECT_EQ(tv::dayNumber(1800, 1, 1), tv::kNoDate);
  EXPECT_EQ(tv::formatDate(tv::dayNumber(2024, 2, 29)), "29/02/2024");
  EXPECT_EQ(tv::parseDate("15/03/1970"), tv::dayNumber(1970, 3, 15));
  EXPECT_EQ(tv::parseDate("1/3/1970"), tv::dayNumber(1970, 3, 1));
  EXPECT_FALSE(tv::parseDate("31/02/1970"));
  EXPECT_FALSE(tv::parseDate("15-03-1970"));
  EXPECT_FALSE(tv::parseDate(""));
  EXPECT_FALSE(tv::isPresentDate(tv::kNoDate));
  EXPECT_FALSE(tv::isPresentDate(tv::kEmptyDateBox));
}
