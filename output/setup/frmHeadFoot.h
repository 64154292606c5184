#pragma once

// frmHeadFoot: the editor of the four header and four footer lines that every report prints.
// Opening it reads the lines of the client database into HeaderLines and FooterLines and its
// boxes; an edit reaches those lines at once; "&OK" asks whether to save them, and Yes writes
// them to the client database and then to the print database, from which the reports read.

#include "platform/ui/ChildWindow.h"

class QLabel;
class QPushButton;

namespace ui {
class TextBox;
}

class frmHeadFoot : public ui::ChildWindow {
  Q_OBJECT

 public:
  explicit frmHeadFoot(QWidget* parent = nullptr);

  ui::TextBox* sitxEdit1(int index) const { return sitxEdit1_[index]; }
  ui::TextBox* sitxEdit2(int index) const { return sitxEdit2_[index]; }
  QPushButton* cmdOk() const { return cmdOk_; }
  // 1 when a line was edited since the boxes were filled.
  int headFootChanged() const { return HeadFootChanged; }

 protected:
  void load() override;

 private:
  void sitxEdit1Change();
  void sitxEdit2Change();
  void cmdOkClick();
  // Writes the eight lines to the client database, then to the print database; false (after
  // telling the user which database failed) when either could not be written.
  bool saveLines();
  // Asks through the record's shared message-box values and returns the answer.
  int ask(const std::string& text, int style, const std::string& title);

  ui::TextBox* sitxEdit1_[4] = {};
  ui::TextBox* sitxEdit2_[4] = {};
  QLabel* Label1_[3] = {};
  QPushButton* cmdOk_ = nullptr;
  int HeadFootChanged = 0;
  int HeadFootLoading = 0;
};

// What the File menu item "&Prepared by details" (mnuPrep) registers for "frmHeadFoot".
ui::ChildWindow* makeHeadFootWindow();
