#include "calculators/daybal/DayBal.h"

namespace calc {

float dayBalInterest(float capital, float ratePercent, int days) {
  const double interest = static_cast<double>(capital) * ratePercent / 100 * days / 365;
  return static_cast<float>(interest);
}

}  // namespace calc
