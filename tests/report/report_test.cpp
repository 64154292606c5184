#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "core/value/Dates.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/Renderer.h"
#include "platform/report/ReportObject.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/DesktopServices.h"
#include "tests/support/WindowTests.h"

namespace {

using db::FieldDef;
using db::FieldType;
using tv::Variant;

const char* const kHeaders[] = {"Adviser One Brokers", "12 Long Street", "Cape Town 8001",
                                "Tel 021 555 0100"};
const char* const kFooters[] = {"Prepared from information supplied by the client",
                                "Figures are estimates only", "Footer line three",
                                "Footer line four"};

std::string pdfText(const std::string& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

// The document title a PDF file carries.
std::string pdfTitle(const std::string& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
  p.waitForFinished(30000);
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
    if (line.startsWith(QStringLiteral("Title:"))) return line.mid(6).trimmed().toStdString();
  return {};
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The texts appear in this order.
void expectInOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const auto& part : parts) {
    size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << "\"" << part << "\" missing or out of order in\n"
                                        << text;
    at = found + part.size();
  }
}

const char* kSummary =
    "title \"Client Summary\"\n"
    "line at 0 \"Client :\" at 40 field Client.Name\n"
    "line at 0 \"Capital :\" at 40 field Client.Capital mask \"### ### ###.00\" width 40 right\n"
    "line at 0 \"Born :\" at 40 field Client.BirthDate\n"
    "blank\n"
    "rows Amort\n"
    "  head line at 0 bold \"Year\" at 20 bold \"Note\"\n"
    "  head rule\n"
    "  line at 0 field Year at 20 field Note\n"
    "end\n";

class ReportTest : public ::testing::Test {
 public:
  void SetUp() override {
    window_test::application();
    ASSERT_TRUE(dir_.isValid());
    printDb_ = path("Print.mdb");
    buildPrintDatabase();
  }

  void TearDown() override {
    for (auto* preview : rpt_.previews()) delete preview;
  }

  // A print database with HeadFoot, a one-row table and two tables of rows; the report object
  // reads it.
  void buildPrintDatabase() {
    QFile::remove(QString::fromStdString(printDb_));
    auto d = db::Database::create(printDb_);
    std::vector<FieldDef> hf{inUse()};
    for (int i = 0; i < 4; ++i) hf.push_back(text("HEADERV" + std::to_string(i), 80));
    for (int i = 0; i < 4; ++i) hf.push_back(text("footv" + std::to_string(i), 80));
    d->createTable("HeadFoot", hf);
    d->createTable("Client", {inUse(), text("Name", 60), field("Capital", FieldType::Double),
                              field("BirthDate", FieldType::DateTime)});
    d->createTable("Amort", {inUse(), field("Year", FieldType::Integer), text("Note", 40)});
    d->createTable("ItemisePrint",
                   {inUse(), field("NewGrid", FieldType::Integer), text("IncomeSource", 60)});
    std::vector<std::pair<std::string, Variant>> lines;
    for (int i = 0; i < 4; ++i) {
      lines.push_back({"HEADERV" + std::to_string(i), kHeaders[i]});
      lines.push_back({"footv" + std::to_string(i), kFooters[i]});
    }
    addRow(*d, "HeadFoot", lines);
    addRow(*d, "Client",
           {{"Name", "Thandi Mokoena"},
            {"Capital", 1234567.891},
            {"BirthDate", Variant::date(tv::dayNumber(1970, 3, 15))}});
    d->close();
    report::setPrintDatabasePath(printDb_);
    writeFile("Summary.rpt", kSummary);
  }

  static FieldDef field(const std::string& name, FieldType type, int size = 0) {
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    return f;
  }
  static FieldDef inUse() { return field("In Use", FieldType::Boolean); }
  static FieldDef text(const std::string& name, int size) {
    return field(name, FieldType::Text, size);
  }

  static void addRow(db::Database& d, const std::string& table,
                     const std::vector<std::pair<std::string, Variant>>& values) {
    auto rs = d.openTable(table);
    rs->addNew();
    rs->setField("In Use", true);
    for (const auto& [name, value] : values) rs->setField(name, value);
    rs->update();
  }

  // Adds rows to a table of the print database, in the order given.
  void addRows(const std::string& table,
               const std::vector<std::vector<std::pair<std::string, Variant>>>& rows) {
    auto d = db::Database::open(printDb_);
    for (const auto& r : rows) addRow(*d, table, r);
  }

  void execute(const std::string& sql) { db::Database::open(printDb_)->execute(sql); }

  std::string path(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
  }
  void writeFile(const std::string& name, const std::string& content) const {
    std::ofstream(path(name), std::ios::binary) << content;
  }

  // Runs a template into a PDF file and gives the file's text, page by page ("\f" between).
  std::string runToPdf(const std::string& templateName, const std::string& pdfName = "out.pdf") {
    const std::string pdf = path(pdfName);
    rpt_.setReportFileName(path(templateName));
    rpt_.setDestination(report::ToFile);
    rpt_.setPrintFileName(pdf);
    rpt_.setAction(1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf)));
    return pdfText(pdf);
  }

  const std::vector<svc::ShownMessage>& messages() const { return services_.scripted.messages; }

  // The summary's preview, active as it opens for the user.
  report::PreviewWindow* activePreview() {
    rpt_.setReportFileName(path("Summary.rpt"));
    rpt_.setDestination(report::ToPreview);
    rpt_.setAction(1);
    EXPECT_EQ(rpt_.previews().size(), 1u);
    if (rpt_.previews().empty()) return nullptr;
    report::PreviewWindow* preview = rpt_.previews().back();
    preview->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
    return preview;
  }
  // The preview's tool bar button of an action.
  static QWidget* button(report::PreviewWindow* preview, const char* action) {
    return preview->findChild<QToolBar*>("tbPreview")
        ->widgetForAction(preview->findChild<QAction*>(action));
  }
  // A key to whatever has the focus.
  static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
  }

  svc::ScopedScriptedServices services_;
  QTemporaryDir dir_;
  std::string printDb_;
  report::ReportObject rpt_;
};

TEST_F(ReportTest, PrintsFieldsUnderTheirMasksRowsInStoredOrderAndHeadFoot) {
  // Stored order, not the order of Year.
  addRows("Amort", {{{"Year", int16_t{3}}, {"Note", "third year, added first"}},
                    {{"Year", int16_t{1}}, {"Note", "first year, added second"}},
                    {{"Year", int16_t{2}}, {"Note", "second year, added last"}}});
  const std::string text = runToPdf("Summary.rpt");
  EXPECT_TRUE(messages().empty());

  for (const char* line : kHeaders) EXPECT_NE(text.find(line), std::string::npos) << line;
  for (const char* line : kFooters) EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_NE(text.find("Thandi Mokoena"), std::string::npos);
  EXPECT_NE(text.find("1 234 567.89"), std::string::npos) << text;
  EXPECT_NE(text.find("15/03/1970"), std::string::npos);
  EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
  expectInOrder(text, {"Year", "third year, added first", "first year, added second",
                       "second year, added last"});
}

TEST_F(ReportTest, LongSchedulesRunOverPagesEachWithHeadFootPageNumberAndHeadings) {
  std::vector<std::vector<std::pair<std::string, Variant>>> rows;
  for (int i = 1; i <= 150; ++i) {
    char note[16];
    std::snprintf(note, sizeof note, "Row %03d", i);
    rows.push_back({{"Year", static_cast<int16_t>(i)}, {"Note", note}});
  }
  addRows("Amort", rows);
  const std::string text = runToPdf("Summary.rpt");

  std::vector<std::string> pages;
  for (size_t start = 0, ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
    pages.push_back(text.substr(start, ff - start));
  ASSERT_GE(pages.size(), 3u);
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    EXPECT_NE(pages[i].find(kHeaders[0]), std::string::npos);
    EXPECT_NE(pages[i].find(kFooters[3]), std::string::npos);
    EXPECT_NE(
        pages[i].find("Page " + std::to_string(i + 1) + " of " + std::to_string(pages.size())),
        std::string::npos);
    EXPECT_NE(pages[i].find("Note"), std::string::npos);  // headings repeat on each page
  }
  std::vector<std::string> order;
  for (const auto& r : rows) order.push_back(r[1].second.toText());
  expectInOrder(text, order);
}

