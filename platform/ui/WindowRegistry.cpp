#include "platform/ui/WindowRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/Fit.h"
#include "platform/ui/Twips.h"

namespace ui {

WindowRegistry::WindowRegistry(QMdiArea* area, QObject* parent) : QObject(parent), area_(area) {
  // A window closing hands the front to the window used just before it; in the order of creation
  // the area would pass it on to the one opened after it, or round to the one opened first.
  area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  connect(area_, &QMdiArea::subWindowActivated, this, &WindowRegistry::activated);
  if (qApp) qApp->installEventFilter(this);
}

WindowRegistry::~WindowRegistry() {
  // The windows belong to the area; the registry only stops listening to them.
  for (auto& e : loaded_)
    if (e.window) disconnect(e.window, nullptr, this, nullptr);
}

void WindowRegistry::add(const QString& name, Factory factory) {
  factories_[name] = std::move(factory);
}

QStringList WindowRegistry::registered() const {
  QStringList names;
  for (const auto& [name, factory] : factories_) names << name;
  return names;
}

const WindowRegistry::Entry* WindowRegistry::entry(const QString& name) const {
  for (const auto& e : loaded_)
    if (e.name == name) return &e;
  return nullptr;
}

ChildWindow* WindowRegistry::find(const QString& name) const {
  const Entry* e = entry(name);
  return e ? e->window.data() : nullptr;
}

QMdiSubWindow* WindowRegistry::subWindow(const QString& name) const {
  const Entry* e = entry(name);
  return e ? e->frame.data() : nullptr;
}

bool WindowRegistry::isLoaded(const QString& name) const {
  return entry(name) != nullptr;
}

QStringList WindowRegistry::loaded() const {
  QStringList names;
  for (const auto& e : loaded_) names << e.name;
  return names;
}

ChildWindow* WindowRegistry::load(const QString& name) {
  if (ChildWindow* w = find(name)) return w;
  auto f = factories_.find(name);
  if (f == factories_.end()) return nullptr;
  ChildWindow* window = f->second();
  window->setObjectName(name);
  auto* frame = new QMdiSubWindow;
  frame->setWidget(window);
  area_->addSubWindow(frame);
  // Ctrl+F4 closes a child window, as on every desktop the advisers know, beside this desktop's
  // own close key (Ctrl+W on some).
  if (QMenu* menu = frame->systemMenu()) {
    const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    for (QAction* action : menu->actions()) {
      QList<QKeySequence> keys = action->shortcuts();
      if (keys.isEmpty() || keys != closeKeys || keys.contains(ctrlF4)) continue;
      keys.append(ctrlF4);
      action->setShortcuts(keys);
    }
  }
  // Loaded is not shown: keep the frame hidden until the window is shown.
  frame->hide();
  loaded_.push_back({name, window, frame});
  connect(window, &ChildWindow::unloaded, this, [this, window] { forget(window); });
  QPointer<ChildWindow> guard(window);
  try {
    window->load();
  } catch (...) {
    // A load that failed (its database held or damaged) lets the window go, so that the next
    // command makes it anew rather than showing it half loaded.
    if (guard && find(name)) {
      guard->unload();
      forget(guard);
    }
    throw;
  }
  // A window may close itself while it loads (a question answered No): it is not shown then.
  if (!guard || !find(name)) return nullptr;
  // Fitted to this platform as it loads, so that whoever places it has its true size...
  fitWindow(window);
  return window;
}

ChildWindow* WindowRegistry::show(const QString& name) {
  ChildWindow* window = load(name);
  if (!window) return nullptr;
  QMdiSubWindow* frame = subWindow(name);
  if (frame->isHidden()) {
    window->show();
    frame->show();
    // ...and again once shown, when its tab pages and its frame's title bar have their sizes.
    if (!window->property("torvaneFittedShown").toBool()) {
      window->setProperty("torvaneFittedShown", true);
      fitWindow(window);
    }
    keepInArea(frame);
  }
  bringToFront(name);
  return window;
}

void WindowRegistry::keepInArea(QMdiSubWindow* frame) {
  if (frame->isMinimized() || frame->isMaximized()) return;
  // A window that fits the area's view opens wholly inside it, moved back from the far edges as
  // little as it needs; one larger than the view keeps its start there and is scrolled to. The
  // view is what the area leaves beside the scroll bars that this window or another will need.
  const QRect full = area_->contentsRect();
  const int bar = area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
  bool across = frame->width() > full.width();
  bool down = frame->height() > full.height();
  for (QMdiSubWindow* other : area_->subWindowList()) {
    if (other == frame || other->isHidden() || other->isMinimized()) continue;
    const QRect g = other->geometry();
    across = across || g.left() < 0 || g.right() >= full.width();
    down = down || g.top() < 0 || g.bottom() >= full.height();
  }
  down = down || (across && frame->height() > full.height() - bar);
  across = across || (down && frame->width() > full.width() - bar);
  const QSize view(full.width() - (down ? bar : 0), full.height() - (across ? bar : 0));
  QPoint at = frame->pos();
  if (frame->width() <= view.width()) at.setX(std::clamp(at.x(), 0, view.width() - frame->width()));
  if (frame->height() <= view.height())
    at.setY(std::clamp(at.y(), 0, view.height() - frame->height()));
  if (at != frame->pos()) frame->move(at);
}

void WindowRegistry::stepChildWindow(bool forward) {
  // The shown windows, minimised ones too, from the one in front to the one behind them all.
  // Kept here rather than read from the area's stacking, which keeps minimised windows apart.
  std::vector<QPointer<QMdiSubWindow>> order;
  for (const QPointer<QMdiSubWindow>& w : frontToBack_)
    if (w && !w->isHidden() && area_->subWindowList().contains(w)) order.push_back(w);
  for (QMdiSubWindow* w : area_->subWindowList(QMdiArea::ActivationHistoryOrder))
    if (!w->isHidden() && std::find(order.begin(), order.end(), w) == order.end())
      order.push_back(w);
  if (order.size() < 2) return;
  // Going to another window is a command: the box being typed in finishes its entry first.
  if (!EditBox::finishPendingEntry()) return;
  QPointer<QMdiSubWindow> current = area_->activeSubWindow();
  if (auto it = std::find(order.begin(), order.end(), current); it != order.end())
    std::rotate(order.begin(), it, it + 1);
  // Forward, the window just behind this one comes to the front and this one goes behind them
  // all, so that the next press reaches the one after; back, the window behind them all comes to
  // the front.
  if (forward)
    std::rotate(order.begin(), order.begin() + 1, order.end());
  else
    std::rotate(order.begin(), order.end() - 1, order.end());
  QPointer<QMdiSubWindow> next = order.front();
  frontToBack_ = order;
  stepping_ = true;
  choose(next, false);
  stepping_ = false;
  if (forward && current && current != next) current->lower();
}

void WindowRegistry::choose(QMdiSubWindow* frame, bool restore) {
  if (!frame || frame->isHidden() || !area_->subWindowList().contains(frame)) return;
  if (restore && frame->isMinimized()) frame->showNormal();
  frame->raise();
  area_->setActiveSubWindow(frame);
}

void WindowRegistry::move(const QString& name, int leftTwips, int topTwips) {
  if (!load(name)) return;
  QMdiSubWindow* frame = subWindow(name);
  if (frame->isMinimized()) return;
  frame->move(twipsToPixels(leftTwips), twipsToPixels(topTwips));
  keepInArea(frame);
}

void WindowRegistry::bringToFront(const QString& name) {
  choose(subWindow(name), false);
}

ChildWindow* WindowRegistry::open(const QString& name, std::optional<QPoint> positionTwips,
                                  bool waitCursor) {
  if (waitCursor) svc::services().setWaitCursor(true);
  ChildWindow* window = show(name);
  if (window && positionTwips) move(name, positionTwips->x(), positionTwips->y());
  if (window) bringToFront(name);
  if (waitCursor) svc::services().setWaitCursor(false);
  return window;
}

bool WindowRegistry::unload(const QString& name) {
  const Entry* e = entry(name);
  if (!e) return true;
  return e->window->unloadWindow();
}

bool WindowRegistry::unloadAll() {
  bool all = true;
  const QStringList names = loaded();
  for (auto it = names.rbegin(); it != names.rend(); ++it) all = unload(*it) && all;
  return all;
}

void WindowRegistry::forget(ChildWindow* window) {
  for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
    if (it->window != window) continue;
    QPointer<QMdiSubWindow> frame = it->frame;
    loaded_.erase(it);
    if (frame) {
      if (active_ == frame) active_ = nullptr;
      // Out of the area at once, so that nothing finds the closing window by its name; it is
      // destroyed once its own close has finished.
      area_->removeSubWindow(frame);
      frame->deleteLater();
    }
    return;
  }
}

