// The quotation tab of frmDezoZuzuzo worked by mouse and keyboard: its controls, the four types
// with their captions and answers, the spin buttons, the term's range message, the tabs, the
// graph and the hidden list box.

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "output/graph/frmGraph.h"
#include "platform/ui/ScheduleGrid.h"
#include "quotes/MonthlySchedule.h"
#include "tests/quotes/QuoteWindowFixture.h"

namespace {

using quote_test::QuoteWindow;
using record::currentRecord;
using window_test::retype;
using window_test::type;

// Checks the fixed layout: the title, the two tabs with the first current, the six buttons with
// their Alt letters, the four type options with endowment chosen, the labels and the ten number
// boxes.
TEST_F(QuoteWindow, TheWindowHasItsControlsByName) {
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(window_->windowTitle(), "Dezo-Zuzuzo");
  auto* tabs = find<QTabWidget>("SSIndexTab1");
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Find Maturity Values");
  EXPECT_EQ(tabs->tabText(1), "Find Premium");
  EXPECT_EQ(tabs->currentIndex(), 0);
  const std::pair<const char*, const char*> buttons[] = {
      {"cmdOk", "&OK"},       {"cmdCalculate", "&Calculate"},
      {"cmdGraph", "&Graph"}, {"cmdDefault", "&Default Rates"},
      {"cmdPrint", "&Print"}, {"cmdAmort", "Amorti&zation"}};
  for (auto [name, text] : buttons) {
    EXPECT_EQ(find<QPushButton>(name)->text(), text) << name;
    EXPECT_TRUE(find<QPushButton>(name)->isEnabled()) << name;
  }
  const std::pair<const char*, const char*> options[] = {
      {"optEndow", "&Endowment"},
      {"optRA", "&Retirement Annuity/Superannuation"},
      {"optUnitTrust", "&Unit Trust/Mutual Fund type"},
      {"optBankInvest", "&Bank Investments"}};
  for (auto [name, text] : options) EXPECT_EQ(find<QRadioButton>(name)->text(), text) << name;
  EXPECT_TRUE(find<QRadioButton>("optEndow")->isChecked());
  EXPECT_EQ(find<QGroupBox>("Frame1")->title(), "Type of Investment");
  EXPECT_EQ(caption("Label3(0)"), "Rate");
  EXPECT_EQ(caption("Label3(1)"), "Period");
  EXPECT_EQ(caption("Label1(6)"), "Total investment made");
  for (const char* name : {"numLumpsum", "numAnnPay", "numMonPay", "numTerm", "numIntRate",
                           "numPremEsc", "numAns1", "numAns2", "numAns3", "numAns4"})
    EXPECT_NE(num(name), nullptr);
  EXPECT_TRUE(num("numAns1")->isReadOnly());
  // The window opens with the focus in the single investment.
  EXPECT_EQ(QApplication::focusWidget(), num("numLumpsum"));
  // The list box is never seen; the projection hides it after every quote.
  auto* list = find<QListWidget>("sivbLB1");
  // The list box is shown by hand here. InvestProCalc, run on a record holding a rate, term and
  // lump sum, must hide it again and raise no message.
  EXPECT_FALSE(list->isVisibleTo(window_));
  list->setVisible(true);
  set("GROWTHRATE", 10);
  set("TERM", 12);
  set("LUMPSUM", 1000);
  window_->InvestProCalc();
  EXPECT_FALSE(list->isVisibleTo(window_));
  EXPECT_TRUE(scripted.messages.empty());
}

TEST_F(QuoteWindow, EachTypeShowsItsCaptionsAndRows) {
  // For each type, the case gives the letter stored in TYPEINVEST, the heading, the two captions,
  // and which of the third and fourth answer rows show.
  struct Case {
    const char* option;
    const char* letter;
    const char* heading;
    const char* rate;
    const char* value;
    const char* third;  // null: hidden
    bool fourth;
  };
  const Case cases[] = {
      {"optRA", "R", "Retirement Annuity/Superannuation type", "Growth rate",
       "Estimated maturity value", "Lump sum taken at maturity", true},
      {"optUnitTrust", "U", "Unit Trust/Mutual Fund type", "Growth rate ",
       "EMV - capital growth only", "EMV - with dividends re-invested", false},
      {"optBankInvest", "B", "Bank Investment", "Interest rate", "Estimated maturity value",
       nullptr, false},
      {"optEndow", "E", "Endowment type", "Growth rate", "Estimated maturity value", nullptr,
       false},
  };
  ASSERT_NE(open(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    // The changed flag is cleared first, so the option click alone must set it to 1.
    window_->setChangedFlag(0);
    click(c.option);
    EXPECT_EQ(currentRecord().text("TYPEINVEST"), c.letter);
    EXPECT_EQ(window_->changedFlag(), 1);
    EXPECT_EQ(caption("Label4(0)"), c.heading);
    EXPECT_EQ(caption("Label1(4)"), c.rate);
    EXPECT_EQ(caption("Label1(7)"), c.value);
    EXPECT_EQ(shown("Label1(12)"), c.third != nullptr);
    EXPECT_EQ(shown("numAns3"), c.third != nullptr);
    if (c.third) {
      EXPECT_EQ(caption("Label1(12)"), c.third);
    }
    EXPECT_EQ(shown("Label1(13)"), c.fourth);
    EXPECT_EQ(shown("numAns4"), c.fourth);
    // The fourth caption is checked even where its row is hidden, so its text stays the same for
    // every type.
    EXPECT_EQ(caption("Label1(13)"), "Approximate monthly payout");
  }
}

// A bank quote of 10000 at 12% over 12 months shows whole units with a space between thousands.
// The third label turns into a tax note while its box stays hidden, and the note goes when
// endowment is chosen.
TEST_F(QuoteWindow, BankAndAnnuityQuotes) {
  ASSERT_NE(open(), nullptr);
  click("optBankInvest");
  typeQuote("10000", "0", "0", "12", "12");
  click("cmdCalculate");
  EXPECT_EQ(text("numAns1"), "10 000");
  EXPECT_EQ(text("numAns2"), "11 268");  // 10 000 x 1.01 ^ 12
  EXPECT_EQ(caption("Label1(4)"), "Interest rate");
  EXPECT_TRUE(shown("Label1(12)"));
  EXPECT_EQ(caption("Label1(12)"), "(Tax implications ignored)");
  EXPECT_FALSE(shown("numAns3"));
  click("optEndow");
  EXPECT_FALSE(shown("Label1(12)"));

  click("optRA");
  // This is a 20-year retirement annuity of 1000 a month at 10% growth; the sixth value, 5, is the
  // payment escalation held in PAYMENTESCALATION.
  typeQuote("0", "0", "1000", "240", "10", "5");
  click("cmdCalculate");
  EXPECT_EQ(text("numAns1"), "396 791");
  EXPECT_EQ(text("numAns2"), "905 039");
  EXPECT_EQ(text("numAns3"), "301 677");
  EXPECT_EQ(text("numAns4"), "5 028");
  EXPECT_EQ(field("PAYMENTESCALATION"), 5);
  EXPECT_TRUE(scripted.messages.empty());
}

// A rate of 0 leaves nothing to project: each of the three answers reads 0 and ProjNoInput is 0.
TEST_F(QuoteWindow, NothingToProjectShowsZerosAndNoPaymentsClearTheEscalation) {
  ASSERT_NE(open(), nullptr);
  click("optUnitTrust");
  typeQuote("50000", "0", "500", "60", "10", "8");
  click("cmdCalculate");
  ASSERT_NE(text("numAns2"), "0");
  EXPECT_EQ(field("PAYMENTESCALATION"), 8);
  retype(num("numIntRate"), "0");
  click("cmdCalculate");
  for (const char* answer : {"numAns1", "numAns2", "numAns3"})
    EXPECT_EQ(text(answer), "0") << answer;
  EXPECT_EQ(field("ProjNoInput"), 0);
  // A bank quote with nothing to project hides its note.
  click("optBankInvest");
  // Choosing the bank type while the rate is 0 hides the tax note; it comes back once a rate of 10
  // is calculated.
  EXPECT_FALSE(shown("Label1(12)"));
  retype(num("numIntRate"), "10");
  click("cmdCalculate");
  EXPECT_TRUE(shown("Label1(12)"));
  EXPECT_NE(text("numAns2"), "0");

  // Neither regular payment: Calculate sets the escalation to 0.
  typeQuote("50000", "0", "0", "60", "10", "8");
  window_->setChangedFlag(0);
  click("cmdCalculate");
  EXPECT_EQ(text("numPremEsc"), "0.000");
  EXPECT_EQ(field("PAYMENTESCALATION"), 0);
  EXPECT_EQ(window_->changedFlag(), 1);
}

TEST_F(QuoteWindow, SpinButtonsStepTheTermAndTheRate) {
  ASSERT_NE(open(), nullptr);
  click("optBankInvest");
  typeQuote("10000", "0", "0", "1", "12");
  click("cmdCalculate");

  // Each case steps one spin button from a start value. The term wraps from 1 down to 480 and from
  // 480 up to 1, and the rate from 0.5 down to 50 and from 50 up to 0.5. Only the downward wraps
  // beep. A rate of 0.3 steps down to -0.2 without wrapping.
  struct Case {
    const char* spin;
    const char* box;
    QString start;
    bool up;
    const char* member;
    double want;
    int beeps;
  };
  const Case cases[] = {
      {"spPeriod", "numTerm", "1", false, "TERM", 480, 1},
      {"spPeriod", "numTerm", "480", true, "TERM", 1, 0},
      {"spPeriod", "numTerm", "12", true, "TERM", 13, 0},
      {"spRate", "numIntRate", "0.5", false, "GROWTHRATE", 50, 1},
      {"spRate", "numIntRate", "50", true, "GROWTHRATE", 0.5, 0},
      {"spRate", "numIntRate", "0.3", false, "GROWTHRATE", -0.2, 0},
      {"spRate", "numIntRate", "12", true, "GROWTHRATE", 12.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.spin) + " from " + c.start.toStdString());
    // Tab commits the start value and Calculate records an answer to compare, so the spin must
    // both step the record and calculate again.
    retype(num(c.box), c.start);
    QTest::keyClick(num(c.box), Qt::Key_Tab);
    click("cmdCalculate");
    const std::string before = text("numAns2");
    const int beeps = scripted.beeps;
    spin(c.spin, c.up);
    EXPECT_DOUBLE_EQ(field(c.member), c.want);
    EXPECT_EQ(scripted.beeps - beeps, c.beeps);
    EXPECT_EQ(QApplication::focusWidget(), find("cmdOk"));
    // The quote was calculated again.
    EXPECT_NE(text("numAns2"), before);
  }

  // A box holding 0 is not stepped; the focus still moves to OK.
  for (auto [spinName, box, member] : {std::tuple{"spPeriod", "numTerm", "TERM"},
                                       std::tuple{"spRate", "numIntRate", "GROWTHRATE"}}) {
    SCOPED_TRACE(spinName);
    // From 0, either direction leaves the member at 0 but still moves the focus from the single
    // investment to OK. The box is put back to 12 before the next spin button.
    retype(num(box), "0");
    QTest::keyClick(num(box), Qt::Key_Tab);
    for (bool up : {true, false}) {
      num("numLumpsum")->setFocus();
      spin(spinName, up);
      EXPECT_EQ(field(member), 0);
      EXPECT_EQ(QApplication::focusWidget(), find("cmdOk"));
    }
    retype(num(box), "12");
    QTest::keyClick(num(box), Qt::Key_Tab);
  }

  // The rate's step is GRINC as it stands.
  set("GRINC", 2);
  // With GRINC at 2 on the record, one step up from 10 gives 12.
  retype(num("numIntRate"), "10");
  spin("spRate", true);
  EXPECT_EQ(field("GROWTHRATE"), 12);
}

TEST_F(QuoteWindow, ATermAbove480IsRefused) {
  ASSERT_NE(open(), nullptr);
  type(num("numTerm"), "24");
  // 481 is refused after 24 was accepted. One message with style 16 appears, the focus stays in
  // the term box, and TERM keeps 24.
  type(num("numTerm"), "481");
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].text, "The maximum period allowed is 480 months");
  EXPECT_EQ(scripted.messages[0].title, "Incorrect Period!");
  EXPECT_EQ(scripted.messages[0].style, 16);
  EXPECT_EQ(QApplication::focusWidget(), num("numTerm"));
  EXPECT_EQ(field("TERM"), 24);

  // Leaving an emptied rate box commits 0.
  type(num("numIntRate"), "12.5");
  retype(num("numIntRate"), "");
  QTest::keyClick(num("numIntRate"), Qt::Key_Tab);
  // Emptying the rate box and tabbing out shows 0.000 and stores 0 in GROWTHRATE.
  EXPECT_EQ(text("numIntRate"), "0.000");
  EXPECT_EQ(field("GROWTHRATE"), 0);
}