TEST_F(ReportTest, GroupsPrintOneSectionPerValueInFirstAppearanceOrder) {
  writeFile("ItPrint.rpt",
            "rows ItemisePrint group NewGrid\n"
            "  head line at 0 \"Section\" at 30 field NewGrid\n"
            "  first line at 0 bold field IncomeSource\n"
            "  line at 10 field IncomeSource\n"
            "  foot rule\n"
            "end\n");
  addRows("ItemisePrint", {{{"NewGrid", int16_t{2}}, {"IncomeSource", "Title Two"}},
                           {{"NewGrid", int16_t{1}}, {"IncomeSource", "Title One"}},
                           {{"NewGrid", int16_t{2}}, {"IncomeSource", "Item 2a"}},
                           {{"NewGrid", int16_t{1}}, {"IncomeSource", "Item 1a"}},
                           {{"NewGrid", int16_t{3}}, {"IncomeSource", "Title Three"}}});
  const std::string text = runToPdf("ItPrint.rpt");
  EXPECT_EQ(count(text, "Section"), 3u);
  expectInOrder(text, {"Title Two", "Item 2a", "Title One", "Item 1a", "Title Three"});
}

TEST_F(ReportTest, ALongWrappedMemoRunsOnAcrossPages) {
  std::string memo;
  for (int i = 0; i < 3000; ++i) memo += "word" + std::to_string(i) + " ";
  {
    auto d = db::Database::open(printDb_);
    d->createTable("Notes", {inUse(), field("Notes", FieldType::Memo)});
    addRow(*d, "Notes", {{"Notes", memo}});
  }
  writeFile("Notes.rpt", "line at 0 \"Notes :\" at 30 field Notes.Notes wrap\n");
  const std::string text = runToPdf("Notes.rpt");
  EXPECT_GE(count(text, "\f"), 2u);
  expectInOrder(text, {"word0 ", "word1500 ", "word2999"});
}

TEST_F(ReportTest, AFailedRunShowsOneCriticalMessageNamingWhatIsMissingAndPrintsNothing) {
  struct Case {
    const char* what;
    std::function<void(ReportTest&)> arrange;
    std::string templateName;
    std::string named;
  };
  const std::vector<Case> cases = {
      {"template", [](ReportTest&) {}, "Nowhere.rpt", "Nowhere.rpt"},
      {"print database", [](ReportTest& t) { report::setPrintDatabasePath(t.path("Gone.mdb")); },
       "Summary.rpt", "Gone.mdb"},
      {"table", [](ReportTest& t) { t.writeFile("T.rpt", "line field Missing.Name\n"); }, "T.rpt",
       "\"Missing\""},
      {"field", [](ReportTest& t) { t.writeFile("T.rpt", "line field Client.Nickname\n"); },
       "T.rpt", "\"Nickname\""},
      {"row of a one-row table", [](ReportTest& t) { t.execute("DELETE FROM Client"); },
       "Summary.rpt", "\"Client\""},
      {"HeadFoot row", [](ReportTest& t) { t.execute("DELETE FROM HeadFoot"); }, "Summary.rpt",
       "\"HeadFoot\""},
      {"faulty template", [](ReportTest& t) { t.writeFile("T.rpt", "title \"x\"\nline at\n"); },
       "T.rpt", "line 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buildPrintDatabase();
    services_.scripted.messages.clear();
    c.arrange(*this);
    const std::string pdf = path("never.pdf");
    rpt_.setReportFileName(path(c.templateName));
    rpt_.setPrintFileName(pdf);
    rpt_.setDestination(report::ToFile);
    rpt_.setAction(1);
    rpt_.setDestination(report::ToPreview);
    rpt_.setAction(1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    EXPECT_TRUE(rpt_.previews().empty());
    ASSERT_EQ(messages().size(), 2u);  // one for each run
    for (const auto& m : messages()) {
      EXPECT_EQ(m.style, svc::style::Critical);
      EXPECT_NE(m.text.find(c.named), std::string::npos) << m.text;
    }
  }
}

TEST_F(ReportTest, PreviewTakesTheTitleSetForItsRunOrElseTheTemplatesOwn) {
  rpt_.setReportFileName(path("Summary.rpt"));
  rpt_.setDestination(report::ToPreview);
  rpt_.setWindowTitle("Personal Details ");
  rpt_.setAction(1);
  rpt_.setAction(1);  // no title set for this run: not the last report's title
  writeFile("Untitled.rpt", "line \"x\"\n");
  rpt_.setReportFileName(path("Untitled.rpt"));
  rpt_.setAction(1);

  EXPECT_TRUE(messages().empty());
  const auto previews = rpt_.previews();
  ASSERT_EQ(previews.size(), 3u);
  EXPECT_EQ(previews[0]->windowTitle().toStdString(), "Personal Details ");
  EXPECT_EQ(previews[1]->windowTitle().toStdString(), "Client Summary");
  EXPECT_EQ(previews[2]->windowTitle().toStdString(), "Untitled");  // a template without a title
  for (auto* p : previews) {
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->objectName(), "ReportPreview");
    EXPECT_EQ(p->document().pages.size(), 1u);
    p->grab();  // draws the pages
  }
  EXPECT_EQ(rpt_.windowTitle(), "Personal Details ");
}

TEST_F(ReportTest, PreviewExportsThePagesOfItsOwnRun) {
  addRows("Amort", {{{"Year", int16_t{1}}, {"Note", "kept in the preview"}}});
  rpt_.setReportFileName(path("Summary.rpt"));
  rpt_.setDestination(report::ToPreview);
  rpt_.setAction(1);
  ASSERT_EQ(rpt_.previews().size(), 1u);
  report::PreviewWindow* preview = rpt_.previews()[0];

  // The caller refills the print tables for its next report straight away.
  execute("DELETE FROM Amort");
  addRows("Amort", {{{"Year", int16_t{1}}, {"Note", "the next report"}}});

  services_.scripted.fileDialogResults.push_back(std::nullopt);  // cancelled: nothing happens
  services_.scripted.fileDialogResults.push_back(path("export.pdf"));
  auto* exportAction = preview->findChild<QAction*>("actExport");
  ASSERT_NE(exportAction, nullptr);
  exportAction->trigger();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path("export.pdf"))));
  exportAction->trigger();
  ASSERT_EQ(services_.scripted.fileDialogs.size(), 2u);
  EXPECT_TRUE(services_.scripted.fileDialogs[0].save);
  EXPECT_TRUE(messages().empty());

  const std::string text = pdfText(path("export.pdf"));
  EXPECT_NE(text.find("kept in the preview"), std::string::npos);
  EXPECT_EQ(text.find("the next report"), std::string::npos);
}

