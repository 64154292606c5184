/*
 * Places and shows the shell's information windows through the window registry, and sizes a child
 * window's outer frame. Every show follows one order: register a factory that captures the
 * version, load, place over the main window, then show. Placing needs the loaded window's frame,
 * because it measures that frame's outer size.
 */
#include "shell/info/InfoWindows.h"

#include <QMdiSubWindow>

#include "platform/services/Services.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/info/frmAbout.h"
#include "shell/info/frmRegSet.h"
#include "shell/info/frmWebExpiry.h"

namespace info {

// When the window sits in a QMdiSubWindow, the fixed size goes on that frame, so the twips give
// the outer size with the title bar. A window without such a frame gets the size itself.
void setFixedFrame(QWidget* window, int widthTwips, int heightTwips, ui::TitleButtons buttons) {
  const QSize outer(ui::twipsToPixels(widthTwips), ui::twipsToPixels(heightTwips));
  ui::setTitleButtons(window, buttons);
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    frame->setFixedSize(outer);
  } else {
    window->setFixedSize(outer);
  }
}

void placeOverMain(ui::WindowRegistry& registry, const QString& name, QWidget* mainWindow) {
  QWidget* outer = registry.subWindow(name);
  // Nothing moves while the window has no frame yet or there is no main window.
  if (!outer || !mainWindow) return;
  const QSize main = mainWindow->frameGeometry().size();
  const QSize child = outer->frameGeometry().size();
  // For example, a 900×600 px main window and a 300×300 px child give 600 px and 300 px of room,
  // each converted to twips, then halved across and divided by three down.
  registry.move(name, ui::pixelsToTwips(main.width() - child.width()) / 2,
                ui::pixelsToTwips(main.height() - child.height()) / 3);
}

void showWebExpiry(ui::WindowRegistry& registry, QWidget* mainWindow, const Version& version) {
  registry.add(kWebExpiry, [version] { return new frmWebExpiry(version); });
  registry.load(kWebExpiry);
  placeOverMain(registry, kWebExpiry, mainWindow);
  registry.show(kWebExpiry);
}

void showRegSet(ui::WindowRegistry& registry, QWidget* mainWindow, const Version& version) {
  registry.add(kRegSet, [version] { return new frmRegSet(version); });
  registry.load(kRegSet);
  placeOverMain(registry, kRegSet, mainWindow);
  // Shown, not brought to the front: the start-up does not wait for it.
  if (QMdiSubWindow* frame = registry.subWindow(kRegSet)) {
    // Both the inner window and its frame are shown directly instead of through registry.show.
    registry.find(kRegSet)->show();
    frame->show();
  }
}

void showAbout(ui::WindowRegistry& registry, QWidget* mainWindow, const Version& version) {
  // The wait cursor stays on while the About box is built, loaded and placed, and goes off once it
  // is shown.
  svc::services().setWaitCursor(true);
  registry.add(kAbout, [version] { return new frmAbout(version); });
  registry.load(kAbout);
  placeOverMain(registry, kAbout, mainWindow);
  registry.show(kAbout);
  svc::services().setWaitCursor(false);
}

}  // namespace info
