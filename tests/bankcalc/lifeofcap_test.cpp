/*
 * Tests the life-of-capital projection and its window. The projection runs a year-by-year table
 * from a capital, a monthly income, a rate, a tax rate and an escalation, counts its rows, and
 * turns the count into years and a sentence. The bare loop is checked first. Then the window,
 * opened from the record that setInputs seeds, is checked for its answer label, its years box, the
 * schedule grid and the window height that follows it, and the graph it opens. Print's Print.mdb
 * rows and chosen report are checked last. The schedule, graph and print each work from the inputs
 * current at the time, not only from the last Calculate.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "calculators/lifeofcap/LifeOfCap.h"
#include "calculators/lifeofcap/frmLifeOfCap.h"
#include "clientfile/FileCommands.h"
#include "core/record/ClientRecord.h"
#include "output/graph/frmGraph.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmLifeOfCap;
using calc_test::firstField;
using window_test::retype;

// Opening words of the answer label: the plain form, and the form used when the projection reaches
// its cap.
constexpr const char* kFor = "Will provide required income for";
constexpr const char* kMoreThan = "Will provide required income for more than ";

TEST(LifeOfCapLoop, KnownProjections) {
  // count is the rows run, limit whether the run stopped at its cap, years the figure shown.
  struct Case {
    calc::LifeOfCapInputs in;
    int count;
    bool limit;
    double years;
    const char* sentence;
  };
  // Across these cases years is count − 1 when the cap is not reached (9 rows give 8 years), 51
  // when it is, and 0 with no capital; at 10 % on 1000000 a year earns 100000, and incomes of 8404
  // and 8410 a month (100848 and 100920 a year) fall either side of the 50-year cap.
  const Case cases[] = {
      {{500000, 5000, 8, 25, 6}, 9, false, 8, "Will provide required income for 8 years."},
      {{1000000, 5000, 10, 0, 0},
       50,
       true,
       51,
       "Will provide required income for more than 50 years."},
      // The first short year is year 50: 49 years, not "more than".
      {{1000000, 8410, 10, 0, 0}, 50, false, 49, "Will provide required income for 49 years."},
      {{1000000, 8404, 10, 0, 0},
       50,
       true,
       51,
       "Will provide required income for more than 50 years."},
      {{100, 1000, 10, 0, 0}, 2, false, 1, "Will provide required income for 1 years."},
      {{300000, 3000, 10, 40, 5}, 10, false, 9, "Will provide required income for 9 years."},
      {{0, 1000, 10, 0, 0}, 0, false, 0, "Will provide required income for 0 years."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    calc::LifeOfCapArrays rows;
    const calc::LifeOfCapRun run = calc::lifeOfCapitalLoop(c.in, rows);
    EXPECT_EQ(run.count, c.count);
    EXPECT_EQ(run.reachedLimit, c.limit);
    EXPECT_EQ(calc::lifeOfCapYears(run), c.years);
    EXPECT_EQ(calc::lifeOfCapSentence(calc::lifeOfCapYears(run)), c.sentence);
  }
  calc::LifeOfCapArrays rows;
  calc::lifeOfCapitalLoop({500000, 5000, 8, 25, 6}, rows);
  // Rows are indexed by year from 1, so capital[9] is the ninth year's capital, shown later in
  // grid row 9.
  EXPECT_NEAR(rows.capital[8], 156037.10, 0.005);
  EXPECT_NEAR(rows.interest[8], 9362.23, 0.005);
  EXPECT_NEAR(rows.capital[9], 75181.51, 0.005);
  EXPECT_NEAR(rows.interest[9], 4510.89, 0.005);
  EXPECT_NEAR(rows.required[9], 95630.88, 0.005);
  calc::lifeOfCapitalLoop({100, 1000, 10, 0, 0}, rows);
  // The second year's capital matches 100 + 10 interest − 12 × 1000 income = −11890.
  EXPECT_NEAR(rows.capital[2], -11890, 1e-9);
  // No capital: the arrays keep the earlier run.
  calc::lifeOfCapitalLoop({0, 1000, 10, 0, 0}, rows);
  EXPECT_NEAR(rows.capital[2], -11890, 1e-9);
}

class LifeOfCapWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<calc_test::ProgramFolder>(
        std::vector<std::string>{"Print.mdb", "LOC.rpt", "LOCA.rpt", "Torvane.ini"});
    main_ = std::make_unique<calc_test::MainWindow>();
    // The factory captures this to reach the registry when the window is made, which is after
    // main_ exists.
    main_->registry->add("frmLifeOfCap",
                         [this] { return calc::makeLifeOfCapWindow(*main_->registry); });
    // The graph window is registered so the Graph button can load it.
    main_->registry->add("frmGraph", makeGraphWindow);
  }
  void TearDown() override { main_.reset(); }

  static void setInputs(const calc::LifeOfCapInputs& in) {
    auto& rec = record::currentRecord();
    rec.set("CAPI", in.capital);
    rec.set("MINC", in.monthly);
    rec.set("GRTE", in.rate);
    rec.set("TXRTE", in.tax);
    rec.set("EXCLife", in.escalation);
  }
  frmLifeOfCap* open() {
    return qobject_cast<frmLifeOfCap*>(main_->registry->open("frmLifeOfCap"));
  }
  static double field(const char* name) { return record::currentRecord().num(name); }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }

  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::ProgramFolder> folder_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST_F(LifeOfCapWindow, OpeningAnswersAndLeavesTheFlagSet) {
  struct Case {
    calc::LifeOfCapInputs in;
    const char* label;
    const char* years;
  };
  const Case cases[] = {
      {{500000, 5000, 8, 25, 6}, kFor, "8"},   {{1000000, 5000, 10, 0, 0}, kMoreThan, "50"},
      {{1000000, 8410, 10, 0, 0}, kFor, "49"}, {{1000000, 8404, 10, 0, 0}, kMoreThan, "50"},
      {{100, 1000, 10, 0, 0}, kFor, "1"},      {{0, 1000, 10, 0, 0}, kFor, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.years);
    setInputs(c.in);
    // Cleared before opening so the test sees that opening sets it.
    record::currentRecord().set("LifeOfCapChanged", tv::Variant(int16_t{0}));
    frmLifeOfCap* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Life Of Capital");
    // The label is found by its object name.
    EXPECT_EQ(w->findChild<QLabel*>("Label10(1)")->text(), "Monthly income required");
    EXPECT_EQ(w->Label10_5()->text(), c.label);
    EXPECT_EQ(w->sidbEdit(18)->text(), c.years);
    EXPECT_EQ(field("LifeOfCapChanged"), 1);
    w->cmdOK()->click();
  }
}

TEST_F(LifeOfCapWindow, AnEditWaitsForCalculate) {
  setInputs({500000, 5000, 8, 25, 6});
  frmLifeOfCap* w = open();
  // A new monthly income is stored at once, but the years stay at 8 until Calculate.
  retype(w->sidbEdit(14), "1000");
  EXPECT_EQ(field("MINC"), 1000);
  EXPECT_EQ(w->sidbEdit(18)->text(), "8");
  EXPECT_EQ(field("LifeOfCapChanged"), 1);
  w->cmdCalculate()->click();
  EXPECT_EQ(w->Label10_5()->text(), kFor);
  // 1000 a month from 500000 lasts 44 years.
  EXPECT_EQ(w->sidbEdit(18)->text(), "44");
  // With no escalation, the 1000 income runs past the cap.
  retype(w->sidbEdit(17), "0");
  w->cmdCalculate()->click();
  EXPECT_EQ(w->Label10_5()->text(), kMoreThan);
  EXPECT_EQ(w->sidbEdit(18)->text(), "50");
}

TEST_F(LifeOfCapWindow, TheScheduleSizesToItsRows) {
  setInputs({500000, 5000, 8, 25, 6});
  frmLifeOfCap* w = open();
  const int normal = w->height();
  // The schedule has a header row plus one row per year: 9 + 1 = 10.
  QTest::mouseClick(w->cmdAmortLifeCap(), Qt::LeftButton);
  ui::ScheduleGrid* grid = w->grdPayments();
  ASSERT_TRUE(w->fraGrid()->isVisible());
  EXPECT_EQ(grid->rows(), 10);
  EXPECT_EQ(grid->text(0, 1), "       Capital       ");
  EXPECT_EQ(grid->text(9, 0), "9");
  EXPECT_EQ(grid->text(9, 1), "75 181.51");
  EXPECT_EQ(grid->text(9, 2), "4 510.89");
  EXPECT_EQ(grid->text(9, 3), "95 630.88");
  // Ten rows fit without a scroll bar.
  EXPECT_EQ(grid->scrollBars(), ui::ScheduleGrid::ScrollBars::None);
  // The window grows to the schedule height only when that is taller than its normal height.
  EXPECT_EQ(w->height(), std::max(normal, ui::twipsToPixels(frmLifeOfCap::kScheduleHeight)));
  EXPECT_EQ(field("AmortRowCount"), 9);
  // The whole frame lies inside the window.
  EXPECT_LE(w->fraGrid()->geometry().bottom(), w->height());
  QTest::mouseClick(w->cmdGridClose(), Qt::LeftButton);
  EXPECT_FALSE(w->fraGrid()->isVisible());
  // Closing restores the height and moves focus to OK.
  EXPECT_EQ(w->height(), normal);
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());

  // The record changes without a refill, and the schedule follows it.
  setInputs({1000000, 5000, 10, 0, 0});
  QTest::mouseClick(w->cmdAmortLifeCap(), Qt::LeftButton);
  // 50 years at the cap plus the header make 51 rows, too many to show without a vertical bar.
  EXPECT_EQ(grid->rows(), 51);
  EXPECT_EQ(grid->scrollBars(), ui::ScheduleGrid::ScrollBars::Vertical);
  EXPECT_LE(w->fraGrid()->geometry().bottom(), w->height());
  EXPECT_LE(w->fraGrid()->geometry().right(), w->width());  // the scroll bar shows whole
  QTest::mouseClick(w->cmdGridClose(), Qt::LeftButton);

  // A short projection leaves the window at its height.
  setInputs({100, 1000, 10, 0, 0});
  QTest::mouseClick(w->cmdAmortLifeCap(), Qt::LeftButton);
  // Two years and the header fit, so the window keeps its normal height.
  EXPECT_EQ(grid->rows(), 3);
  EXPECT_EQ(grid->text(2, 1), "-11 890.00");
  EXPECT_EQ(w->height(), normal);

  // No capital: nothing is shown.
  QTest::mouseClick(w->cmdGridClose(), Qt::LeftButton);
  setInputs({0, 1000, 10, 0, 0});
  QTest::mouseClick(w->cmdAmortLifeCap(), Qt::LeftButton);
  EXPECT_FALSE(w->fraGrid()->isVisible());
  // With no capital the count is 0 and the frame stays hidden.
  EXPECT_EQ(field("LifeOfCapCount"), 0);
}

TEST_F(LifeOfCapWindow, GraphChartsTheLastProjection) {
  setInputs({500000, 5000, 8, 25, 6});
  frmLifeOfCap* w = open();
  // The graph gets three series and one point per year, 9 here.
  QTest::mouseClick(w->cmdAmortGraph(), Qt::LeftButton);
  ASSERT_TRUE(main_->registry->isLoaded("frmGraph"));
  auto* g = qobject_cast<frmGraph*>(main_->registry->find("frmGraph"));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->description().seriesCount(), 3);
  EXPECT_EQ(g->description().pointCount(), 9);
}

TEST_F(LifeOfCapWindow, GraphAndScheduleFollowInputsTypedAfterCalculate) {
  setInputs({500000, 5000, 8, 25, 6});
  frmLifeOfCap* w = open();
  w->cmdCalculate()->click();
  // 300 000 at 10 %, taxed at 40 %, paying 3 000 a month rising 5 % a year: 10 rows, 9 years.
  retype(w->sidbEdit(13), "300000");
  retype(w->sidbEdit(14), "3000");
  retype(w->sidbEdit(15), "10");
  retype(w->sidbEdit(16), "40");
  retype(w->sidbEdit(17), "5");
  QTest::mouseClick(w->cmdAmortGraph(), Qt::LeftButton);
  auto* g = qobject_cast<frmGraph*>(main_->registry->find("frmGraph"));
  ASSERT_NE(g, nullptr);
  // Ten points: the graph reran with the typed inputs without Calculate.
  EXPECT_EQ(g->description().pointCount(), 10);
  EXPECT_DOUBLE_EQ(g->description().value(2, 0), 300000);  // the capital of year 1
  // The years box is updated by the same run.
  EXPECT_EQ(w->sidbEdit(18)->text(), "9");

  // A capital below the first year's income: the schedule and the answer beside it agree.
  main_->registry->open("frmLifeOfCap");
  retype(w->sidbEdit(13), "100");
  retype(w->sidbEdit(14), "1000");
  retype(w->sidbEdit(16), "0");
  retype(w->sidbEdit(17), "0");
  QTest::mouseClick(w->cmdAmortLifeCap(), Qt::LeftButton);
  EXPECT_EQ(w->grdPayments()->rows(), 3);
  EXPECT_EQ(w->grdPayments()->text(2, 1), "-11 890.00");
  // The years box agrees with the three-row grid: 1 year.
  EXPECT_EQ(w->sidbEdit(18)->text(), "1");
}

TEST_F(LifeOfCapWindow, PrintRecalculatesAndWritesTheAnswerAndSchedule) {
  setInputs({500000, 5000, 8, 25, 6});
  frmLifeOfCap* w = open();
  // Typed without Calculate: 1000000 at 10 % with no tax and no escalation, on 5000 a month,
  // reaches the cap.
  retype(w->sidbEdit(13), "1000000");
  retype(w->sidbEdit(15), "10");
  retype(w->sidbEdit(16), "0");
  retype(w->sidbEdit(17), "0");
  w->cmdPrint()->click();
  ASSERT_TRUE(w->fraPrint()->isVisible());
  EXPECT_EQ(w->fraPrint()->y(), 32);  // 480 twips
  // Checking Check1 asks for the schedule, so the report is LOCA.rpt and the Amort table gets one
  // row per year, 50.
  QTest::mouseClick(w->Check1(), Qt::LeftButton);
  w->cmdVR()->click();
  // Previewing hides the frame.
  EXPECT_FALSE(w->fraPrint()->isVisible());
  const std::string db = folder_->file("Print.mdb");
  EXPECT_EQ(firstField(db, "LOcap", "LOA").toText(),
            "Will provide required income for more than 50 years.");
  EXPECT_DOUBLE_EQ(firstField(db, "LOcap", "LUMPSUM").toDouble(), 1000000);
  EXPECT_DOUBLE_EQ(firstField(db, "LOcap", "ANNpayment").toDouble(), 5000);
  {
    // The block ends the database object before the next print.
    auto database = db::Database::open(db);
    EXPECT_EQ(database->openTable("Amort")->recordCount(), 50);
  }
  report::ReportObject& rpt = report::rptMainPrint();
  EXPECT_EQ(rpt.reportFileName(), folder_->path() + "\\LOCA.rpt");
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(), "Life Of Capital Including Amortisation");
  EXPECT_EQ(w->sidbEdit(18)->text(), "50");

  // 49 years, without the schedule: Amort stays as it was.
  retype(w->sidbEdit(14), "8410");
  w->cmdPrint()->click();
  QTest::mouseClick(w->Check1(), Qt::LeftButton);
  w->cmdVR()->click();
  EXPECT_EQ(firstField(db, "LOcap", "LOA").toText(), "Will provide required income for 49 years.");
  EXPECT_EQ(rpt.reportFileName(), folder_->path() + "\\LOC.rpt");
  EXPECT_EQ(rpt.previews().back()->windowTitle(), "Life Of Capital");
  {
    auto database = db::Database::open(db);
    EXPECT_EQ(database->openTable("Amort")->recordCount(), 50);
  }
  EXPECT_EQ(w->Label10_5()->text(), kFor);
  EXPECT_EQ(w->sidbEdit(18)->text(), "49");

  // No capital: no frame.
  retype(w->sidbEdit(13), "0");
  w->cmdPrint()->click();
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_TRUE(scripted().messages.empty());
}

}  // namespace

namespace {

TEST_F(LifeOfCapWindow, NewFileClosesTheWindow) {
  setInputs({500000, 5000, 8, 25, 6});
  record::currentRecord().set("LifeOfCapChanged", tv::Variant(int16_t{0}));
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(field("LifeOfCapChanged"), 1);
  // Unloading the working windows closes the calculator as well.
  clientfile::unloadWorkingWindows(*main_->registry, record::currentRecord(), false);
  EXPECT_FALSE(main_->registry->isLoaded("frmLifeOfCap"));
}

}  // namespace