// The record is filled before the window opens. Activation copies each value into its box with
// formatting, checks the unit trust option, shows a third answer already calculated, and sets the
// changed flag.
TEST_F(QuoteWindow, ActivationFillsFromTheRecordAndMarksTheClient) {
  auto& rec = currentRecord();
  rec.set("TYPEINVEST", std::string("U"));
  set("LUMPSUM", 20000);
  set("ANNUALPAYMENT", 1200);
  set("REGULARPAYMENT", 300);
  set("TERM", 36);
  set("GROWTHRATE", 9.5);
  set("PAYMENTESCALATION", 4);
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(window_->changedFlag(), 1);
  EXPECT_EQ(text("numLumpsum"), "20 000");
  EXPECT_EQ(text("numAnnPay"), "1 200");
  EXPECT_EQ(text("numMonPay"), "300");
  EXPECT_EQ(text("numTerm"), "36");
  EXPECT_EQ(text("numIntRate"), "9.500");
  EXPECT_EQ(text("numPremEsc"), "4.000");
  EXPECT_TRUE(find<QRadioButton>("optUnitTrust")->isChecked());
  EXPECT_EQ(caption("Label4(0)"), "Unit Trust/Mutual Fund type");
  EXPECT_TRUE(shown("numAns3"));
  EXPECT_NE(text("numAns3"), "0");
  EXPECT_EQ(QApplication::focusWidget(), num("numLumpsum"));

  // Typing changes the record at once but the answers only on Calculate (or Enter, which
  // presses it).
  const std::string answer = text("numAns2");
  retype(num("numLumpsum"), "40000");
  QTest::keyClick(num("numLumpsum"), Qt::Key_Tab);
  // Tab commits 40000 to LUMPSUM at once, while the shown answer is left as it was.
  EXPECT_EQ(field("LUMPSUM"), 40000);
  EXPECT_EQ(text("numAns2"), answer);
  // Return in a number box presses Calculate, so only now does the answer change.
  QTest::keyClick(num("numLumpsum"), Qt::Key_Return);
  EXPECT_NE(text("numAns2"), answer);
}

