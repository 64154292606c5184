/*
 * Turns the client record into print rows for the personal details report and for the policy list
 * and schedule. Each row is an ordered list of field name and value, which the write functions
 * hand to the print database. Helpers first normalise stored values: wholeOf accepts only whole
 * numbers within ±32767, and yesNo, escalationText, beneficiaryText and the option captions map
 * those codes to text or to nothing. A nothing passed to RowBuilder leaves that field out of the
 * row rather than writing an empty value. Policy records are read from 1 to policyCount, and the
 * caller's maturity values are indexed the same way.
 */
#include "details/persdet/PrintRows.h"

#include <algorithm>
#include <cmath>

#include "core/value/Dates.h"
#include "core/value/Mask.h"

namespace persdet {

using record::ClientRecord;
using tv::Variant;

namespace {

std::string text(const ClientRecord& rec, const char* name) {
  return rec.get(name).toText();
}

// A stored option or flag as a whole number; nothing for a value that is not one.
std::optional<int> wholeOf(const Variant& v) {
  // Empty and null give nothing rather than 0, so an unset flag never reads as option 0 ("N",
  // "Estate" or a list's first caption).
  if (v.isEmpty() || v.isNull()) return std::nullopt;
  const double d = v.toDouble();
  // A fraction or a magnitude past 32767 is refused: 1.0 gives 1, but 1.5 and 40000 give nothing.
  // The bound matches the 16-bit values the window stores options as.
  if (d != std::floor(d) || std::fabs(d) > 32767) return std::nullopt;
  return static_cast<int>(d);
}

std::optional<std::string> yesNo(const Variant& flag) {
  const auto v = wholeOf(flag);
  // Only 0 and 1 map; nothing, 2 or -1 give nothing, and the caller's add then leaves the field
  // unwritten.
  if (v == 0) return std::string("N");
  if (v == 1) return std::string("Y");
  return std::nullopt;
}

// The escalation text of the monthly premium: "CPI", the yearly rate, or nothing.
std::optional<std::string> escalationText(const Variant& cpiFlag, const Variant& escalation) {
  const auto flag = wholeOf(cpiFlag);
  // A flag of 1 wins over any rate. A missing flag, or any flag other than 0 and 1, gives nothing,
  // because a nullopt compares unequal to 0.
  if (flag == 1) return std::string("CPI");
  if (flag != 0) return std::nullopt;
  const double esc = escalation.toDouble();
  // With the flag 0, a positive rate prints to one decimal (5 prints as 5.0). A zero rate writes
  // the empty text and a negative rate leaves the field unwritten.
  if (esc > 0) return tv::formatMask(esc, "#0.0");
  if (esc == 0) return std::string();
  return std::nullopt;
}

// Records 1 to PolInvCount, never past the end of the lists.
int policyCount(const ClientRecord& rec) {
  // A count larger than the stored lists is cut to policyUpper. A zero or negative count makes
  // every loop over records run zero times.
  return std::min<int>(rec.get("PolInvCount").toInt16(), rec.policyUpper());
}

double fwdAt(const std::vector<double>& values, int k) {
  // A negative index or one past the end counts as 0, so a projection shorter than the record list
  // adds nothing for the later records.
  return k >= 0 && static_cast<size_t>(k) < values.size() ? values[static_cast<size_t>(k)] : 0.0;
}

class RowBuilder {
 public:
  void add(std::string name, Variant value) { row_.push_back({std::move(name), std::move(value)}); }
  // An empty optional adds no field at all; that is how the rules leave a field holding what a new
  // row holds.
  void add(std::string name, const std::optional<std::string>& value) {
    if (value) add(std::move(name), Variant(*value));
  }
  // Marked optional so that the write drops the field when the print table lacks that column,
  // instead of failing.
  void addOptional(std::string name, Variant value) {
    row_.push_back({std::move(name), std::move(value), true});
  }
  // Moves the row out; each builder is used for one row and then discarded.
  PrintRow take() { return std::move(row_); }

