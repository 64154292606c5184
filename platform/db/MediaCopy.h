#pragma once

// Copying a database file to or from removable media. The copy is written to a temporary file
// beside the target, flushed to the device and only then renamed over the target, so a pulled
// stick or a full disk never leaves a half-written database under the target's name.

#include <string>
#include <vector>

namespace db {

// Error numbers of the media faults, as the backup, the restore and the removable-media commands
// test them.
namespace media {
inline constexpr int DiskNotReady = 71;
inline constexpr int PermissionDenied = 70;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int DeviceIoError = 57;
inline constexpr int DiskFull = 61;
inline constexpr int PathNotFound = 76;
inline constexpr int OtherFailure = -1;
}  // namespace media

struct CopyOutcome {
  int error = 0;     // 0: copied; else a media number above, or -1 for any other failure
  std::string text;  // the system's description of the failure; empty when copied
};

// Copies `from` over `to` (an existing file is replaced without a question; its side files, such
// as a journal, go before it). On failure the target is as it was and no temporary file is left
// behind; the temporary files of copies that were killed before they finished are removed from
// the target's folder first.
CopyOutcome copyFileSafely(const std::string& from, const std::string& to);

// The media number of a system error (errno value); -1 when it is none of them.
int mediaErrorOf(int systemError);

namespace testing {
// The next copies fail with these errno values, one each in order, after the temporary file was
// made (0 lets that copy run as usual). An empty list ends the injection.
void failNextCopies(std::vector<int> systemErrors);
}  // namespace testing

}  // namespace db
