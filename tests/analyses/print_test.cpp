// The printed death and disability analyses: the print frame, its options, the tables NADeath,
// Amort, ItemisePrintName and ItemisePrint, and the order and destination of the reports.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "analyses/death/frmNeedsAnalysis.h"
#include "core/record/ClientRecord.h"
#include "core/value/Dates.h"
#include "output/graph/frmGraph.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/CoveringFrames.h"
#include "platform/ui/Twips.h"
#include "tests/analyses/NAWindowTests.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using analyses::frmNeedsAnalysis;
using na_test::click;
using na_test::find;
using record::currentRecord;
using Row = std::map<std::string, tv::Variant>;

// Each test copies the database and report files into a program folder. It drives the window by
// clicks and then reads the print tables back from Print.mdb.
class NAPrint : public na_test::WindowTest {
 protected:
  // "Real estate sale" 100 000, income 1 000, rate 10, inflation 0, period 20.
  static void exampleClient(bool death = true) {
    // The birth date is set to no date, so NADeath prints it as a single space.
    na_test::exampleClient(20, death);
    currentRecord().set("BirthDate", static_cast<double>(tv::kNoDate));
  }
  static void itemise(const std::string& table,
                      std::initializer_list<std::initializer_list<tv::Variant>> rows) {
    na_test::itemise(currentRecord(), table, rows);
  }
  // Ticks or clears an option box with the mouse.
  static void tick(QWidget* w, const char* name, bool on) {
    auto* box = find<QCheckBox>(w, name);
    if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_EQ(box->isChecked(), on) << name;
  }

  std::vector<Row> rows(const std::string& table) const {
    return calc_test::allRows(folder_.file("Print.mdb"), table);
  }
  void execute(const std::string& sql) const {
    // Opens the database again on each call, so SQL run here lands in the same file the window
    // writes to.
    db::Database::open(folder_.file("Print.mdb"))->execute(sql);
  }
  // Previews pile up across prints within a test, in the order they opened. Tests compare whole
  // lists, so both order and count matter.
  static std::vector<std::string> previewTitles() {
    std::vector<std::string> titles;
    for (auto* p : report::rptMainPrint().previews())
      titles.push_back(p->windowTitle().toStdString());
    return titles;
  }
  const std::vector<svc::ShownMessage>& messages() const { return services_.scripted.messages; }

  calc_test::ProgramFolder folder_{{"Print.mdb", "EstateAn.rpt", "EstatAnA.rpt", "DisabAn.rpt",
                                    "DisabAnA.rpt", "ItPrint.rpt", "PolInvestSchedule.rpt",
                                    "Torvane.ini"}};
};

// The trailing space is part of the title the plain report shows.
constexpr const char* kDeathTitle = "Death Needs Analysis ";
constexpr const char* kDeathAmortTitle = "Death Needs Analysis Including Amortisation";
constexpr const char* kItemiseTitle =
    "Itemised Details - To export printout click on the suitcase button or goto Torvane Help";
constexpr const char* kPolicyTitle = "Policies & Investments Schedule";

TEST_F(NAPrint, PrintCalculatesAndShowsTheFrameWithItsOptions) {
  exampleClient();
  frmNeedsAnalysis* w = open();
  // The record changes without the window knowing. The answer text below shows 5 years, not the 18
  // of income 1 000, which proves that &Print calculated again.
  currentRecord().set("Income", 2000);  // changed behind the window: "&Print" calculates
  click(w, "cmdPrint");
  EXPECT_EQ(find<QLineEdit>(w, "txtAns1")->text().toStdString(),
            "Funds available will provide income for 5 years.");
  QFrame* frame = w->fraPrint();
  ASSERT_TRUE(frame->isVisible());
  // Sizes in twips go through twipsToPixels. The frame's width and height are checked as lower
  // bounds, while its top-left corner must match exactly.
  EXPECT_EQ(ui::placedGeometry(frame).topLeft(), QPoint(ui::twipsToPixels(3735), ui::twipsToPixels(720)));
  EXPECT_GE(frame->width(), ui::twipsToPixels(4095));
  EXPECT_GE(frame->height(), ui::twipsToPixels(3615));
  EXPECT_TRUE(w->rect().contains(frame->geometry()));
  const std::pair<const char*, const char*> captions[] = {
      {"cmdPD", "P&rint directly to printer"},
      {"cmdVR", "&View/Export report"},
      {"Check4", "Include Itemised Particulars"},
      {"chkPolInvestSchudule", "Policies && Investments Schedule"},  // shows one "&"
      {"Check1", "Include Amortization"},
      {"Check3", "Include Notes"},
      {"cmdPrintCancel", "Ca&ncel"},
  };
  int lastTop = -1;
  for (const auto& [name, caption] : captions) {
    auto* b = find<QAbstractButton>(frame, name);
    EXPECT_EQ(b->text().toStdString(), caption);
    EXPECT_GT(b->y(), lastTop) << name;  // top to bottom
    lastTop = b->y();
    if (auto* box = qobject_cast<QCheckBox*>(b)) {
      EXPECT_FALSE(box->isChecked()) << name;
    }
  }
  // The window stays in use beside the frame.
  EXPECT_TRUE(w->SSIndexTab1()->isEnabled());

  // "Ca&ncel" writes nothing and runs nothing.
  tick(w, "Check1", true);
  tick(w, "Check3", true);
  click(w, "cmdPrintCancel");
  EXPECT_FALSE(frame->isVisible());
  // BottLine1 is still empty, so Cancel wrote no NADeath answers.
  EXPECT_EQ(rows("NADeath").at(0).at("BottLine1").toText(), "");
  EXPECT_TRUE(rows("Amort").empty());
  EXPECT_TRUE(previewTitles().empty());
}

