// The retirement window's itemised lists and its printed analysis, worked with the mouse and the
// keyboard as an adviser works them: the editor on each list, what OK writes back, the ticks and
// locked boxes, the income required again when the retirement age changes, and the print frame
// with the tables NARA, Amort, ItemisePrintName and ItemisePrint and the reports it runs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "analyses/common/PremiumFound.h"
#include "analyses/retirement/frmNARA.h"
#include "clientfile/FileCommands.h"
#include "core/record/ClientRecord.h"
#include "core/value/Dates.h"
#include "details/policies/frmPolInvest.h"
#include "output/graph/frmGraph.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/Twips.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using analyses::frmNARA;
using record::currentRecord;
using window_test::keyToFocus;
using window_test::retype;
using window_test::typeToFocus;
using Row = std::map<std::string, tv::Variant>;

class NARALists : public ::testing::Test {
 protected:
  // A fresh client record.
  virtual void freshRecord() { currentRecord() = record::ClientRecord(); }
  // freshRecord is virtual and runs first, so a derived fixture's version takes its place; the
  // ages below are then set on whatever record that leaves. BirthDate is given the no-date value,
  // and the current age of 55 is set on its own.
  void SetUp() override {
    freshRecord();
    auto& rec = currentRecord();
    rec.set("BirthDate", static_cast<double>(tv::kNoDate));
    rec.set("CurrAge", 55);
    rec.set("AgeRetiment", 65);
    // The retirement window's factory captures this so that it builds against this fixture's
    // registry; the graph and policies windows are registered so the buttons that open them have
    // something to open.
    area_.registry.add("frmNARA", [this] { return analyses::makeNARAWindow(area_.registry); });
    area_.registry.add("frmGraph", makeGraphWindow);
    area_.registry.add("frmPolInvest", [] { return new frmPolInvest; });
    // A failed show is a fatal failure in SetUp, so the test body does not run.
    ASSERT_TRUE(area_.show(1400, 1000));
  }
  // premiumFound is state held outside the client record, and one print test sets it, so it is
  // reset after every test to keep that premium out of later tests.
  void TearDown() override { analyses::premiumFound().reset(); }

  // Stores the window in w_, which find and every helper built on it search by default, so each
  // test calls open before it touches a control.
  frmNARA* open() {
    w_ = qobject_cast<frmNARA*>(area_.registry.open("frmNARA", QPoint(50, 50)));
    EXPECT_NE(w_, nullptr);
    return w_;
  }
  template <typename T = QWidget>
  T* find(const QString& name, QWidget* in = nullptr) {
    return window_test::child<T>(in ? in : w_, name);
  }
  QPushButton* button(const QString& name) { return find<QPushButton>(name); }
  void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }
  ui::NumberBox* box(const QString& name) { return find<ui::NumberBox>(name); }
  std::string text(const QString& name) { return find<QLineEdit>(name)->text().toStdString(); }
  ui::ItemGrid* grid() { return find<ui::ItemGrid>("grdItemise"); }
  QLabel* image(int n) { return find<QLabel>(QString("Image1(%1)").arg(n)); }
  // An indicator counts as ticked when its pixmap has the same cache key as Image1(12), and
  // crossed when its key matches Image1(13). Both of those images are hidden, and a matching key
  // means the indicator shares that image's pixmap data rather than merely looking like it.
  bool ticked(int n) { return image(n)->pixmap().cacheKey() == image(12)->pixmap().cacheKey(); }
  bool crossed(int n) { return image(n)->pixmap().cacheKey() == image(13)->pixmap().cacheKey(); }
  bool editorOpen() { return find<QFrame>("fraItemise")->isVisible(); }
  static double field(const char* name) { return currentRecord().num(name); }

  // Lists 0 and 11 sit on the first tab, 1 to 5 on the second and 6 to 10 on the third; list 4
  // gives tab 1 and list 9 gives tab 2. clickItemise shows that page before it clicks, so the
  // button is on the shown page.
  static int tabOf(int n) { return n == 0 || n == 11 ? 0 : n <= 5 ? 1 : 2; }
  void clickItemise(int n) {
    w_->SSIndexTab1()->setCurrentIndex(tabOf(n));
    QTest::mouseClick(button(QString("cmdItemise(%1)").arg(n)), Qt::LeftButton);
  }
  void typeRow(const std::vector<QString>& cells) { window_test::typeGridRow(grid(), cells); }
  void clickOK() { click("cmdOKItemise"); }
  // Opens list n, types the rows and presses OK.
  void itemise(int n, const std::vector<std::vector<QString>>& rows) {
    clickItemise(n);
    // A failed ASSERT here ends only this helper, and the calling test goes on with its next step.
    ASSERT_TRUE(editorOpen());
    for (const auto& r : rows) typeRow(r);
    clickOK();
    ASSERT_FALSE(editorOpen());
  }
  // Message boxes go through the scripted services, which record each one; tests clear this list
  // between steps whenever they count messages.
  const std::vector<svc::ShownMessage>& messages() const { return services_.scripted.messages; }

  // The one application, made here so that the print tests' program folder finds it.
  QApplication& app_ = calc_test::testApp();
  // Members are initialised in declaration order, so app_ exists before services_ and area_ are
  // built.
  svc::ScopedScriptedServices services_;
  window_test::WindowArea area_;
  frmNARA* w_ = nullptr;
};

