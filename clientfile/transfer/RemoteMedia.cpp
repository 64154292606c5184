/*
 * Carries out the two removable-media commands along one path: refuse while a working window will
 * not close, ask about unsaved changes, save on Yes, then load the window through the registry and
 * place it at the top of the area. The question's text, style, title and answer are also written
 * into the record's message fields.
 */
#include "clientfile/transfer/RemoteMedia.h"

#include <QMdiSubWindow>
#include <string>

#include "clientfile/FileCommands.h"
#include "clientfile/transfer/frmCOPYToA.h"
#include "clientfile/transfer/frmREADFromA.h"
#include "platform/services/Services.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"

namespace transfer {
namespace {

bool isOne(const tv::Variant& v) {
  return v.isNumeric() && v.toDouble() == 1;
}

// The question through the shared message-box values; a Cancel empties MsgResponse.
int ask(record::ClientRecord& rec, const char* text, int style, const char* title) {
  rec.set("MsgText", std::string(text));
  rec.set("MsgStyle", static_cast<int16_t>(style));
  rec.set("MsgTitle", std::string(title));
  const int answer = svc::services().msgBox(text, style, title);
  if (answer == svc::answer::Cancel)
    rec.set("MsgResponse", tv::Variant());
  else
    rec.set("MsgResponse", static_cast<int16_t>(answer));
  return answer;
}

// Loads the window; false when loading closed it again.
bool loaded(ui::WindowRegistry& windows, const QString& name) {
  ui::ChildWindow* window = windows.load(name);
  if (!window) return false;
  // A copy window that closed itself while loading is unloaded again, and the command shows
  // nothing.
  if (auto* copy = qobject_cast<frmCOPYToA*>(window); copy && copy->closedOnLoad()) {
    windows.unload(name);
    return false;
  }
  return true;
}

void showAt(ui::WindowRegistry& windows, const QString& name, bool atLeftEdge) {
  // With atLeftEdge false the window keeps its current left position, read in pixels and turned
  // into twips; the top is always 0.
  int left = 0;
  if (!atLeftEdge)
    if (QMdiSubWindow* frame = windows.subWindow(name)) left = ui::pixelsToTwips(frame->x());
  windows.move(name, left, 0);
  windows.show(name);
  windows.bringToFront(name);
}

// The command's steps: the offer to save, then the window.
void openMediaWindow(MediaPort& port, record::ClientRecord& rec, const QString& name,
                     const char* title) {
  // Saving resets the record and closes the working windows; an open itemised list would stay
  // on the old client.
  if (clientfile::anyWindowRefusesToClose(port.windows)) {
    svc::services().msgBox(clientfile::kEditorOpen, svc::style::Information, title);
    return;
  }
  if (isOne(rec.get("DataChanged"))) {
    const int answer =
        ask(rec, clientfile::kUnsavedQuestion, svc::style::YesNoCancelQuestion, title);
    if (answer == svc::answer::Cancel) return;
    // No opens the window without saving, at its present left position; Yes saves first and then
    // opens it at the left edge.
    if (answer == svc::answer::No) {
      if (loaded(port.windows, name)) showAt(port.windows, name, false);
      return;
    }
    {
      // The braces end the wait cursor with the save, before the window is loaded.
      svc::WaitCursor wait;
      rec.set("UnloadAfterSave", int16_t{1});
      // With no save command set, Yes saves nothing but still opens the window.
      if (port.saveFile) port.saveFile();
    }
  }
  if (loaded(port.windows, name)) showAt(port.windows, name, true);
}

}  // namespace

void CopyToRemoteMedia(MediaPort& port, record::ClientRecord& rec) {
  openMediaWindow(port, rec, "frmCOPYToA", "BACKUP !");
}

void ReadFromRemoteMedia(MediaPort& port, record::ClientRecord& rec) {
  openMediaWindow(port, rec, "frmREADFromA", "Import Data ?");
}

ui::ChildWindow* makeCopyToAWindow(MediaPort& port) {
  return new frmCOPYToA(port.windows, port.setMediaWindowOpen);
}

ui::ChildWindow* makeReadFromAWindow(MediaPort& port) {
  return new frmREADFromA(port.windows, port.setMediaWindowOpen);
}

}  // namespace transfer