void WindowRegistry::activated(QMdiSubWindow* frame) {
  // Null when the area loses its active window for a moment (a message box, another program);
  // the window that had it is not activated again when it comes back.
  if (!frame || frame == active_) return;
  // A window made active otherwise than by Ctrl+F6 comes to the front of the windows it steps
  // through.
  if (!stepping_) {
    std::erase(frontToBack_, frame);
    frontToBack_.insert(frontToBack_.begin(), frame);
  }
  active_ = frame;
  auto* window = qobject_cast<ChildWindow*>(frame->widget());
  if (!window) return;
  window->activate();
  if (!window->focusPlaced_) {
    // A window opens with the focus in its first input, never on a tab bar or a button; a
    // window without one gives it to its first control (the chart's Print), where it shows, and
    // one without controls to itself, where Enter and Esc still reach it.
    window->focusPlaced_ = true;
    if (QWidget* first = window->firstControl())
      first->setFocus(Qt::TabFocusReason);
    else if (!window->isAncestorOf(QApplication::focusWidget()))
      window->setFocus(Qt::OtherFocusReason);
  } else {
    // A window come back (one closed over it, chosen from the Window menu) has the keyboard on a
    // control, never nowhere, whatever disabled or hid the control that had it meanwhile. Posted,
    // so that the area first gives the focus back itself, or a click places it.
    QPointer<ChildWindow> guard(window);
    QPointer<QMdiSubWindow> shown(frame);
    QTimer::singleShot(0, this, [this, guard, shown] {
      if (guard && shown && area_->activeSubWindow() == shown && !shown->isMinimized() &&
          !guard->isClosing() && guard->isVisible())
        guard->focusOnReturn(Qt::OtherFocusReason);
    });
  }
  if (onActivate_) onActivate_(window);
}

