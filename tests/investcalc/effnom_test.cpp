#include "calculators/effnom/EffNom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Conversion {
  double effective;
  double nominal;
};

// The rates the growth boxes of the calculators see, with the answers advisers have worked with,
// including rates whose compounded value jumps across the target's band (from 23.15 up).
TEST(EffNomConversion, GivesTheNominalRateOfEachEffectiveRate) {
  const Conversion cases[] = {
      {1.06, 1.05}, {1.05, 1.04},   {2, 1.98},      {5, 4.89},   {8, 7.72},       {8.04, 7.76},
      {10, 9.57},   {10.004, 9.57}, {12, 11.39},    {15, 14.06}, {18, 16.67},     {20, 18.37},
      {25, 22.52},  {30, 26.53},    {50.5, 41.58},  {0.5, 0.49}, {1, 0.99},       {0.01, 0},
      {0, 0},       {23.15, 21.00}, {24.99, 22.51}, {99, 70.82}, {99.999, 71.35},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(calc::EffNomConversion(c.effective), c.nominal, 1e-9) << c.effective;
}

// Every rate a box accepts ends, and the answer never exceeds the monthly rate that compounds
// exactly to the effective rate by more than the band allows.
TEST(EffNomConversion, EndsForEveryTwoDecimalRateNearTheClosedForm) {
  for (int h = 1; h <= 9999; ++h) {
    const double g = h / 100.0;
    const double nominal = calc::EffNomConversion(g);
    ASSERT_GE(nominal, 0.0) << g;
    ASSERT_LT(nominal, g) << g;
    if (g > 1.05) {
      const double exact = 1200.0 * (std::pow(1.0 + g / 100.0, 1.0 / 12.0) - 1.0);
      ASSERT_LT(std::fabs(nominal - exact), 0.02) << g;
    }
  }
}

// The answer is the walk down in hundredths from the rate less 0.01 to the first rate whose
// rounded lower bound is at or below the target, for every rate with up to three decimals.
TEST(EffNomConversion, AgreesWithTheWalkDownInHundredths) {
  const auto walk = [](double g) {
    const long long rate = std::llround(std::nearbyint(g * 100.0));
    for (long long j = rate - 1; j > 0; --j) {
      double c = 100.0;
      for (int m = 0; m < 12; ++m) c = c + (j / 100.0 / 12.0) * c / 100.0;
      if (std::nearbyint((c - 0.001) * 100.0) <= 10000 + rate) return j / 100.0;
    }
    return 0.0;
  };
  for (int t = 1060; t <= 99999; t += 7) {
    const double g = t / 1000.0;
    ASSERT_EQ(calc::EffNomConversion(g), walk(g)) << g;
  }
}

TEST(EffNomConversion, NegativeAndNotANumberGiveZero) {
  EXPECT_EQ(calc::EffNomConversion(-5), 0.0);
  EXPECT_EQ(calc::EffNomConversion(std::nan("")), 0.0);
}

}  // namespace
