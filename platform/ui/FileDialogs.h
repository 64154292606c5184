#pragma once

// What the file dialogs for database files start from: the removable medium an adviser most
// likely wants, and a filter that finds ".mdb" files whatever the letter case of their names.

#include <QString>
#include <QStringList>

namespace ui {

// The first mounted removable volume (mounted under /media or /run/media), else the home folder.
QString mediaStartFolder();
// The choice itself, from the mount points in the order the system lists them.
QString mediaStartFolderAmong(const QStringList& mountPoints, const QString& home);

// "Access Database (*.[mM][dD][bB])": ".mdb" in any letter case.
QString mdbFileFilter();

}  // namespace ui
