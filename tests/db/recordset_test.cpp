/*
 * Checks the record-set layer over a new Data.Mdb made for each test. Values given to setField are
 * converted to their column's type, and the test checks them both in the edit buffer and in the
 * stored row. It also checks that text lengths are enforced and that index seeks and navigation
 * give the expected orders and error numbers. Each test opens a record set with openTable and
 * follows the addNew or edit, then setField, then update sequence, while errorOf returns the error
 * number a call raises.
 */
#include "tests/db/DbTestSupport.h"

using namespace dbtest;

namespace {

class Recordsets : public dbtest::TempFolder {
 protected:
  // Runs the base set-up before creating the database, so every test starts from its own empty
  // Data.Mdb.
  void SetUp() override {
    TempFolder::SetUp();
    d_ = Database::create(file("Data.Mdb"));
  }
  std::unique_ptr<Database> d_;
};

}  // namespace

TEST_F(Recordsets, StoredValuesConvertToTheirColumnsType) {
  d_->createTable("Kinds", {field("B", FieldType::Boolean), field("I", FieldType::Integer),
                            field("S", FieldType::Single), field("D", FieldType::Double),
                            field("T", FieldType::DateTime), field("X", FieldType::Text, 10),
                            field("M", FieldType::Memo, 2000)});
  // Each case writes one field of a new row: in is what setField receives, and out is what both
  // the edit buffer and the stored row must then hold.
  struct Case {
    const char* field;
    Variant in;
    Variant out;
  };
  // Integer halves round to the even neighbour: 7.5 gives 8, 6.5 gives 6 and -2.5 gives -2. A
  // numeric string is read as a number. A Single keeps its float value when widened to Double. An
  // empty Variant is stored as null in Text and Double fields alike.
  const Case cases[] = {
      {"I", Variant(7.5), Variant(int16_t{8})},
      {"I", Variant(6.5), Variant(int16_t{6})},
      {"I", Variant(-2.5), Variant(int16_t{-2})},
      {"I", Variant(2.5f), Variant(int16_t{2})},
      {"I", Variant("12"), Variant(int16_t{12})},
      {"S", Variant(1.1), Variant(1.1f)},
      {"D", Variant(1.1f), Variant(static_cast<double>(1.1f))},  // a single keeps its value
      {"D", Variant(int16_t{-3}), Variant(-3.0)},
      {"D", Variant(0.1), Variant(0.1)},
      {"T", Variant::date(-693959), Variant::date(-693959)},
      {"T", Variant::date(-36522), Variant::date(-36522)},
      {"T", Variant(45000.0), Variant::date(45000)},
      {"T", Variant("15/03/1970"), Variant::date(25642)},
      {"B", Variant(true), Variant(true)},
      {"B", Variant(int32_t{5}), Variant(true)},
      {"B", Variant(0.0), Variant(false)},
      {"X", Variant(12.5), Variant("12.5")},
      {"X", Variant(""), Variant("")},
      {"X", Variant(), Variant::null()},
      {"X", Variant::null(), Variant::null()},
      {"D", Variant(), Variant::null()},
      {"M", Variant(std::string(5000, 'm')), Variant(std::string(5000, 'm'))},
  };
  auto rs = d_->openTable("Kinds");
  // Every case adds its own row, so moveLast after update returns the row just written.
  for (const Case& c : cases) {
    rs->addNew();
    rs->setField(c.field, c.in);
    EXPECT_EQ(rs->field(c.field), c.out) << c.field << " " << c.in.toText();  // the edit buffer
    rs->update();
    rs->moveLast();
    EXPECT_EQ(rs->field(c.field), c.out) << c.field << " " << c.in.toText();  // the stored row
  }
  // Boolean is stored as -1.
  auto q = d_->query("SELECT B + 0 FROM Kinds WHERE B <> 0 LIMIT 1");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0), Variant(int32_t{-1}));

  // A fresh row for the out-of-range cases: 32767.5 rounds to 32768, one past the Integer maximum,
  // -40000 is below the minimum, and 1e300 exceeds what a Single holds.
  rs->addNew();
  EXPECT_EQ(errorOf([&] { rs->setField("I", Variant(32767.5)); }), tv::err::Overflow);
  EXPECT_EQ(errorOf([&] { rs->setField("I", Variant(-40000.0)); }), tv::err::Overflow);
  EXPECT_EQ(errorOf([&] { rs->setField("S", Variant(1e300)); }), tv::err::Overflow);
  EXPECT_EQ(rs->field("I"), Variant::null());  // a refused value leaves the field as it was
  // Drops the unfinished row so that it is never stored.
  rs->cancelUpdate();
}

