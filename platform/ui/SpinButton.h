#pragma once

// A small up/down control beside a box. It raises `up` and `down`; bound to a number box with a
// rule, it steps the box's value itself (the box's change event stores it), beeps where the rule
// says, and then raises `stepped` so the window recalculates and moves the focus.

#include <QWidget>

#include "platform/ui/SpinRule.h"

class QToolButton;

namespace ui {

class NumberBox;

class SpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit SpinButton(const QString& name, QWidget* parent = nullptr);

  void bind(NumberBox* box, const SpinRule& rule);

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
};

}  // namespace ui
