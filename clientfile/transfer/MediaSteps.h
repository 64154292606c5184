#pragma once

// The file steps of the removable-media windows, over the shared media copy: copying a file to
// or from a medium, compacting a database file into another, letting go of a file before it is
// renamed or removed, and the file dialog's starting folder and filter.

#include <string>

namespace transfer::media {

// The engine numbers of the faults of a removable medium, which the windows offer to retry.
bool isMediaFault(int error);

struct CopyOutcome {
  int error = 0;  // 0: copied
  std::string text;
};
// Copies the file over `to`, complete or not at all.
CopyOutcome copyFile(const std::string& from, const std::string& to);
// Writes a compacted copy of the database file into `to`; throws tv::AppError.
void compact(const std::string& from, const std::string& to);
// Closes what the program keeps open of the file, before it is renamed or removed.
void release(const std::string& path);
// Where the file dialogs of the media windows start, and their filter.
std::string startFolder();
std::string fileFilter();

// For tests: the next `times` copies fail as the system would with the error number.
void injectCopyFault(int systemError, int times);

}  // namespace transfer::media
