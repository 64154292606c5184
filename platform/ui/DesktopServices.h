#pragma once

// The real desktop services: Qt message boxes, file and print dialogs, the clock, a web fetch
// with a hard time-out, the browser, starting programs, the beep and the wait cursor.

#include <memory>

#include "platform/services/Services.h"

class QMessageBox;
class QObject;
class QPrinter;

namespace ui {

class DesktopServices : public svc::Services {
 public:
  DesktopServices();
  ~DesktopServices() override;

  int msgBox(const std::string& text, int style, const std::string& title) override;
  std::optional<std::string> fileDialog(const svc::FileDialogRequest& request) override;
  std::optional<svc::PrinterChoice> printerSetupDialog(const svc::PrinterChoice& current) override;
  std::optional<svc::PrintAnswer> printDialog(const svc::PrintRequest& request) override;
  int today() override;
  int secondsSinceMidnight() override;
  std::optional<std::string> webFetch(const std::string& address, int timeoutMs) override;
  bool openWebPage(const std::string& address) override;
  bool startProgram(const std::string& program) override;
  void beep() override;
  void setWaitCursor(bool wait) override;

 private:
  std::unique_ptr<QObject> network_;  // made by the web-fetch module on the first fetch
  bool waiting_ = false;
};

// Sets up a message box for a style number: its buttons (0 OK, 1 OK/Cancel, 2 Abort/Retry/
// Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel), its icon (16 critical, 32 question,
// 48 warning, 64 information) and its default button (+256 the second, +512 the third). A box
// without a title is titled "Torvane"; the text shows as plain text.
void setUpMessageBox(QMessageBox& box, const std::string& text, int style,
                     const std::string& title);
// The answer number (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No) of the button the
// user pressed in a box set up as above.
int messageBoxAnswer(const QMessageBox& box);

// A new printer carrying the choice: the printer chosen (a PDF printer, its file not yet named,
// for a choice to print to a file), its colour and duplex.
std::unique_ptr<QPrinter> makePrinter(const svc::PrinterChoice& choice);

// Installs the desktop services for the run (a QApplication must exist) and returns them.
DesktopServices& installDesktopServices();
// The installed desktop services; null while none are installed, as under test.
DesktopServices* desktopServices();

}  // namespace ui
