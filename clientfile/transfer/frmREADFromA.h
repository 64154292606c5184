#pragma once

// "Read FROM Remote Device": the client files of a transfer database on a removable medium are
// added to the client database under new numbers above the highest one stored.

#include <functional>
#include <string>

#include "core/record/ClientRecord.h"
#include "platform/ui/ChildWindow.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {
class WindowRegistry;
}

namespace transfer {

class BadTransferFile;

// The critical notice for a transfer database of an older version, or of none.
extern const char* const kIncompatibleVersion;

class frmREADFromA : public ui::ChildWindow {
  Q_OBJECT

 public:
  frmREADFromA(ui::WindowRegistry& windows, std::function<void(bool)> setMediaWindowOpen,
               record::ClientRecord& rec = record::currentRecord(), QWidget* parent = nullptr);

 protected:
  void load() override;
  void activate() override;
  bool queryUnload() override;
  void unload() override;

 private:
  void cmdCopyFromAClick();
  void ChooseCopySource();
  // Copies the chosen file over the local copy, offering a retry on a media fault; false when
  // the import is to end (told, or cancelled).
  bool copyToLocal(const std::string& localCopy);
  void setWorking(bool working);
  void stop();
  // Ends the import on a transfer file that cannot be taken, naming the file the user chose.
  void refuse(const BadTransferFile& fault);

  ui::WindowRegistry& windows_;
  std::function<void(bool)> setMediaWindowOpen_;
  record::ClientRecord& rec_;

  std::string CopySourceFile_;
  int CopySourceCancelled_ = 0;
  bool working_ = false;

  QLabel* Label4_ = nullptr;
  QLabel* Label5_ = nullptr;
  QProgressBar* Animation1_ = nullptr;
  QPushButton* cmdCopyFromA_ = nullptr;
  QPushButton* Command2_ = nullptr;
};

}  // namespace transfer
