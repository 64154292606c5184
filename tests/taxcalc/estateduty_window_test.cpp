// frmEstateDutyEst driven as an adviser drives it: the settings read from "Default.Mdb", the
// typed cases, the settings panel, and the printed row and report.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "calculators/estateduty/frmEstateDutyEst.h"
#include "core/record/ClientRecord.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/CoveringFrames.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmEstateDutyEst;
using calc_test::firstField;
using window_test::retype;

// Listed in the order of the `typed` array in the first test (estate properties, policies, other,
// accrual, then the same four for the executor), so `typed[i]` goes into `kInputs[i]`.
const char* const kInputs[] = {"numPropEstate",    "numPolInvEstate",   "numOtherEstate",
                               "numLessAccEstate", "numPropExecutor",   "numPolInvExecutor",
                               "numOtherExecutor", "numLessAccExecutor"};
// Same order as the `changed`, `original`, `fields` and `values` arrays in the settings test,
// which are all indexed together.
const char* const kSettingBoxes[] = {"numEstateDutyRebate", "numRateofTax", "numSndBracket",
                                     "numRateofTax2", "numExecFeesRate"};

// Each test gets a fresh program folder and scripted services. `main_` is declared last, so it
// goes first when the fixture is destroyed, and `TearDown` resets it even earlier.
class EstateDutyWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points the window's settings read at the copy of `Default.Mdb` in this test's folder.
    // `stored()` and the missing-file case depend on that copy.
    record::currentRecord().set("DefaultDbPath", folder_.file("Default.Mdb"));
    main_ = std::make_unique<calc_test::MainWindow>();
    main_->registry->add("frmEstateDutyEst", calc::newEstateDutyEstWindow);
  }
  void TearDown() override { main_.reset(); }

  // Null when the registry gives back something that is not a `frmEstateDutyEst`. The first and
  // last tests assert against that.
  frmEstateDutyEst* open() {
    return qobject_cast<frmEstateDutyEst*>(main_->registry->open("frmEstateDutyEst"));
  }
  static int flag() { return window_test::changedFlag("EstateDutyEstChanged"); }
  static void setFlag(int v) { window_test::setChangedFlag("EstateDutyEstChanged", v); }
  static QString text(frmEstateDutyEst* w, const char* box) { return w->box(box)->text(); }
  // Reads the first row of the `EstateDutyEst` table in the defaults file, where OK on the
  // settings panel writes its values.
  double stored(const char* field) const {
    return firstField(folder_.file("Default.Mdb"), "EstateDutyEst", field).toDouble();
  }

  calc_test::ProgramFolder folder_{
      {"Print.mdb", "Default.Mdb", "estatedutyest.rpt", "Torvane.ini"}};
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