// The reports' titles send the user to "the suitcase button" to export.
TEST_F(ReportTest, PreviewsExportButtonShowsASuitcaseBesideItsCaption) {
  rpt_.setReportFileName(path("Summary.rpt"));
  rpt_.setDestination(report::ToPreview);
  rpt_.setAction(1);
  ASSERT_EQ(rpt_.previews().size(), 1u);
  auto* buttons = rpt_.previews()[0]->findChild<QToolBar*>("tbPreview");
  ASSERT_NE(buttons, nullptr);
  auto* exportButton = qobject_cast<QToolButton*>(
      buttons->widgetForAction(rpt_.previews()[0]->findChild<QAction*>("actExport")));
  ASSERT_NE(exportButton, nullptr);
  EXPECT_FALSE(exportButton->icon().isNull());
  EXPECT_EQ(exportButton->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  EXPECT_EQ(exportButton->text(), "&Export to PDF");
  EXPECT_FALSE(window_test::saveScreenshot(buttons, "preview-buttons").isEmpty());
}

TEST_F(ReportTest, ThePreviewExportsAPdfWithTheKeyboardAlone) {
  report::PreviewWindow* preview = activePreview();
  ASSERT_NE(preview, nullptr);
  QWidget* print = button(preview, "actPrint");
  QWidget* exportButton = button(preview, "actExport");

  // It opens on Print, showing the focus there: the button looks otherwise once Tab moves on.
  ASSERT_EQ(QApplication::focusWidget(), print);
  const QImage printFocused = print->grab().toImage();
  std::vector<QWidget*> walk;
  for (int i = 0; i < 3; ++i) {
    press(Qt::Key_Tab);
    walk.push_back(QApplication::focusWidget());
    if (i == 0) {
      EXPECT_NE(print->grab().toImage(), printFocused);
    }
  }
  EXPECT_EQ(walk,
            (std::vector<QWidget*>{exportButton, preview->findChild<QWidget*>("scrPages"), print}));

  services_.scripted.fileDialogResults = {path("by-enter.pdf"), std::nullopt, path("by-alt.pdf")};
  press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), exportButton);
  press(Qt::Key_Return);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(path("by-enter.pdf"))));
  press(Qt::Key_Space);  // the dialog cancelled: nothing written, nothing said
  EXPECT_EQ(services_.scripted.fileDialogs.size(), 2u);
  press(Qt::Key_Tab);  // Alt+E from the pages
  press(Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(services_.scripted.fileDialogs.size(), 3u);
  EXPECT_NE(pdfText(path("by-alt.pdf")).find("Thandi Mokoena"), std::string::npos);
  EXPECT_TRUE(messages().empty());

  press(Qt::Key_Escape);
  EXPECT_FALSE(preview->isVisible());
}

// Printing through Qt's own printers on a machine with no printer installed: a printer that
// writes a file shows, in its PDF file, what was printed.
class PrinterTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    report::printSettings() = {};  // as the program starts
  }
  void TearDown() override {
    report::printSettings() = {};
    ReportTest::TearDown();
  }
  svc::ScriptedServices& scripted() { return services_.scripted; }

  // Printer Setup, choosing to print to a file.
  void chooseFilePrinter() {
    scripted().printerSetupResults.push_back(svc::PrinterChoice{.toFile = true});
    rpt_.printerSetup();
  }
  // "Print directly to printer" of the summary.
  void printDirectly() {
    rpt_.setReportFileName(path("Summary.rpt"));
    rpt_.setDestination(report::ToPrinter);
    rpt_.setAction(1);
  }
  static svc::PrintAnswer toFile(const std::string& file, int copies = 1) {
    svc::PrintAnswer answer;
    answer.printer.toFile = true;
    answer.file = file;
    answer.copies = copies;
    return answer;
  }
  void pressPrint(report::PreviewWindow* preview) {
    preview->findChild<QAction*>("actPrint")->trigger();
  }
  std::string contents(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string printed() const { return path("printer.pdf"); }
  // A PDF file holds every copy drawn.
  int printedPages(const std::string& pdf) { return static_cast<int>(count(pdfText(pdf), "\f")); }
};

TEST_F(PrinterTest, EveryFailedPrintSaysSoAndTheNextPrintWorks) {
  struct Case {
    const char* what;
    svc::PrinterChoice printer;
    std::string file;  // named for the failing print
    std::vector<std::string> told;
  };
  const std::string unwritable = path("no such folder/summary.pdf");
  const std::vector<Case> cases = {
      {"no printer installed",
       {},
       "",
       {"\"Client Summary\"", "no printer is installed", "Printer Setup", "Export to PDF"}},
      {"a printer that is not installed",
       {.printer = "Office Laser"},
       "",
       {"\"Client Summary\"", "\"Office Laser\" is not installed", "Printer Setup"}},
      {"a file that cannot be written",
       {.toFile = true},
       unwritable,
       {"\"Client Summary\"", "could not be written to \"" + unwritable + "\""}},
  };
  for (const bool fromPreview : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(fromPreview ? "the preview's Print: " : "directly: ") + c.what);
      report::printSettings() = {};
      scripted().messages.clear();
      QFile::remove(QString::fromStdString(printed()));
      report::PreviewWindow* preview = fromPreview ? activePreview() : nullptr;
      if (fromPreview) {
        ASSERT_NE(preview, nullptr);
        scripted().printDialogResults = {svc::PrintAnswer{.printer = c.printer, .file = c.file},
                                         toFile(printed())};
        pressPrint(preview);
      } else {
        report::printSettings().printer = c.printer;
        scripted().fileDialogResults = {c.file};
        printDirectly();
        EXPECT_TRUE(rpt_.lastRunFailed());
      }
      ASSERT_EQ(messages().size(), 1u);
      EXPECT_EQ(messages()[0].style, svc::style::Critical);
      EXPECT_EQ(messages()[0].title, "Report Error !");
      for (const auto& part : c.told)
        EXPECT_NE(messages()[0].text.find(part), std::string::npos) << messages()[0].text;

      // The next print, to a PDF file, is printed in full and nothing more is said.
      if (fromPreview) {
        pressPrint(preview);
        delete preview;
      } else {
        chooseFilePrinter();
        scripted().fileDialogResults = {printed()};
        printDirectly();
        EXPECT_FALSE(rpt_.lastRunFailed());
      }
      EXPECT_EQ(messages().size(), 1u) << messages().back().text;
      EXPECT_NE(pdfText(printed()).find("Thandi Mokoena"), std::string::npos);
      EXPECT_EQ(scripted().waitCursorDepth, 0);
    }
  }
}

TEST_F(PrinterTest, AFilePrinterAsksForTheFileAtEachPrintAndReplacesNoFileUnasked) {
  chooseFilePrinter();  // chooses only: asks for no file and writes none
  EXPECT_TRUE(scripted().fileDialogs.empty());
  EXPECT_EQ(QDir(dir_.path()).entryList({"*.pdf"}), QStringList());

  rpt_.setWindowTitle("Loan Schedule");
  scripted().fileDialogResults = {path("a.pdf")};
  printDirectly();
  execute("UPDATE Client SET Name = 'Second Client'");
  rpt_.setWindowTitle("Blank Death/Disability");
  scripted().fileDialogResults = {path("b.pdf")};
  printDirectly();

  // Each print asked, proposing its own title as the name, in the folder last used.
  ASSERT_EQ(scripted().fileDialogs.size(), 2u);
  for (const auto& asked : scripted().fileDialogs) EXPECT_TRUE(asked.save);
  EXPECT_TRUE(scripted().fileDialogs[0].initialPath.ends_with("/Loan Schedule.pdf"))
      << scripted().fileDialogs[0].initialPath;
  EXPECT_EQ(scripted().fileDialogs[1].initialPath, path("Blank Death-Disability.pdf"));
  EXPECT_NE(pdfText(path("a.pdf")).find("Thandi Mokoena"), std::string::npos);
  EXPECT_EQ(pdfText(path("a.pdf")).find("Second Client"), std::string::npos);
  EXPECT_NE(pdfText(path("b.pdf")).find("Second Client"), std::string::npos);

  // A file named in a print's dialog is for that print alone: the next direct print asks again,
  // and cancelling that dialog cancels the print quietly.
  report::PreviewWindow* preview = activePreview();
  ASSERT_NE(preview, nullptr);
  scripted().printDialogResults = {toFile(path("c.pdf"))};
  pressPrint(preview);
  ASSERT_EQ(scripted().printDialogs.size(), 1u);
  EXPECT_EQ(scripted().printDialogs[0].title, "Client Summary");
  EXPECT_EQ(scripted().printDialogs[0].file, path("Client Summary.pdf"));
  const std::string first = contents("c.pdf");
  ASSERT_FALSE(first.empty());
  printDirectly();  // the file dialog cancelled
  EXPECT_EQ(scripted().fileDialogs.size(), 3u);
  EXPECT_FALSE(rpt_.lastRunFailed());
  EXPECT_EQ(contents("c.pdf"), first);
  EXPECT_EQ(QDir(dir_.path()).entryList({"*.pdf"}), (QStringList{"a.pdf", "b.pdf", "c.pdf"}));
  EXPECT_TRUE(messages().empty()) << messages().front().text;
}

