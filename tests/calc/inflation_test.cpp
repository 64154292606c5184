/*
 * Tests the inflation calculation, then the inflation window. The pure function calc::inflation is
 * checked against known values and against its closed forms: cost x (1 + rate/100)^years and cost
 * x (100/(100 + rate))^years. The window is opened through the registry of a shown main window.
 * The tests cover filling from the record, typing, range messages, the spin buttons, the too-large
 * notice and printing through the report object. Each window test gets a fresh program folder and
 * scripted services that record messages and beeps. setInputs writes the record's inputs before
 * open or fill reads them.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "calculators/inflation/Inflation.h"
#include "calculators/inflation/frmInflation.h"
#include "core/record/ClientRecord.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/CoveringFrames.h"
#include "platform/ui/SpinButton.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmInflation;
using calc_test::firstField;
using window_test::retype;

// ---- The calculation ----

TEST(InflationCalc, KnownCasesAndTheClosedForms) {
  struct Case {
    double cost;
    int years;
    double rate;
    double future, power, tolerance;
  };
  // For 10% over 10 years: 10000 x 1.1^10 = 25937.424601 and 10000 / 1.1^10 = 3855.432894. For -5%
  // over 40 years: 10000 x 0.95^40 is about 1285.12, and 10000 / 0.95^40 is about 77813.65.
  const Case cases[] = {
      {10000, 10, 10, 25937.424601, 3855.432894, 1e-6},
      {10000, 40, -5, 1285.12, 77813.65, 0.01},
      {10000, 0, 10, 10000, 10000, 0},   // no years: the present cost twice
      {10000, -3, 10, 10000, 10000, 0},  // nor for a negative period
      {10000, 25, 0, 10000, 10000, 0},   // no inflation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cost << " " << c.years << " " << c.rate);
    const calc::InflationResult r = calc::inflation(c.cost, c.years, c.rate);
    EXPECT_NEAR(r.futureCost, c.future, c.tolerance);
    EXPECT_NEAR(r.buyingPower, c.power, c.tolerance);
    // The closed forms are checked only for positive periods; zero and negative periods return the
    // cost itself.
    if (c.years > 0) {
      EXPECT_NEAR(r.futureCost / (c.cost * std::pow(1 + c.rate / 100, c.years)), 1, 1e-12);
      EXPECT_NEAR(r.buyingPower / (c.cost * std::pow(100 / (100 + c.rate), c.years)), 1, 1e-12);
    }
  }
}

TEST(InflationCalc, TheLargestInputsStayFinite) {
  const calc::InflationResult r = calc::inflation(9999999999, 40, 40);
  // 1.4^40 is about 700038, so 9999999999 x 1.4^40 is about 7.0e15.
  EXPECT_NEAR(r.futureCost / 7.0e15, 1, 0.01);  // 16 whole digits
  EXPECT_GT(r.buyingPower, 0);
  EXPECT_LT(r.buyingPower, 9999999999.0);
}

// ---- The window ----

class InflationWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<calc_test::MainWindow>();
    main_->registry->add("frmInflation", calc::newInflationWindow);
    main_->registry->add("frmOther", [] { return new ui::ChildWindow("frmOther"); });
  }
  void TearDown() override { main_.reset(); }

  static void setInputs(double cost, int years, double rate) {
    auto& rec = record::currentRecord();
    rec.set("PresCostInflation", cost);
    // The period is stored as a 16-bit integer Variant, like the field the window reads.
    rec.set("PeriodInflation", tv::Variant(static_cast<int16_t>(years)));
    rec.set("IntRateInflation", rate);
  }
  frmInflation* open() {
    return qobject_cast<frmInflation*>(main_->registry->open("frmInflation"));
  }
  static double field(const char* name) { return record::currentRecord().num(name); }
  static int flag() { return window_test::changedFlag("InflationChanged"); }
  std::string printDb() const { return folder_.file("Print.mdb"); }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }

  calc_test::ProgramFolder folder_;
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST_F(InflationWindow, ActivationFillsCalculatesAndKeepsTheFlag) {
  struct Case {
    double cost;
    int years;
    double rate;
    const char* future;
    const char* power;
  };
  for (const Case& c :
       {Case{10000, 10, 10, "25 937", "3 855"}, Case{10000, 40, -5, "1 285", "77 814"}}) {
    setInputs(c.cost, c.years, c.rate);
    // The flag is set beforehand, to show that filling neither clears it nor sets it.
    record::currentRecord().set("InflationChanged", tv::Variant(int16_t{1}));
    frmInflation* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Inflation");
    EXPECT_EQ(w->numAns1()->text(), c.future);
    EXPECT_EQ(w->numAns2()->text(), c.power);
    EXPECT_DOUBLE_EQ(w->numPresCost()->value(), c.cost);
    EXPECT_EQ(w->numPeriod()->value(), c.years);
    // Filling marks nothing and throws no earlier edit away.
    EXPECT_EQ(flag(), 1);
    EXPECT_FALSE(w->fraPrint()->isVisible());
    w->cmdOK()->click();
    EXPECT_FALSE(main_->registry->isLoaded("frmInflation"));
    // The record keeps what the window showed and calculated.
    EXPECT_DOUBLE_EQ(field("PresCostInflation"), c.cost);
    EXPECT_DOUBLE_EQ(field("InflationFutureCost"),
                     calc::inflation(c.cost, c.years, c.rate).futureCost);
  }
}

TEST_F(InflationWindow, TypingStoresIntoTheRecordAndMarksTheWindowWithoutRecalculating) {
  setInputs(10000, 10, 10);
  frmInflation* w = open();
  retype(w->numPresCost(), "5000");
  retype(w->numInflaRate(), "-2.5");
  retype(w->numPeriod(), "7");
  EXPECT_DOUBLE_EQ(field("PresCostInflation"), 5000);
  EXPECT_DOUBLE_EQ(field("IntRateInflation"), -2.5);
  EXPECT_DOUBLE_EQ(field("PeriodInflation"), 7);
  EXPECT_EQ(flag(), 1);
  // Typing alone leaves the answer from the opening calculation. Only cmdCalculate recomputes:
  // 5000 x 0.975^7 is about 4187.97, shown as "4 188".
  EXPECT_EQ(w->numAns1()->text(), "25 937");
  w->cmdCalculate()->click();
  EXPECT_EQ(w->numAns1()->text(), "4 188");  // 5000 x 0.975^7
  EXPECT_EQ(scripted().messages.size(), 0u);
}

TEST_F(InflationWindow, ARangeErrorShowsItsMessageAndKeepsTheFocus) {
  struct Case {
    ui::NumberBox* (frmInflation::*box)() const;
    const char* typed;
    const char* text;
    const char* title;
    const char* field;
    double kept;
  };
  // The rate must lie in -5..40 and the period at most 40. The field keeps 10 from setInputs,
  // because the rejected entry is not stored.
  const Case cases[] = {
      {&frmInflation::numInflaRate, "41", "The range of the Inflation Rate is between -5% and 40%",
       "Incorrect Inflation Rate!", "IntRateInflation", 10},
      {&frmInflation::numInflaRate, "-6", "The range of the Inflation Rate is between -5% and 40%",
       "Incorrect Inflation Rate!", "IntRateInflation", 10},
      {&frmInflation::numPeriod, "41", "The maximum period allowed 40 years", "Incorrect Period!",
       "PeriodInflation", 10},
  };
  setInputs(10000, 10, 10);
  frmInflation* w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    services_.scripted.messages.clear();
    ui::NumberBox* box = (w->*c.box)();
    retype(box, c.typed);
    w->cmdOK()->setFocus();  // leaving the box checks the entry
    ASSERT_EQ(scripted().messages.size(), 1u);
    EXPECT_EQ(scripted().lastMessage().text, c.text);
    EXPECT_EQ(scripted().lastMessage().title, c.title);
    EXPECT_EQ(scripted().lastMessage().style, 16);
    // The message title is also stored in the record as MsgTitle.
    EXPECT_EQ(record::currentRecord().text("MsgTitle"), c.title);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_DOUBLE_EQ(field(c.field), c.kept);
    EXPECT_TRUE(main_->registry->isLoaded("frmInflation"));
  }
}

TEST_F(InflationWindow, LeavingAnEmptiedRateBoxShowsAndStoresZero) {
  setInputs(10000, 10, 7.5);
  frmInflation* w = open();
  retype(w->numInflaRate(), "");
  w->numPresCost()->setFocus();
  // An emptied box is taken as zero and shown with the rate's three decimal places.
  EXPECT_EQ(w->numInflaRate()->text(), "0.000");
  EXPECT_DOUBLE_EQ(field("IntRateInflation"), 0);
  retype(w->numInflaRate(), "3.5");
  w->numPresCost()->setFocus();
  EXPECT_EQ(w->numInflaRate()->text(), "3.500");
}

TEST_F(InflationWindow, SpinButtonsStepWrapBeepAndRecalculate) {
  struct Case {
    bool period;  // spPeriod, else spInflation
    double start;
    bool up;
    double result;
    int beeps;
  };
  // Each row gives the spin, start, direction, expected value and beeps. The period down from 1
  // ends at 40 with one beep, and up from 40 ends at 1. The rate down from -5 ends at 30, up from
  // 30 at 0.25, and up from -0.25 at 0 with a beep. A period of 0 stays 0 either way.
  const Case cases[] = {
      {true, 1, false, 40, 1},    {true, 40, true, 1, 0},     {true, 12, true, 13, 0},
      {true, 0, true, 0, 0},      {true, 0, false, 0, 0},     {false, -5, false, 30, 0},
      {false, 30, true, 0.25, 0}, {false, -0.25, true, 0, 1}, {false, 35, false, 34.75, 0},
      {false, 35, true, 0.25, 0}, {false, 0.25, false, 0, 0}, {false, 0, true, 0.25, 0},
  };
  frmInflation* w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.period ? "period " : "rate ") << c.start << (c.up ? " up" : " down"));
    // The input the spin does not touch is held at 10, so the expected future cost below differs
    // only in the stepped value.
    setInputs(10000, c.period ? static_cast<int>(c.start) : 10, c.period ? 10 : c.start);
    // Refills the open window from the record for each case, without reopening it.
    w->fill();
    // The beep count accumulates across cases, so only the difference made by this click is
    // compared.
    const int beeps = scripted().beeps;
    ui::SpinButton* spin = c.period ? w->spPeriod() : w->spInflation();
    ui::NumberBox* box = c.period ? w->numPeriod() : w->numInflaRate();
    (c.up ? spin->upButton() : spin->downButton())->click();
    EXPECT_DOUBLE_EQ(box->value(), c.result);
    EXPECT_DOUBLE_EQ(field(c.period ? "PeriodInflation" : "IntRateInflation"), c.result);
    EXPECT_EQ(scripted().beeps - beeps, c.beeps);
    const auto expected = calc::inflation(10000, c.period ? static_cast<int>(c.result) : 10,
                                          c.period ? 10 : c.result);
    EXPECT_DOUBLE_EQ(field("InflationFutureCost"), expected.futureCost);
    EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  }
}

TEST_F(InflationWindow, ComingBackRefillsFromTheRecordAndKeepsTheEdit) {
  setInputs(10000, 10, 10);
  frmInflation* w = open();
  retype(w->numPresCost(), "20000");
  EXPECT_EQ(flag(), 1);
  main_->registry->open("frmOther");
  setInputs(10000, 40, -5);
  main_->registry->open("frmInflation");
  // The return visit refills from the record, replacing the typed 20000 with 10000.
  EXPECT_EQ(w->numPresCost()->text(), "10 000");
  EXPECT_EQ(w->numPeriod()->text(), "40");
  EXPECT_EQ(w->numInflaRate()->text(), "-5.000");
  EXPECT_EQ(w->numAns2()->text(), "77 814");
  EXPECT_EQ(flag(), 1);  // the typed amount is still unsaved
}

TEST_F(InflationWindow, AFutureCostBeyondFifteenDigitsShowsTheNotice) {
  setInputs(9999999999, 40, 40);
  frmInflation* w = open();
  EXPECT_TRUE(w->lblTooLarge()->isVisible());
  EXPECT_FALSE(w->numAns1()->isVisible());
  // About 7.0e15, which has 16 whole digits.
  EXPECT_GT(field("InflationFutureCost"), 1e15);
  // The notice is readable whole, not cut off by the width of the box it stands in for.
  QCoreApplication::processEvents();
  // Events are processed first so the label has its laid-out width before it is compared with its
  // size hint.
  EXPECT_GE(w->lblTooLarge()->width(), w->lblTooLarge()->sizeHint().width());
  setInputs(10000, 10, 10);
  w->cmdCalculate()->click();
  EXPECT_FALSE(w->lblTooLarge()->isVisible());
  EXPECT_TRUE(w->numAns1()->isVisible());

  // At the edge: what the box would show after rounding to whole units decides.
  const std::pair<double, bool> edge[] = {{999999999999999.25, false}, {999999999999999.75, true}};
  for (const auto& [cost, notice] : edge) {
    SCOPED_TRACE(testing::Message() << std::fixed << cost);
    setInputs(cost, 0, 0);
    w->LTLINFL();
    EXPECT_EQ(w->lblTooLarge()->isVisible(), notice);
    EXPECT_EQ(w->numAns1()->isVisible(), !notice);
  }
}

TEST_F(InflationWindow, PrintFillsTheRowAndEitherChoiceRunsTheReport) {
  setInputs(10000, 10, 10);
  frmInflation* w = open();
  // Typed after the last calculation: printed with the answers as they stand.
  retype(w->numPresCost(), "12000");
  w->cmdPrint()->click();
  const std::string db = printDb();
  EXPECT_DOUBLE_EQ(firstField(db, "Inflation", "PresCost").toDouble(), 12000);
  EXPECT_DOUBLE_EQ(firstField(db, "Inflation", "Period").toDouble(), 10);
  EXPECT_DOUBLE_EQ(firstField(db, "Inflation", "InflaRate").toDouble(), 10);
  EXPECT_NEAR(firstField(db, "Inflation", "Ans1").toDouble(), 25937.424601, 1e-6);
  EXPECT_NEAR(firstField(db, "Inflation", "ANS2").toDouble(), 3855.432894, 1e-6);
  {
    auto database = db::Database::open(db);
    // The print fills the one existing row rather than adding a second.
    EXPECT_EQ(database->openTable("Inflation")->recordCount(), 1);
  }
  report::ReportObject& rpt = report::rptMainPrint();
  // The report path is the folder joined with a backslash.
  EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\Inflatin.rpt");
  EXPECT_TRUE(w->fraPrint()->isVisible());
  // 720 twips divided by 15 gives 48 pixels.
  EXPECT_EQ(ui::placedGeometry(w->fraPrint()).y(), 48);  // 720 twips

  w->cmdVR()->click();
  EXPECT_FALSE(w->fraPrint()->isVisible());
  ASSERT_EQ(rpt.previews().size(), 1u);
  report::PreviewWindow* preview = rpt.previews()[0];
  EXPECT_EQ(preview->windowTitle(),
            "Inflation - To export printout click on the suitcase button or goto Torvane Help");
  QString text;
  for (const auto& page : preview->document().pages)
    for (const auto& op : page.texts) text += op.text + "\n";
  // "10.000" is the rate printed with three decimal places.
  for (const char* shown : {"12 000", "25 937", "3 855", "10.000"})
    EXPECT_TRUE(text.contains(shown)) << shown << " not in\n" << text.toStdString();

  // The printer: the print asks for this file.
  window_test::printToFile(services_.scripted, folder_.file("printed.pdf"));
  w->cmdPrint()->click();
  w->cmdPD()->click();
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_NE(calc_test::pdfText(folder_.file("printed.pdf")).find("25 937"), std::string::npos);
  // Printing opens no preview; the one from the view is still the only one.
  EXPECT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(scripted().messages.size(), 0u);

  w->cmdPrint()->click();
  // Cancelling closes the frame without printing or previewing.
  w->cmdPrintCancel()->click();
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_EQ(rpt.previews().size(), 1u);
}

TEST_F(InflationWindow, TheReportGroupsEveryDigitOfTheLargestFutureCost) {
  setInputs(9999999999, 40, 40);
  frmInflation* w = open();
  w->cmdPrint()->click();
  w->cmdVR()->click();
  report::ReportObject& rpt = report::rptMainPrint();
  ASSERT_EQ(rpt.previews().size(), 1u);
  QString text;
  for (const auto& page : rpt.previews()[0]->document().pages)
    for (const auto& op : page.texts) text += op.text + "\n";
  // The 16-digit future cost of about 7.0e15 is grouped in full. 14 285 is the buying power:
  // 9999999999 / 1.4^40 is about 14284.9.
  for (const char* shown : {"7 000 376 965 210 661", "9 999 999 999", "40.000", "14 285"})
    EXPECT_TRUE(text.contains(shown)) << shown << " not in\n" << text.toStdString();
}

TEST_F(InflationWindow, APrintTableWithoutItsRowIsReportedAndNothingPrints) {
  {
    auto database = db::Database::open(printDb());
    // Deleting the single row makes the print find no row to fill.
    database->execute("DELETE FROM Inflation");
  }
  setInputs(10000, 10, 10);
  frmInflation* w = open();
  w->cmdPrint()->click();
  ASSERT_EQ(scripted().messages.size(), 1u);
  EXPECT_EQ(scripted().lastMessage().style, 16);
  // The message names the table in quotes and the full database path.
  EXPECT_NE(scripted().lastMessage().text.find("\"Inflation\""), std::string::npos);
  EXPECT_NE(scripted().lastMessage().text.find(printDb()), std::string::npos);
  EXPECT_FALSE(w->fraPrint()->isVisible());
  auto database = db::Database::open(printDb());
  // The failed print leaves the table without a row.
  EXPECT_TRUE(database->openTable("Inflation")->noRows());
}

}  // namespace
