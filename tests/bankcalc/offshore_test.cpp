/*
 * Checks the offshore-versus-local investment calculation in two ways: directly through
 * calc::offShore on a table of known cases, and through the frmOffShore window opened from a test
 * registry over a scratch program folder. The window tests write the inputs into the current
 * client record with setInputs and then open the window. They compare its four result boxes, the
 * OffShoreChanged flag, the printed Print.mdb row and the report preview with the expected values.
 * SetUp builds a fresh folder and main window for each fixture test, and each test sets the record
 * itself before opening.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QPushButton>

#include "calculators/offshore/OffShore.h"
#include "calculators/offshore/frmOffShore.h"
#include "core/record/ClientRecord.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/CoveringFrames.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmOffShore;
using calc_test::firstField;
using window_test::retype;

// One known case: the inputs and three whole-unit results. The local real value is not listed
// because the tests expect it to equal the local value.
struct Case {
  calc::OffShoreInputs in;
  double offshore, local, offshoreReal;
};
// First row traced: 100000 at 10 % untaxed for 10 years is 259374.25, cut to 259374. Locally the
// 40 % tax leaves 6 %, giving 179084.77, cut to 179084. The 5 % currency change scales the
// offshore value by 0.95 to the tenth power, giving 155296. With no years, the last row leaves
// every value at the amount.
const Case kCases[] = {
    {{100000, 10, 10, 0, 10, 40, 5}, 259374, 179084, 155296},
    {{100000, 10, 8, 25, 12, 40, -3}, 179084, 200423, 240674},  // a fall raises the real value
    {{50000, 5, 6.5, 30, 9.25, 35, 2}, 62458, 66950, 56457},
    {{100000, 0, 10, 0, 10, 40, 5}, 100000, 100000, 100000},
};

TEST(OffShoreCalc, KnownCasesCutToWholeUnits) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.offshore);
    const calc::OffShoreResult r = calc::offShore(c.in);
    EXPECT_EQ(r.offshore, c.offshore);
    EXPECT_EQ(r.local, c.local);
    EXPECT_EQ(r.offshoreReal, c.offshoreReal);
    // localReal is compared with the local value, so in these cases the local side gets no
    // currency adjustment.
    EXPECT_EQ(r.localReal, c.local);
  }
}

class OffShoreWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A scratch program folder holding the print database, the report file and the settings file.
    folder_ = std::make_unique<calc_test::ProgramFolder>(
        std::vector<std::string>{"Print.mdb", "OffShore.rpt", "Torvane.ini"});
    main_ = std::make_unique<calc_test::MainWindow>();
    main_->registry->add("frmOffShore", calc::newOffShoreWindow);
  }
  // Destroys the main window and its child windows at the end of each test.
  void TearDown() override { main_.reset(); }

  // Writes the inputs with the widths the record fields hold: a 32-bit amount, 16-bit years, taxes
  // and currency change, and the two rates as doubles. Fractions such as 9.25 therefore survive
  // only in the rates.
  static void setInputs(const calc::OffShoreInputs& in) {
    auto& rec = record::currentRecord();
    rec.set("InvAmount", tv::Variant(static_cast<int32_t>(in.amount)));
    rec.set("OSPeriod", tv::Variant(static_cast<int16_t>(in.years)));
    rec.set("OFInvRate", in.offshoreRate);
    rec.set("OFTaxRate", tv::Variant(static_cast<int16_t>(in.offshoreTax)));
    rec.set("LInvRate", in.localRate);
    rec.set("LTaxRate", tv::Variant(static_cast<int16_t>(in.localTax)));
    rec.set("LCurrChange", tv::Variant(static_cast<int16_t>(in.currencyChange)));
  }
  frmOffShore* open() { return qobject_cast<frmOffShore*>(main_->registry->open("frmOffShore")); }
  static double field(const char* name) { return record::currentRecord().num(name); }
  const svc::ScriptedServices& scripted() const { return services_.scripted; }

  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::ProgramFolder> folder_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST_F(OffShoreWindow, OpeningShowsTheFourValuesAndKeepsTheFlag) {
  // Both starting values of the flag are tried, to show that opening leaves whichever one was
  // there.
  for (int flag : {0, 1}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << flag << " " << c.offshore);
      setInputs(c.in);
      record::currentRecord().set("OffShoreChanged", tv::Variant(static_cast<int16_t>(flag)));
      frmOffShore* w = open();
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->windowTitle(), "Offshore Investments");
      EXPECT_EQ(w->numOFMatVal()->value(), c.offshore);
      EXPECT_EQ(w->numLMatVal()->value(), c.local);
      EXPECT_EQ(w->numOFRealMatVal()->value(), c.offshoreReal);
      EXPECT_EQ(w->numLRealMatVal()->value(), c.local);
      EXPECT_EQ(field("OffShoreChanged"), flag);
      w->cmdOK()->click();
    }
  }
}

TEST_F(OffShoreWindow, TypedInputsCalculateAndALargeResultIsShownWhole) {
  // Zero inputs first, so every value comes from the typed boxes; both taxes stay 0 as the record
  // holds them.
  setInputs({0, 0, 0, 0, 0, 0, 0});
  frmOffShore* w = open();
  retype(w->numInvAmount(), "99999999");
  retype(w->numPeriod(), "40");
  retype(w->numOFInvRate(), "40");
  retype(w->numLInvRate(), "5");
  retype(w->numLCurrChange(), "-9");
  w->cmdCalculate()->click();
  EXPECT_EQ(field("InvAmount"), 99999999);
  // Calculate writes the typed boxes back to the record and marks the flag.
  EXPECT_EQ(field("OffShoreChanged"), 1);
  const calc::OffShoreResult r = calc::offShore({99999999, 40, 40, 0, 5, 0, -9});
  // 99999999 at 40 % for 40 years exceeds 1e13, so this checks a very large result.
  EXPECT_GT(r.offshore, 1e13);
  EXPECT_EQ(w->numOFMatVal()->value(), r.offshore);
  // With the group spaces removed, the box holds as many characters as the value written with no
  // decimals, so the number is neither cut short nor in exponent form.
  EXPECT_EQ(w->numOFMatVal()->text().remove(' ').size(),
            QString::number(r.offshore, 'f', 0).size());
  EXPECT_EQ(w->numOFRealMatVal()->value(), r.offshoreReal);
  w->cmdPrint()->click();
  EXPECT_DOUBLE_EQ(firstField(folder_->file("Print.mdb"), "OffShore", "OSRealMatVal").toDouble(),
                   r.offshoreReal);
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(OffShoreWindow, PrintFillsTheRowAndViewSetsTheTitle) {
  setInputs(kCases[0].in);
  frmOffShore* w = open();
  retype(w->numLCurrChange(), "-3");  // typed, not calculated: Print calculates
  w->cmdPrint()->click();
  ASSERT_TRUE(w->fraPrint()->isVisible());
  EXPECT_EQ(ui::placedGeometry(w->fraPrint()).y(), 104);  // 1560 twips
  // The real value matches a −3 change, so Print worked the inputs out afresh before writing.
  EXPECT_EQ(w->numOFRealMatVal()->value(),
            calc::offShore({100000, 10, 10, 0, 10, 40, -3}).offshoreReal);
  const std::string db = folder_->file("Print.mdb");
  // The printed row's inputs and results; the real offshore value is checked above instead.
  const std::pair<const char*, double> expected[] = {
      {"InvAmount", 100000}, {"OSPeriod", 10},       {"OFInvRate", 10},   {"LInvRate", 10},
      {"OFTaxRate", 0},      {"LTaxRate", 40},       {"LCurrChange", -3}, {"OSMatVal", 259374},
      {"LMatVal", 179084},   {"LRealMatVal", 179084}};
  for (const auto& [name, value] : expected)
    EXPECT_DOUBLE_EQ(firstField(db, "OffShore", name).toDouble(), value) << name;
  report::ReportObject& rpt = report::rptMainPrint();
  EXPECT_EQ(rpt.reportFileName(), folder_->path() + "\\OffShore.rpt");
  w->cmdVR()->click();
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(), "Offshore Investments");
  QString text;
  for (const auto& page : rpt.previews()[0]->document().pages)
    for (const auto& op : page.texts) text += op.text + "\n";
  // The preview shows amounts grouped in threes with spaces.
  for (const char* shown : {"100 000", "259 374", "179 084"})
    EXPECT_TRUE(text.contains(shown)) << shown << " not in\n" << text.toStdString();

  // No amount: nothing to print.
  retype(w->numInvAmount(), "0");
  w->cmdPrint()->click();
  EXPECT_FALSE(w->fraPrint()->isVisible());
  // With no amount, Print shows no frame and moves the focus to OK instead.
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOK());
  EXPECT_TRUE(scripted().messages.empty());
}

}  // namespace
