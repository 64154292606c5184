#pragma once

// The File menu's two removable-media commands: each offers to save unsaved changes and then
// opens its window at the top left of the main window's area.

#include <functional>

#include "core/record/ClientRecord.h"

namespace ui {
class ChildWindow;
class WindowRegistry;
}  // namespace ui

namespace transfer {

// What the commands and windows need of the main window.
struct MediaPort {
  ui::WindowRegistry& windows;
  // The Save File command.
  std::function<void()> saveFile;
  // The main window's lock of its commands while a removable-media window is open.
  std::function<void(bool)> setMediaWindowOpen;
};

// The handlers of mnuToA and mnuFromA.
void CopyToRemoteMedia(MediaPort& port, record::ClientRecord& rec = record::currentRecord());
void ReadFromRemoteMedia(MediaPort& port, record::ClientRecord& rec = record::currentRecord());

// The windows, for the registry.
ui::ChildWindow* makeCopyToAWindow(MediaPort& port);
ui::ChildWindow* makeReadFromAWindow(MediaPort& port);

}  // namespace transfer