TEST_F(NAPrint, ViewWithAmortisationWritesNADeathAndTheYearRows) {
  exampleClient();
  currentRecord().set("DeathNotes", "Bond");
  frmNeedsAnalysis* w = open();
  click(w, "cmdPrint");
  tick(w, "Check1", true);
  click(w, "cmdVR");

  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_EQ(previewTitles(), std::vector<std::string>{kDeathAmortTitle});
  EXPECT_EQ(report::rptMainPrint().reportFileName(), folder_.path() + "\\EstatAnA.rpt");

  const Row r = rows("NADeath").at(0);
  EXPECT_EQ(r.at("IncomeFV").toDouble(), 0);
  EXPECT_EQ(r.at("IncomeRA").toDouble(), 1000);
  EXPECT_EQ(r.at("IncomeShortText").toText(), "Initial Monthly Shortfall (at death)");
  EXPECT_EQ(r.at("IncomeShort").toDouble(), 1000);
  EXPECT_EQ(r.at("TotAss").toDouble(), 100000);
  EXPECT_EQ(r.at("Period").toDouble(), 20);
  EXPECT_EQ(r.at("ShoRTFall").toText(), "Net capital worth for investment :  100 000");
  // 18 years covered gives 19 Amort rows: the years covered + 1, as amortRowCount gives below 51.
  EXPECT_EQ(r.at("BottLine1").toText(), "Funds available will provide income for 18 years.");
  EXPECT_EQ(r.at("BottLine2").toText(), " 10 000 additional cover required.");
  EXPECT_EQ(r.at("BirthDate").toText(), " ");
  EXPECT_EQ(r.at("Notes").toText(), "");

  const std::vector<Row> amort = rows("Amort");
  ASSERT_EQ(amort.size(), 19u);
  EXPECT_EQ(currentRecord().num("AmortRowCount"), 19);
  const Row& last = amort.back();
  EXPECT_EQ(last.at("Year").toDouble(), 19);
  // Year 19's interest is 10 % of its capital, 880.17 of 8801.65, matching the rate of 10.
  // Required is the monthly income of 1 000 × 12.
  EXPECT_NEAR(last.at("Capital").toDouble(), 8801.65, 0.005);
  EXPECT_NEAR(last.at("Interest").toDouble(), 880.17, 0.005);
  EXPECT_EQ(last.at("Available").toDouble(), 0);
  EXPECT_EQ(last.at("Required").toDouble(), 12000);

  // Unticked: the plain report, Amort left as it is; the notes come with their box.
  execute("DELETE FROM Amort WHERE Year > 2");
  click(w, "cmdPrint");
  EXPECT_TRUE(find<QCheckBox>(w, "Check1")->isChecked());  // kept from the print before
  tick(w, "Check1", false);
  tick(w, "Check3", true);
  click(w, "cmdVR");
  EXPECT_EQ(previewTitles(), (std::vector<std::string>{kDeathAmortTitle, kDeathTitle}));
  EXPECT_EQ(report::rptMainPrint().reportFileName(), folder_.path() + "\\EstateAn.rpt");
  EXPECT_EQ(rows("Amort").size(), 2u);
  const Row notes = rows("NADeath").at(0);
  EXPECT_EQ(notes.at("NotesHeading").toText(), "Notes");
  EXPECT_EQ(notes.at("NotesColon").toText(), ":");
  EXPECT_EQ(notes.at("Notes").toText(), "Bond");

  // A window loaded again starts with every option off.
  ASSERT_TRUE(area_.unload("frmNADeath"));
  w = open();
  for (const char* name : {"Check4", "chkPolInvestSchudule", "Check1", "Check3"})
    EXPECT_FALSE(find<QCheckBox>(w, name)->isChecked()) << name;
  click(w, "cmdPrint");
  click(w, "cmdVR");
  EXPECT_EQ(previewTitles().back(), kDeathTitle);
  EXPECT_EQ(rows("NADeath").at(0).at("Notes").toText(), "");
}

