#pragma once

// Puts the program together: the function windows and commands each area offers are
// registered with the main window, the start-up's closing steps are hooked in, and the services
// the windows share (the report object, the print database) are set up once start-up has found
// the program's files.

#include <memory>

namespace report {
class ReportObject;
}
namespace clientfile {
class FileCommands;
}
namespace transfer {
struct MediaPort;
}
namespace care {
class DatabaseCare;
}

namespace shell {

class MDIForm1;
class Startup;
class MainWindowAccess;

class Program {
 public:
  // Registers every window and command with the main window and hooks the start-up steps.
  Program(MDIForm1& window, Startup& startup);
  ~Program();

 private:
  // Points the report object at the program's print database once start-up has found it.
  void databasesReady();

  MDIForm1& window_;
  std::unique_ptr<report::ReportObject> rptMainPrint_;
  std::unique_ptr<MainWindowAccess> access_;
  std::unique_ptr<clientfile::FileCommands> fileCommands_;
  std::unique_ptr<transfer::MediaPort> mediaPort_;
  std::unique_ptr<care::DatabaseCare> databaseCare_;
};

}  // namespace shell
