// Start-up to an idle main window, compared in one run with a bare QMainWindow shown the same
// way: first as whole processes (Qt's own start included, as the user waits for it), then
// in-process with the parts of the start-up apart. The program folder holds a client database
// that is already current, as on every start but the first. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/shell/shell_bench
// The target is a start-up within twice the bare window's time.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/record/ClientRecord.h"
#include "platform/ui/ScriptedServices.h"
#include "shell/DatabasePrep.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "shell_bench";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Never destroyed: Qt's own globals go first at exit.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

// A program folder with the supplied files and a current client database.
class Folder {
 public:
  Folder() {
    for (const char* name : {"Default.Mdb", "Print.mdb", "Torvane.ini"})
      std::filesystem::copy_file(std::filesystem::path(TORVANE_BUILT_PROGRAM_DIR) / name,
                                 std::filesystem::path(dir_.path().toStdString()) / name);
    shell::MDIForm1 window;
    shell::Startup(dir_.path()).run(window);
  }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

// Runs this program again in a child mode and waits for it.
void runChild(benchmark::State& state, const char* mode, const std::string& dir) {
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<char*> argv = {self.data(), const_cast<char*>(mode), const_cast<char*>(dir.c_str()),
                             nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    state.SkipWithError("cannot start the child process");
    return;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("child failed");
}

void BM_ProcessBareMainWindow(benchmark::State& state) {
  for (auto _ : state) runChild(state, "--child-bare", "");
}
BENCHMARK(BM_ProcessBareMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessStartupToIdle(benchmark::State& state) {
  app();
  ui::ScopedScriptedServices services;
  Folder folder;
  for (auto _ : state) runChild(state, "--child-startup", folder.path().toStdString());
}
BENCHMARK(BM_ProcessStartupToIdle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareMainWindow(benchmark::State& state) {
  app();
  ui::ScopedScriptedServices services;
  for (auto _ : state) {
    QMainWindow window;
    window.resize(947, 692);
    window.showMaximized();
    window.setWindowTitle("Torvane");
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_BareMainWindow)->Unit(benchmark::kMillisecond);

// The parts of the start-up, to see where its time goes.
void BM_MainWindowOnly(benchmark::State& state) {
  app();
  ui::ScopedScriptedServices services;
  for (auto _ : state) {
    shell::MDIForm1 window;
    window.resize(947, 692);
    window.showMaximized();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_MainWindowOnly)->Unit(benchmark::kMillisecond);

void BM_ClientDatabasePreparation(benchmark::State& state) {
  app();
  ui::ScopedScriptedServices services;
  Folder folder;
  record::ClientRecord& rec = record::currentRecord();
  const std::string dir = folder.path().toStdString();
  shell::setDatabasePaths(rec, dir, dir + "/Data.Mdb");
  for (auto _ : state) shell::prepareClientDatabase(rec);
}
BENCHMARK(BM_ClientDatabasePreparation)->Unit(benchmark::kMillisecond);

void BM_DefaultsDatabasePreparation(benchmark::State& state) {
  app();
  ui::ScopedScriptedServices services;
  Folder folder;
  record::ClientRecord& rec = record::currentRecord();
  const std::string dir = folder.path().toStdString();
  shell::setDatabasePaths(rec, dir, dir + "/Data.Mdb");
  for (auto _ : state) {
    shell::prepareDefaultsDatabase(rec);
    shell::loadProductDefaults(rec);
  }
}
BENCHMARK(BM_DefaultsDatabasePreparation)->Unit(benchmark::kMillisecond);

void BM_StartupToIdle(benchmark::State& state) {
  app();
  ui::ScopedScriptedServices services;
  Folder folder;
  for (auto _ : state) {
    shell::MDIForm1 window;
    shell::Startup startup(folder.path());
    if (startup.run(window).outcome != shell::StartupResult::Outcome::Ready) {
      state.SkipWithError(services.scripted.lastMessage().text.c_str());
      break;
    }
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_StartupToIdle)->Unit(benchmark::kMillisecond);

// The child modes: start, reach the idle main window, end.
int runChildMode(const std::string& mode, const char* dir) {
  if (mode == "--child-bare") {
    app();
    QMainWindow window;
    window.resize(947, 692);
    window.showMaximized();
    window.setWindowTitle("Torvane");
    QCoreApplication::processEvents();
  } else {
    app();
    ui::ScopedScriptedServices services;
    shell::MDIForm1 window;
    shell::Startup startup(QString::fromUtf8(dir));
    if (startup.run(window).outcome != shell::StartupResult::Outcome::Ready) return 1;
    QCoreApplication::processEvents();
  }
  return 0;
}

}  // namespace

// A main of its own (linking the library without its main) for the child modes.
int main(int argc, char** argv) {
  if (argc >= 3 && std::strncmp(argv[1], "--child-", 8) == 0)
    std::_Exit(runChildMode(argv[1], argv[2]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
