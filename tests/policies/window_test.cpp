#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "core/record/ClientRecord.h"
#include "core/record/Reset.h"
#include "details/policies/frmPolInvest.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/policies/PolInvestWindowTest.h"
#include "tests/policies/PolicyFixture.h"

namespace {

using record::ClientRecord;
using record::currentRecord;
using tv::Variant;

// Replaces the whole text as a user does, then confirms it with Enter.
void type(QLineEdit* box, const QString& text) {
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

// A stand-in for an analysis that opened the policies window: its controls locked as its
// policies Itemise button leaves them.
class AnalysisWindow : public ui::ChildWindow {
 public:
  explicit AnalysisWindow(const QString& name) : ui::ChildWindow(name) {
    const bool retirement = name == "frmNARA";
    // Every analysis window gets these four buttons. frmNARA also gets cmdPremium and
    // cmdNARAGraph, and the two others get cmdESTGraph, so frmNADeath ends up with five buttons
    // and frmNARA with six.
    std::vector<const char*> buttons = {"cmdOK", "cmdCalculate", "cmdAmort", "cmdPrint"};
    buttons.push_back(retirement ? "cmdPremium" : "cmdESTGraph");
    if (retirement) buttons.push_back("cmdNARAGraph");
    for (const char* c : buttons) {
      auto* b = new QPushButton(c, this);
      b->setObjectName(c);
    }
    auto* tab = new QTabWidget(this);
    tab->setObjectName("SSIndexTab1");
    auto* editor = new QWidget(this);
    editor->setObjectName("fraItemise");
    // Hidden by default. Only the disability window in the OK test shows it, to stand for an
    // analysis whose own list editor is still open.
    editor->hide();
    resize(300, 200);
  }
  // Touches exactly the controls that allEnabled checks: every control named with the cmd prefix,
  // plus the SSIndexTab1 tab.
  void lock(bool locked) {
    for (auto* w : findChildren<QWidget*>())
      if (w->objectName().startsWith("cmd") || w->objectName() == "SSIndexTab1")
        w->setEnabled(!locked);
  }
  bool allEnabled() const {
    for (auto* w : findChildren<QWidget*>())
      if ((w->objectName().startsWith("cmd") || w->objectName() == "SSIndexTab1") &&
          !w->isEnabled())
        return false;
    return true;
  }
};

class PolInvestWindow : public policies_test::PolInvestWindowTest {
 protected:
  void SetUp() override {
    // Each factory captures its own name literal by value, so each window it builds carries its
    // registered name. The registrations are made before the base setup runs.
    for (const char* name : {"frmNADeath", "frmNADisability", "frmNARA"})
      windows.registry.add(name, [name] { return new AnalysisWindow(name); });
    PolInvestWindowTest::SetUp();
  }

  ui::NumberBox* num(frmPolInvest* w, const char* name) { return find<ui::NumberBox>(w, name); }
};

// Policies "P1".."Pn" in the current record; record 2 without an inception date.
void storePolicies(int count) {
  // The lists are resized before the count is set, so each index from 1 to count exists when its
  // policy is written.
  ClientRecord& rec = currentRecord();
  rec.resizePolicyLists(count, false);
  rec.set("PolInvCount", static_cast<int16_t>(count));
  for (int i = 1; i <= count; ++i) {
    rec.setPolicy("PolInvType", i, "P" + std::to_string(i));
    // Records 1 and 3 get 40001 and 40003. Record 2 gets -693959, which the tests below expect to
    // show as an empty date box.
    rec.setPolicy("InceptionDate", i, i == 2 ? -693959.0 : 40000.0 + i);
  }
}

TEST_F(PolInvestWindow, AResetClientShowsOneEmptyRecordUnchanged) {
  frmPolInvest* w = open();
  EXPECT_EQ(w->windowTitle(), "Policies & Investments. : Num. 1 of 1");
  EXPECT_TRUE(find<QRadioButton>(w, "optDeathBen(0)")->isChecked());
  EXPECT_TRUE(find<ui::DateBox>(w, "dtInceptionDate")->text().isEmpty());
  // Opens on the second tab page, not the first.
  EXPECT_EQ(find<QTabWidget>(w, "SSIndexTab1")->currentIndex(), 1);
  // Opening and showing a record is not counted as an edit, so the change flag stays 0.
  EXPECT_EQ(currentRecord().get("PolInvestChanged").toInt32(), 0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(PolInvestWindow, StepsThroughTheRecordsWithTheCaptionAndDateBox) {
  storePolicies(3);
  frmPolInvest* w = open();
  auto* date = find<ui::DateBox>(w, "dtInceptionDate");
  // The first record's stored 40001 is shown as the box's value.
  EXPECT_EQ(date->value(), 40001);

  click(w, "cmdBack");  // from the first to the last
  EXPECT_EQ(w->windowTitle(), "Policies & Investments. : Num. 3 of 3");
  EXPECT_EQ(find<ui::TextBox>(w, "txtPolInvType")->text(), "P3");
  click(w, "cmdForward");  // from the last to the first
  // The second Forward moves from record 1 to record 2, whose date box shows empty.
  click(w, "cmdForward");
  EXPECT_EQ(w->windowTitle(), "Policies & Investments. : Num. 2 of 3");
  EXPECT_TRUE(date->text().isEmpty());
  // Showing records is no edit.
  EXPECT_EQ(currentRecord().get("PolInvestChanged").toInt32(), 0);

  // Add appends record 4 and shows it blank. It stores -693959 as its date, the same value the
  // empty date box writes.
  click(w, "cmdAdd");
  EXPECT_EQ(w->windowTitle(), "Policies & Investments. : Num. 4 of 4");
  EXPECT_TRUE(find<ui::TextBox>(w, "txtPolInvType")->text().isEmpty());
  EXPECT_TRUE(date->text().isEmpty());
  EXPECT_EQ(currentRecord().policy("InceptionDate", 4).toDouble(), -693959);
}

TEST_F(PolInvestWindow, EditsGoIntoTheShownRecord) {
  storePolicies(2);
  frmPolInvest* w = open();
  click(w, "cmdForward");
  // The edits below are typed with the first tab page shown.
  find<QTabWidget>(w, "SSIndexTab1")->setCurrentIndex(0);
  type(find<ui::TextBox>(w, "txtUnderInst"), "Insurer");
  // The option's index is stored as the policy's DeathBenPerson, as a 16-bit value.
  find<QRadioButton>(w, "optDeathBen(2)")->click();
  type(num(w, "numPremInvAmtMonthly"), "1500");
  type(find<ui::DateBox>(w, "dtInceptionDate"), "01/03/2020");

  const ClientRecord& rec = currentRecord();
  EXPECT_EQ(rec.policy("UnderInst", 2).toText(), "Insurer");
  EXPECT_EQ(rec.policy("DeathBenPerson", 2), Variant(int16_t{2}));
  EXPECT_EQ(rec.policy("PremInvAmtMonthly", 2).toDouble(), 1500);
  EXPECT_EQ(rec.policy("InceptionDate", 2).toDouble(), 43891);
  // Only the shown record 2 changes; record 1's UnderInst stays empty.
  EXPECT_EQ(rec.policy("UnderInst", 1).toText(), "");
  EXPECT_EQ(rec.get("PolInvestChanged").toInt32(), 1);

  // Emptying the date box leaves the record without a date.
  auto* date = find<ui::DateBox>(w, "dtInceptionDate");
  date->selectAll();
  // No Enter is pressed here, yet the record already holds -693959 after the backspace.
  QTest::keyClick(date, Qt::Key_Backspace);
  EXPECT_EQ(rec.policy("InceptionDate", 2).toDouble(), -693959);
}

TEST_F(PolInvestWindow, AnAmountAboveTheDeathBenefitIsRefused) {
  currentRecord().setPolicy("DeathBen", 1, 100000.0);
  frmPolInvest* w = open();
  ui::NumberBox* ceded = num(w, "numDeathBenAmtCeded");

  // 100001 against a death benefit of 100000 is refused. The box and the record both go back to 0,
  // and the flag still reads 1 afterwards.
  type(ceded, "100001");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text,
            "The 'Amount ceded' amount cannot be greater than the 'Death benefit'");
  EXPECT_EQ(messages()[0].style, 16);
  EXPECT_EQ(currentRecord().policy("DeathBenAmtCeded", 1).toDouble(), 0);
  EXPECT_EQ(ceded->value(), 0);
  EXPECT_EQ(ceded->text(), "0");
  EXPECT_EQ(currentRecord().get("PolInvestChanged").toInt32(), 1);

  // A value equal to the death benefit adds no message and is stored.
  type(ceded, "100000");  // equal passes
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(currentRecord().policy("DeathBenAmtCeded", 1).toDouble(), 100000);

  // Each limited box has its own message; lowering the death benefit later tests nothing.
  type(num(w, "numDeathBenSurrVal"), "200000");
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[1].text,
            "The'Surrender value' amount cannot be greater than the 'Death benefit'");
  // The limit is checked only when a limited box is typed into. Lowering the death benefit to
  // 50000 raises no message and leaves the ceded 100000 in place.
  type(num(w, "numDeathBen"), "50000");
  EXPECT_EQ(messages().size(), 2u);
  EXPECT_EQ(currentRecord().policy("DeathBenAmtCeded", 1).toDouble(), 100000);
}

TEST_F(PolInvestWindow, WithoutADeathBenefitEveryLimitedAmountIsRefused) {
  struct Case {
    const char* box;
    const char* field;
    const char* message;
  };
  const Case cases[] = {
      {"numDeathBenSurrVal", "DeathBenSurrVal",
       "The'Surrender value' amount cannot be greater than the 'Death benefit'"},
      {"numDeathBenLoanAgainst", "DeathBenLoanAgainst",
       "The'Loan against' amount cannot be greater than the 'Death benefit'"},
      {"numDeathBenAmtCeded", "DeathBenAmtCeded",
       "The 'Amount ceded' amount cannot be greater than the 'Death benefit'"},
      {"numDeathBenCashVal", "DeathBenCashVal",
       "The'Cash value' amount cannot be greater than the 'Death benefit'"},
  };
  frmPolInvest* w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    // Each case starts with no messages and the change flag at 0, so each box's refusal and flag
    // are checked on their own.
    messages().clear();
    currentRecord().set("PolInvestChanged", int16_t{0});
    // With the reset record's death benefit of 0, even 5 is above the limit.
    type(num(w, c.box), "5");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, c.message);
    EXPECT_EQ(messages()[0].style, 16);
    EXPECT_EQ(messages()[0].title, "Torvane");
    EXPECT_EQ(currentRecord().policy(c.field, 1).toDouble(), 0);
    EXPECT_EQ(num(w, c.box)->value(), 0);
    EXPECT_EQ(currentRecord().get("PolInvestChanged").toInt32(), 1);
  }
  // Nothing was left in the record to lock the investment controls.
  EXPECT_TRUE(w->control("numInvBensCurVal")->isEnabled());
}

