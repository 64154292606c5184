#include "analyses/common/NAProjection.h"

#include <cmath>

#include "core/value/Variant.h"

namespace analyses {

namespace {

// v increased by p percent, the product taken before the division.
double increased(double v, double p) {
  return v + p * v / 100;
}

double increasedTimes(double v, double p, int times) {
  for (int i = 0; i < times; ++i) v = increased(v, p);
  return v;
}

// A row of the income-available list in year y: its Amount in its first year, escalated once
// for every later year up to its last; nothing outside them, nor ever for a first year below 1.
double availableRowAmount(const IncomeItem& row, int y) {
  if (row.fromYear < 1 || y < row.fromYear || y > row.toYear) return 0;
  const int steps = y - static_cast<int>(std::ceil(row.fromYear));
  return increasedTimes(row.amount, row.escalation, steps);
}

double policyIncome(const NAProjectionInputs& in, int y) {
  if (!in.policyIncomeOn) return 0;
  double sum = 0;
  for (const BenefitStream& p : in.policies)
    if (y <= p.years) sum += p.monthly * std::pow(1 + p.escalation / 100, y - 1);
  return sum;
}

double datedSum(const std::vector<DatedItem>& rows, int y) {
  double sum = 0;
  for (const DatedItem& r : rows)
    if (r.atYear == y) sum += r.amount;
  return sum;
}

// The working monthly income required of year y from an itemised list; w holds the working
// values, and w[y - 1] is replaced as the list's rule says.
double itemisedRequired(const std::vector<IncomeItem>& rows, double inflation, int y,
                        YearTable& w) {
  double amount = 0;
  int start = 0;
  double escalation = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const IncomeItem& row = rows[i];
    if (!(row.fromYear <= y && y <= row.toYear)) continue;
    // The last row covering the year decides.
    amount = row.amount;
    start = static_cast<int>(tv::roundHalfEven(row.fromYear));
    escalation = row.escalation;
    if (i == 0) {
      amount = increasedTimes(amount, row.escalation, y - 2);
    } else if (y == start) {
      amount = increasedTimes(amount, inflation, y - 1);
    } else if (y > start) {
      amount = w[y - 1];
    }
  }
  w[y - 1] = amount;
  if (start == y || start == 0) return increased(w[y - 1], inflation);
  return increased(w[y - 1], escalation);
}

}  // namespace

int projectCapital(const FlowSchedule& flows, double startCapital, double rate,
                   CapitalTables* tables) {
  double capital = startCapital;
  double interest = rate * capital / 100;
  if (tables) {
    tables->capital[1] = capital;
    tables->interest[1] = std::floor(interest);
    tables->lastYear = 1;
  }
  for (int y = 2; y <= kMaxProjectionYears; ++y) {
    const YearFlows& before = flows[y - 1];
    const YearFlows& now = flows[y];
    capital = capital + rate * capital / 100 + (before.available - before.required);
    interest = rate * capital / 100;
    capital += now.lumpSums;
    if (tables) {
      tables->capital[y] = capital;
      tables->interest[y] = interest;
      tables->lastYear = y;
    }
    if (now.required > capital + interest + now.available) return y - 1;
  }
  return kMaxProjectionYears;
}

NASchedule naSchedule(const NAProjectionInputs& in) {
  NASchedule s;
  for (const BenefitStream& p : in.policies) s.policyIncomeYear1 += p.monthly;

  // Year 1 takes the fields as they stand, itemised or not; its liabilities are already part of
  // the net capital.
  YearTable w{};
  w[1] = in.income;
  s.monthlyRequired[1] = in.income;
  s.flows[1].required = in.income * 12;
  s.flows[1].available = in.monthlyAvailable * 12 + s.policyIncomeYear1 * 12;

  for (int y = 2; y <= kMaxProjectionYears; ++y) {
    double available = in.monthlyAvailable;
    if (in.availableItems) {
      available = 0;
      for (const IncomeItem& row : *in.availableItems) available += availableRowAmount(row, y);
    }
    const double policies = policyIncome(in, y);

    if (in.requiredItems)
      w[y] = itemisedRequired(*in.requiredItems, in.inflation, y, w);
    else
      w[y] = increased(w[y - 1], in.inflation);
    s.monthlyRequired[y] = w[y];

    YearFlows& f = s.flows[y];
    f.lumpSums = datedSum(in.capitalItems, y);
    f.required = 12 * s.monthlyRequired[y] + datedSum(in.liabilityItems, y);
    f.available = available * 12 + policies * 12;
  }
  return s;
}

NAProjectionResult naProject(const NASchedule& schedule, double start, double rate) {
  NAProjectionResult r;
  CapitalTables t;
  r.yearsCovered = projectCapital(schedule.flows, start, rate, &t);
  r.lastYear = t.lastYear;
  r.capital = t.capital;
  r.interest = t.interest;
  r.policyIncomeYear1 = schedule.policyIncomeYear1;
  for (int y = 1; y <= r.lastYear; ++y) {
    r.required[y] = schedule.flows[y].required;
    r.monthlyRequired[y] = schedule.monthlyRequired[y];
    r.incomeAvailable[y] = schedule.flows[y].available;
  }
  return r;
}

NAProjectionResult NAProjection(const NAProjectionInputs& in) {
  return naProject(naSchedule(in), in.netCapital, in.rate);
}

}  // namespace analyses
