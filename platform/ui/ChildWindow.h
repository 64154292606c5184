#pragma once

// A function window shown as a child window of the main window. Its objectName is its name
// ("frmLoans"). The registry calls the hooks: load once after creating it, activate whenever it
// becomes the active child window (its first showing included), queryUnload before it closes
// (false keeps it open, for example while its itemised-list editor is shown) and unload when it
// closes for good.
//
// The keyboard behaves alike in every window: on its first showing the Tab order follows the
// controls as they lie, down a column of boxes before the column beside it but along a row of
// boxes that stand side by side (a table of records), through a page's inputs (option groups
// too) before its buttons, and Tab in a notes box moves on; Tab never stops on the window itself,
// lands on an option group's chosen option, and skips what a frame shown over the window covers;
// an arrow key in an option group goes to the nearest option that way that shows, is usable and
// lies under no frame (choosing it where the option left was chosen), and goes no further than
// the group where there is none;
// the registry puts the focus in the first input; Enter presses a focused button or else the
// window's default button, Esc its cancel button (setKeyButtons), else a shown button captioned
// "Cancel"; a frame kept hidden over the window with one button (its OK) and no keys of its own
// has them from that button; a frame shown over controls takes the focus from them and gives it
// back as it hides; Ctrl+PageDown and Ctrl+PageUp turn the pages of a tab control, and a page with
// nothing to take the keyboard leaves it on the tab row; a control that hides or is disabled
// under the focus passes it on within the window; closing finishes the entry of the box being
// typed in first.

#include <QPointer>
#include <QWidget>
#include <vector>

class QAbstractButton;
class QMdiSubWindow;
class QTabWidget;

namespace ui {

// Whether a frame shown over the window (a print frame) lies over the control, wholly or in part:
// a covered control takes neither the focus nor an access key.
bool coveredByFrame(const QWidget* control);
// What the keyboard or a click can reach at all: shown, usable, under no frame shown over its
// window and under no shown control filling its background over its middle (a text put over a
// box).
bool reachable(const QWidget* w);

// Whether the control is one the keyboard reaches in `window` now: shown, usable, taking the focus
// by Tab and not covered by a frame shown over the window. An option button counts only as its
// group's chosen option (the first, where none is chosen), and not at all when the focus comes
// from within its group (`from`), so that Tab takes a group of options as one control.
bool isTabStop(const QWidget* window, const QWidget* w, const QWidget* from = nullptr);

class ChildWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ChildWindow(const QString& name, QWidget* parent = nullptr);

  // Closes the window as its own OK button does; false when it refused.
  bool unloadWindow();
  // True once the window has agreed to close for good.
  bool isClosing() const { return closing_; }

  // True while the window holds an editor open (an itemised-list editor) and so must not be
  // closed, nor the client record replaced under it.
  virtual bool hasOpenEditor() const { return false; }

  // The first input in Tab order that the keyboard reaches (a box that takes typing, a list, a
  // combo, an option group at its chosen option, a check box); null when the window has none.
  QWidget* firstInputBox() const;
  // The first control Tab reaches in the window; null when there is none.
  QWidget* firstTabStop() const { return tabStopFrom(const_cast<ChildWindow*>(this), true); }
  // Where the keyboard starts in the window: its first input, else its first control; null when
  // it has neither.
  QWidget* firstControl() const {
    QWidget* first = firstInputBox();
    return first ? first : firstTabStop();
  }
  // Where the keyboard goes as the window comes back to the front: where the focus is, when that
  // is a control the keyboard reaches; else the control that held it last, where it still can
  // take it; else the first input, else the first control, else the window itself.
  void focusOnReturn(Qt::FocusReason reason);
  // Orders Tab through the window's controls as they lie: containers (frames, tab pages) keep
  // their controls together; within one parent the controls are cut into columns where a gap
  // runs from top to bottom, else into bands of rows, read one after the other; the push buttons
  // of a page (the window, a tab page, a frame kept hidden over the window) come after its other
  // controls; the hidden frames come last.
  void orderTabsVisually();