namespace {

// A letter or a digit: what an access key can be.
bool letterOrDigit(int k) {
  return (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9);
}

// Alt (with or without Shift) and one letter or digit: an access key.
int accessKeyOf(const QKeyEvent* key) {
  const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  return mods == Qt::AltModifier && letterOrDigit(key->key()) ? key->key() : 0;
}

bool hasAccessKey(const QString& caption, int key) {
  return QKeySequence::mnemonic(caption) == QKeySequence(Qt::ALT | Qt::Key(key));
}

// The window's shown, usable button with this access key that a frame shown over the window
// covers (`covered`) or leaves free.
QAbstractButton* buttonWithAccessKey(QWidget* window, int key, bool covered = false) {
  if (!window || !window->isVisible()) return nullptr;
  for (auto* b : window->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->isEnabled() && hasAccessKey(b->text(), key) &&
        coveredByFrame(b) == covered)
      return b;
  return nullptr;
}

// The bar's items the keyboard can reach, in their order.
QList<QAction*> barItems(QMenuBar* bar) {
  QList<QAction*> items;
  for (QAction* a : bar->actions())
    if (a->isVisible() && a->isEnabled() && !a->isSeparator()) items << a;
  return items;
}

// The bar's item with this access key; null when none has it.
QAction* barItemWithAccessKey(QMenuBar* bar, int key) {
  for (QAction* a : barItems(bar))
    if (hasAccessKey(a->text(), key)) return a;
  return nullptr;
}

}  // namespace