TEST_F(QuoteWindow, TheFindPremiumTabDisablesTheQuotationButtons) {
  ASSERT_NE(open(), nullptr);
  click("optBankInvest");
  typeQuote("10000", "0", "0", "12", "12");
  click("cmdCalculate");
  clickTab(1);
  // DezoZuzuzoTab records the current tab, and the three quotation buttons go disabled on tab 1.
  EXPECT_EQ(field("DezoZuzuzoTab"), 1);
  for (const char* name : {"cmdGraph", "cmdAmort", "cmdPrint"})
    EXPECT_FALSE(find<QPushButton>(name)->isEnabled()) << name;
  // Calculate works on the premium tab, not on the quotation.
  retype(num("numLumpsum"), "20000");
  window_->activateWindow();
  click("cmdCalculate");
  // numAns1 still reads 10 000 although the lump sum box holds 20000, so this Calculate did not
  // redo the quotation.
  EXPECT_EQ(text("numAns1"), "10 000");
  // The spin buttons still step the quotation and calculate it.
  spin("spPeriod", true);
  // The spin steps TERM from 12 to 13 and calculates the quotation, which now takes the typed lump
  // sum of 20000.
  EXPECT_EQ(field("TERM"), 13);
  EXPECT_EQ(text("numAns1"), "20 000");

  // Closed on the premium tab, the window opens on the quotation tab.
  close();
  // After closing on tab 1, reopening starts on tab 0 and resets DezoZuzuzoTab to 0.
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(find<QTabWidget>("SSIndexTab1")->currentIndex(), 0);
  EXPECT_EQ(field("DezoZuzuzoTab"), 0);
  retype(num("numLumpsum"), "30000");
  click("cmdCalculate");
  EXPECT_EQ(text("numAns1"), "30 000");
  // Going to tab 1 and back enables the three buttons again.
  clickTab(1);
  clickTab(0);
  EXPECT_EQ(field("DezoZuzuzoTab"), 0);
  for (const char* name : {"cmdGraph", "cmdAmort", "cmdPrint"})
    EXPECT_TRUE(find<QPushButton>(name)->isEnabled()) << name;
}

