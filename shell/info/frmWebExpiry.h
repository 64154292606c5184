#pragma once

// frmWebExpiry ("Warning - Torvane Needs Updating ! ! !"): the update notice. F6 or a typed "u"
// anywhere in it enlarges it to uncover the published number and the program's number.

#include "platform/ui/ChildWindow.h"
#include "shell/info/Version.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace info {

class frmWebExpiry : public ui::ChildWindow {
  Q_OBJECT
 public:
  explicit frmWebExpiry(const Version& version, QWidget* parent = nullptr);

  QLabel* Label7(int index) const { return label7_[index]; }
  QLineEdit* Text1() const { return text1_; }
  QPushButton* cmdOK() const { return cmdOK_; }

  // The key handler's enlargement: 5500 twips high (a minimised or maximised notice is left).
  void enlarge();

 protected:
  void load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void stackTexts();
  void layoutNumberRow();

  Version version_;
  QLabel* label7_[4] = {};
  QLineEdit* text1_;
  QPushButton* cmdOK_;
};

}  // namespace info
