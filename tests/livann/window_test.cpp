/*
 * Drives the draw-down window (frmDDLivAnn) and the living annuity window (frmLivAnn) through the
 * window registry. Each test gets its own copied program folder and scripted services, which
 * record message boxes and opened pages in place of showing them. The fixture's helpers write
 * inputs into the current client record and read fields back. They also read the costs table from
 * Default.Mdb, and the printed fields and amortisation table from Print.mdb. Tests cover the
 * changed flags set on opening, the loading of costs, the checks made as a box is left, the costs
 * panel's Cancel and OK, the schedule grid's size and coverage, the graph, printing with either
 * template, video help, and closing the windows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QPushButton>
#include <QTest>

#include "calculators/livann/frmDDLivAnn.h"
#include "calculators/livann/frmLivAnn.h"
#include "clientfile/FileCommands.h"
#include "core/record/ClientRecord.h"
#include "output/graph/frmGraph.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmDDLivAnn;
using calc::frmLivAnn;
using calc_test::firstField;
using window_test::retype;

// Title carried by the income-limit messages in both windows.
constexpr const char* kIncomeTitle = "Initial Monthly Income Drawn";

class AnnuityWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copies these files into a fresh folder for the test, so changes to the databases and
    // settings stay within one test.
    folder_ = std::make_unique<calc_test::ProgramFolder>(
        std::vector<std::string>{"Print.mdb", "Default.Mdb", "ddann.rpt", "ddannA.rpt",
                                 "LivAnn.rpt", "LivAnnA.rpt", "Torvane.ini"});
    // Points the client record at the copied Default.Mdb before any window opens; the costs
    // messages later name that file.
    record::currentRecord().set("DefaultDbPath", folder_->file("Default.Mdb"));
    main_ = std::make_unique<calc_test::MainWindow>();
    // Each window is built through a factory, so tests open, find and unload windows by name.
    main_->registry->add("frmDDLivAnn",
                         [this] { return calc::makeDDLivAnnWindow(*main_->registry); });
    main_->registry->add("frmLivAnn", [this] { return calc::makeLivAnnWindow(*main_->registry); });
    main_->registry->add("frmGraph", makeGraphWindow);
  }
  // Closes the main window and the windows it holds before the folder and the scripted services
  // go.
  void TearDown() override { main_.reset(); }

  // qobject_cast gives null if the registry opened nothing or a window of another type.
  frmDDLivAnn* openDD() { return qobject_cast<frmDDLivAnn*>(main_->registry->open("frmDDLivAnn")); }
  frmLivAnn* openSingle() { return qobject_cast<frmLivAnn*>(main_->registry->open("frmLivAnn")); }
  static void set(const char* field, double value) { record::currentRecord().set(field, value); }
  static double field(const char* name) { return record::currentRecord().num(name); }
  svc::ScriptedServices& scripted() { return services_.scripted; }
  // Types the text and leaves the box with Tab, as an adviser does.
  static void enterAndLeave(QLineEdit* box, const QString& text) {
    retype(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
  }
  // Returns the message texts so far and empties the list, so the next check sees only new
  // messages.
  std::vector<std::string> takeTexts() {
    std::vector<std::string> texts;
    for (const auto& m : scripted().messages) texts.push_back(m.text);
    scripted().messages.clear();
    return texts;
  }
  // Reads from the first row of the LivAnn table in the copied Default.Mdb, where OK on the costs
  // panel stores the costs.
  double stored(const char* setting) const {
    return firstField(folder_->file("Default.Mdb"), "LivAnn", setting).toDouble();
  }
  // Reads from the LivAnn table of Print.mdb, which Print fills.
  tv::Variant printed(const char* name) const {
    return firstField(folder_->file("Print.mdb"), "LivAnn", name);
  }
  std::vector<std::vector<double>> amortRows() const {
    return calc_test::amortTable(folder_->file("Print.mdb"));
  }
  // The arguments follow the order of the LivAnnInputs braces: lump, growth, income, escalation.
  static void setSingle(double lump, double grow, double income, double esc) {
    set("LsAmt", lump);
    set("GRLA", grow);
    set("MidP", income);
    set("Esc", esc);
  }
  // The first phase always starts in year 1, as the draw-down expects.
  static void setFirstPhase(double lump, double to, double income, double esc, double grow) {
    set("LsAmt", lump);
    set("FromYear0", 1);
    set("ToYear0", to);
    set("LAInitDraw0", income);
    set("Esc0", esc);
    set("GRLA0", grow);
  }

  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::ProgramFolder> folder_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

// Opening decides the changed flag from the inputs alone, whatever it was before.
TEST_F(AnnuityWindows, OpeningMarksAClientWithAnAnnuityChanged) {
  struct Case {
    const char* window;
    const char* flag;
    const char* input;  // null: every input 0
    int expected;
  };
  // MidP counts as an input for the single window but not for the draw-down, and Esc1 counts for
  // the draw-down while Esc does not count for the single window.
  const Case cases[] = {
      {"frmDDLivAnn", "DDLivAnnChanged", nullptr, 0},
      {"frmDDLivAnn", "DDLivAnnChanged", "LsAmt", 1},
      {"frmDDLivAnn", "DDLivAnnChanged", "Esc1", 1},
      {"frmDDLivAnn", "DDLivAnnChanged", "MidP", 0},
      {"frmLivAnn", "LivAnnChanged", nullptr, 0},
      {"frmLivAnn", "LivAnnChanged", "LsAmt", 1},
      {"frmLivAnn", "LivAnnChanged", "MidP", 1},
      {"frmLivAnn", "LivAnnChanged", "Esc", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + (c.input ? c.input : "none"));
    // A fresh record for each case, so only the one named input is non-zero.
    record::currentRecord() = record::ClientRecord();
    record::currentRecord().set("DefaultDbPath", folder_->file("Default.Mdb"));
    if (c.input) set(c.input, 5);
    // The flag is preset to the opposite of the expected value, so a window that left it alone
    // would fail.
    record::currentRecord().set(c.flag, tv::Variant(int16_t{c.expected == 0 ? 1 : 0}));
    ASSERT_NE(main_->registry->open(c.window), nullptr);
    EXPECT_EQ(field(c.flag), c.expected);
    // Whichever window opens, focus starts on the lump sum.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "numLumpInv");
    main_->registry->unload(c.window);
  }
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(AnnuityWindows, DrawDownLoadsTheStoredCostsAndProjects) {
  setFirstPhase(1000000, 3, 5000, 5, 12);
  frmDDLivAnn* w = openDD();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Draw Down Annuity");
  // The stored costs are copied into the client record on opening, and the projection runs at once
  // over the first phase's three years.
  EXPECT_EQ(field("SetupCosts"), 500);
  EXPECT_EQ(field("MinIncAllowed"), 2.5);
  EXPECT_EQ(w->numAns()->text(), "99.95");
  EXPECT_EQ(field("LivAnnYears"), 3);
  EXPECT_NEAR(w->NomGrowthRate(), 11.39, 1e-9);
  // A second phase without a growth rate goes on at the first phase's rate.
  w->EffNomCalc(0);
  EXPECT_NEAR(w->NomGrowthRate(), 11.39, 1e-9);
  // 8.04 % effective gives 7.76 % nominal.
  w->EffNomCalc(8.04);
  EXPECT_NEAR(w->NomGrowthRate(), 7.76, 1e-9);
}

TEST_F(AnnuityWindows, DrawDownChecksTheFirstIncomeOnLeaving) {
  set("LsAmt", 1200000);
  frmDDLivAnn* w = openDD();
  struct Case {
    const char* income;
    const char* message;  // null: none
  };
  const Case cases[] = {
      {"17501", "The Initial Monthly Income can only be maximum of  17 500"},
      {"2499", "The Initial Monthly Income can only be a minimum of  2 500"},
      {"17500", nullptr},
      {"2500", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.income);
    enterAndLeave(w->numInitDraw(0), c.income);
    if (c.message) {
      ASSERT_EQ(scripted().messages.size(), 1u);
      EXPECT_EQ(scripted().messages[0].text, c.message);
      // The messages use style 16 and send focus back to the income box.
      EXPECT_EQ(scripted().messages[0].style, 16);
      EXPECT_EQ(scripted().messages[0].title, kIncomeTitle);
      EXPECT_EQ(QApplication::focusWidget(), w->numInitDraw(0));
    } else {
      EXPECT_TRUE(scripted().messages.empty());
    }
    // A refused income stays in the record; the message and the focus back are the only response.
    EXPECT_EQ(field("LAInitDraw0"), std::stod(c.income));  // the entry is kept
    scripted().messages.clear();
  }
  // Leaving the lump sum checks the income against the new limits.
  enterAndLeave(w->numLumpInv(), "100000");
  // 100000 × 17.5 % / 12 = 1458.33, shown as 1 458, so the 2500 left in the box is now too much.
  EXPECT_EQ(takeTexts(),
            std::vector<std::string>{"The Initial Monthly Income can only be maximum of  1 458"});
  EXPECT_EQ(QApplication::focusWidget(), w->numInitDraw(0));
}

// Closing the window with an income out of its limits typed checks nothing: the message and the
// focus it sends back would land in a window that is going, and the next window to open met a
// deleted box.
TEST_F(AnnuityWindows, DrawDownClosedWithAnIncomeOutOfLimitsChecksNothing) {
  set("LsAmt", 1200000);
  frmDDLivAnn* w = openDD();
  retype(w->numInitDraw(0), "17501");
  w->numInitDraw(0)->setFocus();
  EXPECT_TRUE(w->unloadWindow());
  // Lets any queued focus change or check run before the messages are counted.
  QApplication::processEvents();
  EXPECT_TRUE(scripted().messages.empty());
  frmLivAnn* single = openSingle();
  ASSERT_NE(single, nullptr);
  retype(single->numLumpInv(), "500000");
  QTest::keyClick(single->numLumpInv(), Qt::Key_Tab);
  // The single window's lump sum check runs and focus lands on a live widget, so no deleted box
  // was reached.
  EXPECT_NE(QApplication::focusWidget(), nullptr);
}

TEST_F(AnnuityWindows, DrawDownSecondPhaseStartsTheYearAfterTheFirstEnds) {
  frmDDLivAnn* w = openDD();
  // After a to-year of 10 the second phase may start only in 11: 12 is refused, put back to 11 in
  // both box and record, while 0 is accepted as no second phase.
  enterAndLeave(w->numTY(0), "10");
  enterAndLeave(w->numFY(1), "12");
  ASSERT_EQ(scripted().messages.size(), 1u);
  EXPECT_EQ(scripted().messages[0].text,
            "Only a value of one year more than the Previous 'To Year' Allowed.");
  EXPECT_EQ(scripted().messages[0].title, "From Year!");
  EXPECT_EQ(w->numFY(1)->text(), "11");
  EXPECT_EQ(field("FromYear1"), 11);
  scripted().messages.clear();
  enterAndLeave(w->numFY(1), "11");
  enterAndLeave(w->numFY(1), "0");
  EXPECT_TRUE(scripted().messages.empty());
  EXPECT_EQ(field("FromYear1"), 0);
}

TEST_F(AnnuityWindows, DrawDownIncomeLimitsOutOfRangeGoBackToTheLowest) {
  frmDDLivAnn* w = openDD();
  // The limits are reached only through the costs panel.
  w->cmdCosts()->click();
  struct Case {
    const char* box;
    const char* setting;
    const char* message;
  };
  const Case cases[] = {
      {"numMinIncAllowed", "MinIncAllowed",
       "The Minimum income allowed cannot be below 2.5% or exceed 17.5%"},
      {"numMaxIncAllowed", "MaxIncAllowed",
       "The Maximum income allowed cannot be below 2.5% or exceed 17.5%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    ui::NumberBox* box = w->costBox(c.box);
    enterAndLeave(box, "20");
    EXPECT_EQ(takeTexts(), std::vector<std::string>{c.message});
    // Out of range, each limit goes back to 2.5, the lowest allowed, both in the box and in the
    // record.
    EXPECT_EQ(box->text(), "2.50");
    EXPECT_EQ(field(c.setting), 2.5);
  }
  // A commission above 99 % is refused with its message and leaves the setting.
  enterAndLeave(w->costBox("numInitCom"), "99.5");
  EXPECT_EQ(takeTexts(),
            std::vector<std::string>{"The Initial up-front commission cannot exceed 99%"});
  EXPECT_EQ(field("BrokerCom"), 0);
}

// Cancel puts back what the panel opened with; OK stores the settings for every client.
TEST_F(AnnuityWindows, CostsCancelRestoresAndOkStores) {
  struct Case {
    const char* window;
    int boxes;
  };
  // The draw-down's costs panel has seven number boxes and the single window's six; both windows
  // are reached through the shared LivAnnWindow type.
  for (const Case& c : {Case{"frmDDLivAnn", 7}, Case{"frmLivAnn", 6}}) {
    SCOPED_TRACE(c.window);
    setSingle(1000000, 10, 5000, 5);
    setFirstPhase(1000000, 3, 5000, 5, 12);
    auto* w = qobject_cast<calc::LivAnnWindow*>(main_->registry->open(c.window));
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->cmdCosts(), Qt::LeftButton);
    ASSERT_TRUE(w->fraCosts()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->costBox("numInitCom"));
    EXPECT_EQ(w->fraCosts()->findChildren<ui::NumberBox*>().size(), size_t(c.boxes));
    // While the panel shows, OK and Print stay disabled until the panel's own OK.
    EXPECT_FALSE(w->cmdOK()->isEnabled());
    EXPECT_FALSE(w->cmdPrint()->isEnabled());
    EXPECT_EQ(w->costBox("numSetupCosts")->text(), "500");

    enterAndLeave(w->costBox("numInitCom"), "1.5");
    enterAndLeave(w->costBox("numSetupCosts"), "2000");
    enterAndLeave(w->costBox("numMaxIncAllowed"), "15");
    // Each box writes its value into the client record as it is left, which Cancel must undo.
    EXPECT_EQ(field("BrokerCom"), 1.5);
    QTest::mouseClick(w->cmdCancelCosts(), Qt::LeftButton);
    EXPECT_TRUE(w->fraCosts()->isVisible());  // only OK leaves the panel
    EXPECT_EQ(w->costBox("numInitCom")->text(), "0.00");
    EXPECT_EQ(w->costBox("numSetupCosts")->text(), "500");
    EXPECT_EQ(field("BrokerCom"), 0);
    EXPECT_EQ(field("SetupCosts"), 500);
    EXPECT_EQ(field("MaxIncAllowed"), 17.5);

    enterAndLeave(w->costBox("numSetupCosts"), "2000");
    enterAndLeave(w->costBox("numAnnDiv"), "2");
    // Storing costs must not change the window's changed flag, so it is read before OK and
    // compared after.
    const double flag =
        field(c.window == std::string("frmLivAnn") ? "LivAnnChanged" : "DDLivAnnChanged");
    QTest::mouseClick(w->cmdOKCosts(), Qt::LeftButton);
    EXPECT_FALSE(w->fraCosts()->isVisible());
    EXPECT_TRUE(w->cmdOK()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
    EXPECT_EQ(stored("SetupCosts"), 2000);
    EXPECT_EQ(stored("AnnualDiv"), 2);
    EXPECT_EQ(stored("MaxIncAllowed"), 17.5);
    EXPECT_EQ(stored("MinIncAllowed"), 2.5);
    // Matches setup costs of 2000 on the 1000000 lump, 0.20 %, where 500 gave 99.95.
    EXPECT_EQ(w->numAns()->text(), "99.80");  // recalculated with the new costs
    EXPECT_EQ(field(c.window == std::string("frmLivAnn") ? "LivAnnChanged" : "DDLivAnnChanged"),
              flag);

    // Back to the shipped settings for the next window.
    QTest::mouseClick(w->cmdCosts(), Qt::LeftButton);
    // The stored costs carry over to the next window, so they are put back before it opens.
    enterAndLeave(w->costBox("numSetupCosts"), "500");
    enterAndLeave(w->costBox("numAnnDiv"), "1");
    QTest::mouseClick(w->cmdOKCosts(), Qt::LeftButton);
    main_->registry->unload(c.window);
  }
  EXPECT_TRUE(scripted().messages.empty());
}

// Costs that cannot be read leave every setting as it stood, and the message names the file and
// the table; a store into a table without its row says the same.
TEST_F(AnnuityWindows, CostsThatCannotBeReadOrStoredAreNamed) {
  struct Case {
    const char* what;
    const char* sql;
  };
  const Case cases[] = {
      {"a Null after some readable costs", "UPDATE LivAnn SET TrailComm = NULL"},
      {"no row", "DELETE FROM LivAnn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Changes the copied database so that opening meets a Null or an empty table.
    db::Database::open(folder_->file("Default.Mdb"))->execute(c.sql);
    set("SetupCosts", 999);
    set("BrokerCom", 2);
    scripted().messages.clear();
    auto* w = openDD();
    ASSERT_NE(w, nullptr);
    ASSERT_GE(scripted().messages.size(), 1u);
    EXPECT_EQ(scripted().messages[0].title, "Costs Not Read");
    EXPECT_EQ(scripted().messages[0].style, 16);
    EXPECT_NE(scripted().messages[0].text.find("Default.Mdb"), std::string::npos);
    // The read message quotes the table as "livann"; the save message below quotes it as "LivAnn".
    EXPECT_NE(scripted().messages[0].text.find("\"livann\""), std::string::npos);
    // The values set before opening survive, so no cost was copied in part.
    EXPECT_EQ(field("SetupCosts"), 999);
    EXPECT_EQ(field("BrokerCom"), 2);
    main_->registry->unload("frmDDLivAnn");
  }

  // The table is left without its row.
  auto* w = openSingle();
  ASSERT_NE(w, nullptr);
  scripted().messages.clear();
  QTest::mouseClick(w->cmdCosts(), Qt::LeftButton);
  // OK tries to store into the table emptied by the last case, which has no row.
  QTest::mouseClick(w->cmdOKCosts(), Qt::LeftButton);
  ASSERT_EQ(scripted().messages.size(), 1u);
  EXPECT_EQ(scripted().messages[0].title, "Costs Not Saved");
  EXPECT_NE(scripted().messages[0].text.find("Default.Mdb"), std::string::npos);
  EXPECT_NE(scripted().messages[0].text.find("\"LivAnn\""), std::string::npos);
}

TEST_F(AnnuityWindows, LivingAnnuitySchedules) {
  struct Case {
    double income, esc;
    int rows;
    const char* capital1;
    const char* income2;
    const char* change2;
  };
  // 51 rows are a header and 50 years; rows 0 skips the count for the case cut to the maximum, and
  // the exhausted case has nothing to check in year 2.
  const Case cases[] = {
      {5000, 5, 51, "1 020 035", "5 250", "5.00"},
      {14000, 0, 0, "906 850", "13 225", "-5.54"},
      {90000, 5, 2, "-48 937", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.income);
    setSingle(1000000, 10, c.income, c.esc);
    frmLivAnn* w = openSingle();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Living Annuities");
    EXPECT_EQ(w->numAns()->text(), "99.95");
    QTest::mouseClick(w->cmdAmort(), Qt::LeftButton);
    ui::ScheduleGrid* grid = w->grdPayments();
    ASSERT_TRUE(w->fraGrid()->isVisible());
    if (c.rows) {
      EXPECT_EQ(grid->rows(), c.rows);
    }
    EXPECT_EQ(grid->text(0, 1), "Portfolio value ");
    EXPECT_EQ(grid->text(1, 0), "1");
    EXPECT_EQ(grid->text(1, 1), c.capital1);
    // Year 1's change of 0 prints as ".00".
    EXPECT_EQ(grid->text(1, 3), ".00");
    if (*c.income2) {
      EXPECT_EQ(grid->text(2, 2), c.income2);
      EXPECT_EQ(grid->text(2, 3), c.change2);
    }
    // Focus goes to the schedule's close button, so Return closes it.
    EXPECT_EQ(QApplication::focusWidget(), w->cmdAmortClose());
    QTest::keyClick(w->cmdAmortClose(), Qt::Key_Return);
    EXPECT_FALSE(w->fraGrid()->isVisible());
    // Closing empties the grid back to its header row and returns focus to OK.
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
    main_->registry->unload("frmLivAnn");
  }
}

// Up to ten years the grid fits its rows; more get a scroll bar in the full height.
TEST_F(AnnuityWindows, DrawDownScheduleGeometry) {
  for (int years : {10, 11}) {
    SCOPED_TRACE(years);
    setFirstPhase(1000000, years, 5000, 5, 10);
    frmDDLivAnn* w = openDD();
    QTest::mouseClick(w->cmdAmort(), Qt::LeftButton);
    ui::ScheduleGrid* grid = w->grdPayments();
    // One header row above one row per projected year; heights and widths are in twips.
    ASSERT_EQ(grid->rows(), years + 1);
    EXPECT_EQ(grid->rowHeight(0), 375);
    EXPECT_EQ(grid->rowHeight(1), 375);
    if (years == 10) {
      EXPECT_EQ(grid->scrollBars(), ui::ScheduleGrid::ScrollBars::None);
      EXPECT_EQ(grid->twipsWidth(), 6200);
      // The fitted height is 445 plus the heights of the year rows.
      int rows = 445;
      for (int r = 1; r <= years; ++r) rows += grid->rowHeight(r);
      EXPECT_EQ(grid->twipsHeight(), rows);
    } else {
      EXPECT_EQ(grid->scrollBars(), ui::ScheduleGrid::ScrollBars::Vertical);
      EXPECT_EQ(grid->twipsWidth(), 6480);
      // Eleven years switch to the full height of 4550 with a vertical bar, and the grid is 280
      // wider than at ten.
      EXPECT_EQ(grid->twipsHeight(), 4550);
    }
    // Whatever its size, the frame and its close button stay within the window.
    EXPECT_LE(w->fraGrid()->geometry().right(), w->width());
    EXPECT_LE(w->fraGrid()->geometry().bottom(), w->height());
    EXPECT_LE(w->cmdAmortClose()->geometry().bottom(), w->fraGrid()->height());
    main_->registry->unload("frmDDLivAnn");
  }
}

// The schedule, fitted to a few years or at its full height, the costs panel and the print frame
// cover whole controls or none: the buttons below the inputs stay wholly usable or wholly hidden,
// and the answer and the input rows are not cut. Pictures of the frames go to the output.
TEST_F(AnnuityWindows, TheScheduleCoversWholeControlsOrNone) {
  // Created if absent, since the pictures below are saved into it.
  QDir().mkpath(TORVANE_LIVANN_OUTPUT_DIR);
  for (int years : {3, 10, 50}) {
    SCOPED_TRACE(years);
    setFirstPhase(1000000, years, 5000, 5, 10);
    // The single window gets 90000, which exhausts the capital in year 1, except at 50 years,
    // where 5000 runs the full fifty.
    setSingle(1000000, 10, years == 50 ? 5000 : 90000, 5);
    for (const char* name : {"frmDDLivAnn", "frmLivAnn"}) {
      SCOPED_TRACE(name);
      auto* w = qobject_cast<calc::LivAnnWindow*>(main_->registry->open(name));
      ASSERT_NE(w, nullptr);
      QTest::mouseClick(w->cmdAmort(), Qt::LeftButton);
      ASSERT_TRUE(w->fraGrid()->isVisible());
      // An empty list means the frame covers no control only in part.
      const QStringList faults = layout_test::partlyCovered(w, w->fraGrid());
      EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
      w->grab().save(QDir(TORVANE_LIVANN_OUTPUT_DIR)
                         .filePath(QString("%1-schedule-%2.png").arg(name).arg(years)),
                     "PNG");
      QTest::mouseClick(w->cmdAmortClose(), Qt::LeftButton);
      if (years == 3) {
        QTest::mouseClick(w->cmdCosts(), Qt::LeftButton);
        ASSERT_TRUE(w->fraCosts()->isVisible());
        const QStringList costs = layout_test::partlyCovered(w, w->fraCosts());
        EXPECT_TRUE(costs.isEmpty()) << costs.join("\n").toStdString();
        w->grab().save(QDir(TORVANE_LIVANN_OUTPUT_DIR).filePath(QString("%1-costs.png").arg(name)),
                       "PNG");
        QTest::mouseClick(w->cmdOKCosts(), Qt::LeftButton);
        QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
        ASSERT_TRUE(w->fraPrint()->isVisible());
        const QStringList print = layout_test::partlyCovered(w, w->fraPrint());
        EXPECT_TRUE(print.isEmpty()) << print.join("\n").toStdString();
        window_test::saveScreenshot(w, QString("%1-print").arg(name));
        // Print again while the frame shows: placed anew, it grows to the same place.
        const QRect shown = w->fraPrint()->geometry();
        w->cmdPrint()->click();
        // Pressing Print again while the frame shows must give the same geometry, not one grown
        // twice.
        EXPECT_EQ(w->fraPrint()->geometry(), shown);
        QTest::mouseClick(w->cmdPrintCancel(), Qt::LeftButton);
      }
      main_->registry->unload(name);
    }
  }
}

TEST_F(AnnuityWindows, LivingAnnuityChecksTheIncomeAgainstTheMaximumOnly) {
  setSingle(1000000, 10, 5000, 5);
  frmLivAnn* w = openSingle();
  // 1000000 × 17.5 % / 12 = 14583.33, shown as 14 583; 14583 itself passes, and 10 passes too
  // because this window checks no minimum.
  enterAndLeave(w->numInitDraw(), "15000");
  ASSERT_EQ(scripted().messages.size(), 1u);
  EXPECT_EQ(scripted().messages[0].text,
            "The Initial Monthly Income can only be maximum of  14 583");
  EXPECT_EQ(scripted().messages[0].title, kIncomeTitle);
  EXPECT_EQ(QApplication::focusWidget(), w->numInitDraw());
  scripted().messages.clear();
  for (const char* fine : {"14583", "10"}) {
    enterAndLeave(w->numInitDraw(), fine);
    EXPECT_TRUE(scripted().messages.empty()) << fine;
  }
}

// Without what a projection needs, the commands only move the focus to OK.
TEST_F(AnnuityWindows, MissingInputsShowNothing) {
  for (const char* window : {"frmDDLivAnn", "frmLivAnn"}) {
    SCOPED_TRACE(window);
    // Both windows get a lump sum of 0, so neither has what a projection needs.
    setSingle(0, 10, 5000, 5);
    setFirstPhase(0, 3, 5000, 5, 12);
    auto* w = qobject_cast<calc::LivAnnWindow*>(main_->registry->open(window));
    for (QPushButton* b : {w->cmdCalculate(), w->cmdAmort(), w->cmdGraph(), w->cmdPrint()}) {
      SCOPED_TRACE(b->objectName().toStdString());
      // Focus is put on the button first, so the move to OK is seen.
      b->setFocus();
      b->click();
      EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
    }
    EXPECT_FALSE(w->fraGrid()->isVisible());
    EXPECT_FALSE(w->fraPrint()->isVisible());
    EXPECT_FALSE(main_->registry->isLoaded("frmGraph"));
    main_->registry->unload(window);
  }
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(AnnuityWindows, GraphChartsIncomeAndCapital) {
  setSingle(1000000, 10, 90000, 5);
  setFirstPhase(1000000, 4, 5000, 5, 10);
  // The draw-down charts its four years; the single income of 90000 exhausts the capital in year
  // 1, giving one point.
  for (const auto& [window, points] : {std::pair{"frmDDLivAnn", 4}, std::pair{"frmLivAnn", 1}}) {
    SCOPED_TRACE(window);
    auto* w = qobject_cast<calc::LivAnnWindow*>(main_->registry->open(window));
    QTest::mouseClick(w->cmdGraph(), Qt::LeftButton);
    auto* g = qobject_cast<frmGraph*>(main_->registry->find("frmGraph"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->description().seriesCount(), 2);
    EXPECT_EQ(g->description().pointCount(), points);
    EXPECT_EQ(g->description().topTitle, "Illustration of Living Annuity");
    main_->registry->unload("frmGraph");
    main_->registry->unload(window);
  }
}

TEST_F(AnnuityWindows, DrawDownPrintChoosesTheTemplateAtTheChoice) {
  record::currentRecord().set("Name", std::string("Mr A Client"));
  setSingle(500000, 9, 4000, 2);
  // Phase 0 covers years 1 and 2 and phase 1 years 3 and 4, so the projection stops at year 4.
  setFirstPhase(1000000, 2, 5000, 5, 12);
  set("FromYear1", 3);
  set("ToYear1", 4);
  set("LAInitDraw1", 8000);
  set("Esc1", 3);
  set("GRLA1", 8);
  frmDDLivAnn* w = openDD();
  report::ReportObject& rpt = report::rptMainPrint();

  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  ASSERT_TRUE(w->fraPrint()->isVisible());
  // Placed at its designed top, grown up over any input row it would cut.
  EXPECT_LE(w->fraPrint()->y(), ui::twipsToPixels(1508));
  EXPECT_GE(w->fraPrint()->geometry().bottom(), ui::twipsToPixels(1508));
  // The template with the schedule is not chosen until Check1 is ticked.
  EXPECT_FALSE(w->Check1()->isChecked());
  // The tables are filled when Print is pressed.
  EXPECT_EQ(printed("Name").toText(), "Mr A Client");
  EXPECT_EQ(printed("LSAmt").toDouble(), 1000000);
  EXPECT_EQ(printed("GRLA").toDouble(), 9);  // the single-phase inputs, as they are
  EXPECT_EQ(printed("MidP").toDouble(), 4000);
  EXPECT_EQ(printed("LAInitDraw1").toDouble(), 8000);
  EXPECT_EQ(printed("ToYear1").toDouble(), 4);
  EXPECT_NEAR(printed("T11").toDouble(), w->results().yearCapital[1], 1e-6);
  EXPECT_EQ(printed("T21").toDouble(), 5000);
  // The print fields stand for years 5, 10, 15 and 20, all past year 4, so they print 0.
  for (const char* unreached : {"T12", "T22", "T13", "T23", "T14", "T24", "TY20", "TY21"})
    EXPECT_EQ(printed(unreached).toDouble(), 0) << unreached;
  const auto rows = amortRows();
  ASSERT_EQ(rows.size(), 4u);
  // Year 3 shows phase 1's 8000, with a 52.38 % change against year 2's 5250.
  EXPECT_EQ(rows[2], (std::vector<double>{3, w->results().yearCapital[3], 8000, 52.38}));

  // Ticking Check1 chooses the template with the amortisation and its title.
  QTest::mouseClick(w->Check1(), Qt::LeftButton);
  w->cmdVR()->click();
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_EQ(rpt.reportFileName(), folder_->path() + "\\ddannA.rpt");
  EXPECT_EQ(rpt.windowTitle(), "Draw Down Annuities With Amortisation");
  ASSERT_EQ(rpt.previews().size(), 1u);

  // Directly to the printer: the template by the box, the title left as it was.
  window_test::printToFile(scripted(), folder_->file("printed.pdf"));
  // Setting a title first shows that printing directly leaves it unchanged.
  rpt.setWindowTitle("Earlier");
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  // The box is still ticked from the preview, so this click clears it and the plain template is
  // used.
  QTest::mouseClick(w->Check1(), Qt::LeftButton);
  w->cmdPD()->click();
  EXPECT_EQ(rpt.reportFileName(), folder_->path() + "\\ddann.rpt");
  EXPECT_EQ(rpt.windowTitle(), "Earlier");
  // The printed file holds the client's name, so the report really went to the printer.
  EXPECT_NE(calc_test::pdfText(folder_->file("printed.pdf")).find("Mr A Client"),
            std::string::npos);
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(AnnuityWindows, LivingAnnuityPrintsFiftyYearRows) {
  record::currentRecord().set("Name", std::string("Ms B Client"));
  setSingle(1000000, 10, 90000, 5);
  frmLivAnn* w = openSingle();
  report::ReportObject& rpt = report::rptMainPrint();
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  EXPECT_EQ(printed("Name").toText(), "Ms B Client");
  EXPECT_EQ(printed("MidP").toDouble(), 90000);
  EXPECT_NEAR(printed("T11").toDouble(), -48937.22, 0.005);
  for (const char* unreached : {"T12", "T22", "T13", "T23", "T14", "T24"})
    EXPECT_EQ(printed(unreached).toDouble(), 0) << unreached;
  const auto rows = amortRows();
  // The table always holds 50 rows: after year 1 only the year column counts on, and capital,
  // income and change are 0.
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows[0][0], 1);
  EXPECT_EQ(rows[0][2], 90000);
  for (size_t y = 1; y < rows.size(); ++y) {
    EXPECT_EQ(rows[y][0], double(y + 1));
    EXPECT_EQ(rows[y][1], 0);
    EXPECT_EQ(rows[y][2], 0);
    EXPECT_EQ(rows[y][3], 0);
  }
  w->cmdVR()->click();
  // Unticked, the single window uses the plain template and its title.
  EXPECT_EQ(rpt.reportFileName(), folder_->path() + "\\LivAnn.rpt");
  EXPECT_EQ(rpt.windowTitle(), "Living Annuities");
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  QTest::mouseClick(w->Check1(), Qt::LeftButton);
  w->cmdVR()->click();
  EXPECT_EQ(rpt.reportFileName(), folder_->path() + "\\LivAnnA.rpt");
  EXPECT_EQ(rpt.windowTitle(), "Living Annuities With Amortisation");
  // Two previews have been opened, one for each press of the preview button.
  ASSERT_EQ(rpt.previews().size(), 2u);
  QString text;
  // Gathers the text of the second preview, the one with the amortisation.
  for (const auto& page : rpt.previews()[1]->document().pages)
    for (const auto& op : page.texts) text += op.text + "\n";
  // The capital gone below zero prints with its sign against the figure.
  for (const char* shown : {"Ms B Client", "-48 937", "99.95", "90 000"})
    EXPECT_TRUE(text.contains(shown)) << shown << " not in\n" << text.toStdString();
  EXPECT_FALSE(text.contains("- ")) << text.toStdString();
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(AnnuityWindows, VideoHelpOpensTheSetting) {
  frmDDLivAnn* w = openDD();
  QTest::mouseClick(w->cmdVideo(), Qt::LeftButton);
  // With no address in the settings, the default page opens.
  ASSERT_EQ(scripted().openedPages.size(), 1u);
  EXPECT_NE(scripted().openedPages[0].find("example.com"), std::string::npos);
  EXPECT_TRUE(scripted().openedPages[0].ends_with("DD-ANN-Video/"));
  folder_->writeSettings("DrawDownVideoAddress=https://example.org/v/\n");
  // Once the setting is written, its address opens exactly as given, and the setting is read again
  // on each click.
  QTest::mouseClick(w->cmdVideo(), Qt::LeftButton);
  EXPECT_EQ(scripted().openedPages.back(), "https://example.org/v/");
}

TEST_F(AnnuityWindows, NewFileClosesBothWindows) {
  ASSERT_NE(openDD(), nullptr);
  ASSERT_NE(openSingle(), nullptr);
  // Unloading the working windows, as a new file does, closes both annuity windows.
  clientfile::unloadWorkingWindows(*main_->registry, record::currentRecord(), false);
  EXPECT_FALSE(main_->registry->isLoaded("frmDDLivAnn"));
  EXPECT_FALSE(main_->registry->isLoaded("frmLivAnn"));
}

}  // namespace
