#pragma once

// The function windows of the main window: each is created on first use by its name, exists at
// most once, is shown in the main window's area at a position in twips, brought to the front and
// unloaded. The list of loaded windows keeps the order in which they were loaded.
//
// A window's first activation puts the focus in its first input box. The access keys (Alt and a
// letter) of the active window's own buttons win over the main menu's and over the buttons of
// the other windows; pressing one finishes the entry of the box being typed in first. F10, or Alt
// pressed and released alone, puts the keyboard on the main window's menu bar, so that every menu
// is reached even where a window's button holds its letter: the first menu is highlighted, Left
// and Right move along the bar, Down, Enter or a menu's letter drop it down, Esc (or F10 or Alt
// again) leaves the bar with the focus where it was, as does a menu of the bar closing unchosen.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QMdiArea;
class QKeyEvent;
class QMdiSubWindow;
class QMenuBar;
class QAction;

namespace ui {

class ChildWindow;

// Set on the main window's menu bar while the keyboard is on it: its highlighted item is drawn as
// one whose menu is open, since some styles highlight an item only then.
inline constexpr char kKeyboardOnMenuBar[] = "torvaneKeyboardOnMenuBar";

class WindowRegistry : public QObject {
  Q_OBJECT
 public:
  using Factory = std::function<ChildWindow*()>;

  explicit WindowRegistry(QMdiArea* area, QObject* parent = nullptr);
  ~WindowRegistry() override;

  QMdiArea* area() const { return area_; }

  // How the window of this name is made.
  void add(const QString& name, Factory factory);
  // The names of every window added, loaded or not.
  QStringList registered() const;

  // The window, created and loaded on first use but not shown; null for a name never added.
  ChildWindow* load(const QString& name);
  // Loads the window, shows it and brings it to the front.
  ChildWindow* show(const QString& name);
  // Moves the window (loading it if needed) to a position in twips from the top-left of the
  // main window's client area, as far as it fits in the area's view; a minimised window is not
  // moved.
  void move(const QString& name, int leftTwips, int topTwips);
  // Brings a loaded window to the front; a minimised one stays minimised.
  void bringToFront(const QString& name);
  // A window chosen by name from the Window menu comes to the front, restored where it was
  // minimised (`restore`), with the focus where its return puts it.
  void choose(QMdiSubWindow* frame, bool restore = true);
  // What a menu item does: the wait cursor (when asked), show, move where a position is given,
  // bring to the front, the normal cursor.
  ChildWindow* open(const QString& name, std::optional<QPoint> positionTwips = std::nullopt,
                    bool waitCursor = true);

  // Closes and destroys the window; false when it refused to close. A window not loaded is
  // already unloaded.
  bool unload(const QString& name);
  // Unloads every window, the latest loaded first; false when one refused (it stays loaded).
  bool unloadAll();

  bool isLoaded(const QString& name) const;
  ChildWindow* find(const QString& name) const;
  QMdiSubWindow* subWindow(const QString& name) const;
  QStringList loaded() const;

  // Runs after a window's own activation whenever it becomes the active child window.
  void setActivationCallback(std::function<void(ChildWindow*)> callback) {
    onActivate_ = std::move(callback);
  }

 private:
  struct Entry {
    QString name;
    QPointer<ChildWindow> window;
    QPointer<QMdiSubWindow> frame;
  };
  const Entry* entry(const QString& name) const;
  void forget(ChildWindow* window);
  void keepInArea(QMdiSubWindow* frame);
  void activated(QMdiSubWindow* frame);
  // The main window made active again: its focus goes to a control the keyboard can use.
  void keepFocusInActiveWindow();
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool accessKeyOverride(QObject* watched, QEvent* event);
  // The keys of the child windows as such (stepping through them, restoring a minimised one);
  // true when the event was used up.
  bool childWindowKeys(QObject* watched, QEvent* event);
  // Ctrl+F6 and Ctrl+Tab: the next window comes to the front and the one left goes behind the
  // others, so that pressed again and again they reach every open window in turn; with Shift,
  // the window at the back comes to the front.
  void stepChildWindow(bool forward);
  // The keyboard on the menu bar; true when the event was used up.
  bool menuBarKeys(QObject* watched, QEvent* event);
  bool menuBarKey(QKeyEvent* key);
  QMenuBar* menuBar() const;
  // Whether the keyboard is on the menu bar: the bar carries kKeyboardOnMenuBar meanwhile.
  bool onMenuBar() const;
  // Highlights the bar's item (none for null) without dropping its menu down.
  void highlight(QAction* item);
  void leaveMenuBar();
  void dropDown(QAction* item);

  QMdiArea* area_;
  QPointer<QObject> accessTarget_;  // the button or menu an accepted access key will press
  int accessKey_ = 0;
  bool altAlone_ = false;   // Alt is down and no other key came since
  QPointer<QWidget> focusBeforeMenu_;  // where the focus was when a menu of the bar dropped down
  std::map<QString, Factory> factories_;
  std::vector<Entry> loaded_;
  QPointer<QMdiSubWindow> active_;
  // The child windows in the order Ctrl+F6 reaches them, the active one first.
  std::vector<QPointer<QMdiSubWindow>> frontToBack_;
  bool stepping_ = false;  // Ctrl+F6 is making a window active
  std::function<void(ChildWindow*)> onActivate_;
};

}  // namespace ui
