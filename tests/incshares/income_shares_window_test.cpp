/*
 * Window tests for the income-from-shares calculator, driven through a main window's registry.
 * Each test gets a temporary program folder with copies of the supplied files, and the current
 * record points at its Default.Mdb. The test writes a client's inputs into the current record,
 * opens the window, and works its boxes, options and buttons. It then checks the grids' text, the
 * record fields, the window's changed flag, the rows stored in Print.mdb and Default.Mdb, and the
 * messages the scripted services caught. close() unloads the window and flushes deferred deletes,
 * so a test can open it again from the record.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "calculators/incshares/frmIncomeShares.h"
#include "clientfile/FileCommands.h"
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

using calc::frmIncomeShares;
using calc_test::firstField;
using window_test::retype;
using window_test::type;

// One client's inputs as setClient writes them; escalation and tax default to 0, so most cases
// give only the first four.
struct Client {
  double invest, growth, income;
  const char* mode;
  double escalation = 0, tax = 0;
};

// Every test starts from a fresh folder and a fresh main window; the record is shared and keeps
// whatever earlier steps left in it.
class IncomeSharesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // IncFromshares.rpt is the report the print tests expect to be loaded from this folder.
    folder_ = std::make_unique<calc_test::ProgramFolder>(
        std::vector<std::string>{"Print.mdb", "Default.Mdb", "IncFromshares.rpt", "Torvane.ini"});
    // The window reads and stores its default rates in this database, so the path is set before
    // any window opens.
    record::currentRecord().set("DefaultDbPath", folder_->file("Default.Mdb"));
    main_ = std::make_unique<calc_test::MainWindow>();
    // The factory captures this, so each opening builds the window against the registry of the
    // current main_.
    main_->registry->add("frmIncomeShares",
                         [this] { return calc::makeIncomeSharesWindow(*main_->registry); });
    // Registered so that cmdGraph can open the chart through the same registry, where the graph
    // test finds it.
    main_->registry->add("frmGraph", makeGraphWindow);
  }
  // Drops the main window first, while the folder and scripted services it may use still exist.
  void TearDown() override { main_.reset(); }

  // Writes only the six inputs; other fields, such as the default rates, keep their earlier
  // values.
  static void setClient(const Client& c) {
    auto& rec = record::currentRecord();
    rec.set("InvestAmount", c.invest);
    rec.set("ISGrowthRate", c.growth);
    rec.set("InitPercRequire", c.income);
    rec.set("AnnMonIncShare", std::string(c.mode));
    rec.set("AnnIncEsca", c.escalation);
    rec.set("EffTaxRate", c.tax);
  }
  // Returns null when the registry gives back something that is not an frmIncomeShares.
  frmIncomeShares* open() {
    return qobject_cast<frmIncomeShares*>(main_->registry->open("frmIncomeShares"));
  }
  // Unloading only schedules the deletion; sending the DeferredDelete events destroys the window
  // now, so the next open in the same test does not meet the old one.
  void close() {
    main_->registry->unload("frmIncomeShares");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A numeric field of the current record, read after typing to check what the window stored.
  static double field(const char* name) { return record::currentRecord().num(name); }
  // The window's changed flag; tests set it before opening to see whether opening or typing
  // changes it.
  static int flag() { return window_test::changedFlag("IncomeSharesChanged"); }
  static void setFlag(int v) { window_test::setChangedFlag("IncomeSharesChanged", v); }
  std::string printDb() const { return folder_->file("Print.mdb"); }
  std::string defaultDb() const { return folder_->file("Default.Mdb"); }
  // The scripted services catch the messages the window would show, for tests to count and read.
  const svc::ScriptedServices& scripted() const { return services_.scripted; }
  svc::ScriptedServices& scripted() { return services_.scripted; }

  // The summary's year, capital, income and tax cells of row k.
  static std::vector<QString> summaryRow(frmIncomeShares* w, int k) {
    std::vector<QString> cells;
    // Columns 0 to 3 are year, capital, income and tax; row 0 is the heading, so k counts summary
    // rows from 1.
    for (int c = 0; c < 4; ++c) cells.push_back(w->grdPayments()->text(k, c));
    return cells;
  }

  // Declared first, so it is built before the folder and main window and destroyed after them.
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::ProgramFolder> folder_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

using Row = std::vector<QString>;

TEST_F(IncomeSharesWindow, OpeningShowsTheSummaryAndMarksNoChange) {
  struct Case {
    Client client;
    int k;
    Row row;
  };
  // Figures are the summary rounded to whole rand and grouped by thousands with a space, e.g.
  // capital 999214 shows as "999 214"; the year cell is padded with spaces.
  const Case cases[] = {
      {{1000000, 10, 100000, "annually", 0, 10}, 1, {"     1    ", "999 214", "100 000", "0"}},
      {{1000000, 10, 100000, "annually", 0, 10}, 4, {"     5    ", "995 200", "100 000", "261"}},
      {{1000000, 10, 100000, "annually", 0, 10}, 7, {"    20    ", "954 962", "100 000", "1 819"}},
      // Monthly: the year's twelve amounts summed.
      {{1000000, 10, 5000, "monthly"}, 1, {"     1    ", "", "60 000", "0"}},
      // The capital runs out in month 32: the later rows show year 0 and zeros.
      {{100000, 10, 3500, "monthly"}, 2, {"     2    ", "28 094", "42 000", "0"}},
      {{100000, 10, 3500, "monthly"}, 3, {"     0    ", "0", "0", "0"}},
      {{100000, 10, 3500, "monthly"}, 7, {"    0    ", "0", "0", "0"}},
      // Nothing to project: the grid is filled once, with zeros.
      {{0, 10, 5000, "monthly"}, 1, {"     0    ", "0", "0", "0"}},
  };
  for (const Case& c : cases) {
    // Each case runs with the flag cleared and with it set, to show that opening leaves it as it
    // was either way.
    for (int before : {0, 1}) {
      SCOPED_TRACE(c.client.invest);
      SCOPED_TRACE(c.k);
      setClient(c.client);
      setFlag(before);
      frmIncomeShares* w = open();
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->windowTitle(), "Income From Shares");
      Row row = summaryRow(w, c.k);
      if (c.row[1].isEmpty()) row[1].clear();  // not what this case is about
      EXPECT_EQ(row, c.row);
      // Eight rows: the heading and seven summary rows.
      EXPECT_EQ(w->grdPayments()->rows(), 8);
      EXPECT_EQ(w->grdPayments()->text(0, 3), "  Tax due on income   ");
      EXPECT_EQ(flag(), before);
      close();
    }
  }
}

TEST_F(IncomeSharesWindow, EveryBoxStoresAtOnceAndMarksTheWindowChanged) {
  setClient({1000000, 10, 5000, "monthly"});
  struct Case {
    // A pointer to the accessor that returns each box, so one loop can type into all ten boxes.
    ui::NumberBox* (frmIncomeShares::*box)() const;
    const char* typed;
    const char* field;
    double stored;
  };
  const Case cases[] = {
      {&frmIncomeShares::numInvestAmount, "250000", "InvestAmount", 250000},
      {&frmIncomeShares::numGrowthRate, "8.04", "ISGrowthRate", 8.04},
      {&frmIncomeShares::numInitPercRequire, "7000", "InitPercRequire", 7000},
      {&frmIncomeShares::numAnnIncEsca, "5.5", "AnnIncEsca", 5.5},
      {&frmIncomeShares::numEffTaxRate, "12", "EffTaxRate", 12},
      {&frmIncomeShares::numInitCom, "3.125", "InitCom", 3.125},
      {&frmIncomeShares::numInitAdminFee, "500", "InitAdminFee", 500},
      {&frmIncomeShares::numAnnDivBonus, "2", "AnnDivBonus", 2},
      {&frmIncomeShares::numAnnManFee, "1", "AnnManFee", 1},
      {&frmIncomeShares::numTrailComm, "0.5", "IncSharesTrailComm", 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    setFlag(0);
    frmIncomeShares* w = open();
    ASSERT_EQ(flag(), 0);
    // The default-rates frame is opened in every case, so the five rate boxes in it can take
    // typing like the others.
    w->cmdDefaultRates()->click();
    // The record field must change as soon as the box is retyped, without Calculate or OK, and the
    // window is then marked changed.
    retype((w->*c.box)(), c.typed);
    EXPECT_EQ(field(c.field), c.stored);
    EXPECT_EQ(flag(), 1);
    // 8.04 % a year converts to 7.76 % nominal, the same conversion that turns 10 % into 9.57 %.
    if (c.box == &frmIncomeShares::numGrowthRate) {
      EXPECT_DOUBLE_EQ(w->IncSharesNomRate(), 7.76);
    }
    close();
  }
  // Default rates typed without "&OK" are not stored.
  EXPECT_EQ(firstField(defaultDb(), "IncFromShares", "InitCom").toDouble(), 0);
}

TEST_F(IncomeSharesWindow, ARateAbove99BecomesNoGrowthAtAll) {
  setClient({1000000, 10, 100000, "annually"});
  frmIncomeShares* w = open();
  EXPECT_DOUBLE_EQ(w->IncSharesNomRate(), 9.57);
  // A growth rate above 99 is replaced by 0 without a message; focus stays in the box, and the
  // record and nominal rate follow to 0.
  type(w->numGrowthRate(), "99.5");
  EXPECT_EQ(w->numGrowthRate()->value(), 0);
  EXPECT_EQ(w->numGrowthRate()->text(), "0.00");
  EXPECT_EQ(field("ISGrowthRate"), 0);
  EXPECT_EQ(w->IncSharesNomRate(), 0);
  EXPECT_EQ(QApplication::focusWidget(), w->numGrowthRate());
  EXPECT_TRUE(scripted().messages.empty());
  w->cmdCalculate()->click();
  // With no growth, escalation or tax, year 1 ends at 1 000 000 − 100 000 = 900 000; ten such
  // draws use up the capital, so row 7 (year 20) shows 0.
  EXPECT_EQ(w->grdPayments()->text(1, 1), "900 000");
  EXPECT_EQ(w->grdPayments()->text(7, 1), "0");
}

TEST_F(IncomeSharesWindow, TheIncomeModeRecalculatesAtOnce) {
  setClient({1000000, 10, 5000, "annually"});
  setFlag(0);
  frmIncomeShares* w = open();
  EXPECT_TRUE(w->optAnnually()->isChecked());
  // Annual mode draws 5 000 once in year 1; after the switch to monthly the same amount is drawn
  // twelve times, 60 000.
  EXPECT_EQ(w->grdPayments()->text(1, 2), "5 000");
  // Clicking the option stores the mode, recalculates and marks the window changed, with no
  // Calculate pressed.
  QTest::mouseClick(w->optMonthly(), Qt::LeftButton);
  EXPECT_EQ(record::currentRecord().text("AnnMonIncShare"), "monthly");
  EXPECT_EQ(w->grdPayments()->text(1, 2), "60 000");
  EXPECT_EQ(flag(), 1);
  close();

  // A damaged mode selects neither option and projects nothing.
  setClient({1000000, 10, 5000, "weekly"});
  w = open();
  EXPECT_FALSE(w->optAnnually()->isChecked());
  EXPECT_FALSE(w->optMonthly()->isChecked());
  // With neither option selected nothing is projected, so year 1's capital is 0.
  EXPECT_EQ(w->grdPayments()->text(1, 1), "0");
  QTest::mouseClick(w->cmdAmort(), Qt::LeftButton);
  // Without a mode the schedule holds only its heading row.
  EXPECT_EQ(w->grdIncShares()->rows(), 1);
  EXPECT_EQ(w->grdIncShares()->text(0, 1), "     Capital      ");
}

TEST_F(IncomeSharesWindow, StoredDefaultRatesServeEveryLaterOpening) {
  setClient({1000000, 10, 6000, "monthly", 5, 10});
  frmIncomeShares* w = open();
  QTest::mouseClick(w->cmdDefaultRates(), Qt::LeftButton);
  ASSERT_TRUE(w->fraDefaultRates()->isVisible());
  // Placement is checked in pixels; 960 twips at 15 twips a pixel is 64.
  EXPECT_EQ(ui::placedGeometry(w->fraDefaultRates()).y(), 64);  // 960 twips
  retype(w->numInitCom(), "3");
  retype(w->numInitAdminFee(), "500");
  retype(w->numAnnDivBonus(), "2");
  retype(w->numAnnManFee(), "1");
  retype(w->numTrailComm(), "0.5");
  // OK hides the frame, recalculates with the five rates and stores them in the IncFromShares row
  // of Default.Mdb.
  QTest::mouseClick(w->cmdOKDefault(), Qt::LeftButton);
  EXPECT_FALSE(w->fraDefaultRates()->isVisible());
  // The same figures as the calculation gives for these inputs and rates, rounded and grouped as
  // the grid shows them.
  const Row year1 = {"     1    ", "1 005 007", "72 000", "0"};
  const Row year5 = {"     5    ", "1 119 371", "87 516", "105"};
  const Row year20 = {"    20    ", "935 109", "181 940", "4 122"};
  EXPECT_EQ(summaryRow(w, 1), year1);
  const struct {
    const char* column;
    double value;
  } stored[] = {{"InitCom", 3},
                {"InitAdminFee", 500},
                {"AnnDivBonus", 2},
                {"AnnManFee", 1},
                {"TrailComm", 0.5}};
  // The trail rate's column is TrailComm here, while the record field is IncSharesTrailComm.
  for (const auto& s : stored)
    EXPECT_EQ(firstField(defaultDb(), "IncFromShares", s.column).toDouble(), s.value) << s.column;
  close();

  // Another client (the record reset sets the rates to 0): the window reads them again.
  record::currentRecord() = record::ClientRecord();
  // A fresh record loses the database paths too, so they are set again before opening.
  record::currentRecord().set("DefaultDbPath", defaultDb());
  record::currentRecord().set("PrintDbPath", printDb());
  setClient({1000000, 10, 6000, "monthly", 5, 10});
  w = open();
  // Both the boxes and the record fields hold the stored rates, and the summary matches the
  // figures shown when the rates were typed.
  EXPECT_EQ(w->numInitAdminFee()->value(), 500);
  EXPECT_EQ(w->numTrailComm()->value(), 0.5);
  EXPECT_EQ(field("AnnDivBonus"), 2);
  EXPECT_EQ(summaryRow(w, 1), year1);
  EXPECT_EQ(summaryRow(w, 4), year5);
  EXPECT_EQ(summaryRow(w, 7), year20);
  // Reading the stored rates shows no message.
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(IncomeSharesWindow, AMissingRatesTableIsReportedAndTheWindowWorksOn) {
  {
    // Only the table's rows are deleted; the handle goes out of scope before the window opens the
    // database.
    auto database = db::Database::open(defaultDb());
    database->execute("DELETE FROM IncFromShares");
  }
  setClient({1000000, 10, 5000, "monthly"});
  frmIncomeShares* w = open();
  ASSERT_NE(w, nullptr);
  // Exactly one message, naming both the table and the database, with the 16 bit set in its style.
  ASSERT_EQ(scripted().messages.size(), 1u);
  EXPECT_NE(scripted().messages[0].text.find("IncFromShares"), std::string::npos);
  EXPECT_NE(scripted().messages[0].text.find("Default.Mdb"), std::string::npos);
  EXPECT_EQ(scripted().messages[0].style & 16, 16);
  // With no stored rates the window uses 0 and still projects: 12 × 5 000 = 60 000 in year 1.
  EXPECT_EQ(field("InitCom"), 0);
  EXPECT_EQ(w->grdPayments()->text(1, 2), "60 000");

  // Storing into the table without its row fails the same way; the rates stay in use.
  w->cmdDefaultRates()->click();
  // Storing fails with a second message, yet the typed rate stays in the record and the frame
  // still closes.
  retype(w->numInitAdminFee(), "1000");
  w->cmdOKDefault()->click();
  ASSERT_EQ(scripted().messages.size(), 2u);
  EXPECT_NE(scripted().messages[1].text.find("IncFromShares"), std::string::npos);
  EXPECT_NE(scripted().messages[1].text.find("Default.Mdb"), std::string::npos);
  EXPECT_EQ(field("InitAdminFee"), 1000);
  EXPECT_FALSE(w->fraDefaultRates()->isVisible());
}

TEST_F(IncomeSharesWindow, HelpPanelsOpenTogetherTheLaterInFront) {
  setClient({1000000, 10, 5000, "monthly"});
  frmIncomeShares* w = open();
  EXPECT_FALSE(w->fraHelpTax()->isVisible());
  EXPECT_FALSE(w->fraHelpIntPortion()->isVisible());
  // Both panels can be open at once; the one opened later comes later among the window's children,
  // which is Qt's drawing order, so it lies in front.
  QTest::mouseClick(w->cmdHelpTaxRates(), Qt::LeftButton);
  QTest::mouseClick(w->cmdHelpIntPort(), Qt::LeftButton);
  ASSERT_TRUE(w->fraHelpTax()->isVisible());
  ASSERT_TRUE(w->fraHelpIntPortion()->isVisible());
  EXPECT_GT(w->children().indexOf(w->fraHelpIntPortion()), w->children().indexOf(w->fraHelpTax()));
  // The panels' tops are 520 and 720 twips down, compared after conversion to pixels.
  EXPECT_EQ(ui::placedGeometry(w->fraHelpTax()).y(), ui::twipsToPixels(520));
  EXPECT_EQ(ui::placedGeometry(w->fraHelpIntPortion()).y(), ui::twipsToPixels(720));

  EXPECT_TRUE(w->Label2()->text().startsWith("In addition to the income you choose to receive"));
  EXPECT_TRUE(w->Label2()->text().endsWith("can be ignored. [Based on 2017 tax year]"));
  const QStringList lines = w->Text1()->toPlainText().split('\n');
  // The text ends with a line break, so splitting on it leaves an empty last element.
  ASSERT_EQ(lines.size(), 37);  // 36 lines, each ended by a line break
  EXPECT_EQ(lines[0],
            "Income from the disposal or sale of units/shares is treated as Capital Gain ");
  EXPECT_EQ(lines[13],
            "was your only income then the tax due on a taxable income of R104,000 will");
  // A blank separator line inside the help text.
  EXPECT_EQ(lines[18], "");
  EXPECT_EQ(lines[35], "     units/shares is only 15.7%");

  // Each panel has its own OK, and closing one leaves the other open.
  QTest::mouseClick(w->cmdOkHelpIntPortInc(), Qt::LeftButton);
  EXPECT_FALSE(w->fraHelpIntPortion()->isVisible());
  EXPECT_TRUE(w->fraHelpTax()->isVisible());
  QTest::mouseClick(w->cmdOKHelpTax(), Qt::LeftButton);
  EXPECT_FALSE(w->fraHelpTax()->isVisible());
}

TEST_F(IncomeSharesWindow, TheScheduleListsMonthsOrYearsUntilTheCapitalRunsOut) {
  struct Case {
    Client client;
    int rows;  // the heading included
    const char* first;
    Row last;
    bool shrunk;
  };
  // rows counts the heading: capital out in month 32 gives 33 rows, the last showing the stop
  // month's zeros; annual mode lists years.
  const Case cases[] = {
      {{100000, 10, 3500, "monthly"}, 33, " Month ", {"32", "0", "0", "0"}, false},
      {{1000000, 10, 5000, "monthly"}, 601, " Month ", {"600", "", "5 000", "0"}, false},
      {{1000000, 10, 50000, "annually"}, 51, "  Year  ", {"50", "", "50 000", "0"}, false},
      {{250000, 0, 100000, "annually"}, 3, "  Year  ", {"2", "0", "0", "0"}, false},
      {{35000, 0, 5000, "monthly"}, 8, " Month ", {"7", "0", "0", "0"}, true},
      // Out at the first yearly draw: one year, all 0.
      {{5000, 0, 6000, "annually"}, 2, "  Year  ", {"1", "0", "0", "0"}, false},
      // Nothing to project: every month listed, all 0.
      {{0, 10, 5000, "monthly"}, 601, " Month ", {"600", "0", "0", "0"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    setClient(c.client);
    frmIncomeShares* w = open();
    QTest::mouseClick(w->cmdAmort(), Qt::LeftButton);
    ui::ScheduleGrid* grid = w->grdIncShares();
    ASSERT_TRUE(w->fraGrid()->isVisible());
    EXPECT_EQ(grid->rows(), c.rows);
    EXPECT_EQ(grid->text(0, 0), c.first);
    EXPECT_EQ(grid->text(0, 3), "Tax due on income");
    if (!c.last.empty()) {
      Row last;
      for (int col = 0; col < 4; ++col) last.push_back(grid->text(c.rows - 1, col));
      // An empty expected capital means the case does not check it.
      if (c.last[1].isEmpty()) last[1].clear();
      EXPECT_EQ(last, c.last);
    }
    // The width is always 6840 twips; the height drops below 4550 twips only for the short
    // seven-month schedule, and the frame never reaches past the window's bottom.
    EXPECT_EQ(grid->twipsWidth(), 6840);
    EXPECT_EQ(ui::placedGeometry(w->fraGrid()).y(), ui::twipsToPixels(560));
    EXPECT_EQ(grid->twipsHeight() < 4550, c.shrunk);
    EXPECT_LE(w->fraGrid()->geometry().bottom(), w->height());
    // Closing empties the grid and puts focus back on cmdOK.
    QTest::mouseClick(w->cmdGridClose(), Qt::LeftButton);
    EXPECT_FALSE(w->fraGrid()->isVisible());
    EXPECT_EQ(grid->text(0, 0), "");
    EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
    close();
  }
}

TEST_F(IncomeSharesWindow, TheGraphChartsUpToTwentyYears) {
  struct Case {
    Client client;
    int years;
  };
  const Case cases[] = {{{100000, 10, 3500, "monthly"}, 2},
                        {{1000000, 10, 5000, "monthly"}, 20},
                        {{35000, 0, 5000, "monthly"}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.years);
    setClient(c.client);
    frmIncomeShares* w = open();
    // cmdGraph stores up to twenty chart years and the chart kind 2 in the record, then opens
    // frmGraph with three series; capital out in month 32 gives 2 whole years, out in month 7
    // gives none.
    QTest::mouseClick(w->cmdGraph(), Qt::LeftButton);
    auto* g = qobject_cast<frmGraph*>(main_->registry->find("frmGraph"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->windowTitle(), "Income From Shares");
    EXPECT_EQ(field("AmortGraphYears"), c.years);
    EXPECT_EQ(field("AmortGraphKind"), 2);
    EXPECT_EQ(g->description().seriesCount(), 3);
    // Unloaded before the next case, so each case finds a newly opened chart.
    main_->registry->unload("frmGraph");
    close();
  }
  // No investment: nothing happens.
  setClient({0, 10, 5000, "monthly"});
  frmIncomeShares* w = open();
  QTest::mouseClick(w->cmdGraph(), Qt::LeftButton);
  // Without an investment no chart window is loaded.
  EXPECT_FALSE(main_->registry->isLoaded("frmGraph"));
}

TEST_F(IncomeSharesWindow, PrintWritesTheYearsAndTheCommissionsChosen) {
  setClient({100000, 10, 3500, "monthly", 0, 10});
  frmIncomeShares* w = open();
  // A 3 % initial and a 0.5 % trail rate are stored first, so the commission statements have
  // something to say.
  w->cmdDefaultRates()->click();
  retype(w->numInitCom(), "3");
  retype(w->numTrailComm(), "0.5");
  w->cmdOKDefault()->click();
  // The print frame's opening alone writes the figures into Print.mdb, before any choice is made
  // in it.
  w->cmdPrint()->click();
  ASSERT_TRUE(w->fraPrint()->isVisible());
  EXPECT_EQ(ui::placedGeometry(w->fraPrint()).y(), 96);  // 1440 twips
  const std::string db = printDb();
  EXPECT_EQ(firstField(db, "IncFromShares", "AnnMonIncShare").toText(), "monthly");
  EXPECT_EQ(firstField(db, "IncFromShares", "InvestAmount").toDouble(), 100000);
  // Year 1 draws 12 × 3 500 = 42 000; with the capital out in month 32, years 3 to 7 are 0.
  EXPECT_EQ(firstField(db, "IncFromShares", "IncDrawn1").toDouble(), 42000);
  EXPECT_GT(firstField(db, "IncFromShares", "MonRep2").toDouble(), 0);
  for (int k = 3; k <= 7; ++k)
    for (const char* f : {"MonRep", "Total", "IncDrawn"})
      EXPECT_EQ(firstField(db, "IncFromShares", f + std::to_string(k)).toDouble(), 0) << f << k;
  for (int k = 1; k <= 7; ++k)  // monthly mode records no escalation
    EXPECT_TRUE(firstField(db, "IncFromShares", "IntPaid" + std::to_string(k)).isNull()) << k;

  // Ticked, cmdVR writes all three statements, hides the frame and opens one preview of the
  // report.
  QTest::mouseClick(w->chkIncComms(), Qt::LeftButton);
  w->cmdVR()->click();
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_EQ(firstField(db, "IncFromShares", "ComStatement_1").toText(),
            "The following commissions are payable\u2026");
  EXPECT_EQ(firstField(db, "IncFromShares", "ComStatement_2").toText(),
            "A commission amount equal to 3% of the initial capital amount invested is payable.");
  EXPECT_EQ(firstField(db, "IncFromShares", "ComStatement_3").toText(),
            "Trail commission of 1/12th of 0.5% of the capital will be paid monthly.");
  report::ReportObject& rpt = report::rptMainPrint();
  // The report file is found in the program folder, joined with a backslash.
  EXPECT_EQ(rpt.reportFileName(), folder_->path() + "\\IncFromshares.rpt");
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(), "Income From Shares");
  QString text;
  for (const auto& page : rpt.previews()[0]->document().pages)
    for (const auto& op : page.texts) text += op.text + "\n";
  // All the preview's text runs are joined, so the figures and the statement can be searched for
  // anywhere.
  for (const char* shown : {"100 000", "42 000", "23 848", "A commission amount equal to 3%"})
    EXPECT_TRUE(text.contains(shown)) << shown << " not in\n" << text.toStdString();

  // Unticked: every statement is emptied, also after Cancel.
  w->cmdPrint()->click();
  // Cancel writes no statements; the box stays unticked into the next print, whose cmdVR empties
  // all three.
  QTest::mouseClick(w->chkIncComms(), Qt::LeftButton);
  w->cmdPrintCancel()->click();
  EXPECT_EQ(firstField(db, "IncFromShares", "ComStatement_2").toText(),
            "A commission amount equal to 3% of the initial capital amount invested is payable.");
  w->cmdPrint()->click();
  w->cmdVR()->click();
  for (const char* f : {"ComStatement_1", "ComStatement_2", "ComStatement_3"})
    EXPECT_EQ(firstField(db, "IncFromShares", f).toText(), "") << f;
  EXPECT_TRUE(scripted().messages.empty());

  // Annual income with escalation: the yearly rise is printed from the second row.
  setClient({1000000, 10, 100000, "annually", 5, 10});
  w->cmdPrint()->click();
  // Escalation is stored as a fraction from the second year: 5 % is 0.05, and year 2 draws 100 000
  // × 1.05 = 105 000.
  EXPECT_EQ(firstField(db, "IncFromShares", "IntPaid1").toDouble(), 0);
  EXPECT_NEAR(firstField(db, "IncFromShares", "IntPaid2").toDouble(), 0.05, 1e-12);
  EXPECT_NEAR(firstField(db, "IncFromShares", "IncDrawn2").toDouble(), 105000, 1e-9);
  w->cmdPrintCancel()->click();

  // Nothing to print: no row is written and no frame shown.
  for (const Client& c : {Client{0, 10, 5000, "monthly"}, Client{1000000, 10, 0, "monthly"}}) {
    setClient(c);
    w->cmdPrint()->click();
    EXPECT_FALSE(w->fraPrint()->isVisible());
    EXPECT_EQ(firstField(db, "IncFromShares", "InvestAmount").toDouble(), 1000000);
    EXPECT_EQ(firstField(db, "IncFromShares", "AnnMonIncShare").toText(), "annually");
  }
}

// The report prints no figure that means nothing: no escalation in monthly mode, where none is
// recorded, and no commission heading without a commission under it.
TEST_F(IncomeSharesWindow, ReportPrintsOnlyWhatTheIncomeAndCommissionsHave) {
  // Starts from zeros and types every input, so the values printed come from the boxes.
  setClient({0, 0, 0, "annually"});
  frmIncomeShares* w = open();
  retype(w->numInvestAmount(), "1000000");
  retype(w->numGrowthRate(), "10");
  retype(w->numInitPercRequire(), "5000");
  retype(w->numAnnIncEsca(), "6");
  retype(w->numEffTaxRate(), "10");
  QTest::mouseClick(w->optMonthly(), Qt::LeftButton);
  ASSERT_EQ(record::currentRecord().text("AnnMonIncShare"), "monthly");
  // Prints and previews again, returning the trimmed text runs of the newest preview, or nothing
  // when there is no preview.
  const auto printed = [&] {
    w->cmdPrint()->click();
    w->cmdVR()->click();
    const auto& previews = report::rptMainPrint().previews();
    std::vector<std::string> texts;
    if (previews.empty()) return texts;
    for (const auto& page : previews.back()->document().pages)
      for (const auto& op : page.texts) texts.push_back(op.text.trimmed().toStdString());
    return texts;
  };
  const auto has = [](const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };

  // Monthly, with commissions ticked and both commission rates 0.
  w->cmdPrint()->click();
  // The tick outlasts Cancel, so the prints that follow include commissions, with both rates 0.
  QTest::mouseClick(w->chkIncComms(), Qt::LeftButton);
  w->cmdPrintCancel()->click();
  std::vector<std::string> texts = printed();
  ASSERT_FALSE(texts.empty());
  EXPECT_TRUE(has(texts, "60 000"));  // the first year's income: the report did print
  // None of the zero rates, bare percent signs or the lone heading may appear.
  for (const char* bare : {"0.00", "0.00 %", "The following commissions are payable\u2026"})
    EXPECT_FALSE(has(texts, bare)) << bare;
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "%"), 1);  // the tax rate's own unit only

  // Annual: the escalation prints from the second year, the sign with its figure.
  QTest::mouseClick(w->optAnnually(), Qt::LeftButton);
  texts = printed();
  // In annual mode the 6 % escalation prints as "6.00 %".
  EXPECT_TRUE(has(texts, "6.00 %"));
  EXPECT_FALSE(has(texts, "The following commissions are payable\u2026"));
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(IncomeSharesWindow, NewFileClosesTheWindow) {
  setClient({1000000, 10, 5000, "monthly"});
  ASSERT_NE(open(), nullptr);
  // Starting a new file unloads the working windows, and this one is among them.
  clientfile::unloadWorkingWindows(*main_->registry, record::currentRecord(), false);
  EXPECT_FALSE(main_->registry->isLoaded("frmIncomeShares"));
}

}  // namespace
