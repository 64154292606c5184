// The print frame of the Policies & Investments window: choices, destinations and the two
// policy reports, headless, with the supplied "Print.mdb" and templates.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QProcess>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/record/ClientRecord.h"
#include "core/settings/Settings.h"
#include "details/policies/frmPolInvest.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Renderer.h"
#include "platform/report/ReportObject.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/CoveringFrames.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/policies/PolInvestWindowTest.h"
#include "tests/support/SuppliedFiles.h"

namespace {

using record::ClientRecord;
using record::currentRecord;

// Every text the pages of a preview draw, one a line.
std::string previewText(const report::PreviewWindow* preview) {
  // Joins every TextOp of every page, one per line, so contains() finds a text wherever it was
  // drawn.
  std::string text;
  for (const report::Page& page : preview->document().pages)
    for (const report::TextOp& op : page.texts) text += op.text.toStdString() + "\n";
  return text;
}

// Runs pdftotext with -layout, writing to standard output ("-"), and waits up to 30 seconds.
// Returns whatever it printed, which is empty when nothing came out.
std::string pdfText(const std::string& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each test starts with a copy of the supplied print database and templates in its own folder, and
// a two-policy record: "Whole life" with an owner, a death benefit and a note, and "Unit trust"
// with a maturity value taken at retirement.
class PolInvestPrintFrame : public policies_test::PolInvestWindowTest {
 protected:
  void SetUp() override {
    // The supplied print database and templates, copied into this test's program folder.
    for (const char* file : {"Print.mdb", "PolInvestDetails.rpt", "PolInvestSchedule.rpt"})
      ASSERT_TRUE(QFile::copy(QString::fromStdString(test_support::suppliedFile(file).string()),
                              QString::fromStdString(folder.file(file))))
          << file;
    // The program directory and the print database path both point at the copies, so the reports
    // use this test's files.
    settings::setProgramDir(std::filesystem::path(printDb()).parent_path().string());
    report::setPrintDatabasePath(printDb());

    ClientRecord& rec = currentRecord();
    rec.set("PrintDbPath", printDb());
    rec.set("Name", "Mr J. Botha");
    rec.set("AgeRetiment", 60.0);
    rec.resizePolicyLists(2, false);
    rec.set("PolInvCount", int16_t{2});
    rec.setPolicy("PolInvType", 1, "Whole life");
    rec.setPolicy("PolOwner", 1, "Jane Owner");
    rec.setPolicy("DeathBen", 1, 500000.0);
    rec.setPolicy("PolIncNote", 1, "Review in March");
    rec.setPolicy("PolInvType", 2, "Unit trust");
    rec.setPolicy("PolOwner", 2, "Trust Owner");
    rec.setPolicy("InvBensTakeFinValAtRet", 2, int16_t{1});
    rec.setPolicy("InvBensMatValLS", 2, 110000.0);
    rec.setPolicy("InvBensMatValLSAtAge", 2, int16_t{61});  // one year's discount: 100 000
    rec.setPolicy("InvBensMatValLSEscAt", 2, 10.0);
    // Both inception dates get the same empty date value that a new record gets.
    for (int k = 1; k <= 2; ++k) rec.setPolicy("InceptionDate", k, -693959.0);
    rec.set("PolInvIndex", int16_t{1});
    rec.set("PolInvShown", int16_t{1});
    // Called last, once the record is complete, because the base SetUp registers and shows the
    // window area.
    PolInvestWindowTest::SetUp();
  }

  std::string printDb() const { return folder.file("Print.mdb"); }
  QCheckBox* box(frmPolInvest* w, const char* name) { return find<QCheckBox>(w, name); }
  QFrame* frame(frmPolInvest* w) { return find<QFrame>(w, "fraPrint"); }
  void expectAllUnticked(frmPolInvest* w) {
    // A fresh frame has no box ticked. The notes box is enabled even though the list box is
    // unticked.
    for (const char* name : {"chkPolInvestList", "chkIncNotes", "chkPolInvestSchudule"})
      EXPECT_FALSE(box(w, name)->isChecked()) << name;
    EXPECT_TRUE(box(w, "chkIncNotes")->isEnabled());
  }
  // Counts the rows of PolsInvestsAmorts, to show whether a print wrote anything.
  int64_t printRows() {
    auto d = db::Database::open(printDb());
    return d->openTable("PolsInvestsAmorts")->recordCount();
  }
};

TEST_F(PolInvestPrintFrame, BothReportsPreviewInOrderEachWithItsOwnRows) {
  frmPolInvest* w = open();
  // The print frame stays hidden until cmdPrint opens it.
  EXPECT_TRUE(frame(w)->isHidden());

  // A change made since the window last projected: cmdPrint projects again before printing.
  currentRecord().setPolicy("InvBensMatValLSAtAge", 2, int16_t{60});
  click(w, "cmdPrint");
  ASSERT_TRUE(frame(w)->isVisible());
  // The frame is placed 1763 twips down, converted to pixels.
  EXPECT_EQ(ui::placedGeometry(frame(w)).y(), ui::twipsToPixels(1763));
  expectAllUnticked(w);
  EXPECT_EQ(box(w, "chkIncNotes")->text(), "Include \"Notes\"");

  box(w, "chkPolInvestList")->click();
  box(w, "chkIncNotes")->click();
  box(w, "chkPolInvestSchudule")->click();
  // cmdVR previews, which sets destination 0. The two reports must appear in the order list, then
  // schedule.
  click(w, "cmdVR");

  // The streamed text is only built when the check fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(messages().empty()) << messages().front().text;
  EXPECT_TRUE(frame(w)->isHidden());
  EXPECT_EQ(currentRecord().get("PolInvPrintDest").toInt32(), 0);
  const auto previews = report::rptMainPrint().previews();
  ASSERT_EQ(previews.size(), 2u);
  EXPECT_EQ(previews[0]->windowTitle(), "Policies & Investments Details");
  EXPECT_EQ(previews[1]->windowTitle(), "Policies & Investments Schedule");

  const std::string list = previewText(previews[0]);
  const std::string schedule = previewText(previews[1]);
  for (const std::string& text : {list, schedule})
    for (const char* both : {"Mr J. Botha", "Whole life", "Unit trust"})
      EXPECT_TRUE(contains(text, both)) << both << " missing in\n" << text;
  // Owners and the note belong only to the list report.
  for (const char* own : {"Jane Owner", "Trust Owner", "Note: Review in March"})
    EXPECT_TRUE(contains(list, own)) << own << " missing in\n" << list;
  // "Note 5:" belongs to the schedule, so it must not leak into the list.
  EXPECT_FALSE(contains(list, "Note 5:"));
  // The investment's maturity value at the retirement age, from the projection cmdPrint ran.
  EXPECT_TRUE(contains(schedule, "110 000")) << schedule;
  EXPECT_FALSE(contains(schedule, "100 000")) << schedule;
  EXPECT_TRUE(contains(schedule, "Note 5: CPI")) << schedule;
  EXPECT_FALSE(contains(schedule, "Jane Owner"));
}

TEST_F(PolInvestPrintFrame, NothingTickedPrintsNothingSetsTheDestinationAndHidesTheFrame) {
  // Each destination button sets PolInvPrintDest even with nothing ticked (cmdPD 1, cmdVR 0). A 7
  // stored before each click shows that the value is overwritten.
  const struct {
    const char* button;
    int destination;
  } cases[] = {{"cmdPD", 1}, {"cmdVR", 0}};
  frmPolInvest* w = open();
  const int64_t rowsBefore = printRows();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    currentRecord().set("PolInvPrintDest", int16_t{7});
    click(w, "cmdPrint");
    click(w, c.button);
    EXPECT_TRUE(frame(w)->isHidden());
    EXPECT_EQ(currentRecord().get("PolInvPrintDest").toInt32(), c.destination);
    EXPECT_TRUE(report::rptMainPrint().previews().empty());
    // With nothing ticked, no row is written to the print tables.
    EXPECT_EQ(printRows(), rowsBefore);
    EXPECT_TRUE(messages().empty());
  }
}

TEST_F(PolInvestPrintFrame, PrinterDestinationPrintsTheListWithoutAPreview) {
  const std::string printed = folder.file("printed.pdf");
  // The scripted services send printer output to this PDF, which pdfText then reads.
  window_test::printToFile(services.scripted, printed);

  frmPolInvest* w = open();
  click(w, "cmdPrint");
  box(w, "chkPolInvestList")->click();
  click(w, "cmdPD");

  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(currentRecord().get("PolInvPrintDest").toInt32(), 1);
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
  EXPECT_TRUE(frame(w)->isHidden());
  const std::string text = pdfText(printed);
  EXPECT_TRUE(contains(text, "Jane Owner")) << text;
  EXPECT_FALSE(contains(text, "Note: Review in March")) << text;  // notes not chosen
}

TEST_F(PolInvestPrintFrame, CancelHidesTheFrameAndKeepsTheChoices) {
  frmPolInvest* w = open();
  // Cancel must leave this destination unchanged.
  currentRecord().set("PolInvPrintDest", int16_t{1});
  click(w, "cmdPrint");
  box(w, "chkPolInvestList")->click();
  box(w, "chkPolInvestSchudule")->click();
  click(w, "cmdPrintCancel");

  EXPECT_TRUE(frame(w)->isHidden());
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
  EXPECT_EQ(currentRecord().get("PolInvPrintDest").toInt32(), 1);

  // Opening the frame again in the same window keeps the ticks that were set before cancelling.
  click(w, "cmdPrint");
  EXPECT_TRUE(box(w, "chkPolInvestList")->isChecked());
  EXPECT_TRUE(box(w, "chkPolInvestSchudule")->isChecked());
  click(w, "cmdVR");
  EXPECT_EQ(report::rptMainPrint().previews().size(), 2u);
}

TEST_F(PolInvestPrintFrame, TheNotesBoxFollowsTheListBoxAndKeepsItsTick) {
  frmPolInvest* w = open();
  click(w, "cmdPrint");
  QCheckBox* list = box(w, "chkPolInvestList");
  QCheckBox* notes = box(w, "chkIncNotes");
  // Ticking notes before the list, then unticking the list, disables the notes box but keeps its
  // tick.
  notes->click();
  list->click();
  EXPECT_TRUE(notes->isEnabled());
  list->click();
  EXPECT_FALSE(notes->isEnabled());
  EXPECT_TRUE(notes->isChecked());

  // Ticking the list again prints it with the notes still chosen; then without them.
  list->click();
  EXPECT_TRUE(notes->isEnabled());
  // First preview with notes. After unticking notes, the second preview of the list must not show
  // the note text.
  click(w, "cmdVR");
  click(w, "cmdPrint");
  notes->click();
  click(w, "cmdVR");

  const auto previews = report::rptMainPrint().previews();
  ASSERT_EQ(previews.size(), 2u);
  EXPECT_TRUE(contains(previewText(previews[0]), "Note: Review in March"));
  EXPECT_FALSE(contains(previewText(previews[1]), "Review in March"));
}

TEST_F(PolInvestPrintFrame, PrintWithALoanAndACededAmountRefusesThemAndStillOpensTheFrame) {
  frmPolInvest* w = open();
  // The death lump sum is read before the refused amounts are set, to show that the refusal leaves
  // it unchanged.
  const double deathLumpSum = currentRecord().num("AnsAss5");
  ClientRecord& rec = currentRecord();
  rec.setPolicy("DeathBenLoanAgainst", 1, 20000.0);
  rec.setPolicy("DeathBenAmtCeded", 1, 10000.0);

  click(w, "cmdPrint");

  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text,
            "There cannot be a Value for both 'Loan against' and 'Amount ceded'\r\n"
            "in the same policy!");
  EXPECT_EQ(messages()[0].style, 16);
  // Both conflicting amounts are cleared in the record and in their number boxes.
  EXPECT_EQ(rec.policy("DeathBenLoanAgainst", 1).toDouble(), 0);
  EXPECT_EQ(rec.policy("DeathBenAmtCeded", 1).toDouble(), 0);
  EXPECT_EQ(find<ui::NumberBox>(w, "numDeathBenLoanAgainst")->value(), 0);
  EXPECT_EQ(find<ui::NumberBox>(w, "numDeathBenAmtCeded")->value(), 0);
  EXPECT_EQ(rec.num("AnsAss5"), deathLumpSum);
  // After the message the frame still opens, so the user can go on printing.
  EXPECT_TRUE(frame(w)->isVisible());
}

