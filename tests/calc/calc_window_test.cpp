// The shared calculator-window behaviour, in the variants the inflation window does not use.

#include <gtest/gtest.h>

#include <QTest>

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "calculators/common/CalcWindow.h"
#include "calculators/common/PrintTables.h"
#include "core/record/ClientRecord.h"
#include "core/value/AppError.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/CoveringFrames.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::FillOn;
using calc::FlagAfterFill;
using calc::PrintVariant;
using window_test::type;

// A calculator with a decimal box on a double field and a decimal box on a 16-bit field.
class TestCalc : public calc::CalcWindow {
 public:
  ui::NumberBox* amount;
  ui::NumberBox* months;
  // Counters the tests read: how often calculate and printRoutine have run.
  int calculations = 0;
  int printRoutines = 0;
  // When false, printFrameGuard refuses and printRoutine returns before it writes the print
  // database.
  bool guard = true;

  explicit TestCalc(const calc::WindowStyle& style) : CalcWindow(style) {
    // Both boxes are Decimal with two places. months is bound to OMBP3, the field the half-to-even
    // test reads back.
    amount = numberBox("numAmount", ui::NumberBox::Kind::Decimal, 2);
    months = numberBox("numMonths", ui::NumberBox::Kind::Decimal, 2);
    auto* page = new QVBoxLayout(this);
    page->addWidget(amount);
    page->addWidget(months);
    page->addLayout(buttonRow());
    bind(amount, "Num1");
    bind(months, "OMBP3");
    // Only amount gets this, which is why leaving it after typing 12.5 shows 12.50.
    normaliseOnLeave(amount);
    // The title the FillOnChoice test expects on the preview that cmdVR opens.
    setPreviewTitleOnView("Test Preview");
  }
  // The filling on activation calls this once; the tests check that count of 1.
  void calculate() override { ++calculations; }
  // What the window does after its filling, as a window that locks boxes then does.
  static inline std::function<void(TestCalc&)> afterFillWork;

 protected:
  void afterFill() override {
    if (afterFillWork) afterFillWork(*this);
  }
  bool printRoutine() override {
    ++printRoutines;
    if (!guard) return false;
    calc::PrintDatabase print;
    // Copies the record's Num1 into PresCost of the Inflation row. The database is closed before
    // the template is chosen and the report runs.
    print.editRow("Inflation", {{"PresCost", record::currentRecord().get("Num1")}});
    print.close();
    // Inflatin.rpt is one of the files ProgramFolder copies by default.
    chooseTemplate("Inflatin.rpt");
    return true;
  }
  bool printFrameGuard() override { return guard; }
};

calc::WindowStyle style(FillOn fillOn, FlagAfterFill flag, PrintVariant print) {
  calc::WindowStyle s;
  s.name = "frmLoans";
  s.caption = "Loans";
  s.changedFlag = "LoansChanged";
  s.fillOn = fillOn;
  s.flagAfterFill = flag;
  s.printVariant = print;
  // 300 twips is 20 pixels at 15 twips per pixel, the y that the FillOnChoice test checks.
  s.printFrameTopTwips = 300;
  return s;
}

class CalcWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<calc_test::MainWindow>();
    // A second window to switch to and back from, so that frmLoans is activated again.
    main_->registry->add("frmOther", [] { return new ui::ChildWindow("frmOther"); });
  }
  void TearDown() override { main_.reset(); }

  TestCalc* open(const calc::WindowStyle& s) {
    // Registered again on each call, capturing the style by value, so each opening builds its
    // window with the style given.
    main_->registry->add("frmLoans", [s] { return new TestCalc(s); });
    return static_cast<TestCalc*>(main_->registry->open("frmLoans"));
  }
  static int flag() { return window_test::changedFlag("LoansChanged"); }
  static void setFlag(int v) { window_test::setChangedFlag("LoansChanged", v); }

  // Members are built in order: the folder (which also makes the application), then the scripted
  // services; SetUp adds the main window. TearDown drops the window first, before the folder goes.
  calc_test::ProgramFolder folder_;
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST_F(CalcWindowTest, FillingSettlesTheChangedFlagAsTheWindowSays) {
  struct Case {
    FlagAfterFill variant;
    int before;
    int after;
  };
  // Leave: every write of the filling runs the box's change event, an unchanged value too.
  const Case cases[] = {
      {FlagAfterFill::Restore, 0, 0}, {FlagAfterFill::Restore, 1, 1}, {FlagAfterFill::Leave, 0, 1}};
  record::currentRecord().set("Num1", 1500.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.variant));
    setFlag(c.before);
    TestCalc* w = open(style(FillOn::Activation, c.variant, PrintVariant::FillOnPrint));
    // 1500 shown with a space between thousands and two decimal places.
    EXPECT_EQ(w->amount->text(), "1 500.00");
    EXPECT_EQ(w->calculations, 1);
    EXPECT_EQ(flag(), c.after);
    type(w->amount, "7");
    EXPECT_EQ(flag(), 1);
    w->cmdOK()->click();
    // Num1 is set again so each case fills from 1500, whatever the typed 7 stored.
    record::currentRecord().set("Num1", 1500.0);
  }
}

TEST_F(CalcWindowTest, WhatRunsAfterTheFillingMarksNothingEither) {
  record::currentRecord().set("Num1", 1500.0);
  int calculationsSeen = -1;
  // Runs after the filling's calculation and writes a box; with Restore the flag still ends as it
  // was before.
  TestCalc::afterFillWork = [&](TestCalc& w) {
    calculationsSeen = w.calculations;
    w.setBox(w.months, 12);
  };
  for (int before : {0, 1}) {
    SCOPED_TRACE(before);
    setFlag(before);
    TestCalc* w =
        open(style(FillOn::Activation, FlagAfterFill::Restore, PrintVariant::FillOnPrint));
    EXPECT_EQ(calculationsSeen, 1);  // after the filling's calculation
    EXPECT_EQ(w->months->text(), "12.00");
    EXPECT_EQ(flag(), before);
    w->cmdOK()->click();
  }
  TestCalc::afterFillWork = nullptr;
}

TEST_F(CalcWindowTest, LeavingABoxMarksTheClientChangedOnlyWhenItsEntryChanged) {
  record::currentRecord().set("Num1", 1500.0);
  setFlag(0);
  TestCalc* w = open(style(FillOn::Activation, FlagAfterFill::Restore, PrintVariant::FillOnPrint));
  // Tabbing through untouched: nothing changed, nothing to save.
  w->amount->setFocus(Qt::TabFocusReason);
  // Leaving the untouched box must neither rewrite the text nor set the flag.
  QTest::keyClick(w->amount, Qt::Key_Tab);
  EXPECT_FALSE(w->amount->hasFocus());
  EXPECT_EQ(w->amount->text(), "1 500.00");
  EXPECT_EQ(flag(), 0);
  // A typed entry is normalised and marks the client changed.
  w->amount->setFocus(Qt::TabFocusReason);
  w->amount->selectAll();
  QTest::keyClicks(w->amount, "12.5");
  QTest::keyClick(w->amount, Qt::Key_Tab);
  EXPECT_EQ(w->amount->text(), "12.50");
  EXPECT_DOUBLE_EQ(record::currentRecord().num("Num1"), 12.5);
  EXPECT_EQ(flag(), 1);
}

TEST_F(CalcWindowTest, AWindowFilledOnLoadingIsNotRefilledOnActivation) {
  record::currentRecord().set("Num1", 100.0);
  TestCalc* w = open(style(FillOn::Loading, FlagAfterFill::Restore, PrintVariant::FillOnPrint));
  EXPECT_EQ(w->amount->text(), "100.00");
  main_->registry->open("frmOther");
  record::currentRecord().set("Num1", 200.0);
  main_->registry->open("frmLoans");
  EXPECT_EQ(w->amount->text(), "100.00");
  EXPECT_EQ(w->calculations, 1);
}

