#include "platform/ui/TitleButtons.h"

#include <QMdiSubWindow>

namespace ui {

void setTitleButtons(QWidget* window, TitleButtons buttons) {
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  if (!frame) return;
  // Customised, so that the frame adds no button of its own; it draws its close box (and offers
  // Close on its system menu) for the system menu's hint.
  Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (buttons & TitleButton::Close) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (buttons & TitleButton::Minimise) flags |= Qt::WindowMinimizeButtonHint;
  if (buttons & TitleButton::Maximise) flags |= Qt::WindowMaximizeButtonHint;
  frame->setWindowFlags(flags);
}

}  // namespace ui
