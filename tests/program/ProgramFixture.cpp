/*
 * Starts the whole program once per test in the order the header describes, then hands tests a
 * shown, active main window. The test's constructor fails it unless start-up ended Ready with no
 * messages, and its destructor fails it if any scripted question went unanswered or any answer
 * went unused. Helpers run menu commands by name, type into Personal Details, and return only the
 * messages shown since the last check.
 */
#include "tests/program/ProgramFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <filesystem>

#include "platform/ui/Boxes.h"

namespace program_test {

StartedProgram::StartedProgram() {
  startup = std::make_unique<shell::Startup>(folder.dir());
  // The start-up begins before the main window and the program are built, and it runs only after
  // the program has been registered with the window.
  startup->begin();
  window = std::make_unique<shell::MDIForm1>();
  program = std::make_unique<shell::Program>(*window, *startup);
  result = startup->run(*window);
}

StartedProgram::~StartedProgram() {
  // The windows go before the program whose services they use.
  window->registry().unloadAll();
  program.reset();
  startup.reset();
  window.reset();
  // Delivers pending deferred deletions now, so the widgets they remove are gone before the next
  // test starts.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ProgramTest::ProgramTest() {
  const shell::StartupResult& result = started_.result;
  EXPECT_EQ(result.outcome, shell::StartupResult::Outcome::Ready)
      << result.errorNumber << " " << result.description << " / " << scripted.lastMessage().text;
  main().resize(1280, 960);
  main().show();
  main().activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&main()));
  EXPECT_TRUE(scripted.messages.empty()) << scripted.lastMessage().text;
  // Start-up messages are counted as seen, so takeMessages returns only messages shown after
  // setup.
  seenMessages_ = scripted.messages.size();
}

ProgramTest::~ProgramTest() {
  EXPECT_EQ(scripted.unexpectedMessages, 0) << "a question the test did not answer";
  EXPECT_TRUE(scripted.answers.empty()) << "answers left over: a question was not asked";
}

void ProgramTest::copyReportTemplates() {
  for (const auto& file : std::filesystem::directory_iterator(TORVANE_TEST_PROGRAM_DIR))
    if (file.path().extension() == ".rpt")
      std::filesystem::copy_file(file.path(), folder.file(file.path().filename().string()),
                                 std::filesystem::copy_options::overwrite_existing);
}

bool ProgramTest::itemEnabled(const char* name) {
  QAction* action = main().findChild<QAction*>(name);
  EXPECT_NE(action, nullptr) << name;
  // A missing action fails the test and also counts as disabled.
  return action != nullptr && action->isEnabled();
}

bool ProgramTest::fileMenuEnabled() {
  return itemEnabled("mnuFile");
}

void ProgramTest::typeClientName(const char* title, const char* initials, const char* surname) {
  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  ASSERT_TRUE(isOpen("frmPersDet"));
  type(control<ui::TextBox>("frmPersDet", "txtCTitle"), title);
  type(control<ui::TextBox>("frmPersDet", "txtCInit"), initials);
  type(control<ui::TextBox>("frmPersDet", "txtCLName"), surname);
}

void ProgramTest::saveClient(const char* title, const char* initials, const char* surname) {
  typeClientName(title, initials, surname);
  ASSERT_TRUE(main().runMenuCommand("mnuSave"));
  EXPECT_TRUE(takeMessages().empty());
}

void ProgramTest::newFile() {
  ASSERT_TRUE(main().runMenuCommand("mnuNewFile"));
  EXPECT_TRUE(takeMessages().empty());
}

std::vector<svc::ShownMessage> ProgramTest::takeMessages() {
  // Only the messages after the seen count are returned, and the count then moves to the end, so
  // each message is returned at most once.
  std::vector<svc::ShownMessage> shown(scripted.messages.begin() + seenMessages_,
                                       scripted.messages.end());
  seenMessages_ = scripted.messages.size();
  return shown;
}

}  // namespace program_test
