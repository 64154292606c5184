/*
 * Projects a retirement year by year and finds the capital that lasts a required period.
 * raSchedule turns the inputs into each year's incomes, required income and annual flows.
 * projectRetirementCapital runs a capital through those flows, and raProject packs one run into an
 * LTLResult. NARACalc clamps inflation and rate, inflates the income required up to retirement,
 * nets assets against liabilities and projects the net capital. It then searches for the covering
 * capital and words both answers; raScheduleRows and raGraphCount size the schedule and graph from
 * the years covered.
 */
#include "analyses/retirement/RetirementCalc.h"

#include <algorithm>
#include <cmath>

#include "analyses/common/CapitalSearch.h"
#include "core/value/Mask.h"
#include "core/value/Variant.h"

namespace analyses {

namespace {

constexpr const char* kMoneyMask = "### ### ###";

// v grown by p percent a year for `years` years; no growth for 0 years or fewer.
double grown(double v, double p, double years) {
  // For example, 1000 at 5% for 2 years gives 1102.50.
  return years > 0 ? v * std::pow(1 + p / 100, years) : v;
}

// A future-income row's monthly income at `age` from year 2 on. A row starting before the
// retirement age grows from the retirement age, one starting later from its own first age.
double futureIncomeAt(const RAIncomeRow& row, double age, double ageRetirement) {
  // A row from 60 with retirement at 65 grows from 65, so at age 67 it has two years of
  // escalation. A row from 70 gives nothing at 67 and two years' growth at 72.
  if (age > row.toAge) return 0;
  if (row.fromAge >= ageRetirement) {
    if (age < row.fromAge) return 0;
    return grown(row.amount, row.escalation, age - row.fromAge);
  }
  return grown(row.amount, row.escalation, age - ageRetirement);
}

// The itemised monthly income required in year y at age a; m[y - 1] may be replaced first, as
// the first row does when it starts at a. A year no row covers requires nothing.
double itemisedRequired(const std::vector<RAIncomeRow>& rows, const LTLInputs& in, double a, int y,
                        YearTable& m) {
  double value = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const RAIncomeRow& row = rows[i];
    if (!(row.fromAge <= a && a <= row.toAge)) continue;
    // Row 0 seeds m[y - 1] with its amount inflated to the year before a: at current age 64, a row
    // starting at 66 sets 1000 × 1.05 = 1050 at 5% inflation, then escalates it. Other rows count
    // only once a - 1 reaches the current age. A later covering row replaces the value rather than
    // adding to it.
    if (i == 0) {
      if (row.fromAge == a) m[y - 1] = grown(row.amount, in.inflation, a - 1 - in.currAge);
      value = m[y - 1] * (1 + row.escalation / 100);
    } else if (!(in.currAge > a - 1)) {
      value = row.fromAge == a ? grown(row.amount, in.inflation, a - in.currAge)
                               : m[y - 1] * (1 + row.escalation / 100);
    }
  }
  return value;
}

std::string money(double v) {
  return tv::formatMask(v, kMoneyMask);
}

}  // namespace

RASchedule raSchedule(const LTLInputs& in) {
  RASchedule s;
  s.policyPension = tv::roundHalfEven(in.policyPension);
  double escalationPerYear = 0;
  // Pension escalation is a fixed sum, not compounded: a 2000 pension at 6% adds 120 a year, so
  // year 3 has policyPension + 240.
  for (const RAPension& p : in.pensions) escalationPerYear += p.monthly * p.escalation / 100;

  double income = 0;
  // Year 1 takes the rows covering the retirement age at face amount, with no growth, lump sums or
  // expenses.
  if (in.futureIncome)
    for (const RAIncomeRow& row : *in.futureIncome)
      if (row.fromAge <= in.ageRetirement && in.ageRetirement <= row.toAge) income += row.amount;
  s.incomeRA[1] = income;
  s.monthlyRequired[1] = s.monthlyRequiredSet[1] = in.fvIncomeRequired;
  s.flows[1].required = in.fvIncomeRequired * 12;
  s.flows[1].available = (income + s.policyPension) * 12;

  for (int y = 2; y <= kMaxProjectionYears; ++y) {
    const double a = in.ageRetirement + y - 1;
    const double pension = s.policyPension + (y - 1) * escalationPerYear;
    income = 0;
    if (in.futureIncome)
      for (const RAIncomeRow& row : *in.futureIncome)
        income += futureIncomeAt(row, a, in.ageRetirement);
    s.incomeRA[y] = income;

    if (in.incomeRequired)
      s.monthlyRequired[y] = itemisedRequired(*in.incomeRequired, in, a, y, s.monthlyRequired);
    else
      s.monthlyRequired[y] = s.monthlyRequired[y - 1] * (1 + in.inflation / 100);
    // monthlyRequiredSet keeps each year's value as first computed, because working out year y + 1
    // may overwrite monthlyRequired[y] through itemisedRequired. raProject picks between the two.
    s.monthlyRequiredSet[y] = s.monthlyRequired[y];

    YearFlows& f = s.flows[y];
    for (const RAAtAge& l : in.lumpSums)
      if (l.age == a) f.lumpSums += l.amount;
    double expenses = 0;
    if (in.otherExpenses)
      for (const RAAtAge& e : *in.otherExpenses)
        if (e.age == a) expenses += e.amount;
    // Other expenses are one-off amounts for the year, so they are not multiplied by 12.
    f.required = 12 * s.monthlyRequired[y] + expenses;
    f.available = (income + pension) * 12;
  }
  return s;
}