TEST_F(NARALists, TheEditorCoversTheTabsAndLocksTheWindow) {
  open();
  auto* frame = find<QFrame>("fraItemise");
  // The editor frame starts hidden, and the grid has no columns until a list is opened; all twelve
  // indicators start crossed on an empty record.
  EXPECT_FALSE(frame->isVisibleTo(w_));
  // twipsRect turns twip positions into pixels, so these checks hold the layout to its twip
  // measures.
  EXPECT_EQ(frame->geometry(), ui::twipsRect(240, 480, 10335, 4575));
  EXPECT_EQ(grid()->geometry(), ui::twipsRect(120, 120, 10095, 3735));
  EXPECT_EQ(button("cmdOKItemise")->geometry(), ui::twipsRect(5160, 3960, 1215, 495));
  EXPECT_EQ(grid()->columnCount(), 0);
  EXPECT_FALSE(image(12)->isVisibleTo(w_));
  EXPECT_FALSE(image(13)->isVisibleTo(w_));
  for (int n = 0; n < 12; ++n) EXPECT_TRUE(crossed(n)) << n;

  const char* locked[] = {"cmdOK",    "cmdCalculate", "cmdPremium",
                          "cmdAmort", "cmdNARAGraph", "cmdPrint"};
  // Each list shapes the grid when it opens: five columns for the income lists 0 and 11, two for
  // Real Estate and three for Other Expenses, each with its own first caption.
  struct Shape {
    int list;
    int columns;
    const char* caption;
  } shapes[] = {{0, 5, "Source of monthly income available"},
                {1, 2, "Real Estate"},
                {10, 3, "Other Expenses"},
                {11, 5, "Monthly Income Required"}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.list);
    clickItemise(s.list);
    ASSERT_TRUE(editorOpen());
    EXPECT_TRUE(w_->hasOpenEditor());
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(grid()->columnCount(), s.columns);
    EXPECT_EQ(grid()->columnCaption(0).toStdString(), s.caption);
    // While the editor is open, the six command buttons and the tab control are disabled and the
    // frame lies inside the tabs, so nothing else in the window can be used until OK is pressed.
    for (const char* name : locked) EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(w_->SSIndexTab1()->isEnabled());
    EXPECT_TRUE(w_->SSIndexTab1()->geometry().contains(frame->geometry()));
    window_test::expectControlsInside(w_);
    clickOK();
    EXPECT_FALSE(w_->hasOpenEditor());
    EXPECT_EQ(grid()->columnCount(), 0);
    for (const char* name : locked) EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(w_->SSIndexTab1()->isEnabled());
    // OK clears the columns, enables everything again and returns the focus to the Itemise button
    // that opened the list.
    EXPECT_EQ(QApplication::focusWidget(), button(QString("cmdItemise(%1)").arg(s.list)));
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(NARALists, TheIncomeRequiredListDrivesTheIncomeAndCover) {
  open();
  // With retirement at 65, the row that starts at 65 gives the monthly income of 5 000, and the
  // two rows together run from 65 to 85, which matches the 20 cover years. The list is marked
  // itemised and changed, and it is stored with both rows.
  itemise(11, {{"Early", "5000", "", "65", "75"}, {"Late", "3000", "", "75", "85"}});
  EXPECT_EQ(field("IncomePD"), 5000);
  EXPECT_EQ(field("CoverYears"), 20);
  EXPECT_EQ(field("RNAMonIncReqItemise"), 1);
  EXPECT_EQ(field("NARAChanged"), 1);
  EXPECT_EQ(text("numMonIncPD"), "5 000");
  EXPECT_TRUE(ticked(11));
  // An itemised income locks both the income box and the cover box, so the list alone sets them.
  EXPECT_FALSE(box("numMonIncPD")->isEnabled());
  EXPECT_FALSE(box("numCoverReq")->isEnabled());
  EXPECT_EQ(currentRecord().list("RNAMonIncReqItems").rows(), 2);

  // Retiring at 60 and leaving the box: no row starts then.
  QWidget* age = box("numAgeOfRetirement");
  age->setFocus();
  // Ctrl+A selects the box's text so that typing 60 replaces 65 instead of adding to it; Tab then
  // leaves the box.
  QTest::keyClick(age, Qt::Key_A, Qt::ControlModifier);
  typeToFocus("60");
  keyToFocus(Qt::Key_Tab);
  EXPECT_EQ(field("AgeRetiment"), 60);
  // The income is worked out again from the list. No row starts at 60, so it falls to 0, while the
  // cover stays at 20 and the list stays itemised and locked.
  EXPECT_EQ(field("IncomePD"), 0);
  EXPECT_EQ(field("CoverYears"), 20);
  EXPECT_EQ(field("RNAMonIncReqItemise"), 1);
  EXPECT_FALSE(box("numMonIncPD")->isEnabled());
  EXPECT_TRUE(ticked(11));
  EXPECT_TRUE(messages().empty());
}

TEST_F(NARALists, CoverPeriodsOfTheIncomeRequired) {
  // Each case gives the rows, the retirement age, and the flag, income and cover that the list
  // must produce. A row from 70 back to 65 still itemises and gives a cover of -5.
  struct Case {
    std::vector<std::vector<QString>> rows;
    double retirement;
    int flag;
    double income;
    double cover;
  } cases[] = {
      {{{"Before", "4000", "", "50", "60"}}, 65, 0, 0, 10},
      {{{"Long", "4000", "", "60", "120"}}, 60, 1, 4000, 50},
      {{{"Backwards", "4000", "", "70", "65"}}, 70, 1, 4000, -5},
  };
  for (const Case& c : cases) {
    // The record carries over from case to case, so the retirement age and the itemised flag are
    // set again before the window opens and the list is typed.
    currentRecord().set("AgeRetiment", c.retirement);
    currentRecord().set("RNAMonIncReqItemise", tv::Variant(int16_t{0}));
    open();
    itemise(11, c.rows);
    EXPECT_EQ(field("RNAMonIncReqItemise"), c.flag);
    EXPECT_EQ(field("IncomePD"), c.income);
    EXPECT_EQ(field("CoverYears"), c.cover);
    // The income box is free, and the indicator crossed, exactly when the list ends up not
    // itemised, as in the first case, where the only row ends before retirement at 65.
    EXPECT_EQ(box("numMonIncPD")->isEnabled(), c.flag == 0);
    EXPECT_EQ(crossed(11), c.flag == 0);
  }
}

TEST_F(NARALists, OtherExpensesAfterRetirementAreChargedInTheirYear) {
  auto& rec = currentRecord();
  // The client is already 65, so the roof at 60 falls before now and the boat at 70 falls after
  // retirement.
  rec.set("CurrAge", 65);
  rec.set("IncomePD", 5000);
  rec.set("CoverYears", 20);
  rec.set("AnsLAss1", 1000000);
  open();
  itemise(10, {{"Roof", "10000", "60"}, {"Boat", "20000", "70"}});
  // Only the roof reaches the liability AnsLLib5, which is shown in numLib(4) and locked; the boat
  // is left for the amortisation.
  EXPECT_EQ(field("AnsLLib5"), 10000);
  EXPECT_EQ(field("RNAOtherExpItemise"), 1);
  EXPECT_EQ(text("numLib(4)"), "10 000");
  EXPECT_FALSE(box("numLib(4)")->isEnabled());

  click("cmdCalculate");
  // Year 6 is age 70: 12 x 5 000 and the boat.
  EXPECT_EQ(rec.get("NAAmortRequired", 6).toDouble(), 80000);
  // The answer text starts with a space before the amount.
  EXPECT_EQ(text("txtAns2"), " 230 000 additional cover required.");

  // Only the row after retirement: nothing now, still itemised.
  clickItemise(10);
  grid()->setCurrentCell(0, 0);
  // Shift+Delete may already remove the current row. If the grid still shows two rows, the
  // fallback selects the row with Shift+Space and then deletes it with Delete.
  keyToFocus(Qt::Key_Delete, Qt::ShiftModifier);
  QApplication::processEvents();
  if (grid()->rowsShown() == 2) {
    // The row's selector, then Delete, as the grid deletes a row.
    grid()->setCurrentCell(0, 0);
    keyToFocus(Qt::Key_Space, Qt::ShiftModifier);
    keyToFocus(Qt::Key_Delete);
  }
  ASSERT_EQ(grid()->rowsShown(), 1);
  clickOK();
  // With only the boat left, nothing is charged now, so the liability is 0, yet the list stays
  // itemised and its box stays locked.
  EXPECT_EQ(field("AnsLLib5"), 0);
  EXPECT_EQ(field("RNAOtherExpItemise"), 1);
  EXPECT_EQ(text("numLib(4)"), "0");
  EXPECT_FALSE(box("numLib(4)")->isEnabled());
  EXPECT_TRUE(messages().empty());
}

TEST_F(NARALists, RefusedCellsSayWhyAndShowTheirPreviousValue) {
  open();
  clickItemise(0);
  typeRow({"Pension", "1234.5", "6", "65", "80"});
  // The amount 1234.5 shows as "1 234", with a space between the thousands and no fraction, and it
  // is stored as 1234 when OK writes the list back.
  EXPECT_EQ(grid()->cellText(0, 1).toStdString(), "1 234");
  EXPECT_TRUE(messages().empty());

  // Each case types one value past a column's limit: 61 characters as the source, 100 000 000 as
  // the amount, and 30.5 as the escalation.
  struct Case {
    int column;
    QString typed;
    const char* message;
    QString before;
  } cases[] = {
      {0, QString(61, 'x'), "A maximum of only 60 characters can be accepted !", "Pension"},
      {1, "100000000", "Only a value between 0 and 99 999 999 can be entered!", "1234"},
      {2, "30.5", "Only a value between 0% and 30% can be entered!", "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Cleared before each case, so exactly one message is counted for each refused value.
    services_.scripted.messages.clear();
    grid()->setCurrentCell(0, c.column);
    grid()->setFocus();
    typeToFocus(c.typed);
    ASSERT_TRUE(grid()->isEditing());
    keyToFocus(Qt::Key_Return);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, c.message);
    // Each refusal is a style 0 message titled Torvane.
    EXPECT_EQ(messages()[0].style, 0);
    EXPECT_EQ(messages()[0].title, "Torvane");
    // The cell shows what it held, the focus stays in it.
    ASSERT_TRUE(grid()->isEditing());
    EXPECT_EQ(grid()->cellEditor()->text(), c.before);
    EXPECT_EQ(grid()->currentColumn(), c.column);
    // Escape ends the edit, so the next case starts from a closed cell.
    keyToFocus(Qt::Key_Escape);
  }
  services_.scripted.messages.clear();
  clickOK();
  // at takes the column first and then the row: column 0 holds the source of row 0, and column 1
  // its amount.
  EXPECT_EQ(currentRecord().list("RNAFutureMonIncItems").at(0, 0).toText(), "Pension");
  EXPECT_EQ(currentRecord().list("RNAFutureMonIncItems").at(1, 0).toDouble(), 1234);
  EXPECT_EQ(field("RNAFutMonIncItemise"), 1);

  // The income required takes escalations up to 999.
  clickItemise(11);
  typeRow({"Care", "100", "500", "65", "70"});
  clickOK();
  EXPECT_TRUE(messages().empty());
  // Column 2 of list 11 holds the escalation, and it accepts 500 where list 0 refuses anything
  // above 30.
  EXPECT_EQ(currentRecord().list("RNAMonIncReqItems").at(2, 0).toDouble(), 500);
}

TEST_F(NARALists, ATotalOfZeroIsNotItemised) {
  open();
  // A list whose amounts total 0 leaves the flag at 0, the asset at 0 and the box free, and its
  // rows are not kept, so opening it again shows none.
  itemise(1, {{"Plot", "0"}});
  EXPECT_EQ(field("RNARealEstItemise"), 0);
  EXPECT_EQ(field("AnsLAss1"), 0);
  EXPECT_TRUE(box("numAss(0)")->isEnabled());
  EXPECT_TRUE(crossed(1));
  // Opened again it is empty.
  clickItemise(1);
  EXPECT_EQ(grid()->rowsShown(), 0);
  clickOK();
}

TEST_F(NARALists, TheWindowStaysOpenWhileTheEditorIs) {
  open();
  clickItemise(2);
  typeRow({"Shares", "700"});
  // Closing the sub-window while the editor is open is refused: the window stays loaded and the
  // typed row survives.
  area_.registry.subWindow("frmNARA")->close();
  QApplication::processEvents();
  EXPECT_TRUE(area_.registry.isLoaded("frmNARA"));
  // anyWindowRefusesToClose reports the open editor and reports nothing once OK has closed it; by
  // then list 2's amount has reached AnsLAss2.
  EXPECT_TRUE(clientfile::anyWindowRefusesToClose(area_.registry));
  ASSERT_TRUE(editorOpen());
  EXPECT_EQ(grid()->rowsShown(), 1);
  EXPECT_EQ(grid()->cellText(0, 0).toStdString(), "Shares");
  clickOK();
  EXPECT_EQ(field("AnsLAss2"), 700);
  EXPECT_FALSE(clientfile::anyWindowRefusesToClose(area_.registry));
}

TEST_F(NARALists, ActivationShowsEachListsFlag) {
  auto& rec = currentRecord();
  // The flags are set on the record before the window opens: 1 for travel and the income required,
  // 2 for the mortgage.
  rec.set("RNATravelItemise", int16_t{1});
  rec.set("RNAMortgageItemise", int16_t{2});  // only 1 counts
  rec.set("RNAMonIncReqItemise", int16_t{1});
  open();
  // Opening shows list 9 ticked with numLib(3) locked, list 6 crossed with numLib(0) free, and
  // list 11 ticked with the cover box locked; reading the flags does not set NARAChanged.
  EXPECT_TRUE(ticked(9));
  EXPECT_FALSE(box("numLib(3)")->isEnabled());
  EXPECT_TRUE(crossed(6));
  EXPECT_TRUE(box("numLib(0)")->isEnabled());
  EXPECT_TRUE(ticked(11));
  EXPECT_FALSE(box("numCoverReq")->isEnabled());
  EXPECT_EQ(field("NARAChanged"), 0);
}

TEST_F(NARALists, ThePoliciesButtonOpensThePoliciesWindow) {
  open();
  // The sub-window is moved first, so the policies window's position can be checked as an offset
  // from it: 500 twips right and 250 twips down.
  area_.registry.subWindow("frmNARA")->move(90, 60);
  // List 4 opens the policies window instead of the editor and sets the benefit kind to Retire.
  clickItemise(4);
  ASSERT_TRUE(area_.registry.isLoaded("frmPolInvest"));
  EXPECT_FALSE(editorOpen());
  EXPECT_EQ(currentRecord().text("PolBenefitKind"), "Retire");
  EXPECT_EQ(area_.registry.subWindow("frmPolInvest")->pos(),
            QPoint(90 + ui::twipsToPixels(500), 60 + ui::twipsToPixels(250)));
  // Until the policies window's OK is clicked, Calculate and the tabs stay disabled.
  EXPECT_FALSE(button("cmdCalculate")->isEnabled());
  EXPECT_FALSE(w_->SSIndexTab1()->isEnabled());
  auto* ok = area_.registry.find("frmPolInvest")->findChild<QPushButton*>("cmdOk");
  ASSERT_NE(ok, nullptr);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_TRUE(button("cmdCalculate")->isEnabled());
  EXPECT_TRUE(w_->SSIndexTab1()->isEnabled());
}

// ---- The print ----

class NARAPrint : public NARALists {
 protected:
  // The program folder's print database and templates, with the record reset.
  void freshRecord() override {
    // Builds a program folder holding the print database, the report templates and the settings
    // file. The print tests read from it and change it: one deletes a template, another deletes
    // NARA's rows.
    folder_ = std::make_unique<calc_test::ProgramFolder>(
        std::vector<std::string>{"Print.mdb", "Retirem.rpt", "RetiremA.rpt", "ItPrint.rpt",
                                 "PolInvestSchedule.rpt", "Torvane.ini"});
  }
  // The base TearDown resets the premium first, and the folder is released last.
  void TearDown() override {
    NARALists::TearDown();
    folder_.reset();
  }
  // The first example: 12 000 a month for 20 years from 65, inflation 5, return 8, at 55.
  static void exampleClient() {
    // Assets of 1 500 000 and 500 000 less a liability of 200 000 give the net worth of 1 800 000
    // that the print shows, and the age of 55 from SetUp gives 10 years to retirement.
    auto& rec = currentRecord();
    rec.set("Name", "A Client");
    rec.set("IncomePD", 12000);
    rec.set("CoverYears", 20);
    rec.set("InflationRA", 5);
    rec.set("BankInvestRate", 8);
    rec.set("AnsLAss1", 1500000);
    rec.set("AnsLAss2", 500000);
    rec.set("AnsLLib1", 200000);
  }
  void tick(const char* name, bool on) {
    auto* b = find<QCheckBox>(name);
    // The click lands at (8, 8), on the box itself, and is made only when the state differs, so
    // asking for the current state leaves the box alone; the ASSERT then proves that the click
    // took.
    if (b->isChecked() != on) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_EQ(b->isChecked(), on) << name;
  }
  std::vector<Row> rows(const std::string& table) const {
    // Reads every row of a table from the folder's Print.mdb, so the checks see what the print
    // wrote for its reports.
    return calc_test::allRows(folder_->file("Print.mdb"), table);
  }
  static std::vector<std::string> previewTitles() {
    // Titles of the preview windows that the main print object holds; the list is empty when
    // nothing was previewed.
    std::vector<std::string> titles;
    for (auto* p : report::rptMainPrint().previews())
      titles.push_back(p->windowTitle().toStdString());
    return titles;
  }

  std::unique_ptr<calc_test::ProgramFolder> folder_;
};

// The preview title of the itemised schedule, which opens after the analysis when an income list
// is itemised.
constexpr const char* kItemiseTitle =
    "Itemised Details - To export printout click on the suitcase button or goto Torvane Help";

TEST_F(NARAPrint, TheFrameAndItsOptions) {
  exampleClient();
  open();
  ASSERT_TRUE(button("cmdPrint")->isVisible());
  click("cmdPrint");
  QFrame* frame = w_->fraPrint();
  ASSERT_TRUE(frame->isVisible());
  // The print frame sits 600 twips down and lies inside the window.
  EXPECT_EQ(frame->y(), ui::twipsToPixels(600));
  EXPECT_TRUE(w_->rect().contains(frame->geometry()));
  const std::pair<const char*, const char*> captions[] = {
      {"cmdPD", "P&rint directly to printer"},
      {"cmdVR", "&View/Export report"},
      {"Check4", "Include Itemised Particulars"},
      {"chkPolInvestSchudule", "Policies && Investments Schedule"},
      {"Check1", "Include Amortisation"},
      {"Check2", "Include Show Premium"},
      {"Check3", "Include Notes"},
      {"cmdPrintCancel", "Ca&ncel"},
  };
  // Each option must sit lower than the one before it, so the list also fixes their order from top
  // to bottom.
  int lastTop = -1;
  for (const auto& [name, caption] : captions) {
    auto* b = find<QAbstractButton>(name, frame);
    EXPECT_EQ(b->text().toStdString(), caption);
    EXPECT_GT(b->y(), lastTop) << name;
    lastTop = b->y();
  }
  // Cancel hides the frame and previews nothing.
  click("cmdPrintCancel");
  EXPECT_FALSE(frame->isVisible());
  EXPECT_TRUE(previewTitles().empty());
}

TEST_F(NARAPrint, WithAmortisationTheAnalysisAndItsYears) {
  exampleClient();
  open();
  click("cmdPrint");
  tick("Check1", true);
  // View/Export hides the frame and sends the report to a preview, as the destination check below
  // confirms.
  click("cmdVR");
  EXPECT_FALSE(w_->fraPrint()->isVisible());
  EXPECT_TRUE(messages().empty());

  const Row nara = rows("NARA").at(0);
  // 12 000 a month inflated at 5% over the 10 years from 55 to 65 is 12 000 × 1.05^10 ≈ 19 546.7,
  // stored as 19 547.
  EXPECT_EQ(nara.at("IncomeRA").toDouble(), 19547);
  EXPECT_EQ(nara.at("IncomeShortText").toText(),
            "Initial Future-value Monthly Shortfall (at retirement date)");
  EXPECT_EQ(nara.at("IncomeShort").toDouble(), 19547);
  // The net worth is 1 500 000 + 500 000 − 200 000 = 1 800 000, while TotAss adds only the two
  // assets, 2 000 000.
  EXPECT_EQ(nara.at("ShoRTFall").toText(), "Net worth for investment : 1 800 000");
  EXPECT_EQ(nara.at("BottLine2").toText(), "1 570 000 additional cover required.");
  EXPECT_EQ(nara.at("Limitedto50").toText(), "");
  // With no birth date, the field prints a single space; no premium is printed because Check2 was
  // not ticked.
  EXPECT_EQ(nara.at("BirthDate").toText(), " ");
  EXPECT_EQ(nara.at("PDV").toDouble(), 12000);
  EXPECT_EQ(nara.at("ANSLAss1").toDouble(), 1500000);
  EXPECT_EQ(nara.at("TotAss").toDouble(), 2000000);
  EXPECT_EQ(nara.at("PremHeading").toText(), "");
  EXPECT_EQ(nara.at("PremAns").toDouble(), 0);

  const std::vector<Row> amort = rows("Amort");
  ASSERT_EQ(amort.size(), 10u);
  // One amortisation row is written per year from 65. The first year earns 8% of 1 800 000, which
  // is 144 000, and requires 12 × 19 547 = 234 564.
  for (size_t r = 0; r < amort.size(); ++r) EXPECT_EQ(amort[r].at("Year").toDouble(), 65 + r);
  EXPECT_EQ(amort[0].at("Capital").toDouble(), 1800000);
  EXPECT_EQ(amort[0].at("Interest").toDouble(), 144000);
  EXPECT_NEAR(amort[0].at("Required").toDouble(), 234564, 0.5);
  EXPECT_EQ(field("AmortRowCount"), 10);
  // Ticking Check1 runs the single report whose title names the amortisation, and AmortRowCount
  // records its ten rows.
  EXPECT_EQ(previewTitles(),
            std::vector<std::string>{"Needs Analysis for Retirement Including Amortisation"});
  EXPECT_EQ(report::rptMainPrint().destination(), report::ToPreview);
}

TEST_F(NARAPrint, ThePremiumFoundForThisAnalysisPrintsBesideIt) {
  exampleClient();
  open();
  click("cmdPremium");  // hands over the shortfall and years to retirement
  auto& rec = currentRecord();
  // What the premium calculator holds after Calculate at a growth rate of 10.
  rec.set("PremEMVRequired", rec.num("NAPremiumCapital"));
  // The term is stored as a 16-bit integer taken from the years to retirement that the Premium
  // button handed over.
  rec.set("PremTermLength", tv::Variant(static_cast<int16_t>(rec.num("YearsToRet"))));
  rec.set("PremGrowthRate", 10);
  rec.set("PremEscalation", 0);
  rec.set("PremAnswer", 7747);
  // premiumFound holds the premium for this analysis; its first three values print as PremGR,
  // PremPEsc and ALTEMV.
  analyses::premiumFound() = analyses::PremiumFound{1570000, 10, 10, 0};
  w_->setFocus();
  click("cmdPrint");
  tick("Check2", true);
  click("cmdVR");
  Row nara = rows("NARA").at(0);
  EXPECT_EQ(nara.at("PremGR").toDouble(), 1570000);
  EXPECT_EQ(nara.at("PremPEsc").toDouble(), 10);
  EXPECT_EQ(nara.at("ALTEMV").toDouble(), 10);
  EXPECT_EQ(nara.at("PremAns").toDouble(), 7747);
  EXPECT_EQ(nara.at("PremPEscText").toText(), "Investment period ");
  // Without the amortisation, the analysis report's title ends in a space.
  EXPECT_EQ(previewTitles(), std::vector<std::string>{"Needs Analysis for Retirement "});

  // A premium from the education window prints nothing beside this analysis.
  rec.set("PremCallerMode", tv::Variant(static_cast<int16_t>(1)));
  click("cmdPrint");
  click("cmdVR");
  // Each print rewrites the same NARA row, so row 0 shows this print's values.
  nara = rows("NARA").at(0);
  EXPECT_EQ(nara.at("PremPEscText").toText(), "");
  EXPECT_EQ(nara.at("PremGR").toDouble(), 0);
  EXPECT_EQ(nara.at("PremAns").toDouble(), 0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(NARAPrint, AnItemisedIncomeBringsTheScheduleWithoutTheCapitalLists) {
  exampleClient();
  open();
  // Itemising the income list brings the schedule; the real estate list is itemised too, but stays
  // out until Check4 is ticked.
  itemise(0, {{"Pension", "1000", "6", "65", "80"}});
  itemise(1, {{"Farm", "1500000"}});
  click("cmdPrint");
  click("cmdVR");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(rows("ItemisePrintName").at(0).at("Name").toText(),
            "Schedule of Itemised Details for A Client");
  const std::vector<Row> items = rows("ItemisePrint");
  // Section 1 takes three rows: a title row with NewGrid 1, the column headings, then the pension
  // row.
  ASSERT_EQ(items.size(), 3u);  // section 1 only: title, heading, the row
  EXPECT_EQ(items[0].at("NewGrid").toDouble(), 1);
  EXPECT_EQ(items[0].at("IncomeSource").toText(), "Future-value Monthly Income Available");
  const std::vector<std::string> heading = {"Source", "Amount", "Escl.  ", "From Age.", "To Age."};
  // Amounts are padded with leading spaces, and escalations are printed with two decimals and a
  // percent sign.
  const std::vector<std::string> data = {"Pension", "  1 000", "6.00 %", "65", "80"};
  const char* fields[] = {"IncomeSource", "Amount", "Escalation", "FromAge", "ToAge"};
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(items[1].at(fields[k]).toText(), heading[k]) << fields[k];
    EXPECT_EQ(items[2].at(fields[k]).toText(), data[k]) << fields[k];
  }
  // The schedule opens a second preview after the analysis.
  EXPECT_EQ(previewTitles(),
            (std::vector<std::string>{"Needs Analysis for Retirement ", kItemiseTitle}));

  // Ticked, the capital lists come too.
  click("cmdPrint");
  // Check4 adds the real estate section: three more rows, starting at row 3 with NewGrid 5.
  tick("Check4", true);
  click("cmdVR");
  const std::vector<Row> all = rows("ItemisePrint");
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[3].at("IncomeSource").toText(), "Real Estate");
  EXPECT_EQ(all[3].at("NewGrid").toDouble(), 5);
}

TEST_F(NARAPrint, AMissingTableOrTemplateIsNamedAndNothingAfterItRuns) {
  exampleClient();
  open();
  itemise(0, {{"Pension", "1000", "6", "65", "80"}});
  // Without the analysis template, the print stops with one critical message naming the file. No
  // preview opens and the schedule table stays empty, so nothing after the template ran.
  std::filesystem::remove(folder_->file("Retirem.rpt"));
  click("cmdPrint");
  click("cmdVR");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].style, svc::style::Critical);
  EXPECT_NE(messages()[0].text.find("Retirem.rpt"), std::string::npos) << messages()[0].text;
  EXPECT_TRUE(previewTitles().empty());
  EXPECT_TRUE(rows("ItemisePrint").empty());

  // The row the print edits, then the table.
  services_.scripted.messages.clear();
  // The template is still gone, yet each message here names NARA, so the NARA table and its row
  // are checked before the template is loaded: first with the row deleted, then with the table
  // dropped.
  db::Database::open(folder_->file("Print.mdb"))->execute("DELETE FROM NARA");
  click("cmdPrint");
  click("cmdVR");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].text.find("NARA"), std::string::npos) << messages()[0].text;
  EXPECT_TRUE(previewTitles().empty());

  services_.scripted.messages.clear();
  db::Database::open(folder_->file("Print.mdb"))->execute("DROP TABLE NARA");
  click("cmdPrint");
  click("cmdVR");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].text.find("NARA"), std::string::npos) << messages()[0].text;
  EXPECT_TRUE(previewTitles().empty());
}

}  // namespace

