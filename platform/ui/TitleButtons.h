#pragma once

// The buttons on the title bar of a child window's frame. Each window names the ones its design
// gives it; the frame then draws those and no others.

#include <QFlags>

class QWidget;

namespace ui {

enum class TitleButton {
  Minimise = 0x1,
  Maximise = 0x2,
  Close = 0x4,  // the close box, with Close on the frame's system menu
};
Q_DECLARE_FLAGS(TitleButtons, TitleButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TitleButtons)

// Gives the frame `window` is shown in a title bar with exactly `buttons`. Called from load(),
// before the frame first shows; a window outside a frame is left as it is.
void setTitleButtons(QWidget* window, TitleButtons buttons);

}  // namespace ui
