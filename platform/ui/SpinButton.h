#pragma once

// A small up/down control beside a box. It raises `up` and `down`; bound to a number box with a
// rule, it steps the box's value itself (the box's change event stores it), beeps where the rule
// says, and then raises `stepped` so the window recalculates and moves the focus.
//
// Up and Down in its box press its arrows, so the keyboard steps the box as the mouse does. Its
// box is the one it is bound to or paired with; a button given neither is the spin button of the
// box it stands beside, the nearest box to its left on its row.

#include <QPointer>
#include <QWidget>

#include "platform/ui/Boxes.h"
#include "platform/ui/SpinRule.h"

class QToolButton;

namespace ui {

class SpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit SpinButton(const QString& name, QWidget* parent = nullptr);

  // Steps the box by the rule, and pairs with it.
  void bind(NumberBox* box, const SpinRule& rule);
  // The box this button steps where it does not stand beside it (a row of spin buttons of their
  // own under the window's buttons): its Up and Down press this button's arrows.
  void pairWith(EditBox* box) { paired_ = box; }
  // The box whose Up and Down press this button; null when there is none.
  EditBox* pairedBox() const;
  // The spin button whose arrows Up and Down in `box` press; null when it has none.
  static SpinButton* of(const EditBox* box);

  // Whether a click could reach it: enabled, shown and not under a frame shown over its window.
  bool pressable() const;
  // Presses an arrow as a click does; nothing when the button is not pressable.
  void press(bool up);

  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 signals:
  void up();
  void down();
  // After a bound step; `acted` is false when the rule left the box as it was.
  void stepped(bool acted);

 private:
  void step(bool up);

  QToolButton* up_;
  QToolButton* down_;
  NumberBox* box_ = nullptr;
  SpinRule rule_;
  QPointer<EditBox> paired_;
};

}  // namespace ui
