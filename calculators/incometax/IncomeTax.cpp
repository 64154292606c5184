#include "calculators/incometax/IncomeTax.h"

#include <iterator>

#include "core/record/ClientRecord.h"

namespace calc {

namespace {

struct Row {
  double upTo;  // inclusive upper limit; the last band has none
  TaxBand band;
};

// Each fixed amount is the tax of the band below at its upper limit, so the tax is continuous.
constexpr Row kBands[] = {
    {237100, {1, 0, 0, 18}},           {370500, {2, 237100, 42678, 26}},
    {512800, {3, 370500, 77362, 31}},  {673000, {4, 512800, 121475, 36}},
    {857900, {5, 673000, 179147, 39}}, {1817000, {6, 857900, 251258, 41}},
    {0, {7, 1817000, 644489, 45}},
};

}  // namespace

TaxBand taxBand(double income, TaxYear) {
  // Both tax years share the bands.
  for (std::size_t i = 0; i + 1 < std::size(kBands); ++i)
    if (!(income > kBands[i].upTo)) return kBands[i].band;
  return kBands[std::size(kBands) - 1].band;
}

double ageRebate(double age) {
  if (age >= 75) return kRebateFrom75;
  if (age >= 65) return kRebateFrom65;
  return 0;
}

double taxThreshold(double age) {
  if (age >= 75) return 165689;
  if (age >= 65) return 148217;
  return 95750;
}

IncomeTax incomeTax(double income, double age, TaxYear year) {
  IncomeTax t{};
  t.band = taxBand(income, year);
  t.portion = t.band.ratePercent * (income - t.band.lowerLimit) / 100;
  t.beforeRebates = t.band.fixedAmount + t.portion;
  t.ageRebate = ageRebate(age);
  t.totalRebate = kPrimaryRebate + t.ageRebate;
  t.afterRebatesRaw = t.beforeRebates - t.totalRebate;
  t.payable = t.afterRebatesRaw < 0 ? 0 : t.afterRebatesRaw;
  return t;
}

void InvestCompTax() {
  auto& rec = record::currentRecord();
  const IncomeTax t = incomeTax(rec.num("TaxableIncomeIn"), rec.num("Age"));
  rec.set("TaxBeforeRebates", t.beforeRebates);
  rec.set("AgeRebate", t.ageRebate);
  rec.set("InvestCompTaxResult", t.payable);
}

}  // namespace calc