TEST_F(PolInvestWindow, CalculateRefusesALoanAndACededAmountTogether) {
  currentRecord().setPolicy("DeathBen", 1, 10000.0);
  frmPolInvest* w = open();
  // Opening already stored 10000 in AnsAss5, which the end of the test expects unchanged.
  EXPECT_EQ(currentRecord().num("AnsAss5"), 10000);
  type(num(w, "numDeathBenLoanAgainst"), "1000");
  type(num(w, "numDeathBenAmtCeded"), "2000");
  // Each amount is within the 10000 limit on its own, so typing them raises no message; only
  // Calculate checks the two together.
  ASSERT_TRUE(messages().empty());

  click(w, "cmdCalculatePolInv");

  // Calculate sets both amounts back to 0, in the record and in the boxes, instead of keeping one
  // of them.
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text,
            "There cannot be a Value for both 'Loan against' and 'Amount ceded'\r\n"
            "in the same policy!");
  EXPECT_EQ(messages()[0].style, 16);
  EXPECT_EQ(messages()[0].title, "Torvane");
  const ClientRecord& rec = currentRecord();
  EXPECT_EQ(rec.policy("DeathBenLoanAgainst", 1).toDouble(), 0);
  EXPECT_EQ(rec.policy("DeathBenAmtCeded", 1).toDouble(), 0);
  EXPECT_EQ(num(w, "numDeathBenLoanAgainst")->value(), 0);
  EXPECT_EQ(num(w, "numDeathBenAmtCeded")->value(), 0);
  EXPECT_EQ(rec.num("AnsAss5"), 10000);  // no projection with the refused values
}

