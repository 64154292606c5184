/*
 * Works out simple interest on a capital over a count of days.
 */
#include "calculators/daybal/DayBal.h"

namespace calc {

double dayBalInterest(double capital, double ratePercent, int days) {
  return capital * ratePercent / 100 * days / 365;
}

}  // namespace calc
