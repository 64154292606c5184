/*
 * Installs the desktop services and saves a window's rendered picture as a PNG file, reporting a
 * failed write on standard error.
 */
#include "shell/Screenshot.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdio>

#include "platform/ui/DesktopServices.h"

namespace shell {

void installProgramServices() {
  ui::installDesktopServices();
}

bool saveScreenshot(QWidget& window, const QString& path) {
  // The format is given as PNG, so the path's suffix does not choose it.
  const bool saved = window.grab().save(path, "PNG");
  if (!saved) std::fprintf(stderr, "Could not save the screenshot to %s\n", qPrintable(path));
  return saved;
}

}  // namespace shell
