#include "platform/db/MediaCopy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <random>

#include "core/value/FaultPoint.h"
#include "platform/db/Database.h"
#include "platform/db/Internal.h"

namespace db {

namespace {

std::mutex& injectionMutex() {
  static std::mutex m;
  return m;
}
std::deque<int>& injected() {
  static std::deque<int> d;
  return d;
}

int nextInjected() {
  std::lock_guard lock(injectionMutex());
  if (injected().empty()) return 0;
  const int e = injected().front();
  injected().pop_front();
  return e;
}

CopyOutcome failure(int systemError) {
  return CopyOutcome{mediaErrorOf(systemError), std::strerror(systemError)};
}

// Writes the whole buffer, going on after interruptions and short writes.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

constexpr const char* kCopyMark = ".~copy-";

// A new temporary file beside the target, held (flock) for as long as its descriptor is open, so
// that no other copy's sweep takes it for a leftover; -1 with errno set when none can be made.
int makeTemporary(const std::string& to, std::string& temp) {
  std::random_device seed;
  std::mt19937_64 random((static_cast<uint64_t>(seed()) << 32) ^ seed() ^
                         static_cast<uint64_t>(::getpid()));
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[20];
    std::snprintf(suffix, sizeof suffix, "%012llx",
                  static_cast<unsigned long long>(random() & 0xffffffffffffULL));
    temp = to + kCopyMark + suffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno != EEXIST) return fd;
      continue;
    }
    struct stat made {}, named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &made) == 0 &&
        ::stat(temp.c_str(), &named) == 0 && made.st_dev == named.st_dev &&
        made.st_ino == named.st_ino)
      return fd;
    ::close(fd);  // swept as a leftover in the instant before it was held
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

int mediaErrorOf(int systemError) {
  switch (systemError) {
    case ENOMEDIUM:
    case EBUSY:
      return media::DiskNotReady;
    case EACCES:
    case EPERM:
    case EROFS:
      return media::PermissionDenied;
    case ENODEV:
    case ENXIO:
      return media::DeviceUnavailable;
    case EIO:
      return media::DeviceIoError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return media::DiskFull;
    case ENOENT:
    case ENOTDIR:
      return media::PathNotFound;
    default:
      return media::OtherFailure;
  }
}

CopyOutcome copyFileSafely(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return failure(errno);
  struct Closer {
    int fd;
    ~Closer() {
      if (fd >= 0) ::close(fd);
    }
  } inCloser{in};
  struct stat st {};
  if (::fstat(in, &st) != 0) return failure(errno);
  if (!S_ISREG(st.st_mode)) return failure(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);

  // Copies of this kind that were killed before they finished leave their temporary files here.
  detail::sweepTemporaries(folderOf(to), kCopyMark);
  std::string temp;
  const int out = makeTemporary(to, temp);
  if (out < 0) return failure(errno);
  Closer outCloser{out};
  const auto abandon = [&](int systemError) {
    ::close(outCloser.fd);
    outCloser.fd = -1;
    ::unlink(temp.c_str());
    return failure(systemError);
  };

  tv::faultPoint("media.copy.begun");
  if (const int e = nextInjected(); e != 0) return abandon(e);
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(errno);
    }
    if (n == 0) break;
    if (!writeAll(out, buffer.data(), static_cast<size_t>(n))) return abandon(errno);
  }
  if (::fsync(out) != 0 && errno != EINVAL) return abandon(errno);
  tv::faultPoint("media.copy.written");
  // A connection left idle on the file being replaced would go on reading the old one, and a
  // journal the old one left would be played into the new one.
  closeIdleConnections(to);
  removeSideFiles(to);
  // Renamed while still held, so no sweep takes it in between.
  if (::rename(temp.c_str(), to.c_str()) != 0) return abandon(errno);
  // The contents were flushed above; closing only lets go of the hold.
  ::close(out);
  outCloser.fd = -1;
  detail::syncFolderOf(to);
  return {};
}

namespace testing {
void failNextCopies(std::vector<int> systemErrors) {
  std::lock_guard lock(injectionMutex());
  injected().assign(systemErrors.begin(), systemErrors.end());
}
}  // namespace testing

}  // namespace db
