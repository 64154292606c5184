/*
 * Locates and loads the program's optional shared libraries, each at most once per process.
 * modulePath picks the file, beside the executable first and then in the folder an environment
 * variable names; entryTable loads it, calls its exported entry function and accepts the returned
 * table only when its first unsigned equals the size the caller expects. Tables are cached by name
 * under a mutex, so repeated or concurrent calls share one load, and every failure throws a
 * DllLoad error that names the file.
 */
#include "platform/module/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <map>
#include <mutex>

namespace module {

namespace {

QString fileName(const std::string& name) {
  return QString::fromStdString("lib" + name + ".so");
}

// The executable's own folder, read from the system so it is known before Qt starts too.
QString executableFolder() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

[[noreturn]] void refuse(const std::string& path, const std::string& reason) {
  throw tv::AppError(tv::err::DllLoad, "Error in loading DLL: the file \"" + path +
                                           "\", supplied with Torvane in the program folder, " +
                                           reason + ".");
}

}  // namespace

std::string modulePath(const std::string& name) {
  const QString beside = QDir(executableFolder()).filePath(fileName(name));
  if (QFileInfo::exists(beside)) return beside.toStdString();
  const QString programDir = qEnvironmentVariable("TORVANE_PROGRAM_DIR");
  if (!programDir.isEmpty()) {
    const QString there = QDir(programDir).filePath(fileName(name));
    if (QFileInfo::exists(there)) return there.toStdString();
  }
  // Found in neither place: the path beside the executable, so the error for a missing file names
  // where the file was expected.
  return beside.toStdString();
}

const void* entryTable(const std::string& name, unsigned tableSize) {
  static std::mutex guard;
  static std::map<std::string, const void*> loaded;
  std::lock_guard<std::mutex> lock(guard);
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;

  const std::string path = modulePath(name);
  if (!QFileInfo::exists(QString::fromStdString(path))) refuse(path, "is missing");
  // Never unloaded: the program keeps what it loaded until it ends.
  auto* library = new QLibrary(QString::fromStdString(path));
  if (!library->load()) {
    const std::string reason = library->errorString().toStdString();
    delete library;
    refuse(path, "could not be loaded (" + reason + ")");
  }
  using Entry = const void* (*)();
  const auto entry = reinterpret_cast<Entry>(library->resolve("torvane_module_entry"));
  const void* table = entry ? entry() : nullptr;
  // The first unsigned of the table is its size, so a table built from a differently sized struct
  // is refused before any of its functions is called.
  if (!table || *static_cast<const unsigned*>(table) != tableSize)
    refuse(path, "does not belong to this version of the program");
  loaded.emplace(name, table);
  return table;
}

}  // namespace module
