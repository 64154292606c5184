#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/settings/Settings.h"
#include "core/value/Dates.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/BuiltPicture.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/CommandGuard.h"
#include "platform/ui/ControlNames.h"
#include "shell/Commands.h"

// The pictures drawn into the program's resources at build time (shell/resources); outside the
// namespace, as the resource's own functions are.
static void loadPictureResources() {
  static const bool loaded = [] {
    Q_INIT_RESOURCE(torvane_icons);
    return true;
  }();
  (void)loaded;
}

namespace shell {

namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

const QIcon& buttonIcon(const ToolButton& button) {
  static std::map<int, QIcon> icons;
  auto it = icons.find(button.index);
  if (it == icons.end())
    it = icons.emplace(button.index, QIcon(QPixmap::fromImage(toolbarPictures().at(button.index))))
             .first;
  return it->second;
}

// The work area: its scroll bars and the keyboard's bringing a control into view scroll it, a key
// never does. A key that a control leaves unused (Up or Down in a box) would otherwise scroll the
// whole area, sliding the window away under the adviser.
class WorkArea : public QMdiArea {
 public:
  using QMdiArea::QMdiArea;

 protected:
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

// The menu bar: while the keyboard is on it (F10, Alt alone) its highlighted item shows in every
// style; some highlight an item only while its menu is open.
class ProgramMenuBar : public QMenuBar {
 public:
  using QMenuBar::QMenuBar;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QMenuBar::paintEvent(event);
    QAction* item = activeAction();
    if (!item || !property(ui::kKeyboardOnMenuBar).toBool() || QApplication::activePopupWidget())
      return;
    QPainter painter(this);
    QStyleOptionMenuItem option;
    initStyleOption(&option, item);
    option.rect = actionGeometry(item);
    option.state |= QStyle::State_Selected | QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, this);
  }
};

}  // namespace

const std::map<int, QImage>& toolbarPictures() {
  // Read once per run, by the first caller; a caller on another thread meanwhile waits.
  static const std::map<int, QImage> pictures = [] {
    loadPictureResources();
    std::map<int, QImage> drawn;
    for (const ToolButton& button : toolButtons())
      if (button.kind != ButtonKind::Separator)
        drawn.emplace(button.index,
                      ui::builtPicture(QString(":/toolbar/%1.argb").arg(button.index)));
    return drawn;
  }();
  return pictures;
}

const QIcon& programIcon() {
  static const QIcon icon = [] {
    loadPictureResources();
    QIcon drawn;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
      drawn.addPixmap(
          QPixmap::fromImage(ui::builtPicture(QString(":/program/torvane-%1.argb").arg(size))));
    return drawn;
  }();
  return icon;
}

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MDIForm1");
  // The program's icon, on the main window, every child window (their frames take the main
  // window's) and every window of its own (the help window).
  if (QApplication::windowIcon().cacheKey() != programIcon().cacheKey())
    QApplication::setWindowIcon(programIcon());
  setWindowIcon(programIcon());
  setMenuBar(new ProgramMenuBar(this));
  mdiArea_ = new WorkArea(this);
  mdiArea_->setObjectName("MDIClient");
  mdiArea_->setBackground(QColor(192, 192, 192));
  // A child window reaching past the area (Personal Details on a small screen) can be scrolled
  // to.
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea_);
  // A window larger than the area (Personal Details on a small screen) is filled in with the
  // keyboard too: the box Tab moves to comes into view (watched in eventFilter, where the focus
  // tells how it came).
  qApp->installEventFilter(this);
  registry_ = new ui::WindowRegistry(mdiArea_, this);

  popupRunner_ = [](QMenu* menu) { return menu->exec(QCursor::pos()); };

  buildMenus();
  buildToolbar();
  buildStatusBar();

  clock_ = new QTimer(this);
  clock_->setInterval(1000);
  connect(clock_, &QTimer::timeout, this, &MDIForm1::updateClock);
  clock_->start();
  updateClock();

  refreshCommandStates();
}

MDIForm1::~MDIForm1() = default;

