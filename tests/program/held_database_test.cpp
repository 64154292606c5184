// Every command of the main window, and the buttons of the client file windows, while another
// copy of the program holds the client database for itself: each ends in a message or does its
// work without the database, none ends the program, and all work again once the hold is gone.

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "core/record/Reset.h"
#include "platform/db/Database.h"
#include "shell/Commands.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;

class HeldDatabase : public ProgramTest {
 protected:
  void SetUp() override {
    saveClient("Mr", "J", "Adams");
    newFile();
    // A dismissed pop-up: the items behind the toolbar's pop-ups run from their own menus.
    main().setPopupRunner([](QMenu*) { return nullptr; });
    db::closeIdleConnections(dataPath());
    held_ = db::Database::open(dataPath(), true);
  }
  void TearDown() override {
    if (held_) held_->close();
  }

  std::string dataPath() { return rec().text("DataDbPath"); }

  // A command that failed half-way may leave changes marked unsaved: No to the question.
  void declineSaving() {
    record::SetDataChanged(rec());
    if (rec().num("DataChanged") == 1) scripted.answers = {svc::answer::No};
  }

  // Closes what the last command left open, so that the next one finds the menus unlocked. A
  // question a command asked on the way (Restore's warning) took its default answer.
  void closeAll() {
    scripted.answers.clear();
    EXPECT_TRUE(windows().unloadAll());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main().toolbar()->isEnabled());
    scripted.unexpectedMessages = 0;
  }

  // The messages shown since the last call that name the held file; each says why it failed.
  int heldMessages(const std::string& what) {
    int count = 0;
    for (const svc::ShownMessage& m : takeMessages()) {
      if (m.text.find(dataPath()) == std::string::npos) continue;
      ++count;
      EXPECT_EQ(m.style, svc::style::Critical) << what << ": " << m.text;
      EXPECT_NE(m.text.find("in use by another copy of the program"), std::string::npos)
          << what << ": " << m.text;
    }
    return count;
  }

  std::unique_ptr<db::Database> held_;
};

TEST_F(HeldDatabase, EveryMenuItemAndToolbarButtonEndsInAMessageNotTheProgram) {
  for (const shell::MenuItem& item : shell::menuItems()) {
    if (item.kind == shell::ItemKind::Menu || item.kind == shell::ItemKind::Separator) continue;
    SCOPED_TRACE(item.name);
    // Leaving the program is declined when it asks.
    if (item.name == "mnuExit") scripted.answers = {svc::answer::No};
    EXPECT_NO_THROW(main().runMenuCommand(item.name));
    heldMessages(item.name);
    closeAll();
  }
  for (const shell::ToolButton& button : shell::toolButtons()) {
    if (button.kind == shell::ButtonKind::Separator || button.hidden) continue;
    SCOPED_TRACE(button.index);
    EXPECT_NO_THROW(main().pressToolButton(button.index));
    heldMessages(shell::toolButtonName(button.index).toStdString());
    closeAll();
  }

  // New File, which reads the database to start the new client, says why it could not.
  declineSaving();
  EXPECT_NO_THROW(main().runMenuCommand("mnuNewFile"));
  EXPECT_EQ(heldMessages("mnuNewFile"), 1);
  closeAll();

  // Once the other copy lets go, the commands work again.
  held_->close();
  held_.reset();
  declineSaving();
  ASSERT_TRUE(main().runMenuCommand("mnuNewFile"));
  EXPECT_EQ(heldMessages("mnuNewFile"), 0);
  EXPECT_TRUE(isOpen("frmPersDet"));
}

TEST_F(HeldDatabase, TheButtonsOfTheClientFileWindowsEndInAMessageNotTheProgram) {
  // The windows that work on the client database, each button pressed with the mouse.
  const char* const items[] = {"mnuSaveAs",  "mnuReviewDates", "mnuBirthdays", "mnuDelete",
                               "mnuPersDet", "mnuPolInvests",  "mnuFromA",     "mnuToA"};
  for (const char* item : items) {
    SCOPED_TRACE(item);
    EXPECT_NO_THROW(main().runMenuCommand(item));
    heldMessages(item);
    const QStringList open = windows().loaded();
    for (const QString& name : open) {
      ui::ChildWindow* w = windows().find(name);
      if (w == nullptr) continue;
      QList<QPointer<QAbstractButton>> buttons;
      for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) buttons.append(b);
      for (const QPointer<QAbstractButton>& b : buttons) {
        if (!b || !b->isVisible() || !b->isEnabled() || !windows().isLoaded(name)) continue;
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_NO_THROW(QTest::mouseClick(b.data(), Qt::LeftButton));
        heldMessages(item);
        scripted.answers.clear();
      }
    }
    closeAll();
  }
}

}  // namespace
