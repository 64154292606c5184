#pragma once

// Showing the shell's information windows in the main window's area. Each show makes its window
// known to the registry itself, so the main window registers nothing for them. The start-up
// steps are in UpdateCheck.h and RegionalSettings.h, the help window in frmBrowser.h.

#include <QString>

#include "platform/ui/TitleButtons.h"
#include "shell/info/Version.h"

class QWidget;

namespace ui {
class WindowRegistry;
}

namespace info {

inline const QString kRegSet = QStringLiteral("frmRegSet");
inline const QString kWebExpiry = QStringLiteral("frmWebExpiry");
inline const QString kAbout = QStringLiteral("frmAbout");

// Gives a child window its frame in the main window's area: the title-bar buttons named (beyond
// the title) and a fixed outer size in twips. Run from the window's load, once it has a frame.
void setFixedFrame(QWidget* window, int widthTwips, int heightTwips, ui::TitleButtons buttons);

// Moves a loaded child window to the middle of the main window across and a third of the way
// down: left (main width - window width) / 2, top (main height - window height) / 3, from the
// outer sizes of both, as a position in the main window's client area.
void placeOverMain(ui::WindowRegistry& registry, const QString& name, QWidget* mainWindow);

// The update notice, placed over the main window, shown and brought to the front.
void showWebExpiry(ui::WindowRegistry& registry, QWidget* mainWindow, const Version& version);
// The regional-settings warning, placed over the main window and shown.
void showRegSet(ui::WindowRegistry& registry, QWidget* mainWindow, const Version& version);
// Help > About: the About box placed over the main window and shown, under the wait cursor.
void showAbout(ui::WindowRegistry& registry, QWidget* mainWindow,
               const Version& version = programVersion());

}  // namespace info
