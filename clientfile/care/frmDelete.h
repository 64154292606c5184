#pragma once

// frmDelete, "Delete A File": the stored client files in surname order; the one picked is
// deleted, after a confirmation, with every row it owns. The main window's File menu is disabled
// while the window is open.

#include <vector>

#include "clientfile/FileCommands.h"
#include "clientfile/care/ClientDelete.h"
#include "core/record/ClientRecord.h"
#include "platform/ui/ChildWindow.h"

class QListWidget;
class QPushButton;

namespace ui {
class DateBox;
class TextBox;
}  // namespace ui

namespace care {

class frmDelete : public ui::ChildWindow {
  Q_OBJECT
 public:
  explicit frmDelete(clientfile::MainWindowPort& main,
                     record::ClientRecord& rec = record::currentRecord(),
                     QWidget* parent = nullptr);

  // Fills List1, the per-line entries and the detail boxes from PersDetails; false when the
  // table has no client (or could not be read, which is reported).
  bool FillFileList();
  void cmdDelete_Click();
  void cmdOk_Click();

  // 1 after a line was selected since the last activation or deletion.
  int selected() const { return selected_; }
  const std::vector<ClientLine>& entries() const { return entries_; }

 protected:
  void activate() override;
  void load() override;
  void unload() override;

 private:
  void lineSelected();
  void showDetails(const QString& text1, const std::string& description, int birthDate);

  clientfile::MainWindowPort& main_;
  record::ClientRecord& rec_;
  std::vector<ClientLine> entries_;
  int selected_ = 0;
  bool filling_ = false;

  QListWidget* List1_ = nullptr;
  ui::TextBox* Text1_ = nullptr;
  ui::TextBox* Text2_ = nullptr;
  ui::DateBox* sidtEdit1_ = nullptr;
  QPushButton* cmdDelete_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
};

}  // namespace care