// A preview's caption may carry a hint on exporting after the report's title; what the adviser is
// told and offered calls the report by its title alone, and the preview keeps its caption.
TEST_F(PrinterTest, MessagesFilesAndDocumentsNameTheReportWithoutThePreviewsExportHint) {
  const std::string hint =
      " - To export printout click on the suitcase button or goto Torvane Help";
  struct Case {
    std::string caption;
    std::string title;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"Inflation" + hint, "Inflation", "Inflation.pdf"},
      {"Schedule of Birthdays" + hint, "Schedule of Birthdays", "Schedule of Birthdays.pdf"},
      {"Schedule of Customers Needs Analysis Review Dates" + hint,
       "Schedule of Customers Needs Analysis Review Dates",
       "Schedule of Customers Needs Analysis Review Dates.pdf"},
      {"Itemised Details" + hint, "Itemised Details", "Itemised Details.pdf"},
      {"R/A Advantage - To export printout click on the suitcase button or goto Qorvel Help",
       "R/A Advantage", "R-A Advantage.pdf"},
      {"Loan Schedule", "Loan Schedule", "Loan Schedule.pdf"},
      {"Loans - Monthly Repayment", "Loans - Monthly Repayment", "Loans - Monthly Repayment.pdf"},
      {"Loans - Monthly Repayment" + hint, "Loans - Monthly Repayment",
       "Loans - Monthly Repayment.pdf"},
      // Blanks a caption carries round its title are no part of the report's name.
      {"Personal Details ", "Personal Details", "Personal Details.pdf"},
      {" Itemised Details " + hint, "Itemised Details", "Itemised Details.pdf"},
  };
  const std::string exported = path("export.pdf");
  const std::string unwritable = path("no such folder/export.pdf");
  const auto proposed = [](const std::string& file) {
    return std::filesystem::path(file).filename().string();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    report::printSettings() = {};
    scripted().messages.clear();
    const std::string named = "The report \"" + c.title + "\" ";

    // Print directly with no printer installed.
    rpt_.setWindowTitle(c.caption);
    printDirectly();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.starts_with(named + "could not be printed:"))
        << messages()[0].text;

    // Print directly to a file.
    chooseFilePrinter();
    scripted().fileDialogResults = {printed()};
    rpt_.setWindowTitle(c.caption);
    printDirectly();
    ASSERT_FALSE(scripted().fileDialogs.empty());
    EXPECT_EQ(proposed(scripted().fileDialogs.back().initialPath), c.file);
    EXPECT_EQ(pdfTitle(printed()), c.title);

    // The preview's Print and Export to PDF.
    rpt_.setWindowTitle(c.caption);
    report::PreviewWindow* preview = activePreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle().toStdString(), c.caption);
    pressPrint(preview);  // the dialog cancelled
    ASSERT_FALSE(scripted().printDialogs.empty());
    EXPECT_EQ(scripted().printDialogs.back().title, c.title);
    EXPECT_EQ(proposed(scripted().printDialogs.back().file), c.file);
    scripted().fileDialogResults = {exported, unwritable};
    auto* exportAction = preview->findChild<QAction*>("actExport");
    exportAction->trigger();
    EXPECT_EQ(proposed(scripted().fileDialogs.back().initialPath), c.file);
    EXPECT_EQ(pdfTitle(exported), c.title);
    exportAction->trigger();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].text, named + "could not be written to \"" + unwritable + "\".");
    delete preview;
  }
}

TEST_F(PrinterTest, PrinterDestinationPrintsTheCopiesLastSet) {
  chooseFilePrinter();
  scripted().fileDialogResults = {printed(), path("other.pdf")};
  rpt_.setReportFileName(path("Summary.rpt"));
  rpt_.setCopiesToPrinter(3);
  rpt_.setDestination(report::ToPrinter);
  rpt_.setAction(1);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(printedPages(printed()), 3);
  EXPECT_NE(pdfText(printed()).find("Thandi Mokoena"), std::string::npos);

  // Another window prints without setting the copies: the last number set still holds.
  writeFile("Other.rpt", "title \"Other\"\nline \"another report\"\n");
  rpt_.setReportFileName(path("Other.rpt"));
  rpt_.setAction(1);
  EXPECT_EQ(printedPages(path("other.pdf")), 3);
  EXPECT_NE(pdfText(path("other.pdf")).find("another report"), std::string::npos);
  EXPECT_TRUE(rpt_.previews().empty());
}

TEST_F(PrinterTest, ThePreviewsPrintOpensThePrintDialogForPrinterCopiesAndPages) {
  std::vector<std::vector<std::pair<std::string, Variant>>> rows;
  for (int i = 1; i <= 150; ++i) rows.push_back({{"Year", static_cast<int16_t>(i)}});
  addRows("Amort", rows);
  rpt_.setReportFileName(path("Summary.rpt"));
  rpt_.setCopiesToPrinter(2);
  rpt_.setDestination(report::ToPreview);
  rpt_.setAction(1);
  ASSERT_EQ(rpt_.previews().size(), 1u);
  report::PreviewWindow* preview = rpt_.previews()[0];
  const int pages = static_cast<int>(preview->document().pages.size());
  ASSERT_GE(pages, 3);

  pressPrint(preview);  // the dialog cancelled: nothing printed, nothing said
  ASSERT_EQ(scripted().printDialogs.size(), 1u);
  const svc::PrintRequest& asked = scripted().printDialogs[0];
  EXPECT_EQ(asked.title, "Client Summary");
  EXPECT_EQ(asked.copies, 2);
  EXPECT_EQ(asked.pages, pages);
  EXPECT_EQ(asked.printer, svc::PrinterChoice{});
  EXPECT_EQ(QDir(dir_.path()).entryList({"*.pdf"}), QStringList());

  svc::PrintAnswer second = toFile(printed(), 3);
  second.fromPage = second.toPage = 2;
  scripted().printDialogResults = {second};
  pressPrint(preview);
  const std::string text = pdfText(printed());
  EXPECT_EQ(count(text, "\f"), 3u);
  EXPECT_EQ(count(text, "Page 2 of " + std::to_string(pages)), 3u);
  EXPECT_TRUE(messages().empty());
  // The printer chosen there is the one later prints start from.
  EXPECT_TRUE(report::printSettings().printer.toFile);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_FALSE(scripted().waitCursorCalls.empty());
  EXPECT_EQ(scripted().waitCursorDepth, 0);
}

TEST_F(PrinterTest, ThePreviewPrintsByItsKeys) {
  report::PreviewWindow* preview = activePreview();
  ASSERT_NE(preview, nullptr);
  const QString printedFile = QString::fromStdString(printed());
  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  // Enter and Space on Print as it opens; then from Export to PDF, its access key and Ctrl+P.
  const Case cases[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                        {"Space", Qt::Key_Space, Qt::NoModifier},
                        {"Alt+P", Qt::Key_P, Qt::AltModifier},
                        {"Ctrl+P", Qt::Key_P, Qt::ControlModifier}};
  size_t dialogs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.modifiers != Qt::NoModifier) button(preview, "actExport")->setFocus(Qt::TabFocusReason);
    QFile::remove(printedFile);
    scripted().printDialogResults = {toFile(printed())};
    press(c.key, c.modifiers);
    EXPECT_EQ(scripted().printDialogs.size(), ++dialogs);
    EXPECT_TRUE(QFile::exists(printedFile));
  }
  EXPECT_TRUE(scripted().fileDialogs.empty());
  EXPECT_TRUE(messages().empty());
}

