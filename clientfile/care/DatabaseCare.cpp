/*
 * Backs up and restores the client database, and replaces small files whole. A backup first offers
 * to save unsaved changes, then holds the database for itself, checks it, compacts it beside
 * itself as NEWData.Mdb, keeps the old file as Data.bak and puts the compaction in its place; only
 * then is the result copied to the chosen media. A restore runs New File on the record, copies the
 * chosen file beside the database, checks it and brings it to the current schema with the start-up
 * steps, then replaces the database under the same Data.bak rule. Each question to the user goes
 * through ask, which leaves its text, style, title and answer in the record's Msg fields.
 */
#include "clientfile/care/DatabaseCare.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <filesystem>

#include "core/record/Reset.h"
#include "core/value/AppError.h"
#include "core/value/FaultPoint.h"
#include "platform/db/Database.h"
#include "platform/db/MediaCopy.h"
#include "platform/services/Services.h"
#include "platform/ui/FileDialogs.h"

namespace care {
namespace {

namespace fs = std::filesystem;

// Line break used between the parts of the message texts.
constexpr const char* kCrLf = "\r\n";
// Error number given to the failures raised here: a file that could not be written, and a restored
// file that was refused.
constexpr int kCannotWrite = 3051;

// A record flag counts as set only when it is numeric and exactly 1; Null, text or 2 all read as
// not set.
bool isOne(const tv::Variant& v) {
  return v.isNumeric() && v.toDouble() == 1;
}

// Path of `name` in the folder of `path`, e.g. "/x/Data.Mdb" with "Data.bak" gives "/x/Data.bak";
// a bare "Data.Mdb" has an empty parent, so the result is the bare name.
std::string beside(const std::string& path, const char* name) {
  const fs::path folder = fs::path(path).parent_path();
  return (folder.empty() ? fs::path(name) : folder / name).string();
}

// The database as it is now, kept whole as "Data.bak" beside it before it is replaced.
void keepAsBak(const std::string& path) {
  const std::string kept = beside(path, "Data.bak");
  const db::CopyOutcome copy = db::copyFileSafely(path, kept);
  // Any nonzero error stops the replacement, so the database is never replaced unless its Data.bak
  // was written.
  if (copy.error != 0)
    throw tv::AppError(kCannotWrite, "\"" + kept + "\" could not be written: " + copy.text);
}

// The request both the backup dialog (save) and the restore dialog (open) use: the database file
// filter, starting in the media start folder with "Data.Mdb" proposed.
svc::FileDialogRequest databaseDialog(bool save, const char* title) {
  svc::FileDialogRequest request;
  request.save = save;
  request.title = title;
  request.filter = ui::mdbFileFilter().toStdString();
  request.initialPath = QDir(ui::mediaStartFolder()).filePath("Data.Mdb").toStdString();
  return request;
}

}  // namespace

void replaceFileWhole(const std::string& file,
                      const std::function<void(const std::string&)>& write) {
  // The temporary file lies in the file's own folder; a leftover from an interrupted write is
  // removed first, so `write` starts from nothing.
  const std::string temp = file + ".~new";
  ::unlink(temp.c_str());
  // Any exception from `write`, the sync or the move removes the temporary file and is rethrown
  // unchanged, so the file itself is untouched.
  try {
    write(temp);
    // Reopened read-only only to fsync it: the content must be on disk before the move makes it
    // the file. A failed open or a failed fsync both count as a failed write.
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) throw tv::AppError(kCannotWrite, "Could not write the file \"" + file + "\".");
    db::moveDatabaseFile(temp, file);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

std::optional<std::string> notAClientDatabase(const std::string& path) {
  try {
    // inspect first, so a readable file is checked without a full open.
    db::Database::Contents contents = db::Database::inspect(path);
    if (!contents.readable) {
      // An interrupted change is undone by an ordinary open; then the tables can be read.
      auto d = db::Database::open(path);
      contents.readable = true;
      contents.tables = d->tableNames();
    }
    // Both tables must be present, DataSetup checked first: a database with only Data gets a
    // reason naming DataSetup.
    for (const char* table : {"DataSetup", "Data"})
      if (!contents.hasTable(table))
        return "\"" + path + "\" is not a Torvane client database: it has no table " + table + ".";
  } catch (const tv::AppError& e) {
    // An AppError from the inspection or the open becomes the reason, so an unreadable file is
    // reported rather than thrown.
    return e.description();
  }
  return std::nullopt;
}

void replaceByCompaction(db::ExclusiveUse& held) {
  const std::string& path = held.path();
  const std::string fresh = beside(path, "NEWData.Mdb");
  // A compaction left by an interrupted backup is never taken for this one's.
  db::removeDatabaseFile(fresh);
  try {
    // The compaction and its check come before the database is touched, and Data.bak is written
    // before replaceWith; a failure at any step before the replacement leaves the database as it
    // was.
    held.compactInto(fresh);
    db::repair(fresh);
    tv::faultPoint("care.backup.compacted");
    keepAsBak(path);
    held.replaceWith(fresh);
  } catch (const tv::AppError&) {
    // Only AppError is caught here; the half-made or refused compaction is removed before the
    // error goes on.
    db::removeDatabaseFile(fresh);
    throw;
  }
}

// Nullopt when the staged copy is in place; otherwise the reason. The two successful returns skip
// the removal below, because the staged file has by then been moved or put in the database's
// place.
static std::optional<std::string> putRestoredInPlace(
    const std::string& source, const std::string& staged, const std::string& target,
    const std::function<void(const std::string&)>& prepare) {
  std::optional<std::string> failure;
  try {
    // The check a backup makes, on the copy, before anything changes: a damaged file never takes
    // the database's place.
    try {
      db::repair(staged);
    } catch (const tv::AppError& e) {
      // The error number is kept; the description gets the source's name in front.
      throw tv::AppError(e.number(), "\"" + source +
                                         "\" is damaged or is no database; nothing was restored." +
                                         kCrLf + e.description());
    }
    if (notAClientDatabase(staged))
      throw tv::AppError(kCannotWrite, "\"" + source + "\" is not a Torvane client database.");
    // Brought to the current schema before it takes the database's place, as the start-up would
    // at the next start.
    prepare(staged);
    tv::faultPoint("care.restore.prepared");
    std::error_code ec;
    // With no database at the target (or when its existence cannot be told, since exists then
    // returns false), the staged copy is simply moved there: nothing is held and no Data.bak is
    // made.
    if (!fs::exists(target, ec)) {
      db::moveDatabaseFile(staged, target);
      return std::nullopt;
    }
    std::unique_ptr<db::ExclusiveUse> held;
    try {
      // The hold is taken only after the staged copy is checked and prepared, so the database is
      // held for as short a time as possible.
      held = std::make_unique<db::ExclusiveUse>(target);
    } catch (const tv::AppError& e) {
      // Only the in-use error is reworded to name the target; other errors go on unchanged.
      if (e.number() != tv::err::DatabaseInUse) throw;
      throw tv::AppError(e.number(), "The client database \"" + target +
                                         "\" is in use by another copy of the program.");
    }
    // The database as it was stays beside it until the restored one is in use.
    keepAsBak(target);
    held->replaceWith(staged);
    return std::nullopt;
  } catch (const tv::AppError& e) {
    failure = e.description();
  }
  // Reached only after a failure: the staged copy is removed, so no ".~restore" is left.
  db::removeDatabaseFile(staged);
  return failure;
}

RestoreOutcome restoreFiles(const std::string& source, const std::string& target,
                            const std::function<void(const std::string&)>& prepare) {
  const std::string staged = target + ".~restore";
  // A copy left by an interrupted restore is never taken for this one's.
  db::removeDatabaseFile(staged);
  RestoreOutcome outcome;
  outcome.copy = db::copyFileSafely(source, staged);
  // Negative copy errors get their text as the failure; positive ones (media faults) are left in
  // copy.error alone for the caller to word. E.g. error 5 returns with no failure text, error 0
  // goes on.
  if (outcome.copy.error < 0) outcome.failure = outcome.copy.text;
  if (outcome.copy.error != 0) return outcome;
  tv::faultPoint("care.restore.staged");
  outcome.failure = putRestoredInPlace(source, staged, target, prepare);
  return outcome;
}

NewFileOutcome newFileBeforeReplacing(clientfile::FileCommands& files, record::ClientRecord& rec) {
  try {
    // NewFile throws when its reset cannot read the database in use.
    files.NewFile();
  } catch (const tv::AppError&) {
    // The reset clears the record before it reads the database, so nothing of the client is
    // left to be saved anywhere.
    return NewFileOutcome::Unfinished;
  }
  // A record New File did not reset still names a client of the database about to be replaced:
  // a later save would write it over another one.
  record::SetDataChanged(rec);
  // Still an open client or unsaved changes after New File (e.g. its save question was cancelled):
  // the caller stops and nothing is replaced.
  if (isOne(rec.get("ClientOpen")) || isOne(rec.get("DataChanged"))) return NewFileOutcome::Kept;
  return NewFileOutcome::Reset;
}

// files, main and rec are held by reference and must outlive the object; the start-up steps are
// moved in.
DatabaseCare::DatabaseCare(clientfile::FileCommands& files, clientfile::MainWindowPort& main,
                           StartupSteps steps, record::ClientRecord& rec)
    : files_(files), main_(main), steps_(std::move(steps)), rec_(rec) {}

// True, after telling the user, when some open window refuses to close.
bool DatabaseCare::refusedForOpenEditor(const char* title) {
  // Saving, resetting or replacing the database under an open list would lose what it holds.
  if (!clientfile::anyWindowRefusesToClose(main_.windows())) return false;
  svc::services().msgBox(clientfile::kEditorOpen, svc::style::Information, title);
  return true;
}

// The Msg fields are set before the box and MsgResponse after it, so the record holds the last
// question with its answer.
int DatabaseCare::ask(const std::string& text, int style, const std::string& title) {
  rec_.set("MsgText", text);
  rec_.set("MsgStyle", static_cast<int16_t>(style));
  rec_.set("MsgTitle", title);
  const int answer = svc::services().msgBox(text, style, title);
  rec_.set("MsgResponse", static_cast<int16_t>(answer));
  return answer;
}

void DatabaseCare::mnuBackup_Click() {
  // Reset at each run, so a cancel from an earlier run does not stop this one.
  FileDialogCancelled = 0;
  if (refusedForOpenEditor(kBackupTitle)) return;
  if (isOne(rec_.get("DataChanged"))) {
    const int answer =
        ask(clientfile::kUnsavedQuestion, svc::style::YesNoCancelQuestion, kBackupTitle);
    if (answer == svc::answer::Cancel) return;
    // Only Yes saves; No goes on and backs up what is stored, the unsaved changes staying in the
    // record.
    if (answer == svc::answer::Yes) {
      svc::WaitCursor wait;
      rec_.set("UnloadAfterSave", int16_t{1});
      files_.SaveFile();
    }
  }
  const std::string path = rec_.text("DataDbPath");
  std::optional<tv::AppError> failed;
  // Held for itself from the check until the compaction is in place: a save of another copy of
  // the program waits outside, rather than landing in the file that is being replaced.
  std::unique_ptr<db::ExclusiveUse> held;
  {
    svc::WaitCursor wait;
    // A failure of the hold or the check drops the hold at once, so nothing is held while the
    // messages below wait for the user.
    try {
      held = std::make_unique<db::ExclusiveUse>(path);
      held->check();
    } catch (const tv::AppError& e) {
      held.reset();
      failed = e;
    }
  }
  // In use by another copy of the program: the user is asked to close windows; the file is not
  // called damaged.
  if (failed && failed->number() == tv::err::DatabaseInUse) {
    ask(kWindowsOpen, svc::style::OkOnly, "");
    return;
  }
  if (failed) {
    ask(std::string(kBackupFailed) + kCrLf + "The client database \"" + path +
            "\" is damaged or is no database; it was left as it is." + kCrLf +
            failed->description(),
        svc::style::Critical, kBackupTitle);
    return;
  }
  // The hold passes to compactInPlace, which ends it; on failure the user was told there.
  if (!compactInPlace(std::move(held))) return;

  // The destination is asked for only after the compaction, so the copy taken is the compacted
  // file.
  GetBackupFileName();
  if (FileDialogCancelled == 1) {
    ask(kUserCancelled, svc::style::OkOnly, "");
    return;
  }
  // Error 0 ends the loop; a negative error is final and shown with its text; a positive one (a
  // media fault) asks OK or Cancel, and OK retries the same target.
  for (;;) {
    db::CopyOutcome outcome;
    {
      svc::WaitCursor wait;
      outcome = db::copyFileSafely(path, BackupTarget);
    }
    if (outcome.error == 0) break;
    if (outcome.error < 0) {
      ask(std::string(kBackupFailed) + kCrLf + outcome.text, svc::style::Critical, kBackupTitle);
      return;
    }
    if (ask(std::string("There is a problem Writing to the Chosen Media?") + kCrLf +
                "Please ensure that the Device is available and has sufficient space for the file.",
            svc::style::OkCancel, kMediaFaultTitle) != svc::answer::Ok)
      return;
  }
  ask(kBackupDone, svc::style::OkOnly, "");
}

bool DatabaseCare::compactInPlace(std::unique_ptr<db::ExclusiveUse> held) {
  std::optional<tv::AppError> failed;
  {
    svc::WaitCursor wait;
    try {
      replaceByCompaction(*held);
    } catch (const tv::AppError& e) {
      failed = e;
    }
    held.reset();  // let go before any message waits for the user
  }
  // The failure is shown only after the hold was let go.
  if (!failed) return true;
  ask(std::string(kBackupFailed) + kCrLf + failed->description(), svc::style::Critical,
      kBackupTitle);
  return false;
}

void DatabaseCare::GetBackupFileName() {
  const auto chosen = svc::services().fileDialog(
      databaseDialog(true, "Backup File Data.Mdb to 'Save In:' destination drive/path?"));
  // Cancelling sets the flag and leaves BackupTarget as it was; the caller checks the flag, not
  // the target.
  if (!chosen)
    FileDialogCancelled = 1;
  else
    BackupTarget = *chosen;
}

void DatabaseCare::GetRestoreFileName() {
  const auto chosen = svc::services().fileDialog(
      databaseDialog(false, "Restore File Data.Mdb FROM Backup Drive/Path Source?"));
  // As for the backup: cancelling sets the flag and leaves RestoreSource unchanged.
  if (!chosen)
    FileDialogCancelled = 1;
  else
    RestoreSource = *chosen;
}

void DatabaseCare::mnuRestore_Click() {
  FileDialogCancelled = 0;
  if (refusedForOpenEditor(kRestoreTitle)) return;
  const std::string warning =
      std::string(
          "Performing this operation will copy a Torvane database file from a 'Look in' source "
          "drive/path of your choice to the existing Torvane program and will overwrite the "
          "database that is currently there without warning. Please ensure that this is your "
          "intention. ?") +
      kCrLf +
      "There cannot be any Torvane assessment/data currently in memory so an initialisation of "
      "data will now be performed and then the database will be restored!" +
      kCrLf + "DO YOU WANT TO CONTINUE WITH THIS OPERATION ?";
  // The default button is No; anything but Yes leaves everything as it was.
  if (ask(warning, svc::style::YesNoQuestionDefaultNo, kRestoreTitle) != svc::answer::Yes) return;

  // New File runs before the file is chosen; Kept stops without a message, Unfinished goes on.
  const NewFileOutcome newFile = newFileBeforeReplacing(files_, rec_);
  if (newFile == NewFileOutcome::Kept) return;

  GetRestoreFileName();
  if (FileDialogCancelled == 1) {
    ask(kUserCancelledRestore, svc::style::OkOnly, "");
    return;
  }
  const bool restored = restoreFrom(RestoreSource);
  // After an Unfinished New File the working windows are closed whether or not the restore worked;
  // if the database still cannot be read, the AppError is swallowed.
  if (newFile == NewFileOutcome::Unfinished) {
    try {
      files_.NEWUNLOAD();
    } catch (const tv::AppError&) {
      // The database is still unreadable: the record stays cleared.
    }
  }
  if (restored) ask(kRestoreDone, svc::style::OkOnly, "");
}

bool DatabaseCare::restoreFrom(const std::string& source) {
  const std::string target = rec_.text("DataDbPath");
  RestoreOutcome outcome;
  {
    svc::WaitCursor wait;
    // prepare points DataDbPath at the staged file for the start-up steps; Back's destructor sets
    // it back to the target even when prepareClientDatabase throws.
    outcome = restoreFiles(source, target, [&](const std::string& file) {
      struct Back {
        record::ClientRecord& rec;
        const std::string& target;
        ~Back() { rec.set("DataDbPath", target); }
      } back{rec_, target};
      rec_.set("DataDbPath", file);
      steps_.prepareClientDatabase(rec_);
    });
  }
  // PermissionDenied is tested before the other positive media errors so that it gets its own
  // message.
  if (outcome.copy.error == db::media::PermissionDenied) {
    ask(std::string("There is a problem Restoring?") + kCrLf +
            "The 'Look in' (copy from path) was not originally set correctly and Torvane is "
            "confused!" +
            kCrLf + "To reset path correctly the program needs to be exited and re-started.",
        svc::style::Critical, "Path Error!");
    return false;
  }
  if (outcome.copy.error > 0) {
    ask(std::string("There is a problem Coping?") + kCrLf +
            "Please ensure that the Device is available and correctly plugged in/inserted!",
        svc::style::Critical, kMediaFaultTitle);
    return false;
  }
  // Reached with copy.error 0 or negative; a negative error arrives here as outcome.failure.
  if (!outcome.failure) return true;
  ask(std::string(kRestoreFailed) + kCrLf + *outcome.failure, svc::style::Critical,
      kRestoreTitle);
  return false;
}

}  // namespace care
