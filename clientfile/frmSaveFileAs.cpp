/*
 * A dialog for editing a client's title, initials, last name, name, description and birth date
 * before the client is stored through a supplied save function. load fills the boxes from the
 * record while filling_ blocks their change handlers, then copies the same record values into the
 * New* working fields. Edits update only those working fields, and editing the title, initials or
 * last name rebuilds the Name box through NameFunc. OK writes the working values into the record
 * and runs save_. A failed save puts back the earlier values.
 */
#include "clientfile/frmSaveFileAs.h"

#include <QLabel>
#include <QPushButton>
#include <vector>

#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/TitleButtons.h"

namespace clientfile {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 236;

// Strips spaces only, not tabs; empty or all-space text gives "", and "  Smith " gives "Smith".
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(x, y, w, 24);
  return l;
}

}  // namespace

frmSaveFileAs::frmSaveFileAs(record::ClientRecord& rec, std::function<SaveResult()> save,
                             std::function<void(bool)> setFileMenuEnabled, QWidget* parent)
    : ui::ChildWindow("frmSaveFileAs", parent),
      rec_(rec),
      save_(std::move(save)),
      setFileMenuEnabled_(std::move(setFileMenuEnabled)) {
  setWindowTitle("Save File As...");
  setFixedSize(kWidth, kHeight);
  setFont(QFont("MS Sans Serif", 12));

  label(this, "Label1", "Title :", 8, 12, 50);
  txtCTitle_ = new ui::TextBox("txtCTitle", 10, this);
  txtCTitle_->setToolTip("Mr, Mrs etc.");
  txtCTitle_->setGeometry(60, 10, 70, 26);
  label(this, "Label2", "Initial/s :", 140, 12, 75);
  txtCInit_ = new ui::TextBox("txtCInit", 10, this);
  txtCInit_->setGeometry(218, 10, 70, 26);
  label(this, "Label3", "Last name :", 298, 12, 85);
  txtCLName_ = new ui::TextBox("txtCLName", 50, this);
  txtCLName_->setGeometry(386, 10, 244, 26);

  label(this, "Label4", "Description :", 8, 52, 100);
  txtDescription_ = new ui::TextBox("txtDescription", 60, this);
  txtDescription_->setGeometry(110, 50, 520, 26);

  label(this, "Label5", "Name", 8, 92, 100);
  label(this, "Label6", ":", 100, 92, 8);
  Text1_ = new ui::TextBox("Text1", 0, this);
  Text1_->setGeometry(110, 90, 520, 26);

  label(this, "Label7", "Date of Birth ", 8, 132, 90);
  label(this, "Label8", ":", 100, 132, 8);
  sidtEdit1_ = new ui::DateBox("sidtEdit1", this);
  sidtEdit1_->setGeometry(110, 130, 120, 26);

  QFont bold = font();
  bold.setBold(true);
  cmdOk_ = new QPushButton("&OK", this);
  cmdOk_->setObjectName("cmdOk");
  cmdOk_->setFont(bold);
  cmdOk_->setGeometry(200, 184, 100, 34);
  cmdCancel_ = new QPushButton("&Cancel", this);
  cmdCancel_->setObjectName("cmdCancel");
  cmdCancel_->setFont(bold);
  cmdCancel_->setGeometry(340, 184, 100, 34);

  // Each of the three name boxes writes its own working field, then NameFunc rebuilds the Name box
  // from all three.
  auto nameEdit = [this](ui::TextBox* box, std::string& value) {
    // value refers to a member of this, and the connection has this as its context, so the
    // reference lives as long as the handler can run.
    connect(box, &ui::TextBox::changed, this, [this, box, &value] {
      if (filling_) return;
      value = box->text().toStdString();
      NameFunc();
    });
  };
  nameEdit(txtCTitle_, NewCTitle);
  nameEdit(txtCInit_, NewCInit);
  nameEdit(txtCLName_, NewCLName);
  connect(txtDescription_, &ui::TextBox::changed, this, [this] {
    if (!filling_) NewDescription = txtDescription_->text().toStdString();
  });
  connect(Text1_, &ui::TextBox::changed, this, [this] {
    if (!filling_) NewName = Text1_->text().toStdString();
  });
  connect(sidtEdit1_, &ui::DateBox::changed, this, [this] {
    if (!filling_) NewBirthDate = sidtEdit1_->value();
  });
  connect(cmdOk_, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  setKeyButtons(this, cmdOk_, cmdCancel_);
}

void frmSaveFileAs::load() {
  // A fixed single border without minimise or maximise buttons.
  ui::setTitleButtons(this, ui::TitleButton::Close);
  // The File menu stays disabled while the dialog is open; unload enables it again.
  if (setFileMenuEnabled_) setFileMenuEnabled_(false);

  // The boxes show the record as it is, the Name box included: filling them does not compose a
  // name, so OK without edits stores every member unchanged.
  filling_ = true;
  Text1_->setText(QString::fromStdString(rec_.text("Name")));
  const tv::Variant birth = rec_.get("BirthDate");
  // A non-numeric birth date, or one at or below -36521, shows as kEmptiedDate in the box.
  const bool hasBirthDate = birth.isNumeric() && birth.toDouble() > -36521;
  sidtEdit1_->setValue(hasBirthDate ? birth.toInt32() : static_cast<int>(kEmptiedDate));
  txtCTitle_->setText(QString::fromStdString(rec_.text("CTitle")));
  txtCInit_->setText(QString::fromStdString(rec_.text("CInit")));
  txtCLName_->setText(QString::fromStdString(rec_.text("CLName")));
  txtDescription_->setText(QString::fromStdString(rec_.text("Description")));
  filling_ = false;

  // Any numeric stored date is kept as it is, even one the box shows as emptied, so OK without
  // edits writes it back unchanged; a non-numeric value becomes kNoDate.
  NewBirthDate = birth.isNumeric() ? birth.toInt32() : static_cast<int>(kNoDate);
  NewName = rec_.text("Name");
  NewCTitle = rec_.text("CTitle");
  NewCInit = rec_.text("CInit");
  NewCLName = rec_.text("CLName");
  NewDescription = rec_.text("Description");
}

void frmSaveFileAs::unload() {
  closed_ = true;
  if (setFileMenuEnabled_) setFileMenuEnabled_(true);
}

// Title "Mr ", initials " J" and last name "Botha" give "Mr J Botha"; an empty title gives " J
// Botha", with its leading blank.
void frmSaveFileAs::NameFunc() {
  NewName = trimmed(NewCTitle) + " " + trimmed(NewCInit) + " " + trimmed(NewCLName);
  Text1_->setText(QString::fromStdString(NewName));
}

void frmSaveFileAs::cmdOk_Click() {
  svc::services().setWaitCursor(true);
  // Reads the box itself rather than NewCLName, so a last name of only blanks is refused.
  if (trimmed(txtCLName_->text().toStdString()).empty()) {
    // The message is also kept in the record's Msg members, and MsgResponse is set to 1 whatever
    // the box returns.
    rec_.set("MsgText", std::string("To save a file a Name is required !"));
    rec_.set("MsgStyle", static_cast<int16_t>(svc::style::OkOnly));
    rec_.set("MsgTitle", std::string("No Last Name !"));
    svc::services().msgBox(rec_.text("MsgText"), svc::style::OkOnly, rec_.text("MsgTitle"));
    rec_.set("MsgResponse", int16_t{1});
    Text1_->setFocus();
    // The wait cursor is turned off on this early return as well, since it was turned on above.
    svc::services().setWaitCursor(false);
    return;
  }

  // What OK replaces, to put back when the save fails: the record then stays as it was and the
  // dialog stays open with the user's entries.
  const char* const members[] = {"BirthDate", "Name",        "CTitle",      "CInit",
                                 "CLName",    "Description", "DataChanged", "ClientOpen"};
  // before holds one value per entry of members, in the same order, so index i restores
  // members[i].
  std::vector<tv::Variant> before;
  for (const char* m : members) before.push_back(rec_.get(m));

  rec_.set("BirthDate", int32_t{NewBirthDate});
  rec_.set("Name", NewName);
  rec_.set("CTitle", NewCTitle);
  rec_.set("CInit", NewCInit);
  rec_.set("CLName", NewCLName);
  rec_.set("Description", NewDescription);
  rec_.set("DataChanged", int16_t{0});
  rec_.set("ClientOpen", int16_t{0});
  // A missing save function counts as a failed save.
  const SaveResult result = save_ ? save_() : SaveResult::Failed;
  if (result == SaveResult::Failed) {
    // On failure every member gets its old value back except DataChanged, which stays 0.
    for (size_t i = 0; i < before.size(); ++i)
      if (std::string(members[i]) != "DataChanged") rec_.set(members[i], before[i]);
  } else if (!closed_) {
    unloadWindow();
  }
  svc::services().setWaitCursor(false);
}

void frmSaveFileAs::cmdCancel_Click() {
  // Cancel leaves the record untouched, because only OK copies the working values into it.
  unloadWindow();
}

}  // namespace clientfile
