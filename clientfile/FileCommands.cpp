/*
 * Runs the File menu commands against the shared client record. New File, Browse Files and Exit
 * first refuse while any loaded window has an itemised-list editor open. They then bring
 * DataChanged up to date and, when it is 1, ask whether to save. Every question goes through ask,
 * which copies its text, style, title and answer into the record's message values. Saving requires
 * a name, then hands over to clientfile::Save with a hook that runs NEWUNLOAD.
 */
#include "clientfile/FileCommands.h"

#include <QPoint>

#include "clientfile/frmSaveFileAs.h"
#include "core/record/Reset.h"
#include "platform/services/Services.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/WindowRegistry.h"

namespace clientfile {
namespace {

// A flag counts as set only when it holds a number equal to 1.
bool isOne(const tv::Variant& v) {
  return v.isNumeric() && v.toDouble() == 1;
}

// Strips only the space character at both ends, so an empty or all-space text gives an empty
// result; for example, "  Ann " gives first 2 and last 4, so substr(2, 3) is "Ann".
std::string trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

const QStringList& workingWindows() {
  // frmSaveFileAs closes with them: its OK would store the working values it took from one
  // client into whatever record is current.
  static const QStringList names = {
      "frmBrowse",    "frmDayBal",       "frmDebtCon",   "frmGraph",         "frmHeadFoot",
      "frmInflation", "frmDezoZuzuzo",   "frmLoans",     "frmNADeath",       "frmNAEd",
      "frmNARA",      "frmNomEffec",     "frmPremium",   "frmZavazIve",      "frmInvestComp",
      "frmOffShore",  "frmRRRNEW",       "frmBondAna",   "frmBondBuster",    "frmNADisability",
      "frmPersDet",   "frmIncomeShares", "frmPolInvest", "frmEstateDutyEst", "frmRATaxAdv",
      "frmDDLivAnn",  "frmLivAnn",       "frmSaveFileAs",   "frmLifeOfCap"};
  return names;
}

void unloadWorkingWindows(ui::WindowRegistry& windows, record::ClientRecord& rec,
                          bool resetRecord) {
  // The wait cursor stays up until the function returns, covering the reset and every unload.
  svc::WaitCursor wait;
  if (resetRecord) record::ResetClientVariables(rec);
  for (const QString& name : workingWindows()) windows.unload(name);
}

// Checks every loaded window, not only the working windows.
bool anyWindowRefusesToClose(const ui::WindowRegistry& windows) {
  for (const QString& name : windows.loaded())
    if (ui::ChildWindow* w = windows.find(name); w && w->hasOpenEditor()) return true;
  return false;
}

FileCommands::FileCommands(MainWindowPort& main, record::ClientRecord& rec)
    : main_(main), rec_(rec) {}

bool FileCommands::refusedForOpenEditor(const char* title) {
  if (!anyWindowRefusesToClose(main_.windows())) return false;
  svc::services().msgBox(kEditorOpen, svc::style::Information, title);
  return true;
}

void FileCommands::openPersDet() {
  // Nothing to open until Personal Details is registered.
  main_.windows().open("frmPersDet", QPoint(0, 0));
}

int FileCommands::ask(const char* text, int style, const char* title) {
  rec_.set("MsgText", std::string(text));
  rec_.set("MsgStyle", static_cast<int16_t>(style));
  rec_.set("MsgTitle", std::string(title));
  const int answer = svc::services().msgBox(text, style, title);
  if (answer == svc::answer::Cancel)
    rec_.set("MsgResponse", tv::Variant());
  else
    rec_.set("MsgResponse", static_cast<int16_t>(answer));
  return answer;
}

void FileCommands::NewFile() {
  // Resetting with an itemised list open would leave that list's window on the old client.
  if (refusedForOpenEditor("NEW !")) return;
  // Refreshes DataChanged so the test below sees the latest edits.
  record::SetDataChanged(rec_);
  if (isOne(rec_.get("DataChanged"))) {
    const int answer = ask(kUnsavedQuestion, svc::style::YesNoCancelQuestion, "NEW ?");
    rec_.set("MsgAnswer", svc::answerText(answer));
    if (answer == svc::answer::Cancel) return;
    if (answer == svc::answer::Yes) {
      SaveResult result;
      {
        svc::WaitCursor wait;
        // With UnloadAfterSave at 1, a successful Save ends through the newUnload hook, which
        // resets the record and closes the working windows. On NoName or Failed, the flag is set
        // back to 0 and the record is kept.
        rec_.set("UnloadAfterSave", int16_t{1});
        result = SaveFile();
      }
      // The save ended with NEWUNLOAD; finish the new file as the other answers do.
      if (result == SaveResult::Saved) {
        openPersDet();
        main_.hideClientPanel();
      }
      return;
    }
  }
  // Reached with no unsaved changes or a No answer, so the record is reset without being stored.
  NEWUNLOAD();
  openPersDet();
  main_.hideClientPanel();
}

void FileCommands::BrowseFiles() {
  if (refusedForOpenEditor("BROWSE !")) return;
  record::SetDataChanged(rec_);
  bool atOrigin = false;
  if (isOne(rec_.get("DataChanged"))) {
    const int answer = ask(kUnsavedQuestion, svc::style::YesNoCancelQuestion, "BROWSE ?");
    rec_.set("MsgAnswer", svc::answerText(answer));
    if (answer == svc::answer::Cancel) return;
    if (answer == svc::answer::Yes) {
      SaveResult result;
      {
        svc::WaitCursor wait;
        result = SaveFile();
      }
      // A client that was not stored (no name, or a failed save) is not left for the list.
      if (result != SaveResult::Saved && result != SaveResult::UpToDate) return;
    } else {
      // The list is placed at the origin only when the user declined to save.
      atOrigin = true;
    }
  }
  // When no callback has been set, nothing is shown.
  if (showClientList_) showClientList_(atOrigin);
}

SaveResult FileCommands::SaveFile() {
  bool named;
  {
    svc::WaitCursor wait;
    // A name made only of spaces counts as no name.
    named = !trimmed(rec_.text("Name")).empty();
  }
  if (!named) {
    ask(kNameRequired, svc::style::OkOnly, "No Name !");
    // The OK-only message is recorded as answer 1.
    rec_.set("MsgResponse", int16_t{1});
    // A pending New File ends with the refusal, so a later save does not reset the record.
    rec_.set("UnloadAfterSave", int16_t{0});
    openPersDet();
    return SaveResult::NoName;
  }
  return Save();
}

bool FileCommands::QueryExit() {
  if (refusedForOpenEditor("EXIT !")) return false;
  // All windows are closed before the question is asked, so a No answer leaves them closed. Exit
  // stops if any window refuses to close.
  if (!main_.windows().unloadAll()) return false;
  if (ask("Are you sure you want to exit ?", svc::style::YesNoQuestion, "EXIT ?") !=
      svc::answer::Yes)
    return false;
  record::SetDataChanged(rec_);
  // The second question comes only when there are unsaved changes.
  if (!isOne(rec_.get("DataChanged"))) return true;
  return ask("Current changes have not been saved. Do you still want to exit. ?",
             svc::style::YesNoQuestion, "Exit ?") == svc::answer::Yes;
}

void FileCommands::NEWUNLOAD() {
  unloadWorkingWindows(main_.windows(), rec_, true);
}

SaveResult FileCommands::Save() {
  SaveHooks hooks;
  // Without this hook, Save would only reset the record and leave the working windows open.
  hooks.newUnload = [this] { NEWUNLOAD(); };
  return clientfile::Save(rec_, hooks);
}

ui::ChildWindow* FileCommands::makeSaveFileAs() {
  // The dialog receives the save and the File menu toggle as callbacks rather than the whole main
  // window.
  return new frmSaveFileAs(
      rec_, [this] { return Save(); }, [this](bool enabled) { main_.setFileMenuEnabled(enabled); });
}

}  // namespace clientfile