void MDIForm1::buildMenus() {
  for (const MenuItem& item : menuItems()) {
    QMenu* parentMenu = item.parent.empty() ? nullptr : menus_.at(item.parent);
    const bool popup = std::find(popupMenuNames().begin(), popupMenuNames().end(), item.name) !=
                       popupMenuNames().end();
    QAction* action = nullptr;
    if (item.kind == ItemKind::Menu) {
      QMenu* m = nullptr;
      if (popup)
        m = new QMenu(qs(item.caption), this);
      else if (parentMenu)
        m = parentMenu->addMenu(qs(item.caption));
      else
        m = menuBar()->addMenu(qs(item.caption));
      m->setObjectName(qs(item.name));
      menus_[item.name] = m;
      action = m->menuAction();
    } else if (item.kind == ItemKind::Separator) {
      action = parentMenu->addSeparator();
    } else {
      action = new QAction(qs(item.caption), this);
      if (parentMenu)
        parentMenu->addAction(action);
      else
        menuBar()->addAction(action);
      // A pop-up menu's choice is run by the button that popped it up, once.
      const bool inPopup = std::find(popupMenuNames().begin(), popupMenuNames().end(),
                                     item.parent) != popupMenuNames().end();
      if (!inPopup)
        connect(action, &QAction::triggered, this, [this, &item] {
          if (startupFinished_ && commandMayRun()) onMenuItem(item);
        });
    }
    action->setObjectName(qs(item.name));
    actions_[item.name] = action;
  }

  QAction* viewToolbar = actions_.at("mnuViewToolBar");
  viewToolbar->setCheckable(true);
  viewToolbar->setChecked(true);

  // The Window menu lists the open windows after its own items.
  QMenu* windowMenu = menus_.at("mnuWindow");
  windowListStart_ = windowMenu->addSeparator();
  windowListStart_->setVisible(false);
  connect(windowMenu, &QMenu::aboutToShow, this, &MDIForm1::fillWindowMenu);
}

void MDIForm1::fillWindowMenu() {
  QMenu* windowMenu = menus_.at("mnuWindow");
  const QList<QAction*> all = windowMenu->actions();
  bool after = false;
  for (QAction* a : all) {
    if (after) {
      windowMenu->removeAction(a);
      a->deleteLater();
    }
    if (a == windowListStart_) after = true;
  }
  const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
  int shown = 0;
  for (QMdiSubWindow* sub : windows) {
    if (!sub->isVisible()) continue;
    ++shown;
    // Only the number is an access key: a caption's "&" shows as it stands.
    QString caption = sub->windowTitle();
    caption.replace('&', "&&");
    QAction* entry = windowMenu->addAction(QString("&%1 ").arg(shown) + caption);
    entry->setObjectName(ui::indexed("mnuWindowList", shown));
    entry->setCheckable(true);
    entry->setChecked(sub == mdiArea_->activeSubWindow());
    connect(entry, &QAction::triggered, this, [this, sub] {
      if (!startupFinished_ || !commandMayRun()) return;
      // A minimised window chosen here is restored, as desktop programs' window lists do.
      ui::runCommand([this, sub] { registry_->choose(sub); });
    });
  }
  windowListStart_->setVisible(shown > 0);
}

void MDIForm1::buildToolbar() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName("Toolbar2");
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  toolbar_->setIconSize(QSize(22, 22));
  addToolBar(Qt::TopToolBarArea, toolbar_);

  for (const ToolButton& button : toolButtons()) {
    QAction* action = nullptr;
    if (button.kind == ButtonKind::Separator) {
      action = toolbar_->addSeparator();
    } else {
      action = toolbar_->addAction(buttonIcon(button), QString());
      action->setToolTip(qs(button.toolTip));
      connect(action, &QAction::triggered, this, [this, &button] {
        if (startupFinished_ && commandMayRun()) runToolButton(button);
      });
    }
    action->setObjectName(toolButtonName(button.index));
    if (button.hidden) action->setVisible(false);
    buttons_[button.index] = action;
  }
}

void MDIForm1::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(false);
  const auto panel = [this](int index, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(statusPanelName(index));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    panels_[index] = label;
    return label;
  };
  bar->addWidget(panel(1, " Client :"));
  QLabel* client = panel(2, QString());
  client->setMinimumWidth(200);
  bar->addWidget(client);
  client->setVisible(false);
  bar->addWidget(panel(3, QString()), 1);
  bar->addPermanentWidget(panel(4, QString()));
  bar->addPermanentWidget(panel(5, QString()));
}

void MDIForm1::updateClock() {
  const int seconds = svc::services().secondsSinceMidnight();
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d", (seconds / 3600) % 24, (seconds / 60) % 60);
  panels_.at(4)->setText(time);
  panels_.at(5)->setText(qs(tv::formatDate(svc::services().today())));
}

