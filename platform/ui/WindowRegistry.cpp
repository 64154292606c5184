#include "platform/ui/WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/services/Services.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/Fit.h"
#include "platform/ui/Twips.h"

namespace ui {

WindowRegistry::WindowRegistry(QMdiArea* area, QObject* parent) : QObject(parent), area_(area) {
  connect(area_, &QMdiArea::subWindowActivated, this, &WindowRegistry::activated);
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
  // Loaded is not shown: keep the frame hidden until the window is shown.
  frame->hide();
  loaded_.push_back({name, window, frame});
  connect(window, &ChildWindow::unloaded, this, [this, window] { forget(window); });
  window->load();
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
  }
  bringToFront(name);
  return window;
}

void WindowRegistry::move(const QString& name, int leftTwips, int topTwips) {
  if (!load(name)) return;
  QMdiSubWindow* frame = subWindow(name);
  if (frame->isMinimized()) return;
  frame->move(twipsToPixels(leftTwips), twipsToPixels(topTwips));
}

void WindowRegistry::bringToFront(const QString& name) {
  QMdiSubWindow* frame = subWindow(name);
  if (!frame || frame->isHidden()) return;
  frame->raise();
  area_->setActiveSubWindow(frame);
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
  active_ = frame;
  auto* window = qobject_cast<ChildWindow*>(frame->widget());
  if (!window) return;
  window->activate();
  if (onActivate_) onActivate_(window);
}

}  // namespace ui
