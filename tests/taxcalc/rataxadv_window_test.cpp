// frmRATaxAdv driven as an adviser drives it: the defaults taken on activation, the typed cases,
// the printed row and report, and the information and video buttons.

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "calculators/rataxadv/frmRATaxAdv.h"
#include "core/record/ClientRecord.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/CoveringFrames.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmRATaxAdv;
using calc_test::firstField;
using window_test::retype;

// `main_` is declared last, so it is destroyed before the services and the program folder.
// `TearDown` resets it first in any case.
class RATaxAdvWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<calc_test::MainWindow>();
    main_->registry->add("frmRATaxAdv", calc::newRATaxAdvWindow);
    main_->registry->add("frmOther", [] { return new ui::ChildWindow("frmOther"); });
  }
  void TearDown() override { main_.reset(); }

  frmRATaxAdv* open() { return qobject_cast<frmRATaxAdv*>(main_->registry->open("frmRATaxAdv")); }
  static int flag() { return window_test::changedFlag("RATaxAdvChanged"); }
  static void setFlag(int v) { window_test::setChangedFlag("RATaxAdvChanged", v); }
  // Fills the five inputs in a fixed order: age, remuneration, taxable income, capital gains,
  // proposed contribution. Each box is retyped whole, so nothing from an earlier call is left
  // behind.
  static void enter(frmRATaxAdv* w, const char* age, const char* remuneration, const char* taxable,
                    const char* gains, const char* proposed) {
    retype(w->numTaxPayerAge(), age);
    retype(w->numRemuneration(), remuneration);
    retype(w->numTaxableInc(), taxable);
    retype(w->numTaxCGT(), gains);
    retype(w->numProposedRF(), proposed);
  }

  calc_test::ProgramFolder folder_{{"Print.mdb", "RATaxAdvantage.rpt", "Torvane.ini"}};
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

// For age 40, taxable 400 000 and 25 000 proposed, the maximum is 27.5 % of 400 000 = 110 000. The
// saving is 25 000 at 31 % = 7 750, and the taxpayer's part is 25 000 − 7 750 = 17 250. In each
// case the taxpayer's part is the contribution less `numPropRFPaidSARS`, e.g. 40 000 − 11 880 = 28
// 120.
TEST_F(RATaxAdvWindow, CalculateShowsTheSavingAndLeavesZavazIvesIncomeAlone) {
  struct Case {
    const char *age, *remuneration, *taxable, *proposed;
    const char *maxBen, *saving, *percent, *sars, *taxpayer;
    bool notice;
  };
  const Case cases[] = {
      {"40", "380000", "400000", "25000", "110 000", "7 750", "(31.0%)", "7 750", "17 250", false},
      {"40", "380000", "400000", "40000", "110 000", "11 875", "(29.7%)", "11 880", "28 120",
       false},
      {"40", "1400000", "1500000", "400000", "350 000", "143 500", "(35.9%)", "143 600", "256 400",
       false},
      {"64", "500000", "500000", "50000", "137 500", "15 500", "(31.0%)", "15 500", "34 500",
       false},
      {"65", "500000", "500000", "50000", "137 500", "15 500", "(31.0%)", "15 500", "34 500",
       false},
      {"75", "500000", "500000", "50000", "137 500", "15 500", "(31.0%)", "15 500", "34 500",
       false},
      {"70", "0", "140000", "10000", "38 500", "0", "0.0%", "0", "0", true},
      {"40", "0", "100000", "12000", "27 500", "765", "(6.4%)", "768", "11 232", false},
      {"40", "300000", "0", "10000", "0", "0", "(0.0%)", "0", "0", false},
  };
  // A salary is set in the record before opening, so that each calculation can be checked to leave
  // it unchanged.
  record::currentRecord().set("Salary", 123456.0);
  frmRATaxAdv* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "R/F Advantage calculator");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.age << " " << c.taxable << " " << c.proposed);
    enter(w, c.age, c.remuneration, c.taxable, "0", c.proposed);
    QTest::mouseClick(w->cmdCalculate(), Qt::LeftButton);
    EXPECT_EQ(w->numMaxBen()->text(), c.maxBen);
    EXPECT_EQ(w->numTaxSave()->text(), c.saving);
    EXPECT_EQ(w->lblPerAns()->text(), c.percent);
    EXPECT_EQ(w->numPropRFPaidSARS()->text(), c.sars);
    EXPECT_EQ(w->numPropRFPaidTaxPayer()->text(), c.taxpayer);
    // `Label1_6` shows only in the below-threshold case, age 70 with 140 000.
    EXPECT_EQ(w->Label1_6()->isVisible(), c.notice);
    EXPECT_DOUBLE_EQ(record::currentRecord().num("Salary"), 123456);
  }
  // The accessors' names differ from the controls' object names. A lookup by name must use
  // `cmdRAdvCalculate` and `cmdOkLC`.
  EXPECT_EQ(w->cmdCalculate()->objectName(), "cmdRAdvCalculate");
  EXPECT_EQ(w->cmdOK()->objectName(), "cmdOkLC");
  EXPECT_TRUE(services_.scripted.messages.empty());
}

