// The two search windows driven as a user drives them: options, date boxes and their limits,
// the grid, Print and the print frame, and what they leave alone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <fstream>
#include <functional>
#include <sstream>

#include "clientfile/search/frmFindBirthdays.h"
#include "clientfile/search/frmFindSARS.h"
#include "core/record/ClientRecord.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Renderer.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ScheduleGrid.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/search/SearchFixture.h"
#include "tests/support/WindowTests.h"

namespace {

using namespace search_test;
using window_test::retype;

// The message the review window is expected to show when Print finds no rows.
constexpr const char* kNoData = "No Data found to Print !";

// Each test gets a main window whose registry can open both search windows. The current record's
// DataDbPath points at the test's own client database, and printing goes to printed.pdf in the
// program folder.
class SearchWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<calc_test::MainWindow>();
    main_->registry->add("frmFindSARS", search::makeFindSARSWindow);
    main_->registry->add("frmFindBirthdays", search::makeFindBirthdaysWindow);
    // The windows find the client database through the current record, so this must be set before
    // either window opens.
    record::currentRecord().set("DataDbPath", clients.path);
    window_test::printToFile(services_.scripted, folder_.file("printed.pdf"));
  }
  // Closes the main window, and the windows it opened, before the fixture's folders and databases
  // are removed.
  void TearDown() override { main_.reset(); }

  // qobject_cast gives null if the registry shows something other than this window class, which
  // the tests then assert against.
  search::frmFindSARS* reviews() {
    return qobject_cast<search::frmFindSARS*>(main_->registry->show("frmFindSARS"));
  }
  search::frmFindBirthdays* birthdays() {
    return qobject_cast<search::frmFindBirthdays*>(main_->registry->show("frmFindBirthdays"));
  }
  template <typename T = QWidget>
  static T* child(QWidget* w, const char* name) {
    return window_test::child<T>(w, name);
  }
  // A click near the left end, where an option button's circle and caption are.
  static void click(QWidget* w, const char* name) {
    auto* b = child<QAbstractButton>(w, name);
    // The click lands 6 pixels from the left edge at the button's vertical centre.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  // The grid's lines below its headings, cells joined by "|".
  static std::vector<std::string> grid(QWidget* w) {
    auto* g = child<ui::ScheduleGrid>(w, "DBGrid1");
    std::vector<std::string> lines;
    // Row 0 holds the headings, so data lines start at row 1.
    for (int r = 1; r < g->rows(); ++r) {
      QStringList cells;
      for (int c = 0; c < g->cols(); ++c) cells << g->text(r, c);
      lines.push_back(cells.join("|").toStdString());
    }
    return lines;
  }
  static QStringList headings(QWidget* w) {
    auto* g = child<ui::ScheduleGrid>(w, "DBGrid1");
    QStringList h;
    for (int c = 0; c < g->cols(); ++c) h << g->text(0, c);
    return h;
  }
  // Reads the program folder's Print.mdb. Null cells become "", the BirthDate and ReviewDate
  // columns (2 and 4) are formatted as dates, and every other value is taken as text.
  std::vector<std::vector<std::string>> printedRows() const {
    auto d = db::Database::open(folder_.file("Print.mdb"));
    std::vector<std::vector<std::string>> rows;
    auto q = d->query(
        "SELECT NewGrid, \"Client Name\", BirthDate, IDNumber, ReviewDate FROM AllDetails "
        "ORDER BY rowid");
    while (q.next()) {
      std::vector<std::string> row;
      for (int c = 0; c < 5; ++c) {
        const Variant v = q.value(c);
        row.push_back(v.isNull()           ? ""
                      : (c == 2 || c == 4) ? tv::formatDate(v.toDouble())
                                           : v.toText());
      }
      rows.push_back(row);
    }
    return rows;
  }
  std::string header(const char* f) const {
    return calc_test::firstField(folder_.file("Print.mdb"), "AllDetailsHeader", f).toText();
  }
  svc::ScriptedServices& scripted() { return services_.scripted; }
  // Gives the title of the most recent preview window, or "" if none has opened.
  std::string lastPreviewTitle() const {
    const auto previews = report::rptMainPrint().previews();
    return previews.empty() ? "" : previews.back()->windowTitle().toStdString();
  }

  // The windows print into this folder's Print.mdb using its two report templates. Members are
  // destroyed in reverse order, so main_ goes first.
  calc_test::ProgramFolder folder_{{"Print.mdb", "FindCust.rpt", "FndBirth.rpt", "Torvane.ini"}};
  svc::ScopedScriptedServices services_;
  ClientDb clients;
  std::unique_ptr<calc_test::MainWindow> main_;
};

