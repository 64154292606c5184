/*
 * Tests for the real-rate-of-return child window, driven through its widgets. The fixture builds a
 * main window whose registry can open frmRRRNEW, a program folder holding the print database and
 * report file, and scripted services that collect any messages. Each test seeds the current record
 * or retypes boxes, then presses Calculate, Print or the view button. It then checks the shown
 * texts, the RRRChanged flag, the row written to Print.mdb's RRR table and the report preview, and
 * expects no scripted messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "calculators/realrate/frmRRRNEW.h"
#include "core/record/ClientRecord.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/CoveringFrames.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmRRRNEW;
using calc_test::firstField;
using window_test::retype;

class RealRateWindow : public ::testing::Test {
 protected:
  // The factory must be registered before open(), which looks the window up by the same name.
  void SetUp() override {
    main_ = std::make_unique<calc_test::MainWindow>();
    main_->registry->add("frmRRRNEW", calc::newRealRateWindow);
  }
  // Drops the main window and its child windows while the program folder and scripted services
  // still exist.
  void TearDown() override { main_.reset(); }

  // Null if the registry opens nothing or something other than a frmRRRNEW, so callers that need
  // the window assert on it.
  frmRRRNEW* open() { return qobject_cast<frmRRRNEW*>(main_->registry->open("frmRRRNEW")); }
  // Reads the current record, which the window loads from on opening and writes back to.
  static double field(const std::string& name) { return record::currentRecord().num(name); }
  // The window's changed marker; typing into a box sets it to 1.
  static int flag() { return window_test::changedFlag("RRRChanged"); }
  static void setFlag(int v) { window_test::setChangedFlag("RRRChanged", v); }
  static void clickCalculate(frmRRRNEW* w) { QTest::mouseClick(w->cmdCalculate(), Qt::LeftButton); }
  std::string printDb() const { return folder_.file("Print.mdb"); }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }

  // Print.mdb receives the print row, and rrrN.rpt is the report file the print names.
  calc_test::ProgramFolder folder_{{"Print.mdb", "rrrN.rpt", "Torvane.ini"}};
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST_F(RealRateWindow, OpeningShowsTheStoredAnswerAndMarksNothing) {
  // Run once with the flag clear and once with it set, to show that opening leaves either value as
  // it found it.
  for (int before : {0, 1}) {
    auto& rec = record::currentRecord();
    rec.set("RRRNEWIntLumpInv", 10000.0);
    rec.set("RRRNEWPeriod", 12.0);
    rec.set("RRRNEWMaturityVal", 11268.25);
    rec.set("RegMpayDet2", std::string("Retirement annuity"));
    rec.set("AnnEsc", 7.0);
    setFlag(before);
    frmRRRNEW* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Real Rate of Return");
    // 10000 × 1.01^12 = 11268.25, so the stored answer is 1% a month, shown as 12.000 a year; the
    // total return is 11268.25 − 10000 = 1268.25.
    EXPECT_EQ(w->numRRR()->text(), "12.000");
    EXPECT_EQ(w->numTotPremPaid()->text(), "1 268.25");
    EXPECT_EQ(w->numTotInvMon()->text(), "0.00");
    EXPECT_EQ(w->txtRegMpay(2)->text(), "Retirement annuity");
    EXPECT_FALSE(w->lblNoRate()->isVisible());
    EXPECT_FALSE(w->numMonPrem()->isVisible());
    EXPECT_FALSE(w->numAnnEsc()->isVisible());
    // A lump sum over 12 months clears the annual escalation, yet opening marks nothing.
    EXPECT_DOUBLE_EQ(field("AnnEsc"), 0);
    EXPECT_EQ(flag(), before);
    // OK unloads the window, so the next pass opens a fresh one.
    QTest::mouseClick(w->cmdOK(), Qt::LeftButton);
    EXPECT_FALSE(main_->registry->isLoaded("frmRRRNEW"));
  }
}

TEST_F(RealRateWindow, TypedStreamsGiveTheirTotalsAndRates) {
  frmRRRNEW* w = open();
  struct Case {
    const char* what;
    const char *lump, *pay1, *payEsc1, *inc1, *incEsc1, *months, *proceeds;
    const char *invested, *drawn, *totalReturn, *rate;
  };
  // Total return = proceeds + drawn − lump − invested; for "mixed", 80000 + 11127.24 − 50000 −
  // 18915 = 22212.24. Escalations rise yearly: 500 at 5% over 36 months gives 6000 + 6300 + 6615 =
  // 18915, and 300 at 3% gives 3600 + 3708 + 3819.24 = 11127.24.
  const Case cases[] = {
      {"loss", "10000", "0", "0", "0", "0", "12", "9000", "0.00", "0.00", "-1 000.00", "-10.490"},
      {"nothing back", "10000", "0", "0", "0", "0", "12", "0", "0.00", "0.00", "-10 000.00",
       "-998.999"},
      {"monthly", "0", "1000", "0", "0", "0", "60", "80000", "60 000.00", "0.00", "20 000.00",
       "10.888"},
      {"escalating", "0", "1000", "10", "0", "0", "60", "80000", "73 261.20", "0.00", "6 738.80",
       "3.688"},
      {"drawing", "100000", "0", "0", "1000", "0", "120", "50000", "0.00", "120 000.00",
       "70 000.00", "8.987"},
      {"mixed", "50000", "500", "5", "300", "3", "36", "80000", "18 915.00", "11 127.24",
       "22 212.24", "11.605"},
  };
  // One window serves every case; each case retypes every box it uses so nothing carries over, and
  // clears the flag to show that the typing sets it again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setFlag(0);
    retype(w->numSingLump(), c.lump);
    retype(w->numRegMpay(1), c.pay1);
    retype(w->numPayEsc(1), c.payEsc1);
    retype(w->numRegMinc(1), c.inc1);
    retype(w->numIncEsc(1), c.incEsc1);
    retype(w->numPeriod(), c.months);
    retype(w->numMatValue(), c.proceeds);
    EXPECT_EQ(flag(), 1);
    clickCalculate(w);
    EXPECT_EQ(w->numTotInvMon()->text(), c.invested);
    EXPECT_EQ(w->numTotMonIncDrawn()->text(), c.drawn);
    EXPECT_EQ(w->numTotPremPaid()->text(), c.totalReturn);
    EXPECT_EQ(w->numRRR()->text(), c.rate);
    EXPECT_FALSE(w->lblNoRate()->isVisible());
  }
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(RealRateWindow, NoRateWithinTheRangeShowsTheNoticeAndPrintsNothing) {
  frmRRRNEW* w = open();
  retype(w->numSingLump(), "10000");
  // A zero period leaves no rate to find, so the rate shows 0.000 beside the notice.
  retype(w->numPeriod(), "0");
  retype(w->numMatValue(), "11000");
  clickCalculate(w);
  EXPECT_EQ(w->numRRR()->text(), "0.000");
  EXPECT_TRUE(w->lblNoRate()->isVisible());
  EXPECT_EQ(w->lblNoRate()->text(), "No rate found");
  // With no rate, Print shows no frame and writes no row; the focus goes to OK instead.
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  EXPECT_EQ(w->cmdOK()->objectName(), "cmdOk");
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_DOUBLE_EQ(firstField(printDb(), "RRR", "RRRNEWIntLumpInv").toDouble(), 0);

  // Incomes only: 0 without a search; the notice goes, the totals keep what they showed.
  retype(w->numSingLump(), "0");
  retype(w->numRegMinc(2), "500");
  retype(w->numPeriod(), "24");
  clickCalculate(w);
  EXPECT_EQ(w->numRRR()->text(), "0.000");
  EXPECT_EQ(w->numTotPremPaid()->text(), "0.00");
  EXPECT_FALSE(w->lblNoRate()->isVisible());
  // Zero evaluations shows the rate search never ran for an incomes-only stream.
  EXPECT_EQ(w->lastResult().evaluations, 0);
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(RealRateWindow, PrintFillsTheRowAndTheViewIsTitled) {
  auto& rec = record::currentRecord();
  // Seeded before opening, MonPrem reaches the print row as 250.
  rec.set("MonPrem", 250.0);
  frmRRRNEW* w = open();
  retype(w->numSingLump(), "50000");
  retype(w->txtRegMpay(1), "Unit trust debit order");
  retype(w->numRegMpay(1), "500");
  retype(w->numPayEsc(1), "5");
  retype(w->txtRegMinc(4), "School fees");
  retype(w->numRegMinc(4), "300");
  retype(w->numIncEsc(4), "3");
  retype(w->numPeriod(), "36");
  retype(w->numMatValue(), "80000");
  // Typed, not calculated: the print calculates first.
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  ASSERT_TRUE(w->fraPrint()->isVisible());
  EXPECT_EQ(ui::placedGeometry(w->fraPrint()).y(), 127);  // 1905 twips
  const std::string db = printDb();
  auto num = [&](const char* f) { return firstField(db, "RRR", f).toDouble(); };
  EXPECT_DOUBLE_EQ(num("SingPremLump"), 50000);
  EXPECT_DOUBLE_EQ(num("MonPrem"), 250);
  EXPECT_DOUBLE_EQ(num("Period"), 36);
  EXPECT_DOUBLE_EQ(num("MatVal"), 80000);
  // The row's TotPremPaid is the net paid in: 50000 + 18915 − 11127.24 = 57787.76. TotPremPaid1
  // holds the total return the window shows.
  EXPECT_NEAR(num("TotPremPaid"), 50000 + 18915 - 11127.24, 0.005);  // net paid in
  EXPECT_DOUBLE_EQ(num("RRR"), 11.605);
  EXPECT_DOUBLE_EQ(num("RegMpay1"), 500);
  EXPECT_DOUBLE_EQ(num("PayEsc1"), 5);
  EXPECT_DOUBLE_EQ(num("RegMinc4"), 300);
  EXPECT_DOUBLE_EQ(num("IncEsc4"), 3);
  EXPECT_EQ(firstField(db, "RRR", "RegMpayDet1").toText(), "Unit trust debit order");
  EXPECT_EQ(firstField(db, "RRR", "RegMincDet4").toText(), "School fees");
  EXPECT_NEAR(num("TotInvMon"), 18915, 0.005);
  EXPECT_NEAR(num("TotMonIncDrawn"), 11127.24, 0.005);
  EXPECT_NEAR(num("TotPremPaid1"), 22212.24, 0.005);
  report::ReportObject& rpt = report::rptMainPrint();
  // The report file is taken from the program folder, joined to it with a backslash.
  EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\rrrN.rpt");

  // The view button hides the print frame and opens exactly one preview; the text of every page is
  // gathered so that the typed details and totals can be found on it.
  QTest::mouseClick(w->cmdVR(), Qt::LeftButton);
  EXPECT_FALSE(w->fraPrint()->isVisible());
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(), "Real Rate of Return");
  QString shown;
  for (const auto& page : rpt.previews()[0]->document().pages)
    for (const auto& op : page.texts) shown += op.text + "\n";
  for (const char* t : {"Unit trust debit order", "School fees", "50 000.00", "18 915.00",
                        "11 127.24", "22 212.24", "11.605", "36"})
    EXPECT_TRUE(shown.contains(t)) << t << " not in\n" << shown.toStdString();
  EXPECT_TRUE(scripted().messages.empty());
}

}  // namespace