TEST_F(PrinterTest, PrinterSetupKeepsTheChoiceForLaterPrintsAndIgnoresCancel) {
  const svc::PrinterChoice office{.printer = "Office Laser",
                                  .colour = svc::PrinterChoice::Colour::GreyScale,
                                  .duplex = svc::PrinterChoice::Duplex::LongSide};
  scripted().printerSetupResults = {office, std::nullopt};
  rpt_.printerSetup();
  rpt_.printerSetup();  // cancelled: the choice stays
  ASSERT_EQ(scripted().printerSetups.size(), 2u);
  EXPECT_EQ(scripted().printerSetups[0], svc::PrinterChoice{});
  EXPECT_EQ(scripted().printerSetups[1], office);
  EXPECT_EQ(report::printSettings().printer, office);

  report::PreviewWindow* preview = activePreview();
  ASSERT_NE(preview, nullptr);
  pressPrint(preview);
  ASSERT_EQ(scripted().printDialogs.size(), 1u);
  EXPECT_EQ(scripted().printDialogs[0].printer, office);
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(scripted().fileDialogs.empty());
}

// The desktop's own dialogs, worked as an adviser would: Printer Setup's OK chooses without
// asking about a file it never writes; a print's dialog proposes the print's own file.
TEST_F(PrinterTest, TheDesktopDialogsChooseAndProposeThisPrintsFile) {
  ui::DesktopServices desktop;
  std::vector<QString> boxes;
  // Presses OK in the print dialog once it shows; a box that asks something instead is noted and
  // closed, and the dialog then cancelled.
  const auto pressOk = [&boxes] {
    auto* poll = new QTimer;
    auto dialog = std::make_shared<QPointer<QPrintDialog>>();
    QObject::connect(poll, &QTimer::timeout, [poll, dialog, &boxes] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          boxes.push_back(box->text());
          box->reject();
          return;
        }
        if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible() && !*dialog) {
          *dialog = d;
          // Not from here: a box the click asks waits in a loop of its own.
          QTimer::singleShot(0, d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                             &QPushButton::click);
          return;
        }
      }
      if (!*dialog) return;
      if (!(*dialog)->isVisible())
        poll->deleteLater();
      else
        (*dialog)->reject();  // still open after its OK: it asked something
    });
    poll->start(20);
  };
  pressOk();
  std::optional<svc::PrinterChoice> chosen = desktop.printerSetupDialog({.toFile = true});
  ASSERT_TRUE(chosen.has_value());
  EXPECT_TRUE(chosen->toFile);
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();

  svc::PrintRequest request;
  request.title = "Client Summary";
  request.printer.toFile = true;
  request.file = path("Client Summary.pdf");
  request.copies = 2;
  request.pages = 3;
  pressOk();
  std::optional<svc::PrintAnswer> answer = desktop.printDialog(request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->printer.toFile);
  EXPECT_EQ(answer->file, request.file);
  EXPECT_EQ(answer->copies, 2);
  EXPECT_EQ(answer->fromPage, 0);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(request.file)));
}

TEST_F(ReportTest, FindsTheTemplateByAWindowsStylePathInAnyCase) {
  writeFile("EstateAn.rpt", "line \"estate analysis\"\n");
  const std::string folder = dir_.path().toStdString();
  for (const std::string& name :
       {folder + "\\EstateAn.rpt", folder + "/ESTATEAN.RPT", folder + "\\estatean.rpt"}) {
    SCOPED_TRACE(name);
    rpt_.setReportFileName(name);
    rpt_.setDestination(report::ToFile);
    rpt_.setPrintFileName(path("estate.pdf"));
    rpt_.setAction(1);
    EXPECT_TRUE(messages().empty());
    EXPECT_NE(pdfText(path("estate.pdf")).find("estate analysis"), std::string::npos);
    QFile::remove(QString::fromStdString(path("estate.pdf")));
  }
}

TEST_F(ReportTest, AMissingTemplateIsNamedWithThisPlatformsSeparator) {
  const std::string folder = dir_.path().toStdString();
  rpt_.setReportFileName(folder + "\\PersDetl.rpt");
  rpt_.setDestination(report::ToPreview);
  rpt_.setAction(1);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].text.find("\"" + folder + "/PersDetl.rpt\""), std::string::npos)
      << messages()[0].text;
  EXPECT_EQ(messages()[0].text.find('\\'), std::string::npos) << messages()[0].text;
}

TEST(ReportAccessor, GivesTheMainWindowsObjectWhileItLives) {
  report::ReportObject* fallback = &report::rptMainPrint();
  {
    report::ReportObject mainWindows;
    EXPECT_EQ(&report::rptMainPrint(), &mainWindows);
  }
  EXPECT_EQ(&report::rptMainPrint(), fallback);
}

// Over-long words: the kind that has no blanks to break at. Capitals and signs only, so that no
// header, footer or page-number word of a page can be mistaken for a piece of it.
QString longWord() {
  const QString unit = QStringLiteral("WILHELMINA.MOKOENA@LONGDOMAIN-EXAMPLE.CO.ZA/");
  QString word;
  while (word.size() < 200) word += unit;
  return word.left(200);
}

constexpr double kMm = 72.0 / 25.4;
constexpr double kLeftMargin = 15 * kMm;

TEST(ReportLayout, AWordWiderThanItsBoxBreaksWhenWrappedIsClippedWhenNot) {
  window_test::application();
  struct Case {
    const char* options;  // of the long word's item, which starts 20 mm from the margin
    double boxMm;         // the box the word's pieces must keep to
    bool wholeWord;       // every character printed, in order (else a clipped start)
    size_t minLines;
  };
  const std::vector<Case> cases = {
      {"width 40 wrap", 40, true, 2},
      {"width 40 right wrap", 40, true, 2},
      {"width 40", 40, false, 1},
      {"width 40 centre bold", 40, false, 1},
      {"wrap", 160, true, 2},  // no width: the box runs to the right margin
      {"width 1 wrap", 1, true, 200},
      {"width 1", 1, false, 0},  // not even one character fits: nothing is drawn
  };
  report::ReportData data;
  data.headerLines.assign(4, "");
  data.footerLines.assign(4, "");
  const QString word = longWord();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const auto t = report::parseTemplate("line at 20 \"" + word.toStdString() + "\" " + c.options +
                                         " at 70 \"next\"\n");
    const report::Document doc = report::layoutReport(t, data, "Long");
    const double left = kLeftMargin + 20 * kMm;
    const double right = left + c.boxMm * kMm;
    QString printed;
    size_t lines = 0;
    for (const auto& page : doc.pages) {
      for (const auto& op : page.texts) {
        if (op.text == "next" || op.text.startsWith("Page ")) continue;
        SCOPED_TRACE(op.text.toStdString());
        ++lines;
        printed += op.text;
        EXPECT_GE(op.rect.left(), left - 1e-6);
        EXPECT_LE(op.rect.right(), right + 1e-6);
        // Only a box narrower than one character holds a line wider than itself, drawn clipped.
        if (report::printedWidth(op) > op.rect.width() + 1e-6) {
          EXPECT_EQ(op.text.size(), 1);
          EXPECT_TRUE(op.clip);
        }
      }
    }
    EXPECT_GE(lines, c.minLines);
    if (c.wholeWord) {
      EXPECT_EQ(printed, word);
    } else {
      EXPECT_TRUE(word.startsWith(printed)) << printed.toStdString();
    }
    if (c.minLines > 100) {
      EXPECT_GE(doc.pages.size(), 3u);  // one character a line
    }
  }
}