int projectRetirementCapital(const FlowSchedule& flows, double startCapital, double rate,
                             CapitalTables* tables) {
  double capital = startCapital;
  if (tables) {
    tables->capital[1] = capital;
    tables->interest[1] = std::floor(capital * rate / 100);
    tables->lastYear = 1;
  }
  for (int y = 2; y <= kMaxProjectionYears; ++y) {
    const YearFlows& before = flows[y - 1];
    const YearFlows& now = flows[y];
    // Each year's capital takes in the previous year's surplus or deficit plus this year's lump
    // sums. From 100000 at 10%, with year 1 requiring 60000 and providing nothing, year 2 holds
    // 50000 with 5000 interest. If year 2 requires 63000, the run returns 1.
    capital = capital + capital * rate / 100 + before.available - before.required + now.lumpSums;
    const double interest = capital * rate / 100;
    if (tables) {
      tables->capital[y] = capital;
      tables->interest[y] = interest;
      tables->lastYear = y;
    }
    // The failing year is still written to the tables, so lastYear is one past the years covered
    // unless the run reaches the horizon.
    if (now.required > capital + interest + now.available) return y - 1;
  }
  return kMaxProjectionYears;
}

LTLResult raProject(const RASchedule& s, const LTLInputs& in, double startCapital) {
  LTLResult r;
  CapitalTables t;
  r.yearsCovered = projectRetirementCapital(s.flows, startCapital, in.rate, &t);
  r.lastYear = t.lastYear;
  r.capital = t.capital;
  r.interest = t.interest;
  for (int y = 1; y <= r.lastYear; ++y) {
    r.required[y] = s.flows[y].required;
    // The last year's entry was never replaced: no later year ran.
    r.monthlyRequired[y] = y < r.lastYear ? s.monthlyRequired[y] : s.monthlyRequiredSet[y];
    if (y <= kIncomeAvailableUpper) r.incomeAvailable[y] = s.flows[y].available;
  }
  r.incomeRA = s.incomeRA[r.lastYear];
  r.policyPension = s.policyPension;

  const double available = s.incomeRA[1] + s.policyPension;
  r.monthlyAvailable = available;
  r.monthlyDifference = available - in.fvIncomeRequired;
  // The box holds whole rand; its whole value decides.
  const double shown = tv::roundHalfEven(r.monthlyDifference);
  // A difference that rounds to 0 sets no label. For example, -0.4 rounds to 0, while -0.6 rounds
  // to -1 and gives Shortfall with a positive difference of 0.6.
  if (shown < 0) {
    r.monthlyLabel = MonthlyLabel::Shortfall;
    r.monthlyDifference = in.fvIncomeRequired - available;
  } else if (shown > 0) {
    r.monthlyLabel = MonthlyLabel::Excess;
  }
  return r;
}

LTLResult LTLCALC(const LTLInputs& in, double startCapital) {
  return raProject(raSchedule(in), in, startCapital);
}

RASearchResult searchRetirementCapital(double net, int years, double period,
                                       const RAYearsOf& yearsOf) {
  RASearchResult r;
  const auto lasts = [&](double capital) {
    ++r.runs;
    return yearsOf(capital) >= period;
  };
  if (years >= period) {
    // Coarse trials at or above 0; the first below 0 ends the search with nothing found.
    int64_t coarse = 0;
    if (net >= 0) {
      // The two loops correct floor so that coarse is the largest count whose trial stays at or
      // above 0. A negative net keeps coarse at 0 and tries only net itself.
      coarse = static_cast<int64_t>(std::floor(net / kCoarseStep));
      while (net - static_cast<double>(coarse + 1) * kCoarseStep >= 0) ++coarse;
      while (coarse > 0 && net - static_cast<double>(coarse) * kCoarseStep < 0) --coarse;
    }
    const int64_t k = firstPassing(
        coarse, [&](int64_t k) { return !lasts(net - static_cast<double>(k) * kCoarseStep); });
    if (k > coarse) return r;
    // This is the first trial that no longer lasts. Fine steps climb back from it, never more than
    // 10 fine steps above it.
    const double shortTrial = net - static_cast<double>(k) * kCoarseStep;
    const int64_t j = firstPassing(
        10, [&](int64_t j) { return lasts(shortTrial + static_cast<double>(j) * kFineStep); });
    r.capital = shortTrial + static_cast<double>(std::min<int64_t>(j, 10)) * kFineStep;
    return r;
  }
  r.shortBranch = true;
  // Trials climb from net in coarse steps up to kLargestTrialCapital; if none of them lasts, the
  // cover counts as too large.
  const double room = std::floor((kLargestTrialCapital - net) / kCoarseStep);
  const int64_t coarse = room > 0 ? static_cast<int64_t>(room) : 0;
  const int64_t k = firstPassing(
      coarse, [&](int64_t k) { return lasts(net + static_cast<double>(k) * kCoarseStep); });
  if (k > coarse) {
    r.tooLarge = true;
    return r;
  }
  // The fine search restarts one coarse step below the first trial that lasts.
  const double base = net + static_cast<double>(k - 1) * kCoarseStep;
  const int64_t j =
      firstPassing(10, [&](int64_t j) { return lasts(base + static_cast<double>(j) * kFineStep); });
  r.capital = base + static_cast<double>(std::min<int64_t>(j, 10)) * kFineStep;
  return r;
}