bool WindowRegistry::accessKeyOverride(QObject* watched, QEvent* event) {
  auto* target = qobject_cast<QWidget*>(watched);
  if (!target || target->window() != area_->window()) return false;
  const int key = accessKeyOf(static_cast<QKeyEvent*>(event));
  if (!key) return false;
  QMdiSubWindow* active = area_->activeSubWindow();
  // A button that a frame shown over the active window covers must not take the key either.
  bool elsewhere = false;
  if (active && !active->isMinimized()) {
    if (QAbstractButton* own = buttonWithAccessKey(active->widget(), key)) {
      accessTarget_ = own;
      accessKey_ = key;
      event->accept();
      return true;
    }
    elsewhere = buttonWithAccessKey(active->widget(), key, true) != nullptr;
  }
  // The key is not the active window's: a button of another window must not take it from the
  // main menu.
  for (const auto& e : loaded_)
    if (e.frame && e.frame != active && buttonWithAccessKey(e.window, key)) elsewhere = true;
  if (!elsewhere) return false;
  for (QMenuBar* bar : area_->window()->findChildren<QMenuBar*>()) {
    if (barItemWithAccessKey(bar, key)) {
      accessTarget_ = bar;
      accessKey_ = key;
      event->accept();
      return true;
    }
  }
  // No menu has it either: the key does nothing, rather than press the covered button.
  accessTarget_ = active;
  accessKey_ = key;
  event->accept();
  return true;
}

QMenuBar* WindowRegistry::menuBar() const {
  auto* main = qobject_cast<QMainWindow*>(area_->window());
  QMenuBar* bar = main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
  return bar && bar->isVisible() ? bar : nullptr;
}

void WindowRegistry::highlight(QAction* item) {
  QMenuBar* bar = menuBar();
  if (!bar) return;
  // The bar highlights an item where the pointer rests on it, and nothing where it rests on none;
  // the platform's own keyboard mode hangs on a style hint that this program's style need not set.
  bar->setProperty(kKeyboardOnMenuBar, item != nullptr);
  // The item a shortcut has just run (Alt+P) stays pressed for a moment, where the pointer would
  // drop a menu down: the pointer leaves it first.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(bar, &leave);
  const QPoint at = item ? bar->actionGeometry(item).center() : QPoint(-1, -1);
  QMouseEvent rest(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &rest);
  bar->update();
}

bool WindowRegistry::onMenuBar() const {
  QMenuBar* bar = menuBar();
  return bar && bar->property(kKeyboardOnMenuBar).toBool();
}

void WindowRegistry::leaveMenuBar() { highlight(nullptr); }

void WindowRegistry::dropDown(QAction* item) {
  QMenuBar* bar = menuBar();
  if (!bar || !item) return;
  QMenu* menu = item->menu();
  if (!menu) {
    // An item without a menu (Video Lectures) runs as a click runs it.
    highlight(nullptr);
    item->trigger();
    return;
  }
  bar->setProperty(kKeyboardOnMenuBar, false);
  bar->setActiveAction(item);
  // Its first item highlighted, as Down there does (a sub-menu stays closed).
  QKeyEvent firstItem(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  if (menu->isVisible()) QCoreApplication::sendEvent(menu, &firstItem);
}

bool WindowRegistry::menuBarKey(QKeyEvent* key) {
  QMenuBar* bar = menuBar();
  const QList<QAction*> items = bar ? barItems(bar) : QList<QAction*>();
  if (items.isEmpty()) {
    if (bar) bar->setProperty(kKeyboardOnMenuBar, false);
    return false;
  }
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  qsizetype at = items.indexOf(bar->activeAction());
  if (at < 0) at = 0;
  switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const qsizetype step = key->key() == Qt::Key_Right ? 1 : items.size() - 1;
      highlight(items.at((at + step) % items.size()));
      return true;
    }
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      dropDown(items.at(at));
      return true;
    case Qt::Key_Escape:
    case Qt::Key_F10:
      leaveMenuBar();
      return true;
    default:
      break;
  }
  // A letter drops down the menu that has it as its access key; any other key does nothing.
  if ((mods == Qt::NoModifier || mods == Qt::ShiftModifier || mods == Qt::AltModifier) &&
      letterOrDigit(key->key())) {
    if (QAction* a = barItemWithAccessKey(bar, key->key())) dropDown(a);
  }
  return true;
}

