/*
 * Drives the Debt Consolidation window through a test registry, with a graph window and a spare
 * window registered beside it. Up to five loans, the consolidated rate and the period go into the
 * current record. Opening or reactivating the window works out the before and after repayments
 * from the record. Edits only update the record, the total and the SpareChanged flag until
 * Calculate, a schedule button or Print reworks the figures. The tests read the answer boxes, the
 * monthly and yearly schedule grids, the graph's description, and the DebtCon and Amort tables in
 * Print.mdb, together with the report chosen for the preview.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "calculators/debtcon/frmDebtCon.h"
#include "core/record/ClientRecord.h"
#include "output/graph/frmGraph.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/ScheduleGrid.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmDebtCon;
using calc_test::firstField;
using window_test::retype;

void click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
}

class DebtConWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<calc_test::MainWindow>();
    main_->registry->add("frmDebtCon",
                         [this] { return calc::makeDebtConWindow(*main_->registry); });
    main_->registry->add("frmGraph", makeGraphWindow);
    main_->registry->add("frmOther", [] { return new ui::ChildWindow("frmOther"); });
  }
  void TearDown() override { main_.reset(); }

  // Fills all five loan slots, writing a 0 amount and 0 rate past the loans given, so no earlier
  // loan lingers.
  static void setDebts(std::vector<std::pair<double, double>> loans, double conRate, int period) {
    auto& rec = record::currentRecord();
    for (int i = 1; i <= 5; ++i) {
      const auto loan = i <= static_cast<int>(loans.size()) ? loans[i - 1] : std::pair{0.0, 0.0};
      rec.set("Loan" + std::to_string(i) + "Amt", loan.first);
      rec.set("Loan" + std::to_string(i) + "Int", loan.second);
    }
    rec.set("ConInt", conRate);
    // The period is stored as a 16-bit integer.
    rec.set("ConPeriod", tv::Variant(static_cast<int16_t>(period)));
  }
  frmDebtCon* open() { return qobject_cast<frmDebtCon*>(main_->registry->open("frmDebtCon")); }
  frmDebtCon* reactivate() {
    main_->registry->open("frmOther");
    return open();
  }
  static double field(const char* name) { return record::currentRecord().num(name); }
  static int flag() { return window_test::changedFlag("SpareChanged"); }
  static void setFlag(int v) { window_test::setChangedFlag("SpareChanged", v); }
  static QStringList gridRow(frmDebtCon* w, int row) {
    QStringList cells;
    for (int c = 0; c < 4; ++c) cells << w->grdPaymentsDC()->text(row, c);
    return cells;
  }
  frmGraph* graphWindow() { return qobject_cast<frmGraph*>(main_->registry->find("frmGraph")); }
  std::string printDb() const { return folder_.file("Print.mdb"); }
  // Rows currently in the Amort table of Print.mdb.
  int amortRows() const { return calc_test::tableRows(printDb(), "Amort"); }
  std::vector<std::vector<double>> amort() const { return calc_test::amortTable(printDb()); }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }

  calc_test::ProgramFolder folder_{{"Print.mdb", "Torvane.ini", "DebtCons.rpt", "DCMonAnn.rpt"}};
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST_F(DebtConWindow, TheComparisonAndTheSavingRow) {
  struct Case {
    std::vector<std::pair<double, double>> loans;
    double conRate;
    int period;
    const char* total;
    const char* before;
    const char* after;
    const char* saving;  // nullptr: the row is hidden
  };
  // First case: 10000 at 18 % and 5000 at 22 % cost 758.63 a month together, against 706.10 for
  // 15000 at 12 %, a saving of 52.53. The second case costs more after consolidating, so its
  // saving row hides. A period of 0 gives zero on both sides.
  const Case cases[] = {
      {{{10000, 18}, {5000, 22}}, 12, 24, "15 000", "758.63", "706.10", "52.53"},
      {{{10000, 12}, {5000, 18}}, 15, 24, "15 000", "720.36", "727.30", nullptr},
      {{{99999999, 15}, {23456790, 15}},
       12,
       60,
       "123 456 789",
       "2 937 028.38",
       "2 746 228.08",
       "190 800.29"},
      {{{10000, 18}, {5000, 22}}, 12, 0, "15 000", "0.00", "0.00", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    setDebts(c.loans, c.conRate, c.period);
    // Opening leaves the flag as it found it, in either state.
    for (int before : {0, 1}) {
      setFlag(before);
      frmDebtCon* w = reactivate();
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(flag(), before);
      EXPECT_EQ(w->windowTitle(), "Debt Consolidation");
      EXPECT_EQ(w->numLoanAmtTot()->text(), c.total);
      EXPECT_EQ(w->numAns(1)->text(), c.before);
      EXPECT_EQ(w->numAns(2)->text(), c.after);
      // The saving box and its label show together, and only when there is a saving.
      EXPECT_EQ(w->numAns(3)->isVisible(), c.saving != nullptr);
      EXPECT_EQ(w->savingLabel()->isVisible(), c.saving != nullptr);
      if (c.saving) EXPECT_EQ(w->numAns(3)->text(), c.saving);
    }
  }
}

TEST_F(DebtConWindow, AnEditMarksButCalculatesNothingUntilCalculate) {
  setDebts({{10000, 18}, {5000, 22}}, 12, 24);
  setFlag(0);
  frmDebtCon* w = open();
  retype(w->numLoanAmt(3), "5000");
  EXPECT_EQ(flag(), 1);
  EXPECT_EQ(field("Loan3Amt"), 5000);
  // The total follows the edit at once, while the after repayment keeps its old 706.10.
  EXPECT_EQ(w->numLoanAmtTot()->text(), "20 000");
  EXPECT_EQ(w->numAns(2)->text(), "706.10");
  retype(w->numLoanInt(3), "22");
  click(w->cmdCalculate());
  // With a third loan of 5000 at 22 %, the consolidated 20000 at 12 % costs 941.47 a month.
  EXPECT_EQ(w->numAns(2)->text(), "941.47");
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  // Switching away and back recalculates from the record.
  retype(w->numPeriod(), "12");
  EXPECT_EQ(field("ConPeriod"), 12);
  w = reactivate();
  // The edit wrote the period of 12 to the record, and reactivation reworks the after repayment
  // from it.
  EXPECT_EQ(w->numAns(2)->text(), "1 776.98");
}

TEST_F(DebtConWindow, SchedulesAndGraphOfThirtyMonths) {
  setDebts({{10000, 18}, {5000, 22}}, 12, 30);
  frmDebtCon* w = open();
  click(w->cmdMonAmort());
  ASSERT_TRUE(w->fraGridDC()->isVisible());
  ui::ScheduleGrid* g = w->grdPaymentsDC();
  // One heading row plus one row per month.
  EXPECT_EQ(g->rows(), 31);
  EXPECT_EQ(gridRow(w, 0),
            QStringList({" Month ", "Capital payment ", "Interest payment", "    Balance    "}));
  // Month 1 interest is 15000 × 12 % / 12 = 150.00, and the balance is 15000 − 431.22 = 14568.78.
  EXPECT_EQ(gridRow(w, 1), QStringList({"1", "431.22", "150.00", "14 568.78"}));
  // The final balance shows as .00.
  EXPECT_EQ(gridRow(w, 30), QStringList({"30", "575.47", "5.75", ".00"}));
  EXPECT_EQ(g->scrollBars(), ui::ScheduleGrid::ScrollBars::Vertical);
  // Showing a schedule moves the focus to its Close button.
  EXPECT_EQ(QApplication::focusWidget(), w->cmdGridClose());

  click(w->cmdAnnAmort());
  // 30 months make two whole years and a partial third, each with its own row.
  EXPECT_EQ(g->rows(), 4);
  EXPECT_EQ(gridRow(w, 0)[2], "Interest payments");
  // Year 1 repays 5468.97 of capital, leaving 15000 − 5468.97 = 9531.03; year 3 repays the 3368.46
  // that is left.
  EXPECT_EQ(gridRow(w, 1), QStringList({"1", "5 468.97", "1 505.69", "9 531.03"}));
  EXPECT_EQ(gridRow(w, 2), QStringList({"2", "6 162.57", "812.09", "3 368.46"}));
  EXPECT_EQ(gridRow(w, 3), QStringList({"3", "3 368.46", "118.87", ".00"}));
  // Every year shows, the partial one included.
  EXPECT_EQ(g->twipsHeight(), g->rowHeight(1) + g->rowHeight(2) + g->rowHeight(3) + 445);
  click(w->cmdGridClose());
  EXPECT_FALSE(w->fraGridDC()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());

  click(w->cmdDCGraph());
  frmGraph* graph = graphWindow();
  ASSERT_NE(graph, nullptr);
  // The graph gets one point per year row, starting with year 1's capital of 5468.97.
  EXPECT_EQ(w->years().wholeYears, 2);
  EXPECT_EQ(w->years().rows(), 3);
  EXPECT_EQ(w->years().kind, 2);
  const chart::ChartDescription& d = graph->description();
  EXPECT_EQ(d.pointCount(), 3);
  EXPECT_NEAR(d.value(0, 0), 5468.97, 0.005);
  // The graph's sub-window opens at the top left of the MDI area.
  EXPECT_EQ(main_->registry->subWindow("frmGraph")->pos(), QPoint(0, 0));
}

TEST_F(DebtConWindow, ShortPeriodsAndRefusedButtons) {
  setDebts({{10000, 18}, {5000, 22}}, 12, 12);
  frmDebtCon* w = open();
  click(w->cmdMonAmort());
  EXPECT_EQ(w->grdPaymentsDC()->rows(), 13);
  click(w->cmdGridClose());
  // The yearly schedule and the graph need more than 12 months.
  for (QPushButton* b : {w->cmdAnnAmort(), w->cmdDCGraph()}) {
    click(b);
    EXPECT_FALSE(w->fraGridDC()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  }
  // The refused graph button opened no graph window.
  EXPECT_EQ(graphWindow(), nullptr);

  // A new period, shown without Calculate: the schedule recalculates first.
  struct Short {
    int period;
    bool scroll;
    const char* after;
  };
  // 10 months fit without a scroll bar; 11 months need one, and the grid height then stops at a
  // fixed size.
  for (auto [period, scroll, after] : {Short{10, false, "1 583.73"}, Short{11, true, "1 446.81"}}) {
    SCOPED_TRACE(period);
    retype(w->numPeriod(), QString::number(period));
    click(w->cmdMonAmort());
    // The after repayment is reworked for the new period, though Calculate was not clicked.
    EXPECT_EQ(w->numAns(2)->text(), after);
    ui::ScheduleGrid* g = w->grdPaymentsDC();
    EXPECT_EQ(g->rows(), period + 1);
    EXPECT_EQ(g->scrollBars() == ui::ScheduleGrid::ScrollBars::Vertical, scroll);
    if (!scroll) {
      int height = 445;
      for (int r = 1; r <= period; ++r) height += g->rowHeight(r);
      // Heading height plus each month's row height.
      EXPECT_EQ(g->twipsHeight(), height);
    } else {
      EXPECT_EQ(g->twipsHeight(), 3180);
    }
    click(w->cmdGridClose());
  }

  // Nothing to consolidate, or a period only a damaged file holds: every button only moves the
  // focus.
  for (int period : {12, 1000}) {
    SCOPED_TRACE(period);
    // For period 12 there are no loans at all; for 1000 there is one loan, but the period is past
    // the 999-month limit.
    setDebts({}, 12, period);
    if (period == 1000) setDebts({{10000, 18}}, 12, period);
    w = reactivate();
    for (QPushButton* b : {w->cmdMonAmort(), w->cmdAnnAmort(), w->cmdDCGraph(), w->cmdPrint()}) {
      click(b);
      EXPECT_FALSE(w->fraGridDC()->isVisible());
      EXPECT_FALSE(w->fraPrint()->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
    }
  }
  EXPECT_EQ(graphWindow(), nullptr);
  // None of the refused Print clicks reached the report.
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
}

TEST_F(DebtConWindow, ReportsWithAndWithoutASchedule) {
  setDebts({{10000, 18}, {5000, 22}}, 12, 24);
  frmDebtCon* w = open();
  const std::string db = printDb();
  report::ReportObject& rpt = report::rptMainPrint();

  // Without a schedule: DebtCons.rpt, Amort and YearMon untouched.
  auto before = db::Database::open(db);
  before->execute("INSERT INTO Amort (Year, Capital, Interest, Required) VALUES (9, 1, 2, 3)");
  before->execute("UPDATE DebtCon SET YearMon = 'Keep'");
  before.reset();
  click(w->cmdPrint());
  EXPECT_TRUE(w->fraPrint()->isVisible());
  // The schedule options stay disabled until Check1 is ticked.
  EXPECT_FALSE(w->fraIncAmort()->isEnabled());
  click(w->cmdVR());
  EXPECT_FALSE(w->fraPrint()->isVisible());
  // The consolidated loan prints as one sentence, in the form consolidatedText gives.
  EXPECT_EQ(firstField(db, "DebtCon", "LoanAmtTot").toText(), "15 000 at 12 %p.a. for 24 months.");
  EXPECT_NEAR(firstField(db, "DebtCon", "ANS1").toDouble(), 758.63, 0.005);
  EXPECT_NEAR(firstField(db, "DebtCon", "ANS2").toDouble(), 706.10, 0.005);
  EXPECT_EQ(firstField(db, "DebtCon", "ANS3Text1").toText(), "Monthly saving after consolidation");
  EXPECT_EQ(firstField(db, "DebtCon", "ANS3Text2").toText(), ": ");
  EXPECT_NEAR(firstField(db, "DebtCon", "ANS3").toDouble(), 52.53, 0.005);
  EXPECT_EQ(firstField(db, "DebtCon", "Loan2Int").toDouble(), 22);
  EXPECT_EQ(firstField(db, "DebtCon", "YearMon").toText(), "Keep");
  // Only the marker row remains, so the plain report left Amort alone.
  EXPECT_EQ(amortRows(), 1);
  EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\DebtCons.rpt");
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(), "Debt Consolidation");

  // A rate of 12.5, printed without Calculate, and no saving any more.
  retype(w->numLoanIntTot(), "12.5");
  retype(w->numLoanInt(1), "10");
  // Loans at 10 % now cost less than the consolidated 12.5 %, so the saving disappears.
  retype(w->numLoanInt(2), "10");
  // The consolidated loan prints grouped, as its box shows it.
  retype(w->numLoanAmt(1), "180000");
  EXPECT_EQ(w->numLoanAmtTot()->text(), "185 000");
  click(w->cmdPrint());
  click(w->cmdVR());
  EXPECT_EQ(firstField(db, "DebtCon", "LoanAmtTot").toText(),
            "185 000 at 12.5 %p.a. for 24 months.");
  // Typed after the print, so the checks below still read the row printed with 185000.
  retype(w->numLoanAmt(1), "10000");
  // Without a saving, the saving label and separator print empty and the amount prints zero.
  EXPECT_EQ(firstField(db, "DebtCon", "ANS3Text1").toText(), "");
  EXPECT_EQ(firstField(db, "DebtCon", "ANS3Text2").toText(), "");
  EXPECT_EQ(firstField(db, "DebtCon", "ANS3").toDouble(), 0);
  EXPECT_FALSE(w->numAns(3)->isVisible());

  // Annual amortisation: two years.
  retype(w->numLoanIntTot(), "12");
  click(w->cmdPrint());
  click(w->Check1());
  // Ticking Check1 enables the schedule options, with the yearly one chosen by default.
  EXPECT_TRUE(w->fraIncAmort()->isEnabled());
  EXPECT_TRUE(w->Option1(0)->isChecked());
  click(w->cmdVR());
  EXPECT_EQ(firstField(db, "DebtCon", "YearMon").toText(), "Year");
  auto rows = amort();
  // 24 months make exactly two year rows, and the second ends at a zero balance.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], 1);
  EXPECT_EQ(rows[1][0], 2);
  EXPECT_NEAR(rows[1][3], 0, 0.005);
  // With a schedule, the report switches to DCMonAnn.rpt and the preview title names the kind
  // chosen.
  EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\DCMonAnn.rpt");
  EXPECT_EQ(rpt.previews().back()->windowTitle(), "Debt Consolidation With Annual Amortisation");

  // Monthly amortisation: 24 months.
  click(w->cmdPrint());
  click(w->Option1(1));
  click(w->cmdVR());
  EXPECT_EQ(firstField(db, "DebtCon", "YearMon").toText(), "Month");
  rows = amort();
  // Monthly: one Amort row per month, numbered up to 24.
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[23][0], 24);
  EXPECT_EQ(rpt.previews().back()->windowTitle(), "Debt Consolidation With Monthly Amortisation");
  QString text;
  for (const auto& page : rpt.previews().back()->document().pages)
    for (const auto& op : page.texts) text += op.text + "\n";
  for (const char* s : {"15 000 at 12 %p.a. for 24 months.", "Month", "706.10"})
    EXPECT_TRUE(text.contains(s)) << s;

  // Cancel hides the frame and writes nothing.
  click(w->cmdPrint());
  click(w->cmdPrintCancel());
  EXPECT_FALSE(w->fraPrint()->isVisible());
  // Any message box shown during the test fails it, reporting its text and title.
  for (const auto& m : scripted().messages) ADD_FAILURE() << m.text << " / " << m.title;
}

}  // namespace