TEST(ReportLayout, WrappingBreaksTheLongWordOnlyAndWithoutWidthStillPrintsTheWholeText) {
  window_test::application();
  report::ReportData data;
  data.headerLines.assign(4, "");
  data.footerLines.assign(4, "");
  const QString word = longWord();
  auto printed = [&](const std::string& line) {
    std::vector<QString> texts;
    for (const auto& page : report::layoutReport(report::parseTemplate(line), data, "").pages)
      for (const auto& op : page.texts)
        if (!op.text.startsWith("Page ")) texts.push_back(op.text);
    return texts;
  };
  // The long word starts a line of its own; the words after it may join its last piece.
  const auto wrapped =
      printed("line at 0 \"Mail to: " + word.toStdString() + " or phone\" width 40 wrap\n");
  ASSERT_GE(wrapped.size(), 3u);
  EXPECT_EQ(wrapped.front(), "Mail to:");
  EXPECT_TRUE(wrapped[1].startsWith(word.left(4)));
  QString joined;
  for (const auto& line : wrapped) joined += QString(line).remove(' ');
  EXPECT_EQ(joined, "Mailto:" + word + "orphone");
  // No width, no wrap: printed whole as before, whatever it runs into.
  EXPECT_EQ(printed("line at 20 \"" + word.toStdString() + "\"\n"), std::vector<QString>{word});
}

// A value too wide for its room is never cut: a figure prints whole at a smaller size, a text
// (a name the adviser typed, a caption the window wrote) goes on onto the next lines of its room,
// broken between characters only where a word is wider than the room, and printed smaller only
// where a single character is. The header and footer lines, a line each, print smaller.
TEST(ReportLayout, AValueTooWideForItsRoomPrintsWholeAndKeepsToItsRoom) {
  window_test::application();
  const std::string name = "Ms N Van der Merwe-Dlamini-Abrahamse-Oosthuizen-Smith";
  const std::string wide(80, 'W');
  struct Case {
    const char* line;
    std::string value;    // what prints: a field's value, or the header line where `header`
    bool header;          // the value is the first header line
    double size;          // the template's size for it
    double fromMm, toMm;  // its room, from the left margin
    size_t lines;         // how many lines it takes
    bool smaller;         // printed below the template's size
  };
  const std::vector<Case> cases = {
      {"line at 0 field Totals.Amount mask \"### ### ##0\" width 12 right at 20 \"next\"",
       "987 654 321", false, 10, 0, 12, 1, true},
      {"line at 0 field Totals.Name width 40 at 45 \"next\"", name, false, 10, 0, 40, 2, false},
      {"line at 100 bold size 12 field Totals.Name width 80", name, false, 12, 100, 180, 2, false},
      {"line at 0 field Totals.Name right width 40", name, false, 10, 0, 40, 2, false},
      // Without a box: up to the next item placed by position, less what comes between.
      {"line at 0 field Totals.Name at 30 \"next\"", name, false, 10, 0, 30, 3, false},
      {"line at 0 field Totals.Name \"::\" at 30 \"next\"", name, false, 10, 0, 30, 3, false},
      {"line at 150 field Totals.Name", name, false, 10, 150, 180, 3, false},
      {"line at 0 field Totals.Name", name, false, 10, 0, 180, 1, false},
      // One word wider than its room breaks between characters.
      {"line at 0 field Totals.Wide width 60", wide, false, 10, 0, 60, 3, false},
      // A room narrower than a character: one character a line, smaller.
      {"line at 0 field Totals.Name width 1", name, false, 10, 0, 1, 20, true},
      {"line at 0 \"x\"", wide, true, 10, 0, 180, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    report::ReportData data;
    data.headerLines = {c.header ? wide : "", "", "", ""};
    data.footerLines.assign(4, "");
    report::TableData t;
    t.name = "Totals";
    t.fields = {"Amount", "Name", "Wide"};
    t.rows.push_back({Variant(987654321.0), Variant(name), Variant(wide)});
    data.tables = {t};
    const auto doc =
        report::layoutReport(report::parseTemplate(std::string(c.line) + "\n"), data, "");
    const double from = kLeftMargin + c.fromMm * kMm;
    const double to = kLeftMargin + std::min(c.toMm * kMm, 595 - 2 * kLeftMargin);
    QString printed;
    size_t lines = 0;
    for (const auto& page : doc.pages) {
      for (const auto& op : page.texts) {
        if (op.text == "next" || op.text == "::" || op.text == "x" || op.text.startsWith("Page "))
          continue;
        SCOPED_TRACE(op.text.toStdString());
        ++lines;
        printed += op.text;
        const double width = report::printedWidth(op);
        const double left = op.align & Qt::AlignRight     ? op.rect.right() - width
                            : op.align & Qt::AlignHCenter ? op.rect.center().x() - width / 2
                                                          : op.rect.left();
        EXPECT_GE(left, from - 0.05);
        EXPECT_LE(left + width, to + 0.05);
        EXPECT_EQ(op.size < c.size, c.smaller);
      }
    }
    EXPECT_EQ(printed.remove(' '), QString::fromStdString(c.value).remove(' '));
    EXPECT_GE(lines, c.lines);
    if (c.lines == 1) EXPECT_EQ(lines, 1u);
  }
}

// Layout of templates over in-memory print tables, page by page.
class PageLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    window_test::application();
    data_.headerLines.assign(4, "");
    data_.footerLines.assign(4, "");
  }

  // Rows of a table "Amort" with the fields Year and Note.
  void setRows(const std::vector<std::pair<int, std::string>>& rows) {
    report::TableData t;
    t.name = "Amort";
    t.fields = {"Year", "Note"};
    for (const auto& [year, note] : rows)
      t.rows.push_back({Variant(static_cast<int16_t>(year)), Variant(note)});
    data_.tables = {t};
  }

  report::Document layout(const std::string& text) const {
    return report::layoutReport(report::parseTemplate(text), data_, "Test");
  }

  // The body texts of each page, top to bottom, without the page numbers.
  static std::vector<std::vector<std::string>> pageTexts(const report::Document& doc) {
    std::vector<std::vector<std::string>> pages;
    for (const auto& page : doc.pages) {
      pages.emplace_back();
      for (const auto& op : page.texts)
        if (!op.text.startsWith("Page ")) pages.back().push_back(op.text.toStdString());
    }
    return pages;
  }

  // How many body lines of the template's font a page holds.
  int linesPerPage() const {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line \"L\"\n";
    return static_cast<int>(pageTexts(layout(text)).front().size());
  }

  // A section's note of `lines` lines named "S<section>L<line>", one per line.
  static std::string note(int section, int lines) {
    std::string n;
    for (int j = 1; j <= lines; ++j)
      n += (j > 1 ? "\n" : "") + ("S" + std::to_string(section) + "L" + std::to_string(j));
    return n;
  }

  // The page (from 0) on which a text stands; -1 when it stands nowhere.
  static int pageOf(const std::vector<std::vector<std::string>>& pages, const std::string& text) {
    for (size_t p = 0; p < pages.size(); ++p)
      for (const auto& t : pages[p])
        if (t == text) return static_cast<int>(p);
    return -1;
  }

  report::ReportData data_;
};

