/*
 * Helpers for widget tests: one QApplication for the process, a window area whose teardown unloads
 * every window and deletes print previews, and keyboard drivers that send keys to the focused
 * widget as a user would type them. Deferred deletions are flushed after unloading so the windows
 * are gone before the next step. dialogsTakeTheActivation and printToFile script the services so
 * that dialogs and prints run without anyone at the keyboard.
 */
#include "tests/support/WindowTests.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/ItemGrid.h"

namespace window_test {

QApplication& application() {
  // These are static because QApplication keeps references to argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "torvane_tests";
  static char* argv[] = {name, nullptr};
  // An application made earlier is reused, so every caller shares one; a new one is kept for the
  // rest of the process.
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  return *new QApplication(argc, argv);
}

WindowArea::~WindowArea() {
  registry.unloadAll();
  for (auto* preview : report::rptMainPrint().previews()) delete preview;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool WindowArea::show(int width, int height) {
  area.resize(width, height);
  area.show();
  area.activateWindow();
  return QTest::qWaitForWindowActive(&area);
}

bool WindowArea::unload(const QString& name) {
  const bool unloaded = registry.unload(name);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return unloaded;
}

void retype(QLineEdit* box, const QString& text) {
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->selectAll();
  // An empty text is sent as Backspace over the selection, which clears the box; any other text
  // replaces the selection as it is typed.
  if (text.isEmpty())
    QTest::keyClick(box, Qt::Key_Backspace);
  else
    QTest::keyClicks(box, text);
}

void type(QLineEdit* box, const QString& text) {
  // ASSERT_NO_FATAL_FAILURE returns from here when retype's assertion failed, so Return is never
  // sent to a null box.
  ASSERT_NO_FATAL_FAILURE(retype(box, text));
  QTest::keyClick(box, Qt::Key_Return);
}

void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, key, modifiers);
}

void typeToFocus(const QString& text) {
  for (QChar c : text) {
    // The focus is looked up again for each character, so a character that moves the focus sends
    // the next one to the new widget.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, c.toLatin1());
  }
}

void typeGridRow(ui::ItemGrid* grid, const std::vector<QString>& cells) {
  // Using the count of rows shown as a row index puts the current cell in the row just after the
  // last one shown.
  grid->setCurrentCell(grid->rowsShown(), 0);
  for (const QString& cell : cells) {
    // An empty cell is only tabbed past.
    if (!cell.isEmpty()) typeToFocus(cell);
    keyToFocus(Qt::Key_Tab);
  }
}

void printToFile(svc::ScriptedServices& services, const std::string& file, int prints) {
  // One copy of the file name is queued for each file dialog the prints will answer.
  report::printSettings().printer.toFile = true;
  services.fileDialogResults.assign(prints, file);
}

void dialogsTakeTheActivation(svc::ScriptedServices& services, QWidget* main) {
  // The QPointer lets the queued reactivation below see whether the main window is gone.
  services.whileDialogOpen = [main = QPointer<QWidget>(main)] {
    // A dialog of the main window's own, shown and closed as a message box is: the main window
    // is no longer active, and nothing is until the window manager says so.
    QDialog dialog(main);
    // The timer fires inside exec's event loop once it runs, so the check and the accept happen
    // while the dialog is open.
    QTimer::singleShot(0, &dialog, [&dialog] {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
      dialog.accept();
    });
    dialog.exec();
    // Reactivation is queued rather than done at once, and it is dropped if main has been
    // destroyed.
    QTimer::singleShot(0, main, [main] {
      if (main) main->activateWindow();
    });
  };
}

QString saveScreenshot(QWidget* widget, const QString& name) {
  const QDir folder(QCoreApplication::applicationDirPath() + "/screenshots");
  // An empty result means the folder or the image file could not be written.
  if (!folder.mkpath(".")) return {};
  const QString file = folder.filePath(name + ".png");
  if (!widget->grab().save(file, "PNG")) return {};
  std::printf("screenshot: %s\n", qPrintable(file));
  std::fflush(stdout);
  return file;
}

void showPageOf(QWidget* control) {
  // Walks up from the control. Each ancestor that is a page of a QTabWidget, with its parent being
  // the tab widget's page stack, is made current, so every level of nested tabs shows the control.
  for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
      if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
}

void expectControlsInside(QWidget* window) {
  for (QWidget* c : window->findChildren<QWidget*>()) {
    // Controls hidden relative to the window are skipped, including those on tab pages not shown.
    // Each remaining control's rectangle, in window coordinates, must lie inside the window.
    if (!c->isVisibleTo(window)) continue;
    const QRect r(c->mapTo(window, QPoint(0, 0)), c->size());
    EXPECT_TRUE(window->rect().contains(r)) << c->objectName().toStdString();
  }
}

}  // namespace window_test
