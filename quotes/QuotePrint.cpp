/*
 * Turns the current record's quotation into the print database's rows and the report template. It
 * builds the InvestmentPro field row, with answers and commission statements chosen by TYPEINVEST,
 * and one Amort row per month of the term. It also picks the title and template file for a type
 * and the amortisation option. The letters E, R, U and B choose both the answers and the
 * statements.
 */
#include "quotes/QuotePrint.h"

#include "core/value/Mask.h"
#include "core/value/NumberText.h"

namespace quotes {

namespace {

using tv::Variant;

// The monthly trail statement that the endowment, annuity and unit trust share.
std::string trail(double rate) {
  return "Trail commission equal to one twelfth of  " + tv::numberText(rate) +
         "% of portfolio value will be paid monthly.";
}

bool anyAbove0(const record::ClientRecord& rec, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (rec.num(n) > 0) return true;
  return false;
}

}  // namespace

// Starts from the six input fields; ANS1 and ANS2 default to ProjTotalInvested and ProjFinalValue
// and ANS3 and ANS4 to 0, and a type overrides them. An unknown type keeps the defaults and adds
// no LOA or TAXIG.
report::PrintRow investmentProRow(const record::ClientRecord& rec, bool includeCommissions) {
  const std::string type = rec.text("TYPEINVEST");
  report::PrintRow row = {
      {"LUMPSUM", Variant(rec.num("LUMPSUM"))},
      {"ANNpayment", Variant(rec.num("ANNUALPAYMENT"))},
      {"regularpayment", Variant(rec.num("REGULARPAYMENT"))},
      {"paymentescalation", Variant(rec.num("PAYMENTESCALATION"))},
      {"term", Variant(rec.get("TERM").toInt16())},
      {"growthrate", Variant(rec.num("GROWTHRATE"))},
  };
  // Index 0 is unused, so s[i] lines up with ComStatement_i; a statement left empty prints as
  // empty text.
  std::string s[9];  // ComStatement_1 to _8
  if (includeCommissions) {
    s[1] = kGeneralStatement;
    s[2] = kHeadingStatement;
  }
  const double lump = rec.num("LUMPSUM");
  const bool regular = rec.num("ANNUALPAYMENT") > 0;
  const bool monthly = rec.num("REGULARPAYMENT") > 0;
  double ans1 = rec.num("ProjTotalInvested"), ans2 = rec.num("ProjFinalValue"), ans3 = 0, ans4 = 0;
  // The endowment's commission lines are written only when commissions are asked for and one of
  // its rates is above 0; s[5], s[6] and s[8] stay empty and s[7] carries the trail.
  if (type == "E") {
    row.push_back({"LOA", Variant(std::string())});
    if (includeCommissions && anyAbove0(rec, {"ESPremCom", "EAPremCom", "EAComPortVal", "EIAF",
                                              "EAMFee", "EADivBo", "ETaxRate"})) {
      s[3] = lump > 0 && rec.num("ESPremCom") > 0
                 ? "A once-off commission amount of " +
                       tv::formatMask(rec.num("CommOnLump"), "# ### ###") +
                       " is payable on the single premium investment."
                 : "";
      // An annual payment alone is enough for the regular-premium statement; a monthly payment
      // also needs EAPremCom above 0.
      s[4] = regular || (monthly && rec.num("EAPremCom") > 0)
                 ? "Commission equal to " + tv::formatMask(rec.num("EAPremCom"), "##.###") +
                       "% of regular premiums paid will apply."
                 : "";
      s[7] = rec.num("EAComPortVal") > 0 ? trail(rec.num("EAComPortVal")) : "";
      s[8] = "";
    }
  } else if (type == "R") {
    // The annuity adds its lump-sum portion and monthly annuity as ANS3 and ANS4, and puts its
    // trail in s[8].
    ans3 = rec.num("RALumpSumPortion");
    ans4 = rec.num("RAMonthlyAnnuity");
    row.push_back({"LOA", Variant(std::string())});
    if (includeCommissions &&
        anyAbove0(rec, {"RSPremCom", "RAPremCom", "RAComPortVal", "RIAF", "RAMFee", "RAADivBo",
                        "LumpSumPort", "AllocationPer", "AnnuityPer"})) {
      s[3] = lump > 0 && rec.num("RSPremCom") > 0
                 ? "A once-off commission amount of " +
                       tv::formatMask(rec.num("CommOnLump"), "# ### ###") +
                       " is payable on the single investment made."
                 : "";
      s[4] = regular || (monthly && rec.num("RAPremCom") > 0)
                 ? "Commission equal to " + tv::formatMask(rec.num("RAPremCom"), "##.###") +
                       "% of premiums paid will apply."
                 : "";
      s[8] = rec.num("RAComPortVal") > 0 ? trail(rec.num("RAComPortVal")) : "";
    }
  } else if (type == "U") {
    // The unit trust reports total paid and its two fund values; its commission line covers the
    // investment made, and the trail moves to s[4].
    ans1 = rec.num("ProjTotalPaid");
    ans2 = rec.num("UTFundValue");
    ans3 = rec.num("UTFundValueDiv");
    if (includeCommissions && anyAbove0(rec, {"UTCOM", "UTDiv", "UTAMFee", "UTAComPortVal"})) {
      s[3] = rec.num("UTCOM") > 0
                 ? "A commission amount, equal to " + tv::numberText(rec.num("UTCOM")) +
                       " % of investment made, is payable."
                 : "";
      s[4] = rec.num("UTAComPortVal") > 0 ? trail(rec.num("UTAComPortVal")) : "";
      for (int i = 5; i <= 8; ++i) s[i] = "";
    }
  } else if (type == "B") {
    // A bank investment prints no commission lines even when they are asked for; its TAXIG note
    // rests on ProjFinalValue, still held in ans2.
    ans1 = rec.num("ProjTotalPaid");
    row.push_back({"TAXIG", Variant(std::string(ans2 > 0 ? "(Tax implications ignored)" : ""))});
    for (int i = 1; i <= 8; ++i) s[i] = "";
  }
  row.push_back({"ANS1", Variant(ans1)});
  row.push_back({"ANS2", Variant(ans2)});
  row.push_back({"ANS3", Variant(ans3)});
  row.push_back({"ANS4", Variant(ans4)});
  for (int i = 1; i <= 8; ++i) row.push_back({"ComStatement_" + std::to_string(i), Variant(s[i])});
  return row;
}

// Month m, from 1 to TERM, goes in the Year field, with the paid series as Capital and the value
// series as Interest; a unit trust adds the dividends series as Required. A term below 1 gives no
// rows.
std::vector<report::PrintRow> quoteAmortRows(const record::ClientRecord& rec) {
  const bool ut = rec.text("TYPEINVEST") == "U";
  const int term = rec.get("TERM").toInt16();
  std::vector<report::PrintRow> rows;
  for (int m = 1; m <= term; ++m) {
    report::PrintRow r = {{"Year", Variant(static_cast<double>(m))},
                          {"Capital", Variant(rec.get("ProjPaidSeries", m).toDouble())},
                          {"Interest", Variant(rec.get("ProjValueSeries", m).toDouble())}};
    if (ut) r.push_back({"Required", Variant(rec.get("ProjValue2Series", m).toDouble())});
    rows.push_back(std::move(r));
  }
  return rows;
}

// withSchedule picks the template with amortisation and its longer title; a type letter not in the
// table gives an empty title and file.
QuoteTemplate quoteTemplate(const std::string& type, bool withSchedule) {
  struct Entry {
    const char* type;
    const char* title;
    const char* file;
    const char* fileWith;
  };
  static constexpr Entry kTemplates[] = {
      {"E", "Endowment Type", "Endow.rpt", "EndowA.rpt"},
      {"R", "Retirement Annuity/Superannuation type", "RetAnn.rpt", "RetAnnA.rpt"},
      {"U", "Unit Trust/Mutual Fund type", "UT.rpt", "UTA.rpt"},
      {"B", "Bank Investments", "BankInv.rpt", "BankInvA.rpt"}};
  for (const Entry& e : kTemplates)
    if (type == e.type) {
      if (!withSchedule) return {e.title, e.file};
      // The endowment's title reads differently from the others.
      return {type == "E" ? std::string("Endowment Including Amortisation")
                          : std::string(e.title) + " Including Amortisation",
              e.fileWith};
    }
  return {};
}

}  // namespace quotes
