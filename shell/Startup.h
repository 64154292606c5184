#pragma once

// The start-up sequence of the main window, run once per process before the event loop: refuse
// a second copy, place and caption the main window, find the client database through
// "DataPath.txt", prepare the databases and load the defaults. Commands are accepted only once
// it has finished.

#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace shell {

class MDIForm1;
class SingleCopyLock;

// The texts of the second-copy message.
inline constexpr const char* kSecondCopyTitle = "Torvane Currently Loaded!!!!!";
std::string secondCopyMessage();

// The program folder: TORVANE_PROGRAM_DIR when set, otherwise the executable's folder.
QString defaultProgramDir();

struct StartupResult {
  enum class Outcome { Ready, SecondCopy, Failed };
  Outcome outcome = Outcome::Failed;
  int errorNumber = 0;      // Failed: the error that ended the start-up
  std::string description;  // Failed: its description
};

class Startup {
 public:
  explicit Startup(QString programDir);
  ~Startup();
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

  // Unset by default. databasesReady runs as soon as the databases are prepared and the record
  // holds their paths. The update check runs next, still under the wait cursor; the self-test after
  // the cursor is back to normal. Failures in either are passed over.
  std::function<void()> databasesReady;
  std::function<void()> updateCheck;
  std::function<void()> regionalSettingsTest;

  // Takes the single-copy lock and, when this copy holds it, starts the work that needs no
  // window on a helper thread: the font list, the client record, "DataPath.txt", the database
  // paths and the preparation of both databases with the product defaults. It then runs while
  // the main window is built, shown and painted; run() waits for it and reports a failure of it
  // at the point of the sequence where that step stands. run() calls this when the caller has
  // not. Until run() returns, nothing but the helper touches the client record's values.
  void begin();

  // Runs the sequence on the window. A second copy, or a fatal error, has shown its message
  // when this returns; the caller then ends the program without entering the event loop.
  StartupResult run(MDIForm1& window);

  // Holds the single-copy lock for this user and program folder while this object lives;
  // false when another copy holds it.
  bool claimSingleCopy();

 private:
  struct Preparation;

  QString programDir_;
  std::unique_ptr<SingleCopyLock> lock_;
  bool begun_ = false;
  std::unique_ptr<Preparation> preparation_;
};

}  // namespace shell
