#pragma once

// The report object `rptMainPrint`: the one report engine of the program, owned by the main
// window. A printing window fills its tables in the print database, sets the report file name,
// the window title (where it names one), the copies (blank questionnaires only) and the
// destination, then sets the action to 1, which runs the report to its end before returning.

#include <QPointer>
#include <string>
#include <vector>

class QWidget;

namespace report {

class PreviewWindow;

enum Destination : int {
  ToPreview = 0,
  ToPrinter = 1,
  ToFile = 2,  // a PDF file named by setPrintFileName
};

class ReportObject {
 public:
  // `owner` (the main window) parents the preview windows. The newest object is the one
  // rptMainPrint() gives.
  explicit ReportObject(QWidget* owner = nullptr);
  ~ReportObject();
  ReportObject(const ReportObject&) = delete;
  ReportObject& operator=(const ReportObject&) = delete;

  // The template's path: the program folder, "\" and the file name. "\" and "/" both separate
  // folders, and the file name is found whatever its case.
  void setReportFileName(const std::string& path) { reportFileName_ = path; }
  const std::string& reportFileName() const { return reportFileName_; }

  // The caption of the next run's preview; without its export hint it names the report in
  // messages, files and the printed document (Document::name). A run for which no title was set
  // since the previous run takes the template's own title.
  void setWindowTitle(const std::string& title);
  const std::string& windowTitle() const { return windowTitle_; }

  // Kept between runs: a run that does not set the copies prints the number last set.
  void setCopiesToPrinter(int copies) { copies_ = copies; }
  int copiesToPrinter() const { return copies_; }

  void setDestination(int destination) { destination_ = destination; }
  int destination() const { return destination_; }

  // The PDF file that destination 2 writes.
  void setPrintFileName(const std::string& path) { printFileName_ = path; }
  const std::string& printFileName() const { return printFileName_; }

  // Setting 1 runs the report, reading the print tables as they are now. Destination 1 prints
  // with the printer chosen in Printer Setup, without a dialog (platform/report/Printing.h); a
  // printer that writes a file asks which file first, and cancelling that prints nothing. A
  // failure (missing template, print database, table, field or row; no printer; a printer or
  // file that cannot be written) shows one critical message naming it, and nothing is shown or
  // printed.
  void setAction(int action);
  int action() const { return action_; }
  // Whether the last run failed (its message shown), so a caller running several reports in a
  // row can stop at the first that did.
  bool lastRunFailed() const { return lastRunFailed_; }

  // Printer Setup (`mnuPrintSetup`): the printer dialog; the choice is kept for later prints
  // (report::printSettings). Cancelling is ignored; nothing is printed or written.
  void printerSetup();

  // The preview windows this object opened that are still open, oldest first.
  std::vector<PreviewWindow*> previews() const;

 private:
  void run();

  QPointer<QWidget> owner_;
  std::string reportFileName_;
  std::string windowTitle_;
  bool titleSet_ = false;
  int copies_ = 1;
  int destination_ = ToPreview;
  std::string printFileName_;
  int action_ = 0;
  bool lastRunFailed_ = false;
  std::vector<QPointer<PreviewWindow>> previews_;
};

// The main window's report object; an object of its own when no main window made one (tools
// and tests of single windows).
ReportObject& rptMainPrint();

// The print database's path ("Print.mdb" in the program folder), set once by start-up.
void setPrintDatabasePath(const std::string& path);
const std::string& printDatabasePath();

}  // namespace report