TEST_F(Recordsets, TextLongerThanItsFieldIsRefusedNamingTheField) {
  // The field is declared with a length of five.
  d_->createTable("HeadFoot", {field("HEADERV0", FieldType::Text, 5)});
  auto rs = d_->openTable("HeadFoot");
  rs->addNew();
  std::string description;
  // The name is matched without regard to case, yet the description names the field as it was
  // declared.
  EXPECT_EQ(errorOf([&] { rs->setField("headerv0", Variant("abcdef")); }, &description),
            tv::err::FieldTooSmall);
  EXPECT_NE(
      description.find("The field is too small to accept the amount of data you attempted to add."),
      std::string::npos);
  EXPECT_NE(description.find("HEADERV0"), std::string::npos) << description;
  rs->setField("HEADERV0", Variant("\xC3\xA9t\xC3\xA9s!"));  // five characters, seven bytes
  rs->update();
  // The refused text added no row; the one row holds the accepted value.
  EXPECT_EQ(rs->recordCount(), 1);
}

TEST_F(Recordsets, RowsOfEachClientComeBackThroughTheIndexInTheOrderAdded) {
  dbtest::makeIncomeList(*d_, "DTHMonIncReq");
  auto rs = d_->openTable("DTHMonIncReq");
  // Two clients' lists written alternately, client 2 first, with the highest row index in each.
  for (int row = 0; row < 12; ++row) {
    for (double client : {2.0, 1.0}) {
      rs->addNew();
      rs->setField("DCLNO", Variant(client));
      rs->setField("MaxNum", Variant(int16_t{11}));
      rs->setField("IncomeSource", Variant("row " + std::to_string(row)));
      rs->setField("Amount", Variant(1000.0 * (12 - row)));  // not the order of addition
      rs->update();
    }
  }
  // Amounts fall as rows are added, so an order taken from Amount would reverse the rows; equal
  // DCLNO keys must instead keep the order of addition.
  rs->setIndex("dclnoindex");
  for (double client : {1.0, 2.0}) {
    // An equal seek lands on the client's first row; the loop walks on until DCLNO changes or the
    // end is reached.
    rs->seek("=", Variant(client));
    ASSERT_FALSE(rs->noMatch());
    std::vector<std::string> got;
    for (; !rs->eof() && rs->field("DCLNO") == Variant(client); rs->moveNext())
      got.push_back(rs->field("IncomeSource").toText());
    ASSERT_EQ(got.size(), 12u);
    for (int row = 0; row < 12; ++row) EXPECT_EQ(got[row], "row " + std::to_string(row)) << client;
  }
  // A failed seek leaves no current record, so reading a field raises NoCurrentRecord.
  rs->seek("=", Variant(3.0));
  EXPECT_TRUE(rs->noMatch());
  EXPECT_EQ(errorOf([&] { rs->field("DCLNO"); }), tv::err::NoCurrentRecord);
  // 1.5 lies between the two keys, so ">=" lands on the first row of client 2.
  rs->seek(">=", Variant(1.5));
  EXPECT_EQ(rs->field("DCLNO"), Variant(2.0));
  EXPECT_EQ(rs->field("IncomeSource"), Variant("row 0"));
  rs->moveLast();
  EXPECT_EQ(rs->field("IncomeSource"), Variant("row 11"));  // the highest number, added last
  EXPECT_EQ(rs->recordCount(), 24);
}