QAction* MDIForm1::action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* MDIForm1::menu(const std::string& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

QAction* MDIForm1::toolButton(int index) const {
  auto it = buttons_.find(index);
  return it == buttons_.end() ? nullptr : it->second;
}

QLabel* MDIForm1::statusPanel(int index) const {
  auto it = panels_.find(index);
  return it == panels_.end() ? nullptr : it->second;
}

void MDIForm1::registerWindow(const QString& name, ui::WindowRegistry::Factory factory) {
  registry_->add(name, std::move(factory));
  windows_.insert(name.toStdString());
  refreshCommandStates();
}

bool MDIForm1::windowAvailable(const std::string& name) const {
  return windows_.count(name) > 0;
}

void MDIForm1::setStartupFinished(bool finished) {
  startupFinished_ = finished;
}

void MDIForm1::setCommandHandler(const std::string& itemName, std::function<void()> handler) {
  handlers_[itemName] = std::move(handler);
  refreshCommandStates();
}

void MDIForm1::setPopupRunner(PopupRunner runner) {
  popupRunner_ = std::move(runner);
}

void MDIForm1::setCloseHandler(std::function<bool()> handler) {
  closeHandler_ = std::move(handler);
}

bool MDIForm1::itemAvailable(const MenuItem& item) const {
  switch (item.kind) {
    case ItemKind::Open:
      return windowAvailable(item.window);
    case ItemKind::Handler:
      return handlers_.count(item.name) > 0;
    case ItemKind::Builtin:
      return true;
    case ItemKind::Menu: {
      // A menu whose every item is unavailable offers nothing.
      for (const MenuItem& child : menuItems())
        if (child.parent == item.name && child.kind != ItemKind::Separator && itemAvailable(child))
          return true;
      return false;
    }
    case ItemKind::Separator:
      return true;
  }
  return false;
}

bool MDIForm1::buttonAvailable(const ToolButton& button) const {
  switch (button.kind) {
    case ButtonKind::Separator:
      return true;
    case ButtonKind::AsMenu:
      return itemAvailable(*findMenuItem(button.target));
    case ButtonKind::Show:
      return windowAvailable(button.target);
    case ButtonKind::Popup:
      return itemAvailable(*findMenuItem(button.target));
  }
  return false;
}

namespace {
// What a removable-media window locks: these menus, the toolbar and its first three buttons (New
// File, Browse Files, Save File).
const char* const kMediaLockedMenus[] = {"mnuFile", "mnuPersDet", "mnuCalc", "mnuWindow",
                                         "mnuHelp"};
constexpr int kMediaLockedButtons = 3;

bool mediaLockedMenu(const std::string& name) {
  return std::find(std::begin(kMediaLockedMenus), std::end(kMediaLockedMenus), name) !=
         std::end(kMediaLockedMenus);
}
}  // namespace

void MDIForm1::refreshCommandStates() {
  for (const MenuItem& item : menuItems()) {
    // The top-level menus are enabled and disabled by the windows that lock them.
    if (item.kind == ItemKind::Menu && item.parent.empty()) continue;
    if (item.kind == ItemKind::Separator) continue;
    const bool locked = mediaWindowOpen_ && item.parent.empty() && mediaLockedMenu(item.name);
    actions_.at(item.name)->setEnabled(!locked && itemAvailable(item));
  }
  for (const ToolButton& button : toolButtons()) {
    if (button.kind == ButtonKind::Separator) continue;
    const bool locked = mediaWindowOpen_ && button.index <= kMediaLockedButtons;
    buttons_.at(button.index)->setEnabled(!locked && !button.hidden && buttonAvailable(button));
  }
}

void MDIForm1::setMediaWindowOpen(bool open) {
  mediaWindowOpen_ = open;
  for (const char* name : kMediaLockedMenus)
    if (QMenu* m = menu(name)) m->menuAction()->setEnabled(!open);
  toolbar_->setEnabled(!open);
  refreshCommandStates();
}

bool MDIForm1::runMenuCommand(const std::string& itemName) {
  const MenuItem* item = findMenuItem(itemName);
  if (!startupFinished_ || item == nullptr || !itemAvailable(*item)) return false;
  // An item cannot be chosen while it, or a menu holding it, is disabled (File while the client
  // list is open, every menu while a remote-media window is).
  for (const MenuItem* level = item; level != nullptr; level = findMenuItem(level->parent)) {
    if (!actions_.at(level->name)->isEnabled()) return false;
    if (level->kind == ItemKind::Menu && !menus_.at(level->name)->isEnabled()) return false;
  }
  if (!commandMayRun()) return false;
  // A check mark changes as a click changes it, before the command reads it.
  QAction* action = actions_.at(item->name);
  if (action->isCheckable()) action->toggle();
  onMenuItem(*item);
  return true;
}

void MDIForm1::onMenuItem(const MenuItem& item) {
  ui::runCommand([this, &item] { dispatchMenuItem(item); });
}

void MDIForm1::dispatchMenuItem(const MenuItem& item) {
  switch (item.kind) {
    case ItemKind::Open:
      openWindow(item);
      break;
    case ItemKind::Handler: {
      auto it = handlers_.find(item.name);
      if (it != handlers_.end() && it->second) it->second();
      break;
    }
    case ItemKind::Builtin:
      runBuiltin(item.name);
      break;
    case ItemKind::Menu:
    case ItemKind::Separator:
      break;
  }
}

void MDIForm1::runBuiltin(const std::string& name) {
  if (name == "mnuExit") {
    close();
  } else if (name == "mnuViewToolBar") {
    QAction* item = actions_.at(name);
    // The action has toggled its own check mark already; the toolbar follows it.
    toolbar_->setVisible(item->isChecked());
  } else if (name == "mnuCascade") {
    cascade();
  } else if (name == "mnuIcon") {
    arrangeIcons();
  } else if (name == "mnuVideoLectures") {
    svc::services().openWebPage(settings::current().videoLecturesAddress());
  } else if (name == "muQorvel") {
    svc::services().openWebPage(settings::current().qorvelPageAddress());
  } else if (name == "mnuCalculator") {
    const std::string calculator = settings::current().calculatorProgram();
    if (calculator.empty() || !svc::services().startProgram(calculator))
      svc::services().msgBox(
          "No calculator program was found. Name the calculator to start with the setting "
          "\"CalculatorProgram\" in \"Torvane.ini\".",
          svc::style::OkOnly, "Torvane");
  }
}

void MDIForm1::arrangeIcons() {
  // The minimised windows line up along the bottom edge of the client area, left to right,
  // wrapping upwards; the other windows stay where they are.
  int x = 0;
  int y = mdiArea_->viewport()->height();
  int rowHeight = 0;
  for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
    if (!sub->isMinimized() || !sub->isVisible()) continue;
    const QSize size = sub->size();
    if (x > 0 && x + size.width() > mdiArea_->viewport()->width()) {
      x = 0;
      y -= rowHeight;
      rowHeight = 0;
    }
    rowHeight = std::max(rowHeight, size.height());
    sub->move(x, y - size.height());
    x += size.width();
  }
}