TEST_F(PolInvestWindow, OpeningRepairsAConflictWithoutMarkingTheClientChanged) {
  ClientRecord& rec = currentRecord();
  rec.setPolicy("DeathBen", 1, 10000.0);
  rec.setPolicy("DeathBenLoanAgainst", 1, 1000.0);
  rec.setPolicy("DeathBenAmtCeded", 1, 2000.0);
  // The same conflict, stored before opening, is reported once while opening. The loan goes back
  // to 0, and the flag stays 0 because opening made the repair.
  open();
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(rec.policy("DeathBenLoanAgainst", 1).toDouble(), 0);
  EXPECT_EQ(rec.get("PolInvestChanged").toInt32(), 0);
}

TEST_F(PolInvestWindow, DeleteShowsTheFirstRecordAndMarksTheChange) {
  storePolicies(3);
  // Both the index and the shown number are set to 2, so the window opens on record P2.
  currentRecord().set("PolInvIndex", int16_t{2});
  currentRecord().set("PolInvShown", int16_t{2});
  frmPolInvest* w = open();

  // Deleting P2 moves P3 down into slot 2, and the window then shows record 1, not the neighbour
  // of the deleted record.
  click(w, "cmdDelete");
  EXPECT_EQ(w->windowTitle(), "Policies & Investments. : Num. 1 of 2");
  EXPECT_EQ(find<ui::TextBox>(w, "txtPolInvType")->text(), "P1");
  EXPECT_EQ(currentRecord().policy("PolInvType", 2).toText(), "P3");
  EXPECT_EQ(currentRecord().get("PolInvestChanged").toInt32(), 1);

  click(w, "cmdDelete");
  // The third Delete hits the only record left. It leaves one blank record whose date is -693959
  // rather than an empty list.
  click(w, "cmdDelete");  // the only record
  EXPECT_EQ(w->windowTitle(), "Policies & Investments. : Num. 1 of 1");
  EXPECT_TRUE(find<ui::TextBox>(w, "txtPolInvType")->text().isEmpty());
  EXPECT_TRUE(find<ui::DateBox>(w, "dtInceptionDate")->text().isEmpty());
  EXPECT_EQ(currentRecord().policy("InceptionDate", 1).toDouble(), -693959);
}

