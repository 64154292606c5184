/*
 * Drives the blank questionnaire window through its registry. Each test ticks questionnaire boxes,
 * sets a copy count and clicks direct print or view, while a subclass records each report run's
 * file, copies, destination and printed PDF. The fixture builds a temporary program folder holding
 * the templates and a print database, points settings and printing at it, and scripts the services
 * so that a direct print goes to a PDF file, which each run then moves aside. Printed text is
 * checked with pdftotext. The last test lays out every template itself and checks the text spacing
 * against the page margins.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/settings/Settings.h"
#include "output/setup/Questionnaires.h"
#include "output/setup/frmBlankAnaQuestion.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/Renderer.h"
#include "platform/report/ReportObject.h"
#include "platform/report/Template.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/setup/SetupTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

// One run of the report object as the window left it, with what reached the printer.
struct PrintRun {
  std::string file;
  // Copies and destination are read after the base runReport returns, so they show what the window
  // set for that run.
  int copies;
  int destination;
  std::string printed;  // the printer's PDF file of this run (printer runs only)
};

// The window with every run watched as it returns.
class WatchedWindow : public frmBlankAnaQuestion {
 public:
  WatchedWindow(std::vector<PrintRun>& runs, std::string printer, std::string folder)
      : runs_(runs), printer_(std::move(printer)), folder_(std::move(folder)) {}

 protected:
  // Lets the window run the report first, then records the object's state. A printer run's output
  // is moved off the printer file so that the next run of the same click, which writes to the same
  // path, does not overwrite it. The new name uses the count of runs so far, so the third run
  // becomes run2.pdf.
  void runReport(report::ReportObject& rpt) override {
    frmBlankAnaQuestion::runReport(rpt);
    PrintRun r{rpt.reportFileName(), rpt.copiesToPrinter(), rpt.destination(), {}};
    // A printer run that wrote no file, as when no printer is available, keeps printed empty.
    if (rpt.destination() == report::ToPrinter && std::filesystem::exists(printer_)) {
      r.printed = folder_ + "/run" + std::to_string(runs_.size()) + ".pdf";
      std::filesystem::rename(printer_, r.printed);
    }
    runs_.push_back(r);
  }

 private:
  std::vector<PrintRun>& runs_;
  std::string printer_, folder_;
};

// Restarts the search one character after each match, so overlapping matches are counted too; text
// without the string gives 0.
int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class BlankQuestionnaires : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    folder_ = dir_.path().toStdString();
    // A fresh program folder: the four templates and a print database with its HeadFoot row.
    for (const auto& q : setup::kQuestionnaires)
      std::filesystem::copy_file(std::filesystem::path(TORVANE_REPORTS_DIR) / q.templateFile,
                                 std::filesystem::path(folder_) / q.templateFile);
    // The sample lines tagged "Adviser" are what the printed pages are later searched for, as
    // "Adviser Brokers".
    makeHeadFootDb(folder_ + "/Print.mdb", sampleLines("Adviser"));
    // Runs read their templates from this folder, which is why the expected file names in the
    // tests begin with folder_.
    settings::setProgramDir(folder_);
    report::setPrintDatabasePath(folder_ + "/Print.mdb");
    // Each direct print asks for its file, answered with the printer's file, which every run
    // moves on (at most four runs a click).
    window_test::printToFile(svc(), printerFile(), 4);

    // The registry builds a WatchedWindow in place of the plain window, sharing runs_ and the
    // printer path, so every window the tests open is watched.
    windows_.registry.add("frmBlankAnaQuestion",
                          [this] { return new WatchedWindow(runs_, printerFile(), folder_); });
    ASSERT_TRUE(windows_.show(1000, 700));
    window_ = qobject_cast<frmBlankAnaQuestion*>(windows_.registry.show("frmBlankAnaQuestion"));
    ASSERT_NE(window_, nullptr);
  }

  std::string printerFile() const { return folder_ + "/printer.pdf"; }
  QCheckBox* check(const char* name) const { return window_->findChild<QCheckBox*>(name); }
  QPushButton* button(const char* name) const { return window_->findChild<QPushButton*>(name); }
  // Selecting all first makes the typed digits replace the count rather than add to it. Nothing
  // ends the entry, so a button clicked next sees a value still being typed.
  void typeCopies(const QString& text) {
    window_->numCopies()->selectAll();
    QTest::keyClicks(window_->numCopies(), text);
  }
  // Copies of a printed run: a PDF file holds each copy drawn (each copy has its page 1).
  static int printedCopies(const PrintRun& r) { return count(pdfText(r.printed), "Page 1 of "); }
  svc::ScriptedServices& svc() { return services_.scripted; }

  // Declared first, so it is destroyed last, after every window that may still call the services.
  svc::ScopedScriptedServices services_;
  QTemporaryDir dir_;
  std::string folder_;
  report::ReportObject rpt_;  // the program's rptMainPrint while the test runs
  std::vector<PrintRun> runs_;
  frmBlankAnaQuestion* window_ = nullptr;
  window_test::WindowArea windows_;  // its windows and previews go before rpt_ and runs_
};

TEST_F(BlankQuestionnaires, OpensWithNothingTickedAndOneCopy) {
  EXPECT_EQ(window_->windowTitle(), "Blank Analysis Questionnaires ");
  const char* shown[] = {"Personal Details", "Death/Disability", "Retirement",
                         "Policies & Investments"};
  for (size_t i = 0; i < setup::kQuestionnaires.size(); ++i) {
    QCheckBox* c = check(setup::kQuestionnaires[i].checkBox);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isChecked());
    // A caption doubles '&' to show one, so the doubled form is turned back into the shown text
    // before comparing.
    EXPECT_EQ(QString(c->text()).replace("&&", "&"), shown[i]);
  }
  EXPECT_EQ(window_->numCopies()->text(), "1");
  EXPECT_EQ(window_->findChild<QLabel*>("Label1(2)")->text(), "Number of copies                :");
  const QString hint = "This value only applies to printing directly to the printer";
  EXPECT_EQ(window_->findChild<QLabel*>("Label1(3)")->text(), hint);
  EXPECT_EQ(window_->numCopies()->toolTip(), hint);
  EXPECT_EQ(window_->spCopies()->toolTip(), hint);
  EXPECT_EQ(button("cmdOk")->text(), "&OK");
  EXPECT_EQ(button("cmdPD")->text(), "P&rint directly to printer ");
  EXPECT_EQ(button("cmdVR")->text(), "&View/Export report ");

  // OK unloads the window from the registry instead of only hiding it.
  button("cmdOk")->click();
  EXPECT_FALSE(windows_.registry.isLoaded("frmBlankAnaQuestion"));
}

TEST_F(BlankQuestionnaires, DirectPrintRunsEachTickedOneWithTheCopiesThenSetsCopiesBackToOne) {
  check("chkPersonalDetails")->setChecked(true);
  check("chkRetirement")->setChecked(true);
  typeCopies("3");  // typed, not stepped
  button("cmdPD")->click();

  // If a message was raised, the streamed text shows it in the failure.
  EXPECT_TRUE(svc().messages.empty()) << svc().lastMessage().text;
  ASSERT_EQ(runs_.size(), 2u);
  const std::pair<const char*, const char*> expected[] = {
      {"Blank Personal Detail.rpt", "PERSONAL DETAILS QUESTIONNAIRE"},
      {"Blank Retirement.rpt", "RETIREMENT NEEDS QUESTIONNAIRE"}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].first);
    // The file name joins the folder with a backslash on every platform.
    EXPECT_EQ(runs_[i].file, folder_ + "\\" + expected[i].first);
    EXPECT_EQ(runs_[i].copies, 3);
    EXPECT_EQ(runs_[i].destination, report::ToPrinter);
    ASSERT_FALSE(runs_[i].printed.empty());
    const std::string text = pdfText(runs_[i].printed);
    EXPECT_NE(text.find(expected[i].second), std::string::npos);
    // Three copies means three "Page 1 of " in one printed file; a one-page template drawn three
    // times gives exactly three.
    EXPECT_EQ(printedCopies(runs_[i]), 3);
  }
  EXPECT_TRUE(rpt_.previews().empty());
  // No later direct print from another window prints three copies unasked.
  EXPECT_EQ(rpt_.copiesToPrinter(), 1);
  // The window keeps its own number for the next print.
  EXPECT_EQ(window_->numCopies()->value(), 3);
}

TEST_F(BlankQuestionnaires, WithoutAPrinterTheDirectPrintSaysSoOnceAndLeavesOneCopy) {
  report::printSettings() = {};  // no printer chosen, and none installed
  check("chkPersonalDetails")->setChecked(true);
  check("chkRetirement")->setChecked(true);
  typeCopies("3");
  button("cmdPD")->click();
  ASSERT_EQ(svc().messages.size(), 1u);
  EXPECT_NE(svc().messages[0].text.find("no printer is installed"), std::string::npos)
      << svc().messages[0].text;
  // Only the first ticked questionnaire ran before the message, and it printed nothing. The second
  // never ran, so the message appears once.
  ASSERT_EQ(runs_.size(), 1u);
  EXPECT_TRUE(runs_[0].printed.empty());
  EXPECT_EQ(rpt_.copiesToPrinter(), 1);

  // Printer Setup chooses Print to File: the same click prints both.
  svc().printerSetupResults = {svc::PrinterChoice{.toFile = true}};
  rpt_.printerSetup();
  button("cmdPD")->click();
  EXPECT_EQ(svc().messages.size(), 1u);
  // The second click adds runs 1 and 2 with no new message. runs_[2] is the retirement one, the
  // second ticked, and it still prints the window's three copies.
  ASSERT_EQ(runs_.size(), 3u);
  EXPECT_NE(pdfText(runs_[2].printed).find("RETIREMENT NEEDS QUESTIONNAIRE"), std::string::npos);
  EXPECT_EQ(printedCopies(runs_[2]), 3);
}

TEST_F(BlankQuestionnaires, PreviewTitlesEachTickedOneFromTheTableAndIgnoresTheCopies) {
  for (const auto& q : setup::kQuestionnaires) check(q.checkBox)->setChecked(true);
  typeCopies("7");
  rpt_.setCopiesToPrinter(2);  // as an earlier print left it
  button("cmdVR")->click();

  EXPECT_TRUE(svc().messages.empty()) << svc().lastMessage().text;
  ASSERT_EQ(runs_.size(), 4u);
  const auto previews = rpt_.previews();
  ASSERT_EQ(previews.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(setup::kQuestionnaires[i].templateFile);
    EXPECT_EQ(runs_[i].destination, report::ToPreview);
    EXPECT_EQ(runs_[i].file, folder_ + "\\" + setup::kQuestionnaires[i].templateFile);
    EXPECT_EQ(previews[i]->document().title.toStdString(), setup::kQuestionnaires[i].previewTitle);
    EXPECT_GE(previews[i]->document().pages.size(), 1u);
  }
  // A preview leaves the report object's copy count at 2, as it found it, while a direct print
  // sets it back to 1.
  EXPECT_EQ(rpt_.copiesToPrinter(), 2);
  // No preview run wrote the printer file.
  EXPECT_FALSE(std::filesystem::exists(printerFile()));
}

TEST_F(BlankQuestionnaires, NothingTickedDoesNothing) {
  rpt_.setCopiesToPrinter(4);
  button("cmdPD")->click();
  button("cmdVR")->click();
  EXPECT_TRUE(runs_.empty());
  EXPECT_TRUE(rpt_.previews().empty());
  EXPECT_TRUE(svc().messages.empty());
  // With nothing ticked, even the reset to one copy is skipped.
  EXPECT_EQ(rpt_.copiesToPrinter(), 4);
}

TEST_F(BlankQuestionnaires, SpinCyclesOneToNinetyNineWithABeepAtEachWrap) {
  ui::SpinButton* spin = window_->spCopies();
  struct Step {
    bool up;
    const char* shows;
    int beeps;
  };
  // Starting from 1: down wraps to 99 with a beep, up from 99 wraps to 1 with a second beep, and 1
  // to 2 to 1 adds none. beeps is a running total.
  const Step steps[] = {{false, "99", 1}, {true, "1", 2}, {true, "2", 2}, {false, "1", 2}};
  for (const auto& s : steps) {
    (s.up ? spin->upButton() : spin->downButton())->click();
    EXPECT_EQ(window_->numCopies()->text(), s.shows);
    EXPECT_EQ(svc().beeps, s.beeps);
  }
  // An emptied box is left as it is.
  window_->numCopies()->clear();
  spin->upButton()->click();
  spin->downButton()->click();
  EXPECT_EQ(window_->numCopies()->text(), "");
  EXPECT_EQ(svc().beeps, 2);
}

TEST_F(BlankQuestionnaires, OutOfRangeCopiesAreRefusedAndAnEmptyBoxPrintsOneCopy) {
  check("chkDeathDisa")->setChecked(true);
  // A typed 0 is refused when the entry ends, and the box goes back to its last value.
  typeCopies("0");
  // Return ends the entry, and that is when the range check runs.
  QTest::keyClick(window_->numCopies(), Qt::Key_Return);
  ASSERT_EQ(svc().messages.size(), 1u);
  EXPECT_EQ(svc().messages[0].style, 16);
  EXPECT_EQ(window_->numCopies()->text(), "1");

  // A value still being typed is checked again by the print itself.
  typeCopies("0");
  // The print refuses the typed 0 on its own, so no run happens and a second message is shown.
  button("cmdPD")->click();
  EXPECT_EQ(svc().messages.size(), 2u);
  EXPECT_TRUE(runs_.empty());

  // An empty box prints one copy, and no message is shown.
  window_->numCopies()->clear();
  button("cmdPD")->click();
  ASSERT_EQ(runs_.size(), 1u);
  EXPECT_EQ(runs_[0].copies, 1);
  EXPECT_EQ(svc().messages.size(), 2u);
}

}  // namespace

namespace {

TEST_F(BlankQuestionnaires, EveryQuestionnairePrintsItsQuestionsUnderTheHeadFootLines) {
  for (const auto& q : setup::kQuestionnaires) check(q.checkBox)->setChecked(true);
  button("cmdPD")->click();
  EXPECT_TRUE(svc().messages.empty()) << svc().lastMessage().text;
  // Each inner list holds text expected somewhere in the matching questionnaire's printed PDF, in
  // kQuestionnaires order.
  const std::vector<std::vector<std::string>> questions = {
      {"PERSONAL DETAILS QUESTIONNAIRE", "ID number", "Spouse or partner", "dependants",
       "Occupation", "E-mail address"},
      {"DEATH AND DISABILITY NEEDS QUESTIONNAIRE", "Monthly income required", "Bond outstanding",
       "Capital available on death", "needs on disability", "Existing life, disability"},
      {"RETIREMENT NEEDS QUESTIONNAIRE", "Retire at age", "Income required in retirement",
       "Existing retirement provision", "Lump sums needed"},
      {"POLICIES AND INVESTMENTS QUESTIONNAIRE", "Insurer / company", "Policy / reference", "Owner",
       "Beneficiary", "Premium", "Death benefit", "Policy or investment 4"},
  };
  ASSERT_EQ(runs_.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(setup::kQuestionnaires[i].templateFile);
    const std::string text = pdfText(runs_[i].printed);
    for (const auto& q : questions[i]) EXPECT_NE(text.find(q), std::string::npos) << q;
    // The header line from the fixture's print database must appear in every printed
    // questionnaire.
    EXPECT_NE(text.find("Adviser Brokers"), std::string::npos);
    EXPECT_NE(text.find("Page 1 of "), std::string::npos);
  }
}

}  // namespace

namespace {

// A form filled in by hand needs its captions clear of the lines written on: every text of a
// printed line ends at least 2 mm before the next begins, and within the page's margins.
TEST(BlankQuestionnaireLayout, NoTextRunsIntoTheNextOrPastTheMargin) {
  // Measuring text in Qt needs an application object, so one is made sure of before layout.
  window_test::application();
  // Units are taken as 1/72 inch: 72 / 25.4 gives about 2.835 per millimetre, so the 15 mm margin
  // is about 42.5 units.
  constexpr double kMm = 72.0 / 25.4;
  constexpr double kMargin = 15 * kMm;
  report::ReportData data;
  const setup::HeadFootLines lines = sampleLines("Adviser");
  // The sample header and footer lines are laid out too, so their text is checked along with the
  // questions.
  data.headerLines.assign(lines.header.begin(), lines.header.end());
  data.footerLines.assign(lines.footer.begin(), lines.footer.end());
  for (const auto& q : setup::kQuestionnaires) {
    SCOPED_TRACE(q.templateFile);
    std::ifstream in(std::filesystem::path(TORVANE_REPORTS_DIR) / q.templateFile);
    std::stringstream text;
    text << in.rdbuf();
    const report::Document doc =
        report::layoutReport(report::parseTemplate(text.str()), data, q.previewTitle);
    for (size_t p = 0; p < doc.pages.size(); ++p) {
      std::vector<report::TextOp> texts = doc.pages[p].texts;
      // Sorted top to bottom, then left to right, so each item is followed by its right-hand
      // neighbour on the same line.
      std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        return a.rect.y() != b.rect.y() ? a.rect.y() < b.rect.y() : a.rect.x() < b.rect.x();
      });
      for (size_t i = 0; i < texts.size(); ++i) {
        const auto& op = texts[i];
        SCOPED_TRACE("page " + std::to_string(p + 1) + ": \"" + op.text.toStdString() + "\"");
        const double width = report::printedWidth(op);
        // Left-aligned text may run past its own box. So it is checked against where the next item
        // on the same y begins, less 2 mm, or against the right margin when it is last on its
        // line. On a page 595 units wide, that margin limit is 595 − 42.5 = 552.5.
        if (op.align & Qt::AlignLeft) {
          // A line is shared only when y is exactly equal, so items whose y differs by any
          // fraction count as separate lines.
          const bool nextOnLine = i + 1 < texts.size() && texts[i + 1].rect.y() == op.rect.y();
          const double limit =
              nextOnLine ? texts[i + 1].rect.x() - 2 * kMm : doc.pageSize.width() - kMargin;
          EXPECT_LE(op.rect.x() + width, limit);
        } else {
          // Any other alignment must fit inside its own box's width.
          EXPECT_LE(width, op.rect.width());
        }
      }
    }
  }
}

}  // namespace
