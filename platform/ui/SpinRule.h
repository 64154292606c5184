#pragma once

// How a spin button steps the value of its box: up adds the step, down takes it away, and the
// window's wrap rule keeps the value inside its cycle. Plain C++, so the rules are tested
// directly.

#include <optional>

namespace ui {

struct SpinRule {
  double step = 1;
  // Going up past `top` gives `wrapUpTo`.
  double top = 0;
  double wrapUpTo = 0;
  // Going down to exactly 0 beeps and gives `top`.
  bool zeroWrapsDown = true;
  // Going down below `bottom` gives `top`, without a beep.
  std::optional<double> bottom = std::nullopt;
  // A box holding 0 is left as it is.
  bool idleAtZero = false;
};

struct SpinResult {
  bool acted;  // false: the box was left as it was
  double value;
  bool beep;
};

// Going up to exactly 0 always beeps.
SpinResult spinStep(double value, bool up, const SpinRule& rule);

}  // namespace ui
