// The default-rates frame worked by mouse and keyboard: the rates read at load, the frame
// locking the window, edits in force at once, the undo, the store of the step and the rates
// together (or not at all), the leave normalisation and the range message.

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "platform/db/Database.h"
#include "platform/ui/SpinButton.h"
#include "quotes/DefaultRates.h"
#include "quotes/QuoteRates.h"
#include "tests/quotes/QuoteWindowFixture.h"

namespace {

using quote_test::QuoteWindow;
using record::currentRecord;
using window_test::retype;
using window_test::type;

// frame() reaches the window's DefaultRates panel; openFrame opens it with cmdDefault and stops
// the test if it stays closed; writeStored updates every row of a table in the folder's
// Default.Mdb, binding the value as a parameter.
class DefaultRatesFrame : public QuoteWindow {
 protected:
  quotes::DefaultRates* frame() { return window_->defaults(); }
  void openFrame() {
    click("cmdDefault");
    ASSERT_TRUE(frame()->isOpen());
  }
  void writeStored(const char* table, const char* field, double v) {
    db::Database::open(folder_.file("Default.Mdb"))
        ->execute(std::string("UPDATE ") + table + " SET " + field + " = ?", {tv::Variant(v)});
  }
};

// The stored MutualFunds set is copied into the record on load, replacing in-memory edits
// (ESPremCom 0 returns to 5), while the factory DelvorinDefault set fills the DEF boxes; its UTDiv
// of 3 sits at index kRateCount - 3.
TEST_F(DefaultRatesFrame, LoadReadsTheStoredAndFactoryRates) {
  writeStored("MutualFunds", "EAPremCom", 2.5);
  writeStored("MutualFunds", "EMPremCom", 1.25);
  writeStored("DelvorinDefault", "UTDiv", 3);
  // Rates changed in memory since the last store are replaced.
  set("ESPremCom", 0);
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(field("EAPremCom"), 2.5);
  EXPECT_EQ(field("EMPremCom"), 1.25);
  EXPECT_EQ(field("ESPremCom"), 5);
  EXPECT_EQ(field("LumpSumPort"), 33.333);
  EXPECT_EQ(frame()->factoryRates()[quotes::kRateCount - 3], 3);
  EXPECT_TRUE(scripted.messages.empty());

  openFrame();
  EXPECT_EQ(text("numEAPremCom"), "2.500");
  EXPECT_EQ(text("numEAPremComDEF"), "3.000");
  EXPECT_EQ(text("numUTDivDEF"), "3.000");
  EXPECT_EQ(text("numEIAF"), "100");
  EXPECT_EQ(text("numLumpSumPortDef"), "33.333");
  EXPECT_EQ(text("numGrowRateStep"), "0.500");
  // Each default box is read-only with no focus, so the factory column cannot be edited or tabbed
  // into.
  for (int row = 0; row < quotes::kShownRates; ++row) {
    EXPECT_TRUE(frame()->defaultBox(row)->isReadOnly()) << row;
    EXPECT_EQ(frame()->defaultBox(row)->focusPolicy(), Qt::NoFocus) << row;
  }
  EXPECT_EQ(find<QGroupBox>("Frame2(0)")->title(), "Endowment ");
  EXPECT_EQ(find<QGroupBox>("Frame2(1)")->title(), "Retirement Annuity");
  EXPECT_EQ(find<QGroupBox>("Frame2(2)")->title(), "Unit Trusts");
  EXPECT_EQ(find<QPushButton>("cmdCancelDefault")->text(), "&Cancel/Undo Changes");
}

// A missing factory table gives one message of style 16 naming the file and table, yet the stored
// set still loads (UTCOM 4).
TEST_F(DefaultRatesFrame, AMissingSetAtLoadIsNamedAndTheRatesStayAsTheyStand) {
  db::Database::open(folder_.file("Default.Mdb"))->execute("DROP TABLE DelvorinDefault");
  writeStored("MutualFunds", "UTCOM", 4);
  ASSERT_NE(open(), nullptr);
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].style, 16);
  EXPECT_NE(scripted.messages[0].text.find("Default.Mdb"), std::string::npos);
  EXPECT_NE(scripted.messages[0].text.find("DelvorinDefault"), std::string::npos);
  EXPECT_EQ(field("UTCOM"), 4);
  close();

  // A user set missing a field leaves every rate as it stood.
  db::Database::open(folder_.file("Default.Mdb"))->execute("UPDATE MutualFunds SET UTDiv = NULL");
  writeStored("MutualFunds", "UTCOM", 6);
  set("UTCOM", 1.5);
  scripted.messages.clear();
  ASSERT_NE(open(), nullptr);
  ASSERT_GE(scripted.messages.size(), 1u);
  EXPECT_NE(scripted.messages[0].text.find("MutualFunds"), std::string::npos);
  EXPECT_EQ(field("UTCOM"), 1.5);
}

