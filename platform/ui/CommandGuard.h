#pragma once

// The one guard around everything the user sets going: the main window's menu items and toolbar
// buttons run inside runCommand, and every event the program's application object delivers (a
// window's buttons, Enter and Esc, access keys, closing a window) inside its notify. An engine
// error (tv::AppError) that no window handled itself ends the command, never the program: it is
// shown as a critical message with its cause, and the user can go on.

#include <QApplication>
#include <functional>

#include "core/value/AppError.h"

namespace ui {

// Shows the critical message of a command that ended on an engine error, with the error's
// description as its cause (the engine's descriptions name the file, and a file held by another
// copy of the program as such).
void reportCommandFailure(const tv::AppError& error);

// Runs one command; false when it ended on an engine error, which has then been shown.
bool runCommand(const std::function<void()>& command);

// The program's application object: delivers each event inside the guard.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
