#pragma once

// What each menu item and toolbar button of the main window does, as data: the window it opens
// and where, or the command it runs. An item whose window has no factory registered yet, or
// whose command has no handler yet, stays disabled; registering the window (or the handler)
// is all it takes to bring it to life.

#include <string>
#include <vector>

namespace shell {

enum class ItemKind {
  Menu,  // a drop-down or sub-menu; its items follow with this item as parent
  Separator,
  Open,     // opens a window (creating it on first use) and brings it to the front
  Handler,  // runs a command that another part of the program registers
  Builtin,  // handled by the main window itself
};

enum class Cursor {
  None,        // the cursor is left alone
  MainWindow,  // the wait cursor while the window loads
  Screen,      // the wait cursor over the whole screen
};

struct MenuItem {
  std::string name;     // QAction (and QMenu) object name
  std::string caption;  // with "&" before the access key
  std::string parent;   // "" for the menu bar
  ItemKind kind = ItemKind::Open;
  std::string window;  // Open: the window's name
  int left = -1;       // Open: position in twips, -1 for none
  int top = -1;
  Cursor cursor = Cursor::MainWindow;
  bool positionBeforeShow = false;  // the position is set before the window is first shown
};

// The menu bar in order, each menu followed by its items; then the three pop-up menus that the
// toolbar shows and that never appear on the menu bar.
const std::vector<MenuItem>& menuItems();
const std::vector<std::string>& popupMenuNames();
const MenuItem* findMenuItem(const std::string& name);

enum class ButtonKind {
  Separator,
  AsMenu,  // does what the named menu item does
  Show,    // shows a window and brings it to the front, no wait cursor
  Popup,   // pops up the named hidden menu at the mouse
};

struct ToolButton {
  int index = 0;
  std::string toolTip;
  ButtonKind kind = ButtonKind::Show;
  std::string target;  // AsMenu: item name; Show: window name; Popup: menu name
  int left = -1;       // Show: position in twips, -1 for none
  int top = -1;
  bool hidden = false;
  bool ignoreFailures = false;
};

// Buttons 1 to 27 of Toolbar2.
const std::vector<ToolButton>& toolButtons();

}  // namespace shell
