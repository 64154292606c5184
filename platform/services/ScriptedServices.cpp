/*
 * Each scripted service records its call and runs the test's whileDialogOpen hook where a real
 * dialog would be open. It then answers from a queue or map the test filled, or falls back to a
 * fixed answer.
 */
#include "platform/services/ScriptedServices.h"

namespace svc {

int ScriptedServices::msgBox(const std::string& text, int style, const std::string& title) {
  // The title recorded is the one a real box would show, with the default used when none was
  // given.
  messages.push_back({text, style, title.empty() ? "Torvane" : title});
  if (whileDialogOpen) whileDialogOpen();
  // A queued answer is returned whatever the style, even one the box has no button for.
  if (!answers.empty()) {
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  // The low three bits pick the buttons. Critical 16 and Information 64 give 0 and answer Ok.
  // OkCancel 1 and 35 are counted as unexpected and answer Cancel. 36 and 292 give 4 and answer
  // No, which is also counted.
  switch (style & 7) {
    case 0:
      return answer::Ok;
    case 1:
      ++unexpectedMessages;
      return answer::Cancel;
    case 3:
      ++unexpectedMessages;
      return answer::Cancel;
    default:
      ++unexpectedMessages;
      return answer::No;
  }
}

namespace {

// The next answer of a dialog's queue; nothing, the user cancelling, once the queue is empty.
template <typename T>
std::optional<T> nextAnswer(std::deque<std::optional<T>>& queue) {
  // A queued nothing and an empty queue both read as the user cancelling.
  if (queue.empty()) return std::nullopt;
  auto answer = std::move(queue.front());
  queue.pop_front();
  return answer;
}

}  // namespace

std::optional<std::string> ScriptedServices::fileDialog(const FileDialogRequest& request) {
  fileDialogs.push_back(request);
  if (whileDialogOpen) whileDialogOpen();
  return nextAnswer(fileDialogResults);
}

std::optional<PrinterChoice> ScriptedServices::printerSetupDialog(const PrinterChoice& current) {
  printerSetups.push_back(current);
  if (whileDialogOpen) whileDialogOpen();
  return nextAnswer(printerSetupResults);
}

std::optional<PrintAnswer> ScriptedServices::printDialog(const PrintRequest& request) {
  printDialogs.push_back(request);
  if (whileDialogOpen) whileDialogOpen();
  return nextAnswer(printDialogResults);
}

// The time-out is ignored, and every address is recorded, even one with no page.
std::optional<std::string> ScriptedServices::webFetch(const std::string& address, int) {
  fetched.push_back(address);
  auto it = webPages.find(address);
  if (it == webPages.end()) return std::nullopt;
  return it->second;
}

bool ScriptedServices::openWebPage(const std::string& address) {
  openedPages.push_back(address);
  return openWebPageResult;
}

bool ScriptedServices::startProgram(const std::string& program) {
  startedPrograms.push_back(program);
  return startProgramResult;
}

void ScriptedServices::setWaitCursor(bool wait) {
  waitCursorCalls.push_back(wait);
  // Balanced WaitCursor objects bring this back to zero.
  waitCursorDepth += wait ? 1 : -1;
}

ShownMessage ScriptedServices::lastMessage() const {
  return messages.empty() ? ShownMessage{"", 0, ""} : messages.back();
}

}  // namespace svc
