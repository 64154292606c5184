/*
 * File steps for the removable-media windows: a copy whose system error becomes an engine number
 * and text, with a test hook that fails a set number of copies without touching files, a
 * compaction by VACUUM INTO, and the dialogs' start folder and filter.
 */
#include "clientfile/transfer/MediaSteps.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/value/AppError.h"
#include "platform/db/Database.h"

namespace transfer::media {

bool isMediaFault(int error) {
  switch (error) {
    // Covers the numbers copyFile returns for full, refused, missing-path and I/O failures; its -1
    // is not a media fault, so it is not offered for retry.
    case 71:
    case 70:
    case 68:
    case 57:
    case 61:
    case 76:
      return true;
    default:
      return false;
  }
}

namespace {
int faultError = 0;
int faultTimes = 0;
}  // namespace

void injectCopyFault(int systemError, int times) {
  faultError = systemError;
  faultTimes = times;
}

CopyOutcome copyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  // injectCopyFault(ENOSPC, 2) makes the next two calls return 61 "Disk full" with no file
  // touched; the third call copies.
  if (faultTimes > 0) {
    --faultTimes;
    ec = std::error_code(faultError, std::generic_category());
  } else {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  }
  if (!ec) return {};
  switch (ec.value()) {
    case ENOSPC:
      return {61, "Disk full"};
    case EACCES:
    case EPERM:
    case EROFS:
      return {70, "Permission denied"};
    case ENOENT:
      return {76, "Path not found"};
    case EIO:
      return {57, "Device I/O error"};
    default:
      return {-1, ec.message()};
  }
}

void compact(const std::string& from, const std::string& to) {
  auto d = db::Database::open(from);
  d->execute("VACUUM INTO ?", {tv::Variant(to)});
  d->close();
}

void release(const std::string&) {}

std::string startFolder() {
  const char* home = std::getenv("HOME");
  return home ? home : "/";
}

std::string fileFilter() {
  return "Access Database (.mdb) (*.mdb *.Mdb *.MDB)";
}

}  // namespace transfer::media
