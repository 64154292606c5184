/*
 * Moves the education analysis and the premium search between the client record and the value
 * functions of EducationCalc. Each entry point reads its inputs by field name, runs the
 * calculation and writes the results back under the record's own field names.
 * premiumCalculateRecord fills the shared premiumFound() with the inputs and answer it used, and
 * naedRow shows the premium block only while those still match the record. forgetPremiumFound
 * clears that state. So a premium must be calculated, and left unchanged, before the report row
 * carries it.
 */
#include "analyses/education/EducationRecord.h"

#include <cstdint>
#include <string>

#include "core/record/DefaultsRow.h"
#include "core/value/Dates.h"
#include "core/value/Mask.h"
#include "platform/db/Database.h"

namespace analyses {

namespace {

using record::ClientRecord;
using tv::Variant;

// Packs the inputs with an answer. With the default 0 it serves naedRow, which checks the inputs
// through sameInputs and compares the answer separately.
PremiumFound asFound(const PremiumInputs& in, double answer = 0) {
  return PremiumFound{in.emvRequired, static_cast<double>(in.termYears), in.growth, in.escalation,
                      answer};
}

// Writes only years 1 to lastYear, so slots past lastYear keep what an earlier, longer projection
// wrote. With lastYear 0 only NAYearsCovered changes.
void storeProjection(ClientRecord& rec, const EdProjection& p) {
  // The member ids are looked up once, on the first call, and reused after that.
  static const record::MemberId capital = record::memberId("NAAmortCapital");
  static const record::MemberId interest = record::memberId("NAAmortInterest");
  static const record::MemberId required = record::memberId("NAAmortRequired");
  for (int y = 1; y <= p.lastYear; ++y) {
    rec.set(capital, y, p.capital[y]);
    rec.set(interest, y, p.interest[y]);
    rec.set(required, y, p.required[y]);
  }
  // Stored as a 16-bit integer.
  rec.set("NAYearsCovered", Variant(static_cast<int16_t>(p.yearsCovered)));
}

}  // namespace

NAEdInputs readNAEdInputs(const ClientRecord& rec) {
  NAEdInputs in;
  in.fundsPD = rec.num("FundsPD");
  in.inflation = rec.num("InflationEdu");
  in.yearsToEdu = rec.num("YearsToEdu");
  in.fundsForYears = rec.num("FundsForYears");
  in.bankRate = rec.num("BankRate");
  return in;
}

NAEdResult naEdCalcRecord(ClientRecord& rec) {
  // The three clamped inputs are written back only when NAEdCalc brought them down, so values
  // within their maximum stay exactly as stored.
  const NAEdResult r = NAEdCalc(readNAEdInputs(rec));
  if (r.inflationClamped) rec.set("InflationEdu", r.inflation);
  if (r.rateClamped) rec.set("BankRate", r.rate);
  if (r.fundsForYearsClamped) rec.set("FundsForYears", r.fundsForYears);
  // NANetCapital gets 0 when the zero capital already lasts or no capital within the bound does.
  rec.set("FundsFV", r.fundsFV);
  rec.set("NANetCapital", r.capital);
  storeProjection(rec, r.projection);
  return r;
}

EdProjection naEdProjectRecord(ClientRecord& rec) {
  const EdProjection p = NAEdProject(rec.num("NANetCapital"), rec.num("FundsFV"),
                                     rec.num("BankRate"), rec.num("InflationEdu"));
  storeProjection(rec, p);
  return p;
}

PremiumInputs readPremiumInputs(const ClientRecord& rec) {
  PremiumInputs in;
  in.emvRequired = rec.num("PremEMVRequired");
  // The cast truncates toward zero: a stored 7.9 becomes a term of 7 years.
  in.termYears = static_cast<int>(rec.num("PremTermLength"));
  in.growth = rec.num("PremGrowthRate");
  in.escalation = rec.num("PremEscalation");
  return in;
}

UTRates readUTRates(const ClientRecord& rec) {
  // The braces follow the field order of UTRates: UTCOM, UTDiv, UTAMFee, UTAComPortVal.
  return {rec.num("UTCOM"), rec.num("UTDiv"), rec.num("UTAMFee"), rec.num("UTAComPortVal")};
}

// UTAComPortVal is not read here and keeps its stored value. The three others start at 0, and
// whatever the callback leaves in them is written.
void loadUTRates(ClientRecord& rec) {
  double com = 0, div = 0, fee = 0;
  record::withDefaultsRow(rec.text("DefaultDbPath"), "MutualFunds", [&](db::Recordset& funds) {
    com = funds.field("UTCOM").toDouble();
    // The database column is UTDIV; the record field is UTDiv.
    div = funds.field("UTDIV").toDouble();
    fee = funds.field("UTAMFee").toDouble();
  });
  rec.set("UTCOM", com);
  rec.set("UTDiv", div);
  rec.set("UTAMFee", fee);
}

std::optional<double> premiumCalculateRecord(ClientRecord& rec) {
  const PremiumInputs in = readPremiumInputs(rec);
  // Past this check the growth is not 0. PremProjectUT then returns a value, so both dereferences
  // below have one.
  if (!premiumInputsGiven(in)) return std::nullopt;
  const UTRates rates = readUTRates(rec);
  const PremiumSearchResult r = PremiumStepSearch(in.emvRequired, [&](double premium) {
    // The search compares the target with the value with dividends reinvested. It skips the month
    // series for speed.
    return PremProjectUT(premium, in, rates, false)->fundValueDiv;
  });
  if (!r.premium) return std::nullopt;
  // The search's last trial is the premium found: the series show its projection.
  const UTProjection p = *PremProjectUT(*r.premium, in, rates);
  static const record::MemberId paid = record::memberId("ProjPaidSeries");
  static const record::MemberId value = record::memberId("ProjValueSeries");
  static const record::MemberId value2 = record::memberId("ProjValue2Series");
  // All 601 entries are written, and months past lastMonth hold the zeros of the fresh arrays.
  // This clears the tail of a longer earlier projection.
  for (int m = 1; m <= kPremSeriesUpper; ++m) {
    rec.set(paid, m, Variant(p.paid[m]));
    rec.set(value, m, Variant(p.value[m]));
    rec.set(value2, m, Variant(p.value2[m]));
  }
  rec.set("ProjTotalPaid", p.totalPaid);
  rec.set("UTFundValue", p.fundValue);
  rec.set("UTFundValueDiv", p.fundValueDiv);
  // UTFundValueDiv, ProjFinalValue and ProjFundValue all get the same value.
  rec.set("ProjFinalValue", p.fundValueDiv);
  rec.set("ProjFundValue", p.fundValueDiv);
  rec.set("PremAnswer", *r.premium);
  // Records the four inputs and the answer, which naedRow later checks.
  premiumFound() = asFound(in, *r.premium);
  return r.premium;
}

void forgetPremiumFound() {
  premiumFound().reset();
}

report::PrintRow naedRow(const ClientRecord& rec, bool includePremium) {
  // BirthDateNum prints as a date only when it is a present date; otherwise it prints as a single
  // blank.
  const double birth = rec.num("BirthDateNum");
  const double capital = rec.num("NANetCapital");
  report::PrintRow row = {
      {"Name", Variant(rec.text("Name"))},
      {"FundsPD", Variant(rec.num("FundsPD"))},
      {"BirthDate",
       Variant(tv::isPresentDate(birth) ? tv::formatDate(static_cast<int>(birth)) : " ")},
      {"Inflation", Variant(rec.num("InflationEdu"))},
      {"YearsToEdu", Variant(rec.num("YearsToEdu"))},
      {"FundsFV", Variant(rec.num("FundsFV"))},
      {"FundsForYears", Variant(rec.num("FundsForYears"))},
      {"BankRate", Variant(rec.num("BankRate"))},
      {"FundsReq",
       Variant(tv::formatMask(capital, kEdAmountMask) + " required to invest to provide funds.")},
  };
  const PremiumInputs now = readPremiumInputs(rec);
  // Every condition must hold. PremCallerMode 1 is set by frmNAEd::showPremium. The term and
  // maturity value must equal YearsToEdu and NANetCapital. PremAnswer must be the answer stored
  // with the same four inputs. Otherwise the premium block prints empty texts and zeros.
  const bool premium =
      includePremium && rec.num("PremCallerMode") == 1 && now.termYears == rec.num("YearsToEdu") &&
      now.emvRequired == capital && now.growth > 0 && premiumFound() &&
      premiumFound()->sameInputs(asFound(now)) && rec.num("PremAnswer") == premiumFound()->answer;
  const auto text = [&](const char* t) { return Variant(std::string(premium ? t : "")); };
  // A hidden premium number prints as a 16-bit zero, not as the held value.
  const auto number = [&](Variant v) { return premium ? v : Variant(int16_t{0}); };
  const report::PrintRow block = {
      {"PremHeading", text("Premium Calculation (Using Unit Trust)")},
      {"PremGRText", text("Maturity value required")},
      {"PremGR", number(Variant(now.emvRequired))},
      {"PremPEscText", text("Investment period")},
      {"PremPEsc", number(Variant(static_cast<int16_t>(now.termYears)))},
      {"ALTEMVText", text("Growth rate")},
      {"ALTEMV", number(Variant(now.growth))},
      {"PremPeriodText", text("Premium escalation")},
      {"PremPeriod", number(Variant(now.escalation))},
      {"PremAnsText", text("Approximate monthly premium")},
      {"PremAns", number(Variant(rec.num("PremAnswer")))},
      {"PremColonText", text(":")},
      {"PremPAText", text("% p.a.")},
      {"PremYears", text("year/s")},
  };
  // The premium fields follow the analysis fields in the same row.
  row.insert(row.end(), block.begin(), block.end());
  return row;
}

std::vector<report::PrintRow> edAmortRows(const ClientRecord& rec) {
  const int years = static_cast<int>(rec.num("NAYearsCovered"));
  std::vector<report::PrintRow> rows;
  if (years == 0) {
    // No slot of the tables belongs to this analysis: the capital and its first requirement.
    rows.push_back({{"Year", Variant(int16_t{1})},
                    {"Capital", Variant(rec.num("NANetCapital"))},
                    {"Interest", Variant(0.0)},
                    {"Required", Variant(rec.num("FundsFV"))}});
    return rows;
  }
  // For example, 7 years covered give 8 rows, the last being the first year that fails. 60 years
  // give 50 rows.
  const int n = edScheduleRows(years);
  for (int r = 1; r <= n; ++r)
    rows.push_back({{"Year", Variant(static_cast<int16_t>(r))},
                    {"Capital", Variant(rec.get("NAAmortCapital", r).toDouble())},
                    {"Interest", Variant(rec.get("NAAmortInterest", r).toDouble())},
                    {"Required", Variant(rec.get("NAAmortRequired", r).toDouble())}});
  return rows;
}

}  // namespace analyses