namespace {

TEST_F(NARAPrint, PrintingDirectlySendsEachReportToThePrinter) {
  exampleClient();
  // Printer Setup chose Print to File: each report asks for its file (enough answers for every
  // report printed here, the pictures' too).
  const std::string printed = folder_->file("printed.pdf");
  // The scripted services answer each report's file prompt with the same PDF path, up to eight
  // times.
  window_test::printToFile(services_.scripted, printed, 8);
  open();
  click("cmdPrint");
  tick("Check1", true);
  tick("chkPolInvestSchudule", true);
  click("cmdPD");
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(previewTitles().empty());
  // Printing directly sends the main print object, and the policies schedule through
  // PolInvPrintDest, to the printer, and no preview opens.
  EXPECT_EQ(report::rptMainPrint().destination(), report::ToPrinter);
  EXPECT_EQ(currentRecord().num("PolInvPrintDest"), 1);
  // The policies schedule printed last.
  EXPECT_NE(calc_test::pdfText(printed).find("Policies"), std::string::npos);
  // Only when NARA_SHOTS names a folder does the test go on to print the analysis with a premium
  // and notes into analysis.pdf there, and to save a picture of the open income-required editor as
  // editor.png.
  if (const char* shots = std::getenv("NARA_SHOTS")) {
    // The analysis alone, for a look at its page.
    tick("chkPolInvestSchudule", false);
    click("cmdPremium");
    auto& rec = currentRecord();
    rec.set("PremEMVRequired", rec.num("NAPremiumCapital"));
    rec.set("PremTermLength", tv::Variant(int16_t{10}));
    rec.set("PremGrowthRate", 10);
    rec.set("PremEscalation", 0);
    rec.set("PremAnswer", 7747);
    rec.set("RANotes", "Bond paid off at 60; the client wishes to travel in the first years.");
    analyses::premiumFound() = analyses::PremiumFound{1570000, 10, 10, 0};
    click("cmdPrint");
    tick("Check2", true);
    tick("Check3", true);
    click("cmdPD");
    std::filesystem::copy_file(printed, std::string(shots) + "/analysis.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    itemise(0, {{"Pension", "1000", "6", "65", "80"}});
    clickItemise(11);
    typeRow({"Living", "12000", "6", "65", "85"});
    typeRow({"Frail care", "4000", "8", "80", "85"});
    w_->grab().save(QString(shots) + "/editor.png");
    clickOK();
  }
}

}  // namespace

namespace {

TEST_F(NARALists, AnAdviserCanItemiseALineWithTheKeyboardAlone) {
  open();
  // Starting at numAss(4), Tab is pressed at most 12 times until cmdItemise(1) has the focus.
  w_->SSIndexTab1()->setCurrentIndex(1);
  box("numAss(4)")->setFocus();
  // Tab reaches the page's Itemise buttons after its boxes.
  for (int i = 0; i < 12 && QApplication::focusWidget()->objectName() != "cmdItemise(1)"; ++i)
    keyToFocus(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdItemise(1)");
  // Space presses the focused button, which opens the editor with the focus in the grid.
  keyToFocus(Qt::Key_Space);
  ASSERT_TRUE(editorOpen());
  ASSERT_EQ(QApplication::focusWidget(), grid());
  typeToFocus("Farm");
  // Tab moves from the source cell to the amount cell, and Return commits the row.
  keyToFocus(Qt::Key_Tab);
  typeToFocus("250000");
  keyToFocus(Qt::Key_Return);
  ASSERT_EQ(grid()->rowsShown(), 1);
  // Alt+K acts as OK and closes the editor; the amount reaches AnsLAss1, numAss(5) shows it, and
  // the focus returns to the list's button.
  keyToFocus(Qt::Key_K, Qt::AltModifier);
  ASSERT_FALSE(editorOpen());
  EXPECT_EQ(field("AnsLAss1"), 250000);
  EXPECT_EQ(text("numAss(5)"), "250 000");
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdItemise(1)");
  EXPECT_TRUE(messages().empty());
}

}  // namespace
