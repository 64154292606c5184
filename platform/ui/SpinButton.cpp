#include "platform/ui/SpinButton.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"

namespace ui {

SpinButton::SpinButton(const QString& name, QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  setObjectName(name);
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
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
  const bool first = box_ == nullptr;
  box_ = box;
  rule_ = rule;
  if (!first) return;
  connect(this, &SpinButton::up, this, [this] { step(true); });
  connect(this, &SpinButton::down, this, [this] { step(false); });
}

void SpinButton::step(bool up) {
  const SpinResult r = spinStep(box_->value(), up, rule_);
  if (r.beep) svc::services().beep();
  if (r.acted) box_->setValue(r.value);
  emit stepped(r.acted);
}

}  // namespace ui
