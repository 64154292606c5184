/*
 * Builds option buttons named from the group's name and index, registers each in an exclusive
 * button group under that index, and keeps them in a map so that selection by code finds them.
 */
#include "platform/ui/OptionGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "platform/ui/ControlNames.h"

namespace ui {

OptionGroup::OptionGroup(const QString& name, QObject* parent)
    : QObject(parent), name_(name), group_(new QButtonGroup(this)) {
  setObjectName(name);
  // The group reports the option turned off as well as the one turned on; only the latter raises
  // clicked, whether a click or select checked it.
  connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) emit clicked(id);
  });
}

QRadioButton* OptionGroup::add(int index, const QString& caption, QWidget* parent) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(indexed(name_, index));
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