// Four clients reviewed in March and April 2024 under one or both analyses, and one never reviewed.
void reviewClients(const ClientDb& c) {
  // Death last-review dates fall on 1 April, 31 March, 1 March and 15 March. Mr A One also has a
  // second analysis date, 20 March.
  c.client("Mr D Four", day(2, 2, 1962), {{"DTHLastReview", day(1, 4, 2024)}});
  c.client("Mr A One", day(1, 1, 1961),
           {{"DTHLastReview", day(31, 3, 2024)}, {"NaraLastReview", day(20, 3, 2024)}});
  c.client("Mrs B Two", kNever, {{"DTHLastReview", day(1, 3, 2024)}});
  c.client("Ms C Three", day(3, 3, 1963), {{"DTHLastReview", day(15, 3, 2024)}});
  c.client("Mr E Never", day(4, 4, 1964));
}

TEST_F(SearchWindows, ReviewDatesSearchTheEntireDatabaseAndTheRanges) {
  reviewClients(clients);
  auto* w = reviews();
  ASSERT_NE(w, nullptr);
  // The entire-database option is chosen at open, and both range frames and their date boxes are
  // disabled.
  EXPECT_TRUE(child<QRadioButton>(w, "Option1")->isChecked());
  for (const char* name : {"Frame1", "Frame2", "dtLastRevDateStart", "dtNextRevDateEnd"})
    EXPECT_FALSE(child(w, name)->isEnabled()) << name;

  click(w, "cmdSearch");
  // The entire database shows three columns sorted by name. Mrs B Two's missing birth date appears
  // as a blank cell.
  EXPECT_EQ(headings(w), (QStringList{"Client Name", "BirthDate", "IDNumber"}));
  EXPECT_EQ(grid(w), (std::vector<std::string>{
                         "Mr A One|01/01/1961|ID Mr A One", "Mr D Four|02/02/1962|ID Mr D Four",
                         "Mr E Never|04/04/1964|ID Mr E Never", "Mrs B Two||ID Mrs B Two",
                         "Ms C Three|03/03/1963|ID Ms C Three"}));

  // Option2 enables only the last-review range; the next-review boxes stay disabled.
  click(w, "Option2");
  EXPECT_TRUE(child(w, "Frame1")->isEnabled());
  EXPECT_TRUE(child(w, "dtLastRevDateEnd")->isEnabled());
  EXPECT_FALSE(child(w, "dtNextRevDateStart")->isEnabled());
  // One date empty: nothing, and no message.
  retype(child<ui::DateBox>(w, "dtLastRevDateStart"), "01/03/2024");
  click(w, "cmdSearch");
  EXPECT_TRUE(grid(w).empty());
  EXPECT_TRUE(scripted().messages.empty());

  retype(child<ui::DateBox>(w, "dtLastRevDateEnd"), "31/03/2024");
  click(w, "cmdSearch");
  // A full range adds the ReviewDate column and lists the three March reviews by name; Mr D Four,
  // reviewed on 1 April, is outside.
  EXPECT_EQ(headings(w), (QStringList{"Client Name", "BirthDate", "IDNumber", "ReviewDate"}));
  EXPECT_EQ(grid(w), (std::vector<std::string>{"Mr A One|01/01/1961|ID Mr A One|31/03/2024",
                                               "Mrs B Two||ID Mrs B Two|01/03/2024",
                                               "Ms C Three|03/03/1963|ID Ms C Three|15/03/2024"}));
  // From here every analysis and order option searches again at once.
  click(w, "Option9");
  // Option9 reorders the same rows by review date: 1, 15, then 31 March.
  EXPECT_EQ(grid(w), (std::vector<std::string>{"Mrs B Two||ID Mrs B Two|01/03/2024",
                                               "Ms C Three|03/03/1963|ID Ms C Three|15/03/2024",
                                               "Mr A One|01/01/1961|ID Mr A One|31/03/2024"}));
  click(w, "Option6");
  // Option6 switches to the analysis whose field holds Mr A One's 20 March date.
  EXPECT_EQ(grid(w), std::vector<std::string>{"Mr A One|01/01/1961|ID Mr A One|20/03/2024"});
  // This client is added after the window opened. Option5 then lists only this client, with its
  // DISALastReview date, so each search reads the database afresh.
  clients.client("Mr F Late", day(5, 5, 1965), {{"DISALastReview", day(2, 3, 2024)}});
  for (const char* o : {"Option5", "Option7", "Option4", "Option8"}) click(w, o);
  EXPECT_EQ(grid(w).size(), 3u);
  click(w, "Option5");
  EXPECT_EQ(grid(w), std::vector<std::string>{"Mr F Late|05/05/1965|ID Mr F Late|02/03/2024"});

  // The other range keeps its own dates; its boxes take over.
  click(w, "Option3");
  EXPECT_FALSE(child(w, "dtLastRevDateStart")->isEnabled());
  EXPECT_TRUE(child(w, "dtNextRevDateStart")->isEnabled());
  // The last-review start entered earlier is kept while the other range is in use.
  EXPECT_EQ(w->LastRevDateStart(), tv::dayNumber(2024, 3, 1));
  click(w, "Option1");
  // The entire database now lists six rows: the five reviewClients rows plus Mr F Late.
  EXPECT_EQ(grid(w).size(), 6u);
  EXPECT_FALSE(child(w, "Frame2")->isEnabled());
}