TEST_F(PolInvestWindow, EscalationsOutsideTheirRangeAreRefused) {
  // Stored as a single, so the checks compare float variants: 5.0f stays after each refusal and
  // 7.5f is stored after the accepted value.
  currentRecord().setPolicy("RBEMVEscFor", 1, 5.0f);
  frmPolInvest* w = open();
  for (const char* typed : {"31", "-31"}) {
    messages().clear();
    // 31 and -31 each lie just outside the range of -30 to 30, and each one is refused with its
    // own message.
    type(num(w, "numRBEMVEscFor"), typed);
    ASSERT_EQ(messages().size(), 1u) << typed;
    EXPECT_EQ(messages()[0].text, "Please enter a value between -30.0% & 30.0%");
    EXPECT_EQ(messages()[0].title, "Out of Range!");
    EXPECT_EQ(messages()[0].style, 16);
    EXPECT_EQ(currentRecord().policy("RBEMVEscFor", 1), Variant(5.0f)) << typed;
  }
  messages().clear();
  type(num(w, "numRBEMVEscFor"), "7.5");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(currentRecord().policy("RBEMVEscFor", 1), Variant(7.5f));
}

TEST_F(PolInvestWindow, ARetirementAnnuityAgeBelow55IsRefusedOnlyWithAValue) {
  frmPolInvest* w = open();
  type(num(w, "numRBEMVAge"), "50");
  // Neither age is refused while its amount is empty; this holds for the lump-sum age as well as
  // the RBEMV age.
  type(num(w, "numRBPenLumpAge"), "50");
  EXPECT_TRUE(messages().empty());

  type(num(w, "numRBEMV"), "100000");
  // Once RBEMV holds 100000, the same age of 50 is refused, giving one message.
  type(num(w, "numRBEMVAge"), "50");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text, "Please enter a value of at least 55");
  EXPECT_EQ(messages()[0].title, "Out of Range!");
}

TEST_F(PolInvestWindow, PaidUpSwitchesTheRegularPremiums) {
  currentRecord().setPolicy("PremInvAmtMonthly", 1, 800.0);
  frmPolInvest* w = open();
  auto* paidUp = find<QCheckBox>(w, "chkPaidUp");
  const char* premiums[] = {"numPremInvAmtMonthly", "numPremInvAmtMonthlyAnnEsc",
                            "chkPremInvAmtMonthlyCPI", "numPremInvAmtAnnual"};
  // Ticking Paid up disables the four regular premium controls but leaves the single premium
  // enabled, and it stores 1 as the policy's PaidUp value.
  paidUp->click();
  for (const char* c : premiums) EXPECT_FALSE(w->control(c)->isEnabled()) << c;
  EXPECT_TRUE(w->control("numPremInvAmtSingle")->isEnabled());
  EXPECT_EQ(currentRecord().policy("PaidUp", 1), Variant(int16_t{1}));
  paidUp->click();
  for (const char* c : premiums) EXPECT_TRUE(w->control(c)->isEnabled()) << c;
  // Unticking enables the premiums again and keeps the monthly 800 that was there before.
  EXPECT_EQ(currentRecord().policy("PremInvAmtMonthly", 1).toDouble(), 800);
}

