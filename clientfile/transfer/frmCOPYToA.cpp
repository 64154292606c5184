/*
 * Lists the client files of the client database with check boxes, mirrors the ticked ones in a
 * second list, and on the copy button exports them into the program folder's transfer database,
 * compacts it, asks for a destination and copies the file there. load() must run first: it brings
 * the transfer database up to format and fills entries_, whose order matches the rows of List1_,
 * so later handlers look up entries_ by row. While the long steps run the event loop, working_
 * blocks further clicks and closing. Each failing step ends through fail(), which clears the
 * working state before the message.
 */
#include "clientfile/transfer/frmCOPYToA.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "clientfile/FileCommands.h"
#include "core/settings/Settings.h"
#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "platform/db/Database.h"
#include "platform/db/MediaCopy.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/TitleButtons.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"

namespace transfer {
namespace {

// The window title, also used as the title of every error box of this window.
constexpr const char* kCaption = "Save TO Remote Device";

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// A label placed in twips with a fixed height of 375; only position and width vary.
QLabel* caption(const QString& text, QWidget* parent, int left, int top, int width) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(ui::twipsRect(left, top, width, 375));
  return l;
}

}  // namespace

frmCOPYToA::frmCOPYToA(ui::WindowRegistry& windows, std::function<void(bool)> setMediaWindowOpen,
                       record::ClientRecord& rec, QWidget* parent)
    : ui::ChildWindow("frmCOPYToA", parent),
      windows_(windows),
      setMediaWindowOpen_(std::move(setMediaWindowOpen)),
      rec_(rec) {
  setWindowTitle(kCaption);
  setFixedSize(ui::twipsToPixels(10170), ui::twipsToPixels(6420));
  setFont(QFont("MS Sans Serif", 12));
  QFont bold = font();
  bold.setBold(true);

  Label5_ = new QLabel(
      "Select assessments for transfer by clicking in the check boxes to the left of the "
      "assessment.",
      this);
  Label5_->setObjectName("Label5");
  Label5_->setFont(bold);
  Label5_->setWordWrap(true);
  Label5_->setGeometry(ui::twipsRect(120, 60, 9735, 615));

  List1_ = new QListWidget(this);
  List1_->setObjectName("List1");
  List1_->setGeometry(ui::twipsRect(120, 720, 9735, 1380));
  List1_->setUniformItemSizes(true);  // quick to fill with many thousand clients

  Label4_ = new QLabel(
      "The assessments shown below will be copied to the media and destination of your choice.",
      this);
  Label4_->setObjectName("Label4");
  Label4_->setFont(bold);
  Label4_->setGeometry(ui::twipsRect(120, 2160, 9735, 375));

  List2_ = new QListWidget(this);
  List2_->setObjectName("List2");
  List2_->setGeometry(ui::twipsRect(120, 2520, 9735, 1260));
  List2_->setSelectionMode(QAbstractItemView::NoSelection);
  List2_->setFocusPolicy(Qt::NoFocus);  // shows what is ticked; nothing to do in it

  Frame1_ = new QGroupBox("Selected Assessment Details", this);
  Frame1_->setObjectName("Frame1");
  Frame1_->setFont(bold);
  Frame1_->setGeometry(ui::twipsRect(120, 3840, 9735, 1815));
  QFont plain = font();
  plain.setBold(false);  // set, so that the frame's bold caption does not pass on
  // Puts a caption and a colon to the left of each display box, at the box's top, in the non-bold
  // font.
  const auto field = [this, &plain](const char* text, int top) {
    caption(text, Frame1_, 240, top, 1440)->setFont(plain);
    caption(":", Frame1_, 1700, top, 120)->setFont(plain);
  };
  field("Name", 360);
  Text1_ = new ui::TextBox("Text1", 33, Frame1_);
  Text1_->setGeometry(ui::twipsRect(1920, 330, 5400, 405));
  field("Description", 840);
  Text2_ = new ui::TextBox("Text2", 33, Frame1_);
  Text2_->setGeometry(ui::twipsRect(1920, 810, 5400, 405));
  field("Date of Birth", 1320);
  sidtEdit1_ = new ui::DateBox("sidtEdit1", Frame1_);
  sidtEdit1_->setGeometry(ui::twipsRect(1920, 1290, 1800, 405));
  // The three boxes only display the chosen client, so they are read-only and take no focus; Tab
  // moves between the list and the buttons.
  for (ui::EditBox* box : std::initializer_list<ui::EditBox*>{Text1_, Text2_, sidtEdit1_}) {
    box->setFont(plain);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
  }

  // A busy indicator over the frame while the export works.
  Animation1_ = new QProgressBar(this);
  Animation1_->setObjectName("Animation1");
  // A range of 0 to 0 makes the bar show a busy indicator rather than a percentage.
  Animation1_->setRange(0, 0);
  Animation1_->setTextVisible(false);
  Animation1_->setGeometry(ui::twipsRect(240, 4200, 9495, 1365));
  Animation1_->hide();

  cmdCopyToA_ = new QPushButton("Copy Selected Assessment/s to Remote Destination", this);
  cmdCopyToA_->setObjectName("cmdCopyToA");
  cmdCopyToA_->setFont(bold);
  cmdCopyToA_->setGeometry(ui::twipsRect(360, 5760, 6615, 495));
  cmdCancel_ = new QPushButton("&Cancel/Close", this);
  cmdCancel_->setObjectName("cmdCancel");
  cmdCancel_->setFont(bold);
  cmdCancel_->setGeometry(ui::twipsRect(7560, 5760, 1935, 495));
  setKeyButtons(this, cmdCopyToA_, cmdCancel_);

  // The lists and the frame are as wide as the caption above the second list on this platform's
  // fonts, with the window and its right-hand button moved out by as much.
  const int designed = ui::twipsToPixels(9735);
  // For example, a caption hint of 700 pixels against a designed 650 gives grow = 50: the five
  // widgets become 700 wide, Cancel moves 50 to the right and the window grows 50. A narrower
  // caption gives 0, so nothing shrinks.
  const int grow = std::max(0, Label4_->sizeHint().width() - designed);
  for (QWidget* w : std::initializer_list<QWidget*>{Label5_, List1_, Label4_, List2_, Frame1_})
    w->resize(designed + grow, w->height());
  Animation1_->resize(Animation1_->width() + grow, Animation1_->height());
  cmdCancel_->move(cmdCancel_->x() + grow, cmdCancel_->y());
  setFixedSize(width() + grow, height());

  connect(cmdCopyToA_, &QPushButton::clicked, this, [this] { cmdCopyToAClick(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { unloadWindow(); });
  // A line is clicked when it is selected, by the mouse or the keyboard; the list taking the
  // focus marks a current line without selecting it, and that shows nothing new.
  List1_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(List1_, &QListWidget::itemSelectionChanged, this, [this] { List1Click(); });
  // itemChanged fires when a check box is toggled, so the second list also follows ticking, not
  // only selection.
  connect(List1_, &QListWidget::itemChanged, this, [this] { List1Click(); });
}

// Any non-ok status that does not throw is read back through MdbLastStatus by load().
void frmCOPYToA::MakeCopyDb() {
  transfer::MakeCopyDb(CopyPath_);
}

void frmCOPYToA::load() {
  // A fixed border without minimise or maximise buttons.
  ui::setTitleButtons(this, ui::TitleButton::Close);
  // Locks the main window's commands; unload() releases them again.
  if (setMediaWindowOpen_) setMediaWindowOpen_(true);
  ClosedOnLoad_ = false;
  entries_.clear();
  CopyPath_ = transfer::copyPath(settings::programDir());

  svc::WaitCursor wait;
  // A file that cannot be made complete, or a client database that cannot be read, closes the
  // window at once; nothing is overwritten.
  try {
    MakeCopyDb();
    // A status that is not ok becomes an AppError, so both kinds of failure reach the same
    // message.
    const schema::MdbStatus& status = schema::MdbLastStatus();
    if (!status.ok()) throw tv::AppError(status.errorNumber, status.description);
  } catch (const tv::AppError& e) {
    svc::services().msgBox(
        "The transfer database " + CopyPath_ + " cannot be used:\r\n" + e.description(),
        svc::style::Critical, kCaption);
    ClosedOnLoad_ = true;
    return;
  }
  const std::string dataPath = rec_.text("DataDbPath");
  try {
    entries_ = listClients(dataPath);
  } catch (const tv::AppError& e) {
    svc::services().msgBox(
        "The client database " + dataPath + " cannot be read:\r\n" + e.description(),
        svc::style::Critical, kCaption);
    ClosedOnLoad_ = true;
    return;
  }
  // With no clients the window stays open with empty lists and nothing shown in the frame.
  if (entries_.empty()) {
    svc::services().beep();
    return;
  }
  // Only this first display uses the entry's name; a click shows the surname.
  showEntry(entries_.front(), true);
  // Without the blocker each new item and its check state would emit itemChanged and rebuild the
  // second list once per client.
  const QSignalBlocker block(List1_);
  for (const ClientEntry& entry : entries_) {
    auto* item = new QListWidgetItem(qs(listText(entry)), List1_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

bool frmCOPYToA::queryUnload() {
  // The export runs the event loop; it must end before the window goes.
  return !working_ && ui::ChildWindow::queryUnload();
}

// Releases the lock that load() took on the main window's commands.
void frmCOPYToA::unload() {
  if (setMediaWindowOpen_) setMediaWindowOpen_(false);
}

void frmCOPYToA::showEntry(const ClientEntry& entry, bool fullName) {
  Text1_->setText(qs(fullName ? entry.name : entry.surname));
  Text2_->setText(qs(entry.description));
  // A birth date of 0 or below means none, and the box is shown empty; a positive day number is
  // truncated to int.
  sidtEdit1_->setValue(entry.birthDate > 0 ? static_cast<int>(entry.birthDate) : tv::kEmptyDateBox);
}

// currentRow is -1 when nothing is current, and the bounds test then skips the display. The second
// list is rebuilt from scratch each time, holding the ticked lines in list order.
void frmCOPYToA::List1Click() {
  const int row = List1_->currentRow();
  if (row >= 0 && row < static_cast<int>(entries_.size())) showEntry(entries_[row], false);
  List2_->clear();
  for (int i = 0; i < List1_->count(); ++i)
    if (List1_->item(i)->checkState() == Qt::Checked) List2_->addItem(List1_->item(i)->text());
}

// Disables both buttons and shows the busy bar while a step runs; the same flag makes queryUnload
// keep the window open.
void frmCOPYToA::setWorking(bool working) {
  working_ = working;
  cmdCopyToA_->setEnabled(!working);
  cmdCancel_->setEnabled(!working);
  Animation1_->setVisible(working);
  if (working) Animation1_->raise();
  svc::services().setWaitCursor(working);
}

// Clears the working state before the box, so the buttons work again once the user has read it.
void frmCOPYToA::fail(const std::string& what, const std::string& why) {
  setWorking(false);
  svc::services().msgBox(what + "\r\n" + why, svc::style::Critical, kCaption);
}

void frmCOPYToA::cmdCopyToAClick() {
  // The event loop runs during the export, so a second click could arrive while the first is still
  // working.
  if (working_) return;
  CopyCancelled_ = 0;
  std::vector<double> chosen;
  // The rows of List1_ and entries_ share one index. chosen follows surname order, so the first
  // ticked client becomes kNumberBase + 1 = 20001 in the transfer database, the second 20002.
  for (int i = 0; i < List1_->count(); ++i)
    if (List1_->item(i)->checkState() == Qt::Checked) chosen.push_back(entries_[i].number);
  if (chosen.empty()) {
    svc::services().msgBox("There are no Assessments selected to be copied", svc::style::OkOnly,
                           "");
    List1_->setFocus();
    return;
  }
  if (clientfile::anyWindowRefusesToClose(windows_)) {
    svc::services().msgBox(clientfile::kEditorOpen, svc::style::Information, kCaption);
    return;
  }

  setWorking(true);
  // Lets the disabled buttons and the busy bar paint before the export blocks.
  QApplication::processEvents();
  try {
    db::closeIdleConnections(CopyPath_);
    exportClients(rec_.text("DataDbPath"), CopyPath_, chosen);
  } catch (const tv::AppError& e) {
    fail("The assessments could not be copied into " + CopyPath_ + ".", e.description());
    return;
  }
  // A failed compaction has already been reported through fail().
  if (!compactCopy()) return;

  ChooseCopyDestination();
  // After a cancel, the filled and compacted transfer database stays in the program folder.
  if (CopyCancelled_ == 1) {
    setWorking(false);
    svc::services().msgBox(kCancelled, svc::style::OkOnly, "");
    return;
  }
  copyToDestination();
}

bool frmCOPYToA::compactCopy() {
  namespace fs = std::filesystem;
  // For a CopyPath_ of <folder>/CopyData.Mdb, the compaction goes to <folder>/NEWCopyData.Mdb and
  // the backup to <folder>/CopyData.bak.
  const fs::path folder = fs::path(CopyPath_).parent_path();
  const std::string compacted = (folder / kCompactedCopyFile).string();
  const std::string backup = (folder / kCopyBackupFile).string();
  std::error_code ec;
  // A leftover compacted file is removed first, and removed again on failure, so no partial file
  // stays behind.
  db::removeDatabaseFile(compacted);
  try {
    db::compactInto(CopyPath_, compacted);
  } catch (const tv::AppError& e) {
    db::removeDatabaseFile(compacted);
    fail("The transfer database " + CopyPath_ + " could not be compacted.", e.description());
    return false;
  }
  // The previous content becomes the one backup only now that the new file is complete.
  db::closeIdleConnections(CopyPath_);
  db::removeDatabaseFile(backup);
  // ec carries the first error, and later steps are skipped once it is set. If this rename fails,
  // CopyPath_ is untouched. If the second rename fails, the old content is only in the backup and
  // CopyPath_ is missing.
  fs::rename(CopyPath_, backup, ec);
  if (!ec) db::removeSideFiles(CopyPath_);
  if (!ec) fs::rename(compacted, CopyPath_, ec);
  if (ec) {
    fail("The compacted transfer database could not be put in place of " + CopyPath_ + ".",
         ec.message());
    return false;
  }
  return true;
}

// Cancelling leaves CopyDestination_ as it was and only sets the flag, which the caller tests.
void frmCOPYToA::ChooseCopyDestination() {
  svc::FileDialogRequest request;
  request.save = true;
  request.title = "Copy File CopyData.Mdb to Destination?";
  request.filter = ui::mdbFileFilter().toStdString();
  request.initialPath =
      (std::filesystem::path(ui::mediaStartFolder().toStdString()) / kCopyFile).string();
  const std::optional<std::string> chosen = svc::services().fileDialog(request);
  if (!chosen) {
    CopyCancelled_ = 1;
    return;
  }
  CopyDestination_ = *chosen;
}

void frmCOPYToA::copyToDestination() {
  // A media error other than OtherFailure offers a retry: Ok tries the copy again and any other
  // answer returns with the working state already cleared. processEvents at the top of each pass
  // lets the window repaint between tries.
  for (;;) {
    QApplication::processEvents();
    const db::CopyOutcome outcome = db::copyFileSafely(CopyPath_, CopyDestination_);
    if (outcome.error == 0) break;
    if (outcome.error == db::media::OtherFailure) {
      fail("The File CopyData.Mdb could not be copied to " + CopyDestination_ + ".", outcome.text);
      return;
    }
    setWorking(false);
    const int answer = svc::services().msgBox(
        "There is a problem Writing to the Chosen Media!\r\nPlease ensure that the Device is "
        "available and has sufficient space for the file.",
        svc::style::OkCancel, "Chosen Media Faulty!");
    if (answer != svc::answer::Ok) return;
    setWorking(true);
  }
  setWorking(false);
  svc::services().msgBox("The File CopyData.Mdb has been copied to the Chosen Media successfully !",
                         svc::style::OkOnly, "");
}

}  // namespace transfer
