#include "tests/program/ProgramFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <filesystem>

#include "platform/ui/Boxes.h"

namespace program_test {

ProgramTest::ProgramTest() {
  // As the executable: the start-up's helper thread begins, the main window is built meanwhile,
  // and the program is registered with it before the start-up runs.
  startup_ = std::make_unique<shell::Startup>(folder.dir());
  startup_->begin();
  window_ = std::make_unique<shell::MDIForm1>();
  program_ = std::make_unique<shell::Program>(*window_, *startup_);
  const shell::StartupResult result = startup_->run(*window_);
  EXPECT_EQ(result.outcome, shell::StartupResult::Outcome::Ready)
      << result.errorNumber << " " << result.description << " / " << scripted.lastMessage().text;
  window_->resize(1280, 960);
  window_->show();
  window_->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_TRUE(scripted.messages.empty()) << scripted.lastMessage().text;
  seenMessages_ = scripted.messages.size();
}

ProgramTest::~ProgramTest() {
  EXPECT_EQ(scripted.unexpectedMessages, 0) << "a question the test did not answer";
  EXPECT_TRUE(scripted.answers.empty()) << "answers left over: a question was not asked";
  // The windows go before the program whose services they use.
  window_->registry().unloadAll();
  program_.reset();
  startup_.reset();
  window_.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ProgramTest::copyReportTemplates() {
  for (const auto& file : std::filesystem::directory_iterator(TORVANE_TEST_PROGRAM_DIR))
    if (file.path().extension() == ".rpt")
      std::filesystem::copy_file(file.path(), folder.file(file.path().filename().string()),
                                 std::filesystem::copy_options::overwrite_existing);
}

bool ProgramTest::itemEnabled(const char* name) {
  QAction* action = window_->findChild<QAction*>(name);
  EXPECT_NE(action, nullptr) << name;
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
  std::vector<svc::ShownMessage> shown(scripted.messages.begin() + seenMessages_,
                                       scripted.messages.end());
  seenMessages_ = scripted.messages.size();
  return shown;
}

}  // namespace program_test