TEST_F(SearchWindows, ReviewDateBoxesRefuseAnEndBeforeTheStart) {
  auto* w = reviews();
  click(w, "Option2");
  auto* start = child<ui::DateBox>(w, "dtLastRevDateStart");
  auto* end = child<ui::DateBox>(w, "dtLastRevDateEnd");
  // The start is set first. An end before it is then refused with a message, focus stays in the
  // end box, and the end stays empty.
  retype(start, "15/03/2024");
  QTest::keyClick(start, Qt::Key_Tab);
  retype(end, "01/03/2024");
  QTest::keyClick(end, Qt::Key_Tab);
  ASSERT_EQ(scripted().messages.size(), 1u);
  EXPECT_EQ(scripted().lastMessage().text, "The Minimum Date allowed is 15/03/2024");
  EXPECT_EQ(scripted().lastMessage().style, 16);
  EXPECT_EQ(scripted().lastMessage().title, "Incorrect Date!");
  EXPECT_TRUE(end->hasFocus());
  EXPECT_EQ(w->LastRevDateEnd(), tv::kEmptyDateBox);

  retype(end, "15/03/2024");  // the start date itself is allowed
  QTest::keyClick(end, Qt::Key_Tab);
  EXPECT_EQ(scripted().messages.size(), 1u);
  EXPECT_EQ(w->LastRevDateEnd(), tv::dayNumber(2024, 3, 15));
  // A start after the accepted end is refused the same way, and the start keeps its earlier 15
  // March value.
  retype(start, "16/03/2024");
  QTest::keyClick(start, Qt::Key_Tab);
  EXPECT_EQ(scripted().lastMessage().text, "The Maximum Date allowed is 15/03/2024");
  EXPECT_EQ(scripted().lastMessage().title, "Incorrect Date!");
  EXPECT_TRUE(start->hasFocus());
  EXPECT_EQ(w->LastRevDateStart(), tv::dayNumber(2024, 3, 15));

  // 31 February is not a date, so it gets the format message, with a different style and title
  // from the range messages.
  retype(start, "31/02/2024");
  QTest::keyClick(start, Qt::Key_Tab);
  EXPECT_EQ(scripted().lastMessage().text,
            "The date entered is in the wrong format\r\nPlease use the dd/mm/yyyy format.");
  EXPECT_EQ(scripted().lastMessage().style, 0);
  EXPECT_EQ(scripted().lastMessage().title, "Torvane");
  EXPECT_TRUE(start->hasFocus());

  // A box emptied sets no limit on the other: no message names an empty date.
  const size_t told = scripted().messages.size();
  // Neither box limits the other here: an end in 2000 and a start in 2030 would each be refused if
  // the other box held 15 March 2024. The unchanged message count confirms no message was shown.
  QTest::keyClick(start, Qt::Key_Tab);
  retype(end, "01/01/2000");
  QTest::keyClick(end, Qt::Key_Tab);
  EXPECT_EQ(w->LastRevDateEnd(), tv::dayNumber(2000, 1, 1));
  retype(end, "");
  QTest::keyClick(end, Qt::Key_Tab);
  retype(start, "01/01/2030");
  QTest::keyClick(start, Qt::Key_Tab);
  EXPECT_EQ(w->LastRevDateStart(), tv::dayNumber(2030, 1, 1));
  EXPECT_EQ(scripted().messages.size(), told);
}