TEST_F(PolInvestWindow, APolicyOrAnInvestmentLocksTheOtherSection) {
  struct Case {
    double disabilityMonthly, investment;
    bool policyControls, investmentControls;
  };
  // A disability monthly amount locks the investment controls, an investment value locks the
  // policy controls, both together lock both sections, and neither locks nothing.
  for (const Case& c : {Case{2000, 0, true, false}, Case{0, 50000, false, true},
                        Case{2000, 50000, false, false}, Case{0, 0, true, true}}) {
    // Each round starts from a reset record, and the window is unloaded at the end of the round,
    // so each open reads only that round's two values.
    record::ResetClientVariables();
    currentRecord().setPolicy("DisabilMonthly", 1, c.disabilityMonthly);
    currentRecord().setPolicy("InvBensCurVal", 1, c.investment);
    frmPolInvest* w = open();
    for (const char* p : {"numDeathBen", "txtDeathBenOther", "chkUseEndowEMVAtRet"})
      EXPECT_EQ(w->control(p)->isEnabled(), c.policyControls) << p;
    for (const char* i : {"numInvBensCurVal", "chkInvBensTakeAtDisa", "numInvBensMatValLSEscAt"})
      EXPECT_EQ(w->control(i)->isEnabled(), c.investmentControls) << i;
    // This death-benefit option stays enabled in every case.
    EXPECT_TRUE(w->control("optDeathBen(3)")->isEnabled());
    windows.unload("frmPolInvest");
  }
}

TEST_F(PolInvestWindow, ShowsTheValuesCarriedToRetirement) {
  ClientRecord& rec = currentRecord();
  rec.set("AgeRetiment", 60.0);
  rec.setPolicy("RBEMV", 1, 100000.0);
  rec.setPolicy("RBEMVAge", 1, int16_t{55});
  rec.setPolicy("RBEMVEscFor", 1, 10.0f);
  frmPolInvest* w = open();
  // 161051 is 100000 grown by 10% in each of the five years from age 55 to the retirement age of
  // 60.
  EXPECT_EQ(num(w, "numRBEMVFwdAmt")->value(), 161051);
  EXPECT_EQ(num(w, "numRBEMVFwdAge")->value(), 60);
  EXPECT_EQ(rec.num("AnsLAss4"), 161051);

  // A new record shows the previous record's forward values until the next projection.
  click(w, "cmdAdd");
  // Add neither recalculates the forward values nor marks the client changed, so the previous
  // record's 161051 is still shown.
  EXPECT_EQ(num(w, "numRBEMVFwdAmt")->value(), 161051);
  EXPECT_EQ(rec.get("PolInvestChanged").toInt32(), 0);
  click(w, "cmdCalculatePolInv");
  // Calculating the blank new record shows 0, while AnsLAss4 keeps the earlier 161051.
  EXPECT_EQ(num(w, "numRBEMVFwdAmt")->value(), 0);
  EXPECT_EQ(rec.num("AnsLAss4"), 161051);
}

TEST_F(PolInvestWindow, OkHandsControlBackToEveryWaitingAnalysis) {
  auto* death = static_cast<AnalysisWindow*>(windows.registry.load("frmNADeath"));
  auto* retire = static_cast<AnalysisWindow*>(windows.registry.load("frmNARA"));
  auto* disability = static_cast<AnalysisWindow*>(windows.registry.load("frmNADisability"));
  // Death and then the retirement analysis opened the window; the disability analysis has its
  // own list editor open.
  death->lock(true);
  retire->lock(true);
  disability->lock(true);
  disability->findChild<QWidget*>("fraItemise")->show();
  frmPolInvest* w = open();
  // Set after opening, to check that OK leaves this value as it is.
  currentRecord().set("PolBenefitKind", "Retire");

  click(w, "cmdOk");

  EXPECT_FALSE(windows.registry.isLoaded("frmPolInvest"));
  EXPECT_TRUE(retire->allEnabled());
  EXPECT_TRUE(death->allEnabled());
  // The disability analysis stays locked because its own list editor is shown; the death and
  // retirement analyses are unlocked.
  EXPECT_FALSE(disability->findChild<QWidget*>("cmdOK")->isEnabled());
  EXPECT_EQ(currentRecord().text("PolBenefitKind"), "Retire");
}

