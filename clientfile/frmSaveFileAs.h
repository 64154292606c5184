#pragma once

// frmSaveFileAs: stores the open client as a new client file under a new number, with the
// title, initials, surname, name, description and birth date the user may change first. The
// dialog works on its own copies of these values and puts them into the record only on OK.

#include <functional>
#include <string>

#include "clientfile/Save.h"
#include "core/record/ClientRecord.h"
#include "platform/ui/ChildWindow.h"

class QLabel;
class QPushButton;

namespace ui {
class DateBox;
class TextBox;
}  // namespace ui

namespace clientfile {

class frmSaveFileAs : public ui::ChildWindow {
  Q_OBJECT
 public:
  frmSaveFileAs(record::ClientRecord& rec, std::function<SaveResult()> save,
                std::function<void(bool)> setFileMenuEnabled, QWidget* parent = nullptr);

  // The Name box from the title, initials and surname: each part trimmed, joined by blanks.
  void NameFunc();

  void cmdOk_Click();
  void cmdCancel_Click();

  // Working values.
  std::string NewName, NewCTitle, NewCInit, NewCLName, NewDescription;
  int NewBirthDate = -36522;

 protected:
  void load() override;
  void unload() override;

 private:
  record::ClientRecord& rec_;
  std::function<SaveResult()> save_;
  std::function<void(bool)> setFileMenuEnabled_;
  bool filling_ = false;  // the opening fills the boxes without running their change handling
  bool closed_ = false;   // closed already, by the NEWUNLOAD that a save may end with

  ui::TextBox* txtCTitle_;
  ui::TextBox* txtCInit_;
  ui::TextBox* txtCLName_;
  ui::TextBox* txtDescription_;
  ui::TextBox* Text1_;
  ui::DateBox* sidtEdit1_;
  QPushButton* cmdOk_;
  QPushButton* cmdCancel_;
};

}  // namespace clientfile
