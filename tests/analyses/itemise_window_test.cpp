// The itemised-list editor in the death and disability windows, worked with the mouse and the
// keyboard as an adviser works it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "analyses/death/NAItemise.h"
#include "analyses/death/frmNeedsAnalysis.h"
#include "core/record/ClientRecord.h"
#include "details/policies/frmPolInvest.h"
#include "output/graph/frmGraph.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/Twips.h"
#include "tests/analyses/NAWindowTests.h"
#include "tests/support/WindowTests.h"

namespace {

using analyses::frmNeedsAnalysis;
using record::currentRecord;
using window_test::keyToFocus;
using window_test::typeToFocus;

// Every test starts from a new client record. Each opened window is kept in w_, so the helpers
// look up controls by name inside it.
class ItemiseWindow : public na_test::WindowTest {
 protected:
  ItemiseWindow() : WindowTest(QSize(1400, 1000)) {}
  void SetUp() override {
    currentRecord() = record::ClientRecord();
    // Registers the policies window, which the policy line (6) opens in place of the list editor.
    area_.registry.add("frmPolInvest", [] { return new frmPolInvest; });
    WindowTest::SetUp();
  }

  frmNeedsAnalysis* open(const char* name = "frmNADeath") {
    w_ = WindowTest::open(name, QPoint(50, 50));
    return w_;
  }
  template <typename T = QWidget>
  T* find(const QString& name, QWidget* in = nullptr) {
    return window_test::child<T>(in ? in : w_, name);
  }
  QPushButton* button(const QString& name) { return find<QPushButton>(name); }
  QPushButton* itemiseButton(int n) { return button(QString("cmdItemise(%1)").arg(n)); }
  ui::NumberBox* box(const char* name) { return find<ui::NumberBox>(name); }
  ui::ItemGrid* grid() { return find<ui::ItemGrid>("grdItemise"); }
  QLabel* image(int n) { return find<QLabel>(QString("Image1(%1)").arg(n)); }
  // Images 13 and 14 are hidden templates. A line's image counts as ticked or crossed when its
  // pixmap is the same cached pixmap as one of them.
  bool ticked(int n) { return image(n)->pixmap().cacheKey() == image(13)->pixmap().cacheKey(); }
  bool crossed(int n) { return image(n)->pixmap().cacheKey() == image(14)->pixmap().cacheKey(); }
  bool editorOpen() { return find<QFrame>("fraItemise")->isVisible(); }
  static double field(const char* name) { return currentRecord().num(name); }
  // Reads the window's changed flag, by default the one for the death window.
  static int flag(const char* name = "NADeathChanged") { return window_test::changedFlag(name); }

  // Shows the tab of the line and clicks its Itemise button with the mouse.
  static int tabOf(int n) { return n <= 1 ? 0 : n <= 7 ? 1 : 2; }
  void clickItemise(int n) {
    w_->SSIndexTab1()->setCurrentIndex(tabOf(n));
    QTest::mouseClick(itemiseButton(n), Qt::LeftButton);
  }
  void typeRow(const std::vector<QString>& cells) { window_test::typeGridRow(grid(), cells); }
  void clickOK() { QTest::mouseClick(button("cmdOKItemise"), Qt::LeftButton); }

