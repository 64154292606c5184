#pragma once

// The services a window asks of the desktop. The program runs with the real ones; tests install
// scripted ones (platform/services/ScriptedServices.h) that answer from a script and record every
// call, so that no test ever waits on a real dialog, clock, printer or network.

#include <optional>
#include <string>
#include <vector>

namespace tv {
class AppError;
}

namespace svc {

// Message-box styles the windows use.
namespace style {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int YesNo = 4;
inline constexpr int Critical = 16;
inline constexpr int YesNoCancelQuestion = 35;
inline constexpr int YesNoQuestion = 36;
inline constexpr int Information = 64;
inline constexpr int YesNoQuestionDefaultNo = 292;
}  // namespace style

// Message-box answers.
namespace answer {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace answer

// The answer as the text the program keeps in MsgAnswer: "Yes", "No" or "Cancel" ("OK" for 1).
std::string answerText(int answer);

struct FileDialogRequest {
  bool save = false;  // a Save dialog rather than an Open dialog
  std::string title;
  std::string filter;  // e.g. "Databases (*.Mdb)"
  std::string initialPath;
};

// The adviser's choice of printer and its settings: plain values kept for the run, from which
// every print makes a printer of its own, so that no print inherits what another left behind.
struct PrinterChoice {
  enum class Colour { PrinterDefault, Colour, GreyScale };
  enum class Duplex { PrinterDefault, None, LongSide, ShortSide };

  std::string printer;  // the printer's name; empty: the system's default printer
  bool toFile = false;  // prints into a PDF file, named for each print
  Colour colour = Colour::PrinterDefault;
  Duplex duplex = Duplex::PrinterDefault;

  bool operator==(const PrinterChoice&) const = default;
};

// What a print's dialog starts from.
struct PrintRequest {
  std::string title;      // the report's title or the chart's caption
  PrinterChoice printer;  // the adviser's choice so far
  std::string file;       // proposed for printing to a file: the title in the folder last used
  int copies = 1;
  int pages = 1;  // the pages of the print, among which the adviser may choose
};

// What the adviser chose in a print's dialog.
struct PrintAnswer {
  PrinterChoice printer;
  std::string file;  // printing to a file: the file named for this print (empty: asked for next)
  int copies = 1;
  int fromPage = 0;  // the pages to print, from 1; 0 for every page
  int toPage = 0;
};

class Services {
 public:
  virtual ~Services() = default;

  // A modal message box; returns 1 OK, 2 Cancel, 6 Yes or 7 No. A box without a title is
  // titled "Torvane".
  virtual int msgBox(const std::string& text, int style, const std::string& title) = 0;
  // A file dialog; nothing when the user cancels (callers raise error 32755).
  virtual std::optional<std::string> fileDialog(const FileDialogRequest& request) = 0;
  // Printer Setup's dialog, starting from the choice so far: the printer and settings chosen,
  // nothing when cancelled. It only chooses: it prints nothing and writes no file.
  virtual std::optional<PrinterChoice> printerSetupDialog(const PrinterChoice& current) = 0;
  // A print's dialog: the printer, file, copies and pages of this print; nothing when cancelled.
  virtual std::optional<PrintAnswer> printDialog(const PrintRequest& request) = 0;
  // Today as a day number from 30 December 1899, and the time of day in seconds.
  virtual int today() = 0;
  virtual int secondsSinceMidnight() = 0;
  // Fetches a small text from a web address within the time-out; nothing on any failure.
  virtual std::optional<std::string> webFetch(const std::string& address, int timeoutMs) = 0;
  // Opens a web page in the default browser; false when that fails.
  virtual bool openWebPage(const std::string& address) = 0;
  // Starts a program; false when it cannot be started.
  virtual bool startProgram(const std::string& program) = 0;
  virtual void beep() = 0;
  // The wait cursor on (true) or back to the default (false).
  virtual void setWaitCursor(bool wait) = 0;
};

// The wait cursor for the life of the object, through the services in use; `on` false leaves
// the cursor alone (for commands that open their window without it).
class WaitCursor {
 public:
  explicit WaitCursor(bool on = true);
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool on_;
};

// The services in use. The real ones unless a test installed others.
Services& services();
// Installs services (not owned); null puts the real ones back.
void setServices(Services* services);

// An error the window did not expect, shown as the critical message "Error N: description"
// without a title; the window then goes on.
void showError(const tv::AppError& error);

}  // namespace svc
