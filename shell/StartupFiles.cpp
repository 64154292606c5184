#include "shell/StartupFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/value/AppError.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

// The language's "Path/File access error", raised for a file the start-up cannot use.
constexpr int kPathFileAccessError = 75;

// What makes a named path unusable, or "" when it can be used: it must be a full path, and be
// text (UTF-8) without control characters, or it names some other file than the user meant.
std::string pathFault(const std::string& path) {
  size_t i = 0;
  while (i < path.size()) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (c < 0x20 || c == 0x7f)
      return "it holds control characters or bytes that are not text (is it saved as UTF-16?)";
    if (c < 0x80) {
      ++i;
      continue;
    }
    const int extra = c >= 0xc2 && c <= 0xdf   ? 1
                      : (c & 0xf0) == 0xe0     ? 2
                      : c >= 0xf0 && c <= 0xf4 ? 3
                                               : -1;
    if (extra < 0 || i + extra >= path.size()) return "it holds bytes that are not text";
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(path[i + k]) & 0xc0) != 0x80)
        return "it holds bytes that are not text";
    i += 1 + extra;
  }
  if (!fs::path(path).is_absolute()) return "the path \"" + path + "\" is not a full path";
  return {};
}

std::string trimmedRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

}  // namespace

std::string programFile(const std::string& programDir, const std::string& name) {
  return (fs::path(programDir) / name).string();
}

std::string firstDataPathField(const std::string& content) {
  size_t pos = content.find_first_not_of(" \t");
  if (pos == std::string::npos) return {};
  if (content[pos] == '"') {
    // A quote inside the path is written doubled.
    std::string field;
    for (size_t i = pos + 1; i < content.size(); ++i) {
      if (content[i] != '"') {
        field += content[i];
      } else if (i + 1 < content.size() && content[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        break;
      }
    }
    return field;
  }
  size_t end = content.find_first_of(",\r\n", pos);
  return trimmedRight(
      content.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
}

void writeDataPathFile(const std::string& file, const std::string& dataDbPath) {
  std::ofstream out(fs::path(file), std::ios::binary | std::ios::trunc);
  std::string quoted;
  for (char ch : dataDbPath) {
    if (ch == '"') quoted += '"';  // read back as one quote
    quoted += ch;
  }
  out << '"' << quoted << "\"\r\n";
  out.close();
  if (!out) throw tv::AppError(kPathFileAccessError, "Could not write the file \"" + file + "\".");
}

std::string resolveDataDbPath(const std::string& programDir) {
  const std::string file = programFile(programDir, kDataPathFile);
  // The default is used even when it cannot be recorded (a read-only program folder): the file
  // only remembers the choice for the next start.
  const auto useDefault = [&programDir, &file] {
    const std::string path = programFile(programDir, kDataDbFile);
    try {
      writeDataPathFile(file, path);
    } catch (const tv::AppError&) {
    }
    return path;
  };
  std::error_code ec;
  const bool exists = fs::exists(fs::path(file), ec);
  if (!exists && !ec) return useDefault();
  const auto unreadable = [&file] {
    return tv::AppError(kPathFileAccessError,
                        "The file \"" + file +
                            "\" that names the client database could not be read. It has been "
                            "left as it is.");
  };
  // Only a regular file is read: a named pipe would keep the start waiting for good.
  if (ec || !fs::is_regular_file(fs::path(file), ec)) throw unreadable();
  std::ifstream in(fs::path(file), std::ios::binary);
  if (!in) throw unreadable();
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw unreadable();
  // A byte-order mark left by an editor is no part of the path.
  for (const char* mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    if (content.rfind(mark, 0) == 0) {
      content.erase(0, std::char_traits<char>::length(mark));
      break;
    }
  }
  std::string path = firstDataPathField(content);
  // An empty file (or one holding only blank lines) names nothing: it gets the default.
  if (path.empty() && content.find_first_not_of(" \t\r\n\"") == std::string::npos)
    return useDefault();
  std::string fault = path.empty() ? "it names no file" : pathFault(path);
  if (!fault.empty())
    throw tv::AppError(kPathFileAccessError,
                       "The file \"" + file + "\" does not name a usable client database: " +
                           fault + ". It has been left as it is; correct it or remove it.");
  return path;
}

std::string versionText(int major, int minor, int revision) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d.%03d", major, minor, revision);
  return text;
}

std::string programVersionText() {
  return versionText(TORVANE_VERSION_MAJOR, TORVANE_VERSION_MINOR, TORVANE_VERSION_PATCH);
}

std::string mainCaption(const std::string& productLine, const std::string& version) {
  return productLine + "   Version : " + version;
}

}  // namespace shell
