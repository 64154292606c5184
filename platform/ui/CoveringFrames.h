#pragma once

// A frame shown over its window (a print frame, a schedule, a help or settings panel) covers each
// control of the window whole or not at all: a control cut by the frame's edge looks broken and
// may still take a click on its uncovered part. ui::ChildWindow grows every frame it keeps hidden
// over the window whenever that frame is shown, after the command that shows it has placed it, and
// gives the frame back its placed size when it is hidden again.

#include <QRect>
#include <functional>

class QWidget;

namespace ui {

// The controls a frame must cover whole or not at all: buttons, captions, boxes, lists, grids and
// tab bars.
bool isWholeControl(const QWidget* w);

// Whether the shown frame lies over any shown control of `window` (a frame among the window's own
// controls covers none).
bool coversAnyControl(QWidget* window, QWidget* frame);

// Grows the shown frame over every shown control of `window` that it covers only in part, until
// it covers each whole or not at all. What the frame holds keeps its place and size on the screen:
// its layout's margins take up the growth, and the controls it places by hand move with it.
void coverWholeControls(QWidget* window, QWidget* frame);

// Places the frame and shows it over the window, grown over the controls it would cut: `place`
// sets its place with the frame as built (not as grown the last time it showed), so that a command
// pressed again while its frame shows places the frame as the first time.
void showFramePlaced(QWidget* window, QWidget* frame, const std::function<void()>& place);

// Where the frame was placed before it grew: its geometry when it has not grown.
QRect placedGeometry(const QWidget* frame);

// Takes back what coverWholeControls added: the frame's placed geometry, its layout's margins and
// its controls' positions, so that whoever places it next measures it as built.
void uncoverControls(QWidget* frame);

}  // namespace ui