TEST_F(SearchWindows, ReviewDatePrintWritesTheScheduleItRead) {
  reviewClients(clients);
  auto* w = reviews();
  auto* frame = child(w, "Frame3");
  // The entire database.
  click(w, "cmdPrint");
  ASSERT_TRUE(frame->isVisible());
  click(w, "cmdVR");
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(header("Name"), "Schedule of entire database.");
  EXPECT_EQ(header("NameA"), "Client Name");
  EXPECT_EQ(header("BirthDate"), "Date Of Birth");
  EXPECT_EQ(header("IDNumber"), "ID Number");
  EXPECT_EQ(header("ReviewDate"), "");
  const auto entire = printedRows();
  ASSERT_EQ(entire.size(), 5u);
  // Rows keep the grid's name order. An empty birth date and the entire database's review column
  // both print as blank, and NewGrid is 1.
  EXPECT_EQ(entire[3], (std::vector<std::string>{"1", "Mrs B Two", "", "ID Mrs B Two", ""}));
  EXPECT_EQ(entire[0][1], "Mr A One");

  // A range, printed twice; then an option changed between Print and the frame.
  click(w, "Option2");
  retype(child<ui::DateBox>(w, "dtLastRevDateStart"), "01/03/2024");
  retype(child<ui::DateBox>(w, "dtLastRevDateEnd"), "31/03/2024");
  // With the review-date order chosen, the printed rows follow that order. Printing twice gives
  // the same three rows, not six.
  click(w, "Option9");
  for (int round = 0; round < 2; ++round) {
    click(w, "cmdPrint");
    click(w, "cmdVR");
    EXPECT_EQ(header("Name"),
              "Schedule of Customers Last Reviewed between 01/03/2024 and 31/03/2024");
    EXPECT_EQ(header("ReviewDate"), "Review Date");
    EXPECT_EQ(printedRows(), (std::vector<std::vector<std::string>>{
                                 {"1", "Mrs B Two", "", "ID Mrs B Two", "01/03/2024"},
                                 {"1", "Ms C Three", "03/03/1963", "ID Ms C Three", "15/03/2024"},
                                 {"1", "Mr A One", "01/01/1961", "ID Mr A One", "31/03/2024"}}));
  }
  EXPECT_TRUE(report::rptMainPrint().reportFileName().ends_with("FindCust.rpt"));
  EXPECT_EQ(lastPreviewTitle(),
            "Schedule of Customers Needs Analysis Review Dates - To export printout click on the "
            "suitcase button or goto Torvane Help");
  // The count is three because one entire-database print and two range prints have run.
  EXPECT_EQ(w->SearchPrintCount(), 3);

  click(w, "cmdPrint");
  // The option is changed while the frame is open. The printed header and three rows are still the
  // range read at Print, and cmdPD sets the destination to 1.
  click(w, "Option1");  // searches the entire database again
  click(w, "cmdPD");
  EXPECT_EQ(w->SearchPrintDest(), 1);
  EXPECT_EQ(header("Name"),
            "Schedule of Customers Last Reviewed between 01/03/2024 and 31/03/2024");
  EXPECT_EQ(printedRows().size(), 3u);

  // Nothing found.
  click(w, "Option3");
  retype(child<ui::DateBox>(w, "dtNextRevDateStart"), "01/01/2030");
  retype(child<ui::DateBox>(w, "dtNextRevDateEnd"), "31/01/2030");
  // No next reviews fall in January 2030, so Print shows kNoData and never shows the frame.
  click(w, "cmdPrint");
  EXPECT_EQ(scripted().lastMessage().text, kNoData);
  EXPECT_EQ(scripted().lastMessage().style, 0);
  EXPECT_FALSE(frame->isVisible());
}

