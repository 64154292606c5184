#include "platform/ui/ChildWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>

#include "platform/ui/Boxes.h"

namespace ui {

namespace {

bool isInputBox(const QWidget* w) {
  if (auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
  if (auto* rich = qobject_cast<const QTextEdit*>(w)) return !rich->isReadOnly();
  return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w);
}

// A control whose inner widgets are its own business.
bool isLeafControl(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w);
}

// The child widgets of `parent` in reading order: sorted by top, grouped into rows (a widget
// whose top lies above the middle of the row's first widget joins that row), each row left to
// right. Widgets at one place (the pages of a tab control) keep the order they were made in.
std::vector<QWidget*> readingOrder(QWidget* parent) {
  std::vector<QWidget*> kids;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && !w->isWindow()) kids.push_back(w);
  }
  std::stable_sort(kids.begin(), kids.end(),
                   [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
  std::vector<QWidget*> ordered;
  for (size_t i = 0; i < kids.size();) {
    const int middle = kids[i]->y() + std::max(1, kids[i]->height() / 2);
    size_t end = i + 1;
    while (end < kids.size() && kids[end]->y() < middle) ++end;
    std::stable_sort(kids.begin() + static_cast<long>(i), kids.begin() + static_cast<long>(end),
                     [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    ordered.insert(ordered.end(), kids.begin() + static_cast<long>(i),
                   kids.begin() + static_cast<long>(end));
    i = end;
  }
  return ordered;
}

void collectTabStops(QWidget* parent, std::vector<QWidget*>& stops) {
  for (QWidget* w : readingOrder(parent)) {
    if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) stops.push_back(w);
    if (!isLeafControl(w)) collectTabStops(w, stops);
  }
}

bool usable(const QAbstractButton* b) {
  return b && b->isVisible() && b->isEnabled();
}

}  // namespace

ChildWindow::ChildWindow(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
}

bool ChildWindow::unloadWindow() {
  // Closing the frame closes the window inside it and lets the main window's area let go.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) return frame->close();
  return close();
}

void ChildWindow::orderTabsVisually() {
  std::vector<QWidget*> stops;
  collectTabStops(this, stops);
  for (size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

QWidget* ChildWindow::firstInputBox() const {
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    if (!isAncestorOf(w) || !w->isVisible() || !w->isEnabled()) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && isInputBox(w)) return w;
  }
  return nullptr;
}

void ChildWindow::setKeyButtons(QWidget* scope, QAbstractButton* defaultButton,
                                QAbstractButton* cancelButton) {
  keyButtons_.push_back({scope ? scope : this, defaultButton, cancelButton, nullptr});
  if (!scope || scope == this) return;
  scope->installEventFilter(this);
  if (watchingFocus_) return;
  watchingFocus_ = true;
  // Hiding a frame that holds the focus moves it on before the frame hears of its hiding; only
  // then is the focus given back, so that code choosing the focus itself keeps its choice.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
    for (KeyButtons& frame : keyButtons_)
      if (frame.scope && frame.scope != this && old && frame.scope->isAncestorOf(old) &&
          frame.scope->isHidden())
        frame.focusHiddenAway = true;
  });
}

bool ChildWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only a frame's own show() and hide() count, not the window's showing it along.
  const QEvent::Type type = event->type();
  if (type == QEvent::ShowToParent || type == QEvent::HideToParent) {
    for (KeyButtons& frame : keyButtons_) {
      if (frame.scope != watched || frame.scope == this) continue;
      if (type == QEvent::ShowToParent)
        keyFrameShown(frame);
      else
        keyFrameHidden(frame);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ChildWindow::keyFrameShown(KeyButtons& frame) {
  if (!isVisible()) return;
  QWidget* focus = QApplication::focusWidget();
  if (focus && frame.scope->isAncestorOf(focus)) return;
  QWidget* target = usable(frame.defaultButton) ? frame.defaultButton.data() : nullptr;
  for (QWidget* w = frame.scope->nextInFocusChain(); !target && w && w != frame.scope;
       w = w->nextInFocusChain()) {
    if (frame.scope->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus))
      target = w;
  }
  if (!target) return;
  frame.focusBefore = focus;
  frame.focusHiddenAway = false;
  target->setFocus(Qt::OtherFocusReason);
}

void ChildWindow::keyFrameHidden(KeyButtons& frame) {
  QPointer<QWidget> before = frame.focusBefore;
  const bool giveBack = frame.focusHiddenAway;
  frame.focusBefore = nullptr;
  frame.focusHiddenAway = false;
  if (giveBack && before && before->isVisible() && before->isEnabled() && isAncestorOf(before))
    before->setFocus(Qt::OtherFocusReason);
}

void ChildWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if ((!enter && key != Qt::Key_Escape) ||
      (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  // Enter on a focused button presses that button.
  if (enter) {
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (usable(focused) && isAncestorOf(focused)) {
      focused->click();
      return;
    }
  }
  for (auto it = keyButtons_.rbegin(); it != keyButtons_.rend(); ++it) {
    if (!it->scope || !(it->scope == this || it->scope->isVisible())) continue;
    QAbstractButton* button = enter ? it->defaultButton : it->cancelButton;
    if (!usable(button)) continue;
    if (EditBox::finishPendingEntry()) button->click();
    return;
  }
  if (!enter && escapeCloses_) {
    unloadWindow();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ChildWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (tabsOrdered_) return;
  tabsOrdered_ = true;
  orderTabsVisually();
  // Tab in a notes box moves on rather than typing a tab character.
  for (auto* notes : findChildren<QPlainTextEdit*>()) notes->setTabChangesFocus(true);
  for (auto* notes : findChildren<QTextEdit*>()) notes->setTabChangesFocus(true);
}

void ChildWindow::closeEvent(QCloseEvent* event) {
  // Closing is a command: the box being typed in finishes its entry first.
  if (!EditBox::finishPendingEntry() || !queryUnload()) {
    event->ignore();
    return;
  }
  unload();
  event->accept();
  emit unloaded();
}

}  // namespace ui
