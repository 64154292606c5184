/*
 * Shows each engine error (tv::AppError) as a critical message giving its description, both for a
 * command run through runCommand and for any event whose delivery throws one; other exceptions are
 * not caught here.
 */
#include "platform/ui/CommandGuard.h"

#include "platform/services/Services.h"

namespace ui {

void reportCommandFailure(const tv::AppError& error) {
  svc::services().msgBox("The command could not be completed.\r\n" + error.description(),
                         svc::style::Critical, "");
}

bool runCommand(const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const tv::AppError& e) {
    reportCommandFailure(e);
    return false;
  }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  // Written out rather than through runCommand: every event of the program passes here.
  try {
    return QApplication::notify(receiver, event);
  } catch (const tv::AppError& e) {
    reportCommandFailure(e);
    // The failed event is reported as handled, so the error ends here rather than leaving the
    // event loop.
    return true;
  }
}

}  // namespace ui
