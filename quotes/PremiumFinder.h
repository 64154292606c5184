#pragma once

// The premium finder of the quotation window on values: for a required maturity value, a term in
// months, a growth rate and an escalation, the smallest whole initial monthly investment that
// passes the value in an endowment, a retirement annuity and a unit trust with re-invested
// dividends. Each is the shared stepped search over its own month-by-month projection. Plain C++,
// no Qt.

#include <array>
#include <optional>

#include "analyses/education/EducationCalc.h"
#include "quotes/QuoteRates.h"

namespace quotes {

// The finder's own inputs: its boxes write them and only its calculation reads them.
struct FinderInputs {
  double emvRequired = 0;  // PremEMVRequired
  int termMonths = 0;      // PremTermLength, months
  double growth = 0;       // PremGrowthRate, % a year
  double escalation = 0;   // PremEscalation, % a year
};

inline constexpr int kFinderMaxMonths = 600;

// The rates one endowment or retirement-annuity projection uses; the annuity has no tax.
struct PolicyRates {
  double premCom = 0;   // EAPremCom / RAPremCom: on the first year's twelve premiums
  double adminFee = 0;  // EIAF / RIAF, an amount
  double mFee = 0;      // EAMFee / RAMFee, a year
  double bonus = 0;     // EADivBo / RAADivBo, a year
  double tax = 0;       // ETaxRate, on the year's increase; 0 for the annuity
  double trail = 0;     // EAComPortVal / RAComPortVal, a year taken monthly
};

PolicyRates endowRates(const RateSet& r);
PolicyRates raRates(const RateSet& r);
analyses::UTRates utRates(const RateSet& r);

struct FinderProjection {
  double fundValue = 0;                        // ProjFundValue
  double commOnMonthly = 0;                    // CommOnMonthly (endowment and annuity)
  double utFundValue = 0, utFundValueDiv = 0;  // unit trust
  std::array<double, analyses::kPremSeriesUpper + 1> paid{}, value{}, value2{};
};

// KQPremProjectEndow / KQPremProjectRA: growth 0 computes nothing (nullopt).
std::optional<FinderProjection> KQPremProjectPolicy(double premium, const FinderInputs& in,
                                                    const PolicyRates& rates);
std::optional<FinderProjection> KQPremProjectEndow(double premium, const FinderInputs& in,
                                                   const RateSet& rates);
std::optional<FinderProjection> KQPremProjectRA(double premium, const FinderInputs& in,
                                                const RateSet& rates);
// The unit-trust premium projection over months; the paid series stays 0.
std::optional<FinderProjection> KQPremProjectUT(double premium, const FinderInputs& in,
                                                const RateSet& rates);

// The three answers; 0 for missing inputs or a product no premium within the bound gets past
// the target. `last` is the projection of the unit-trust search's last trial, as the shared
// month series are left after a calculation.
struct FinderAnswers {
  double endow = 0, ra = 0, ut = 0;
  int runs = 0;
  std::optional<FinderProjection> last;
};

double FindEndowPremium(const FinderInputs& in, const RateSet& rates, int* runs = nullptr);
double FindRAPremium(const FinderInputs& in, const RateSet& rates, int* runs = nullptr);
double FindUTPremium(const FinderInputs& in, const RateSet& rates, int* runs = nullptr);

// PremiumFinderCalc on values.
FinderAnswers PremiumFinderCalc(const FinderInputs& in, const RateSet& rates);

}  // namespace quotes
