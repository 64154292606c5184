/*
 * services() returns whatever setServices last installed, or a built-in fallback while nothing is
 * installed. WaitCursor and showError reach the desktop only through services().
 */
#include "platform/services/Services.h"

#include <iostream>

#include "core/value/AppError.h"

namespace svc {

std::string answerText(int answer) {
  switch (answer) {
    case answer::Yes:
      return "Yes";
    case answer::No:
      return "No";
    case answer::Cancel:
      return "Cancel";
    default:
      // Any number not listed, 1 included, reads as OK.
      return "OK";
  }
}

namespace {

// Used before the program installs its desktop services, and by plain tools: answers every box
// with its first button, cancels every dialog, and reaches no network.
class PlainServices : public Services {
 public:
  int msgBox(const std::string& text, int style, const std::string& title) override {
    // The box is only written to standard error, titled as a real box would be.
    std::cerr << (title.empty() ? "Torvane" : title) << ": " << text << "\n";
    // Styles whose low three bits are 3 or 4, such as 35, 36 and 292, answer Yes; every other
    // style, OkCancel included, answers Ok.
    switch (style & 7) {
      case 3:
      case 4:
        return answer::Yes;
      default:
        return answer::Ok;
    }
  }
  std::optional<std::string> fileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<PrinterChoice> printerSetupDialog(const PrinterChoice&) override {
    return std::nullopt;
  }
  std::optional<PrintAnswer> printDialog(const PrintRequest&) override { return std::nullopt; }
  int today() override { return 0; }
  int secondsSinceMidnight() override { return 0; }
  std::optional<std::string> webFetch(const std::string&, int) override { return std::nullopt; }
  bool openWebPage(const std::string&) override { return false; }
  bool startProgram(const std::string&) override { return false; }
  void beep() override {}
  void setWaitCursor(bool) override {}
};

PlainServices plainServices;
Services* current = nullptr;

}  // namespace

Services& services() {
  // A null pointer means the fallback, so setServices(nullptr) brings it back.
  return current ? *current : plainServices;
}

// on_ is kept so that the destructor undoes only what the constructor did.
WaitCursor::WaitCursor(bool on) : on_(on) {
  if (on_) services().setWaitCursor(true);
}

WaitCursor::~WaitCursor() {
  // services() is looked up again here, so the off call goes to whichever services are installed
  // at destruction.
  if (on_) services().setWaitCursor(false);
}
void setServices(Services* s) {
  current = s;
}

void showError(const tv::AppError& error) {
  // The empty title gives the box the default title.
  services().msgBox("Error " + std::to_string(error.number()) + ": " + error.description(),
                    style::Critical, "");
}

}  // namespace svc
