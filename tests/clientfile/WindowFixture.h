#pragma once

// A stand-in for the main window: an area of child windows with its registry, the client panel
// and the File menu as flags, and plain function windows that can be told to refuse to close as
// a needs analysis does while its itemised-list editor is open.

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ClientFileFixture.h"
#include "clientfile/FileCommands.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/WindowRegistry.h"

namespace clientfile_test {

// Kept for the whole run and never destroyed: destroyed among the other statics at exit, it
// would outlive Qt's own list of input devices.
inline QApplication& testApp() {
  static int argc = 1;
  static char name[] = "clientfile_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class PlainWindow : public ui::ChildWindow {
 public:
  explicit PlainWindow(const QString& name) : ui::ChildWindow(name) { setWindowTitle(name); }
  bool editorOpen = false;
  bool hasOpenEditor() const override { return editorOpen; }
};

class FakeMain : public clientfile::MainWindowPort {
 public:
  FakeMain() : registry(&area) {
    area.resize(1200, 900);
    area.show();
  }
  ui::WindowRegistry& windows() override { return registry; }
  void hideClientPanel() override { panelHidden = true; }
  void setFileMenuEnabled(bool enabled) override { fileMenuEnabled = enabled; }

  QMdiArea area;
  ui::WindowRegistry registry;
  bool panelHidden = false;
  bool fileMenuEnabled = true;
};

class WindowTest : public ClientFileTest {
 protected:
  void SetUp() override {
    testApp();
    ClientFileTest::SetUp();
    main = std::make_unique<FakeMain>();
    commands = std::make_unique<clientfile::FileCommands>(*main, rec);
    for (const char* name : {"frmPersDet", "frmNADeath", "frmLoans", "frmBrowse", "frmLifeOfCap"})
      main->registry.add(name, [name] { return new PlainWindow(name); });
    main->registry.add("frmSaveFileAs", [this] { return commands->makeSaveFileAs(); });
  }
  void TearDown() override {
    commands.reset();
    main.reset();
    QApplication::processEvents();
  }

  PlainWindow* plain(const char* name) {
    return static_cast<PlainWindow*>(main->registry.find(name));
  }
  QStringList loaded() const { return main->registry.loaded(); }

  std::unique_ptr<FakeMain> main;
  std::unique_ptr<clientfile::FileCommands> commands;
};

}  // namespace clientfile_test