TEST_F(PolInvestWindow, CpiChangeSaveAndCancel) {
  for (bool hadRow : {false, true}) {
    record::ResetClientVariables();
    // Each round stores the row, or leaves the table empty, between two resets. The reset after
    // saving shows that a reset picks up the saved rate.
    if (hadRow) policies_test::storeCpiRow(folder.dataDb(), 4.0);
    record::ResetClientVariables();
    frmPolInvest* w = open();
    find<QTabWidget>(w, "SSIndexTab1")->setCurrentIndex(0);
    auto* cpi = num(w, "numCPI");
    EXPECT_FALSE(cpi->isEnabled());

    click(w, "cmdCPI");
    EXPECT_TRUE(cpi->isEnabled());
    EXPECT_EQ(find<QPushButton>(w, "cmdCPI")->text(), "Cancel");
    EXPECT_FALSE(find<QPushButton>(w, "cmdSave")->isHidden());
    type(cpi, "6.5");
    // The typed rate is in the record as soon as Enter is pressed, before Save.
    EXPECT_EQ(currentRecord().num("CPI"), 6.5);  // in use before it is saved
    click(w, "cmdSave");

    EXPECT_FALSE(w->cpiFrameOpen());
    EXPECT_TRUE(find<QPushButton>(w, "cmdSave")->isHidden());
    EXPECT_EQ(find<QPushButton>(w, "cmdCPI")->text(), "Change");
    EXPECT_FALSE(cpi->isEnabled());
    // Exactly one row is left after saving, so with hadRow the 4.0 row is replaced rather than
    // joined by a second one.
    EXPECT_EQ(policies_test::cpiRows(folder.dataDb()), 1);
    EXPECT_EQ(policies_test::storedCpi(folder.dataDb()).toDouble(), 6.5);
    // Saving the rate is not counted as a client edit.
    EXPECT_EQ(currentRecord().get("PolInvestChanged").toInt32(), 0);
    windows.unload("frmPolInvest");

    record::ResetClientVariables();
    EXPECT_EQ(currentRecord().num("CPI"), 6.5);
    // Leave the folder's database as it was for the next round.
    auto d = db::Database::open(folder.dataDb());
    // Empties the table, so the next round and the Cancel check below start with no stored rate.
    d->execute("DELETE FROM CPIDefault");
  }

  // A rate with more decimals than the box shows is kept as it is.
  currentRecord().set("CPI", 5.25);
  frmPolInvest* w = open();
  EXPECT_EQ(currentRecord().num("CPI"), 5.25);
  click(w, "cmdCPI");
  type(num(w, "numCPI"), "6.5");
  // Clicking the same button a second time acts as Cancel. It puts back the 5.25 held before the
  // frame opened, not the typed 6.5, and writes no row.
  click(w, "cmdCPI");  // Cancel
  EXPECT_EQ(currentRecord().num("CPI"), 5.25);
  EXPECT_FALSE(w->cpiFrameOpen());
  EXPECT_EQ(policies_test::cpiRows(folder.dataDb()), 0);
}

TEST_F(PolInvestWindow, AFailedCpiSaveIsReportedAndKeepsTheFrameOpen) {
  frmPolInvest* w = open();
  // Points the data database path at a file in the folder, so the save that follows fails.
  currentRecord().set("DataDbPath", folder.file("Moved.Mdb"));
  click(w, "cmdCPI");
  type(num(w, "numCPI"), "6.5");
  click(w, "cmdSave");

  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].style, 16);
  // The failure message names the file the save tried to use.
  EXPECT_NE(messages()[0].text.find("Moved.Mdb"), std::string::npos);
  EXPECT_TRUE(w->cpiFrameOpen());
  EXPECT_FALSE(find<QPushButton>(w, "cmdSave")->isHidden());
  // The typed rate stays in the record even though the save failed.
  EXPECT_EQ(currentRecord().num("CPI"), 6.5);
  // Puts the database path back for the rest of the run.
  currentRecord().set("DataDbPath", folder.dataDb());
}

}  // namespace
