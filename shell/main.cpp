// Torvane: the program starts in its main window's start-up sequence and then waits for the
// user's commands.

#include <QApplication>
#include <QTimer>

#include "shell/MainWindow.h"
#include "shell/Screenshot.h"
#include "shell/Startup.h"
#include "shell/program/Program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Torvane");
  shell::installProgramServices();

  shell::MDIForm1 window;
  shell::Startup startup(shell::defaultProgramDir());
  shell::Program program(window, startup);
  const shell::StartupResult result = startup.run(window);
  if (result.outcome == shell::StartupResult::Outcome::SecondCopy) return 0;
  if (result.outcome != shell::StartupResult::Outcome::Ready) return 1;

  // Under a virtual screen the caller asks for a picture of the started program.
  const QString shot = qEnvironmentVariable("TORVANE_SCREENSHOT");
  if (!shot.isEmpty())
    QTimer::singleShot(1500, &window, [&window, shot] { shell::saveScreenshot(window, shot); });

  return app.exec();
}
