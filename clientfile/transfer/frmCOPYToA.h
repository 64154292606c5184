#pragma once

// "Save TO Remote Device": the adviser ticks client files in a list and copies them, through the
// transfer database, to a file on a removable medium.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "clientfile/transfer/Transfer.h"
#include "core/record/ClientRecord.h"
#include "platform/ui/ChildWindow.h"

class QListWidget;
class QProgressBar;
class QPushButton;
class QGroupBox;
class QLabel;

namespace ui {
class DateBox;
class TextBox;
class WindowRegistry;
}  // namespace ui

namespace transfer {

// Message texts of the removable-media windows.
inline constexpr const char* kCancelled = "User has cancelled the operation!";

class frmCOPYToA : public ui::ChildWindow {
  Q_OBJECT

 public:
  // setMediaWindowOpen locks the main window's commands while the window is open.
  frmCOPYToA(ui::WindowRegistry& windows, std::function<void(bool)> setMediaWindowOpen,
             record::ClientRecord& rec = record::currentRecord(), QWidget* parent = nullptr);

  // Brings the transfer database at CopyPath up to its format.
  void MakeCopyDb();
  // True when loading failed and the window is to close without being shown.
  bool closedOnLoad() const { return ClosedOnLoad_; }
  const std::string& copyPath() const { return CopyPath_; }

 protected:
  void load() override;
  bool queryUnload() override;
  void unload() override;

 private:
  void List1Click();
  void cmdCopyToAClick();
  void ChooseCopyDestination();
  // The export's steps after the transfer database is filled; false when one failed (told).
  bool compactCopy();
  void copyToDestination();
  void showEntry(const ClientEntry& entry, bool fullName);
  void setWorking(bool working);
  void fail(const std::string& what, const std::string& why);

  ui::WindowRegistry& windows_;
  std::function<void(bool)> setMediaWindowOpen_;
  record::ClientRecord& rec_;

  std::string CopyPath_;
  std::string CopyDestination_;
  int CopyCancelled_ = 0;
  bool ClosedOnLoad_ = false;
  bool working_ = false;
  std::vector<ClientEntry> entries_;

  QLabel* Label5_ = nullptr;
  QListWidget* List1_ = nullptr;
  QLabel* Label4_ = nullptr;
  QListWidget* List2_ = nullptr;
  QGroupBox* Frame1_ = nullptr;
  ui::TextBox* Text1_ = nullptr;
  ui::TextBox* Text2_ = nullptr;
  ui::DateBox* sidtEdit1_ = nullptr;
  QProgressBar* Animation1_ = nullptr;
  QPushButton* cmdCopyToA_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

}  // namespace transfer
