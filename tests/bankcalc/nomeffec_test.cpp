/*
 * Tests the nominal-to-effective rate calculator and the window built on it. From an amount, a
 * period in months, a nominal rate and compoundings per year, the bare function gives the period
 * used, the interest and the effective rate. Window tests seed the record through setInputs, open
 * the window, pick a compounding option, type, spin and print. They then check the shown answers,
 * the record fields, the Print.mdb row and the preview. The period can turn into 12 months
 * depending on the compounding, and the bare function and the window are each pinned down on when.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "calculators/nomeffec/NomEff.h"
#include "calculators/nomeffec/frmNomEffec.h"
#include "core/record/ClientRecord.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/SpinButton.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmNomEffec;
using calc_test::firstField;
using window_test::retype;

TEST(NomEffCalc, KnownCasesAndThePeriodRule) {
  struct Case {
    double months, rate;
    int perYear;
    double period, interest, effective;
  };
  // All cases are on 10000: monthly 12 % over 12 months gives 10000 × 1.01^12 − 10000 = 1268.25
  // and 12.68 %, quarterly 8 % over 9 gives 1.02^3 → 612.08; half-yearly over 7 and quarterly over
  // 10 become 12 months (1.05^2 → 1025.00, 1.02^4 → 824.32), while 9 quarterly and 6 half-yearly
  // are kept.
  const Case cases[] = {
      {12, 12, 12, 12, 1268.25, 12.68}, {6, 10, 365, 6, 512.64, 10.25},
      {9, 8, 4, 9, 612.08, 8.16},       {7, 10, 2, 12, 1025.00, 10.25},
      {6, 10, 2, 6, 500.00, 10.00},     {10, 8, 4, 12, 824.32, 8.24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.months << " " << c.rate << " " << c.perYear);
    const calc::NomEffResult r = calc::nomEffRates(10000, c.months, c.rate, c.perYear);
    EXPECT_EQ(r.period, c.period);
    EXPECT_NEAR(r.interest, c.interest, 0.005);
    EXPECT_NEAR(r.effectiveRate, c.effective, 0.005);
    // intEarned always equals interest here.
    EXPECT_NEAR(r.intEarned, r.interest, 1e-9);
  }
  // Daily compounding over 7 months uses a fractional exponent.
  EXPECT_NEAR(calc::nomEffRates(10000, 7, 10, 365).interest,
              10000 * std::pow(1 + 0.1 / 365, 365 * 7 / 12.0) - 10000, 1e-9);
}

class NomEffecWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<calc_test::ProgramFolder>(
        std::vector<std::string>{"Print.mdb", "NomEffec.rpt", "Torvane.ini"});
    main_ = std::make_unique<calc_test::MainWindow>();
    main_->registry->add("frmNomEffec", calc::newNomEffecWindow);
    main_->registry->add("frmOther", [] { return new ui::ChildWindow("frmOther"); });
  }
  void TearDown() override { main_.reset(); }

  // INTCOMP holds the compoundings per year as a 16-bit integer.
  static void setInputs(double amount, double months, double rate, int perYear) {
    auto& rec = record::currentRecord();
    rec.set("DataAmount", amount);
    rec.set("PERIODNomEff", months);
    rec.set("NOMRATE", rate);
    rec.set("INTCOMP", tv::Variant(static_cast<int16_t>(perYear)));
  }
  frmNomEffec* open() { return qobject_cast<frmNomEffec*>(main_->registry->open("frmNomEffec")); }
  static double field(const char* name) { return record::currentRecord().num(name); }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }

  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::ProgramFolder> folder_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST_F(NomEffecWindow, OpeningShowsTheAnswersForEachCompounding) {
  struct Case {
    double months, rate;
    int perYear, option;
    const char* interest;
    const char* effective;
  };
  // Option 0 is checked for 12 compoundings and option 1 for 365.
  const Case cases[] = {{12, 12, 12, 0, "1 268.25", "12.68"}, {6, 10, 365, 1, "512.64", "10.25"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interest);
    setInputs(10000, c.months, c.rate, c.perYear);
    // Cleared before opening; afterwards it is still 0.
    record::currentRecord().set("NomEffecChanged", tv::Variant(int16_t{0}));
    frmNomEffec* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Nominal/Effective");
    EXPECT_TRUE(w->Option1(c.option)->isChecked());
    EXPECT_EQ(w->numAns3()->text(), c.interest);
    EXPECT_EQ(w->numAns2()->text(), c.effective);
    EXPECT_EQ(record::currentRecord().num("NomEffecChanged"), 0);  // restored
    // Option 2 is neither shown nor usable.
    EXPECT_FALSE(w->Option1(2)->isVisible());
    EXPECT_FALSE(w->Option1(2)->isEnabled());
    w->cmdOK()->click();
  }
}

TEST_F(NomEffecWindow, QuarterlyAndHalfYearlyTypedInTheWindow) {
  struct Case {
    double months, rate;
    int option;
    const char* interest;
    const char* effective;
    double period;
  };
  // Option 3 is quarterly and option 4 half-yearly; 7 months half-yearly becomes 12, as in the
  // bare function.
  const Case cases[] = {{9, 8, 3, "612.08", "8.16", 9}, {7, 10, 4, "1 025.00", "10.25", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interest);
    setInputs(10000, 12, c.rate, 12);
    frmNomEffec* w = open();
    QTest::mouseClick(w->Option1(c.option), Qt::LeftButton);
    retype(w->numPeriod(), QString::number(c.months));
    w->cmdCalculate()->click();
    EXPECT_EQ(w->numAns3()->text(), c.interest);
    EXPECT_EQ(w->numAns2()->text(), c.effective);
    EXPECT_EQ(field("PERIODNomEff"), c.period);
    w->cmdOK()->click();
  }
  // Opening again with half-yearly over 6 months makes the period 12.
  setInputs(10000, 6, 10, 2);
  frmNomEffec* w = open();
  // Unlike the bare function, which keeps 6 months half-yearly, opening the window shows 12 months
  // and 1 025.00.
  EXPECT_TRUE(w->Option1(4)->isChecked());
  EXPECT_EQ(w->numPeriod()->text(), "12");
  EXPECT_EQ(w->numAns3()->text(), "1 025.00");
}

TEST_F(NomEffecWindow, ChoosingHalfYearlyOrLeavingThePeriodMakesItTwelve) {
  setInputs(10000, 7, 10, 12);
  frmNomEffec* w = open();
  // Clicking half-yearly stores 2, sets the period to 12, recalculates, marks a change and moves
  // focus to OK.
  QTest::mouseClick(w->Option1(4), Qt::LeftButton);
  EXPECT_EQ(field("INTCOMP"), 2);
  EXPECT_EQ(w->numPeriod()->text(), "12");
  EXPECT_EQ(w->numAns3()->text(), "1 025.00");
  EXPECT_EQ(field("NomEffecChanged"), 1);
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  // Six months stays six while the window is open; leaving a period of 7 makes it 12.
  retype(w->numPeriod(), "6");
  w->numAmount()->setFocus();
  EXPECT_EQ(w->numPeriod()->text(), "6");
  retype(w->numPeriod(), "7");
  w->numAmount()->setFocus();
  EXPECT_EQ(w->numPeriod()->text(), "12");
  EXPECT_EQ(field("PERIODNomEff"), 12);
}

TEST_F(NomEffecWindow, AZeroInputClearsTheAnswersAndAnOptionIsStillRecorded) {
  setInputs(10000, 12, 12, 12);
  frmNomEffec* w = open();
  // Opening computed IntEarned from the record.
  EXPECT_GT(field("IntEarned"), 0);
  retype(w->numNomRate(), "0");
  w->cmdCalculate()->click();
  // A zero rate gives zero interest, and the record's IntEarned follows.
  EXPECT_EQ(w->numAns3()->value(), 0);
  EXPECT_EQ(field("IntEarned"), 0);
  // Option 3 still stores INTCOMP 4 while the answer stays zero.
  QTest::mouseClick(w->Option1(3), Qt::LeftButton);
  EXPECT_EQ(field("INTCOMP"), 4);
  EXPECT_EQ(w->numAns3()->value(), 0);
  // Nothing to print: the frame stays hidden.
  w->cmdPrint()->click();
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
}

TEST_F(NomEffecWindow, TheRateSpinStepsByGrinc) {
  struct Case {
    double start;
    bool up;
    double result;
    int beeps;
  };
  // The step is 0.25: 0.25 down wraps to the 50 % maximum with a beep, 49.9 up wraps to 0.25
  // silently, 0.1 down gives −0.15, 0 does not move, and 10 up gives 10.25.
  const Case cases[] = {{0.25, false, 50, 1},
                        {49.9, true, 0.25, 0},
                        {0.1, false, -0.15, 0},
                        {0, true, 0, 0},
                        {10, true, 10.25, 0}};
  frmNomEffec* w = open();
  record::currentRecord().set("GRINC", 0.25);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << (c.up ? " up" : " down"));
    setInputs(10000, 12, c.start, 12);
    w->fill();
    const int beeps = scripted().beeps;
    QTest::mouseClick(c.up ? w->spRate()->upButton() : w->spRate()->downButton(), Qt::LeftButton);
    // Compared with a tolerance, since sums such as 0.1 − 0.25 are not exact in binary.
    EXPECT_NEAR(field("NOMRATE"), c.result, 1e-9);
    EXPECT_NEAR(w->numNomRate()->value(), c.result, 1e-9);
    EXPECT_EQ(scripted().beeps - beeps, c.beeps);
    // Zero is skipped; otherwise IntEarned matches the bare function at the new rate.
    if (c.result != 0)
      EXPECT_NEAR(field("IntEarned"), calc::nomEffRates(10000, 12, c.result, 12).intEarned, 1e-9);
    EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  }
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(NomEffecWindow, OutOfRangeEntriesShowTheirMessages) {
  // Each entry names the box, the value typed, and the message text and title expected;
  // expectRangeMessages drives the entries against the scripted services.
  const calc_test::RangeEntry<frmNomEffec> cases[] = {
      {&frmNomEffec::numPeriod, "601", "The Maximum Period is 50 years (600 months)",
       "Incorrect Period!"},
      {&frmNomEffec::numNomRate, "51", "The maximum Nominal Rate allowed is 50%",
       "Incorrect Nominal Rate!"},
  };
  setInputs(10000, 12, 12, 12);
  frmNomEffec* w = open();
  // Stops the test if the helper hit a fatal assertion.
  ASSERT_NO_FATAL_FAILURE(calc_test::expectRangeMessages(services_.scripted, w, cases));
}

TEST_F(NomEffecWindow, PrintRecalculatesAndFillsTheRow) {
  setInputs(10000, 12, 12, 12);
  frmNomEffec* w = open();
  retype(w->numAmount(), "20000");  // typed, not calculated: Print calculates
  w->cmdPrint()->click();
  const std::string db = folder_->file("Print.mdb");
  EXPECT_DOUBLE_EQ(firstField(db, "NomEffect", "Amount").toDouble(), 20000);
  // 20000 doubles the monthly 12 % case: 2 × 1268.25 = 2536.50.
  EXPECT_NEAR(firstField(db, "NomEffect", "IntEarned").toDouble(), 2536.50, 0.01);
  EXPECT_NEAR(firstField(db, "NomEffect", "EffRate").toDouble(), 12.68, 0.005);
  EXPECT_DOUBLE_EQ(firstField(db, "NomEffect", "Period").toDouble(), 12);
  EXPECT_DOUBLE_EQ(firstField(db, "NomEffect", "NomRate").toDouble(), 12);
  // The row's compounding text for 12 a year.
  EXPECT_EQ(firstField(db, "NomEffect", "ActualIntText3").toText(), "monthly.");
  EXPECT_EQ(w->numAns3()->text(), "2 536.50");
  EXPECT_TRUE(w->fraPrint()->isVisible());
  EXPECT_EQ(w->fraPrint()->y(), 32);  // 480 twips
  report::ReportObject& rpt = report::rptMainPrint();
  EXPECT_EQ(rpt.reportFileName(), folder_->path() + "\\NomEffec.rpt");
  w->cmdVR()->click();
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(), "Nominal/Effective");
  // Previewing hides the frame.
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_TRUE(scripted().messages.empty());
}

// An answer with more whole digits than its mask has places goes on in groups of three, on the
// screen and on the report.
TEST_F(NomEffecWindow, AnAnswerLongerThanItsMaskKeepsItsGrouping) {
  setInputs(10000, 12, 12, 12);
  frmNomEffec* w = open();
  // 1000000 at 50 % compounded monthly for 600 months gives interest with far more whole digits
  // than the box's mask.
  retype(w->numAmount(), "1000000");
  retype(w->numPeriod(), "600");
  retype(w->numNomRate(), "50");
  w->cmdCalculate()->click();
  // Groups of three split by single spaces, then two decimals.
  static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}( \\d{3})+\\.\\d\\d$"));
  const QString shown = w->numAns3()->text();
  EXPECT_TRUE(grouped.match(shown).hasMatch()) << shown.toStdString();
  EXPECT_GT(shown.size(), 20);  // beyond the box's fifteen whole places
  w->cmdPrint()->click();
  w->cmdVR()->click();
  report::ReportObject& rpt = report::rptMainPrint();
  ASSERT_EQ(rpt.previews().size(), 1u);
  bool printed = false;
  for (const auto& page : rpt.previews()[0]->document().pages)
    for (const auto& op : page.texts) printed = printed || op.text.trimmed() == shown;
  EXPECT_TRUE(printed) << shown.toStdString();
}

}  // namespace
