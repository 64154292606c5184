/*
 * Drives the investment comparison window through its boxes and buttons. Results are read back
 * from box texts, the current client record, the InvComp table in Print.mdb and the report
 * preview. The fixture registers the window and a plain second window, frmOther, with the main
 * window's registry. It runs in a program folder holding Print.mdb, InvComp.rpt and Torvane.ini,
 * with scripted services whose recorded messages each test expects to stay empty. The tests type
 * with retype as a user would, then click Calculate, Print, View or Cancel, so every step goes
 * through the window's own handlers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "calculators/investcomp/frmInvestComp.h"
#include "core/record/ClientRecord.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmInvestComp;
using calc_test::firstField;
using window_test::retype;

class InvestCompWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<calc_test::MainWindow>();
    main_->registry->add("frmInvestComp", calc::newInvestCompWindow);
    // frmOther exists so that switching away and back can exercise the window's activation.
    main_->registry->add("frmOther", [] { return new ui::ChildWindow("frmOther"); });
  }
  void TearDown() override { main_.reset(); }

  frmInvestComp* open() {
    return qobject_cast<frmInvestComp*>(main_->registry->open("frmInvestComp"));
  }
  // Reads a number from the current client record, where the window stores its boxes and results.
  static double field(const char* name) { return record::currentRecord().num(name); }
  // The InvestCompChanged flag reads 1 after an edit and 0 when nothing is unsaved.
  static int flag() { return window_test::changedFlag("InvestCompChanged"); }
  static void setFlag(int v) { window_test::setChangedFlag("InvestCompChanged", v); }
  // The worked example, typed as an adviser types it.
  static void typeWorkedExample(frmInvestComp* w, const char* age) {
    // The silg boxes are, in order, age, tax-free interest, taxable income, annuity amount and
    // deposit amount. sidb 1 and 2 hold the monthly tax-free and taxable annuity, and sidb 6 holds
    // the deposit rate.
    retype(w->sitxEdit(1), "A. Client");
    retype(w->silgEdit(1), age);
    retype(w->silgEdit(2), "10000");
    retype(w->silgEdit(3), "300000");
    retype(w->silgEdit(4), "1500000");
    retype(w->sitxEdit(2), "Level annuity");
    retype(w->sidbEdit(1), "2000");
    retype(w->sidbEdit(2), "6000");
    retype(w->silgEdit(5), "1000000");
    retype(w->sidbEdit(6), "8");
    retype(w->sitxEdit(3), "Bank deposit");
  }
  std::string printDb() const { return folder_.file("Print.mdb"); }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }

  calc_test::ProgramFolder folder_{{"Print.mdb", "InvComp.rpt", "Torvane.ini"}};
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST_F(InvestCompWindow, TheWorkedExampleShowsTheResultsTheMarkerAndTheBreakEvenRate) {
  frmInvestComp* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Investment Comparison");
  // A new client: all results 0, no marker, no message.
  EXPECT_EQ(w->sidbEdit(5)->text(), "0.00");
  EXPECT_FALSE(w->markerAt(1));
  EXPECT_FALSE(w->markerAt(2));
  EXPECT_FALSE(w->Label2()->isVisible());

  typeWorkedExample(w, "60");
  QTest::mouseClick(w->cmdCalculate(), Qt::LeftButton);
  // Thousands are grouped with spaces. The sidb boxes 3 to 5 show the annuity's total, tax and
  // remainder, and 7 to 9 show the deposit's income, tax and remainder.
  EXPECT_EQ(w->sidbEdit(3)->text(), "8 000.00");
  EXPECT_EQ(w->sidbEdit(4)->text(), "1 566.25");
  EXPECT_EQ(w->sidbEdit(5)->text(), "6 433.75");
  EXPECT_EQ(w->sidbEdit(7)->text(), "6 666.67");
  EXPECT_EQ(w->sidbEdit(8)->text(), "1 434.33");
  EXPECT_EQ(w->sidbEdit(9)->text(), "5 232.33");
  // The first marker points at the annuity when it pays more; the second points at the deposit.
  EXPECT_TRUE(w->markerAt(1));
  EXPECT_FALSE(w->markerAt(2));
  EXPECT_TRUE(w->Label2()->isVisible());
  EXPECT_EQ(w->Label2()->text(), "Only a fixed deposit rate of 10.1 %p.a. would beat the annuity!");
  // The boxes keep the entered rate's figures.
  EXPECT_EQ(w->sidbEdit(6)->text(), "8.000");
  EXPECT_DOUBLE_EQ(field("FXInt"), 8);
  EXPECT_NEAR(field("FXMonAftTax"), 5232.33, 0.005);
  EXPECT_NEAR(field("MonAfterAnn"), 6433.75, 0.005);

  // At 70 the larger exemption and age rebates bring the break-even rate down to 9.6.
  retype(w->silgEdit(1), "70");
  QTest::mouseClick(w->cmdCalculate(), Qt::LeftButton);
  EXPECT_EQ(w->Label2()->text(), "Only a fixed deposit rate of 9.6 %p.a. would beat the annuity!");

  // No deposit: the search ends at the rate box's maximum and says so.
  retype(w->silgEdit(5), "0");
  QTest::mouseClick(w->cmdCalculate(), Qt::LeftButton);
  EXPECT_EQ(w->Label2()->text(), "No fixed deposit rate below 100 %p.a. would beat the annuity!");
  EXPECT_TRUE(w->markerAt(1));

  // A deposit already better: no message, the marker beside the deposit.
  retype(w->silgEdit(5), "3000000");
  QTest::mouseClick(w->cmdCalculate(), Qt::LeftButton);
  EXPECT_FALSE(w->Label2()->isVisible());
  EXPECT_FALSE(w->markerAt(1));
  EXPECT_TRUE(w->markerAt(2));
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(InvestCompWindow, TheRateNamedOnScreenAndInPrintBeatsTheAnnuity) {
  frmInvestComp* w = open();
  retype(w->silgEdit(1), "67");
  retype(w->silgEdit(2), "20000");
  retype(w->silgEdit(3), "450000");
  retype(w->silgEdit(4), "2000000");
  retype(w->sidbEdit(1), "3000.00");
  retype(w->sidbEdit(2), "9000.00");
  retype(w->silgEdit(5), "1500000");
  retype(w->sidbEdit(6), "9.250");
  QTest::mouseClick(w->cmdCalculate(), Qt::LeftButton);
  // The annuity keeps 9 021.67 a month, the same figure that the calculation tests check for this
  // client.
  EXPECT_EQ(w->sidbEdit(5)->text(), "9 021.67");
  const std::string sentence = "Only a fixed deposit rate of 10.5 %p.a. would beat the annuity!";
  EXPECT_EQ(w->Label2()->text().toStdString(), sentence);

  // At the rate named the deposit keeps more than the annuity.
  retype(w->sidbEdit(6), "10.5");
  QTest::mouseClick(w->cmdCalculate(), Qt::LeftButton);
  // At the named 10.5%, the deposit keeps 9 096.67, more than the annuity, so no sentence is
  // shown.
  EXPECT_EQ(w->sidbEdit(9)->text(), "9 096.67");
  EXPECT_FALSE(w->Label2()->isVisible());

  // The rate goes back to 9.250 so that the printed row carries the 10.5 sentence again.
  retype(w->sidbEdit(6), "9.250");
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  ASSERT_TRUE(w->fraPrint()->isVisible());
  // firstField reads the RATE column of the InvComp table's first row in Print.mdb.
  EXPECT_EQ(firstField(printDb(), "InvComp", "RATE").toText(), sentence);
  QTest::mouseClick(w->cmdPrintCancel(), Qt::LeftButton);
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(InvestCompWindow, EveryEditMarksTheClientAndActivationMarksNothing) {
  auto& rec = record::currentRecord();
  rec.set("Name", std::string("Stored"));
  rec.set("CTaxInc", 300000.0);
  // Opening fills the boxes from the record without marking the client as changed.
  frmInvestComp* w = open();
  EXPECT_EQ(w->sitxEdit(1)->text(), "Stored");
  EXPECT_EQ(flag(), 0);
  // The name and the age mark the client like every other box.
  for (auto* box : std::initializer_list<QLineEdit*>{w->sitxEdit(1), w->silgEdit(1), w->sidbEdit(2),
                                                     w->sitxEdit(3)}) {
    SCOPED_TRACE(box->objectName().toStdString());
    setFlag(0);
    // Text boxes accept "61" too, so one value serves name, age, amount and details alike.
    retype(box, "61");
    EXPECT_EQ(flag(), 1);
  }
  EXPECT_EQ(rec.text("Name"), "61");
  EXPECT_DOUBLE_EQ(field("Age"), 61);

  // Coming back refills from the record and keeps an unsaved edit unsaved.
  main_->registry->open("frmOther");
  rec.set("CTaxInc", 120000.0);
  main_->registry->open("frmInvestComp");
  EXPECT_EQ(w->silgEdit(3)->text(), "120 000");
  EXPECT_EQ(flag(), 1);
  setFlag(0);
  main_->registry->open("frmOther");
  main_->registry->open("frmInvestComp");
  EXPECT_EQ(flag(), 0);
}

TEST_F(InvestCompWindow, TheTaxFreeInterestIsCappedByTheExemptionOfTheAge) {
  frmInvestComp* w = open();
  struct Case {
    const char* age;
    const char* typed;
    double kept;
  };
  // The box takes up to 34 500; leaving it caps it to the exemption of the age.
  const Case cases[] = {{"60", "30000", 23800},
                        {"70", "34500", 34500},
                        {"70", "30000", 30000},
                        {"64", "23800", 23800},
                        {"60", "12000", 12000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.age << " " << c.typed);
    retype(w->silgEdit(1), c.age);
    retype(w->silgEdit(2), c.typed);
    // Moving focus out of the box is what applies the cap.
    w->silgEdit(3)->setFocus();
    EXPECT_DOUBLE_EQ(w->silgEdit(2)->value(), c.kept);
    EXPECT_DOUBLE_EQ(field("CTaxFreeI"), c.kept);
  }
  EXPECT_TRUE(scripted().messages.empty());
  // Above the box's range: refused, no message of the window's own.
  retype(w->silgEdit(2), "34501");
  w->silgEdit(3)->setFocus();
  EXPECT_DOUBLE_EQ(field("CTaxFreeI"), 12000);
  EXPECT_TRUE(scripted().messages.empty());

  // Leaving the age box under 65 brings a larger tax-free interest down to 23 800.
  retype(w->silgEdit(1), "70");
  retype(w->silgEdit(2), "34500");
  // Focusing the age box leaves the interest box, so 34 500 is checked against the age of 70 and
  // kept.
  w->silgEdit(1)->setFocus();
  EXPECT_DOUBLE_EQ(w->silgEdit(2)->value(), 34500);
  EXPECT_EQ(w->interestExemption(), 34500);
  retype(w->silgEdit(1), "64");
  // Leaving the age box at 64 caps the stored interest and lowers the window's exemption in one
  // step.
  w->silgEdit(3)->setFocus();
  EXPECT_DOUBLE_EQ(field("CTaxFreeI"), 23800);
  EXPECT_EQ(w->interestExemption(), 23800);
}

TEST_F(InvestCompWindow, PrintWithoutAnAnnuityOrDepositOnlyMovesTheFocus) {
  frmInvestComp* w = open();
  typeWorkedExample(w, "60");
  // Each pass makes one side unusable: a zero annuity, or a negative deposit.
  for (const char* annuity : {"0", "1500000"}) {
    retype(w->silgEdit(4), annuity);
    retype(w->silgEdit(5), annuity[0] == '0' ? "1000000" : "-5");
    QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
    // Print then only moves focus to OK; the print frame stays hidden and AnnAmount in Print.mdb
    // reads 0.
    EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
    EXPECT_FALSE(w->fraPrint()->isVisible());
    EXPECT_DOUBLE_EQ(firstField(printDb(), "InvComp", "AnnAmount").toDouble(), 0);
  }
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(InvestCompWindow, PrintRecalculatesFillsTheRowAndTheReportShowsIt) {
  frmInvestComp* w = open();
  typeWorkedExample(w, "60");
  // Typed after the last calculation: the print recalculates first.
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  EXPECT_EQ(w->sidbEdit(5)->text(), "6 433.75");
  ASSERT_TRUE(w->fraPrint()->isVisible());
  EXPECT_EQ(w->fraPrint()->y(), 176);  // 2640 twips
  const std::string db = printDb();
  auto text = [&](const char* f) { return firstField(db, "InvComp", f).toText(); };
  auto num = [&](const char* f) { return firstField(db, "InvComp", f).toDouble(); };
  EXPECT_EQ(text("Name"), "A. Client");
  EXPECT_DOUBLE_EQ(num("Age"), 60);
  EXPECT_DOUBLE_EQ(num("CTaxFreeI"), 10000);
  EXPECT_DOUBLE_EQ(num("CTaxInc"), 300000);
  EXPECT_DOUBLE_EQ(num("AnnAmount"), 1500000);
  EXPECT_EQ(text("AnnDet"), "Level annuity");
  EXPECT_DOUBLE_EQ(num("MonTFAnn"), 2000);
  EXPECT_DOUBLE_EQ(num("MonTAnn"), 6000);
  EXPECT_DOUBLE_EQ(num("TotMon"), 8000);
  EXPECT_NEAR(num("LessMonAnn"), 1566.25, 0.005);
  EXPECT_NEAR(num("MonAfterAnn"), 6433.75, 0.005);
  EXPECT_DOUBLE_EQ(num("FDAmount"), 1000000);
  EXPECT_DOUBLE_EQ(num("FXInt"), 8);
  EXPECT_EQ(text("FXDet"), "Bank deposit");
  EXPECT_NEAR(num("FXMonInc"), 6666.67, 0.005);
  EXPECT_NEAR(num("FXLessTax"), 1434.33, 0.005);
  EXPECT_NEAR(num("FXMonAftTax"), 5232.33, 0.005);
  EXPECT_EQ(text("RATE"), "Only a fixed deposit rate of 10.1 %p.a. would beat the annuity!");
  EXPECT_EQ(text("AgeAt"), "Age at 28th February 2025");
  EXPECT_EQ(text("TaxTablesUsed"), "[2024/2025 tax tables used in all calculations]");
  {
    auto database = db::Database::open(db);
    EXPECT_EQ(database->openTable("InvComp")->recordCount(), 1);
  }
  report::ReportObject& rpt = report::rptMainPrint();
  // The report file is the program folder's InvComp.rpt, joined with a backslash.
  EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\InvComp.rpt");

  // View closes the print frame and adds one preview, whose page texts are joined here for
  // searching.
  QTest::mouseClick(w->cmdVR(), Qt::LeftButton);
  EXPECT_FALSE(w->fraPrint()->isVisible());
  ASSERT_EQ(rpt.previews().size(), 1u);
  QString shown;
  for (const auto& page : rpt.previews()[0]->document().pages)
    for (const auto& op : page.texts) shown += op.text + "\n";
  for (const char* t :
       {"A. Client", "Age at 28th February 2025", "1 566.25", "5 232.33", "8.000", "1 000 000",
        "10.1 %p.a. would beat", "[2024/2025 tax tables used in all calculations]"})
    EXPECT_TRUE(shown.contains(t)) << t << " not in\n" << shown.toStdString();

  // With no rate within the bound, the report carries the same sentence as the window.
  retype(w->silgEdit(5), "1");
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  EXPECT_EQ(text("RATE"), "No fixed deposit rate below 100 %p.a. would beat the annuity!");
  QTest::mouseClick(w->cmdPrintCancel(), Qt::LeftButton);
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_TRUE(scripted().messages.empty());
}

}  // namespace