// The June people of the birthday example: on 15/06/2025, ages 30 to 40.
void birthdayPeople(const ClientDb& c) {
  // Young and Edge lie inside the 30-to-40 ages on 15 June 2025; Old, born a day before Edge, is
  // just outside. Edge has three June dependants in slots 1, 2 and 4.
  c.person("Mr Y Young", "Young", day(16, 6, 1995),
           {{"STitle", Variant("Mrs")},
            {"SInit", Variant("A")},
            {"SLName", Variant("Smith")},
            {"SDOB", day(20, 6, 1990)}});
  c.person("Mr E Edge", "Edge", day(15, 6, 1985),
           {{"DEP1", Variant("Kid One")},
            {"DEPDOB1", day(3, 6, 2015)},
            {"DEP2", Variant("Kid Two")},
            {"DEPDOB2", day(4, 6, 2012)},
            {"DEP4", Variant("Kid Four")},
            {"DEPDOB4", day(5, 6, 2018)}});
  c.person("Mr O Old", "Aaron", day(14, 6, 1985));
  c.person("Mr J July", "July", day(1, 7, 1990));
}

TEST_F(SearchWindows, BirthdaysShowTheAgeRangeAndPrintTheWholeMonth) {
  birthdayPeople(clients);
  scripted().todayValue = tv::dayNumber(2025, 6, 15);
  auto* w = birthdays();
  auto* month = child<QComboBox>(w, "Combo1");
  EXPECT_EQ(month->count(), 12);
  EXPECT_EQ(month->itemText(5), "6 - June");
  // No month is chosen when the window opens; index 5 is June.
  EXPECT_EQ(month->currentIndex(), -1);
  month->setCurrentIndex(5);
  retype(child<ui::NumberBox>(w, "numStartAge"), "30");
  retype(child<ui::NumberBox>(w, "numEndAge"), "40");
  click(w, "cmdSearch");
  // The grid applies the age range, so Mr O Old is left out.
  EXPECT_EQ(grid(w), (std::vector<std::string>{"Mr E Edge|15/06/1985|ID Mr E Edge",
                                               "Mr Y Young|16/06/1995|ID Mr Y Young"}));
  click(w, "cmdPrint");
  click(w, "cmdVR");
  EXPECT_EQ(header("Name"), "Schedule of Client Birthdays.");
  EXPECT_EQ(header("IDNumber"), "ID Number");
  // The printed schedule holds every June client, including Mr O Old, so the age range limits only
  // the grid.
  EXPECT_EQ(printedRows(), (std::vector<std::vector<std::string>>{
                               {"1", "Mr O Old", "14/06/1985", "ID Mr O Old", ""},
                               {"1", "Mr E Edge", "15/06/1985", "ID Mr E Edge", ""},
                               {"1", "Mr Y Young", "16/06/1995", "ID Mr Y Young", ""}}));
  EXPECT_TRUE(report::rptMainPrint().reportFileName().ends_with("FndBirth.rpt"));
  EXPECT_EQ(lastPreviewTitle(),
            "Schedule of Birthdays - To export printout click on the suitcase button or goto "
            "Torvane Help");

  click(w, "Option2");
  click(w, "cmdSearch");
  EXPECT_EQ(headings(w), (QStringList{"Spouse", "BirthDate", "Client Name"}));
  // The spouses search keeps ages 30 to 40, and Mrs A Smith, born in 1990, falls inside.
  EXPECT_EQ(grid(w), std::vector<std::string>{"Mrs A Smith|20/06/1990|Mr Y Young"});

  click(w, "Option3");
  retype(child<ui::NumberBox>(w, "numStartAge"), "0");
  click(w, "Option9");
  click(w, "cmdSearch");
  // With a start age of 0 all three dependants qualify, and Option9 orders them by birth date:
  // 2012, 2015, 2018.
  EXPECT_EQ(grid(w), (std::vector<std::string>{"Kid Two|04/06/2012|Mr E Edge",
                                               "Kid One|03/06/2015|Mr E Edge",
                                               "Kid Four|05/06/2018|Mr E Edge"}));
  click(w, "cmdPrint");
  // cmdPD sends the schedule to the printer, which here writes printed.pdf; its text must contain
  // the header and the first row.
  click(w, "cmdPD");
  EXPECT_EQ(header("Name"), "Schedule of Dependants Birthdays.");
  EXPECT_EQ(header("NameA"), "Dependant");
  EXPECT_EQ(header("IDNumber"), "Client Name");
  EXPECT_EQ(printedRows().size(), 3u);
  const std::string printed = calc_test::pdfText(folder_.file("printed.pdf"));
  for (const char* text : {"Schedule of Dependants Birthdays.", "Dependant", "Client Name",
                           "Kid Two", "04/06/2012", "Mr E Edge"})
    EXPECT_NE(printed.find(text), std::string::npos) << text << "\n" << printed;
}

