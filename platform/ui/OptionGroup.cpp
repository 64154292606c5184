#include "platform/ui/OptionGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace ui {

OptionGroup::OptionGroup(const QString& name, QObject* parent)
    : QObject(parent), name_(name), group_(new QButtonGroup(this)) {
  setObjectName(name);
  connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) emit clicked(id);
  });
}

QRadioButton* OptionGroup::add(int index, const QString& caption, QWidget* parent) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(QStringLiteral("%1(%2)").arg(name_).arg(index));
  group_->addButton(button, index);
  options_.insert(index, button);
  return button;
}

int OptionGroup::selected() const {
  return group_->checkedId();
}

void OptionGroup::select(int index) {
  if (QRadioButton* button = option(index)) button->setChecked(true);
}

}  // namespace ui
