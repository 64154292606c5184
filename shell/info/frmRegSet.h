#pragma once

// frmRegSet ("Regional Settings"): the warning shown when the start-up's arithmetic test failed,
// with a button that opens the guidance page of the RegionalSettingsPageAddress setting.

#include "platform/ui/ChildWindow.h"
#include "shell/info/Version.h"

class QLabel;
class QPushButton;

namespace info {

class frmRegSet : public ui::ChildWindow {
  Q_OBJECT
 public:
  explicit frmRegSet(const Version& version, QWidget* parent = nullptr);

  QLabel* Label1_2() const { return label1_2_; }  // "Label1(2)"
  QPushButton* Command1() const { return command1_; }
  QPushButton* Command2() const { return command2_; }

 protected:
  void load() override;

 private:
  Version version_;
  QLabel* label1_2_;
  QPushButton* command1_;
  QPushButton* command2_;
};

}  // namespace info
