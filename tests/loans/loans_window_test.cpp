/*
 * Drives the Loans window through a test main window whose registry builds frmLoans, frmGraph and
 * a plain frmOther on demand. Each test writes inputs into the shared current client record, opens
 * the window, clicks and types as a user would, and reads back boxes, record fields, the Loans and
 * Amort tables in Print.mdb, and the report previews. In the record, Heading names the mode and
 * Num1 to Num4 hold principal, months, rate and repayment. Scripted services collect message boxes
 * so that tests can count them. The window reads the record when it is activated, so setLoan has
 * to come before open or reactivate.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest/QTest>
#include <cmath>

#include "calculators/loans/frmLoans.h"
#include "core/record/ClientRecord.h"
#include "output/graph/frmGraph.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/CoveringFrames.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmLoans;
using calc_test::firstField;
using window_test::retype;
using window_test::type;

// These mode headings are the values stored in the record's Heading and shown in Label12.
constexpr const char* kRepayment = "Monthly repayment";
constexpr const char* kPrincipal = "Principal amount";
constexpr const char* kPeriod = "Repayment period";
constexpr const char* kRate = "Interest rate";
// This is an upper bound: a grid with few rows must leave the schedule frame shorter than this.
constexpr int kFullFrameHeight = 5335;  // twips

// Each report template comes with an A-suffixed variant. The report tests expect the variant
// whenever the schedule is included.
std::vector<std::string> suppliedFiles() {
  std::vector<std::string> files = {"Print.mdb", "Torvane.ini"};
  for (const char* t : {"Lonrepa", "LonPrAm", "LonRPer", "LonInRt"}) {
    files.push_back(std::string(t) + ".rpt");
    files.push_back(std::string(t) + "A.rpt");
  }
  return files;
}

// These are the mode captions in option order, used to find the chosen mode's text in a printed
// report.
QString kLoanModeText(int option) {
  return calc::kLoanModes[option];
}

// Sends mouse press and release events through QTest, so the button reacts as it would to a user,
// instead of having its click slot called.
void click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
}

class LoansWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<calc_test::MainWindow>();
    // The factory captures the fixture, so each new frmLoans is built against the current main
    // window's registry.
    main_->registry->add("frmLoans", [this] { return calc::makeLoansWindow(*main_->registry); });
    main_->registry->add("frmGraph", makeGraphWindow);
    // A bare child window: opening it takes the front from the loans window, which reactivate
    // relies on.
    main_->registry->add("frmOther", [] { return new ui::ChildWindow("frmOther"); });
    // What a new client starts with.
    record::currentRecord().set("Heading", tv::Variant(std::string(kRepayment)));
    record::currentRecord().set("LoanDirection", tv::Variant(std::string("UP")));
  }
  void TearDown() override { main_.reset(); }

  // Writes a whole loan to the record. The window picks these fields up the next time it is
  // activated.
  static void setLoan(const char* mode, double principal, double months, double rate,
                      double repayment) {
    auto& rec = record::currentRecord();
    rec.set("Heading", tv::Variant(std::string(mode)));
    rec.set("Num1", principal);
    rec.set("Num2", months);
    rec.set("Num3", rate);
    rec.set("Num4", repayment);
  }
  frmLoans* open() { return qobject_cast<frmLoans*>(main_->registry->open("frmLoans")); }
  // Another window takes the front, then the loans window again: it is activated afresh.
  frmLoans* reactivate() {
    main_->registry->open("frmOther");
    return open();
  }
  static double field(const char* name) { return record::currentRecord().num(name); }
  // LoansChanged is the window's changed flag; calculating or choosing a mode sets it to 1.
  static int flag() { return window_test::changedFlag("LoansChanged"); }
  static void setFlag(int v) { window_test::setChangedFlag("LoansChanged", v); }
  std::string printDb() const { return folder_.file("Print.mdb"); }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }
  frmGraph* graphWindow() { return qobject_cast<frmGraph*>(main_->registry->find("frmGraph")); }
  int amortRows() const { return calc_test::tableRows(printDb(), "Amort"); }
  std::vector<std::vector<double>> amort() const { return calc_test::amortTable(printDb()); }
  // Reads one grid row as the texts of all its columns; row 0 is the header.
  static QStringList gridRow(frmLoans* w, int row) {
    QStringList cells;
    for (int c = 0; c < w->grdPayments()->cols(); ++c) cells << w->grdPayments()->text(row, c);
    return cells;
  }

  // Declared first, so the folder and its supplied files exist before the services and the window.
  // main_ is reset in TearDown so the window goes before them.
  calc_test::ProgramFolder folder_{suppliedFiles()};
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

// ---- Solving ----

TEST_F(LoansWindow, ANewClientOpensOnTheRepaymentWithEverythingZero) {
  frmLoans* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Loans");
  EXPECT_TRUE(w->optLoanCalc(0)->isChecked());
  EXPECT_EQ(w->Label12()->text(), kRepayment);
  EXPECT_TRUE(w->numMonRePay()->isReadOnly());
  // The answer box is read-only, yellow and reachable only by a click. The three inputs are white
  // and editable.
  EXPECT_EQ(w->numMonRePay()->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(w->numMonRePay()->focusPolicy(), Qt::ClickFocus);
  for (ui::NumberBox* box : {w->numPrinAmount(), w->numPeriod(), w->numIntRate()}) {
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 255, 255));
  }
  // With every input zero, Calculate answers 0 and leaves the finance panel, error text, schedule
  // and print frames hidden.
  click(w->cmdCalculate());
  EXPECT_EQ(w->numMonRePay()->value(), 0);
  for (QWidget* hidden :
       {static_cast<QWidget*>(w->numAns1()), static_cast<QWidget*>(w->Text1()),
        static_cast<QWidget*>(w->fraGrid()), static_cast<QWidget*>(w->fraPrint())})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
}

TEST_F(LoansWindow, RepaymentWithTheFinanceChargesAndBackToThePrincipal) {
  setLoan(kRepayment, 100000, 240, 12, 0);
  frmLoans* w = open();
  // 1101.0861 is rounded to 1101.09 on opening, and thousands are grouped with spaces.
  EXPECT_EQ(w->numMonRePay()->text(), "1 101.09");
  EXPECT_EQ(field("Num4"), 1101.09);  // the box keeps the repayment to the cent
  click(w->cmdFinCharge());
  EXPECT_EQ(record::currentRecord().text("LoanDirection"), "DOWN");
  EXPECT_TRUE(w->numAns1()->isVisible());
  EXPECT_TRUE(w->findChild<QLabel*>("Label11(11)")->isVisible());
  // Total repayments are 240 * 1101.09 = 264261.60, and total interest is that less the principal,
  // 164261.60. LoanDirection DOWN records that the panel is open.
  EXPECT_EQ(w->numAns1()->text(), "164 261.60");
  EXPECT_EQ(w->numAns2()->text(), "264 261.60");
  // The panel refreshes with each calculation and stays open into the next opening.
  retype(w->numIntRate(), "10");
  click(w->cmdCalculate());
  // At 10% the repayment is 965.02, so total repayments become 240 * 965.02 = 231604.80.
  EXPECT_EQ(w->numMonRePay()->text(), "965.02");
  EXPECT_EQ(w->numAns2()->text(), "231 604.80");
  click(w->cmdOK());
  w = open();
  EXPECT_TRUE(w->numAns1()->isVisible());
  EXPECT_EQ(w->numAns1()->text(), "131 604.80");
  click(w->cmdFinCharge());
  EXPECT_FALSE(w->numAns1()->isVisible());
  EXPECT_EQ(record::currentRecord().text("LoanDirection"), "UP");

  // "Principal amount": the box becomes the answer, unchanged until Calculate.
  retype(w->numIntRate(), "12");
  click(w->cmdCalculate());
  // The principal box turns into the read-only answer and the repayment box becomes editable. The
  // focus goes to the first input, the period.
  click(w->optLoanCalc(1));
  EXPECT_EQ(record::currentRecord().text("Heading"), kPrincipal);
  EXPECT_EQ(w->Label12()->text(), kPrincipal);
  EXPECT_EQ(QApplication::focusWidget(), w->numPeriod());
  EXPECT_TRUE(w->numPrinAmount()->isReadOnly());
  EXPECT_FALSE(w->numMonRePay()->isReadOnly());
  EXPECT_EQ(w->numPrinAmount()->text(), "100 000.00");
  click(w->cmdCalculate());
  // 1101.09 is 0.0039 above the exact repayment, and over 240 months that adds 0.35 to the
  // principal.
  EXPECT_EQ(w->numPrinAmount()->text(), "100 000.35");
}

TEST_F(LoansWindow, RepaymentPeriod) {
  struct Case {
    double principal, rate, repayment;
    const char* months;
    const char* shown;
  };
  const Case cases[] = {
      {100000, 12, 1500, "110", "1 503.07"},
      {100000, 12, 1101.09, "240", "1 101.09"},
      {100000, 12, 1000, "0", "1 000.00"},
      {100000, 12, 101010.01, "1", "101 000.00"},
      {99999999.99, 30, 9999999.99, "11", "10 510 595.58"},
  };
  // In the period mode the period box is the answer. Each case types the other three boxes and
  // calculates, repeating loanTerm's cases through the window.
  setLoan(kPeriod, 0, 0, 0, 0);
  frmLoans* w = open();
  EXPECT_TRUE(w->optLoanCalc(2)->isChecked());
  EXPECT_TRUE(w->numPeriod()->isReadOnly());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repayment);
    retype(w->numPrinAmount(), QString::number(c.principal, 'f', 2));
    retype(w->numIntRate(), QString::number(c.rate));
    retype(w->numMonRePay(), QString::number(c.repayment, 'f', 2));
    click(w->cmdCalculate());
    // The repayment box shows the raised amount, for example 1503.07 for 1500. Where no term
    // exists, as with 1000, it keeps the entered amount.
    EXPECT_EQ(w->numPeriod()->text(), c.months);
    EXPECT_EQ(w->numMonRePay()->text(), c.shown);
    EXPECT_DOUBLE_EQ(field("Num1"), c.principal);
    EXPECT_DOUBLE_EQ(field("SavedNum1"), c.principal);
  }
}

TEST_F(LoansWindow, InterestRateWithTheErrorTextAboveFifty) {
  struct Case {
    double principal, months, repayment;
    const char* rate;
    bool error;
  };
  const Case cases[] = {
      {100000, 240, 1101.09, "12.000", false}, {100000, 240, 1101.08, "11.990", false},
      {100000, 240, 1200, "13.390", false},    {100000, 240, 5000, "59.990", true},
      {100000, 240, 416.66, "0.000", false},   {1, 12, 9999999.99, "100.000", true},
  };
  // The rate is shown with three decimals. A rate above 50, such as 59.99 or the 100 ceiling,
  // brings up the "Error" text over the rate box instead of a message, and the typed repayment
  // stays as it was.
  setLoan(kRate, 0, 0, 0, 0);
  frmLoans* w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repayment);
    retype(w->numPrinAmount(), QString::number(c.principal, 'f', 2));
    retype(w->numPeriod(), QString::number(c.months));
    retype(w->numMonRePay(), QString::number(c.repayment, 'f', 2));
    services_.scripted.messages.clear();
    click(w->cmdCalculate());
    EXPECT_EQ(w->numIntRate()->text(), c.rate);
    EXPECT_EQ(w->Text1()->isVisible(), c.error);
    EXPECT_EQ(w->numMonRePay()->value(), c.repayment);
    // A rate above the box's range, written by the calculation, raises no message.
    EXPECT_TRUE(scripted().messages.empty());
    if (c.error) {
      EXPECT_EQ(w->Text1()->text(), "   Error");
      EXPECT_TRUE(w->Text1()->geometry().intersects(
          QRect(w->numIntRate()->mapTo(w, QPoint(0, 0)), w->numIntRate()->size())));
    }
  }
}

// Where the keyboard is, the adviser sees it: a box no "Error" lies over, where a digit typed
// shows.
void expectTypingShows(frmLoans* w) {
  // Fails if the focused box is the rate box under a visible "Error". It then types a digit to
  // show that the keystroke lands in that box.
  auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(box, nullptr);
  SCOPED_TRACE(box->objectName().toStdString());
  EXPECT_FALSE(box == w->numIntRate() && w->Text1()->isVisible());
  window_test::typeToFocus("9");
  EXPECT_EQ(box->text(), "9");
}

// "Error" found by the rate's mode stays over the rate box until the rate is typed again: a mode
// that makes it an input puts the text aside, so Tab from the period lands in a rate box that
// shows; kept in the rate's mode, the text stays and Tab goes on to the repayment.
TEST_F(LoansWindow, TheErrorTextStepsAsideForARateTypedAgain) {
  struct Case {
    int mode;
    const char* tabTo;
    bool error;
  };
  const Case cases[] = {{0, "numIntRate", false},
                        {1, "numIntRate", false},
                        {2, "numIntRate", false},
                        {3, "numMonRePay", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(calc::kLoanModes[c.mode]);
    // For 500 a month over 12 months on 1000 the rate search ends above 50, so "Error" shows on
    // activation.
    setLoan(kRate, 1000, 12, 0, 500);
    frmLoans* w = reactivate();
    ASSERT_TRUE(w->Text1()->isVisible());
    click(w->optLoanCalc(c.mode));
    EXPECT_EQ(w->Text1()->isVisible(), c.error);
    // Tab from the period reaches the rate box unless the rate box is the read-only answer, and
    // then the repayment box.
    QTest::mouseClick(w->numPeriod(), Qt::LeftButton);
    window_test::keyToFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), c.tabTo);
    expectTypingShows(w);
  }
}

// In the rate's own mode the rate box taking the focus puts "Error" aside, also where the window
// gives it back on coming to the front; a calculation that finds the error again while the box
// holds the focus shows it and sends the focus on to the next box rather than leaving it unseen.
TEST_F(LoansWindow, TheErrorTextNeverHidesTheFocus) {
  // 100 a month for 12 months on 1000 repays 1200, a rate within range, so there is no "Error" on
  // opening.
  setLoan(kRate, 1000, 12, 0, 100);
  frmLoans* w = open();
  ASSERT_FALSE(w->Text1()->isVisible());
  QTest::mouseClick(w->numIntRate(), Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), w->numIntRate());

  // A repayment stored meanwhile (Bond Buster stores one) makes the rate too high.
  main_->registry->open("frmOther");
  record::currentRecord().set("Num4", 500.0);
  w = open();
  EXPECT_EQ(QApplication::focusWidget(), w->numIntRate());
  EXPECT_FALSE(w->Text1()->isVisible());

  // Alt+C calculates from the keyboard. The rate is found too high again, so "Error" shows and the
  // focus moves on to the repayment box.
  window_test::keyToFocus(Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(w->Text1()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w->numMonRePay());
  expectTypingShows(w);
}

// ---- Entry, activation and the changed flag ----

TEST_F(LoansWindow, EnterInABoxFinishesTheEntryAndCalculates) {
  frmLoans* w = open();
  ASSERT_NE(w, nullptr);
  retype(w->numPrinAmount(), "100000");
  retype(w->numPeriod(), "240");
  // A refused rate keeps Enter from calculating.
  services_.scripted.messages.clear();
  // 51 is above the 50% maximum. One message appears, no repayment is written, and the focus stays
  // in the rate box for another try.
  type(w->numIntRate(), "51");
  EXPECT_EQ(scripted().messages.size(), 1u);
  EXPECT_EQ(w->numMonRePay()->value(), 0);
  EXPECT_EQ(QApplication::focusWidget(), w->numIntRate());
  services_.scripted.messages.clear();
  type(w->numIntRate(), "12");
  EXPECT_TRUE(scripted().messages.empty());
  EXPECT_EQ(w->numMonRePay()->text(), "1 101.09");
  // A calculation started by Enter sets the changed flag just as Calculate does.
  EXPECT_EQ(flag(), 1);
  // Enter on a focused button presses that button, not Calculate.
  retype(w->numIntRate(), "10");
  // The repayment still shows the 12% answer, because Enter pressed the finance charges button and
  // did not calculate at 10%.
  w->cmdFinCharge()->setFocus();
  QTest::keyClick(w->cmdFinCharge(), Qt::Key_Return);
  EXPECT_TRUE(w->numAns1()->isVisible());
  EXPECT_EQ(w->numMonRePay()->text(), "1 101.09");
}

TEST_F(LoansWindow, RangeMessagesKeepTheFocusInTheBox) {
  // Each entry gives the box, the refused text, and the message text and title expected.
  // Afterwards the record still holds the earlier 240 and 12.
  const calc_test::RangeEntry<frmLoans> cases[] = {
      {&frmLoans::numIntRate, "51", "The maximum interest rate allowed is 50%",
       "Incorrect Interest Rate!"},
      {&frmLoans::numPeriod, "601", "The maximum period  allowed is 600 months",
       "Incorrect Period!"},
  };
  setLoan(kRepayment, 100000, 240, 12, 0);
  frmLoans* w = open();
  ASSERT_NO_FATAL_FAILURE(calc_test::expectRangeMessages(services_.scripted, w, cases));
  EXPECT_EQ(field("Num2"), 240);
  EXPECT_EQ(field("Num3"), 12);
}

TEST_F(LoansWindow, ActivationKeepsTheFlagAndCalculateSetsIt) {
  setLoan(kRepayment, 100000, 240, 12, 0);
  // Reactivation recalculates, so the box shows 1101.09, yet the flag stays at whatever it was
  // before, 0 or 1.
  for (int before : {0, 1}) {
    SCOPED_TRACE(before);
    setFlag(before);
    frmLoans* w = reactivate();
    EXPECT_EQ(w->numMonRePay()->text(), "1 101.09");
    EXPECT_EQ(flag(), before);
  }
  // Activation refills from the record: a value stored meanwhile shows, and is calculated with.
  main_->registry->open("frmOther");
  record::currentRecord().set("Num1", 50000.0);
  setFlag(0);
  frmLoans* w = open();
  EXPECT_EQ(w->numPrinAmount()->text(), "50 000.00");
  // Half the principal gives half the repayment: 1101.0861 / 2 = 550.543, shown as 550.54.
  EXPECT_EQ(w->numMonRePay()->text(), "550.54");
  EXPECT_EQ(flag(), 0);
  click(w->cmdCalculate());
  EXPECT_EQ(flag(), 1);
  // Choosing a mode marks the window too.
  setFlag(0);
  click(w->optLoanCalc(3));
  EXPECT_EQ(flag(), 1);
  // Choosing the rate mode puts the focus in the first input, the principal.
  EXPECT_EQ(QApplication::focusWidget(), w->numPrinAmount());
}

TEST_F(LoansWindow, LeavingAnEmptiedBoxShowsAndStoresZero) {
  setLoan(kRepayment, 100000, 240, 12, 0);
  frmLoans* w = open();
  retype(w->numPrinAmount(), "");
  w->numPeriod()->setFocus();
  // An emptied box counts as zero once the focus leaves it: it shows 0.00 and stores 0 in Num1.
  EXPECT_EQ(w->numPrinAmount()->text(), "0.00");
  EXPECT_EQ(field("Num1"), 0);
}

// ---- Schedules and graph ----

TEST_F(LoansWindow, YearlySchedulesWithAPartialYear) {
  // 13 months at 12% is one whole year plus one month, so the annual grid has a header and two
  // rows. A zero balance shows as ".00".
  setLoan(kRepayment, 100000, 13, 12, 0);
  frmLoans* w = open();
  click(w->cmdAnnAmort());
  ASSERT_TRUE(w->fraGrid()->isVisible());
  ui::ScheduleGrid* g = w->grdPayments();
  EXPECT_EQ(g->rows(), 3);
  EXPECT_EQ(gridRow(w, 0),
            QStringList({" Year ", "Capital payments", "Interest payment", "    Balance      "}));
  EXPECT_EQ(gridRow(w, 1), QStringList({"1", "91 840.12", "7 057.67", "8 159.88"}));
  EXPECT_EQ(gridRow(w, 2), QStringList({"2", "8 159.88", "81.57", ".00"}));
  EXPECT_EQ(g->scrollBars(), ui::ScheduleGrid::ScrollBars::None);
  EXPECT_EQ(g->colAlignment(1), Qt::AlignCenter);
  // The grid's close button takes the focus. Closing the grid clears its cells and hands the focus
  // back to OK.
  EXPECT_EQ(QApplication::focusWidget(), w->cmdGridClose());
  click(w->cmdGridClose());
  EXPECT_FALSE(w->fraGrid()->isVisible());
  EXPECT_EQ(g->text(1, 1), "");
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());

  retype(w->numPrinAmount(), "15000");
  retype(w->numPeriod(), "30");
  // No Calculate: the schedule calculates first.
  click(w->cmdAnnAmort());
  EXPECT_EQ(w->numMonRePay()->text(), "581.22");
  EXPECT_EQ(g->rows(), 4);
  EXPECT_EQ(gridRow(w, 1), QStringList({"1", "5 468.97", "1 505.69", "9 531.03"}));
  EXPECT_EQ(gridRow(w, 2), QStringList({"2", "6 162.57", "812.09", "3 368.46"}));
  EXPECT_EQ(gridRow(w, 3), QStringList({"3", "3 368.46", "118.82", ".00"}));
  // The partial year shows: the grid is as tall as all three years.
  EXPECT_EQ(g->twipsHeight(), g->rowHeight(1) + g->rowHeight(2) + g->rowHeight(3) + 445);
  EXPECT_GE(w->fraGrid()->height(), ui::twipsToPixels(g->twipsHeight() + 700));
  EXPECT_LT(w->fraGrid()->height(), ui::twipsToPixels(kFullFrameHeight));
  click(w->cmdGridClose());

  // The graph takes the year split from the record: kind 2 with 2 whole years gives 3 points, one
  // per year including the partial one.
  click(w->cmdLoanGraph());
  frmGraph* graph = graphWindow();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(field("AmortGraphKind"), 2);
  EXPECT_EQ(field("AmortGraphYears"), 2);
  EXPECT_EQ(field("AmortGraphYearsPlus1"), 3);
  const chart::ChartDescription& d = graph->description();
  EXPECT_EQ(d.pointCount(), 3);
  EXPECT_EQ(d.legends,
            (std::vector<std::string>{"Capital Payments", "Interest Payments", "Balance"}));
  // Series 0 holds the capital payments: 5468.97 in year 1 and 3368.46 in year 3, the same as the
  // grid.
  EXPECT_NEAR(d.value(0, 0), 5468.97, 0.005);
  EXPECT_NEAR(d.value(0, 2), 3368.46, 0.005);
  EXPECT_EQ(main_->registry->subWindow("frmGraph")->pos(), QPoint(0, 0));
}

TEST_F(LoansWindow, TwentyYearsScrollAndMonthsShrinkTheGrid) {
  setLoan(kRepayment, 100000, 240, 12, 0);
  frmLoans* w = open();
  click(w->cmdAnnAmort());
  ui::ScheduleGrid* g = w->grdPayments();
  // 20 whole years and a header make 21 rows, and the grid scrolls vertically.
  EXPECT_EQ(g->rows(), 21);
  EXPECT_EQ(g->scrollBars(), ui::ScheduleGrid::ScrollBars::Vertical);
  EXPECT_EQ(g->twipsWidth(), 6600 + 280);
  // The record stores each year's capital under LoanYearCapital, indexed 1 to 20, and the years
  // sum to the principal.
  double capital = 0;
  for (int y = 1; y <= 20; ++y)
    capital += record::currentRecord().get("LoanYearCapital", y).toDouble();
  EXPECT_NEAR(capital, 100000, 1e-6);
  EXPECT_EQ(g->text(20, 3), ".00");
  // The frame and its button lie inside the window.
  EXPECT_TRUE(w->rect().contains(w->fraGrid()->geometry()));
  EXPECT_TRUE(w->fraGrid()->rect().contains(w->cmdGridClose()->geometry()));

  // Monthly: 240 rows; the first month's split.
  click(w->cmdMonAmort());
  // 240 months and a header. The first month splits into 101.09 capital and 1000.00 interest, as
  // in the formula tests.
  EXPECT_EQ(g->rows(), 241);
  EXPECT_EQ(gridRow(w, 0),
            QStringList({" Month   ", "Capital payment ", "Interest payment", "    Balance    "}));
  EXPECT_EQ(gridRow(w, 1), QStringList({"1", "101.09", "1 000.00", "99 898.91"}));
  EXPECT_EQ(g->twipsHeight(), 4550);

  // Ten months: ten rows without a scroll bar, the grid as tall as its rows.
  click(w->cmdGridClose());
  // Ten months fit without scrolling, so the grid shrinks to its rows. Eleven months already
  // scroll, and the grid takes the fixed 4550 height again.
  retype(w->numPeriod(), "10");
  click(w->cmdMonAmort());
  EXPECT_EQ(g->rows(), 11);
  EXPECT_EQ(g->scrollBars(), ui::ScheduleGrid::ScrollBars::None);
  int body = 0;
  for (int r = 1; r <= 10; ++r) body += g->rowHeight(r);
  EXPECT_EQ(g->twipsHeight(), body + 445);
  EXPECT_EQ(g->twipsWidth(), 6800);
  click(w->cmdGridClose());
  retype(w->numPeriod(), "11");
  click(w->cmdMonAmort());
  EXPECT_EQ(g->scrollBars(), ui::ScheduleGrid::ScrollBars::Vertical);
  EXPECT_EQ(g->twipsHeight(), 4550);
}

TEST_F(LoansWindow, TwelveMonthsHaveNoYearsAndMissingInputsNoSchedule) {
  // For 12 months the monthly schedule has 13 rows, but the annual schedule shows nothing and the
  // graph does not open. The focus goes to the principal after the schedule and to OK after the
  // graph.
  setLoan(kRepayment, 100000, 12, 12, 0);
  frmLoans* w = open();
  click(w->cmdMonAmort());
  EXPECT_EQ(w->grdPayments()->rows(), 13);
  click(w->cmdGridClose());
  click(w->cmdAnnAmort());
  EXPECT_FALSE(w->fraGrid()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w->numPrinAmount());
  click(w->cmdLoanGraph());
  EXPECT_EQ(graphWindow(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());

  // A missing input: no grid, the focus to the principal.
  retype(w->numIntRate(), "0");
  click(w->cmdMonAmort());
  EXPECT_FALSE(w->fraGrid()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w->numPrinAmount());
}

TEST_F(LoansWindow, ATermBeyond600FromADamagedFileGetsNoSchedule) {
  // The period box refuses 601 when typed, but a value of 601 read from the record is shown as it
  // is and a repayment is still calculated. Schedules, graph and report preview are all withheld.
  setLoan(kRepayment, 100000, 601, 12, 0);
  frmLoans* w = open();
  EXPECT_EQ(w->numPeriod()->text(), "601");
  EXPECT_GT(field("Num4"), 0);
  for (QPushButton* b : {w->cmdMonAmort(), w->cmdAnnAmort()}) {
    click(b);
    EXPECT_FALSE(w->fraGrid()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->numPrinAmount());
  }
  click(w->cmdLoanGraph());
  EXPECT_EQ(graphWindow(), nullptr);
  // Nor schedule rows in a report.
  click(w->cmdPrint());
  click(w->Check1());
  click(w->cmdVR());
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
}

// ---- The report ----

TEST_F(LoansWindow, MonthlyScheduleInTheReport) {
  setLoan(kRepayment, 100000, 240, 12, 0);
  frmLoans* w = open();
  click(w->cmdPrint());
  EXPECT_TRUE(w->fraPrint()->isVisible());
  EXPECT_EQ(ui::placedGeometry(w->fraPrint()).y(), 40);  // 600 twips
  // The schedule options stay disabled until Check1 includes the schedule. Ticking it selects
  // Option1(0), kind 2, the annual schedule. Option1(1) switches to kind 1, which writes monthly
  // rows.
  EXPECT_FALSE(w->fraIncAmort()->isEnabled());
  click(w->Check1());
  EXPECT_EQ(w->IncludeAmort(), 1);
  EXPECT_TRUE(w->Option1(0)->isChecked());
  EXPECT_EQ(w->AmortPrintKind(), 2);
  click(w->Option1(1));
  EXPECT_EQ(w->AmortPrintKind(), 1);
  const int flagBefore = flag();
  click(w->cmdVR());
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_EQ(flag(), flagBefore);  // printing marks nothing

  // The report run writes the window's values to the Loans table and one Amort row per month:
  // month number, capital, interest and balance.
  const std::string db = printDb();
  EXPECT_EQ(firstField(db, "Loans", "Heading").toText(), kRepayment);
  EXPECT_EQ(firstField(db, "Loans", "YearMon").toText(), "Month");
  EXPECT_EQ(firstField(db, "Loans", "Num4").toDouble(), 1101.09);
  const auto rows = amort();
  ASSERT_EQ(rows.size(), 240u);
  EXPECT_EQ(rows[0][0], 1);
  EXPECT_NEAR(rows[0][1], 101.09, 0.005);
  EXPECT_NEAR(rows[0][2], 1000.00, 0.005);
  EXPECT_NEAR(rows[0][3], 99898.91, 0.005);
  EXPECT_EQ(rows[239][0], 240);
  // With the schedule included, the A template is loaded and the preview title names the monthly
  // amortisation.
  report::ReportObject& rpt = report::rptMainPrint();
  EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\LonrepaA.rpt");
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(), "Annual repayment of Loan with Monthly Amortisation");
  QString text;
  for (const auto& page : rpt.previews()[0]->document().pages)
    for (const auto& op : page.texts) text += op.text + "\n";
  for (const char* shown : {"Month", "99 898.91", "1 101.09", "100 000.00", "12.000"})
    EXPECT_TRUE(text.contains(shown)) << shown;
  EXPECT_TRUE(scripted().messages.empty());

  // Clearing the box and ticking it again chooses "Annual" again.
  click(w->cmdPrint());
  click(w->Check1());
  EXPECT_EQ(w->IncludeAmort(), 0);
  EXPECT_FALSE(w->fraIncAmort()->isEnabled());
  // Ticking Check1 again resets the choice to the annual option.
  click(w->Check1());
  EXPECT_TRUE(w->Option1(0)->isChecked());
  EXPECT_EQ(w->AmortPrintKind(), 2);
  click(w->cmdPrintCancel());
  EXPECT_FALSE(w->fraPrint()->isVisible());
}

TEST_F(LoansWindow, AnnualRowsThenInterestRateWithoutSchedule) {
  // A six-month loan with its annual schedule: one row; the panel's totals go along.
  setLoan(kRepayment, 10000, 6, 12, 0);
  frmLoans* w = open();
  click(w->cmdFinCharge());
  click(w->cmdPrint());
  click(w->Check1());
  click(w->cmdVR());
  const std::string db = printDb();
  const auto rows = amort();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], 1);
  EXPECT_NEAR(rows[0][1], 10000, 0.005);
  EXPECT_NEAR(rows[0][2], 352.88, 0.005);
  EXPECT_NEAR(rows[0][3], 0, 0.005);
  EXPECT_EQ(firstField(db, "Loans", "YearMon").toText(), "Year");
  EXPECT_EQ(firstField(db, "Loans", "FinText1").toText(), "Total Interest");
  EXPECT_EQ(firstField(db, "Loans", "FinText1A").toText(), ": ");
  EXPECT_EQ(firstField(db, "Loans", "FinText2").toText(), "Total Repayments");
  EXPECT_NEAR(firstField(db, "Loans", "FinNum2").toDouble(), 6 * 1725.48, 0.005);
  EXPECT_NEAR(firstField(db, "Loans", "FinNum1").toDouble(), 6 * 1725.48 - 10000, 0.005);
  report::ReportObject& rpt = report::rptMainPrint();
  EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\LonrepaA.rpt");
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(), "Annual repayment of Loan with Amortisation");

  // "Interest rate", panel closed, no schedule: empty finance texts, Amort as it was, no title.
  click(w->cmdFinCharge());
  click(w->optLoanCalc(3));
  retype(w->numPrinAmount(), "100000");
  retype(w->numPeriod(), "240");
  retype(w->numMonRePay(), "1101.09");
  click(w->cmdPrint());
  click(w->Check1());  // cleared
  click(w->cmdVR());
  EXPECT_EQ(firstField(db, "Loans", "Heading").toText(), kRate);
  EXPECT_EQ(firstField(db, "Loans", "Num3").toDouble(), 12);
  for (const char* t : {"FinText1", "FinText1A", "FinText2"})
    EXPECT_EQ(firstField(db, "Loans", t).toText(), "") << t;
  EXPECT_EQ(firstField(db, "Loans", "FinNum1").toDouble(), 0);
  EXPECT_EQ(firstField(db, "Loans", "FinNum2").toDouble(), 0);
  EXPECT_EQ(firstField(db, "Loans", "YearMon").toText(), "Year");  // left as it was
  // Without a schedule, the Amort table and YearMon keep the previous run's contents.
  EXPECT_EQ(amort(), rows);
  EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\LonInRt.rpt");
  ASSERT_EQ(rpt.previews().size(), 2u);
  // The window sets no title for this run: the preview shows the template's own.
  EXPECT_EQ(rpt.previews()[1]->windowTitle(), "Interest Rate of a Loan");
  // Without finance charges their two lines print nothing, not two bare ".00".
  for (const auto& page : rpt.previews()[1]->document().pages)
    for (const auto& op : page.texts) EXPECT_NE(op.text.trimmed().toStdString(), ".00");
}

TEST_F(LoansWindow, PrintRecalculatesFirstAndAZeroInputPrintsNothing) {
  setLoan(kRepayment, 100000, 240, 12, 0);
  frmLoans* w = open();
  // Typed after the last calculation: the report carries the answer to the new inputs.
  retype(w->numPeriod(), "120");
  click(w->cmdPrint());
  click(w->cmdPD());
  EXPECT_EQ(firstField(printDb(), "Loans", "Num2").toDouble(), 120);
  // Printing calculates first: 100000 over 120 months at 12% gives 1434.71, which goes to the
  // report and the box, and the flag is set.
  EXPECT_EQ(firstField(printDb(), "Loans", "Num4").toDouble(), 1434.71);
  EXPECT_EQ(w->numMonRePay()->text(), "1 434.71");
  EXPECT_EQ(flag(), 1);

  // A zero period leaves nothing to print. The frame closes, no preview opens, and Print.mdb keeps
  // the previous 120.
  retype(w->numPeriod(), "0");
  click(w->cmdPrint());
  EXPECT_TRUE(w->fraPrint()->isVisible());
  const std::string before = report::rptMainPrint().reportFileName();
  click(w->cmdVR());
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
  EXPECT_EQ(firstField(printDb(), "Loans", "Num2").toDouble(), 120);
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
}

TEST_F(LoansWindow, EachModeChoosesItsTemplates) {
  struct Case {
    int option;
    const char* inputs[3];  // into the three boxes other than the answer, top to bottom
    const char* plain;
    const char* withSchedule;
    const char* monthlyTitle;
    const char* shown;  // the answer, in the report
  };
  // The answers match the formula tests: 100000.35 for the principal, 1503.07 after raising, and a
  // 13.390 rate.
  const Case cases[] = {
      {1,
       {"240", "12", "1101.09"},
       "LonPrAm.rpt",
       "LonPrAmA.rpt",
       "Principal calculation of Loan with Monthly Amortisation",
       "100 000.35"},
      {2,
       {"100000", "12", "1500"},
       "LonRPer.rpt",
       "LonRPerA.rpt",
       "Repayment period calculation of Loan with Monthly Amortisation",
       "1 503.07"},
      {3,
       {"100000", "240", "1200"},
       "LonInRt.rpt",
       "LonInRtA.rpt",
       "Interest rate calculation of Loan with Monthly Amortisation",
       "13.390"},
  };
  frmLoans* w = open();
  report::ReportObject& rpt = report::rptMainPrint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    click(w->optLoanCalc(c.option));
    int i = 0;
    for (ui::NumberBox* box :
         {w->numPrinAmount(), w->numPeriod(), w->numIntRate(), w->numMonRePay()})
      if (!box->isReadOnly()) retype(box, c.inputs[i++]);
    click(w->cmdPrint());
    // Check1 may still be ticked from the previous mode's run. Clearing it prints the plain
    // template.
    if (w->Check1()->isChecked()) click(w->Check1());
    click(w->cmdVR());
    EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\" + c.plain);
    ASSERT_FALSE(rpt.previews().empty());
    QString text;
    for (const auto& page : rpt.previews().back()->document().pages)
      for (const auto& op : page.texts) text += op.text + "\n";
    EXPECT_TRUE(text.contains(c.shown)) << text.toStdString();
    EXPECT_TRUE(text.contains(kLoanModeText(c.option))) << text.toStdString();

    click(w->cmdPrint());
    click(w->Check1());
    // The monthly option selects the A template with its monthly title, and the Amort table gets
    // rows.
    click(w->Option1(1));
    click(w->cmdVR());
    EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\" + c.withSchedule);
    EXPECT_EQ(rpt.previews().back()->windowTitle(), c.monthlyTitle);
    EXPECT_GT(amortRows(), 0);
  }
  EXPECT_TRUE(scripted().messages.empty());
}

}  // namespace

namespace {

TEST_F(LoansWindow, AnUnknownModeCalculatesNothingAndPrintsNoReport) {
  // A Heading that matches no mode: Calculate writes no answer, Num4 keeps 500, and Print closes
  // the frame without a report. With LoanDirection DOWN the panel shows, and its total of 240 *
  // 500 = 120000.00 still refreshes.
  setLoan("Something else", 100000, 240, 12, 500);
  record::currentRecord().set("LoanDirection", tv::Variant(std::string("DOWN")));
  frmLoans* w = open();
  click(w->cmdCalculate());
  EXPECT_EQ(field("Num4"), 500);
  EXPECT_EQ(w->numMonRePay()->text(), "");  // never written: the mode names no box
  // Only the totals refresh.
  EXPECT_EQ(w->numAns2()->text(), "120 000.00");
  click(w->cmdPrint());
  click(w->cmdVR());
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
}

}  // namespace

namespace {

TEST_F(LoansWindow, TabRunsDownTheBoxesBeforeTheModes) {
  // Starting at the principal, Tab visits the three inputs, then the checked mode's option, then
  // OK and Calculate.
  setLoan(kRepayment, 100000, 240, 12, 0);
  open();
  QStringList order;
  for (int i = 0; i < 6; ++i) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    order << f->objectName();
    QTest::keyClick(f, Qt::Key_Tab);
  }
  // The answer box is locked and out of the Tab order.
  EXPECT_EQ(order, QStringList({"numPrinAmount", "numPeriod", "numIntRate", "optLoanCalc(0)",
                                "cmdOK", "cmdCalculate"}));
}

// With the print frame shown over the schedule, Esc closes the print frame on top, then the
// schedule, wherever the focus stands.
TEST_F(LoansWindow, EscClosesTheFrameOnTopFirst) {
  // Both frames are open and the focus is on OK. Each Escape closes only the frame on top.
  setLoan(kRepayment, 100000, 240, 12, 0);
  frmLoans* w = open();
  click(w->cmdMonAmort());
  ASSERT_TRUE(w->fraGrid()->isVisible());
  click(w->cmdPrint());
  ASSERT_TRUE(w->fraPrint()->isVisible());
  w->cmdOK()->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_TRUE(w->fraGrid()->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(w->fraGrid()->isVisible());
}

}  // namespace
