#include "clientfile/open/frmBrowse.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include "clientfile/open/LoadClientFile.h"
#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "platform/db/Database.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/TitleButtons.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"

namespace clientfile {
namespace {

constexpr const char* kTitle = "BROWSE !";

QLabel* label(const QString& text, QWidget* parent, int left, int top) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(ui::twipsRect(left, top, 1400, 420));
  return l;
}

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

frmBrowse::frmBrowse(MainWindowPort& main, std::function<void(const QString&)> showClientPanel,
                     record::ClientRecord& rec, QWidget* parent)
    : ui::ChildWindow("frmBrowse", parent),
      main_(main),
      showClientPanel_(std::move(showClientPanel)),
      rec_(rec) {
  setWindowTitle("Browse Through Database.");
  setFixedSize(ui::twipsToPixels(8760), ui::twipsToPixels(4500));
  setFont(QFont("MS Sans Serif", 12));

  List1_ = new QListWidget(this);
  List1_->setObjectName("List1");
  List1_->setGeometry(ui::twipsRect(120, 120, 8535, 1860));
  List1_->setSelectionMode(QAbstractItemView::SingleSelection);
  List1_->setUniformItemSizes(true);  // keeps a list of many thousand clients quick to fill

  Frame1_ = new QFrame(this);
  Frame1_->setObjectName("Frame1");
  Frame1_->setFrameShape(QFrame::Box);
  Frame1_->setGeometry(ui::twipsRect(120, 2040, 8535, 1695));

  const auto field = [this](const char* caption, int top) {
    label(caption, Frame1_, 120, top);
    label(":", Frame1_, 1560, top)->setFixedWidth(ui::twipsToPixels(120));
  };
  field("Name", 240);
  Text1_ = new ui::TextBox("Text1", 0, Frame1_);
  Text1_->setGeometry(ui::twipsRect(1680, 240, 6735, 420));
  field("Description", 720);
  Text2_ = new ui::TextBox("Text2", 0, Frame1_);
  Text2_->setGeometry(ui::twipsRect(1680, 720, 6735, 420));
  for (ui::TextBox* box : {Text1_, Text2_}) {
    box->setReadOnly(true);
    box->setCursor(Qt::ArrowCursor);
  }
  field("Date of Birth", 1200);
  sidtEdit1_ = new ui::DateBox("sidtEdit1", Frame1_);
  sidtEdit1_->setGeometry(ui::twipsRect(1680, 1200, 1575, 375));
  sidtEdit1_->setPlaceholderText("__/__/____");

  QFont bold = font();
  bold.setBold(true);
  cmdOk_ = new QPushButton("&OK", this);
  cmdOk_->setObjectName("cmdOk");
  cmdOk_->setGeometry(ui::twipsRect(2400, 3840, 1095, 495));
  cmdOk_->setFont(bold);
  cmdOk_->setDefault(true);
  cmdOk_->setEnabled(false);
  cmdCancel_ = new QPushButton("&Cancel", this);
  cmdCancel_->setObjectName("cmdCancel");
  cmdCancel_->setGeometry(ui::twipsRect(4680, 3840, 1335, 495));
  cmdCancel_->setFont(bold);

  // OK is the window's default button: Enter anywhere in the window presses it.
  for (QKeySequence key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
    auto* enter = new QShortcut(key, this);
    enter->setContext(Qt::WidgetWithChildrenShortcut);
    connect(enter, &QShortcut::activated, this, [this] {
      if (cmdOk_->isEnabled()) cmdOk_->click();
    });
  }

  connect(cmdOk_, &QPushButton::clicked, this, [this] { LoadClientFile(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { unloadWindow(); });
  // A line is chosen when it is selected, by the mouse or the keyboard; the list taking the
  // focus marks a current line without selecting it, and that chooses nothing.
  connect(List1_, &QListWidget::itemSelectionChanged, this, [this] { lineChosen(); });
  connect(List1_, &QListWidget::itemDoubleClicked, this, [this] {
    if (LineChosen_ == 1 && cmdOk_->isEnabled()) cmdOk_->click();
  });
}

void frmBrowse::load() {
  // A fixed border without minimise or maximise buttons.
  ui::setTitleButtons(this, ui::TitleButton::Close);

  main_.setFileMenuEnabled(false);
  LineChosen_ = 0;
  FileLoaded_ = 0;
  fillList();
}

void frmBrowse::fillList() {
  // The list is read in one pass and the connection closed at once, so the window holds no
  // database open while the user chooses.
  try {
    auto database = db::Database::open(rec_.text("DataDbPath"));
    entries_ = ReadClientList(*database);
    database->close();
  } catch (const tv::AppError& e) {
    entries_.clear();
    svc::services().msgBox(
        "The client file list could not be read from the table \"PersDetails\" of the client "
        "database.\n" +
            e.description(),
        svc::style::Critical, kTitle);
    return;
  }
  if (entries_.empty()) {
    svc::services().beep();
    return;
  }

  QStringList lines;
  lines.reserve(static_cast<qsizetype>(entries_.size()));
  for (const ClientListEntry& e : entries_) lines << qs(e.line);
  List1_->addItems(lines);
  // The first client is previewed and shown chosen: OK and Enter load what the window shows.
  List1_->setCurrentRow(0);
  preview(entries_.front());
  LineChosen_ = 1;
  cmdOk_->setEnabled(true);
}

void frmBrowse::preview(const ClientListEntry& entry) {
  Text1_->setText(entry.name.isNull() ? QString() : qs(entry.name.toText()));
  Text2_->setText(qs(entry.description));
  sidtEdit1_->setValue(listsBirthDate(entry.birthDate)
                           ? static_cast<int>(entry.birthDate.toDouble())
                           : tv::kEmptyDateBox);
}

void frmBrowse::lineChosen() {
  const int row = List1_->currentRow();
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  preview(entries_[row]);
  LineChosen_ = 1;
}

void frmBrowse::LoadClientFile() {
  const int row = List1_->currentRow();
  if (LineChosen_ == 0 || row < 0 || row >= static_cast<int>(entries_.size())) {
    List1_->setFocus();
    return;
  }
  // The editor's OK would write the list it holds into whichever client is then open.
  if (anyWindowRefusesToClose(main_.windows())) {
    svc::services().msgBox(kEditorOpen, svc::style::Information, kTitle);
    return;
  }

  const tv::Variant& number = entries_[row].clientNumber;
  std::optional<LoadFailure> failure;
  {
    svc::WaitCursor wait;
    failure = clientfile::LoadClientFile(number.isNumeric() ? number.toDouble() : 0, rec_);
  }
  if (failure) {
    svc::services().msgBox(loadFailureText(*failure), svc::style::Critical, kTitle);
    return;
  }
  FileLoaded_ = 1;

  // This window closes in CLEARLOAD; what follows uses nothing of it.
  MainWindowPort& main = main_;
  record::ClientRecord& rec = rec_;
  const auto showClientPanel = showClientPanel_;
  CLEARLOAD();
  rec.set("DataChanged", int16_t{0});
  rec.set("ClientOpen", int16_t{1});
  main.windows().unload("frmBrowse");
  main.windows().open("frmPersDet", QPoint(0, 0));
  if (showClientPanel) showClientPanel(qs(ClientPanelText(rec)));
}

void frmBrowse::CLEARLOAD() {
  unloadWorkingWindows(main_.windows(), rec_, false);
}

void frmBrowse::unload() {
  main_.setFileMenuEnabled(true);
}

}  // namespace clientfile
