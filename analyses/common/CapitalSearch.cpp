#include "analyses/common/CapitalSearch.h"

#include <cmath>
#include <cstdint>

namespace analyses {

namespace {

// The upward walk never needs this many steps for any capital the boxes allow (about 2^31 at
// their largest inputs); past it the capital is no longer a whole number of rand in a double.
constexpr int64_t kMaxSteps = int64_t{1} << 40;

// The smallest k in [1, limit] for which `passed(k)` holds, given that it holds for every k
// after the first one that does; limit + 1 when none does. Tries 1, 2, 4, ... and then halves
// the interval between the last miss and the first hit.
template <typename Passed>
int64_t firstPassing(int64_t limit, Passed passed) {
  int64_t miss = 0;  // the largest k known not to pass
  int64_t hit = 0;   // the smallest k known to pass; 0: none yet
  for (int64_t k = 1; k <= limit;) {
    if (passed(k)) {
      hit = k;
      break;
    }
    miss = k;
    if (k == limit) break;
    k = k > limit / 2 ? limit : k * 2;  // the last doubling tries the limit itself
  }
  if (hit == 0) return limit + 1;
  while (hit - miss > 1) {
    const int64_t mid = miss + (hit - miss) / 2;
    if (passed(mid))
      hit = mid;
    else
      miss = mid;
  }
  return hit;
}

}  // namespace

int64_t firstPassingStep(int64_t limit, const std::function<bool(int64_t)>& passed) {
  return firstPassing(limit, passed);
}

SearchResult searchExcess(double net, double period, const YearsOf& years) {
  SearchResult r;
  r.found = true;
  // The walk stops with 0 at the first step whose capital is below 0.
  int64_t belowZero = 1;
  if (net >= 0) {
    // A capital beyond any the boxes can make is searched only as far as the upward bound.
    const double whole = std::floor(net / kSearchStep);
    belowZero =
        whole < static_cast<double>(kMaxSteps) ? static_cast<int64_t>(whole) + 1 : kMaxSteps + 1;
    while (belowZero > 1 && net - static_cast<double>(belowZero - 1) * kSearchStep < 0) --belowZero;
    while (belowZero <= kMaxSteps && !(net - static_cast<double>(belowZero) * kSearchStep < 0))
      ++belowZero;
  }
  const int64_t k = firstPassing(belowZero - 1, [&](int64_t steps) {
    ++r.runs;
    return years(net - static_cast<double>(steps) * kSearchStep) < period;
  });
  r.capital = k >= belowZero ? 0 : net - static_cast<double>(k - 1) * kSearchStep;
  return r;
}

SearchResult searchCover(double net, double period, const YearsOf& years) {
  SearchResult r;
  const int64_t k = firstPassing(kMaxSteps, [&](int64_t steps) {
    ++r.runs;
    return years(net + static_cast<double>(steps) * kSearchStep) >= period;
  });
  r.found = k <= kMaxSteps;
  if (r.found) r.capital = net + static_cast<double>(k) * kSearchStep;
  return r;
}

}  // namespace analyses
