#pragma once

// Printing a report or a chart. Every print makes a printer of its own from the adviser's choice
// (Printer Setup's, or the last print dialog's), so a print that fails leaves nothing behind
// that could stop the next; a printer that writes a file asks for the file at each print, so no
// print replaces a file the adviser did not name for it; and a print that fails says so, naming
// the report or chart.

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/Services.h"

class QPrinter;

namespace report {

struct Document;

// What the adviser chose for printing, kept for the run.
struct PrintSettings {
  svc::PrinterChoice printer;  // chosen in Printer Setup or in a print's dialog
  std::string folder;          // where a print or an export last wrote a file
};
PrintSettings& printSettings();

// Printer Setup (File menu): the printer and its settings for later prints. Cancelling keeps
// the choice as it was; nothing is printed or written.
void printerSetup();

// The save dialog for a PDF file of the report or chart titled `title`: proposes the title as
// the file's name (made safe for one) in the folder last used; the desktop's dialog asks before
// it replaces a file. Nothing when cancelled. The folder chosen is the one used next time.
std::optional<std::string> askPdfFile(const std::string& dialogTitle, const QString& title);

enum class PrintKind { Report, Chart };

struct PrintJob {
  PrintKind kind = PrintKind::Report;
  QString title;  // the report's title, the chart's caption
  int copies = 1;
  int pages = 1;
  // Draws the print on a printer set up for it, `copies` times where the printer cannot make
  // copies itself; false when the printer did not take it.
  std::function<bool(QPrinter& printer, int copies)> paint;
};

// A report's pages as a print.
PrintJob reportPrint(const Document& doc, int copies);

enum class PrintResult { Printed, Cancelled, Failed };

// Prints on the adviser's printer without a dialog ("Print directly to printer"); a printer that
// writes a file first asks which file. A failure is told in a critical message.
PrintResult printDirectly(const PrintJob& job);
// The print dialog first, in which the adviser may choose another printer, a file, the copies
// and the pages. The printer chosen there is kept for later prints; a file named there is for
// this print only. Cancelling it prints nothing and says nothing.
PrintResult printAfterDialog(const PrintJob& job);

}  // namespace report
