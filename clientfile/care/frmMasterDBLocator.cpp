#include "clientfile/care/frmMasterDBLocator.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "core/record/Reset.h"
#include "core/value/AppError.h"
#include "platform/db/Database.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Labels.h"
#include "platform/ui/TitleButtons.h"
#include "platform/ui/Twips.h"

namespace care {
namespace {

constexpr const char* kCrLf = "\r\n";

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// UpDateDB of the first DataSetup row as text; empty when it cannot be read.
std::string storedVersion(const std::string& path) {
  try {
    auto database = db::Database::open(path);
    auto setup = database->openTable("DataSetup");
    if (setup->noRows()) return {};
    setup->moveFirst();
    return setup->field("UpDateDB").toText();
  } catch (const tv::AppError&) {
    return {};
  }
}

// Another copy of the program holds the file for itself. Read without touching the file.
bool heldByAnotherCopy(const std::string& path) {
  try {
    db::Database::inspect(path);
    return false;
  } catch (const tv::AppError& e) {
    return e.number() == tv::err::DatabaseInUse;
  }
}

void reportHeld(const std::string& path) {
  svc::services().msgBox("The client database \"" + path +
                             "\" is in use by another copy of the program." + kCrLf +
                             "Close that copy, or choose another file, and try again.",
                         svc::style::Critical, kLocatorTitle);
}

// A path that is not absolute would be read from wherever the program runs next time; it is
// refused with a message. True when refused.
bool refusedAsRelative(const std::string& path) {
  if (std::filesystem::path(path).is_absolute()) return false;
  svc::services().msgBox("\"" + path + "\" is not a full path." + kCrLf +
                             "Give the client database with its whole path, from the top folder "
                             "of its drive, so that the program finds it at every start.",
                         svc::style::Critical, kLocatorTitle);
  return true;
}

}  // namespace

frmMasterDBLocator::frmMasterDBLocator(clientfile::FileCommands& files,
                                       clientfile::MainWindowPort& main, StartupSteps steps,
                                       record::ClientRecord& rec, QWidget* parent)
    : ui::ChildWindow("frmMasterDBLocator", parent),
      files_(files),
      main_(main),
      steps_(std::move(steps)),
      rec_(rec) {
  setWindowTitle(kLocatorTitle);
  setFixedSize(ui::twipsToPixels(8400), ui::twipsToPixels(3000));

  frame_ = new QGroupBox("Master Database location :", this);
  frame_->setObjectName("Frame1");
  frame_->setGeometry(ui::twipsRect(120, 60, 8160, 2100));
  lblLabels1_ = ui::label(ui::indexed("lblLabels", 1), "\"Data.Mdb\"", frame_);
  lblLabels1_->setGeometry(ui::twipsRect(120, 420, 1200, 315));
  txtUserSysAdDB_ = new ui::TextBox("txtUserSysAdDB", 0, frame_);
  txtUserSysAdDB_->setGeometry(ui::twipsRect(1380, 390, 6600, 375));
  ui::label(ui::indexed("lblLabels", 0), "Version", frame_)
      ->setGeometry(ui::twipsRect(120, 960, 1200, 315));
  txtQorvDataAdminDBVersion_ = new ui::TextBox("txtQorvDataAdminDBVersion", 0, frame_);
  txtQorvDataAdminDBVersion_->setGeometry(ui::twipsRect(1380, 930, 1200, 375));
  txtQorvDataAdminDBVersion_->setAlignment(Qt::AlignCenter);
  txtQorvDataAdminDBVersion_->setReadOnly(true);
  txtQorvDataAdminDBVersion_->setFocusPolicy(Qt::ClickFocus);
  cmdLocateSysAdmin_ = new QPushButton("Locate Master Database ", frame_);
  cmdLocateSysAdmin_->setObjectName("cmdLocateSysAdmin");
  cmdLocateSysAdmin_->setGeometry(ui::twipsRect(1380, 1500, 3000, 435));

  cmdOK_ = new QPushButton("&OK", this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setGeometry(ui::twipsRect(3600, 2340, 1200, 495));
  cmdOK_->setDefault(true);
  setKeyButtons(this, cmdOK_, cmdOK_);

  connect(cmdLocateSysAdmin_, &QPushButton::clicked, this, [this] { cmdLocateSysAdmin_Click(); });
  connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

std::optional<std::string> frmMasterDBLocator::LocateDataDb() {
  svc::FileDialogRequest request;
  request.title = "Locate File Name : Data.mdb";
  request.filter = ui::mdbFileFilter().toStdString();
  // The dialog opens on the database in use, else where a removable volume would be.
  const std::string inUse = rec_.text("DataDbPath");
  request.initialPath = !inUse.empty() && QFileInfo(qs(inUse)).dir().exists()
                            ? inUse
                            : QDir(ui::mediaStartFolder()).filePath("Data.Mdb").toStdString();
  const auto chosen = svc::services().fileDialog(request);
  DataDBPathSet = chosen && !chosen->empty() ? -1 : 0;
  if (DataDBPathSet == 0) return std::nullopt;
  return chosen;
}

void frmMasterDBLocator::load() {
  // A fixed dialog border without minimise or maximise buttons.
  ui::setTitleButtons(this, ui::TitleButton::Close);
  MainDBPathSet = 0;
  DataDBPathSet = 0;

  const std::string recorded = steps_.readDataPath ? steps_.readDataPath() : std::string();
  if (recorded.empty()) {
    // Nothing recorded: a file is asked for until one is taken or the user gives up; the
    // database in use stays until then.
    std::optional<std::string> chosen = LocateDataDb();
    while (!chosen) {
      if (svc::services().msgBox(std::string("No path has been set.") + kCrLf +
                                     "Do you want to continue setting the path?",
                                 svc::style::YesNo,
                                 "Main Database not found!") != svc::answer::Yes) {
        unloadWindow();
        return;
      }
      chosen = LocateDataDb();
    }
    const auto checked = checkedChoice(*chosen);
    if (!checked) {
      unloadWindow();
      return;
    }
    takeDatabase(*checked);
    showDatabase(true);
    return;
  }

  const std::string inUse = rec_.text("DataDbPath");
  int failure = 0;
  try {
    db::Database::open(inUse)->close();
  } catch (const tv::AppError& e) {
    failure = e.number();
  }
  if (failure == tv::err::DatabaseInUse) {
    // The file is there, only held: it is shown without its version, and nothing is asked.
    reportHeld(inUse);
    showDatabase(false);
    return;
  }
  if (failure != 0) {
    if (svc::services().msgBox(std::string("Database can not be found in the default folder!") +
                                   kCrLf + "Do you want to set the search path?",
                               svc::style::YesNo,
                               "Main Client Database not found!") != svc::answer::Yes) {
      unloadWindow();
      return;
    }
    if (const auto chosen = LocateDataDb()) {
      const auto checked = checkedChoice(*chosen);
      if (!checked) {
        unloadWindow();
        return;
      }
      if (takeDatabase(*checked)) {
        showDatabase(true);
        return;
      }
    }
    showDatabase(false);
    return;
  }
  showDatabase(true);
}

void frmMasterDBLocator::showDatabase(bool withVersion) {
  const std::string path = rec_.text("DataDbPath");
  txtUserSysAdDB_->setText(qs(path));
  txtQorvDataAdminDBVersion_->setText(withVersion ? qs(storedVersion(path)) : QString());
}

std::optional<std::string> frmMasterDBLocator::checkedChoice(std::string candidate) {
  while (notAClientDatabase(candidate)) {
    // A held file may well be the right one: it is not called incorrect, only not taken now.
    if (heldByAnotherCopy(candidate)) {
      reportHeld(candidate);
      return std::nullopt;
    }
    if (svc::services().msgBox(
            std::string("Incorrect File Selected!") + kCrLf + "Do you want to locate correct file?",
            svc::style::YesNo, " Data.mdb Database not found!") != svc::answer::Yes)
      return std::nullopt;
    if (const auto chosen = LocateDataDb()) candidate = *chosen;
  }
  return candidate;
}

bool frmMasterDBLocator::takeDatabase(const std::string& path) {
  if (refusedAsRelative(path)) return false;
  // A list being edited belongs to the open client of the database in use.
  if (clientfile::anyWindowRefusesToClose(main_.windows())) {
    svc::services().msgBox(clientfile::kEditorOpen, svc::style::Information, kLocatorTitle);
    return false;
  }
  // The open client belongs to the database in use: it is saved or let go first.
  const NewFileOutcome newFile = newFileBeforeReplacing(files_, rec_);
  if (newFile == NewFileOutcome::Kept) return false;

  const std::string before = rec_.text("DataDbPath");
  try {
    svc::WaitCursor wait;
    rec_.set("DataDbPath", path);
    steps_.prepareClientDatabase(rec_);
  } catch (const tv::AppError& e) {
    rec_.set("DataDbPath", before);
    svc::services().msgBox("The client database could not be changed; \"" + before +
                               "\" is still in use." + kCrLf + e.description(),
                           svc::style::Critical, kLocatorTitle);
    return false;
  }
  if (newFile == NewFileOutcome::Unfinished) files_.NEWUNLOAD();
  try {
    steps_.writeDataPath(path);
  } catch (const tv::AppError& e) {
    svc::services().msgBox("The client database is now \"" + path +
                               "\", but it could not be recorded for the next start." + kCrLf +
                               e.description(),
                           svc::style::Critical, kLocatorTitle);
  }
  return true;
}

void frmMasterDBLocator::cmdLocateSysAdmin_Click() {
  const auto chosen = LocateDataDb();
  if (!chosen) return;
  const auto checked = checkedChoice(*chosen);
  if (!checked) {
    unloadWindow();
    return;
  }
  takeDatabase(*checked);
  showDatabase(true);
}

void frmMasterDBLocator::cmdOK_Click() {
  // A path typed into the box is taken only now, after the same check as a chosen one.
  const std::string typed = txtUserSysAdDB_->text().trimmed().toStdString();
  if (!typed.empty() && typed != rec_.text("DataDbPath")) {
    // Refused before it is checked or recorded; the box goes back to the path in use.
    if (refusedAsRelative(typed)) {
      showDatabase(true);
      return;
    }
    const auto checked = checkedChoice(typed);
    if (!checked) {
      unloadWindow();
      return;
    }
    if (!takeDatabase(*checked)) {
      showDatabase(true);
      return;
    }
  }
  unloadWindow();
}

}  // namespace care