TEST_F(QuoteWindow, TheGraphDrawsTheQuotationAtTheCorner) {
  ASSERT_NE(open(), nullptr);
  click("optBankInvest");
  typeQuote("10000", "0", "0", "12", "12");
  click("cmdCalculate");
  click("cmdGraph");
  auto* graph = qobject_cast<frmGraph*>(area_.registry.find("frmGraph"));
  ASSERT_NE(graph, nullptr);
  // The graph opens at the top left of the area. For the 12-month bank quote, series 1 ends at
  // point 11 with 11268.25, which is 10000 × 1.01^12 and matches numAns2's 11 268.
  EXPECT_EQ(area_.registry.subWindow("frmGraph")->pos(), QPoint(0, 0));
  EXPECT_EQ(graph->description().topTitle, "Illustration of a Bank Investment");
  EXPECT_EQ(graph->description().lastPointIndex, 11);
  EXPECT_EQ(field("AmortRowCount"), 12);
  // The chart's own projection: month 12 is its point 11.
  EXPECT_NEAR(graph->description().seriesBuffer[1][11], 11268.25, 0.01);
  area_.unload("frmGraph");

  // Nothing to draw: the focus goes to the single investment.
  window_->activateWindow();
  QCoreApplication::processEvents();
  // With a rate of 0 there is nothing to draw: no graph loads and the focus returns to the single
  // investment.
  retype(num("numIntRate"), "0");
  click("cmdCalculate");
  click("cmdGraph");
  EXPECT_FALSE(area_.registry.isLoaded("frmGraph"));
  EXPECT_EQ(QApplication::focusWidget(), num("numLumpsum"));
  // A chart drawn for a rate typed as 0 leaves the next quote its real values.
  type(num("numIntRate"), "12");
  click("cmdCalculate");
  click("cmdGraph");
  ASSERT_TRUE(area_.registry.isLoaded("frmGraph"));
  area_.unload("frmGraph");
  window_->activateWindow();
  // Here the graph is asked for while the typed rate is 0, before Calculate. Calculating again at
  // 12 must still give 11 268.
  retype(num("numIntRate"), "0");
  click("cmdGraph");
  click("cmdCalculate");
  EXPECT_EQ(text("numAns2"), "0");
  retype(num("numIntRate"), "12");
  click("cmdCalculate");
  EXPECT_EQ(text("numAns2"), "11 268");
}

}  // namespace

