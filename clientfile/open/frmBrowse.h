#pragma once

// frmBrowse, "Browse Through Database.": the list of every stored client in surname order, a
// preview of the line clicked, and OK (or a double-click) to open that client file. The main
// window's File menu stays disabled while the window is open.

#include <QString>
#include <functional>
#include <vector>

#include "clientfile/FileCommands.h"
#include "clientfile/open/ClientList.h"
#include "core/record/ClientRecord.h"
#include "platform/ui/ChildWindow.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace ui {
class DateBox;
class TextBox;
}  // namespace ui

namespace clientfile {

class frmBrowse : public ui::ChildWindow {
  Q_OBJECT
 public:
  // showClientPanel shows the client's name in panel 2 of the main window's status bar.
  frmBrowse(MainWindowPort& main, std::function<void(const QString&)> showClientPanel,
            record::ClientRecord& rec = record::currentRecord(), QWidget* parent = nullptr);

  // cmdOk: opens the client of the chosen line; the window opens with the first line chosen.
  // Without a chosen line (an empty list) it only gives the list the focus. A client that
  // cannot be read is reported and the current one stays open.
  void LoadClientFile();
  // Closes the working windows after a load without touching the record (this window first).
  void CLEARLOAD();

  int LineChosen() const { return LineChosen_; }
  int FileLoaded() const { return FileLoaded_; }
  const std::vector<ClientListEntry>& entries() const { return entries_; }

 protected:
  void load() override;
  void unload() override;

 private:
  void preview(const ClientListEntry& entry);
  void lineChosen();
  void fillList();

  MainWindowPort& main_;
  std::function<void(const QString&)> showClientPanel_;
  record::ClientRecord& rec_;

  std::vector<ClientListEntry> entries_;
  int LineChosen_ = 0;
  int FileLoaded_ = 0;

  QListWidget* List1_ = nullptr;
  QFrame* Frame1_ = nullptr;
  ui::TextBox* Text1_ = nullptr;
  ui::TextBox* Text2_ = nullptr;
  ui::DateBox* sidtEdit1_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

}  // namespace clientfile
