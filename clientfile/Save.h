#pragma once

// Saving the current client record as one client file: its Data and PersDetails rows, the rows
// of every itemised list whose flag is 1 and one PolsInvests row per policy, all under one client
// number. The whole save is one transaction: either every row lands or the stored client stays
// exactly as it was, the user is told why, and the changes still count as unsaved.

#include <functional>
#include <string>

#include "core/record/ClientRecord.h"

namespace clientfile {

enum class SaveResult {
  Saved,     // every row written; the closing state is set
  UpToDate,  // a stored client without changes: nothing written
  Failed,    // nothing written; the user was told why
  NoName,    // refused by the Save File command for want of a name (never by Save itself)
};

// Points in a save where a test may break in.
enum class SaveStep {
  RowsWritten,     // Data and PersDetails rows written
  OldRowsRemoved,  // an existing client's list and policy rows deleted
  ListsWritten,
  PoliciesWritten,  // just before the commit
};

struct SaveHooks {
  // Runs when UnloadAfterSave is 1 and the save went through; without it the record is reset.
  std::function<void()> newUnload;
  // Runs at each step inside the transaction; an exception thrown here fails the save.
  std::function<void(SaveStep)> atStep;
};

// Saves the record into the client database at the path.
SaveResult Save(record::ClientRecord& rec, const std::string& dataDbPath,
                const SaveHooks& hooks = {});
// Saves into the record's DataDbPath.
SaveResult Save(record::ClientRecord& rec, const SaveHooks& hooks = {});

// The day numbers of an emptied date box and of "no date".
inline constexpr double kEmptiedDate = -693959;
inline constexpr double kNoDate = -36522;

}  // namespace clientfile
