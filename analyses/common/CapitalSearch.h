#pragma once

// The capital searches of the needs analyses. Each answers what a walk in steps of 10 000 from
// the client's own net capital would answer, projection by projection, but in a bounded number
// of projections: the years a capital covers never fall as the capital rises (the investment
// rate is never below 0), so the walk's stopping point is found by doubling the number of steps
// until it is passed, then halving the interval. Plain C++, no Qt.

#include <cstdint>
#include <functional>

namespace analyses {

inline constexpr double kSearchStep = 10000;

// The years covered by a starting capital: one projection run.
using YearsOf = std::function<int(double capital)>;

struct SearchResult {
  double capital = 0;  // the capital found
  bool found = false;  // false: no capital within the bound lasts (only for unusable inputs)
  int runs = 0;        // projections run
};

// Capital excess (the walk downwards): from `net`, take 10 000 away step by step; stop with 0
// when the capital falls below 0, or, at the first capital that no longer covers `period`
// years, with the capital one step above it.
SearchResult searchExcess(double net, double period, const YearsOf& years);

// Additional cover (the walk upwards): from `net`, add 10 000 step by step; the first capital
// that covers `period` years. The bound is far past any capital the boxes can make; a search
// that reaches it finds nothing.
SearchResult searchCover(double net, double period, const YearsOf& years);

// The walk's stopping point itself, for searches with their own step and bound: the smallest k
// in [1, limit] for which `passed(k)` holds, given that it holds for every k after the first one
// that does; limit + 1 when none does. Tries 1, 2, 4, ... and then halves the interval between
// the last miss and the first hit.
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

// The same through a std::function.
int64_t firstPassingStep(int64_t limit, const std::function<bool(int64_t)>& passed);

}  // namespace analyses
