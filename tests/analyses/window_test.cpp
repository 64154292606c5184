/*
 * Tests for the death and disability needs-analysis windows. Each test goes through a fixture that
 * resets the current client record, opens the window in the test area and records message boxes
 * and wait-cursor calls through scripted services. Tests type into boxes, switch tabs and press
 * buttons. They then check three things: the record fields, the grouped text the boxes show, and
 * the per-window changed flag that an edit sets and that merely opening the window leaves alone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <string>

#include "analyses/death/frmNeedsAnalysis.h"
#include "core/record/ClientRecord.h"
#include "core/value/Dates.h"
#include "output/graph/frmGraph.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "tests/analyses/NAWindowTests.h"
#include "tests/support/WindowTests.h"

namespace {

using analyses::frmNeedsAnalysis;
using na_test::find;
using record::currentRecord;
using window_test::retype;
using window_test::type;

// Fixture shared by every test below; its helpers find controls by object name and read the
// current record, so assertions look at what the window stored rather than at its internals.
class NeedsAnalysisWindow : public na_test::WindowTest {
 protected:
  // The record is emptied before the base setup runs, and a factory for frmOther is registered in
  // the area, so each test starts from a blank client.
  void SetUp() override {
    currentRecord() = record::ClientRecord();
    area_.registry.add("frmOther", [] { return new ui::ChildWindow("frmOther"); });
    WindowTest::SetUp();
  }

  // Opens the death window by default; the disability test passes frmNADisability to get the same
  // class with its other labels and fields.
  frmNeedsAnalysis* open(const char* name = "frmNADeath") {
    return WindowTest::open(name, QPoint(50, 50));
  }
  static ui::NumberBox* num(QWidget* w, const QString& name) {
    return find<ui::NumberBox>(w, name);
  }
  static std::string text(QWidget* w, const QString& name) {
    return find<QLineEdit>(w, name)->text().toStdString();
  }
  // Reads a numeric field of the current record, which is where the window writes each edit at
  // once.
  static double field(const char* name) { return currentRecord().num(name); }
  // The death flag is the default; the disability test names its own flag to show that the two
  // windows never set each other's.
  static int flag(const char* name = "NADeathChanged") { return window_test::changedFlag(name); }
  static void setFlag(int v, const char* name = "NADeathChanged") {
    window_test::setChangedFlag(name, v);
  }
  // The example client: "Real estate sale" 100 000, 1 000 a month, rate 10 %, inflation 0.
  static void exampleClient(double period, const char* prefix = "") {
    // Only the emptiness of the prefix reaches the shared helper: an empty prefix passes true and
    // any other prefix, such as DISA, passes false.
    na_test::exampleClient(period, std::string(prefix).empty());
  }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }
  // Null when the registry holds no frmGraph, or when what it holds is not a frmGraph, so tests
  // can check that no chart was opened.
  frmGraph* graphWindow() { return qobject_cast<frmGraph*>(area_.registry.find("frmGraph")); }
};

TEST_F(NeedsAnalysisWindow, TheDeathWindowHasItsControlsByName) {
  frmNeedsAnalysis* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "frmNADeath");
  EXPECT_EQ(w->windowTitle(), "Death Needs Analysis ");
  auto* tabs = find<QTabWidget>(w, "SSIndexTab1");
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(0), "Personal Requirements");
  EXPECT_EQ(tabs->tabText(1), "Death Capital ");
  EXPECT_EQ(tabs->tabText(2), "Death Liabilities");
  EXPECT_EQ(tabs->tabText(3), "Net Worth Analysis");
  // Each of these names, date boxes and the read-only answer lines included, must be a QLineEdit.
  for (const char* name :
       {"txtName",         "numIncome",       "numCoverPeriod",  "numMonIncAval",  "numInflaGuard",
        "numInvestRate",   "dtDTHLastReview", "dtDTHNextReview", "dtBirth",        "txtIDNum",
        "numASS(0)",       "numASS(1)",       "numASS(2)",       "numASS(3)",      "numASS(4)",
        "numASS(5)",       "numASS(6)",       "numLIB(0)",       "numLIB(1)",      "numLIB(2)",
        "numLIB(3)",       "numLIB(4)",       "numLIB(5)",       "numMonIncAvail", "numIncReqFV",
        "numMonShortFall", "numTotAss",       "numTotLib",       "numNetCap",      "txtAns1",
        "txtAns2"})
    EXPECT_NE(w->findChild<QLineEdit*>(name), nullptr) << name;
  EXPECT_NE(w->findChild<QPlainTextEdit*>("txtNote"), nullptr);
  for (const char* name : {"cmdOK", "cmdCalculate", "cmdESTGraph"})
    EXPECT_TRUE(find<QPushButton>(w, name)->isVisible()) << name;
  EXPECT_EQ(find<QPushButton>(w, "cmdOK")->text(), "&OK");
  EXPECT_EQ(find<QPushButton>(w, "cmdCalculate")->text(), "&Calculate");
  EXPECT_EQ(find<QPushButton>(w, "cmdESTGraph")->text(), "&Graph");
  EXPECT_FALSE(find<QFrame>(w, "Frame1")->isVisible());
  // isVisibleTo checks against the window itself, so this holds whichever tab is current:
  // numASS(2) is hidden for good.
  EXPECT_FALSE(w->numASS(2)->isVisibleTo(w));
  EXPECT_FALSE(find<QWidget>(w, "dtBirth")->isVisibleTo(w));
  // The name and ID number take no more than their fields hold.
  retype(find<ui::TextBox>(w, "txtName"), QString(85, 'n'));
  // 85 characters typed, 80 kept.
  EXPECT_EQ(currentRecord().text("Name"), std::string(80, 'n'));
  EXPECT_EQ(find<ui::TextBox>(w, "txtIDNum")->limit(), 40);  // hidden: no typing reaches it
  EXPECT_TRUE(find<QLineEdit>(w, "txtAns1")->isReadOnly());

  // Every control lies inside the window.
  window_test::expectControlsInside(w);
  // No message box may appear just from opening and typing a valid name.
  EXPECT_TRUE(scripted().messages.empty());
}

// A client with figures already stored opens with those figures shown and the results tab filled
// in. The changed flag keeps whatever value it had before.
TEST_F(NeedsAnalysisWindow, ActivationFillsWithoutMarkingTheClient) {
  auto& rec = currentRecord();
  rec.set("Name", "Thandi Mokoena");
  rec.set("Inflation", 35);
  rec.set("InvestRate", 8);
  rec.set("AnsAss1", 100000);
  rec.set("AnsAss2", 2000);
  rec.set("AnsAss6", 300);
  rec.set("AnsLib1", 40000);
  rec.set("lib5", 5);
  rec.set("DeathNotes", "Two children");
  rec.set("DTHLastReview", static_cast<double>(tv::kNoDate));
  rec.set("DTHNextReview", 46000.0);
  rec.set("BirthDate", static_cast<double>(tv::kNoDate));
  // Run once with the flag clear and once with it set, to show that activation neither sets nor
  // clears it.
  for (int before : {0, 1}) {
    SCOPED_TRACE(before);
    setFlag(before);
    frmNeedsAnalysis* w = open();
    EXPECT_EQ(flag(), before);
    EXPECT_EQ(text(w, "txtName"), "Thandi Mokoena");
    // Inflation of 35 is stored as 30 in both the box and the record, so the upper limit of the
    // range test also applies on load.
    EXPECT_EQ(num(w, "numInflaGuard")->value(), 30);  // clamped by the calculation
    EXPECT_EQ(field("Inflation"), 30);
    EXPECT_EQ(text(w, "numInvestRate"), "8.000");
    // The asset total is 100 000 + 2 000 + 300 = 102 300, shown with a space between thousands.
    EXPECT_EQ(text(w, "numASS(6)"), "102 300");
    // The liability total is 40 000 + 5 = 40 005.
    EXPECT_EQ(text(w, "numLIB(5)"), "40 005");
    EXPECT_EQ(find<QPlainTextEdit>(w, "txtNote")->toPlainText(), "Two children");
    EXPECT_TRUE(text(w, "dtDTHLastReview").empty());
    EXPECT_EQ(text(w, "dtDTHNextReview"), "09/12/2025");
    // An empty birth date is written back in the box's own form, and BirthDateNum gets the fixed
    // value below.
    EXPECT_EQ(field("BirthDate"), tv::kEmptyDateBox);
    EXPECT_EQ(field("BirthDateNum"), -36521);
    EXPECT_TRUE(text(w, "dtBirth").empty());
    // Tab 3 was filled by the calculation.
    EXPECT_EQ(text(w, "numNetCap"), "62 295");
    // Unloading makes the next pass build a new window, so activation runs again.
    ASSERT_TRUE(area_.unload("frmNADeath"));
  }
  // A birth date is shown and kept in BirthDateNum.
  rec.set("BirthDate", 30000.0);
  frmNeedsAnalysis* w = open();
  EXPECT_EQ(text(w, "dtBirth"), "18/02/1982");
  EXPECT_EQ(field("BirthDateNum"), 30000);
}

// One edit both writes the record field and sets the flag. Totals follow each keystroke, but net
// capital waits until the results tab is shown or Calculate is pressed.
TEST_F(NeedsAnalysisWindow, EditsReachTheRecordAndTheTotalsAtOnce) {
  frmNeedsAnalysis* w = open();
  ASSERT_EQ(flag(), 0);
  w->SSIndexTab1()->setCurrentIndex(1);
  retype(w->numASS(0), "100000");
  EXPECT_EQ(field("AnsAss1"), 100000);
  EXPECT_EQ(flag(), 1);
  EXPECT_EQ(text(w, "numASS(6)"), "100 000");
  // No calculation has run yet, so net capital is either blank or 0.
  EXPECT_TRUE(text(w, "numNetCap") == "0" || text(w, "numNetCap").empty());

  w->SSIndexTab1()->setCurrentIndex(2);
  retype(w->numLIB(4), "2500");
  EXPECT_EQ(field("lib5"), 2500);
  EXPECT_EQ(text(w, "numLIB(5)"), "2 500");

  w->SSIndexTab1()->setCurrentIndex(0);
  retype(num(w, "numIncome"), "1000");
  retype(num(w, "numInvestRate"), "10");
  retype(num(w, "numCoverPeriod"), "20");
  retype(find<ui::TextBox>(w, "txtName"), "A. Client");
  QPlainTextEdit* note = find<QPlainTextEdit>(w, "txtNote");
  note->setFocus();
  QTest::keyClicks(note, "Bond");
  EXPECT_EQ(currentRecord().text("DeathNotes"), "Bond");
  EXPECT_EQ(currentRecord().text("Name"), "A. Client");
  EXPECT_EQ(field("PeriodDeath"), 20);

  // Switching to the results recalculates; switching away does not.
  w->SSIndexTab1()->setCurrentIndex(3);
  EXPECT_EQ(text(w, "numNetCap"), "97 500");
  EXPECT_EQ(text(w, "txtAns1"), "Funds available will provide income for 17 years.");
  w->SSIndexTab1()->setCurrentIndex(1);
  retype(w->numASS(0), "200000");
  w->SSIndexTab1()->setCurrentIndex(0);
  // Assets were raised to 200 000, but going to tab 0 did not recalculate, so the old figure
  // stays.
  EXPECT_EQ(text(w, "numNetCap"), "97 500");
  find<QPushButton>(w, "cmdCalculate")->click();
  // Calculate picks up the new asset: 200 000 − 2 500 = 197 500.
  EXPECT_EQ(text(w, "numNetCap"), "197 500");
  EXPECT_TRUE(scripted().messages.empty());
}

// Unlike the retype calls before it, the last entry is made with type, and that alone makes the
// results appear.
TEST_F(NeedsAnalysisWindow, EnterInABoxCalculates) {
  frmNeedsAnalysis* w = open();
  w->SSIndexTab1()->setCurrentIndex(1);
  retype(w->numASS(0), "100000");
  w->SSIndexTab1()->setCurrentIndex(0);
  retype(num(w, "numIncome"), "1000");
  retype(num(w, "numCoverPeriod"), "20");
  EXPECT_TRUE(text(w, "numNetCap") == "0" || text(w, "numNetCap").empty());
  type(num(w, "numInvestRate"), "10");
  // With no liabilities the net capital is the whole 100 000. This gives 18 years, where 97 500 in
  // the test above gave 17.
  EXPECT_EQ(text(w, "numNetCap"), "100 000");
  EXPECT_EQ(text(w, "txtAns1"), "Funds available will provide income for 18 years.");
  EXPECT_TRUE(scripted().messages.empty());
}

// Each range limit is tried just inside and just outside. A rejected entry shows one message, with
// its text and title, and focus stays in the box.
TEST_F(NeedsAnalysisWindow, RangeErrorsShowTheirMessageAndKeepTheFocus) {
  struct Case {
    const char* box;
    const char* typed;
    // An empty text marks a value that must be accepted without any message.
    const char* text;  // empty: accepted
    const char* title;
  };
  const Case cases[] = {
      {"numCoverPeriod", "51", "The Maximum Period is 50 years", "Incorrect Period!"},
      {"numCoverPeriod", "50", "", ""},
      {"numInflaGuard", "30.001", "The range for the Inflation Rate is between -5% and 30%",
       "Incorrect Inflation Rate!"},
      {"numInflaGuard", "-5.001", "The range for the Inflation Rate is between -5% and 30%",
       "Incorrect Inflation Rate!"},
      {"numInflaGuard", "-5", "", ""},
      {"numInflaGuard", "30", "", ""},
      {"numInvestRate", "50.5", "The maximum Bank Interest Rate allowed is 50%",
       "Incorrect Bank Interest Rate!"},
      {"numInvestRate", "50", "", ""},
  };
  frmNeedsAnalysis* w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    services_.scripted.messages.clear();
    ui::NumberBox* box = num(w, c.box);
    retype(box, c.typed);
    // Validation runs when focus leaves the box, not while typing.
    find<QWidget>(w, "numIncome")->setFocus();  // leaving the box checks the entry
    // The first character is the terminator, so this is the accepted case; the box must then hold
    // the typed number.
    if (*c.text == 0) {
      EXPECT_TRUE(scripted().messages.empty());
      EXPECT_EQ(box->value(), std::stod(c.typed));
      continue;
    }
    ASSERT_EQ(scripted().messages.size(), 1u);
    EXPECT_EQ(scripted().lastMessage().text, c.text);
    EXPECT_EQ(scripted().lastMessage().title, c.title);
    // Every range message uses the same style value.
    EXPECT_EQ(scripted().lastMessage().style, 16);
    EXPECT_EQ(QApplication::focusWidget(), box);
  }
}

// Clearing either rate box and leaving it shows 0.000, and the record gets 0 and not the old 7.5.
TEST_F(NeedsAnalysisWindow, LeavingAnEmptiedRateBoxShowsZero) {
  currentRecord().set("InvestRate", 7.5);
  frmNeedsAnalysis* w = open();
  for (const char* name : {"numInflaGuard", "numInvestRate"}) {
    retype(num(w, name), "");
    find<QWidget>(w, "numIncome")->setFocus();
    EXPECT_EQ(text(w, name), "0.000") << name;
  }
  EXPECT_EQ(field("InvestRate"), 0);
}

// Shows how the cover period chooses the second answer. With the example client, funds last 18
// years, so 20 years is short by 10 000; 3 years leaves an excess of 70 000; and 10 years leaves
// the second line empty.
TEST_F(NeedsAnalysisWindow, AnswersOfTheExampleClient) {
  struct Case {
    double period;
    const char* answer1;
    const char* answer2;
  };
  const Case cases[] = {
      {20, "Funds available will provide income for 18 years.",
       " 10 000 additional cover required."},
      {3, "Funds available will provide income for 3 years.",
       "(capital excess available of  70 000 detected)"},
      {10, "Funds available will provide income for 10 years.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    exampleClient(c.period);
    frmNeedsAnalysis* w = open();
    EXPECT_EQ(text(w, "txtAns1"), c.answer1);
    EXPECT_EQ(text(w, "txtAns2"), c.answer2);
    // Net capital is the 100 000 sale whatever the period.
    EXPECT_EQ(field("NANetCapital"), 100000);
    EXPECT_EQ(w->formValues().IncomeAvailable[1], 0);
    ASSERT_TRUE(area_.unload("frmNADeath"));
  }
}

// 55 000 of liabilities and no assets give net capital of 55 000 and show the shortfall label.
// Monthly income available is the 500 entered plus the 1 000 policy benefit, which is 1 500.
TEST_F(NeedsAnalysisWindow, NetWorthAndMonthlyPicture) {
  auto& rec = currentRecord();
  rec.set("AnsLib1", 55000);
  rec.set("Income", 2000);
  rec.set("InvestRate", 10);
  rec.set("PeriodDeath", 10);
  rec.set("DeathMIAvail", 500);
  rec.set("PolInvCount", tv::Variant(int16_t{1}));
  rec.setPolicy("DeathBenMonthly", 1, 1000.0);
  frmNeedsAnalysis* w = open();
  EXPECT_EQ(text(w, "numNetCap"), "55 000");
  EXPECT_FALSE(find<QLabel>(w, "lblShortfall")->isHidden());
  EXPECT_EQ(text(w, "numMonIncAvail"), "1 500");
  // Inflation is 0, so the future value of the income required is the same 2 000.
  EXPECT_EQ(text(w, "numIncReqFV"), "2 000");
  EXPECT_EQ(find<QLabel>(w, "lblMonShortFall")->text(), "Monthly shortfall");
  // 2 000 required − 1 500 available = 500 short.
  EXPECT_EQ(text(w, "numMonShortFall"), "500");

  rec.set("Income", 1000);
  rec.set("AnsLib1", 0);
  find<QPushButton>(w, "cmdCalculate")->click();
  // With 1 000 required and 1 500 available the label turns to excess, still 500.
  EXPECT_EQ(find<QLabel>(w, "lblMonShortFall")->text(), "Monthly excess");
  EXPECT_EQ(text(w, "numMonShortFall"), "500");
  EXPECT_TRUE(find<QLabel>(w, "lblShortfall")->isHidden());
  // Calculating twice gives the same picture.
  find<QPushButton>(w, "cmdCalculate")->click();
  // Still 1 500, so the 1 000 policy benefit is not added a second time.
  EXPECT_EQ(text(w, "numMonIncAvail"), "1 500");
}

// Both a zero timer and a queued call are posted before Calculate. The calculation must not
// process events, and it must leave the wait cursor balanced and Frame1 hidden.
TEST_F(NeedsAnalysisWindow, ACalculationLetsNoQueuedEventRunAndRestoresTheCursor) {
  exampleClient(50);
  frmNeedsAnalysis* w = open();
  bool ran = false;
  QTimer::singleShot(0, w, [&ran] { ran = true; });
  QMetaObject::invokeMethod(
      w, [&ran] { ran = true; }, Qt::QueuedConnection);
  const size_t before = scripted().waitCursorCalls.size();
  find<QPushButton>(w, "cmdCalculate")->click();
  EXPECT_FALSE(ran);
  EXPECT_GT(scripted().waitCursorCalls.size(), before);
  // The depth is back to 0, so each wait-cursor push was matched by a restore.
  EXPECT_EQ(scripted().waitCursorDepth, 0);
  EXPECT_FALSE(w->Frame1()->isVisible());
  // The posted work does run once control returns to the event loop, so it was only held back, not
  // lost.
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
}

// The example client over 20 years gives a chart of 19 points labelled 1 to 19, one more than the
// 18 years the funds last. The chart opens at the top left of the area.
TEST_F(NeedsAnalysisWindow, TheGraphShowsTheClientsOwnProjection) {
  exampleClient(20);
  frmNeedsAnalysis* w = open();
  find<QPushButton>(w, "cmdESTGraph")->click();
  frmGraph* g = graphWindow();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->windowTitle(), "Needs Analysis for Death");
  EXPECT_EQ(area_.registry.subWindow("frmGraph")->pos(), QPoint(0, 0));
  const chart::ChartDescription& d = g->description();
  ASSERT_EQ(d.pointCount(), 19);
  EXPECT_EQ(d.pointLabels.front(), "1");
  EXPECT_EQ(d.pointLabels.back(), "19");
  EXPECT_EQ(d.value(3, 0), 100000);  // capital, not the search's last trial
  // Interest is 10 % of the 100 000 capital.
  EXPECT_EQ(d.value(0, 0), 10000);   // interest

  // Funds that outlast the projection: the period's years and one more.
  currentRecord().set("AnsAss1", 5000000);
  find<QPushButton>(w, "cmdESTGraph")->click();
  ASSERT_NE(graphWindow(), nullptr);
  EXPECT_EQ(graphWindow()->description().pointCount(), 21);

  // No net capital: the calculation runs, no chart.
  area_.unload("frmGraph");
  currentRecord().set("AnsAss1", 0);
  find<QPushButton>(w, "cmdESTGraph")->click();
  EXPECT_EQ(graphWindow(), nullptr);
  EXPECT_EQ(text(w, "txtAns1"), "Funds available will provide income for less than 1 year.");
  EXPECT_TRUE(scripted().messages.empty());
}

// The disability window reads DISA fields and sets its own flag. Its asset box shows digits
// without grouping, and its second answer matches the death window's answer for the example
// client.
TEST_F(NeedsAnalysisWindow, TheDisabilityTwin) {
  exampleClient(20, "DISA");
  currentRecord().set("NADisabilityChanged", tv::Variant(int16_t{0}));
  frmNeedsAnalysis* w = open("frmNADisability");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Disability Needs Analysis ");
  EXPECT_EQ(w->SSIndexTab1()->tabText(1), "Disability Capital ");
  EXPECT_EQ(w->SSIndexTab1()->tabText(2), "Disability Liabilities");
  EXPECT_NE(w->findChild<QLineEdit*>("dtDISALastReview"), nullptr);
  EXPECT_EQ(find<QLabel>(w, "lblLIB(4)")->text(), "Conversion costs etc.");
  EXPECT_EQ(find<QLabel>(w, "lblIncome")->text(), "Monthly income required(at disability)");
  EXPECT_EQ(text(w, "numASS(0)"), "100000");  // not grouped
  // The liability total reads 0 because no liability line was ever set.
  EXPECT_EQ(text(w, "numLIB(5)"), "0");       // a total of lines that all stayed 0
  EXPECT_EQ(text(w, "txtAns2"), " 10 000 additional cover required.");
  EXPECT_EQ(flag("NADisabilityChanged"), 0);
  retype(w->numASS(1), "5");
  EXPECT_EQ(field("DisaASS2"), 5);
  EXPECT_EQ(flag("NADisabilityChanged"), 1);
  // The death flag is untouched by an edit in the disability window.
  EXPECT_EQ(flag(), 0);

  find<QPushButton>(w, "cmdESTGraph")->click();
  ASSERT_NE(graphWindow(), nullptr);
  EXPECT_EQ(graphWindow()->windowTitle(), "Needs Analysis for Disability");
}

// Keyboard-only use: the tab order, moving between tabs with the arrow keys, and pressing
// Calculate with Space. Together they must reach the example client's answers.
TEST_F(NeedsAnalysisWindow, AnAdviserCanWorkItWithTheKeyboardAlone) {
  frmNeedsAnalysis* w = open();
  // Checks that focus is on the expected control, types into it and moves on with Tab.
  auto typeAndTab = [](const char* expected, const char* typed) {
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->objectName().toStdString(), expected);
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Tab);
  };
  // The window opens in its first box; Tab goes down the lines as they stand, through every
  // box of the tab before the Itemise buttons beside them, then to the window's buttons.
  typeAndTab("txtName", "Thandi");
  typeAndTab("numIncome", "1000");
  typeAndTab("numCoverPeriod", "20");
  // The empty entries only move on, so the boxes keep what they hold.
  typeAndTab("numMonIncAval", "");
  typeAndTab("numInflaGuard", "");
  typeAndTab("numInvestRate", "10");
  typeAndTab("dtDTHLastReview", "");
  typeAndTab("dtDTHNextReview", "");
  typeAndTab("txtNote", "Bond");
  typeAndTab("cmdItemise(0)", "");
  typeAndTab("cmdItemise(1)", "");
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdOK");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdCalculate");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdESTGraph");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdAmort");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdPrint");

  // The tab bar is next; the arrow keys change the tab.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "qt_tabwidget_tabbar");
  // Right arrow on the tab bar moves to the capital tab; Tab then enters its first box.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  ASSERT_EQ(w->SSIndexTab1()->currentIndex(), 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  typeAndTab("numASS(0)", "100000");
  typeAndTab("numASS(1)", "");
  // numASS(2) is hidden, so Tab goes from numASS(1) straight to numASS(3).
  typeAndTab("numASS(3)", "");
  typeAndTab("numASS(4)", "");
  typeAndTab("numASS(5)", "");
  typeAndTab("cmdItemise(2)", "");
  typeAndTab("cmdItemise(3)", "");
  typeAndTab("cmdItemise(5)", "");
  typeAndTab("cmdItemise(6)", "");
  typeAndTab("cmdItemise(7)", "");
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdOK");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // Tab from OK lands on Calculate, and Space presses it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // Calculate
  // The assets, income, period and rate typed above make up the example client, so the answers
  // match the 20-year case.
  EXPECT_EQ(text(w, "txtAns1"), "Funds available will provide income for 18 years.");
  EXPECT_EQ(text(w, "txtAns2"), " 10 000 additional cover required.");
  EXPECT_EQ(currentRecord().text("Name"), "Thandi");
  EXPECT_EQ(currentRecord().text("DeathNotes"), "Bond");
  EXPECT_TRUE(scripted().messages.empty());
}

// OK unloads the window from the area registry, not just hides it.
TEST_F(NeedsAnalysisWindow, OkClosesTheWindow) {
  frmNeedsAnalysis* w = open();
  find<QPushButton>(w, "cmdOK")->click();
  EXPECT_FALSE(area_.registry.isLoaded("frmNADeath"));
}

}  // namespace
