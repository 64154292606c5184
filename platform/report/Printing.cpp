/*
 * Turns a print job into output on a printer or a PDF file, with or without the print dialog.
 * printDirectly and printAfterDialog each build a PrintAnswer, from the settings kept in
 * printSettings or from the dialog, and hand it to print. print resolves the target file or checks
 * that the printer is installed, makes a fresh printer, applies the copies and page range, and
 * calls the job's paint function under a wait cursor. Failures are told in a critical message box,
 * and the folder of every file chosen is remembered for the next proposal.
 */
#include "platform/report/Printing.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/report/Renderer.h"
#include "platform/report/ReportData.h"
#include "platform/ui/DesktopServices.h"

namespace report {

namespace {

// "The report "Loans"", "The chart "Graph"": how the messages name a print.
std::string named(const PrintJob& job) {
  return std::string(job.kind == PrintKind::Chart ? "The chart " : "The report ") +
         inQuotes(job.title.toStdString());
}

// What else the adviser can do when there is no printer to print on.
std::string withoutPrinter(const PrintJob& job) {
  return job.kind == PrintKind::Chart
             ? "Choose a printer, or Print to File, with File > Printer Setup or in the print "
               "dialog."
             : "Choose a printer, or Print to File, with File > Printer Setup; or save the report "
               "as a PDF file with Export to PDF in its preview.";
}

void tellFailure(const PrintJob& job, const std::string& text) {
  svc::services().msgBox(text, svc::style::Critical,
                         job.kind == PrintKind::Chart ? "Graph" : kErrorTitle);
}

// Why the printer chosen cannot print; nothing when it can.
std::optional<std::string> unavailable(const svc::PrinterChoice& choice) {
  // An empty printer name stands for the default printer, so only an empty list of installed
  // printers stops the print. A named printer missing from the list is reported first, even when
  // no printer is installed.
  const QStringList installed = QPrinterInfo::availablePrinterNames();
  if (!choice.printer.empty() && !installed.contains(QString::fromStdString(choice.printer)))
    return "the printer " + inQuotes(choice.printer) + " is not installed on this computer.";
  if (installed.isEmpty()) return "no printer is installed on this computer.";
  return std::nullopt;
}

// The title as a PDF file's name: a title such as "Blank Death/Disability" must not name a
// folder.
QString pdfFileName(const QString& title) {
  QString name = title.trimmed();
  // Both kinds of slash become hyphens, so "Blank Death/Disability" gives "Blank
  // Death-Disability.pdf"; a blank title gives "Print.pdf".
  name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
  return (name.isEmpty() ? QStringLiteral("Print") : name) + QStringLiteral(".pdf");
}

// The title's file in the folder last used; the home folder until a file was written.
std::string proposedFile(const QString& title) {
  const std::string& folder = printSettings().folder;
  const QDir dir(folder.empty() ? QDir::homePath() : QString::fromStdString(folder));
  return dir.filePath(pdfFileName(title)).toStdString();
}

void rememberFolder(const std::string& file) {
  printSettings().folder = QFileInfo(QString::fromStdString(file)).absolutePath().toStdString();
}

PrintResult print(const PrintJob& job, const svc::PrintAnswer& answer) {
  std::string file = answer.file;
  if (answer.printer.toFile) {
    // A print to file with no file named asks for one each time; a file named in the dialog is
    // used as given, and only its folder is remembered.
    if (file.empty()) {
      std::optional<std::string> chosen = askPdfFile("Print to File", job.title);
      if (!chosen) return PrintResult::Cancelled;
      file = *chosen;
    } else {
      rememberFolder(file);
    }
  } else if (std::optional<std::string> why = unavailable(answer.printer)) {
    tellFailure(job, named(job) + " could not be printed: " + *why + "\n\n" + withoutPrinter(job));
    return PrintResult::Failed;
  }

  const auto printer = ui::makePrinter(answer.printer);
  printer->setDocName(job.title);
  if (answer.printer.toFile) printer->setOutputFileName(QString::fromStdString(file));
  // Fewer than one copy prints once. A to-page before the from-page prints just the from-page:
  // fromPage 3 and toPage 0 set the range 3 to 3.
  const int copies = std::max(1, answer.copies);
  printer->setCopyCount(copies);
  if (answer.fromPage > 0) {
    printer->setPrintRange(QPrinter::PageRange);
    printer->setFromTo(answer.fromPage, std::max(answer.fromPage, answer.toPage));
  }
  bool printed = false;
  {
    svc::WaitCursor wait;
    printed = job.paint(*printer, copies);
  }
  if (printed) return PrintResult::Printed;
  tellFailure(job, answer.printer.toFile
                       ? named(job) + " could not be written to " + inQuotes(file) + "."
                       : named(job) + " could not be sent to the printer " +
                             inQuotes(printer->printerName().toStdString()) + ".");
  return PrintResult::Failed;
}

}  // namespace

PrintSettings& printSettings() {
  static PrintSettings settings;
  return settings;
}

void printerSetup() {
  if (std::optional<svc::PrinterChoice> chosen =
          svc::services().printerSetupDialog(printSettings().printer))
    printSettings().printer = *chosen;
}

std::optional<std::string> askPdfFile(const std::string& dialogTitle, const QString& title) {
  svc::FileDialogRequest request;
  request.save = true;
  request.title = dialogTitle;
  request.filter = "PDF files (*.pdf)";
  request.initialPath = proposedFile(title);
  std::optional<std::string> path = svc::services().fileDialog(request);
  if (path) rememberFolder(*path);
  return path;
}

PrintJob reportPrint(const Document& doc, int copies) {
  PrintJob job;
  job.kind = PrintKind::Report;
  job.title = doc.name();
  job.copies = copies;
  job.pages = static_cast<int>(doc.pages.size());
  // The job keeps a reference to doc, so the document must outlive every use of the job's paint
  // function.
  job.paint = [&doc](QPrinter& printer, int n) { return printDocument(doc, printer, n); };
  return job;
}

// Uses the kept printer choice with no file named, so a printer that writes a file still asks for
// the file in print.
PrintResult printDirectly(const PrintJob& job) {
  svc::PrintAnswer answer;
  answer.printer = printSettings().printer;
  answer.copies = job.copies;
  return print(job, answer);
}

PrintResult printAfterDialog(const PrintJob& job) {
  svc::PrintRequest request;
  request.title = job.title.toStdString();
  request.printer = printSettings().printer;
  request.file = proposedFile(job.title);
  request.copies = job.copies;
  request.pages = job.pages;
  std::optional<svc::PrintAnswer> answer = svc::services().printDialog(request);
  if (!answer) return PrintResult::Cancelled;
  // The printer is the adviser's choice from now on; a file named is for this print alone.
  printSettings().printer = answer->printer;
  return print(job, *answer);
}

}  // namespace report
