/*
 * Drives the Bond Buster window through a test registry. The bond inputs go into the current
 * record, and the window works out the plain bond and, with an extra payment, a shorter term.
 * Opening calculates at once, Calculate reworks the typed boxes, and Print reworks the boxes
 * before writing the BondBust row; each path is checked on its own. Opening must leave the
 * BondBusterChanged flag as it was, while Calculate sets it to 1. Range checks on the period and
 * rate go through the shared RangeEntry helper.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>

#include "calculators/bondbuster/frmBondBuster.h"
#include "core/record/ClientRecord.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmBondBuster;
using calc_test::firstField;
using window_test::retype;

void click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
}

class BondBusterWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<calc_test::MainWindow>();
    main_->registry->add("frmBondBuster", calc::newBondBusterWindow);
    main_->registry->add("frmOther", [] { return new ui::ChildWindow("frmOther"); });
  }
  void TearDown() override { main_.reset(); }

  // Record fields: BMBP2 the principal, OMBP3 the months as a 16-bit integer, BMBP4 the rate as a
  // float, and VOLUN the extra payment.
  static void setBond(double principal, int months, double rate, double extra) {
    auto& rec = record::currentRecord();
    rec.set("BMBP2", principal);
    rec.set("OMBP3", tv::Variant(static_cast<int16_t>(months)));
    rec.set("BMBP4", tv::Variant(static_cast<float>(rate)));
    rec.set("VOLUN", extra);
  }
  frmBondBuster* open() {
    return qobject_cast<frmBondBuster*>(main_->registry->open("frmBondBuster"));
  }
  // Switching to frmOther and back reactivates the window over whatever the record now holds.
  frmBondBuster* reactivate() {
    main_->registry->open("frmOther");
    return open();
  }
  static double field(const char* name) { return record::currentRecord().num(name); }
  static int flag() { return window_test::changedFlag("BondBusterChanged"); }
  static void setFlag(int v) { window_test::setChangedFlag("BondBusterChanged", v); }
  // Box texts in the order of the expected list below: plain repayment, interest and total; extra,
  // principal, new months and rate; then new repayment, interest, total and saving.
  static QStringList shown(frmBondBuster* w) {
    QStringList s;
    for (ui::NumberBox* b :
         {w->numMonRePay(), w->numAns1(0), w->numAns1(1), w->numXtraPay(), w->numAns1(2),
          w->numAns2(), w->numAns1(3), w->numAns1(4), w->numAns1(5), w->numAns1(6), w->numAns1(7)})
      s << b->text();
    return s;
  }
  std::string printDb() const { return folder_.file("Print.mdb"); }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }

  calc_test::ProgramFolder folder_{{"Print.mdb", "Torvane.ini", "BondBust.rpt"}};
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST_F(BondBusterWindow, OpeningCalculatesAndStoresTheFittedExtraWithoutMarking) {
  for (int before : {0, 1}) {
    SCOPED_TRACE(before);
    setBond(500000, 240, 11, 500);
    setFlag(before);
    frmBondBuster* w = reactivate();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Bond Buster");
    EXPECT_EQ(shown(w),
              QStringList({"5 160.94", "738 626.07", "1 238 626.07", "509.69", "500 000.00", "181",
                           "11.000", "5 670.63", "526 384.39", "1 026 384.39", "212 241.69"}));
    // The fitted extra 509.69 replaces the 500 in the record. Num4 holds the new repayment,
    // 5160.94 + 509.69.
    EXPECT_EQ(field("VOLUN"), 509.69);
    EXPECT_NEAR(field("Num4"), 5670.63, 0.005);
    // The flag survives opening in both states, even though opening rewrites VOLUN.
    EXPECT_EQ(flag(), before);
  }
}

TEST_F(BondBusterWindow, TypedInputsAndCalculate) {
  setBond(0, 0, 0, 0);
  frmBondBuster* w = open();
  EXPECT_EQ(QApplication::focusWidget(), w->numPrinAmount());
  retype(w->numPrinAmount(), "100000");
  retype(w->numPeriod(), "240");
  retype(w->numIntRate(), "10");
  retype(w->numXtraPay(), "0.02");
  setFlag(0);
  click(w->cmdCalculate());
  // The extra of 0.02 is raised to 1.28, so 965.02 + 1.28 = 966.30 a month clears the bond in 239
  // months.
  EXPECT_EQ(w->numXtraPay()->text(), "1.28");
  EXPECT_EQ(w->numAns2()->text(), "239");
  EXPECT_EQ(w->numAns1(4)->text(), "966.30");
  EXPECT_EQ(w->numAns1(7)->text(), "659.10");
  // Calculate marks the flag that was cleared just before.
  EXPECT_EQ(flag(), 1);

  // The first month already pays the bond off, and ends at once on the largest bond.
  retype(w->numPrinAmount(), "100000");
  retype(w->numPeriod(), "6");
  retype(w->numIntRate(), "12");
  retype(w->numXtraPay(), "100000");
  click(w->cmdCalculate());
  EXPECT_EQ(w->numAns2()->text(), "1");
  // In one month, 101000.01 covers the bond plus the 1 % month's interest of 1000. The extra shown
  // is that repayment less the plain 17254.84, which is 83745.17.
  EXPECT_EQ(w->numAns1(4)->text(), "101 000.01");
  EXPECT_EQ(w->numXtraPay()->text(), "83 745.17");
  EXPECT_EQ(w->numAns1(5)->text(), "1 000.01");
  EXPECT_EQ(w->numAns1(7)->text(), "2 529.01");
  retype(w->numPrinAmount(), "99999999.99");
  retype(w->numPeriod(), "2");
  retype(w->numIntRate(), "50");
  retype(w->numXtraPay(), "25000000");
  click(w->cmdCalculate());
  EXPECT_EQ(w->numMonRePay()->text(), "53 146 258.50");
  EXPECT_EQ(w->numAns2()->text(), "1");
  // On the largest bond at 50 %, one month's interest is 99999999.99 / 24 ≈ 4166666.67, so
  // 104166666.66 pays it off at once.
  EXPECT_EQ(w->numAns1(4)->text(), "104 166 666.66");
  EXPECT_EQ(w->numXtraPay()->text(), "51 020 408.16");
  EXPECT_EQ(w->numAns1(7)->text(), "2 125 850.34");
}

TEST_F(BondBusterWindow, NoExtraRepeatsThePlainBondAndTooLargeAnExtraShowsZeros) {
  setBond(100000, 600, 10, 0);
  frmBondBuster* w = open();
  // With no extra, the term stays at 600 months and the right column repeats the left with a zero
  // saving.
  EXPECT_EQ(w->numAns2()->text(), "600");
  EXPECT_EQ(w->numAns1(4)->text(), w->numMonRePay()->text());
  EXPECT_EQ(w->numAns1(5)->text(), w->numAns1(0)->text());
  EXPECT_EQ(w->numAns1(6)->text(), w->numAns1(1)->text());
  EXPECT_EQ(w->numAns1(7)->text(), "0.00");

  // After a calculation with figures, an extra above ten times the repayment leaves no old
  // figure standing, keeps the entered extra and prints the zeros.
  retype(w->numPeriod(), "240");
  retype(w->numXtraPay(), "500");
  click(w->cmdCalculate());
  // A 500 extra gives a real saving, so the zeros below must overwrite actual figures.
  EXPECT_NE(w->numAns1(7)->text(), "0.00");
  retype(w->numXtraPay(), "10000");
  click(w->cmdCalculate());
  // 10000 is above ten times the 965.02 repayment, so the entered extra stays, both on screen and
  // in VOLUN.
  EXPECT_EQ(w->numXtraPay()->text(), "10 000.00");
  EXPECT_EQ(field("VOLUN"), 10000);
  for (ui::NumberBox* b : {w->numAns2(), w->numAns1(4), w->numAns1(5), w->numAns1(6)})
    EXPECT_EQ(b->value(), 0);
  EXPECT_EQ(w->numAns1(7)->text(), "0.00");
  click(w->cmdPrint());
  click(w->cmdVR());
  EXPECT_EQ(firstField(printDb(), "BondBust", "XtraPay").toDouble(), 10000);
  for (const char* f : {"Xper", "XMonRep", "XTotIntPaid", "XTotRep", "XTotSavings"})
    EXPECT_EQ(firstField(printDb(), "BondBust", f).toDouble(), 0) << f;
}

TEST_F(BondBusterWindow, RangeMessagesKeepTheFocusInTheBox) {
  const calc_test::RangeEntry<frmBondBuster> cases[] = {
      {&frmBondBuster::numPeriod, "601", "The maximum period  allowed is 600 months",
       "Incorrect Period!"},
      {&frmBondBuster::numIntRate, "51", "The maximum interest rate allowed is 50%",
       "Incorrect Interest Rate!"},
  };
  setBond(500000, 240, 11, 0);
  frmBondBuster* w = open();
  ASSERT_NO_FATAL_FAILURE(calc_test::expectRangeMessages(services_.scripted, w, cases));
  // The rejected 601 and 51 never reach the record, which keeps 240 and 11.
  EXPECT_EQ(field("OMBP3"), 240);
  EXPECT_FLOAT_EQ(static_cast<float>(field("BMBP4")), 11);
}

TEST_F(BondBusterWindow, PrintRecalculatesAndWritesTheReportRow) {
  setBond(500000, 240, 11, 500);
  frmBondBuster* w = open();
  // A new amount, printed without Calculate, prints its own figures.
  retype(w->numPrinAmount(), "250000");
  click(w->cmdPrint());
  EXPECT_TRUE(w->fraPrint()->isVisible());
  click(w->cmdVR());
  // View hides the print frame once the report is shown.
  EXPECT_FALSE(w->fraPrint()->isVisible());
  const std::string db = printDb();
  EXPECT_EQ(firstField(db, "BondBust", "PAmt").toDouble(), 250000);
  EXPECT_EQ(firstField(db, "BondBust", "Period").toDouble(), 240);
  EXPECT_FLOAT_EQ(static_cast<float>(firstField(db, "BondBust", "IntRate").toDouble()), 11);
  // The repayment on half the bond is half of 5160.94, which is 2580.47.
  EXPECT_NEAR(firstField(db, "BondBust", "MonRep").toDouble(), 2580.47, 0.005);
  // The printed extra, term and saving match the boxes, which Print has just reworked for the new
  // amount.
  EXPECT_EQ(firstField(db, "BondBust", "XtraPay").toDouble(), w->numXtraPay()->value());
  EXPECT_EQ(firstField(db, "BondBust", "Xper").toDouble(), w->numAns2()->value());
  EXPECT_NEAR(firstField(db, "BondBust", "XTotSavings").toDouble(), w->numAns1(7)->value(), 0.005);
  report::ReportObject& rpt = report::rptMainPrint();
  EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\BondBust.rpt");
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(), "Bond Buster");
  QString text;
  for (const auto& page : rpt.previews()[0]->document().pages)
    for (const auto& op : page.texts) text += op.text + "\n";
  for (const char* s : {"250 000.00", "2 580.47", "Total saving"})
    EXPECT_TRUE(text.contains(s)) << s;
  EXPECT_TRUE(scripted().messages.empty());

  // No principal: nothing printed, the focus on OK.
  retype(w->numPrinAmount(), "0");
  click(w->cmdPrint());
  EXPECT_FALSE(w->fraPrint()->isVisible());
  // No second preview appears.
  EXPECT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
}

}  // namespace