TEST_F(SearchWindows, ARefusedBirthdayCheckPrintsNothing) {
  reviewClients(clients);
  birthdayPeople(clients);
  // The review window's rows wait in DBSearch.
  click(reviews(), "cmdSearch");
  auto* w = birthdays();
  struct Case {
    int month;  // -1: none chosen
    const char* start;
    const char* end;
    const char* message;
    const char* focus;
  } cases[] = {
      {-1, "0", "99", "Please select a Month to search in.", "Combo1"},
      {5, "40", "30", "Please ensure that the 'From' Age is less than or equal to the 'End' Age.",
       "numStartAge"},
  };
  for (const Case& c : cases) {
    // Index -1 leaves no month chosen, which is the first case's refusal.
    child<QComboBox>(w, "Combo1")->setCurrentIndex(c.month);
    retype(child<ui::NumberBox>(w, "numStartAge"), c.start);
    retype(child<ui::NumberBox>(w, "numEndAge"), c.end);
    scripted().messages.clear();
    click(w, "cmdPrint");
    ASSERT_EQ(scripted().messages.size(), 1u) << c.message;
    EXPECT_EQ(scripted().lastMessage().text, c.message);
    EXPECT_EQ(scripted().lastMessage().style, 0);
    // Each refusal puts focus on the field it names, keeps Frame3 hidden, and leaves AllDetails
    // empty.
    EXPECT_TRUE(child(w, c.focus)->hasFocus()) << c.focus;
    EXPECT_FALSE(child(w, "Frame3")->isVisible());
    EXPECT_TRUE(printedRows().empty());
  }
  // Equal ages are accepted.
  retype(child<ui::NumberBox>(w, "numStartAge"), "40");
  retype(child<ui::NumberBox>(w, "numEndAge"), "40");
  scripted().messages.clear();
  click(w, "cmdSearch");
  EXPECT_TRUE(scripted().messages.empty());
}

TEST_F(SearchWindows, EachGridKeepsItsOwnSearchAndTheRecordIsLeftAlone) {
  reviewClients(clients);
  birthdayPeople(clients);
  // The record is marked as changed and not open. Searching and printing must leave its name and
  // both flags as they were.
  auto& rec = record::currentRecord();
  rec.set("Name", Variant("Unsaved Client"));
  rec.set("DataChanged", Variant(int16_t{1}));
  rec.set("ClientOpen", Variant(int16_t{0}));
  const record::ClientRecord before = rec;

  auto* r = reviews();
  click(r, "cmdSearch");
  const auto reviewRows = grid(r);
  auto* b = birthdays();
  child<QComboBox>(b, "Combo1")->setCurrentIndex(5);
  click(b, "cmdSearch");
  // The birthday search refills DBSearch, yet the review grid still shows its own rows.
  EXPECT_EQ(grid(r), reviewRows);
  EXPECT_EQ(grid(b).size(), 3u);
  click(r, "cmdPrint");
  click(r, "cmdVR");
  // The review print writes as many rows as the review grid shows, not the three birthday rows.
  EXPECT_EQ(printedRows().size(), reviewRows.size());

  EXPECT_EQ(rec.text("Name"), "Unsaved Client");
  EXPECT_EQ(rec.get("DataChanged"), before.get("DataChanged"));
  EXPECT_EQ(rec.get("ClientOpen"), before.get("ClientOpen"));
  click(b, "cmdOK");
  click(r, "cmdOK");
  // Closing both windows with cmdOK leaves nothing loaded in the registry.
  EXPECT_TRUE(main_->registry->loaded().isEmpty());
}