TEST_F(NAPrint, AnEditWhileTheFrameShowsPrintsWithItsOwnAnswers) {
  exampleClient();
  frmNeedsAnalysis* w = open();
  click(w, "cmdPrint");
  // The edit is made while the frame is open. The print then calculates from 2 000, giving 5 years
  // and 110 000 of cover, not the 18 years of the earlier answers.
  window_test::retype(find<QLineEdit>(w, "numIncome"), "2000");
  click(w, "cmdVR");
  const Row r = rows("NADeath").at(0);
  EXPECT_EQ(r.at("Income").toDouble(), 2000);
  EXPECT_EQ(r.at("BottLine1").toText(), "Funds available will provide income for 5 years.");
  EXPECT_EQ(r.at("BottLine2").toText(), " 110 000 additional cover required.");
}

TEST_F(NAPrint, AnItemisedIncomeListBringsTheScheduleBetweenTheAnalysisAndThePolicies) {
  exampleClient();
  currentRecord().set("Name", "J Botha");
  itemise("DTHFutMonInc", {{"Rent", 1500.0, 12.0, 1.0, 10.0},
                           {"Royalties", 250.0, 6.5, 2.0, 4.0},
                           {"Pension", 3000.0, 0.0, 1.0, 50.0}});
  itemise("DTHRealEst", {{"Farm", 900000.0, 5.0}});  // left out: the box is clear
  frmNeedsAnalysis* w = open();
  click(w, "cmdPrint");
  tick(w, "chkPolInvestSchudule", true);
  click(w, "cmdVR");

  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(previewTitles(), (std::vector<std::string>{kDeathTitle, kItemiseTitle, kPolicyTitle}));
  EXPECT_EQ(rows("ItemisePrintName").at(0).at("Name").toText(),
            "Schedule of Itemised Details for J Botha   (year 1 is year of actual death)");
  const std::vector<Row> items = rows("ItemisePrint");
  ASSERT_EQ(items.size(), 5u);
  for (const Row& r : items) EXPECT_EQ(r.at("NewGrid").toDouble(), 1);
  EXPECT_EQ(items[0].at("IncomeSource").toText(), "Future-value Monthly Income Available");
  EXPECT_TRUE(items[0].at("Amount").isNull());
  EXPECT_EQ(items[1].at("Escalation").toText(), "Escl.  ");
  EXPECT_EQ(items[2].at("Amount").toText(), "  1 500");
  EXPECT_EQ(items[2].at("Escalation").toText(), "12.00 %");
  EXPECT_EQ(items[2].at("FromAge").toText(), "1");
  EXPECT_EQ(items[2].at("ToAge").toText(), "10");

  // The preview of the schedule shows the heading line and the rows.
  QString page;
  // The schedule is the second preview, between the analysis and the policy schedule.
  for (const auto& p : report::rptMainPrint().previews()[1]->document().pages)
    for (const auto& item : p.texts) page += item.text + "\n";
  EXPECT_TRUE(page.contains("Schedule of Itemised Details for J Botha")) << page.toStdString();
  EXPECT_TRUE(page.contains("Royalties"));
}

TEST_F(NAPrint, TheBoxAloneBringsAnEmptyScheduleAndNoListNoSchedule) {
  exampleClient();
  currentRecord().set("Name", "J Botha");
  frmNeedsAnalysis* w = open();
  click(w, "cmdPrint");
  click(w, "cmdVR");
  EXPECT_EQ(previewTitles(), std::vector<std::string>{kDeathTitle});
  // With no itemised list and the box clear, no schedule is shown and the heading line is left
  // empty.
  EXPECT_EQ(rows("ItemisePrintName").at(0).at("Name").toText(), "");

  // The leftover row has to be gone after the next print, which shows that ItemisePrint is cleared
  // before the new rows go in, even when there are none.
  execute("INSERT INTO ItemisePrint (NewGrid, IncomeSource) VALUES (7, 'Left over')");
  click(w, "cmdPrint");
  tick(w, "Check4", true);
  click(w, "cmdVR");
  // The first death preview stays from the print before. This print adds its own death preview and
  // an empty schedule.
  EXPECT_EQ(previewTitles(), (std::vector<std::string>{kDeathTitle, kDeathTitle, kItemiseTitle}));
  EXPECT_TRUE(rows("ItemisePrint").empty());
  EXPECT_EQ(rows("ItemisePrintName").at(0).at("Name").toText(),
            "Schedule of Itemised Details for J Botha   (year 1 is year of actual death)");
}

