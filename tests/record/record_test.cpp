/*
 * Checks the client record's member table against the client database tables, and how a
 * ClientRecord stores and reads values. Stores convert to each member's declared type, and refused
 * stores raise AppError numbers, which errorNumber turns into plain integers. Arrays, itemised
 * lists and policy lists raise error 9 outside their bounds. The policy lists resize as one set,
 * and a copy of a record shares no values with its source.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/record/ClientRecord.h"
#include "core/schema/Schema.h"
#include "core/value/AppError.h"

using record::ClientRecord;
using record::ValueType;
using tv::Variant;

namespace {

// Runs fn and returns the number of the AppError it throws, or 0 when it returns normally; any
// other exception passes through to the test.
int errorNumber(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const tv::AppError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace

TEST(ClientRecordMembers, FollowTheClientTables) {
  // One member per Data and PersDetails field, the shared four once, six fields without one.
  int fieldMembers = 0;
  for (const record::MemberInfo& m : record::allMembers())
    if (m.shape == record::Shape::Scalar && !m.table.empty()) ++fieldMembers;
  // 241 Data fields less the six without a member, plus 68 PersDetails fields less the four shared
  // ones, gives 299 scalar members bound to a table.
  EXPECT_EQ(fieldMembers, 241 - 6 + 68 - 4);

  for (const char* f : {"AnsAss3", "TotPremPaid", "RRR", "DTHInvestmentsItemise", "DisaASS3",
                        "DISAInvestmentsItemise"}) {
    EXPECT_EQ(record::memberForField("Data", f), nullptr) << f;
    EXPECT_FALSE(record::hasMember(f)) << f;
  }
  // The Data field AMOUNT is held as DataAmount, and AMOUNT itself is no member name.
  EXPECT_EQ(record::memberForField("Data", "AMOUNT")->name, "DataAmount");
  EXPECT_FALSE(record::hasMember("AMOUNT"));
  // BirthDate maps to the same member from both tables.
  EXPECT_EQ(record::memberForField("PersDetails", "BirthDate"),
            record::memberForField("Data", "BirthDate"));
  EXPECT_EQ(record::memberForField("PolsInvests", "WoP")->shape, record::Shape::PolicyList);
  EXPECT_EQ(record::memberForField("PolsInvests", "MaxNum"), nullptr);
  // An unknown field throws, while a known field without a member gives null.
  EXPECT_THROW(record::memberForField("Data", "NoSuchField"), record::UnknownMember);
}

TEST(ClientRecordMembers, TypesDepartFromTheirFieldsWhereTheRecordSaysSo) {
  struct Case {
    const char* name;
    ValueType type;
  };
  // Each member's value type as the record declares it, which can differ from its database field's
  // type.
  const Case cases[] = {
      {"TERM", ValueType::Int16},
      {"ConPeriod", ValueType::Int16},
      {"DTHCarsItemise", ValueType::Int16},
      {"RNAPoliciesItemise", ValueType::Int16},
      {"CMaritalStat", ValueType::Int16},
      {"Deceased", ValueType::Int16},
      {"OSPeriod", ValueType::Int16},
      {"InvAmount", ValueType::Int32},
      {"StartDateDB", ValueType::Int32},
      {"CapAmount", ValueType::Double},
      {"RRRNEWPeriod", ValueType::Single},
      {"BMBP4", ValueType::Single},
      {"Name", ValueType::Variant},
      {"INTCOMP", ValueType::Variant},
      {"BirthDate", ValueType::Variant},
      {"DEPDOB8", ValueType::Variant},
      {"DataAmount", ValueType::Double},
      {"RANotes", ValueType::Text},
      {"IDNumber", ValueType::Text},
      {"DCLNO", ValueType::Double},
      {"GRINC", ValueType::Double},
      {"DataChanged", ValueType::Variant},
      {"PremInvAmtMonthlyAnnEsc", ValueType::Single},
      {"PremInvAmtMonthlyCPI", ValueType::Int16},
      {"InceptionDate", ValueType::Double},
      {"RBMonAvaibleEscFor", ValueType::Single},
      {"PolIncNote", ValueType::Text},
      {"IncProYears", ValueType::Int16},
  };
  for (const Case& c : cases) EXPECT_EQ(record::memberType(c.name), c.type) << c.name;
}

TEST(ClientRecord, StoresConvertToTheMemberType) {
  ClientRecord rec;
  struct Case {
    const char* name;
    Variant in;
    Variant out;
  };
  // Whole-number members round halves to even: 2.5 gives 2, 3.5 gives 4 and 119.5 gives 120. Text
  // is read from its leading number, so "7.5 months" gives 8.
  const Case cases[] = {
      {"TERM", 2.5, Variant(int16_t{2})},
      {"TERM", 3.5, Variant(int16_t{4})},
      {"TERM", "7.5 months", Variant(int16_t{8})},
      {"TERM", 119.5, Variant(int16_t{120})},
      {"InvAmount", 2.5, Variant(int32_t{2})},
      {"StartDateDB", Variant::date(40000), Variant(int32_t{40000})},
      {"IntRate", 0.1, Variant(0.1f)},
      {"DataAmount", Variant(int16_t{7}), Variant(7.0)},
      {"CLName", 12.5, Variant("12.5")},
      {"Name", Variant(int16_t{3}), Variant(int16_t{3})},
      {"BirthDate", Variant::null(), Variant::null()},
  };
  for (const Case& c : cases) {
    rec.set(c.name, c.in);
    EXPECT_EQ(rec.get(c.name), c.out) << c.name;
  }
  EXPECT_EQ(rec.num("term"), 120) << "names are matched without regard to case";

  // Null is refused by whole-number and text members alike. A value past the type's range raises
  // Overflow: 40000 for Int16 and 1e300 for Single.
  EXPECT_EQ(errorNumber([&] { rec.set("TERM", Variant::null()); }), tv::err::InvalidUseOfNull);
  EXPECT_EQ(errorNumber([&] { rec.set("CLName", Variant::null()); }), tv::err::InvalidUseOfNull);
  EXPECT_EQ(errorNumber([&] { rec.set("TERM", 40000.0); }), tv::err::Overflow);
  EXPECT_EQ(errorNumber([&] { rec.set("IntRate", 1e300); }), tv::err::Overflow);
  EXPECT_EQ(rec.num("TERM"), 120) << "a refused store leaves the member as it was";
}

// A scalar, array, list or policy-list name used through the wrong accessor throws UnknownMember,
// the same as a name that does not exist.
TEST(ClientRecord, UnknownNamesAndWrongShapesFailLoudly) {
  ClientRecord rec;
  EXPECT_THROW(rec.get("NoSuchMember"), record::UnknownMember);
  EXPECT_THROW(rec.set("NoSuchMember", 1.0), record::UnknownMember);
  EXPECT_FALSE(record::hasMember("NoSuchMember"));
  EXPECT_THROW(rec.get("ProjValueSeries"), record::UnknownMember);
  EXPECT_THROW(rec.list("TERM"), record::UnknownMember);
  EXPECT_THROW(rec.policy("TERM", 1), record::UnknownMember);
  EXPECT_THROW(rec.get("PolInvType"), record::UnknownMember);
  EXPECT_THROW(rec.list("DTHInvestmentsItems"), record::UnknownMember);
  // Loop counters are local to the routines that loop.
  EXPECT_FALSE(record::hasMember("LoopIndex"));
}

TEST(ClientRecord, ArraysHaveTheirBounds) {
  ClientRecord rec;
  struct Case {
    const char* name;
    int upper;
  };
  for (const Case& c : {Case{"HeaderLines", 3}, Case{"FooterLines", 3}, Case{"ProjPaidSeries", 601},
                        Case{"ProjValue2Series", 601}, Case{"NAAmortCapital", 60},
                        Case{"LoanBalance", 1000}, Case{"IncSharesTax", 600}}) {
    // The upper bound itself is usable; error 9 comes both one past it and at -1.
    rec.set(c.name, c.upper, 5.0);
    EXPECT_EQ(rec.get(c.name, c.upper).toDouble(), 5) << c.name;
    EXPECT_EQ(errorNumber([&] { rec.get(c.name, c.upper + 1); }), 9) << c.name;
    EXPECT_EQ(errorNumber([&] { rec.set(c.name, -1, 1.0); }), 9) << c.name;
  }
}

TEST(ClientRecord, ItemisedListsOnePerListTable) {
  ClientRecord rec;
  int lists = 0;
  for (const schema::Table* t : schema::listTables()) {
    const record::MemberInfo* list = record::listForTable(t->name);
    // Every list table except DTHInvestments and DISAInvestments has a list named after it with
    // Items added, a flag member, and two fewer columns than the table has fields. 33 lists
    // result.
    if (t->name == "DTHInvestments" || t->name == "DISAInvestments") {
      EXPECT_EQ(list, nullptr);
      continue;
    }
    ASSERT_NE(list, nullptr) << t->name;
    ++lists;
    EXPECT_EQ(list->name, t->name + "Items");
    EXPECT_TRUE(record::hasMember(record::listFlagName(list->name))) << list->name;
    EXPECT_EQ(record::listColumns(list->name).size(), t->fields.size() - 2) << list->name;
  }
  EXPECT_EQ(lists, 33);
  // The flag of RNAFutureMonIncItems is not the list name with Items swapped for Itemise.
  EXPECT_EQ(record::listFlagName("RNAFutureMonIncItems"), "RNAFutMonIncItemise");
  EXPECT_EQ(record::listColumns("RNAOtherExpItems"),
            (std::vector<std::string>{"IncomeSource", "Amount", "OccurAge"}));
}

TEST(ClientRecord, ItemisedListResizeKeepsItsCells) {
  ClientRecord rec;
  record::ItemList& cars = rec.list("DTHCarsItems");
  cars.redim(3, 2);
  cars.at(0, 0) = "Golf";
  cars.at(1, 1) = 25000.0;
  // resize keeps the cells still in range and fills new ones Empty, so shrinking to 2 by 1 makes
  // row 2 and column 1 raise error 9.
  cars.resize(3, 4);
  EXPECT_EQ(cars.at(0, 0), Variant("Golf"));
  EXPECT_EQ(cars.at(1, 1), Variant(25000.0));
  EXPECT_TRUE(cars.at(2, 3).isEmpty());
  cars.resize(2, 1);
  EXPECT_EQ(cars.at(0, 0), Variant("Golf"));
  EXPECT_EQ(errorNumber([&] { cars.at(2, 0); }), 9);
  EXPECT_EQ(errorNumber([&] { cars.at(0, 1); }), 9);
  // redim sets a new shape and clears everything, including the kept Golf cell.
  cars.redim(1, 1);
  EXPECT_TRUE(cars.at(0, 0).isEmpty());
}

TEST(ClientRecord, PolicyListsResizeTogether) {
  const auto names = record::policyListNames();
  ASSERT_EQ(names.size(), 60u);
  EXPECT_EQ(names.front(), "PolInvType");
  EXPECT_EQ(names.back(), "RBMonAvaibleEscFor");

  ClientRecord rec;
  rec.setPolicy("PolInvType", 1, "Endowment");
  rec.setPolicy("PremInvAmtMonthlyAnnEsc", 1, 7.25);  // a single, not the whole number stored
  rec.setPolicy("PremInvAmtMonthlyCPI", 1, 0.5);
  // Resizing with true keeps the values set at slot 1; new slots hold "" or 0.0 by type. The Int16
  // list has rounded 0.5 to 0.
  rec.resizePolicyLists(3, true);
  for (const std::string& n : names) EXPECT_NO_THROW(rec.policy(n, 3)) << n;
  EXPECT_EQ(rec.policy("PolInvType", 1), Variant("Endowment"));
  EXPECT_EQ(rec.policy("PremInvAmtMonthlyAnnEsc", 1), Variant(7.25f));
  EXPECT_EQ(rec.policy("PremInvAmtMonthlyCPI", 1), Variant(int16_t{0}));
  EXPECT_EQ(rec.policy("PolInvType", 3), Variant(""));
  EXPECT_EQ(rec.policy("DeathBen", 3), Variant(0.0));
  EXPECT_EQ(errorNumber([&] { rec.policy("WoP", 4); }), 9);

  // Resizing with false clears slot 1 too, and the bound becomes 1.
  rec.resizePolicyLists(1, false);
  EXPECT_EQ(rec.policy("PolInvType", 1), Variant(""));
  EXPECT_EQ(errorNumber([&] { rec.setPolicy("WoP", 2, 1.0); }), 9);
}

TEST(ClientRecord, CopiesAreIndependent) {
  ClientRecord loaded;
  loaded.set("CLName", "Smith");
  loaded.list("DTHCarsItems").redim(3, 2);
  loaded.resizePolicyLists(2, true);

  // The copy gets its own scalars and lists. A move keeps the moved record's name and its policy
  // bound of 2.
  ClientRecord current = loaded;
  current.set("CLName", "Jones");
  current.list("DTHCarsItems").at(0, 1) = "Polo";
  EXPECT_EQ(loaded.text("CLName"), "Smith");
  EXPECT_TRUE(loaded.list("DTHCarsItems").at(0, 1).isEmpty());

  ClientRecord moved = std::move(current);
  EXPECT_EQ(moved.text("CLName"), "Jones");
  EXPECT_EQ(moved.policyUpper(), 2);
}
