/*
 * Lists the client files of the database named by DataDbPath, shows the details of the line picked
 * and deletes that client after a Yes. Each fill opens the database, reads PersDetails into
 * entries_ and closes it again; the list rows and entries_ are filled in the same order, so the
 * current row indexes its entry. filling_ silences the selection signals while the list is
 * rebuilt, and selected_ marks a real pick, which Delete needs before it acts. After a deletion
 * the record forgets the client if it was the open one, and the list is filled again. The File
 * menu is disabled from activation until unload.
 */
#include "clientfile/care/frmDelete.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/value/AppError.h"
#include "platform/db/Database.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Labels.h"
#include "platform/ui/TitleButtons.h"
#include "platform/ui/Twips.h"

namespace care {
namespace {

constexpr const char* kConfirm = "ARE YOU SURE YOU WANT TO DELETE THIS FILE !";
constexpr const char* kConfirmTitle = "Confirm Delete !";
constexpr const char* kTitle = "Delete A File";
// The value shownBirthDate gives for a birth date that is not real; the date box gets it when no
// client is listed.
constexpr int kEmptyDate = -693959;

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

frmDelete::frmDelete(clientfile::MainWindowPort& main, record::ClientRecord& rec, QWidget* parent)
    : ui::ChildWindow("frmDelete", parent), main_(main), rec_(rec) {
  setWindowTitle(kTitle);
  // Sizes and positions are given in twips and converted to pixels.
  setFixedSize(ui::twipsToPixels(8760), ui::twipsToPixels(5040));

  List1_ = new QListWidget(this);
  List1_->setObjectName("List1");
  List1_->setFont(QFont("MS Sans Serif", 12));
  List1_->setGeometry(ui::twipsRect(120, 120, 8535, 2940));
  List1_->setSelectionMode(QAbstractItemView::SingleSelection);
  List1_->setUniformItemSizes(true);  // keeps a list of many thousand clients quick to fill

  // Labels sit in the left column, 1560 twips wide, each at the top of the box it names.
  const auto caption = [this](const char* name, const char* text, int top) {
    ui::label(name, text, this)->setGeometry(ui::twipsRect(120, top, 1560, 375));
  };
  caption("Label1", "Surname    ", 3240);
  Text1_ = new ui::TextBox("Text1", 0, this);
  Text1_->setGeometry(ui::twipsRect(1800, 3240, 6855, 375));
  caption("Label2", "Description", 3720);
  Text2_ = new ui::TextBox("Text2", 0, this);
  Text2_->setGeometry(ui::twipsRect(1800, 3720, 6855, 375));
  caption("Label3", "Date of Birth", 4200);
  sidtEdit1_ = new ui::DateBox("sidtEdit1", this);
  sidtEdit1_->setGeometry(ui::twipsRect(1800, 4200, 1575, 375));
  // The boxes only show the client picked; nothing typed there would mean anything.
  for (ui::EditBox* box : {static_cast<ui::EditBox*>(Text1_), static_cast<ui::EditBox*>(Text2_),
                           static_cast<ui::EditBox*>(sidtEdit1_)}) {
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
  }

  QFont bold = font();
  bold.setBold(true);
  cmdDelete_ = new QPushButton("&Delete", this);
  cmdDelete_->setObjectName("cmdDelete");
  cmdDelete_->setFont(bold);
  cmdDelete_->setGeometry(ui::twipsRect(4920, 4200, 1560, 495));
  cmdOk_ = new QPushButton("&OK", this);
  cmdOk_->setObjectName("cmdOk");
  cmdOk_->setFont(bold);
  cmdOk_->setGeometry(ui::twipsRect(6840, 4200, 1560, 495));
  // Enabled by the first fill that lists a client.
  cmdOk_->setEnabled(false);
  setEscapeCloses(true);

  connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
  connect(cmdOk_, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
  // A line is picked when it is selected, by the mouse or the keyboard.
  connect(List1_, &QListWidget::itemSelectionChanged, this, [this] { lineSelected(); });
  // A click on the line already selected changes no selection, so it is caught here to count as a
  // pick.
  connect(List1_, &QListWidget::itemClicked, this, [this] { lineSelected(); });
  // A double-click goes to the Delete handler, which still asks for confirmation.
  connect(List1_, &QListWidget::itemDoubleClicked, this, [this] { cmdDelete_Click(); });
}

void frmDelete::load() {
  // A fixed border without a maximise button.
  ui::setTitleButtons(this, ui::TitleButton::Minimise | ui::TitleButton::Close);
}

void frmDelete::activate() {
  main_.setFileMenuEnabled(false);
  // A pick from an earlier activation does not count.
  selected_ = 0;
  // An empty table only beeps: the boxes keep what they show.
  try {
    auto database = db::Database::open(rec_.text("DataDbPath"));
    auto q = database->query("SELECT count(*) FROM PersDetails");
    // A count of 0 clears the list and entries_ and beeps without filling; the boxes and the OK
    // button keep their state.
    const bool none = q.next() && q.value(0).toDouble() == 0;
    database->close();
    if (none) {
      filling_ = true;
      List1_->clear();
      entries_.clear();
      filling_ = false;
      svc::services().beep();
      return;
    }
  } catch (const tv::AppError&) {
    // Reported by the fill below.
  }
  FillFileList();
}

// filling_ is set before the clear, because clearing the list emits selection changes that must
// not count as picks.
bool frmDelete::FillFileList() {
  filling_ = true;
  List1_->clear();
  entries_.clear();
  try {
    // Read in one pass and closed at once: the window holds no connection while the user picks.
    auto database = db::Database::open(rec_.text("DataDbPath"));
    entries_ = readClientList(*database);
    database->close();
  } catch (const tv::AppError& e) {
    // filling_ is reset on every return, or later selections would be ignored.
    filling_ = false;
    svc::services().msgBox(
        "The client file list could not be read from the table \"PersDetails\" of the client "
        "database.\r\n" +
            e.description(),
        svc::style::Critical, kTitle);
    return false;
  }
  if (entries_.empty()) {
    filling_ = false;
    // An empty table clears all three boxes.
    showDetails(QString(), std::string(), kEmptyDate);
    return false;
  }
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(entries_.size()));
  // One line per entry in the same order, so row i is entries_[i].
  for (const ClientLine& e : entries_) lines << qs(listLineText(e));
  List1_->addItems(lines);
  filling_ = false;
  // The first client is shown by its full name until a line is picked.
  const ClientLine& first = entries_.front();
  showDetails(qs(first.name), first.description, shownBirthDate(first.birthDate));
  // OK is enabled only once a client has been listed.
  cmdOk_->setEnabled(true);
  return true;
}

void frmDelete::showDetails(const QString& text1, const std::string& description, int birthDate) {
  Text1_->setText(text1);
  Text2_->setText(qs(description));
  sidtEdit1_->setValue(birthDate);
}

void frmDelete::lineSelected() {
  // Selection changes made by a fill are not picks.
  if (filling_) return;
  const int row = List1_->currentRow();
  // Nothing happens when there is no current row inside entries_ or no line is selected.
  if (row < 0 || row >= static_cast<int>(entries_.size()) || List1_->selectedItems().isEmpty())
    return;
  const ClientLine& e = entries_[static_cast<size_t>(row)];
  showDetails(qs(e.surname), e.description, shownBirthDate(e.birthDate));
  selected_ = 1;
}

void frmDelete::cmdDelete_Click() {
  const int row = List1_->currentRow();
  // A line must have been picked since the last activation or deletion; otherwise the focus goes
  // back to the list.
  if (selected_ == 0 || row < 0 || row >= static_cast<int>(entries_.size())) {
    List1_->setFocus();
    return;
  }
  // The number is read before the question, from the row picked.
  const double number = entries_[static_cast<size_t>(row)].number;
  // The question and its answer are left in the record's Msg fields.
  rec_.set("MsgText", std::string(kConfirm));
  rec_.set("MsgStyle", static_cast<int16_t>(svc::style::YesNo));
  rec_.set("MsgTitle", std::string(kConfirmTitle));
  const int answer = svc::services().msgBox(kConfirm, svc::style::YesNo, kConfirmTitle);
  rec_.set("MsgResponse", static_cast<int16_t>(answer));
  if (answer != svc::answer::Yes) {
    List1_->setFocus();
    return;
  }
  {
    svc::WaitCursor wait;
    try {
      auto database = db::Database::open(rec_.text("DataDbPath"));
      // deleteClientFile works in one transaction, so on an AppError nothing of the client was
      // removed.
      deleteClientFile(*database, number);
      database->close();
    } catch (const tv::AppError& e) {
      svc::services().msgBox(
          "The client file could not be deleted; nothing of it was removed.\r\n" + e.description(),
          svc::style::Critical, kTitle);
      List1_->setFocus();
      return;
    }
    // Run only after a deletion that worked; the record changes only when the deleted client is
    // the open one.
    forgetDeletedClient(rec_, number);
  }
  // The refill ignores its own selection changes, and selected_ is cleared, so a new pick is
  // needed before the next deletion.
  FillFileList();
  selected_ = 0;
  List1_->setFocus();
}

void frmDelete::cmdOk_Click() {
  unloadWindow();
}

void frmDelete::unload() {
  // The File menu disabled at activation is enabled again.
  main_.setFileMenuEnabled(true);
}

}  // namespace care
