#include "calculators/effnom/EffNom.h"

#include <cmath>

namespace calc {

namespace {

// Rounds to a whole number of hundredths, halves to the even neighbour, so that bounds and target
// compare exactly whatever their binary representations.
long long hundredths(double value) {
  return static_cast<long long>(std::nearbyint(value * 100.0));
}

// 100 compounded twelve times at a nominal rate of j hundredths, step by step as a month's growth
// is worked out, less the band's 0.001, in hundredths.
long long lowerBound(long long j) {
  const double nominal = static_cast<double>(j) / 100.0;
  double capital = 100.0;
  for (int month = 0; month < 12; ++month) capital += (nominal / 12.0) * capital / 100.0;
  return hundredths(capital - 0.001);
}

}  // namespace

double EffNomConversion(double effectiveRate) {
  if (!(effectiveRate > 0.0)) return 0.0;
  if (effectiveRate <= 1.05) return effectiveRate - 0.01;

  const long long rate = hundredths(effectiveRate);
  const long long target = 10000 + rate;
  // Walking down from the rate less 0.01, the answer is the first rate whose lower bound is not
  // above the target: it meets the band, or it is the first to have jumped below it. The
  // compounded value rises with the rate, so that first rate is the highest one below the rate
  // with a lower bound at or below the target, found here by halving instead of walking.
  long long low = 0;          // lowerBound(0) is 10000, never above the target
  long long high = rate - 1;  // the highest candidate
  if (lowerBound(high) <= target) return static_cast<double>(high) / 100.0;
  while (high - low > 1) {  // lowerBound(low) <= target < lowerBound(high)
    const long long mid = low + (high - low) / 2;
    if (lowerBound(mid) <= target)
      low = mid;
    else
      high = mid;
  }
  return static_cast<double>(low) / 100.0;
}

}  // namespace calc
