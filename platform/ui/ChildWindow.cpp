#include "platform/ui/ChildWindow.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

namespace ui {

ChildWindow::ChildWindow(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
}

bool ChildWindow::unloadWindow() {
  // Closing the frame closes the window inside it and lets the main window's area let go.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) return frame->close();
  return close();
}

void ChildWindow::closeEvent(QCloseEvent* event) {
  if (!queryUnload()) {
    event->ignore();
    return;
  }
  unload();
  event->accept();
  emit unloaded();
}

}  // namespace ui
