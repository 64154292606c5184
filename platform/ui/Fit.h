#pragma once

// Fitting a window's twip geometry to this platform's fonts and frames: a caption that needs more
// room than its twip size makes its control grow, and a control reaching past its frame or its
// window makes them grow, so that nothing shows cut. The registry fits every window once, when
// it is loaded.

#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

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

// Where a window that openOnScreen placed goes as the window system tells what became of it:
// once its window manager has drawn its frame, centred on `area` within it by that frame, unless
// it stands elsewhere than the program put it. Each telling gives the window's state (normal:
// neither maximised, minimised nor full screen), its inner rectangle and its frame as they are
// now, in whatever order the window manager sends them; the answer is the rectangle to ask for,
// if any. A window manager restoring a maximised window may move it before it draws the restored
// frame, or tell the new state before either: every telling is weighed afresh, so the last one
// places it.
class FramedPlacement {
 public:
  // Placed at `placed`, taking `taken` for its frame.
  FramedPlacement(const QSize& designed, const QRect& area, const QRect& placed,
                  const QMargins& taken);

  std::optional<QRect> told(bool normal, const QRect& inner, const QMargins& frame);

  // Nothing more to do: the window stands where its frame keeps it whole, or where the adviser
  // (or the window manager, of its own accord) put it.
  bool done() const { return done_; }

 private:
  QSize designed_;
  QRect area_;
  QMargins taken_;  // the frame the place last chosen was chosen by
  QRect chosen_;
  std::vector<QRect> chosenPlaces_;  // every place the program chose, the first one at opening
  // Where the window stood maximised, and the frames it had there.
  std::vector<QRect> maximisedPlaces_;
  std::vector<QMargins> maximisedFrames_;
  int asks_ = 0;
  bool done_ = false;
};

// Gives a top-level window about to be shown its designed inner size, centred, frame included,
// on the available part of the screen `beside` lies on (else the window's own), and kept within
// it (centredWithin). Where the window manager frames a window only as it shows it, the frame of
// `beside` stands for the window's own until then, and the window is placed again once the
// window manager has drawn its frame (FramedPlacement); a window shown maximised, only as it is
// first restored, its frame then being another.
void openOnScreen(QWidget& window, const QSize& designed, const QWidget* beside = nullptr);

}  // namespace ui
