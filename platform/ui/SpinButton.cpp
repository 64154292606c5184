/*
 * Two arrow buttons, stacked without margins or spacing, forward their clicks as up and down, and
 * bind adds handlers that step a number box by a rule. The box a button answers for is the one
 * paired with it, or else the one found by position among its parent's direct children; `of`
 * searches a window for the button answering a given box.
 */
#include "platform/ui/SpinButton.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "platform/services/Services.h"
#include "platform/ui/ChildWindow.h"

namespace ui {

SpinButton::SpinButton(const QString& name, QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  setObjectName(name);
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  // The arrows take no focus, so a click on them leaves the focus where it was.
  up_->setFocusPolicy(Qt::NoFocus);
  down_->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  connect(up_, &QToolButton::clicked, this, &SpinButton::up);
  connect(down_, &QToolButton::clicked, this, &SpinButton::down);
}

void SpinButton::bind(NumberBox* box, const SpinRule& rule) {
  // Only the first bind connects the step handlers; a later one just swaps the box and rule, which
  // the handlers read when they run, so a click still steps once.
  const bool first = box_ == nullptr;
  box_ = box;
  rule_ = rule;
  pairWith(box);
  if (!first) return;
  connect(this, &SpinButton::up, this, [this] { step(true); });
  connect(this, &SpinButton::down, this, [this] { step(false); });
}

EditBox* SpinButton::pairedBox() const {
  if (paired_) return paired_;
  const QWidget* parent = parentWidget();
  if (!parent) return nullptr;
  // The box it stands beside: left of it, on its row (its middle within the box's height).
  const QRect me = geometry();
  EditBox* nearest = nullptr;
  for (EditBox* box : parent->findChildren<EditBox*>(Qt::FindDirectChildrenOnly)) {
    const QRect r = box->geometry();
    // Skips a hidden box, one reaching to or past the button's left edge, and one whose height
    // misses the button's middle; of the rest, the box whose right edge lies furthest right wins.
    if (box->isHidden() || r.right() >= me.left() || me.center().y() < r.top() ||
        me.center().y() > r.bottom())
      continue;
    if (!nearest || r.right() > nearest->geometry().right()) nearest = box;
  }
  return nearest;
}

SpinButton* SpinButton::of(const EditBox* box) {
  for (SpinButton* spin : box->window()->findChildren<SpinButton*>())
    if (spin->pairedBox() == box) return spin;
  return nullptr;
}

bool SpinButton::pressable() const {
  return reachable(this);
}

void SpinButton::press(bool up) {
  if (pressable()) (up ? up_ : down_)->click();
}

void SpinButton::step(bool up) {
  const SpinResult r = spinStep(box_->value(), up, rule_);
  if (r.beep) svc::services().beep();
  if (r.acted) box_->setValue(r.value);
  emit stepped(r.acted);
}

}  // namespace ui