TEST_F(Recordsets, TextKeysOrderAndSeekWithoutRegardToCase) {
  d_->createTable("PersDetails",
                  {field("DCLNO", FieldType::Double), field("CLName", FieldType::Text, 40)});
  // The index takes the column's name and covers that one column.
  d_->createIndex("PersDetails", {"CLName", {"CLName"}, false, false});
  auto rs = d_->openTable("PersDetails");
  double n = 0;
  for (const char* name : {"smith", "Adams", "brown", "Smith", "van Wyk"}) {
    rs->addNew();
    rs->setField("DCLNO", Variant(++n));
    rs->setField("CLName", Variant(name));
    rs->update();
  }
  rs->setIndex("CLName");
  std::vector<std::string> order;
  for (rs->moveFirst(); !rs->eof(); rs->moveNext()) order.push_back(rs->field("CLName").toText());
  // The order ignores case, and "smith" comes before "Smith" because it was added first.
  EXPECT_EQ(order, (std::vector<std::string>{"Adams", "brown", "smith", "Smith", "van Wyk"}));
  // The seek ignores case too and lands on the first match, row 1, "smith".
  rs->seek("=", Variant("SMITH"));
  EXPECT_EQ(rs->field("DCLNO"), Variant(1.0));
}

TEST_F(Recordsets, NavigationEditingAndTheirErrors) {
  dbtest::makeIncomeList(*d_, "RNARealEst");
  auto rs = d_->openTable("RNARealEst");
  // An empty table has no current record, so reading, editing and moving all fail.
  EXPECT_TRUE(rs->noRows());
  EXPECT_EQ(rs->recordCount(), 0);
  EXPECT_EQ(errorOf([&] { rs->field("Amount"); }), tv::err::NoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs->edit(); }), tv::err::NoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs->moveNext(); }), tv::err::NoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs->setIndex("Nothing"); }), tv::err::ItemNotFound);
  EXPECT_NE(errorOf([&] { rs->seek("=", Variant(1.0)); }), 0);  // no current index

  // A new row starts with the defaults; the current row stays where it was.
  rs->addNew();
  // Field names are matched without regard to case here as well.
  EXPECT_EQ(rs->field("incomesource"), Variant(" "));
  EXPECT_EQ(rs->field("Amount"), Variant(0.0));
  EXPECT_EQ(rs->field("In Use"), Variant::null());
  EXPECT_EQ(errorOf([&] { rs->field("NoSuchField"); }), tv::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { rs->setField("NoSuchField", Variant(1.0)); }), tv::err::ItemNotFound);
  rs->setField("Amount", Variant(10.0));
  rs->update();
  for (double amount : {20.0, 30.0}) {
    rs->addNew();
    rs->setField("Amount", Variant(amount));
    rs->update();
  }
  rs->addNew();
  rs->setField("Amount", Variant(40.0));
  rs->cancelUpdate();
  EXPECT_EQ(rs->recordCount(), 3);
  // After cancelUpdate nothing is being added or edited, so setField raises error 3020.
  EXPECT_EQ(errorOf([&] { rs->setField("Amount", Variant(1.0)); }), 3020);

  rs->moveFirst();
  EXPECT_FALSE(rs->bof());
  // Moving back from the first row sets bof; a further move back fails.
  rs->movePrevious();
  EXPECT_TRUE(rs->bof());
  EXPECT_EQ(errorOf([&] { rs->movePrevious(); }), tv::err::NoCurrentRecord);
  // From bof the two moves reach the second row, 20, which is edited to 25.
  rs->moveNext();
  rs->moveNext();
  rs->edit();
  rs->setField("Amount", Variant(25.0));
  rs->update();
  EXPECT_EQ(rs->field("Amount"), Variant(25.0));

  rs->moveFirst();
  // After the delete there is no current row until a move; moveNext then reaches the row after the
  // deleted one.
  rs->deleteCurrent();
  EXPECT_EQ(errorOf([&] { rs->field("Amount"); }), tv::err::NoCurrentRecord);
  rs->moveNext();
  EXPECT_EQ(rs->field("Amount"), Variant(25.0));
  rs->moveNext();
  EXPECT_EQ(rs->field("Amount"), Variant(30.0));
  rs->moveNext();
  EXPECT_TRUE(rs->eof());
  EXPECT_EQ(rs->recordCount(), 2);

  // Rows written meanwhile through SQL are seen on the next move.
  d_->execute("INSERT INTO RNARealEst (Amount) VALUES (?)", {Variant(50.0)});
  rs->moveLast();
  EXPECT_EQ(rs->field("Amount"), Variant(50.0));
  // The count includes the row inserted through SQL: two left after the delete, plus one.
  EXPECT_EQ(rs->recordCount(), 3);
}