// Uses the defaults file's settings: rebate 3 500 000, 20 % up to the 30 000 000 second tier, then
// 25 %, and executor's fees at 3.5 %. For 10 000 000: (10 000 000 − 3 500 000) × 20 % = 1 300 000.
// For 43 500 000: 30 000 000 × 20 % + 10 000 000 × 25 % = 8 500 000. The fourth case adds to 50
// 000 000, less the 6 500 000 accrual, giving the same 43 500 000.
TEST_F(EstateDutyWindow, DutyInTwoTiersAndFeesOnTheGross) {
  struct Case {
    const char* typed[8];  // estate: properties, policies, other, accrual; then executor
    const char *total, *dutiable, *duty, *executorTotal, *leviable, *fees;
  };
  const Case cases[] = {
      {{"10000000", "0", "0", "0", "1000000", "0", "0", "0"},
       "10 000 000",
       "10 000 000",
       "1 300 000",
       "1 000 000",
       "1 000 000",
       "35 000"},
      {{"33500000", "0", "0", "0", "0", "0", "0", "0"},
       "33 500 000",
       "33 500 000",
       "6 000 000",
       "0",
       "0",
       "0"},
      {{"43500000", "0", "0", "0", "0", "0", "0", "0"},
       "43 500 000",
       "43 500 000",
       "8 500 000",
       "0",
       "0",
       "0"},
      {{"20000000", "20000000", "10000000", "6500000", "0", "0", "0", "0"},
       "50 000 000",
       "43 500 000",
       "8 500 000",
       "0",
       "0",
       "0"},
      {{"1000000", "500000", "0", "2000000", "100", "0", "0", "400"},
       "1 500 000",
       "0",
       "0",
       "100",
       "0",
       "0"},
  };
  // One window serves every case. Each case retypes all eight inputs, so no value is carried over
  // from the case before.
  frmEstateDutyEst* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Estate Duty Estimator ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    for (int i = 0; i < 8; ++i) retype(w->box(kInputs[i]), c.typed[i]);
    QTest::mouseClick(w->cmdCalculate(), Qt::LeftButton);
    EXPECT_EQ(text(w, "numTotalEstate"), c.total);
    EXPECT_EQ(text(w, "numDutEstate"), c.dutiable);
    EXPECT_EQ(text(w, "numEstateDuty"), c.duty);
    EXPECT_EQ(text(w, "numTotalExecutor"), c.executorTotal);
    EXPECT_EQ(text(w, "numDutExecutor"), c.leviable);
    EXPECT_EQ(text(w, "numExecutorsFees"), c.fees);
  }
  // No case, including an accrual larger than the total, raises a message box.
  EXPECT_TRUE(services_.scripted.messages.empty());
}

