/*
 * Runs a report from start to end. It finds the template file, parses it, loads the print tables
 * it names from the database at printDbPath, lays out a Document and sends it to a preview window,
 * the printer chosen in Printer Setup or a PDF file. Each failure on that path is caught in run(),
 * shown as one critical message and kept in lastRunFailed(). The newest ReportObject registers
 * itself in mainObject, which rptMainPrint() hands out; when none is registered, rptMainPrint()
 * makes a lasting object of its own.
 */
#include "platform/report/ReportObject.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/Renderer.h"
#include "platform/report/ReportData.h"
#include "platform/report/Template.h"
#include "platform/services/Services.h"

namespace report {

namespace {

// Set by each constructor and cleared only by the destructor of that same object; rptMainPrint()
// fills it with its own object when it is empty.
ReportObject* mainObject = nullptr;
std::string printDbPath;

// Finds the template: the path as given, with "\" read as a folder separator, and the file
// name matched without regard to case, as the desktop the templates were named on did.
std::filesystem::path resolveTemplate(const std::string& name) {
  namespace fs = std::filesystem;
  if (name.empty()) throw ReportFailure("No report template was named.");
  // The error code stops a path that cannot be examined from throwing; such a path simply counts
  // as not found.
  std::error_code ec;
  if (fs::is_regular_file(fs::path(name), ec)) return fs::path(name);
  // The message names the path as this platform writes it, not as the window spelled it.
  std::string slashed = name;
  // Both separators become the platform's own, so "Reports\Summary.txt" becomes
  // "Reports/Summary.txt" where "/" is preferred.
  for (char& c : slashed)
    if (c == '\\' || c == '/') c = static_cast<char>(fs::path::preferred_separator);
  fs::path path(slashed);
  if (fs::is_regular_file(path, ec)) return path;
  // A bare file name is searched for in the current folder.
  fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string file = path.filename().string();
  if (!file.empty() && fs::is_directory(folder, ec)) {
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      // The first entry whose name matches without regard to case wins; a folder that cannot be
      // opened yields no entries and falls through to the failure below.
      if (entry.is_regular_file(ec) && sameName(entry.path().filename().string(), file))
        return entry.path();
    }
  }
  throw ReportFailure("The report template " + inQuotes(slashed) + " was not found.");
}

Template readTemplate(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that cannot be opened leaves the input stream failed, so this is reported before any
  // parsing.
  if (!in)
    throw ReportFailure("The report template " + inQuotes(path.string()) + " could not be read.");
  try {
    return parseTemplate(text.str());
  } catch (const TemplateError& e) {
    throw ReportFailure("The report template " + inQuotes(path.string()) + " is not valid: line " +
                        std::to_string(e.line()) + ": " + e.what() + ".");
  }
}

}  // namespace

ReportObject::ReportObject(QWidget* owner) : owner_(owner) {
  mainObject = this;
}

ReportObject::~ReportObject() {
  // A newer object may have taken over the slot; then it is left in place.
  if (mainObject == this) mainObject = nullptr;
}

void ReportObject::setWindowTitle(const std::string& title) {
  windowTitle_ = title;
  titleSet_ = true;
}

void ReportObject::setAction(int action) {
  action_ = action;
  // Any other value is only stored; only 1 runs the report, and the report finishes before this
  // returns.
  if (action == 1) run();
}

void ReportObject::run() {
  // A title counts for the run it was set for only; without one the template names the report.
  const bool titleSet = titleSet_;
  // Cleared before anything can fail, so even a failed run uses up the title.
  titleSet_ = false;
  // The run counts as failed until every step succeeds; the early return after a failed print
  // leaves it set.
  lastRunFailed_ = true;
  try {
    std::shared_ptr<const Document> doc;
    {
      // The wait cursor covers only reading and layout, and it is restored before any window or
      // dialog appears.
      svc::WaitCursor wait;
      const std::filesystem::path path = resolveTemplate(reportFileName_);
      const Template t = readTemplate(path);
      const ReportData data = loadReportData(printDbPath, t);
      std::string title = titleSet ? windowTitle_ : t.title;
      // The title falls back from the set title to the template's title and then to the file name
      // without its extension, e.g. "Quotes.txt" gives "Quotes".
      if (title.empty()) title = path.stem().string();
      // Shared, so a preview window can keep the document after this run returns.
      doc = std::make_shared<const Document>(layoutReport(t, data, QString::fromStdString(title)));
    }

    switch (destination_) {
      case ToPreview: {
        auto* window = new PreviewWindow(doc, copies_, owner_);
        // Held by QPointer, which becomes null when the window is destroyed; previews() skips
        // those.
        previews_.emplace_back(window);
        window->show();
        window->raise();
        break;
      }
      case ToPrinter:
        // Its failure was told already; a cancelled save dialog is no failure.
        if (printDirectly(reportPrint(*doc, copies_)) == PrintResult::Failed) return;
        break;
      case ToFile:
        if (!writePdf(*doc, QString::fromStdString(printFileName_)))
          throw ReportFailure("The report could not be written to " + inQuotes(printFileName_) +
                              ".");
        break;
      // Any other destination produces nothing, yet the run counts as successful.
      default:
        break;
    }
    lastRunFailed_ = false;
  } catch (const ReportFailure& e) {
    // A ReportFailure message is already worded for the user and is shown as it is.
    svc::services().msgBox(e.what(), svc::style::Critical, kErrorTitle);
  } catch (const std::exception& e) {
    svc::services().msgBox(std::string("The report could not be run: ") + e.what(),
                           svc::style::Critical, kErrorTitle);
  }
}

void ReportObject::printerSetup() {
  // Qualified so that it calls the free function in report and not this member again.
  report::printerSetup();
}

std::vector<PreviewWindow*> ReportObject::previews() const {
  std::vector<PreviewWindow*> open;
  for (const auto& p : previews_)
    if (p) open.push_back(p);
  return open;
}

ReportObject& rptMainPrint() {
  static ReportObject* fallback = nullptr;
  if (!mainObject) {
    // Made once and never deleted; later calls reuse it whenever no other object is registered.
    if (!fallback) fallback = new ReportObject(nullptr);  // lives for the run
    mainObject = fallback;
  }
  return *mainObject;
}

void setPrintDatabasePath(const std::string& path) {
  printDbPath = path;
}
const std::string& printDatabasePath() {
  return printDbPath;
}

}  // namespace report
