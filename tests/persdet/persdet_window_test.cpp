// The Personal Details window, its report and the two policy reports, headless.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/record/Reset.h"
#include "core/value/Dates.h"
#include "details/persdet/PolicyReports.h"
#include "details/persdet/frmPersDet.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Renderer.h"
#include "platform/report/ReportObject.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/persdet/PersDetTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using tv::Variant;
using window_test::retype;
using window_test::type;

// Fixture for the window tests. Each test gets a fresh program folder, its own current record and
// a window area with the Personal Details window registered. The scripted services collect every
// message box the code raises in services.scripted.messages, and a status-bar callback records
// what the client panel would show.
class PersDetWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // This replaces the shared current record, so no test sees fields set by an earlier one. The
    // record is pointed at this test's copy of Print.mdb, which lets prints write to a private
    // database.
    rec() = freshRecord(folder.printDb());
    // The callback keeps the last text and counts the calls. The count shows that a refresh
    // happened even when the text stays the same, as with the first name at the start of the first
    // test.
    persdet::setClientPanel([this](const std::string& text) {
      panelText = text;
      ++panelShown;
    });
    // Registering the maker under "frmPersDet" is what lets open() build the window by name.
    windows.registry.add("frmPersDet", makePersDetWindow);
    // ASSERT inside SetUp stops the test at once if the 1000 by 720 area cannot be shown, before
    // any window is opened.
    ASSERT_TRUE(windows.show(1000, 720));
  }
  // The lambda captures this, so it is cleared before the fixture is destroyed.
  void TearDown() override { persdet::setClientPanel(nullptr); }

  // The window edits this same global record. Tests set fields before open() to stand for what a
  // load would leave, and read them afterwards to see what the window wrote.
  static record::ClientRecord& rec() { return record::currentRecord(); }
  frmPersDet* open() {
    // The cast holds only because the registry builds a frmPersDet for this name.
    return static_cast<frmPersDet*>(windows.registry.open("frmPersDet", QPoint(0, 0), false));
  }
  template <typename T>
  T* child(QWidget* w, const char* name) {
    return window_test::child<T>(w, name);
  }
  // The text of the newest preview, by way of a PDF of its pages.
  std::string previewText(report::PreviewWindow* preview) {
    // Each call numbers its file (preview1.pdf, preview2.pdf, ...), so a second preview never
    // overwrites the first. All files stay inside the temporary folder.
    const std::string pdf = folder.file("preview" + std::to_string(++pdfs) + ".pdf");
    EXPECT_TRUE(report::writePdf(preview->document(), QString::fromStdString(pdf)));
    return pdfText(pdf);
  }

  // Members are built in declaration order and destroyed in reverse. The scripted services
  // therefore exist before, and outlive, the folder and the windows.
  svc::ScopedScriptedServices services;
  ProgramFolder folder;
  std::string panelText;
  int panelShown = 0;
  int pdfs = 0;
  window_test::WindowArea windows;
};

// The record stores each part as typed, untrimmed, but Name and the panel get the parts trimmed
// and joined by single blanks.
TEST_F(PersDetWindow, TitleInitialsAndSurnameMakeTheNameAndTheStatusBarText) {
  frmPersDet* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Personal details :");
  // The flag is zeroed after opening, so the check that it reads 1 proves that typing set it, not
  // the opening.
  rec().set("PersDetChanged", int16_t{0});
  retype(child<ui::TextBox>(w, "txtCTitle"), " Mr ");
  retype(child<ui::TextBox>(w, "txtCInit"), "J.");
  retype(child<ui::TextBox>(w, "txtCLName"), " Botha ");
  EXPECT_EQ(rec().text("Name"), "Mr J. Botha");
  EXPECT_EQ(panelText, "Mr J. Botha");
  EXPECT_EQ(rec().text("CLName"), " Botha ");
  EXPECT_EQ(rec().num("PersDetChanged"), 1);

  // A first name shows in no name, but the status bar is refreshed.
  const int shown = panelShown;
  // The first name is not part of Name, so Name stays the same while panelShown must still grow.
  retype(child<ui::TextBox>(w, "txtCFName"), "Johan");
  EXPECT_EQ(rec().text("Name"), "Mr J. Botha");
  EXPECT_GT(panelShown, shown);

  // Both separating blanks are kept when the initials are empty, giving two blanks between title
  // and surname.
  retype(child<ui::TextBox>(w, "txtCInit"), "");
  EXPECT_EQ(rec().text("Name"), "Mr  Botha");
  EXPECT_EQ(panelText, "Mr  Botha");
}