// At a 1 % rate, 250 and 350 give fees of 2.5 and 3.5. The box shows 2 and 4 (halves to the even
// rand), while the printed row keeps the exact figure.
TEST_F(EstateDutyWindow, FeesShowInWholeRandsAndPrintUnrounded) {
  auto& rec = record::currentRecord();
  rec.set("Name", std::string("A. Client"));
  frmEstateDutyEst* w = open();
  QTest::mouseClick(w->cmdSettings(), Qt::LeftButton);
  retype(w->box("numExecFeesRate"), "1");
  QTest::mouseClick(w->cmdOKCosts(), Qt::LeftButton);
  // Print and then `cmdPD` writes the printed row into `Print.mdb`. Each round reads that row's
  // `ExecutorsFees` back.
  const std::string db = folder_.file("Print.mdb");
  for (auto [amount, shown, printed] : {std::tuple{"250", "2", 2.5}, std::tuple{"350", "4", 3.5}}) {
    retype(w->box("numPropExecutor"), amount);
    QTest::mouseClick(w->cmdCalculate(), Qt::LeftButton);
    EXPECT_EQ(text(w, "numExecutorsFees"), shown);
    QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
    QTest::mouseClick(w->cmdPD(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(firstField(db, "EstateDutyEst", "ExecutorsFees").toDouble(), printed);
  }
}

// Typing into a setting box already changes the record, as the 10 after retyping shows. Cancel
// puts back both the boxes and the record but leaves the panel open. Only OK writes the values to
// the defaults file, closes the panel and recalculates.
TEST_F(EstateDutyWindow, SettingsCancelRestoresAndOkStoresForEveryClient) {
  frmEstateDutyEst* w = open();
  retype(w->box("numPropEstate"), "10000000");
  QTest::mouseClick(w->cmdSettings(), Qt::LeftButton);
  ASSERT_TRUE(w->fraSettings()->isVisible());
  // The panel's placed top matches 15 twips per pixel (2115 / 15 = 141).
  EXPECT_EQ(ui::placedGeometry(w->fraSettings()).y(), 141);  // 2115 twips
  const char* changed[5] = {"1000000", "10", "5000000", "15", "2"};
  for (int i = 0; i < 5; ++i) retype(w->box(kSettingBoxes[i]), changed[i]);
  EXPECT_DOUBLE_EQ(record::currentRecord().num("RateofTax"), 10);
  QTest::mouseClick(w->cmdCancelCosts(), Qt::LeftButton);
  EXPECT_TRUE(w->fraSettings()->isVisible());
  const char* original[5] = {"3 500 000", "20.00", "30 000 000", "25.00", "3.50"};
  const char* fields[5] = {"EstateDutyRebate", "RateofTax", "SndBracket", "RateofTax2",
                           "ExecFeesRate"};
  const double values[5] = {3500000, 20, 30000000, 25, 3.5};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(text(w, kSettingBoxes[i]), original[i]);
    EXPECT_DOUBLE_EQ(record::currentRecord().num(fields[i]), values[i]);
  }
  // Nothing was recalculated or stored.
  EXPECT_EQ(text(w, "numEstateDuty"), "0");
  // The defaults file still has the 20 that was read on opening.
  EXPECT_DOUBLE_EQ(stored("RateofTax"), 20);

  // The eight-digit second tier is taken whole.
  for (int i = 0; i < 5; ++i) retype(w->box(kSettingBoxes[i]), changed[i]);
  // 99 999 999 is kept whole rather than cut to fewer digits. It is then set back to 5 000 000 so
  // the figure after OK stays 1 100 000.
  retype(w->box("numSndBracket"), "99999999");
  EXPECT_DOUBLE_EQ(record::currentRecord().num("SndBracket"), 99999999);
  retype(w->box("numSndBracket"), "5000000");
  QTest::mouseClick(w->cmdOKCosts(), Qt::LeftButton);
  EXPECT_FALSE(w->fraSettings()->isVisible());
  // After OK the focus goes to `cmdOK`, not back to the box last typed in.
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  // 9 000 000 at 10 %: 500 000 on the first 5 000 000, 15 % of the rest.
  EXPECT_EQ(text(w, "numEstateDuty"), "1 100 000");
  const double now[5] = {1000000, 10, 5000000, 15, 2};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(stored(fields[i]), now[i]) << fields[i];

  // The next window reads them back.
  main_->registry->unloadAll();
  // The record's rate is zeroed, so a 10.00 in the reopened window can only come from the defaults
  // file.
  record::currentRecord().set("RateofTax", 0.0);
  w = open();
  EXPECT_EQ(text(w, "numRateofTax"), "10.00");
  EXPECT_EQ(text(w, "numEstateDuty"), "1 100 000");
  EXPECT_TRUE(services_.scripted.messages.empty());
}

// Opening with a 10 000 000 estate calculates at once, and neither opening nor showing the
// settings panel touches the flag, whether it was 0 or 1. Editing either an input or a setting
// sets it to 1.
TEST_F(EstateDutyWindow, OpeningKeepsTheFlagAndEditsSetIt) {
  auto& rec = record::currentRecord();
  rec.set("PropEstate", 10000000.0);
  for (int remembered : {0, 1}) {
    setFlag(remembered);
    frmEstateDutyEst* w = open();
    EXPECT_EQ(text(w, "numEstateDuty"), "1 300 000");
    EXPECT_EQ(flag(), remembered);
    QTest::mouseClick(w->cmdSettings(), Qt::LeftButton);
    EXPECT_EQ(flag(), remembered);
    main_->registry->unloadAll();
  }
  frmEstateDutyEst* w = open();
  for (const char* box : {"numLessAccExecutor", "numRateofTax2"}) {
    setFlag(0);
    // The settings panel must be shown before its rate box can take typing.
    if (std::string(box) == "numRateofTax2") QTest::mouseClick(w->cmdSettings(), Qt::LeftButton);
    retype(w->box(box), "5");
    EXPECT_EQ(flag(), 1) << box;
  }
}

// The figures are typed but never calculated. The printed row and the preview still carry the
// totals, the duty and the fees worked from them, because printing calculates first.
TEST_F(EstateDutyWindow, EveryPrintRecalculatesAndTheReportShowsIt) {
  auto& rec = record::currentRecord();
  rec.set("Name", std::string("A. Client"));
  frmEstateDutyEst* w = open();
  // Typed without Calculate: the print pairs it with its own results.
  retype(w->box("numPropEstate"), "20000000");
  retype(w->box("numPolInvEstate"), "20000000");
  retype(w->box("numOtherEstate"), "10000000");
  retype(w->box("numLessAccEstate"), "6500000");
  retype(w->box("numPropExecutor"), "1000000");
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  ASSERT_TRUE(w->fraPrint()->isVisible());
  // 2400 twips at 15 per pixel.
  EXPECT_EQ(ui::placedGeometry(w->fraPrint()).y(), 160);  // 2400 twips
  // `cmdVR` hides the print panel, writes the row to `Print.mdb` and opens one report preview.
  QTest::mouseClick(w->cmdVR(), Qt::LeftButton);
  EXPECT_FALSE(w->fraPrint()->isVisible());

  const std::string db = folder_.file("Print.mdb");
  auto num = [&](const char* f) { return firstField(db, "EstateDutyEst", f).toDouble(); };
  EXPECT_EQ(firstField(db, "EstateDutyEst", "Name").toText(), "A. Client");
  const std::pair<const char*, double> row[] = {
      {"PropEstate", 20000000},  {"PolInvEstate", 20000000}, {"OtherEstate", 10000000},
      {"TotalEstate", 50000000}, {"LessAccEstate", 6500000}, {"DutEstate", 43500000},
      {"EstateDuty", 8500000},   {"PropExecutor", 1000000},  {"PolInvExecutor", 0},
      {"OtherExecutor", 0},      {"TotalExecutor", 1000000}, {"LessAccExecutor", 0},
      {"DutExecutor", 1000000},  {"ExecutorsFees", 35000}};
  for (auto [field, value] : row) EXPECT_DOUBLE_EQ(num(field), value) << field;

  report::ReportObject& rpt = report::rptMainPrint();
  // The report file is taken from the program folder, joined with a backslash whatever the
  // platform.
  EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\estatedutyest.rpt");
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(), "Estate Duty Estimator");
  QString text;
  // All page texts are gathered into one string so each figure can be found wherever the report
  // places it.
  for (const auto& page : rpt.previews()[0]->document().pages)
    for (const auto& op : page.texts) text += op.text + "\n";
  for (const char* t : {"A. Client", "50 000 000", "43 500 000", "8 500 000", "35 000"})
    EXPECT_TRUE(text.contains(t)) << t << " not in\n" << text.toStdString();
  EXPECT_TRUE(services_.scripted.messages.empty());
}

