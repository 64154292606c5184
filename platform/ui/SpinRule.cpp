#include "platform/ui/SpinRule.h"

#include <cmath>

namespace ui {

SpinResult spinStep(double value, bool up, const SpinRule& rule) {
  if (rule.idleAtZero && value == 0) return {false, value, false};
  double v = up ? value + rule.step : value - rule.step;
  // Steps such as 0.1 leave a trace of binary rounding; a value that is zero to the eye is zero.
  if (std::fabs(v) < 1e-9) v = 0;
  bool beep = false;
  if (up) {
    if (v == 0) beep = true;
    if (v > rule.top) v = rule.wrapUpTo;
  } else if (v == 0 && rule.zeroWrapsDown) {
    beep = true;
    v = rule.top;
  } else if (rule.bottom && v < *rule.bottom) {
    v = rule.top;
  }
  return {true, v, beep};
}

}  // namespace ui
