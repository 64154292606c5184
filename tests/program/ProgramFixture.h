#pragma once

// One run of the whole program per test: a fresh program folder with copies of the supplied
// files, scripted services, and the main window, start-up and program put together as the
// executable puts them. Tests then drive it through its menu items, toolbar and windows, found
// by their names.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QString>
#include <memory>
#include <string>

#include "core/record/ClientRecord.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/ChildWindow.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/program/Program.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/WindowTests.h"

namespace program_test {

// Typing into a box as a user does, confirmed with Enter.
using window_test::retype;
using window_test::type;

// The program started as the executable starts it, in a fresh program folder with scripted
// services: the start-up's helper thread begins, the main window is built meanwhile, and the
// program is registered with it before the start-up runs, which shows the window maximised.
struct StartedProgram {
  StartedProgram();
  ~StartedProgram();

  shell_test::ProgramFolder folder;
  svc::ScopedScriptedServices services;
  std::unique_ptr<shell::Startup> startup;
  std::unique_ptr<shell::MDIForm1> window;
  std::unique_ptr<shell::Program> program;
  shell::StartupResult result;
};

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest();
  ~ProgramTest() override;

  shell::MDIForm1& main() { return *started_.window; }
  ui::WindowRegistry& windows() { return main().registry(); }
  record::ClientRecord& rec() { return record::currentRecord(); }

  bool isOpen(const char* name) { return windows().isLoaded(name); }
  ui::ChildWindow* window(const char* name) { return windows().find(name); }
  QMdiSubWindow* frame(const char* name) { return windows().subWindow(name); }
  // A control of an open window; fails the test when either is missing.
  template <class T>
  T* control(const char* windowName, const char* name) {
    ui::ChildWindow* w = window(windowName);
    EXPECT_NE(w, nullptr) << windowName << " is not open";
    if (w == nullptr) return nullptr;
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name << " in " << windowName;
    return c;
  }

  // Menu items and toolbar buttons as the user reaches them.
  bool itemEnabled(const char* name);
  bool fileMenuEnabled();
  QLabel* clientPanel() { return main().statusPanel(2); }
  bool clientPanelShown() { return clientPanel()->isVisibleTo(&main()); }

  // Opens Personal Details from its menu item and types the client's title, initials, surname.
  void typeClientName(const char* title, const char* initials, const char* surname);
  // File > Save File for a client named as above; expects no question.
  void saveClient(const char* title, const char* initials, const char* surname);
  // File > New File with nothing unsaved.
  void newFile();

  // Messages shown since the last call.
  std::vector<svc::ShownMessage> takeMessages();
  // Copies the built report templates into the program folder, for tests that print.
  void copyReportTemplates();

 private:
  StartedProgram started_;
  size_t seenMessages_ = 0;

 protected:
  shell_test::ProgramFolder& folder = started_.folder;
  svc::ScopedScriptedServices& services = started_.services;
  svc::ScriptedServices& scripted = services.scripted;
};

}  // namespace program_test
