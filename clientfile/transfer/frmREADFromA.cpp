#include "clientfile/transfer/frmREADFromA.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "clientfile/FileCommands.h"
#include "clientfile/transfer/Transfer.h"
#include "clientfile/transfer/frmCOPYToA.h"
#include "core/record/Upgrade.h"
#include "core/settings/Settings.h"
#include "core/value/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/MediaCopy.h"
#include "platform/services/Services.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/TitleButtons.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"

namespace transfer {

const char* const kIncompatibleVersion =
    "It appears that you are currently trying to copy data from a \r\n"
    "version of Torvane than is not compatible with this version!\r\n"
    " \r\n"
    "The Copying process has been stopped.\r\n"
    "Please ensure both programs are the same version!";

namespace {
constexpr const char* kCaption = "Read FROM Remote Device";
}  // namespace

frmREADFromA::frmREADFromA(ui::WindowRegistry& windows,
                           std::function<void(bool)> setMediaWindowOpen, record::ClientRecord& rec,
                           QWidget* parent)
    : ui::ChildWindow("frmREADFromA", parent),
      windows_(windows),
      setMediaWindowOpen_(std::move(setMediaWindowOpen)),
      rec_(rec) {
  setWindowTitle(kCaption);
  setFixedSize(ui::twipsToPixels(8295), ui::twipsToPixels(4095));
  setFont(QFont("MS Sans Serif", 12));
  QFont bold = font();
  bold.setBold(true);

  Label4_ = new QLabel(
      "Please insert/plug in the media that you used to copy information off your other "
      "machine.  Once the media is inserted/plugged in correctly then Click on the Continue "
      "Button.",
      this);
  Label4_->setObjectName("Label4");
  Label4_->setFont(bold);
  Label4_->setWordWrap(true);
  Label4_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label4_->setGeometry(ui::twipsRect(120, 120, 8055, 1560));

  Label5_ = new QLabel("DO YOU WANT TO CONTINUE?", this);
  Label5_->setObjectName("Label5");
  QFont question = font();
  question.setPointSizeF(13.5);
  Label5_->setFont(question);
  Label5_->setAlignment(Qt::AlignCenter);
  Label5_->setGeometry(ui::twipsRect(120, 1920, 8055, 495));

  // A busy indicator over the lower part of the instruction while the import works.
  Animation1_ = new QProgressBar(this);
  Animation1_->setObjectName("Animation1");
  Animation1_->setRange(0, 0);
  Animation1_->setTextVisible(false);
  Animation1_->setGeometry(ui::twipsRect(120, 1080, 8055, 600));
  Animation1_->hide();

  cmdCopyFromA_ = new QPushButton("Con&tinue", this);
  cmdCopyFromA_->setObjectName("cmdCopyFromA");
  cmdCopyFromA_->setFont(bold);
  cmdCopyFromA_->setGeometry(ui::twipsRect(240, 3000, 2415, 615));
  Command2_ = new QPushButton("&Cancel/Close", this);
  Command2_->setObjectName("Command2");
  Command2_->setFont(bold);
  Command2_->setGeometry(ui::twipsRect(5640, 3000, 2415, 615));
  setKeyButtons(this, cmdCopyFromA_, Command2_);

  connect(cmdCopyFromA_, &QPushButton::clicked, this, [this] { cmdCopyFromAClick(); });
  connect(Command2_, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

void frmREADFromA::load() {
  // A fixed border without minimise or maximise buttons.
  ui::setTitleButtons(this, ui::TitleButton::Close);
  if (setMediaWindowOpen_) setMediaWindowOpen_(true);
}

void frmREADFromA::activate() {
  // The window has no box to take the keyboard. Opened from the menu by the keyboard, the menu
  // bar hands the focus back to where it was before once it closes, and Enter and Esc would
  // not reach the window; it takes the focus back after that.
  QTimer::singleShot(0, this, [this] {
    const QWidget* focused = QApplication::focusWidget();
    if (isVisible() && !isAncestorOf(focused) && focused != this) setFocus(Qt::OtherFocusReason);
  });
}

bool frmREADFromA::queryUnload() {
  // The import runs the event loop; it must end before the window goes.
  return !working_ && ui::ChildWindow::queryUnload();
}

void frmREADFromA::unload() {
  if (setMediaWindowOpen_) setMediaWindowOpen_(false);
}

void frmREADFromA::setWorking(bool working) {
  working_ = working;
  cmdCopyFromA_->setEnabled(!working);
  Command2_->setEnabled(!working);
  Animation1_->setVisible(working);
  if (working) Animation1_->raise();
  svc::services().setWaitCursor(working);
}

void frmREADFromA::stop() {
  setWorking(false);
}

void frmREADFromA::ChooseCopySource() {
  svc::FileDialogRequest request;
  request.save = false;
  request.title = "Retrieve Assessments from 'Look In:' drive/path!";
  request.filter = ui::mdbFileFilter().toStdString();
  request.initialPath =
      (std::filesystem::path(ui::mediaStartFolder().toStdString()) / kCopyFile).string();
  const std::optional<std::string> chosen = svc::services().fileDialog(request);
  if (!chosen) {
    CopySourceCancelled_ = 1;
    return;
  }
  CopySourceFile_ = *chosen;
}

bool frmREADFromA::copyToLocal(const std::string& localCopy) {
  for (;;) {
    const db::CopyOutcome outcome = db::copyFileSafely(CopySourceFile_, localCopy);
    if (outcome.error == 0) return true;
    if (outcome.error == db::media::OtherFailure) {
      stop();
      svc::services().msgBox("The chosen file " + CopySourceFile_ + " could not be copied to " +
                                 localCopy + ":\r\n" + outcome.text,
                             svc::style::Critical, kCaption);
      return false;
    }
    stop();
    const int answer = svc::services().msgBox("There is a problem with the Chosen Media!",
                                              svc::style::OkCancel, "Chosen Media Empty/Faulty!");
    rec_.set("MsgResponse", static_cast<int16_t>(answer));
    if (answer != svc::answer::Ok) return false;
    setWorking(true);
    QApplication::processEvents();
  }
}

void frmREADFromA::refuse(const BadTransferFile& fault) {
  stop();
  svc::services().msgBox(
      "Nothing was read from the file " + CopySourceFile_ + ": " + fault.reason() + ".",
      svc::style::Critical, kCaption);
}

void frmREADFromA::cmdCopyFromAClick() {
  if (working_) return;
  // The import adds to the client database; an open itemised list keeps it waiting, as New File.
  if (clientfile::anyWindowRefusesToClose(windows_)) {
    svc::services().msgBox(clientfile::kEditorOpen, svc::style::Information, kCaption);
    return;
  }
  CopySourceCancelled_ = 0;
  setWorking(true);
  QApplication::processEvents();

  const std::string localCopy = copyPath(settings::programDir());
  {
    // A local copy that cannot be removed is copied over below.
    db::removeDatabaseFile(localCopy);
  }
  ChooseCopySource();
  if (CopySourceCancelled_ == 1) {
    stop();
    svc::services().msgBox(kCancelled, svc::style::OkOnly, "");
    return;
  }
  if (!copyToLocal(localCopy)) return;

  // A damaged file is named as such, before its version or clients are read from it. Any other
  // failure of the check is left to the version test, which refuses a copy it cannot read.
  try {
    checkIntact(localCopy);
  } catch (const BadTransferFile& e) {
    refuse(e);
    return;
  } catch (const tv::AppError&) {
  }

  double version = 0;
  if (!readVersion(localCopy, version) || version < record::kCurrentDataVersion) {
    stop();
    svc::services().msgBox(kIncompatibleVersion, svc::style::Critical, "Torvane");
    return;
  }

  try {
    importClients(rec_.text("DataDbPath"), localCopy);
  } catch (const BadTransferFile& e) {
    refuse(e);
    return;
  } catch (const tv::AppError& e) {
    stop();
    svc::services().msgBox("No assessment was read into the client database " +
                               rec_.text("DataDbPath") + ":\r\n" + e.description(),
                           svc::style::Critical, kCaption);
    return;
  }
  stop();
  svc::services().msgBox("The File CopyData.Mdb has been READ FROM the Chosen Media successfully !",
                         svc::style::OkOnly, "");
  unloadWindow();
}

}  // namespace transfer