bool WindowRegistry::menuBarKeys(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
    altAlone_ = false;
    if (onMenuBar()) leaveMenuBar();
    return false;
  }
  auto* target = qobject_cast<QWidget*>(watched);
  if (type == QEvent::Show || type == QEvent::Hide) {
    // A menu of the bar closing, by Esc or a click away, gives the focus back where it was.
    auto* menu = qobject_cast<QMenu*>(watched);
    QMenuBar* bar = menuBar();
    if (!menu || !bar || !bar->actions().contains(menu->menuAction())) return false;
    if (type == QEvent::Show) {
      // Dropped down while the keyboard walks the bar, the focus to give back is still the one
      // the bar took it from.
      QWidget* focus = QApplication::focusWidget();
      if (!QApplication::activePopupWidget() && !qobject_cast<QMenuBar*>(focus))
        focusBeforeMenu_ = focus;
      return false;
    }
    QTimer::singleShot(0, this, [this, closed = QPointer<QAction>(menu->menuAction())] {
      // Only where the focus was left nowhere: not where the chosen command put it (a window it
      // opened, a message box it shows).
      QWidget* main = area_->window();
      QWidget* now = QApplication::focusWidget();
      QMdiSubWindow* active = area_->activeSubWindow();
      // The arrows went on from the menu to an item of the bar without one (Personal Details):
      // the keyboard is still walking the bar, which gives the focus back as it is left.
      auto* onBar = qobject_cast<QMenuBar*>(now);
      if (onBar && onBar->activeAction() && onBar->activeAction() != closed) return;
      if (QApplication::activePopupWidget() || QApplication::activeModalWidget() ||
          !focusBeforeMenu_ || !main->isVisible() || (now && now != main && !onBar) ||
          (active && !active->isAncestorOf(focusBeforeMenu_)))
        return;
      if (!main->isActiveWindow()) main->activateWindow();
      focusBeforeMenu_->setFocus(Qt::PopupFocusReason);
    });
    return false;
  }
  if (type == QEvent::ShortcutOverride) {
    // Alt alone is this registry's, whatever the style: a style's own handling of it on the bar
    // starts here and would toggle the bar a second time.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!target) return false;
    // A key that a shortcut takes (Alt+P for Personal Details) comes as no key press: Alt was
    // not alone.
    if (key->key() != Qt::Key_Alt) {
      altAlone_ = false;
      return false;
    }
    return target->window() == area_->window() && !qobject_cast<QMenuBar*>(target);
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers others =
      key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier);
  // A key reaches the platform's window before the widget that takes it: only the widget's copy
  // counts.
  if (!target) return false;
  // Only the main window's own keys: not a message box's, nor a menu's while it is dropped down,
  // nor the bar's while it has the focus (a style's own keyboard on the bar).
  if (target->window() != area_->window() || QApplication::activePopupWidget() ||
      qobject_cast<QMenuBar*>(target)) {
    altAlone_ = false;
    return false;
  }
  if (key->key() == Qt::Key_Alt && others == Qt::NoModifier) {
    if (type == QEvent::KeyPress) {
      if (!key->isAutoRepeat()) altAlone_ = true;
      return false;
    }
    if (!altAlone_) return false;
    altAlone_ = false;
  } else {
    if (type == QEvent::KeyPress) altAlone_ = false;
    if (type == QEvent::KeyRelease) return false;
    if (onMenuBar()) return menuBarKey(key);
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier) return false;
  }
  // F10 or Alt alone: onto the bar, or off it again.
  if (onMenuBar()) {
    leaveMenuBar();
    return true;
  }
  QMenuBar* bar = menuBar();
  const QList<QAction*> items = bar ? barItems(bar) : QList<QAction*>();
  if (items.isEmpty()) return false;
  highlight(items.first());
  return true;
}

