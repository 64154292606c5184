/*
 * Drives the Bond Analysis window through a test registry and checks its six-term grid, its
 * Calculate and range handling, and its print and report path. The amount and rate go into the
 * current record under BCMBP2 and BCMBP4 before opening. Opening frmOther first and then
 * frmBondAna makes the bond window come back active over the fresh record values. Results are read
 * from the grid cells, the BondAnaChanged flag, the BondComp row in Print.mdb and the report
 * preview. The scripted services collect any message boxes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>

#include "calculators/bondana/frmBondAna.h"
#include "core/record/ClientRecord.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/ScheduleGrid.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmBondAna;
using calc_test::firstField;
using window_test::retype;

// Sends a real left mouse click, so the button's press and release events run as for a user.
void click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
}

class BondAnaWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<calc_test::MainWindow>();
    main_->registry->add("frmBondAna", calc::newBondAnaWindow);
    // A second child window to switch to, so reopening frmBondAna activates it again.
    main_->registry->add("frmOther", [] { return new ui::ChildWindow("frmOther"); });
  }
  void TearDown() override { main_.reset(); }

  static void setBond(double amount, double rate) {
    record::currentRecord().set("BCMBP2", amount);
    // The rate is stored as a float, the width the record holds for it.
    record::currentRecord().set("BCMBP4", tv::Variant(static_cast<float>(rate)));
  }
  frmBondAna* open() { return qobject_cast<frmBondAna*>(main_->registry->open("frmBondAna")); }
  static double field(const char* name) { return record::currentRecord().num(name); }
  static int flag() { return window_test::changedFlag("BondAnaChanged"); }
  static void setFlag(int v) { window_test::setChangedFlag("BondAnaChanged", v); }
  // The four cells of one grid row; row 0 is the heading row.
  static QStringList row(frmBondAna* w, int r) {
    QStringList cells;
    for (int c = 0; c < 4; ++c) cells << w->grdPayments()->text(r, c);
    return cells;
  }
  std::string printDb() const { return folder_.file("Print.mdb"); }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }

  // Declared before services_ and main_, so the folder exists before the window is built and
  // outlives it.
  calc_test::ProgramFolder folder_{{"Print.mdb", "Torvane.ini", "BondAna.rpt"}};
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST_F(BondAnaWindow, OpeningFillsTheGridWithoutMarking) {
  for (int before : {0, 1}) {
    SCOPED_TRACE(before);
    setBond(500000, 11);
    setFlag(before);
    main_->registry->open("frmOther");
    frmBondAna* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Bond Analysis");
    EXPECT_EQ(flag(), before);
    // Row 0 holds the padded headings; rows 1 to 6 hold the terms from 5 to 30 years.
    EXPECT_EQ(row(w, 0), QStringList({" Period ", "Monthly repayment", "   Total Interest   ",
                                      "  Total Paid    "}));
    EXPECT_EQ(row(w, 1), QStringList({"5 yrs.", "10 871.21", "152 272.69", "652 272.69"}));
    EXPECT_EQ(row(w, 4), QStringList({"20 yrs.", "5 160.94", "738 626.07", "1 238 626.07"}));
    EXPECT_EQ(row(w, 6), QStringList({"30 yrs.", "4 761.62", "1 214 182.11", "1 714 182.11"}));
  }
  frmBondAna* w = open();
  // One heading row and six term rows.
  EXPECT_EQ(w->grdPayments()->rows(), 7);
  EXPECT_EQ(w->grdPayments()->colWidth(1), 2300);
  EXPECT_EQ(w->grdPayments()->rowHeight(1), 375);
  EXPECT_EQ(w->grdPayments()->twipsWidth(), 7120);
}

TEST_F(BondAnaWindow, CalculateAfterEditsAndARateOfZero) {
  setBond(500000, 11);
  frmBondAna* w = open();
  EXPECT_EQ(QApplication::focusWidget(), w->numBAmt());
  setFlag(0);
  retype(w->numIntRate(), "0");
  // An edit marks the flag at once.
  EXPECT_EQ(flag(), 1);
  // An edit alone calculates nothing.
  EXPECT_EQ(row(w, 1)[1], "10 871.21");
  click(w->cmdCalculate());
  for (int r = 1; r <= 6; ++r) {
    EXPECT_EQ(row(w, r)[1], "0.00");
    // With no rate, every term shows no repayment and the interest as the amount with a minus
    // sign.
    EXPECT_EQ(row(w, r)[2], "-500 000.00");
    EXPECT_EQ(row(w, r)[3], "0.00");
  }

  services_.scripted.messages.clear();
  retype(w->numIntRate(), "51");
  // Moving the focus out of the rate box is what runs its range check.
  w->cmdOK()->setFocus();
  ASSERT_EQ(scripted().messages.size(), 1u);
  EXPECT_EQ(scripted().lastMessage().text, "The maximum interest rate allowed is 50%");
  EXPECT_EQ(scripted().lastMessage().title, "Incorrect Interest Rate!");
  EXPECT_EQ(scripted().lastMessage().style, 16);
  // After the message, the focus returns to the rate box.
  EXPECT_EQ(QApplication::focusWidget(), w->numIntRate());
}

TEST_F(BondAnaWindow, PrintWritesTheResultsOfTheInputsOnScreen) {
  setBond(500000, 11);
  frmBondAna* w = open();
  retype(w->numBAmt(), "250000");
  click(w->cmdPrint());
  EXPECT_TRUE(w->fraPrint()->isVisible());
  click(w->cmdVR());
  const std::string db = printDb();
  // Print uses the typed amount without Calculate. 250000 is half the bond, so the 5-year
  // repayment of 10871.21 halves to 5435.61.
  EXPECT_EQ(firstField(db, "BondComp", "PAmt").toDouble(), 250000);
  // The rate is compared in single precision, the width it is stored with.
  EXPECT_FLOAT_EQ(static_cast<float>(firstField(db, "BondComp", "IntRate").toDouble()), 11);
  EXPECT_NEAR(firstField(db, "BondComp", "MonRep1").toDouble(), 5435.61, 0.005);
  EXPECT_NEAR(firstField(db, "BondComp", "IntPaid6").toDouble(), 607091.05, 0.01);
  EXPECT_NEAR(firstField(db, "BondComp", "Total4").toDouble(), 619313.04, 0.01);
  report::ReportObject& rpt = report::rptMainPrint();
  EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\BondAna.rpt");
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(), "Bond Analysis");
  QString text;
  for (const auto& page : rpt.previews()[0]->document().pages)
    for (const auto& op : page.texts) text += op.text + "\n";
  for (const char* s : {"250 000.00", "5 435.61", "30 yrs."}) EXPECT_TRUE(text.contains(s)) << s;
  EXPECT_TRUE(scripted().messages.empty());

  // A zero amount or rate prints nothing and moves the focus to OK.
  for (const char* box : {"amount", "rate"}) {
    SCOPED_TRACE(box);
    setBond(500000, 11);
    main_->registry->open("frmOther");
    w = open();
    // Each pass reopens over fresh record values and zeroes only one box.
    retype(std::string(box) == "amount" ? w->numBAmt() : w->numIntRate(), "0");
    click(w->cmdPrint());
    EXPECT_FALSE(w->fraPrint()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  }
  // Neither refused print added a preview.
  EXPECT_EQ(rpt.previews().size(), 1u);
}

}  // namespace
