#pragma once

// Fitting a window's twip geometry to this platform's fonts and frames: a caption that needs more
// room than its twip size makes its control grow, and a control reaching past its frame or its
// window makes them grow, so that nothing shows cut. The registry fits every window once, when
// it is loaded.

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
// tab pages have their size.
void fitWindow(QWidget* window);

}  // namespace ui
