#pragma once

// Measures a shown child window as a user sees it: controls that lie partly or wholly outside
// what their parents show, captions whose text needs more room than their control has, and
// input boxes lying over one another. Each fault is one readable line.

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QPushButton;
class QWidget;

namespace layout_test {

// The faults of what the window shows now: its current tab pages, with its hidden frames left
// hidden. A widget marked as lying outside on purpose (ui::kLiesOutside) is passed over.
QStringList faultsShown(QWidget* window);

// The faults of the window with each page of each tab control shown in turn, then each hidden
// frame shown in turn (only what lies in that frame is measured then). The window is left as
// it was found.
QStringList faultsEverywhere(QWidget* window);

// Each frame the window keeps hidden over itself, shown as the program shows it: by the command
// that places it (Print, Costs, Amortisation) where the window has one and its values let it,
// else where it is kept; `check` runs while it shows (`command` is null for the latter), and the
// frame is hidden again after.
using FrameCheck = std::function<void(QWidget* frame, const QString& where, QPushButton* command)>;
void showEachFrame(QWidget* window, const FrameCheck& check);

// The controls each hidden frame covers in part when shown over the window (showEachFrame), and
// those it cuts when its command is pressed again while it shows.
QStringList coverFaults(QWidget* window);

// The frames shown over the window (showEachFrame) that hold a button and that Esc, pressed
// where the focus is, does not close.
QStringList escapeFaults(QWidget* window);

// While each frame the window keeps hidden shows over it (showEachFrame), the controls it lies
// over, wholly or in part, that take the keyboard: the focus left on one, Tab or Shift+Tab
// reaching one, an arrow key choosing or focusing an option under it from an option that shows
// (or passing the key on past the option group), or an access key pressing or focusing one.
// Needs the window active.
QStringList hiddenKeyboardFaults(QWidget* window);

// The controls of the window outside the shown frame that it covers in part: a frame shown over
// its window covers whole controls or none. Measured with the frame where its command puts it.
QStringList partlyCovered(QWidget* window, QWidget* frame);

// Tab walked through the window from its first input box round to it again, in each page of
// each tab control: faults where Tab reaches the window itself or leaves it, where an input box
// comes only after a push button of its page, where a tab page's control comes only after the
// window's own buttons, where it leaves a column of boxes (boxes with
// one left edge, one under the other) before the column's last box, where it goes back up to an
// input lying over one it reached before (in its column), or where it leaves a row of push
// buttons before the next one on the right. Needs the window active.
QStringList tabFaults(QWidget* window);
// Tab from where the focus is, once round, with each frame shown as its command shows it: faults
// where Tab leaves the frame's controls and comes back to them, goes up among them, or leaves a
// row of its push buttons before the next one on the right.
QStringList frameTabFaults(QWidget* window);

// Two controls that can be seen and used at once sharing an access key, in the window as it
// opens, with each tab page shown and with each hidden frame shown over it (the controls a
// frame covers take no access key then).
QStringList accessKeyFaults(QWidget* window);

// The controls of a child window, with each page of each tab control shown in turn, that the
// main window's area neither shows nor lets its scroll bars bring into view whole.
QStringList outOfReach(QWidget* window);

// A rectangle as the faults write it: "x,y wxh".
QString rectText(const QRect& r);

// The text of a caption as it shows: "&&" as "&", a single "&" (an access key) dropped.
QString shownCaption(const QString& text);

}  // namespace layout_test
