/*
 * Moves projection values between the client record and the engine's plain structures by member
 * name, then runs the engine in between. The tables pair each record member name with a member
 * pointer of the inputs or the results, so reading, writing and the loops stay in step. Each
 * record-level entry point first reads the previous results from the record, so members and series
 * points the run does not reach go back unchanged. The names in the tables must be record members
 * of the right shape, or the record's lookups throw.
 */
#include "core/projection/ProjectionRecord.h"

namespace projection {

namespace {

// A record member name paired with the double field of the inputs that it fills.
struct DoubleMember {
  const char* name;
  double ProjectionInputs::*field;
};

// TYPEINVEST and TERM are not here because they are not doubles; inputsFrom reads them separately.
const DoubleMember kInputs[] = {
    {"LUMPSUM", &ProjectionInputs::LUMPSUM},
    {"ANNUALPAYMENT", &ProjectionInputs::ANNUALPAYMENT},
    {"REGULARPAYMENT", &ProjectionInputs::REGULARPAYMENT},
    {"GROWTHRATE", &ProjectionInputs::GROWTHRATE},
    {"PAYMENTESCALATION", &ProjectionInputs::PAYMENTESCALATION},
    {"ESPremCom", &ProjectionInputs::ESPremCom},
    {"EAPremCom", &ProjectionInputs::EAPremCom},
    {"EIAF", &ProjectionInputs::EIAF},
    {"EAMFee", &ProjectionInputs::EAMFee},
    {"EADivBo", &ProjectionInputs::EADivBo},
    {"ETaxRate", &ProjectionInputs::ETaxRate},
    {"EAComPortVal", &ProjectionInputs::EAComPortVal},
    {"RSPremCom", &ProjectionInputs::RSPremCom},
    {"RAPremCom", &ProjectionInputs::RAPremCom},
    {"RIAF", &ProjectionInputs::RIAF},
    {"RAMFee", &ProjectionInputs::RAMFee},
    {"RAADivBo", &ProjectionInputs::RAADivBo},
    {"RAComPortVal", &ProjectionInputs::RAComPortVal},
    {"LumpSumPort", &ProjectionInputs::LumpSumPort},
    {"AllocationPer", &ProjectionInputs::AllocationPer},
    {"AnnuityPer", &ProjectionInputs::AnnuityPer},
    {"UTCOM", &ProjectionInputs::UTCOM},
    {"UTDiv", &ProjectionInputs::UTDiv},
    {"UTAMFee", &ProjectionInputs::UTAMFee},
    {"UTAComPortVal", &ProjectionInputs::UTAComPortVal},
};

// A record member name paired with the double field of the results that it is read from and
// written to.
struct ResultMember {
  const char* name;
  double ProjectionResults::*field;
};

const ResultMember kResults[] = {
    {"CommOnLump", &ProjectionResults::CommOnLump},
    {"CommOnAnnual", &ProjectionResults::CommOnAnnual},
    {"CommOnMonthly", &ProjectionResults::CommOnMonthly},
    {"ProjFundValue", &ProjectionResults::ProjFundValue},
    {"ProjTotalPaid", &ProjectionResults::ProjTotalPaid},
    {"ProjTotalInvested", &ProjectionResults::ProjTotalInvested},
    {"UTFundValue", &ProjectionResults::UTFundValue},
    {"UTFundValueDiv", &ProjectionResults::UTFundValueDiv},
    {"ProjFinalValue", &ProjectionResults::ProjFinalValue},
    {"RALumpSumPortion", &ProjectionResults::RALumpSumPortion},
    {"RAMonthlyAnnuity", &ProjectionResults::RAMonthlyAnnuity},
    {"QuotePortCom", &ProjectionResults::QuotePortCom},
};

// Every series is an array member of the record that is read and written point by point.
struct SeriesMember {
  const char* name;
  Series ProjectionResults::*field;
};

const SeriesMember kSeries[] = {
    {"ProjPaidSeries", &ProjectionResults::ProjPaidSeries},
    {"ProjValueSeries", &ProjectionResults::ProjValueSeries},
    {"ProjValue2Series", &ProjectionResults::ProjValue2Series},
};

}  // namespace

ProjectionInputs inputsFrom(const record::ClientRecord& rec) {
  ProjectionInputs in;
  in.TYPEINVEST = rec.text("TYPEINVEST");
  in.TERM = rec.get("TERM").toInt16();
  // Applies each member pointer to this ProjectionInputs object, so a table entry is all it takes
  // to add a double input.
  for (const DoubleMember& m : kInputs) in.*m.field = rec.num(m.name);
  return in;
}

ProjectionResults resultsFrom(const record::ClientRecord& rec) {
  ProjectionResults out;
  for (const ResultMember& m : kResults) out.*m.field = rec.num(m.name);
  out.ProjNoInput = rec.get("ProjNoInput").toInt16();
  for (const SeriesMember& s : kSeries) {
    // The name is looked up once per series, not once per point. Each record array must reach
    // index 601, because get throws an out-of-range error for a larger index.
    const record::MemberId id = record::memberId(s.name);
    Series& series = out.*s.field;
    for (int p = 0; p < kSeriesPoints; ++p) series[p] = rec.get(id, p);
  }
  return out;
}

void writeResults(const ProjectionResults& results, record::ClientRecord& rec) {
  for (const ResultMember& m : kResults) rec.set(m.name, results.*m.field);
  rec.set("ProjNoInput", results.ProjNoInput);
  for (const SeriesMember& s : kSeries) {
    const record::MemberId id = record::memberId(s.name);
    const Series& series = results.*s.field;
    // Setting an indexed member converts the value to the member's declared type, so each point is
    // stored in that type, not as the Variant the engine produced.
    for (int p = 0; p < kSeriesPoints; ++p) rec.set(id, p, series[p]);
  }
}

void EMVProjection(record::ClientRecord& rec) {
  // Starting from the stored results keeps the contract in Projection.h that untouched values
  // persist.
  ProjectionResults results = resultsFrom(rec);
  EMVProjection(inputsFrom(rec), results);
  writeResults(results, rec);
}

void InvestProjection(record::ClientRecord& rec) {
  ProjectionResults results = resultsFrom(rec);
  InvestProjection(inputsFrom(rec), results);
  writeResults(results, rec);
}

}  // namespace projection
