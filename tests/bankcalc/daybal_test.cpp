/*
 * Tests the daily-balance calculator, first as a bare interest function and then through its
 * window, which the fixture's main window and window registry drive. Each window test seeds the
 * client record through setInputs and opens the window, which calculates from the record at once.
 * It then types, clicks spins and buttons, and moves focus. Checks cover the shown answers, the
 * record fields, the Print.mdb row, the report preview text and the messages and beeps the
 * scripted services collected. Calculate, Print, a spin click and a reactivation each work the
 * answer out again, so the order of steps in every test matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "calculators/daybal/DayBal.h"
#include "calculators/daybal/frmDayBal.h"
#include "core/record/ClientRecord.h"
#include "core/value/Dates.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/CoveringFrames.h"
#include "platform/ui/SpinButton.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmDayBal;
using calc_test::firstField;
using window_test::retype;

// Turns a dd/mm/yyyy text into the day number the record keeps for StartDateDB and EndDateDB, so
// expectations can be written as dates and offsets such as day("01/01/2024") + 90.
int day(const char* text) {
  return *tv::parseDate(text);
}

TEST(DayBalCalc, SimpleInterestOnAYearOf365Days) {
  // The expected values follow capital × rate / 100 × days / 365: 100000 at 10 % for 365 days
  // gives exactly 10000, and 12345.67 at 7.25 % for 90 days gives 895.06 × 90 / 365 ≈ 220.70; zero
  // days gives zero.
  EXPECT_DOUBLE_EQ(calc::dayBalInterest(100000, 10, 365), 10000);
  EXPECT_NEAR(calc::dayBalInterest(12345.67, 7.25f, 90), 220.70, 0.005);
  EXPECT_EQ(calc::dayBalInterest(12345.67, 7.25f, 0), 0);
}

class DayBalWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sets up a program folder holding the named print database, report and settings file; Print
    // writes its row into Print.mdb there, and the report path is checked against this folder.
    folder_ = std::make_unique<calc_test::ProgramFolder>(
        std::vector<std::string>{"Print.mdb", "DayBal.rpt", "Torvane.ini"});
    main_ = std::make_unique<calc_test::MainWindow>();
    // Registers the factory under the name that open() and the reactivation steps use.
    main_->registry->add("frmDayBal", calc::newDayBalWindow);
    // A plain second window, opened only to move activation away from the calculator and back.
    main_->registry->add("frmOther", [] { return new ui::ChildWindow("frmOther"); });
  }
  // Destroys the main window and the windows it holds while the program folder and scripted
  // services still exist.
  void TearDown() override { main_.reset(); }

  // Seeds the current client record that the window reads when it opens or is refilled; dates go
  // in as 32-bit integers, the capital and rate as doubles.
  static void setInputs(double capital, double rate, int start, int end) {
    auto& rec = record::currentRecord();
    rec.set("CapAmount", capital);
    rec.set("IntRate", rate);
    rec.set("StartDateDB", tv::Variant(static_cast<int32_t>(start)));
    rec.set("EndDateDB", tv::Variant(static_cast<int32_t>(end)));
  }
  // Opening a loaded window activates it again, so tests keep using the same pointer after
  // switching away and back.
  frmDayBal* open() { return qobject_cast<frmDayBal*>(main_->registry->open("frmDayBal")); }
  static double field(const char* name) { return record::currentRecord().num(name); }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }

  // Declared first so it outlives the windows; collects the messages and beeps the windows raise,
  // which tests count and inspect.
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::ProgramFolder> folder_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST_F(DayBalWindow, ResultsShowZeroUntilBothDatesAreGiven) {
  setInputs(0, 0, -36522, -36522);  // a new client: no dates
  frmDayBal* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Daily Balance");
  // With no dates the answers open at zero: "0.00" for the interest and "0" for the days.
  EXPECT_EQ(w->numAnsDB1()->text(), "0.00");
  EXPECT_EQ(w->numAnsDB2()->text(), "0");
  retype(w->numCapAmount(), "100000");
  retype(w->numIntRate(), "10");
  retype(w->dtStartDate(), "01/01/2024");
  w->cmdCalculate()->click();
  // With only the start date given, Calculate still leaves the days at 0.
  EXPECT_EQ(w->numAnsDB2()->text(), "0");
  retype(w->dtEndDate(), "31/12/2024");
  w->cmdCalculate()->click();
  // 01/01/2024 to 31/12/2024 is 365 days even in a leap year, so the interest is exactly the 10 %
  // year, 10000, shown with a space between the thousands.
  EXPECT_EQ(w->numAnsDB2()->text(), "365");
  EXPECT_EQ(w->numAnsDB1()->text(), "10 000.00");
  // Calculate also writes the typed dates back to the record as day numbers.
  EXPECT_EQ(field("StartDateDB"), day("01/01/2024"));
  EXPECT_EQ(field("EndDateDB"), day("31/12/2024"));
}

TEST_F(DayBalWindow, OpeningCalculatesAndPrintRecalculatesFirst) {
  setInputs(12345.67, 7.25, day("01/01/2024"), day("01/01/2024") + 90);
  frmDayBal* w = open();
  // Opening calculates from the record alone: 220.70 for the 90 days, matching the bare function.
  EXPECT_EQ(w->numAnsDB1()->text(), "220.70");
  EXPECT_EQ(w->numAnsDB2()->text(), "90");
  // Typed after the last calculation: Print works the answer out for what is shown.
  retype(w->numCapAmount(), "100000");
  retype(w->dtStartDate(), "01/01/2024");
  // Print recalculates first with the typed 100000: 100000 × 7.25 / 100 × 90 / 365 = 1787.67,
  // which ANS1 holds below.
  w->cmdPrint()->click();
  ASSERT_TRUE(w->fraPrint()->isVisible());
  // At 15 twips to a pixel, the frame's top of 810 twips is 54 pixels.
  EXPECT_EQ(ui::placedGeometry(w->fraPrint()).y(), 54);  // 810 twips
  const std::string db = folder_->file("Print.mdb");
  EXPECT_DOUBLE_EQ(firstField(db, "DailyBal", "CapAmount").toDouble(), 100000);
  EXPECT_DOUBLE_EQ(firstField(db, "DailyBal", "StartDate").toDouble(), day("01/01/2024"));
  EXPECT_DOUBLE_EQ(firstField(db, "DailyBal", "EndDate").toDouble(), day("01/01/2024") + 90);
  EXPECT_FLOAT_EQ(firstField(db, "DailyBal", "IntRate").toDouble(), 7.25f);
  EXPECT_NEAR(firstField(db, "DailyBal", "ANS1").toDouble(), 1787.67, 0.005);
  EXPECT_DOUBLE_EQ(firstField(db, "DailyBal", "ANS2").toDouble(), 90);
  report::ReportObject& rpt = report::rptMainPrint();
  EXPECT_EQ(rpt.reportFileName(), folder_->path() + "\\DayBal.rpt");
  // Previewing adds one preview to the report object; the text operations of all its pages are
  // gathered into one string.
  w->cmdVR()->click();
  ASSERT_EQ(rpt.previews().size(), 1u);
  QString text;
  for (const auto& page : rpt.previews()[0]->document().pages)
    for (const auto& op : page.texts) text += op.text + "\n";
  // The preview shows the capital, both dates (start + 90 falls on 31/03/2024 in a leap year), the
  // interest and the rate to three places.
  for (const char* shown : {"100 000.00", "01/01/2024", "31/03/2024", "1 787.67", "7.250"})
    EXPECT_TRUE(text.contains(shown)) << shown << " not in\n" << text.toStdString();
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(DayBalWindow, TheCapitalTypedIsTheCapitalKeptPrintedAndShownAgain) {
  const int start = day("01/01/2024");
  setInputs(0, 10, start, start + 365);
  frmDayBal* w = open();
  struct Case {
    const char* typed;
    double capital;
    const char* interest;  // a year at 10 %
  };
  // The interest is a tenth of the capital rounded to cents: 9999999.99 gives 999999.999, shown as
  // 1 000 000.00.
  const Case cases[] = {{"9999999.99", 9999999.99, "1 000 000.00"},
                        {"1234567.89", 1234567.89, "123 456.79"},
                        {"123456789.01", 123456789.01, "12 345 678.90"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    retype(w->numCapAmount(), c.typed);
    // Typing alone stores the capital in the record.
    EXPECT_DOUBLE_EQ(field("CapAmount"), c.capital);
    w->cmdPrint()->click();
    ASSERT_TRUE(w->fraPrint()->isVisible());
    // Print recalculated before the frame showed, so the answer matches the capital just typed.
    EXPECT_EQ(w->numAnsDB1()->text().toStdString(), c.interest);
    const std::string db = folder_->file("Print.mdb");
    EXPECT_DOUBLE_EQ(firstField(db, "DailyBal", "CapAmount").toDouble(), c.capital);
    report::ReportObject& rpt = report::rptMainPrint();
    w->cmdVR()->click();
    QString text;
    // back() takes the newest preview, since each pass adds one.
    for (const auto& page : rpt.previews().back()->document().pages)
      for (const auto& op : page.texts) text += op.text + "\n";
    const QString shown = w->numCapAmount()->text();
    // The report shows the capital in the same form as the box.
    EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " not in\n" << text.toStdString();
    EXPECT_TRUE(text.contains(c.interest)) << c.interest << " not in\n" << text.toStdString();
    // The next activation shows what was typed.
    main_->registry->open("frmOther");
    main_->registry->open("frmDayBal");
    EXPECT_EQ(w->numCapAmount()->text().toStdString(), shown.toStdString());
  }
  // After the loop the box holds the last capital, grouped in threes.
  EXPECT_EQ(w->numCapAmount()->text().toStdString(), "123 456 789.01");
}

TEST_F(DayBalWindow, EqualDatesGiveNothingToPrintAndTheDateSpinStopsAtTheStart) {
  const int start = day("01/01/2024");
  setInputs(100000, 10, start, start + 1);
  frmDayBal* w = open();
  EXPECT_EQ(w->numAnsDB2()->text(), "1");
  // Spinning the date down moves the end date one day earlier, onto the start: 0 days and no
  // interest.
  QTest::mouseClick(w->spDate()->downButton(), Qt::LeftButton);
  EXPECT_EQ(w->numAnsDB2()->text(), "0");
  EXPECT_EQ(w->numAnsDB1()->text(), "0.00");
  // A further click leaves the end date at the start rather than before it.
  QTest::mouseClick(w->spDate()->downButton(), Qt::LeftButton);
  EXPECT_EQ(field("EndDateDB"), start);
  EXPECT_EQ(w->dtEndDate()->text(), "01/01/2024");
  // With nothing to print the frame stays hidden and focus moves to OK.
  w->cmdPrint()->click();
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  // Up passes any range a typed date keeps to.
  setInputs(100000, 10, start, start + 10960);
  // fill() rereads the record into the open window without reopening it.
  w->fill();
  // One day up gives 10961 days, one more than the range test below accepts for a typed end date.
  QTest::mouseClick(w->spDate()->upButton(), Qt::LeftButton);
  EXPECT_EQ(w->numAnsDB2()->text(), "10 961");
}

TEST_F(DayBalWindow, TheRateSpinStepsByGrinc) {
  struct Case {
    double start;
    bool up;
    double result;
    int beeps;
  };
  // The step is 0.5: 0.5 down wraps to 40 with one beep, 39.75 and 40 up wrap to 0.5 with none, 0
  // does not move, and 10 down steps to 9.5.
  const Case cases[] = {{0.5, false, 40, 1},
                        {39.75, true, 0.5, 0},
                        {40, true, 0.5, 0},
                        {0, true, 0, 0},
                        {10, false, 9.5, 0}};
  const int start = day("01/01/2024");
  frmDayBal* w = open();
  record::currentRecord().set("GRINC", 0.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << (c.up ? " up" : " down"));
    setInputs(100000, c.start, start, start + 365);
    w->fill();
    // Beeps are compared as a difference because the scripted services keep a running total.
    const int beeps = scripted().beeps;
    QTest::mouseClick(c.up ? w->spRate()->upButton() : w->spRate()->downButton(), Qt::LeftButton);
    EXPECT_FLOAT_EQ(field("IntRate"), c.result);
    EXPECT_EQ(scripted().beeps - beeps, c.beeps);
    // The answer is recalculated at once from the new rate, for 365 days on 100000.
    EXPECT_DOUBLE_EQ(w->interest(), calc::dayBalInterest(100000, field("IntRate"), 365));
    EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  }
}

TEST_F(DayBalWindow, OutOfRangeEntriesShowTheirMessages) {
  const int start = day("01/01/2024");
  setInputs(100000, 10, start, start + 365);
  frmDayBal* w = open();

  retype(w->numIntRate(), "41");
  // Moving focus away from 41 raises the range message, and focus goes back to the rate box.
  w->cmdOK()->setFocus();
  ASSERT_EQ(scripted().messages.size(), 1u);
  EXPECT_EQ(scripted().lastMessage().text, "The maximum Interest Rate allowed is 40%");
  EXPECT_EQ(scripted().lastMessage().title, "Incorrect Interest Rate!");
  EXPECT_EQ(scripted().lastMessage().style, 16);
  EXPECT_EQ(QApplication::focusWidget(), w->numIntRate());

  // Messages are cleared so each check counts only its own.
  services_.scripted.messages.clear();
  w->dtEndDate()->setFocus();
  // 10961 days after the start is refused, and the record keeps the end date it had.
  retype(w->dtEndDate(), QString::fromStdString(tv::formatDate(start + 10961)));
  w->cmdOK()->setFocus();
  ASSERT_EQ(scripted().messages.size(), 1u);
  EXPECT_EQ(scripted().lastMessage().text,
            "The date entered is more than 30 years(360 months) after 01/01/2024.");
  EXPECT_EQ(scripted().lastMessage().title, "DATE OUT OF RANGE");
  EXPECT_EQ(scripted().lastMessage().style, 16);
  EXPECT_EQ(QApplication::focusWidget(), w->dtEndDate());
  EXPECT_EQ(field("EndDateDB"), start + 365);

  // 10 960 days is still accepted.
  services_.scripted.messages.clear();
  retype(w->dtEndDate(), QString::fromStdString(tv::formatDate(start + 10960)));
  w->cmdOK()->setFocus();
  EXPECT_TRUE(scripted().messages.empty());
  EXPECT_EQ(field("EndDateDB"), start + 10960);

  // The start may not reach the end date.
  w->dtStartDate()->setFocus();
  // The start is typed as the day the end now holds; the message names that end date, and the
  // record keeps the old start.
  retype(w->dtStartDate(), QString::fromStdString(tv::formatDate(start + 10960)));
  w->cmdOK()->setFocus();
  ASSERT_EQ(scripted().messages.size(), 1u);
  EXPECT_EQ(scripted().lastMessage().text,
            "The date entered is more than 30 years(360 months) before " +
                tv::formatDate(start + 10960) + ".");
  EXPECT_EQ(field("StartDateDB"), start);
}

// A date box's range comes from the other box's date only while that box holds one after
// 30/12/1899: a date emptied, or taken back before 1900, leaves the range it set behind, and no
// message ever names an empty date.
TEST_F(DayBalWindow, ARangeComesOnlyFromADateThatIsThere) {
  struct Step {
    bool start;          // the box: dtStartDate, else dtEndDate
    const char* typed;   // typed into it ("" empties it), then the focus goes to the other box
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // In the first case, 15/06/1970 and then 01/01/1990 set each other's range; once the start is
  // emptied, 01/01/2024, more than 30 years after 1970, is taken without a message.
  const std::vector<Case> cases = {
      {"start date emptied",
       {{true, "15/06/1970"}, {false, "01/01/1990"}, {true, ""}, {false, "01/01/2024"}}},
      {"end date emptied",
       {{false, "01/01/2024"}, {true, "15/06/2000"}, {false, ""}, {true, "15/06/1970"}}},
      {"start date taken back before 1900",
       {{true, "15/06/1970"}, {false, ""}, {true, "15/06/1850"}, {false, "01/01/2024"}}},
      {"end date taken back before 1900",
       {{false, "01/01/2024"}, {true, ""}, {false, "15/06/1850"}, {true, "15/06/1970"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a record with no dates and a freshly loaded window, so no range
    // carries over from the case before.
    setInputs(100000, 10, -36522, -36522);
    main_->registry->unload("frmDayBal");
    frmDayBal* w = open();
    services_.scripted.messages.clear();
    for (const Step& step : c.steps) {
      // The casts give both date boxes one pointer type.
      ui::DateBox* box = step.start ? static_cast<ui::DateBox*>(w->dtStartDate()) : w->dtEndDate();
      ui::DateBox* other = step.start ? static_cast<ui::DateBox*>(w->dtEndDate()) : w->dtStartDate();
      box->setFocus();
      retype(box, step.typed);
      other->setFocus();
      // Any message at all fails the case and is reported with its text.
      for (const auto& m : scripted().messages) ADD_FAILURE() << m.text;
      services_.scripted.messages.clear();
      EXPECT_EQ(QApplication::focusWidget(), other);
      // The box keeps exactly what was typed, the empty text included.
      EXPECT_EQ(box->text().toStdString(), step.typed);
    }
  }
}

TEST_F(DayBalWindow, AnEntryThatIsNotADateGetsTheWindowsOwnMessage) {
  const int start = day("01/01/2024");
  setInputs(100000, 10, start, start + 365);
  frmDayBal* w = open();
  for (ui::DateBox* box :
       {static_cast<ui::DateBox*>(w->dtStartDate()), static_cast<ui::DateBox*>(w->dtEndDate())}) {
    SCOPED_TRACE(box->objectName().toStdString());
    services_.scripted.messages.clear();
    box->setFocus();
    // 31/02/2024 is not a calendar date.
    retype(box, "31/02/2024");
    w->cmdOK()->setFocus();
    ASSERT_EQ(scripted().messages.size(), 1u);
    EXPECT_EQ(scripted().lastMessage().text,
              "The date entered is invalid please enter a valid date.");
    EXPECT_EQ(scripted().lastMessage().title, "INVALID DATE");
    EXPECT_EQ(scripted().lastMessage().style, svc::style::Critical);  // the stop icon, OK
    // Focus returns to the box, and the box is emptied.
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(box->isEmpty());
  }
}

TEST_F(DayBalWindow, SwitchingAwayAndBackKeepsAnUnsavedEdit) {
  const int start = day("01/01/2024");
  setInputs(100000, 10, start, start + 365);
  // The change flag starts cleared and opening leaves it so; an edit sets it to 1.
  record::currentRecord().set("DayBalChanged", tv::Variant(int16_t{0}));
  frmDayBal* w = open();
  EXPECT_EQ(field("DayBalChanged"), 0);
  retype(w->numCapAmount(), "50000");
  EXPECT_EQ(field("DayBalChanged"), 1);
  // Switching away and back keeps the flag and recalculates from the edit: 50000 at 10 % over 365
  // days gives 5 000.00.
  main_->registry->open("frmOther");
  main_->registry->open("frmDayBal");
  EXPECT_EQ(field("DayBalChanged"), 1);
  EXPECT_EQ(w->numAnsDB1()->text(), "5 000.00");
}

}  // namespace
