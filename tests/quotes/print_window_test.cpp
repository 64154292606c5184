// The quotation report of frmDezoZuzuzo worked by mouse and keyboard: the print frame and its two
// options, the InvestmentPro row and its commission statements by type, the month rows of Amort,
// the title and template, and a print always being the quotation of the inputs shown.

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <map>

#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/Twips.h"
#include "tests/quotes/QuoteWindowFixture.h"

namespace {

using quote_test::QuoteWindow;
using Row = std::map<std::string, tv::Variant>;

// Fixture on the quotation window that sends report rows to a Print.mdb in the test folder and
// works the print frame by clicks.
class QuotePrint : public QuoteWindow {
 protected:
  void SetUp() override {
    QuoteWindow::SetUp();
    // Set after the base SetUp and before any print, so rows() and execute() see the same file the
    // print writes.
    record::currentRecord().set("PrintDbPath", folder_.file("Print.mdb"));
  }
  std::vector<Row> rows(const std::string& table) const {
    return calc_test::allRows(folder_.file("Print.mdb"), table);
  }
  // Opens a fresh handle each call; it is released when d goes out of scope, before the window
  // prints again.
  void execute(const std::string& sql) {
    auto d = db::Database::open(folder_.file("Print.mdb"));
    d->execute(sql);
  }
  void tick(const char* name, bool on) {
    auto* box = find<QCheckBox>(name);
    // Clicks only when the state differs, since a click toggles; the point is near the left edge
    // at mid-height of the box.
    if (box->isChecked() != on)
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    ASSERT_EQ(box->isChecked(), on);
  }
  // Prints with the options, to the preview; the InvestmentPro row.
  Row print(bool comms, bool amort) {
    // The order matters: cmdPrint shows the frame 1440 twips from the top, the options are then
    // set, and cmdVR prints to the preview and hides the frame. The table must then hold exactly
    // one row, which is returned.
    click("cmdPrint");
    EXPECT_TRUE(window_->fraPrint()->isVisible());
    EXPECT_EQ(window_->fraPrint()->y(), ui::twipsToPixels(1440));
    tick("chkIncComms", comms);
    tick("chkIncAmort", amort);
    click("cmdVR");
    EXPECT_FALSE(window_->fraPrint()->isVisible());
    const auto r = rows("InvestmentPro");
    EXPECT_EQ(r.size(), 1u);
    return r.at(0);
  }
  std::string title() {
    const auto& previews = report::rptMainPrint().previews();
    return previews.empty() ? "" : previews.back()->windowTitle().toStdString();
  }
  std::string templateFile() {
    const std::string f = report::rptMainPrint().reportFileName();
    // When the name has no backslash, rfind gives npos and npos + 1 wraps to 0, so the whole name
    // is returned.
    return f.substr(f.rfind('\\') + 1);
  }
  // Statements are the columns ComStatement_1 to ComStatement_8.
  static std::string s(const Row& r, int i) {
    return r.at("ComStatement_" + std::to_string(i)).toText();
  }
};

const std::string kGeneral =
    "All commissions and loadings, where applicable, were taken into account in the calculations "
    "used to determine the Estimated Maturity Value shown.";
const std::string kHeading = "The following commissions are payable\u2026";
// The double space before 0.5% is part of the expected text.
const std::string kTrail =
    "Trail commission equal to one twelfth of  0.5% of portfolio value will be paid monthly.";

// For an endowment statements 1, 2, 3 and 7 are filled; 4, 5, 6 and 8 stay empty.
TEST_F(QuotePrint, AnEndowmentWithCommissions) {
  ASSERT_NE(open(), nullptr);
  click("optEndow");
  typeQuote("100000", "0", "0", "120", "12");
  const Row r = print(true, false);
  EXPECT_EQ(s(r, 1), kGeneral);
  // Pins the general statement at 145 characters, so any edit to its wording must change this
  // count too.
  EXPECT_EQ(kGeneral.size(), 145u);
  EXPECT_EQ(s(r, 2), kHeading);
  EXPECT_EQ(s(r, 3),
            "A once-off commission amount of  5 000 is payable on the single premium investment.");
  EXPECT_EQ(s(r, 4), "");
  for (int i : {5, 6, 8}) EXPECT_EQ(s(r, i), "") << i;
  EXPECT_EQ(s(r, 7), kTrail);
  EXPECT_EQ(r.at("ANS1").toDouble(), 100000);
  EXPECT_EQ(r.at("ANS2").toDouble(), field("ProjFinalValue"));
  EXPECT_EQ(r.at("ANS3").toDouble(), 0);
  EXPECT_EQ(r.at("LOA").toText(), "");
  EXPECT_EQ(r.at("term").toDouble(), 120);
  EXPECT_EQ(title(), "Endowment Type");
  EXPECT_EQ(templateFile(), "Endow.rpt");
  EXPECT_TRUE(scripted.messages.empty());
}

// Each type fills its own slots: a retirement annuity uses 4 and 8, a unit trust 3 and 4.
TEST_F(QuotePrint, StatementsByTypeAndWithoutTheOption) {
  ASSERT_NE(open(), nullptr);
  click("optRA");
  typeQuote("0", "12000", "0", "120", "12");
  Row r = print(true, false);
  EXPECT_EQ(s(r, 4), "Commission equal to 3.% of premiums paid will apply.");
  EXPECT_EQ(s(r, 8), kTrail);
  EXPECT_EQ(s(r, 7), "");
  EXPECT_EQ(s(r, 3), "");
  EXPECT_EQ(r.at("ANS3").toDouble(), field("RALumpSumPortion"));
  EXPECT_EQ(r.at("ANS4").toDouble(), field("RAMonthlyAnnuity"));
  EXPECT_EQ(title(), "Retirement Annuity/Superannuation type");
  EXPECT_EQ(templateFile(), "RetAnn.rpt");

  click("optUnitTrust");
  typeQuote("10000", "0", "0", "36", "12");
  r = print(true, false);
  EXPECT_EQ(s(r, 3), "A commission amount, equal to 5 % of investment made, is payable.");
  EXPECT_EQ(s(r, 4), kTrail);
  EXPECT_EQ(r.at("ANS1").toDouble(), field("ProjTotalPaid"));
  EXPECT_EQ(r.at("ANS2").toDouble(), field("UTFundValue"));
  EXPECT_EQ(r.at("ANS3").toDouble(), field("UTFundValueDiv"));

  // With commissions unticked, all eight statements are empty for every one of the four types, the
  // bank investment included.
  for (const char* option : {"optEndow", "optRA", "optUnitTrust", "optBankInvest"}) {
    click(option);
    r = print(false, false);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(s(r, i), "") << option << " " << i;
  }
}

TEST_F(QuotePrint, ABankInvestmentNotesTheTaxAndLeavesTheEndowmentsFields) {
  ASSERT_NE(open(), nullptr);
  // Pre-fills LOA so the bank print can be seen to leave the endowment's field untouched.
  execute("UPDATE InvestmentPro SET LOA = 'earlier'");
  click("optBankInvest");
  typeQuote("10000", "0", "0", "12", "10");
  const Row r = print(true, false);
  EXPECT_EQ(r.at("TAXIG").toText(), "(Tax implications ignored)");
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(s(r, i), "") << i;
  EXPECT_EQ(r.at("LOA").toText(), "earlier");
  EXPECT_EQ(title(), "Bank Investments");
  EXPECT_EQ(templateFile(), "BankInv.rpt");
  // An endowment after it leaves its tax note.
  click("optEndow");
  // The bank print's tax note is still present when an endowment is printed after it.
  EXPECT_EQ(print(true, false).at("TAXIG").toText(), "(Tax implications ignored)");
}

TEST_F(QuotePrint, AUnitTrustWithItsMonthlySchedule) {
  ASSERT_NE(open(), nullptr);
  // One marker row is seeded so an unticked print can be shown to leave Amort as it was.
  execute("DELETE FROM Amort");
  execute("INSERT INTO Amort (Year, Capital) VALUES (1, 77)");
  click("optUnitTrust");
  typeQuote("10000", "0", "0", "36", "12");
  print(false, false);
  ASSERT_EQ(rows("Amort").size(), 1u);  // not ticked: untouched
  EXPECT_EQ(rows("Amort")[0].at("Capital").toDouble(), 77);

  // Ticked, Amort is replaced by 36 rows, one per month of the term, with Year holding the month
  // number 1 to 36.
  print(false, true);
  const auto amort = rows("Amort");
  ASSERT_EQ(amort.size(), 36u);
  for (int m = 0; m < 36; ++m) EXPECT_EQ(amort[m].at("Year").toDouble(), m + 1);
  // Capital in the last month equals the 10000 typed as the first quote input.
  EXPECT_EQ(amort[35].at("Capital").toDouble(), 10000);
  EXPECT_NEAR(amort[35].at("Interest").toDouble(), 12992.21, 0.005);
  EXPECT_NEAR(amort[35].at("Required").toDouble(), 13787.43, 0.005);
  EXPECT_EQ(title(), "Unit Trust/Mutual Fund type Including Amortisation");
  EXPECT_EQ(templateFile(), "UTA.rpt");
  EXPECT_TRUE(scripted.messages.empty());
}

// Printing quotes the boxes as they stand, recalculating without Calculate being pressed.
TEST_F(QuotePrint, APrintIsTheQuotationOfTheInputsShown) {
  ASSERT_NE(open(), nullptr);
  click("optEndow");
  typeQuote("10000", "0", "0", "36", "12");
  click("cmdCalculate");
  const double at10000 = field("ProjFinalValue");
  // Changed without Calculate.
  enter(num("numLumpsum"), "20000");
  const Row r = print(false, true);
  EXPECT_GT(r.at("ANS2").toDouble(), at10000);
  EXPECT_EQ(r.at("ANS2").toDouble(), field("ProjFinalValue"));
  // The answer box shows the printed value rounded to a whole number.
  EXPECT_EQ(num("numAns2")->value(), std::round(r.at("ANS2").toDouble()));
  const auto quoted = rows("Amort");

  // A premium search writes its own series; the next print is the quotation's again.
  clickTab(1);
  enter(num("numPremEmv"), "10000");
  enter(num("numPremPeriod"), "24");
  enter(num("numPremGR"), "12");
  click("cmdCalculate");
  clickTab(0);
  print(false, true);
  const auto again = rows("Amort");
  // The premium search between the two prints must leave the printed schedule identical row for
  // row, so the print projects the quotation again.
  ASSERT_EQ(again.size(), quoted.size());
  for (size_t i = 0; i < again.size(); ++i)
    EXPECT_EQ(again[i].at("Interest").toDouble(), quoted[i].at("Interest").toDouble()) << i;
}

}  // namespace