TEST_F(SearchWindows, AHeaderTableWithoutItsRowStopsThePrint) {
  reviewClients(clients);
  {
    auto d = db::Database::open(folder_.file("Print.mdb"));
    // The header table keeps its shape but loses its only row.
    d->execute("DELETE FROM AllDetailsHeader");
  }
  auto* w = reviews();
  click(w, "cmdPrint");
  click(w, "cmdVR");
  // The print is stopped with a message naming the table; no preview opens and AllDetails stays
  // empty.
  EXPECT_EQ(scripted().lastMessage().style, 16);
  EXPECT_NE(scripted().lastMessage().text.find("\"AllDetailsHeader\""), std::string::npos)
      << scripted().lastMessage().text;
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
  EXPECT_TRUE(printedRows().empty());
}

}  // namespace

// The focus after the window opens and what each Tab reaches from there, for a keyboard user.
TEST_F(SearchWindows, TabReadsTheCriteriaBeforeTheButtons) {
  // focusThenTabs lists the focus on opening, then the widget reached after each Tab. Its last
  // entry repeats its first, which shows the order wraps around.
  struct Case {
    const char* what;
    std::function<QWidget*()> open;
    std::vector<std::string> focusThenTabs;
  };
  const std::vector<Case> cases{
      {"review dates as opened",
       [this] { return reviews(); },
       {"Option1", "cmdOK", "cmdSearch", "cmdPrint", "DBGrid1", "Option1"}},
      {"review dates with a next-review range",
       [this] {
         auto* w = reviews();
         click(w, "Option3");
         child(w, "Option3")->setFocus();
         return w;
       },
       {"Option3", "dtNextRevDateStart", "dtNextRevDateEnd", "Option4", "Option8", "cmdOK",
        "cmdSearch", "cmdPrint", "DBGrid1", "Option3"}},
      // It opens in its top-left option group and reaches both groups, at their chosen
      // options, before the buttons.
      {"birthdays as opened",
       [this] { return birthdays(); },
       {"Option1", "Option8", "numStartAge", "numEndAge", "Combo1", "cmdOK", "cmdSearch",
        "cmdPrint", "DBGrid1", "Option1"}},
  };
  for (const Case& c : cases) {
    QWidget* w = c.open();
    // Lets pending events run so the focus set when the window opens is in place before it is
    // read.
    QApplication::processEvents();
    std::vector<std::string> reached;
    for (size_t i = 0; i < c.focusThenTabs.size(); ++i) {
      QWidget* f = QApplication::focusWidget();
      // Focus that has left the window is recorded as "(outside)" rather than by name.
      reached.push_back(f && w->isAncestorOf(f) ? f->objectName().toStdString() : "(outside)");
      if (f) QTest::keyClick(f, Qt::Key_Tab);
    }
    EXPECT_EQ(reached, c.focusThenTabs) << c.what;
    // Each case closes its window before the next one opens.
    child<QPushButton>(w, "cmdOK")->click();
  }
}

