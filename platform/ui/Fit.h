#pragma once

// Fitting a window's twip geometry to this platform's fonts and frames: a caption that needs more
// room than its twip size makes its control grow, and a control reaching past its frame or its
// window makes them grow, so that nothing shows cut. The registry fits every window once, when
// it is loaded.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// A widget carrying this property (true) lies outside its window on purpose until the window
// enlarges itself (a hidden row under a notice's button); fitting leaves it and its window be.
inline constexpr const char* kLiesOutside = "torvaneLiesOutside";

// Grows the window's controls to their captions and its frames, tab controls, the window and its
// frame in the main window's area to what they hold. Only ever grows: every left and top stays
// as designed. A label without room to its right wraps onto more lines instead; a button grows
// to the right whatever lies there, as a cut caption is worse than a narrower gap. Safe to run
// again: the registry runs it when a window is loaded and again when it is first shown, once its
// tab pages have their size. A window's frame that the main window's area placed with its left
// or top out of view (a window larger than the area) is moved to start where the view starts.
void fitWindow(QWidget* window);

// The rectangle moved and, where it is larger, shrunk to lie wholly in `area` (a screen's
// available part, a window's client area): a place meant for a larger screen keeps what it can
// of its size and nothing of it lies out of reach.
QRect keepWithin(const QRect& wanted, const QRect& area);

// The inner rectangle of a top-level window of this inner size whose frame (title bar and
// border) has these margins, centred on `area` (a screen's available part) and kept wholly
// within it, frame included: where the area is too small, the window is shrunk to what it leaves.
QRect centredWithin(const QSize& inner, const QMargins& frame, const QRect& area);

// How a window opened on the screen shows.
enum class ShowAs { Normal, Maximised };

// Shows a top-level window at its designed inner size, centred, frame included, on the available
// part of the screen `beside` lies on (else the window's own), kept within it (centredWithin).
// The place is chosen by the frame the window manager says it will draw, asked before the window
// shows (frameToCome), and a window shown maximised keeps it as the place it is restored to,
// however it is restored. A window manager that does not answer draws its frame only as the
// window shows: the window shows normal at first (the frame of `beside`, else none, standing for
// its own), is placed by the frame drawn, and is only then maximised. For the window's life, where
// a window manager sets a place of its own that does not lie whole (restoring it, taking it over
// when started later, framing it where it stands), the window in its normal state is placed whole
// again, at its designed size, centred; a place that lies whole is kept. A place is weighed once
// the window manager has put the window inside its frame, not midway through a restore.
void openOnScreen(QWidget& window, const QSize& designed, const QWidget* beside = nullptr,
                  ShowAs as = ShowAs::Normal);

}  // namespace ui