TEST_F(DefaultRatesFrame, OpeningLocksTheWindowAndOkUnlocksIt) {
  ASSERT_NE(open(), nullptr);
  openFrame();
  // The frame sits 1 pixel from the top, and focus moves to its first rate.
  EXPECT_EQ(frame()->fraDefaults()->y(), 1);  // 15 twips
  EXPECT_EQ(QApplication::focusWidget(), find("numESPremCom"));
  for (const char* name :
       {"Frame1", "cmdAmort", "cmdCalculate", "cmdGraph", "cmdDefault", "SSIndexTab1", "cmdOk",
        "spRate", "spPeriod", "Label3(0)", "Label3(1)", "cmdPrint"})
    EXPECT_FALSE(find(name)->isEnabled()) << name;
  for (const char* name :
       {"numLumpsum", "numAnnPay", "numMonPay", "numTerm", "numIntRate", "numPremEsc"})
    EXPECT_FALSE(find(name)->focusPolicy() & Qt::TabFocus) << name;

  // Tab reads the rates a column at a time (Endowment over Unit Trusts, then Retirement Annuity
  // over the step), then OK and Cancel/Undo as they stand on their row, and round again.
  const char* order[] = {
      "numEAPremCom",     "numEAComPortVal",  "numEIAF",         "numEAMFee",
      "numEADivBo",       "numETaxRate",      "numUTComm",       "numUTDiv",
      "numUTAMFee",       "numUTAComPortVal", "numRSPreCom",     "numRAPremCom",
      "numRAComPortVal",  "numRIAF",          "numRAMFee",       "numRAADivBo",
      "numLumpSumPort",   "numRAAllocPerc",   "numRAAnnuityPerc", "numGrowRateStep",
      "cmdOKDefault",     "cmdCancelDefault", "numESPremCom"};
  // Each Tab goes from whatever holds focus now; the list ending on numESPremCom shows that the
  // cycle wraps.
  for (const char* name : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
  }

  // OK unlocks the window, returns focus to numLumpsum and rewrites the stored rates and the step
  // even when unchanged.
  click("cmdOKDefault");
  EXPECT_FALSE(frame()->isOpen());
  EXPECT_EQ(QApplication::focusWidget(), num("numLumpsum"));
  for (const char* name : {"Frame1", "cmdAmort", "cmdCalculate", "cmdGraph", "cmdDefault",
                           "SSIndexTab1", "cmdOk", "spRate", "spPeriod", "cmdPrint"})
    EXPECT_TRUE(find(name)->isEnabled()) << name;
  EXPECT_TRUE(num("numTerm")->focusPolicy() & Qt::TabFocus);
  // Unchanged rates are written again as they were.
  EXPECT_EQ(storedField("MutualFunds", "ESPremCom"), 5);
  EXPECT_EQ(storedField("Setup", "GRINC"), 0.5);
  EXPECT_TRUE(scripted.messages.empty());
}