TEST_F(PersDetWindow, InvalidBirthDateEmptiesTheBoxAndSaysHow) {
  // The date is set before opening, so the box must show it on load.
  rec().set("BirthDate", int32_t{tv::dayNumber(1970, 3, 15)});
  frmPersDet* w = open();
  auto* dob = child<ui::DateBox>(w, "dtCDOB");
  EXPECT_EQ(dob->value(), tv::dayNumber(1970, 3, 15));
  // 31/02/1970 has the right shape but no such day exists, so it counts as a wrong date.
  type(dob, "31/02/1970");

  // Exactly one message is allowed; a second warning for the same entry would fail here.
  ASSERT_EQ(services.scripted.messages.size(), 1u);
  const svc::ShownMessage m = services.scripted.messages[0];
  EXPECT_EQ(m.text, "The date entered is in the wrong format\r\nPlease use the dd/mm/yyyy format.");
  EXPECT_EQ(m.style, 0);
  EXPECT_EQ(m.title, "Torvane");
  // After a bad date both BirthDate and BirthDateNum hold -693959, the box is emptied, and focus
  // stays on the box.
  EXPECT_EQ(rec().get("BirthDate").toDouble(), -693959);
  EXPECT_EQ(rec().num("BirthDateNum"), -693959);
  EXPECT_EQ(dob->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), dob);

  // A valid date typed into a dependant's box lands in the record; emptying it gives -693959.
  auto* dep = child<ui::DateBox>(w, "dtDepDOB3");
  // The dependant boxes write DEPDOB3 directly. Clearing the box gives the same -693959 that a bad
  // date does.
  type(dep, "04/07/2010");
  EXPECT_EQ(rec().get("DEPDOB3").toDouble(), tv::dayNumber(2010, 7, 4));
  retype(dep, "");
  EXPECT_EQ(rec().get("DEPDOB3").toDouble(), -693959);
}

TEST_F(PersDetWindow, ShowingAClientJustLoadedLeavesItUnchanged) {
  // As a load leaves the record: values stored, nothing changed, another window's Name.
  rec().set("CTitle", "Dr");
  rec().set("CInit", "T.");
  rec().set("CLName", "Mokoena");
  // A stale Name must be replaced by one composed from the title, initials and surname at 147-149.
  rec().set("Name", "stale name");
  rec().set("PAdd1", "12 Long Street");
  rec().set("SFName", "Lerato");
  rec().set("CMaritalStat", int16_t{4});
  rec().set("SSmoker", int16_t{2});
  // A value of 7 matches no option button, so neither button is checked and the stored 7 is left
  // as it is.
  rec().set("Deceased", int16_t{7});
  rec().set("Comments", "Prefers mornings");
  // An empty Variant date must show as an empty box, not as some fixed day.
  rec().set("SDOB", Variant());  // a date left empty by the load
  rec().set("DEPDOB1", int32_t{tv::dayNumber(2012, 1, 9)});
  // Both change flags start at 0, so any nonzero value later could only come from opening the
  // window.
  rec().set("PersDetChanged", int16_t{0});
  rec().set("DataChanged", int16_t{0});

  frmPersDet* w = open();
  EXPECT_EQ(rec().num("PersDetChanged"), 0);
  // DataChanged must still read 0 after SetDataChanged runs on the record the window has just
  // shown.
  record::SetDataChanged(rec());
  EXPECT_EQ(rec().num("DataChanged"), 0);  // New File would ask nothing

  EXPECT_EQ(rec().text("Name"), "Dr T. Mokoena");
  EXPECT_EQ(panelText, "Dr T. Mokoena");
  EXPECT_EQ(child<ui::TextBox>(w, "txtPAdd1")->text(), "12 Long Street");
  EXPECT_EQ(child<ui::TextBox>(w, "txtSFName")->text(), "Lerato");
  EXPECT_EQ(child<QPlainTextEdit>(w, "txtMemo")->toPlainText(), "Prefers mornings");
  EXPECT_TRUE(child<QRadioButton>(w, "optCMaritalStat(4)")->isChecked());
  EXPECT_TRUE(child<QRadioButton>(w, "optSSmoker(2)")->isChecked());
  EXPECT_FALSE(child<QRadioButton>(w, "optDeceased(0)")->isChecked());
  EXPECT_FALSE(child<QRadioButton>(w, "optDeceased(1)")->isChecked());
  EXPECT_EQ(rec().num("Deceased"), 7);
  EXPECT_EQ(child<ui::DateBox>(w, "dtSDOB")->text(), "");
  EXPECT_EQ(child<ui::DateBox>(w, "dtDepDOB1")->value(), tv::dayNumber(2012, 1, 9));
  // No birth date: the record says so in both of its forms.
  EXPECT_EQ(rec().get("BirthDate").toDouble(), -693959);
  // With no birth date the two forms differ: BirthDate reads -693959 while BirthDateNum reads
  // -36521.
  EXPECT_EQ(rec().num("BirthDateNum"), -36521);

  // A click is an edit.
  child<QRadioButton>(w, "optDeceased(1)")->click();
  // A click on an option button writes the option index and sets PersDetChanged, just as typing
  // does.
  EXPECT_EQ(rec().num("Deceased"), 1);
  EXPECT_EQ(rec().num("PersDetChanged"), 1);
}