TEST_F(CalcWindowTest, AWholeNumberFieldTakesTheTypedValueRoundedHalfToEven) {
  TestCalc* w = open(style(FillOn::Activation, FlagAfterFill::Restore, PrintVariant::FillOnPrint));
  // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 7.49 is not a tie and gives
  // 7.
  for (auto [typed, stored] : {std::pair{"2.5", 2.0}, {"3.5", 4.0}, {"7.49", 7.0}}) {
    type(w->months, typed);
    EXPECT_DOUBLE_EQ(record::currentRecord().num("OMBP3"), stored) << typed;
  }
}

TEST_F(CalcWindowTest, FillOnPrintStopsAtTheGuardWithoutTheFrame) {
  TestCalc* w = open(style(FillOn::Activation, FlagAfterFill::Restore, PrintVariant::FillOnPrint));
  // With FillOnPrint the routine runs first and returns false, so the frame never shows and no
  // message is raised.
  w->guard = false;
  w->cmdPrint()->click();
  EXPECT_EQ(w->printRoutines, 1);
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_TRUE(services_.scripted.messages.empty());
}

TEST_F(CalcWindowTest, FillOnChoiceFillsOnlyWhenADestinationIsChosen) {
  record::currentRecord().set("Num1", 4321.0);
  TestCalc* w = open(style(FillOn::Activation, FlagAfterFill::Restore, PrintVariant::FillOnChoice));
  report::ReportObject& rpt = report::rptMainPrint();

  w->cmdPrint()->click();
  EXPECT_TRUE(w->fraPrint()->isVisible());
  // 300 twips divided by 15 twips per pixel gives 20.
  EXPECT_EQ(ui::placedGeometry(w->fraPrint()).y(), 20);  // 300 twips
  EXPECT_EQ(w->printRoutines, 0);

  // The routine's guard stops it: no report, the frame goes.
  w->guard = false;
  // With the guard off, choosing the destination still runs the routine once; it refuses, the
  // frame closes and no preview opens.
  w->cmdPD()->click();
  EXPECT_EQ(w->printRoutines, 1);
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_TRUE(rpt.previews().empty());

  // The guard before the frame.
  w->cmdPrint()->click();
  EXPECT_FALSE(w->fraPrint()->isVisible());

  w->guard = true;
  w->cmdPrint()->click();
  w->cmdVR()->click();
  EXPECT_EQ(w->printRoutines, 2);
  EXPECT_FALSE(w->fraPrint()->isVisible());
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(), "Test Preview");
  EXPECT_DOUBLE_EQ(
      calc_test::firstField(folder_.file("Print.mdb"), "Inflation", "PresCost").toDouble(), 4321);
  EXPECT_TRUE(services_.scripted.messages.empty());
}

TEST(PrintDatabase, AMissingDatabaseOrTableIsNamedInTheError) {
  calc_test::ProgramFolder folder;
  try {
    // The error from a missing file names that file.
    calc::PrintDatabase print(folder.file("Gone.mdb"));
    ADD_FAILURE() << "opened a missing database";
  } catch (const tv::AppError& e) {
    EXPECT_NE(e.description().find("Gone.mdb"), std::string::npos);
  }
  // The default constructor opens the folder's Print.mdb; the error below names that path.
  calc::PrintDatabase print;
  try {
    print.editRow("NoSuchTable", {{"X", 1.0}});
    ADD_FAILURE() << "filled a missing table";
  } catch (const tv::AppError& e) {
    EXPECT_NE(e.description().find("\"NoSuchTable\""), std::string::npos);
    EXPECT_NE(e.description().find(folder.file("Print.mdb")), std::string::npos);
  }
}

}  // namespace
