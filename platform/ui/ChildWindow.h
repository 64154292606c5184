#pragma once

// A function window shown as a child window of the main window. Its objectName is its name
// ("frmLoans"). The registry calls the hooks: load once after creating it, activate whenever it
// becomes the active child window (its first showing included), queryUnload before it closes
// (false keeps it open, for example while its itemised-list editor is shown) and unload when it
// closes for good.

#include <QWidget>

namespace ui {

class ChildWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ChildWindow(const QString& name, QWidget* parent = nullptr);

  // Closes the window as its own OK button does; false when it refused.
  bool unloadWindow();

  // True while the window holds an editor open (an itemised-list editor) and so must not be
  // closed, nor the client record replaced under it.
  virtual bool hasOpenEditor() const { return false; }

 signals:
  // The window closed for good; the registry forgets it.
  void unloaded();

 protected:
  friend class WindowRegistry;
  virtual void load() {}
  virtual void activate() {}
  virtual bool queryUnload() { return !hasOpenEditor(); }
  virtual void unload() {}

  void closeEvent(QCloseEvent* event) override;
};

}  // namespace ui