// Each case pairs a box with its field and stored width. Typing 90 characters must leave exactly
// that many in the record.
TEST_F(PersDetWindow, NoBoxTakesMoreThanItsFieldStores) {
  frmPersDet* w = open();
  struct Case {
    const char* box;
    const char* field;
    int stored;
  } cases[] = {
      {"txtPAdd2", "PAdd2", 50},          {"txtResAdd2", "ResAdd2", 50},
      {"txtResAdd3", "ResAdd3", 50},      {"txtCOccupation", "COccupation", 50},
      {"txtCEmployer", "CEmployer", 50},  {"txtCTelHome", "CTelHome", 20},
      {"txtCFaxWork", "CFaxWork", 20},    {"txtCFaxHome", "CFaxHome", 20},
      {"txtCCell", "CCell", 20},          {"txtSOccupation", "SOccupation", 50},
      {"txtSTelHome", "STelHome", 20},    {"txtSFaxWork", "SFaxWork", 20},
      {"txtSFaxHome", "SFaxHome", 20},    {"txtSCell", "SCell", 20},
      {"txtSEMail", "SEMail", 50},        {"txtZipCode", "PAddZip", 4},
      {"txtExecutors", "CExecutors", 50},
  };
  for (const auto& c : cases) {
    auto* box = child<ui::TextBox>(w, c.box);
    // The second tab's boxes take typing only while it is shown.
    child<QTabWidget>(w, "SSIndexTab1")->setCurrentIndex(c.box[3] == 'S' ? 1 : 0);
    retype(box, QString(90, 'x'));
    EXPECT_EQ(rec().text(c.field).size(), static_cast<size_t>(c.stored)) << c.box;
  }
  // This catches any text box left out of the table: every box must carry a positive limit.
  for (auto* box : w->findChildren<ui::TextBox*>())
    EXPECT_GT(box->limit(), 0) << box->objectName().toStdString();
}

TEST_F(PersDetWindow, CopyTakesEachPostalLineButNotTheCode) {
  rec().set("PAdd1", "PO Box 12");
  rec().set("PAdd3", "Durban");
  rec().set("PAddZip", "4001");
  // ResAdd2 holds old text while PAdd2 is empty, so the copy must overwrite it with the empty
  // line, not skip it.
  rec().set("ResAdd2", "Old line");
  frmPersDet* w = open();
  // The flag is zeroed after opening, so the check that it reads 1 belongs to the copy.
  rec().set("PersDetChanged", int16_t{0});
  child<QPushButton>(w, "cmdCopyPtoR")->click();
  EXPECT_EQ(rec().text("ResAdd1"), "PO Box 12");
  EXPECT_EQ(rec().text("ResAdd2"), "");
  EXPECT_EQ(rec().text("ResAdd3"), "Durban");
  EXPECT_EQ(rec().num("PersDetChanged"), 1);
  // This only confirms that the postal code itself is untouched by the copy.
  EXPECT_EQ(rec().text("PAddZip"), "4001");
}