void MDIForm1::openWindow(const MenuItem& item) {
  const QString name = qs(item.window);
  // Held here rather than by the registry, so that a window failing to load still gives the
  // normal cursor back.
  svc::WaitCursor cursor(item.cursor != Cursor::None);
  if (item.left < 0) {
    registry_->open(name, std::nullopt, false);
  } else if (item.positionBeforeShow) {
    registry_->move(name, item.left, item.top);
    registry_->open(name, std::nullopt, false);
  } else {
    registry_->open(name, QPoint(item.left, item.top), false);
  }
}

void MDIForm1::showWindow(const ToolButton& button) {
  const QString name = qs(button.target);
  if (!registry_->show(name)) return;
  if (button.left >= 0) registry_->move(name, button.left, button.top);
  registry_->bringToFront(name);
}

void MDIForm1::runToolButton(const ToolButton& button) {
  ui::runCommand([this, &button] { dispatchToolButton(button); });
}

void MDIForm1::dispatchToolButton(const ToolButton& button) {
  switch (button.kind) {
    case ButtonKind::Separator:
      return;
    case ButtonKind::AsMenu:
      dispatchMenuItem(*findMenuItem(button.target));
      break;
    case ButtonKind::Show:
      if (button.ignoreFailures) {
        // Its closing steps are passed over with it.
        try {
          showWindow(button);
          closingSteps();
        } catch (...) {
        }
        return;
      }
      showWindow(button);
      break;
    case ButtonKind::Popup: {
      QAction* chosen = popupRunner_ ? popupRunner_(menus_.at(button.target)) : nullptr;
      if (chosen && chosen->isEnabled()) {
        const MenuItem* item = findMenuItem(chosen->objectName().toStdString());
        if (item) dispatchMenuItem(*item);
      }
      break;
    }
  }
  closingSteps();
}

void MDIForm1::pressToolButton(int index) {
  QAction* action = toolButton(index);
  // A disabled toolbar (while a remote-media window is open) lets no button react.
  if (action && action->isEnabled() && toolbar_->isEnabled()) action->trigger();
}

void MDIForm1::closingSteps() {
  // With one function window loaded beside the main window, it goes to the cascade's first place.
  if (loadedWindowCount() == 2) cascade();
}