namespace {

using quote_test::QuoteWindow;

// An adviser's quote by keyboard alone: the boxes in their column, Alt+C, Alt+Z and Enter.
TEST_F(QuoteWindow, AQuoteByKeyboardAlone) {
  // The focus starts in the single investment and Tab walks the six boxes in order. Ctrl+A selects
  // each box's text so the typed value replaces it.
  ASSERT_NE(open(), nullptr);
  const char* order[] = {"numLumpsum", "numAnnPay",  "numMonPay",
                         "numTerm",    "numIntRate", "numPremEsc"};
  const char* typed[] = {"5000", "0", "1000", "6", "12", "0"};
  for (int i = 0; i < 6; ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName().toStdString(), order[i]);
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, typed[i]);
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  // After the last box the focus lands on the endowment option. Alt+C presses Calculate, and
  // numAns1 is 5000 + 6 × 1000 = 11 000. Alt+Z opens the schedule with the grid focused.
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "optEndow");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(field("LUMPSUM"), 5000);
  EXPECT_EQ(text("numAns1"), "11 000");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
  ASSERT_TRUE(window_->schedule()->isOpen());
  EXPECT_EQ(window_->schedule()->grdPayments()->rows(), 7);
  EXPECT_EQ(QApplication::focusWidget(), window_->schedule()->grdPayments());
  // Return on the grid closes the schedule and hands the focus back to the single investment.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(window_->schedule()->isOpen());
  EXPECT_EQ(QApplication::focusWidget(), num("numLumpsum"));
}

}  // namespace