// With no surname and an age of 0 in the record, activation takes the client's `Name` and rounds
// `CurrAge` halves to even: 64.5 gives 64 and 65.5 gives 66. It also calculates 7 750 from the
// stored income and contribution, all without setting the flag.
TEST_F(RATaxAdvWindow, ActivationTakesTheClientsNameAndAgeAndMarksNothing) {
  struct Case {
    double currAge;
    int age;
  };
  for (const Case c : {Case{64.5, 64}, Case{65.5, 66}}) {
    SCOPED_TRACE(c.currAge);
    auto& rec = record::currentRecord();
    rec.set("Name", std::string("A. Client"));
    rec.set("CurrAge", c.currAge);
    rec.set("RASurname", std::string());
    rec.set("RATaxPayerAge", tv::Variant(int16_t{0}));
    rec.set("RATaxableInc", 400000.0);
    rec.set("ProposedRF", 25000.0);
    setFlag(0);
    frmRATaxAdv* w = open();
    EXPECT_EQ(w->txtLastName()->text(), "A. Client");
    EXPECT_EQ(rec.text("RASurname"), "A. Client");
    EXPECT_DOUBLE_EQ(rec.num("RATaxPayerAge"), c.age);
    EXPECT_EQ(w->numTaxPayerAge()->text(), QString::number(c.age));
    EXPECT_EQ(w->numTaxSave()->text(), "7 750");
    EXPECT_EQ(flag(), 0);
    main_->registry->unloadAll();
  }
  // A name and age of its own stay; an unsaved edit stays unsaved.
  auto& rec = record::currentRecord();
  // A stored surname and age of their own must survive activation. A flag already at 1 must stay
  // 1.
  rec.set("RASurname", std::string("Taxpayer"));
  rec.set("RATaxPayerAge", tv::Variant(int16_t{50}));
  setFlag(1);
  frmRATaxAdv* w = open();
  EXPECT_EQ(w->txtLastName()->text(), "Taxpayer");
  EXPECT_EQ(w->numTaxPayerAge()->text(), "50");
  EXPECT_EQ(flag(), 1);
  // The flag is cleared first, so the 1 afterwards can only come from typing the new name.
  setFlag(0);
  retype(w->txtLastName(), "Other");
  EXPECT_EQ(flag(), 1);
}

