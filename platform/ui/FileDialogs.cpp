/*
 * Chooses where database file dialogs start, the first ready volume mounted under /media or
 * /run/media or else the home folder, and gives their filter for ".mdb" files.
 */
#include "platform/ui/FileDialogs.h"

#include <QDir>
#include <QStorageInfo>

namespace ui {

QString mediaStartFolderAmong(const QStringList& mountPoints, const QString& home) {
  for (const QString& root : mountPoints) {
    // Cleaned first, so a root listed as "/media//usb/" still matches, as "/media/usb".
    const QString clean = QDir::cleanPath(root);
    if (clean.startsWith(QLatin1String("/media/")) ||
        clean.startsWith(QLatin1String("/run/media/")))
      return clean;
  }
  return home;
}

QString mediaStartFolder() {
  QStringList roots;
  // A volume that is not valid or not ready is left out, so it is never the start folder.
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) roots << volume.rootPath();
  return mediaStartFolderAmong(roots, QDir::homePath());
}

QString mdbFileFilter() {
  return QStringLiteral("Access Database (*.[mM][dD][bB])");
}

}  // namespace ui
