#pragma once

// The program's style, over the platform's own: whatever holds the keyboard shows it with a plain
// mark two pixels wide, in black or white, whichever stands out from the colours it lies on. The
// platform's own mark (a one-pixel line in the selection colour, and only after a Tab) is lost on
// the coloured frames and panels the windows use.

#include <QColor>
#include <initializer_list>

namespace ui {

// Puts the program's style over the application's; later calls do nothing. Start-up installs it,
// and so does the first child window, for the tests and tools that make windows without it.
void installProgramStyle();

// How far two colours stand apart in lightness, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever stands out more from the background it stands out least from.
QColor focusMarkColour(std::initializer_list<QColor> backgrounds);

}  // namespace ui
