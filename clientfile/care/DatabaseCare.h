#pragma once

// The backup and the restore of the client database (handlers of the main window's mnuBackup and
// mnuRestore), and what they and the database location window share: the steps of the start-up
// they repeat on another file, and replacing a small file whole.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "clientfile/FileCommands.h"
#include "core/record/ClientRecord.h"
#include "platform/db/Database.h"
#include "platform/db/MediaCopy.h"

namespace care {

// What the start-up does with the client database, for a file taken while the program runs.
struct StartupSteps {
  // Brings the client database at the record's DataDbPath to the current schema, as the start-up
  // does (and resets the record); throws tv::AppError naming a file it refuses.
  std::function<void(record::ClientRecord&)> prepareClientDatabase;
  // The path "DataPath.txt" names; empty when the file is missing or names nothing.
  std::function<std::string()> readDataPath;
  // Rewrites "DataPath.txt" naming the path; throws tv::AppError when it cannot.
  std::function<void(const std::string&)> writeDataPath;
};

// Replaces the file whole: `write` fills a temporary file beside it, which is flushed and renamed
// over the file. A failure leaves the file as it was and throws tv::AppError naming it.
void replaceFileWhole(const std::string& file,
                      const std::function<void(const std::string&)>& write);

// Whether the file is a client database as far as the care commands need one: a database with
// the tables DataSetup and Data. The reason when it is not.
std::optional<std::string> notAClientDatabase(const std::string& path);

// The backup's work on the database held for itself, its check passed: the compaction beside it
// as "NEWData.Mdb", checked; the file as it was kept whole as "Data.bak"; then the compaction put
// in its place. Throws tv::AppError; the database is then as it was and no "NEWData.Mdb" is left.
void replaceByCompaction(db::ExclusiveUse& held);

// The restore on files: the chosen file `source` is copied beside the database at `target` as
// "<database>.~restore" (a copy an interrupted restore left there is removed first); the copy must
// pass the backup's check and be a client database, `prepare` brings it to the current schema, and
// only then is the database held for itself, kept whole as "Data.bak" and replaced by it. On any
// failure the database is as it was and the copy is gone; the reason names the file at fault.
struct RestoreOutcome {
  db::CopyOutcome copy;                // the copy beside the database; a media fault stops there
  std::optional<std::string> failure;  // why nothing was restored; empty when it was
};
RestoreOutcome restoreFiles(const std::string& source, const std::string& target,
                            const std::function<void(const std::string&)>& prepare);

// New File before the client database is replaced: Reset when the record was reset, Kept when it
// still holds a client (Cancel, a save refused or failed), Unfinished when the reset could not
// read the database in use (gone or unreadable): the record is cleared, but the working windows
// are still to be closed once the new database is in place (FileCommands::NEWUNLOAD).
enum class NewFileOutcome { Reset, Kept, Unfinished };
NewFileOutcome newFileBeforeReplacing(clientfile::FileCommands& files, record::ClientRecord& rec);

class DatabaseCare {
 public:
  DatabaseCare(clientfile::FileCommands& files, clientfile::MainWindowPort& main,
               StartupSteps steps, record::ClientRecord& rec = record::currentRecord());

  void mnuBackup_Click();
  void mnuRestore_Click();
  void GetBackupFileName();
  void GetRestoreFileName();

  // State kept between the steps of one run.
  int FileDialogCancelled = 0;
  std::string BackupTarget;
  std::string RestoreSource;

 private:
  bool refusedForOpenEditor(const char* title);
  int ask(const std::string& text, int style, const std::string& title);
  // replaceByCompaction on the held database, the hold ended before any message. False when it
  // failed (the user was told).
  bool compactInPlace(std::unique_ptr<db::ExclusiveUse> held);
  // restoreFiles, with the messages. False when nothing was restored (the user was told).
  bool restoreFrom(const std::string& source);

  clientfile::FileCommands& files_;
  clientfile::MainWindowPort& main_;
  StartupSteps steps_;
  record::ClientRecord& rec_;
};

// Message texts.
inline constexpr const char* kBackupTitle = "BACKUP !";
inline constexpr const char* kRestoreTitle = "RESTORE !!";
inline constexpr const char* kWindowsOpen =
    "Please ensure that all windows in Torvane are closed and try the Backup data option again!";
inline constexpr const char* kBackupDone = "Backing up of Database completed !";
inline constexpr const char* kRestoreDone = "Restoring of Database completed !";
inline constexpr const char* kBackupFailed = "The backup could not be written.";
inline constexpr const char* kRestoreFailed = "The database could not be restored.";
inline constexpr const char* kUserCancelled = "User has cancelled the operation!";
inline constexpr const char* kUserCancelledRestore = "User has cancelled the Restore operation!";
inline constexpr const char* kMediaFaultTitle = "Chosen Media Faulty!";

}  // namespace care
