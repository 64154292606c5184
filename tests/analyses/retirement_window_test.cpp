/*
 * Widget tests for the retirement window. Each test starts from a fresh current record and a
 * scripted services scope that supplies the clock, the message boxes and the wait cursor, then
 * opens the window through the area's registry at (50, 50). Tests act through named controls:
 * typing, moving focus, clicking and selecting tabs. They then read back the boxes, the record
 * fields, the NARAChanged mark, the amortisation grid and the graph window. A calculation runs on
 * activation, on selecting the results tab, and from Calculate, Amortisation, Graph and Show
 * Premium; the tests check its figures with worked numbers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <string>

#include "analyses/retirement/frmNARA.h"
#include "core/record/ClientRecord.h"
#include "core/value/Dates.h"
#include "output/graph/frmGraph.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/Twips.h"
#include "tests/support/WindowTests.h"

namespace {

using analyses::frmNARA;
using record::currentRecord;
using window_test::retype;

// The record is reset for each test so nothing carries over. The birth date is set to no date so
// the current age is not taken from the clock unless a test sets one.
class RetirementWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    currentRecord() = record::ClientRecord();
    currentRecord().set("AgeRetiment", 55);
    currentRecord().set("BirthDate", static_cast<double>(tv::kNoDate));
    area_.registry.add("frmNARA", [this] { return analyses::makeNARAWindow(area_.registry); });
    area_.registry.add("frmGraph", makeGraphWindow);
    // The window area must show before any window can open in it.
    ASSERT_TRUE(area_.show(1400, 1000));
  }

  // Returns null if the registry opens something other than frmNARA.
  frmNARA* open() { return qobject_cast<frmNARA*>(area_.registry.open("frmNARA", QPoint(50, 50))); }
  template <typename T = QWidget>
  static T* find(QWidget* w, const QString& name) {
    return window_test::child<T>(w, name);
  }
  static ui::NumberBox* num(QWidget* w, const QString& name) {
    return find<ui::NumberBox>(w, name);
  }
  static std::string text(QWidget* w, const QString& name) {
    return find<QLineEdit>(w, name)->text().toStdString();
  }
  static double field(const char* name) { return currentRecord().num(name); }
  // NARAChanged is the client-changed mark that typing sets and that activation must leave alone.
  static int flag() { return window_test::changedFlag("NARAChanged"); }
  static void setFlag(int v) { window_test::setChangedFlag("NARAChanged", v); }
  static void click(QWidget* w, const char* name) {
    QTest::mouseClick(find<QPushButton>(w, name), Qt::LeftButton);
  }
  // Inflation and return 0, retirement now at 65.
  static void flatClient(double incomePD, double assets, double cover) {
    // Current age equals retirement age, so there are no years to retirement and projections start
    // at 65.
    auto& rec = currentRecord();
    rec.set("IncomePD", incomePD);
    rec.set("AnsLAss1", assets);
    rec.set("CoverYears", cover);
    rec.set("CurrAge", 65);
    rec.set("AgeRetiment", 65);
  }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }
  frmGraph* graphWindow() { return qobject_cast<frmGraph*>(area_.registry.find("frmGraph")); }

  // services_ is declared before area_, so the area and its windows are destroyed while the
  // scripted services are still installed.
  svc::ScopedScriptedServices services_;
  window_test::WindowArea area_;
};

TEST_F(RetirementWindow, ItHasItsControlsByName) {
  frmNARA* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "frmNARA");
  EXPECT_EQ(w->windowTitle(), "Needs Analysis for Retirement");
  auto* tabs = find<QTabWidget>(w, "SSIndexTab1");
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(0), "Personal Requirements");
  EXPECT_EQ(tabs->tabText(1), "Retirement Capital");
  EXPECT_EQ(tabs->tabText(2), "Retirement Expenses");
  EXPECT_EQ(tabs->tabText(3), "Net Worth Analysis");
  for (const char* name : {"txtName",
                           "numMonIncPD",
                           "numCoverReq",
                           "numInflationRate",
                           "numBankInvRate",
                           "numCurrentAge",
                           "numAgeOfRetirement",
                           "dtNaraLastReview",
                           "dtNaraNextReview",
                           "numAss(0)",
                           "numAss(4)",
                           "numAss(5)",
                           "numLib(0)",
                           "numLib(4)",
                           "numLib(5)",
                           "numMonIncAvail",
                           "numMonShortFall",
                           "numIncReqFV",
                           "numTOTASS",
                           "numTOTLIAB",
                           "numNETCAP",
                           "txtAns1",
                           "txtAns2"})
    EXPECT_NE(w->findChild<QLineEdit*>(name), nullptr) << name;
  EXPECT_NE(w->findChild<QPlainTextEdit*>("txtNote"), nullptr);
  const std::pair<const char*, const char*> buttons[] = {
      {"cmdOK", "&OK"},
      {"cmdCalculate", "&Calculate"},
      {"cmdPremium", "&Show Premium"},
      {"cmdAmort", "&Amortisation"},
      {"cmdNARAGraph", "&Graph"},
  };
  for (const auto& [name, caption] : buttons) {
    auto* b = find<QPushButton>(w, name);
    EXPECT_TRUE(b->isVisible()) << name;
    EXPECT_EQ(b->text(), caption);
  }
  // Twelve Itemise buttons with their image labels, numbered 0 to 11 like the lists' buttons.
  for (int i = 0; i < 12; ++i) {
    EXPECT_NE(w->findChild<QPushButton*>(QString("cmdItemise(%1)").arg(i)), nullptr) << i;
    EXPECT_NE(w->findChild<QLabel*>(QString("Image1(%1)").arg(i)), nullptr) << i;
  }
  for (const char* name : {"Check1", "Check2", "Check3", "Check4", "chkPolInvestSchudule"})
    EXPECT_NE(w->findChild<QCheckBox*>(name), nullptr) << name;
  EXPECT_EQ(find<QCheckBox>(w, "chkPolInvestSchudule")->text(), "Policies && Investments Schedule");
  // The working, grid and print frames all start hidden.
  for (const char* frame : {"Frame1", "fraGrid", "fraPrint"})
    EXPECT_FALSE(find<QFrame>(w, frame)->isVisible()) << frame;
  EXPECT_EQ(find<QLabel>(w, "Label3")->text(), " PROCESSING !");
  EXPECT_NE(w->findChild<ui::ScheduleGrid*>("grdNARA"), nullptr);
  EXPECT_TRUE(find<QLineEdit>(w, "txtName")->isReadOnly());
  // Focus starts in the monthly income box.
  EXPECT_EQ(QApplication::focusWidget(), num(w, "numMonIncPD"));
  window_test::expectControlsInside(w);
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(RetirementWindow, ActivationFillsWithoutMarkingTheClient) {
  auto& rec = currentRecord();
  rec.set("Name", "Pieter Nel");
  rec.set("IncomePD", 12000);
  rec.set("InflationRA", 35);
  rec.set("BankInvestRate", 8);
  rec.set("AnsLAss1", 100000);
  rec.set("AnsLAss2", 50000);
  rec.set("AnsLLib5", 5);
  rec.set("RANotes", "Wants to travel");
  rec.set("NaraLastReview", static_cast<double>(tv::kNoDate));
  rec.set("NaraNextReview", 46000.0);
  // Opening with the mark at 0 and then at 1 shows that activation leaves the mark as it found it.
  for (int before : {0, 1}) {
    SCOPED_TRACE(before);
    setFlag(before);
    frmNARA* w = open();
    EXPECT_EQ(flag(), before);
    EXPECT_EQ(text(w, "txtName"), "Pieter Nel");
    // 35 is above the 30 maximum for inflation, so activation brings both the box and the field
    // down to 30.
    EXPECT_EQ(num(w, "numInflationRate")->value(), 30);  // brought down by the calculation
    EXPECT_EQ(field("InflationRA"), 30);
    // Totals: assets are 100 000 + 50 000, liabilities are 5, and net capital is 150 000 - 5 = 149
    // 995.
    EXPECT_EQ(text(w, "numAss(5)"), "150 000");
    EXPECT_EQ(text(w, "numLib(5)"), "5");
    EXPECT_EQ(find<QPlainTextEdit>(w, "txtNote")->toPlainText(), "Wants to travel");
    EXPECT_TRUE(text(w, "dtNaraLastReview").empty());
    EXPECT_EQ(text(w, "dtNaraNextReview"), "09/12/2025");
    EXPECT_EQ(text(w, "numNETCAP"), "149 995");
    // Unloading between passes makes each open a fresh activation.
    ASSERT_TRUE(area_.unload("frmNARA"));
  }
  // One typed change marks it.
  setFlag(0);
  frmNARA* w = open();
  // A typed value reaches the record at once and sets the mark.
  retype(num(w, "numMonIncPD"), "9000");
  EXPECT_EQ(field("IncomePD"), 9000);
  EXPECT_EQ(flag(), 1);
  // An emptied review box stores its own value.
  retype(find<ui::DateBox>(w, "dtNaraNextReview"), "");
  // The date box writes its empty value only when focus moves away, hence the focus change before
  // the check.
  num(w, "numMonIncPD")->setFocus();
  EXPECT_EQ(field("NaraNextReview"), tv::kEmptyDateBox);
}

// Born 15 June 1960: on 14 June 2025 the age is 64, on the birthday itself still 64, and from 16
// June it is 65.
TEST_F(RetirementWindow, TheCurrentAgeComesFromTheBirthDateAndTheClock) {
  auto& rec = currentRecord();
  rec.set("BirthDate", static_cast<double>(tv::dayNumber(1960, 6, 15)));
  struct Case {
    unsigned month, day;
    int age;
  };
  for (const Case& c : {Case{6, 14, 64}, Case{6, 15, 64}, Case{6, 16, 65}}) {
    SCOPED_TRACE(c.day);
    services_.scripted.todayValue = tv::dayNumber(2025, c.month, c.day);
    frmNARA* w = open();
    EXPECT_EQ(num(w, "numCurrentAge")->value(), c.age);
    EXPECT_EQ(field("CurrAge"), c.age);
    // The birth date's day number is also copied to BirthDateNum for printing.
    EXPECT_EQ(field("BirthDateNum"), tv::dayNumber(1960, 6, 15));
    // A typed age holds until the next activation.
    retype(num(w, "numCurrentAge"), "40");
    EXPECT_EQ(field("CurrAge"), 40);
    ASSERT_TRUE(area_.unload("frmNARA"));
  }
  // Without a birth date the typed age remains.
  rec.set("BirthDate", static_cast<double>(tv::kNoDate));
  rec.set("CurrAge", 40);
  frmNARA* w = open();
  EXPECT_EQ(num(w, "numCurrentAge")->value(), 40);
  // Without a birth date the typed age stays, and BirthDateNum takes the same default that the
  // print test's SetUp uses.
  EXPECT_EQ(field("BirthDateNum"), -36521);
}

// 12 000 a month inflated at 5 % for the 10 years from 55 to 65 is 12 000 × 1.05^10 ≈ 19 547 at
// retirement. Assets are 2 000 000 and liabilities 200 000. Capital required is 3 370 000, less
// the net 1 800 000, leaving 1 570 000 of cover required.
TEST_F(RetirementWindow, TheExampleClientTypedIn) {
  currentRecord().set("CurrAge", 30);
  frmNARA* w = open();
  retype(num(w, "numMonIncPD"), "12000");
  retype(num(w, "numCoverReq"), "20");
  retype(num(w, "numInflationRate"), "5");
  retype(num(w, "numBankInvRate"), "8");
  retype(num(w, "numCurrentAge"), "55");
  retype(num(w, "numAgeOfRetirement"), "65");
  num(w, "numMonIncPD")->setFocus();
  // Setting the index in code moves between input pages; the results page is then selected with a
  // real click.
  w->SSIndexTab1()->setCurrentIndex(1);
  retype(num(w, "numAss(0)"), "1500000");
  retype(num(w, "numAss(1)"), "500000");
  EXPECT_EQ(text(w, "numAss(5)"), "2 000 000");
  w->SSIndexTab1()->setCurrentIndex(2);
  retype(num(w, "numLib(0)"), "200000");
  EXPECT_EQ(text(w, "numLib(5)"), "200 000");
  // Selecting the results recalculates with the years to retirement from the two ages.
  QTest::mouseClick(w->SSIndexTab1()->tabBar(), Qt::LeftButton, {},
                    w->SSIndexTab1()->tabBar()->tabRect(3).center());
  ASSERT_EQ(w->SSIndexTab1()->currentIndex(), 3);
  // 65 minus 55.
  EXPECT_EQ(field("YearsToRet"), 10);
  EXPECT_EQ(text(w, "numIncReqFV"), "19 547");
  EXPECT_EQ(text(w, "numTOTASS"), "2 000 000");
  EXPECT_EQ(text(w, "numTOTLIAB"), "200 000");
  EXPECT_EQ(text(w, "numNETCAP"), "1 800 000");
  EXPECT_EQ(text(w, "numMonShortFall"), "19 547");
  EXPECT_EQ(find<QLabel>(w, "Label1(4)")->text(), "Monthly shortfall");
  // Label1(54) shows only for a negative net capital, as in the next test.
  EXPECT_FALSE(find<QLabel>(w, "Label1(54)")->isVisible());
  EXPECT_EQ(text(w, "txtAns1"), "Funds available will provide income for 9 year/s.");
  EXPECT_EQ(text(w, "txtAns2"), "1 570 000 additional cover required.");
  EXPECT_EQ(w->formValues().NARequiredCapital, 3370000);
  EXPECT_TRUE(scripted().messages.empty());
}

// Net capital of -50 000 shows as 50 000 with Label1(54) visible. With no rates, 1 000 × 12 × 10 =
// 120 000, plus that 50 000, gives the 170 000 required.
TEST_F(RetirementWindow, ShortfallLabelAndTheCapitalPages) {
  auto& rec = currentRecord();
  rec.set("IncomePD", 1000);
  rec.set("CoverYears", 10);
  rec.set("AnsLLib1", 50000);
  rec.set("AgeRetiment", 0);
  frmNARA* w = open();
  w->SSIndexTab1()->setCurrentIndex(3);
  EXPECT_EQ(text(w, "numNETCAP"), "50 000");
  EXPECT_TRUE(find<QLabel>(w, "Label1(54)")->isVisible());
  EXPECT_EQ(text(w, "txtAns1"), "");
  EXPECT_EQ(text(w, "txtAns2"), " 170 000 additional cover required.");

  // Selecting another page recalculates nothing.
  w->SSIndexTab1()->setCurrentIndex(1);
  // Changed in the record directly, not through a box, so only a recalculation would see it.
  rec.set("AnsLLib1", 0);
  w->SSIndexTab1()->setCurrentIndex(2);
  // Selecting page 2 did not recalculate, so the net capital is still the earlier -50 000.
  EXPECT_EQ(field("NANetCapital"), -50000);
}

// Each bound is tried just past and just at its limit: cover 51 and 50, inflation 31 and -5, bank
// rate 50.5.
TEST_F(RetirementWindow, RangeErrorsShowTheirMessageAndKeepTheFocus) {
  struct Case {
    const char* box;
    const char* typed;
    const char* text;  // empty: accepted
    const char* title;
  };
  const Case cases[] = {
      {"numCoverReq", "51", "The Maximum Period is 50 years", "Incorrect Period!"},
      {"numCoverReq", "50", "", ""},
      {"numInflationRate", "31", "The range for the Inflation Rate is between -5% and 30%",
       "Incorrect Inflation Rate!"},
      {"numInflationRate", "-5", "", ""},
      {"numBankInvRate", "50.5", "The maximum Bank Interest Rate allowed is 50%",
       "Incorrect Bank Interest Rate!"},
  };
  frmNARA* w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    // Messages are cleared per case so the count below counts only this case's.
    services_.scripted.messages.clear();
    ui::NumberBox* box = num(w, c.box);
    retype(box, c.typed);
    // Leaving the box is what triggers the range check.
    num(w, "numMonIncPD")->setFocus();
    // An empty expected text marks a case that must be accepted.
    if (*c.text == 0) {
      EXPECT_TRUE(scripted().messages.empty());
      EXPECT_EQ(box->value(), std::stod(c.typed));
      continue;
    }
    ASSERT_EQ(scripted().messages.size(), 1u);
    EXPECT_EQ(scripted().lastMessage().text, c.text);
    EXPECT_EQ(scripted().lastMessage().title, c.title);
    // Every range message uses style 16, and focus goes back to the refused box.
    EXPECT_EQ(scripted().lastMessage().style, 16);
    EXPECT_EQ(QApplication::focusWidget(), box);
  }
}

// Leaving the current age box lifts the retirement age to match when the current age is higher,
// and that age becomes the lowest accepted.
TEST_F(RetirementWindow, LeavingTheCurrentAgeLimitsTheRetirementAge) {
  currentRecord().set("AgeRetiment", 65);
  frmNARA* w = open();
  // 60 is below the retirement age of 65, so nothing changes.
  retype(num(w, "numCurrentAge"), "60");
  num(w, "numMonIncPD")->setFocus();
  EXPECT_EQ(field("AgeRetiment"), 65);
  retype(num(w, "numCurrentAge"), "67");
  num(w, "numMonIncPD")->setFocus();
  EXPECT_EQ(field("AgeRetiment"), 67);
  EXPECT_EQ(num(w, "numAgeOfRetirement")->value(), 67);
  // 67 is now the lowest retirement age.
  retype(num(w, "numAgeOfRetirement"), "66");
  num(w, "numMonIncPD")->setFocus();
  // The refused 66 gives one message and leaves the field at 67.
  ASSERT_EQ(scripted().messages.size(), 1u);
  EXPECT_EQ(scripted().lastMessage().title, "Incorrect Retirement Age!");
  EXPECT_EQ(field("AgeRetiment"), 67);
}

// 10 000 a month is 120 000 a year, so 1 200 000 lasts 10 years and gives 11 rows, 600 000 gives
// 6, and 1 080 000 lasts 9 years and gives 10. Eleven rows scroll, widening the grid from 9600 to
// 9880 twips. Below 10 rows, the height is a 445 twip head plus the rows; 10 or more rows use a
// fixed 3880.
TEST_F(RetirementWindow, TheScheduleGridSizesToItsRows) {
  struct Case {
    double assets, cover;
    int rows;  // data rows
    bool scrolls;
  };
  // 10 000 a month at 0 %: 1 200 000 lasts 10 years, 600 000 lasts 5.
  const Case cases[] = {
      {1200000, 20, 11, true},
      {600000, 20, 6, false},
      {1080000, 20, 10, false},
  };
  frmNARA* w = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assets);
    flatClient(10000, c.assets, c.cover);
    w = open();
    click(w, "cmdAmort");
    ui::ScheduleGrid* grid = w->grdNARA();
    EXPECT_TRUE(w->fraGrid()->isVisible());
    ASSERT_EQ(grid->rows(), c.rows + 1);
    EXPECT_EQ(field("AmortRowCount"), c.rows);
    EXPECT_EQ(grid->text(0, 0), "   Age   ");
    EXPECT_EQ(grid->text(1, 0), "65");
    // The last data row's age is 65 + rows - 1.
    EXPECT_EQ(grid->text(c.rows, 0).toInt(), 64 + c.rows);
    // Column 4 of the first row is the year's 120 000 required.
    EXPECT_EQ(grid->text(1, 4), " 120 000");
    EXPECT_EQ(grid->scrollBars() == ui::ScheduleGrid::ScrollBars::Vertical, c.scrolls);
    EXPECT_EQ(grid->twipsWidth(), c.scrolls ? 9880 : 9600);
    if (c.rows < 10) {
      int height = 445;
      for (int r = 1; r <= c.rows; ++r) height += grid->rowHeight(r);
      EXPECT_EQ(grid->twipsHeight(), height);
    } else {
      EXPECT_EQ(grid->twipsHeight(), 3880);
    }
    // While it shows, OK, Calculate, Amortisation and the tabs are off; Graph and Show Premium
    // stay in use.
    for (const char* off : {"cmdOK", "cmdCalculate", "cmdAmort"})
      EXPECT_FALSE(find<QPushButton>(w, off)->isEnabled()) << off;
    // The tab control is disabled as a whole while the grid shows.
    EXPECT_FALSE(w->SSIndexTab1()->isEnabled());
    EXPECT_TRUE(find<QPushButton>(w, "cmdNARAGraph")->isEnabled());
    EXPECT_TRUE(find<QPushButton>(w, "cmdPremium")->isEnabled());
    click(w->fraGrid(), "cmdGridClose");
    EXPECT_FALSE(w->fraGrid()->isVisible());
    EXPECT_TRUE(find<QPushButton>(w, "cmdOK")->isEnabled());
    EXPECT_TRUE(w->SSIndexTab1()->isEnabled());
    // Closing the grid gives focus to OK.
    EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>(w, "cmdOK"));
    ASSERT_TRUE(area_.unload("frmNARA"));
  }

  // Funds lasting throughout: the cover period decides, a stored -5 counting as 0.
  for (auto [cover, rows] : {std::pair{20.0, 21}, {-5.0, 1}}) {
    SCOPED_TRACE(cover);
    // 10 000 000 at 1 000 a month outlasts any cover period, so the cover decides: 20 gives 21
    // rows, and a stored -5 gives a single row.
    flatClient(1000, 10000000, cover);
    w = open();
    click(w, "cmdAmort");
    EXPECT_EQ(w->grdNARA()->rows(), rows + 1);
    EXPECT_EQ(field("CoverYears"), cover);  // the field keeps its value
    click(w->fraGrid(), "cmdGridClose");
    click(w, "cmdNARAGraph");
    ASSERT_NE(graphWindow(), nullptr);
    // The graph plots one point per grid data row.
    EXPECT_EQ(graphWindow()->description().pointCount(), rows);
    ASSERT_TRUE(area_.unload("frmNARA"));
  }
}

TEST_F(RetirementWindow, TheGridAndGraphShowTheClientsOwnCapital) {
  flatClient(10000, 1200000, 20);
  frmNARA* w = open();
  // The search's last trial is not what is shown.
  click(w, "cmdAmort");
  // Row 1 shows the client's own 1 200 000, not the search's final trial capital.
  EXPECT_EQ(w->grdNARA()->text(1, 1), "1 200 000");
  EXPECT_EQ(w->grdNARA()->rows(), 12);
  click(w, "cmdNARAGraph");  // still in use while the grid shows
  frmGraph* g = graphWindow();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->description().pointCount(), 11);
  // Series 3, point 0 of the graph also starts from 1 200 000.
  EXPECT_EQ(g->description().value(3, 0), 1200000);  // "Capital Growth"
}

TEST_F(RetirementWindow, GraphDoesNothingForANetCapitalOfZero) {
  flatClient(10000, 0, 20);
  frmNARA* w = open();
  // Set straight in the record, so only the calculation that Graph runs sees them: 500 000 minus
  // 500 000 nets 0 and nothing draws.
  currentRecord().set("AnsLAss1", 500000);  // reaches the record by another road
  currentRecord().set("AnsLLib1", 500000);
  click(w, "cmdNARAGraph");
  EXPECT_EQ(graphWindow(), nullptr);
  // A net capital other than 0 after the calculation draws, though the last one was 0.
  currentRecord().set("AnsLLib1", 0);
  // With the liability gone, the calculation run by Graph nets 500 000 and the graph opens.
  click(w, "cmdNARAGraph");
  EXPECT_NE(graphWindow(), nullptr);
}

// With no rates, 10 000 × 12 × 20 = 2 400 000 is required; less 1 000 000 net, that leaves 1 400
// 000 to hand over.
TEST_F(RetirementWindow, ShowPremiumHandsOverTheCoverRequired) {
  flatClient(10000, 1000000, 20);
  frmNARA* w = open();
  click(w, "cmdPremium");  // no premium calculator yet: the values are set all the same
  EXPECT_EQ(field("NAPremiumCapital"), 1400000);
  EXPECT_EQ(field("PremCallerMode"), 2);
  EXPECT_TRUE(scripted().messages.empty());

  // Once a premium window can be made, Show Premium also loads and shows it.
  area_.registry.add("frmPremium", [] { return new ui::ChildWindow("frmPremium"); });
  flatClient(0, 80000, 20);  // nothing found: the calculator gets minus the net capital
  click(w, "cmdPremium");
  // With no income required, the capital handed over is the net capital negated.
  EXPECT_EQ(field("NAPremiumCapital"), -80000);
  ASSERT_TRUE(area_.registry.isLoaded("frmPremium"));
  EXPECT_TRUE(area_.registry.find("frmPremium")->isVisible());
}

// The other-expenses list holds null amounts and "soon" as an age in every row, which the
// calculation cannot read as numbers.
TEST_F(RetirementWindow, AValueThatIsNotANumberIsReportedOncePerCalculation) {
  flatClient(1000, 500000, 20);
  auto& rec = currentRecord();
  rec.set("RNAOtherExpItemise", tv::Variant(static_cast<int16_t>(1)));
  record::ItemList& list = rec.list("RNAOtherExpItems");
  // Three columns by three rows, matching the expense list's source, amount and age.
  list.redim(3, 3);
  for (int r = 0; r < 3; ++r) {
    list.at(1, r) = tv::Variant::null();
    list.at(2, r) = "soon";
  }
  frmNARA* w = open();
  // The calculation on opening reports once despite six bad cells.
  ASSERT_EQ(scripted().messages.size(), 1u);
  EXPECT_EQ(scripted().lastMessage().text, "Error occurred In LTLCALC");
  EXPECT_EQ(scripted().lastMessage().style, 0);
  EXPECT_EQ(scripted().lastMessage().title, "Torvane");
  // The calculation completed.
  EXPECT_EQ(text(w, "txtAns1"), "Funds available will provide income for 20 year/s.");
  // Once for each calculation, also where the grid or the graph projects again after it.
  for (const char* button : {"cmdCalculate", "cmdAmort", "cmdNARAGraph"}) {
    SCOPED_TRACE(button);
    services_.scripted.messages.clear();
    // Each button runs a fresh calculation, and each reports once.
    click(w, button);
    EXPECT_EQ(scripted().messages.size(), 1u);
  }
}

// The calculation runs without processing pending events.
TEST_F(RetirementWindow, ACalculationLetsNoQueuedEventRun) {
  flatClient(10000, 1000000, 20);
  frmNARA* w = open();
  bool ran = false;
  // A zero-delay timer queued before the click would run if the calculation processed events.
  QTimer::singleShot(0, w, [&ran] { ran = true; });
  const size_t before = scripted().waitCursorCalls.size();
  click(w, "cmdCalculate");
  EXPECT_FALSE(ran);
  // The wait cursor was used and restored to depth 0, and the working frame is hidden again
  // afterwards.
  EXPECT_GT(scripted().waitCursorCalls.size(), before);
  EXPECT_EQ(scripted().waitCursorDepth, 0);
  EXPECT_FALSE(w->Frame1()->isVisible());
  // Only the explicit event pass lets the queued callback run.
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
}

TEST_F(RetirementWindow, AnAdviserCanWorkItWithTheKeyboardAlone) {
  currentRecord().set("CurrAge", 65);
  frmNARA* w = open();
  // Checks the focused control's name before typing, so a wrong tab order fails at the first box
  // that is out of place.
  auto typeAndTab = [](const char* expected, const char* typed) {
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->objectName().toStdString(), expected);
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Tab);
  };
  typeAndTab("numMonIncPD", "10000");
  typeAndTab("numCoverReq", "20");
  typeAndTab("numInflationRate", "0");
  typeAndTab("numBankInvRate", "0");
  // An empty entry keeps the age of 65 set before opening.
  typeAndTab("numCurrentAge", "");
  typeAndTab("numAgeOfRetirement", "65");
  // The review dates at the top right, then the notes under them all.
  typeAndTab("dtNaraLastReview", "");
  typeAndTab("dtNaraNextReview", "");
  typeAndTab("txtNote", "Bond paid off");
  // The page's Itemise buttons, then the window's.
  for (const char* name : {"cmdItemise(11)", "cmdItemise(0)"}) {
    // After the notes, Tab reaches the page's Itemise button 11, then Itemise button 0.
    ASSERT_EQ(QApplication::focusWidget()->objectName(), name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdOK");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdCalculate");
  // Alt+A: Amortisation; Enter on the grid's OK closes it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  // Alt+A comes from the & in the Amortisation caption.
  ASSERT_TRUE(w->fraGrid()->isVisible());
  // The capital page by the keyboard.
  click(w->fraGrid(), "cmdGridClose");
  QWidget* bar = w->SSIndexTab1()->tabBar();
  bar->setFocus();
  // The Right arrow on the focused tab bar moves to the capital page.
  QTest::keyClick(bar, Qt::Key_Right);
  ASSERT_EQ(w->SSIndexTab1()->currentIndex(), 1);
  // Tab from the tab bar lands in the first asset box.
  QTest::keyClick(bar, Qt::Key_Tab);
  typeAndTab("numAss(0)", "1000000");
  typeAndTab("numAss(1)", "");
  typeAndTab("numAss(2)", "");
  typeAndTab("numAss(3)", "");
  typeAndTab("numAss(4)", "");
  // Alt+C fires Calculate from inside an asset box.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);  // Calculate
  // 1 000 000 at 120 000 a year lasts 8 whole years; 2 400 000 required minus 1 000 000 leaves 1
  // 400 000.
  EXPECT_EQ(text(w, "txtAns1"), "Funds available will provide income for 8 year/s.");
  EXPECT_EQ(text(w, "txtAns2"), "1 400 000 additional cover required.");
  EXPECT_EQ(currentRecord().text("RANotes"), "Bond paid off");
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(RetirementWindow, OkClosesTheWindow) {
  frmNARA* w = open();
  ASSERT_NE(w, nullptr);
  click(w, "cmdOK");
  // Queued events are processed before checking, so a close that is deferred to the event loop
  // also counts.
  QCoreApplication::processEvents();
  EXPECT_FALSE(area_.registry.isLoaded("frmNARA"));
}

}  // namespace
