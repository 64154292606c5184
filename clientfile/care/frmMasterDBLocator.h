#pragma once

// frmMasterDBLocator, "DataBase Location": the client database in use and its schema version,
// and the choice of another file, checked before it is taken. Taking a file starts a new client
// file first, so no client of one database is ever saved into another; the file is brought to
// the current schema and recorded in "DataPath.txt" for the next start.

#include <optional>
#include <string>

#include "clientfile/FileCommands.h"
#include "clientfile/care/DatabaseCare.h"
#include "core/record/ClientRecord.h"
#include "platform/ui/ChildWindow.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class TextBox;
}  // namespace ui

namespace care {

class frmMasterDBLocator : public ui::ChildWindow {
  Q_OBJECT
 public:
  frmMasterDBLocator(clientfile::FileCommands& files, clientfile::MainWindowPort& main,
                     StartupSteps steps, record::ClientRecord& rec = record::currentRecord(),
                     QWidget* parent = nullptr);

  // The open dialog that picks a database file; nothing when it was cancelled. Sets
  // DataDBPathSet.
  std::optional<std::string> LocateDataDb();
  void cmdLocateSysAdmin_Click();
  void cmdOK_Click();

  int DataDBPathSet = 0;
  int MainDBPathSet = 0;

 protected:
  void load() override;

 private:
  // Asks until the file passes the check or the user gives up (nothing then).
  std::optional<std::string> checkedChoice(std::string candidate);
  // Makes the file the client database: New File first (its Cancel keeps the database in use),
  // the schema brought up to date, "DataPath.txt" rewritten. False when nothing changed.
  bool takeDatabase(const std::string& path);
  // Shows the path in use and the version stored in it (empty when it cannot be read).
  void showDatabase(bool withVersion);

  clientfile::FileCommands& files_;
  clientfile::MainWindowPort& main_;
  StartupSteps steps_;
  record::ClientRecord& rec_;

  QGroupBox* frame_ = nullptr;
  QLabel* lblLabels1_ = nullptr;
  ui::TextBox* txtUserSysAdDB_ = nullptr;
  ui::TextBox* txtQorvDataAdminDBVersion_ = nullptr;
  QPushButton* cmdLocateSysAdmin_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
};

inline constexpr const char* kLocatorTitle = "DataBase Location";

}  // namespace care
