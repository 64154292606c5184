// Start-up to an idle main window, compared in one run with a bare QMainWindow shown the same
// way: first as whole processes (loading the libraries and Qt's own start included, as the user
// waits for them), the program's process running exactly what main() runs and the bare window
// being bare_window, which links Qt Widgets alone; then in-process with the parts of the
// start-up apart. The program folder holds a client database that is already current, as on
// every start but the first. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/shell_bench
// The yardstick is the bare window with one menu and a status bar holding one text label, so it
// loads the fonts as any captioned window must; the text-less bare window is reported beside it.
// The target is a start-up within 1.5 times the yardstick: the counter "ratio" of
// BM_ProcessStartupAgainstBareWindow, which alternates the three so all meet the same load
// ("ratio_text_less" is the program against the text-less window; the "_ms" counters are
// medians).

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/shell/BareWindow.h"
#include "core/record/ClientRecord.h"
#include "platform/services/ScriptedServices.h"
#include "shell/DatabasePrep.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/program/RunProgram.h"

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "shell_bench";
  static char* argv[] = {name, nullptr};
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

std::string selfPath() {
  return std::filesystem::read_symlink("/proc/self/exe").string();
}

// Starts a process and waits for it; false when it could not start or failed.
bool runProcess(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runBareWindow(bool withText = true) {
  std::vector<std::string> args{
      (std::filesystem::path(selfPath()).parent_path() / "bare_window").string()};
  if (!withText) args.push_back("--text-less");
  return runProcess(args);
}

bool runProgram(const std::string& dir) {
  return runProcess({selfPath(), "--child-program", dir});
}

void BM_ProcessBareMainWindow(benchmark::State& state) {
  for (auto _ : state)
    if (!runBareWindow()) state.SkipWithError("bare_window failed");
}
BENCHMARK(BM_ProcessBareMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessTextLessMainWindow(benchmark::State& state) {
  for (auto _ : state)
    if (!runBareWindow(false)) state.SkipWithError("bare_window --text-less failed");
}
BENCHMARK(BM_ProcessTextLessMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessStartupToIdle(benchmark::State& state) {
  app();
  svc::ScopedScriptedServices services;
  Folder folder;
  for (auto _ : state)
    if (!runProgram(folder.path().toStdString())) state.SkipWithError("the program failed");
}
BENCHMARK(BM_ProcessStartupToIdle)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three, one after the other in each iteration. The ratios are medians of each iteration's
// own ratio, so a moment when the machine is busy with something else moves them little.
void BM_ProcessStartupAgainstBareWindow(benchmark::State& state) {
  app();
  svc::ScopedScriptedServices services;
  Folder folder;
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  };
  std::vector<double> textLess, bare, program;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const bool textLessRan = runBareWindow(false);
    const auto t1 = Clock::now();
    const bool bareRan = runBareWindow();
    const auto t2 = Clock::now();
    const bool programRan = runProgram(folder.path().toStdString());
    const auto t3 = Clock::now();
    if (!textLessRan || !bareRan || !programRan) {
      state.SkipWithError("a child process failed");
      break;
    }
    textLess.push_back(ms(t1 - t0));
    bare.push_back(ms(t2 - t1));
    program.push_back(ms(t3 - t2));
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  };
  const auto ratios = [&](const std::vector<double>& yardstick) {
    std::vector<double> r;
    for (size_t i = 0; i < program.size(); ++i) r.push_back(program[i] / yardstick[i]);
    return median(r);
  };
  if (!program.empty()) {
    state.counters["text_less_ms"] = median(textLess);
    state.counters["bare_ms"] = median(bare);
    state.counters["program_ms"] = median(program);
    state.counters["ratio"] = ratios(bare);
    state.counters["ratio_text_less"] = ratios(textLess);
  }
}
BENCHMARK(BM_ProcessStartupAgainstBareWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(60);

void BM_BareMainWindow(benchmark::State& state) {
  app();
  svc::ScopedScriptedServices services;
  for (auto _ : state) {
    QMainWindow window;
    showBareWindow(window, state.range(0) != 0);
  }
}
// 1: the yardstick, 0: the text-less window.
BENCHMARK(BM_BareMainWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The parts of the start-up, to see where its time goes.
void BM_MainWindowOnly(benchmark::State& state) {
  app();
  svc::ScopedScriptedServices services;
  for (auto _ : state) {
    shell::MDIForm1 window;
    window.resize(947, 692);
    window.showMaximized();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_MainWindowOnly)->Unit(benchmark::kMillisecond);

// The current record pointed at a prepared program folder.
struct PreparedRecord {
  PreparedRecord() {
    const std::string dir = folder.path().toStdString();
    shell::setDatabasePaths(rec, dir, dir + "/Data.Mdb");
  }
  QApplication& application = app();  // before the folder, whose start-up needs it
  svc::ScopedScriptedServices services;
  Folder folder;
  record::ClientRecord& rec = record::currentRecord();
};

void BM_ClientDatabasePreparation(benchmark::State& state) {
  PreparedRecord prepared;
  for (auto _ : state) shell::prepareClientDatabase(prepared.rec);
}
BENCHMARK(BM_ClientDatabasePreparation)->Unit(benchmark::kMillisecond);

void BM_DefaultsDatabasePreparation(benchmark::State& state) {
  PreparedRecord prepared;
  for (auto _ : state) {
    shell::prepareDefaultsDatabase(prepared.rec);
    shell::loadProductDefaults(prepared.rec);
  }
}
BENCHMARK(BM_DefaultsDatabasePreparation)->Unit(benchmark::kMillisecond);

void BM_StartupToIdle(benchmark::State& state) {
  app();
  svc::ScopedScriptedServices services;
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

}  // namespace

// A main of its own for the child mode: the program itself, in the given folder, ending as soon
// as its start-up has finished and the window has painted.
int main(int argc, char** argv) {
  // Without a display every process here, the children too, draws off screen.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc >= 3 && std::strcmp(argv[1], "--child-program") == 0) {
    setenv("TORVANE_PROGRAM_DIR", argv[2], 1);
    int childArgc = 1;
    std::_Exit(shell::runProgram(childArgc, argv, [] { std::_Exit(0); }));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
