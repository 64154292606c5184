#pragma once

// The four values the unit-trust premium calculator last found PremAnswer for, and that answer.
// The analyses' reports print the premium only beside the values it was found for: a growth rate
// changed after the search, or a target proposed again, would otherwise print beside another
// premium. The calculator records them when it finds a premium; nothing is recorded until it
// does. Program-wide, not saved.

#include <optional>

namespace analyses {

struct PremiumFound {
  double emvRequired = 0;  // PremEMVRequired
  double termLength = 0;   // PremTermLength
  double growthRate = 0;   // PremGrowthRate
  double escalation = 0;   // PremEscalation
  double answer = 0;       // PremAnswer as found

  // The same four inputs (the answer aside).
  bool sameInputs(const PremiumFound& other) const {
    return emvRequired == other.emvRequired && termLength == other.termLength &&
           growthRate == other.growthRate && escalation == other.escalation;
  }
};

inline std::optional<PremiumFound>& premiumFound() {
  static std::optional<PremiumFound> found;
  return found;
}

}  // namespace analyses
