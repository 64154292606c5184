#pragma once

// The four values the unit-trust premium calculator last found PremAnswer for. The analyses'
// reports print the premium only beside the values it was found for: a growth rate changed after
// the search, or a target proposed again, would otherwise print beside another premium. The
// calculator records them when it finds a premium; nothing is recorded until it does.
// Program-wide, not saved.

#include <optional>

namespace analyses {

struct PremiumInputs {
  double emvRequired = 0;  // PremEMVRequired
  double termLength = 0;   // PremTermLength
  double growthRate = 0;   // PremGrowthRate
  double escalation = 0;   // PremEscalation
  bool operator==(const PremiumInputs&) const = default;
};

inline std::optional<PremiumInputs>& premiumFoundFor() {
  static std::optional<PremiumInputs> found;
  return found;
}

}  // namespace analyses
