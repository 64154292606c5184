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
    size_t end = content.find('"', pos + 1);
    return content.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
  }
  size_t end = content.find_first_of(",\r\n", pos);
  return trimmedRight(
      content.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
}

void writeDataPathFile(const std::string& file, const std::string& dataDbPath) {
  std::ofstream out(fs::path(file), std::ios::binary | std::ios::trunc);
  out << '"' << dataDbPath << "\"\r\n";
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
  if (ec || fs::is_directory(fs::path(file), ec)) throw unreadable();
  std::ifstream in(fs::path(file), std::ios::binary);
  if (!in) throw unreadable();
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw unreadable();
  std::string path = firstDataPathField(content);
  // An empty file (or one holding only blank lines) names nothing: it gets the default.
  if (path.empty()) return useDefault();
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
