#pragma once

// What the window tests share: the application object, the main window's area of child windows
// with its registry, typing into a box as a user does, finding a control by its name, a window's
// changed flag, a check of a message box and a printer that writes files.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QString>
#include <string>
#include <vector>

#include "core/record/ClientRecord.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/WindowRegistry.h"

class QLineEdit;
class QWidget;
namespace ui {
class ItemGrid;
}

namespace window_test {

// The test program's application: the one already made, or one made now. Never destroyed: the
// input devices QTest's key clicks create outlive any static teardown order.
QApplication& application();

// The area the child windows open in and the registry over it, the application made before
// either. Declare it after whatever the windows use (scripted services, the program folder, the
// report object): going first, it unloads every window, deletes the report previews and runs the
// deferred deletes, so no window of one test lives into the next.
class WindowArea {
 public:
  WindowArea() = default;
  ~WindowArea();
  WindowArea(const WindowArea&) = delete;
  WindowArea& operator=(const WindowArea&) = delete;

  // Shows the area at this size in pixels and makes it the active window; false when it never
  // became active.
  [[nodiscard]] bool show(int width, int height);
  // Unloads the window and deletes it at once, as between two rounds of one test.
  bool unload(const QString& name);

 private:
  QApplication& app_ = application();  // before the widgets below

 public:
  QMdiArea area;
  ui::WindowRegistry registry{&area};
};

// Replaces the whole text of a box as a user does: focus, select all, type the text, or
// Backspace for an empty one.
void retype(QLineEdit* box, const QString& text);
// The same, confirmed with Enter.
void type(QLineEdit* box, const QString& text);

// A key, then a text character by character, to whatever has the focus at each key, as the
// keyboard sends them (a grid moves the focus into its cell editor on the first character).
void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void typeToFocus(const QString& text);

// Types a row into the grid's new-row line, cell by cell with Tab ("" leaves a cell as it is).
void typeGridRow(ui::ItemGrid* grid, const std::vector<QString>& cells);

// Every control `window` shows lies wholly inside it.
void expectControlsInside(QWidget* window);

// Turns every tab control that holds the control to the control's page, as the adviser reaches it.
void showPageOf(QWidget* control);

// The control of that name and type under `parent`; the test fails (and gets null) without one.
template <typename T = QWidget>
T* child(const QObject* parent, const QString& name) {
  T* found = parent ? parent->findChild<T*>(name) : nullptr;
  EXPECT_NE(found, nullptr) << name.toStdString();
  return found;
}

// A window's changed flag in the current record ("LoansChanged"), and setting it.
inline int changedFlag(const char* flag) {
  return static_cast<int>(record::currentRecord().num(flag));
}
inline void setChangedFlag(const char* flag, int value) {
  record::currentRecord().set(flag, tv::Variant(static_cast<int16_t>(value)));
}

// The message box shown had this text, style and title.
inline void expectMessage(const svc::ShownMessage& shown, const std::string& text, int style,
                          const std::string& title) {
  EXPECT_EQ(shown.text, text);
  EXPECT_EQ(shown.title, title);
  EXPECT_EQ(shown.style, style);
}
// Printer Setup chose Print to File: each of the next `prints` direct prints asks for its file,
// answered with `file`.
void printToFile(svc::ScriptedServices& services, const std::string& file, int prints = 1);

// Each message box and dialog the scripted services answer takes the activation from `main`, as a
// real one does, and the window manager gives it back to `main` once the dialog has gone, after
// the command that opened it has returned: what the offscreen platform leaves out.
void dialogsTakeTheActivation(svc::ScriptedServices& services, QWidget* main);

// Draws the widget as it shows offscreen into "<name>.png" in the folder "screenshots" beside the
// test program, prints the file's path and returns it; "" when it could not be written.
QString saveScreenshot(QWidget* widget, const QString& name);

}  // namespace window_test