// Each edit reaches the record when its box is left. Cancel/Undo restores the opening rates to
// boxes and record but keeps the new step; the frame stays open, cmdOk stays off and the client's
// changed flag stays 0.
TEST_F(DefaultRatesFrame, EditsHoldAtOnceAndUndoPutsTheOpeningRatesBack) {
  ASSERT_NE(open(), nullptr);
  window_->setChangedFlag(0);
  openFrame();
  retype(num("numEAPremCom"), "4");
  QTest::keyClick(num("numEAPremCom"), Qt::Key_Tab);
  EXPECT_EQ(field("EAPremCom"), 4);
  retype(num("numRIAF"), "250");
  QTest::keyClick(num("numRIAF"), Qt::Key_Tab);
  enter(num("numGrowRateStep"), "1.5");
  EXPECT_EQ(field("GRINC"), 1.5);
  EXPECT_EQ(field("RIAF"), 250);

  click("cmdCancelDefault");
  EXPECT_TRUE(frame()->isOpen());
  EXPECT_FALSE(find("cmdOk")->isEnabled());
  EXPECT_EQ(text("numEAPremCom"), "3.000");
  EXPECT_EQ(field("EAPremCom"), 3);
  EXPECT_EQ(text("numRIAF"), "100");
  EXPECT_EQ(field("RIAF"), 100);
  EXPECT_EQ(text("numGrowRateStep"), "1.500");
  EXPECT_EQ(field("GRINC"), 1.5);
  EXPECT_EQ(storedField("MutualFunds", "EAPremCom"), 3);
  // The rates are the defaults database's, not the client's.
  EXPECT_EQ(window_->changedFlag(), 0);

  // OK after the undo stores the restored 3 together with the step 1.5.
  click("cmdOKDefault");
  EXPECT_EQ(storedField("MutualFunds", "EAPremCom"), 3);
  EXPECT_EQ(storedField("Setup", "GRINC"), 1.5);
}

// The four fields seeded with 1.75 are not among the boxes tabbed through above; OK must keep them
// in the record and in the store.
TEST_F(DefaultRatesFrame, OkStoresTheRatesAndTheStepAndRecalculates) {
  for (const char* f : {"EMPremCom", "EComEscPr", "RMPremCom", "RComEscPr"})
    writeStored("MutualFunds", f, 1.75);
  ASSERT_NE(open(), nullptr);
  typeQuote("100000", "0", "0", "60", "10");
  click("cmdCalculate");
  const std::string before = text("numAns2");
  openFrame();
  enter(num("numESPremCom"), "2");
  enter(num("numETaxRate"), "25");
  enter(num("numUTAComPortVal"), "100");
  enter(num("numGrowRateStep"), "0.25");
  // The quote on screen changes only when OK recalculates it.
  EXPECT_EQ(text("numAns2"), before);
  click("cmdOKDefault");
  // Only OK recalculates the quote, so numAns2 changes here and not after the edits.
  EXPECT_NE(text("numAns2"), before);
  EXPECT_EQ(storedField("MutualFunds", "ESPremCom"), 2);
  EXPECT_EQ(storedField("MutualFunds", "ETaxRate"), 25);
  EXPECT_EQ(storedField("MutualFunds", "UTAComPortVal"), 100);
  EXPECT_EQ(storedField("Setup", "GRINC"), 0.25);
  for (const char* f : {"EMPremCom", "EComEscPr", "RMPremCom", "RComEscPr"}) {
    EXPECT_EQ(storedField("MutualFunds", f), 1.75) << f;
    EXPECT_EQ(field(f), 1.75) << f;
  }
  // The factory set is never written.
  EXPECT_EQ(storedField("DelvorinDefault", "ESPremCom"), 5);
  // The new step moves the rate.
  retype(num("numIntRate"), "10");
  // With the step stored as 0.25, one up-click moves a rate of 10 to 10.25.
  spin("spRate", true);
  EXPECT_EQ(field("GROWTHRATE"), 10.25);
}

