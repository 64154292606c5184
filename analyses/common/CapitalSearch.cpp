#include "analyses/common/CapitalSearch.h"

#include <cmath>
#include <cstdint>

namespace analyses {

namespace {

// The upward walk never needs this many steps for any capital the boxes allow (about 2^31 at
// their largest inputs); past it the capital is no longer a whole number of rand in a double.
constexpr int64_t kMaxSteps = int64_t{1} << 40;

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
