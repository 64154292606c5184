#pragma once

// The estate duty on a net estate and the executor's fees on the gross assets. The duty is
// taken in two tiers of the dutiable amount less the rebate: the first rate up to the second-tier
// value, the second rate on the part above it.

namespace calc {

struct EstateColumn {
  double properties = 0;
  double policiesInvestments = 0;
  double other = 0;
  double lessAccrual = 0;
};

struct EstateSettings {
  double rebate = 0;        // EstateDutyRebate, rands
  double rate = 0;          // RateofTax, percent
  double secondTier = 0;    // SndBracket, rands
  double secondRate = 0;    // RateofTax2, percent
  double executorRate = 0;  // ExecFeesRate, percent
};

struct EstateResult {
  double totalEstate = 0;
  double dutEstate = 0;  // the total less the accrual, never below 0
  double duty = 0;       // unrounded, never below 0
  double totalExecutor = 0;
  double dutExecutor = 0;  // never below 0
  double fees = 0;         // unrounded
};

// The duty on a dutiable amount.
double estateDuty(double dutiable, const EstateSettings& s);

EstateResult estateDutyEstimate(const EstateColumn& estate, const EstateColumn& executor,
                                const EstateSettings& s);

}  // namespace calc
