#pragma once

// MDIForm1: the program's one top-level frame. Its client area holds the function windows; it
// carries the menu bar, the toolbar Toolbar2, the status bar StatusBar1 and the three pop-up
// menus of the toolbar. What each item does is the table in shell/Commands.h.

#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/ui/ControlNames.h"
#include "platform/ui/WindowRegistry.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

namespace shell {

struct MenuItem;
struct ToolButton;

// Object names as the program's automation finds them.
inline QString toolButtonName(int index) {  // "Toolbar2(5)"
  return ui::indexed("Toolbar2", index);
}
inline QString statusPanelName(int index) {  // "StatusBar1(2)"
  return ui::indexed("StatusBar1", index);
}

// The toolbar buttons' pictures by button index, read from the program's resources by the first
// caller on any thread (the start-up reads them on its helper thread while the menus are being
// built).
const std::map<int, QImage>& toolbarPictures();
// The program's own icon, in every size it is drawn in.
const QIcon& programIcon();

class MDIForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit MDIForm1(QWidget* parent = nullptr);
  ~MDIForm1() override;

  QMdiArea* mdiArea() const { return mdiArea_; }
  ui::WindowRegistry& registry() const { return *registry_; }

  // Makes a function window available: its menu items and toolbar buttons come to life.
  void registerWindow(const QString& name, ui::WindowRegistry::Factory factory);
  bool windowAvailable(const std::string& name) const;
  QToolBar* toolbar() const { return toolbar_; }
  QAction* action(const std::string& name) const;  // a menu item or a toolbar button
  QMenu* menu(const std::string& name) const;      // a drop-down, sub- or pop-up menu
  QAction* toolButton(int index) const;
  QLabel* statusPanel(int index) const;  // 1 to 5

  // Commands are refused until the start-up has finished, so nothing runs against a client
  // database that is still being prepared.
  void setStartupFinished(bool finished);
  bool startupFinished() const { return startupFinished_; }

  // Commands that other parts of the program provide (New File, Save File, Help, ...), by the
  // name of their menu item. An item without a handler stays disabled.
  void setCommandHandler(const std::string& itemName, std::function<void()> handler);
  // Enables each item and button whose window or command is there, disables the others.
  void refreshCommandStates();

  // While a removable-media window is open the File, Personal Details, Calculations, Window and
  // Help menus, the toolbar and its buttons 1 to 3 are disabled, so no command reaches the client
  // database or the record under it; false enables them again.
  void setMediaWindowOpen(bool open);
  bool mediaWindowOpen() const { return mediaWindowOpen_; }

  // Runs a menu item's command, as choosing it does; false when it is not available.
  bool runMenuCommand(const std::string& itemName);
  // Presses a toolbar button, its closing steps included.
  void pressToolButton(int index);

  // How a pop-up menu is shown: by default at the mouse, waiting for the choice. Returns the
  // chosen action or null when the menu was dismissed. Tests script the choice.
  using PopupRunner = std::function<QAction*(QMenu*)>;
  void setPopupRunner(PopupRunner runner);

  // Asked when the main window is about to close; false keeps it open.
  void setCloseHandler(std::function<bool()> handler);

  // The client panel (panel 2): shown with the client's name, or hidden and emptied.
  void showClientPanel(const QString& text);
  void hideClientPanel();

  // The program's loaded windows: the main window and every loaded child window, hidden ones
  // included.
  int loadedWindowCount() const;

  // Refreshes the time and date panels from the clock service.
  void updateClock();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildToolbar();
  void buildStatusBar();
  void fillWindowMenu();
  // A menu item's or toolbar button's command, run inside the program's command guard
  // (platform/ui/CommandGuard.h); the dispatch* forms run it inside a guard already entered.
  void onMenuItem(const MenuItem& item);
  void dispatchMenuItem(const MenuItem& item);
  void runBuiltin(const std::string& name);
  void arrangeIcons();
  // Cascades the shown child windows, the active one last and in front.
  void cascade();
  void openWindow(const MenuItem& item);
  void showWindow(const ToolButton& button);
  void runToolButton(const ToolButton& button);
  void dispatchToolButton(const ToolButton& button);
  void closingSteps();
  // Scrolls the area so that the control with the focus in a child window shows whole, with its
  // window's title bar where the window fits the area.
  void bringIntoView(QWidget* focused);
  // Every command first finishes the entry of the box being typed in; a value the box refuses
  // (out of its range, not a date) stops the command.
  static bool commandMayRun();
  bool itemAvailable(const MenuItem& item) const;
  bool buttonAvailable(const ToolButton& button) const;

  QMdiArea* mdiArea_ = nullptr;
  ui::WindowRegistry* registry_ = nullptr;
  std::set<std::string> windows_;  // names with a registered factory
  QToolBar* toolbar_ = nullptr;
  QTimer* clock_ = nullptr;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  std::map<int, QAction*> buttons_;
  std::map<int, QLabel*> panels_;
  std::map<std::string, std::function<void()>> handlers_;
  QAction* windowListStart_ = nullptr;
  PopupRunner popupRunner_;
  std::function<bool()> closeHandler_;
  bool startupFinished_ = false;
  bool mediaWindowOpen_ = false;
  bool pointerLast_ = false;  // the last press was the pointer's, not a key's
};

}  // namespace shell
