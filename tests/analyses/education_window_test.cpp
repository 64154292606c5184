// The education analysis window and the unit-trust premium calculator, driven as an adviser
// drives them: the answer, the schedule grid, the graph, the range messages, Show Premium from
// both analyses, the premium search with the shipped rates and the printed report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "analyses/education/EducationRecord.h"
#include "analyses/education/frmNAEd.h"
#include "analyses/education/frmPremium.h"
#include "analyses/retirement/frmNARA.h"
#include "core/record/ClientRecord.h"
#include "core/value/Dates.h"
#include "output/graph/frmGraph.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/CoveringFrames.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"
#include "tests/analyses/NAWindowTests.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using analyses::frmNAEd;
using na_test::click;
using na_test::find;
using record::currentRecord;
using window_test::retype;
using Row = std::map<std::string, tv::Variant>;

// Expected answers are the capital with a leading space, followed by this tail.
const std::string kTail = " capital required to invest to provide funds.";

// Each test starts from a fresh current record whose print and default database paths point into a
// temporary folder holding the listed files. It then registers the four windows, so any window
// opened later reads these values.
class EducationWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    currentRecord() = record::ClientRecord();
    currentRecord().set("BirthDate", static_cast<double>(tv::kNoDate));
    currentRecord().set("PrintDbPath", folder_.file("Print.mdb"));
    currentRecord().set("DefaultDbPath", folder_.file("Default.Mdb"));
    currentRecord().set("UTAComPortVal", 0.5);  // loaded at start-up
    analyses::forgetPremiumFound();
    // The analysis windows receive the registry so that their buttons can open the premium
    // calculator and the graph through it.
    area_.registry.add("frmNAEd", [this] { return analyses::makeNAEdWindow(area_.registry); });
    area_.registry.add("frmNARA", [this] { return analyses::makeNARAWindow(area_.registry); });
    area_.registry.add("frmPremium", analyses::makePremiumWindow);
    area_.registry.add("frmGraph", makeGraphWindow);
    ASSERT_TRUE(area_.show(1400, 1000));
  }

  // Opens the window at 200, 200; the cast yields null if the registry returns another kind of
  // window.
  frmNAEd* open() {
    return qobject_cast<frmNAEd*>(area_.registry.open("frmNAEd", QPoint(200, 200)));
  }
  // Returns the calculator only while it is open; tests check for null before using it.
  QWidget* premium() { return area_.registry.find("frmPremium"); }
  // The worked example: a future need of 24 200 and an answer of 66 000.
  static void example() {
    auto& rec = currentRecord();
    rec.set("FundsPD", 20000);
    rec.set("InflationEdu", 10);
    rec.set("YearsToEdu", 2);
    rec.set("FundsForYears", 3);
    rec.set("BankRate", 10);
  }
  static std::string text(QWidget* w, const char* name) {
    return find<QLineEdit>(w, name)->text().toStdString();
  }
  static ui::NumberBox* num(QWidget* w, const char* name) { return find<ui::NumberBox>(w, name); }
  static double field(const char* name) { return currentRecord().num(name); }
  // Types into a box and leaves it with Tab, as the adviser does.
  static void enter(QWidget* w, const char* name, const char* typed) {
    ui::NumberBox* box = num(w, name);
    retype(box, typed);
    QTest::keyClick(box, Qt::Key_Tab);
  }
  // The click lands inside the check box's indicator. Callers tick only boxes that are clear, so
  // the box must end up checked.
  static void tick(QWidget* w, const char* name) {
    auto* box = find<QCheckBox>(w, name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(box->isChecked()) << name;
  }
  // Reads every row of a table from the print database that SetUp copied into the folder.
  std::vector<Row> rows(const std::string& table) const {
    return calc_test::allRows(folder_.file("Print.mdb"), table);
  }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }

  calc_test::ProgramFolder folder_{
      {"Print.mdb", "Default.Mdb", "Educatin.rpt", "EducatnA.rpt", "Torvane.ini"}};
  svc::ScopedScriptedServices services_;
  window_test::WindowArea area_;
};

