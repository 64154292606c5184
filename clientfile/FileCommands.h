#pragma once

// The File menu's commands on the client file as a whole: New File, Browse Files, Save File,
// the closing of the main window (Exit), and NEWUNLOAD, which empties the client record and
// closes the working windows. The main window calls them; what they need of it goes through
// MainWindowPort.

#include <QString>
#include <QStringList>
#include <functional>

#include "clientfile/Save.h"
#include "core/record/ClientRecord.h"

namespace ui {
class ChildWindow;
class WindowRegistry;
}  // namespace ui

namespace clientfile {

// The parts of the main window the file commands touch.
class MainWindowPort {
 public:
  virtual ~MainWindowPort() = default;
  virtual ui::WindowRegistry& windows() = 0;
  // Panel 2 of the status bar hidden and emptied.
  virtual void hideClientPanel() = 0;
  // The File menu mnuFile.
  virtual void setFileMenuEnabled(bool enabled) = 0;
};

// The windows that hold the open client's work, in the order they are closed. A window that
// refuses to close stays open and the others still close.
const QStringList& workingWindows();

// Closes the working windows in order, with the wait cursor; resets the record first when asked.
// NEWUNLOAD resets; the loader's CLEARLOAD closes the same windows after a load without it.
void unloadWorkingWindows(ui::WindowRegistry& windows, record::ClientRecord& rec, bool resetRecord);

// Whether a loaded window would refuse to close (an itemised-list editor is open in it).
bool anyWindowRefusesToClose(const ui::WindowRegistry& windows);

class FileCommands {
 public:
  explicit FileCommands(MainWindowPort& main, record::ClientRecord& rec = record::currentRecord());

  // Shows the client file list and brings it to the front; atOrigin: placed at 0, 0 first.
  void setShowClientList(std::function<void(bool atOrigin)> show) {
    showClientList_ = std::move(show);
  }

  void NewFile();
  void BrowseFiles();
  SaveResult SaveFile();
  // The closing of the main window: true lets it close.
  bool QueryExit();
  void NEWUNLOAD();
  // The save itself, ending with NEWUNLOAD when UnloadAfterSave is 1.
  SaveResult Save();

  // Makes the Save File As dialog, for the window registry.
  ui::ChildWindow* makeSaveFileAs();

 private:
  bool refusedForOpenEditor(const char* title);
  void openPersDet();
  // A question or message through the shared message-box values MsgText, MsgStyle and
  // MsgTitle; the answer is kept in MsgResponse, which a Cancel empties.
  int ask(const char* text, int style, const char* title);

  MainWindowPort& main_;
  record::ClientRecord& rec_;
  std::function<void(bool)> showClientList_;
};

// Message texts of the commands.
inline constexpr const char* kUnsavedQuestion =
    "Current changes have not been saved. Do you want to save them. ?";
inline constexpr const char* kNameRequired = "To save a file a Name is required !";
inline constexpr const char* kEditorOpen =
    "An itemised list is still open. Close it with its OK button first, then try again.";

}  // namespace clientfile
