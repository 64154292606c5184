/*
 * Runs the month-by-month projections on plain values for two callers: EMVProjection fills the
 * chart series and InvestProjection also works out the final quote values. Both go through run,
 * which clears the commissions and the first 482 series points, checks that there is a growth rate
 * and a term, and hands over to one of three product loops picked by the product letter. The
 * policy loop serves both endowments and retirement annuities, with a table of rates taken from
 * the inputs. Each loop keeps its running value in a member of the results and writes a series
 * point wherever pointOfMonth gives one. The hide hook is process-wide state that the quotation
 * window fills in.
 */
#include "core/projection/Projection.h"

#include <utility>

namespace projection {

namespace {

// Chart is the maturity-value chart run and Quote is the quotation run; they differ in commission
// cuts, point layout and how the unit-trust portfolio charge is taken.
enum class Entry { Chart, Quote };

// A function-local static, so it is built on first use and stays empty until a hook is installed.
std::function<void()>& hideHook() {
  static std::function<void()> hook;
  return hook;
}

const tv::Variant kZero{int16_t{0}};

// Growth is monthly at a twelfth of the yearly rate.
double grown(double v, double rate) {
  // For example, grown(1000, 12) is 1000 * 12 / 1200 + 1000 = 1010.
  return (v * rate) / 1200 + v;
}

// The series point that month i lands on, or -1 when the month is not recorded. A stored term
// longer than the lists hold runs in full, but its later months have no point to land on.
int pointOfMonth(Entry entry, int term, int month) {
  // Worked cases: a Quote month 5 lands on point 5; a Chart term of 12 puts month 1 on point 0; a
  // Chart term of 120 puts month 24 on point 1 and gives -1 for month 25; a Quote month 602 gives
  // -1 because it is past the last point, 601.
  int point;
  if (entry == Entry::Quote)
    point = month;
  else if (term < 25)
    point = month - 1;
  else if (month % 12 == 0)
    point = month / 12 - 1;
  else
    return -1;
  return point < kSeriesPoints ? point : -1;
}

// The chart and the schedule show no negative fund value.
tv::Variant valuePoint(double v) {
  return v < 0 ? kZero : tv::Variant(v);
}

struct PolicyRates {
  double singleCom, regularCom, initialFee, managementFee, bonus, taxRate, portfolioCom;
  bool taxed;
};

// Endowment and retirement annuity: the same product apart from the rates and the yearly tax.
void projectPolicy(const ProjectionInputs& in, ProjectionResults& out, Entry entry,
                   const PolicyRates& k) {
  // v is a reference, so the running value is left in ProjFundValue, and InvestProjection reads it
  // from there afterwards.
  double& v = out.ProjFundValue;
  v = in.LUMPSUM + in.ANNUALPAYMENT;
  out.ProjTotalPaid = 0;

  // Commission is a percentage of each first payment; the monthly one is counted over a whole
  // year. With singleCom 5 and a sum of 10000, CommOnLump is 500, and a Chart term of 60 months or
  // less cuts it to 400.
  if (in.LUMPSUM > 0) out.CommOnLump = k.singleCom / 100 * in.LUMPSUM;
  if (in.ANNUALPAYMENT > 0) out.CommOnAnnual = k.regularCom / 100 * in.ANNUALPAYMENT;
  if (in.REGULARPAYMENT > 0) out.CommOnMonthly = in.REGULARPAYMENT * 12 * (k.regularCom / 100);
  if (entry == Entry::Chart && in.TERM <= 60) {
    out.CommOnLump = out.CommOnLump * 0.8;
    out.CommOnAnnual = out.CommOnAnnual * 0.6;
    out.CommOnMonthly = out.CommOnMonthly * 0.6;
  }

  // All first-year commission and the initial fee leave the value at the start; the fee is also
  // taken off the total paid but not off the total invested.
  v = v - (out.CommOnLump + out.CommOnAnnual + out.CommOnMonthly + k.initialFee);
  out.ProjTotalInvested = in.LUMPSUM + in.ANNUALPAYMENT;
  out.ProjTotalPaid = in.LUMPSUM + in.ANNUALPAYMENT - k.initialFee;

  double monthly = in.REGULARPAYMENT;
  double annual = in.ANNUALPAYMENT;
  double previousAnnual = in.ANNUALPAYMENT;
  // The tax of a year end is measured against the value (never below 0) twelve months earlier,
  // which is always the previous year end; before the first one it is 0.
  double taxReference = 0;

  for (int i = 1; i <= in.TERM; ++i) {
    if (i > 1 && i % 12 == 0) {
      // Year ends are months 12, 24 and so on; the order is tax, then the management fee, then the
      // bonus, each on the value the step before left.
      if (k.taxed) v = v - ((v - taxReference) * k.taxRate) / 100;
      v = v - (v * k.managementFee) / 100;
      v = (v * k.bonus) / 100 + v;
    }
    // Months 13, 25 and so on open a new year: both payments escalate before the yearly one is
    // added.
    if (i > 1 && i % 12 == 1) {
      annual = (annual * in.PAYMENTESCALATION) / 100 + annual;
      v = v + annual;
      out.ProjTotalPaid = out.ProjTotalPaid + annual;
      out.ProjTotalInvested = out.ProjTotalInvested + annual;
      // The value receives last year's yearly payment; the totals count the new one.
      if (previousAnnual > 0) {
        v = v - (annual - previousAnnual);
        previousAnnual = annual;
      } else {
        // Once the yearly payment is found to be 0 it stays 0, so no later correction is made.
        previousAnnual = 0;
      }
      monthly = (monthly * in.PAYMENTESCALATION) / 100 + monthly;
    }
    out.ProjTotalPaid = out.ProjTotalPaid + monthly;
    out.ProjTotalInvested = out.ProjTotalInvested + monthly;
    v = v + monthly;
    // A value of 0 or below does not grow, but the monthly portfolio charge is still taken from
    // it.
    if (v > 0) v = grown(v, in.GROWTHRATE);
    v = v - (k.portfolioCom / 100 / 12) * v;
    if (i % 12 == 0) taxReference = v < 0 ? 0 : v;

    const int point = pointOfMonth(entry, in.TERM, i);
    if (point >= 0) {
      out.ProjPaidSeries[point] = out.ProjTotalInvested;
      out.ProjValueSeries[point] = valuePoint(v);
    }
  }
}

void projectUnitTrust(const ProjectionInputs& in, ProjectionResults& out, Entry entry) {
  const double g = in.GROWTHRATE;
  // net is a payment less the unit-trust commission percentage.
  auto net = [&](double x) { return x - (x * in.UTCOM) / 100; };
  double& u = out.UTFundValue;
  double& d = out.UTFundValueDiv;

  // Only a Quote run sets the portfolio commission, as the commission percentage of each first
  // payment added together.
  if (entry == Entry::Quote)
    out.QuotePortCom = in.LUMPSUM * in.UTCOM / 100 + in.REGULARPAYMENT * in.UTCOM / 100 +
                       in.ANNUALPAYMENT * in.UTCOM / 100;

  // Month 1: every first payment goes in net of commission and grows for the month.
  u = in.LUMPSUM + in.ANNUALPAYMENT + in.REGULARPAYMENT;
  out.ProjTotalPaid = u;
  u = u - (u * in.UTCOM) / 100;
  u = grown(u, g);
  // d follows the same path as u and also takes the UTDiv percentage at each year end.
  d = u;

  double monthly = in.REGULARPAYMENT;
  double annual = in.ANNUALPAYMENT;

  // Month 1 is covered by the set-up above, so the loop adds nothing then; only the portfolio
  // charge and the point for month 1 happen in it.
  for (int i = 1; i <= in.TERM; ++i) {
    const bool yearEnd = i > 1 && i % 12 == 0;
    if (yearEnd) {
      u = grown(u + net(monthly), g);
      d = grown(d + net(monthly), g);
      u = u - (u * in.UTAMFee) / 100;
      d = (d * in.UTDiv) / 100 + d;
      d = d - (d * in.UTAMFee) / 100;
      out.ProjTotalPaid = out.ProjTotalPaid + monthly;
    } else if (i > 1 && i % 12 == 1) {
      annual = (annual * in.PAYMENTESCALATION) / 100 + annual;
      monthly = (monthly * in.PAYMENTESCALATION) / 100 + monthly;
      u = grown(u + net(annual) + net(monthly), g);
      d = grown(d + net(annual) + net(monthly), g);
      out.ProjTotalPaid = out.ProjTotalPaid + annual + monthly;
    } else if (i > 1) {
      u = grown(u + net(monthly), g);
      d = grown(d + net(monthly), g);
      out.ProjTotalPaid = out.ProjTotalPaid + monthly;
    }

    // A Chart run takes the whole yearly portfolio charge at each year end, while a Quote run
    // takes a twelfth of it every month, month 1 included.
    if (entry == Entry::Chart) {
      if (yearEnd) {
        u = u - (u * in.UTAComPortVal) / 100;
        d = d - (d * in.UTAComPortVal) / 100;
      }
    } else {
      u = u - (in.UTAComPortVal / 100 / 12) * u;
      d = d - (in.UTAComPortVal / 100 / 12) * d;
    }

    const int point = pointOfMonth(entry, in.TERM, i);
    if (point >= 0) {
      out.ProjPaidSeries[point] = out.ProjTotalPaid;
      // Unlike the other products, unit-trust points are written as they stand, so negative values
      // can reach the series.
      out.ProjValueSeries[point] = u;
      out.ProjValue2Series[point] = d;
    }
  }
}

void projectBank(const ProjectionInputs& in, ProjectionResults& out, Entry entry) {
  double& v = out.ProjFundValue;
  v = in.LUMPSUM + in.ANNUALPAYMENT;
  out.ProjTotalPaid = in.LUMPSUM + in.ANNUALPAYMENT;
  double monthly = in.REGULARPAYMENT;
  double annual = in.ANNUALPAYMENT;

  // The bank loop has no charges: it adds the payments and then grows the value every month,
  // whatever its sign.
  for (int i = 1; i <= in.TERM; ++i) {
    if (i > 1 && i % 12 == 1) {
      annual = (annual * in.PAYMENTESCALATION) / 100 + annual;
      monthly = (monthly * in.PAYMENTESCALATION) / 100 + monthly;
      out.ProjTotalPaid = out.ProjTotalPaid + annual + monthly;
      v = v + annual + monthly;
    } else {
      out.ProjTotalPaid = out.ProjTotalPaid + monthly;
      v = v + monthly;
    }
    v = grown(v, in.GROWTHRATE);

    const int point = pointOfMonth(entry, in.TERM, i);
    if (point >= 0) {
      out.ProjPaidSeries[point] = out.ProjTotalPaid;
      out.ProjValueSeries[point] = valuePoint(v);
    }
  }
}

// Returns false when the product text names no product; nothing past the cleared series and
// commissions is then done.
bool run(const ProjectionInputs& in, ProjectionResults& out, Entry entry) {
  // These are cleared before the input check, so even a run that stops early leaves no old
  // commissions behind.
  out.CommOnLump = 0;
  out.CommOnAnnual = 0;
  out.CommOnMonthly = 0;
  out.ProjTotalInvested = 0;
  if (entry == Entry::Quote) out.QuotePortCom = 0;

  // A missing growth rate or term sets ProjNoInput and leaves the series untouched; only a Quote
  // run also zeroes its final figures.
  if (in.GROWTHRATE == 0 || in.TERM == 0) {
    out.ProjNoInput = 1;
    if (entry == Entry::Quote) {
      out.ProjFinalValue = 0;
      out.ProjFundValue = 0;
      out.ProjTotalPaid = 0;
      out.RALumpSumPortion = 0;
      out.RAMonthlyAnnuity = 0;
    }
    return false;
  }

  for (int p = 0; p < kClearedPoints; ++p) {
    out.ProjPaidSeries[p] = kZero;
    out.ProjValueSeries[p] = kZero;
    out.ProjValue2Series[p] = kZero;
  }

  // Endowment rates are taxed with ETaxRate; the retirement annuity passes a tax rate of 0 and
  // turns the yearly tax off.
  if (in.TYPEINVEST == "E") {
    projectPolicy(in, out, entry,
                  {in.ESPremCom, in.EAPremCom, in.EIAF, in.EAMFee, in.EADivBo, in.ETaxRate,
                   in.EAComPortVal, true});
  } else if (in.TYPEINVEST == "R") {
    projectPolicy(
        in, out, entry,
        {in.RSPremCom, in.RAPremCom, in.RIAF, in.RAMFee, in.RAADivBo, 0, in.RAComPortVal, false});
  } else if (in.TYPEINVEST == "U") {
    projectUnitTrust(in, out, entry);
  } else if (in.TYPEINVEST == "B") {
    projectBank(in, out, entry);
  } else {
    // An unknown product letter leaves cleared series and no values.
    return false;
  }
  return true;
}

}  // namespace

void EMVProjection(const ProjectionInputs& in, ProjectionResults& out) {
  // The result of run is not needed here, as the chart takes whatever the series hold.
  run(in, out, Entry::Chart);
}

void InvestProjection(const ProjectionInputs& in, ProjectionResults& out) {
  // When run fails, nothing below runs, so the list is not hidden either.
  if (!run(in, out, Entry::Quote)) return;

  if (in.TYPEINVEST == "U") {
    // For a unit trust the quote takes the value that includes UTDiv.
    out.ProjFundValue = out.UTFundValueDiv;
    out.ProjFinalValue = out.ProjFundValue;
  } else {
    out.ProjFinalValue = out.ProjFundValue;
  }
  if (in.TYPEINVEST == "R") {
    // For example, a final value of 100000 with LumpSumPort 30, AllocationPer 100 and AnnuityPer 6
    // gives a lump sum of 30000 and a monthly annuity of 70000 * 1 * 0.06 / 12 = 350.
    out.RALumpSumPortion = out.ProjFinalValue * in.LumpSumPort / 100;
    out.RAMonthlyAnnuity = ((out.ProjFinalValue - out.RALumpSumPortion) * in.AllocationPer / 100 *
                            in.AnnuityPer / 100) /
                           12;
    // The checks are made after the annuity has been worked out from the lump sum as it stood
    // before clamping.
    if (out.RALumpSumPortion < 0) out.RALumpSumPortion = 0;
    if (out.RAMonthlyAnnuity < 0) out.RAMonthlyAnnuity = 0;
  }
  HideDezoZuzuzoList();
}

void setHideDezoZuzuzoListHook(std::function<void()> hook) {
  // Installing an empty function turns hiding back into doing nothing.
  hideHook() = std::move(hook);
}

void HideDezoZuzuzoList() {
  if (hideHook()) hideHook()();
}

}  // namespace projection