NARAResult NARACalc(const NARAInputs& in) {
  NARAResult r;
  LTLInputs p = in.projection;
  r.inflationClamped = p.inflation > kRetirementMaxInflation;
  r.rateClamped = p.rate > kRetirementMaxRate;
  if (r.inflationClamped) p.inflation = kRetirementMaxInflation;
  if (r.rateClamped) p.rate = kRetirementMaxRate;
  r.inflation = p.inflation;
  r.rate = p.rate;

  double fv = in.incomePD;
  const double steps = tv::roundHalfEven(in.yearsToRet);
  // Inflation compounds once per whole year: 10000 a month, with 2.4 years rounded to 2, at 6%
  // gives 11236.
  for (double i = 0; i < steps; ++i) fv = fv + fv * p.inflation / 100;
  r.fvIncomeRequired = tv::roundHalfEven(fv);
  p.fvIncomeRequired = r.fvIncomeRequired;

  r.totalAssets =
      in.assets[0] + in.assets[1] + in.assets[2] + std::floor(in.assets[3]) + in.assets[4];
  for (double l : in.liabilities) r.totalLiabilities += l;
  r.netCapital = r.totalAssets - r.totalLiabilities;

  // The schedule is built once and reused by every search trial, and each trial runs without
  // tables, only counting years.
  const RASchedule schedule = raSchedule(p);
  r.own = raProject(schedule, p, r.netCapital);
  const int years = r.own.yearsCovered;
  r.shortfall = r.netCapital < 0;
  r.netWorth = r.shortfall ? -r.netCapital : r.netCapital;

  // A stored cover period outside 0 to 50 counts as its nearest end.
  const double period = searchPeriod(in.coverYears);
  const double t = r.netCapital + r.own.incomeAvailable[1];
  const double annual = r.fvIncomeRequired * 12;
  // t compares capital plus the first year's income available with a year's requirement. When none
  // of the three cases applies, answer1 stays empty.
  if (t <= annual && r.fvIncomeRequired > 0 && r.netCapital > 0) {
    r.answer1 = "Funds available will provide income for less than 1 year.";
  } else if (t > annual && years > 1) {
    // A run longer than the cover period reports the cover period instead.
    const int count = years > period ? coverPeriod(in.coverYears) : years;
    r.answer1 = "Funds available will provide income for " + std::to_string(count) + " year/s.";
  } else if (t > annual && years == 1) {
    r.answer1 = "Funds available will provide income for less than 2 years.";
  }

  r.search = searchRetirementCapital(r.netCapital, years, period, [&](double capital) {
    return projectRetirementCapital(schedule.flows, capital, p.rate);
  });
  if (!r.search.shortBranch) {
    const double excess = r.netCapital - r.search.capital;
    if (excess > kRetirementExcessWorthShowing)
      r.answer2 = "(capital excess available of " + money(excess) + " detected)";
  } else if (r.search.tooLarge) {
    r.answer2 = "Additional cover required is too large to calculate.";
  } else {
    r.answer2 = money(r.search.capital - r.netCapital) + " additional cover required.";
  }
  // Checked last so that it replaces any sentence set above.
  if (r.fvIncomeRequired < 0) r.answer1 = "Cannot process unless monthly Shortfall is real.";
  return r;
}

int raScheduleRows(int yearsCovered, double coverYears) {
  // The failing year gets a row too, so 12 years covered gives 13 rows. A run that lasts the whole
  // horizon is sized by the cover period, capped at kMaxCoverPeriod, plus one.
  if (yearsCovered < kMaxProjectionYears - 1) return yearsCovered + 1;
  if (yearsCovered == kMaxProjectionYears - 1) return kMaxProjectionYears;
  return std::min(coverPeriod(coverYears), kMaxCoverPeriod) + 1;
}

int raGraphCount(int yearsCovered, double coverYears) {
  // Only a run through the whole horizon graphs the cover period; any other run graphs the years
  // covered.
  if (yearsCovered == kMaxProjectionYears) return coverPeriod(coverYears);
  return yearsCovered;
}

}  // namespace analyses