// The help panel's text is checked line by line, since its wrapping lines and blank line are
// fixed.
TEST_F(EstateDutyWindow, TheInformationPanelAndAMissingDefaultsFile) {
  frmEstateDutyEst* w = open();
  QTest::mouseClick(w->cmdInfo(), Qt::LeftButton);
  ASSERT_TRUE(w->fraEDEHelp()->isVisible());
  EXPECT_EQ(ui::placedGeometry(w->fraEDEHelp()).y(), 112);  // 1680 twips
  const QStringList lines = w->Text1()->toPlainText().split('\n');
  ASSERT_GE(lines.size(), 19);
  EXPECT_EQ(lines[0], "The value of any asset or benefit that is bequeathed to a spouse or to a ");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4],
            "All values you enter for Estate Duty must be \"net\" amounts which means the ");
  EXPECT_TRUE(lines[18].startsWith("Executors fees are normally 3.5%"));
  QTest::mouseClick(w->cmdEDEHelp(), Qt::LeftButton);
  EXPECT_FALSE(w->fraEDEHelp()->isVisible());
  main_->registry->unloadAll();

  // Without its defaults file the window says so and works with the settings it has.
  std::filesystem::remove(folder_.file("Default.Mdb"));
  w = open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(services_.scripted.messages.size(), 1u);
  EXPECT_NE(services_.scripted.messages[0].text.find("Default.Mdb"), std::string::npos);
  EXPECT_EQ(text(w, "numRateofTax"), "20.00");
}

}  // namespace