TEST_F(DefaultRatesFrame, EmptiedBoxesAreZeroAndTheCommissionHasItsRange) {
  ASSERT_NE(open(), nullptr);
  openFrame();
  for (const char* name : {"numUTComm", "numUTDiv", "numGrowRateStep"}) {
    SCOPED_TRACE(name);
    // An emptied box reads back as 0.000 and puts 0 in the record, and OK stores that 0.
    retype(num(name), "");
    QTest::keyClick(num(name), Qt::Key_Tab);
    EXPECT_EQ(text(name), "0.000");
  }
  EXPECT_EQ(field("UTCOM"), 0);
  EXPECT_EQ(field("UTDiv"), 0);
  EXPECT_EQ(field("GRINC"), 0);

  // 150 is outside 0 to 100, so a style-16 message appears, focus returns to the box and the
  // record keeps 5.
  type(num("numRSPreCom"), "150");
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].text,
            "The range for the Single premium commission is between 0% and 100%");
  EXPECT_EQ(scripted.messages[0].title, "Incorrect Commission Rate!");
  EXPECT_EQ(scripted.messages[0].style, 16);
  EXPECT_EQ(QApplication::focusWidget(), num("numRSPreCom"));
  EXPECT_EQ(field("RSPremCom"), 5);

  click("cmdOKDefault");
  EXPECT_EQ(storedField("MutualFunds", "UTCOM"), 0);
  EXPECT_EQ(storedField("MutualFunds", "UTDiv"), 0);
  EXPECT_EQ(storedField("Setup", "GRINC"), 0);
}

// Unloading with the frame open stores nothing: Default.Mdb keeps 3, and reopening reloads 3 into
// the record with the frame closed.
TEST_F(DefaultRatesFrame, ClosingWithTheFrameOpenStoresNothing) {
  ASSERT_NE(open(), nullptr);
  openFrame();
  enter(num("numEAPremCom"), "4");
  enter(num("numGrowRateStep"), "2");
  close();
  EXPECT_EQ(storedField("MutualFunds", "EAPremCom"), 3);
  ASSERT_NE(open(), nullptr);
  EXPECT_FALSE(frame()->isOpen());
  EXPECT_EQ(field("EAPremCom"), 3);
  openFrame();
  EXPECT_EQ(text("numEAPremCom"), "3.000");
}

TEST_F(DefaultRatesFrame, AFailedStoreIsReportedAndChangesNothing) {
  ASSERT_NE(open(), nullptr);
  openFrame();
  enter(num("numEAPremCom"), "4");
  enter(num("numGrowRateStep"), "2");
  // The rates' table loses a field while the frame is open: the step must not land alone.
  {
    auto database = db::Database::open(folder_.file("Default.Mdb"));
    // The connection is closed by the end of the block, before OK tries to store.
    database->execute("ALTER TABLE MutualFunds DROP COLUMN UTAMFee");
  }
  // The store fails as a whole: one message naming Default.Mdb, neither the step nor the rate
  // lands, the record keeps the edits and the frame closes.
  click("cmdOKDefault");
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].style, 16);
  EXPECT_NE(scripted.messages[0].text.find("Default.Mdb"), std::string::npos);
  EXPECT_EQ(storedField("Setup", "GRINC"), 0.5);
  EXPECT_EQ(storedField("MutualFunds", "EAPremCom"), 3);
  // The edits stay in force for this run.
  EXPECT_EQ(field("GRINC"), 2);
  EXPECT_FALSE(frame()->isOpen());
}

// Opened from the premium tab, the frame gives back a page whose quotation buttons stay off: the
// schedule is always that of the quotation tab.
TEST_F(DefaultRatesFrame, OpenedOnThePremiumTabItLeavesTheQuotationButtonsOff) {
  ASSERT_NE(open(), nullptr);
  // Tab 1 is chosen before the frame opens, so OK gives back that page.
  clickTab(1);
  click("cmdDefault");
  ASSERT_TRUE(window_->defaults()->isOpen());
  click("cmdOKDefault");
  EXPECT_TRUE(find("cmdOk")->isEnabled());
  EXPECT_TRUE(find("cmdDefault")->isEnabled());
  // The schedule buttons stay disabled off the quotation tab, even after the frame closes.
  for (const char* name : {"cmdGraph", "cmdAmort", "cmdPrint"})
    EXPECT_FALSE(find(name)->isEnabled()) << name;
}

}  // namespace