// A line whose captions come from the print table and are all empty is a part of the report the
// window left unused: its figures do not print alone. A caption of the template itself, a filled
// caption field, or a table's rows (captioned by their headings) print as they are.
TEST_F(PageLayout, ALineWhoseCaptionsAreAllEmptyPrintsNothing) {
  setRows({{7, ""}, {8, "Eight"}});
  report::TableData one;
  one.name = "Prem";
  one.fields = {"Caption", "Colon", "Unit", "Rate", "Caption2", "Missing"};
  one.rows.push_back({Variant(std::string()), Variant(std::string()), Variant(std::string()),
                      Variant(0.0), Variant(std::string("Growth rate")), Variant::null()});
  data_.tables.push_back(one);
  const auto pages = pageTexts(layout(
      "line at 0 field Prem.Caption at 50 field Prem.Colon at 60 field Prem.Rate mask \"#0.00\" "
      "at 90 field Prem.Unit\n"
      "line at 0 field Prem.Caption2 at 60 field Prem.Rate mask \"#0.00\"\n"
      "line at 0 \"Fixed\" at 50 field Prem.Caption at 60 field Prem.Rate mask \"#0.000\"\n"
      "line at 60 field Prem.Rate mask \"#0.0\" at 90 \"%\" at 100 field Prem.Colon\n"
      "line at 0 \"10\" at 60 field Prem.Rate mask \"#0\" at 90 field Prem.Missing\n"
      "rows Amort\n"
      "  line at 0 field Note at 60 field Year mask \"##0\"\n"
      "end\n"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"Growth rate", "0.00", "Fixed", "0.000", "10", "0",
                                                "7", "Eight", "8"}));
}

TEST_F(PageLayout, AGroupKeepsToOnePageWhenItFitsAndALongerOneRepeatsItsHeading) {
  const int perPage = linesPerPage();
  ASSERT_GT(perPage, 30);
  for (const char* grouping : {"each", "group Year"}) {
    SCOPED_TRACE(grouping);
    // The first section leaves five lines of page 1; the second (ten lines and its heading)
    // would start there; the third is longer than a page.
    const int filler = perPage - 5 - 12;
    setRows({{1, note(1, 10)}, {2, note(2, 10)}, {3, note(3, 2 * perPage)}});
    const auto pages = pageTexts(layout("blank " + std::to_string(filler) +
                                        "\n"
                                        "rows Amort " +
                                        grouping +
                                        "\n"
                                        "  head line at 0 bold \"Heading\" at 30 field Year\n"
                                        "  line at 0 field Note wrap\n"
                                        "end\n"));
    ASSERT_EQ(pageOf(pages, "S1L1"), 0);
    EXPECT_EQ(pageOf(pages, "S1L10"), 0);
    // Section 2 moved whole to page 2, under its heading.
    ASSERT_EQ(pageOf(pages, "S2L1"), 1);
    EXPECT_EQ(pageOf(pages, "S2L10"), 1);
    EXPECT_EQ(pages[1][0], "Heading");
    EXPECT_EQ(pages[1][1], "2");
    EXPECT_EQ(std::count(pages[0].begin(), pages[0].end(), "2"), 0);
    // Section 3 is longer than a page: it starts right after section 2 and runs on to page 3
    // and 4 under its repeated heading.
    EXPECT_EQ(pageOf(pages, "S3L1"), 1);
    ASSERT_EQ(pages.size(), 4u);
    for (size_t p : {2, 3}) {
      ASSERT_GE(pages[p].size(), 3u);
      EXPECT_EQ(pages[p][0], "Heading") << p;
      EXPECT_EQ(pages[p][1], "3") << p;
    }
    EXPECT_EQ(pageOf(pages, "S3L" + std::to_string(2 * perPage)), 3);
  }
}

TEST_F(PageLayout, ColumnHeadingsGoWithTheFirstRowAndTopEveryPageTheRowsRunOnTo) {
  const int perPage = linesPerPage();
  std::vector<std::pair<int, std::string>> rows;
  for (int i = 1; i <= perPage + 5; ++i) rows.push_back({i, "R" + std::to_string(i)});
  setRows(rows);
  // The headings would take the last line of page 1.
  std::string filler;
  for (int i = 1; i < perPage; ++i) filler += "line \"F\"\n";
  const auto pages =
      pageTexts(layout(filler + "rows Amort\n"
                                "  head line at 0 bold \"Year\" at 30 bold \"Note\"\n"
                                "  line at 0 field Year at 30 field Note\n"
                                "end\n"));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], std::vector<std::string>(perPage - 1, "F"));
  for (size_t p : {1, 2}) {
    ASSERT_GE(pages[p].size(), 4u);
    EXPECT_EQ(pages[p][0], "Year") << p;
    EXPECT_EQ(pages[p][1], "Note") << p;
  }
  EXPECT_EQ(pages[1][3], "R1");
  EXPECT_EQ(pageOf(pages, "R" + std::to_string(perPage + 5)), 2);
}

TEST_F(PageLayout, AValueWrapsAtBlanksAndAfterHyphensBeforeAnywhereElse) {
  struct Case {
    const char* value;
    const char* width;  // mm
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"KL-2005-448812", "20", {"KL-2005-", "448812"}},
      {"Policy KL-2005-448812", "30", {"Policy KL-2005-", "448812"}},
      {"Policy KL-2005-448812", "60", {"Policy KL-2005-448812"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " in " + c.width + " mm");
    setRows({{1, c.value}});
    const auto pages = pageTexts(layout(std::string("rows Amort\n  line at 0 field Note width ") +
                                        c.width + " wrap\nend\n"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], c.lines);
  }
}