  frmNeedsAnalysis* w_ = nullptr;
};

// A client list and its flag in the record, rows given as cells.
void storeList(const char* list, int16_t flag, const std::vector<std::vector<tv::Variant>>& rows) {
  auto& rec = currentRecord();
  rec.set(record::listFlagName(list), flag);
  record::ItemList& l = rec.list(list);
  // The row count is at least 1, so the list keeps one slot even with no rows.
  l.redim(rows.empty() ? 1 : static_cast<int>(rows[0].size()), std::max<int>(1, rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      l.at(static_cast<int>(c), static_cast<int>(r)) = rows[r][c];
}

// The two windows share the editor's layout and differ only in the frame's top and the OK button's
// left, both in twips.
TEST_F(ItemiseWindow, TheEditorsControlsStandWhereEachWindowPutsThem) {
  struct Twin {
    const char* window;
    int frameTop;
    int okLeft;
  } twins[] = {{"frmNADeath", 480, 4560}, {"frmNADisability", 360, 4800}};
  for (const Twin& t : twins) {
    SCOPED_TRACE(t.window);
    open(t.window);
    for (int n = 0; n < 13; ++n) {
      QWidget* page = w_->SSIndexTab1()->widget(tabOf(n));
      EXPECT_EQ(itemiseButton(n)->text(), "Itemise");
      EXPECT_EQ(itemiseButton(n)->isVisibleTo(page), n != 4) << n;
      EXPECT_EQ(image(n)->isVisibleTo(page), n != 4) << n;
    }
    EXPECT_FALSE(image(13)->isVisibleTo(w_));
    EXPECT_FALSE(image(14)->isVisibleTo(w_));
    EXPECT_FALSE(image(13)->pixmap().isNull());
    EXPECT_NE(image(13)->pixmap().cacheKey(), image(14)->pixmap().cacheKey());
    auto* frame = find<QFrame>("fraItemise");
    EXPECT_FALSE(frame->isVisibleTo(w_));
    EXPECT_EQ(frame->geometry(), ui::twipsRect(240, t.frameTop, 10335, 4575));
    EXPECT_EQ(grid()->parentWidget(), frame);
    EXPECT_EQ(grid()->geometry(), ui::twipsRect(120, 120, 10095, 3735));
    // The grid has no columns until a list opens.
    EXPECT_EQ(grid()->columnCount(), 0);
    EXPECT_EQ(button("cmdOKItemise")->text(), "O&K");
    EXPECT_EQ(button("cmdOKItemise")->geometry(), ui::twipsRect(t.okLeft, 3960, 1215, 495));
    EXPECT_FALSE(w_->hasOpenEditor());

    clickItemise(0);
    ASSERT_TRUE(editorOpen());
    EXPECT_TRUE(w_->hasOpenEditor());
    EXPECT_EQ(QApplication::focusWidget(), grid());
    // The frame lies over the tabs and, like every control, wholly inside the window.
    EXPECT_TRUE(w_->SSIndexTab1()->geometry().contains(frame->geometry()));
    window_test::expectControlsInside(w_);
    clickOK();
  }
  EXPECT_TRUE(services_.scripted.messages.empty());
}

TEST_F(ItemiseWindow, OpeningAListShowsItsColumnsAndChangesNothing) {
  storeList("DTHRealEstItems", 0, {{"Old flat", 900000.0, 1.0}});
  // A flag of 2 opens the list as empty as a flag of 0 does.
  storeList("DTHCarsItems", 2, {{"Old car", 9000.0, 1.0}});  // only a flag of 1 counts
  // The third row stores its amount and year as text, to show that the grid displays text as
  // stored.
  storeList("DTHStocksItems", 1, {{"Shares", 1000.0, 1.0}, {"", 0.0, 0.0}, {"Bonds", "250", "3"}});
  open();
  clickItemise(0);
  ASSERT_TRUE(editorOpen());
  ui::ItemGrid* g = grid();
  const char* income[] = {"Monthly Income Required", "Amount", "Escl.", "From Year", "To Year"};
  const int incomeWidths[] = {6000, 1300, 700, 640, 640};
  ASSERT_EQ(g->columnCount(), 5);
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(g->columnCaption(c), income[c]);
    EXPECT_EQ(g->columnWidthTwips(c), incomeWidths[c]);
  }
  EXPECT_EQ(g->columnAlignment(0), Qt::AlignLeft);
  EXPECT_EQ(g->columnAlignment(1), Qt::AlignRight);
  EXPECT_EQ(g->columnAlignment(3), Qt::AlignHCenter);
  EXPECT_EQ(g->columnFormat(0), "");
  EXPECT_EQ(g->columnFormat(1), "### ### ###");
  EXPECT_EQ(g->columnFormat(2), "##.##");
  EXPECT_EQ(g->columnFormat(4), "###");
  EXPECT_EQ(g->headLines(), 2);
  EXPECT_EQ(g->rowsShown(), 0);
  // The model adds one line after the rows shown, for typing a new row.
  EXPECT_EQ(g->model()->rowCount(), 1);  // the new-row line
  EXPECT_EQ(w_->itemise()->editor().ItemiseListKind, 0);
  EXPECT_EQ(flag(), 0);
  // Nothing else of the window can be reached while the list is open, and it will not close.
  for (const char* name : {"cmdOK", "cmdCalculate", "cmdESTGraph"})
    EXPECT_FALSE(button(name)->isEnabled()) << name;
  EXPECT_FALSE(w_->SSIndexTab1()->isEnabled());
  // While the list is open the window refuses to close, and it stays registered as loaded.
  EXPECT_FALSE(w_->unloadWindow());
  EXPECT_TRUE(area_.registry.isLoaded("frmNADeath"));
  clickOK();
  // OK removes the grid's columns, so the next list sets its own layout from scratch.
  EXPECT_EQ(g->columnCount(), 0);
  for (const char* name : {"cmdOK", "cmdCalculate", "cmdESTGraph"})
    EXPECT_TRUE(button(name)->isEnabled()) << name;
  EXPECT_TRUE(w_->SSIndexTab1()->isEnabled());

  // A list whose flag is 0 opens empty whatever the record holds; the capital layout is set
  // afresh.
  clickItemise(2);
  ASSERT_EQ(g->columnCount(), 3);
  EXPECT_EQ(g->columnCaption(0), "Real Estate");
  EXPECT_EQ(g->columnCaption(1), "Amount");
  EXPECT_EQ(g->columnCaption(2), "At Year");
  EXPECT_EQ(g->columnWidthTwips(0), 7340);
  EXPECT_EQ(g->columnWidthTwips(2), 690);
  EXPECT_EQ(g->headLines(), 1);
  EXPECT_EQ(g->rowsShown(), 0);
  // Opening a list whose flag is 0 leaves the record's stored rows as they were.
  EXPECT_EQ(currentRecord().list("DTHRealEstItems").at(0, 0).toText(), "Old flat");
  EXPECT_FALSE(w_->unloadWindow());
  EXPECT_FALSE(area_.registry.unload("frmNADeath"));
  clickOK();
  clickItemise(5);
  EXPECT_EQ(g->rowsShown(), 0);
  clickOK();

  // An itemised list opens with all its rows in stored order.
  currentRecord().set("NADeathChanged", int16_t{0});
  clickItemise(3);
  ASSERT_EQ(g->rowsShown(), 3);
  EXPECT_EQ(g->cellText(0, 0), "Shares");
  // The stored 0.0 shows as "0", and the text "250" shows as typed.
  EXPECT_EQ(g->cellText(1, 1), "0");
  EXPECT_EQ(g->cellText(2, 1), "250");
  EXPECT_EQ(g->cellText(2, 2), "3");
  EXPECT_EQ(flag(), 0);
  EXPECT_EQ(currentRecord().list("DTHStocksItems").rows(), 3);
  EXPECT_TRUE(services_.scripted.messages.empty());
}

TEST_F(ItemiseWindow, TheDisabilityListsHaveTheirOwnTitles) {
  open("frmNADisability");
  struct {
    int n;
    const char* title;
  } titles[] = {{0, "Monthly Income Required"}, {1, "Source of monthly income available"},
                {3, "Stocks & cash"},           {5, "Cars etc."},
                {11, "Conversion costs etc."},  {12, "Other Expenses"}};
  for (const auto& t : titles) {
    clickItemise(t.n);
    ASSERT_TRUE(editorOpen()) << t.n;
    EXPECT_EQ(grid()->columnCaption(0), t.title);
    clickOK();
  }
  open("frmNADeath");
  clickItemise(1);
  EXPECT_EQ(grid()->columnCaption(0), "Source of monthly income available(future value)");
  clickOK();
  clickItemise(11);
  EXPECT_EQ(grid()->columnCaption(0), "Estate duty/fees etc.");
  clickOK();
}

// In the first case only Living, which starts in year 1, adds to the income (5000), and the period
// reaches School's final year 20. A to-year of 60 gives a period capped at 50.
TEST_F(ItemiseWindow, OKOnTheIncomeRequiredDerivesTheIncomeAndTheCoverPeriod) {
  struct Case {
    const char* what;
    std::vector<std::vector<QString>> rows;  // description, amount, escalation, from, to
    double income;
    int itemised;
    double period;
  } cases[] = {
      {"two rows",
       {{"Living", "5000", "", "1", "10"}, {"School", "2000", "", "4", "20"}},
       5000,
       1,
       20},
      {"beyond 50 years", {{"Living", "1000", "", "1", "60"}}, 1000, 1, 50},
      {"from year 0 counts in neither sum", {{"Living", "3000", "", "0", "9"}}, 0, 0, 10},
      {"years 0 to 0", {{"Living", "3000", "", "0", "0"}}, 0, 0, 0},
      {"a period below 0 is kept", {{"Living", "100", "", "10", "4"}}, 0, 1, -5},
      {"beyond the box's digits", {{"Living", "12000000", "", "1", "2"}}, 12000000, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    currentRecord() = record::ClientRecord();
    open();
    clickItemise(0);
    for (const auto& row : c.rows) typeRow(row);
    clickOK();
    ASSERT_FALSE(editorOpen());
    EXPECT_EQ(field("Income"), c.income);
    EXPECT_EQ(field("DTHMonIncReqItemise"), c.itemised);
    EXPECT_EQ(field("PeriodDeath"), c.period);
    EXPECT_EQ(flag(), 1);
    // The income and period boxes are disabled exactly when the list drives them.
    EXPECT_EQ(box("numIncome")->isEnabled(), c.itemised == 0);
    EXPECT_EQ(box("numCoverPeriod")->isEnabled(), c.itemised == 0);
    EXPECT_EQ(ticked(0), c.itemised == 1);
    EXPECT_EQ(crossed(0), c.itemised == 0);
    // The boxes show the values whole, also where they pass the boxes' limits.
    EXPECT_EQ(box("numCoverPeriod")->text(), QString::number(c.period));
    EXPECT_EQ(box("numIncome")->value(), c.income);
    const auto& list = currentRecord().list("DTHMonIncReqItems");
    EXPECT_EQ(list.rows(), static_cast<int>(c.rows.size()));
    EXPECT_EQ(list.at(0, 0).toText(), "Living");
    EXPECT_EQ(list.at(2, 0).toDouble(), 0);  // the escalation left empty
    EXPECT_TRUE(services_.scripted.messages.empty());
    // Each case unloads the window, so the next case opens it on a new record.
    ASSERT_TRUE(area_.unload("frmNADeath"));
  }
  currentRecord() = record::ClientRecord();
  open();
  clickItemise(0);
  typeRow({"Living", "12000000", "", "1", "2"});
  clickOK();
  // The amount is shown with its thousands grouped by blanks.
  EXPECT_EQ(box("numIncome")->text(), "12 000 000");
}

TEST_F(ItemiseWindow, TheCapitalListsCountWhatIsDueByYearOne) {
  open();
  w_->SSIndexTab1()->setCurrentIndex(1);
  clickItemise(2);
  typeRow({"Plot", "20000", "0"});
  typeRow({"Flat", "30000", "1"});
  typeRow({"Farm", "100000", "5"});
  clickOK();
  // Only rows due by year 1 count toward the line: Plot (year 0) plus Flat (year 1) is 20000 +
  // 30000 = 50000. Farm, at year 5, is left out.
  EXPECT_EQ(field("AnsAss1"), 50000);
  EXPECT_EQ(field("DTHRealEstItemise"), 1);
  EXPECT_FALSE(box("numASS(0)")->isEnabled());
  EXPECT_EQ(box("numASS(6)")->text(), "50 000");
  EXPECT_TRUE(ticked(2));

  // Only the row at year 5 left: nothing due now, but the list still drives the line.
  clickItemise(2);
  ASSERT_EQ(grid()->rowsShown(), 3);
  grid()->setCurrentCell(0, 0);
  for (int i = 0; i < 2; ++i) {
    // Shift+Space selects the current row and Delete removes it. Done twice at row 0, this removes
    // Plot and then Flat.
    keyToFocus(Qt::Key_Space, Qt::ShiftModifier);
    keyToFocus(Qt::Key_Delete);
  }
  ASSERT_EQ(grid()->rowsShown(), 1);
  EXPECT_EQ(grid()->cellText(0, 0), "Farm");
  clickOK();
  EXPECT_EQ(field("AnsAss1"), 0);
  EXPECT_EQ(field("DTHRealEstItemise"), 1);
  EXPECT_FALSE(box("numASS(0)")->isEnabled());
  EXPECT_TRUE(ticked(2));

  // Every row deleted: the line is free again.
  clickItemise(2);
  grid()->setCurrentCell(0, 0);
  keyToFocus(Qt::Key_Space, Qt::ShiftModifier);
  keyToFocus(Qt::Key_Delete);
  EXPECT_EQ(grid()->rowsShown(), 0);
  clickOK();
  EXPECT_EQ(field("AnsAss1"), 0);
  EXPECT_EQ(field("DTHRealEstItemise"), 0);
  EXPECT_TRUE(box("numASS(0)")->isEnabled());
  EXPECT_TRUE(crossed(2));
  // With every row deleted, the stored list keeps a single empty slot.
  EXPECT_EQ(currentRecord().list("DTHRealEstItems").rows(), 1);

  // Lists 11 and 12 cross over to the boxes of their lines.
  clickItemise(11);
  typeRow({"Executor", "7000", "1"});
  clickOK();
  clickItemise(12);
  typeRow({"Funeral", "3000", "0"});
  clickOK();
  // List 11 feeds lib5, shown in numLIB(4), and list 12 feeds AnsLib4, shown in numLIB(3).
  // numLIB(5) shows their sum, 7000 + 3000 = 10 000.
  EXPECT_EQ(field("lib5"), 7000);
  EXPECT_EQ(field("AnsLib4"), 3000);
  EXPECT_EQ(box("numLIB(4)")->value(), 7000);
  EXPECT_EQ(box("numLIB(3)")->value(), 3000);
  EXPECT_FALSE(box("numLIB(4)")->isEnabled());
  EXPECT_FALSE(box("numLIB(3)")->isEnabled());
  EXPECT_EQ(box("numLIB(5)")->text(), "10 000");
}

TEST_F(ItemiseWindow, ARowForALaterYearMarksTheWindowChanged) {
  // The sum stays 0, yet the list is new: the window is marked changed, so the question about
  // unsaved changes is asked.
  open();
  ASSERT_EQ(flag(), 0);
  clickItemise(5);
  typeRow({"Car due in year 4", "80000", "4"});
  clickOK();
  // A row at year 4 is not due by year 1, so the line's sum is 0 even though the list is itemised.
  EXPECT_EQ(field("AnsAss4"), 0);
  EXPECT_EQ(field("DTHCarsItemise"), 1);
  EXPECT_EQ(flag(), 1);
}

TEST_F(ItemiseWindow, TheNextCalculationProjectsTheItemisedIncome) {
  currentRecord().set("Inflation", 10);
  currentRecord().set("AnsAss1", 1000000);
  open();
  clickItemise(0);
  typeRow({"Bond", "1000", "5", "1", "3"});
  typeRow({"Studies", "2000", "0", "5", "6"});
  clickOK();
  // The period runs to the later row's final year (6), and the income is Bond's 1000, the only row
  // starting in year 1.
  EXPECT_EQ(field("PeriodDeath"), 6);
  EXPECT_EQ(field("Income"), 1000);
  QTest::mouseClick(button("cmdCalculate"), Qt::LeftButton);
  // The expected figure equals 2000 × 1.1^5 = 3221.02, which is the Studies row (years 5 to 6)
  // grown at the 10% inflation. Bond, which ends at year 3, adds nothing at this index.
  EXPECT_NEAR(currentRecord().get("NAMonthlyRequired", 5).toDouble(), 3221.02, 0.005);
}

TEST_F(ItemiseWindow, OKWithARefusedCellKeepsTheEditorOpenAndAppliesNothing) {
  open();
  clickItemise(2);
  typeRow({"Plot", "20000", "0"});
  // Moves to the new-row line to start a second row.
  grid()->setCurrentCell(1, 0);
  typeToFocus("House");
  keyToFocus(Qt::Key_Tab);
  typeToFocus("abc");
  clickOK();
  ASSERT_EQ(services_.scripted.messages.size(), 1u);
  EXPECT_EQ(services_.scripted.messages[0].text,
            "Only a value between 0 and 99 999 999 can be entered!");
  EXPECT_EQ(services_.scripted.messages[0].style, 0);
  EXPECT_EQ(services_.scripted.messages[0].title, "Torvane");
  EXPECT_TRUE(editorOpen());
  // The refused amount stays in an open edit on column 1, so it can be corrected in place.
  ASSERT_TRUE(grid()->isEditing());
  EXPECT_EQ(grid()->currentColumn(), 1);
  EXPECT_EQ(field("DTHRealEstItemise"), 0);
  EXPECT_EQ(field("AnsAss1"), 0);
  EXPECT_EQ(flag(), 0);

  // Corrected, OK takes both rows.
  grid()->cellEditor()->selectAll();
  typeToFocus("5000");
  clickOK();
  EXPECT_FALSE(editorOpen());
  // The corrected row has an empty year, which is stored as 0 and so counts as due now: 20000 +
  // 5000 = 25000.
  EXPECT_EQ(field("AnsAss1"), 25000);
  EXPECT_EQ(currentRecord().list("DTHRealEstItems").rows(), 2);
}

TEST_F(ItemiseWindow, ActivationShowsEachLinesFlag) {
  area_.registry.add("frmOther", [] { return new ui::ChildWindow("frmOther"); });
  open();
  EXPECT_TRUE(crossed(5));
  auto& rec = currentRecord();
  rec.set("DTHCarsItemise", int16_t{1});
  rec.set("DTHMortgageItemise", int16_t{2});  // only 1 counts
  rec.set("DTHFutMonIncItemise", int16_t{1});
  // Activating another window and then the death window again makes it reread the record's flags.
  area_.registry.open("frmOther");
  open();
  EXPECT_TRUE(ticked(5));
  EXPECT_FALSE(box("numASS(3)")->isEnabled());
  EXPECT_TRUE(crossed(8));
  EXPECT_TRUE(box("numLIB(0)")->isEnabled());
  // The policies line shows the flag the calculation sets; its box is left alone.
  EXPECT_EQ(ticked(6), field("DTHLifeAssItemise") == 1);
  EXPECT_TRUE(box("numASS(4)")->isEnabled());
  EXPECT_TRUE(ticked(1));
  EXPECT_FALSE(box("numMonIncAval")->isEnabled());
  EXPECT_EQ(flag(), 0);
}

TEST_F(ItemiseWindow, ThePolicyLineOpensThePoliciesWindowAndWaitsForItsOK) {
  struct Twin {
    const char* window;
    const char* kind;
  } twins[] = {{"frmNADeath", "Death"}, {"frmNADisability", "Disable"}};
  for (const Twin& t : twins) {
    SCOPED_TRACE(t.window);
    open(t.window);
    area_.registry.subWindow(t.window)->move(90, 60);
    clickItemise(6);
    ASSERT_TRUE(area_.registry.isLoaded("frmPolInvest"));
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(currentRecord().text("PolBenefitKind"), t.kind);
    // The policies window opens 500 twips right of and 250 twips below the analysis window's
    // position.
    const QPoint expected(90 + ui::twipsToPixels(500), 60 + ui::twipsToPixels(250));
    EXPECT_EQ(area_.registry.subWindow("frmPolInvest")->pos(), expected);
    EXPECT_EQ(area_.area.activeSubWindow(), area_.registry.subWindow("frmPolInvest"));
    for (const char* name : {"cmdOK", "cmdCalculate", "cmdESTGraph"})
      EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(w_->SSIndexTab1()->isEnabled());

    auto* ok = area_.registry.find("frmPolInvest")->findChild<QPushButton*>("cmdOk");
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(area_.registry.isLoaded("frmPolInvest"));
    for (const char* name : {"cmdOK", "cmdCalculate", "cmdESTGraph"})
      EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(w_->SSIndexTab1()->isEnabled());
  }
}

TEST_F(ItemiseWindow, AnAdviserCanItemiseALineWithTheKeyboardAlone) {
  open();
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "txtName");
  // The tab's Itemise buttons come after its boxes, the last of which is the notes.
  for (int box = 1; box < 9; ++box) keyToFocus(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "txtNote");
  keyToFocus(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdItemise(0)");
  // Space presses the focused Itemise button, just as a mouse click does.
  keyToFocus(Qt::Key_Space);
  ASSERT_TRUE(editorOpen());
  ASSERT_EQ(QApplication::focusWidget(), grid());
  typeToFocus("Living");
  keyToFocus(Qt::Key_Tab);
  typeToFocus("4500");
  keyToFocus(Qt::Key_Tab);
  typeToFocus("6");
  keyToFocus(Qt::Key_Tab);
  typeToFocus("1");
  keyToFocus(Qt::Key_Tab);
  typeToFocus("15");
  keyToFocus(Qt::Key_Return);  // ends the cell and writes the row
  ASSERT_EQ(grid()->rowsShown(), 1);
  EXPECT_EQ(grid()->cellText(0, 1), "4 500");
  // Alt+K is the accelerator of the "O&K" button, and focus then returns to the line's Itemise
  // button.
  keyToFocus(Qt::Key_K, Qt::AltModifier);
  ASSERT_FALSE(editorOpen());
  EXPECT_EQ(field("Income"), 4500);
  EXPECT_EQ(field("PeriodDeath"), 15);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdItemise(0)");
}

// Esc ends the cell being typed, and the next Esc closes the list as its OK does, keeping what
// was typed.
TEST_F(ItemiseWindow, EscapeEndsTheCellsEditThenClosesTheListKeepingTheRowTyped) {
  frmNeedsAnalysis* w = open();
  ASSERT_NE(w, nullptr);
  // Real Estate: description, amount, year.
  w->SSIndexTab1()->setCurrentIndex(1);
  // Presses the button through click() and not with a mouse event.
  itemiseButton(2)->click();
  ASSERT_TRUE(editorOpen());
  ASSERT_EQ(QApplication::focusWidget(), grid());

  // A new row: its description and amount taken cell by cell, its year half typed.
  typeRow({"Plot", "20000"});
  typeToFocus("3");
  // The first Esc drops the half-typed "3" and ends the edit, but leaves the list open.
  keyToFocus(Qt::Key_Escape);
  EXPECT_TRUE(editorOpen());
  EXPECT_FALSE(grid()->isEditing());

  keyToFocus(Qt::Key_Escape);
  EXPECT_FALSE(editorOpen());
  const record::ItemList& list = currentRecord().list("DTHRealEstItems");
  EXPECT_EQ(list.at(0, 0).toText(), "Plot");
  EXPECT_EQ(list.at(1, 0).toDouble(), 20000);
  EXPECT_EQ(list.at(2, 0).toDouble(), 0);  // the abandoned year, empty as OK stores it
  EXPECT_EQ(currentRecord().num("DTHRealEstItemise"), 1);
  // The dropped year is stored as 0 and so counts as due now, so the line's sum is the row's
  // 20000.
  EXPECT_EQ(currentRecord().num("AnsAss1"), 20000);
  EXPECT_TRUE(w->SSIndexTab1()->isEnabled());
}

}  // namespace