TEST_F(PersDetWindow, ViewReportOpensThePersonalDetailsPreview) {
  rec().set("CTitle", "Mr");
  rec().set("CInit", "J.");
  rec().set("CLName", "Botha");
  // The spouse parts carry stray blanks; the report must print them trimmed, as "Mrs A Smith".
  rec().set("STitle", " Mrs ");
  rec().set("SInit", "A");
  rec().set("SLName", " Smith");
  rec().set("CMaritalStat", int16_t{4});
  rec().set("BirthDate", int32_t{tv::dayNumber(1970, 3, 15)});
  rec().set("Comments", "Call after five");
  frmPersDet* w = open();

  auto* frame = child<QWidget>(w, "fraPrint");
  // The print options frame stays hidden until cmdPrint is pressed, and choosing a destination
  // hides it again.
  EXPECT_FALSE(frame->isVisible());
  child<QPushButton>(w, "cmdPrint")->click();
  EXPECT_TRUE(frame->isVisible());
  // Check3 is the notes choice; without it the Comments text would not reach the report.
  child<QCheckBox>(w, "Check3")->click();
  EXPECT_EQ(w->PersDetIncNotesChosen(), 1);
  // cmdVR prints to the screen, so it stores destination 0 and opens a preview.
  child<QPushButton>(w, "cmdVR")->click();
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(w->PersDetPrintDest(), 0);
  // The last message text is streamed so that a failure shows what was said.
  EXPECT_TRUE(services.scripted.messages.empty()) << services.scripted.lastMessage().text;

  // rptMainPrint is a shared report object, and previews() lists the preview windows it has
  // opened.
  const auto previews = report::rptMainPrint().previews();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0]->windowTitle(), "Personal Details ");
  const std::string text = previewText(previews[0]);
  for (const char* expected :
       {"Mr J. Botha", "15/03/1970", "Single", "Mrs A Smith", "Memo/comments :", "Call after five"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing in\n" << text;

  // Cancel prints nothing.
  child<QPushButton>(w, "cmdPrint")->click();
  child<QPushButton>(w, "cmdPrintCancel")->click();
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(report::rptMainPrint().previews().size(), 1u);
}

TEST_F(PersDetWindow, PrinterDestinationPrintsWithoutAPreview) {
  const std::string printed = folder.file("printed.pdf");
  // The scripted printer writes to printed.pdf, so the printed page can be read back as text.
  window_test::printToFile(services.scripted, printed);
  rec().set("CLName", "Botha");
  rec().set("Comments", "Call after five");
  frmPersDet* w = open();

  child<QPushButton>(w, "cmdPrint")->click();
  // cmdPD stores destination 1 and prints without opening any preview.
  child<QPushButton>(w, "cmdPD")->click();
  EXPECT_EQ(w->PersDetPrintDest(), 1);
  EXPECT_FALSE(child<QWidget>(w, "fraPrint")->isVisible());
  EXPECT_TRUE(services.scripted.messages.empty()) << services.scripted.lastMessage().text;
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
  const std::string text = pdfText(printed);
  EXPECT_NE(text.find("Botha"), std::string::npos) << text;
  EXPECT_EQ(text.find("Call after five"), std::string::npos) << text;  // notes not chosen
}

// The notes choice lives as long as the window: it holds from print to print, and "&OK", which
// closes the window without a question and keeps every edit, drops it.
TEST_F(PersDetWindow, NotesChoiceLastsWhileTheWindowIsOpen) {
  // This reads CommentsLabel from the PersDetails row that the last print wrote to this test's
  // print database.
  const auto printedLabel = [this] {
    auto d = db::Database::open(folder.printDb());
    auto rs = d->openTable("PersDetails");
    return rs->field("CommentsLabel").toText();
  };
  rec().set("Comments", "first");
  frmPersDet* w = open();
  retype(child<ui::TextBox>(w, "txtCLName"), "Botha");
  child<QPushButton>(w, "cmdPrint")->click();
  child<QCheckBox>(w, "Check3")->click();
  child<QPushButton>(w, "cmdVR")->click();
  EXPECT_EQ(printedLabel(), "Memo/comments :");
  child<QPushButton>(w, "cmdPrint")->click();
  // The second print does not touch Check3, yet the label is still printed because the choice is
  // kept.
  child<QPushButton>(w, "cmdVR")->click();
  EXPECT_EQ(printedLabel(), "Memo/comments :");

  // Cancel writes nothing: the row keeps the last print's text.
  rec().set("Comments", "changed since");
  child<QPushButton>(w, "cmdPrint")->click();
  child<QPushButton>(w, "cmdPrintCancel")->click();
  {
    auto d = db::Database::open(folder.printDb());
    EXPECT_EQ(d->openTable("PersDetails")->field("Comments").toText(), "first");
  }

  // cmOk must close the window with no message and keep the typed surname and the change flag.
  child<QPushButton>(w, "cmOk")->click();
  // This delivers the pending deferred deletes, so the closed sub-window is really gone before the
  // list is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(windows.area.subWindowList().isEmpty());
  EXPECT_TRUE(services.scripted.messages.empty()) << services.scripted.lastMessage().text;
  EXPECT_EQ(rec().text("CLName"), "Botha");
  EXPECT_EQ(rec().num("PersDetChanged"), 1);

  // A newly opened window starts with the notes choice off, so the next print writes an empty
  // label.
  w = open();
  EXPECT_FALSE(child<QCheckBox>(w, "Check3")->isChecked());
  EXPECT_EQ(w->PersDetIncNotesChosen(), 0);
  child<QPushButton>(w, "cmdPrint")->click();
  child<QPushButton>(w, "cmdVR")->click();
  EXPECT_EQ(printedLabel(), "");
}

TEST_F(PersDetWindow, MissingPrintTableIsToldAndNothingRuns) {
  {
    auto d = db::Database::open(folder.printDb());
    // With every PersDetails row deleted, the print must report a critical message naming the
    // table and open no preview.
    d->execute("DELETE FROM PersDetails");
  }
  frmPersDet* w = open();
  child<QPushButton>(w, "cmdPrint")->click();
  child<QPushButton>(w, "cmdVR")->click();
  ASSERT_EQ(services.scripted.messages.size(), 1u);
  EXPECT_EQ(services.scripted.messages[0].style, svc::style::Critical);
  EXPECT_NE(services.scripted.messages[0].text.find("PersDetails"), std::string::npos);
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
}

// A client as an adviser keeps one: a spouse, two dependants and three policies with notes. Each
// report keeps it to the pages it needs, with every part shown.
TEST_F(PersDetWindow, RealisticClientKeepsEachReportToItsPages) {
  struct Text {
    const char* field;
    const char* value;
  };
  // Text fields are filled from a list; dates, options and numbers follow separately because they
  // need other Variant kinds.
  for (const Text& t : std::initializer_list<Text>{
           {"CTitle", "Mr"},
           {"CFName", "Johannes Petrus"},
           {"CInit", "J.P."},
           {"CLName", "van der Westhuizen"},
           {"IDNumber", "7003155000088"},
           {"PAdd1", "PO Box 1234"},
           {"PAdd2", "Menlo Park"},
           {"PAdd3", "Pretoria"},
           {"PAddZip", "0102"},
           {"ResAdd1", "17 Jacaranda Avenue"},
           {"ResAdd2", "Waterkloof Ridge"},
           {"ResAdd3", "Pretoria"},
           {"COccupation", "Chartered Accountant"},
           {"CEmployer", "Botha & Partners Incorporated"},
           {"CTelWork", "012 345 6789"},
           {"CCell", "082 555 1234"},
           {"CEMail", "jp.vdwesthuizen@bothapartners.co.za"},
           {"CEducation", "B.Com (Hons), CA(SA)"},
           {"CExecutors", "Standard Trust Limited"},
           {"CBank", "First National Bank"},
           {"CBranch", "Brooklyn Mall"},
           {"CAccNo", "62012345678"},
           {"Comments",
            "Wants to review the retirement annuity contributions after the bonus in "
            "March; discuss education funding for both children."},
           {"STitle", "Mrs"},
           {"SFName", "Anna Maria"},
           {"SInit", "A.M."},
           {"SLName", "van der Westhuizen"},
           {"SOccupation", "Teacher"},
           {"SEmployer", "Department of Basic Education"},
           {"SSinNum0", "7308220111085"},
           {"SEMail", "anna.vdw@gmail.com"},
           {"DEP1", "Pieter van der Westhuizen"},
           {"DEP2", "Elsa van der Westhuizen"},
       })
    rec().set(t.field, t.value);
  rec().set("BirthDate", int32_t{tv::dayNumber(1970, 3, 15)});
  rec().set("SDOB", int32_t{tv::dayNumber(1973, 8, 22)});
  rec().set("DEPDOB1", int32_t{tv::dayNumber(2005, 4, 2)});
  rec().set("DEPDOB2", int32_t{tv::dayNumber(2009, 11, 30)});
  rec().set("CMaritalStat", int16_t{2});
  rec().set("InvestRate", 9.0);
  rec().set("CPI", 5.5);
  setPolicyCount(rec(), 3);
  const char* types[] = {"Whole life assurance", "Retirement annuity", "Unit trust investment"};
  for (int k = 1; k <= 3; ++k) {
    rec().setPolicy("PolInvType", k, types[k - 1]);
    rec().setPolicy("UnderInst", k, "Old Mutual Life Assurance Company");
    rec().setPolicy("PolRefNum", k, "POL-2015-00" + std::to_string(k));
    rec().setPolicy("PolOwner", k, "J.P. van der Westhuizen");
    // Inception dates fall on 1 June of 2011, 2012 and 2013, and monthly premiums are 1250, 2500
    // and 3750.
    rec().setPolicy("InceptionDate", k, static_cast<double>(tv::dayNumber(2010 + k, 6, 1)));
    rec().setPolicy("PremInvAmtMonthly", k, 1250.0 * k);
    rec().setPolicy("DeathBen", k, 2500000.0);
    // DeathBenPerson runs 0, 1 and 2, which gives the three policies three different
    // beneficiaries.
    rec().setPolicy("DeathBenPerson", k, static_cast<int16_t>(k - 1));
    rec().setPolicy("PolIncNote", k, "Beneficiary nomination updated in 2021; no changes needed.");
    rec().setPolicy("PolIncAddNote", k, "Check the cover against the bond before the next review");
  }

  frmPersDet* w = open();
  child<QPushButton>(w, "cmdPrint")->click();
  child<QCheckBox>(w, "Check3")->click();
  child<QPushButton>(w, "cmdVR")->click();
  // Both policy reports run here with notes, after the personal details preview. This gives three
  // previews in that order.
  persdet::printPolicyReports(
      rec(), {.destination = 0, .list = true, .schedule = true, .includeNotes = 1}, {});
  ASSERT_TRUE(services.scripted.messages.empty()) << services.scripted.lastMessage().text;
  const auto previews = report::rptMainPrint().previews();
  ASSERT_EQ(previews.size(), 3u);

  // Each entry gives the page count a report must keep to and texts that must appear somewhere on
  // its pages.
  struct Report {
    size_t pages;
    std::vector<const char*> shown;
  } reports[] = {
      {1,
       {"Mr J.P. van der Westhuizen", "Waterkloof Ridge", "Elsa van der Westhuizen", "30/11/2009",
        "bonus in", "M. ANC with Accrual"}},
      {3, {"Unit trust investment", "Note: Beneficiary nomination", "POL-2015-003"}},
      {1, {"Whole life", "Note 5: CPI = 5.5%pa", "Pol/Inv Ref POL-2015-003"}},
  };
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(previews[i]->document().pages.size(), reports[i].pages) << i;
    const std::string text = previewText(previews[i]);
    for (const char* shown : reports[i].shown)
      EXPECT_NE(text.find(shown), std::string::npos) << shown << " missing in\n" << text;
  }
}