 private:
  PrintRow row_;
};

}  // namespace

std::optional<Variant> fieldOf(const PrintRow& row, std::string_view name) {
  // A linear search that returns the first field with that name, so a name written twice reports
  // its earlier value.
  for (const auto& f : row)
    if (f.name == name) return f.value;
  return std::nullopt;
}

std::string trimBlanks(std::string_view text) {
  // Only the space character counts; tabs and other whitespace stay. An all-blank or empty text
  // gives the empty string.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string composeName(std::string_view title, std::string_view initials,
                        std::string_view surname) {
  // For example, ("Mr ", "", " Smith") gives "Mr  Smith", with two blanks between.
  return trimBlanks(title) + " " + trimBlanks(initials) + " " + trimBlanks(surname);
}

std::string printDate(const Variant& day) {
  if (day.isEmpty() || day.isNull()) return " ";
  const double d = day.toDouble();
  if (!tv::isPresentDate(d)) return " ";
  // A day past 31/12/9999 (only a damaged file holds one) has no four-digit year; printed, it
  // would overflow its column and stop the whole report, so it prints as no date.
  if (!(d < kLastPrintableDay + 1)) return " ";
  // The fraction of a day is dropped, so 45000.75 prints as day 45000. The negated comparison
  // above also sends a NaN to the blank.
  return tv::formatDate(static_cast<int>(std::floor(d)));
}

const std::vector<std::string>& optionCaptions(Options list) {
  static const std::vector<std::string> marital{"Married COP", "M. ANC w/out Accrual",
                                                "M. ANC with Accrual", "Widow/er", "Single"};
  static const std::vector<std::string> smoker{"Never smoked", "Not smoked for 2 years", "Smoker"};
  static const std::vector<std::string> deceased{"No", "Yes"};
  // The lists are built once and returned by reference, so a caller may keep the reference for the
  // program's life.
  switch (list) {
    case Options::MaritalStatus:
      return marital;
    case Options::SmokerStatus:
      return smoker;
    case Options::Deceased:
      break;
  }
  // Deceased, and any value outside the three named lists, falls through to the No/Yes list.
  return deceased;
}

std::string optionCaption(Options list, int index) {
  const auto& captions = optionCaptions(list);
  // Index 5 of the five-caption marital list, or -1, returns the empty text rather than an error.
  if (index < 0 || static_cast<size_t>(index) >= captions.size()) return {};
  return captions[static_cast<size_t>(index)];
}

PrintRow persDetailsRow(const ClientRecord& rec, bool includeNotes) {
  RowBuilder row;
  // Each listed field is written as the text of the record's value, whatever its stored type.
  const auto copy = [&](std::initializer_list<const char*> names) {
    for (const char* n : names) row.add(n, Variant(text(rec, n)));
  };
  // The row is overwritten in place, so every field gets a text: an option value outside its
  // list prints empty rather than what an earlier print left there.
  const auto option = [&](const char* n, Options list) {
    const auto v = wholeOf(rec.get(n));
    row.add(n, Variant(v ? optionCaption(list, *v) : std::string()));
  };
  const auto date = [&](const char* n) { row.add(n, Variant(printDate(rec.get(n)))); };

  copy({"Name", "IDNumber"});
  // The birth date prints from BirthDateNum, the day number the window keeps in step with
  // BirthDate, not from BirthDate itself.
  row.add("BirthDate", Variant(printDate(rec.get("BirthDateNum"))));
  copy({"CTitle",    "CFName",     "CInit",      "CLName",   "PAdd1",    "PAdd2",
        "PAdd3",     "PAddZip",    "ResAdd1",    "ResAdd2",  "ResAdd3",  "COccupation",
        "CEmployer", "CTelWork",   "CTelHome",   "CFaxWork", "CFaxHome", "CCell",
        "CEMail",    "CEducation", "CExecutors", "CBank",    "CBranch",  "CAccNo"});
  date("ReviewDate");
  date("NextApp");
  option("CMaritalStat", Options::MaritalStatus);
  option("CSmoker", Options::SmokerStatus);
  option("Deceased", Options::Deceased);
  // The STitle column receives the spouse's whole composed name (title, initials and surname),
  // while SInit and SLName are also written on their own below.
  row.add("STitle",
          Variant(composeName(text(rec, "STitle"), text(rec, "SInit"), text(rec, "SLName"))));
  copy({"SFName", "SInit", "SLName"});
  date("SDOB");
  copy({"SOccupation", "SEmployer", "SSinNum0", "SEducation", "STelWork", "STelHome", "SFaxWork",
        "SFaxHome", "SCell", "SEMail"});
  option("SMaritalStat", Options::MaritalStatus);
  option("SSmoker", Options::SmokerStatus);
  // DEP1 to DEP8 are all written before DEPDOB1 to DEPDOB8, so the row keeps names and dates in
  // two groups.
  for (int i = 1; i <= 8; ++i) copy({("DEP" + std::to_string(i)).c_str()});
  for (int i = 1; i <= 8; ++i) date(("DEPDOB" + std::to_string(i)).c_str());
  // Without notes, both the label and the memo are written empty, so the in-place row loses any
  // memo left by an earlier print.
  row.add("CommentsLabel", Variant(includeNotes ? "Memo/comments :" : ""));
  row.add("Comments", Variant(includeNotes ? text(rec, "Comments") : std::string()));
  return row.take();
}

std::optional<std::string> beneficiaryText(int code) {
  static const char* const kTexts[] = {"Estate", "Spouse", "Charity", "Other"};
  // Codes outside 0 to 3 give nothing, which leaves DeathBenPerson unwritten.
  if (code < 0 || code > 3) return std::nullopt;
  return std::string(kTexts[code]);
}

PrintRow policyHeaderRow(const ClientRecord& rec) {
  RowBuilder row;
  // Name goes in as the stored value, not converted to text as it is in the personal details row.
  row.add("Name", rec.get("Name"));
  row.add("BirthDate", Variant(printDate(rec.get("BirthDateNum"))));
  row.add("IDNumber", Variant(text(rec, "IDNumber")));
  return row.take();
}

std::vector<PrintRow> policyListRows(const ClientRecord& rec, int includeNotes) {
  const int count = policyCount(rec);
  // Every row carries the same PolNum: the stored PolInvCount, not the record number k and not the
  // cut count that bounds the loop.
  const Variant polNum(rec.get("PolInvCount").toInt16());
  std::vector<PrintRow> rows;
  for (int k = 1; k <= count; ++k) {
    RowBuilder row;
    const auto p = [&](const char* name) { return rec.policy(name, k); };
    const auto same = [&](std::initializer_list<const char*> names) {
      for (const char* n : names) row.add(n, p(n));
    };
    row.add("PolNum", polNum);
    same({"PolInvType", "UnderInst", "PolRefNum", "PolOwner"});
    row.add("InceptionDate", Variant(printDate(p("InceptionDate"))));
    row.add("WoP", yesNo(p("WoP")));
    row.add("PaidUp", yesNo(p("PaidUp")));
    same({"PremInvAmtMonthly"});
    row.add("PremInvAmtMonthlyCPI",
            escalationText(p("PremInvAmtMonthlyCPI"), p("PremInvAmtMonthlyAnnEsc")));
    same({"PremInvAmtAnnual", "PremInvAmtSingle", "DeathBen", "DeathBenSurrVal",
          "DeathBenLoanAgainst", "DeathBenMonthly", "DeathBenMonEsc", "DeathBenYears",
          "DeathBenLifeAssured"});
    // A beneficiary code that is not a whole number leaves the field unwritten, just as
    // beneficiaryText does for codes outside 0 to 3.
    if (const auto code = wholeOf(p("DeathBenPerson")))
      row.add("DeathBenPerson", beneficiaryText(*code));
    same({"DeathBenOther", "DeathBenAmtCeded", "DeathBenCededTo", "DeathBenCashVal",
          "DeathBenCashValAge"});
    row.add("DeathBenUseCashAtRet", yesNo(p("DeathBenUseCashAtRet")));
    same({"DeathBenCashValEscFor",
          "DisabilLumpSum",
          "DisabilMonthly",
          "DisabilMonEscAt",
          "TraumlLumpSum",
          "TraumMonthly",
          "TraumMonEscAt",
          "IncProYears",
          "IncProMonthly",
          "IncProMonEscAt",
          "RBEMV",
          "RBEMVAge",
          "RBEMVEscFor",
          "RBPenLump",
          "RBPenLumpAge",
          "RBPenLumpEscFor",
          "RBProvFLump",
          "RBProvFLumpAge",
          "RBProvFLumpEscFor",
          "RBMonAvaible",
          "RBMonAvaibleEscFor",
          "EndowEMV",
          "EndowEMVAge"});
    row.add("UseEndowEMVAtRet", yesNo(p("UseEndowEMVAtRet")));
    same({"EndowEMVEscFwd", "InvBensCurVal", "InvBensCurValLoanAgainst"});
    row.add("InvBensTakeAtDisa", yesNo(p("InvBensTakeAtDisa")));
    same({"InvBensTakeFinValAtRet", "InvBensMatValLS", "InvBensMatValLSAtAge",
          "InvBensMatValLSEscAt", "PolIncAddNote"});
    const std::string note = p("PolIncNote").toText();
    // With notes, a record's text "see file" prints as "Note: see file", and an empty note stays
    // empty rather than printing the bare prefix.
    if (includeNotes == 1)
      row.add("PolIncNote", Variant(note.empty() ? std::string() : "Note: " + note));
    else if (includeNotes == 0)
      row.add("PolIncNote", Variant(std::string()));
    rows.push_back(row.take());
  }
  return rows;
}

PrintRow scheduleHeaderRow(const ClientRecord& rec, const std::vector<double>& matValueFwd) {
  RowBuilder row;
  // The identity fields are copied from the list's header row, so both reports are headed alike.
  for (auto& f : policyHeaderRow(rec)) row.add(f.name, f.value);

  const int count = policyCount(rec);
  double lifeCover = 0, contribution = 0, disability = 0, dread = 0, retirement = 0, cash = 0,
         incomePro = 0, monLife = 0, monDisability = 0, monDread = 0, monRB = 0;
  for (int k = 1; k <= count; ++k) {
    const auto n = [&](const char* name) { return rec.policy(name, k).toDouble(); };
    const double curVal = n("InvBensCurVal");
    // Life cover counts the death benefit plus the investment's current value, the same sum the
    // schedule rows show for each policy.
    lifeCover += n("DeathBen") + curVal;
    contribution += n("PremInvAmtMonthly");
    // An annual premium counts as a twelfth each month: monthly 500 and annual 1200 give 600. A
    // zero or negative annual premium adds nothing.
    if (n("PremInvAmtAnnual") > 0) contribution += n("PremInvAmtAnnual") / 12;
    disability += n("DisabilLumpSum");
    // The investment's current value counts toward disability only when InvBensTakeAtDisa is
    // exactly 1.
    if (n("InvBensTakeAtDisa") == 1) disability += curVal;
    dread += n("TraumlLumpSum");
    retirement += n("RBEMV");
    // For retirement, the projected maturity value, not the current value, is added, and only when
    // InvBensTakeFinValAtRet is exactly 1.
    if (n("InvBensTakeFinValAtRet") == 1) retirement += fwdAt(matValueFwd, k);
    cash += n("DeathBenCashVal") + curVal;
    incomePro += n("IncProMonthly");
    monLife += n("DeathBenMonthly");
    monDisability += n("DisabilMonthly");
    monDread += n("TraumMonthly");
    monRB += n("RBMonAvaible");
  }
  row.add("LifeCoverTotal", lifeCover);
  row.add("ContributionTotal", contribution);
  row.add("DisabilityTotal", disability);
  row.add("DreadTotal", dread);
  row.add("RetirementTotal", retirement);
  row.add("CashValueTotal", cash);
  row.add("IncomeProTotal", incomePro);
  row.add("MONLifeCoverTotal", monLife);
  row.add("MONDisabilityTotal", monDisability);
  row.add("MONDreadTotal", monDread);
  row.add("MONIncomeProTotal", incomePro);
  row.add("MONIncomeRBTotal", monRB);
  // The CPI rate is printed to one decimal, so 5 gives "Note 5: CPI = 5.0%pa".
  row.add("CurrentCPI", Variant("Note 5: CPI = " + tv::formatMask(rec.num("CPI"), "#0.0") + "%pa"));

  double spouse = 0, estate = 0, charity = 0, other = 0;
  for (int k = 1; k <= count; ++k) {
    const auto n = [&](const char* name) { return rec.policy(name, k).toDouble(); };
    const double full = n("DeathBen") + n("InvBensCurVal");
    // A missing code becomes -1, and codes above 3 reach the default, so neither counts toward any
    // beneficiary total.
    switch (wholeOf(rec.policy("DeathBenPerson", k)).value_or(-1)) {
      case 0:
        estate += full;
        break;
      case 1:
        // Only the spouse's share loses the loan against the policy and the amount ceded.
        spouse +=
            n("DeathBen") - n("DeathBenLoanAgainst") - n("DeathBenAmtCeded") + n("InvBensCurVal");
        break;
      case 2:
        charity += full;
        break;
      case 3:
        other += full;
        break;
      default:
        break;
    }
  }
  const double investRate = rec.num("InvestRate");
  // The yearly rate applied to the spouse's total, spread by month: a rate of 6 and a spouse total
  // of 1 200 000 give 6 000 pm.
  const double monthly = investRate / 100 * spouse / 12;
  row.add("DBenSpouse", spouse);
  row.add("DBenSpousePerc",
          Variant("(Invested @ " + tv::formatMask(investRate, "#0.000") +
                  "%pa will provide income of  " + tv::formatMask(monthly, "# ### ###") + " pm)."));
  row.add("DBenEstate", estate);
  row.add("DBenCharity", charity);
  row.add("DBenOther", other);

  // The field is numbered by the record, not by a count of notes.
  for (int k = 1; k <= count; ++k) {
    const std::string note = rec.policy("PolIncAddNote", k).toText();
    if (note.empty()) continue;
    // Optional, so a record number past the table's numbered columns (kScheduleNoteFields of them)
    // is dropped rather than stopping the write. A record with an empty note leaves its numbered
    // column unwritten.
    row.addOptional("PolIncAddNote" + std::to_string(k),
                    Variant("Pol/Inv Ref " + rec.policy("PolRefNum", k).toText() + " : " + note));
  }
  return row.take();
}

std::vector<PrintRow> scheduleRows(const ClientRecord& rec,
                                   const std::vector<double>& matValueFwd) {
  const int count = policyCount(rec);
  const Variant polNum(rec.get("PolInvCount").toInt16());
  std::vector<PrintRow> rows;
  for (int k = 1; k <= count; ++k) {
    RowBuilder row;
    const auto p = [&](const char* name) { return rec.policy(name, k); };
    const auto n = [&](const char* name) { return p(name).toDouble(); };
    const double curVal = n("InvBensCurVal");
    const bool takeAtRet = n("InvBensTakeFinValAtRet") == 1;

    double contribution = 0;
    // Not paid up uses the monthly premium plus a twelfth of the annual one, or the single premium
    // when both are 0 (monthly 0, annual 0 and single 5000 give 5000). Paid up uses the single
    // premium, and any other or missing value leaves 0.
    if (const auto paidUp = wholeOf(p("PaidUp")); paidUp == 0) {
      if (n("PremInvAmtMonthly") == 0 && n("PremInvAmtAnnual") == 0) {
        contribution = n("PremInvAmtSingle");
      } else {
        contribution = n("PremInvAmtMonthly");
        if (n("PremInvAmtAnnual") > 0) contribution += n("PremInvAmtAnnual") / 12;
      }
    } else if (paidUp == 1) {
      contribution = n("PremInvAmtSingle");
    }
    std::string type;
    // Monthly 100, single 5000 and PaidUp 1 give "M S P"; every letter except P carries a trailing
    // blank.
    if (n("PremInvAmtMonthly") > 0) type += "M ";
    if (n("PremInvAmtAnnual") > 0) type += "A ";
    if (n("PremInvAmtSingle") > 0) type += "S ";
    if (n("PaidUp") == 1) type += "P";

    row.add("InceptionDate", Variant(printDate(p("InceptionDate"))));
    row.add("PolNum", polNum);
    row.add("PolInvType", p("PolInvType"));
    row.add("UnderInst", p("UnderInst"));
    row.add("PolRefNum", p("PolRefNum"));
    // The death benefit here includes the current value, as LifeCoverTotal in the header does.
    row.add("DeathBen", n("DeathBen") + curVal);
    if (const auto code = wholeOf(p("DeathBenPerson")))
      row.add("DeathBenPerson", beneficiaryText(*code));
    row.add("PremInvAmtMonthly", contribution);
    row.add("PremInvAmtAnnualCPI", Variant(type));
    row.add("PremInvAmtMonthlyCPI",
            escalationText(p("PremInvAmtMonthlyCPI"), p("PremInvAmtMonthlyAnnEsc")));
    row.add("WoP", yesNo(p("WoP")));
    // The DisabilMonthly column receives the disability lump sum, plus the current value when that
    // is taken at disability.
    row.add("DisabilMonthly", n("DisabilLumpSum") + (n("InvBensTakeAtDisa") == 1 ? curVal : 0.0));
    row.add("TraumlLumpSum", p("TraumlLumpSum"));
    row.add("RBEMV", n("RBEMV") + (takeAtRet ? fwdAt(matValueFwd, k) : 0.0));
    // When the final value is taken at retirement, the age shown is the client's AgeRetiment from
    // the record, not the policy's own RBEMVAge.
    row.add("RBEMVAge", takeAtRet ? Variant(rec.num("AgeRetiment")) : p("RBEMVAge"));
    row.add("DeathBenCashVal", n("DeathBenCashVal") + curVal);
    // The age is the policy's own when it has a cash value, otherwise the client's current age
    // when only the investment has a value; with neither, the field stays unwritten.
    if (n("DeathBenCashVal") > 0)
      row.add("DeathBenCashValAge", p("DeathBenCashValAge"));
    else if (curVal > 0)
      row.add("DeathBenCashValAge", Variant(rec.num("CurrAge")));
    row.add("IncProMonthly", p("IncProMonthly"));
    row.add("IncProMonEscAt", p("IncProMonEscAt"));
    row.add("IncProYears", p("IncProYears"));
    rows.push_back(row.take());
  }
  return rows;
}

}  // namespace persdet
