#pragma once

// The investment projection engine: a single sum, a yearly and a monthly payment grown month by
// month to maturity, less the charges of the product. It works on plain values so that the chart
// window, the quotation window and the tests all drive the same code; the adapters in
// ProjectionRecord.h move the values to and from the client record.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/value/Variant.h"

namespace projection {

// The three series hold points 0 to 601; a run clears points 0 to 481 only, so points above that
// keep whatever earlier work left there.
inline constexpr int kSeriesPoints = 602;
inline constexpr int kClearedPoints = 482;
using Series = std::array<tv::Variant, kSeriesPoints>;

struct ProjectionInputs {
  std::string TYPEINVEST = "E";  // "E" endowment, "R" retirement annuity, "U" unit trust, "B" bank
  double LUMPSUM = 0;
  double ANNUALPAYMENT = 0;
  double REGULARPAYMENT = 0;
  int16_t TERM = 0;  // months
  double GROWTHRATE = 0;
  double PAYMENTESCALATION = 0;

  // Endowment
  double ESPremCom = 0, EAPremCom = 0, EIAF = 0, EAMFee = 0, EADivBo = 0, ETaxRate = 0,
         EAComPortVal = 0;
  // Retirement annuity
  double RSPremCom = 0, RAPremCom = 0, RIAF = 0, RAMFee = 0, RAADivBo = 0, RAComPortVal = 0,
         LumpSumPort = 0, AllocationPer = 0, AnnuityPer = 0;
  // Unit trust
  double UTCOM = 0, UTDiv = 0, UTAMFee = 0, UTAComPortVal = 0;
};

// What a run leaves behind. A run starts from the previous contents: members it does not reach
// keep their values, as do the series points it does not write.
struct ProjectionResults {
  double CommOnLump = 0;
  double CommOnAnnual = 0;
  double CommOnMonthly = 0;
  double ProjFundValue = 0;
  double ProjTotalPaid = 0;
  double ProjTotalInvested = 0;
  double UTFundValue = 0;
  double UTFundValueDiv = 0;
  double ProjFinalValue = 0;
  double RALumpSumPortion = 0;
  double RAMonthlyAnnuity = 0;
  double QuotePortCom = 0;
  int16_t ProjNoInput = 0;  // set to 1 when nothing could be projected; only the caller clears it

  Series ProjPaidSeries;
  Series ProjValueSeries;
  Series ProjValue2Series;
};

// For the maturity-value chart: first-year commissions reduced for terms up to 60 months; a point
// per month from point 0 for terms below 25 months, otherwise a point per whole year.
void EMVProjection(const ProjectionInputs& in, ProjectionResults& out);

// For the quotations: a point per month from point 1, the final values of the quote, and
// HideDezoZuzuzoList after a completed quote.
void InvestProjection(const ProjectionInputs& in, ProjectionResults& out);

// The quotation window installs what hiding its list box means; without a window it does nothing.
void setHideDezoZuzuzoListHook(std::function<void()> hook);
void HideDezoZuzuzoList();

}  // namespace projection
