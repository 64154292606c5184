#pragma once

// The web fetch lives in the module libtorvane_webfetch.so, so that Qt Network is loaded only
// when the program first fetches something (see platform/module/Module.h).

#include <optional>
#include <string>

class QObject;
class QUrl;

namespace ui::webfetch {

inline constexpr const char* kModuleName = "torvane_webfetch";

struct Table {
  unsigned size;
  // A network session for the fetches of the run. The caller owns it and deletes it while the
  // application still exists.
  QObject* (*createSession)();
  // The text at a web address (http or https, checked by the caller) through a session made by
  // createSession; nothing on a network error, after `timeoutMs` or for a status outside
  // 200-299. Only the fetch runs meanwhile: user input waits.
  std::optional<std::string> (*fetch)(QObject* session, const QUrl& url, int timeoutMs);
};

}  // namespace ui::webfetch