TEST_F(SearchWindows, ThePrintFrameTakesTheKeyboardAndGivesItBack) {
  reviewClients(clients);
  auto* w = reviews();
  auto* frame = child(w, "Frame3");
  auto* print = child(w, "cmdPrint");
  // Alt+P opens the print frame, with focus on cmdVR.
  QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(frame->isVisible());
  EXPECT_TRUE(child(w, "cmdVR")->hasFocus());
  // Esc gives the frame up, and the keyboard is where it was sent from.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(frame->isVisible());
  EXPECT_TRUE(print->hasFocus());
  EXPECT_TRUE(report::rptMainPrint().previews().empty());
  // Enter straight after Print previews the schedule, never sends it to the printer.
  QTest::keyClick(print, Qt::Key_Return);
  ASSERT_TRUE(frame->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(w->SearchPrintDest(), 0);
  EXPECT_EQ(report::rptMainPrint().previews().size(), 1u);
  EXPECT_TRUE(print->hasFocus());
}

// Every text a schedule lays out, and those that would not print whole in their room.
struct LaidOut {
  std::string all;
  std::vector<std::string> cut;
};
// Lays out the template with Print.mdb's data exactly as a print would. Every text's words are
// gathered into all, and any text wider than its rectangle by more than half a unit goes into cut.
LaidOut layOut(const std::string& folder, const char* templateFile) {
  std::ifstream in(folder + "/" + templateFile);
  std::stringstream text;
  text << in.rdbuf();
  const report::Template t = report::parseTemplate(text.str());
  const report::Document doc =
      report::layoutReport(t, report::loadReportData(folder + "/Print.mdb", t), "");
  LaidOut out;
  for (const report::Page& page : doc.pages)
    for (const report::TextOp& op : page.texts) {
      out.all += op.text.toStdString() + " ";
      if (report::printedWidth(op) > op.rect.width() + 0.5)
        out.cut.push_back(op.text.toStdString());
    }
  return out;
}

TEST_F(SearchWindows, SchedulesPrintLongNamesAndIdentitiesWhole) {
  // As long as the client database lets them be.
  const std::string longName =
      "Van der Merwe-Bezuidenhout, Johannes Petrus Christiaan Wilhelmus Jacobus Smit";
  const std::string longId = "Passport ZA-A01234567 issued in Pretoria";
  // The lengths are asserted so a failure points at the layout, not at texts too long to store.
  ASSERT_LE(longName.size(), 80u);
  ASSERT_LE(longId.size(), 40u);
  clients.client(longName, day(3, 12, 1961),
                 {{"IDNumber", Variant(longId)}, {"DTHNextReview", day(11, 1, 2027)}});
  clients.person(longName, "Van der Merwe-Bezuidenhout", day(3, 12, 1961),
                 {{"IDNumber", Variant(longId)},
                  {"DEP1", Variant("Anna-Marie Elizabeth Van der Merwe-Bezuidenhout")},
                  {"DEPDOB1", day(1, 12, 2010)}});
  // The texts are checked word by word, so a text laid out over several lines still counts as
  // whole.
  const auto wordsOf = [](const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
  };
  const auto expectWhole = [&](const char* templateFile, const std::vector<std::string>& texts) {
    const LaidOut printed = layOut(folder_.path(), templateFile);
    // The streamed message is evaluated only on failure, so front() is read only when cut is not
    // empty.
    EXPECT_TRUE(printed.cut.empty()) << templateFile << ": " << printed.cut.front();
    for (const std::string& t : texts)
      for (const std::string& word : wordsOf(t))
        EXPECT_NE(printed.all.find(word), std::string::npos) << templateFile << ": " << word;
  };

  // The next-review range for 2027 finds the long-named client through its DTHNextReview date.
  // cmdVR writes Print.mdb before FindCust.rpt is laid out.
  auto* r = reviews();
  click(r, "Option3");
  retype(child<ui::DateBox>(r, "dtNextRevDateStart"), "01/01/2027");
  retype(child<ui::DateBox>(r, "dtNextRevDateEnd"), "31/12/2027");
  click(r, "cmdPrint");
  click(r, "cmdVR");
  expectWhole("FindCust.rpt", {longName, longId, "11/01/2027",
                               "Schedule of Customers To Be Reviewed Next between 01/01/2027 and "
                               "31/12/2027"});

  auto* b = birthdays();
  // Index 11 is December, the month of both the long-named client's birth and the dependant's.
  child<QComboBox>(b, "Combo1")->setCurrentIndex(11);
  click(b, "Option3");
  click(b, "cmdPrint");
  click(b, "cmdVR");
  expectWhole("FndBirth.rpt", {"Anna-Marie Elizabeth Van der Merwe-Bezuidenhout", longName});
}