TEST_F(RATaxAdvWindow, EveryPrintRecalculatesAndTheReportShowsIt) {
  auto& rec = record::currentRecord();
  rec.set("RASurname", std::string("A. Taxpayer"));
  rec.set("RATaxPayerAge", tv::Variant(int16_t{40}));
  frmRATaxAdv* w = open();
  enter(w, "40", "380000", "400000", "0", "25000");
  QTest::mouseClick(w->cmdCalculate(), Qt::LeftButton);
  // Edited after the calculation: the print pairs it with its own results.
  retype(w->numProposedRF(), "40000");
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  ASSERT_TRUE(w->fraPrint()->isVisible());
  EXPECT_EQ(w->fraPrint()->objectName(), "Frame1");
  // 1440 twips at 15 per pixel. The frame behind `fraPrint` is named `Frame1`.
  EXPECT_EQ(ui::placedGeometry(w->fraPrint()).y(), 96);  // 1440 twips
  QTest::mouseClick(w->cmdVR(), Qt::LeftButton);
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_EQ(w->numTaxSave()->text(), "11 875");

  const std::string db = folder_.file("Print.mdb");
  auto num = [&](const char* f) { return firstField(db, "RATaxAdvantage", f).toDouble(); };
  // `Heading` carries the record's `RASurname`. `TaxSavingPM` holds the 40 000 proposed
  // contribution, and `NewRA` holds the saving.
  EXPECT_EQ(firstField(db, "RATaxAdvantage", "Heading").toText(), "A. Taxpayer");
  EXPECT_DOUBLE_EQ(num("TaxPayerAge"), 40);
  EXPECT_DOUBLE_EQ(num("TaxIncCur"), 380000);
  EXPECT_DOUBLE_EQ(num("TaxIncRA"), 400000);
  EXPECT_DOUBLE_EQ(num("PortInvestPaySarsPA"), 0);
  EXPECT_DOUBLE_EQ(num("RaCont"), 110000);
  EXPECT_DOUBLE_EQ(num("TaxSavingPM"), 40000);
  EXPECT_DOUBLE_EQ(num("NewRA"), 11875);
  EXPECT_DOUBLE_EQ(num("TaxComitCur"), 11880);
  EXPECT_DOUBLE_EQ(num("TaxComitRA"), 28120);
  EXPECT_EQ(firstField(db, "RATaxAdvantage", "PerAns").toText(), "(29.7%)");

  report::ReportObject& rpt = report::rptMainPrint();
  EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\RATaxAdvantage.rpt");
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(),
            "R/A Advantage - To export printout click on the suitcase button or goto Qorvel Help");
  QString text;
  for (const auto& page : rpt.previews()[0]->document().pages)
    for (const auto& op : page.texts) text += op.text + "\n";
  for (const char* t :
       {"A. Taxpayer", "380 000", "110 000", "11 875", "(29.7%)", "11 880", "28 120"})
    EXPECT_TRUE(text.contains(t)) << t << " not in\n" << text.toStdString();

  // Below the threshold: the zeros and the caption shown.
  enter(w, "70", "0", "140000", "0", "10000");
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  QTest::mouseClick(w->cmdVR(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(num("NewRA"), 0);
  EXPECT_DOUBLE_EQ(num("RaCont"), 38500);
  EXPECT_EQ(firstField(db, "RATaxAdvantage", "PerAns").toText(), "0.0%");
  // Cancel is found by its object name. It closes the print panel like `cmdVR` does.
  auto* cancel = w->findChild<QPushButton*>("cmdCancel");
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_TRUE(services_.scripted.messages.empty());
}

TEST_F(RATaxAdvWindow, InformationAndVideos) {
  frmRATaxAdv* w = open();
  QTest::mouseClick(w->cmdInfo(), Qt::LeftButton);
  ASSERT_TRUE(w->fraInfo_One()->isVisible());
  EXPECT_EQ(w->fraInfo_One()->y(), 8);  // 120 twips
  const QString info = w->txtInfo()->toPlainText();
  EXPECT_TRUE(info.startsWith("Remuneration income includes all salary"));
  EXPECT_TRUE(info.contains("withdrawal or retrenchment"));
  EXPECT_TRUE(info.endsWith("to calculate your tax saving."));
  EXPECT_EQ(info.count("\n\n"), 3);
  // Escape on the panel's OK button closes the information panel.
  QTest::keyClick(w->cmdOK_Info_One(), Qt::Key_Escape);
  EXPECT_FALSE(w->fraInfo_One()->isVisible());

  // The first click opens the configured video page once. After an empty `RFAdvantageVideoAddress`
  // is written to the settings, a second click opens nothing, so the count stays at one.
  QTest::mouseClick(w->cmdVideo(), Qt::LeftButton);
  ASSERT_EQ(services_.scripted.openedPages.size(), 1u);
  EXPECT_EQ(services_.scripted.openedPages[0], "https://www.example.com/rf-advantage-videos/");
  folder_.writeSettings("RFAdvantageVideoAddress=\n");
  QTest::mouseClick(w->cmdVideo(), Qt::LeftButton);
  EXPECT_EQ(services_.scripted.openedPages.size(), 1u);
}

}  // namespace
