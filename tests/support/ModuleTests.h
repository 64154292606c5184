#pragma once

// For tests of a feature whose module is missing. The test programs are not beside the modules,
// so the loader finds them only through TORVANE_PROGRAM_DIR; these take that away.

#include <dlfcn.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <string>

#include "platform/module/Module.h"

namespace test_support {

// While it lives, the program folder is an empty one, so no module is found.
class WithoutModules {
 public:
  WithoutModules() : saved_(qgetenv("TORVANE_PROGRAM_DIR")) {
    qputenv("TORVANE_PROGRAM_DIR", empty_.path().toUtf8());
  }
  ~WithoutModules() { qputenv("TORVANE_PROGRAM_DIR", saved_); }
  WithoutModules(const WithoutModules&) = delete;
  WithoutModules& operator=(const WithoutModules&) = delete;

 private:
  QTemporaryDir empty_;
  QByteArray saved_;
};

// True when this process has loaded the module already: it stays loaded, so its absence can no
// longer be shown.
inline bool moduleLoaded(const std::string& name) {
  void* handle = dlopen(module::modulePath(name).c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

}  // namespace test_support