void MDIForm1::cascade() {
  // In the order the windows were used, the active one last: each lies one title bar below and
  // right of the one before, in front of it, so that every title bar shows and the active window
  // is in front of all. The platform's own cascade puts the active window first, over the others'
  // title bars.
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder))
    if (sub->isVisible() && !sub->isMinimized() && sub != mdiArea_->activeSubWindow())
      windows << sub;
  if (QMdiSubWindow* active = mdiArea_->activeSubWindow();
      active && active->isVisible() && !active->isMinimized())
    windows << active;
  int at = 0;
  for (QMdiSubWindow* sub : windows) {
    if (sub->isMaximized()) sub->showNormal();
    const int titleBar = sub->widget() ? sub->widget()->y() : 0;
    // Where its title bar would leave the area the cascade starts again at the top.
    if (at > 0 && at + titleBar > mdiArea_->viewport()->height()) at = 0;
    sub->move(at, at);
    sub->raise();
    at += titleBar;
  }
}

int MDIForm1::loadedWindowCount() const {
  return 1 + static_cast<int>(registry_->loaded().size());
}

void MDIForm1::showClientPanel(const QString& text) {
  QLabel* panel = panels_.at(2);
  panel->setText(text);
  panel->setVisible(true);
}

void MDIForm1::hideClientPanel() {
  QLabel* panel = panels_.at(2);
  panel->setVisible(false);
  panel->setText(QString());
}

bool MDIForm1::commandMayRun() {
  return ui::EditBox::finishPendingEntry();
}

void MDIForm1::bringIntoView(QWidget* focused) {
  QWidget* view = mdiArea_->viewport();
  if (!focused || !view->isAncestorOf(focused)) return;
  // A frame or a window taking the focus itself stays where the user left it.
  if (qobject_cast<QMdiSubWindow*>(focused) ||
      qobject_cast<QMdiSubWindow*>(focused->parentWidget()))
    return;
  QWidget* frame = focused;
  while (frame->parentWidget() != view) frame = frame->parentWidget();
  const QRect r(focused->mapTo(view, QPoint(0, 0)), focused->size());
  // How far the view moves along one edge for the control to lie in it; where it is longer than
  // the view its start shows.
  const auto shift = [](int start, int length, int room) {
    if (start < 0 || length > room) return start;
    return std::max(0, start + length - room);
  };
  int across = shift(r.x(), r.width(), view->width());
  int down = shift(r.y(), r.height(), view->height());
  // A window that fits the view shows its title bar too.
  if (frame->height() <= view->height() && frame->y() - down < 0) down = frame->y();
  QScrollBar* acrossBar = mdiArea_->horizontalScrollBar();
  QScrollBar* downBar = mdiArea_->verticalScrollBar();
  acrossBar->setValue(acrossBar->value() + across);
  downBar->setValue(downBar->value() + down);
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event) {
  // Only the keyboard brings a control into view: a click never scrolls the area, or the window
  // would move under the pointer between a press and the next (a click aimed at OK hitting
  // Print). What follows a click, as a box taking the focus back by code, moves nothing either.
  // The last input decides, not the focus's reason: the toolkit gives a Tab reason to focus
  // moved off a control being hidden (a tab page turned by a click passes the window's buttons).
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      pointerLast_ = true;
      break;
    // A key a shortcut takes (Enter in the client list) reaches no control as a KeyPress.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
      pointerLast_ = false;
      break;
    case QEvent::FocusIn: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      const bool byKeyboard =
          !pointerLast_ && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason);
      if (byKeyboard && watched->isWidgetType()) bringIntoView(static_cast<QWidget*>(watched));
      break;
    }
    default:
      break;
  }
  // The area keeps the place it was scrolled to after the window that needed it has gone: its
  // scroll bar then stays, and the area's room below it is left out of the next window's range,
  // so the bottom of a tall window can no longer be scrolled to. With no window left shown the
  // area goes back to its origin.
  if (watched == mdiArea_->viewport() && event->type() == QEvent::ChildRemoved) {
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
    const bool noneShown = std::none_of(windows.begin(), windows.end(),
                                        [](const QMdiSubWindow* w) { return w->isVisible(); });
    if (noneShown) {
      mdiArea_->horizontalScrollBar()->setValue(0);
      mdiArea_->verticalScrollBar()->setValue(0);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::closeEvent(QCloseEvent* event) {
  // A question about unsaved changes may save first; a save that fails keeps the program open.
  bool mayClose = commandMayRun();
  if (mayClose && closeHandler_ &&
      !ui::runCommand([this, &mayClose] { mayClose = closeHandler_(); }))
    mayClose = false;
  if (!mayClose) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

}  // namespace shell