// Opening the window computes the future need and the answer from the stored values but leaves
// NAEdChanged at 0.
TEST_F(EducationWindow, WorkedExampleAndItsSchedule) {
  example();
  frmNAEd* w = open();
  EXPECT_EQ(text(w, "numFundsFut"), "24 200");
  EXPECT_EQ(text(w, "txtAns"), " 66 000" + kTail);
  EXPECT_EQ(field("NAEdChanged"), 0);

  click(w, "cmdAmort");
  ASSERT_TRUE(w->fraGrid()->isVisible());
  ui::ScheduleGrid* g = w->grdNAED();
  // Five rows: the heading row plus years 1 to 4, where year 4 is the year the capital fails.
  ASSERT_EQ(g->rows(), 5);
  EXPECT_EQ(g->text(0, 0), " Year ");
  EXPECT_EQ(g->text(0, 3), "   Income Required      ");
  const char* expected[4][4] = {{" 1", "66 000", "6 600", "24 200"},
                                {" 2", "48 400", "4 840", "26 620"},
                                {" 3", "26 620", "2 662", "29 282"},
                                {" 4", "", "", "32 210"}};
  for (int r = 1; r <= 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(g->text(r, c).trimmed().toStdString(),
                QString(expected[r - 1][c]).trimmed().toStdString())
          << r << "," << c;
  // Year 4's capital and interest are 0, which the mask shows blank.
  EXPECT_EQ(currentRecord().get("NAAmortCapital", 4).toDouble(), 0);
  EXPECT_EQ(currentRecord().get("NAAmortInterest", 4).toDouble(), 0);
  EXPECT_EQ(g->twipsWidth(), 7400);
  EXPECT_EQ(g->scrollBars(), ui::ScheduleGrid::ScrollBars::None);
  // The grid's height is a fixed 445 twips plus each year's row height, and the frame adds 600
  // twips for its close button.
  int height = 445;
  for (int r = 1; r <= 4; ++r) height += g->rowHeight(r);
  EXPECT_EQ(g->twipsHeight(), height);
  EXPECT_TRUE(w->rect().contains(w->fraGrid()->geometry()));
  // The frame is placed fitted to the grid and its button.
  EXPECT_EQ(ui::placedGeometry(w->fraGrid()).height(), ui::twipsToPixels(height + 600));
  EXPECT_EQ(ui::placedGeometry(w->fraGrid()).width(), g->width());
  // While the schedule is shown, the buttons that change or print the analysis are disabled;
  // Premium and Graph stay usable.
  for (const char* name : {"cmdOK", "cmdCalculate", "cmdPrint", "cmdAmort", "cmdInflation"})
    EXPECT_FALSE(find<QPushButton>(w, name)->isEnabled()) << name;
  for (const char* name : {"cmdPremium", "cmdNAEDGraph"})
    EXPECT_TRUE(find<QPushButton>(w, name)->isEnabled()) << name;

  // Closing the schedule enables Amortization again and returns focus to OK.
  click(w->fraGrid(), "cmdGridClose");
  EXPECT_FALSE(w->fraGrid()->isVisible());
  EXPECT_TRUE(find<QPushButton>(w, "cmdAmort")->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(EducationWindow, OtherSearches) {
  struct Case {
    double fundsPD, years, forYears, bank;
    std::string answer;
  };
  // These are the same searches as the calculation tests: 5 100 when the need equals a capital,
  // 100 when nothing is needed, and no answer when no years of funds are asked for. Inflation
  // stays 0 from the fresh record.
  const Case cases[] = {
      {5000, 0, 1, 0, " 5 100" + kTail},
      {0, 2, 1, 10, "  100" + kTail},
      {20000, 2, 0, 10, ""},
  };
  frmNAEd* w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    auto& rec = currentRecord();
    rec.set("FundsPD", c.fundsPD);
    rec.set("YearsToEdu", c.years);
    rec.set("FundsForYears", c.forYears);
    rec.set("BankRate", c.bank);
    click(w, "cmdCalculate");
    EXPECT_EQ(text(w, "txtAns"), c.answer);
  }
  // No years of funds: Amortization shows nothing and disables nothing.
  EXPECT_EQ(field("NANetCapital"), 0);
  click(w, "cmdAmort");
  EXPECT_FALSE(w->fraGrid()->isVisible());
  EXPECT_TRUE(find<QPushButton>(w, "cmdOK")->isEnabled());
}

TEST_F(EducationWindow, RangeMessagesFlagsAndStoredValues) {
  struct Case {
    const char* box;
    const char* typed;
    const char* text;
    const char* title;
  };
  // Each value is one past its box's limit.
  const Case cases[] = {
      {"numYears", "26", "The Maximum Period is 25 years", "Incorrect Period!"},
      {"numPerRequired", "11", "The Maximum Period is 10 years", "Incorrect Period!"},
      {"numInvestRate", "60", "The maximum Bank Interest Rate allowed is 50%",
       "Incorrect Bank Interest Rate!"},
      {"numInflaRate", "31", "The range for the Inflation Rate is between -5% and 30%",
       "Incorrect Inflation Rate!"},
  };
  auto& rec = currentRecord();
  rec.set("InflationEdu", 35);
  rec.set("FundsForYears", 12);
  rec.set("BankRate", 7);
  // Opening the window lowers inflation 35 to 30 and 12 years to 10, in both the boxes and the
  // record.
  frmNAEd* w = open();
  // Activation brings the stored values within their limits and never marks the client.
  EXPECT_EQ(field("InflationEdu"), 30);
  EXPECT_EQ(num(w, "numInflaRate")->value(), 30);
  EXPECT_EQ(field("FundsForYears"), 10);
  EXPECT_EQ(num(w, "numPerRequired")->value(), 10);
  EXPECT_EQ(field("NAEdChanged"), 0);

  // Moving focus away triggers exactly one message with the expected text and title, and focus
  // goes back to the box that is out of range.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    services_.scripted.messages.clear();
    ui::NumberBox* box = num(w, c.box);
    retype(box, c.typed);
    num(w, "numFundsPres")->setFocus();
    ASSERT_EQ(scripted().messages.size(), 1u);
    EXPECT_EQ(scripted().lastMessage().text, c.text);
    EXPECT_EQ(scripted().lastMessage().title, c.title);
    EXPECT_EQ(scripted().lastMessage().style, 16);
    EXPECT_EQ(QApplication::focusWidget(), box);
  }

  // Typing marks the client; an emptied rate shows 0 after leaving it.
  enter(w, "numInvestRate", "");
  EXPECT_EQ(text(w, "numInvestRate"), "0.000");
  EXPECT_EQ(field("BankRate"), 0);
  EXPECT_EQ(field("NAEdChanged"), 1);
}

// Slot 12 holds a stale 777 before the graph opens. Opening the graph zeroes it and fills slot 1
// with the 66 000 capital, and the graph window opens at the area's corner.
TEST_F(EducationWindow, GraphClearsTheFirstSlotsFirst) {
  example();
  currentRecord().set("NAAmortCapital", 12, 777.0);
  frmNAEd* w = open();
  click(w, "cmdNAEDGraph");
  auto* g = qobject_cast<frmGraph*>(area_.registry.find("frmGraph"));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(currentRecord().get("NAAmortCapital", 12).toDouble(), 0);
  EXPECT_EQ(currentRecord().get("NAAmortCapital", 1).toDouble(), 66000);
  EXPECT_EQ(area_.registry.subWindow("frmGraph")->pos(), QPoint(0, 0));
}

// The calculator is opened directly, without an analysis, so each case types all four inputs. A
// negative target gives the smallest premium of 1.
TEST_F(EducationWindow, PremiumWithTheShippedRates) {
  area_.registry.open("frmPremium", QPoint(0, 0));
  QWidget* p = premium();
  ASSERT_NE(p, nullptr);
  struct Case {
    const char* emv;
    const char* years;
    const char* growth;
    const char* escalation;
    const char* answer;
  };
  const Case cases[] = {
      {"1200", "1", "12", "0", "98"},
      {"10000", "2", "12", "10", "366"},
      {"-500", "2", "12", "10", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.emv);
    enter(p, "numPremEmv", c.emv);
    enter(p, "numPremPeriod", c.years);
    enter(p, "numPremGR", c.growth);
    enter(p, "numPremPEsc", c.escalation);
    click(p, "cmdCalculate");
    EXPECT_EQ(text(p, "numPremAns"), c.answer);
    EXPECT_EQ(field("PremAnswer"), std::stod(c.answer));
  }
  // Growth 0: Calculate changes nothing.
  enter(p, "numPremGR", "0");
  click(p, "cmdCalculate");
  EXPECT_EQ(text(p, "numPremAns"), "1");
  EXPECT_EQ(field("PremAnswer"), 1);
  EXPECT_TRUE(scripted().messages.empty());
}

// A fee of 100 in the default database leaves nothing invested. The box is emptied, the stored
// answer of 55 is kept and the wait cursor is released.
TEST_F(EducationWindow, PremiumEndsWhenNothingIsInvestedAndReadsTheFeeAgain) {
  db::Database::open(folder_.file("Default.Mdb"))->execute("UPDATE MutualFunds SET UTCOM = 100");
  area_.registry.open("frmPremium", QPoint(0, 0));
  QWidget* p = premium();
  currentRecord().set("PremAnswer", 55.0);
  enter(p, "numPremEmv", "10000");
  enter(p, "numPremPeriod", "2");
  enter(p, "numPremGR", "12");
  enter(p, "numPremPEsc", "10");
  click(p, "cmdCalculate");
  EXPECT_EQ(field("PremAnswer"), 55);
  EXPECT_EQ(text(p, "numPremAns"), "");
  EXPECT_EQ(scripted().waitCursorDepth, 0);

  // A reset of the record zeroes the fee; the calculator reads it again when it loads.
  db::Database::open(folder_.file("Default.Mdb"))->execute("UPDATE MutualFunds SET UTCOM = 5");
  ASSERT_TRUE(area_.registry.unload("frmPremium"));
  currentRecord().set("UTAMFee", 0.0);
  area_.registry.open("frmPremium", QPoint(0, 0));
  p = premium();
  enter(p, "numPremEmv", "10000");
  enter(p, "numPremPeriod", "2");
  enter(p, "numPremGR", "12");
  enter(p, "numPremPEsc", "10");
  click(p, "cmdCalculate");
  EXPECT_EQ(text(p, "numPremAns"), "366");
}

// From the education window the calculator gets caller mode 1, the 66 000 capital as its target
// and the 2 years to education as its term, and focus moves to growth.
TEST_F(EducationWindow, ShowPremiumFromBothAnalyses) {
  example();
  frmNAEd* w = open();
  click(w, "cmdPremium");
  QWidget* p = premium();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(field("PremCallerMode"), 1);
  EXPECT_EQ(text(p, "numPremEmv"), "66 000");
  EXPECT_EQ(text(p, "numPremPeriod"), "2");
  EXPECT_EQ(QApplication::focusWidget(), num(p, "numPremGR"));
  enter(p, "numPremGR", "10");
  click(p, "cmdCalculate");
  EXPECT_EQ(text(p, "numPremAns"), "2 581");

  // The retirement analysis's first case: the cover required over the years to retirement.
  auto& rec = currentRecord();
  rec.set("IncomePD", 12000);
  rec.set("CoverYears", 20);
  rec.set("InflationRA", 5);
  rec.set("BankInvestRate", 8);
  rec.set("CurrAge", 55);
  rec.set("AgeRetiment", 65);
  rec.set("AnsLAss1", 1500000);
  rec.set("AnsLAss2", 500000);
  rec.set("AnsLLib1", 200000);
  QWidget* nara = area_.registry.open("frmNARA", QPoint(50, 50));
  click(nara, "cmdPremium");
  EXPECT_EQ(field("PremCallerMode"), 2);
  EXPECT_EQ(text(p, "numPremEmv"), "1 570 000");
  EXPECT_EQ(text(p, "numPremPeriod"), "10");
  EXPECT_EQ(find<QLabel>(p, "Label1(1)")->text(), "Investment period ");

  // At age 13 the term would be 52 years, so it becomes 50 and the label says so. The retirement
  // window is brought forward so that its button receives the click.
  rec.set("CurrAge", 13);
  area_.registry.bringToFront("frmNARA");
  click(nara, "cmdPremium");
  EXPECT_EQ(text(p, "numPremPeriod"), "50");
  EXPECT_EQ(find<QLabel>(p, "Label1(1)")->text(), "Investment period (reduced to 50 years)");
}

TEST_F(EducationWindow, PrintWithScheduleAndPremium) {
  example();
  frmNAEd* w = open();
  click(w, "cmdPremium");
  QWidget* p = premium();
  enter(p, "numPremGR", "10");
  click(p, "cmdCalculate");
  ASSERT_EQ(text(p, "numPremAns"), "2 581");

  // Ticking both boxes prints with the schedule and the premium block, and returns the single NAED
  // row written to the print database.
  const auto print = [&] {
    area_.registry.bringToFront("frmNAEd");
    click(w, "cmdPrint");
    EXPECT_TRUE(w->fraPrint()->isVisible());
    EXPECT_EQ(ui::placedGeometry(w->fraPrint()).y(), ui::twipsToPixels(840));
    if (!find<QCheckBox>(w, "Check1")->isChecked()) tick(w, "Check1");
    if (!find<QCheckBox>(w, "Check2")->isChecked()) tick(w, "Check2");
    click(w, "cmdVR");
    EXPECT_FALSE(w->fraPrint()->isVisible());
    return rows("NAED").at(0);
  };
  Row naed = print();
  EXPECT_EQ(naed.at("FundsReq").toText(), " 66 000 required to invest to provide funds.");
  EXPECT_EQ(naed.at("BirthDate").toText(), " ");
  EXPECT_EQ(naed.at("PremGR").toDouble(), 66000);
  EXPECT_EQ(naed.at("PremPEsc").toDouble(), 2);
  EXPECT_EQ(naed.at("ALTEMV").toDouble(), 10);
  EXPECT_EQ(naed.at("PremAns").toDouble(), 2581);
  EXPECT_EQ(naed.at("PremHeading").toText(), "Premium Calculation (Using Unit Trust)");
  const std::vector<Row> amort = rows("Amort");
  ASSERT_EQ(amort.size(), 4u);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(amort[r].at("Year").toDouble(), r + 1);
  EXPECT_EQ(amort[0].at("Capital").toDouble(), 66000);
  // With the schedule included, the report file with amortisation is used, and the preview carries
  // the matching title.
  EXPECT_EQ(report::rptMainPrint().reportFileName(), folder_.path() + "\\EducatnA.rpt");
  ASSERT_FALSE(report::rptMainPrint().previews().empty());
  EXPECT_EQ(report::rptMainPrint().previews().back()->windowTitle().toStdString(),
            "Needs Analysis for Education Including Amortisation");

  const auto blank = [](const Row& r) {
    return r.at("PremHeading").toText().empty() && r.at("PremYears").toText().empty() &&
           r.at("PremGR").toDouble() == 0 && r.at("PremAns").toDouble() == 0 &&
           r.at("ALTEMV").toDouble() == 0;
  };
  // A growth rate changed without Calculate blanks the block; Calculate fills it again.
  area_.registry.bringToFront("frmPremium");
  enter(p, "numPremGR", "12");
  EXPECT_TRUE(blank(print()));
  area_.registry.bringToFront("frmPremium");
  click(p, "cmdCalculate");
  EXPECT_EQ(text(p, "numPremAns"), "2 526");
  EXPECT_EQ(print().at("PremAns").toDouble(), 2526);
  // So do other years to education.
  enter(w, "numYears", "3");
  EXPECT_TRUE(blank(print()));
  // The unused block prints nothing: no bare "0.000" under the answer.
  for (const auto& page : report::rptMainPrint().previews().back()->document().pages)
    for (const auto& op : page.texts) EXPECT_NE(op.text.trimmed().toStdString(), "0.000");
  EXPECT_TRUE(scripted().messages.empty());
}

}  // namespace

