#pragma once

// frmAbout ("About Torvane..."): the product's title line, the running version, the maker's
// contact details and a legal notice.

#include "platform/ui/ChildWindow.h"
#include "shell/info/Version.h"

class QLabel;
class QPushButton;

namespace info {

class frmAbout : public ui::ChildWindow {
  Q_OBJECT
 public:
  explicit frmAbout(const Version& version, QWidget* parent = nullptr);

  QLabel* lblVersion() const { return lblVersion_; }
  QPushButton* cmdOK() const { return cmdOK_; }

 protected:
  void load() override;

 private:
  QLabel* lblVersion_;
  QPushButton* cmdOK_;
};

}  // namespace info