void WindowRegistry::keepFocusInActiveWindow() {
  // The window system makes the main window active again, a dialog of a command closed. Where
  // the control it gives the focus back to went meanwhile (hidden or disabled), the platform would
  // go on to the first control of the main window, in whichever child window holds it, and bring
  // that window to the front: the focus stays in the window used last.
  QWidget* kept = area_->window()->focusWidget();
  if (kept && kept->isVisible() && kept->isEnabled()) return;
  auto* window = active_ ? qobject_cast<ChildWindow*>(active_->widget()) : nullptr;
  if (!window || !active_->isVisible() || active_->isMinimized()) return;
  window->focusOnReturn(Qt::ActiveWindowFocusReason);
}

bool WindowRegistry::childWindowKeys(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* target = qobject_cast<QWidget*>(watched);
  if (!target || (target != area_ && !area_->isAncestorOf(target))) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  // Ctrl+F6 and Ctrl+Tab step to the next child window, with Shift to the previous one, as on
  // the desktops the advisers know. The area's own Ctrl+Tab goes back through the windows used
  // last, so pressed again and again it swings between two of them; here every open window is
  // reached in turn.
  const bool ctrl = mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
  const int k = key->key();
  if (ctrl && (k == Qt::Key_F6 || k == Qt::Key_Tab || k == Qt::Key_Backtab)) {
    if (event->type() == QEvent::KeyPress)
      stepChildWindow(!(mods & Qt::ShiftModifier) && k != Qt::Key_Backtab);
    return true;
  }
  // A minimised window holding the focus takes no key of its own: Enter and Ctrl+F5 (Restore)
  // bring it back, and the window gives the focus where it was, or where its own handling put it
  // meanwhile.
  auto* frame = qobject_cast<QMdiSubWindow*>(target);
  if (!frame || !frame->isMinimized() || event->type() != QEvent::KeyPress) return false;
  const bool enter =
      (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
  const bool restore = key->key() == Qt::Key_F5 && mods == Qt::ControlModifier;
  if (!enter && !restore) return false;
  frame->showNormal();
  return true;
}

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event) {
  // Sent before the platform gives the focus back to the window made active.
  if (event->type() == QEvent::WindowActivate && watched == area_->window())
    keepFocusInActiveWindow();
  if (menuBarKeys(watched, event)) return true;
  if (childWindowKeys(watched, event)) return true;
  if (event->type() == QEvent::ShortcutOverride) return accessKeyOverride(watched, event);
  if (event->type() != QEvent::KeyPress || !accessTarget_ || !accessKey_) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (accessKeyOf(key) != accessKey_) return false;
  QPointer<QObject> target = accessTarget_;
  accessTarget_ = nullptr;
  accessKey_ = 0;
  if (auto* button = qobject_cast<QAbstractButton*>(target)) {
    if (!EditBox::finishPendingEntry() || !button->isVisible() || !button->isEnabled()) return true;
    // Pressed by its key as by a click: an option or a check box takes the focus first, as the
    // toolkit's own access keys give it, so that the window's click moves it on from there and
    // Space does not choose the option left behind. A push button leaves it where it is.
    if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
      button->setFocus(Qt::ShortcutFocusReason);
    if (target && button->isVisible() && button->isEnabled()) button->click();
  } else if (auto* bar = qobject_cast<QMenuBar*>(target)) {
    // An item without a menu (Personal Details) runs, as its key runs it where no button holds
    // the letter.
    if (EditBox::finishPendingEntry())
      if (QAction* a = barItemWithAccessKey(bar, accessKeyOf(key))) {
        if (a->menu())
          bar->setActiveAction(a);
        else
          a->trigger();
      }
  }
  return true;
}

}  // namespace ui