 signals:
  // The window closed for good; the registry forgets it.
  void unloaded();

 protected:
  friend class WindowRegistry;
  virtual void load() {}
  virtual void activate() {}
  virtual bool queryUnload() { return !hasOpenEditor(); }
  virtual void unload() {}

  // Enter and Esc while `scope` is shown (the window itself, or a frame lying over it such as
  // the print frame): Enter presses `defaultButton`, Esc presses `cancelButton`; either may be
  // null. The scope added last that is shown wins. A window with only OK passes it as both.
  // A frame shown over the window while it is open takes the focus (its default button, else
  // its first control), so that the keyboard works the frame rather than the controls it covers;
  // hiding it gives the focus back to where it was.
  void setKeyButtons(QWidget* scope, QAbstractButton* defaultButton, QAbstractButton* cancelButton);
  // Esc closes the window (as its close box) when no shown scope has a cancel button and no
  // button captioned "Cancel" shows.
  void setEscapeCloses(bool closes) { escapeCloses_ = closes; }
  // For a window that sets its own Tab order (a column of inputs beside a frame, read down the
  // column): the order by position is not applied over it.
  void keepOwnTabOrder() { tabsOrdered_ = true; }

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  // Tab and Shift+Tab go to the next control the keyboard reaches (isTabStop), round the window.
  bool focusNextPrevChild(bool next) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct KeyButtons {
    QPointer<QWidget> scope;
    QPointer<QAbstractButton> defaultButton;
    QPointer<QAbstractButton> cancelButton;
    QPointer<QWidget> focusBefore;   // where the focus was when the frame was shown
    QPointer<QWidget> focusMovedTo;  // where the frame sent the focus off a control it covers
    bool focusHiddenAway = false;    // the frame's hiding took the focus out of it
    bool whenCovering = false;       // takes the focus only when shown over controls
  };
  // The control that Tab (or Shift+Tab, going back) reaches from `from` (the window itself: the
  // first or the last); null when there is none.
  QWidget* tabStopFrom(QWidget* from, bool forward) const;
  // Ctrl+PageDown and Ctrl+PageUp: the next or the previous page of the tab control that holds
  // the focus (else the window's first shown one).
  void turnPage(bool forward);
  // A frame kept hidden over the window until a command shows it covers whole controls or none
  // whenever it shows (ui::coverWholeControls); hidden again, it takes back its placed size.
  void watchCoveringFrames();
  void keyFrameShown(KeyButtons& frame);
  void keyFrameHidden(KeyButtons& frame);
  // A tab control's new page: a focus left on the page itself or on a control gone with the old
  // page moves to the page's first control, else to the tab row.
  void pageTurned(QTabWidget* tabs);
  // Gives the focus to the shown page's first control, else to the tab row.
  void focusPage(QTabWidget* tabs);
  // The control the focus goes to when `lost`, which holds it, hides or is disabled.
  QWidget* stopAfterLosing(QWidget* lost) const;
  // Moves the focus off a control that does not show: to the shown page of the tab control it
  // lies in, else as from a control that hides.
  void focusOffHidden(QWidget* hidden);
  // The frame round the window in the main window's area; null outside one.
  QMdiSubWindow* areaFrame() const;
  // The frame minimised or brought back: restored, the window takes the focus where its own
  // handling put it meanwhile, else where it was.
  void frameStateChanged(Qt::WindowStates before, Qt::WindowStates now);
  std::vector<KeyButtons> keyButtons_;
  std::vector<QPointer<QWidget>> coveringFrames_;
  bool framesWatched_ = false;
  bool escapeCloses_ = false;
  bool closing_ = false;
  bool tabsOrdered_ = false;
  bool focusPlaced_ = false;
  QPointer<QWidget> lastFocus_;  // the control of this window that held the focus last
  QPointer<QWidget> focusOnRestore_;  // given the focus while minimised: takes it once restored
  bool minimised_ = false;            // the frame is minimised, its change done
  QPointer<QWidget> clickedTabBar_;  // a tab row being clicked, until the click is done
};

}  // namespace ui