TEST_F(NAPrint, PrintingDirectlySendsEveryReportToThePrinter) {
  exampleClient();
  itemise("DTHMonIncReq", {{"School fees", 2000.0, 8.0, 1.0, 12.0}});
  // Each of the three reports asks for its file.
  const std::string printed = folder_.file("printed.pdf");
  // Three file prompts are scripted: one for the analysis with amortisation, one for the itemised
  // schedule and one for the policy schedule.
  window_test::printToFile(services_.scripted, printed, 3);

  frmNeedsAnalysis* w = open();
  click(w, "cmdPrint");
  tick(w, "chkPolInvestSchudule", true);
  tick(w, "Check1", true);
  click(w, "cmdPD");
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(previewTitles().empty());
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_EQ(report::rptMainPrint().destination(), report::ToPrinter);
  EXPECT_EQ(currentRecord().num("PolInvPrintDest"), 1);
  // The policy schedule printed last, after the itemised schedule had its rows.
  EXPECT_TRUE(QFile::exists(QString::fromStdString(printed)));
  EXPECT_NE(calc_test::pdfText(printed).find("Policies"), std::string::npos);
  // The one income list with one item gives a title, a heading and an item row.
  EXPECT_EQ(rows("ItemisePrint").size(), 3u);
  EXPECT_EQ(rows("Amort").size(), currentRecord().num("AmortRowCount"));
}

TEST_F(NAPrint, APrintTableThatCannotBeWrittenIsNamedAndStopsThePrint) {
  exampleClient();
  frmNeedsAnalysis* w = open();
  // The table is dropped after the window opens, so only the write at print time fails.
  execute("DROP TABLE Amort");
  click(w, "cmdPrint");
  tick(w, "Check1", true);
  click(w, "cmdVR");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].text.find("\"Amort\""), std::string::npos) << messages()[0].text;
  EXPECT_TRUE(previewTitles().empty());
  // The frame stays open after a failed write, so the user can try again.
  EXPECT_TRUE(w->fraPrint()->isVisible());
  // One transaction: NADeath is as it was.
  EXPECT_EQ(rows("NADeath").at(0).at("BottLine1").toText(), "");

  // A schedule that cannot be written stops the policy schedule after it.
  execute("DROP TABLE ItemisePrint");
  tick(w, "Check1", false);
  tick(w, "Check4", true);
  tick(w, "chkPolInvestSchudule", true);
  click(w, "cmdVR");
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_NE(messages()[1].text.find("\"ItemisePrint\""), std::string::npos) << messages()[1].text;
  // The death report was written and shown before the schedule's write failed. The policy schedule
  // after it never ran.
  EXPECT_EQ(previewTitles(), std::vector<std::string>{kDeathTitle});
  EXPECT_TRUE(w->fraPrint()->isVisible());
}

TEST_F(NAPrint, TheDisabilityWindowPrintsItsOwnReport) {
  exampleClient(false);
  frmNeedsAnalysis* w = open("frmNADisability");
  click(w, "cmdPrint");
  // The disability window places its frame at its own spot, 3975 by 840 twips.
  EXPECT_EQ(ui::placedGeometry(w->fraPrint()).topLeft(), QPoint(ui::twipsToPixels(3975), ui::twipsToPixels(840)));
  tick(w, "Check1", true);
  click(w, "cmdVR");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(previewTitles(),
            std::vector<std::string>{"Disability Needs Analysis Including Amortisation"});
  EXPECT_EQ(report::rptMainPrint().reportFileName(), folder_.path() + "\\DisabAnA.rpt");
  // The disability analysis writes to the same NADeath table, with wording for disability.
  const Row r = rows("NADeath").at(0);
  EXPECT_EQ(r.at("IncomeShortText").toText(), "Initial Monthly Shortfall (at disability)");
  EXPECT_EQ(r.at("Income").toDouble(), 1000);
  EXPECT_EQ(rows("Amort").size(), 19u);

  click(w, "cmdPrint");
  tick(w, "Check1", false);
  click(w, "cmdVR");
  // The plain disability title also ends in a space.
  EXPECT_EQ(previewTitles().back(), "Disability Needs Analysis ");
  EXPECT_EQ(report::rptMainPrint().reportFileName(), folder_.path() + "\\DisabAn.rpt");
}

}  // namespace
