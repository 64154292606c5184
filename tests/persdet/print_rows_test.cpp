// The rows the personal details report and the two policy reports write, from the record.
#include <gtest/gtest.h>

#include "core/value/Dates.h"
#include "details/persdet/PrintRows.h"
#include "tests/persdet/PersDetTestSupport.h"

namespace {

using persdet::fieldOf;
using persdet::PrintRow;
using tv::Variant;

// A missing field fails the test without stopping it. It returns "<unwritten>", so the comparison
// that follows also fails with a readable value instead of reading an empty optional.
std::string textOf(const PrintRow& row, const char* name) {
  const auto v = fieldOf(row, name);
  EXPECT_TRUE(v.has_value()) << name << " not written";
  return v ? v->toText() : std::string("<unwritten>");
}

// A missing field fails the test and returns -1e300, a value no expected number equals.
double numberOf(const PrintRow& row, const char* name) {
  const auto v = fieldOf(row, name);
  EXPECT_TRUE(v.has_value()) << name << " not written";
  return v ? v->toDouble() : -1e300;
}

// Each part is trimmed, then the three are joined with two blanks that are always kept. So three
// empty parts give "  ", and a blank-only title gives a leading blank before " A B".
TEST(ComposedName, TrimsEachPartAndAlwaysKeepsBothBlanks) {
  struct Case {
    const char *title, *initials, *surname, *name;
  } cases[] = {
      {" Mr ", "J.", " Botha ", "Mr J. Botha"},
      {"Mr", "", "Botha", "Mr  Botha"},
      {"", "", "", "  "},
      {"  ", " A B ", "van der Merwe", " A B van der Merwe"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(persdet::composeName(c.title, c.initials, c.surname), c.name) << c.surname;
}

// Any Variant holding a day number prints as dd/mm/yyyy. 2958465 is the last day that prints;
// 2958466, 1e15 and every missing or empty form print a single blank.
TEST(PrintDate, PresentDatesOnlyAsDdMmYyyy) {
  EXPECT_EQ(persdet::printDate(Variant(static_cast<double>(tv::dayNumber(1970, 3, 15)))),
            "15/03/1970");
  EXPECT_EQ(persdet::printDate(Variant::date(tv::dayNumber(2001, 12, 1))), "01/12/2001");
  EXPECT_EQ(persdet::printDate(Variant(2958465.0)), "31/12/9999");
  // A day past 9999 (a damaged file) has no four-digit year and would overflow its column.
  for (const Variant& missing :
       {Variant(-36521.0), Variant(int32_t{tv::kNoDate}), Variant(int32_t{tv::kEmptyDateBox}),
        Variant(), Variant::null(), Variant(2958466.0), Variant(1e15)})
    EXPECT_EQ(persdet::printDate(missing), " ");
}

class PersDetailsRow : public ::testing::Test {
 protected:
  // freshRecord() is given no print database path; these tests build rows only and never print.
  record::ClientRecord rec = freshRecord();
};

TEST_F(PersDetailsRow, WritesEveryFieldAsTextInTableOrder) {
  rec.set("Name", "Mr J. Botha");
  rec.set("CTitle", "Mr");
  rec.set("STitle", " Mrs ");
  rec.set("SInit", "A");
  rec.set("SLName", " Smith");
  rec.set("CMaritalStat", int16_t{4});
  rec.set("SSmoker", int16_t{1});
  rec.set("BirthDateNum", static_cast<double>(tv::dayNumber(1970, 3, 15)));
  rec.set("SDOB", int32_t{tv::kEmptyDateBox});
  rec.set("DEPDOB3", int32_t{tv::dayNumber(2010, 7, 4)});
  rec.set("Description", "kept out of the print");

  // Passing false leaves the notes out; NotesOnlyWhenChosen covers true.
  const PrintRow row = persdet::persDetailsRow(rec, false);
  // The row always has 67 fields in table order, so the first six names and the last one are
  // checked by position.
  ASSERT_EQ(row.size(), 67u);
  const char* firstFields[] = {"Name", "IDNumber", "BirthDate", "CTitle", "CFName", "CInit"};
  for (size_t i = 0; i < std::size(firstFields); ++i) EXPECT_EQ(row[i].name, firstFields[i]);
  EXPECT_EQ(row.back().name, "Comments");
  // Dates and options are also written as text, for example CMaritalStat 4 as "Single" and SSmoker
  // 1 as "Not smoked for 2 years".
  for (const auto& f : row) EXPECT_TRUE(f.value.isText()) << f.name;
  EXPECT_FALSE(fieldOf(row, "Description"));

  EXPECT_EQ(textOf(row, "Name"), "Mr J. Botha");
  EXPECT_EQ(textOf(row, "BirthDate"), "15/03/1970");
  EXPECT_EQ(textOf(row, "CMaritalStat"), "Single");
  EXPECT_EQ(textOf(row, "CSmoker"), "Never smoked");
  EXPECT_EQ(textOf(row, "Deceased"), "No");
  EXPECT_EQ(textOf(row, "SSmoker"), "Not smoked for 2 years");
  // STitle carries the whole composed spouse name, trimmed part by part.
  EXPECT_EQ(textOf(row, "STitle"), "Mrs A Smith");
  EXPECT_EQ(textOf(row, "SDOB"), " ");
  EXPECT_EQ(textOf(row, "ReviewDate"), " ");
  EXPECT_EQ(textOf(row, "DEPDOB3"), "04/07/2010");
  EXPECT_EQ(textOf(row, "DEPDOB4"), " ");
}

TEST_F(PersDetailsRow, MissingBirthDatePrintsABlank) {
  // BirthDate is printed from BirthDateNum, where -36521 means no date and prints a blank.
  rec.set("BirthDateNum", -36521.0);
  EXPECT_EQ(textOf(persdet::persDetailsRow(rec, false), "BirthDate"), " ");
}

TEST_F(PersDetailsRow, OptionOutsideItsListPrintsEmpty) {
  rec.set("CMaritalStat", int16_t{7});
  rec.set("CSmoker", int16_t{-1});
  rec.set("Deceased", int16_t{2});
  const PrintRow row = persdet::persDetailsRow(rec, false);
  // An option outside its list prints an empty string, unlike a missing date, which prints a
  // single blank.
  for (const char* f : {"CMaritalStat", "CSmoker", "Deceased"}) EXPECT_EQ(textOf(row, f), "") << f;
}

// With notes off, both the label and the text are empty. With notes on, the label is written even
// when Comments is empty.
TEST_F(PersDetailsRow, NotesOnlyWhenChosen) {
  rec.set("Comments", "Prefers e-mail");
  PrintRow row = persdet::persDetailsRow(rec, false);
  EXPECT_EQ(textOf(row, "CommentsLabel"), "");
  EXPECT_EQ(textOf(row, "Comments"), "");
  row = persdet::persDetailsRow(rec, true);
  EXPECT_EQ(textOf(row, "CommentsLabel"), "Memo/comments :");
  EXPECT_EQ(textOf(row, "Comments"), "Prefers e-mail");
  rec.set("Comments", "");
  EXPECT_EQ(textOf(persdet::persDetailsRow(rec, true), "CommentsLabel"), "Memo/comments :");
}

TEST_F(PersDetailsRow, SpouseWithoutNamePrintsTwoBlanks) {
  EXPECT_EQ(textOf(persdet::persDetailsRow(rec, false), "STitle"), "  ");
}

class PolicyRows : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.set("Name", "Mr J. Botha");
    rec.set("IDNumber", "7003155000088");
    rec.set("BirthDateNum", static_cast<double>(tv::dayNumber(1970, 3, 15)));
  }
  // The helper reorders the arguments to match setPolicy's field, record, value order.
  void policy(int k, const char* field, const Variant& value) { rec.setPolicy(field, k, value); }

  record::ClientRecord rec = freshRecord();
};

TEST_F(PolicyRows, ScheduleTotalsAndSpouseIncome) {
  setPolicyCount(rec, 2);
  // Two policies left to the spouse: 100 000 with a loan of 20 000, 50 000 with 10 000 ceded.
  policy(1, "DeathBenPerson", int16_t{1});
  policy(1, "DeathBen", 100000.0);
  policy(1, "DeathBenLoanAgainst", 20000.0);
  policy(2, "DeathBenPerson", int16_t{1});
  policy(2, "DeathBen", 50000.0);
  policy(2, "DeathBenAmtCeded", 10000.0);
  policy(1, "PremInvAmtMonthly", 500.0);
  policy(1, "PremInvAmtAnnual", 1200.0);
  policy(2, "PremInvAmtSingle", 9000.0);  // a single premium adds nothing to the total
  policy(1, "IncProMonthly", 3000.0);
  rec.set("InvestRate", 10.0);
  rec.set("CPI", 6.5);

  const PrintRow h = persdet::scheduleHeaderRow(rec, {});
  EXPECT_EQ(textOf(h, "Name"), "Mr J. Botha");
  EXPECT_EQ(textOf(h, "BirthDate"), "15/03/1970");
  EXPECT_EQ(textOf(h, "IDNumber"), "7003155000088");
  EXPECT_EQ(numberOf(h, "DBenSpouse"), 120000);
  EXPECT_EQ(numberOf(h, "LifeCoverTotal"), 150000);
  EXPECT_EQ(numberOf(h, "DBenEstate"), 0);
  EXPECT_EQ(numberOf(h, "ContributionTotal"), 600);
  EXPECT_EQ(numberOf(h, "IncomeProTotal"), 3000);
  EXPECT_EQ(numberOf(h, "MONIncomeProTotal"), 3000);
  EXPECT_EQ(textOf(h, "CurrentCPI"), "Note 5: CPI = 6.5%pa");
  EXPECT_EQ(textOf(h, "DBenSpousePerc"),
            "(Invested @ 10.000%pa will provide income of   1 000 pm).");

  const auto rows = persdet::scheduleRows(rec, {});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(numberOf(rows[0], "DeathBen"), 100000);  // the loan only lowers the spouse total
  EXPECT_EQ(textOf(rows[0], "DeathBenPerson"), "Spouse");
  EXPECT_EQ(numberOf(rows[0], "PremInvAmtMonthly"), 600);
  EXPECT_EQ(textOf(rows[0], "PremInvAmtAnnualCPI"), "M A ");
  // The second policy has only a single premium, so its row shows 9000 even though the total
  // leaves it out.
  EXPECT_EQ(numberOf(rows[1], "PremInvAmtMonthly"), 9000);
  // PolNum holds the policy count, 2, on every row.
  for (const auto& row : rows) EXPECT_EQ(numberOf(row, "PolNum"), 2);
}

TEST_F(PolicyRows, ScheduleBeneficiaryOutsideTheListIsInNoBeneficiaryTotal) {
  // A beneficiary of 5 is outside the list, so no beneficiary total gets the policy. Life cover
  // and the row's DeathBen are 30000 + 1000 = 31000, and the row writes no DeathBenPerson.
  policy(1, "DeathBenPerson", int16_t{5});
  policy(1, "DeathBen", 30000.0);
  policy(1, "InvBensCurVal", 1000.0);
  const PrintRow h = persdet::scheduleHeaderRow(rec, {});
  for (const char* total : {"DBenSpouse", "DBenEstate", "DBenCharity", "DBenOther"})
    EXPECT_EQ(numberOf(h, total), 0) << total;
  EXPECT_EQ(numberOf(h, "LifeCoverTotal"), 31000);
  EXPECT_EQ(numberOf(h, "CashValueTotal"), 1000);
  const PrintRow row = persdet::scheduleRows(rec, {}).at(0);
  EXPECT_FALSE(fieldOf(row, "DeathBenPerson"));
  EXPECT_EQ(numberOf(row, "DeathBen"), 31000);
}

// Beneficiaries 0 to 3 map to Estate, Spouse, Charity and Other. Only the spouse total loses the
// loan and the cession: 100000 - 20000 - 10000 = 70000. LifeCoverTotal stays gross in every case.
TEST_F(PolicyRows, ScheduleOnlyTheSpouseShareLosesLoanAndCession) {
  policy(1, "DeathBen", 100000.0);
  policy(1, "DeathBenLoanAgainst", 20000.0);
  policy(1, "DeathBenAmtCeded", 10000.0);
  struct Case {
    int16_t person;
    const char* total;
    double expected;
  } cases[] = {{0, "DBenEstate", 100000},
               {1, "DBenSpouse", 70000},
               {2, "DBenCharity", 100000},
               {3, "DBenOther", 100000}};
  for (const auto& c : cases) {
    policy(1, "DeathBenPerson", c.person);
    const PrintRow h = persdet::scheduleHeaderRow(rec, {});
    EXPECT_EQ(numberOf(h, c.total), c.expected) << c.total;
    EXPECT_EQ(numberOf(h, "LifeCoverTotal"), 100000);
  }
}

// Contribution is monthly plus annual / 12, so 500 and 1200 give 600; a single premium replaces
// it. PaidUp 2 gives 0. The code joins "M ", "A ", "S " and, for PaidUp 1, "P", so 300, 0, 8000, 1
// gives "M S P".
TEST_F(PolicyRows, ScheduleContributionAndTypeCode) {
  struct Case {
    double monthly, annual, single;
    int16_t paidUp;
    double contribution;
    const char* type;
  } cases[] = {
      {500, 0, 0, 0, 500, "M "},    {500, 1200, 0, 0, 600, "M A "},   {0, 0, 8000, 0, 8000, "S "},
      {0, 0, 8000, 1, 8000, "S P"}, {300, 0, 8000, 1, 8000, "M S P"}, {0, 0, 0, 0, 0, ""},
      {300, 0, 0, 2, 0, "M "},
  };
  // Every case overwrites all four fields of record 1, so no value carries over from the case
  // before.
  for (const auto& c : cases) {
    policy(1, "PremInvAmtMonthly", c.monthly);
    policy(1, "PremInvAmtAnnual", c.annual);
    policy(1, "PremInvAmtSingle", c.single);
    policy(1, "PaidUp", c.paidUp);
    const PrintRow row = persdet::scheduleRows(rec, {}).at(0);
    EXPECT_EQ(numberOf(row, "PremInvAmtMonthly"), c.contribution) << c.type;
    EXPECT_EQ(textOf(row, "PremInvAmtAnnualCPI"), c.type);
  }
}

// Flag 1 prints "CPI" and flag 0 prints the escalation, except that 0.0 prints "". A negative
// escalation or flag 2 leaves the field unwritten in both the schedule and the list rows.
TEST_F(PolicyRows, EscalationTextInBothReports) {
  struct Case {
    int16_t cpiFlag;
    float escalation;
    std::optional<std::string> text;
  } cases[] = {{1, 7.5f, "CPI"},
               {0, 7.5f, "7.5"},
               {0, 0.0f, ""},
               {0, -2.0f, std::nullopt},
               {2, 5.0f, std::nullopt}};
  for (const auto& c : cases) {
    policy(1, "PremInvAmtMonthlyCPI", c.cpiFlag);
    policy(1, "PremInvAmtMonthlyAnnEsc", c.escalation);
    for (const PrintRow& row :
         {persdet::scheduleRows(rec, {}).at(0), persdet::policyListRows(rec, 0).at(0)}) {
      const auto v = fieldOf(row, "PremInvAmtMonthlyCPI");
      ASSERT_EQ(v.has_value(), c.text.has_value()) << c.escalation;
      if (v) {
        EXPECT_EQ(v->toText(), *c.text);
      }
    }
  }
}

// fwd[1] is the projected value for record 1: 1000 + 40000 = 41000 at retirement age 60. Record 3
// has no entry in fwd, so it gets 0. RetirementTotal is 41000 + 5000 + 0 = 46000.
TEST_F(PolicyRows, ScheduleInvestmentsTakenAtRetirementAndCashValueAge) {
  setPolicyCount(rec, 3);
  rec.set("AgeRetiment", 60.0);
  rec.set("CurrAge", 45.0);
  policy(1, "InvBensTakeFinValAtRet", int16_t{1});
  policy(1, "RBEMV", 1000.0);
  policy(1, "RBEMVAge", int16_t{58});
  policy(1, "InvBensCurVal", 20000.0);
  policy(2, "RBEMV", 5000.0);
  policy(2, "RBEMVAge", int16_t{62});
  policy(2, "DeathBenCashVal", 7000.0);
  policy(2, "DeathBenCashValAge", int16_t{50});
  // Record 3 takes its value at retirement too, but the projection did not reach it.
  policy(3, "InvBensTakeFinValAtRet", int16_t{1});
  const std::vector<double> fwd{0, 40000};

  const auto rows = persdet::scheduleRows(rec, fwd);
  EXPECT_EQ(numberOf(rows[0], "RBEMV"), 41000);
  EXPECT_EQ(numberOf(rows[0], "RBEMVAge"), 60);
  // With no cash value, record 1 takes InvBensCurVal as its cash value and today's age, 45.
  EXPECT_EQ(numberOf(rows[0], "DeathBenCashVal"), 20000);
  EXPECT_EQ(numberOf(rows[0], "DeathBenCashValAge"), 45);  // no cash value: today's age
  EXPECT_EQ(numberOf(rows[1], "RBEMVAge"), 62);
  EXPECT_EQ(numberOf(rows[1], "DeathBenCashValAge"), 50);
  EXPECT_FALSE(fieldOf(rows[2], "DeathBenCashValAge"));
  EXPECT_EQ(numberOf(rows[2], "RBEMV"), 0);
  EXPECT_EQ(numberOf(persdet::scheduleHeaderRow(rec, fwd), "RetirementTotal"), 46000);
}

// A numbered header field, written as "Pol/Inv Ref <ref> : <note>", exists only for records with
// an additional note. Records 1, 3 and 4 get none.
TEST_F(PolicyRows, ScheduleNotesAreNumberedByRecord) {
  setPolicyCount(rec, 5);
  policy(2, "PolRefNum", "AB123");
  policy(2, "PolIncAddNote", "Review in 2026");
  policy(5, "PolRefNum", "ZX9");
  policy(5, "PolIncAddNote", "Bonus due");
  const PrintRow h = persdet::scheduleHeaderRow(rec, {});
  EXPECT_EQ(textOf(h, "PolIncAddNote2"), "Pol/Inv Ref AB123 : Review in 2026");
  EXPECT_EQ(textOf(h, "PolIncAddNote5"), "Pol/Inv Ref ZX9 : Bonus due");
  for (const char* absent : {"PolIncAddNote1", "PolIncAddNote3", "PolIncAddNote4"})
    EXPECT_FALSE(fieldOf(h, absent)) << absent;
}

// List rows hold 60 fields. WoP 1 prints "Y" and an unset PaidUp prints "N". Out-of-list PaidUp 3
// and beneficiary 9 are not written, and InvBensTakeFinValAtRet stays an Int16 number.
TEST_F(PolicyRows, ListWritesEveryFieldWithItsTexts) {
  setPolicyCount(rec, 2);
  policy(1, "PolOwner", "Jane Botha");
  policy(1, "InceptionDate", static_cast<double>(tv::dayNumber(2015, 6, 1)));
  policy(1, "WoP", int16_t{1});
  policy(1, "DeathBenPerson", int16_t{2});
  policy(1, "InvBensTakeFinValAtRet", int16_t{1});
  policy(1, "PolIncNote", "Fund switch in May");
  policy(1, "PolIncAddNote", "Broker: K. Naidoo");
  policy(2, "PaidUp", int16_t{3});
  policy(2, "DeathBenPerson", int16_t{9});

  // The 1 passed to policyListRows writes PolIncNote as "Note: " plus the text.
  auto rows = persdet::policyListRows(rec, 1);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].size(), 60u);
  EXPECT_EQ(numberOf(rows[0], "PolNum"), 2);
  EXPECT_EQ(textOf(rows[0], "PolOwner"), "Jane Botha");
  EXPECT_EQ(textOf(rows[0], "InceptionDate"), "01/06/2015");
  EXPECT_EQ(textOf(rows[1], "InceptionDate"), " ");
  EXPECT_EQ(textOf(rows[0], "WoP"), "Y");
  EXPECT_EQ(textOf(rows[0], "PaidUp"), "N");
  EXPECT_EQ(textOf(rows[0], "DeathBenPerson"), "Charity");
  EXPECT_EQ(fieldOf(rows[0], "InvBensTakeFinValAtRet")->kind(), Variant::Kind::Int16);
  EXPECT_EQ(numberOf(rows[0], "InvBensTakeFinValAtRet"), 1);
  EXPECT_EQ(textOf(rows[0], "PolIncNote"), "Note: Fund switch in May");
  EXPECT_EQ(textOf(rows[0], "PolIncAddNote"), "Broker: K. Naidoo");
  EXPECT_EQ(textOf(rows[1], "PolIncNote"), "");
  EXPECT_FALSE(fieldOf(rows[1], "PaidUp"));
  EXPECT_FALSE(fieldOf(rows[1], "DeathBenPerson"));

  // With 0, PolIncNote is an empty string; with 2 it is not written at all. PolIncAddNote is
  // written either way.
  rows = persdet::policyListRows(rec, 0);
  EXPECT_EQ(textOf(rows[0], "PolIncNote"), "");
  EXPECT_EQ(textOf(rows[0], "PolIncAddNote"), "Broker: K. Naidoo");
  EXPECT_FALSE(fieldOf(persdet::policyListRows(rec, 2)[0], "PolIncNote"));
}

}  // namespace