namespace {

// Printing directly with neither box ticked uses the plain report without a schedule or premium
// section. Two file prompts are scripted because the optional kept copy prints again.
TEST_F(EducationWindow, PrintingDirectlyPrintsTheAnalysisWithoutTheSchedule) {
  example();
  currentRecord().set("Name", "J Botha");
  // Each print asks for its file (the kept copy's too).
  const std::string printed = folder_.file("printed.pdf");
  window_test::printToFile(services_.scripted, printed, 2);
  frmNAEd* w = open();
  click(w, "cmdPrint");
  click(w, "cmdPD");
  EXPECT_TRUE(scripted().messages.empty());
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_EQ(report::rptMainPrint().reportFileName(), folder_.path() + "\\Educatin.rpt");
  const std::string text = calc_test::pdfText(printed);
  EXPECT_NE(text.find("66 000 required to invest to provide funds."), std::string::npos);
  EXPECT_EQ(text.find("Premium Calculation"), std::string::npos);
  // When the KEEP_EDU_PDF environment variable is set, screenshots of the schedule and the print
  // frame are saved, along with the printed file, under that name.
  if (const char* keep = std::getenv("KEEP_EDU_PDF")) {
    click(w, "cmdAmort");
    w->grab().save(QString(keep) + ".png");
    click(w->fraGrid(), "cmdGridClose");
    click(w, "cmdPrint");
    w->grab().save(QString(keep) + "2.png");
    QTest::mouseClick(find<QCheckBox>(w, "Check1"), Qt::LeftButton, {}, QPoint(8, 8));
    click(w, "cmdPD");
    QFile::copy(QString::fromStdString(printed), keep);
  }
}

}  // namespace

namespace {

// The window opens with focus in its first box. Each entry selects the old text with Ctrl+A before
// typing, and the review dates are left empty.
TEST_F(EducationWindow, TheKeyboardAlone) {
  frmNAEd* w = open();
  // The window opens in its first box; Tab goes along the rows of captioned boxes (the
  // inflation rate, then the years to education beside it), through the review dates, then to
  // the buttons.
  const std::pair<const char*, const char*> typed[] = {
      {"numFundsPres", "20000"}, {"numInflaRate", "10"},  {"numYears", "2"},
      {"numPerRequired", "3"},   {"numInvestRate", "10"}, {"dtEducLastReview", ""},
      {"dtEducNextReview", ""}};
  for (const auto& [name, text] : typed) {
    QWidget* box = QApplication::focusWidget();
    ASSERT_EQ(box->objectName().toStdString(), name);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
  }
  // After the last review date, Tab reaches OK and then Calculate, and Space presses it. The typed
  // values mark the client, so NAEdChanged is 1.
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w->cmdCalculate());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(text(w, "txtAns"), " 66 000" + kTail);
  EXPECT_EQ(field("NAEdChanged"), 1);
  // Alt+A opens the schedule.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(w->fraGrid()->isVisible());
}

}  // namespace