TEST_F(PageLayout, ALiteralTextThatDoesNotFitItsRoomIsAMisfit) {
  struct Case {
    const char* line;
    std::vector<std::string> misfits;
  };
  const std::vector<Case> cases = {
      {"line at 0 \"Retirement\" width 40 at 50 \"Cash value\" width 30 right", {}},
      {"line at 0 bold \"Retirement\" width 8", {"Retirement"}},
      {"line at 0 \"Underwriter/Institution :\" at 10 \"x\"", {"Underwriter/Institution :"}},
      {"line at 0 \"Underwriter/Institution :\" \"follows it\"", {}},
      {"line at 170 \"Runs past the right margin\"", {"Runs past the right margin"}},
      {"line at 0 \"Many short words wrap well\" width 15 wrap", {}},
      {"line at 0 \"Unbreakablewordsarecut\" width 15 wrap", {"Unbreakablewordsarecut"}},
      {"rows Amort\n  line at 0 field Note width 3\nend", {}},  // values are not literals
  };
  setRows({{1, "A long value that is cut at its box"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> found;
    for (const auto& m : layout(std::string(c.line) + "\n").misfits) {
      found.push_back(m.text.toStdString());
      EXPECT_GT(m.needed, m.room);
      EXPECT_EQ(m.page, 1);
    }
    EXPECT_EQ(found, c.misfits);
  }
}

// The supplied policy list (one block per policy under a heading with the client's name) and
// policy schedule, over print tables of a few policies.
class PolicyListLayout : public PageLayout {
 protected:
  void SetUp() override {
    PageLayout::SetUp();
    use("PolInvestDetails.rpt");
  }
  void use(const std::string& templateFile) {
    std::ifstream in(TORVANE_TEST_SOURCE_DIR "/data/reports/" + templateFile);
    std::stringstream text;
    text << in.rdbuf();
    template_ = report::parseTemplate(text.str());
  }

  // The print tables of `policies`, each a type, a reference and a note of `noteLines` lines.
  struct Policy {
    std::string type, ref;
    int noteLines = 1;
  };
  report::Document print(const std::vector<Policy>& policies) {
    data_.tables.clear();
    for (const auto& needs : report::tableNeeds(template_)) {
      report::TableData t{needs.table, needs.fields, {}};
      const bool header = report::sameName(needs.table, "PolsInvests");
      for (size_t k = 0; k < (header ? 1 : policies.size()); ++k) {
        std::vector<Variant> row;
        for (const auto& f : needs.fields) {
          const Policy& p = policies[k];
          std::string note;
          for (int j = 1; j <= p.noteLines; ++j)
            note += p.ref + " note line " + std::to_string(j) + "\n";
          const std::map<std::string, Variant> values = {
              {"Name", "Mr J.P. van der Westhuizen"},
              {"IDNumber", "7003155000088"},
              {"BirthDate", "15/03/1970"},
              {"PolNum", static_cast<int16_t>(policies.size())},
              {"PolInvType", p.type},
              {"PolRefNum", p.ref},
              {"UnderInst", "Old Mutual"},
              {"DeathBen", 2500000.0},
              {"PolIncNote", note},
              {"PolIncAddNote", p.ref + " review"}};
          auto v = values.find(f);
          row.push_back(v == values.end() ? Variant() : v->second);
        }
        t.rows.push_back(std::move(row));
      }
      data_.tables.push_back(std::move(t));
    }
    return report::layoutReport(template_, data_, "Policies & Investments Details");
  }

  // The free height at the foot of a page's body: from its last body text to the footer rule.
  static double roomLeft(const report::Page& page) {
    const double footerRule = page.rules.back().y1();
    double bottom = 0;
    for (const auto& op : page.texts)
      if (op.rect.bottom() < footerRule) bottom = std::max(bottom, op.rect.bottom());
    return footerRule - bottom;
  }

  report::Template template_;
};

TEST_F(PolicyListLayout, ASecondPolicyThatWouldStartNearTheFootOfPageOnePrintsWholeOnPageTwo) {
  // Lengthen the first policy until it leaves about three lines at the foot of page 1: room
  // for the second policy's heading, not for its block.
  const double line = 9 * 1.35;
  const report::Document alone = print({{"Whole life assurance", "WL-1", 1}});
  ASSERT_EQ(alone.pages.size(), 1u);
  const int extra = static_cast<int>(roomLeft(alone.pages[0]) / line) - 3;
  ASSERT_GE(extra, 0);
  const report::Document doc =
      print({{"Whole life assurance", "WL-1", 1 + extra}, {"Retirement annuity", "RA-2", 1}});
  ASSERT_EQ(doc.pages.size(), 2u);
  EXPECT_GE(roomLeft(doc.pages[0]), 2 * line);  // where the old layout began the second policy

  const auto pages = pageTexts(doc);
  const std::vector<std::string> heading = {
      "Policy/Investment :",        "Retirement annuity", "Policies listed :", "2", "Client :",
      "Mr J.P. van der Westhuizen", "ID number :",        "7003155000088"};
  ASSERT_GE(pages[1].size(), heading.size());
  EXPECT_EQ(std::vector<std::string>(pages[1].begin(), pages[1].begin() + heading.size()), heading);
  for (const char* second : {"Retirement annuity", "RA-2", "RA-2 note line 1", "RA-2 review"}) {
    EXPECT_EQ(pageOf(pages, second), 1) << second;
    EXPECT_EQ(std::count(pages[0].begin(), pages[0].end(), second), 0) << second;
  }
  EXPECT_EQ(pageOf(pages, "WL-1 review"), 0);
  EXPECT_EQ(std::count(pages[1].begin(), pages[1].end(), "Additional notes :"), 1);
}

TEST_F(PolicyListLayout, APolicyLongerThanAPageRepeatsItsHeadingWithTheClientsName) {
  const report::Document doc = print({{"Whole life assurance", "WL-1", 80}});
  const auto pages = pageTexts(doc);
  ASSERT_EQ(pages.size(), 3u);
  for (size_t p : {1, 2}) {
    SCOPED_TRACE(p);
    ASSERT_GE(pages[p].size(), 6u);
    EXPECT_EQ(pages[p][0], "Policy/Investment :");
    EXPECT_EQ(pages[p][1], "Whole life assurance");
    EXPECT_EQ(pages[p][4], "Client :");
    EXPECT_EQ(pages[p][5], "Mr J.P. van der Westhuizen");
  }
  EXPECT_EQ(pageOf(pages, "WL-1 note line 80"), 2);
}

TEST_F(PolicyListLayout, TheScheduleShowsItsHeadingsWholeAndBreaksAReferenceAfterAHyphen) {
  use("PolInvestSchedule.rpt");
  const report::Document doc = print({{"Whole life assurance", "KL-2005-448812", 1}});
  EXPECT_TRUE(doc.misfits.empty());
  ASSERT_EQ(doc.pages.size(), 1u);
  std::vector<std::string> texts;
  for (const auto& op : doc.pages[0].texts) {
    texts.push_back(op.text.toStdString());
    EXPECT_LE(report::printedWidth(op), op.rect.width() + 0.01) << op.text.toStdString();
  }
  for (const char* whole : {"Retirement", "Cash value", "Death ben.", "Disability", "WoP"})
    EXPECT_EQ(std::count(texts.begin(), texts.end(), whole), 1) << whole;
  // The reference column is too narrow for the whole number: it breaks after a hyphen.
  const auto at = std::find(texts.begin(), texts.end(), "KL-2005-");
  ASSERT_NE(at, texts.end());
  EXPECT_NE(std::find(at, texts.end(), "448812"), texts.end());
}

// Word boxes of a PDF as pdftotext reads them: the text and its left and right edges in points.
struct PdfWord {
  std::string text;
  double xMin = 0, xMax = 0;
};
std::vector<PdfWord> pdfWords(const std::string& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"),
          {QStringLiteral("-bbox"), QString::fromStdString(pdf), QStringLiteral("-")});
  p.waitForFinished(30000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression re(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
  std::vector<PdfWord> words;
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.push_back(
        {m.captured(3).toStdString(), m.captured(1).toDouble(), m.captured(2).toDouble()});
  }
  return words;
}

TEST_F(ReportTest, APrintedOverlongWordStaysInsideItsBoxWrappedOrNot) {
  const std::string word = longWord().toStdString();
  for (const char* options : {"width 40 wrap", "width 40"}) {
    SCOPED_TRACE(options);
    writeFile("Long.rpt", "line at 20 \"" + word + "\" " + options + " at 65 \"next\"\n");
    runToPdf("Long.rpt");
    const double left = kLeftMargin + 20 * kMm;
    const double right = left + 40 * kMm;
    size_t pieces = 0;
    for (const auto& w : pdfWords(path("out.pdf"))) {
      if (word.find(w.text) == std::string::npos) continue;
      SCOPED_TRACE(w.text);
      ++pieces;
      EXPECT_GE(w.xMin, left - 0.5);
      EXPECT_LE(w.xMax, right + 0.5);
    }
    EXPECT_GE(pieces, 1u);
    QFile::remove(QString::fromStdString(path("out.pdf")));
  }
}

// A line printed smaller to fit its room prints inside that room as the PDF has it, whatever
// size the fit came to: header and footer lines of 60 wide letters (the first header line bold)
// within the margins, a bold italic figure too wide for its box within the box.
TEST_F(ReportTest, ALinePrintedSmallerToFitStaysInsideItsRoom) {
  const std::string capitals(60, 'W');
  std::string words;
  while (words.size() < 60) words += words.size() % 10 == 9 ? ' ' : "WM"[words.size() % 2];
  execute("UPDATE HeadFoot SET HEADERV0 = '" + capitals + "', HEADERV1 = '" + words +
          "', footv0 = '" + capitals + "', footv1 = '" + words + "'");
  writeFile("Fitted.rpt",
            "line at 0 bold italic field Client.Capital mask \"0.00\" width 12 right at 20 "
            "\"next\"\n");
  runToPdf("Fitted.rpt");
  // A hair for a glyph's side bearing.
  constexpr double kTolerance = 0.5;
  size_t lines = 0, figures = 0;
  for (const auto& w : pdfWords(path("out.pdf"))) {
    SCOPED_TRACE(w.text);
    if (w.text.find_first_not_of("WM") == std::string::npos) {
      ++lines;
      EXPECT_GE(w.xMin, kLeftMargin - kTolerance);
      EXPECT_LE(w.xMax, 595 - kLeftMargin + kTolerance);
    } else if (w.text == "1234567.89") {
      ++figures;
      EXPECT_GE(w.xMin, kLeftMargin - kTolerance);
      EXPECT_LE(w.xMax, kLeftMargin + 12 * kMm + kTolerance);
    }
  }
  EXPECT_GE(lines, 4u);
  EXPECT_EQ(figures, 1u);
}

}  // namespace