TEST_F(PolInvestPrintFrame, ReopeningTheWindowStartsWithNothingChosen) {
  frmPolInvest* w = open();
  click(w, "cmdPrint");
  box(w, "chkPolInvestList")->click();
  box(w, "chkIncNotes")->click();
  box(w, "chkPolInvestSchudule")->click();
  box(w, "chkPolInvestList")->click();  // the notes box left disabled
  click(w, "cmdPrintCancel");
  click(w, "cmdOk");
  // Runs pending deferred deletions, so the window closed by cmdOk is gone before open() is called
  // again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  w = open();
  EXPECT_TRUE(frame(w)->isHidden());
  click(w, "cmdPrint");
  // The ticks and the disabled notes box from the earlier window do not carry over.
  expectAllUnticked(w);
  click(w, "cmdVR");
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
  EXPECT_TRUE(frame(w)->isHidden());
}

TEST_F(PolInvestPrintFrame, UnwritablePrintTablesAreToldAndKeepTheFrameOpen) {
  // With the print database removed, writing the list's rows fails.
  std::filesystem::remove(printDb());
  frmPolInvest* w = open();
  click(w, "cmdPrint");
  box(w, "chkPolInvestList")->click();
  box(w, "chkPolInvestSchudule")->click();
  click(w, "cmdVR");

  ASSERT_EQ(messages().size(), 1u);  // the schedule is not started after the list failed
  EXPECT_EQ(messages()[0].style, 16);
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
  // The frame stays open after the error, so the print can be tried again.
  EXPECT_TRUE(frame(w)->isVisible());
}

}  // namespace