// Two policies cover both reports. The first has an owner, a reference, an additional note and
// monthly plus annual premiums; the second has an owner and a note.
class PolicyReports : public PersDetWindow {
 protected:
  void SetUp() override {
    PersDetWindow::SetUp();
    rec().set("Name", "Mr J. Botha");
    // BirthDateNum is set directly because the policy report headers print the birth date from it.
    rec().set("BirthDateNum", static_cast<double>(tv::dayNumber(1970, 3, 15)));
    setPolicyCount(rec(), 2);
    rec().setPolicy("PolInvType", 1, "Whole life");
    rec().setPolicy("PolOwner", 1, "Jane Owner");
    rec().setPolicy("PolRefNum", 1, "WL-77");
    rec().setPolicy("PolIncAddNote", 1, "Review cover");
    rec().setPolicy("PremInvAmtMonthly", 1, 500.0);
    rec().setPolicy("PremInvAmtAnnual", 1, 1200.0);
    rec().setPolicy("PolInvType", 2, "Unit trust");
    rec().setPolicy("PolOwner", 2, "Trust Owner");
    rec().setPolicy("PolIncNote", 2, "Switch funds");
    rec().set("CPI", 6.5);
  }
};

TEST_F(PolicyReports, BothChosenEachPreviewShowsItsOwnRows) {
  persdet::printPolicyReports(
      rec(), {.destination = 0, .list = true, .schedule = true, .includeNotes = 1}, {});
  // The chosen destination is stored on the record as PolInvPrintDest.
  EXPECT_EQ(rec().num("PolInvPrintDest"), 0);
  EXPECT_TRUE(services.scripted.messages.empty()) << services.scripted.lastMessage().text;
  const auto previews = report::rptMainPrint().previews();
  ASSERT_EQ(previews.size(), 2u);
  EXPECT_EQ(previews[0]->windowTitle(), "Policies & Investments Details");
  EXPECT_EQ(previews[1]->windowTitle(), "Policies & Investments Schedule");

  const std::string list = previewText(previews[0]);
  const std::string schedule = previewText(previews[1]);
  for (const std::string& text : {list, schedule})
    for (const char* both : {"Mr J. Botha", "15/03/1970", "Whole life", "Unit trust"})
      EXPECT_NE(text.find(both), std::string::npos) << both << " missing in\n" << text;
  for (const char* own : {"Jane Owner", "Trust Owner", "Note: Switch funds"})
    EXPECT_NE(list.find(own), std::string::npos) << own << " missing in\n" << list;
  // These are schedule-only texts: the CPI note, the numbered additional note and the type code "M
  // A" for monthly plus annual.
  for (const char* own : {"Note 5: CPI = 6.5%pa", "Pol/Inv Ref WL-77 : Review cover", "M A"})
    EXPECT_NE(schedule.find(own), std::string::npos) << own << " missing in\n" << schedule;
  // Owners appear only in the list, and the CPI note appears only in the schedule.
  EXPECT_EQ(schedule.find("Jane Owner"), std::string::npos);
  EXPECT_EQ(list.find("Note 5:"), std::string::npos);
}

TEST_F(PolicyReports, DestinationOutsideZeroAndOneFillsTheTablesAndRunsNothing) {
  // Destination 3 still fills the print tables, with one PolsInvestsAmorts row per policy. It also
  // sets the report title, but opens no preview.
  persdet::printPolicyReports(rec(), {.destination = 3, .list = false, .schedule = true}, {});
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
  EXPECT_EQ(report::rptMainPrint().windowTitle(), "Policies & Investments Schedule");
  auto d = db::Database::open(folder.printDb());
  EXPECT_EQ(d->openTable("PolsInvestsAmorts")->recordCount(), 2);
}

TEST_F(PolicyReports, MissingPrintDatabaseIsToldAndNothingRuns) {
  // PrintDbPath on the record points at a file that does not exist, which must give one critical
  // message and no preview.
  rec().set("PrintDbPath", folder.file("Missing.mdb"));
  persdet::printPolicyReports(rec(), {.destination = 0, .list = true, .schedule = true}, {});
  ASSERT_EQ(services.scripted.messages.size(), 1u);
  EXPECT_EQ(services.scripted.messages[0].style, svc::style::Critical);
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
}

}  // namespace
