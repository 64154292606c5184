#include "shell/program/RunProgram.h"

#include <QApplication>
#include <QTimer>

#include "platform/ui/CommandGuard.h"
#include "shell/MainWindow.h"
#include "shell/Screenshot.h"
#include "shell/Startup.h"
#include "shell/program/Program.h"

namespace shell {

int runProgram(int& argc, char** argv, const std::function<void()>& started) {
  // An engine error that no window handled ends its command with a message, never the program.
  ui::Application app(argc, argv);
  QApplication::setApplicationName("Torvane");
  installProgramServices();

  // The start-up's work that needs no window runs while the window is being built.
  Startup startup(defaultProgramDir());
  startup.begin();
  MDIForm1 window;
  Program program(window, startup);
  const StartupResult result = startup.run(window);
  if (result.outcome == StartupResult::Outcome::SecondCopy) return 0;
  if (result.outcome != StartupResult::Outcome::Ready) return 1;

  if (started) {
    QCoreApplication::processEvents();
    started();
    return 0;
  }

  // Under a virtual screen the caller asks for a picture of the started program.
  const QString shot = qEnvironmentVariable("TORVANE_SCREENSHOT");
  if (!shot.isEmpty())
    QTimer::singleShot(1500, &window, [&window, shot] { saveScreenshot(window, shot); });

  return app.exec();
}

}  // namespace shell
