#pragma once

// Services for tests: message-box answers and dialog results come from queues the test fills,
// and every call is recorded so the test can check what the user was shown.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Services.h"

namespace svc {

struct ShownMessage {
  std::string text;
  int style;
  std::string title;
};

class ScriptedServices : public Services {
 public:
  // Answers for the next message boxes, in order. With the queue empty a box answers OK for
  // styles 0, 16, 64 and 1, and fails the test-visible `unexpected` count otherwise (answering
  // Cancel, or No where there is no Cancel).
  std::deque<int> answers;
  std::vector<ShownMessage> messages;
  int unexpectedMessages = 0;

  // Dialog answers, in order; nothing (or an empty queue) is the user cancelling.
  std::deque<std::optional<std::string>> fileDialogResults;
  std::vector<FileDialogRequest> fileDialogs;
  std::deque<std::optional<PrinterChoice>> printerSetupResults;
  std::vector<PrinterChoice> printerSetups;  // the choice each Printer Setup started from
  std::deque<std::optional<PrintAnswer>> printDialogResults;
  std::vector<PrintRequest> printDialogs;

  // Runs while each message box or dialog is open, before it answers: what the window system
  // does meanwhile (a real dialog takes the activation from the main window).
  std::function<void()> whileDialogOpen;

  int todayValue = 45000;  // a day number
  int secondsValue = 12 * 3600;

  std::map<std::string, std::optional<std::string>> webPages;  // address -> text (nothing: fails)
  std::vector<std::string> fetched;
  std::vector<std::string> openedPages;
  bool openWebPageResult = true;
  std::vector<std::string> startedPrograms;
  bool startProgramResult = true;
  int beeps = 0;
  int waitCursorDepth = 0;  // number of "on" calls not yet matched by "off"
  std::vector<bool> waitCursorCalls;

  int msgBox(const std::string& text, int style, const std::string& title) override;
  std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
  std::optional<PrinterChoice> printerSetupDialog(const PrinterChoice& current) override;
  std::optional<PrintAnswer> printDialog(const PrintRequest& request) override;
  int today() override { return todayValue; }
  int secondsSinceMidnight() override { return secondsValue; }
  std::optional<std::string> webFetch(const std::string& address, int timeoutMs) override;
  bool openWebPage(const std::string& address) override;
  bool startProgram(const std::string& program) override;
  void beep() override { ++beeps; }
  void setWaitCursor(bool wait) override;

  // The last message shown; an empty message when none was.
  ShownMessage lastMessage() const;
};

// Installs scripted services for the lifetime of the guard.
class ScopedScriptedServices {
 public:
  ScopedScriptedServices() { setServices(&scripted); }
  ~ScopedScriptedServices() { setServices(nullptr); }
  ScriptedServices scripted;
};

}  // namespace svc
