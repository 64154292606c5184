/*
 * Checks spinStep, which takes a value, a direction and a SpinRule and returns whether it acted,
 * the new value and whether to beep. The four rules mirror those the calculator windows give their
 * spin buttons. Each table row traces one step through one rule.
 */
#include <gtest/gtest.h>

#include "platform/ui/SpinRule.h"

namespace {

using ui::SpinRule;

// The wrap rules the calculator windows give their spin buttons.
const SpinRule kNominalRate{.step = 0.25, .top = 50, .wrapUpTo = 0.25, .idleAtZero = true};
// There is no idleAtZero here, so this rule still acts at 0. Going down it does not wrap at zero,
// and it wraps below its bottom of -5 instead.
const SpinRule kInflationRate{
    .step = 0.25, .top = 30, .wrapUpTo = 0.25, .zeroWrapsDown = false, .bottom = -5};
const SpinRule kInflationPeriod{.step = 1, .top = 40, .wrapUpTo = 1, .idleAtZero = true};
// A step of 0.1 is chosen because repeated subtraction of it never lands exactly on 0.
const SpinRule kTenthSteps{.step = 0.1, .top = 40, .wrapUpTo = 0.1};

TEST(SpinRule, StepsWrapAndBeepAsTheWindowsSay) {
  struct Case {
    const char* what;
    const SpinRule* rule;
    double from;
    bool up;
    bool acted;
    double to;
    bool beep;
  };
  // For example, kNominalRate down from 0.25 reaches 0, beeps and wraps to its top of 50. Up from
  // 49.9 it passes 50 and wraps to wrapUpTo, 0.25. At 0 idleAtZero leaves it alone. kInflationRate
  // down from 0.25 stops at 0 silently because zeroWrapsDown is false.
  const Case cases[] = {
      {"rate down to 0 wraps to the top", &kNominalRate, 0.25, false, true, 50, true},
      {"rate up past the top wraps to one step", &kNominalRate, 49.9, true, true, 0.25, false},
      {"rate steps below 0 unchanged", &kNominalRate, 0.1, false, true, -0.15, false},
      {"rate up to exactly 0 beeps", &kNominalRate, -0.25, true, true, 0, true},
      {"rate at 0 is left alone", &kNominalRate, 0, true, false, 0, false},
      {"inflation below the bottom wraps, no beep", &kInflationRate, -5, false, true, 30, false},
      {"inflation up past the top", &kInflationRate, 30, true, true, 0.25, false},
      {"inflation up to 0 beeps", &kInflationRate, -0.25, true, true, 0, true},
      {"inflation down to 0 stays 0", &kInflationRate, 0.25, false, true, 0, false},
      {"inflation above the top steps down", &kInflationRate, 35, false, true, 34.75, false},
      {"inflation above the top steps up to the start", &kInflationRate, 35, true, true, 0.25,
       false},
      {"inflation acts at 0", &kInflationRate, 0, true, true, 0.25, false},
      {"period up past 40", &kInflationPeriod, 40, true, true, 1, false},
      {"period down to 0 beeps and wraps", &kInflationPeriod, 1, false, true, 40, true},
      {"period at 0 is left alone", &kInflationPeriod, 0, false, false, 0, false},
      // 0.3 - 0.1 - 0.1 - 0.1 is not 0 in binary; the rule still sees the zero.
      {"tenth steps reach zero", &kTenthSteps, 0.3 - 0.1 - 0.1, false, true, 40, true},
  };
  // The last row starts near 0.1, and one step down leaves about -2.8e-17 rather than 0. The rule
  // must still treat this as zero and wrap to 40 with a beep.
  for (const auto& c : cases) {
    const ui::SpinResult r = ui::spinStep(c.from, c.up, *c.rule);
    EXPECT_EQ(r.acted, c.acted) << c.what;
    EXPECT_DOUBLE_EQ(r.value, c.to) << c.what;
    EXPECT_EQ(r.beep, c.beep) << c.what;
  }
}

}  // namespace
